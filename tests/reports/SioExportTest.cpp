// The SIO file filled from a report's data: the pupil tables of two
// recruitments and two professions and the teaching staff, byte for byte,
// everything else of the file (comments, document type, entity references,
// layout) kept; files written in windows-1250 and ISO-8859-2 read as they
// declare; every refusal and a failed write leave the file as it was, with
// no temporary file beside it, and one a killed export left is removed; a
// large file is exported without holding it. The profession table and the
// teachers' values.
#include "core/SioProfessions.h"
#include "reports/sio/SioExportProgress.h"
#include "reports/sio/SioFileWriter.h"
#include "reports/sio/TFSioEksport.h"
#include "tests/controls/KeyInput.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/progdlg.h>
#include <wx/strconv.h>

using namespace szk;

namespace
{
// Most details here stand for something the export must keep: the entity, the character reference
// and the CDATA section come back as written, and kol9 before kol1 shows that attributes keep
// their place. The second row in u1, u3_1 and u4a answers to the report's summary row. Recruitment
// 2 has no a5, and the first n1 has a child that a changed grade must leave alone. Whole contents
// are compared, so a change here has to fit kPupilChanges too.
const char* const kFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE spis [
 <!ENTITY szkola "Zespół Szkół &#38;#38; Spółka">
]>
<!-- plik systemu: nie zmieniać ręcznie -->
<spis rodzajSpisu="30 wrzesień">
 <nazwa skrot="ZS &amp; S">&szkola; &amp; &#x41;<![CDATA[ <surowe> ]]></nazwa>
 <zawody><zawod idZawodu="44"/><zawod idZawodu="57"/></zawody>
 <przekroje>
  <przekroj nabor="1">
   <uczniowieWgKlas>
    <u1><wierszU1 kol9="9" kol1="x"/><wierszU1 kol1="r"/></u1>
    <u3_1 idZawodu="44"><wierszU3_1/><wierszU3_1/></u3_1>
    <u3_1 idZawodu="57"><wierszU3_1/><wierszU3_1/></u3_1>
   </uczniowieWgKlas>
   <uczniowieWgWiekuPlci><u4a><wiersz1U4A/><wiersz1U4A/></u4a></uczniowieWgWiekuPlci>
   <absolwenciZPoprzedniegoRoku><a1><wiersz1A1/></a1><a2/><a5/></absolwenciZPoprzedniegoRoku>
  </przekroj>
  <przekroj nabor="2">
   <uczniowieWgKlas>
    <u1><wierszU1/><wierszU1/></u1>
    <u3_1 idZawodu="44"><wierszU3_1/><wierszU3_1/></u3_1>
    <u3_1 idZawodu="57"><wierszU3_1/><wierszU3_1/></u3_1>
   </uczniowieWgKlas>
   <uczniowieWgWiekuPlci><u4a><wiersz1U4A/><wiersz1U4A/></u4a></uczniowieWgWiekuPlci>
   <absolwenciZPoprzedniegoRoku><a1><wiersz1A1/></a1><a2/></absolwenciZPoprzedniegoRoku>
  </przekroj>
 </przekroje>
 <kadraPedagogiczna>
  <!-- kadra -->
  <n1 pesel="1" plec="k" stAwansu="2"><n2/></n1>
  <n1 pesel="2" stAwansu="1"/>
  <n1 pesel="3" stAwansu="1"/>
  <inne/>
 </kadraPedagogiczna>
</spis>
)";

// Cells are placed by position, so a row needs its values in the order of the columns. Names and
// cells go in as they are and must already be valid XML text; attributes follows the tag name
// directly and so has to begin with a space.
std::string Table(const std::string& name, const std::vector<std::string>& columns,
                  const std::vector<std::vector<std::string>>& rows, const std::string& attributes = "")
{
    std::string out = "<" + name + attributes + "><PAR ROWS=\"" + std::to_string(rows.size()) + "\"/><DESC>";
    for (const std::string& c : columns)
        out += "<td>" + c + "</td>";
    out += "</DESC><TABLE>";
    for (const auto& row : rows)
    {
        out += "<tr>";
        for (const std::string& cell : row)
            out += "<td>" + cell + "</td>";
        out += "</tr>";
    }
    return out + "</TABLE></" + name + ">";
}

