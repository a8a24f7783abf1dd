/*
 * Exercises the HTML printout viewer, from loading a page and its remembered settings to saving,
 * previewing and printing it. A scripted engine stands in for the real one: opening a page that
 * has a title sends a query for its settings at once, so a test queues the answer before it calls
 * SetHtml and later inspects the commands that were sent. Tests that depend on a usable preview,
 * PDF output or the pdftotext tool skip themselves where these are not available.
 */
#include "core/PrinterSettings.h"
#include "core/PrintoutViewerHook.h"
#include "core/TSessionOperator.h"
#include "shell/FittingHtmlPrintout.h"
#include "shell/MyPreviewControlBar.h"
#include "shell/MyPreviewFrame.h"
#include "shell/TFPrint.h"
#include "shell/TFPrintPrev.h"
#include "tests/support/PdfPrint.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <wx/choice.h>
#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

namespace szk
{
namespace
{
// The title matters as much as the body, since remembered settings are looked up by it.
const wxChar* const PrintoutTestPage = wxT(
    "<html><head><title>Lista klas</title></head><body bgcolor=\"#FFFFFF\"><h1>Klasy</h1>"
    "<table border=1><tr><td>1a</td><td>28</td></tr><tr><td>2b</td><td>31</td></tr></table></body></html>");

// Gives each test a viewer of its own, with the scripted engine installed as the main one before
// the viewer is created.
class PrintoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The operator's id is part of the settings commands and appears in the expected texts
        // below as ID_OPERATOR="7".
        SessionOperator.id = 7;
        viewer = new TFPrint(nullptr);
    }
    void TearDown() override
    {
        // Unmapped now: a top-level window is destroyed only when idle.
        viewer->Hide();
        viewer->Destroy();
    }

    test::ScriptedEngine engine;
    // Holds a reference to the engine, so it is declared after it and destroyed before it.
    test::ScopedMainEngine scope{engine};
    TFPrint* viewer = nullptr;
};
} // namespace

TEST_F(PrintoutTest, RememberedSettingsAppliedForTheTitle)
{
    // The four margins all differ, so that a swapped pair would show: ML 7 and MG 8 become the top
    // left point (7, 8), MP 9 and MD 11 the bottom right point (9, 11). With a paper id of 0 the
    // size comes from PAPX and PAPY, here 100 by 200.
    engine.Expect(wxT("<WYDRUK_UST TYP_AKCJI=\"DANE\" ID_OPERATOR=\"7\" TYP=\"1\" WYDRUK=\"Lista klas\"/>"),
                  test::OkData(wxT("<ML>7</ML><MG>8</MG><MP>9</MP><MD>11</MD><PAPID>0</PAPID><PAPX>100</PAPX>"
                                   "<PAPY>200</PAPY><PAPORIENT>2</PAPORIENT><ILOSCKOP>3</ILOSCKOP>"
                                   "<DRUKARKA>Biuro</DRUKARKA><FONT>0</FONT>")));
    viewer->SetHtml(PrintoutTestPage);
    EXPECT_TRUE(engine.ScriptDone());
    const wxPageSetupDialogData& setup = *viewer->GetPrinting()->GetPageSetupData();
    const wxPrintData& print = *viewer->GetPrinting()->GetPrintData();
    EXPECT_EQ(wxPoint(7, 8), setup.GetMarginTopLeft());
    EXPECT_EQ(wxPoint(9, 11), setup.GetMarginBottomRight());
    EXPECT_EQ(wxSize(100, 200), print.GetPaperSize());
    EXPECT_EQ(wxLANDSCAPE, print.GetOrientation());
    EXPECT_EQ(3, print.GetNoCopies());
    EXPECT_EQ(wxT("Biuro"), print.GetPrinterName());
    EXPECT_EQ(0, viewer->GetFontSize());
    // Font size 0 spreads the seven HTML sizes from 2 up to 8.
    EXPECT_EQ(2, viewer->GetFontSizes()[0]);
    EXPECT_EQ(8, viewer->GetFontSizes()[6]);
    // There is something stored for this title, so it can be forgotten.
    EXPECT_TRUE(viewer->GetToolBar()->GetToolEnabled(TFPrint::ToolForget));
}

