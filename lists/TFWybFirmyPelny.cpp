/*
 * Puts the firm criteria on the left and an HTML view on the right. The search button turns the
 * fields into a command through BuildCommand, and Search sends it with the view as the target, so
 * the dialog stays open and can be searched again. The choice lives in the view: GetSelectedId
 * only passes on what the view holds.
 */
#include "lists/TFWybFirmyPelny.h"
#include "controls/wxHtmlWin.h"
#include "lists/PersonSearchForm.h"
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statline.h>

namespace szk
{
namespace
{
constexpr int kTFWybFirmyPelnySearchId = 1;
}

wxBEGIN_EVENT_TABLE(TFWybFirmyPelny, wxDialog)
    EVT_BUTTON(kTFWybFirmyPelnySearchId, TFWybFirmyPelny::OnSearch)
wxEND_EVENT_TABLE()

TFWybFirmyPelny::TFWybFirmyPelny(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    AddFirmCriteria(this, grid, shortNameField, nameField, nipField, cityField, idField);
    // An empty cell takes one of the two columns, so the button moves one cell on.
    grid->AddSpacer(0);
    grid->Add(new wxButton(this, kTFWybFirmyPelnySearchId, _("Wyszukaj")), 0, wxALL, 5);
    htmlView =
        new wxHtmlWin(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO, "htmlWindow");
    htmlView->SetMinSize(wxSize(600, 400));
    htmlView->hostDialog = this;
    htmlView->ClearPage();
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));
    SetTitle(_(L"Wybór firmy"));

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(grid, 0, wxALL, 20);
    row->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0, wxEXPAND);
    row->Add(htmlView, 1, wxEXPAND | wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 1, wxEXPAND);
    column->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND);
    column->Add(cancel, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(column);
    // Fit takes the size from the sizer, where the view's 600 x 400 minimum counts, so it has to
    // follow SetSizer.
    Fit();
    Centre();
}

wxString TFWybFirmyPelny::BuildCommand() const
{
    return FirmListCommand(shortNameField, nameField, nipField, cityField, idField);
}

bool TFWybFirmyPelny::Search()
{
    return RunSearchIntoView(BuildCommand(), htmlView);
}

void TFWybFirmyPelny::OnSearch(wxCommandEvent&)
{
    // The result is dropped: the dialog stays open whether the search succeeded or not.
    Search();
}

long TFWybFirmyPelny::GetSelectedId() const
{
    return htmlView->GetSelectedId();
}
} // namespace szk
