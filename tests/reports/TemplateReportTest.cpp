/*
 * Turns short report templates into myReport objects and checks what comes of them: object
 * positions, pages, paper, barcodes, drawn pixels and a printed PDF. Build wraps a template body
 * in its root element and parses it; Fields flattens the text objects so that a table of cases can
 * compare them, and RunTool reads back what pdfinfo and pdftotext say of a file. The last two
 * tests work on a real engine, with picture files laid in a folder beside its database. Where a
 * message box is due, the whole build runs inside wxTEST_DIALOG, which answers it.
 */
#include "core/ProgramTempFolder.h"
#include "reports/ReportBarcode.h"
#include "reports/ReportPrintSettings.h"
#include "reports/myReport.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/paper.h>
#include <wx/testing.h>

using namespace szk;

namespace
{
// Lets unique_ptr end a report through its Destroy() instead of delete. The deleter is not run for
// a null pointer, so a ReportPtr may start empty and be filled later.
struct ReportDeleter
{
    void operator()(myReport* r) const { r->Destroy(); }
};
using ReportPtr = std::unique_ptr<myReport, ReportDeleter>;

// The scale is set before the text is parsed, the same order the shift test uses. A failed parse
// is only recorded, and the report comes back all the same. Scale 0 leaves sizes as written:
// x='10' gives 1000.
ReportPtr Build(const wxString& body, double scale = 0)
{
    ReportPtr report(new myReport(nullptr));
    report->SetScale(scale);
    EXPECT_TRUE(report->BuildFromText("<DOKUMENT>" + body + "</DOKUMENT>"));
    return report;
}

// Text objects (page breaks left out) as "text@x,y" in 1/100 mm.
std::vector<std::string> Fields(myReport& report)
{
    std::vector<std::string> out;
    // Object order is kept, so a case also fails when fields come out in another order. Pictures
    // are passed over too.
    for (const auto& o : report.GetHeaderObjects())
        if (o->GetKind() == kReportText)
            out.push_back(std::string(o->GetText().utf8_str()) + "@" + std::to_string(o->GetPosition().x) +
                          "," + std::to_string(o->GetPosition().y));
    return out;
}

// Gives the standard output of a shell command. A pipe that cannot be opened gives an empty
// string, which then fails the caller's search.
std::string RunTool(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[4096];
        size_t got = 0;
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, got);
        pclose(pipe);
    }
    return out;
}

TEST(TemplateReportTest, TextFieldsTakeMarginsScaleShiftsAndWrap)
{
    struct Case
    {
        const char* what;
        const char* body;
        double scale;
        std::vector<std::string> fields;
    };
    // Without MARGINES the default field moves by 1000 and 100. Scale 50 turns 100 mm into 5000.
    // With l='10' the text breaks at the blank after the ninth character, and the next line starts
    // 1000 lower. In the table w='5' sets rows 500 apart and k='30' columns 3000 apart; the FONT
    // element takes up a column too, so f lands at 1000 + 3 * 3000 = 10000, not at 7000.
    const Case cases[] = {
        {"defaults", "<RAPORT><POLE>A</POLE></RAPORT>", 0, {"A@2000,1100"}},
        {"after MARGINES 0 0", "<RAPORT><MARGINES x='0' y='0'/><POLE>A</POLE></RAPORT>", 0, {"A@1000,1000"}},
        {"scale 50",
         "<RAPORT><MARGINES x='0' y='0'/><POLE x='100' y='100'>A</POLE></RAPORT>",
         50,
         {"A@5000,5000"}},
        {"wrap at the last blank",
         "<RAPORT><MARGINES x='0' y='0'/><POLE x='0' y='0' l='10'>abcd efgh ij</POLE></RAPORT>",
         0,
         {"abcd efgh@0,0", "ij@0,1000"}},
        {"a long word breaks by characters",
         "<RAPORT><MARGINES x='0' y='0'/><POLE x='0' y='0' l='4'>abcdefghij</POLE></RAPORT>",
         0,
         {"abcd@0,0", "efgh@0,1000", "ij@0,2000"}},
        {"empty content adds nothing", "<RAPORT><POLE></POLE></RAPORT>", 0, {}},
        {"table rows and columns",
         "<RAPORT><MARGINES x='0' y='0'/><TABELA x='10' y='20' w='5' k='30'>"
         "<TR><POLE>a</POLE><POLE>b</POLE><POLE>c</POLE></TR>"
         "<TR><POLE>d</POLE><POLE>e</POLE><FONT waga='BOLD'/><POLE>f</POLE></TR></TABELA></RAPORT>",
         0,
         {"a@1000,2000", "b@4000,2000", "c@7000,2000", "d@1000,2500", "e@4000,2500", "f@10000,2500"}},
    };
    for (const auto& c : cases)
    {
        ReportPtr report = Build(c.body, c.scale);
        EXPECT_EQ(Fields(*report), c.fields) << c.what;
    }
}

