// Arrears carried into the current school year, a booked cash document
// cancelled, an overpayment paid out and the statements of financial
// operations, on both back ends; amounts to the grosz.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Tests the engine's bookkeeping from outside: the tests send XML commands as text, then compare
// reply fields, page text and database values with amounts worked out by hand. A test usually
// makes a pupil, opens a settlement state for that pupil, books payments or payouts on it and
// reads the balance back, so the ids returned by one helper feed the next. The two groups and the
// school year come from the set-up and are shared by the tests. The logged-in operator is shared
// state too: once a test switches to a cashier, later commands run with that cashier's rights
// until it logs in again.
class AccountingTest : public HandlerFixture
{
protected:
    // The base set-up has to run first, because the group commands and the query below already
    // need a working engine and session.
    void SetUp() override
    {
        HandlerFixture::SetUp();
        Reply g = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
        ASSERT_TRUE(g.ok()) << g.raw;
        group = g.id();
        Reply o = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1B\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
        ASSERT_TRUE(o.ok()) << o.raw;
        otherGroup = o.id();
        // The first four characters are taken as the starting year, so a value beginning with 2026
        // gives 2026. An empty or non-numeric value makes stoi throw, which fails the test here
        // and not later with odd dates.
        year =
            std::stoi(Scalar("SELECT WARTOSC_TEKST FROM PARAMETR WHERE NAZWA = 'Rok_szkolny'").substr(0, 4));
    }

    // Saves the person and the client in one transaction and returns the reply's id, which the
    // other helpers use as ID_KLIENT. A failure is recorded with EXPECT and gives 0, since ASSERT
    // cannot be used in a function that returns a value. The surname goes into the XML unescaped,
    // so it must hold no markup characters.
    static long long Pupil(const std::string& surname, long long inGroup)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                       "\" IMIE=\"Jan\"/><KLIENT_NOWY ID_KATEGORIA=\"" + std::to_string(inGroup) +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    // A settlement state of the account "200" for the school year starting
    // in `of`, with its instalments as the schedule dialog saves them.
    static long long State(long long client, int of, const std::vector<std::string>& amounts)
    {
        // Each amount becomes one instalment due on 1 October of the given year. An empty list
        // sends no instalments and so opens a state on which nothing is due.
        std::string rows;
        for (const std::string& amount : amounts)
            rows += "<TERMINARZ_NOWY TYP=\"1\" DATA=\"01-10-" + std::to_string(of) + "\" KWOTA=\"" + amount +
                    "\"/>";
        // UWAGA carries the starting year as text; the state list later shows it and sorts by it.
        Reply s = Send("<TRANSAKCJA TYP=\"TERMINARZ_WPLAT\"><KLIENT_DODAJ_RACHUNEK ID_KLIENT=\"" +
                       std::to_string(client) + "\"/><STAN_NOWY KONTO=\"200\" UWAGA=\"" + std::to_string(of) +
                       "\"/><OPERACJA DATA=\"01-09-" + std::to_string(of) + "\" OPIS=\"Terminarz\"/>" + rows +
                       "</TRANSAKCJA>");
        EXPECT_TRUE(s.ok()) << s.raw;
        // The state's id is read from the ID_STAN field, not from the reply's general id. On
        // failure 0 is returned without parsing, as stoll would throw on an empty field.
        return s.ok() ? std::stoll(s.field("ID_STAN")) : 0;
    }

    // Books a payment on one state. Kind 3 is cash and gets a printed KP number; kind 2 is a
    // transfer, which gets no number and adds nothing to the desk. Amounts go in with a decimal
    // comma ("49,99"), while balance fields come back with a dot ("50.01"). The default day
    // matters, because the tests later look documents up by exactly that day.
    static Reply Pay(long long client, long long state, const std::string& amount, int kind = 3,
                     const std::string& day = "15-12-2026")
    {
        return Send("<TRANSAKCJA TYP=\"STUDENT_WPLATA\"><KLIENT ID_KLIENT=\"" + std::to_string(client) +
                    "\"/><STAN ID_STAN=\"" + std::to_string(state) + "\"/><WPLATA RODZAJ=\"" +
                    std::to_string(kind) + "\" KWOTA=\"" + amount + "\" DATA=\"" + day +
                    "\" OPIS=\"Czesne\" INFO1=\"\" /></TRANSAKCJA>");
    }

    // Mirrors Pay for money going back to the pupil, with the day fixed at 15-12-2026 so that a
    // later STORNO can name it. The description holds an ampersand and quotation marks on purpose:
    // the printed KW is checked for them.
    static Reply PayOut(long long client, long long state, const std::string& amount, int kind = 3)
    {
        return Send("<TRANSAKCJA TYP=\"STUDENT_WYPLATA\"><KLIENT ID_KLIENT=\"" + std::to_string(client) +
                    "\"/><STAN ID_STAN=\"" + std::to_string(state) + "\"/><WYPLATA RODZAJ=\"" +
                    std::to_string(kind) + "\" KWOTA=\"" + amount +
                    "\" DATA=\"15-12-2026\" OPIS=\"Zwrot &amp; &quot;nadpłaty&quot;\" INFO1=\"KW: 12\" />"
                    "</TRANSAKCJA>");
    }

    // The number printed on the cash document of the operation.
    std::string Printed(long long operation)
    {
        return Scalar("SELECT DOKUMENT FROM OPERACJA WHERE ID_OPERACJA = " + std::to_string(operation));
    }

    // Asks for the schedule figures of one state and returns its arrears as text with a dot, such
    // as "50.01", so comparisons are exact and involve no floating point.
    static std::string Arrears(long long state)
    {
        return Send("<STAN_TERMINARZ ID_STAN=\"" + std::to_string(state) + "\" TYP=\"1\" KWOTA=\"0\"/>")
            .field("ZALEGLOSC");
    }

