/*
 * Collects search criteria for a person, turns them into one XML command and shows the answer as
 * HTML in the same panel. The constructor creates the strip for the not-found notice first,
 * because SetupControls fills it, and calls DoLayout last, because that needs the sizer
 * SetupControls sets. A search runs from OnSearch or the owner through Search and BuildCommand
 * into resultView, which also supplies the selected id. The group tree is filled on request,
 * through ReloadGroupTree or RefreshGroupTree.
 */
#include "lists/TPWybStudentPelny.h"
#include "controls/wxHtmlWin.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/LoadRecruitmentLists.h"
#include "lists/PersonSearchForm.h"
#include "lists/TPWyborGrupy.h"
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
// The values are not consecutive (8 is followed by 10), so a status has to be taken from this
// table and cannot be worked out from its position.
const StatusChoice kTPWybStudentPelnyStatuses[] = {
    {L"Aktywny", 1},      {L"Skreślony z listy", 4}, {L"Wydalony ze szkoły", 5},
    {L"Zrezygnował", 6},  {L"Absolwent", 7},         {L"Ukończył szkołę", 8},
    {L"Urlop", 10},       {L"Kandydat", 11},         {L"Kandydat zrezygnował", 13},
    {L"Błędny wpis", 14}, {L"Wszyscy", 0},
};
} // namespace

// The handler does not skip the event, so a press of the search button stays in this panel and the
// dialog's own wxID_OK handling, which would close it, does not run. wxID_CANCEL has no entry here
// and travels on to the dialog.
wxBEGIN_EVENT_TABLE(TPWybStudentPelny, wxPanel)
    EVT_BUTTON(wxID_OK, TPWybStudentPelny::OnSearch)
wxEND_EVENT_TABLE()

TPWybStudentPelny::TPWybStudentPelny(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL)
{
    notFoundStrip =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    SetupControls();
    DoLayout();
}

