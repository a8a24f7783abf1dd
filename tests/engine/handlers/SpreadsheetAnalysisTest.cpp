// The spreadsheet analyses: a sheet of contacts or of VoIP calls sent in
// Base64, answered by a workbook of the sheet's rows with the records
// found for each (persons, leavers) and the calls found in the log; the
// leavers only for an operator holding their window; the sheet refused
// when it is none or names no column to analyse.
#include "HandlerFixture.h"
#include "SheetFiles.h"
#include "core/HandlerSupport.h"
#include "core/SpreadsheetReader.h"

#include <nettle/base64.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

namespace szk::engine::test
{
namespace
{
using Rows = std::vector<std::vector<std::string>>;

// BASE64_ENCODE_RAW_LENGTH gives the exact padded length, so the string is sized once and needs no
// trimming: 4 bytes make 8 characters.
std::string Encode(const std::string& bytes)
{
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    return out;
}

// The inverse of Encode, for the workbook in an answer. Bad Base64 fails the running test through
// EXPECT_TRUE, yet the function still returns what it has, since ASSERT macros cannot be used in a
// function returning a value.
std::string Decode(const std::string& text)
{
    base64_decode_ctx state;
    base64_decode_init(&state);
    std::string out(BASE64_DECODE_LENGTH(text.size()), '\0');
    std::size_t length = out.size();
    EXPECT_TRUE(base64_decode_update(&state, &length, reinterpret_cast<std::uint8_t*>(out.data()),
                                     text.size(), text.data()));
    // BASE64_DECODE_LENGTH is only an upper bound, because it does not know about padding: 8
    // characters ending in "==" get room for 6 bytes but hold 4. Without the cut the file would
    // end in stray zero bytes.
    out.resize(length);
    return out;
}

// An .xlsx of text cells (shared strings).
std::string XlsxOf(const Rows& rows)
{
    std::string sheet, shared;
    // Runs on across the rows and is never reset, because a cell holds the index of its text in
    // the one shared list. A header of four cells takes 0 to 3, and the next row starts at 4.
    int count = 0;
    for (const auto& row : rows)
    {
        sheet += "<row>";
        for (const std::string& cell : row)
        {
            sheet += "<c t=\"s\"><v>" + std::to_string(count++) + "</v></c>";
            // Each cell adds its own entry, even for a repeated or empty text, so index and list
            // position stay equal. The text goes in unescaped, so it must hold no XML markup
            // characters.
            shared += "<si><t>" + cell + "</t></si>";
        }
        sheet += "</row>";
    }
    return Xlsx(SheetXml(sheet), "<sst>" + shared + "</sst>");
}

// Every test starts from the same two pupils of one group: Jan with a phone and a mail, Ewa with a
// phone only and a leaver record besides her person. The expected "Gdzie" and name cells rest on
// this.
class SpreadsheetAnalysisTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        Reply group = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\"/>");
        ASSERT_TRUE(group.ok()) << group.raw;
        // Must be set before the pupils are added, as AddPupil puts it into its message.
        groupId = std::to_string(group.id());
        jan = AddPupil("Kowalski", "Jan", "+48 601-234-567", "jan@szkola.pl");
        ewa = AddPupil("Nowak", "Ewa", "602000111", "");
        // Struck off: a leaver record of Ewa.
        Reply off = Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"" + ewa + "\" STATUS=\"4\" DATA2=\"" +
                         TodayText() + "\" STAT_OPIS=\"0\"/>");
        ASSERT_TRUE(off.ok()) << off.raw;
    }

    // Sends the person and the client record in one transaction and returns the client's number,
    // which the tests use as ID_KLIENT. The phone is passed on as written, so Jan's keeps its
    // prefix and dashes.
    std::string AddPupil(const std::string& surname, const std::string& name, const std::string& phone,
                         const std::string& mail)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname + "\" IMIE=\"" + name +
                       "\" E_MAIL=\"" + mail + "\" TELEFON2=\"" + phone + "\"/><KLIENT_NOWY ID_KATEGORIA=\"" +
                       groupId + "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }

    // The extension is sent apart from the bytes, so a test can pair a file with a wrong one.
    // Base64 has no "]" in its alphabet, so the data cannot end the CDATA section early.
    static Reply Analyse(const char* kind, const std::string& file, const std::string& extension = "xlsx")
    {
        return Send(std::string("<RAPORT TYP=\"") + kind + "\" EXT=\"" + extension + "\"><DANE><![CDATA[" +
                    Encode(file) + "]]></DANE></RAPORT>");
    }

    // The answer's workbook as rows of texts.
    Rows Answered(const Reply& reply)
    {
        // Only the first 500 characters are printed on failure, since a reply may carry a whole
        // workbook.
        EXPECT_TRUE(reply.ok()) << reply.raw.substr(0, 500);
        const std::string path = (dir_ / "wynik.xlsx").string();
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before ReadSpreadsheet opens it. A later call in the same test overwrites it.
        std::ofstream(path, std::ios::binary) << Decode(reply.data().child_value());
        Rows rows;
        // The cells arrive as views, so they are copied into strings here to outlive the callback.
        ReadSpreadsheet(
            path, [](const SheetShape&) {},
            [&](std::span<const std::string_view> cells) { rows.emplace_back(cells.begin(), cells.end()); });
        return rows;
    }

    std::string groupId, jan, ewa;
};