TEST_F(PrintoutTest, NoRememberedSettingsKeepThePreset)
{
    // An error answer means that nothing is remembered for the title. The preset made before
    // loading then stays in force: 105 by 148 paper and two copies.
    engine.Expect(wxT("WYDRUK_UST"), test::ErrAnswer(wxT("Brak danych")));
    viewer->SetPagePreset(1, 2);
    viewer->SetHtml(PrintoutTestPage);
    const wxPrintData& print = *viewer->GetPrinting()->GetPrintData();
    EXPECT_EQ(wxSize(105, 148), print.GetPaperSize());
    EXPECT_EQ(2, print.GetNoCopies());
    EXPECT_FALSE(viewer->GetToolBar()->GetToolEnabled(TFPrint::ToolForget));
}

TEST_F(PrintoutTest, WithoutATitleNothingIsLoadedRememberedOrForgotten)
{
    // No answer is queued here. Without a title there is no key to store settings under, so none
    // of the three calls may send a command.
    viewer->SetHtml(wxT("<html><body>bez tytułu</body></html>"));
    viewer->RememberSettings();
    viewer->ForgetSettings();
    EXPECT_TRUE(engine.Commands().empty());
}

TEST_F(PrintoutTest, RememberWritesTheSettingsWithTheTitleEscaped)
{
    // Answers the query that SetHtml sends; the two answers for saving are queued further down.
    engine.Answer(test::ErrAnswer(wxT("Brak")));
    viewer->SetHtml(wxT("<html><head><title>A &amp; \"B\"</title></head><body>x</body></html>"));
    viewer->SetPagePreset(7, 2);
    viewer->ApplyFontSize(4);
    // Remembering takes two exchanges: the save itself, then a query that returns the counter for
    // the next save.
    engine.Answer(test::OkAnswer());
    engine.Answer(test::OkData(wxT("<ZMIANA_NR>5</ZMIANA_NR>")));
    viewer->RememberSettings();
    const std::vector<wxString> commands = engine.Commands();
    ASSERT_GE(commands.size(), 2u);
    // The last command is the query for the counter, so the save is the one before it.
    const wxString sent = commands[commands.size() - 2];
    // The title was decoded when the page was read and is escaped again for the attribute, quotes
    // included: A & "B" goes out as A &amp; &quot;B&quot;.
    EXPECT_TRUE(
        sent.StartsWith(wxT("<WYDRUK_UST TYP_AKCJI=\"ZAPIS\"><WYDRUK_UST_DANE ID_OPERATOR=\"7\" "
                            "WYDRUK=\"A &amp; &quot;B&quot;\" TYP=\"1\" ML=\"20\" MG=\"20\" MP=\"20\" "
                            "MD=\"20\"     PAPID=\"")))
        << sent;
    EXPECT_TRUE(sent.Contains(wxT("ILOSCKOP=\"2\"")));
    // Nothing was stored when the page opened; the next save names the
    // counter this one moved on to.
    EXPECT_TRUE(sent.EndsWith(wxT("FONT=\"4\" ZMIANA_NR=\"0\"/></WYDRUK_UST>"))) << sent;
    engine.Answer(test::OkAnswer());
    engine.Answer(test::OkData(wxT("<ZMIANA_NR>6</ZMIANA_NR>")));
    viewer->RememberSettings();
    const std::vector<wxString> again = engine.Commands();
    // The counter 5 returned after the first save is sent with the second one, where the first had
    // sent 0.
    EXPECT_TRUE(again[again.size() - 2].EndsWith(wxT("ZMIANA_NR=\"5\"/></WYDRUK_UST>")))
        << again[again.size() - 2];

    engine.Answer(test::OkAnswer());
    // Switched on by hand, so that the last check proves that forgetting switches it off.
    viewer->GetToolBar()->EnableTool(TFPrint::ToolForget, true);
    viewer->ForgetSettings();
    EXPECT_TRUE(engine.Commands().back().Contains(wxT("TYP_AKCJI=\"USUN\"")));
    EXPECT_FALSE(viewer->GetToolBar()->GetToolEnabled(TFPrint::ToolForget));
}

