/*
 * Edits a resident of an accommodation place: the place and admission date, the personal data, and
 * additional data about guardians, insurance and accident contacts. The free functions at the end
 * take a dialog made ahead, fill it, show it and then open the saved resident's page. The second
 * notebook page is built only when first needed, so additional data read earlier wait in
 * additionalAnswer. The validation methods and the command builders supply the resident's share of
 * the save that TFKlient runs.
 */
#include "people/TFMieszkaniec.h"

#include "controls/FormWalkers.h"
#include "controls/MeasuredCaption.h"
#include "controls/TabOrder.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/DomainCodes.h"
#include "core/MainWindowHost.h"
#include "core/SharedQueries.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "forms/AccommodationChooserHook.h"
#include "forms/GuardianContactChecks.h"
#include "forms/TPEmail.h"
#include "forms/TPMieszOsoba.h"
#include "forms/TPUwagi.h"
#include "forms/WindowAhead.h"
#include "lists/TFWybStudentPelny.h"
#include "lists/TWyborZakwStruktura.h"

#include <functional>
#include <memory>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kPlaceButtonId = 1;
constexpr int kCandidateBoxId = 2;
constexpr long kResidentKind = Code(ClientKind::Resident);
const wxColour kPlaceColour(165, 42, 42);
const wxColour kRequired(255, 205, 205);
const wchar_t* const kNoPlace = L"_______________________";

enum class Kind
{
    Text,
    PostCode,
    Province,
    Check
};

// One label and field pair of a guardian's box; the name follows the prefix.
struct GuardianField
{
    const char* caption;
    const char* name;
    Kind kind;
    int length = 0;
    int width = 150;
};
// Each name is joined to the box's prefix, so "O_" and "IMIE" give "O_IMIE". An omitted width
// means 150, and -1 leaves the control its own width. The length applies to Text fields only. The
// order here is the order on screen, three pairs to a row, so the 14 fields take five rows and the
// last one holds two.
constexpr GuardianField kGuardianFields[] = {
    {"Imię", "IMIE", Kind::Text, 30},
    {"Imię 2", "IMIE2", Kind::Text, 30},
    {"Nazwisko", "NAZWISKO", Kind::Text, 60},
    {"   Ulica", "ULICA", Kind::Text, 60},
    {"Kod pocztowy", "KOD", Kind::PostCode, 0, -1},
    {"Miejscowość/Poczta", "MIEJSCOWOSC", Kind::Text, 30, 170},
    {"Inne", "INNE", Kind::Text, 30},
    {"Województwo", "WOJEWODZTWO", Kind::Province},
    {"Dokument tożsamości", "DOKUMENT", Kind::Text, 20},
    {"Tel.stacjonarny", "TELEFON", Kind::Text, 15},
    {"Tel.komórkowy", "TEL_KOM", Kind::Text, 15},
    {"Wysyłać SMS-y", "WYS_SMS", Kind::Check},
    {"E-mail", "E_MAIL", Kind::Text, 50},
    {"Wysyłać mail-e", "WYS_MAIL", Kind::Check, 0, -1},
};
// Each pair takes two sizer columns, a caption and a field, hence six columns in the grid.
constexpr int kPairsARow = 3;

// A candidate who resigned still counts, so such a resident is also spared the admission date
// check.
bool IsCandidate(int status)
{
    return status == Code(LearnerStatus::Candidate) || status == Code(LearnerStatus::CandidateResigned);
}

// Set for the whole system or for the operator, the option is enough on its own to force the tree
// picker.
bool PlacePickerOption()
{
    return ReadBoolField(SystemOptions, "BrakEdycjiKierunkowWyborGrupy") ||
           ReadBoolField(OperatorOptions, "BrakEdycjiKierunkowWyborGrupy");
}

void ShowError(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, _("Błąd"), wxOK | wxICON_WARNING, parent);
}

// The new resident's dialog is made ahead, untouched and hidden, once the
// one before has closed and the program idles.
WindowAhead& ResidentAhead()
{
    static WindowAhead ahead([](wxWindow* parent) { return new TFMieszkaniec(parent); });
    return ahead;
}

