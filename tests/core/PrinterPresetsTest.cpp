/*
 * Checks how a page format reaches the page set-up, the print data and the size of the preview
 * window. ApplyPageFormat takes a numbered preset, ApplyCustomPageFormat an explicit paper size,
 * and PrinterSettings reads a template from the engine's answer and then applies one or the other.
 * The fixture starts from values that no preset uses, so a value that was not set shows up as a
 * difference.
 */
#include "core/PrinterPresets.h"
#include "core/PrinterSettings.h"
#include "core/TEngineQuery.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/frame.h>
#include <wx/panel.h>

using namespace szk;
using namespace szk::test;

namespace
{
// One expected result for each preset. With wxPAPER_NONE the paper is given by its size, otherwise
// by its id, and the size here stays zero.
struct PresetCase
{
    int preset;
    const char* name;
    wxPaperSize paper;
    wxSize size; // explicit paper on the print data, mm
    wxPrintOrientation orientation;
    wxSize preview;
    // Margins in millimetres, as wxPageSetupDialogData keeps them.
    int left, top, right, bottom;
};

// Sizes are those of the upright sheet even for landscape: C65 is 114 x 224 and is turned by its
// orientation alone.
const PresetCase PrinterPresetsCases[] = {
    {1, "A6", wxPAPER_NONE, {105, 148}, wxPORTRAIT, {400, 480}, 5, 5, 10, 25},
    {2, "A5", wxPAPER_A5, {0, 0}, wxPORTRAIT, {400, 480}, 10, 10, 10, 20},
    {3, "A4", wxPAPER_A4, {0, 0}, wxPORTRAIT, {800, 480}, 20, 20, 20, 20},
    {4, "A6_PZ", wxPAPER_NONE, {105, 148}, wxLANDSCAPE, {480, 400}, 5, 5, 10, 25},
    {5, "C6", wxPAPER_NONE, {114, 161}, wxLANDSCAPE, {480, 400}, 5, 5, 25, 10},
    {6, "C65", wxPAPER_NONE, {114, 224}, wxLANDSCAPE, {800, 400}, 5, 5, 25, 10},
    {7, "A4_PZ", wxPAPER_A4, {0, 0}, wxLANDSCAPE, {800, 480}, 20, 20, 20, 20},
    {8, "A5_PZ", wxPAPER_A5, {0, 0}, wxLANDSCAPE, {400, 480}, 10, 10, 10, 20},
    {9, "A3", wxPAPER_A3, {0, 0}, wxPORTRAIT, {800, 480}, 20, 20, 20, 20},
    {10, "A3_PZ", wxPAPER_A3, {0, 0}, wxLANDSCAPE, {800, 480}, 20, 20, 20, 20},
};

} // namespace

class PrinterPresetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "presets", wxDefaultPosition, wxSize(1000, 800));
        // The panel is a child of the frame, so destroying the frame in TearDown takes it along.
        preview = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(10, 10));
        Reset();
    }
    // Starting values that no preset uses.
    void Reset()
    {
        setup = wxPageSetupDialogData();
        print = wxPrintData();
        preview->SetSize(wxSize(10, 10));
        setup.SetPaperId(wxPAPER_LETTER);
        print.SetPaperId(wxPAPER_LETTER);
        setup.SetMarginTopLeft(wxPoint(1, 2));
        setup.SetMarginBottomRight(wxPoint(3, 4));
        print.SetOrientation(wxPORTRAIT);
    }
    void TearDown() override { frame->Destroy(); }

    wxFrame* frame = nullptr;
    wxPanel* preview = nullptr;
    wxPageSetupDialogData setup;
    wxPrintData print;
};

TEST_F(PrinterPresetsTest, EveryPresetSetsPaperOrientationMarginsAndPreview)
{
    for (const PresetCase& c : PrinterPresetsCases)
    {
        // Without this, a value left by the preset before could pass for one set by the current
        // preset.
        Reset();
        ApplyPageFormat(setup, print, preview, c.preset, 2);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.paper, print.GetPaperId());
        if (c.paper == wxPAPER_NONE)
        {
            EXPECT_EQ(c.size, print.GetPaperSize());
            EXPECT_EQ(wxPAPER_LETTER, setup.GetPaperId()); // the set-up keeps its paper
        }
        else
            EXPECT_EQ(c.paper, setup.GetPaperId());
        EXPECT_EQ(c.orientation, print.GetOrientation());
        EXPECT_EQ(wxPoint(c.left, c.top), setup.GetMarginTopLeft());
        EXPECT_EQ(wxPoint(c.right, c.bottom), setup.GetMarginBottomRight());
        EXPECT_EQ(c.preview, preview->GetSize());
        EXPECT_EQ(2, print.GetNoCopies());
        // The name must lead back to the same number, so the two tables cannot drift apart.
        EXPECT_EQ(c.preset, PagePresetByName(c.name));
    }
}

TEST_F(PrinterPresetsTest, UnknownPresetChangesOnlyTheCopies)
{
    // The valid numbers are 1 to 10, so 0 and 11 lie just outside. No Reset is needed between the
    // rounds, as only the copies may change.
    for (int preset : {0, 11, -1})
    {
        ApplyPageFormat(setup, print, preview, preset, 4);
        EXPECT_EQ(wxPAPER_LETTER, print.GetPaperId());
        EXPECT_EQ(wxPoint(1, 2), setup.GetMarginTopLeft());
        EXPECT_EQ(wxPoint(3, 4), setup.GetMarginBottomRight());
        EXPECT_EQ(wxSize(10, 10), preview->GetSize());
        EXPECT_EQ(4, print.GetNoCopies());
    }
    // An unknown name gives 0, which ApplyPageFormat in turn treats as no preset.
    EXPECT_EQ(0, PagePresetByName("B5"));
}

