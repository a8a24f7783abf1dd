// Layout and checks shared by the option pages: a two-column grid of check
// boxes (left cell) and captioned entries (right cell).
#pragma once
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/string.h>

class wxFlexGridSizer;
class wxWindow;

namespace szk
{
// A notebook page: a plain panel that holds one option page over its whole
// area once the page is made (pages are made when first turned to).
wxPanel* AddOptionHolder(wxNotebook* notebook, const wxString& caption);
template <class Page> Page* MakeOptionPage(wxPanel* holder)
{
    auto* page = new Page(holder);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(page, 1, wxEXPAND, 0);
    holder->SetSizer(sizer);
    return page;
}
// A holder whose page was made after the dialog was laid out: the dialog
// grows when the page asks for more room than it has.
void FitOptionPageMadeLate(wxWindow* dialog, wxPanel* holder);

// A framed group over the page holding a two-column grid; the grid.
wxFlexGridSizer* AddOptionGrid(wxWindow* page, const wxString& caption, int columnGap = 0);
// A check box in the left cell with an empty right cell.
void AddOptionCheckRow(wxFlexGridSizer* grid, wxWindow* box, int topMargin = 0);
// A caption (right-aligned) in the left cell and the entry in the right one.
void AddOptionEntryRow(wxFlexGridSizer* grid, wxWindow* page, const wxString& caption, wxWindow* entry);
// Two 20 by 20 spacers.
void AddOptionEmptyRow(wxFlexGridSizer* grid);
// The field takes the focus and the message is shown ("Błąd", warning icon); false.
bool RejectOptionField(wxWindow* field, const wxString& message);
// The leading decimal number of an entry's text (0 for none).
long OptionEntryNumber(const wxString& text);
} // namespace szk
