/*
 * Gathers personal criteria, statuses and a group into one command and keeps the answer page for
 * the opener. The button runs Search, which sends the text of BuildCommand; the dialog closes only
 * on success. The group comes from two places: an id set by the opener, or else the choice in the
 * tree.
 */
#include "lists/TFWyborMieszkaniec.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "lists/PersonSearchForm.h"
#include "lists/SearchResultPage.h"
#include "lists/TPWyborZakwStruktura.h"
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
// The entry for everyone has to stay last: the constructor puts a spacer before the last box to
// set it apart.
const StatusChoice kTFWyborMieszkaniecStatuses[] = {
    {L"Aktywny", 1}, {L"Skreślony", 4}, {L"Rezygnacja", 6}, {L"Kandydat", 11}, {L"Kandydat zrezygnował", 13},
    {L"Wszyscy", 0},
};
} // namespace

wxBEGIN_EVENT_TABLE(TFWyborMieszkaniec, wxDialog)
    EVT_INIT_DIALOG(TFWyborMieszkaniec::OnInitDialog)
    EVT_BUTTON(wxID_OK, TFWyborMieszkaniec::OnSearch)
wxEND_EVENT_TABLE()

TFWyborMieszkaniec::TFWyborMieszkaniec(wxWindow* parent, wxWindowID id, const wxString& title,
                                       const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* statusBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Status"));
    wxFlexGridSizer* statusGrid = AddStatusBoxes(statusBox, kTFWyborMieszkaniecStatuses, statusBoxes, allBox);
    // "Wszyscy" on a row of its own.
    statusGrid->Insert(statusBoxes.size() - 1, 20, 20);
    statusGrid->Add(20, 20);
    statusGrid->Add(20, 20);

    auto* notebook = new wxNotebook(this, wxID_ANY);
    const CriteriaPage main = AddCriteriaPage(notebook, _(L"Główne"));
    AddPersonCriteria(main, "###########", peselField, surnameField, birthDateField, admissionDateField,
                      streetField, cityField);
    const CriteriaPage more = AddCriteriaPage(notebook, _("Pomocnicze"));
    maidenNameField = AddTextCriterion(more, _(L"Nazwisko panieńskie"));
    emailField = AddTextCriterion(more, _("Adres e-mail"));
    phoneField = AddTextCriterion(more, _("Numer telefonu"));

    groupChooser = new TPWyborZakwStruktura(this, wxID_ANY);

    SetTitle(_(L"Wyszukiwanie mieszkańca"));
    allBox->SetValue(true);
    LayoutPersonSearch(this, statusBox, notebook, groupChooser);
}

void TFWyborMieszkaniec::OnInitDialog(wxInitDialogEvent& event)
{
    // Skipping lets the standard dialog initialisation run as well, which transfers data to the
    // controls.
    event.Skip();
    PrepareSearchShowing(this, surnameField, statusBoxes, allBox);
}

wxString TFWyborMieszkaniec::BuildStatusSet() const
{
    return StatusSetCommand(statusBoxes, allBox, false);
}

wxString TFWyborMieszkaniec::BuildCommand() const
{
    // The pieces are joined in order, from the opening element to the closing one. Person kind 16
    // is fixed. A nonzero groupId wins over the tree: with groupId 42 and element 7 selected, 42
    // is sent; with groupId 0, 7 is sent.
    return FormatCommand("<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\" RODZAJ_LISTY=\"%d\">", 1) +
           PersonCriteriaCommand({.surname = surnameField,
                                  .pesel = peselField,
                                  .admissionDate = admissionDateField,
                                  .birthDate = birthDateField,
                                  .street = streetField,
                                  .city = cityField,
                                  .maidenName = maidenNameField,
                                  .email = emailField,
                                  .phone = phoneField}) +
           PersonKindsCommand({16}) + BuildStatusSet() +
           GroupCommand(groupId != 0 ? groupId : groupChooser->GetSelectedGroupId()) + "</TRANSAKCJA>";
}

bool TFWyborMieszkaniec::Search()
{
    return RunSearchForPage(BuildCommand(), resultPage);
}

void TFWyborMieszkaniec::OnSearch(wxCommandEvent&)
{
    // A failed search leaves the dialog open, with the criteria still there to correct.
    if (Search())
        EndModal(wxID_OK);
}

void TFWyborMieszkaniec::ReloadGroupTree(const wxString&)
{
    groupChooser->ReloadTree();
}

void TFWyborMieszkaniec::ClearCriteria()
{
    ClearSearchCriteria({peselField, surnameField, birthDateField, admissionDateField, streetField, cityField,
                         maidenNameField, emailField, phoneField},
                        groupChooser);
    // Without this an id set by the opener would go on overriding the tree after the form was
    // cleared. The status boxes are not among the controls passed above.
    groupId = 0;
}

void TFWyborMieszkaniec::RefreshGroupTree()
{
    groupChooser->RefreshIfChanged();
}
} // namespace szk