TEST(TemplateReportTest, ShiftsMoveFieldsAndPicturesButScaleOnlyFields)
{
    ReportPtr report(new myReport(nullptr));
    report->SetShiftX(5);
    report->SetShiftY(-2);
    report->SetScale(50);
    wxString error;
    const wxString code = MakeBarcodePicture("S1", 40, 20, 0, error);
    ASSERT_FALSE(code.empty()) << error;
    ASSERT_TRUE(report->BuildFromText("<D><RAPORT><MARGINES x='0' y='0'/><POLE x='100' y='100'>A</POLE>"
                                      "<BARCODE x='100' y='100' s='40' w='20'>S1</BARCODE></RAPORT></D>"));
    ASSERT_EQ(report->GetHeaderObjects().size(), 2u);
    // Scale first, then shift: 100 mm at 50% is 50, plus 5 is 55 and minus 2 is 48. The other way
    // round x would be 5250.
    EXPECT_EQ(report->GetHeaderObjects()[0]->GetPosition(), wxPoint(5500, 4800));
    // The picture keeps its 100 mm and takes the shifts alone: 105 and 98.
    EXPECT_EQ(report->GetHeaderObjects()[1]->GetPosition(), wxPoint(10500, 9800));
}

TEST(TemplateReportTest, PagesFontsAndPageSetUp)
{
    ReportPtr report = Build("<KONIEC_STRONY/><RAPORT><FONT waga='BOLD'/><POLE>1</POLE><FONT rozmiar='12'/>"
                             "<FONT rozmiar='10'/></RAPORT><div/>");
    EXPECT_EQ(report->GetPageCount(), 3);
    // Pages are chosen from 1 but kept from 0, so page 3 reads back as 2. Page 4 lies past the end
    // and does not change that.
    report->SetCurrentPage(3);
    report->SetCurrentPage(4);
    EXPECT_EQ(report->GetPageInfo().currentPage, 2);
    // Bold 10 is made once and found again after the size goes back.
    EXPECT_EQ(report->GetFontCount(), 3u);

    ReportPtr a5 = Build("<STRONA rozmiar='A5_PZ' kopie='2'/>");
    EXPECT_EQ(a5->GetReportPrintData().GetPaperId(), wxPAPER_A5);
    EXPECT_EQ(a5->GetReportPrintData().GetOrientation(), wxLANDSCAPE);
    EXPECT_EQ(a5->GetReportPrintData().GetNoCopies(), 2);
    ReportPtr custom = Build("<STRONA s='100' w='50'/>");
    EXPECT_EQ(custom->GetPaperSizeMm(), wxSize(100, 50));
    // A document without a page set-up does not inherit the last paper.
    ReportPtr plain = Build("<RAPORT/>");
    EXPECT_EQ(plain->GetPaperSizeMm(), wxSize(210, 297));
}