TEST_F(PrintoutTest, LockedPrinterSettingsDisableTheSettingTools)
{
    PrinterSettings settings;
    settings.PAPID = 3;
    settings.ML = settings.MG = settings.MP = settings.MD = 10;
    settings.ILOSCKOP = 1;
    // The lock covers page setup, remembering and font size. Forgetting stays available, as the
    // last check shows.
    settings.UST_UZYT_BLOKUJ = 1;
    settings.valid = true;
    viewer->SetPrinterSettings(settings);
    wxToolBar* tools = viewer->GetToolBar();
    EXPECT_FALSE(tools->GetToolEnabled(TFPrint::ToolPageSetup));
    EXPECT_FALSE(tools->GetToolEnabled(TFPrint::ToolRemember));
    EXPECT_FALSE(tools->GetToolEnabled(TFPrint::ToolFontSize));
    EXPECT_TRUE(tools->GetToolEnabled(TFPrint::ToolForget));
}

TEST(Printout, CommentPlaces)
{
    struct Case
    {
        const wxChar* html;
        int position;
        const wxChar* expected;
    };
    // Position 0 puts the comment and then a rule right after the opening body tag, attributes and
    // all; position 1 puts the rule and then the comment before the closing tag. The tag is found
    // in either case of letters, and a text without a body gives an empty result.
    const Case cases[] = {
        {wxT("<html><body bgcolor=\"red\">x</body></html>"), 0,
         wxT("<html><body bgcolor=\"red\"><i>c</i><hr>x</body></html>")},
        {wxT("<HTML><BODY>x</BODY></HTML>"), 0, wxT("<HTML><BODY><i>c</i><hr>x</BODY></HTML>")},
        {wxT("<html><body>x</body></html>"), 1, wxT("<html><body>x<hr><i>c</i></body></html>")},
        {wxT("<p>no body</p>"), 0, wxT("")},
        {wxT("<p>no body</p>"), 1, wxT("")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wxString(c.expected), TFPrint::InsertComment(c.html, wxT("c"), c.position)) << c.html;
}

TEST(Printout, PageSetupPapersFolded)
{
    // Pairs of a paper id and the id it must become. The small and transverse variants fold into
    // the plain size, while Letter and A4 itself stay as they are.
    const int folds[][2] = {{wxPAPER_A4SMALL, wxPAPER_A4},
                            {wxPAPER_A4_TRANSVERSE, wxPAPER_A4},
                            {wxPAPER_A5_TRANSVERSE, wxPAPER_A5},
                            {wxPAPER_B5_TRANSVERSE, wxPAPER_B5},
                            {wxPAPER_A3_TRANSVERSE, wxPAPER_A3},
                            {wxPAPER_LETTER, wxPAPER_LETTER},
                            {wxPAPER_A4, wxPAPER_A4}};
    for (const auto& f : folds)
        EXPECT_EQ(f[1], TFPrint::FoldPaperId(f[0])) << f[0];
}

TEST_F(PrintoutTest, SavedAsHtmlInWindows1250)
{
    engine.Answer(test::ErrAnswer(wxT("Brak")));
    viewer->SetHtml(wxString::FromUTF8("<html><head><title>Ł</title></head><body>zażółć</body></html>"));
    const wxString path = wxFileName::CreateTempFileName(wxT("wydruk"));
    ASSERT_TRUE(viewer->SaveHtml(path));
    // Opened in binary mode, so that the length below counts the bytes as they are on disk.
    wxFFile file(path, wxT("rb"));
    wxString back;
    ASSERT_TRUE(file.ReadAll(&back, wxCSConv(wxFONTENCODING_CP1250)));
    EXPECT_EQ(viewer->GetHtml(), back);
    // Windows-1250 uses one byte for a character, so the file is as long as the text. In UTF-8 the
    // Polish letters would take two bytes each and make it longer.
    EXPECT_EQ(static_cast<wxFileOffset>(viewer->GetHtml().length()), file.Length());
    file.Close();
    wxRemoveFile(path);
    // The failed save is intended, so wxWidgets' log message about it is silenced.
    wxLogNull quiet;
    EXPECT_FALSE(viewer->SaveHtml(wxT("/nonexistent-folder/x.html")));
}

TEST_F(PrintoutTest, RegisteredViewerShowsThePrintoutModally)
{
    // ShowPrintout reaches the viewer through a hook, which has to be registered before the first
    // call.
    RegisterPrintoutViewer();
    EXPECT_TRUE(IsPrintoutViewerAvailable());
    // ShowPrintout makes a viewer of its own, which asks for the settings of the title like any
    // other.
    engine.Answer(test::ErrAnswer(wxT("Brak")));
    wxTEST_DIALOG(EXPECT_TRUE(ShowPrintout(nullptr, PrintoutTestPage, 3, 1)),
                  wxExpectDismissableModal<TFPrint>(wxID_CANCEL));
    EXPECT_TRUE(engine.ScriptDone());
}

TEST_F(PrintoutTest, EscapeClosesTheViewer)
{
    engine.Answer(test::ErrAnswer(wxT("Brak")));
    viewer->SetHtml(PrintoutTestPage);
    viewer->Show();
    // Escape pressed in the viewer (the key reaches the dialog's hook first)
    // closes it as the "Anuluj wydruk" tool does; other keys pass on.
    const auto press = [this](int key)
    {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = key;
        event.SetEventObject(viewer);
        viewer->GetEventHandler()->ProcessEvent(event);
    };
    // Another key goes first: the viewer must survive it, so the closing that follows is due to
    // Escape.
    press(WXK_F2);
    EXPECT_TRUE(viewer->IsShown());
    press(WXK_ESCAPE);
    EXPECT_FALSE(viewer->IsShown());
    EXPECT_EQ(wxID_CANCEL, viewer->GetReturnCode());
}

TEST_F(PrintoutTest, Screenshot)
{
    engine.Answer(test::ErrAnswer(wxT("Brak")));
    viewer->SetHtml(PrintoutTestPage);
    viewer->Show();
    const wxBitmap shot = test::CaptureWindow(viewer);
    // The picture is written to disk when this variable names a folder; without it the test just
    // checks that the viewer could be captured.
    const char* dir = getenv("SZK_SCREENSHOT_DIR");
    if (dir)
        shot.SaveFile(wxString::FromUTF8(dir) + wxT("/printout-viewer.png"), wxBITMAP_TYPE_PNG);
    EXPECT_TRUE(shot.IsOk());
}
} // namespace szk

