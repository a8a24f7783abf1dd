// CUT_DATA: a cutting machine's log taken in line by line against its
// header; the machine-data module's parameter groups.
#include "../handlers/HandlerFixture.h"

#include "cutdata/CutDataLine.h"

namespace szk::engine::test
{
namespace
{

// Goes over the source text once, character by character, so the ampersand that opens a written
// entity is never escaped again. Apostrophes, carriage returns and the bytes of Polish letters
// pass through unchanged; in UTF-8 a multi-byte letter holds no byte equal to one of the four
// characters handled here.
std::string Escaped(const std::string& text)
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

} // namespace

TEST(CutDataLineTest, SplitsByTheHeadersSeparatorWithQuotedFields)
{
    // A refused line has an empty field list in the table because only its return value is
    // compared. The two refused cases are a quote that is never closed and text that follows a
    // closing quote.
    const struct
    {
        const char* line;
        char separator;
        std::vector<std::string> fields;
        bool ok;
    } cases[] = {
        {"a;b;c", ';', {"a", "b", "c"}, true},
        {" a ; b ;", ';', {"a", "b", ""}, true},
        {"\"x;y\";\"say \"\"hi\"\"\"", ';', {"x;y", "say \"hi\""}, true},
        {"a,b\r", ',', {"a", "b"}, true},
        {"\"open;b", ';', {}, false},
        {"\"a\"x;b", ';', {}, false},
        {"", ';', {""}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        // Declared inside the loop so that the fields of an earlier line can't take part in the
        // comparison for this one.
        std::vector<std::string> fields;
        EXPECT_EQ(SplitCutDataLine(c.line, c.separator, fields), c.ok);
        if (c.ok)
            EXPECT_EQ(fields, c.fields);
    }
    // The choice goes by rank and not by position: the semicolon wins although the comma stands
    // first, and a tab wins over a comma. A header of a single field holds no separator at all and
    // falls back to the semicolon.
    EXPECT_EQ(CutDataSeparator("A,B;C"), ';');
    EXPECT_EQ(CutDataSeparator("A\tB,C"), '\t');
    EXPECT_EQ(CutDataSeparator("A,B"), ',');
    EXPECT_EQ(CutDataSeparator("A"), ';');
}

TEST(CutDataLineTest, DatesAndNumbersAreTyped)
{
    // Accepted spellings all come out in one form, year first and with seconds, so 01-03-2024
    // 07:05 gives 2024-03-01 07:05:00 and a bare date gets midnight. The calendar is checked too:
    // 29 February passes in 2024 and is refused in 2023. A two-digit year, the hour 24 and text
    // after the time are refused.
    const struct
    {
        const char* text;
        const char* iso; // nullptr: refused
    } dates[] = {
        {"2024-03-01 12:34:56", "2024-03-01 12:34:56"},
        {"2024/03/01 12:34", "2024-03-01 12:34:00"},
        {"01.03.2024", "2024-03-01 00:00:00"},
        {"2024-03-01T07:05:09", "2024-03-01 07:05:09"},
        {"2023-02-29", nullptr},
        {"2024-02-29", "2024-02-29 00:00:00"},
        {"2024-13-01", nullptr},
        {"2024-03-01 24:00", nullptr},
        {"1.3.2024", "2024-03-01 00:00:00"},
        {"01-03-2024 07:05", "2024-03-01 07:05:00"},
        {"1.3.24", nullptr},
        {"31.02.2024", nullptr},
        {"2024-03-01 12:34:56'); --", nullptr},
    };
    for (const auto& d : dates)
    {
        SCOPED_TRACE(d.text);
        auto iso = CutDataDateTime(d.text);
        // Must be an ASSERT: the comparison below dereferences the optional, which is undefined
        // when it is empty.
        ASSERT_EQ(iso.has_value(), d.iso != nullptr);
        if (d.iso)
            EXPECT_EQ(*iso, d.iso);
    }
    const CutDataColumn& width = *FindCutDataColumn("width");
    // Comparing doubles for equality holds here because 2.5 is exactly representable in binary.
    EXPECT_EQ(std::get<double>(*TypeCutDataValue(width, "2,5")), 2.5);
    EXPECT_EQ(std::get<double>(*TypeCutDataValue(width, "2.5")), 2.5);
    // Two kinds of nothing are told apart: an empty optional means the text was refused, while an
    // optional holding monostate, as for the blank below, means the text was accepted and there is
    // no value.
    EXPECT_FALSE(TypeCutDataValue(width, "2.5x"));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*TypeCutDataValue(width, " ")));
    // The lookup ignores case and outer spaces, and a log may say REPEAT although the column is
    // called REPEAT_. This one is a whole-number column, so 1,5 is refused here although a decimal
    // comma is fine for the width.
    const CutDataColumn& repeat = *FindCutDataColumn(" Repeat ");
    EXPECT_STREQ(repeat.name, "REPEAT_");
    EXPECT_FALSE(TypeCutDataValue(repeat, "1,5"));
    EXPECT_EQ(std::get<std::int64_t>(*TypeCutDataValue(repeat, "7")), 7);
    // The record's own key isn't a column a log may fill, so looking it up gives a null pointer
    // like an unknown name does.
    EXPECT_EQ(FindCutDataColumn("ID_CUT_DATA"), nullptr);
    EXPECT_EQ(CutDataColumns().size(), 23u);
}

