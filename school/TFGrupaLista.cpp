/*
 * Gathers search criteria in a dialog and turns them into one STUDENT_LISTA transaction for the
 * engine. The constructor creates the controls and resets the group id, so the opener sets the
 * group afterwards and before showing the dialog. On Ok, BuildListCommand picks the person kinds,
 * ListCommand joins the control values into the command text, and RunListCommand sends it and
 * keeps the reply text in answer. Ok closes the dialog only after success, so a wxID_OK result
 * means that answer belongs to this run.
 */
#include "school/TFGrupaLista.h"
#include "controls/SessionDatePicker.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "lists/PersonSearchForm.h"
#include "school/GroupListControls.h"
#include <memory>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
// The learner statuses offered, in this order.
const StatusChoice kTFGrupaListaStatuses[] = {
    {L"Aktywny", 1},      {L"Skreślony z listy", 4}, {L"Wydalony ze szkoły", 5},
    {L"Zrezygnował", 6},  {L"Absolwent", 7},         {L"Ukończył szkołę", 8},
    {L"Urlop", 10},       {L"Kandydat", 11},         {L"Kandydat zrezygnował", 13},
    {L"Błędny wpis", 14}, {L"Wszyscy", 0},
};
} // namespace

wxBEGIN_EVENT_TABLE(TFGrupaLista, wxDialog)
    EVT_BUTTON(wxID_OK, TFGrupaLista::OnOk)
    EVT_INIT_DIALOG(TFGrupaLista::OnInitDialog)
wxEND_EVENT_TABLE()

TFGrupaLista::TFGrupaLista(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* statusBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Status"));
    statusGrid = AddStatusBoxes(statusBox, kTFGrupaListaStatuses, statusBoxes, allBox);

    auto* notebook = new wxNotebook(this, wxID_ANY);
    const CriteriaPage main = AddCriteriaPage(notebook, _(L"Główne"));
    AddPersonCriteria(main, "###########", peselField, surnameField, birthDateField, admissionDateField,
                      streetField, cityField);
    const CriteriaPage more = AddCriteriaPage(notebook, _("Pomocnicze"));
    bookNumberField = AddTextCriterion(more, _(L"Numer w księdze uczniów"));
    albumField = AddTextCriterion(more, _("Numer albumu"));
    maidenNameField = AddTextCriterion(more, _(L"Nazwisko panieńskie"));

    listType = CreateGroupListTypeBox(this);
    wxSizer* dateBox = CreateGroupListDateBox(this, datePicker);

    // Needs listType and allBox, so it can run only after the status boxes and the list type box
    // have been created.
    InitControls();

    auto* column = new wxFlexGridSizer(1, 0, 0);
    column->AddGrowableCol(0);
    column->Add(statusBox, 0, wxEXPAND | wxALL, 2);
    column->Add(notebook, 0, wxEXPAND);
    column->Add(listType, 0, wxEXPAND | wxALL, 2);
    column->Add(dateBox, 0, wxEXPAND);
    AddButtonRow(this, column, _("Ok"));
    SetSizer(column);
    Fit();
    Centre();

    groupId = 0;
    SetSearchAccelerator(this);
    // The box stays in statusBoxes and is only hidden, which is why BuildStatusFilter has to leave
    // hidden boxes out. Fit has run by now, so hiding it does not shrink the window.
    StatusBoxOf(14)->Hide();
}

void TFGrupaLista::InitControls()
{
    SetTitle(_(L"Lista uczniów"));
    listType->SetSelection(0);
    allBox->SetValue(true);
}

void TFGrupaLista::DisableListType()
{
    listType->SetSelection(0);
    listType->Disable();
}

// The callers use the result without a null check, so the codes they ask for, 1 and 14, must stay
// in kTFGrupaListaStatuses.
wxCheckBox* TFGrupaLista::StatusBoxOf(int code) const
{
    return FindStatusBox(statusBoxes, code);
}

// Runs when the dialog is about to be shown and replaces the constructor's "Wszyscy" with
// "Aktywny". SetValue sends no checkbox event, so neither box reacts to the other and both are set
// here.
void TFGrupaLista::OnInitDialog(wxInitDialogEvent& event)
{
    event.Skip();
    surnameField->SetFocus();
    StatusBoxOf(1)->SetValue(true);
    allBox->SetValue(false);
}

wxString TFGrupaLista::BuildStatusFilter() const
{
    // A hidden box is never sent, whatever its state.
    return StatusSetCommand(statusBoxes, allBox, true);
}

// Anything but the second choice counts as "Łącznie", also when nothing is selected.
int TFGrupaLista::GetListKind() const
{
    return listType->GetSelection() == 1 ? 5 : 2;
}

// The opening and closing tags come from different pieces of this sum, so each part between them
// must be made of whole elements or be empty.
wxString TFGrupaLista::ListCommand(const std::vector<int>& kinds) const
{
    return FormatCommand("<TRANSAKCJA TYP=\"STUDENT_LISTA\" DATA_AKT=\"%s\">",
                         FormatDate(datePicker->GetValue())) +
           PersonCriteriaCommand({.surname = surnameField,
                                  .pesel = peselField,
                                  .album = albumField,
                                  .bookNumber = bookNumberField,
                                  .admissionDate = admissionDateField,
                                  .birthDate = birthDateField,
                                  .street = streetField,
                                  .city = cityField,
                                  .maidenName = maidenNameField}) +
           PersonKindsCommand(kinds) + BuildStatusFilter() + GroupCommand(groupId) +
           FormatCommand("<RODZAJ_LISTY WARTOSC=\"%d\"/>", GetListKind()) + "</TRANSAKCJA>";
}

// answer changes only on success; after a failed run it still holds the previous printout, or
// nothing. The parsed node is required by the call but dropped on return.
bool TFGrupaLista::RunListCommand(const wxString& command)
{
    std::unique_ptr<wxXmlNode> node;
    wxString text;
    if (!EngineExecute(command, node, text, true, false))
        return false;
    answer = text;
    return true;
}

// Virtual, so a derived dialog can send other person kinds through the same ListCommand and
// RunListCommand.
bool TFGrupaLista::BuildListCommand()
{
    return RunListCommand(ListCommand({3, 4, 6, 9, 12, 13, 14}));
}

// The event is not skipped, so the standard Ok handling of wxDialog does not close the window.
// After a failure the dialog stays open with the criteria as typed.
void TFGrupaLista::OnOk(wxCommandEvent&)
{
    if (BuildListCommand())
        EndModal(wxID_OK);
}
} // namespace szk
