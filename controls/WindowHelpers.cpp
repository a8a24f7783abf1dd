/*
 * Helpers that act on whole windows through the toolkit's generic child and top-level lists rather
 * than on any particular form. The read-only and editable passes walk the child tree and choose a
 * treatment by each control's class, so the order of the class tests decides the result. The focus
 * helper shares one process-wide flag with its query, set at once and cleared by a later queued
 * call. The width helpers measure texts through the session's store of measured sizes and only
 * ever raise a control's minimum width. The page helpers compare best sizes with the room
 * available and grow the window or pages to match.
 */
#include "controls/WindowHelpers.h"

#include "controls/MeasuredSizeStore.h"
#include "controls/WindowFit.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/EngineLibrary.h"
#include "core/TEngineQuery.h"

#include <algorithm>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Declared ahead because the two functions call each other: panels lead back to ReadOnlyChildren.
void ReadOnlyChild(wxWindow* child);

void ReadOnlyChildren(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
        ReadOnlyChild(child);
}

// Takes the first class that matches, so the general wxControl test must stay last: list controls,
// books and static texts are controls too and would otherwise be disabled. The empty static text
// branch is there to leave labels enabled. A window that matches no branch is left alone, and its
// children are not visited.
void ReadOnlyChild(wxWindow* child)
{
    if (auto* button = wxDynamicCast(child, wxButton))
    {
        // Cancel stays enabled as the way out of the view; any other button is disabled, and OK is
        // hidden as well.
        if (button->GetId() == wxID_CANCEL)
            button->SetLabel(_("Zamknij"));
        else
        {
            button->Disable();
            if (button->GetId() == wxID_OK)
                button->Hide();
        }
    }
    else if (wxDynamicCast(child, wxStaticText))
    {
    }
    else if (auto* list = wxDynamicCast(child, wxListCtrl))
    {
        // The list stays enabled for scrolling and selecting, but handlers bound to its former id
        // no longer match its events.
        list->SetId(wxID_ANY);
    }
    else if (auto* book = wxDynamicCast(child, wxBookCtrlBase))
    {
        // Each page goes through the class tests itself, so a panel page is descended into while a
        // page that is a plain control is disabled.
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            ReadOnlyChild(book->GetPage(i));
        // The book stays enabled so that the user can still switch between pages.
        book->Enable();
    }
    else if (wxDynamicCast(child, wxMaskedTextCtrl))
    {
        child->Disable();
    }
    else if (auto* text = wxDynamicCast(child, wxTextCtrl))
    {
        // Not disabled, so the text can still be selected, copied and scrolled.
        text->SetEditable(false);
    }
    else if (auto* grid = wxDynamicCast(child, wxGrid))
    {
        grid->EnableEditing(false);
    }
    else if (wxDynamicCast(child, wxPanel))
    {
        ReadOnlyChildren(child);
    }
    else if (wxDynamicCast(child, wxControl))
    {
        child->Disable();
    }
}

// Enables controls and shows OK again, nothing more: the Cancel label, the list ids and the
// editing flags of texts and grids stay as the read-only pass left them. Only panels and grids are
// descended into; a book counts as a plain control here.
void EditableChild(wxWindow* child)
{
    if (auto* button = wxDynamicCast(child, wxButton))
    {
        if (button->GetId() != wxID_CANCEL)
            button->Enable();
        if (button->GetId() == wxID_OK)
            button->Show();
    }
    else if (wxDynamicCast(child, wxStaticText))
    {
    }
    else if (wxDynamicCast(child, wxPanel) || wxDynamicCast(child, wxGrid))
    {
        for (wxWindow* grandChild : child->GetChildren())
            EditableChild(grandChild);
    }
    else if (wxDynamicCast(child, wxControl))
    {
        child->Enable();
    }
}

// Set while a control is taking the focus back.
bool WindowHelpersRestoring = false;
} // namespace SZK_LOCAL
} // namespace

void MakeWindowReadOnly(wxWindow* window)
{
    if (window)
        SZK_LOCAL::ReadOnlyChildren(window);
}

void MakeWindowEditable(wxWindow* window)
{
    if (!window)
        return;
    for (wxWindow* child : window->GetChildren())
        SZK_LOCAL::EditableChild(child);
}

