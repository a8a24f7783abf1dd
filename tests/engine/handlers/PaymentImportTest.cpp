// Payments from outside through the engine: a bank statement decoded into
// its credits, malformed statements and file lines refused whole.
#include "HandlerFixture.h"

#include <sstream>

namespace szk::engine::test
{
namespace
{
// Credits of 150,00 and 200,00 and a debit of 50,00 stand between the balances: 1000 + 150 - 50 +
// 200 = 1300. A change to any amount must keep this sum, and :62F: must stay the eleventh line,
// since a test below expects an error that names it. The descriptions hold ampersands, angle
// brackets and the end mark of a CDATA section, so they also exercise the escaping in Decode and
// ImportTransfers.
const char* const kStatement = ":20:REF1\n"
                               ":25:/PL61109010140000071219812874\n"
                               ":28C:00012/001\n"
                               ":60F:C240130PLN1000,00\n"
                               ":61:2401300131CN150,00NTRFNONREF//BR1\n"
                               ":86:020~20Czesne Jan~21 Kowalski~27Anna Kowalska~29Warszawa\n"
                               ":61:240131DN50,00NTRFNONREF\n"
                               ":86:Opłata <bankowa> & ]]>\n"
                               ":61:240131C200,NTRF123//BR2\n"
                               ":86:Wpłata & za <marzec>\n"
                               ":62F:C240131PLN1300,00";

// Import sends one payment command, ImportTransfers makes one such command of each decoded credit,
// and Paid reads the effect from the schedule table. The helpers return values, so they check with
// EXPECT: a fatal gtest assertion needs a function returning void. A failed setup is therefore
// recorded, and the test runs on with a state of 0.
class PaymentImportTest : public HandlerFixture
{
protected:
    // A pupil with three instalments of 33,33 on account "200" for 2023; its
    // client and account state.
    std::pair<long long, long long> PupilWithSchedule(const std::string& surname)
    {
        // The group comes first because its id becomes the pupil's ID_KATEGORIA. Tests with two
        // pupils run this twice, and adding the same group name again must succeed as well.
        Reply g = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
        EXPECT_TRUE(g.ok()) << g.raw;
        Reply p = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                       "\" IMIE=\"Jan\"/><KLIENT_NOWY ID_KATEGORIA=\"" + std::to_string(g.id()) +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(p.ok()) << p.raw;
        Reply s =
            Send("<TRANSAKCJA TYP=\"TERMINARZ_WPLAT\"><KLIENT_DODAJ_RACHUNEK ID_KLIENT=\"" +
                 std::to_string(p.id()) +
                 "\"/><STAN_NOWY KONTO=\"200\" UWAGA=\"2023\"/><OPERACJA DATA=\"01-09-2023\" OPIS=\"T\"/>"
                 "<TERMINARZ_NOWY TYP=\"1\" DATA=\"01-10-2023\" KWOTA=\"33,33\"/>"
                 "<TERMINARZ_NOWY TYP=\"1\" DATA=\"01-11-2023\" KWOTA=\"33,33\"/>"
                 "<TERMINARZ_NOWY TYP=\"1\" DATA=\"01-12-2023\" KWOTA=\"33,33\"/></TRANSAKCJA>");
        EXPECT_TRUE(s.ok()) << s.raw;
        // ID_STAN is parsed only from a good reply, as std::stoll throws on an empty field and
        // would hide the failure recorded above.
        return {p.id(), s.ok() ? std::stoll(s.field("ID_STAN")) : 0};
    }

    static Reply Import(long long client, long long state, const std::string& fields)
    {
        // The fields go in as raw XML, so the caller has to escape them. Client and state are
        // separate elements, which lets a test pair a client with another pupil's state.
        return Send("<IMPORT TYP=\"WPLATA\">" + fields + "<ID_KLIENT>" + std::to_string(client) +
                    "</ID_KLIENT><ID_STAN>" + std::to_string(state) + "</ID_STAN></IMPORT>");
    }

