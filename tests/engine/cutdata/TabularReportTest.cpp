// Tabular report templates of the machine-data module: their documents
// checked at the save, the filter rows rebuilt into a bound condition at
// the run, and the report written into the module's reports folder.
#include "../handlers/HandlerFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace szk::engine::test
{
namespace
{

struct FilterRow
{
    // Tests fill these by position, so the order matters: connector, opening bracket, column,
    // operator, fixed value, name of an input field, closing bracket. A row compares with either
    // the fixed value or the input; the one not used stays empty.
    std::string joiner, open, field, op, constant, input, close;
};

// One pass, so nothing is escaped twice. It serves both the requests sent directly and the values
// inside the filter document.
std::string Esc(const std::string& text)
{
    std::string out;
    for (char c : text)
    {
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The three documents as the editor writes them.
std::string Columns(const std::string& table = "CUT_DATA", const std::string& first = "DATE_TIME")
{
    // Two stored columns and a third computed one, WIDTH*REPEAT_. The caption of the second holds
    // a semicolon, the separator of the report file, so that its quoting gets tested. The table
    // and the first column are parameters for the tests that need a document to be refused.
    return "<KOLUMNY>\n<KOLUMNA>\n<NAZWA_POLA>" + first +
           "</NAZWA_POLA>\n<OPIS_POLA>Data</OPIS_POLA>\n<TYP_DANYCH>11</TYP_DANYCH>\n<TYP_POLA>0</TYP_POLA>\n"
           "<SKRYPT></SKRYPT>\n<TYP_POLA_WYL>0</TYP_POLA_WYL>\n</KOLUMNA>\n"
           "<KOLUMNA>\n<NAZWA_POLA>USER_ID</NAZWA_POLA>\n<OPIS_POLA>Operator; &amp; kto</OPIS_POLA>\n"
           "<TYP_DANYCH>1</TYP_DANYCH>\n<TYP_POLA>0</TYP_POLA>\n<SKRYPT></SKRYPT>\n<TYP_POLA_WYL>0</"
           "TYP_POLA_WYL>\n"
           "</KOLUMNA>\n<KOLUMNA>\n<NAZWA_POLA>POLE</NAZWA_POLA>\n<OPIS_POLA>Pole</OPIS_POLA>\n"
           "<TYP_DANYCH>0</TYP_DANYCH>\n<TYP_POLA>1</TYP_POLA>\n<SKRYPT>WIDTH*REPEAT_</SKRYPT>\n"
           "<TYP_POLA_WYL>4</TYP_POLA_WYL>\n</KOLUMNA>\n<TABELA><NAZWA>" +
           table + "</NAZWA></TABELA>\n</KOLUMNY>\n";
}

// Builds the input fields a run may fill in, all optional texts without a default. An empty list
// gives a valid document with no input.
std::string Fields(const std::vector<std::string>& names)
{
    std::string out = "<POLA>\n";
    for (const std::string& n : names)
        out += "<POLE><NAZWA>" + n + "</NAZWA>\n<OPIS>Opis " + n +
               "</OPIS>\n<TYP>TEKST</TYP>\n<OPCJE>\n</OPCJE>\n<MASKA></MASKA>\n<WYMAGANE>N</WYMAGANE>\n"
               "<DOMYSLNIE></DOMYSLNIE>\n<SZEROKOSC>0</SZEROKOSC>\n<WYSOKOSC>0</WYSOKOSC>\n"
               "<IL_ZNAKOW>0</IL_ZNAKOW>\n</POLE>\n";
    return out + "</POLA>\n";
}

// Operator, constant and SQL text are escaped because tests put angle brackets and quotes in them;
// the other parts go in as they are. FILTR_SQL is written even when empty.
std::string Filter(const std::vector<FilterRow>& rows, const std::string& sql = "")
{
    std::string out = "<FILTR>\n";
    for (const FilterRow& r : rows)
        out += "<FILTR_POZ><LACZNIK>" + r.joiner + "</LACZNIK>\n<NAWIAS_W>" + r.open + "</NAWIAS_W>\n<POLE>" +
               r.field + "</POLE>\n<WARUNEK>" + Esc(r.op) + "</WARUNEK>\n<WARTOSC_STALA>" + Esc(r.constant) +
               "</WARTOSC_STALA>\n<WARTOSC_POLE>" + r.input + "</WARTOSC_POLE>\n<NAWIAS_Z>" + r.close +
               "</NAWIAS_Z>\n</FILTR_POZ>\n";
    return out + "<FILTR_SQL>" + Esc(sql) + "</FILTR_SQL>\n</FILTR>\n";
}

// A CDATA section ends at the first closing sequence, so one inside the text is swapped for a
// marker. Values of a filter row have had their angle bracket escaped by then and no longer
// contain that sequence.
std::string Cdata(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text.compare(i, 3, "]]>") == 0)
        {
            out += "<-CEND->";
            // Together with the loop's own step this passes over all three characters of the
            // sequence.
            i += 2;
        }
        else
            out += text[i];
    }
    return "<![CDATA[" + out + "]]>";
}

// The three documents travel as text inside the request, each in its own CDATA section. The
// element names POLA and FILTR occur twice, once in the request and once as the root of the
// document within.
std::string SaveCommand(const std::string& head, const std::string& columns, const std::string& fields,
                        const std::string& filter)
{
    return "<WZORZEC TYP_AKCJI=\"ZAPIS\">" + head + "<TEKST>" + Cdata(columns) + "</TEKST><POLA>" +
           Cdata(fields) + "</POLA><FILTR>" + Cdata(filter) + "</FILTR></WZORZEC>";
}

std::string NewHead(const std::string& kind = "t.dane_maszynowe", const std::string& format = "6")
{
    return "<WZORZEC_NOWY NAZWA=\"" + kind + "\" OPIS=\"Cięcia &amp; materiały\" FORMAT=\"" + format +
           "\"  UST_UZYT_BLOKUJ=\"0\" ML=\"20\" MP=\"20\" MG=\"20\" MD=\"20\" ILOSCKOP=\"1\" PAPID=\"7\" />";
}

// Opened as binary so that the byte order mark and the carriage returns reach the comparison
// untouched. A file that can't be opened gives an empty text.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

class TabularReportTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // A writable array and not a string literal, since mkdtemp puts the name it made in place
        // of the X characters. Each test gets a folder of its own.
        char pattern[] = "/tmp/szk-raporty-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // Five lines that the expected results below are worked out from: widths 2.5, 1.5, 3, 4
        // and 1, repeats 3, 1, 2, 5 and 1. Blacha is spelled with a capital and a small letter for
        // the checks on case, and one material looks like SQL.
        const char* lines[] = {
            "2024-03-01 08:00:00;Blacha;2,5;3;jan",    "2024-03-01 09:00:00;blacha;1,5;1;ewa",
            "2024-03-02 10:00:00;Sklejka;3;2;jan",     "2024-03-03 10:00:00;Żelazo;4;5;ola",
            "2024-03-04 11:00:00;x\" OR 1=1 --;1;1;x",
        };
        for (const char* line : lines)
        {
            Reply r = Send("<CUT_DATA TYP_AKCJI=\"IMPORT\"><NAGLOWEK>DATE_TIME;MATERIAL;WIDTH;REPEAT;USER_ID"
                           "</NAGLOWEK><LINIA>" +
                           Esc(line) + "</LINIA></CUT_DATA>");
            ASSERT_EQ(r.field("WYNIK"), "OK") << r.raw;
        }
        SetReportsFolder(folder);
    }

    void TearDown() override
    {
        // The error code form doesn't throw when the folder can't be removed, so the fixture's own
        // clean-up still runs.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        HandlerFixture::TearDown();
    }

    static void SetReportsFolder(const std::string& path)
    {
        // A failed ASSERT leaves only this helper and not the test that called it, which goes on
        // with the failure recorded.
        ASSERT_TRUE(Send("<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"FOLDER_RAPORTY\" "
                         "WARTOSC_TEKST=\"" +
                         Esc(path) + "\"/></PARAMETRY_ZAPISZ>")
                        .ok());
    }

    // Returns the new template's id, or an empty text when the save is refused, with the failure
    // already recorded. By default the template has one input called MAT, which a filter row may
    // name.
    static std::string Save(const std::vector<FilterRow>& rows,
                            const std::vector<std::string>& inputs = {"MAT"}, const std::string& sql = "")
    {
        Reply r = Send(SaveCommand(NewHead(), Columns(), Fields(inputs), Filter(rows, sql)));
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? std::to_string(r.id()) : std::string();
    }

    // The run's answer names the file; its rows (without the header line).
    std::vector<std::string> Run(const std::string& id, const std::string& values = "")
    {
        Reply r = Send("<WZORZEC TYP_AKCJI=\"WYDRUK\" ID_WZORZEC=\"" + id + "\"><POLA>" + values +
                       "</POLA></WZORZEC>");
        EXPECT_TRUE(r.ok()) << r.raw;
        const std::string desc = r.desc();
        // The path is taken from the start of the folder's name to the end of the description, so
        // the message has to end with the file name.
        const std::size_t at = desc.find(folder + "/");
        EXPECT_NE(at, std::string::npos) << desc;
        if (at == std::string::npos)
            return {};
        const std::string text = ReadFile(desc.substr(at));
        // The report is deleted once it is read, so a test that needs the file itself has to send
        // the run command on its own.
        std::filesystem::remove(desc.substr(at));
        std::vector<std::string> rows;
        std::istringstream in(text);
        std::string line;
        // Drops the line of captions, and the byte order mark with it.
        std::getline(in, line);
        // getline cuts at the line feed and leaves the carriage return at the end of each row,
        // which is the one character taken off here.
        while (std::getline(in, line))
            rows.push_back(line.substr(0, line.size() - 1));
        return rows;
    }

    std::string folder;
};

