// Files as the office suite writes them (tests/engine/files, made by
// make-files.py there): its .xlsx and .xls ("MS Excel 97"), counted from
// 1900 and from 1904, read with their day cells as days; and the pupils of
// each, and of its CSV with dotted days, imported as a user imports them.
#include "HandlerFixture.h"
#include "SheetFiles.h"

#include "BuildPaths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace szk::engine::test
{
namespace
{

std::string OfficeFile(const std::string& name)
{
    return std::string(SZK_SOURCE_DIR) + "/tests/engine/files/" + name;
}

class OfficeFilesTest : public HandlerFixture, public ::testing::WithParamInterface<std::string>
{
protected:
    // The rows of the file as the imports read them: the engine's sheet
    // for a spreadsheet, the lines of a text file (the header first).
    std::vector<std::vector<std::string>> Rows(const std::string& name)
    {
        std::vector<std::vector<std::string>> rows;
        if (name.ends_with(".csv"))
        {
            std::ifstream in(OfficeFile(name));
            for (std::string line; std::getline(in, line);)
                rows.push_back({line});
            return rows;
        }
        const std::string path = name.front() == '/' ? name : OfficeFile(name);
        Reply r = Send("<ARKUSZ_KALK TYP_AKCJI=\"DANE\" PLIK=\"" + path + "\" />");
        EXPECT_TRUE(r.ok()) << r.raw;
        std::vector<std::string> header;
        for (pugi::xml_node td : r.data().child("DESC").children("td"))
            header.push_back(td.child_value());
        rows.push_back(header);
        for (pugi::xml_node tr : r.data().child("TABLE").children("tr"))
        {
            std::vector<std::string> cells;
            for (pugi::xml_node td : tr.children())
                cells.push_back(td.child_value());
            rows.push_back(cells);
        }
        return rows;
    }

    static std::string Joined(const std::vector<std::string>& cells)
    {
        std::string line;
        for (std::size_t i = 0; i < cells.size(); ++i)
            line += (i ? ";" : "") + cells[i];
        return line;
    }
};

TEST_P(OfficeFilesTest, PupilsOfTheFileAreImportedWithTheirBirthDays)
{
    const std::vector<std::vector<std::string>> rows = Rows(GetParam());
    ASSERT_EQ(rows.size(), 4u);
    const std::string group = Scalar("SELECT min(ID_KATEGORIA) FROM KATEGORIA");
    for (std::size_t i = 1; i < rows.size(); ++i)
    {
        Reply r = Send("<IMPORT TYP=\"UCZEN\" FORMAT=\"0\"><NAGLOWEK>" + Joined(rows[0]) +
                       "</NAGLOWEK><LINIA>" + Joined(rows[i]) + "</LINIA><GRUPA>" + group +
                       "</GRUPA><KSIEGA>A</KSIEGA><DATA_PRZYJECIA>01.09.2024</DATA_PRZYJECIA>"
                       "<ID_OKRES>0</ID_OKRES></IMPORT>");
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(r.field("WYNIK"), "OK") << Joined(rows[i]) << ": " << r.field("OPIS");
    }
    EXPECT_EQ(
        Scalar("SELECT NAZWISKO || '|' || PESEL || '|' || DATA_URODZENIA FROM OSOBA WHERE IMIE = 'Jan'"),
        "Kowalski|05320612348|2005-12-06");
    EXPECT_EQ(Scalar("SELECT DATA_URODZENIA FROM OSOBA WHERE IMIE = 'Anna'"), "2009-01-21");
    EXPECT_EQ(Scalar("SELECT NAZWISKO || '|' || DATA_URODZENIA FROM OSOBA WHERE IMIE = 'Józef'"),
              "Łukasiewicz|1998-03-15");
}

INSTANTIATE_TEST_SUITE_P(OfficeSuite, OfficeFilesTest,
                         ::testing::Values("uczniowie.xlsx", "uczniowie.xls", "uczniowie-1904.xlsx",
                                           "uczniowie-1904.xls", "uczniowie-kropki.csv"),
                         [](const ::testing::TestParamInfo<std::string>& info)
                         {
                             std::string name;
                             for (char c : info.param)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

class OfficeSheetsTest : public OfficeFilesTest
{
};

// Every cell as the legacy format's reader gives it, whichever format and
// day count: texts whole (a PESEL keeps its zero), days, days with their
// time, times, and numbers as numbers.
TEST_F(OfficeSheetsTest, DayCellsReadAsDaysInBothFormatsAndBothDayCounts)
{
    const std::vector<std::vector<std::string>> expected = {
        {"NAZWISKO", "IMIE", "PESEL", "DATA_URODZENIA", "WPIS", "GODZINA", "KWOTA"},
        {"Kowalski", "Jan", "05320612348", "2005-12-06", "2025-09-01 08:30:00", "08:30:00", "0.1"},
        {"Nowak", "Anna", "09212145620", "2009-01-21", "2025-09-02 12:05:00", "12:05:00", "12.5"},
        {"Łukasiewicz", "Józef", "98031578911", "1998-03-15", "2025-09-03 16:45:00", "16:45:00", "1234.56"},
    };
    for (const char* name : {"uczniowie.xlsx", "uczniowie.xls", "uczniowie-1904.xlsx", "uczniowie-1904.xls"})
        EXPECT_EQ(Rows(name), expected) << name;
}

// Days typed as the office's programs write them, and the forms that read
// two ways, refused with the forms named.
TEST_F(OfficeSheetsTest, BirthDaysInEveryFormPolishProgramsWrite)
{
    const std::string group = Scalar("SELECT min(ID_KATEGORIA) FROM KATEGORIA");
    auto import = [&](const std::string& surname, const std::string& day)
    {
        return Send(
            "<IMPORT TYP=\"UCZEN\" FORMAT=\"0\"><NAGLOWEK>NAZWISKO;IMIE;DATA_URODZENIA</NAGLOWEK><LINIA>" +
            surname + ";Ola;" + day + "</LINIA><GRUPA>" + group +
            "</GRUPA><KSIEGA>A</KSIEGA><DATA_PRZYJECIA>2024-09-01</DATA_PRZYJECIA>"
            "<ID_OKRES>0</ID_OKRES></IMPORT>");
    };
    const std::pair<const char*, const char*> accepted[] = {
        {"21.01.2009", "2009-01-21"},       {"6.12.2005", "2005-12-06"},  {"1.2.2003", "2003-02-01"},
        {"21-01-2009", "2009-01-21"},       {"2009-01-21", "2009-01-21"}, {"2009-1-2", "2009-01-02"},
        {"06.12.2005 00:00", "2005-12-06"},
    };
    int n = 0;
    for (const auto& [typed, stored] : accepted)
    {
        const std::string surname = "Lis" + std::to_string(++n);
        Reply r = import(surname, typed);
        EXPECT_EQ(r.field("WYNIK"), "OK") << typed << ": " << r.field("OPIS");
        EXPECT_EQ(Scalar("SELECT DATA_URODZENIA FROM OSOBA WHERE NAZWISKO = '" + surname + "'"), stored)
            << typed;
    }
    for (const char* typed : {"06.12.05", "12/06/2005", "2005.12.06", "21.01-2009", "31.02.2009",
                              "210.1.2009", "21.01.20091", "38692"})
    {
        Reply r = import("Kot", typed);
        EXPECT_EQ(r.field("WYNIK"), "BŁĄD") << typed;
        EXPECT_EQ(r.field("OPIS"), std::string("niepoprawna data urodzenia \"") + typed +
                                       "\" (oczekiwano DD.MM.RRRR, DD-MM-RRRR lub RRRR-MM-DD)")
            << typed;
    }
}

// The number formats other suites write: the built-in day and time
// formats by number, custom codes read for their day letters outside
// quotes and brackets, and numbers that name no day left as numbers.
TEST_F(OfficeSheetsTest, NumberFormatsDecideWhatADayCellIs)
{
    const std::string styles =
        "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"[h]:mm\"/>"
        "<numFmt numFmtId=\"165\" formatCode=\"0.00&quot; dni&quot;\"/>"
        "<numFmt numFmtId=\"166\" formatCode=\"[Red][$-415]dd/mm/yyyy;@\"/>"
        "<numFmt numFmtId=\"167\" formatCode=\"mm:ss\"/><numFmt numFmtId=\"168\" formatCode=\"Standard\"/>"
        "</numFmts><cellStyleXfs count=\"1\"><xf numFmtId=\"14\"/></cellStyleXfs><cellXfs>"
        "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"22\"/><xf numFmtId=\"164\"/>"
        "<xf numFmtId=\"165\"/><xf numFmtId=\"166\"/><xf numFmtId=\"167\"/><xf numFmtId=\"168\"/>"
        "<xf numFmtId=\"20\"/></cellXfs></styleSheet>";
    const std::pair<std::string, std::string> cells[] = {
        {"<c s=\"1\"><v>38692</v></c>", "2005-12-06"},
        {"<c s=\"2\"><v>38692.5</v></c>", "2005-12-06 12:00:00"},
        {"<c s=\"3\"><v>1.5</v></c>", "36:00:00"},
        {"<c s=\"4\"><v>3</v></c>", "3"},
        {"<c s=\"5\" t=\"n\"><v>39834</v></c>", "2009-01-21"},
        {"<c s=\"6\"><v>0.0006944444</v></c>", "00:01:00"},
        {"<c s=\"7\"><v>38692</v></c>", "38692"},
        {"<c s=\"8\"><v>0.75</v></c>", "18:00:00"},
        {"<c s=\"0\"><v>38692</v></c>", "38692"},
        {"<c><v>38692</v></c>", "38692"},
        {"<c s=\"1\"><v>1</v></c>", "1900-01-01"},
        {"<c s=\"1\"><v>60</v></c>", "60"},
        {"<c s=\"1\"><v>61</v></c>", "1900-03-01"},
        {"<c s=\"1\"><v>-5</v></c>", "-5"},
        {"<c s=\"1\"><v>x</v></c>", "x"},
        {"<c s=\"99\"><v>38692</v></c>", "38692"},
        {"<c s=\"1\" t=\"str\"><v>38692</v></c>", "38692"},
        {"<c t=\"d\"><v>2005-12-06T00:00:00</v></c>", "2005-12-06"},
        {"<c t=\"d\"><v>2005-12-06T08:30:00.000</v></c>", "2005-12-06 08:30:00"},
    };
    std::string rows = "<row><c t=\"inlineStr\"><is><t>A</t></is></c></row>";
    for (const auto& [cell, shown] : cells)
        rows += "<row>" + cell + "</row>";
    char pattern[] = "/tmp/szk-formaty-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/formaty.xlsx";
    std::ofstream(path, std::ios::binary)
        << ZipFile({{"xl/worksheets/sheet1.xml", SheetXml(rows), std::nullopt},
                    {"xl/styles.xml", styles, std::nullopt}});
    const std::vector<std::vector<std::string>> read = Rows(path);
    ASSERT_EQ(read.size(), std::size(cells) + 1);
    for (std::size_t i = 0; i < std::size(cells); ++i)
        EXPECT_EQ(read[i + 1], std::vector<std::string>{cells[i].second}) << cells[i].first;
    std::filesystem::remove_all(pattern);
}

// A list written as a workbook is read back with the same rows by the
// engine, and by a reader no one here wrote (python3-openpyxl) with the
// cells typed: texts as texts (a PESEL's zero, a formula's text), days as
// day cells in the operator's form, amounts with two decimals.
TEST_F(OfficeSheetsTest, AWrittenWorkbookReadsBackWithItsTypes)
{
    if (std::system("/usr/bin/python3 -c 'import openpyxl' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3-openpyxl is not installed";
    char pattern[] = "/tmp/szk-skoroszyt-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    const std::string path = folder + "/lista.xlsx";
    auto column = [](const char* name, int type)
    { return "<COL><NAME>" + std::string(name) + "</NAME><TYPE>" + std::to_string(type) + "</TYPE></COL>"; };
    const std::string write =
        "<ARKUSZ_KALK TYP_AKCJI=\"ZAPISZ\" PLIK=\"" + path + "\"><COLS>" + column("NAZWISKO", 1) +
        column("PESEL", 1) + column("URODZONY", 1) + column("KWOTA", 7) + column("ILOSC", 3) +
        "</COLS><ROWS><ROW><TD>=HYPERLINK(\"http://evil.example/\";\"Nowak</TD><TD>05320612348</TD>"
        "<TD>2005-12-06</TD><TD>0,10</TD><TD>3</TD></ROW><ROW><TD>Łukasiewicz</TD><TD></TD>"
        "<TD>21-01-2009</TD><TD>1 234,50</TD><TD>12</TD></ROW></ROWS></ARKUSZ_KALK>";
    Reply saved = Send(write);
    ASSERT_TRUE(saved.ok()) << saved.raw;

    EXPECT_EQ(Rows(path),
              (std::vector<std::vector<std::string>>{
                  {"NAZWISKO", "PESEL", "URODZONY", "KWOTA", "ILOSC"},
                  {"=HYPERLINK(\"http://evil.example/\";\"Nowak", "05320612348", "2005-12-06", "0.1", "3"},
                  {"Łukasiewicz", "", "2009-01-21", "1234.5", "12"}}));

    // The day cells take the operator's form of days.
    for (const auto& [option, form] : {std::pair{"1", "dd-mm-yyyy"}, std::pair{"2", "yyyy-mm-dd"}})
    {
        ASSERT_TRUE(
            Send(std::string("<OPCJE TYP_AKCJI=\"ZAPIS\"><USTAWIENIA FormatDat=\"") + option + "\"/></OPCJE>")
                .ok());
        ASSERT_TRUE(Send(write).ok());
        const std::string out = folder + "/komorki.txt";
        const std::string read = "/usr/bin/python3 -c \"import openpyxl, sys\n"
                                 "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                 "with open(sys.argv[2], 'w', encoding='utf-8') as f:\n"
                                 "    for row in ws.iter_rows(min_row=2):\n"
                                 "        f.write('|'.join(c.data_type + ':' + str(c.value) + ':' + "
                                 "c.number_format for c in row) + "
                                 "'\\n')\n"
                                 "\" '" +
                                 path + "' '" + out + "'";
        ASSERT_EQ(std::system(read.c_str()), 0) << read;
        std::ifstream in(out);
        std::string cells((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(cells, "s:=HYPERLINK(\"http://evil.example/\";\"Nowak:General|s:05320612348:General|"
                         "d:2005-12-06 00:00:00:" +
                             std::string(form) +
                             "|n:0.1:#,##0.00|n:3:General\n"
                             "s:Łukasiewicz:General|n:None:General|d:2009-01-21 00:00:00:" +
                             form + "|n:1234.5:#,##0.00|n:12:General\n")
            << option;
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace szk::engine::test