class CutDataImportTest : public HandlerFixture
{
protected:
    // Both texts are escaped, since a raw angle bracket in a material name would otherwise be read
    // as the start of an element. No separator is sent beside them: it has to be found from the
    // header.
    static Reply Import(const std::string& header, const std::string& line)
    {
        return Send("<CUT_DATA TYP_AKCJI=\"IMPORT\"><NAGLOWEK>" + Escaped(header) + "</NAGLOWEK><LINIA>" +
                    Escaped(line) + "</LINIA></CUT_DATA>");
    }
};

TEST_F(CutDataImportTest, ALogIsTakenLineByLineAndRefusalsNameTheirCause)
{
    const std::string header = "DATE_TIME;MATERIAL;WIDTH;REPEAT;USER_ID";
    // Each line is sent under the same five-field header. The three accepted ones cover a decimal
    // comma with a trailing carriage return, a quoted separator with an empty number, and quotes
    // inside a field. The count in a refusal is inflected in Polish: 1 pole, 3 pola, 6 pól.
    const struct
    {
        const char* line;
        const char* result;
        const char* description;
    } lines[] = {
        {"2024-03-01 08:00:00;Blacha & <stal>;2,5;3;jan\r", "OK", "Zaimportowano"},
        {"01.03.2024 09:15;\"Sklejka; 5 mm\";1.25;;ewa", "OK", "Zaimportowano"},
        {"2024-03-01 10:00:00;Filc;3", "BŁĄD", "Linia ma 3 pola, nagłówek 5"},
        {"2024-03-01 10:00:00;Filc;3;1;a;b", "BŁĄD", "Linia ma 6 pól, nagłówek 5"},
        {"2024-03-01 10:00:00", "BŁĄD", "Linia ma 1 pole, nagłówek 5"},
        {"2024-02-30 10:00:00;Filc;3;1;a", "BŁĄD", "Niepoprawna wartość pola DATE_TIME: 2024-02-30 10:00:00"},
        {"2024-03-01;Filc;abc;1;a", "BŁĄD", "Niepoprawna wartość pola WIDTH: abc"},
        {"2024-03-01;x\" OR 1=1 --;1;1;\"'); DROP TABLE CUT_DATA; --\"", "OK", "Zaimportowano"},
        {"2024-03-01;\" OR 1=1 --;1;1;a", "BŁĄD", "Niezamknięty cudzysłów w linii"},
    };
    for (const auto& l : lines)
    {
        SCOPED_TRACE(l.line);
        Reply r = Import(header, l.line);
        // Holds for refused lines as well: a bad line is an answered request whose WYNIK carries
        // the refusal, so ok() alone doesn't tell whether the line was stored.
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(r.field("WYNIK"), l.result);
        EXPECT_EQ(r.field("OPIS"), l.description);
    }
    // Three of the nine lines are marked OK, so a larger count would mean that a refused line left
    // a record behind.
    EXPECT_EQ(Scalar("SELECT count(*) FROM CUT_DATA"), "3");
    EXPECT_EQ(Scalar("SELECT MATERIAL || '|' || WIDTH || '|' || REPEAT_ || '|' || USER_ID FROM CUT_DATA "
                     "WHERE DATE_TIME = '2024-03-01 08:00:00'"),
              "Blacha & <stal>|2.5|3|jan");
    // In SQL a concatenation with NULL gives NULL, so coalesce is needed to see the row at all.
    // The -1 shows that the empty REPEAT was stored as NULL and not as 0.
    EXPECT_EQ(Scalar("SELECT MATERIAL || '|' || WIDTH || '|' || coalesce(REPEAT_, -1) FROM CUT_DATA "
                     "WHERE DATE_TIME = '2024-03-01 09:15:00'"),
              "Sklejka; 5 mm|1.25|-1");
    // A quote in the middle of an unquoted field is kept as a plain character, while the quoted
    // last field keeps its own semicolon. Both texts come back whole, as values.
    EXPECT_EQ(Scalar("SELECT USER_ID FROM CUT_DATA WHERE MATERIAL = 'x\" OR 1=1 --'"),
              "'); DROP TABLE CUT_DATA; --");

    // The line comes back as sent; an unknown header name refuses every line, naming it.
    Reply unknown = Import("DATE_TIME;KOLOR", "2024-03-01;czerwony");
    EXPECT_EQ(unknown.field("WYNIK"), "BŁĄD");
    EXPECT_EQ(unknown.field("OPIS"), "Nieznana nazwa pola w nagłówku: KOLOR");
    EXPECT_EQ(unknown.field("DANE"), "2024-03-01;czerwony");
    EXPECT_EQ(Import("MATERIAL;ID_CUT_DATA", "a;1").field("OPIS"),
              "Nieznana nazwa pola w nagłówku: ID_CUT_DATA");
    // Header names are compared without regard to case, so the second spelling counts as a repeat
    // of the first, and the message quotes it as it was sent.
    EXPECT_EQ(Import("MATERIAL;material", "a;b").field("OPIS"), "Pole powtórzone w nagłówku: material");
    // A tab-separated log, and a comma one with a decimal point.
    EXPECT_EQ(Import("MATERIAL\tNUM_OPSTOPS", "Tektura\t4").field("WYNIK"), "OK");
    // With a comma as the separator the decimal sign has to be a point: 12,75 would split into two
    // fields and give the line three against the header's two.
    EXPECT_EQ(Import("MATERIAL,CUT_TIME", "Karton,12.75").field("WYNIK"), "OK");
    EXPECT_EQ(Scalar("SELECT CUT_TIME FROM CUT_DATA WHERE MATERIAL = 'Karton'"), "12.75");
    // A request without a header fails as a whole, unlike a bad line, which gets an ok reply with
    // its own result.
    EXPECT_FALSE(Send("<CUT_DATA TYP_AKCJI=\"IMPORT\"><LINIA>a</LINIA></CUT_DATA>").ok());
}

