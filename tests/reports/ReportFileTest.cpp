/*
 * Tests the report file format by writer, reader and page layout. A report is composed in one
 * wxReportWriter, finished to a temporary file and loaded into another, so what the second one
 * shows has come through the file. The writer is driven in a fixed order: header objects, section,
 * objects, section layout, lines, section end, FinishReportFile. Damaged files are made by cutting
 * or extending the bytes of a good one, and the layout is also run alone on records built in
 * memory.
 */
#include "core/ProgramTempFolder.h"
#include "reports/ReportFileFormat.h"
#include "reports/ReportPageLayout.h"
#include "reports/wxReportWriter.h"
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

using namespace szk;

namespace
{
std::string ReadBytes(const wxString& path)
{
    std::ifstream in(path.utf8_str().data(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

wxString WriteBytes(const std::string& bytes)
{
    const wxString path = ProgramTempFile("bad", "vlp");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a reader opens the path.
    std::ofstream(path.utf8_str().data(), std::ios::binary)
        .write(bytes.data(), std::streamsize(bytes.size()));
    return path;
}

struct WriterDeleter
{
    // Destroy may put the deletion off to idle time, so a test that checks its effects must run
    // ProcessIdle first.
    void operator()(wxReportWriter* w) const { w->Destroy(); }
};
using WriterPtr = std::unique_ptr<wxReportWriter, WriterDeleter>;

WriterPtr NewWriter()
{
    WriterPtr w(new wxReportWriter(nullptr, "r", wxPoint(0, 0), wxSize(10, 10)));
    w->SetReportFolder(ProgramTempFolder());
    return w;
}

// A report of a header title, a section of two columns and the given lines.
wxString WriteReport(int lines, bool pageBreak, std::string* bytes = nullptr)
{
    WriterPtr w = NewWriter();
    w->SetReportDateText("2026-12-14");
    w->SetReportUser("jan");
    auto* title = new wxReportObj(0, 0, 100, 8);
    title->SetText("Zestawienie");
    w->AddHeaderObject(title);
    w->BeginSection();
    wxString name;
    int32_t number = 0;
    auto* a = new wxReportObj(0, 10, 50, 5);
    // The objects get the addresses of name and number once, and the loop changes both before each
    // WriteLine, so the two must stay in scope until the last line is written.
    a->SetStringData(&name, kReportString);
    auto* b = new wxReportObj(60, 10, 20, 5);
    b->SetIntData(&number, 6);
    w->AddObject(a);
    w->AddObject(b);
    w->WriteSectionLayout();
    for (int i = 0; i < lines; ++i)
    {
        name = wxString::Format("Wiersz %d", i);
        number = i;
        w->WriteLine();
        // The break follows the second line: of four lines, 0 and 1 go on the first page, 2 and 3
        // on the second.
        if (pageBreak && i == 1)
            w->WritePageBreak();
    }
    w->WriteSectionEnd();
    w->FinishReportFile();
    const wxString file = w->GetReportFileName();
    // Keep a copy: the writer removes its file with itself.
    const wxString copy = ProgramTempFile("copy", "vlp");
    wxCopyFile(file, copy);
    if (bytes)
        *bytes = ReadBytes(copy);
    return copy;
}

TEST(ReportFileTest, HeaderOnlyReportHasLineCountZeroAndRoundTrips)
{
    WriterPtr w = NewWriter();
    auto* one = new wxReportObj(10, 10, 50, 5);
    one->SetText(wxString::FromUTF8("Zażółć"));
    auto* two = new wxReportObj(10, 20, 50, 5);
    two->SetLong(42, 5);
    ASSERT_TRUE(w->AddHeaderObject(one));
    ASSERT_TRUE(w->AddHeaderObject(two));
    w->FinishReportFile();
    const wxString file = w->GetReportFileName();
    ASSERT_TRUE(wxFileExists(file));
    const std::string bytes = ReadBytes(file);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(0, 4), "VLP5");
    EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0'));

    WriterPtr r = NewWriter();
    r->SetLoadedMode();
    EXPECT_GE(r->LoadReport(file), 0);
    ASSERT_EQ(r->GetHeaderObjects().size(), 2u);
    EXPECT_EQ(r->GetHeaderObjects()[0]->GetText(), wxString::FromUTF8("Zażółć"));
    EXPECT_EQ(r->GetHeaderObjects()[1]->GetText(), "   42");
    // Positions are given in millimetres and kept in hundredths, so 10 becomes 1000.
    EXPECT_EQ(r->GetHeaderObjects()[0]->GetPosition(), wxPoint(1000, 1000));
    EXPECT_EQ(r->GetPageCount(), 0); // no body, no pages
    // The writer deletes its own file on destruction, never a loaded one.
    w.reset();
    // The reset above only calls Destroy; the idle pass carries out the pending deletion that
    // removes the file.
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(wxFileExists(file));
}

TEST(ReportFileTest, LinesAndPageBreaksLayOutIntoPages)
{
    const wxString file = WriteReport(4, true);
    WriterPtr r = NewWriter();
    ASSERT_GT(r->LoadReport(file), 0) << r->GetLoadError();
    EXPECT_EQ(r->GetPageCount(), 2);
    EXPECT_EQ(r->GetReportUser(), "jan");
    EXPECT_EQ(r->GetLineCount(), 4u);

    // Many lines flow over the body limit onto further pages.
    const wxString longFile = WriteReport(200, false);
    WriterPtr l = NewWriter();
    ASSERT_GT(l->LoadReport(longFile), 0) << l->GetLoadError();
    // 5 mm a line from 10 mm down, body to 282 mm: 53 lines a page.
    EXPECT_EQ(l->GetPageCount(), 4);

    // Every page draws without reading past its records.
    wxBitmap bitmap(800, 1130);
    wxMemoryDC dc(bitmap);
    for (int page = 1; page <= l->GetPageCount(); ++page)
    {
        l->SetCurrentPage(page);
        l->DrawPage(dc);
    }
    l->SetCurrentPage(0);
    // Pages are set from 1 but reported from 0: after page 4 the value is 3, and the request for
    // page 0 leaves it so.
    EXPECT_EQ(l->GetPageInfo().currentPage, 3); // kept
}

TEST(ReportFileTest, MalformedFilesGiveAClearErrorAndStop)
{
    std::string good;
    WriteReport(3, false, &good);
    // Offset of the first body record, found with the real reader so that the cuts below follow
    // the format. The check inside is EXPECT because ASSERT returns without a value, which a
    // lambda returning size_t does not allow.
    const size_t headerEnd = [&]
    {
        ReportFileReader reader(good.data(), good.size());
        ReportFileHeader header;
        EXPECT_TRUE(reader.ReadHeader(header));
        return reader.Position();
    }();

    ReportFileWriter emptySection;
    emptySection.Value({kReportSectionStart, 0, 0, ""});
    emptySection.Value({kReportText, 0, 0, "x"});
    ReportFileWriter beforeSection;
    beforeSection.Value({kReportText, 0, 0, "x"});
    ReportFileWriter hugeCount;
    hugeCount.Value({kReportSectionStart, 0, 2000000000, ""});
    std::string longPrefix = good.substr(0, headerEnd);
    // Built field by field so that the length can disagree with the text: it claims 1000000 bytes
    // and only the three of "abc" follow.
    ReportFileWriter cut;
    cut.U16(kReportText);
    cut.Double(0);
    cut.I32(0);
    cut.U32(1000000); // text longer than the file
    longPrefix += cut.bytes + "abc";

    struct Case
    {
        const char* what;
        std::string bytes;
        // Result of LoadReport: -2 if the magic is absent or wrong, -3 if what follows it breaks
        // off or does not fit together.
        long expected;
        // Whether ReadReportInfo succeeds. It does even when the header objects are cut, but not
        // when the texts before them are; it then gives -3, also where LoadReport gives -2.
        bool infoReadable;
    };
    const Case cases[] = {
        {"empty file", "", -2, false},
        {"wrong magic", "XXXX" + good.substr(4), -2, false},
        {"cut in the header texts", good.substr(0, 12), -3, false},
        {"cut in the header objects", good.substr(0, headerEnd - 3), -3, true},
        {"cut in a data line", good.substr(0, good.size() - 20), -3, true},
        {"length prefix past the end", longPrefix, -3, true},
        {"data line in a section without objects", good.substr(0, headerEnd) + emptySection.bytes, -3, true},
        {"record before any section", good.substr(0, headerEnd) + beforeSection.bytes, -3, true},
        {"impossible object count", good.substr(0, headerEnd) + hugeCount.bytes, -3, true},
    };
    for (const auto& c : cases)
    {
        WriterPtr r = NewWriter();
        const long result = r->LoadReport(WriteBytes(c.bytes));
        EXPECT_EQ(result, c.expected) << c.what;
        if (c.expected == -3)
        {
            EXPECT_FALSE(r->GetLoadError().empty()) << c.what;
        }
        EXPECT_EQ(r->ReadReportInfo(WriteBytes(c.bytes)), c.infoReadable ? 0 : -3) << c.what;
    }
}

TEST(ReportFileTest, SectionsAndSequenceRules)
{
    WriterPtr w = NewWriter();
    // A negative section number comes back unchanged, while an unknown one such as 7 gives -1.
    EXPECT_EQ(w->GetParentSection(-5), -5);
    w->EndSection(); // none open: nothing
    EXPECT_EQ(w->BeginSection(), 0);
    EXPECT_EQ(w->BeginSection(), 1);
    EXPECT_EQ(w->GetParentSection(1), 0);
    EXPECT_EQ(w->GetParentSection(7), -1);
    w->EndSection();
    EXPECT_EQ(w->GetCurrentSection(), 0);

    wxReportObj object;
    EXPECT_EQ(object.GetSize(), wxSize(100, 200));
    EXPECT_EQ(object.GetStep(), wxPoint(0, 200));
    object.Init(10.456, 0, 5, 5);
    // Hundredths are truncated, not rounded: 10.456 mm is 1045.6 and gives 1045.
    EXPECT_EQ(object.GetPosition().x, 1045);
    object.SetCStringData("x", kReportString);
    EXPECT_EQ(object.GetKind(), 0);

    w->BeginReportFile();
    auto* late = new wxReportObj();
    // Once the file is begun, a header object is refused with a message box and false. The refused
    // object stays with the caller, which has to delete it.
    wxTEST_DIALOG(EXPECT_FALSE(w->AddHeaderObject(late)), wxExpectModal<wxMessageDialog>(wxID_OK));
    delete late;
}

TEST(ReportFileTest, FolderTheWriterMakesFollowsTheUmask)
{
    // The mask belongs to the whole process, so it is put back right after the folder is made,
    // before an ASSERT could leave the test early. With 022, a mode of 0777 becomes 0755.
    const mode_t old = umask(022);
    const wxString folder = ProgramTempFolder() + "/made/inner";
    WriterPtr w = NewWriter();
    w->SetReportFolder(folder);
    umask(old);
    struct stat info
    {
    };
    ASSERT_EQ(stat(folder.utf8_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u);
    EXPECT_EQ(w->GetReportFolder(), folder);
}
} // namespace

namespace
{
// One object 10 mm a line on an A4 page with a bottom margin of 15 mm: a line
// that reaches below the body limit ends the page; a footer 5 mm above the
// bottom margin lowers that limit.
TEST(ReportPageLayoutTest, BodyLimitAndFooters)
{
    for (const bool footer : {false, true})
    {
        ReportFileHeader header;
        if (footer)
        {
            ReportLayoutRecord foot;
            foot.y = 500;
            header.footerLayouts.push_back(foot);
        }
        ReportFileWriter body;
        body.Value({kReportSectionStart, 0, 1, ""});
        ReportLayoutRecord line;
        line.height = 1000;
        line.stepY = 1000;
        line.kind = kReportText;
        body.Layout(line);
        // Page offsets are byte positions in the body, and the first page starts at the first data
        // record, past the section start and its layout.
        const size_t firstLine = body.bytes.size();
        ReportFileWriter one;
        one.Value({kReportText, 0, 0, "x"});
        // The lines are equal in size, so line n starts at firstLine + n * size. Forty split into
        // 28 and 12, or 27 and 13 with the footer: two pages either way.
        for (int i = 0; i < 40; ++i)
            body.bytes += one.bytes;
        ReportFileReader reader(body.bytes.data(), body.bytes.size());
        const ReportLayoutResult result = LayOutReportBody(reader, header);
        // The body stops without a section end record, which the layout does not count as an
        // error.
        EXPECT_TRUE(result.error.empty()) << result.error;
        ASSERT_EQ(result.pages.size(), 2u);
        EXPECT_EQ(result.pages[0].offset, firstLine);
        // 10 + 10 n mm passes 282 mm after 28 lines, 277 mm after 27.
        EXPECT_EQ(result.pages[1].offset, firstLine + (footer ? 27 : 28) * one.bytes.size()) << footer;
    }
}
} // namespace