    // `who` is a complete element, either one KLIENT or one GRUPA, placed inside the transaction.
    // With `all` at 0 the previous year is carried, with 1 older years too; the value is passed on
    // unchecked so that a test can send a refused one.
    static Reply Carry(const std::string& who, int all)
    {
        return Send("<TRANSAKCJA TYP=\"PRZEPISZ_ZALEGLOSC\" KONTO=\"200\" WSZYSTKIE=\"" +
                    std::to_string(all) + "\">" + who + "</TRANSAKCJA>");
    }

    // Returns the text held in the reply's data node, which for these commands is an HTML page.
    // The reply's own XML has been parsed by then, so entities found in the result belong to the
    // page.
    static std::string Page(const Reply& r) { return r.data().child_value(); }

    // Makes the operator, switches rights control on and grants the given rights while the
    // administrator is still logged in; the login as the new operator must come last. A failed
    // ASSERT leaves only this helper, not the calling test, which then goes on under the old
    // login.
    void UnderRightsControl(const std::string& user, const std::string& rights)
    {
        const long long op = AddOperator(user, "haslo1");
        ASSERT_TRUE(
            Send(
                "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
                .ok());
        ASSERT_TRUE(Send("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA TYP=\"1\" ID_OPERATOR=\"" +
                         std::to_string(op) + "\"/>" + rights + "</PRAWA>")
                        .ok());
        ASSERT_TRUE(LogIn(user, "haslo1").ok());
    }

    // Ids of the groups 1A and 1B. Tests put a pupil in the second one to show that a command
    // limited to the first leaves that pupil alone.
    long long group = 0, otherGroup = 0;
    // First calendar year of the current school year; states of earlier years are opened relative
    // to it.
    int year = 0;
};

// The previous year's arrears of a group's pupils move to the current
// year's states exactly; an older year only when all years are asked; a
// second carry finds nothing left.
TEST_F(AccountingTest, GroupArrearsCarriedToTheGrosz)
{
    const long long nowak = Pupil("Nowak", group), kowal = Pupil("Kowal", group),
                    lis = Pupil("Lis", otherGroup);
    // Nowak owes 10,01 from two years back and 100,00 from last year, split into thirds that do
    // not divide evenly (33,33 + 33,33 + 33,34). The current year's states are opened without
    // instalments, so any arrears they show later were carried there.
    const long long nowakOlder = State(nowak, year - 2, {"10,01"});
    const long long nowakLast = State(nowak, year - 1, {"33,33", "33,33", "33,34"});
    const long long nowakNow = State(nowak, year, {});
    const long long kowalLast = State(kowal, year - 1, {"0,01"});
    const long long kowalNow = State(kowal, year, {});
    const long long lisLast = State(lis, year - 1, {"20"});
    const long long lisNow = State(lis, year, {});
    // Paying 49,99 of the 100,00 leaves 50,01, an amount that would show any rounding during the
    // carry.
    ASSERT_TRUE(Pay(nowak, nowakLast, "49,99", 2).ok());
    ASSERT_EQ(Arrears(nowakLast), "50.01");

    Reply carried = Carry("<GRUPA ID_GRUPA=\"" + std::to_string(group) + "\"/>", 0);
    ASSERT_TRUE(carried.ok()) << carried.raw;
    // Two pupils of 1A with 50,01 + 0,01 make 50,02. Nowak's 10,01 is older than last year and Lis
    // is in 1B, so neither is counted.
    EXPECT_NE(carried.desc().find("2 os. na kwotę 50,02 zł"), std::string::npos) << carried.desc();
    EXPECT_EQ(Arrears(nowakNow), "50.01");
    EXPECT_EQ(Arrears(nowakLast), "0.00");
    EXPECT_EQ(Arrears(nowakOlder), "10.01");
    EXPECT_EQ(Arrears(kowalLast), "0.00");
    EXPECT_EQ(Arrears(kowalNow), "0.01");
    EXPECT_EQ(Arrears(lisLast), "20.00");
    EXPECT_EQ(Arrears(lisNow), "0.00");
    // The old state reads as settled, not as overpaid.
    EXPECT_EQ(Send("<STAN_SALDA ID_STAN=\"" + std::to_string(nowakLast) + "\"/>").field("SALDO_MA"), "0.00");

    // Repeating the carry must not book the same debt twice: the old states are already at zero,
    // so it reports no persons and the current state stays at 50.01.
    Reply again = Carry("<GRUPA ID_GRUPA=\"" + std::to_string(group) + "\"/>", 0);
    ASSERT_TRUE(again.ok()) << again.raw;
    EXPECT_NE(again.desc().find("0 os."), std::string::npos) << again.desc();
    EXPECT_EQ(Arrears(nowakNow), "50.01");

    // Mode 1 for a single pupil now picks up the older year as well: 50,01 + 10,01 = 60,02.
    ASSERT_TRUE(Carry("<KLIENT ID_KLIENT=\"" + std::to_string(nowak) + "\"/>", 1).ok());
    EXPECT_EQ(Arrears(nowakNow), "60.02");
    EXPECT_EQ(Arrears(nowakOlder), "0.00");

    // The carried states list newest year first with their school year.
    Reply list = Send("<STAN_LISTA TYP_LISTY=\"2\" ID_RACHUNEK=\"" +
                      Scalar("SELECT ID_RACHUNEK FROM KLIENT WHERE ID_KLIENT = " + std::to_string(nowak)) +
                      "\" KONTO=\"200\" KOLEJNOSC=\"UWAGA DESC\"/>");
    EXPECT_EQ(Column(list, "UWAGA"), (std::vector<std::string>{std::to_string(year), std::to_string(year - 1),
                                                               std::to_string(year - 2)}));
    // The amounts follow the order of the years above, so the whole debt stands on the newest
    // state and both older ones are at zero.
    EXPECT_EQ(Column(list, "ZALEGLOSC"), (std::vector<std::string>{"60.02", "0.00", "0.00"}));

    // A mode other than 0 or 1, and an account outside the settlement accounts, are refused.
    EXPECT_FALSE(Carry("<KLIENT ID_KLIENT=\"" + std::to_string(lis) + "\"/>", 2).ok());
    EXPECT_FALSE(
        Send("<TRANSAKCJA TYP=\"PRZEPISZ_ZALEGLOSC\" KONTO=\"100\" WSZYSTKIE=\"0\"><KLIENT ID_KLIENT=\"" +
             std::to_string(lis) + "\"/></TRANSAKCJA>")
            .ok());
    // The refused carries must leave Lis's old debt whole, since the group carry below relies on
    // it.
    EXPECT_EQ(Arrears(lisLast), "20.00");

    // Under rights control the pupil's carry needs 1043, the group's one of its four items.
    UnderRightsControl("kasjer", "<PRAWO ID=\"1319\" WARTOSC=\"1\"/>");
    // Right 1319 does not cover a single pupil's carry, but it is enough for the group's carry
    // that follows, so the two commands are shown to be checked separately.
    EXPECT_EQ(Carry("<KLIENT ID_KLIENT=\"" + std::to_string(lis) + "\"/>", 0).desc(),
              "Brak uprawnień do wykonania tej operacji");
    EXPECT_TRUE(Carry("<GRUPA ID_GRUPA=\"" + std::to_string(otherGroup) + "\"/>", 0).ok());
    // The administrator logs back in so that reading the result does not depend on the cashier's
    // rights.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    EXPECT_EQ(Arrears(lisNow), "20.00");
}

// A KP is found by its number and booking day, cancelled once (its cash
// and the pupil's settlement back as before) and refused the second time.
TEST_F(AccountingTest, CashReceiptCancelledOnceRefusedTheSecondTime)
{
    const long long pupil = Pupil("Nowak", group);
    const long long state = State(pupil, year, {"100"});
    // Refused attempts take no number: the first receipt is still KP 1.
    for (const auto& [amount, on] : {std::pair{"0", state}, std::pair{"40", state + 1000}})
        EXPECT_FALSE(Pay(pupil, on, amount).ok()) << amount;
    // The kind and day are written out because the receipt is looked up below by this very day.
    Reply paid = Pay(pupil, state, "40", 3, "15-12-2026");
    ASSERT_TRUE(paid.ok()) << paid.raw;
    const std::string number = "1";
    ASSERT_EQ(Printed(paid.id()), "KP 1/2026");
    // Reads what the pupil still owes. It is a lambda because the figure is needed before the
    // cancellation, after failed attempts and after the successful one.
    auto left = [&]
    { return Send("<STAN_SALDA ID_STAN=\"" + std::to_string(state) + "\"/>").field("SALDO_WN"); };
    // Reads the cash in the administrator's own desk: the state of account "100" on the ledger
    // account linked to operator 1.
    auto cash = [this]
    {
        return Send("<STAN_SALDA ID_RACHUNEK=\"" +
                    Scalar("SELECT ID_RACHUNEK FROM OPERATOR WHERE ID_OPERATOR = 1") + "\" KONTO=\"100\"/>")
            .field("SALDO_WN");
    };
    // Of the 100,00 owed 40,00 is paid, so the pupil owes 60,00 and the desk holds the 40,00.
    ASSERT_EQ(left(), "60.00");
    ASSERT_EQ(cash(), "40.00");

    // Showing the document uses the same day and number as the cancellation but books nothing. The
    // bare number is enough here, as no KW with number 1 exists on that day.
    Reply shown = Send("<OPERACJA_HDANE DATA=\"15-12-2026\" NUMER=\"" + number + "\" />");
    ASSERT_TRUE(shown.ok()) << shown.raw;
    EXPECT_NE(Page(shown).find("KP " + number + "/2026"), std::string::npos) << Page(shown);
    EXPECT_NE(Page(shown).find("40,00 zł"), std::string::npos) << Page(shown);
    EXPECT_NE(Page(shown).find("Nowak Jan"), std::string::npos) << Page(shown);

    // An incomplete date, another day and an unknown number find nothing.
    EXPECT_FALSE(Send("<STORNO DATA=\"15-12-20\" NUMER=\"" + number + "\"/>").ok());
    EXPECT_FALSE(Send("<STORNO DATA=\"16-12-2026\" NUMER=\"" + number + "\"/>").ok());
    EXPECT_FALSE(Send("<STORNO DATA=\"15-12-2026\" NUMER=\"99999\"/>").ok());
    // None of the three failed lookups may have touched the settlement.
    EXPECT_EQ(left(), "60.00");

    Reply cancelled = Send("<STORNO DATA=\"15-12-2026\" NUMER=\"" + number + "\"/>");
    ASSERT_TRUE(cancelled.ok()) << cancelled.raw;
    EXPECT_EQ(cancelled.desc(), "Dokument KP " + number + "/2026 został stornowany");
    EXPECT_EQ(left(), "100.00");
    EXPECT_EQ(cash(), "0.00");
    // The day is now written year first. The answer says the document is already cancelled, not
    // that it was not found, so this form of the date is understood too.
    Reply twice = Send("<STORNO DATA=\"2026-12-15\" NUMER=\"" + number + "\"/>");
    EXPECT_EQ(twice.desc(), "Dokument został już stornowany");
    // A second reversal would have taken the desk to minus 40,00.
    EXPECT_EQ(cash(), "0.00");

    UnderRightsControl("kasjer", "<PRAWO ID=\"1035\" WARTOSC=\"1\"/>");
    EXPECT_EQ(Send("<OPERACJA_HDANE DATA=\"15-12-2026\" NUMER=\"" + number + "\" />").desc(),
              "Brak uprawnień do wykonania tej operacji");
}

// KP and KW are numbered from their own counters, each kind from 1 in every
// year; a booking scheme's counter link numbers its group's documents and
// its desk link takes their cash; a document is cancelled by its printed
// number.
TEST_F(AccountingTest, CashDocumentsNumberedFromTheirCountersPerKindAndYear)
{
    // The day is closed before anything is booked on it; the receipts below carry the same day and
    // must still be accepted and numbered.
    ASSERT_TRUE(Send("<ZAMKNIECIE_DNIA DATA=\"15-12-2026\"/>").ok());
    const long long nowak = Pupil("Nowak", group), lis = Pupil("Lis", otherGroup);
    const long long a = State(nowak, year, {"100"}), b = State(lis, year, {"100"});
    // The order of these six bookings decides the numbers expected below, so moving one changes
    // them.
    Reply first = Pay(nowak, a, "10");
    Reply transfer = Pay(nowak, a, "5", 2);
    Reply second = Pay(lis, b, "20");
    Reply income = Send("<TRANSAKCJA TYP=\"KASA_WPLATA\"><KASA_OPERATORA ID_OPERATOR=\"1\"/>"
                        "<WPLATA KWOTA=\"7\" OPIS=\"Inne\" ZLECENIODAWCA=\"X\"/></TRANSAKCJA>");
    Reply payout = Send("<TRANSAKCJA TYP=\"KASA_WYPLATA\"><KASA_OPERATORA ID_OPERATOR=\"1\"/>"
                        "<WYPLATA KWOTA=\"2\" OPIS=\"Inne\" BENEFICJENT=\"Y\" INFO1=\"\"/></TRANSAKCJA>");
    Reply nextYear = Pay(lis, b, "1", 3, "04-01-2027");
    for (const Reply* r : {&first, &transfer, &second, &income, &payout, &nextYear})
        ASSERT_TRUE(r->ok()) << r->raw;
    // The transfer gets no number, so the next receipt is KP 2 and not KP 3. The desk's own income
    // continues the KP series with 3, the payout starts KW at 1, and the January receipt starts KP
    // again at 1.
    EXPECT_EQ(Printed(first.id()), "KP 1/2026");
    EXPECT_EQ(Printed(transfer.id()), "");
    EXPECT_EQ(Printed(second.id()), "KP 2/2026");
    EXPECT_EQ(Printed(income.id()), "KP 3/2026");
    EXPECT_EQ(Printed(payout.id()), "KW 1/2026");
    EXPECT_EQ(Printed(nextYear.id()), "KP 1/2027");
    // The counters made for the kinds are the counters' window's own.
    Reply kp = Send("<LICZNIK TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"3\"/>");
    ASSERT_EQ(kp.rows(), 1) << kp.raw;
    // The counter shows 1, the last number given in 2027, although 2026 had reached 3. The older
    // year's series is not lost: a later receipt dated 2026 becomes KP 4/2026.
    EXPECT_EQ(Column(kp, "WARTOSC"), std::vector<std::string>{"1"});
    EXPECT_EQ(Send("<LICZNIK TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"4\"/>").rows(), 1);

    // The group data of 1C name a KP counter of its own; its subgroup uses it too.
    ASSERT_TRUE(Send("<LICZNIK TYP_AKCJI=\"ZAPIS\"><LICZNIK_NOWY OPIS=\"KP 1C\" FORMAT=\"C/%d\" "
                     "WARTOSC=\"0\" TYP=\"3\" OPCJE=\"0\"/></LICZNIK>")
                    .ok());
    // The highest id is that of the counter saved just above, so no other counter may be made in
    // between.
    Reply c = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1C\" PRZESTRZEN=\"GRUPA\" LICZNIK3=\"" +
                   Scalar("SELECT max(ID_LICZNIK) FROM SZK_LICZNIK") + "\" ></GRUPA>");
    ASSERT_TRUE(c.ok()) << c.raw;
    Reply cSub = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + std::to_string(c.id()) +
                      "\" NAZWA=\"a\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
    ASSERT_TRUE(cSub.ok()) << cSub.raw;
    // Maj is put in the subgroup, which names no counter itself, so the number must come from the
    // counter of the group above it.
    const long long maj = Pupil("Maj", cSub.id());
    Reply ofGroup = Pay(maj, State(maj, year, {"100"}), "5");
    ASSERT_TRUE(ofGroup.ok()) << ofGroup.raw;
    // The counter starts at 0 and its format is "C/%d", so the first number is C/1, printed
    // between the kind and the year.
    EXPECT_EQ(Printed(ofGroup.id()), "KP C/1/2026");