TEST_F(TabularReportTest, ATemplateIsSavedReadAndRunIntoTheReportsFolder)
{
    // The filter compares MATERIAL with the input MAT. The SQL text passed last would let every
    // row through if a run used it, so the two rows expected below show that it doesn't.
    const std::string id = Save({{"", "", "MATERIAL", "=", "", "MAT", ""}}, {"MAT"}, "1=1) OR (1=1");
    Reply read = Send("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"" + id + "\"/>");
    ASSERT_TRUE(read.ok()) << read.raw;
    EXPECT_EQ(read.field("FORMAT"), "6");
    EXPECT_EQ(read.field("PAPID"), "7");
    EXPECT_EQ(read.field("OPIS"), "Cięcia & materiały");
    EXPECT_NE(read.field("FILTR").find("<POLE>MATERIAL</POLE>"), std::string::npos);
    EXPECT_EQ(
        Column(Send("<WZORZEC TYP_AKCJI=\"LISTA\" NAZWA=\"t.dane_maszynowe\" STATUS=\"1\"/>"), "ID_WZORZEC"),
        (std::vector<std::string>{id}));

    // Only the matching rows, the text compared in upper case; the stored
    // FILTR_SQL plays no part; the header carries the captions.
    Reply r = Send("<WZORZEC TYP_AKCJI=\"WYDRUK\" ID_WZORZEC=\"" + id +
                   "\"><POLA><POLE NAZWA=\"MAT\" WARTOSC=\"blacha\"/></POLA></WZORZEC>");
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string path = r.desc().substr(r.desc().find(folder + "/"));
    // The file starts with the UTF-8 byte order mark, and the caption with a semicolon is quoted.
    // The third column is computed: 2.5 times 3 gives 7.5, and 1.5 times 1 gives 1.5. Both
    // spellings of Blacha match the small-letter input.
    EXPECT_EQ(ReadFile(path), "\xEF\xBB\xBF"
                              "Data;\"Operator; & kto\";Pole\r\n"
                              "2024-03-01 08:00:00;jan;7.5\r\n"
                              "2024-03-01 09:00:00;ewa;1.5\r\n");
    // A second run gets a file of its own.
    EXPECT_EQ(Run(id, "<POLE NAZWA=\"MAT\" WARTOSC=\"żelazo\"/>"),
              (std::vector<std::string>{"2024-03-03 10:00:00;ola;20"}));
    // Run deletes the file it has read. Had the second run written to the first one's path, this
    // file would be gone.
    EXPECT_TRUE(std::filesystem::exists(path));
}