// Report data that fit kFile as long as the fields keep their defaults. A refusal case spoils one
// field and leaves the rest, so the message it gets can come from that field alone.
struct Report
{
    std::string date = "<DATA_RAPORTU DATA=\"30 wrzesień\"/>";
    std::string u1Columns = "KLASA,POWTARZAJACY,POWTARZAJACY_KOBIETY";
    std::string winterName = "NABOR_ZIMA";
    int u4aRows = 2;

    // The counts are base plus a small offset, so a value in the written file tells where it came
    // from: with base 10 n(3) is 13, with base 20 it is 23. A cell filled from the wrong
    // recruitment or column shows up in the comparison.
    std::string Section(const std::string& name, int base) const
    {
        const auto n = [base](int i) { return std::to_string(base + i); };
        std::vector<std::string> u1;
        // Dropping a name from u1Columns shortens only the header; the U1 rows below keep their
        // three cells.
        std::stringstream columns(u1Columns);
        for (std::string c; std::getline(columns, c, ',');)
            u1.push_back(c);
        std::string out = "<" + name + ">";
        out += Table("U1", u1, {{"Klasa 1", n(1), n(2)}, {"RAZEM", "0", "0"}});
        // The profession's number doubles as the count of women, so kol3 in the file shows which
        // of the two U3_1 tables filled the row.
        for (const char* profession : {"44", "57"})
            out += Table("U3_1", {"KLASA", "LICZBA_ODDZIALOW", "LICZBA_UCZNIOW", "LICZBA_KOBIET"},
                         {{"Klasa 1", n(3), n(4), profession}, {"RAZEM", "0", "0", "0"}},
                         std::string(" ID_ZAWOD=\"") + profession + "\"");
        std::vector<std::vector<std::string>> years = {{"2010"}, {"RAZEM"}};
        // With the default 2 this changes nothing; with 3 it appends a 2011 row after RAZEM. It
        // has to come before the loop, which gives the new row too its twelve numbers for the
        // twelve columns after ROK_URODZENIA.
        years.resize(std::size_t(u4aRows), {"2011"});
        for (auto& row : years)
            for (int i = 1; i <= 12; ++i)
                row.push_back(n(i));
        out += Table("U4a",
                     {"ROK_URODZENIA", "LICZBA_UCZNIOW", "LICZBA_KOBIET", "KLASA1", "KLASA1_KOBIETY",
                      "KLASA1_SWIAD", "KLASA1_SWIAD_KOBIETY", "WIES", "WIES_KOBIETY", "MM", "MM_KOBIETY",
                      "DM", "DM_KOBIETY"},
                     years);
        out += Table("A1", {"ROK_URODZENIA", "LICZBA_UCZNIOW", "LICZBA_KOBIET"}, {{"2007", n(5), n(6)}});
        out += Table("A2", {"WIES", "WIES_KOBIETY", "MM", "MM_KOBIETY", "DM", "DM_KOBIETY"},
                     {{n(1), n(2), n(3), n(4), n(5), n(6)}});
        out += Table("A5", {"LICZBA_ABSOLWENTOW", "LICZBA_KOBIET"}, {{n(7), n(8)}});
        return out + "</" + name + ">";
    }

    std::string Text() const
    {
        // Autumn with base 10 answers to recruitment 1 of kFile, winter with base 20 to
        // recruitment 2.
        return "<DANE ZAWODY=\"1\">" + date + Section("NABOR_JESIEN", 10) + Section(winterName, 20) +
               "</DANE>";
    }
};

// A row gives PESEL, PLEC, ROK_URODZENIA and STOPIEN_AWANSU in that order. An empty list still
// writes an N1 table, with ROWS 0, which is another case than data with no N1 at all.
std::string Teachers(const std::vector<std::vector<std::string>>& rows)
{
    return "<DANE><DATA_RAPORTU DATA=\"30 wrzesień\"/>" +
           Table("N1", {"PESEL", "PLEC", "ROK_URODZENIA", "STOPIEN_AWANSU"}, rows) + "</DANE>";
}