    // A scheme of the account "200" links group 1A to its own counter and desk.
    ASSERT_TRUE(Send("<LICZNIK TYP_AKCJI=\"ZAPIS\"><LICZNIK_NOWY OPIS=\"KP 1A\" FORMAT=\"A-%03d\" "
                     "WARTOSC=\"6\" TYP=\"3\" OPCJE=\"0\"/></LICZNIK>")
                    .ok());
    // Kept in a variable at once, while the highest id is still that of the counter made for 1A.
    const std::string counter = Scalar("SELECT max(ID_LICZNIK) FROM SZK_LICZNIK");
    Reply desk =
        Send("<FINANSE TYP_AKCJI=\"KASA_DODATKOWA\"><KASA_DODATKOWA_NOWA OPIS=\"Kasa 1A\"/></FINANSE>");
    ASSERT_TRUE(desk.ok()) << desk.raw;
    // Both links name group 1A: one takes the number from the new counter, the other sends the
    // cash to the additional desk. The desk's id is used as a state id, here and when its balance
    // is read.
    Reply scheme =
        Send("<SZABLON TYP_AKCJI=\"ZAPIS\"><SZABLON_NOWY NAZWA=\"Czesne\" OPIS=\"\"/>"
             "<SZABLON_POZ POZ=\"1\" RACHUNEK=\"-3\"  KONTO=\"KN_KASY\" STRONA=\"WN\"/>"
             "<LICZNIK ID_KATEGORIA=\"" +
             std::to_string(group) + "\" ID_LICZNIK=\"" + counter + "\"/><KASA ID_KATEGORIA=\"" +
             std::to_string(group) + "\" ID_STAN=\"" + std::to_string(desk.id()) + "\"/></SZABLON>");
    ASSERT_TRUE(scheme.ok()) << scheme.raw;
    const std::string account = Scalar("SELECT ID_KONTO FROM KONTO WHERE KONTO = '200'");
    // Links the scheme to account "200" for payments. The edit carries the account's current
    // change counter, read just before, and sends the account's present description back with it.
    Reply linked =
        Send("<KONTO_EDYTUJ ID_KONTO=\"" + account + "\" ZMIANA_NR=\"" +
             Send("<KONTO_DANE ID_KONTO=\"" + account + "\"/>").field("ZMIANA_NR") +
             "\" TYP=\"1\" ID_SZABLON_WPLATA=\"" + Scalar("SELECT max(ID_SZABLON_KS) FROM SZK_SZABLON_KS") +
             "\" ID_SZABLON_WYPLATA=\"0\" KONTO=\"200\" OPIS=\"" +
             Send("<KONTO_DANE ID_KONTO=\"" + account + "\"/>").field("OPIS") + "\" SYNTETYCZNE=\"0\"/>");
    ASSERT_TRUE(linked.ok()) << linked.raw;
    // Lis of 1B: a 2026 receipt after the 2027 one, the next of its year.
    Reply outside = Pay(lis, b, "3");
    Reply ofScheme = Pay(nowak, a, "30");
    ASSERT_TRUE(ofScheme.ok()) << ofScheme.raw;
    ASSERT_TRUE(outside.ok()) << outside.raw;
    // The counter stood at 6, so this receipt takes 7, and "%03d" pads it to 007.
    EXPECT_EQ(Printed(ofScheme.id()), "KP A-007/2026");
    EXPECT_EQ(Printed(outside.id()), "KP 4/2026");
    // The desk holds just the 30,00 of the receipt booked through the scheme; Lis's 3,00 from 1B
    // did not go there.
    EXPECT_EQ(Send("<STAN_SALDA ID_STAN=\"" + std::to_string(desk.id()) + "\"/>").field("SALDO_WN"), "30.00");