    // Each transfer of the decoded answer sent as the import window does.
    static std::vector<std::string> ImportTransfers(const Reply& decoded, long long client, long long state)
    {
        std::vector<std::string> outcomes;
        // The columns run in parallel: index i means the same transfer in each. The loop takes its
        // bound from the amounts alone.
        const auto amounts = Column(decoded, "Kwota"), days = Column(decoded, "DataKsiegowania"),
                   titles = Column(decoded, "TytulOperacji"), keys = Column(decoded, "Klucz");
        for (std::size_t i = 0; i < amounts.size(); ++i)
        {
            pugi::xml_document d;
            auto root = d.append_child("X");
            // Setting the values as node text makes pugixml escape them; the title with an
            // ampersand and angle brackets would break the command if it were simply joined in.
            // KLUCZ goes back just as the decoder gave it, and a transfer without it is refused as
            // incomplete.
            for (const auto& [name, value] : {std::pair{"KWOTA", amounts[i]}, std::pair{"DATA", days[i]},
                                              std::pair{"INFO1", titles[i]}, std::pair{"KLUCZ", keys[i]}})
                root.append_child(name).text().set(value.c_str());
            std::ostringstream fields;
            for (pugi::xml_node n : root.children())
                n.print(fields, "", pugi::format_raw);
            Reply r = Import(client, state, "<FORMAT>4</FORMAT>" + fields.str());
            // A refused transfer is still a good reply. The verdict is in WYNIK and its reason in
            // OPIS, so both kinds of outcome are collected as one text each.
            EXPECT_TRUE(r.ok()) << r.raw;
            outcomes.push_back(r.field("WYNIK") + " " + r.field("OPIS"));
        }
        return outcomes;
    }

    std::string Paid(long long state)
    {
        // One query per instalment, at offsets 0, 1 and 2 by due date; the due dates differ, so
        // the order is certain. Values are grosze: a schedule paid in full reads 3333,3333,3333,
        // and an untouched one 0,0,0.
        std::string paid;
        for (int n = 0; n < 3; ++n)
            paid += (n ? "," : "") +
                    Scalar("SELECT ZAPLACONO FROM TERMINARZ WHERE ID_STAN = " + std::to_string(state) +
                           " ORDER BY TERMIN LIMIT 1 OFFSET " + std::to_string(n));
        return paid;
    }