// A log imported again, whole or after a run ended part-way, stores each
// line once: a line is known by its typed values, whatever their spelling or
// the order of the header's fields.
TEST_F(CutDataImportTest, ALogImportedAgainStoresItsLinesOnce)
{
    const std::string header = "DATE_TIME;FILE_NAME;MATERIAL;WIDTH;REPEAT";
    std::vector<std::string> log;
    // The minute runs from 00 to 29, so these thirty lines are all different. For example i = 7
    // gives 08:07, zlecenie1.cut and a repeat of 1.
    for (int i = 0; i < 30; ++i)
        log.push_back("2024-03-01 08:" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ":00;zlecenie" +
                      std::to_string(i % 3) + ".cut;Blacha;2,5;" + std::to_string(i % 2));
    // One more line twice within the file, and an honest twin differing in one field.
    log.push_back("2024-03-01 09:00:00;z.cut;Filc;1;1");
    log.push_back("2024-03-01 09:00:00;z.cut;Filc;1;1");
    log.push_back("2024-03-01 09:00:00;z.cut;Filc;1;2");
    // Imports the first so many lines of the log and counts the replies by NOWA: 1 for a line
    // stored now, 0 for one already known. Both are answered OK, so a caller can tell them apart
    // only by NOWA and the description.
    auto run = [&](std::size_t lines)
    {
        std::pair<int, int> counts{0, 0}; // new, known
        for (std::size_t i = 0; i < lines; ++i)
        {
            Reply r = Import(header, log[i]);
            EXPECT_EQ(r.field("WYNIK"), "OK") << log[i] << ": " << r.raw;
            (r.field("NOWA") == "1" ? counts.first : counts.second)++;
            if (r.field("NOWA") == "0")
                EXPECT_EQ(r.field("OPIS"), "Linia zaimportowana wcześniej");
        }
        return counts;
    };
    // A run ended after line 14, then the whole file, then the whole file again.
    EXPECT_EQ(run(14), std::make_pair(14, 0));
    // The log has 33 lines. Known are the 14 of the first run and the second copy of the 09:00
    // line, 15 together; new are the other 16 generated lines, the first 09:00 line and its twin
    // with a repeat of 2, which makes 18.
    EXPECT_EQ(run(log.size()), std::make_pair(18, 15));
    EXPECT_EQ(run(log.size()), std::make_pair(0, 33));
    // Thirty generated lines and two different ones at 09:00; the exact copy adds no record.
    EXPECT_EQ(Scalar("SELECT count(*) FROM CUT_DATA"), "32");
    // The same line spelled otherwise: another date form, decimal point,
    // fields in another order.
    EXPECT_EQ(
        Import("REPEAT;WIDTH;MATERIAL;FILE_NAME;DATE_TIME", "1;2.5;Blacha;zlecenie1.cut;01.03.2024 08:01")
            .field("NOWA"),
        "0");
    // Equal to the stored 08:01 line except for the width, 2.51 against 2.5, which is enough to
    // make it a new line.
    EXPECT_EQ(Import(header, "2024-03-01 08:01:00;zlecenie1.cut;Blacha;2,51;1").field("NOWA"), "1");
}

