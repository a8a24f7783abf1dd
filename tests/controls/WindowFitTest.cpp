// Top-level windows shown with the window fit installed: a window built
// smaller than its content grows to it, a scrolled page taller than the
// display scrolls over all its controls, a toolbar shows all its tools, and
// a size the user gave is the size the window opens at next time.
#include "controls/WindowFit.h"
#include "tests/support/TempConfigStore.h"
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

using namespace szk;

namespace
{
class WindowFitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config.Open();
        InstallWindowFit();
    }
    void TearDown() override
    {
        RemoveWindowFit();
        config.Close();
    }
    static void Settle()
    {
        for (int i = 0; i < 10; ++i)
        {
            wxYield();
            wxMilliSleep(5);
        }
    }
    // A dialog of the given title whose content asks for 700x500 above its
    // buttons, built at 300x200.
    static wxDialog* SmallDialog(const wxString& title)
    {
        auto* dialog = new wxDialog(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(300, 200),
                                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* content = new wxPanel(dialog);
        content->SetMinSize(wxSize(700, 500));
        sizer->Add(content, 1, wxEXPAND);
        sizer->Add(dialog->CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
        dialog->SetSizer(sizer);
        dialog->SetSize(wxSize(300, 200));
        return dialog;
    }
    static bool InsideClientArea(wxWindow* control, wxWindow* window)
    {
        const wxRect client(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
        return client.Contains(control->GetScreenRect());
    }

    test::TempConfigStore config;
};
} // namespace

TEST_F(WindowFitTest, GrowsToItsContentAndOpensAgainAtTheSizeTheUserGave)
{
    wxDialog* dialog = SmallDialog("Pierwsze");
    dialog->Show();
    Settle();
    const wxSize content = dialog->ClientToWindowSize(dialog->GetSizer()->GetMinSize());
    EXPECT_GE(dialog->GetSize().x, content.x);
    EXPECT_GE(dialog->GetSize().y, content.y);
    EXPECT_TRUE(InsideClientArea(dialog->FindWindow(wxID_OK), dialog));
    // The user makes it bigger, and it closes.
    const wxSize given = dialog->GetSize() + wxSize(100, 60);
    dialog->SetSize(given);
    Settle();
    dialog->Hide();
    dialog->Destroy();

    wxDialog* again = SmallDialog("Pierwsze");
    again->Show();
    Settle();
    EXPECT_EQ(again->GetSize(), given);
    again->Destroy();

    // Another window of the class keeps its own size.
    wxDialog* other = SmallDialog("Drugie");
    other->Show();
    Settle();
    EXPECT_NE(other->GetSize(), given);
    EXPECT_GE(other->GetSize().x, content.x);
    other->Destroy();
}

TEST_F(WindowFitTest, PageTallerThanTheDisplayScrollsOverAllItsControls)
{
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "Strona", wxDefaultPosition, wxSize(400, 300),
                                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* page = new wxScrolledWindow(dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
    page->SetScrollRate(0, 10);
    auto* rows = new wxBoxSizer(wxVERTICAL);
    auto* tall = new wxPanel(page);
    tall->SetMinSize(wxSize(400, 3000));
    rows->Add(tall);
    auto* last = new wxTextCtrl(page, wxID_ANY, "ostatnie");
    rows->Add(last);
    page->SetSizer(rows);
    page->SetMinSize(wxSize(420, 100));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(page, 1, wxEXPAND);
    sizer->Add(dialog->CreateButtonSizer(wxOK), 0, wxEXPAND | wxALL, 5);
    dialog->SetSizer(sizer);
    dialog->SetSize(wxSize(400, 300));
    dialog->Show();
    Settle();

    const wxRect area = WindowDisplayArea(dialog);
    EXPECT_EQ(dialog->GetSize().y, area.height);
    EXPECT_TRUE(InsideClientArea(dialog->FindWindow(wxID_OK), dialog));
    const wxPoint at = page->CalcUnscrolledPosition(last->GetPosition());
    EXPECT_GE(page->GetVirtualSize().y, at.y + last->GetSize().y);
    dialog->Destroy();
}

TEST_F(WindowFitTest, ToolbarShowsAllItsTools)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Narzędzia", wxDefaultPosition, wxSize(200, 150));
    auto* panel = new wxPanel(frame);
    auto* bar = new wxToolBar(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_TEXT | wxTB_NOICONS);
    for (int n = 0; n < 8; ++n)
        bar->AddTool(wxID_HIGHEST + n, wxString::Format(L"Narzędzie numer %d", n), wxNullBitmap);
    bar->Realize();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(bar, 0, wxEXPAND);
    panel->SetSizer(sizer);
    frame->SetSize(wxSize(200, 150));
    frame->Show();
    Settle();
    EXPECT_GE(bar->GetSize().x + 1, bar->GetBestSize().x);
    frame->Destroy();
}

// A report list's window grows to show its last column.
TEST_F(WindowFitTest, ListShowsItsLastColumn)
{
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "Lista naborów", wxDefaultPosition, wxSize(400, 300),
                                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* list = new wxListCtrl(dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    for (const char* caption : {"L.p.", "Data rozpoczęcia", "Data zakończenia", "Opis", "Kolejność"})
        list->AppendColumn(wxString::FromUTF8(caption), wxLIST_FORMAT_LEFT, 150);
    sizer->Add(list, 1, wxEXPAND | wxALL, 5);
    sizer->Add(dialog->CreateButtonSizer(wxOK), 0, wxEXPAND | wxALL, 5);
    dialog->SetSizer(sizer);
    dialog->SetSize(wxSize(400, 300));
    dialog->Show();
    Settle();
    EXPECT_GE(list->GetClientSize().x, 5 * 150) << list->GetClientSize().x;
    EXPECT_LE(dialog->GetSize().x, WindowDisplayArea(dialog).width);
    dialog->Destroy();
    Settle();
}

// A dialog already as wide as the display when it is shown (a grid of many
// columns, placed by its opener beside the parent) is moved onto the
// display: none of it lies beyond the display's edge.
TEST_F(WindowFitTest, WindowAsWideAsTheDisplayIsShownOnIt)
{
    wxDialog* dialog = SmallDialog("Szeroka");
    const wxRect area = WindowDisplayArea(dialog);
    dialog->GetSizer()->GetItem(size_t(0))->GetWindow()->SetMinSize(wxSize(area.width + 400, 200));
    dialog->SetSize(wxSize(area.width, 300));
    dialog->Move(area.x + 240, area.y + 200);
    dialog->Show();
    Settle();
    const wxRect shown = dialog->GetRect();
    EXPECT_EQ(shown.width, area.width);
    EXPECT_TRUE(area.Contains(shown)) << shown.x << "," << shown.y << " " << shown.width << "x"
                                      << shown.height << " in " << area.width << "x" << area.height;
    dialog->Destroy();
}