// Imported machine values that a spreadsheet would run as formulas reach
// the report's CSV as texts.
TEST_F(TabularReportTest, FormulaStartsOfImportedValuesReachTheFileAsTexts)
{
    // The four lines differ only in the user, which is enough for all of them to be stored as
    // lines of their own.
    for (const char* user : {"=cmd|' /C calc'!A0", "+1+1", "@SUM(1)", "-2+3"})
    {
        Reply r = Send("<CUT_DATA TYP_AKCJI=\"IMPORT\"><NAGLOWEK>DATE_TIME;MATERIAL;WIDTH;REPEAT;USER_ID"
                       "</NAGLOWEK><LINIA>2024-03-05 10:00:00;Szkło;1;1;" +
                       Esc(user) + "</LINIA></CUT_DATA>");
        ASSERT_EQ(r.field("WYNIK"), "OK") << r.raw;
    }
    const std::string id = Save({{"", "", "MATERIAL", "=", "", "MAT", ""}}, {"MAT"});
    // Each value comes out with an apostrophe in front. The computed column, 1 times 1, is written
    // as a bare 1.
    EXPECT_EQ(
        Run(id, "<POLE NAZWA=\"MAT\" WARTOSC=\"szkło\"/>"),
        (std::vector<std::string>{"2024-03-05 10:00:00;'=cmd|' /C calc'!A0;1", "2024-03-05 10:00:00;'+1+1;1",
                                  "2024-03-05 10:00:00;'@SUM(1);1", "2024-03-05 10:00:00;'-2+3;1"}));
}