    // Storno by the printed number: the kind in any case, the year from the day.
    Reply nowhere = Send("<OPERACJA_HDANE DATA=\"15-12-2026\" NUMER=\"KP 9/2026\" />");
    EXPECT_EQ(nowhere.desc(), "Nie znaleziono dokumentu o numerze KP 9/2026 z dnia 15-12-2026");
    EXPECT_FALSE(Send("<OPERACJA_HDANE DATA=\"16-12-2026\" NUMER=\"KP 1/2026\" />").ok());
    // A bare 1 fits both KP 1/2026 and KW 1/2026 on this day, so nothing is cancelled and the
    // answer asks for the kind.
    EXPECT_EQ(Send("<STORNO DATA=\"15-12-2026\" NUMER=\"1\"/>").desc(),
              "Z dnia 15-12-2026 są dokumenty KP 1/2026 i KW 1/2026: podaj numer z rodzajem dokumentu");
    // Spellings that must all find a document: surrounding spaces, lower case, no space after the
    // kind and a missing year, which is then taken from the day. They are tried before any
    // cancellation.
    for (const char* typed : {"KP 1/2026", "  kp1/2026 ", "KP 1", "kw 1", "KP A-007/2026", "KP A-007"})
    {
        Reply shown = Send("<OPERACJA_HDANE DATA=\"15-12-2026\" NUMER=\"" + std::string(typed) + "\" />");
        EXPECT_TRUE(shown.ok()) << typed << shown.raw;
    }
    Reply cancelled = Send("<STORNO DATA=\"15-12-2026\" NUMER=\"kp 1\"/>");
    EXPECT_EQ(cancelled.desc(), "Dokument KP 1/2026 został stornowany");
    // The mark is set on the original payment's own row, which shows that the KP was cancelled and
    // not the KW with the same number.
    EXPECT_EQ(Scalar("SELECT STORNO FROM OPERACJA WHERE ID_OPERACJA = " + std::to_string(first.id())), "1");
    EXPECT_EQ(Send("<STORNO DATA=\"15-12-2026\" NUMER=\"KP A-007\"/>").desc(),
              "Dokument KP A-007/2026 został stornowany");
    // The cash is taken back from the additional desk that had received it.
    EXPECT_EQ(Send("<STAN_SALDA ID_STAN=\"" + std::to_string(desk.id()) + "\"/>").field("SALDO_WN"), "0.00");
}