void TPWybStudentPelny::SetupControls()
{
    auto* stripBox = new wxStaticBoxSizer(wxVERTICAL, notFoundStrip, wxEmptyString);
    stripBox->Add(
        new wxStaticText(stripBox->GetStaticBox(), wxID_ANY, _("Nie znaleziono osoby dla podanej treści:")),
        0, wxALL, 2);
    auto* underscores = new wxStaticText(stripBox->GetStaticBox(), wxID_ANY, wxString('_', 46));
    underscores->SetFont(wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    stripBox->Add(underscores, 0, wxALL, 2);
    notFoundStrip->SetSizer(stripBox);

    auto* statusBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Status"));
    statusSizer = statusBox;
    AddStatusBoxes(statusBox, kTPWybStudentPelnyStatuses, statusBoxes, allBox);
    // front() needs a filled vector, so this has to follow AddStatusBoxes.
    statusBoxes.front().box->SetValue(true);

    auto* notebook = new wxNotebook(this, wxID_ANY);
    const CriteriaPage main = AddCriteriaPage(notebook, _(L"Główne"));
    // PESEL without a mask: free text here.
    AddPersonCriteria(main, wxEmptyString, peselField, surnameField, birthDateField, admissionDateField,
                      streetField, cityField);
    recruitmentCombo = AddRecruitmentCriterion(main, wxCB_DROPDOWN);
    const CriteriaPage more = AddCriteriaPage(notebook, _("Pomocnicze"));
    bookNumberField = AddTextCriterion(more, _(L"Numer w księdze uczniów"));
    albumField = AddTextCriterion(more, _("Numer albumu"));
    maidenNameField = AddTextCriterion(more, _(L"Nazwisko panieńskie"));
    statusNoteField = AddTextCriterion(more, _("Dodatkowy opis statusu"));

    // An id of 0 or less preselects nothing. The index found in AllRecruitmentChoices is used
    // directly as the combo's position, so the combo has to list the choices in that same order; a
    // negative index leaves the combo as it was.
    if (CurrentRecruitmentPeriodId > 0)
    {
        const int index = FindChoiceIndex(AllRecruitmentChoices(), CurrentRecruitmentPeriodId);
        if (index >= 0)
            recruitmentCombo->SetSelection(index);
    }

    resultView =
        new wxHtmlWin(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO, "htmlWindow");
    resultView->SetMinSize(wxSize(500, -1));
    resultView->ClearPage();

    groupChooser = new TPWyborGrupy(this, wxID_ANY);

    auto* search = new wxButton(this, wxID_OK, _("Wyszukaj"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(statusBox, 0, wxEXPAND | wxALL, 5);
    left->Add(notebook, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    left->Add(groupChooser, 1, wxEXPAND | wxALL, 5);
    left->Add(search, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    middle->Add(left, 0, wxEXPAND);
    middle->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
                wxEXPAND | wxALL, 2);
    middle->Add(resultView, 1, wxEXPAND | wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(notFoundStrip, 0, wxEXPAND | wxALL, 5);
    column->Add(middle, 1, wxEXPAND);
    column->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND);
    column->Add(cancel, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(column);
}

void TPWybStudentPelny::DoLayout()
{
    GetSizer()->SetSizeHints(this);
    Layout();
}

// Fills without emptying the tree first, unlike the refill behind RefreshGroupTree, so it suits a
// tree that has no items yet.
void TPWybStudentPelny::ReloadGroupTree(const wxString&)
{
    groupChooser->ReloadTree();
}

void TPWybStudentPelny::RefreshGroupTree()
{
    groupChooser->RefreshIfChanged();
}

bool TPWybStudentPelny::SelectGroup(long id)
{
    return groupChooser->SelectGroup(id);
}

void TPWybStudentPelny::HideNotFoundStrip()
{
    // The notice and its box are children of this one panel, so hiding it hides them all; Layout
    // then gives the freed space to the rest.
    notFoundStrip->Hide();
    Layout();
}

void TPWybStudentPelny::HideStatusFilter()
{
    // The recursive flag is needed because the status sizer sits in a nested sizer, not directly
    // in the panel's own.
    GetSizer()->Hide(statusSizer, true);
    Layout();
}

bool TPWybStudentPelny::IsStatusFilterShown() const
{
    // A sizer is not a window, so the state is read from its static box.
    return statusSizer->GetStaticBox()->IsShown();
}

bool TPWybStudentPelny::IsNotFoundStripShown() const
{
    return notFoundStrip->IsShown();
}

void TPWybStudentPelny::SetResultOwner(wxDialog* dialog)
{
    resultView->hostDialog = dialog;
}

long TPWybStudentPelny::GetSelectedId() const
{
    return resultView->GetSelectedId();
}

wxString TPWybStudentPelny::BuildStatusFilter() const
{
    return StatusSetCommand(statusBoxes, allBox, false);
}

// Not const, because it records the group used in groupId. The owner's group wins over the tree's:
// with selectedGroupId 12 and group 7 selected in the tree the command carries 12, with
// selectedGroupId 0 it carries 7.
wxString TPWybStudentPelny::BuildCommand()
{
    groupId = selectedGroupId != 0 ? selectedGroupId : groupChooser->GetSelectedGroupId();
    // The designated initializers have to keep the order in which the struct declares its members,
    // or this does not compile.
    return FormatCommand("<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"%d\">", 8) +
           PersonCriteriaCommand({.surname = surnameField,
                                  .pesel = peselField,
                                  .album = albumField,
                                  .bookNumber = bookNumberField,
                                  .admissionDate = admissionDateField,
                                  .birthDate = birthDateField,
                                  .street = streetField,
                                  .city = cityField,
                                  .maidenName = maidenNameField,
                                  .statusNote = statusNoteField}) +
           PersonKindsCommand({3, 6, 9, 12, 13, 14}) + BuildStatusFilter() + GroupCommand(groupId) +
           RecruitmentCommand(recruitmentCombo) + "</TRANSAKCJA>";
}

bool TPWybStudentPelny::Search()
{
    // BuildCommand runs first, so groupId changes even when the search then fails.
    return RunSearchIntoView(BuildCommand(), resultView);
}

void TPWybStudentPelny::OnSearch(wxCommandEvent&)
{
    Search();
}
} // namespace szk
