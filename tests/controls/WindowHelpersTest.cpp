/*
 * Checks helper functions that act on windows they are given: switching a form to read-only and
 * back, listing selected grid cells, restoring the focus and widening choice lists, along with an
 * email check done by the engine library. Focus is restored from the event loop and not inside the
 * call, so those tests pump events between steps. Tests that need the engine library or real input
 * focus skip themselves where it is not available.
 */
#include "controls/WindowHelpers.h"
#include "BuildPaths.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxMoneyCtrl.h"
#include "core/EngineLibrary.h"
#include "tests/controls/KeyInput.h"
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>

using namespace szk;
using namespace szk::test;

TEST(WindowHelpers, ReadOnlyAndEditableForms)
{
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "Kartoteka");
    auto* ok = new wxButton(dialog, wxID_OK, "OK");
    auto* cancel = new wxButton(dialog, wxID_CANCEL, "Anuluj");
    auto* other = new wxButton(dialog, wxID_ANY, "Dodaj");
    // The id 7 is there to be lost: read-only mode sets it to wxID_ANY, as checked below.
    auto* list = new wxListCtrl(dialog, 7, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    auto* book = new wxNotebook(dialog, wxID_ANY);
    auto* page = new wxPanel(book);
    auto* text = new wxTextCtrl(page, wxID_ANY, "abc");
    auto* masked = new wxMaskedTextCtrl(page, wxID_ANY, "##");
    auto* check = new wxCheckBox(page, wxID_ANY, "x");
    book->AddPage(page, "Dane");
    auto* grid = new wxGrid(dialog, wxID_ANY);
    grid->CreateGrid(2, 2);

    // Controls are treated by kind. OK is hidden and disabled, while Cancel stays usable under a
    // closing label. The notebook stays enabled so its pages can be reached, and the plain text
    // field stays enabled but not editable, so its text can still be selected. The masked field
    // and the check box are disabled outright.
    MakeWindowReadOnly(dialog);
    EXPECT_FALSE(ok->IsShown());
    EXPECT_FALSE(ok->IsEnabled());
    EXPECT_TRUE(cancel->IsEnabled());
    EXPECT_EQ("Zamknij", cancel->GetLabel());
    EXPECT_FALSE(other->IsEnabled());
    EXPECT_EQ(wxID_ANY, list->GetId());
    EXPECT_TRUE(book->IsEnabled());
    EXPECT_TRUE(text->IsEnabled());
    EXPECT_FALSE(text->IsEditable());
    EXPECT_FALSE(masked->IsEnabled());
    EXPECT_FALSE(check->IsEnabled());
    EXPECT_FALSE(grid->IsEditable());

    // Not a full inverse: the buttons placed directly on the dialog work again, but the Cancel
    // label and the controls on the notebook page stay as read-only mode left them.
    MakeWindowEditable(dialog);
    EXPECT_TRUE(ok->IsShown());
    EXPECT_TRUE(ok->IsEnabled());
    EXPECT_TRUE(other->IsEnabled());
    EXPECT_EQ("Zamknij", cancel->GetLabel());
    EXPECT_FALSE(text->IsEditable()); // not undone
    EXPECT_FALSE(check->IsEnabled()); // notebook pages are not visited
    dialog->Destroy();
}

TEST(WindowHelpers, ReadOnlyCancelStillCloses)
{
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "Kartoteka");
    new wxButton(dialog, wxID_OK, "OK");
    auto* cancel = new wxButton(dialog, wxID_CANCEL, "Anuluj");
    MakeWindowReadOnly(dialog);
    dialog->Show();
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(cancel);
    // Sent through the button's event handler, so anything attached to the button sees the click
    // before it propagates to the dialog. The dialog was shown with Show, so closing it means
    // hiding it.
    cancel->GetEventHandler()->ProcessEvent(click);
    EXPECT_FALSE(dialog->IsShown());
    dialog->Destroy();
}

TEST(WindowHelpers, SelectedGridCells)
{
    ControlFrame window;
    auto* grid = new wxGrid(window.panel, wxID_ANY);
    grid->CreateGrid(4, 3);
    wxArrayString cells;
    grid->SelectRow(1);
    GetSelectedGridCells(grid, cells);
    // Cells are written as "row;column", row by row. The comma just splits the expected list: row
    // 1 of three columns gives 1;0, 1;1 and 1;2.
    EXPECT_EQ(wxSplit("1;0,1;1,1;2", ','), cells);

    grid->ClearSelection();
    grid->SelectBlock(0, 0, 0, 0);
    // The last argument adds to the selection, so cell 0;0 stays selected. Rows 2 to 3 by columns
    // 1 to 2 add four cells.
    grid->SelectBlock(2, 1, 3, 2, true);
    // The array still holds the previous cells; the call replaces them and does not append.
    GetSelectedGridCells(grid, cells);
    EXPECT_EQ(wxSplit("0;0,2;1,2;2,3;1,3;2", ','), cells);

    grid->ClearSelection();
    grid->SelectCol(2);
    GetSelectedGridCells(grid, cells);
    EXPECT_EQ(wxSplit("0;2,1;2,2;2,3;2", ','), cells);
}

