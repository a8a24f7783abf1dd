/*
 * Builds one dialog for several history reports, with a Kind giving the titles, the table, the
 * entry kinds and the XML element names. Rows of kindList follow kind.shown, and GetKindsXml uses
 * the same row number in kind.sent, so the list must not be sorted or filtered. On Ok, CheckDates
 * comes first; then BuildCommand joins the attributes, the ticked kinds and the XML of TPRapTypy,
 * and RunReportAndEnd gets the result with reportText.
 */
#include "reports/statistics/TFRapHist.h"

#include "controls/SessionDatePicker.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/LoadRecruitmentLists.h"
#include "core/TEngineQuery.h"
#include "lists/TPWybGrupy.h"
#include "reports/statistics/TPRapTypy.h"

#include <algorithm>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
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
// Every recruitment period, the active ones first, ending with "0$".
wxArrayString AllRecruitmentChoices()
{
    wxArrayString out;
    // Entries without a text are left out of both lists, so that the empty choice comes only from
    // the "0$" added at the end.
    for (const wxArrayString* list : {&ActiveRecruitmentChoices, &RecruitmentChoices})
        for (const wxString& item : *list)
            if (!ChoiceItemText(item).empty())
                out.Add(item);
    out.Add("0$");
    return out;
}

// The template of the certificates' page: with a link to each text or without.
constexpr int kPlainTemplate = 2;
constexpr int kLinkedTemplate = 3;
} // namespace SZK_LOCAL
} // namespace