TEST_F(PrinterPresetsTest, ExplicitPaperWithoutPreviewWindow)
{
    // A sheet of 210 x 99 mm, orientation 2 for landscape, three copies. The preview window may be
    // null.
    ApplyCustomPageFormat(setup, print, nullptr, 210, 99, 2, 3);
    EXPECT_EQ(wxPAPER_NONE, print.GetPaperId());
    EXPECT_EQ(wxSize(210, 99), print.GetPaperSize());
    EXPECT_EQ(wxLANDSCAPE, print.GetOrientation());
    EXPECT_EQ(wxPoint(5, 5), setup.GetMarginTopLeft());
    EXPECT_EQ(wxPoint(5, 5), setup.GetMarginBottomRight());
    EXPECT_EQ(3, print.GetNoCopies());

    ApplyCustomPageFormat(setup, print, preview, 100, 100, 1, 1);
    // Orientation 1 gives an upright preview of 400 x 480, and 2 swaps the sides to 480 x 400.
    EXPECT_EQ(wxSize(400, 480), preview->GetSize());
    ApplyCustomPageFormat(setup, print, preview, 100, 100, 2, 1);
    EXPECT_EQ(wxSize(480, 400), preview->GetSize());
}

namespace
{
// Reads a template through an engine that lives only for this call. The settings are returned by
// value, so the tests can apply them after the engine is gone.
PrinterSettings PrinterPresetsRead(const wxString& data)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    engine.Expect("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"5\"/>", OkData(data));
    TEngineQuery query;
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one.
    EXPECT_TRUE(query.Execute("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"5\"/>"));
    PrinterSettings settings;
    settings.ReadFromAnswer(query);
    return settings;
}
} // namespace

TEST_F(PrinterPresetsTest, PresetFromTemplateKeepsTheTemplatesOwnMargins)
{
    PrinterSettings s =
        PrinterPresetsRead("<ML>7</ML><MG>8</MG><MP>9</MP><MD>11</MD><PAPID>7</PAPID>"
                           "<ILOSCKOP>2</ILOSCKOP><DRUKARKA>Biuro &amp; A</DRUKARKA><FONT>4</FONT>"
                           "<UST_UZYT_BLOKUJ>1</UST_UZYT_BLOKUJ><PAPPODAJ>3</PAPPODAJ>");
    EXPECT_TRUE(s.valid);
    EXPECT_EQ(7, s.PAPID);
    EXPECT_EQ("Biuro & A", s.DRUKARKA);
    EXPECT_EQ(4, s.FONT);
    EXPECT_EQ(1, s.UST_UZYT_BLOKUJ);
    EXPECT_EQ(3, s.PAPPODAJ);
    // Preset 7 alone would set margins of 20 on each side. The template's 7, 8, 9 and 11 must win
    // as left, top, right and bottom, while paper, orientation and preview size come from the
    // preset.
    s.Apply(setup, print, preview);
    EXPECT_EQ(wxPAPER_A4, print.GetPaperId());
    EXPECT_EQ(wxLANDSCAPE, print.GetOrientation());
    EXPECT_EQ(wxPoint(7, 8), setup.GetMarginTopLeft());
    EXPECT_EQ(wxPoint(9, 11), setup.GetMarginBottomRight());
    EXPECT_EQ(2, print.GetNoCopies());
    EXPECT_EQ(wxSize(800, 480), preview->GetSize());
}

// With PAPID 0 Apply uses the explicit size instead of a preset. Nothing was read, so paper,
// margins and copies all become 0 and replace the starting values.
TEST_F(PrinterPresetsTest, EmptyAnswerGivesAZeroExplicitPaper)
{
    PrinterSettings s = PrinterPresetsRead("<X/>");
    EXPECT_FALSE(s.valid);
    EXPECT_EQ(0, s.PAPID);
    EXPECT_TRUE(s.DRUKARKA.empty());
    s.Apply(setup, print, nullptr);
    EXPECT_EQ(wxPAPER_NONE, print.GetPaperId());
    EXPECT_EQ(wxSize(0, 0), print.GetPaperSize());
    EXPECT_EQ(wxPoint(0, 0), setup.GetMarginTopLeft());
    EXPECT_EQ(wxPoint(0, 0), setup.GetMarginBottomRight());
    EXPECT_EQ(0, print.GetNoCopies());
}

// The first answer has a preset and sets the flag; the second has PAPID 0 and leaves it true,
// although the other values are replaced. To learn whether a certain answer was valid, read it
// into a new PrinterSettings.
TEST(PrinterSettingsTest, ValidFlagIsNeverResetByARead)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    engine.Answer(OkData("<PAPID>3</PAPID>")).Answer(OkData("<PAPID>0</PAPID><PAPX>100</PAPX>"));
    TEngineQuery query;
    PrinterSettings s;
    ASSERT_TRUE(query.Execute("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"1\"/>"));
    s.ReadFromAnswer(query);
    ASSERT_TRUE(query.Execute("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"2\"/>"));
    s.ReadFromAnswer(query);
    EXPECT_TRUE(s.valid);
    EXPECT_EQ(0, s.PAPID);
    EXPECT_EQ(100, s.PAPX);
}