// Cells come out grouped by kind of block: single cells, whole rows, whole columns, then other
// blocks. Columns are listed top to bottom one after another, the rest row by row. Blocks are not
// merged, so a cell lying in two of them is listed twice. A null grid gives an empty list.
void GetSelectedGridCells(wxGrid* grid, wxArrayString& cells)
{
    cells.Clear();
    if (!grid)
        return;
    const int rows = grid->GetNumberRows();
    const int cols = grid->GetNumberCols();
    auto add = [&cells](int row, int col) { cells.Add(wxString::Format("%d;%d", row, col)); };

    // Blocks as the grid keeps them, sorted into single cells, whole rows,
    // whole columns and other blocks.
    std::vector<wxGridBlockCoords> singles, rowBlocks, colBlocks, others;
    const auto mode = grid->GetSelectionMode();
    for (const wxGridBlockCoords& block : grid->GetSelectedBlocks())
    {
        // With 4 columns, a block from column 0 to 3 is whole rows. A block over the entire grid
        // meets both tests and is listed by rows, since that test comes first below.
        const bool wholeRows = block.GetLeftCol() == 0 && block.GetRightCol() == cols - 1;
        const bool wholeCols = block.GetTopRow() == 0 && block.GetBottomRow() == rows - 1;
        // In row or column mode the mode decides, whatever the block's extent, because the
        // expansion below then fills in the full row or column.
        if (mode == wxGrid::wxGridSelectRows)
            rowBlocks.push_back(block);
        else if (mode == wxGrid::wxGridSelectColumns)
            colBlocks.push_back(block);
        else if (block.GetTopRow() == block.GetBottomRow() && block.GetLeftCol() == block.GetRightCol())
            singles.push_back(block);
        else if (wholeRows)
            rowBlocks.push_back(block);
        else if (wholeCols)
            colBlocks.push_back(block);
        else
            others.push_back(block);
    }
    for (const auto& b : singles)
        add(b.GetTopRow(), b.GetLeftCol());
    for (const auto& b : rowBlocks)
        for (int r = b.GetTopRow(); r <= b.GetBottomRow(); ++r)
            for (int c = 0; c < cols; ++c)
                add(r, c);
    for (const auto& b : colBlocks)
        for (int c = b.GetLeftCol(); c <= b.GetRightCol(); ++c)
            for (int r = 0; r < rows; ++r)
                add(r, c);
    for (const auto& b : others)
        for (int r = b.GetTopRow(); r <= b.GetBottomRow(); ++r)
            for (int c = b.GetLeftCol(); c <= b.GetRightCol(); ++c)
                add(r, c);
}

bool IsValidEmail(const wxString& text)
{
    if (text.empty())
        return false;
    return EngineCheckEmail(text);
}

void TakeFocusBack(wxWindow* control)
{
    // A request made while another is pending is dropped, not queued. Controls being destroyed, or
    // inside a top-level window being destroyed, are skipped.
    if (!control || IsFocusBeingRestored() || control->IsBeingDeleted())
        return;
    wxWindow* top = wxGetTopLevelParent(control);
    if (top && top->IsBeingDeleted())
        return;
    // Set before the call is queued, so checks that fail in the meantime already see it.
    SZK_LOCAL::WindowHelpersRestoring = true;
    // Becomes null if the control is destroyed before the queued call runs.
    wxWeakRef<wxWindow> target(control);
    wxTheApp->CallAfter(
        [target]
        {
            // Checked again, as the control may have been disabled, hidden or destroyed since the
            // request. The flag is cleared afterwards whether or not the focus moved.
            if (target && !target->IsBeingDeleted() && target->IsEnabled() && target->IsShown())
                target->SetFocus();
            // The focus events of that change are handled before this.
            wxTheApp->CallAfter([] { SZK_LOCAL::WindowHelpersRestoring = false; });
        });
}

bool IsFocusBeingRestored()
{
    return SZK_LOCAL::WindowHelpersRestoring;
}
void EnableOtherTopLevelWindows(wxWindow* window, bool disable)
{
    // No earlier state is remembered: enabling also enables windows that something else had
    // disabled.
    for (wxWindow* top : wxTopLevelWindows)
        if (top != window)
            top->Enable(!disable);
}

bool AnyModalDialogRunning()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
            return true;
    return false;
}

wxWindow* MessageParent(wxWindow* window)
{
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    // A null window, a window on screen and one whose top-level window has no parent are all
    // returned unchanged.
    if (!top || top->IsShownOnScreen() || !top->GetParent())
        return window;
    return top->GetParent();
}

