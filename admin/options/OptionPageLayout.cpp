/*
 * Builds the common frame of the option pages and handles what they share when made late or
 * refused. The grid helpers rely on wxFlexGridSizer filling its two columns in the order of the
 * Add calls, so each row helper must add exactly two cells. RejectOptionField brings a refused
 * field into view, and FitOptionPageMadeLate fits a page into a dialog that already has its size.
 */
#include "admin/options/OptionPageLayout.h"
#include "controls/WindowHelpers.h"
#include "core/TextHelpers.h"
#include <wx/bookctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
wxPanel* AddOptionHolder(wxNotebook* notebook, const wxString& caption)
{
    auto* holder = new wxPanel(notebook, wxID_ANY);
    notebook->AddPage(holder, caption);
    return holder;
}

void FitOptionPageMadeLate(wxWindow* dialog, wxPanel* holder)
{
    // The holder must be a direct page of a book control; page 0 gives the size the late page is
    // measured against.
    auto* book = wxDynamicCast(holder->GetParent(), wxBookCtrlBase);
    // The first page was laid out with the dialog; this one may not be yet.
    GrowWindowForPage(dialog, holder, book->GetPage(0)->GetSize());
    // Not laid out at a hidden page's tiny size first.
    SizeBookPagesAlike(book);
    holder->Layout();
}

wxFlexGridSizer* AddOptionGrid(wxWindow* page, const wxString& caption, int columnGap)
{
    auto* frame = new wxStaticBoxSizer(wxVERTICAL, page, caption);
    auto* grid = new wxFlexGridSizer(2, 0, columnGap);
    frame->Add(grid, 1, wxALL | wxEXPAND, 5);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(frame, 1, wxALL | wxEXPAND, 5);
    page->SetSizer(outer);
    return grid;
}

void AddOptionCheckRow(wxFlexGridSizer* grid, wxWindow* box, int topMargin)
{
    // The margin serves as the border on the left, right and top alike: 8 gives 8 pixels on all
    // three sides, 0 or less gives 2.
    grid->Add(box, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, topMargin > 0 ? topMargin : 2);
    // The spacer fills the right cell; without it the next control would land there and shift all
    // later rows by one cell.
    grid->Add(20, 20);
}

void AddOptionEntryRow(wxFlexGridSizer* grid, wxWindow* page, const wxString& caption, wxWindow* entry)
{
    grid->Add(new wxStaticText(page, wxID_ANY, caption), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL,
              5);
    grid->Add(entry, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
}

void AddOptionEmptyRow(wxFlexGridSizer* grid)
{
    grid->Add(20, 20);
    grid->Add(20, 20);
}

bool RejectOptionField(wxWindow* field, const wxString& message)
{
    // The page that holds the field comes forward, in every notebook around it.
    for (wxWindow* child = field; child && child->GetParent(); child = child->GetParent())
        if (auto* book = wxDynamicCast(child->GetParent(), wxBookCtrlBase))
        {
            // FindPage knows only direct pages, so it is asked about the ancestor just below the
            // book, not about the field. ChangeSelection sends no page-changed event.
            const int page = book->FindPage(child);
            if (page != wxNOT_FOUND && page != book->GetSelection())
                book->ChangeSelection(size_t(page));
        }
    // The page has to be in front before its field can take the focus.
    field->SetFocus();
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_WARNING, field);
    return false;
}

long OptionEntryNumber(const wxString& text)
{
    return StrToLong(text);
}
} // namespace szk
