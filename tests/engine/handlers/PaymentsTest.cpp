// Money of pupils and cash desks: amounts in grosze, payments booked on a
// schedule oldest first, arrears, write-offs and the cash desk's income and
// payout, on both back ends.
#include "HandlerFixture.h"

#include "core/Money.h"
#include "core/RightNumbers.h"

namespace szk::engine::test
{
namespace
{

// PupilWithSchedule keeps the pupil and his account holder in the fixture, and Pay and Arrears
// take the pupil from there, not from the state they are given. Once two pupils exist, both act
// for the later one. Amounts are sent as złote, come back in the figures with a point and are
// stored as grosze: 33,33 is 33.33 in a reply and 3333 in a column.
class PaymentsTest : public HandlerFixture
{
protected:
    // A pupil with a settlement account of the current year and its
    // instalments, made as the schedule dialog saves them; its state.
    long long PupilWithSchedule(const std::string& surname, const std::string& rows)
    {
        Reply p = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                       "\" IMIE=\"Jan\"/><KLIENT_NOWY ID_KATEGORIA=\"0\" TYP=\"3\" ID_DANE=\"0\" "
                       "STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(p.ok()) << p.raw;
        pupil = p.id();
        // UWAGA carries the school year and ties the new state to it. The test of the year change
        // depends on this: a state is offered as current only while its year is the chosen one.
        Reply s = Send("<TRANSAKCJA TYP=\"TERMINARZ_WPLAT\"><KLIENT_DODAJ_RACHUNEK ID_KLIENT=\"" +
                       std::to_string(pupil) + "\"/><STAN_NOWY KONTO=\"200\" UWAGA=\"" + Year() +
                       "\"/><OPERACJA DATA=\"01-09-2026\" OPIS=\"Terminarz\"/>" + rows + "</TRANSAKCJA>");
        EXPECT_TRUE(s.ok()) << s.raw;
        // Both ids are parsed only from a good reply, since std::stoll throws on an empty field.
        // After a failure they are 0.
        holder = s.ok() ? std::stoll(s.field("ID_RACHUNEK")) : 0;
        return s.ok() ? std::stoll(s.field("ID_STAN")) : 0;
    }

    // The year comes from the database, so the tests do not depend on a fixed one. The text must
    // start with four digits, because the year change test computes the next year from them.
    std::string Year() { return Scalar("SELECT WARTOSC_TEKST FROM PARAMETR WHERE NAZWA = 'Rok_szkolny'"); }

    static std::string Instalment(const std::string& day, const std::string& amount)
    {
        return "<TERMINARZ_NOWY TYP=\"1\" DATA=\"" + day + "\" KWOTA=\"" + amount + "\"/>";
    }

    // Kind 3 is money paid at the desk and shows in its cash report, kind 2 is a transfer, and
    // kind 1 is refused. Amount and day are inserted as they are, so malformed ones reach the
    // engine. The ampersand in the description lets the tests see whether printed pages escape it.
    Reply Pay(long long state, const std::string& amount, int kind = 3, const std::string& day = "15-12-2026")
    {
        return Send("<TRANSAKCJA TYP=\"STUDENT_WPLATA\"><KLIENT ID_KLIENT=\"" + std::to_string(pupil) +
                    "\"/><STAN ID_STAN=\"" + std::to_string(state) + "\"/><WPLATA RODZAJ=\"" +
                    std::to_string(kind) + "\" KWOTA=\"" + amount + "\" DATA=\"" + day +
                    "\" OPIS=\"Czesne &amp; opłaty\" INFO1=\"KP: 7\" /></TRANSAKCJA>");
    }

    // The type picks the command: WPISZ_ZALEGLOSC adds a debt due from the given day,
    // UMORZ_ZALEGLOSC writes off at most what was due on that day.
    Reply Arrears(const char* type, long long state, const std::string& amount, const std::string& day)
    {
        return Send(std::string("<TRANSAKCJA TYP=\"") + type + "\"><KLIENT ID_KLIENT=\"" +
                    std::to_string(pupil) + "\"/><STAN ID_STAN=\"" + std::to_string(state) +
                    "\"/><ZALEGLOSC KWOTA=\"" + amount + "\" DATA=\"" + day +
                    "\" OPIS=\"Zaległość\"/></TRANSAKCJA>");
    }

    // ZALEGLOSC is the overdue sum, NADPLATA the overpaid one and KWOTA_NAST the next instalment
    // not yet due. No day is sent, so the tests reading these figures use due dates in 2020 and
    // 2999, clearly on either side of today.
    static Reply Figures(long long state)
    {
        return Send("<STAN_TERMINARZ ID_STAN=\"" + std::to_string(state) + "\" TYP=\"1\" KWOTA=\"0\"/>");
    }

    // What is still owed in all, due or not, less the payments. It goes below zero once the pupil
    // has overpaid.
    std::string Left(long long state)
    {
        return Send("<STAN_SALDA ID_STAN=\"" + std::to_string(state) + "\"/>").field("SALDO_WN");
    }