// An overpayment is paid back from the operator's desk as a KW in words;
// the state then owes nothing and is overpaid by nothing.
TEST_F(AccountingTest, OverpaymentPaidOutAsKw)
{
    const long long pupil = Pupil("Nowak", group);
    const long long state = State(pupil, year, {"100"});
    // Paying 130,01 against 100,00 leaves an overpayment of 30,01, which the next two checks read
    // by two different commands.
    ASSERT_TRUE(Pay(pupil, state, "130,01").ok());
    Reply saldo = Send("<STAN_SALDA ID_STAN=\"" + std::to_string(state) + "\"/>");
    EXPECT_EQ(saldo.field("SALDO_MA"), "30.01");
    EXPECT_EQ(Send("<STAN_TERMINARZ ID_STAN=\"" + std::to_string(state) + "\" TYP=\"1\" KWOTA=\"" +
                   saldo.field("SALDO_WN") + "\"/>")
                  .field("NADPLATA"),
              "30.01");

    // The amount is exactly what is overpaid, so the refusal can come only from the kind: a payout
    // is not made as a transfer.
    EXPECT_FALSE(PayOut(pupil, state, "30,01", 2).ok());
    // Never more than the pupil's overpayment, whatever the desk holds.
    Reply above = PayOut(pupil, state, "30,02");
    EXPECT_EQ(above.desc(), "Kwota wypłaty (30,02) przekracza nadpłatę ucznia (30,01)") << above.raw;
    const long long owing = Pupil("Kowal", group);
    const long long owingState = State(owing, year, {"820,50"});
    EXPECT_FALSE(PayOut(owing, owingState, "10").ok()) << "nothing overpaid";
    // SALDO_MA is negative while the pupil still owes: nothing is paid of 820,50, so it reads
    // -820.50.
    EXPECT_EQ(Send("<STAN_SALDA ID_STAN=\"" + std::to_string(owingState) + "\"/>").field("SALDO_MA"),
              "-820.50");
    // An overpayment by transfer is more than the desk's cash (130,01).
    const long long byTransfer = Pupil("Lis", group);
    const long long transferState = State(byTransfer, year, {"10"});
    // The transfer of 210 against 10 leaves 200 overpaid but brings no cash into the desk. The
    // payout of 200 is therefore within the pupil's limit and above the 130,01 in the desk.
    ASSERT_TRUE(Pay(byTransfer, transferState, "210", 2).ok());
    EXPECT_FALSE(PayOut(byTransfer, transferState, "200").ok()) << "above the desk's cash";
    Reply paid = PayOut(pupil, state, "30,01");
    ASSERT_TRUE(paid.ok()) << paid.raw;
    saldo = Send("<STAN_SALDA ID_STAN=\"" + std::to_string(state) + "\"/>");
    EXPECT_EQ(saldo.field("SALDO_MA"), "0.00");
    EXPECT_EQ(saldo.field("SALDO_WN"), "0.00");
    const std::string kw =
        Page(Send("<ZASWIADCZENIE TYP=\"FINANSOWE\" ID_OPERACJA=\"" + std::to_string(paid.id()) + "\"/>"));
    // The whole złoty are written in words and the grosze as a fraction of a hundred: 30,01
    // becomes "trzydzieści złotych 01/100".
    EXPECT_NE(kw.find("trzydzieści złotych 01/100"), std::string::npos) << kw;
    // The typed ampersand and quotation marks must appear escaped in the page's HTML.
    EXPECT_NE(kw.find("Zwrot &amp; &quot;nadpłaty&quot;"), std::string::npos) << kw;

    // Cancelling the KW gives the overpayment back.
    ASSERT_TRUE(Send("<STORNO DATA=\"15-12-2026\" NUMER=\"" + Printed(paid.id()) + "\"/>").ok());
    EXPECT_EQ(Send("<STAN_SALDA ID_STAN=\"" + std::to_string(state) + "\"/>").field("SALDO_MA"), "30.01");

    // Under rights control a payout needs the item "Wypłata" (1034).
    UnderRightsControl("kasjer", "<PRAWO ID=\"1035\" WARTOSC=\"1\"/>");
    // An amount of 1 is well within the restored overpayment of 30,01, so the rights are the sole
    // reason for the refusal.
    EXPECT_EQ(PayOut(pupil, state, "1").desc(), "Brak uprawnień do wykonania tej operacji");
}

