/*
 * Drives a list page and the chooser dialog around it against a scripted engine. A test first
 * tells the engine which command to expect and what table to answer, then calls Requery, and from
 * there saves the page, activates a row or sends menu events. Saved files are read back from disk
 * and then removed. Commands reach the page by ids counted from its base, 15000.
 */
#include "controls/wxXmlVirtListCtrl.h"
#include "core/TextHelpers.h"
#include "lists/TFAuiWybor.h"
#include "lists/TPAuiLista.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// The row order matters: the chooser test selects row 1, counted from 0, and expects its key 9.
wxString UnitTable()
{
    return OkData(
        "<PAR ROWS=\"2\" COLS=\"2\"/><DESC><td type=\"3\">ID_KLIENT</td><td type=\"1\">SKROT</td></DESC>"
        "<TABLE><tr><td>4</td><td>Szkoła &amp; Ko</td></tr><tr><td>9</td><td>Technikum</td></tr>"
        "</TABLE>");
}

class UnitPage : public TPAuiLista
{
public:
    UnitPage(wxWindow* parent, int base) : TPAuiLista(parent, wxID_ANY)
    {
        // Base and key field are set before the layout is built and the commands are bound. With
        // base 15000 the list answers to 15007 and the extra action to 15023.
        idBase = base;
        keyField = "ID_KLIENT";
        CreateLayout();
        BindCommands();
    }
    void BuildListCommand() override { command = "<JEDNOSTKA_LISTA/>"; }
    void OnActivate() override { ++opened; }
    void ExtraAction() override { ++extras; }
    int opened = 0;
    int extras = 0;
};

struct AuiListaPageTest : ::testing::Test
{
    ScriptedEngine engine;
    ScopedMainEngine scope{engine};
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "host");
    // CreateTempFileName makes an empty file and returns its name; the tests append endings such
    // as -a.xls to it, which gives unique paths beside it. The destructor removes the file itself.
    wxString folder = wxFileName::CreateTempFileName("szkpage");
    ~AuiListaPageTest() override
    {
        frame->Destroy();
        wxRemoveFile(folder);
    }
    UnitPage* LoadedPage()
    {
        auto* page = new UnitPage(frame, 15000);
        engine.Expect("JEDNOSTKA_LISTA", UnitTable());
        EXPECT_TRUE(page->Requery());
        return page;
    }
};

class UnitChooser : public TFAuiWybor
{
public:
    UnitChooser() : TFAuiWybor(nullptr)
    {
        page = new UnitPage(this, 15000);
        SetPage(page);
        CreateLayout();
    }
    // Records the code in place of ending a modal loop, as the chooser is not shown modally here;
    // 0 means it has not been closed.
    void EndModal(int code) override { ended = code; }
    UnitPage* page;
    int ended = 0;
};
} // namespace

TEST_F(AuiListaPageTest, SavesBySuffixLetterCaseIncluded)
{
    UnitPage* page = LoadedPage();
    // The engine's workbook is named as the format it is.
    const wxString xls = folder + "-a.xls";
    // A lower-case .xls is handed to the engine with an x added, so -a.xls becomes -a.xlsx and
    // nothing appears under the name asked for.
    engine.Expect("<ARKUSZ_KALK TYP_AKCJI=\"ZAPISZ\" PLIK=\"" + xls + "x\">", OkAnswer());
    page->SaveTo(xls);
    EXPECT_TRUE(engine.ScriptDone());
    EXPECT_FALSE(wxFileExists(xls));

    const wxString upper = folder + "-b.XLS";
    // The same ending in capitals takes another path: the page writes HTML itself, with no engine
    // command scripted.
    page->SaveTo(upper);
    const std::string html = ReadFileToString(upper);
    EXPECT_NE(html.find("Technikum"), std::string::npos);
    EXPECT_EQ(html.find("<a"), std::string::npos);
    wxRemoveFile(upper);

    const wxString text = folder + "-c.txt";
    page->SaveTo(text);
    EXPECT_TRUE(wxFileExists(text));
    EXPECT_EQ(ReadFileToString(text), "");
    wxRemoveFile(text);
}

