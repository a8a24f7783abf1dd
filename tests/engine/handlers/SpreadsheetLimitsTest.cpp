// Spreadsheet files read by ARKUSZ_KALK DANE made hostile: deep nesting,
// sparse sheets, reused and empty shared strings, lying zip entries, cells
// past the format's edge. Each is refused with its limit named, before any
// row is answered, within bounded memory and time; an honest file still
// reads whole. And the writer refuses what the format cannot hold.
#include "HandlerFixture.h"
#include "LegacySheetSample.h"
#include "SheetFiles.h"
#include "core/SpreadsheetReader.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace szk::engine::test
{
namespace
{

// Sends ARKUSZ_KALK requests that read or write sheet files in the fixture's directory, then
// checks the refusal text or the rows that come back. For the limits, one table of generated files
// goes two ways: Read asks the engine for its answer, and ReadCost calls ReadSpreadsheet directly
// in a forked child to measure memory and time. The writing tests send ZAPISZ and read successful
// saves back with DANE, so writer and reader check each other. Order matters inside a test, since
// files are overwritten under the same name.
class SpreadsheetLimitsTest : public HandlerFixture
{
protected:
    // The stream is a temporary, closed at the end of its statement, so the bytes are in the file
    // before the path is returned. An existing file of that name is truncated. A name with a
    // directory in it, such as poza/dane.txt, needs that directory made first.
    std::string Write(const std::string& name, const std::string& bytes)
    {
        std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // The path goes into the attribute unescaped, so the names the tests pick must hold no quotes,
    // ampersands or angle brackets.
    static Reply Read(const std::string& path)
    {
        return Send("<ARKUSZ_KALK TYP_AKCJI=\"DANE\" PLIK=\"" + path + "\" />");
    }
};

// Peak memory growth (KB) and time (ms) of reading the file, in a child
// process: the peak is reset there first, so earlier tests do not count.
struct Cost
{
    // -1 means not measured: it stays when the pipe cannot be made or the child sends no full
    // Cost.
    long peakKb = -1;
    long ms = -1;
};

// Takes the peak resident size from the VmHWM line. substr(6) drops the six characters of the
// label, and stol skips the blanks after it and stops at the unit, so "VmHWM:   5120 kB" gives
// 5120. Without such a line the answer is -1.
long HighWaterKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// The child reads the sheet and sends one Cost back through the pipe; it is far smaller than the
// pipe's buffer, so the write does not wait for the parent. The child ends with _exit, so that it
// neither returns into the test nor runs the parent's exit handlers a second time.
Cost ReadCost(const std::string& path)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    pid_t child = ::fork();
    if (child == 0)
    {
        ::close(fds[0]);
        // Writing 5 here makes Linux set the peak back to what is resident now. The temporary
        // stream closes at the semicolon, so the reset is done before the next line takes its
        // reading.
        std::ofstream("/proc/self/clear_refs") << "5";
        long before = HighWaterKb();
        auto start = std::chrono::steady_clock::now();
        try
        {
            // Both callbacks drop what they get, so the figures are the reader's own and not those
            // of building an answer. A refusal is an expected end: the cost up to it is what
            // counts.
            ReadSpreadsheet(
                path, [](const SheetShape&) {}, [](std::span<const std::string_view>) {});
        }
        catch (const EngineError&)
        {
        }
        long ms = long(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count());
        // The peak does not fall when memory is freed, so a short-lived large buffer still shows
        // in the difference.
        Cost cost{HighWaterKb() - before, ms};
        (void)!::write(fds[1], &cost, sizeof cost);
        ::_exit(0);
    }
    ::close(fds[1]);
    Cost cost;
    // The parent has closed its own writing end, so a child that dies early gives an end of file
    // here instead of a wait without end. Anything but a full Cost counts as not measured.
    if (::read(fds[0], &cost, sizeof cost) != sizeof cost)
        cost = {};
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
    return cost;
}

std::string Repeat(std::string_view piece, std::size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// Each file is saved as wrogi.xlsx, the .xls ones too, so the expected answers cannot rest on the
// file's extension.
TEST_F(SpreadsheetLimitsTest, HostileFilesAreRefusedWithTheLimitNamedInBoundedMemoryAndTime)
{
    struct Case
    {
        const char* what;
        std::string file;
        // Looked for anywhere in the message. "(limit 10000000" leaves its bracket open on
        // purpose, so the text after the number is not checked.
        const char* why; // a part of the answer's message
    };
    // 200000 levels against a limit of 64, yet only about 1.4 MB of XML. It is used both in a
    // shared string and in an inline cell, as either place can hold nested runs.
    const std::string deep = Repeat("<r>", 200000) + "<t>x</t>" + Repeat("</r>", 200000);
    const std::string longText(32000, 'x');
    // 5000 cells all point at shared string 0. With 32000 characters in it they come to
    // 160,000,000 bytes, over the 128 MB total, while the file holds the text once and no single
    // text passes 32767 characters.
    std::string manyCells;
    for (int r = 1; r <= 5000; ++r)
        manyCells += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) +
                     "\" t=\"s\"><v>0</v></c></row>";
    // The numbers sit just past a limit or far beyond it. XFD is column 16384, so XFE is 16385;
    // row 1048577 and 5'000'001 shared strings are one too many. The sparse sheet has two cells
    // but spans 1048576 x 16384, over 17 billion places, and 65536 x 256 makes 16,777,216. The
    // inflating sheet holds 400000 rows of 26 characters, over 10 MB, where 1000 bytes are
    // declared.
    const Case cases[] = {
        {"text runs nested deep in a shared string",
         Xlsx(SheetXml("<row><c t=\"s\"><v>0</v></c></row>"), "<sst><si>" + deep + "</si></sst>"),
         "zbyt głęboko zagnieżdżone elementy XML (limit 64)"},
        {"text runs nested deep in a cell",
         Xlsx(SheetXml("<row><c t=\"inlineStr\"><is>" + deep + "</is></c></row>")),
         "zbyt głęboko zagnieżdżone elementy XML (limit 64)"},
        {"a sparse sheet with the largest dimension",
         Xlsx(SheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                       "<row r=\"1048576\"><c r=\"XFD1048576\"><v>2</v></c></row>")),
         "za dużo komórek (limit 10000000"},
        {"one long shared string in every cell",
         Xlsx(SheetXml(manyCells), "<sst><si><t>" + longText + "</t></si></sst>"),
         "Tekst komórek arkusza przekracza limit 128 MB"},
        {"millions of empty shared strings",
         Xlsx(SheetXml("<row><c><v>1</v></c></row>"), "<sst>" + Repeat("<si/>", 5'000'001) + "</sst>"),
         "za dużo tekstów wspólnych (limit 5000000)"},
        {"a sheet inflating past its declared size",
         ZipFile(
             {{"xl/worksheets/sheet1.xml", SheetXml(Repeat("<row><c><v>1</v></c></row>", 400000)), 1000}}),
         "rozpakowuje się do większego rozmiaru niż zadeklarowany"},
        {"a sheet declaring more than the limit unpacked",
         ZipFile({{"xl/worksheets/sheet1.xml", SheetXml(""), std::size_t(300) << 20}}),
         "po rozpakowaniu przekracza limit 256 MB"},
        {"a row past the format's last", Xlsx(SheetXml("<row r=\"1048577\"><c><v>1</v></c></row>")),
         "poza granicą formatu pliku (1048576 wierszy)"},
        {"a column past the format's last", Xlsx(SheetXml("<row><c r=\"XFE1\"><v>1</v></c></row>")),
         "poza granicą formatu pliku (16384 kolumn)"},
        {"an .xls declaring the largest sheet", XlsDeclaring(65536, 256), "za dużo komórek (limit 10000000"},
        {"an .xls declaring a small sheet, then the largest", XlsDeclaring(3, 2, 65536, 256),
         "za dużo komórek (limit 10000000"},
        {"a DOCTYPE with entities", Xlsx("<!DOCTYPE x [<!ENTITY a \"aaaa\">]>" + SheetXml("")), "DOCTYPE"},
        {"a NUL character", Xlsx(SheetXml("<row><c t=\"inlineStr\"><is><t>a&#0;b</t></is></c></row>")),
         "znak niedozwolony"},
        // No cells to count, yet every row would go out (empty).
        {"an .xls declaring rows past the format's last, no columns", XlsDeclaring(4'000'000'000u, 0),
         "poza granicą formatu pliku (65536 wierszy)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string path = Write("wrogi.xlsx", c.file);
        // The fuzz target's corpus is made of these files (a leading 0xFE
        // marks a spreadsheet input there).
        if (const char* corpus = std::getenv("SZK_SHEET_CORPUS"))
            std::ofstream(std::string(corpus) + "/sheet-" + std::to_string(&c - cases) + ".bin",
                          std::ios::binary)
                << '\xFE' << c.file;
        // The empty shared strings alone are 25 MB of XML, so this holds only while the sample
        // archives are compressed.
        EXPECT_LT(c.file.size(), std::size_t(8) << 20) << "a small file";
        Reply r = Read(path);
        EXPECT_EQ(r.status(), "ERR") << r.raw.substr(0, 300);
        EXPECT_NE(r.desc().find(c.why), std::string::npos) << r.desc();
        EXPECT_FALSE(r.data()) << "no rows answered";
        Cost cost = ReadCost(path);
        // Catches the -1 of a failed measurement, which would otherwise pass both upper bounds
        // below.
        EXPECT_GE(cost.peakKb, 0);
        // The bound is below the 128 MB text limit, so a reader that kept a copy of the text for
        // each cell until the limit was met would fail here.
        EXPECT_LT(cost.peakKb, 64 * 1024) << "peak memory growth, KB";
        EXPECT_LT(cost.ms, 20000) << "time, ms";
    }
}

TEST_F(SpreadsheetLimitsTest, AnHonestFileReadsWholeRowByRow)
{
    // Shared strings with rich runs (phonetic runs left out), inline text,
    // entities, a missing row, cells out of order, a row wider than the header.
    const std::string shared =
        "<sst><si><t>Nazwisko</t></si><si><r><t>Imi</t></r><r><t>ę</t></r>"
        "<rPh><t>x</t></rPh></si><si><t xml:space=\"preserve\"> Kos &amp; S-ka </t></si></sst>";
    // Row 1 gives the headings. Row 2 is absent and must come back empty, B3 stands before A3, and
    // C3 has no heading above it. The last row has no number, so it follows row 3, and its cell,
    // without a reference, falls in column A; the value is taken, not the formula.
    const std::string sheet =
        SheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
                 "<row r=\"3\"><c r=\"B3\" t=\"inlineStr\"><is><t>&#x104;la</t></is></c>"
                 "<c r=\"A3\" t=\"s\"><v>2</v></c><c r=\"C3\"><v>12.5</v></c></row>"
                 "<row><c t=\"str\"><f>A1</f><v>&lt;Nowak&gt;</v></c></row>");
    if (const char* corpus = std::getenv("SZK_SHEET_CORPUS"))
    {
        std::ofstream(std::string(corpus) + "/sheet-honest.bin", std::ios::binary)
            << '\xFE' << Xlsx(sheet, shared);
        std::ofstream(std::string(corpus) + "/sheet-honest-xls.bin", std::ios::binary)
            << '\xFE' << XlsDeclaring(3, 2);
    }
    Reply r = Read(Write("uczniowie.xlsx", Xlsx(sheet, shared)));
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(r.rows(), 3);
    EXPECT_EQ(Column(r, "Nazwisko"), (std::vector<std::string>{"", " Kos & S-ka ", "<Nowak>"}));
    EXPECT_EQ(Column(r, "Imię"), (std::vector<std::string>{"", "Ąla", ""}));
    // The third column has no heading, so it is found under an empty name.
    EXPECT_EQ(Column(r, ""), (std::vector<std::string>{"", "12.5", ""}));

    // An .xls of a sensible size passes, its declared empty cells as they are.
    Reply xls = Read(Write("pusty.xls", XlsDeclaring(3, 2)));
    ASSERT_TRUE(xls.ok()) << xls.raw;
    // Three declared rows are one of headings and two of data.
    EXPECT_EQ(xls.rows(), 2);

    // A wide .xls (every row sent as wide as the widest) comes from the
    // reading child in many pieces: whole and in order.
    std::string numbers;
    std::vector<std::string> expected;
    // Each row has one number, in column 255, the last of 256, equal to the row's index. Row 0
    // becomes the headings, so that column is called "0" and the data must read "1" to "299".
    for (std::uint16_t row = 0; row < 300; ++row)
    {
        std::string cell;
        PutLe(cell, row, 2);
        PutLe(cell, 255, 2);
        PutLe(cell, 0, 2);
        const double value = row;
        std::uint64_t bits = 0;
        // Copies the bits of the double, which PutLe then writes as eight bytes, lowest first.
        std::memcpy(&bits, &value, sizeof bits);
        PutLe(cell, bits, 8);
        PutRecord(numbers, 0x0203, cell);
        if (row > 0)
            expected.push_back(std::to_string(row));
    }
    std::string format;
    PutRecord(format, 0x00E0, std::string(20, '\0'));
    Reply wide = Read(Write("szeroki.xls", XlsDeclaring(300, 256, 0, 0, format, numbers)));
    ASSERT_TRUE(wide.ok()) << wide.raw.substr(0, 300);
    EXPECT_EQ(Column(wide, "0"), expected);

    // A large sheet passes in full.
    std::string rows;
    for (int i = 1; i <= 30000; ++i)
        rows += "<row><c t=\"inlineStr\"><is><t>w" + std::to_string(i) + "</t></is></c></row>";
    Reply big = Read(Write("duzy.xlsx", Xlsx(SheetXml(rows))));
    ASSERT_TRUE(big.ok()) << big.raw.substr(0, 300);
    // One less than 30000, as the first row, w1, is the heading.
    EXPECT_EQ(big.sdata().child("PAR").attribute("ROWS").as_int(), 29999) << "sent as text rows";
}

TEST_F(SpreadsheetLimitsTest, TheWriterRefusesWhatTheFormatCannotHoldAndWritesNothing)
{
    // The tried values go into the second data row. With the headings in row 1 and Kos in row 2, a
    // refusal must name row 3.
    auto save = [&](const std::string& path, const std::string& name, const std::string& amount)
    {
        return Send("<ARKUSZ_KALK TYP_AKCJI=\"ZAPISZ\" PLIK=\"" + path +
                    "\"><COLS><COL><NAME>NAZWISKO</NAME><TRANSLATED>Nazwisko</TRANSLATED><TYPE>1</TYPE></COL>"
                    "<COL><NAME>KWOTA</NAME><TRANSLATED>Kwota</TRANSLATED><TYPE>7</TYPE></COL></COLS><ROWS>"
                    "<ROW><TD>Kos</TD><TD>1</TD></ROW><ROW><TD>" +
                    name + "</TD><TD>" + amount + "</TD></ROW></ROWS></ARKUSZ_KALK>");
    };
    struct Case
    {
        std::string name, amount, why;
    };
    const Case refused[] = {
        {std::string(32768, 'a'), "2",
         "Tekst komórki arkusza przekracza limit formatu (32767 znaków): wiersz 3, "
         "kolumna \"Nazwisko\""},
        {"Nowak", "1e999",
         "Komórka arkusza nie jest liczbą skończoną (\"1e999\"): wiersz 3, kolumna \"Kwota\""},
        {"Nowak", "nan", "Komórka arkusza nie jest liczbą skończoną (\"nan\"): wiersz 3, kolumna \"Kwota\""},
        {"Nowak", "-inf",
         "Komórka arkusza nie jest liczbą skończoną (\"-inf\"): wiersz 3, kolumna \"Kwota\""},
    };
    const std::string path = (dir_ / "lista.xlsx").string();
    // These run before any successful save: the check that no file exists would mean nothing once
    // lista.xlsx had been written.
    for (const Case& c : refused)
    {
        EXPECT_EQ(save(path, c.name, c.amount).desc(), c.why);
        EXPECT_FALSE(std::filesystem::exists(path)) << "nothing written";
    }
    // At the limit, and "Nan" as a surname, it is all written and reads back.
    std::string longest = std::string(32766, 'a') + "ą";
    // 32766 letters and one "ą" are 32767 characters but 32768 bytes in UTF-8, so the limit has to
    // count characters. The amount has a decimal comma and reads back as 2.5.
    ASSERT_TRUE(save(path, longest, "2,5").ok());
    Reply back = Read(path);
    ASSERT_TRUE(back.ok()) << back.raw.substr(0, 300);
    EXPECT_EQ(Column(back, "Nazwisko"), (std::vector<std::string>{"Kos", longest}));
    EXPECT_EQ(Column(back, "Kwota"), (std::vector<std::string>{"1", "2.5"}));
    // The same letters refused in the amount column are plain text in the name column.
    ASSERT_TRUE(save(path, "Nan", "3").ok());
    EXPECT_EQ(Column(Read(path), "Nazwisko"), (std::vector<std::string>{"Kos", "Nan"}));
}

TEST_F(SpreadsheetLimitsTest, TheWriterNeverWritesThroughALinkAndLeavesTheTargetOnRefusal)
{
    auto save = [&](const std::string& path)
    {
        return Send("<ARKUSZ_KALK TYP_AKCJI=\"ZAPISZ\" PLIK=\"" + path +
                    "\"><COLS><COL><NAME>NAZWISKO</NAME><TRANSLATED>Nazwisko</TRANSLATED><TYPE>1</TYPE></COL>"
                    "</COLS><ROWS><ROW><TD>Kos</TD></ROW></ROWS></ARKUSZ_KALK>");
    };
    const std::filesystem::path outside = dir_ / "poza";
    std::filesystem::create_directories(outside);
    const std::string kept = Write("poza/dane.txt", "bez zmian");
    const std::string hard = (dir_ / "twardy.xlsx").string();
    // Both names now lead to the same data, so writing in place through twardy.xlsx would change
    // dane.txt.
    std::filesystem::create_hard_link(kept, hard);
    const std::string soft = (dir_ / "miekki.xlsx").string();
    std::filesystem::create_symlink(kept, soft);
    for (const std::string& target : {hard, soft})
    {
        EXPECT_FALSE(save(target).ok()) << target;
        std::ifstream in(kept);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "bez zmian") << target;
    }
    // The link itself must survive too, not be replaced by a new file.
    EXPECT_TRUE(std::filesystem::is_symlink(soft));

    // A refused write leaves an earlier file as it was; a new one replaces it whole.
    const std::string path = (dir_ / "lista.xlsx").string();
    ASSERT_TRUE(save(path).ok());
    const auto before = std::filesystem::file_size(path);
    // A different sheet with a value that is refused, saved over the good one: had any of it been
    // written, the size or the column read below would differ.
    EXPECT_FALSE(Send("<ARKUSZ_KALK TYP_AKCJI=\"ZAPISZ\" PLIK=\"" + path +
                      "\"><COLS><COL><NAME>K</NAME><TRANSLATED>K</TRANSLATED><TYPE>7</TYPE></COL></COLS>"
                      "<ROWS><ROW><TD>nan</TD></ROW></ROWS></ARKUSZ_KALK>")
                     .ok());
    EXPECT_EQ(std::filesystem::file_size(path), before);
    EXPECT_EQ(Column(Read(path), "Nazwisko"), (std::vector<std::string>{"Kos"}));
    // Looks for leftovers of both the successful and the refused saves.
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(SpreadsheetLimitsTest, ALegacyFileThatBreaksTheLibraryIsRefusedAndTheEngineGoesOn)
{
    // The length is given by sizeof, as the bytes may hold NULs; this needs the sample to be an
    // array, not a pointer.
    const std::string bytes(reinterpret_cast<const char*>(kLegacySheetBreakingTheLibrary),
                            sizeof kLegacySheetBreakingTheLibrary);
    Reply read = Read(Write("zepsuty.xls", bytes));
    EXPECT_FALSE(read.ok()) << read.raw.substr(0, 300);
    EXPECT_FALSE(read.desc().empty());
    // A good file read right after, in the same test, shows that the engine still answers.
    Reply again =
        Read(Write("dobry.xlsx", Xlsx(SheetXml("<row><c t=\"inlineStr\"><is><t>Nazwisko</t></is></c></row>"
                                               "<row><c t=\"inlineStr\"><is><t>Kos</t></is></c></row>"))));
    ASSERT_TRUE(again.ok()) << again.raw.substr(0, 300);
    EXPECT_EQ(Column(again, "Nazwisko"), (std::vector<std::string>{"Kos"}));
}

} // namespace
} // namespace szk::engine::test