// The payment an overpayment was paid back from is cancelled: the payout
// is owed again (arrears since its day when nothing else is owed), never a
// negative overpayment; a new payment covers it first.
TEST_F(AccountingTest, PaidOutPaymentCancelledLeavesThePayoutOwed)
{
    struct Case
    {
        std::vector<std::string> schedule;
        // `paid` is sent in a command and has a comma; the other values are expected in reply
        // fields, with a dot in the amounts.
        const char *paid, *arrears, *arrearsDay, *remaining;
    };
    // Kept in a named string because the first case stores a pointer into it, which must stay
    // valid for the whole loop.
    const std::string october = "01-10-" + std::to_string(year);
    // With a schedule, 100,00 and the payout of 20,10 are owed together, 120,10 since the October
    // instalment. Without one only the payout is owed, 20,10 since the day it was made.
    for (const Case& c : {Case{{"100"}, "120,10", "120.10", october.c_str(), "120.10"},
                          Case{{}, "20,10", "20.10", "15-12-2026", "20.10"}})
    {
        SCOPED_TRACE(c.paid);
        // The amount is added to the surname so that the two rounds make pupils with different
        // names.
        const long long pupil = Pupil(std::string("Nowak") + c.paid, group);
        const long long state = State(pupil, year, c.schedule);
        Reply paid = Pay(pupil, state, c.paid);
        ASSERT_TRUE(paid.ok()) << paid.raw;
        // The payout equals the overpayment in both cases: 120,10 - 100,00 and 20,10 - 0,00 are
        // both 20,10.
        ASSERT_TRUE(PayOut(pupil, state, "20,10").ok());
        // Cancels the payment and leaves the payout standing, which is what turns the 20,10 into a
        // debt.
        Reply cancelled = Send("<STORNO DATA=\"15-12-2026\" NUMER=\"" + Printed(paid.id()) + "\"/>");
        ASSERT_TRUE(cancelled.ok()) << cancelled.raw;

        Reply saldo = Send("<STAN_SALDA ID_STAN=\"" + std::to_string(state) + "\"/>");
        EXPECT_EQ(saldo.field("SALDO_WN"), c.remaining);
        Reply figures = Send("<STAN_TERMINARZ ID_STAN=\"" + std::to_string(state) + "\" TYP=\"1\" KWOTA=\"" +
                             saldo.field("SALDO_WN") + "\"/>");
        EXPECT_EQ(figures.field("NADPLATA"), "0.00");
        EXPECT_EQ(figures.field("ZALEGLOSC"), c.arrears);
        EXPECT_EQ(figures.field("DATA_ZALEGL"), c.arrearsDay);
        EXPECT_FALSE(PayOut(pupil, state, "0,01").ok()) << "nothing overpaid";
        const std::string page = Page(Send("<STAN_HDANE ID_STAN=\"" + std::to_string(state) + "\"/>"));
        // The state's page must not show the payout as a negative overpayment; the next check
        // wants a plain 0,00 there.
        EXPECT_EQ(page.find("-20,10"), std::string::npos) << page;
        EXPECT_NE(page.find("<th align=\"left\">Nadpłata</th><td align=\"right\">0,00</td>"),
                  std::string::npos)
            << page;
        const std::string analysis =
            Page(Send("<RAPORT TYP=\"ANALIZA_STANU\" ID_STAN=\"" + std::to_string(state) + "\"/>"));
        EXPECT_NE(analysis.find("Wypłata"), std::string::npos) << analysis;

        // Paid again: the payout is covered first, then the schedule.
        ASSERT_TRUE(Pay(pupil, state, "20,10").ok());
        // The 20,10 goes to the payout first, so the schedule's 100,00 stays owed in full, or
        // nothing where there is no schedule.
        EXPECT_EQ(Arrears(state), c.schedule.empty() ? "0.00" : "100.00");
        ASSERT_TRUE(Pay(pupil, state, "100,01").ok());
        // A further 100,01 covers the 100,00 and leaves 0,01 overpaid; without a schedule the
        // whole 100,01 is overpaid.
        EXPECT_EQ(Send("<STAN_TERMINARZ ID_STAN=\"" + std::to_string(state) + "\" TYP=\"1\" KWOTA=\"0\"/>")
                      .field("NADPLATA"),
                  c.schedule.empty() ? "100.01" : "0.01");
    }
}