// The save question asked about the .xls name: the workbook, named .xlsx,
// replaces a file of that name only when the operator agrees.
TEST_F(AuiListaPageTest, AWorkbookReplacesAFileItWasNotAskedAboutOnlyWhenAgreed)
{
    UnitPage* page = LoadedPage();
    const wxString xls = folder + "-d.xls";
    ASSERT_TRUE(WriteStringToFile(xls + "x", std::string("kept")));
    // Counted after the first load, so a request sent despite the refusal would raise the number.
    const size_t sent = engine.Requests().size();
    wxTEST_DIALOG(page->SaveTo(xls), wxExpectModal<wxMessageDialog>(wxID_NO).Describe("replace question"));
    EXPECT_EQ(engine.Requests().size(), sent) << "nothing asked of the engine";
    EXPECT_EQ(ReadFileToString(xls + "x"), "kept");

    engine.Expect("<ARKUSZ_KALK TYP_AKCJI=\"ZAPISZ\" PLIK=\"" + xls + "x\">", OkAnswer());
    wxTEST_DIALOG(page->SaveTo(xls), wxExpectModal<wxMessageDialog>(wxID_YES).Describe("replace question"));
    EXPECT_TRUE(engine.ScriptDone());
    wxRemoveFile(xls + "x");
}

// A page saved as HTML (or under a spreadsheet's name) keeps an
// identifier with a leading zero and a text read as a formula as text.
TEST_F(AuiListaPageTest, ASavedPageMarksIdentifiersAndFormulasAsText)
{
    auto* page = new UnitPage(frame, 15000);
    engine.Expect(
        "JEDNOSTKA_LISTA",
        OkData("<PAR ROWS=\"1\" COLS=\"4\"/><DESC><td type=\"3\">ID_KLIENT</td><td type=\"1\">SKROT</td>"
               "<td type=\"1\">REGON</td><td type=\"1\">OPIS</td></DESC>"
               "<TABLE><tr><td>4</td><td>Szkoła</td><td>012345678</td><td>=1+2</td></tr></TABLE>"));
    ASSERT_TRUE(page->Requery());
    // A marked cell must carry these attributes right at the end of its opening tag, so the search
    // joins them to the cell text. The ending .XLS is in capitals because the lower-case one would
    // go to the engine.
    const std::string text = " sdnum=\"1045;1045;@\" style=\"mso-number-format:'\\@'\"";
    for (const char* name : {"-d.html", "-e.XLS"})
    {
        const wxString path = folder + name;
        page->SaveTo(path);
        const std::string html = ReadFileToString(path);
        for (const char* cell : {"012345678", "=1+2"})
            EXPECT_NE(html.find(text + ">" + cell), std::string::npos) << name << " " << cell << "\n" << html;
        EXPECT_EQ(html.find(text + ">Szkoła"), std::string::npos) << html;
        wxRemoveFile(path);
    }
}

TEST_F(AuiListaPageTest, PageMemoryIsNotImplemented)
{
    UnitPage* page = LoadedPage();
    // A list shows no HTML: the main window is told to show it elsewhere.
    EXPECT_FALSE(page->SetHtml("<html/>"));
    EXPECT_EQ(page->GetWindow(), page);
    wxTEST_DIALOG(page->RememberPage(),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Nie zaimplementowane"));
}

TEST_F(AuiListaPageTest, ChooserTakesASelectedRowAndActivationChooses)
{
    auto& chooser = *new UnitChooser;
    // A failed ASSERT leaves the test early, so a local object's destructor destroys the heap-made
    // dialog on each way out.
    struct Destroyer
    {
        wxWindow* w;
        ~Destroyer() { w->Destroy(); }
    } destroyer{&chooser};
    engine.Expect("JEDNOSTKA_LISTA", UnitTable());
    ASSERT_TRUE(chooser.page->Requery());
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    wxTEST_DIALOG(chooser.ProcessWindowEvent(ok), wxExpectModal<wxMessageDialog>(wxID_OK).Describe("no row"));
    EXPECT_EQ(chooser.ended, 0);

    chooser.page->GetList()->SelectRow(1);
    EXPECT_EQ(chooser.GetSelectedRow(), 9);
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, 15007);
    activated.SetEventObject(chooser.page->GetList());
    chooser.page->GetList()->ProcessWindowEvent(activated);
    // Inside the chooser an activated row ends the dialog and does not reach OnActivate, so opened
    // stays 0.
    EXPECT_EQ(chooser.page->opened, 0);
    EXPECT_EQ(chooser.ended, wxID_OK);

    wxCommandEvent extra(wxEVT_MENU, 15023);
    chooser.ProcessWindowEvent(extra);
    EXPECT_EQ(chooser.page->extras, 1);
    // An id far from the page's base has no result to compare; the call just has to return.
    wxCommandEvent unknown(wxEVT_MENU, 16999);
    chooser.ProcessWindowEvent(unknown);
}