TEST(TemplateReportTest, BarcodesAreMadeInProcessAndCached)
{
    wxString error;
    const wxString path = MakeBarcodePicture("590123412345", 50, 20, 1, error);
    ASSERT_FALSE(path.empty()) << error;
    EXPECT_TRUE(wxFileName(path).GetFullName().StartsWith("bc"));
    EXPECT_TRUE(path.StartsWith(ProgramTempFolder()));
    ReportPtr report = Build("<RAPORT><KOD_KRESKOWY x='10' y='10' s='50' w='20' t='2'>ABC</KOD_KRESKOWY>"
                             "<BARCODE s='50' w='20'>ABC</BARCODE></RAPORT>");
    ASSERT_EQ(report->GetHeaderObjects().size(), 2u);
    EXPECT_EQ(report->GetHeaderObjects()[0]->GetKind(), kReportImage);
    EXPECT_TRUE(report->GetHeaderObjects()[1]->HasImage());
    // The path follows from text, size and type, so the file made for the t='2' element can be
    // found without asking the report.
    const wxString cached = BarcodePicturePath("ABC", 50, 20, 2);
    ASSERT_TRUE(wxFileExists(cached));
    // An existing picture is used as it stands.
    EXPECT_EQ(MakeBarcodePicture("ABC", 50, 20, 2, error), cached);
}

TEST(TemplateReportTest, ABarcodeTheLibraryRefusesIsReportedAndLeftOut)
{
    // Filled inside the macro, as the box appears while the report is being built. The letters
    // refused here for type 1 are accepted for type 2 above.
    ReportPtr report;
    wxTEST_DIALOG(report = Build("<RAPORT><KOD_KRESKOWY t='1' s='50' w='20'>ABC</KOD_KRESKOWY>"
                                 "<POLE>dalej</POLE></RAPORT>"),
                  wxExpectModal<wxMessageDialog>(wxID_OK));
    ASSERT_EQ(report->GetHeaderObjects().size(), 1u);
    EXPECT_EQ(report->GetHeaderObjects()[0]->GetText(), "dalej");
}

TEST(TemplateReportTest, PictureNamesNeverBecomePaths)
{
    ReportPtr report =
        Build("<RAPORT><OBRAZ_LOK>/etc/passwd</OBRAZ_LOK><OBRAZ_LOK>pics\\..\\x.png</OBRAZ_LOK>"
              "<OBRAZ_LOK>../x.png</OBRAZ_LOK></RAPORT>");
    EXPECT_TRUE(report->GetHeaderObjects().empty());
}

TEST(TemplateReportTest, DrawsOnlyTheCurrentPage)
{
    ReportPtr report = Build("<RAPORT><MARGINES x='0' y='0'/><POLE x='10' y='20' s='100'>Pierwsza</POLE>"
                             "<KONIEC_STRONY/><POLE x='10' y='120' s='100'>Druga</POLE></RAPORT>");
    // Draws one page on a white bitmap and counts dark dots in rows top to bottom - 1. The bitmap
    // of 800 by 1130 holds an A4 page at 3.78 dots a millimetre, about 794 by 1123.
    auto inked = [&](int page, int top, int bottom)
    {
        wxBitmap bitmap(800, 1130);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetTextForeground(*wxBLACK);
        report->SetCurrentPage(page);
        report->DrawPage(dc);
        // The bitmap has to leave the DC before its dots are read.
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        int dark = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 500; ++x)
                dark += image.GetRed(x, y) < 128;
        return dark;
    };
    // 3.78 dots a millimetre: page 1's text sits above y = 76, page 2's
    // above y = 454.
    EXPECT_GT(inked(1, 40, 80), 0);
    EXPECT_EQ(inked(1, 400, 460), 0);
    EXPECT_EQ(inked(2, 40, 80), 0);
    EXPECT_GT(inked(2, 400, 460), 0);
}