TEST(WindowHelpers, EmailCheckedByTheEngineLibrary)
{
    // Asked before this test loads the library: an empty address is refused without relying on it.
    EXPECT_FALSE(IsValidEmail(""));
    if (!LoadEngineLibrary(SZK_ENGINE_LIBRARY))
        GTEST_SKIP() << "engine library not available";
    EXPECT_TRUE(IsValidEmail("jan.kowalski@szkola.pl"));
    EXPECT_FALSE(IsValidEmail("jan.kowalski"));
    EXPECT_FALSE(IsValidEmail(""));
}

TEST(WindowHelpers, FocusTakenBackOnceAtATime)
{
    ControlFrame window;
    auto* a = new wxTextCtrl(window.panel, wxID_ANY);
    auto* b = new wxTextCtrl(window.panel, wxID_ANY, "", wxPoint(0, 40));
    // This just files the request; the focus moves when events are pumped, and until then the
    // restoring state is on.
    TakeFocusBack(a);
    EXPECT_TRUE(IsFocusBeingRestored());
    TakeFocusBack(b); // ignored while a takes it back
    PumpEvents();
    EXPECT_FALSE(IsFocusBeingRestored());
    // A control destroyed before its turn is left alone.
    TakeFocusBack(b);
    // Deleted between the request and its turn, so the pending request must notice that its
    // control is gone.
    delete b;
    PumpEvents();
    // The state has to clear here too, or later requests would be ignored as b's was above.
    EXPECT_FALSE(IsFocusBeingRestored());
}

// Two invalid entries must not pass the focus to and fro.
TEST(WindowHelpers, TwoInvalidControlsDoNotPingPong)
{
    ControlFrame window;
    auto* a = new wxMaskedTextCtrl(window.panel, wxID_ANY, "dd-mm-yyyy");
    auto* b = new wxMoneyCtrl(window.panel, wxID_ANY, "", wxPoint(0, 40));
    if (!window.ShowActive())
        GTEST_SKIP() << "no input focus on this display";
    int focusChanges = 0;
    // Endless passing of the focus would never let the event loop rest:
    // stop it by disabling both, so the test fails instead of hanging.
    auto count = [&focusChanges, a, b](wxFocusEvent& e)
    {
        if (++focusChanges > 50)
        {
            a->Disable();
            b->Disable();
        }
        // Without Skip the controls' own focus handling would not run, and that is what is being
        // tested.
        e.Skip();
    };
    a->Bind(wxEVT_SET_FOCUS, count);
    b->Bind(wxEVT_SET_FOCUS, count);

    b->SetFocus();
    PumpEvents(100);
    // ChangeValue sends no text event, so the bad amount is first met when b loses the focus.
    b->ChangeValue("abc");
    a->SetFocus(); // b is invalid: it takes the focus back
    PumpEvents(200);
    EXPECT_TRUE(b->HasFocus());
    EXPECT_EQ(*wxRED, b->GetBackgroundColour());

    // Fills the whole mask, yet 31 February is not a date, so a is now invalid as well.
    a->SetValue("31022026");
    // Counts afresh, so the limit below covers just the part where both are invalid.
    focusChanges = 0;
    a->SetFocus(); // both invalid now
    PumpEvents(200);
    b->SetFocus();
    PumpEvents(500);
    EXPECT_LE(focusChanges, 4);
    // Which control wins is left open; what matters is that the same one still has the focus 300
    // ms later.
    const bool aHas = a->HasFocus();
    PumpEvents(300);
    EXPECT_EQ(aHas, a->HasFocus()); // settled
    EXPECT_TRUE(a->HasFocus() || b->HasFocus());
}

// A narrow list of long items is widened to its widest item, as wide when
// its width was measured before (in this run or an earlier one) as when it
// is measured now; a list that fits keeps its width.
TEST(WindowHelpers, ChoicesWidenedToTheirWidestItemAlikeWhenMeasuredBefore)
{
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "Listy");
    const wxString items[] = {"Mazowieckie", wxString::FromUTF8("Warmińsko-mazurskie (województwo)"),
                              "Opolskie"};
    // Makes a list with a set minimum width, the value that the widening functions raise.
    const auto list = [&](int width)
    {
        auto* combo = new wxComboBox(dialog, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 3,
                                     items, wxCB_READONLY | wxCB_DROPDOWN);
        combo->SetMinSize(wxSize(width, -1));
        return combo;
    };
    wxComboBox* measuredNow = list(40);
    WidenChoicesToItems(measuredNow);
    const int widest = measuredNow->GetMinSize().x;
    EXPECT_GT(widest, 40);
    // Whether the first round measures or finds a stored width, the second comes after a call for
    // the same items. Both must match the fresh measurement.
    for (int round = 0; round < 2; ++round)
    {
        wxComboBox* once = list(40);
        WidenChoicesToItemsOnce(once);
        EXPECT_EQ(widest, once->GetMinSize().x);
    }
    // Starts 50 above the widest item, so widening must not shrink it.
    wxComboBox* wide = list(widest + 50);
    WidenChoicesToItemsOnce(wide);
    EXPECT_EQ(widest + 50, wide->GetMinSize().x);
    dialog->Destroy();
}