TEST_F(TabularReportTest, FilterRowsBecomeABoundCondition)
{
    // Worked through: in the brackets case blacha or a width from 4 picks jan, ewa and ola, and
    // the last row drops ewa; without brackets ewa would stay, since AND binds tighter than OR. A
    // bare day matches both times of 1 March. An empty number compares as 0, which no repeat
    // equals. A row without a field is skipped, and the connector that follows it is skipped too.
    const struct
    {
        const char* name;
        std::vector<FilterRow> rows;
        std::string values;
        std::vector<std::string> users;
    } cases[] = {
        {"pattern", {{"", "", "MATERIAL", "zgodne z", "bl*", "", ""}}, "", {"jan", "ewa"}},
        {"not empty",
         {{"", "", "MATERIAL", "niezgodne z", "*", "", ""}},
         "",
         {"jan", "ewa", "jan", "ola", "x"}},
        {"number", {{"", "", "WIDTH", ">", "2,4", "", ""}}, "", {"jan", "jan", "ola"}},
        {"empty number is 0", {{"", "", "REPEAT_", "=", "", "", ""}}, "", {}},
        {"a day", {{"", "", "DATE_TIME", "=", "2024-03-01", "", ""}}, "", {"jan", "ewa"}},
        {"day from input",
         {{"", "", "DATE_TIME", ">=", "", "MAT", ""}},
         "<POLE NAZWA=\"MAT\" WARTOSC=\"2024-03-03\"/>",
         {"ola", "x"}},
        {"brackets",
         {{"", "(", "MATERIAL", "=", "blacha", "", ""},
          {"lub", "", "WIDTH", ">=", "4", "", ")"},
          {"i", "", "USER_ID", "<>", "ewa", "", ""}},
         "",
         {"jan", "ola"}},
        {"connector before the first field",
         {{"", "", "", "=", "", "", ""}, {"lub", "", "MATERIAL", "=", "sklejka", "", ""}},
         "",
         {"jan"}},
        {"injection is a value", {{"", "", "MATERIAL", "=", "X\" OR 1=1 --", "", ""}}, "", {"x"}},
        {"quote and CDATA end", {{"", "", "USER_ID", "=", "' OR '1'='1 ]]>", "", ""}}, "", {}},
        {"injection through the input",
         {{"", "", "USER_ID", "=", "", "MAT", ""}},
         "<POLE NAZWA=\"MAT\" WARTOSC=\"x' OR 'a'='a\"/>",
         {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string id = Save(c.rows);
        std::vector<std::string> users;
        // The date and time take 19 characters and the separator one, so the user starts at
        // position 20 and runs to the next semicolon. The users identify the rows that came
        // through the filter, in order.
        for (const std::string& row : Run(id, c.values))
            users.push_back(row.substr(20, row.find(';', 20) - 20));
        EXPECT_EQ(users, c.users);
    }
}

TEST_F(TabularReportTest, DocumentsOutsideTheRulesAreRefused)
{
    const std::string fields = Fields({"MAT"});
    // Each command departs from an acceptable document in one point, so its refusal can be put
    // down to that point. The plain document without filter rows is accepted by the Save further
    // down.
    const struct
    {
        const char* name;
        std::string command;
    } cases[] = {
        {"another table", SaveCommand(NewHead(), Columns("OPERATOR"), fields, Filter({}))},
        {"unknown column", SaveCommand(NewHead(), Columns("CUT_DATA", "HASLO"), fields, Filter({}))},
        {"the kind in another format",
         SaveCommand(NewHead("t.dane_maszynowe", "1"), Columns(), fields, Filter({}))},
        {"seven rows",
         SaveCommand(NewHead(), Columns(), fields,
                     Filter(std::vector<FilterRow>(7, {"i", "", "MATERIAL", "=", "a", "", ""})))},
        {"open bracket",
         SaveCommand(NewHead(), Columns(), fields, Filter({{"", "(", "MATERIAL", "=", "a", "", ""}}))},
        {"unknown input",
         SaveCommand(NewHead(), Columns(), fields, Filter({{"", "", "MATERIAL", "=", "", "X", ""}}))},
        {"unknown operator",
         SaveCommand(NewHead(), Columns(), fields, Filter({{"", "", "MATERIAL", "; DROP", "a", "", ""}}))},
        {"filter field",
         SaveCommand(NewHead(), Columns(), fields, Filter({{"", "", "ID_CUT_DATA", "=", "1", "", ""}}))},
        {"bad input name", SaveCommand(NewHead(), Columns(), Fields({"A B"}), Filter({}))},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Send(c.command).ok());
    }
    // Counts after all the refusals: none of them may have left a half-saved template behind.
    EXPECT_EQ(Scalar("SELECT count(*) FROM WZORZEC WHERE FORMAT = 6"), "0");

    // The bulk update leaves a tabular template alone.
    const std::string id = Save({});
    EXPECT_FALSE(Send("<WZORZEC TYP_AKCJI=\"AKTUALIZUJ\" FORMAT=\"1\"><TEKST><![CDATA[x]]></TEKST><WZORZEC "
                      "ID_WZORZEC=\"" +
                      id + "\"/></WZORZEC>")
                     .ok());
    // An edit is checked against what it will store.
    const std::string counter = Scalar("SELECT ZMIANA_NR FROM WZORZEC WHERE ID_WZORZEC = " + id);
    // The beginning of an edit, up to the opened text element; each use below adds the columns and
    // closes it. The counter is read once and fixed in the text.
    const std::string edit = "<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_EDYTUJ ID_WZORZEC=\"" + id +
                             "\" ZMIANA_NR=\"" + counter + "\" OPIS=\"x\"/><TEKST>";
    EXPECT_EQ(Send(edit + Cdata(Columns("KLIENT")) + "</TEKST></WZORZEC>").desc(),
              "Raport tabelaryczny może czytać tylko tabelę CUT_DATA");
    // The same counter is still good because the refused edit before it stored nothing. This
    // accepted one moves it on, which makes the next sending stale.
    EXPECT_TRUE(Send(edit + Cdata(Columns()) + "</TEKST></WZORZEC>").ok());
    // Another workstation's save with the old counter is refused.
    EXPECT_FALSE(Send(edit + Cdata(Columns()) + "</TEKST></WZORZEC>").ok());
}

TEST_F(TabularReportTest, TheReportsFolderMustBeSet)
{
    const std::string id = Save({});
    SetReportsFolder("");
    Reply unset = Send("<WZORZEC TYP_AKCJI=\"WYDRUK\" ID_WZORZEC=\"" + id + "\"><POLA/></WZORZEC>");
    EXPECT_EQ(unset.desc(), "Nie ustawiono folderu raportów (Dane maszynowe, Foldery)");
    // A path inside the test's own folder that nothing creates. An unset folder and a missing one
    // get different messages, and the second names the path.
    SetReportsFolder(folder + "/brak");
    EXPECT_EQ(Send("<WZORZEC TYP_AKCJI=\"WYDRUK\" ID_WZORZEC=\"" + id + "\"><POLA/></WZORZEC>").desc(),
              "Folder raportów nie istnieje: " + folder + "/brak");
}

TEST_F(TabularReportTest, TheReportsRightWritesAndRunsOnlyItsOwnKind)
{
    // Saved before rights control is switched on, so the operator with the reports' right later
    // runs a template he didn't write himself.
    const std::string id = Save({});
    SwitchRightsControlOn();
    AddOperator("raporty", "haslo");
    SaveOwnRights(AddOperator("inny", "haslo"), {});
    // The operator's id is looked up by name because the value AddOperator returned for him wasn't
    // kept. Both sets of rights have to be saved before the first log-in below, while the
    // administrator is still at work.
    SaveOwnRights(std::stoll(Scalar("SELECT ID_OPERATOR FROM OPERATOR WHERE USER_NAME = 'raporty'")), {2407});
    ASSERT_TRUE(LogIn("raporty", "haslo").ok());
    EXPECT_TRUE(Send("<WZORZEC TYP_AKCJI=\"LISTA\" NAZWA=\"t.dane_maszynowe\" STATUS=\"1\"/>").ok());
    EXPECT_TRUE(Send(SaveCommand(NewHead(), Columns(), Fields({}), Filter({}))).ok());
    // No filter rows, so all five imported lines come through.
    EXPECT_EQ(Run(id).size(), 5u);
    // A template of another kind and format. The right to tabular reports doesn't cover it,
    // although the command is the same one that has just been accepted.
    const std::string other =
        "<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.uczen\" OPIS=\"x\" FORMAT=\"1\"/>"
        "<TEKST><![CDATA[x]]></TEKST></WZORZEC>";
    EXPECT_EQ(Send(other).desc(), "Brak uprawnień do wykonania tej operacji");

    ASSERT_TRUE(LogIn("inny", "haslo").ok());
    // The operator without rights may not list, read, run or write this kind. The id belongs to an
    // existing template, so the refusal isn't about a missing record.
    const std::string refused[] = {
        "<WZORZEC TYP_AKCJI=\"LISTA\" NAZWA=\"t.dane_maszynowe\" STATUS=\"1\"/>",
        "<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"" + id + "\"/>",
        "<WZORZEC TYP_AKCJI=\"WYDRUK\" ID_WZORZEC=\"" + id + "\"><POLA/></WZORZEC>",
        SaveCommand(NewHead(), Columns(), Fields({}), Filter({})),
    };
    for (const std::string& command : refused)
    {
        SCOPED_TRACE(command);
        EXPECT_EQ(Send(command).desc(), "Brak uprawnień do wykonania tej operacji");
    }
}

} // namespace szk::engine::test
