/*
 * Offers one history dialog in two forms, issued certificates or record changes, with the kind
 * given at construction deciding the title, the rows, the table and the element names. The rows
 * are added in the order of the arrays below, and GetKindsXml goes back to those arrays by row
 * number, so both must stay in step. On Ok, CheckDates comes first, then BuildCommand is run as a
 * query, and its text is stored in reportText before the dialog closes. Any failure on the way
 * keeps the dialog open.
 */
#include "reports/statistics/TFRapHistoria.h"

#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/LoadRecruitmentLists.h"
#include "core/TEngineQuery.h"
#include "lists/TPWybGrupy.h"
#include "reports/statistics/TPRapTypy.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The two buttons sit inside a static box, but their command events travel up to the dialog, which
// binds them by these ids.
constexpr wxWindowID kSelectAllId = 1;
constexpr wxWindowID kDeselectAllId = 2;

// One row of the kinds list. A null sent means that the label itself goes to the engine;
// certificate rows need a code, because GetKindsXml reads sent for them.
struct KindRow
{
    const wchar_t* label;
    const char* sent;
};

const KindRow kCertificateKinds[] = {{L"Zwykłe", "ZWYKLE"}, {L"ZUS", "ZUS"}, {L"WKU", "WKU"}};

// These labels are also the values sent, so rewording one changes what the engine is asked for.
const KindRow kChangeKinds[] = {
    {L"Przyjęcie - status początkowy: AKTYWNY", nullptr},
    {L"Zmiana statusu: AKTYWNY", nullptr},
    {L"Zmiana statusu: USUNIĘTY", nullptr},
    {L"Zmiana statusu: ZABLOKOWANY", nullptr},
    {L"Zmiana statusu: SKREŚLONY", nullptr},
    {L"Zmiana statusu: WYDALONY", nullptr},
    {L"Zmiana statusu: ZREZYGNOWAŁ", nullptr},
    {L"Zmiana statusu: ABSOLWENT", nullptr},
    {L"Zmiana statusu: ZAKOŃCZYŁ_NAUKĘ", nullptr},
    {L"Zmiana statusu: URLOP", nullptr},
    {L"Zmiana statusu: KANDYDAT", nullptr},
    {L"Zmiana statusu: KANDYDAT ZREZYGNOWAŁ", nullptr},
};

// The printout of the certificates' history, with links to their texts.
constexpr int kPlainTemplate = 2;
constexpr int kLinkedTemplate = 3;
} // namespace SZK_LOCAL
} // namespace