// The dialog, filled by load (false: not shown), then the saved resident's
// page; the next dialog is made ahead once it has closed.
void ShowResident(MainWindowHost& host, const std::function<bool(TFMieszkaniec&)>& load)
{
    wxWindow* parent = host.GetHostWindow();
    std::unique_ptr<TFMieszkaniec> dialog(ResidentAhead().Take<TFMieszkaniec>(parent));
    long saved = 0;
    // A load that returns false skips ShowModal, and saved stays 0, so no page is opened. The id
    // is copied out here because the dialog is gone by the time it is used.
    if (load(*dialog) && dialog->ShowModal() == wxID_OK)
        saved = dialog->GetClientId();
    // The dialog is destroyed before the next one is requested and before the main window changes
    // its page.
    dialog.reset();
    if (parent)
        ResidentAhead().Want(parent);
    if (saved != 0)
        host.ShowRecordPage(RecordPage::Resident, saved);
}
} // namespace SZK_LOCAL
} // namespace

TFMieszkaniec::TFMieszkaniec(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                             const wxSize& size)
    : TFKlient(parent, id, _("Mieszkaniec"), pos, size)
{
    notebook = new wxNotebook(this, wxID_ANY);
    auto* basicPage = new wxPanel(notebook, wxID_ANY);
    auto* otherPage = new wxPanel(notebook, wxID_ANY);
    // The pages go into the notebook before their controls: moved into it
    // later, the toolkit would restyle and measure anew all that is on them.
    notebook->AddPage(basicPage, _("Podstawowe"), true);
    notebook->AddPage(otherPage, _("Dodatkowe"));

    // Page "Podstawowe": the place, its path, the candidate and the admission date.
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->AddGrowableCol(1);
    placeButton = new wxButton(basicPage, SZK_LOCAL::kPlaceButtonId, _("Pokój"));
    placeLabel = new wxStaticText(basicPage, wxID_ANY, SZK_LOCAL::kNoPlace);
    placeLabel->SetForegroundColour(SZK_LOCAL::kPlaceColour);
    grid->Add(placeButton, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(placeLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(basicPage, wxID_ANY, _("Pełny opis")), 0, wxALIGN_CENTER_VERTICAL);
    placePath = new wxTextCtrl(basicPage, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(-1, 40),
                               wxTE_MULTILINE | wxTE_READONLY);
    placePath->SetMinSize(wxSize(-1, 40));
    placePath->Disable();
    grid->Add(placePath, 1, wxEXPAND);
    candidate = new wxCheckBox(basicPage, SZK_LOCAL::kCandidateBoxId, _("Kandydat"));
    grid->Add(candidate, 0, wxALIGN_CENTER_VERTICAL);
    auto* dateRow = new wxBoxSizer(wxHORIZONTAL);
    dateRow->Add(new wxStaticText(basicPage, wxID_ANY, _("                      Data przyjęcia")), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    admissionDate = new wxMaskedTextCtrl(basicPage, wxID_ANY);
    admissionDate->SetMask(SessionDateFormat);
    // Today is only the proposal for a new resident; LoadOwnData replaces it with the stored date.
    admissionDate->SetValue(FormatDate(wxDateTime::Today()));
    dateRow->Add(admissionDate, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(dateRow, 0, wxALIGN_CENTER_VERTICAL);

    auto* person = new TPMieszOsoba(basicPage, wxID_ANY);
    auto* basicSizer = new wxBoxSizer(wxVERTICAL);
    basicSizer->Add(grid, 0, wxEXPAND | wxALL, 5);
    basicSizer->Add(person, 1, wxEXPAND);
    basicPage->SetSizer(basicSizer);

    // Page "Dodatkowe": e-mail, remarks and the additional data, made when
    // first turned to.
    MakePageWhenTurnedTo(
        notebook, otherPage,
        [this, otherPage]
        {
            emailPanel = new TPEmail(otherPage, wxID_ANY);
            remarksPanel = new TPUwagi(otherPage, wxID_ANY);
            additionalPanel = new wxPanel(otherPage, wxID_ANY);
            auto* additionalSizer = new wxBoxSizer(wxVERTICAL);
            additionalSizer->Add(
                BuildGuardianBox(additionalPanel, _("Dane ojca / pierwszego opiekuna"), "O_"), 0,
                wxEXPAND | wxALL, 2);
            additionalSizer->Add(BuildGuardianBox(additionalPanel, _("Dane matki / drugiego opiekuna"), "M_"),
                                 0, wxEXPAND | wxALL, 2);
            additionalSizer->Add(BuildSingleBox(additionalPanel, _("Zakład ubezpieczeń "), "UBEZPIECZENIE"),
                                 0, wxEXPAND | wxALL, 2);
            additionalSizer->Add(
                BuildSingleBox(additionalPanel, _("Powiadomić w razie wypadku"), "POWIADOMIC"), 0,
                wxEXPAND | wxALL, 2);
            additionalPanel->SetSizer(additionalSizer);

            auto* otherSizer = new wxBoxSizer(wxVERTICAL);
            otherSizer->Add(emailPanel, 0, wxEXPAND);
            otherSizer->Add(remarksPanel, 0, wxEXPAND);
            otherSizer->Add(additionalPanel, 1, wxEXPAND);
            otherPage->SetSizer(otherSizer);
            // Data loaded before the page existed are filled in now. When the page is already
            // there, LoadAdditionalData fills it directly.
            if (additionalAnswer)
                LoadFormFromAnswer(additionalPanel, *additionalAnswer);
        });

    LayOutWithButtons(notebook);

    Bind(wxEVT_BUTTON, &TFMieszkaniec::OnChoosePlace, this, SZK_LOCAL::kPlaceButtonId);
    Bind(wxEVT_CHECKBOX, &TFMieszkaniec::OnCandidateClicked, this, SZK_LOCAL::kCandidateBoxId);

    personPanel = person;
    personKind = SZK_LOCAL::kResidentKind;
    InitPanels();
    MarkRequiredFields();
    KeepTabOrderAsMade(this, notebook);
}

// Defined here, where TEngineQuery is a complete type, as deleting the kept answer requires.
TFMieszkaniec::~TFMieszkaniec() = default;

// Builds one guardian's box from kGuardianFields. It is called once per guardian, and the prefix
// keeps the two sets of names apart, such as O_KOD and M_KOD. Every field is also entered in
// additionalFields, which is how the contact checks find it later.
wxSizer* TFMieszkaniec::BuildGuardianBox(wxWindow* page, const wxString& caption, const char* prefix)
{
    using SZK_LOCAL::Kind;
    auto* box = new wxStaticBoxSizer(wxVERTICAL, page, caption);
    wxWindow* parent = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(SZK_LOCAL::kPairsARow * 2, 2, 5);
    for (const SZK_LOCAL::GuardianField& f : SZK_LOCAL::kGuardianFields)
    {
        const wxString name = wxString(prefix) + f.name;
        wxWindow* field = nullptr;
        switch (f.kind)
        {
        case Kind::Text:
        {
            auto* text = new wxXmlTextCtrl(parent, wxID_ANY);
            text->SetMaxLength(f.length);
            field = text;
            break;
        }
        case Kind::PostCode:
            field = new wxXmlMaskedTextCtrl(parent, wxID_ANY, "##-###");
            break;
        case Kind::Province:
        {
            auto* list = new wxXmlComboBox(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                           0, nullptr, wxCB_READONLY | wxCB_DROPDOWN);
            list->SetIdList(DictionaryChoices("WOJEWODZTWO"));
            // No province is chosen beforehand, so one that was never entered is not mistaken for
            // the first in the list.
            list->SetSelection(wxNOT_FOUND);
            field = list;
            break;
        }
        case Kind::Check:
            field = new wxXmlCheckBox(parent, wxID_ANY, wxEmptyString);
            break;
        }
        field->SetName(name);
        if (f.width > 0)
            field->SetMinSize(wxSize(f.width, -1));
        // The control and the map carry the same name; a change to one has to be made to the
        // other.
        additionalFields[name] = field;
        grid->Add(NewMeasuredCaption(parent, wxGetTranslation(wxString::FromUTF8(f.caption))), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        grid->Add(field, 0, wxALIGN_CENTER_VERTICAL);
    }
    box->Add(grid, 1, wxEXPAND | wxALL, 2);
    return box;
}

// Makes a box with a single text field of at most 200 characters. The name is used whole, without
// a guardian's prefix, and has to stay distinct from the other keys of additionalFields.
wxSizer* TFMieszkaniec::BuildSingleBox(wxWindow* page, const wxString& caption, const char* name)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, page, caption);
    auto* text = new wxXmlTextCtrl(box->GetStaticBox(), wxID_ANY);
    text->SetMaxLength(200);
    text->SetName(name);
    additionalFields[name] = text;
    box->Add(text, 0, wxEXPAND | wxALL, 2);
    return box;
}

wxWindow* TFMieszkaniec::FindAdditionalField(const wxString& name) const
{
    // The map is filled only when the second page is built, so the page is made first if the user
    // has not turned to it yet. That changes the dialog, hence the cast in a const method. An
    // unknown name gives null.
    const_cast<TFMieszkaniec*>(this)->MakeLatePage();
    const auto it = additionalFields.find(name);
    return it == additionalFields.end() ? nullptr : it->second;
}

void TFMieszkaniec::MarkRequiredFields()
{
    // The colour mirrors ValidatePlacement: the admission date is required unless the resident is
    // a candidate. It has to be set again whenever the box changes, by a click or by loading.
    admissionDate->SetBackgroundColour(candidate->GetValue() ? *wxWHITE : SZK_LOCAL::kRequired);
    admissionDate->Refresh();
}

void TFMieszkaniec::OnCandidateClicked(wxCommandEvent&)
{
    MarkRequiredFields();
}

// Keeps the id, the name, the label and the path in step, so the place should be changed only
// through here. Zero clears all four. When a place cannot be loaded, the former one stays
// untouched.
void TFMieszkaniec::SetPlace(long id)
{
    if (id == 0)
    {
        placeId = 0;
        placeName.clear();
        placePath->ChangeValue(wxString());
        placeLabel->SetLabel(SZK_LOCAL::kNoPlace);
        return;
    }
    TAccommodationInfo place;
    if (!place.Load(id))
        return;
    placeId = id;
    placeName = place.name;
    placeLabel->SetLabel(place.name);
    // ChangeValue fills the field without sending a text event, unlike SetValue.
    placePath->ChangeValue(place.path);
    // The label's width changes with the name, so the page is arranged again.
    Layout();
}

void TFMieszkaniec::OnChoosePlace(wxCommandEvent&)
{
    long chosen = 0;
    // The tree picker serves when an option asks for it or when no chooser has been installed in
    // the hook. Otherwise the hook's chooser gets the current place and returns the new one.
    if (SZK_LOCAL::PlacePickerOption() || !AccommodationChooserHook())
    {
        TWyborZakwStruktura* picker = AccommodationPickerInstance();
        // A resident lives in a concrete place, so only the leaves of the tree may be chosen here.
        picker->SetSelectionMode(TGroupSelectionMode::Leaf);
        if (placeId != 0)
            picker->SelectItem(placeId);
        if (picker->ShowModal() == wxID_OK)
            chosen = picker->GetSelectedId();
    }
    else
        chosen = AccommodationChooserHook()(this, placeId);
    // Zero means that nothing was chosen. It must not reach SetPlace, which would take it as an
    // order to clear the place.
    if (chosen != 0)
        SetPlace(chosen);
}

bool TFMieszkaniec::LoadOwnData(const TEngineQuery& client)
{
    // Kept apart from the check box because ValidatePlacement also looks at the stored status.
    clientStatus = static_cast<int>(client.GetFieldLongOrZero("STATUS"));
    // A stored resident's status changes through the status commands alone.
    candidate->SetValue(SZK_LOCAL::IsCandidate(clientStatus));
    candidate->Disable();
    MarkRequiredFields();
    SetPlace(client.GetFieldLongOrZero("ID_KATEGORIA"));
    // The text is kept exactly as read, so that ClientAttributes can return an unchanged date in
    // the same form. A date that cannot be parsed is shown as it stands instead of being lost.
    loadedAdmission = client.GetField("DATA1");
    const wxDateTime admitted = ParseDate(loadedAdmission);
    admissionDate->SetValue(admitted.IsValid() ? FormatDate(admitted) : loadedAdmission);
    return true;
}

bool TFMieszkaniec::LoadAfterPerson()
{
    return LoadAdditionalData();
}

// Works in two steps: find the record's id, then read the record. A resident without additional
// data is a normal case and returns true with additionalId still 0, which later makes
// TrailingCommands create a record. If the id lookup itself fails, the data are read all the same
// and the id is taken from them. Once the id is known, a reload skips the lookup.
bool TFMieszkaniec::LoadAdditionalData()
{
    if (additionalId == 0)
    {
        long found = 0;
        TEngineQuery idQuery;
        if (idQuery.GetId(FormatCommand("<DANE_DOD_ID ID_KLIENT=\"%ld\"/>", GetClientId()), found, true,
                          false))
        {
            additionalId = found;
            if (found == 0)
                return true;
        }
    }
    // The query is made on the heap because it outlives this call as additionalAnswer. It replaces
    // the former answer only after a successful read.
    auto read = std::make_unique<TEngineQuery>();
    TEngineQuery& query = *read;
    if (!query.Execute(FormatCommand("<DANE_DOD_DANE ID_KLIENT=\"%ld\"/>", GetClientId()), true, false))
        return false;
    if (additionalId == 0)
        additionalId = StrToLong(query.GetField("ID_DANE_DOD"));
    additionalStatus = static_cast<int>(StrToLong(query.GetField("STATUS")));
    additionalCounter = StrToLong(query.GetField("ZMIANA_NR"));
    // Kept for the page when it is made later.
    if (additionalPanel)
        LoadFormFromAnswer(additionalPanel, query);
    additionalAnswer = std::move(read);
    return true;
}

wxString TFMieszkaniec::ClientAttributes() const
{
    // The day goes back in its stored form (an unchanged one as it was read).
    const wxString entered = admissionDate->GetEnteredText();
    const wxDateTime day = ParseDate(entered);
    wxString stored = entered;
    // The stored text wins when it means the same day as the entered one. Otherwise a valid date
    // is sent as year-month-day, whatever the session's display format, and text that does not
    // parse goes out as entered.
    if (!loadedAdmission.empty() && IsSameDateText(loadedAdmission, entered))
        stored = loadedAdmission;
    else if (day.IsValid())
        stored = day.Format("%Y-%m-%d");
    wxString attributes = FormatCommand("ID_KATEGORIA=\"%ld\" DATA1=\"%s\"", placeId, stored);
    // A new resident ticked as a candidate waits for the admission.
    if (GetClientId() == 0 && candidate->GetValue())
        attributes += FormatCommand(" STATUS=\"%ld\"", Code(LearnerStatus::Candidate));
    return attributes;
}

bool TFMieszkaniec::ValidateOwnData()
{
    // The fields are looked up through FindAdditionalField, which makes the second page when it is
    // not there yet, so the check also works if the user never opened it. An empty text means that
    // no error was found.
    if (const wxString error =
            GuardianContactError([this](const wxString& name) { return FindAdditionalField(name); });
        !error.empty())
    {
        SZK_LOCAL::ShowError(this, error);
        return false;
    }
    return ValidatePlacement();
}

// The place is required of everyone, candidates included. The admission date is checked only for
// those who are not candidates by either the box or the stored status.
bool TFMieszkaniec::ValidatePlacement()
{
    if (placeId == 0)
    {
        SZK_LOCAL::ShowError(this, _("Mieszkaniec musi być przypisany do miejsca zakwaterowania"));
        return false;
    }
    if (candidate->GetValue() || SZK_LOCAL::IsCandidate(clientStatus))
        return true;
    const wxString entered = admissionDate->GetEnteredText();
    if (entered.empty())
    {
        // The focus is set before the message, so the user returns to the field in question once
        // it is closed.
        admissionDate->SetFocus();
        SZK_LOCAL::ShowError(this, _("Pole <Data przyjęcia> jest wymagane i musi być wypełnione"));
        return false;
    }
    const wxDateTime admitted = ParseDate(entered);
    const wxDateTime booking = ParseDate(BookingDate);
    // The two dates are compared only when both parse. The booking day itself is allowed: with a
    // booking date on the 10th, the 10th passes and the 11th is refused.
    if (admitted.IsValid() && booking.IsValid() && admitted.IsLaterThan(booking))
    {
        admissionDate->SetFocus();
        SZK_LOCAL::ShowError(this, _("Data przyjęcia nie może być poźniejsza niż data operacji"));
        return false;
    }
    return true;
}

bool TFMieszkaniec::DecideEditType()
{
    // A resident's changed data are always a correction, without a question.
    SetEditType(1, FormatDate(wxDateTime::Today()));
    return true;
}

wxString TFMieszkaniec::TrailingCommands() const
{
    // The fields come from additionalPanel, so the second page has to be made by the time this
    // runs. The status goes back as LoadAdditionalData read it.
    const wxString attributes =
        FormatCommand(" ID_KLIENT =\"%ld\" %s STATUS=\"%d\" ", GetClientId(),
                      XmlFragment{FormToXml(additionalPanel, false)}, additionalStatus);
    // A known id means that the record exists and is edited, with the change counter read along
    // with it. Without one a new record is created, and no counter is sent.
    if (additionalId != 0)
        return FormatCommand(
            "<DANE_DOD_EDYTUJ ID_DANE_DOD=\"%ld\" ZMIANA_NR=\"%ld\" WERSJA_DANYCH=\"1\" %s/>", additionalId,
            additionalCounter, XmlFragment{attributes});
    return FormatCommand("<DANE_DOD_NOWE %s />", XmlFragment{attributes});
}

void NewResident(MainWindowHost& host)
{
    SZK_LOCAL::ShowResident(host, [](TFMieszkaniec&) { return true; });
}

void NewResidentFromPupil(MainWindowHost& host)
{
    long pupilId = 0;
    {
        // The inner block destroys the chooser before the resident's dialog is shown; only the
        // chosen id leaves it.
        TFWybStudentPelny chooser(host.GetHostWindow());
        chooser.ReloadGroupTree("GRUPA");
        chooser.HideNotFoundStrip();
        if (chooser.ShowModal() != wxID_OK)
            return;
        pupilId = chooser.GetSelectedId();
    }
    if (pupilId == 0)
        return;
    TEngineQuery pupil;
    if (!pupil.Execute(FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", pupilId)))
        return;
    // The resident takes over the pupil's personal data through ID_DANE; the pupil's own client
    // number is not passed on.
    const long person = pupil.GetFieldLongOrZero("ID_DANE");
    SZK_LOCAL::ShowResident(host,
                            [person](TFMieszkaniec& dialog)
                            {
                                dialog.LoadPerson(person);
                                return true;
                            });
}

void EditResident(MainWindowHost& host, long clientId)
{
    if (clientId == 0)
        return;
    // If the resident cannot be loaded, the callback returns false and the dialog is not shown.
    SZK_LOCAL::ShowResident(host,
                            [clientId](TFMieszkaniec& dialog) { return dialog.LoadResident(clientId); });
}

void MakeResidentDialogAhead(wxWindow* parent)
{
    if (parent)
        SZK_LOCAL::ResidentAhead().Want(parent);
}
} // namespace szk