// Gives each test a fresh kFile in a folder of its own, so that counting the folder's entries is
// enough to find a temporary left beside the file.
class SioExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side out of each other's folder.
        // Tests within one process share the name, which works because TearDown removes the folder
        // before the next SetUp.
        folder = std::filesystem::temp_directory_path() / ("sio-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        path = (folder / "sio.xml").string();
        // The stream is a temporary object closed at the end of the statement, so the bytes are
        // written before a test opens the path. Binary mode keeps the line ends, which the byte
        // comparisons need.
        std::ofstream(path, std::ios::binary) << kFile;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Contents() const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::size_t FilesInFolder() const
    {
        // A default-made iterator is the end, so the distance is the number of entries; sio.xml
        // alone gives 1.
        return std::size_t(std::distance(std::filesystem::directory_iterator(folder), {}));
    }

    std::filesystem::path folder;
    std::string path;
};

// The text with each pair's first part replaced by its second, one after
// another, each after the place of the one before.
std::string Replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& changes)
{
    // The search goes on from the end of the last replacement, so changes must be listed in the
    // file's order. After the first wierszU3_1 of profession 44 is replaced, the search for the
    // table of 57 passes over the summary row in between and leaves it as it was.
    std::size_t at = 0;
    for (const auto& [from, to] : changes)
    {
        at = text.find(from, at);
        // The message comes back as the text itself, so the comparison in the test fails and shows
        // which change found no place.
        if (at == std::string::npos)
            return "(" + from + " not found)";
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

// The pupil tables of kFile filled from Report() for both professions.
const std::vector<std::pair<std::string, std::string>> kPupilChanges = {
    {"<wierszU1 kol9=\"9\" kol1=\"x\"/>", "<wierszU1 kol9=\"9\" kol1=\"11\" kol2=\"12\"/>"},
    {"<wierszU3_1/>", "<wierszU3_1 kol1=\"13\" kol2=\"14\" kol3=\"44\"/>"},
    {"<u3_1 idZawodu=\"57\"><wierszU3_1/>",
     "<u3_1 idZawodu=\"57\"><wierszU3_1 kol1=\"13\" kol2=\"14\" kol3=\"57\"/>"},
    {"<wiersz1U4A/>", "<wiersz1U4A kol1=\"11\" kol2=\"12\" kol3=\"13\" kol4=\"14\" kol5=\"15\" kol6=\"16\" "
                      "kol7=\"17\" kol8=\"18\" kol9=\"19\" kol10=\"20\" kol11=\"21\" kol12=\"22\"/>"},
    {"<wiersz1A1/>", "<wiersz1A1 kol1=\"15\" kol2=\"16\"/>"},
    {"<a2/>", "<a2 kol1=\"11\" kol1a=\"12\" kol2=\"13\" kol2a=\"14\" kol3=\"15\" kol3a=\"16\"/>"},
    {"<a5/>", "<a5 kol1=\"17\" kol2=\"18\"/>"},
    {"<wierszU1/>", "<wierszU1 kol1=\"21\" kol2=\"22\"/>"},
    {"<wierszU3_1/>", "<wierszU3_1 kol1=\"23\" kol2=\"24\" kol3=\"44\"/>"},
    {"<u3_1 idZawodu=\"57\"><wierszU3_1/>",
     "<u3_1 idZawodu=\"57\"><wierszU3_1 kol1=\"23\" kol2=\"24\" kol3=\"57\"/>"},
    {"<wiersz1U4A/>", "<wiersz1U4A kol1=\"21\" kol2=\"22\" kol3=\"23\" kol4=\"24\" kol5=\"25\" kol6=\"26\" "
                      "kol7=\"27\" kol8=\"28\" kol9=\"29\" kol10=\"30\" kol11=\"31\" kol12=\"32\"/>"},
    {"<wiersz1A1/>", "<wiersz1A1 kol1=\"25\" kol2=\"26\"/>"},
    {"<a2/>", "<a2 kol1=\"21\" kol1a=\"22\" kol2=\"23\" kol2a=\"24\" kol3=\"25\" kol3a=\"26\"/>"},
};

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}
} // namespace