namespace szk
{
TEST_F(PrintoutTest, PreviewOpensTheProgramsFrame)
{
    engine.Answer(test::ErrAnswer(wxT("Brak")));
    viewer->SetHtml(PrintoutTestPage);
    viewer->Show();
    viewer->Preview();
    MyPreviewFrame* frame = nullptr;
    for (auto node = wxTopLevelWindows.GetFirst(); node; node = node->GetNext())
        if (auto* found = dynamic_cast<MyPreviewFrame*>(node->GetData()))
            frame = found;
    // No frame means that no preview could be opened on this machine, which is treated as a skip
    // and not a failure.
    if (!frame)
        GTEST_SKIP() << "no usable print preview here";
    EXPECT_EQ(wxT("Podgląd wydruku"), frame->GetTitle());
    EXPECT_EQ(wxSize(650, 700), frame->GetSize());
    auto* bar = dynamic_cast<MyPreviewControlBar*>(frame->GetControlBar());
    ASSERT_NE(nullptr, bar);
    ASSERT_NE(nullptr, bar->GetZoomChoice());
    // Entry 0 is 10% and entry 22 is 200%, so the two checks below cover both ends of the list.
    EXPECT_EQ(23u, bar->GetZoomChoice()->GetCount());
    EXPECT_EQ(wxT("10%"), bar->GetZoomChoice()->GetString(0));
    EXPECT_EQ(wxT("200%"), bar->GetZoomChoice()->GetString(22));
    // The viewer is blocked while its preview is open and has to come back once the frame is
    // closed.
    EXPECT_FALSE(viewer->IsEnabled());
    frame->Close(true);
    // Lets the events pending after the close be handled before the viewer's state is read.
    wxYield();
    EXPECT_TRUE(viewer->IsEnabled());
}
} // namespace szk