    // Both are overwritten by each call of PupilWithSchedule, so a test that needs an earlier
    // pupil's ids has to keep them itself.
    long long pupil = 0, holder = 0;
};

// Two instalments are due, one is not; a payment settles them oldest
// first, and the sum of the three pays them exactly.
TEST_F(PaymentsTest, InstalmentsOfThirdsPaidToExactlyNothing)
{
    const long long state =
        PupilWithSchedule("Nowak", Instalment("01-10-2020", "33,33") + Instalment("01-11-2020", "33,33") +
                                       Instalment("01-12-2999", "33,33"));
    Reply accounts = Send("<FINANSE TYP_AKCJI=\"RACHUNEK_KONTA_BIEZACE\" ID_RACHUNEK=\"" +
                          std::to_string(holder) + "\" TYP_KONTA=\"1\" STATUS=\"1\"/>");
    ASSERT_TRUE(accounts.ok()) << accounts.raw;
    EXPECT_EQ(Column(accounts, "ID_STAN"), (std::vector<std::string>{std::to_string(state)}));
    EXPECT_EQ(Column(accounts, "OPIS_KONTA"), (std::vector<std::string>{"Należności od uczniów"}));
    EXPECT_EQ(Left(state), "99.99");
    // Two instalments are overdue, 2 x 33,33 = 66,66, and the one of 2999 is the next.
    Reply before = Figures(state);
    EXPECT_EQ(before.field("ZALEGLOSC") + "|" + before.field("NADPLATA") + "|" + before.field("KWOTA_NAST"),
              "66.66|0.00|33.33");

    // 40,00 covers the first 33,33 and 6,67 of the second, so 66,66 - 40,00 = 26,66 stays overdue
    // and the next instalment is untouched.
    Reply first = Pay(state, "40,00");
    ASSERT_TRUE(first.ok()) << first.raw;
    Reply middle = Figures(state);
    EXPECT_EQ(middle.field("ZALEGLOSC") + "|" + middle.field("KWOTA_NAST"), "26.66|33.33");
    // 40,00 + 59,99 = 99,99, so this payment also settles the instalment of 2999 ahead of its day.
    // It is written with a point where the first had a comma: both forms are accepted.
    ASSERT_TRUE(Pay(state, "59.99", 2).ok());
    Reply after = Figures(state);
    EXPECT_EQ(after.field("ZALEGLOSC") + "|" + after.field("NADPLATA") + "|" + after.field("KWOTA_NAST"),
              "0.00|0.00|0.00");
    EXPECT_EQ(Left(state), "0.00");
    // Whole grosze make this equality exact, so an instalment left even one grosz short would
    // lower the count.
    EXPECT_EQ(Scalar("SELECT count(*) FROM TERMINARZ WHERE ID_STAN = " + std::to_string(state) +
                     " AND ZAPLACONO = KWOTA"),
              "3");

    // One grosz more is an overpayment.
    ASSERT_TRUE(Pay(state, "0,01").ok());
    EXPECT_EQ(Figures(state).field("NADPLATA"), "0.01");
    EXPECT_EQ(Left(state), "-0.01");

    // The receipt of the first payment: the amount in figures and words.
    const std::string kp =
        Send("<ZASWIADCZENIE TYP=\"FINANSOWE\" ID_OPERACJA=\"" + std::to_string(first.id()) + "\"/>")
            .data()
            .child_value();
    // The page is HTML inside the reply, so the ampersand of the description is still expected in
    // escaped form after the reply's own XML has been parsed.
    for (const char* text : {"KP - Dowód wpłaty nr KP ", "40,00 zł", "czterdzieści złotych 00/100",
                             "Czesne &amp; opłaty", "15-12-2026"})
        EXPECT_NE(kp.find(text), std::string::npos) << text << "\n" << kp;
    const std::string page =
        Send("<STAN_HDANE ID_STAN=\"" + std::to_string(state) + "\"/>").data().child_value();
    EXPECT_NE(page.find("Terminarz wpłat"), std::string::npos) << page;
    EXPECT_NE(page.find("33,33"), std::string::npos) << page;

    // The desk's cash report names the pupil who paid in, under one heading.
    const std::string report = Send("<OPERATOR_KASA_RAPORT ID_OPERATOR=\"1\" ZAKRES_DAT_OD=\"15-12-2026\" "
                                    "ZAKRES_DAT_DO=\"15-12-2026\" TRYB=\"2\"/>")
                                   .data()
                                   .child_value();
    EXPECT_NE(report.find("<td>Nowak Jan</td><td align=\"right\">40,00</td>"), std::string::npos) << report;
    // The first and the last position being equal means the heading does not occur twice.
    EXPECT_EQ(report.find("Raport kasowy</h"), report.rfind("Raport kasowy</h")) << report;
}

// Amounts and dates are strict; a state of another pupil is not booked.
TEST_F(PaymentsTest, MalformedPaymentsAreRefusedWithNothingBooked)
{
    // The order matters: the second call makes Nowak the fixture's pupil, so the payment on this
    // first state is sent in Nowak's name and must be turned down as foreign.
    const long long other = PupilWithSchedule("Kowal", Instalment("01-10-2020", "10"));
    const long long state = PupilWithSchedule("Nowak", Instalment("01-10-2020", "10"));
    // Each case spoils a single field and leaves the others valid: amounts with three decimals, an
    // exponent or a thousands point, zero, negative and empty ones, a kind that is not taken, and
    // days that do not exist or are incomplete.
    struct Case
    {
        const char* amount;
        int kind;
        const char* day;
    } cases[] = {
        {"12,345", 3, "15-12-2026"}, {"1e5", 3, "15-12-2026"}, {"12.345,67", 3, "15-12-2026"},
        {"0", 3, "15-12-2026"},      {"-5", 3, "15-12-2026"},  {"", 3, "15-12-2026"},
        {"10", 1, "15-12-2026"},     {"10", 3, "31-02-2026"},  {"10", 3, ""},
        {"10", 2, "15-12"},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(Pay(state, c.amount, c.kind, c.day).ok()) << c.amount << " " << c.kind << " " << c.day;
    Reply foreign = Pay(other, "10");
    EXPECT_EQ(foreign.desc(), "Wybrane konto rozliczeniowe nie należy do ucznia");
    // Saving the two schedules does not count here: only operations whose type begins with Wp are
    // looked for, and a schedule writes no DEKRET rows.
    EXPECT_EQ(Scalar("SELECT count(*) FROM OPERACJA WHERE TYP LIKE 'Wp%'"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM DEKRET"), "0");
}

// Arrears booked count as due from their day; a write-off above the
// arrears is refused.
TEST_F(PaymentsTest, ArrearsBookedAndWrittenOffWithinWhatIsDue)
{
    // The only instalment is far from due, so whatever is overdue in this test comes from the
    // booked arrears.
    const long long state = PupilWithSchedule("Nowak", Instalment("01-12-2999", "100"));
    ASSERT_TRUE(Arrears("WPISZ_ZALEGLOSC", state, "50,00", "01-01-2020").ok());
    Reply f = Figures(state);
    EXPECT_EQ(f.field("ZALEGLOSC") + "|" + f.field("KWOTA_NAST"), "50.00|100.00");
    EXPECT_EQ(Left(state), "150.00");
    // The limit is the 50,00 overdue, not the 150,00 owed in all, so one grosz above it is already
    // too much.
    Reply tooMuch = Arrears("UMORZ_ZALEGLOSC", state, "50,01", "15-12-2026");
    EXPECT_FALSE(tooMuch.ok());
    EXPECT_NE(tooMuch.desc().find("przekracza"), std::string::npos) << tooMuch.desc();
    EXPECT_FALSE(Arrears("UMORZ_ZALEGLOSC", state, "10", "31-12-2019").ok()) << "nothing was due then";
    // The whole of the arrears may be written off: 150,00 - 50,00 = 100,00 leaves just the
    // instalment of 2999.
    ASSERT_TRUE(Arrears("UMORZ_ZALEGLOSC", state, "50", "15-12-2026").ok());
    EXPECT_EQ(Figures(state).field("ZALEGLOSC"), "0.00");
    EXPECT_EQ(Left(state), "100.00");
}

// Booked arrears, a schedule replaced and payments: the figures, the state
// list, the arrears report and the schedule's paid amounts follow one rule.
TEST_F(PaymentsTest, ArrearsScheduleAndPaymentsCountedAlikeEverywhere)
{
    const long long state =
        PupilWithSchedule("Nowak", Instalment("01-10-2020", "50") + Instalment("01-11-2020", "50") +
                                       Instalment("01-12-2999", "50"));
    ASSERT_TRUE(Arrears("WPISZ_ZALEGLOSC", state, "30", "15-11-2020").ok());
    ASSERT_TRUE(Pay(state, "60", 2).ok());
    // The state's current ZMIANA_NR is read first and sent with the change. The 60,00 was booked
    // against the old instalments, so it has to be spread again over the new ones and the arrears.
    Reply replaced =
        Send("<TRANSAKCJA TYP=\"TERMINARZ_WPLAT\"><KLIENT ID_KLIENT=\"" + std::to_string(pupil) +
             "\"/><STAN ID_STAN=\"" + std::to_string(state) + "\" ZMIANA_NR=\"" +
             Send("<STAN_DANE ID_STAN=\"" + std::to_string(state) + "\"/>").field("ZMIANA_NR") +
             "\"/><OPERACJA DATA=\"01-09-2026\" OPIS=\"Zmiana\"/>" + Instalment("01-10-2020", "40") +
             Instalment("01-12-2020", "40") + Instalment("01-12-2999", "40") + "</TRANSAKCJA>");
    ASSERT_TRUE(replaced.ok()) << replaced.raw;

    // Owed oldest first: 40 (paid), arrears 30 (20 paid), 40, 40 not due.
    auto agree = [&](const std::string& arrears, const std::string& day, const std::vector<std::string>& paid)
    {
        Reply f = Figures(state);
        EXPECT_EQ(f.field("ZALEGLOSC") + "|" + f.field("DATA_ZALEGL"), arrears + "|" + day);
        EXPECT_EQ(Send("<STAN_ZALEGLOSC ID_STAN=\"" + std::to_string(state) + "\" TYP_TERMINARZA=\"1\" />")
                      .field("ZALEGLOSC"),
                  arrears);
        Reply list = Send("<STAN_LISTA TYP_LISTY=\"2\" ID_RACHUNEK=\"" + std::to_string(holder) +
                          "\" KONTO=\"200\" KOLEJNOSC=\"UWAGA DESC\"/>");
        EXPECT_EQ(Column(list, "ZALEGLOSC"), std::vector<std::string>{arrears}) << list.raw;
        EXPECT_EQ(Column(list, "DATA_ZALEGL"), std::vector<std::string>{day}) << list.raw;
        Reply schedule = Send("<TERMINARZ_LISTA ID_STAN=\"" + std::to_string(state) + "\" TYP=\"1\"/>");
        // The schedule shows instalments only. Money that went to the booked arrears is absent
        // from it, so after paying 60 its column adds up to just 40.
        EXPECT_EQ(Column(schedule, "ZAPLACONO"), paid) << schedule.raw;
        const std::string report =
            Send("<RAPORT TYP=\"ZALEGLOSCI\" KONTO=\"200\" ROK_SZKOLNY=\"\" ZAKRES=\"1\" ID_GRUPA=\"0\"/>")
                .data()
                .child_value();
        if (arrears == "0.00")
            EXPECT_NE(report.find("Brak zaległości"), std::string::npos) << report;
        else
        {
            // Replies write the amount with a point and the printed report with a comma: 50.00 is
            // looked for as 50,00.
            std::string reader = arrears;
            reader.replace(reader.find('.'), 1, ",");
            EXPECT_NE(report.find("<td>" + reader + "</td>"), std::string::npos) << report;
            EXPECT_NE(report.find(day), std::string::npos) << report;
        }
    };
    // The arrears have 30 - 20 = 10 left and the instalment of 01-12-2020 its whole 40, together
    // 50. The day is that of the oldest item not fully paid, here the arrears.
    agree("50.00", "15-11-2020", {"40.00", "0.00", "0.00"});
    // This 50 pays the remaining 10 of the arrears and then the 40 of December 2020. In all 150
    // was owed and 110 paid, so the 40 of 2999 is left.
    ASSERT_TRUE(Pay(state, "50", 2).ok());
    agree("0.00", "", {"40.00", "40.00", "0.00"});
    EXPECT_EQ(Left(state), "40.00");
}

// The account card lists owed and settled entries with the running balance
// and the figures; the analysis shows each owed item settled oldest first.
TEST_F(PaymentsTest, AccountCardAndAnalysisFromTheSameFigures)
{
    const long long state =
        PupilWithSchedule("Nowak", Instalment("01-10-2020", "33,33") + Instalment("01-12-2999", "33,33"));
    ASSERT_TRUE(Arrears("WPISZ_ZALEGLOSC", state, "10,01", "15-11-2020").ok());
    ASSERT_TRUE(Pay(state, "40", 2, "01-12-2020").ok());
    // The return type is spelled out so that the lambda returns a copy. Deduced, it would be the
    // pointer from child_value, left dangling when the temporary reply is destroyed.
    auto page = [](const std::string& command) -> std::string { return Send(command).data().child_value(); };
    const std::string id = std::to_string(state);
    // The balance runs 33,33, then 43,34 with the arrears, 3,34 after the payment and 36,67 with
    // the instalment of 2999. The totals agree: 76,67 owed less 40,00 paid is 36,67.
    const std::string card = page("<STAN_KARTA_ANALITYCZNA ID_STAN=\"" + id + "\" TRYB=\"2\"/>");
    // 33,33 + 10,01 owed, 40,00 paid: 3,34 left, due, from the arrears' day.
    for (const char* text : {"Karta analityczna konta", "Nowak Jan", "01-10-2020", "<td>33,33</td>",
                             "<td>43,34</td>", "<td>3,34</td>", "Czesne &amp; opłaty", "<td>76,67</td>",
                             "<td>40,00</td>", "<td>36,67</td>", "Zaległość od dnia</td><td>15-11-2020"})
        EXPECT_NE(card.find(text), std::string::npos) << text << "\n" << card;
    // The search above finds one escaped copy; this one makes sure that no unescaped copy stands
    // elsewhere on the card.
    EXPECT_EQ(card.find("Czesne & opłaty"), std::string::npos) << "escaped";
    // The 40,00 settles the 33,33 whole and leaves 6,67 for the arrears of 10,01, of which 3,34
    // stays open. The instalment of 2999 gets nothing but is shown as payable, not overdue.
    const std::string analysis = page("<RAPORT TYP=\"ANALIZA_STANU\" ID_STAN=\"" + id + "\" />");
    for (const char* text :
         {"Analiza stanu płatności",
          "<td>01-10-2020</td><td>Rata terminarza</td><td>&nbsp;</td><td>33,33</td><td>33,33</td>"
          "<td>0,00</td><td>rozliczona</td>",
          "<td>15-11-2020</td><td>Zaległość</td><td>Zaległość</td><td>10,01</td><td>6,67</td>"
          "<td>3,34</td><td>zaległa</td>",
          "<td>01-12-2999</td><td>Rata terminarza</td><td>&nbsp;</td><td>33,33</td><td>0,00</td>"
          "<td>33,33</td><td>do zapłaty</td>",
          "Zaległość na dzień"})
        EXPECT_NE(analysis.find(text), std::string::npos) << text << "\n" << analysis;
    EXPECT_EQ(Figures(state).field("ZALEGLOSC"), "3.34");

    // Only a learner's settlement state; under rights control each page
    // needs its item (or the item's twin).
    EXPECT_FALSE(Send("<RAPORT TYP=\"ANALIZA_STANU\" ID_STAN=\"999999\" />").ok());
    const long long op = AddOperator("kasjer", "haslo1");
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
            .ok());
    ASSERT_TRUE(Send("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA TYP=\"1\" ID_OPERATOR=\"" +
                     std::to_string(op) + "\"/><PRAWO ID=\"1548\" WARTOSC=\"1\"/></PRAWA>")
                    .ok());
    ASSERT_TRUE(LogIn("kasjer", "haslo1").ok());
    EXPECT_TRUE(Send("<STAN_KARTA_ANALITYCZNA ID_STAN=\"" + id + "\" TRYB=\"1\"/>").ok());
    // With right 1548 alone the card opens and the analysis of the same state does not, so one
    // right does not give both pages.
    EXPECT_EQ(Send("<RAPORT TYP=\"ANALIZA_STANU\" ID_STAN=\"" + id + "\" />").desc(),
              "Brak uprawnień do wykonania tej operacji");
}

// The operator's own desk: income raises its cash, a payout above the cash
// is refused, the voucher of a payout is a KW in words.
TEST_F(PaymentsTest, CashDeskIncomeAndPayoutWithinTheCash)
{
    const std::string desk = "<KASA_OPERATORA ID_OPERATOR=\"1\"/>";
    Reply in = Send("<TRANSAKCJA TYP=\"KASA_WPLATA\">" + desk +
                    "<WPLATA KWOTA=\"100,00\" OPIS=\"Wpłata inna\" ZLECENIODAWCA=\"Rada &lt;rodziców&gt;\"/>"
                    "</TRANSAKCJA>");
    ASSERT_TRUE(in.ok()) << in.raw;
    // The desk's account holder is made with its first operation.
    const std::string holderId = Send("<OPERATOR_DANE ID_OPERATOR=\"1\"/>").field("ID_RACHUNEK");
    ASSERT_NE(holderId, "0");
    // Asks for the balance again on each call, so the same lambda shows the cash before and after
    // the payout. Account 100 holds the desk's cash, as 200 holds what pupils owe.
    auto cash = [&]
    { return Send("<STAN_SALDA ID_RACHUNEK=\"" + holderId + "\" KONTO=\"100\" />").field("SALDO_WN"); };
    EXPECT_EQ(cash(), "100.00");
    auto payout = [&](const std::string& amount)
    {
        return Send("<TRANSAKCJA TYP=\"KASA_WYPLATA\">" + desk + "<WYPLATA KWOTA=\"" + amount +
                    "\" OPIS=\"Wypłata\" BENEFICJENT=\"Jan\" INFO1=\"F/1\"/></TRANSAKCJA>");
    };
    // One grosz more than the 100,00 in the desk. The later balance of 40,00 also shows that this
    // attempt took nothing out.
    Reply above = payout("100,01");
    EXPECT_FALSE(above.ok());
    EXPECT_NE(above.desc().find("przekracza"), std::string::npos) << above.desc();
    Reply out = payout("60");
    ASSERT_TRUE(out.ok()) << out.raw;
    EXPECT_EQ(cash(), "40.00");
    const std::string kw =
        Send("<ZASWIADCZENIE TYP=\"FINANSOWE\" ID_OPERACJA=\"" + std::to_string(out.id()) + "\"/>")
            .data()
            .child_value();
    EXPECT_NE(kw.find("KW - Dowód wypłaty"), std::string::npos) << kw;
    EXPECT_NE(kw.find("sześćdziesiąt złotych 00/100"), std::string::npos) << kw;

    // The voucher follows the operator's edit of its template, as the template editor saves it.
    Reply listed = Send("<WZORZEC TYP_AKCJI=\"LISTA\" NAZWA=\"p.uczen.potw_wyplaty\"/>");
    ASSERT_TRUE(listed.ok()) << listed.raw;
    const std::vector<std::string> ids = Column(listed, "ID_WZORZEC");
    // The edit goes by id, so the name must lead to exactly one template; ids[0] below relies on
    // it.
    ASSERT_EQ(ids.size(), 1u) << listed.raw;
    // The new text names the fields between slashes, so a single search can check each value and
    // its place. The template's current ZMIANA_NR is read and sent with the edit.
    Reply edited =
        Send("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_EDYTUJ ID_WZORZEC=\"" + ids[0] + "\" ZMIANA_NR=\"" +
             Send("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"" + ids[0] + "\"/>").field("ZMIANA_NR") +
             "\" NAZWA=\"p.uczen.potw_wyplaty\" ID_KATEGORIA=\"0\" ID_OPERATOR=\"0\" OPIS=\"KW\" "
             "FORMAT=\"1\" HISTORIA=\"0\" KOPERTA=\"0\" PARINT1=\"0\" ID_WZORZEC_SER=\"0\" "
             "PAPID=\"0\"/><TEKST><![CDATA[<p>{{TYP}}/{{ODBIORCA}}/{{KWOTA}}/{{SLOWNIE}}/{{OPIS}}</p>]]>"
             "</TEKST><POLA><![CDATA[]]></POLA><WARUNEK><![CDATA[]]></WARUNEK></WZORZEC>");
    ASSERT_TRUE(edited.ok()) << edited.raw;
    // The payout printed before is printed again and now follows the new template: the voucher is
    // made when it is asked for, not stored with the operation.
    const std::string own =
        Send("<ZASWIADCZENIE TYP=\"FINANSOWE\" ID_OPERACJA=\"" + std::to_string(out.id()) + "\"/>")
            .data()
            .child_value();
    EXPECT_NE(own.find("<p>KW/Jan/60,00/sześćdziesiąt złotych 00/100/Wypłata</p>"), std::string::npos) << own;
    EXPECT_FALSE(Send("<TRANSAKCJA TYP=\"KASA_WPLATA\"><KASA_OPERATORA ID_OPERATOR=\"99\"/><WPLATA "
                      "KWOTA=\"1\" OPIS=\"x\" ZLECENIODAWCA=\"\"/></TRANSAKCJA>")
                     .ok())
        << "another operator's desk";
}

// Under rights control each operation needs the right of its tree item.
TEST_F(PaymentsTest, EachOperationNeedsItsItemsRight)
{
    const long long state = PupilWithSchedule("Nowak", Instalment("01-10-2020", "10"));
    const long long op = AddOperator("kasjer", "haslo1");
    // The operator starts with an empty set of rights, saved before the control is switched on.
    // The pupil's schedule is made earlier still, so that it is not refused.
    SaveOwnRights(op, {});
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
            .ok());
    ASSERT_TRUE(LogIn("kasjer", "haslo1").ok());
    // The text of the refusal is compared, since a payment could fail for other reasons. The same
    // call succeeds below once right 1035 is given, so only the right makes the difference.
    EXPECT_EQ(Pay(state, "10").desc(), "Brak uprawnień do wykonania tej operacji");
    EXPECT_EQ(Arrears("UMORZ_ZALEGLOSC", state, "5", "15-12-2026").desc(),
              "Brak uprawnień do wykonania tej operacji");
    SaveOwnRights(op, {1035});
    // The operator logs in again after the change of rights and before trying the payment.
    ASSERT_TRUE(LogIn("kasjer", "haslo1").ok());
    EXPECT_TRUE(Pay(state, "10").ok());
    EXPECT_FALSE(Pay(state, "10", 2).ok()) << "a transfer needs its own right";
}

// A pupil's voucher prints his data: the school-wide statements' right
// alone gives the desk's vouchers, not his; with the right of his record
// it gives his too.
TEST_F(PaymentsTest, PupilsVoucherNeedsTheRightOfHisRecord)
{
    const long long state = PupilWithSchedule("Nowak", Instalment("01-10-2020", "10"));
    // Both operations are booked before rights control is on, so only the printing of their
    // vouchers is put to the test.
    Reply paid = Pay(state, "10");
    ASSERT_TRUE(paid.ok()) << paid.raw;
    Reply desk = Send("<TRANSAKCJA TYP=\"KASA_WPLATA\"><KASA_OPERATORA ID_OPERATOR=\"1\"/>"
                      "<WPLATA KWOTA=\"5,00\" OPIS=\"Wpłata inna\" ZLECENIODAWCA=\"Rada\"/></TRANSAKCJA>");
    ASSERT_TRUE(desk.ok()) << desk.raw;
    const auto voucher = [](const Reply& operation) {
        return Send("<ZASWIADCZENIE TYP=\"FINANSOWE\" ID_OPERACJA=\"" + std::to_string(operation.id()) +
                    "\"/>");
    };
    const long long op = AddOperator("ksiegowa", "haslo1");
    // A fatal assertion inside a helper ends only that helper. The wrapper stops this test as
    // well, which would otherwise go on without the rights it relies on.
    ASSERT_NO_FATAL_FAILURE(SwitchRightsControlOn());

    // One right and two vouchers: the desk's is printed and the pupil's refused, so the check
    // looks at whose operation it is and not only at the command.
    ASSERT_NO_FATAL_FAILURE(LogInWithOwnRights(op, "ksiegowa", "haslo1", {kRightSchoolFinanceStatements}));
    EXPECT_EQ(voucher(paid).desc(), "Brak uprawnień do wykonania tej operacji");
    Reply deskVoucher = voucher(desk);
    EXPECT_TRUE(deskVoucher.ok()) << deskVoucher.raw;

    // The pupil's right is added to the first one, not put in its place. The name on the page
    // proves that his data are really printed.
    ASSERT_NO_FATAL_FAILURE(
        LogInWithOwnRights(op, "ksiegowa", "haslo1", {kRightSchoolFinanceStatements, kRightPupilOperations}));
    Reply own = voucher(paid);
    ASSERT_TRUE(own.ok()) << own.raw;
    EXPECT_NE(std::string(own.data().child_value()).find("Nowak"), std::string::npos) << own.raw;
}

// A database written by the earlier program, whose amounts were decimal
// złote, is converted on opening, exactly once. Its rows are booked by the
// windows; no window of this program writes such amounts, so every amount
// is then turned back into złote as that program left them.
TEST_F(PaymentsTest, OlderDecimalAmountsBecomeGroszeOnce)
{
    const long long state =
        PupilWithSchedule("Nowak", Instalment("10-10-2026", "33,33") + Instalment("10-11-2026", "12,50"));
    Reply paid = Pay(state, "0,07");
    ASSERT_TRUE(paid.ok()) << paid.raw;
    Reply desk = Send("<TRANSAKCJA TYP=\"KASA_WPLATA\"><KASA_OPERATORA ID_OPERATOR=\"1\"/>"
                      "<WPLATA KWOTA=\"1234,56\" OPIS=\"Wpłata inna\" ZLECENIODAWCA=\"Rada\"/></TRANSAKCJA>");
    ASSERT_TRUE(desk.ok()) << desk.raw;
    const std::string s = std::to_string(state), p = std::to_string(paid.id()), d = std::to_string(desk.id());
    // Each amount as the windows booked it, in grosze.
    const struct
    {
        std::string query, grosze;
    } kAmounts[] = {
        {"SELECT SALDO FROM STAN WHERE ID_STAN = " + s, "-7"},
        {"SELECT KWOTA || '/' || ZAPLACONO FROM TERMINARZ WHERE ID_STAN = " + s + " ORDER BY TERMIN",
         "3333/7"},
        {"SELECT KWOTA FROM OPERACJA WHERE ID_OPERACJA = " + d, "123456"},
        {"SELECT KWOTA FROM DEKRET WHERE ID_OPERACJA = " + p + " ORDER BY ID_DEKRET", "7"},
    };
    // Checked before anything is changed, so that a later mismatch points to the conversion and
    // not to the booking.
    for (const auto& a : kAmounts)
        ASSERT_EQ(Scalar(a.query), a.grosze) << a.query;

    // The database is closed first, so that the amounts are rewritten behind the engine's back and
    // it meets them only on opening.
    Send("<BAZA_ZAMKNIJ/>");
    // Row 2 of SZK_SCHEMAT records that the conversion was done. Without it the next opening takes
    // the amounts for złote.
    std::string older = "DELETE FROM SZK_SCHEMAT WHERE ID_SZK_SCHEMAT = 2;";
    // Every column of kMoneyColumns is turned back, not only the four queried, as the conversion
    // would otherwise multiply amounts that are already in grosze.
    for (const MoneyColumn& m : kMoneyColumns)
    {
        const std::string column = std::string(m.table) + " ALTER COLUMN " + m.column;
        // On the server the column must take decimals before the division below, or 0.07 could not
        // be stored in it. The order of the two statements in the script therefore matters.
        if (OnServer())
            older += "ALTER TABLE " + column + " TYPE NUMERIC;";
        // The divisor is 100.0 because whole numbers would divide without a remainder: 3333 / 100
        // gives 33, while 3333 / 100.0 gives 33.33.
        older += std::string("UPDATE ") + m.table + " SET " + m.column + " = " + m.column + " / 100.0;";
    }
    Sql(older);
    // The first opening has to convert and the second must leave the amounts alone. Converted
    // twice, 0.07 would become 7 and then 700.
    for (int opening = 0; opening < 2; ++opening)
    {
        // Repeated before each opening, so the second one starts from the same mark as the first
        // and only the recorded conversion can hold it back.
        MarkOlderBuild();
        ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
        for (const auto& a : kAmounts)
            EXPECT_EQ(Scalar(a.query), a.grosze) << a.query << ", opening " << opening;
        Send("<BAZA_ZAMKNIJ/>");
    }
    // The test ends with the database open, as it was at the start.
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
}

// After a year change the log-in's current accounts are those of the year
// it chose: a state made in the new year is found and takes a payment, the
// old year's is not offered; a fresh log-in works in the stored year again.
TEST_F(PaymentsTest, CurrentAccountsFollowTheYearChange)
{
    const std::string year = Year();
    // Only the first four characters are used, so a year stored as a longer text also gives a
    // plain number for the next one.
    const std::string next = std::to_string(std::stoll(year.substr(0, 4)) + 1);
    const long long old = PupilWithSchedule("Nowak", Instalment("01-10-2026", "50,00"));
    // Asks with the same holder each time and sends no year, so a change in the answer comes from
    // the year the log-in works in.
    auto current = [this]
    {
        Reply r = Send("<FINANSE TYP_AKCJI=\"RACHUNEK_KONTA_BIEZACE\" ID_RACHUNEK=\"" +
                       std::to_string(holder) + "\" TYP_KONTA=\"1\" STATUS=\"1\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return Column(r, "ID_STAN");
    };
    // Adds a second state to the pupil already made. It is later found under the same holder, so
    // KLIENT_DODAJ_RACHUNEK does not give a pupil with an account another one.
    auto newState = [this](const std::string& marker)
    {
        Reply s = Send("<TRANSAKCJA TYP=\"TERMINARZ_WPLAT\"><KLIENT_DODAJ_RACHUNEK ID_KLIENT=\"" +
                       std::to_string(pupil) + "\"/><STAN_NOWY KONTO=\"200\" UWAGA=\"" + marker +
                       "\"/><OPERACJA DATA=\"01-09-2027\" OPIS=\"Terminarz\"/>" +
                       Instalment("01-10-2027", "60,00") + "</TRANSAKCJA>");
        EXPECT_TRUE(s.ok()) << s.raw;
        return s.ok() ? std::stoll(s.field("ID_STAN")) : 0;
    };
    ASSERT_EQ(current(), (std::vector<std::string>{std::to_string(old)}));

    // For this log-in only.
    ASSERT_TRUE(Send("<ZMIANA_ROKU ROK=\"" + next + "\" TYP_ZMIANY=\"1\" />").ok());
    // The old state still exists but belongs to another year, so nothing is current until a state
    // of the new year is made.
    EXPECT_TRUE(current().empty());
    const long long fresh = newState(next);
    EXPECT_EQ(current(), (std::vector<std::string>{std::to_string(fresh)}));
    // A payment of the whole 60,00 proves that the new state can be used and is not merely listed.
    EXPECT_TRUE(Pay(fresh, "60,00", 3, "15-09-2027").ok());
    EXPECT_EQ(Left(fresh), "0.00");
    // The removal of an own year goes back to the system's.
    ASSERT_TRUE(Send("<ZMIANA_ROKU ROK=\"\" TYP_ZMIANY=\"3\" />").ok());
    EXPECT_EQ(current(), (std::vector<std::string>{std::to_string(old)}));
    // A new log-in forgets the session's year.
    ASSERT_TRUE(Send("<ZMIANA_ROKU ROK=\"" + next + "\" TYP_ZMIANY=\"1\" />").ok());
    // The log-in after a change of type 1 brings back the old state, while after type 4 the same
    // log-in keeps the new one. That tells a change for the session from a stored one.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    EXPECT_EQ(current(), (std::vector<std::string>{std::to_string(old)}));
    // For good: this log-in and the next.
    ASSERT_TRUE(Send("<ZMIANA_ROKU ROK=\"" + next + "\" TYP_ZMIANY=\"4\" />").ok());
    EXPECT_EQ(current(), (std::vector<std::string>{std::to_string(fresh)}));
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    EXPECT_EQ(current(), (std::vector<std::string>{std::to_string(fresh)}));
    // The operator's own year outranks the system's.
    ASSERT_TRUE(Send("<ZMIANA_ROKU ROK=\"" + year + "\" TYP_ZMIANY=\"2\" />").ok());
    EXPECT_EQ(current(), (std::vector<std::string>{std::to_string(old)}));
    // The own year is stored with the operator: unlike the session's year it is still in force
    // after a new log-in.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    EXPECT_EQ(current(), (std::vector<std::string>{std::to_string(old)}));
}

} // namespace
} // namespace szk::engine::test