// Sums of thirds and a cancelled payment: each kind to the grosz, the
// cancelled one listed but never summed; the filters of group, operator,
// account and range.
TEST_F(AccountingTest, StatementSumsExact)
{
    const long long nowak = Pupil("Nowak", group), lis = Pupil("Lis", otherGroup);
    // Lis owes 33,33 and pays 33,34: the grosz overpaid is paid out.
    const long long a = State(nowak, year, {"100"}), b = State(lis, year, {"33,33"});
    ASSERT_TRUE(Pay(nowak, a, "33,33").ok());
    ASSERT_TRUE(Pay(nowak, a, "33,33", 2).ok());
    ASSERT_TRUE(Pay(lis, b, "33,34").ok());
    // This payment exists to be cancelled: it must be missing from the sums below but still appear
    // in the list.
    Reply wrong = Pay(lis, b, "10");
    ASSERT_TRUE(wrong.ok());
    ASSERT_TRUE(Send("<STORNO DATA=\"15-12-2026\" NUMER=\"" + Printed(wrong.id()) + "\"/>").ok());
    // With the 10,00 cancelled, Lis is overpaid by 33,34 - 33,33 = 0,01, so this payout takes all
    // of it.
    ASSERT_TRUE(PayOut(lis, b, "0,01").ok());

    // Ends with the closing tag of OPERACJA_SUMY, so it has to be appended to a command that opens
    // that element.
    const std::string types = "<TYPY><TYP WARTOSC=\"Wpłata\"/><TYP WARTOSC=\"Wpłata_przelew\"/>"
                              "<TYP WARTOSC=\"Wypłata\"/></TYPY></OPERACJA_SUMY>";
    Reply sums =
        Send("<OPERACJA_SUMY DATA=\"15-12-2026\" ID_KLIENT_KATEGORIA=\"0\" ID_OPERATOR=\"0\" TRYB=\"2\" "
             "KONTO=\"\">" +
             types);
    ASSERT_TRUE(sums.ok()) << sums.raw;
    const std::string page = Page(sums);
    // Two cash payments, 33,33 + 33,34 = 66,67. With the cancelled one the row would read 3 and
    // 76,67.
    EXPECT_NE(page.find("<td>Wpłata</td><td align=\"right\">2</td><td align=\"right\">66,67</td>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<td>Wpłata przelewem</td><td align=\"right\">1</td><td align=\"right\">33,33</td>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<td>Wypłata</td><td align=\"right\">1</td><td align=\"right\">0,01</td>"),
              std::string::npos)
        << page;
    // Cash and transfers together: 66,67 + 33,33 = 100,00. The payout of 0,01 is not taken off
    // this total.
    EXPECT_NE(page.find("Wpłaty razem</th><td align=\"right\">100,00</td>"), std::string::npos) << page;

    // The group's range sums: Nowak's two payments only.
    Reply grouped =
        Send("<OPERACJA_SUMY ZAKRES_DAT_OD=\"01-12-2026\" ZAKRES_DAT_DO=\"\" ID_KLIENT_KATEGORIA=\"" +
             std::to_string(group) + "\" ID_OPERATOR=\"0\" TRYB=\"2\" KONTO=\"\">" + types);
    ASSERT_TRUE(grouped.ok()) << grouped.raw;
    // Nowak's cash and transfer, 33,33 each. The range has a start and no end, so the 15 December
    // payments fall within it.
    EXPECT_NE(Page(grouped).find("Wpłaty razem</th><td align=\"right\">66,66</td>"), std::string::npos)
        << Page(grouped);

    // One kind listed, the cancelled payment marked and left out of the sum.
    Reply cash = Send("<OPERACJA_HLISTA DATA=\"15-12-2026\" TYP=\"Wpłata\"  ID_KLIENT_KATEGORIA=\"0\" "
                      "ID_OPERATOR=\"1\" TRYB=\"2\" KONTO=\"200\"/>");
    ASSERT_TRUE(cash.ok()) << cash.raw;
    EXPECT_NE(Page(cash).find("(stornowana)"), std::string::npos) << Page(cash);
    EXPECT_NE(Page(cash).find("Razem: Wpłata</th><td align=\"right\">66,67</td>"), std::string::npos)
        << Page(cash);
    // The list was asked for one kind, so the payout of the same day must not appear.
    EXPECT_EQ(Page(cash).find("Wypłata"), std::string::npos) << Page(cash);

    // Another account, another operator or another day: nothing.
    for (const std::string& other :
         {std::string("<OPERACJA_HLISTA DATA=\"15-12-2026\" ID_KATEGORIA=\"0\" ID_OPERATOR=\"0\" TRYB=\"2\" "
                      "KONTO=\"300\"/>"),
          std::string("<OPERACJA_HLISTA DATA=\"15-12-2026\" ID_KATEGORIA=\"0\" ID_OPERATOR=\"77\" TRYB=\"2\" "
                      "KONTO=\"\"/>"),
          std::string("<OPERACJA_HLISTA ZAKRES_DAT_OD=\"\" ZAKRES_DAT_DO=\"14-12-2026\" ID_KATEGORIA=\"0\" "
                      "ID_OPERATOR=\"0\" TRYB=\"2\" KONTO=\"\"/>")})
    {
        Reply none = Send(other);
        // A filter that matches nothing is still a successful answer, with a page saying there are
        // no operations.
        ASSERT_TRUE(none.ok()) << none.raw;
        EXPECT_NE(Page(none).find("Brak operacji"), std::string::npos) << other;
    }
    // An end before the start, no day at all and a kind outside money operations are refused.
    EXPECT_FALSE(Send("<OPERACJA_HLISTA ZAKRES_DAT_OD=\"16-12-2026\" ZAKRES_DAT_DO=\"15-12-2026\" "
                      "ID_KATEGORIA=\"0\" ID_OPERATOR=\"0\" TRYB=\"2\" KONTO=\"\"/>")
                     .ok());
    EXPECT_FALSE(Send("<OPERACJA_HLISTA ZAKRES_DAT_OD=\"\" ZAKRES_DAT_DO=\"\" ID_KATEGORIA=\"0\" "
                      "ID_OPERATOR=\"0\" TRYB=\"2\" KONTO=\"\"/>")
                     .ok());
    EXPECT_FALSE(Send("<OPERACJA_HLISTA DATA=\"15-12-2026\" TYP=\"DOK_KOSZT\" ID_KLIENT_KATEGORIA=\"0\" "
                      "ID_OPERATOR=\"0\" TRYB=\"2\" KONTO=\"\"/>")
                     .ok());

    // The statements' account list: every status with STATUS 0.
    ASSERT_TRUE(Send("<KONTO_NOWE TYP=\"1\" ID_SZABLON_WPLATA=\"0\" ID_SZABLON_WYPLATA=\"0\" KONTO=\"201\" "
                     "OPIS=\"Stare\" SYNTETYCZNE=\"0\"/>")
                    .ok());
    // The account is removed again so that it no longer has status 1.
    ASSERT_TRUE(
        Send("<KONTO_USUN ID_KONTO=\"" + Scalar("SELECT ID_KONTO FROM KONTO WHERE KONTO = '201'") + "\"/>")
            .ok());
    // The list of all statuses has exactly one account more, the removed 201: deleting changes its
    // status and keeps the row.
    EXPECT_EQ(Send("<KONTO_LISTA TYP=\"1\" STATUS=\"0\"/>").rows(),
              Send("<KONTO_LISTA TYP=\"1\" STATUS=\"1\"/>").rows() + 1);

    // Under rights control a statement needs one of its items.
    UnderRightsControl("kasjer", "<PRAWO ID=\"1035\" WARTOSC=\"1\"/>");
    EXPECT_EQ(
        Send(
            "<OPERACJA_SUMY DATA=\"15-12-2026\" ID_KATEGORIA=\"0\" ID_OPERATOR=\"0\" TRYB=\"2\" KONTO=\"\"/>")
            .desc(),
        "Brak uprawnień do wykonania tej operacji");
}