TEST_F(SpreadsheetAnalysisTest, ContactsAreFoundByPhoneOrMailWhereTheOperatorMaySee)
{
    const Rows contacts = {{"Lp.", "Nazwisko", "Telefon", "Adres e-mail"},
                           {"1", "A", "601234567", ""},
                           {"2", "B", "", "JAN@szkola.pl"},
                           {"3", "C", "0048 602 000 111", ""},
                           {"4", "D", "700700700", "nikt@example.com"},
                           {"5", "E", "brak", ""}};
    const std::string sheet = XlsxOf(contacts);
    const Rows rows = Answered(Analyse("ANALIZA_KONTAKTOW_EXCEL", sheet));
    // The header and five contacts. The analysis columns follow the sheet's own four, so they are
    // at 4 to 7 here; in a narrower sheet they start earlier.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Lp.", "Nazwisko", "Telefon", "Adres e-mail", "Znaleziono",
                                                 "Gdzie", "Nazwisko i imię", "Status"}));
    EXPECT_EQ(rows[1][4], "Tak (telefon)");
    EXPECT_EQ(rows[1][5], "Osoby");
    EXPECT_NE(rows[1][6].find("Kowalski Jan (Uczeń)"), std::string::npos) << rows[1][6];
    EXPECT_EQ(rows[2][4], "Tak (e-mail)");
    // Ewa is found twice by one number, as a person and as a leaver, and the names below keep that
    // order.
    EXPECT_EQ(rows[3][5], "Osoby; Odchodzący");
    EXPECT_EQ(rows[3][6], "Nowak Ewa (Uczeń); Nowak Ewa");
    EXPECT_EQ(rows[4][4], "Nie");
    EXPECT_EQ(rows[4][5], "");
    // A row with neither a usable phone nor a mail gets its own answer, apart from "Nie", which
    // means searched and not found.
    EXPECT_EQ(rows[5][4], "Brak poprawnego telefonu i e-maila");
    // The same sheet in the legacy format reads alike.
    EXPECT_EQ(Answered(Analyse("ANALIZA_KONTAKTOW_EXCEL", XlsOf(contacts), "xls")), rows);

    // Without a header the columns are found by their contents.
    const Rows bare = Answered(
        Analyse("ANALIZA_KONTAKTOW_EXCEL", XlsxOf({{"x", "jan@szkola.pl"}, {"y", "ktos@example.com"}})));
    // Two rows went in and three come back: a header row is put on top, so the data start at index
    // 1, and with two sheet columns the answer is at 2.
    ASSERT_EQ(bare.size(), 3u);
    EXPECT_EQ(bare[1][2], "Tak (e-mail)");
    EXPECT_EQ(bare[2][2], "Nie");

    // Under rights control: the item's right; the leavers only with their window's.
    const long long anna = AddOperator("anna", "haslo1");
    SaveOwnRights(anna, {1722});
    SwitchRightsControlOn();
    ASSERT_TRUE(LogIn("anna", "haslo1").ok());
    EXPECT_FALSE(Analyse("ANALIZA_KONTAKTOW_EXCEL", sheet).ok());
    SaveOwnRights(anna, {1702});
    ASSERT_TRUE(LogIn("anna", "haslo1").ok());
    const Rows limited = Answered(Analyse("ANALIZA_KONTAKTOW_EXCEL", sheet));
    ASSERT_EQ(limited.size(), 6u);
    // The same row gave "Osoby; Odchodzący" above; now the leaver record is left out while the
    // person is still found.
    EXPECT_EQ(limited[3][5], "Osoby");
}

