#include "controls/TMeasuredToolBar.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/image.h>

using namespace szk;

namespace
{
template <typename Bar> Bar* ToolBarWith(wxWindow* parent, int tools)
{
    auto* bar = new Bar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_FLAT | wxTB_HORIZONTAL);
    bar->SetToolBitmapSize(wxSize(32, 32));
    wxImage picture(32, 32);
    for (int i = 0; i < tools; ++i)
    {
        if (i == 2)
            bar->AddSeparator();
        bar->AddTool(100 + i, wxString::Format("Narzędzie %d", i), wxBitmap(picture), wxString());
    }
    bar->Realize();
    return bar;
}
} // namespace

// Toolbars with the same tools are measured once and get what the toolkit
// measures; another set of tools is measured for itself.
TEST(MeasuredToolBar, SameToolsSameSizeOtherToolsMeasuredAnew)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Pasek");
    auto* plain = ToolBarWith<wxToolBar>(frame, 4);
    auto* first = ToolBarWith<TMeasuredToolBar>(frame, 4);
    auto* second = ToolBarWith<TMeasuredToolBar>(frame, 4);
    EXPECT_EQ(plain->GetBestSize(), first->GetBestSize());
    EXPECT_EQ(first->GetBestSize(), second->GetBestSize());
    EXPECT_EQ(first->ToolSetKey(), second->ToolSetKey());

    auto* longer = ToolBarWith<TMeasuredToolBar>(frame, 6);
    auto* longerPlain = ToolBarWith<wxToolBar>(frame, 6);
    EXPECT_NE(first->ToolSetKey(), longer->ToolSetKey());
    EXPECT_EQ(longerPlain->GetBestSize(), longer->GetBestSize());
    EXPECT_GT(longer->GetBestSize().x, first->GetBestSize().x);

    // A tool taken away: the toolbar is measured as the one with fewer tools.
    longer->DeleteTool(104);
    longer->DeleteTool(105);
    longer->Realize();
    EXPECT_EQ(first->ToolSetKey(), longer->ToolSetKey());
    EXPECT_EQ(first->GetBestSize(), longer->GetBestSize());
    frame->Destroy();
}