namespace szk
{
namespace
{
// A register list as the group printouts make it: more columns than an A4
// portrait page holds at the natural size.
wxString PrintoutWideList()
{
    static const char* const captions[] = {
        "Lp.",   "Nazwisko",           "Imiona",          "Data urodzenia", "Miejsce urodzenia",
        "PESEL", "Adres zamieszkania", "Imiona rodziców", "Data przyjęcia", "Nr w księdze uczniów"};
    wxString html = "<html><head><title>Lista do księgi</title></head><body><table border=1><tr>";
    for (const char* caption : captions)
        html += "<th nowrap>" + wxString::FromUTF8(caption) + "</th>";
    html += "</tr>";
    for (int row = 1; row <= 3; ++row)
    {
        html += "<tr>";
        // Each cell names its row and its column counted from 0, so the last column of row 2 reads
        // "Wartosc_2_9_dluga" and can be searched for in the printed text. The nowrap attribute
        // keeps cells from breaking into lines, which would make the table narrower.
        for (size_t column = 0; column < std::size(captions); ++column)
            html += wxString::Format("<td nowrap>Wartosc_%d_%d_dluga</td>", row, int(column));
        html += "</tr>";
    }
    return html + "</table></body></html>";
}

// The text pdftotext reads from the file; empty without the tool.
wxString PrintoutPdfText(const wxString& pdf)
{
    const wxString text = pdf + ".txt";
    // A synchronous wxExecute returns the program's exit code, or -1 when it cannot be started, so
    // one comparison covers both a failed conversion and an absent tool.
    if (wxExecute(wxString::Format("pdftotext -layout -enc UTF-8 \"%s\" \"%s\"", pdf, text),
                  wxEXEC_SYNC | wxEXEC_NOEVENTS) != 0)
        return wxString();
    wxString content;
    wxFFile(text).ReadAll(&content, wxConvUTF8);
    wxRemoveFile(text);
    return content;
}
} // namespace

TEST_F(PrintoutTest, WideListPrintedToAFileKeepsEveryColumn)
{
    engine.Answer(test::ErrAnswer(wxT("Brak")));
    const wxString html = PrintoutWideList();
    viewer->SetHtml(html);
    TFPrintPrev* printing = viewer->GetPrinting();
    // The printout the viewer prints, rendered as a printer renders it, on
    // an A4 portrait page of a PDF file.
    std::unique_ptr<wxHtmlPrintout> printout(printing->MakePrintout(html));
    const wxString pdf = wxFileName::CreateTempFileName("wydruk") + ".pdf";
    // The page size is A4 portrait in millimetres.
    if (!test::PrintToPdf(*printout, pdf, wxSize(210, 297)))
        GTEST_SKIP() << "no PDF output here";
    const wxString text = PrintoutPdfText(pdf);
    wxRemoveFile(pdf);
    if (text.empty())
        GTEST_SKIP() << "pdftotext is missing";
    // Every column's heading and the last column's cells are on the page.
    for (const char* caption : {"Nazwisko", "Adres zamieszkania", "Data przyjęcia", "Nr w księdze uczniów"})
        EXPECT_TRUE(text.Contains(wxString::FromUTF8(caption))) << caption << "\n" << text;
    // Column 9 is the last of the ten, the first to be lost if the table ran off the right edge.
    for (int row = 1; row <= 3; ++row)
        EXPECT_TRUE(text.Contains(wxString::Format("Wartosc_%d_9_dluga", row))) << text;
    auto* fitting = dynamic_cast<FittingHtmlPrintout*>(printout.get());
    ASSERT_NE(nullptr, fitting);
    // A scale below 1 shows that the page was shrunk to fit, so the list really was too wide at
    // its natural size and the checks above mean something.
    EXPECT_LT(fitting->GetScale(), 1.0);
}
} // namespace szk