// A company's data are no person's: a company whose data number is a
// pupil's person number is not reported as that pupil.
TEST_F(SpreadsheetAnalysisTest, CompaniesAreNotTakenForThePersonsOfTheirDataNumber)
{
    std::set<std::string> personData = {Send("<KLIENT_DANE ID_KLIENT=\"" + jan + "\"/>").field("ID_DANE"),
                                        Send("<KLIENT_DANE ID_KLIENT=\"" + ewa + "\"/>").field("ID_DANE")};
    // Tells whether the clash of numbers really arose. Without one the checks below would pass
    // without testing anything, hence the assertion after the loop.
    bool shared = false;
    for (const char* name : {"Budowa", "Hurt", "Sklep"})
    {
        Reply company = Send(std::string("<TRANSAKCJA TYP=\"FIRMA\"><FIRMA_NOWA SKROT=\"") + name +
                             "\" NAZWA1=\"" + name +
                             "\" A_MIEJSCOWOSC=\"Kraków\" A_ULICA=\"Prosta 2\" BEZ_KONTROLI_ADRESU=\"0\" "
                             "BEZ_KONTROLI=\"1\" TYP=\"2\"/><KLIENT_NOWY PODTYP=\"2\" /></TRANSAKCJA>");
        ASSERT_TRUE(company.ok()) << company.raw;
        const std::string data =
            Send("<KLIENT_DANE ID_KLIENT=\"" + std::to_string(company.id()) + "\"/>").field("ID_DANE");
        shared = shared || personData.count(data) > 0;
    }
    ASSERT_TRUE(shared) << "a company's data number is a person's";
    const Rows rows =
        Answered(Analyse("ANALIZA_KONTAKTOW_EXCEL", XlsxOf({{"Telefon"}, {"601234567"}, {"602000111"}})));
    ASSERT_EQ(rows.size(), 3u);
    // Compared whole, so a company added to the cell would fail the test. The sheet has one
    // column, which puts the names at index 3.
    EXPECT_EQ(rows[1][3], "Kowalski Jan (Uczeń)");
    EXPECT_EQ(rows[2][3], "Nowak Ewa (Uczeń); Nowak Ewa");
}