TEST_F(SioExportTest, PupilTablesOfBothRecruitmentsAndProfessions)
{
    SioFileWriter writer(Report().Text());
    std::vector<std::string> professions;
    // The check hands back the professions the file names, in the file's order; the export below
    // takes the same ones as a single comma-separated string.
    ASSERT_TRUE(writer.CheckPupilFile(path, professions)) << writer.GetError();
    EXPECT_EQ(professions, (std::vector<std::string>{"44", "57"}));
    EXPECT_TRUE(writer.IsPerProfession());
    ASSERT_TRUE(writer.ExportPupils(path, "44,57")) << writer.GetError();
    // Cells replaced after the row's other attributes, in the map's order;
    // a summary row's file row is left as it was, so is the winter section
    // without a5, the teaching staff and every other byte of the file.
    const std::string file = Contents();
    EXPECT_EQ(file, Replaced(kFile, kPupilChanges));
    EXPECT_EQ(FilesInFolder(), 1u);

    // The same data again give the same bytes.
    ASSERT_TRUE(writer.ExportPupils(path, "44,57"));
    // The second run meets cells that are already filled; attributes added twice or moved would
    // change the bytes.
    EXPECT_EQ(Contents(), file);
}

TEST_F(SioExportTest, FilesInOtherEncodingsAreReadAsTheyDeclare)
{
    // The census kind "30 wrzesień" matches the report's only when read right.
    for (const char* encoding : {"windows-1250", "ISO-8859-2"})
    {
        const auto encode = [encoding](const std::string& utf8)
        {
            const wxCharBuffer bytes = wxString::FromUTF8(utf8).mb_str(wxCSConv(encoding));
            return std::string(bytes.data(), bytes.length());
        };
        std::string text = kFile;
        // The first "UTF-8" in the text is the one in the XML declaration, and 5 is its length.
        // The expected text is built from this changed text too, so it carries the new
        // declaration.
        text.replace(text.find("UTF-8"), 5, encoding);
        Write(path, encode(text));
        SioFileWriter writer(Report().Text());
        ASSERT_TRUE(writer.ExportPupils(path, "44,57")) << encoding << ": " << writer.GetError();
        EXPECT_EQ(Contents(), encode(Replaced(text, kPupilChanges))) << encoding;
    }
    // One it cannot read is refused, the file kept.
    std::string unknown = kFile;
    // The bytes stay UTF-8 and only the declared name changes, so the refusal can come from that
    // name alone.
    unknown.replace(unknown.find("UTF-8"), 5, "x-nieznane");
    Write(path, unknown);
    SioFileWriter writer(Report().Text());
    EXPECT_FALSE(writer.ExportPupils(path, "44,57"));
    EXPECT_TRUE(writer.GetError().StartsWith("Nie można odczytać pliku SIO ")) << writer.GetError();
    EXPECT_EQ(Contents(), unknown);
}

TEST_F(SioExportTest, AFailedWriteLeavesNoTemporaryAndOneLeftBeforeIsRemoved)
{
    // A temporary an export killed while writing left behind.
    const std::filesystem::path stale = folder / ".sio.xml.szk-sio-Ab12Cd.tmp";
    // The stale name contains the target's name, with a dot before it and the export's ending
    // after it; inny.xml has nothing of this. The export is to remove the first and leave the
    // second, even though its own write fails.
    Write(stale.string(), std::string(4096, 'x'));
    Write((folder / "inny.xml").string(), "<a/>");
    // The new file cannot grow past a few bytes: the write fails.
    signal(SIGXFSZ, SIG_IGN);
    // A write past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write returns an error instead, and that is what the export has to handle.
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit small = before;
    // Only the soft limit goes down, since a lowered hard limit could not be raised again without
    // privileges. The new file needs more than 512 bytes, and the two files above are already
    // written when the limit takes effect.
    small.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    SioFileWriter writer(Report().Text());
    const bool exported = writer.ExportPupils(path, "44,57");
    // Limit and signal are put back before the first check, so that whatever the process writes
    // from here on is not cut off at 512 bytes.
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(exported);
    EXPECT_TRUE(writer.GetError().StartsWith("Nie można zapisać pliku ")) << writer.GetError();
    EXPECT_EQ(Contents(), kFile);
    EXPECT_FALSE(std::filesystem::exists(stale));
    // The two are sio.xml and inny.xml.
    EXPECT_EQ(FilesInFolder(), 2u);
}

