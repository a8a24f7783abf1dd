// The default theme's check marks, dashes and radio bullets drawn through
// the icon theme: the same pixels as the theme's own drawing, and another
// theme left with its own rules.
#include "controls/CheckMarkImages.h"
#include "tests/support/Screenshot.h"
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

using namespace szk;

namespace
{
class CheckMarkImagesTest : public ::testing::Test
{
protected:
    void TearDown() override { UseCachedCheckMarks(true); }

    // A checked box, an undetermined one and a chosen radio button.
    static wxFrame* Shown()
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "marks");
        auto* panel = new wxPanel(frame);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        auto* checked = new wxCheckBox(panel, wxID_ANY, "A");
        checked->SetValue(true);
        auto* undetermined =
            new wxCheckBox(panel, wxID_ANY, "B", wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
        undetermined->Set3StateValue(wxCHK_UNDETERMINED);
        auto* first = new wxRadioButton(panel, wxID_ANY, "C", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
        new wxRadioButton(panel, wxID_ANY, "D");
        first->SetValue(true);
        for (wxWindow* w : panel->GetChildren())
            sizer->Add(w, 0, wxALL, 4);
        panel->SetSizer(sizer);
        frame->SetClientSize(sizer->GetMinSize());
        frame->Show();
        return frame;
    }
};

TEST_F(CheckMarkImagesTest, SamePixelsAsTheThemesOwnDrawing)
{
    UseCachedCheckMarks(true);
    if (!CachedCheckMarksInUse())
        GTEST_SKIP() << "not the default theme";
    // The same window drawn both ways (its focus and state unchanged).
    wxFrame* frame = Shown();
    const wxImage rendered = test::CaptureWindow(frame).ConvertToImage();
    UseCachedCheckMarks(false);
    ASSERT_FALSE(CachedCheckMarksInUse());
    frame->Refresh();
    const wxImage own = test::CaptureWindow(frame).ConvertToImage();
    frame->Destroy();
    ASSERT_TRUE(rendered.IsOk());
    ASSERT_EQ(rendered.GetSize(), own.GetSize());
    // Not one value differs (a mark left black or missing did).
    int largest = 0;
    long differing = 0;
    const unsigned char* a = rendered.GetData();
    const unsigned char* b = own.GetData();
    for (long i = 0; i < long(rendered.GetWidth()) * rendered.GetHeight() * 3; ++i)
    {
        const int d = std::abs(int(a[i]) - int(b[i]));
        largest = std::max(largest, d);
        differing += d > 0;
    }
    EXPECT_EQ(largest, 0) << differing << " values differ";
}

TEST_F(CheckMarkImagesTest, AnotherThemeKeepsItsOwnRules)
{
    UseCachedCheckMarks(true);
    if (!CachedCheckMarksInUse())
        GTEST_SKIP() << "not the default theme";
    GtkSettings* settings = gtk_settings_get_default();
    gchar* name = nullptr;
    g_object_get(settings, "gtk-theme-name", &name, nullptr);
    const std::string before = name ? name : "";
    g_free(name);
    g_object_set(settings, "gtk-theme-name", "HighContrast", nullptr);
    EXPECT_FALSE(CachedCheckMarksInUse());
    g_object_set(settings, "gtk-theme-name", before.c_str(), nullptr);
    EXPECT_TRUE(CachedCheckMarksInUse());
}
} // namespace