// The sheet's own number cells go back as numbers, its texts as texts
// (an identifier read as a number too); the analysis columns are texts.
TEST_F(SpreadsheetAnalysisTest, TheSheetsNumbersStayNumbersAndItsTextsTexts)
{
    // Cells with t="s" hold an index into the shared texts, the others a number. The texts are
    // ones a conversion would spoil: "007" would lose its zeros, "1.10" its last digit, and "=1+1"
    // could become a formula.
    const std::string sheet =
        Xlsx(SheetXml("<row><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c><c t=\"s\"><v>2</v></c>"
                      "<c t=\"s\"><v>3</v></c></row><row><c t=\"s\"><v>4</v></c><c><v>1234.5</v></c>"
                      "<c t=\"s\"><v>5</v></c><c t=\"s\"><v>6</v></c></row><row><c><v>601234567</v></c>"
                      "<c><v>-0.1</v></c><c t=\"s\"><v>7</v></c><c t=\"s\"><v>8</v></c></row>"),
             "<sst><si><t>Telefon</t></si><si><t>Kwota</t></si><si><t>Nr</t></si><si><t>Uwagi</t></si>"
             "<si><t>+48 601 234 567</t></si><si><t>007</t></si><si><t>=1+1</t></si><si><t>1.10</t></si>"
             "<si><t>1/2</t></si></sst>");
    Reply reply = Analyse("ANALIZA_KONTAKTOW_EXCEL", sheet);
    ASSERT_TRUE(reply.ok()) << reply.raw.substr(0, 500);
    const std::string path = (dir_ / "liczby.xlsx").string();
    const std::string out = (dir_ / "liczby.txt").string();
    std::ofstream(path, std::ios::binary) << Decode(reply.data().child_value());
    // ReadSpreadsheet hands over texts only, so openpyxl is used to see each cell's type. It skips
    // the header and reads five columns: the sheet's four and the first of the analysis.
    const std::string read = "/usr/bin/python3 -c \"import openpyxl, sys\n"
                             "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                             "with open(sys.argv[2], 'w', encoding='utf-8') as f:\n"
                             "    for row in ws.iter_rows(min_row=2, max_col=5):\n"
                             "        f.write('|'.join(c.data_type + ':' + str(c.value) for c in row) + "
                             "'\\n')\n"
                             "\" '" +
                             path + "' '" + out + "'";
    ASSERT_EQ(std::system(read.c_str()), 0) << read;
    std::ifstream in(out);
    const std::string cells((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Kwota stays numeric ("n") in both rows, while the phone given as the number 601234567 comes
    // back as text ("s").
    EXPECT_EQ(cells, "s:+48 601 234 567|n:1234.5|s:007|s:=1+1|s:Tak (telefon)\n"
                     "s:601234567|n:-0.1|s:1.10|s:1/2|s:Tak (telefon)\n");
}

TEST_F(SpreadsheetAnalysisTest, CallsAreMatchedWithTheRecordsAndTheCallLog)
{
    // A call to Ewa (a leaver) logged today through the leavers' window.
    const std::string leaver = Scalar("SELECT max(ID_HISTORIA) FROM ODCHODZACY WHERE ID_KLIENT = " + ewa);
    // The history entry comes first, because the logged call carries its number.
    Reply entry = Send("<HISTORIA_DODAJ TABELA=\"ODCHODZACY\" ID_ELEMENT=\"" + leaver +
                       "\" OPIS=\"VoIP\" OPIS_D=\"Wykonanie połączenia\"/>");
    ASSERT_TRUE(entry.ok()) << entry.raw;
    Reply logged = Send("<TEL_POLACZENIE TYP_AKCJI=\"ZAPIS\"><TEL_POLACZENIE AKCJA=\"DODAJ\" ID_ELEMENT=\"" +
                        leaver + "\" ID_HISTORIA=\"" + std::to_string(entry.id()) +
                        "\" NR_TEL=\"602000111\" TYP=\"2\" ID_KLIENT=\"" + ewa + "\"/></TEL_POLACZENIE>");
    ASSERT_TRUE(logged.ok()) << logged.raw;

    const std::string today = TodayText();
    // Three sheet columns, so the analysis starts at index 3. The first two calls go to the same
    // number and differ in the day, which shows that the log is matched by date as well.
    const Rows rows = Answered(
        Analyse("ANALIZA_POLACZEN_VOIP", XlsxOf({{"Data połączenia", "Numer docelowy", "Czas trwania"},
                                                 {today + " 10:00", "+48 602 000 111", "00:02:10"},
                                                 {"01.02.2020 09:00", "602000111", "00:00:40"},
                                                 {today + " 11:00", "601234567", "00:01:00"},
                                                 {today, "abc", ""}})));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0][3], "Numer znany");
    EXPECT_EQ(rows[0][6], "Zarejestrowane połączenie");
    EXPECT_EQ(rows[1][3], "Tak");
    EXPECT_EQ(rows[1][4], "Osoby; Odchodzący");
    EXPECT_EQ(rows[1][6], "Tak");
    EXPECT_NE(rows[1][7].find("admin"), std::string::npos) << rows[1][7];
    EXPECT_EQ(rows[2][3], "Tak");
    EXPECT_EQ(rows[2][6], "Nie"); // another day
    EXPECT_EQ(rows[3][3], "Tak");
    EXPECT_EQ(rows[3][6], "Nie"); // never logged
    EXPECT_EQ(rows[4][3], "Niepoprawny numer telefonu");
}

TEST_F(SpreadsheetAnalysisTest, WhatIsNoSheetToAnalyseIsRefused)
{
    const struct
    {
        const char* kind;
        std::string file, extension, why;
    } cases[] = {
        {"ANALIZA_KONTAKTOW_EXCEL", XlsxOf({{"Telefon"}, {"601234567"}}), "txt", "arkuszem"},
        {"ANALIZA_KONTAKTOW_EXCEL", "to nie jest arkusz", "xls", ""},
        {"ANALIZA_KONTAKTOW_EXCEL", "", "xlsx", "odczytać"},
        {"ANALIZA_KONTAKTOW_EXCEL", XlsxOf({{"Imię", "Miasto"}, {"Jan", "Łódź"}}), "xlsx", "nie znaleziono"},
        {"ANALIZA_POLACZEN_VOIP", XlsxOf({{"Data", "Uwagi"}, {"2026-01-02", "x"}}), "xlsx", "nie znaleziono"},
        {"ANALIZA_KONTAKTOW_EXCEL", XlsDeclaring(30000, 3), "xls", "zbyt duży"},
    };
    for (const auto& c : cases)
    {
        // The checks are EXPECTs, so one failing case does not hide the rest.
        Reply r = Analyse(c.kind, c.file, c.extension);
        EXPECT_FALSE(r.ok()) << c.why;
        EXPECT_NE(r.desc().find(c.why), std::string::npos) << c.why << ": " << r.desc();
    }
    // Sent by hand, because Analyse would encode the asterisks into valid Base64 and this case
    // needs data that are not.
    EXPECT_FALSE(
        Send("<RAPORT TYP=\"ANALIZA_KONTAKTOW_EXCEL\" EXT=\"xlsx\"><DANE><![CDATA[***]]></DANE></RAPORT>")
            .ok());
}

} // namespace
} // namespace szk::engine::test