TEST_F(SioExportTest, ALargeFileIsExportedWithoutHoldingIt)
{
    // Some 60 MB of other data around the tables.
    std::string filler = " <uczniowie>\n";
    // A line has some 129 bytes, so one filler holds about 0.5 MB and the 120 copies below make
    // about 62 MB.
    for (int i = 0; i < 4000; ++i)
        filler += "  <uczen id=\"" + std::to_string(i) + "\" opis=\"" + std::string(100, 'o') + "\"/>\n";
    filler += " </uczniowie>\n";
    std::string text = kFile;
    const std::size_t at = text.find(" <zawody>");
    {
        // The filler goes out copy by copy and is not joined into one string: the peak measured
        // below cannot fall again, so a test that had itself held 60 MB would hide the same use by
        // the export. The inner block closes the stream before the size is read.
        std::ofstream out(path, std::ios::binary);
        out << text.substr(0, at);
        for (int i = 0; i < 120; ++i)
            out << filler;
        out << text.substr(at);
    }
    const auto size = std::filesystem::file_size(path);
    ASSERT_GT(size, 50u << 20);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // This is the highest memory use of the process so far, so only its growth during the export
    // counts against the writer: at most 16 MB for a file of some 60 MB.
    const long peakBefore = usage.ru_maxrss; // kB
    SioFileWriter writer(Report().Text());
    ASSERT_TRUE(writer.ExportPupils(path, "44,57")) << writer.GetError();
    getrusage(RUSAGE_SELF, &usage);
    // The peak grew by far less than the file's size (the whole file in
    // memory would take many times it).
    EXPECT_LT(usage.ru_maxrss - peakBefore, 16L * 1024) << usage.ru_maxrss << " kB, before " << peakBefore;
    // The large file may grow only by what the small one gains from the same changes; text is
    // still plain kFile here, so the difference is the bytes of the new attributes.
    EXPECT_EQ(std::filesystem::file_size(path), size + (Replaced(kFile, kPupilChanges).size() - text.size()));
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(SioExportTest, RefusalsLeaveTheFileAsItWas)
{
    // Each case departs from a matching export in one thing, the last one in the professions asked
    // for, and gives the whole message expected. The lambdas build the changed Report in place.
    const struct
    {
        const char* what;
        Report report;
        std::string professions;
        const char* message;
    } cases[] = {
        {"a missing column",
         []
         {
             Report r;
             r.u1Columns = "KLASA,POWTARZAJACY";
             return r;
         }(),
         "44,57",
         "Błąd danych raportu SIO - brak kolumny POWTARZAJACY_KOBIETY w tabeli U1 \n(nabór wrześniowy)"},
        {"no report date",
         []
         {
             Report r;
             r.date = "<INFO/>";
             return r;
         }(),
         "44,57", "Błąd danych raportu SIO - brak daty raportu (DATA_RAPORTU)"},
        {"another date",
         []
         {
             Report r;
             r.date = "<DATA_RAPORTU DATA=\"31 marzec\"/>";
             return r;
         }(),
         "44,57",
         "Data raportu w pliku jest niezgodna z datą w raporcie\nData raportu: 31 marzec\nPlik: 30 "
         "wrzesień\n"},
        {"rows not matching the file's",
         []
         {
             Report r;
             r.u4aRows = 3;
             return r;
         }(),
         "44,57", "Błąd danych raportu SIO - tabela U4a ma wierszy: 3, a plik: 2 \n(nabór wrześniowy)"},
        {"a section of another name",
         []
         {
             Report r;
             r.winterName = "NABOR_LATO";
             return r;
         }(),
         "44,57",
         "Struktura danych w pliku jest niezgodna z danymi w raporcie\nDane: brak podziału na nabory\nPlik: "
         "podział na nabory\n"},
        {"a profession the file lacks", Report(), "44,7",
         "Błąd danych raportu SIO  - brak tabeli <u3_1> dla zawodu:\n (7) Technik elektryk\nSprawdź "
         "przypisanie "
         "zawodów SIO do grup \n(nabór wrześniowy)"},
    };
    for (const auto& c : cases)
    {
        // The file is not written anew between cases, so a refusal that changed it would fail the
        // cases after it as well.
        SioFileWriter writer(c.report.Text());
        EXPECT_FALSE(writer.ExportPupils(path, c.professions)) << c.what;
        EXPECT_EQ(writer.GetError().utf8_string(), c.message) << c.what;
        EXPECT_EQ(Contents(), kFile) << c.what;
        EXPECT_EQ(FilesInFolder(), 1u) << c.what;
    }
    // A section of another name after a good one: nothing saved.
    Report renamed;
    renamed.winterName = "NABOR_LATO";
    std::string text = renamed.Text();
    // The wrong name stands in the text twice, in the opening and the closing tag, so find mends
    // the first and rfind the last, each 10 letters long. That gives two good sections, and
    // NABOR_INNY goes in after them as a third.
    text.replace(text.find("NABOR_LATO"), 10, "NABOR_ZIMA");
    text.replace(text.rfind("NABOR_LATO"), 10, "NABOR_ZIMA");
    text.insert(text.rfind("</DANE>"), "<NABOR_INNY/>");
    SioFileWriter writer(text);
    EXPECT_FALSE(writer.ExportPupils(path, "44,57"));
    EXPECT_EQ(writer.GetError(), "Błąd danych raportu SIO - nieprawidłowa nazwa naboru");
    EXPECT_EQ(Contents(), kFile);
}

TEST_F(SioExportTest, TeachingStaffFollowsTheReport)
{
    // Teacher 1 goes from grade 2 to 4, and 2 gets the 1 it already has. Teacher 4 is new: the
    // first row's empty grade converts to 7, the second row's "mianowany" to 3, so 3 ends up in
    // the file while plec stays m. The row without a PESEL leaves no trace. Number 3 of the file
    // is in no row here and so goes.
    SioFileWriter writer(Teachers({{"1", "Kobieta", "1980", "Nauczyciel dyplomowany"},
                                   {"2", "", "1975", "nauczyciel STAŻYSTA"},
                                   {"4", "Mężczyzna", "1990", ""},
                                   {"4", "M", "1990", "mianowany"},
                                   {"", "K", "1991", "x"}}));
    ASSERT_TRUE(writer.ExportTeachers(path)) << writer.GetError();
    // Kept rows change only their grade; the one the report lacks is gone;
    // the new one is added after the last child, set in as the first is,
    // then updated by its twin; nothing else changes.
    EXPECT_EQ(
        Contents(),
        Replaced(
            kFile,
            {{"<n1 pesel=\"1\" plec=\"k\" stAwansu=\"2\">", "<n1 pesel=\"1\" plec=\"k\" stAwansu=\"4\">"},
             {"\n  <n1 pesel=\"3\" stAwansu=\"1\"/>", ""},
             {"<inne/>",
              "<inne/>\n  <n1 pesel=\"4\" utworzono=\"2008-10-02+02:00\" login=\"administrator\" "
              "czyObcokrajowiec=\"false\" plec=\"m\" rokUr=\"1990\" planowaneZlozenieWniosku=\"3\" "
              "stAwansu=\"3\" deklKonczacych=\"4\" wyksztalcenie=\"3\"><n2><stanowiskoFunkcja>50"
              "</stanowiskoFunkcja><obowiazki/><nieobecnosc/></n2><n7/><n8/><n9/><n10/><n11/></n1>"}}));

    // An empty staff table never empties the file's staff; no N1 is refused.
    const std::string before = Contents();
    // The pairs hold the data and the message they must give: first an N1 with no rows, then data
    // without N1. Both run on the file as the export above left it.
    for (const auto& [data, message] :
         {std::pair{Teachers({}), "Raport SIO nie zawiera żadnego nauczyciela - plik nie został zmieniony"},
          std::pair{std::string("<DANE><DATA_RAPORTU DATA=\"30 wrzesień\"/></DANE>"),
                    "Błąd danych raportu SIO - brak tabeli N1"}})
    {
        SioFileWriter refused(data);
        EXPECT_FALSE(refused.ExportTeachers(path));
        EXPECT_EQ(refused.GetError().utf8_string(), message);
        EXPECT_EQ(Contents(), before);
        EXPECT_EQ(FilesInFolder(), 1u);
    }
}

// The writer tells its progress through the file, reading then writing, up
// to the whole; stopped at any point, in either pass, it leaves the file as
// it was and no temporary beside it.
TEST_F(SioExportTest, ProgressRisesToTheWholeAndAStopAnywhereLeavesTheFile)
{
    const std::string data = Teachers({{"1", "Kobieta", "1980", "Nauczyciel dyplomowany"}});
    std::vector<double> told;
    {
        SioFileWriter writer(data);
        // push_back returns nothing, so the comma makes the callback answer true, which lets the
        // export go on.
        writer.SetProgress([&told](double done) { return told.push_back(done), true; });
        ASSERT_TRUE(writer.ExportTeachers(path)) << writer.GetError();
        EXPECT_FALSE(writer.WasCancelled());
    }
    ASSERT_GE(told.size(), 3u);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(told.front(), 0.0);
    EXPECT_EQ(told.back(), 1.0);
    const std::string written = Contents();
    // Each value told in the first run is one point to stop at. The callback answers true stop
    // times and then false: stop 0 refuses the first call, stop 2 the third. The last round
    // refuses the final 1.0, so even at that call the file must not have been replaced yet.
    for (std::size_t stop = 0; stop < told.size(); ++stop)
    {
        // The run before the loop changed the file, so it is put back. With the same file and data
        // the calls should come in the same number, so that each stop is reached.
        Write(path, kFile);
        SioFileWriter writer(data);
        std::size_t calls = 0;
        writer.SetProgress([&calls, stop](double) { return calls++ < stop; });
        EXPECT_FALSE(writer.ExportTeachers(path)) << "stopped at " << stop;
        EXPECT_TRUE(writer.WasCancelled());
        EXPECT_EQ(writer.GetError().utf8_string(), "Eksport przerwany - plik nie został zmieniony");
        EXPECT_EQ(Contents(), kFile) << "stopped at " << stop;
        EXPECT_EQ(FilesInFolder(), 1u) << "stopped at " << stop;
    }
    // A refusal is no stop.
    SioFileWriter refused(Teachers({}));
    // This callback asks for no stop, so the failure comes from the empty staff table, and
    // WasCancelled has to tell the two apart.
    refused.SetProgress([](double) { return true; });
    EXPECT_FALSE(refused.ExportTeachers(path));
    EXPECT_FALSE(refused.WasCancelled());
    Write(path, kFile);
    SioFileWriter again(data);
    ASSERT_TRUE(again.ExportTeachers(path));
    EXPECT_EQ(Contents(), written);
}

// An export that runs past the blink shows its progress dialog at once;
// "Anuluj" there stops it with the file as it was.
TEST_F(SioExportTest, TheProgressDialogsCancelStopsTheExport)
{
    SioExportProgress progress(nullptr, 0);
    const SioFileWriter::Progress step = progress.Callback();
    SioFileWriter writer(Teachers({{"1", "Kobieta", "1980", "Nauczyciel dyplomowany"}}));
    bool shown = false, pressed = false;
    writer.SetProgress(
        [&](double done)
        {
            // The dialog's callback answers first and the button is pressed afterwards, so the
            // press takes effect only at a later call. The export therefore needs at least one
            // more step after the dialog has appeared.
            const bool goOn = step(done);
            if (wxProgressDialog* dialog = progress.GetDialog(); dialog && !pressed)
            {
                shown = dialog->IsShown();
                // Without the button the run goes on with pressed still false, and the check after
                // the export reports it.
                auto* cancel = wxDynamicCast(dialog->FindWindow(wxID_CANCEL), wxButton);
                if (!cancel)
                    return goOn;
                // The event goes straight to the button, so no mouse or focus is needed.
                wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
                click.SetEventObject(cancel);
                cancel->ProcessWindowEvent(click);
                pressed = true;
            }
            return goOn;
        });
    EXPECT_FALSE(writer.ExportTeachers(path));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(writer.WasCancelled());
    EXPECT_EQ(Contents(), kFile);
    EXPECT_EQ(FilesInFolder(), 1u);
    progress.Finish();
    // Lets windows waiting for deletion go before the next test.
    test::PumpEvents(50);
}

TEST(SioValues, TeacherValuesAndProfessionNames)
{
    // PLEC is matched letter for letter, so "kobieta" gives nothing, while STOPIEN_AWANSU ignores
    // case. An empty or unknown grade becomes 7, and PESEL, which has no values to convert, gives
    // its text back.
    const struct
    {
        const char *column, *text, *value;
    } cases[] = {
        {"PLEC", "Kobieta", "k"},
        {"PLEC", "Mężczyzna", "m"},
        {"PLEC", "kobieta", ""},
        {"PLEC", "", ""},
        {"STOPIEN_AWANSU", "stażysta", "1"},
        {"STOPIEN_AWANSU", "Kontraktowy", "2"},
        {"STOPIEN_AWANSU", "MIANOWANY", "3"},
        {"STOPIEN_AWANSU", "dyplomowany", "4"},
        {"STOPIEN_AWANSU", "", "7"},
        {"STOPIEN_AWANSU", "inny", "7"},
        {"PESEL", "Kobieta", "Kobieta"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SioFileWriter::ConvertTeacherValue(c.column, c.text), c.value) << c.column << " " << c.text;

    // Names exist for 1 to 350, and a number outside gives an empty name. The list has 351 entries
    // because entry 0 is empty, which keeps an entry's place equal to its profession's number.
    EXPECT_EQ(SioProfessionName(1), L"Korektor i stroiciel instrumentów muzycznych");
    EXPECT_EQ(SioProfessionName(350), L"Wędliniarz");
    EXPECT_EQ(SioProfessionName(0), "");
    EXPECT_EQ(SioProfessionName(351), "");
    EXPECT_EQ(SioProfessionName(-3), "");
    wxArrayString list;
    FillSioProfessionList(list);
    ASSERT_EQ(list.size(), 351u);
    EXPECT_EQ(list[0], "");
    // Two numbers share one name, so the text alone cannot give back the number; the place in the
    // list can.
    EXPECT_EQ(list[216], list[316]);
    EXPECT_EQ(list[122], L"Ogrodnik\u00A0");
    EXPECT_EQ(list[173], L"Koszykarz-plecionkarz\u00A0\u00A0\u00A0\u00A0 \u00A0");
}

// The profession choice opens with no line chosen, on the screen too: OK
// then asks for one instead of writing the first profession's figures.
TEST(SioProfessionChoice, OpensWithNoProfessionChosen)
{
    auto* dialog = new TFSioEksport(nullptr);
    ASSERT_TRUE(dialog->FillProfessions({"7", "44"}));
    dialog->Show();
    dialog->Raise();
    // The selection is read only after the dialog is up and its events are handled, since showing
    // it could still change the selection.
    test::PumpEvents(300);
    EXPECT_EQ(dialog->GetList()->GetSelection(), wxNOT_FOUND);
    dialog->GetList()->SetSelection(1);
    EXPECT_EQ(dialog->GetList()->GetSelection(), 1);
    dialog->Destroy();
    test::PumpEvents(50);
}