    // As the import window sends a statement: CDATA opened on its own line.
    static Reply Decode(std::string statement)
    {
        // A CDATA section ends at its first end mark, so one inside the statement would cut the
        // content short and spoil the XML. The replacement holds no end mark itself, so searching
        // on from the same position comes to an end.
        for (std::size_t at = statement.find("]]>"); at != std::string::npos; at = statement.find("]]>", at))
            statement.replace(at, 3, "<-CEND->");
        return Send("<BANK_WYCIAG TYP_AKCJI=\"DEKODUJ\" FORMAT=\"MT940\">\n<TRESC><![CDATA[\n" + statement +
                    "]]></TRESC>\n</BANK_WYCIAG>");
    }
};

TEST_F(PaymentImportTest, StatementDecodesIntoItsCredits)
{
    Reply r = Decode(kStatement);
    ASSERT_TRUE(r.ok()) << r.raw;
    // The debit of 50,00 is left out, and the amount written as "200," comes back with two
    // decimals.
    EXPECT_EQ(Column(r, "Kwota"), (std::vector<std::string>{"150,00", "200,00"}));
    // Subfields ~20 and ~21 are joined into one title, ~27 gives the payer and ~29 the address.
    // The second credit's :86: has no subfields, so its whole text is the title and the payer and
    // address stay empty.
    EXPECT_EQ(Column(r, "TytulOperacji"),
              (std::vector<std::string>{"Czesne Jan Kowalski", "Wpłata & za <marzec>"}));
    EXPECT_EQ(Column(r, "NazwaKontrahenta"), (std::vector<std::string>{"Anna Kowalska", ""}));
    EXPECT_EQ(Column(r, "AdresKontrahenta"), (std::vector<std::string>{"Warszawa", ""}));
    // The first credit has the value date 240130 followed by the entry date 0131, and the entry
    // date is the one expected. The second has only 240131.
    EXPECT_EQ(Column(r, "DataKsiegowania"), (std::vector<std::string>{"31-01-2024", "31-01-2024"}));
    EXPECT_EQ(Column(r, "Status"), (std::vector<std::string>{"1", "1"}));
}

TEST_F(PaymentImportTest, AStatementImportedTwiceBooksOnce)
{
    const auto [client, state] = PupilWithSchedule("Kowalski");
    Reply first = Decode(kStatement);
    ASSERT_TRUE(first.ok()) << first.raw;
    EXPECT_EQ(ImportTransfers(first, client, state),
              (std::vector<std::string>{"OK zaksięgowano wpłatę 150,00 zł z dnia 31-01-2024",
                                        "OK zaksięgowano wpłatę 200,00 zł z dnia 31-01-2024"}));
    // 99,99 due in all: the first transfer covers it, the rest is overpaid.
    EXPECT_EQ(Paid(state), "3333,3333,3333");
    // 150,00 + 200,00 = 350,00 paid in, hence -35000 grosze. The 99,99 of the schedule does not
    // enter SALDO.
    EXPECT_EQ(Scalar("SELECT SALDO FROM STAN WHERE ID_STAN = " + std::to_string(state)), "-35000");

    Reply again = Decode(kStatement);
    ASSERT_TRUE(again.ok()) << again.raw;
    // Decoding already marks the credits as known: Status is 1 for a fresh statement and 0 here.
    // They are sent all the same, since the import has to refuse them by itself.
    EXPECT_EQ(Column(again, "Status"), (std::vector<std::string>{"0", "0"}));
    const auto refused = ImportTransfers(again, client, state);
    EXPECT_EQ(refused, (std::vector<std::string>{"BŁĄD przelew został już zaimportowany",
                                                 "BŁĄD przelew został już zaimportowany"}));
    EXPECT_EQ(Scalar("SELECT count(*) FROM OPERACJA WHERE TYP = 'Wpłata_przelew'"), "2");
    EXPECT_EQ(Scalar("SELECT SALDO FROM STAN WHERE ID_STAN = " + std::to_string(state)), "-35000");
}

TEST_F(PaymentImportTest, FileLinesBookTheirPaymentsOnThePayersState)
{
    const auto [client, state] = PupilWithSchedule("Nowak");
    // One line of format 2 carries two payments as pairs of day and amount: 33,33 + 66,66 = 99,99,
    // exactly the three instalments.
    Reply r = Import(client, state,
                     "<FORMAT>2</FORMAT><NAGLOWEK>Opis;Kwota;Data</NAGLOWEK>"
                     "<LINIA>80010100018;05-10-2023;33,33;06-11-2023;66,66</LINIA>");
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(r.field("DANE"), "Nowak Jan");
    EXPECT_EQ(r.field("WYNIK"), "OK");
    EXPECT_EQ(Paid(state), "3333,3333,3333");

    // Each case breaks one thing: the state belongs to the first pupil, the amount is in exponent
    // form, or the format 4 transfer lacks its KLUCZ. The schedule of the second pupil must stay
    // unpaid after all three.
    const auto [other, otherState] = PupilWithSchedule("Lis");
    struct Case
    {
        long long client, state;
        std::string fields, says;
    } cases[] = {
        {other, state, "<FORMAT>1</FORMAT><LINIA>1;x;05-10-2023;10</LINIA>", "nie należy do płatnika"},
        {other, otherState, "<FORMAT>1</FORMAT><LINIA>1;x;05-10-2023;1e5</LINIA>", "niepoprawna kwota"},
        {other, otherState, "<FORMAT>4</FORMAT><KWOTA>10</KWOTA><DATA>05-10-2023</DATA><INFO1>x</INFO1>",
         "niepełne dane"},
    };
    for (const Case& c : cases)
    {
        Reply refused = Import(c.client, c.state, c.fields);
        ASSERT_TRUE(refused.ok()) << refused.raw;
        EXPECT_EQ(refused.field("WYNIK"), "BŁĄD");
        EXPECT_NE(refused.field("OPIS").find(c.says), std::string::npos) << refused.field("OPIS");
    }
    EXPECT_EQ(Paid(otherState), "0,0,0");
}

// A file's line books once: sent again (the file imported again) it is
// refused with its reason; an equal line of the same file is its own payment.
TEST_F(PaymentImportTest, AFileLineImportedTwiceBooksOnce)
{
    const auto [client, state] = PupilWithSchedule("Nowak");
    const std::string line = "<FORMAT>1</FORMAT><LINIA>1;x;05-10-2023;10</LINIA>";
    // The cases share one database, so their order matters. A line without KOLEJNY counts as its
    // first occurrence, which is why an explicit 1 is refused next. Occurrence 2 is a payment of
    // its own, once, and 0 is not a valid number.
    struct Case
    {
        std::string occurrence, outcome;
    } cases[] = {
        {"", "OK"},
        {"<KOLEJNY>1</KOLEJNY>", "BŁĄD wiersz pliku został już zaimportowany"},
        {"<KOLEJNY>2</KOLEJNY>", "OK"},
        {"<KOLEJNY>2</KOLEJNY>", "BŁĄD wiersz pliku został już zaimportowany"},
        {"<KOLEJNY>0</KOLEJNY>", "BŁĄD niepoprawny numer powtórzenia wiersza"},
    };
    for (const Case& c : cases)
    {
        Reply r = Import(client, state, line + c.occurrence);
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(r.field("WYNIK") == "OK" ? "OK" : r.field("WYNIK") + " " + r.field("OPIS"), c.outcome)
            << c.occurrence;
    }
    // Two of the five were booked, 2 x 10,00 = 2000 grosze, and both fit in the oldest instalment
    // of 3333.
    EXPECT_EQ(Paid(state), "2000,0,0");
    // Blanks and the end of line around it do not make it another line.
    Reply again = Import(client, state, "<FORMAT>1</FORMAT><LINIA>  1;x;05-10-2023;10\r</LINIA>");
    EXPECT_EQ(again.field("WYNIK"), "BŁĄD") << again.raw;
    EXPECT_EQ(Paid(state), "2000,0,0");
}

TEST_F(PaymentImportTest, UnderRightsControlEveryImportCommandNeedsTheImportRight)
{
    const auto [client, state] = PupilWithSchedule("Kowalski");
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
            .ok());
    // The first operator gets a right too, only not the one for importing, so the refusals below
    // are not merely those of an operator without any rights.
    for (const auto& [user, right] : {std::pair<std::string, int>{"bez", 1036}, {"z", 28}})
    {
        const long long id = AddOperator(user, "haslo");
        ASSERT_TRUE(Send("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA TYP=\"1\" ID_OPERATOR=\"" +
                         std::to_string(id) + "\"/><PRAWO ID=\"" + std::to_string(right) +
                         "\" WARTOSC=\"1\"/></PRAWA>")
                        .ok());
    }
    const std::string line = "<FORMAT>1</FORMAT><LINIA>1;x;05-10-2023;10</LINIA>";
    ASSERT_TRUE(LogIn("bez", "haslo").ok());
    EXPECT_FALSE(Decode(kStatement).ok());
    EXPECT_FALSE(Send("<IMPORT TYP=\"WPLATA_SPRAWDZ\">" + line + "</IMPORT>").ok());
    EXPECT_FALSE(Import(client, state, line).ok());
    // The line refused to the first operator is booked for this one. Had the refused command
    // booked it, the answer here would be that the line was already imported.
    ASSERT_TRUE(LogIn("z", "haslo").ok());
    EXPECT_TRUE(Decode(kStatement).ok());
    Reply booked = Import(client, state, line);
    ASSERT_TRUE(booked.ok()) << booked.raw;
    EXPECT_EQ(booked.field("WYNIK"), "OK");
}

TEST_F(PaymentImportTest, MalformedStatementIsRefusedNamingItsLine)
{
    std::string unbalanced = kStatement;
    unbalanced.replace(unbalanced.find("1300,00"), 7, "1300,01");
    // The first five lines take 119 bytes, so a cut at 120 keeps the first :61: and loses the
    // closing balance.
    for (const auto& [text, says] :
         {std::pair<std::string, std::string>{unbalanced, "linia 11: saldo końcowe"},
          {std::string(kStatement).substr(0, 120), "nie ma salda końcowego"}})
    {
        Reply r = Decode(text);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.desc().find(says), std::string::npos) << r.desc();
    }
    EXPECT_FALSE(Send("<BANK_WYCIAG TYP_AKCJI=\"DEKODUJ\" FORMAT=\"MT942\"><TRESC/></BANK_WYCIAG>").ok());
}

