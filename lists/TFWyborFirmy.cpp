/*
 * Collects firm criteria, sends them when the search button is pressed and keeps the answer in
 * resultPage for the opener. BuildCommand and Search are virtual, so a derived dialog can change
 * the command or the place of the answer while OnSearch keeps the rule for closing.
 */
#include "lists/TFWyborFirmy.h"
#include "lists/PersonSearchForm.h"
#include "lists/SearchResultPage.h"
#include <wx/sizer.h>

namespace szk
{
wxBEGIN_EVENT_TABLE(TFWyborFirmy, wxDialog)
    EVT_BUTTON(wxID_OK, TFWyborFirmy::OnSearch)
wxEND_EVENT_TABLE()

TFWyborFirmy::TFWyborFirmy(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    idLabel = AddFirmCriteria(this, grid, shortNameField, nameField, nipField, cityField, idField);
    SetTitle(_(L"Wybór firmy"));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxALL, 20);
    AddButtonRow(this, column, _("Wyszukaj"), true);
    SetSizer(column);
    Fit();
    Centre();
}

wxString TFWyborFirmy::BuildCommand() const
{
    return FirmListCommand(shortNameField, nameField, nipField, cityField, idField);
}

bool TFWyborFirmy::Search()
{
    return RunSearchForPage(BuildCommand(), resultPage);
}

void TFWyborFirmy::OnSearch(wxCommandEvent&)
{
    // The event is not skipped, so the default OK handling does not close the dialog: after a
    // failed search it stays open with its criteria.
    if (Search())
        EndModal(wxID_OK);
}
} // namespace szk