bool AnyWindowAbove(const wxWindow* window, const wxWindow* letBe)
{
    for (const wxWindow* other : wxTopLevelWindows)
    {
        if (other == window || other == letBe || !other->IsShown())
            continue;
        // Only a direct parent counts here; a modal dialog counts below whoever its parent is.
        if (other->GetParent() == window)
            return true;
        if (auto* dialog = dynamic_cast<const wxDialog*>(other); dialog && dialog->IsModal())
            return true;
    }
    return false;
}

// Measures the second label by setting it for a moment and then putting the first back. With
// minWidth 80 and best widths 95 and 140, the button's minimum width becomes 140.
void FitButtonToLabels(wxButton* button, const wxString& otherLabel, int minWidth)
{
    const wxString label = button->GetLabel();
    int width = std::max(minWidth, button->GetBestSize().x);
    button->SetLabel(otherLabel);
    // The best size is cached, so it is dropped after each label change to be computed for the
    // current label.
    button->InvalidateBestSize();
    width = std::max(width, button->GetBestSize().x);
    button->SetLabel(label);
    button->InvalidateBestSize();
    // Height -1 sets no minimum height.
    button->SetMinSize(wxSize(width, -1));
}

// Returns 0 for an empty list. The result is kept under the font's description and the texts in
// their order, so another font or order is measured separately.
int WidestTextWidth(const wxWindow* window, const wxArrayString& texts)
{
    const wxFont font = window->GetFont();
    // A list in a font is measured once (and kept between runs): the same
    // choices are shown by every new record dialog.
    wxString key = "text width\n";
    key << font.GetNativeFontInfoDesc();
    for (const wxString& text : texts)
        key << '\n' << text;
    MeasuredSizeStore& store = MeasuredSizeStore::Session();
    if (wxSize known; store.Find(key, known))
        return known.x;
    int widest = 0;
    for (const wxString& text : texts)
    {
        int width = 0;
        // The font is passed in, so that it is not read from the control again for each text.
        window->GetTextExtent(text, &width, nullptr, nullptr, nullptr, &font);
        widest = std::max(widest, width);
    }
    store.Keep(key, wxSize(widest, 0));
    return widest;
}

void WidenChoicesToItems(wxWindow* window)
{
    // Children come first because the function returns early for anything that is not a choice or
    // combo box.
    for (wxWindow* child : window->GetChildren())
        WidenChoicesToItems(child);
    auto* control = dynamic_cast<wxControl*>(window);
    if (!dynamic_cast<wxChoice*>(window) && !dynamic_cast<wxComboBox*>(window))
        return;
    const auto* items = dynamic_cast<const wxItemContainerImmutable*>(window);
    const wxSize min = window->GetMinSize();
    if (!items || items->IsEmpty() || min.x <= 0)
        return; // without a fixed width the best size fits the items already
    const int widest = WidestTextWidth(window, items->GetStrings());
    // Adds the room the control needs around its text, such as the border and the arrow.
    const int needed = control->GetSizeFromTextSize(widest).x;
    // Only widens: a minimum of 100 with 150 needed becomes 150, while 200 stays. The minimum
    // height is kept.
    if (needed > min.x)
        window->SetMinSize(wxSize(needed, min.y));
}

void WidenChoicesToItemsOnce(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
        WidenChoicesToItemsOnce(child);
    if (!dynamic_cast<wxChoice*>(window) && !dynamic_cast<wxComboBox*>(window))
        return;
    const auto* items = dynamic_cast<const wxItemContainerImmutable*>(window);
    const wxSize min = window->GetMinSize();
    // A parent is required because its font is part of the key.
    if (!items || items->IsEmpty() || min.x <= 0 || !window->GetParent())
        return;
    // Reading a control's font and the room around its text each ask the
    // toolkit's style of it, and measuring the items shapes every text: done
    // once for the same items, class and style under the same parent font
    // (and kept between runs).
    wxString key = "choice width\n";
    key << window->GetParent()->GetFont().GetNativeFontInfoDesc() << '\n'
        << window->GetClassInfo()->GetClassName() << '\n'
        << window->GetWindowStyleFlag();
    for (const wxString& text : items->GetStrings())
        key << '\n' << text;
    MeasuredSizeStore& store = MeasuredSizeStore::Session();
    wxSize needed;
    if (!store.Find(key, needed))
    {
        // Reached only when the key is unknown; WidestTextWidth keeps the bare text width under a
        // key of its own.
        const int widest = WidestTextWidth(window, items->GetStrings());
        needed = wxSize(static_cast<wxControl*>(window)->GetSizeFromTextSize(widest).x, 0);
        store.Keep(key, needed);
    }
    if (needed.x > min.x)
        window->SetMinSize(wxSize(needed.x, min.y));
}