TEST_F(CutDataImportTest, TheFieldDictionaryNamesTheColumnsWithTheirTypes)
{
    Reply r = Send("<CUT_DATA TYP_AKCJI=\"POLA\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::vector<std::string> names = Column(r, "NAZWA");
    // An ASSERT, because the checks below index the list up to place 22.
    ASSERT_EQ(names.size(), 23u);
    EXPECT_EQ(names[0], "DATE_TIME");
    // The dictionary gives the column's stored name, with its underscore, and not the REPEAT a log
    // header may use. The type codes below are read by the same places, so 11 belongs to DATE_TIME
    // and 3 to REPEAT_.
    EXPECT_EQ(names[5], "REPEAT_");
    EXPECT_EQ(names[22], "USER_ID");
    const std::vector<std::string> types = Column(r, "TYP_DANYCH");
    EXPECT_EQ(types[0], "11");
    EXPECT_EQ(types[3], "1");
    EXPECT_EQ(types[4], "7");
    EXPECT_EQ(types[5], "3");
}

TEST_F(CutDataImportTest, TheModulesParameterGroupsAreKept)
{
    // An empty group still answers its columns.
    Reply empty = Send("<PARAMETR_LISTA GRUPA=\"TABELA\" KOLEJNOSC=\"ID_WLASNE\"/>");
    ASSERT_TRUE(empty.ok()) << empty.raw;
    EXPECT_EQ(empty.rows(), 0);
    // With no rows there is no field to read, so the column name is looked for in the raw reply.
    EXPECT_NE(empty.raw.find("WARTOSC_INT"), std::string::npos) << empty.raw;

    // The field settings: the group replaced whole, in the order sent.
    const std::string save =
        "<GRUPA_SKASUJ GRUPA=\"TABELA\"/>"
        "<PARAMETR_ZAPISZ ID_PARAMETR=\"0\" GRUPA=\"TABELA\" ID_WLASNE=\"1\" "
        "NAZWA=\"MATERIAL\" OPIS=\"Materiał &amp; &quot;typ&quot;\" WARTOSC_INT=\"90\" "
        "OPCJE=\"1\"/><PARAMETR_ZAPISZ ID_PARAMETR=\"0\" GRUPA=\"TABELA\" ID_WLASNE=\"2\" "
        "NAZWA=\"DATE_TIME\" OPIS=\"Czas\" WARTOSC_INT=\"120\" OPCJE=\"0\"/>";
    // The window's save names the group's counter as it read it.
    const auto under = [](const std::string& elements)
    {
        // The counter is read each time the lambda is called, so a command built just before
        // sending carries the current one. A command kept and sent later carries the counter of
        // the moment it was built.
        return "<PARAMETRY_ZAPISZ GRUPA=\"TABELA\" ZMIANA_NR=\"" +
               Send("<PARAMETRY_DANE GRUPA=\"TABELA\"/>").field("ZMIANA_NR") + "\">" + elements +
               "</PARAMETRY_ZAPISZ>";
    };
    ASSERT_TRUE(Send(under(save)).ok());
    // The same save sent twice has to leave two rows and not four: the delete at its head clears
    // the group before the rows with id 0 are added as new ones.
    ASSERT_TRUE(Send(under(save)).ok());
    Reply list = Send("<PARAMETR_LISTA GRUPA=\"TABELA\" STATUS=\"1\" KOLEJNOSC=\"ID_WLASNE\"/>");
    EXPECT_EQ(Column(list, "NAZWA"), (std::vector<std::string>{"MATERIAL", "DATE_TIME"}));
    EXPECT_EQ(Column(list, "OPIS")[0], "Materiał & \"typ\"");
    EXPECT_EQ(Column(list, "OPCJE"), (std::vector<std::string>{"1", "0"}));

    // Saved again by their ids with the counters read: the order changes and
    // the rows stay the same records; a counter gone stale refuses the whole save.
    const std::vector<std::string> ids = Column(list, "ID_PARAMETR");
    const std::vector<std::string> counters = Column(list, "ZMIANA_NR");
    // Sends only the id, counter, status, group and place. The name is left out on purpose, and
    // the list read afterwards still shows it, so fields that aren't sent keep their stored
    // values.
    auto row = [&](std::size_t i, int place, const std::string& counter)
    {
        return "<PARAMETR_ZAPISZ ID_PARAMETR=\"" + ids[i] + "\" ZMIANA_NR=\"" + counter +
               "\" STATUS=\"1\" GRUPA=\"TABELA\" ID_WLASNE=\"" + std::to_string(place) + "\"/>";
    };
    // Built once and kept as text, with the group's and both rows' counters fixed in it. The first
    // sending moves DATE_TIME to place 1 and MATERIAL to place 2; the second carries the same
    // counters, by then out of date.
    const std::string reorder =
        under("<GRUPA_SKASUJ GRUPA=\"TABELA\"/>" + row(1, 1, counters[1]) + row(0, 2, counters[0]));
    Reply reordered = Send(reorder);
    ASSERT_TRUE(reordered.ok()) << reordered.raw;
    Reply after = Send("<PARAMETR_LISTA GRUPA=\"TABELA\" STATUS=\"1\" KOLEJNOSC=\"ID_WLASNE\"/>");
    EXPECT_EQ(Column(after, "NAZWA"), (std::vector<std::string>{"DATE_TIME", "MATERIAL"}));
    EXPECT_EQ(Column(after, "ID_PARAMETR"), (std::vector<std::string>{ids[1], ids[0]}));
    EXPECT_FALSE(Send(reorder).ok());
    // The refused save also began with a delete of the group. Finding both rows still there, in
    // the new order, shows that none of its steps was kept.
    EXPECT_EQ(
        Column(Send("<PARAMETR_LISTA GRUPA=\"TABELA\" STATUS=\"1\" KOLEJNOSC=\"ID_WLASNE\"/>"), "NAZWA"),
        (std::vector<std::string>{"DATE_TIME", "MATERIAL"}));

    // The folders: saved whole, read back unchanged, the other keys left alone.
    ASSERT_TRUE(
        Send("<PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"FTP_HOST\" WARTOSC_TEKST=\"ftp\"/>").ok());
    ASSERT_TRUE(
        Send(SettingsSave(
                 "BAZA_DANYCH",
                 "<PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"FOLDER_RAPORTY\" "
                 "WARTOSC_TEKST=\"/srv/raporty &amp; &quot;x&quot;\"/><PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" "
                 "NAZWA=\"FOLDER_LOG\" WARTOSC_TEKST=\"\"/>"))
            .ok());
    EXPECT_EQ(Scalar("SELECT WARTOSC_TEKST FROM PARAMETR WHERE GRUPA = 'BAZA_DANYCH' AND NAZWA = "
                     "'FOLDER_RAPORTY'"),
              "/srv/raporty & \"x\"");
    EXPECT_EQ(Scalar("SELECT WARTOSC_TEKST FROM PARAMETR WHERE GRUPA = 'BAZA_DANYCH' AND NAZWA = 'FTP_HOST'"),
              "ftp");

    // The e-mail addresses: added, changed with the counter read, deleted.
    Reply added = Send("<PARAMETR_NOWY GRUPA=\"MAIL\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"a@szkola.pl\"/>");
    ASSERT_TRUE(added.ok()) << added.raw;
    // Works because the group holds just the one address added above.
    const std::string id = Scalar("SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = 'MAIL'");
    Reply read = Send("<PARAMETR_DANE ID_PARAMETR=\"" + id + "\"/>");
    EXPECT_EQ(read.field("WARTOSC_TEKST"), "a@szkola.pl");
    Reply changed = Send("<PARAMETR_EDYTUJ ID_PARAMETR=\"" + id +
                         "\" GRUPA=\"MAIL\" NAZWA=\"el_listy\" ID_WLASNE=\"" + read.field("ID_WLASNE") +
                         "\" WARTOSC_TEKST=\"b@szkola.pl\" ZMIANA_NR=\"" + read.field("ZMIANA_NR") + "\"/>");
    ASSERT_TRUE(changed.ok()) << changed.raw;
    // A second change with the old counter is another workstation's overwrite.
    EXPECT_FALSE(Send("<PARAMETR_EDYTUJ ID_PARAMETR=\"" + id +
                      "\" WARTOSC_TEKST=\"c@szkola.pl\" ZMIANA_NR=\"" + read.field("ZMIANA_NR") + "\"/>")
                     .ok());
    Reply mail = Send("<PARAMETR_LISTA GRUPA=\"MAIL\" STATUS=\"1\"/>");
    // The first change is there and the one sent with the old counter isn't.
    EXPECT_EQ(Column(mail, "WARTOSC_TEKST"), (std::vector<std::string>{"b@szkola.pl"}));
    Reply removed = Send("<PARAMETR_USUN ID_PARAMETR=\"" + id + "\"/>");
    ASSERT_TRUE(removed.ok()) << removed.raw;
    EXPECT_EQ(Send("<PARAMETR_LISTA GRUPA=\"MAIL\" STATUS=\"1\"/>").rows(), 0);
}

TEST_F(CutDataImportTest, TheFolderRightKeepsOnlyTheFolders)
{
    SwitchRightsControlOn();
    const long long op = AddOperator("foldery", "haslo");
    // The operator gets the one right 2402, saved while the administrator is still logged in; the
    // checks start after the change of operator.
    SaveOwnRights(op, {2402});
    ASSERT_TRUE(LogIn("foldery", "haslo").ok());
    EXPECT_TRUE(Send("<PARAMETR_LISTA GRUPA=\"BAZA_DANYCH\"/>").ok());
    EXPECT_TRUE(Send("<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"FOLDER_IMPORT\" "
                     "WARTOSC_TEKST=\"/srv/import\"/></PARAMETRY_ZAPISZ>")
                    .ok());
    // The first two stay within the very group the operator may write folders to: another key of
    // it, and a delete that would take its other settings along. The rest belong to other windows
    // of the module.
    const char* refused[] = {
        "<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"FTP_HASLO\" "
        "WARTOSC_TEKST=\"x\"/></PARAMETRY_ZAPISZ>",
        "<PARAMETRY_ZAPISZ><GRUPA_SKASUJ GRUPA=\"BAZA_DANYCH\"/></PARAMETRY_ZAPISZ>",
        "<PARAMETRY_ZAPISZ><GRUPA_SKASUJ GRUPA=\"TABELA\"/></PARAMETRY_ZAPISZ>",
        "<PARAMETR_NOWY GRUPA=\"MAIL\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"a@b.pl\"/>",
        "<CUT_DATA TYP_AKCJI=\"IMPORT\"><NAGLOWEK>MATERIAL</NAGLOWEK><LINIA>a</LINIA></CUT_DATA>",
    };
    for (const char* command : refused)
    {
        SCOPED_TRACE(command);
        // The exact text is compared, so a command failing for some other reason doesn't pass as
        // refused for the missing right.
        EXPECT_EQ(Send(command).desc(), "Brak uprawnień do wykonania tej operacji");
    }
}

} // namespace szk::engine::test
