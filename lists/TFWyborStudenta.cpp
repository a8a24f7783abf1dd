/*
 * Builds the learner search form and turns its fields into one STUDENT_LISTA command. Search reads
 * the first page of the answer and, only on success, stores the rows and the page text for the
 * opener; OnSearch then ends the dialog. The list kind and the person kinds are virtual, so a
 * derived dialog changes what is searched without rebuilding the command. The group comes from the
 * opener if it set one, otherwise from the group chooser.
 */
#include "lists/TFWyborStudenta.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "lists/PagedSearchResult.h"
#include "lists/PersonSearchForm.h"
#include "lists/SearchResultPage.h"
#include "lists/TPWyborGrupy.h"
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
// The learner statuses offered, in this order.
const StatusChoice kTFWyborStudentaStatuses[] = {
    {L"Aktywny", 1},     {L"Skreślony z listy", 4}, {L"Wydalony ze szkoły", 5},
    {L"Zrezygnował", 6}, {L"Absolwent", 7},         {L"Ukończył szkołę", 8},
    {L"Urlop", 10},      {L"Kandydat", 11},         {L"Kandydat zrezygnował", 13},
    {L"Wszyscy", 0},
};
} // namespace

wxBEGIN_EVENT_TABLE(TFWyborStudenta, wxDialog)
    EVT_INIT_DIALOG(TFWyborStudenta::OnInitDialog)
    EVT_BUTTON(wxID_OK, TFWyborStudenta::OnSearch)
wxEND_EVENT_TABLE()

TFWyborStudenta::TFWyborStudenta(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* statusBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Status"));
    statusGrid = AddStatusBoxes(statusBox, kTFWyborStudentaStatuses, statusBoxes, allBox);

    auto* notebook = new wxNotebook(this, wxID_ANY);
    const CriteriaPage main = AddCriteriaPage(notebook, _(L"Główne"));
    AddPersonCriteria(main, "###########", peselField, surnameField, birthDateField, admissionDateField,
                      streetField, cityField);
    recruitmentCombo = AddRecruitmentCriterion(main, wxCB_READONLY | wxCB_DROPDOWN);
    const CriteriaPage more = AddCriteriaPage(notebook, _("Pomocnicze"));
    bookNumberField = AddTextCriterion(more, _(L"Numer w księdze uczniów"));
    albumField = AddTextCriterion(more, _("Numer albumu"));
    maidenNameField = AddTextCriterion(more, _(L"Nazwisko panieńskie"));
    statusNoteField = AddTextCriterion(more, _("Dodatkowy opis statusu"));
    emailField = AddTextCriterion(more, _("Adres e-mail"));
    phoneField = AddTextCriterion(more, _("Numer telefonu"));

    groupChooser = new TPWyborGrupy(this, wxID_ANY);

    SetTitle(_("Wyszukiwanie ucznia"));
    allBox->SetValue(true);
    LayoutPersonSearch(this, statusBox, notebook, groupChooser);
}

void TFWyborStudenta::OnInitDialog(wxInitDialogEvent& event)
{
    // Skipping lets wxWidgets run its own dialog initialisation as well.
    event.Skip();
    PrepareSearchShowing(this, surnameField, statusBoxes, allBox);
}

wxCheckBox* TFWyborStudenta::StatusBoxOf(int code) const
{
    return FindStatusBox(statusBoxes, code);
}

std::vector<int> TFWyborStudenta::PersonKinds() const
{
    return {3, 6, 9, 12, 13, 14};
}

wxString TFWyborStudenta::BuildStatusSet() const
{
    return StatusSetCommand(statusBoxes, allBox, true);
}

wxString TFWyborStudenta::BuildCommand() const
{
    // The first element is left open here; the criteria, person kinds, statuses, group and period
    // follow as its content and the last literal closes it. With ListKind at 7 the text starts
    // with RODZAJ_LISTY="7".
    return FormatCommand("<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"%d\">", ListKind()) +
           PersonCriteriaCommand({.surname = surnameField,
                                  .pesel = peselField,
                                  .album = albumField,
                                  .bookNumber = bookNumberField,
                                  .admissionDate = admissionDateField,
                                  .birthDate = birthDateField,
                                  .street = streetField,
                                  .city = cityField,
                                  .maidenName = maidenNameField,
                                  .statusNote = statusNoteField,
                                  .email = emailField,
                                  .phone = phoneField}) +
           PersonKindsCommand(PersonKinds()) + BuildStatusSet() + GroupCommand(GetSelectedGroupId()) +
           RecruitmentCommand(recruitmentCombo) + "</TRANSAKCJA>";
}

bool TFWyborStudenta::Search()
{
    // The first page of the list at once; the rest as the list is scrolled.
    auto rows = std::make_shared<PagedSearchResult>(BuildCommand());
    // A failed read returns before anything is stored, so the rows and the page of an earlier
    // search stay as they were.
    if (!rows->ReadFirst())
        return false;
    // Shared ownership lets the opener go on reading further pages after the dialog is destroyed.
    resultRows = rows;
    // Handed over, not copied: a long list's page is long.
    wxString page = rows->Html();
    resultPage.swap(page);
    return true;
}

void TFWyborStudenta::OnSearch(wxCommandEvent&)
{
    // The event is not skipped, so the default handling of OK, which would close the dialog, does
    // not run. After a failed search the form stays open with its criteria.
    if (Search())
        EndModal(wxID_OK);
}

long TFWyborStudenta::GetSelectedGroupId() const
{
    // With groupId 25 the result is 25 whatever the tree shows; with 0 the tree decides.
    return groupId != 0 ? groupId : groupChooser->GetSelectedGroupId();
}

// The argument is ignored: the chooser reloads its tree without it.
void TFWyborStudenta::ReloadGroupTree(const wxString&)
{
    groupChooser->ReloadTree();
}

void TFWyborStudenta::ClearCriteria()
{
    // The status note, the status boxes and the period stay.
    ClearSearchCriteria({peselField, surnameField, birthDateField, admissionDateField, streetField, cityField,
                         bookNumberField, albumField, maidenNameField, emailField, phoneField},
                        groupChooser);
    // The opener's group must go too, or it would keep overriding the tree in GetSelectedGroupId.
    groupId = 0;
}

void TFWyborStudenta::RefreshGroupTree()
{
    groupChooser->RefreshIfChanged();
}
} // namespace szk