// The Kind is kept by reference and read again when the command is built, so it must outlive the
// dialog. The derived classes pass constants of static storage.
TFRapHist::TFRapHist(wxWindow* parent, const Kind& kind) : wxDialog(parent, wxID_ANY, kind.title), kind(kind)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    types = new TPRapTypy(this);
    column->Add(types, 0, wxEXPAND | wxALL, 4);

    auto* datesBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Zakres dat"));
    wxWindow* d = datesBox->GetStaticBox();
    auto* dates = new wxFlexGridSizer(2, 2, 2, 4);
    const wxDateTime today = wxDateTime::Today();
    // Both pickers start at the same day, so an untouched dialog asks for today only. Without
    // wxDP_ALLOWNONE they always hold a date, and the later comparisons need no test for an empty
    // one.
    startPicker = new SessionDatePicker(d, wxID_ANY, today, wxDefaultPosition, wxDefaultSize,
                                        wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    endPicker = new SessionDatePicker(d, wxID_ANY, today, wxDefaultPosition, wxDefaultSize,
                                      wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    dates->Add(new wxStaticText(d, wxID_ANY, _(L"Data początkowa")), 0, wxALIGN_CENTER_VERTICAL);
    dates->Add(startPicker);
    dates->Add(new wxStaticText(d, wxID_ANY, _(L"Data końcowa")), 0, wxALIGN_CENTER_VERTICAL);
    dates->Add(endPicker);
    datesBox->Add(dates, 0, wxALL, 2);
    column->Add(datesBox, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);

    auto* kindsBox = new wxStaticBoxSizer(wxVERTICAL, this, kind.kindsTitle);
    wxWindow* k = kindsBox->GetStaticBox();
    kindsBox->Add(new wxStaticText(k, wxID_ANY, kind.note), 0, wxALL, 2);
    auto* tickRow = new wxBoxSizer(wxHORIZONTAL);
    tickRow->Add(new wxButton(k, ID_CHECK_ALL, _("Zaznacz wszystkie")), 0, wxALL, 2);
    tickRow->Add(new wxButton(k, ID_UNCHECK_ALL, _("Odznacz wszystkie")), 0, wxALL, 2);
    kindsBox->Add(tickRow, 0);
    kindList = new wxCheckListBox(k, wxID_ANY);
    for (int i = 0; i < kind.count; ++i)
        kindList->Append(kind.shown[i]);
    // At least as tall as its rows, none of the kinds scrolled out of view:
    // a row is its cell, the cell's focus line and the gap between rows.
    gint gap = 0, focusLine = 0;
    // The list's handle is a container whose child is the tree view, and the spacing is read from
    // that view's style, so it follows the theme. Without a child both values stay 0.
    if (GtkWidget* view = gtk_bin_get_child(GTK_BIN(kindList->GetHandle())))
        gtk_widget_style_get(view, "vertical-separator", &gap, "focus-line-width", &focusLine, nullptr);
    const int rows = int(kindList->GetCount()) * (kindList->GetItemHeight() + gap + focusLine);
    // The larger of the two heights wins. Twelve rows of 24 pixels with a gap of 2 and a focus
    // line of 1 need 12 * 27 = 324, plus 2 for a border of 1, so 326 replaces a listHeight of 200.
    // Three such rows need only 83, and a listHeight of 100 stands.
    const int height = std::max(kind.listHeight, rows + 2 * kindList->GetWindowBorderSize().y);
    kindList->SetMinSize(wxSize(400, height));
    kindsBox->Add(kindList, 1, wxEXPAND | wxALL, 2);
    column->Add(kindsBox, 1, wxEXPAND | wxALL, 4);

    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    wxWindow* b = box->GetStaticBox();
    group = new TPWybGrupy(b);
    group->SetSelectionMode(TGroupSelectionMode::Any);
    box->Add(group, 1, wxEXPAND | wxALL, 2);
    box->Add(new wxStaticText(b, wxID_ANY, _(L"Nabór")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    recruitment = new wxComboBox(b, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 0, nullptr,
                                 wxCB_DROPDOWN);
    // The qualifier matters: TFRapHistoria.cpp calls another AllRecruitmentChoices without one,
    // and this dialog uses its own list.
    recruitmentChoices = SZK_LOCAL::AllRecruitmentChoices();
    FillComboFromChoices(recruitmentChoices, recruitment);
    box->Add(recruitment, 0, wxALL, 2);
    column->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);

    // Without a text no box is created and the member stays null, which BuildCommand later takes
    // as the sign to send no template number.
    if (kind.linkBox)
    {
        auto* linkRow = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
        linkBox = new wxCheckBox(linkRow->GetStaticBox(), wxID_ANY, kind.linkBox);
        linkRow->Add(linkBox, 0, wxALL, 2);
        column->Add(linkRow, 0, wxEXPAND | wxALL, 4);
    }

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 4);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    // Comes after the minimum size of the list is set, so the fitted dialog leaves room for all of
    // its rows.
    SetSizerAndFit(column);
    Centre(wxBOTH);

    Bind(wxEVT_BUTTON, &TFRapHist::SelectAllKinds, this, ID_CHECK_ALL);
    Bind(wxEVT_BUTTON, &TFRapHist::DeselectAllKinds, this, ID_UNCHECK_ALL);
    Bind(wxEVT_BUTTON, &TFRapHist::OnOk, this, wxID_OK);
}

void TFRapHist::SetGroup(long groupId, bool keepButton)
{
    group->SetGroup(groupId, keepButton);
}

bool TFRapHist::CheckDates()
{
    // Only the days are compared, so a time of day held by a picker cannot make one day look later
    // than itself. Equal days pass.
    if (startPicker->GetValue().GetDateOnly().IsLaterThan(endPicker->GetValue().GetDateOnly()))
    {
        wxMessageBox(_(L"Data końcowa musi być późniejsza lub taka sama jak data początkowa"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    return true;
}

wxString TFRapHist::GetKindsXml() const
{
    wxString xml = wxString("<") + kind.listElement + ">";
    // With only the second certificate kind ticked this gives <OPISY_D><OPIS_D WARTOSC="ZUS"
    // /></OPISY_D>. With nothing ticked the outer element is still sent, but empty.
    for (unsigned i = 0; i < kindList->GetCount(); ++i)
        if (kindList->IsChecked(i))
            xml += FormatCommand(wxString("<") + kind.itemElement + " WARTOSC=\"%s\" />", kind.sent[i]);
    return xml + "</" + kind.listElement + ">";
}

wxString TFRapHist::BuildCommand() const
{
    const wxDateTime start = startPicker->GetValue().GetDateOnly();
    const wxDateTime end = endPicker->GetValue().GetDateOnly();
    const long recruitmentId = ChoiceIdAt(recruitmentChoices, recruitment->GetSelection());
    // A single day goes out as DATA_WPISU, two different days as ZAKRES_DAT_OD and ZAKRES_DAT_DO;
    // the command never holds both forms. The opening tag is left unclosed here because more
    // attributes follow.
    wxString command =
        start.IsSameDate(end)
            ? FormatCommand("<HISTORIA_HLISTA_KLIENT TABELA=\"%s\" DATA_WPISU=\"%s\"", kind.table,
                            FormatDate(start))
            : FormatCommand("<HISTORIA_HLISTA_KLIENT TABELA=\"%s\" ZAKRES_DAT_OD=\"%s\" ZAKRES_DAT_DO=\"%s\"",
                            kind.table, FormatDate(start), FormatDate(end));
    command += FormatCommand(" ID_KATEGORIA=\"%ld\" WPISAL=\"%ld\" NABOR=\"%ld\"", group->GetGroupId(),
                             operatorId_, recruitmentId);
    if (linkBox)
        command += FormatCommand(" NR_SZABLONU=\"%d\"", linkBox->GetValue() ? SZK_LOCAL::kLinkedTemplate
                                                                            : SZK_LOCAL::kPlainTemplate);
    return command + ">" + GetKindsXml() + types->GetTypesXml() + "</HISTORIA_HLISTA_KLIENT>";
}

void TFRapHist::SelectAllKinds(wxCommandEvent&)
{
    // Not the same as ticking nothing: each listed kind is then sent by name, while an empty list
    // also covers operations that are not listed, as the note of the changes report says.
    for (unsigned i = 0; i < kindList->GetCount(); ++i)
        kindList->Check(i, true);
}

void TFRapHist::DeselectAllKinds(wxCommandEvent&)
{
    for (unsigned i = 0; i < kindList->GetCount(); ++i)
        kindList->Check(i, false);
}

void TFRapHist::OnOk(wxCommandEvent&)
{
    if (!CheckDates())
        return;
    // Reached only with dates in order, as BuildCommand itself does not check them.
    RunReportAndEnd(*this, BuildCommand(), reportText);
}
} // namespace szk