// An operation's texts keep a typed text's bound: a payment, a payout or a
// schedule with a longer one is refused and books nothing.
TEST_F(AccountingTest, AnOperationsTextsOverTheirBoundBookNothing)
{
    const long long pupil = Pupil("Nowak", group);
    const long long state = State(pupil, year, {"100"});
    // One character more than the 65535 allowed.
    const std::string over(65536, 'x');
    // The opening shared by both payment cases. It leaves TRANSAKCJA open, and each case adds its
    // own WPLATA and the closing tag.
    const std::string head = "<TRANSAKCJA TYP=\"STUDENT_WPLATA\"><KLIENT ID_KLIENT=\"" +
                             std::to_string(pupil) + "\"/><STAN ID_STAN=\"" + std::to_string(state) + "\"/>";
    // In each case one text is too long and the expected refusal names that field. The schedule is
    // for the following year, so if it were accepted it would add a new state.
    const struct
    {
        const char* name;
        std::string command, refusal;
    } cases[] = {
        {"payment's description",
         head + "<WPLATA RODZAJ=\"3\" KWOTA=\"10\" DATA=\"15-12-2026\" OPIS=\"" + over +
             "\" INFO1=\"\"/></TRANSAKCJA>",
         "Pole „Opis” może mieć najwyżej 65535 znaków"},
        {"payment's document number",
         head + "<WPLATA RODZAJ=\"3\" KWOTA=\"10\" DATA=\"15-12-2026\" OPIS=\"Czesne\" INFO1=\"" + over +
             "\"/></TRANSAKCJA>",
         "Pole „Numer dokumentu” może mieć najwyżej 65535 znaków"},
        {"arrears' description",
         "<TRANSAKCJA TYP=\"WPISZ_ZALEGLOSC\"><KLIENT ID_KLIENT=\"" + std::to_string(pupil) +
             "\"/><STAN ID_STAN=\"" + std::to_string(state) +
             "\"/><ZALEGLOSC KWOTA=\"1,00\" DATA=\"15-12-2026\" OPIS=\"" + over + "\"/></TRANSAKCJA>",
         "Pole „Opis” może mieć najwyżej 65535 znaków"},
        {"schedule's description",
         "<TRANSAKCJA TYP=\"TERMINARZ_WPLAT\"><KLIENT_DODAJ_RACHUNEK ID_KLIENT=\"" + std::to_string(pupil) +
             "\"/><STAN_NOWY KONTO=\"200\" UWAGA=\"" + std::to_string(year + 1) +
             "\"/><OPERACJA DATA=\"01-09-" + std::to_string(year + 1) + "\" OPIS=\"" + over +
             "\"/><TERMINARZ_NOWY TYP=\"1\" DATA=\"01-10-" + std::to_string(year + 1) +
             "\" KWOTA=\"5\"/></TRANSAKCJA>",
         "Pole „Opis” może mieć najwyżej 65535 znaków"},
    };
    // Counted after the pupil's state exists, so any difference in the loop comes from a refused
    // command that still wrote something.
    const std::string operations = Scalar("SELECT count(*) FROM OPERACJA");
    const std::string states = Scalar("SELECT count(*) FROM STAN");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Reply r = Send(c.command);
        // The raw reply is cut to 300 characters in the failure message, as the texts sent here
        // are over 65000 characters long.
        EXPECT_EQ(r.desc(), c.refusal) << r.raw.substr(0, 300);
        EXPECT_EQ(Scalar("SELECT count(*) FROM OPERACJA"), operations);
        EXPECT_EQ(Scalar("SELECT count(*) FROM STAN"), states);
    }
    // The same state still takes an ordinary payment, so the refusals above were due to the length
    // of the texts.
    EXPECT_TRUE(Pay(pupil, state, "10").ok());
}

} // namespace
} // namespace szk::engine::test