TEST(TemplateReportTest, PrintToFileGivesAPdfWithTheTextAndPages)
{
    ReportPtr report = Build("<STRONA rozmiar='A4'/><RAPORT><FONT typ='ROMAN' rozmiar='14'/>"
                             "<POLE x='20' y='30' s='150'>Zaświadczenie</POLE><KONIEC_STRONY/>"
                             "<POLE x='20' y='30' s='150'>Strona druga</POLE>"
                             "<BARCODE x='20' y='50' s='60' w='20'>12345</BARCODE></RAPORT>");
    const wxString pdf = ProgramTempFile("out", "pdf");
    ASSERT_TRUE(report->PrintToFile(pdf));
    const std::string info = RunTool("pdfinfo '" + std::string(pdf.utf8_str()) + "'");
    const size_t pages = info.find("Pages:");
    // Must stop the test: npos + 6 would wrap round to 5 and the number be read from the wrong
    // place.
    ASSERT_NE(pages, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(pages + 6)), 2) << info;
    // The dash sends the text to standard output, where RunTool reads it.
    const std::string text = RunTool("pdftotext '" + std::string(pdf.utf8_str()) + "' -");
    EXPECT_NE(text.find("Zaświadczenie"), std::string::npos) << text;
    EXPECT_NE(text.find("Strona druga"), std::string::npos) << text;
}
} // namespace

namespace
{
class TemplateReportEngineTest : public szk::test::RealEngineTest
{
};

TEST_F(TemplateReportEngineTest, PictureIsFetchedFromTheEngineIntoAFileOfOurs)
{
    // Picture names in a template are looked up under pliki beside the database, so img\logo.png
    // means a file in this folder.
    const wxString folder = wxFileName(databasePath).GetPath() + "/pliki/img";
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    wxImage picture(20, 10);
    picture.SetRGB(wxRect(0, 0, 20, 10), 0, 0, 0);
    ASSERT_TRUE(picture.SaveFile(folder + "/logo.png", wxBITMAP_TYPE_PNG));
    ReportPtr report = Build("<RAPORT><OBRAZ x='10' y='10' s='40' w='20'>img\\logo.png</OBRAZ>"
                             "<OBRAZ_LOK x='10' y='40' s='40' w='20'>img\\logo.png</OBRAZ_LOK></RAPORT>");
    ASSERT_EQ(report->GetHeaderObjects().size(), 2u);
    for (const auto& object : report->GetHeaderObjects())
    {
        EXPECT_TRUE(object->HasImage());
        // Our own file in the private folder, never the document's name.
        EXPECT_TRUE(object->GetText().StartsWith(ProgramTempFolder())) << object->GetText();
    }
}

// A picture that is a link out of the folder, or a FIFO, is refused at
// once with the engine's words; the file outside stays as it was.
TEST_F(TemplateReportEngineTest, PictureThatIsALinkOrAFifoIsRefused)
{
    const wxString base = wxFileName(databasePath).GetPath();
    const wxString folder = base + "/pliki/img";
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    wxImage picture(20, 10);
    ASSERT_TRUE(picture.SaveFile(base + "/poza.png", wxBITMAP_TYPE_PNG));
    const wxULongLong size = wxFileName::GetSize(base + "/poza.png");
    ASSERT_EQ(::symlink((base + "/poza.png").utf8_str(), (folder + "/link.png").utf8_str()), 0);
    // Opening a FIFO for reading normally waits for a writer, so a reader that did not look at the
    // file type first could hang here.
    ASSERT_EQ(::mkfifo((folder + "/fifo.png").utf8_str(), 0600), 0);
    for (const char* name : {"img\\link.png", "img/fifo.png"})
    {
        ReportPtr report;
        wxTEST_DIALOG(report = Build(wxString("<RAPORT><OBRAZ x='10' y='10' s='40' w='20'>") + name +
                                     "</OBRAZ></RAPORT>"),
                      szk::test::BoxStartingWith("Nie znaleziono pliku na serwerze"));
        EXPECT_TRUE(report->GetHeaderObjects().empty()) << name;
    }
    EXPECT_EQ(wxFileName::GetSize(base + "/poza.png"), size);
}
} // namespace