TEST_F(PaymentImportTest, FileLinesAreCheckedBeforeAnyIsBooked)
{
    // Only faulty lines are listed: 2 is good, 3 is empty and passed over, and 4 uses a point to
    // separate thousands. NR is the number the sender gave, so an answer can be matched to its
    // line although others are absent.
    Reply r = Send("<IMPORT TYP=\"WPLATA_SPRAWDZ\"><FORMAT>1</FORMAT>"
                   "<LINIA NR=\"2\">80010100018;czesne;05-01-2024;99,99</LINIA>"
                   "<LINIA NR=\"3\"></LINIA>"
                   "<LINIA NR=\"4\">80010100018;czesne &amp; &lt;x&gt;;05-01-2024;12.345,67</LINIA>"
                   "</IMPORT>");
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Column(r, "NR"), std::vector<std::string>{"4"});
    EXPECT_EQ(Column(r, "LINIA"), std::vector<std::string>{"80010100018;czesne & <x>;05-01-2024;12.345,67"});
    EXPECT_EQ(Column(r, "OPIS"), std::vector<std::string>{"niepoprawna kwota \"12.345,67\""});
}
// A credit whose title carries a learner's account number (alone or as the
// end of a grouped account number) names that learner; no number, another
// number, or two learners' numbers name nobody.
TEST_F(PaymentImportTest, CreditNamesTheLearnerWhoseAccountNumberItsTitleCarries)
{
    const auto [kowalski, state] = PupilWithSchedule("Kowalski");
    const auto [nowak, other] = PupilWithSchedule("Nowak");
    // No command here supplies an account number, so it is read back from the pupil's RACHUNEK
    // row.
    const auto number = [&](long long client)
    {
        return Scalar("SELECT r.RACHUNEK FROM RACHUNEK r JOIN KLIENT k ON k.ID_RACHUNEK = r.ID_RACHUNEK "
                      "WHERE k.ID_KLIENT = " +
                      std::to_string(client));
    };
    const std::string own = number(kowalski), second = number(nowak);
    // The split into two groups of four relies on this length. With the 18 digits after PL the 8
    // make up the 26 digits of a Polish account number.
    ASSERT_EQ(own.size(), 8u);
    const std::string grouped = "PL61 1090 1014 0000 0712 " + own.substr(0, 4) + " " + own.substr(4);
    const struct
    {
        std::string title;
        long long learner;
    } cases[] = {
        {"Czesne " + own + " Kowalska Anna", kowalski},
        {"Wplata na rachunek " + grouped, kowalski},
        {"Czesne 2024 klasa 2A", 0},
        {"Czesne 99999999", 0},
        {"Czesne " + own + " i " + second, 0},
    };
    for (const auto& c : cases)
    {
        std::string statement = kStatement;
        // 22 is the byte length of the replaced text, which spans ~20 and ~21, so the new title
        // stands in ~20 alone.
        statement.replace(statement.find("Czesne Jan~21 Kowalski"), 22, c.title);
        Reply r = Decode(statement);
        ASSERT_TRUE(r.ok()) << r.raw;
        // The second credit is never altered and its title holds no account number, so it expects
        // 0 in every case.
        EXPECT_EQ(Column(r, "ID_KLIENT"), (std::vector<std::string>{std::to_string(c.learner), "0"}))
            << c.title;
    }
}

} // namespace
} // namespace szk::engine::test