// The parts are created from top to bottom, each control as a child of its own static box. The
// kind is fixed from here on, because the rows and the link box depend on it.
TFRapHistoria::TFRapHistoria(wxWindow* parent, Kind kind)
    : wxDialog(parent, wxID_ANY, wxEmptyString), kind(kind)
{
    const bool certificates = kind == Kind::Certificates;
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* typeBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Typ"));
    types = new TPRapTypy(typeBox->GetStaticBox());
    typeBox->Add(types, 0, wxEXPAND);
    main->Add(typeBox, 0, wxEXPAND | wxALL, 5);

    auto* dateBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _(L"Zakres dat"));
    wxWindow* d = dateBox->GetStaticBox();
    // Both dates start at today, so an untouched dialog asks for a single day. The style has no
    // wxDP_ALLOWNONE, so a picker always holds a valid date for GetDateOnly.
    startDate = new wxDatePickerCtrl(d, wxID_ANY, wxDateTime::Today(), wxDefaultPosition, wxDefaultSize,
                                     wxDP_DROPDOWN | wxDP_SHOWCENTURY, wxDefaultValidator, "datectrl");
    endDate = new wxDatePickerCtrl(d, wxID_ANY, wxDateTime::Today(), wxDefaultPosition, wxDefaultSize,
                                   wxDP_DROPDOWN | wxDP_SHOWCENTURY, wxDefaultValidator, "datectrl");
    dateBox->Add(new wxStaticText(d, wxID_ANY, _(L"Data początkowa")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    dateBox->Add(startDate, 0, wxALL, 5);
    dateBox->Add(new wxStaticText(d, wxID_ANY, _(L"Data końcowa")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    dateBox->Add(endDate, 0, wxALL, 5);
    main->Add(dateBox, 0, wxEXPAND | wxALL, 5);

    auto* kindBox = new wxStaticBoxSizer(wxVERTICAL, this,
                                         certificates ? _(L"Typ zaświadczenia") : _(L"Rodzaj operacji"));
    wxWindow* k = kindBox->GetStaticBox();
    kindBox->Add(new wxStaticText(k, wxID_ANY,
                                  certificates
                                      ? _(L"Brak zaznaczenia oznacza wszystkie typy zaświadczeń")
                                      : _(L"Brak zaznaczenia oznacza wszystkie typy operacji, również nie "
                                          L"wymienione na liście.")),
                 0, wxALL, 5);
    auto* kindButtons = new wxBoxSizer(wxHORIZONTAL);
    kindButtons->Add(new wxButton(k, SZK_LOCAL::kSelectAllId, _("Zaznacz wszystkie")), 0, wxALL, 5);
    kindButtons->Add(new wxButton(k, SZK_LOCAL::kDeselectAllId, _("Odznacz wszystkie")), 0, wxALL, 5);
    kindBox->Add(kindButtons, 0);
    kinds = new wxCheckListBox(k, wxID_ANY);
    kinds->SetMinSize(wxSize(400, certificates ? 100 : 200));
    // Certificate labels may be translated, since their codes are sent instead. Change labels are
    // shown untranslated, exactly as they are sent.
    if (certificates)
        for (const auto& row : SZK_LOCAL::kCertificateKinds)
            kinds->Append(wxGetTranslation(row.label));
    else
        for (const auto& row : SZK_LOCAL::kChangeKinds)
            kinds->Append(row.label);
    kindBox->Add(kinds, 1, wxEXPAND | wxALL, 5);
    main->Add(kindBox, 1, wxEXPAND | wxALL, 5);

    auto* groupBox = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* g = groupBox->GetStaticBox();
    group = new TPWybGrupy(g);
    group->SetSelectionMode(TGroupSelectionMode::Any);
    groupBox->Add(group, 0, wxEXPAND | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(g, wxID_ANY, _(L"Nabór")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    recruitment = new wxComboBox(g, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 0, nullptr,
                                 wxCB_DROPDOWN);
    // The list is kept beside the combo box, so that BuildCommand can turn the selected row into a
    // recruitment id.
    recruitmentChoices = AllRecruitmentChoices();
    FillComboFromChoices(recruitmentChoices, recruitment);
    // Nothing is selected at first, so the recruitment limits the report only if the user picks
    // one.
    recruitment->SetSelection(wxNOT_FOUND);
    row->Add(recruitment, 0);
    groupBox->Add(row, 0, wxALL, 5);
    main->Add(groupBox, 0, wxEXPAND | wxALL, 5);

    // The link box is created for certificates only, so code that reads it must first test for the
    // same kind, as BuildCommand does.
    if (certificates)
    {
        auto* linkBox = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
        link = new wxCheckBox(linkBox->GetStaticBox(), wxID_ANY, _(L"Dołączyć link do treści zaświadczenia"));
        linkBox->Add(link, 0, wxALL, 5);
        main->Add(linkBox, 0, wxEXPAND | wxALL, 5);
    }

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetTitle(certificates ? _(L"Historia wydanych zaświadczeń") : _("Historia zmian"));
    SetSizerAndFit(main);
    Centre(wxBOTH);

    // Both buttons share SelectAllKinds and differ only in the flag passed.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { SelectAllKinds(true); }, SZK_LOCAL::kSelectAllId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { SelectAllKinds(false); }, SZK_LOCAL::kDeselectAllId);
    Bind(wxEVT_BUTTON, &TFRapHistoria::OnOk, this, wxID_OK);
}

void TFRapHistoria::SetGroup(long id)
{
    // With false the group is fixed and the user cannot pick another.
    group->SetGroup(id, false);
}

void TFRapHistoria::SelectAllKinds(bool tick)
{
    for (unsigned i = 0; i < kinds->GetCount(); ++i)
        kinds->Check(i, tick);
}

wxString TFRapHistoria::GetKindsXml() const
{
    const bool certificates = kind == Kind::Certificates;
    wxString out = certificates ? "<OPISY_D>" : "<OPISY>";
    // Row 1 ticked among the certificates gives <OPISY_D><OPIS_D WARTOSC="ZUS" /></OPISY_D>. With
    // no row ticked the outer element goes out empty, which the note in the dialog explains as
    // every kind.
    for (unsigned i = 0; i < kinds->GetCount(); ++i)
    {
        if (!kinds->IsChecked(i))
            continue;
        // The row number picks the array entry, so a row added to the list without one in the
        // array would read past its end.
        out += certificates ? FormatCommand("<OPIS_D WARTOSC=\"%s\" />", SZK_LOCAL::kCertificateKinds[i].sent)
                            : FormatCommand("<OPIS WARTOSC=\"%s\" />", SZK_LOCAL::kChangeKinds[i].label);
    }
    return out + (certificates ? "</OPISY_D>" : "</OPISY>");
}

wxString TFRapHistoria::BuildCommand() const
{
    const bool certificates = kind == Kind::Certificates;
    const wxString table = certificates ? "KLIENT*ZASW" : "KLIENT";
    const long period = ChoiceIdAt(recruitmentChoices, recruitment->GetSelection());
    // The time of day is dropped, so two pickers set to the same day compare as equal below.
    const wxDateTime start = startDate->GetValue().GetDateOnly();
    const wxDateTime end = endDate->GetValue().GetDateOnly();
    // The same day at both ends is sent as DATA_WPISU alone; from the 5th to the 7th, for example,
    // goes out as ZAKRES_DAT_OD and ZAKRES_DAT_DO. The tag stays open for the attributes added
    // next.
    wxString command =
        start == end
            ? FormatCommand("<HISTORIA_HLISTA_KLIENT TABELA=\"%s\" DATA_WPISU=\"%s\"", table,
                            FormatDate(start))
            : FormatCommand("<HISTORIA_HLISTA_KLIENT TABELA=\"%s\" ZAKRES_DAT_OD=\"%s\" ZAKRES_DAT_DO=\"%s\"",
                            table, FormatDate(start), FormatDate(end));
    command += FormatCommand(" ID_KATEGORIA=\"%ld\" WPISAL=\"%ld\" NABOR=\"%ld\"", group->GetGroupId(),
                             operatorId, period);
    // Only certificates carry a template number: 3 with the link box ticked, 2 without.
    if (certificates)
        command += FormatCommand(" NR_SZABLONU=\"%d\"",
                                 link->GetValue() ? SZK_LOCAL::kLinkedTemplate : SZK_LOCAL::kPlainTemplate);
    // The tag is closed only here, after the last attribute; the kinds and then the person types
    // follow as its children.
    return command + ">" + GetKindsXml() + types->GetTypesXml() + "</HISTORIA_HLISTA_KLIENT>";
}

bool TFRapHistoria::CheckDates() const
{
    // Equal days pass, which is the one-day report that BuildCommand sends with DATA_WPISU.
    if (startDate->GetValue().GetDateOnly() <= endDate->GetValue().GetDateOnly())
        return true;
    // The parent must be non-const while this method is const, hence the cast.
    wxMessageBox(_(L"Data końcowa musi być późniejsza lub taka sama jak data początkowa"), _(L"Błąd"),
                 wxOK | wxICON_EXCLAMATION, const_cast<TFRapHistoria*>(this));
    return false;
}

void TFRapHistoria::OnOk(wxCommandEvent&)
{
    if (!CheckDates())
        return;
    TEngineQuery query;
    // On failure the handler returns before EndModal, so the choices stay on screen for another
    // try.
    if (!query.Execute(BuildCommand(), true, true))
        return;
    // Copied out before the local query is destroyed, so that the opener can still read the page
    // after the dialog ends.
    reportText = query.GetText();
    EndModal(wxID_OK);
}
} // namespace szk