// Does nothing when the page fits the room in both directions or the window has no sizer. A window
// that is not top-level is resized but never moved.
void GrowWindowForPage(wxWindow* window, wxWindow* page, const wxSize& room)
{
    page->InvalidateBestSize();
    const wxSize wanted = page->GetBestSize();
    if ((wanted.x <= room.x && wanted.y <= room.y) || !window->GetSizer())
        return;
    const wxRect before = window->GetRect();
    window->InvalidateBestSize();
    // This fits the window to its sizer's minimum and may shrink it, so the former size is merged
    // back in below.
    window->GetSizer()->SetSizeHints(window);
    wxSize size = window->GetSize();
    size.IncTo(before.GetSize());
    window->SetSize(size);
    if (!window->IsTopLevel() || size == before.GetSize())
        return;
    // Grown about its centre and kept on the display, its buttons in reach.
    const wxRect area = WindowDisplayArea(window);
    // Half the growth goes to each side: a window at x 100 growing from 400 to 500 wide moves to x
    // 50.
    wxPoint at(before.x - (size.x - before.width) / 2, before.y - (size.y - before.height) / 2);
    // GetRight is the last pixel inside the area, hence the + 1. The left and top limits are
    // applied last, so a window larger than the area starts at its corner.
    at.x = std::max(area.x, std::min(at.x, area.GetRight() + 1 - size.x));
    at.y = std::max(area.y, std::min(at.y, area.GetBottom() + 1 - size.y));
    if (at != before.GetPosition())
        window->Move(at);
}

void SizeBookPagesAlike(wxBookCtrlBase* book)
{
    if (!book)
        return;
    // Width and height grow separately from the book's client size: pages of 300x200 and 250x400
    // in a smaller book all become 300x400.
    wxSize largest = book->GetClientSize();
    for (size_t i = 0; i < book->GetPageCount(); ++i)
        largest.IncTo(book->GetPage(i)->GetBestSize());
    for (size_t i = 0; i < book->GetPageCount(); ++i)
        book->GetPage(i)->SetSize(largest);
}

void EndDialogWith(wxDialog& dialog, int code)
{
    // EndModal is valid only while the modal loop runs. The other branch does not close or hide
    // the dialog.
    if (dialog.IsModal())
        dialog.EndModal(code);
    else
        dialog.SetReturnCode(code);
}
// The handler stays bound and runs at each show, changing nothing once the pages fit. It keeps
// plain pointers, so the book must live as long as the window can be shown.
void KeepNotebookPagesWhole(wxWindow* window, wxBookCtrlBase* book)
{
    window->Bind(wxEVT_SHOW,
                 [window, book](wxShowEvent& event)
                 {
                     event.Skip();
                     if (!event.IsShown())
                         return;
                     // Deferred until the show event is over, so that the current page's size is
                     // read after it.
                     window->CallAfter(
                         [window, book]
                         {
                             wxWindow* current = book->GetCurrentPage();
                             if (!current)
                                 return;
                             // Every page gets the area the shown one has.
                             const wxSize shown = current->GetSize();
                             wxSize missing(0, 0);
                             for (size_t i = 0; i < book->GetPageCount(); ++i)
                             {
                                 const wxSize best = book->GetPage(i)->GetBestSize();
                                 // Keeps the largest shortfall in each direction: with 400x300
                                 // shown, pages wanting 410x280 and 390x320 give 10x20.
                                 missing.IncTo(wxSize(best.x - shown.x, best.y - shown.y));
                             }
                             if (missing.x > 0 || missing.y > 0)
                             {
                                 missing.IncTo(wxSize(0, 0));
                                 // The window grows by the shortfall, which reaches the pages only
                                 // if its layout gives the extra room to the book.
                                 window->SetSize(window->GetSize() + missing);
                                 window->Layout();
                             }
                         });
                 });
}

// The dialog must be running modally, since success ends it with EndModal. On failure reportText
// is left untouched.
bool RunReportAndEnd(wxDialog& dialog, const wxString& command, wxString& reportText)
{
    TEngineQuery query;
    if (!query.Execute(command, true, true))
        return false;
    reportText = query.GetText();
    dialog.EndModal(wxID_OK);
    return true;
}

// The caller must put the returned row into a sizer, which then owns it; the buttons belong to the
// parent window.
wxSizer* NewOkCancelRow(wxWindow* parent)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(parent, wxID_OK, _("Ok")), 0, wxALL, 5);
    row->Add(new wxButton(parent, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    return row;
}
} // namespace szk
