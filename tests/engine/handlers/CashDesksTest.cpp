// Cash desks with their operators, the desk pages and the chart of accounts,
// through the commands of the desk list, the desk dialog, the chart and the
// account dialog.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Desks, accounts and cash operations are written through XML commands and read back as rows,
// fields or whole HTML pages. The helpers build the commands, and those for edits first fetch the
// change counter with a request of their own. Rights depend on who is logged in, so the tests
// prepare data as the administrator, switch to an operator with LogIn and, where needed, switch
// back. An operator's own desk and an additional desk both have an ID_STAN, but only the
// additional one is linked to operators and can be deleted here.
class CashDesksTest : public HandlerFixture
{
protected:
    // The operators' links are written after the head in the order given. An empty list gives a
    // desk with no links, and in an edit it removes those the desk had.
    static std::string Desk(const std::string& head, const std::vector<long long>& operators)
    {
        std::string text = "<FINANSE TYP_AKCJI=\"KASA_DODATKOWA\">" + head;
        for (long long id : operators)
            text += "<OPERATOR ID_OPERATOR=\"" + std::to_string(id) + "\"/>";
        return text + "</FINANSE>";
    }
    // The description goes into the attribute unchanged, so special characters must be passed as
    // entities.
    static std::string NewDesk(const std::string& description, const std::vector<long long>& operators)
    {
        return Desk("<KASA_DODATKOWA_NOWA OPIS=\"" + description + "\"/>", operators);
    }
    // An edit of the desk with the change counter read as the desk dialog
    // reads it.
    static std::string EditDesk(const std::string& desk, const std::string& description,
                                const std::vector<long long>& operators)
    {
        // The counter is read when the command is built, so each edit needs a new call after the
        // previous save. For a desk that has been deleted the command is still built, and it is
        // the save that must refuse it.
        const std::string counter =
            Send("<FINANSE TYP_AKCJI=\"KASA_DODATKOWA_DANE\" ID_STAN=\"" + desk + "\"/>").field("ZMIANA_NR");
        return Desk("<KASA_DODATKOWA_EDYTUJ ID_STAN=\"" + desk + "\" ZMIANA_NR=\"" + counter + "\" OPIS=\"" +
                        description + "\"/>",
                    operators);
    }
    // Gives the counter an account edit has to send back. It is read just before the edit, like
    // the one for desks.
    static std::string AccountCounter(const std::string& id)
    {
        return Send("<KONTO_DANE ID_KONTO=\"" + id + "\"/>").field("ZMIANA_NR");
    }
    // The desk pages come as HTML in the text of the data element, so tests search the page as one
    // string.
    static std::string Page(const Reply& r) { return r.data().child_value(); }
    // The kind is sent as TYP, with 0 as the default. The tests use 0 and 1 as valid kinds and
    // expect 7 to be refused.
    static std::string NewAccount(const std::string& number, const std::string& description,
                                  const std::string& kind = "0")
    {
        return "<KONTO_NOWE TYP=\"" + kind + "\" ID_SZABLON_WPLATA=\"0\" ID_SZABLON_WYPLATA=\"0\" KONTO=\"" +
               number + "\" OPIS=\"" + description + "\" SYNTETYCZNE=\"0\"/>";
    }
};

TEST_F(CashDesksTest, AdditionalDeskKeepsItsDescriptionAndReplacesItsLinks)
{
    const long long anna = AddOperator("anna", "haslo1");
    const long long piotr = AddOperator("piotr", "haslo2");
    // The description holds quotes, angle brackets and an ampersand as entities. Both the list and
    // the desk's data must give them back as plain characters.
    Reply added = Send(NewDesk("Kasa &quot;B&quot; &lt;parter&gt; &amp; hol", {anna, piotr}));
    ASSERT_TRUE(added.ok()) << added.raw;
    const std::string desk = std::to_string(added.id());

    Reply list = Send("<FINANSE TYP_AKCJI=\"LISTA_KAS_DODATKOWE\" STATUS=\"1\"/>");
    ASSERT_EQ(Column(list, "ID_STAN"), std::vector<std::string>{desk});
    EXPECT_EQ(Column(list, "OPIS"), std::vector<std::string>{"Kasa \"B\" <parter> & hol"});
    Reply links = Send("<FINANSE TYP_AKCJI=\"KASA_OPERATOR\" ID_STAN=\"" + desk + "\"/>");
    EXPECT_EQ(Column(links, "USER_NAME"), (std::vector<std::string>{"anna", "piotr"}));

    EXPECT_EQ(Send("<FINANSE TYP_AKCJI=\"KASA_DODATKOWA_DANE\" ID_STAN=\"" + desk + "\"/>").field("OPIS"),
              "Kasa \"B\" <parter> & hol");
    // The links are replaced as a whole: naming only piotr removes anna.
    ASSERT_TRUE(Send(EditDesk(desk, "Kasa B", {piotr})).ok());
    links = Send("<FINANSE TYP_AKCJI=\"KASA_OPERATOR\" ID_STAN=\"" + desk + "\"/>");
    EXPECT_EQ(Column(links, "USER_NAME"), std::vector<std::string>{"piotr"});
    EXPECT_EQ(Column(links, "ID_OPERATOR"), std::vector<std::string>{std::to_string(piotr)});
    // An edit without operators is valid and leaves the desk with no links. The list then succeeds
    // with no rows and is not an error.
    ASSERT_TRUE(Send(EditDesk(desk, "Kasa B", {})).ok());
    links = Send("<FINANSE TYP_AKCJI=\"KASA_OPERATOR\" ID_STAN=\"" + desk + "\"/>");
    ASSERT_TRUE(links.ok()) << links.raw;
    EXPECT_EQ(links.rows(), 0);

    // A desk saved without links; the linked operator sees only his desks.
    ASSERT_TRUE(Send(NewDesk("Kasa C", {})).ok());
    // Of the three desks only this one still names anna. The first lost her in the edits above and
    // "Kasa C" never had links, so her list must hold one row.
    const long long third = Send(NewDesk("Kasa D", {anna})).id();
    ASSERT_TRUE(LogIn("anna", "haslo1").ok());
    // The same action answers two questions: with ID_STAN the operators of a desk, with
    // ID_OPERATOR the desks of an operator.
    Reply own = Send("<FINANSE TYP_AKCJI=\"KASA_OPERATOR\" ID_OPERATOR=\"" + std::to_string(anna) + "\"/>");
    EXPECT_EQ(Column(own, "ID_STAN"), std::vector<std::string>{std::to_string(third)});
    EXPECT_EQ(Column(own, "OPIS"), std::vector<std::string>{"Kasa D"});
}

TEST_F(CashDesksTest, DeskWritesAreRefusedWhenMalformedOrNotByAnAdministrator)
{
    const long long anna = AddOperator("anna", "haslo1");
    // Sent by the administrator, so each refusal comes from the content: an empty description, no
    // head at all, an operator who does not exist, an operator id that is not a number, and desks
    // that do not exist.
    const char* refused[] = {
        "<FINANSE TYP_AKCJI=\"KASA_DODATKOWA\"><KASA_DODATKOWA_NOWA OPIS=\"\"/></FINANSE>",
        "<FINANSE TYP_AKCJI=\"KASA_DODATKOWA\"></FINANSE>",
        "<FINANSE TYP_AKCJI=\"KASA_DODATKOWA\"><KASA_DODATKOWA_NOWA OPIS=\"A\"/>"
        "<OPERATOR ID_OPERATOR=\"999\"/></FINANSE>",
        "<FINANSE TYP_AKCJI=\"KASA_DODATKOWA\"><KASA_DODATKOWA_NOWA OPIS=\"A\"/>"
        "<OPERATOR ID_OPERATOR=\"1 OR 1=1\"/></FINANSE>",
        "<FINANSE TYP_AKCJI=\"KASA_DODATKOWA\"><KASA_DODATKOWA_EDYTUJ ID_STAN=\"999\" OPIS=\"A\"/></FINANSE>",
        "<FINANSE TYP_AKCJI=\"KASA_DODATKOWA_USUN\" ID_STAN=\"999\"/>",
    };
    for (const char* command : refused)
        EXPECT_FALSE(Send(command).ok()) << command;
    // Two of the refused saves had a valid new desk and failed only at the operator. No row may
    // remain from them.
    EXPECT_EQ(Send("<FINANSE TYP_AKCJI=\"LISTA_KAS_DODATKOWE\"/>").rows(), 0);

    // The desk is linked to anna, so the refusals below hold even for a desk she works at.
    const std::string desk = std::to_string(Send(NewDesk("Kasa A", {anna})).id());
    ASSERT_TRUE(LogIn("anna", "haslo1").ok());
    // Besides the writes this holds reads: the lists of all desks, the operators of a desk, and
    // the links and the desk page of another operator.
    const std::string notByHim[] = {
        NewDesk("Kasa E", {anna}),
        "<FINANSE TYP_AKCJI=\"KASA_DODATKOWA_USUN\" ID_STAN=\"" + desk + "\"/>",
        "<FINANSE TYP_AKCJI=\"LISTA_KAS_OPERATOR\"/>",
        "<FINANSE TYP_AKCJI=\"LISTA_KAS_DODATKOWE\" STATUS=\"1\"/>",
        "<FINANSE TYP_AKCJI=\"KASA_OPERATOR\" ID_STAN=\"" + desk + "\"/>",
        "<FINANSE TYP_AKCJI=\"KASA_OPERATOR\" ID_OPERATOR=\"1\"/>",
        "<OPERATOR_KASA_STAN ID_OPERATOR=\"1\" TRYB=\"2\"/>",
        NewAccount("300", "Rozrachunki"),
        "<KONTO TYP_AKCJI=\"DODAJ\" KONTO=\"301\" OPIS=\"x\"/>",
        "<KONTO_ZAPISZ KONTO=\"302\" OPIS=\"x\"/>",
        "<KONTO_USUN ID_KONTO=\"1\"/>",
        "<KONTO_SKASUJ ID_KONTO=\"1\"/>",
    };
    for (const std::string& command : notByHim)
        EXPECT_FALSE(Send(command).ok()) << command;
    // His own desk and the desk he is linked to are his to look at.
    EXPECT_TRUE(Send("<OPERATOR_KASA_STAN ID_STAN=\"" + desk + "\" TRYB=\"2\"/>").ok());
    Reply own = Send("<OPERATOR_KASA_STAN ID_OPERATOR=\"" + std::to_string(anna) + "\" TRYB=\"1\"/>");
    // Asked for by operator id, this page is that of her own desk and not of the additional one
    // linked to her.
    ASSERT_TRUE(own.ok()) << own.raw;
    EXPECT_NE(Page(own).find("Stan kasy"), std::string::npos);
    // An operator may read the chart of accounts, though each change to it was refused above.
    EXPECT_TRUE(Send("<KONTO_LISTA TYP=\"1\" STATUS=\"1\"/>").ok());
}

TEST_F(CashDesksTest, DeskListsAndPagesNameEveryDesk)
{
    const long long anna = AddOperator("anna", "haslo1");
    Reply operators = Send("<FINANSE TYP_AKCJI=\"LISTA_KAS_OPERATOR\"/>");
    ASSERT_TRUE(operators.ok()) << operators.raw;
    // One row for each operator: anna and the one who was there before her.
    EXPECT_EQ(operators.rows(), 2);
    const std::vector<std::string> states = Column(operators, "ID_STAN");
    // Reading the list a second time must give the same desks, so a repeated request neither adds
    // desks nor changes their ids.
    EXPECT_EQ(Column(Send("<FINANSE TYP_AKCJI=\"LISTA_KAS_OPERATOR\"/>"), "ID_STAN"), states);

    const std::string desk = std::to_string(Send(NewDesk("Kasa <A>", {anna})).id());
    Reply panel = Send("<FINANSE TYP_AKCJI=\"KASA_DOD_HDANE\" ID_STAN=\"" + desk + "\"/>");
    ASSERT_TRUE(panel.ok()) << panel.raw;
    // The panel is HTML, so the angle brackets of the description have to appear as entities.
    // Written plainly they would be taken for a tag.
    EXPECT_NE(Page(panel).find("Kasa &lt;A&gt;"), std::string::npos);
    // Each page is asked for in a different way: by desk or by operator, for one day, for a range
    // or with no date. Days are accepted both as 01-09-2026 and as 2026-09-01. The second entry
    // names an operator's own desk by its ID_STAN.
    const std::string forms[] = {
        "<OPERATOR_KASA_STAN ID_STAN=\"" + desk + "\" TRYB=\"2\"/>",
        "<OPERATOR_KASA_STAN ID_STAN=\"" + states[0] + "\" TRYB=\"1\"/>",
        "<FINANSE TYP_AKCJI=\"KASA_OPERACJE\" ID_STAN=\"" + desk + "\" TRYB=\"2\"/>",
        "<FINANSE TYP_AKCJI=\"KASA_OPERACJE\" ID_STAN=\"" + desk + "\" DATA=\"01-09-2026\" TRYB=\"1\"/>",
        "<OPERATOR_KASA_OPERACJE ID_OPERATOR=\"" + std::to_string(anna) +
            "\" ZAKRES_DAT_OD=\"01-09-2026\" ZAKRES_DAT_DO=\"30-09-2026\" TRYB=\"2\"/>",
        "<FINANSE TYP_AKCJI=\"KASA_RAPORT\" ID_STAN=\"" + desk + "\" DATA=\"2026-09-01\" TRYB=\"2\"/>",
        "<OPERATOR_KASA_RAPORT ID_OPERATOR=\"1\" ZAKRES_DAT_OD=\"01-09-2026\" ZAKRES_DAT_DO=\"30-09-2026\" "
        "TRYB=\"1\"/>",
    };
    for (const std::string& command : forms)
    {
        Reply r = Send(command);
        EXPECT_TRUE(r.ok()) << command << r.raw;
        EXPECT_NE(Page(r).find("<html"), std::string::npos) << command;
    }
    // Index 5 is the KASA_RAPORT entry, so keep its place when adding to the list above.
    EXPECT_NE(Page(Send(forms[5])).find("Raport kasowy"), std::string::npos);
    // A date that does not exist, such as 31 February, is refused and not moved into March, and
    // 1-9-26 is refused for its short form. The other two name a desk and an operator that do not
    // exist.
    const std::string bad[] = {
        "<FINANSE TYP_AKCJI=\"KASA_OPERACJE\" ID_STAN=\"" + desk + "\" DATA=\"31-02-2026\" TRYB=\"2\"/>",
        "<FINANSE TYP_AKCJI=\"KASA_RAPORT\" ID_STAN=\"" + desk + "\" ZAKRES_DAT_OD=\"1-9-26\" TRYB=\"2\"/>",
        "<OPERATOR_KASA_STAN ID_STAN=\"999\" TRYB=\"2\"/>",
        "<OPERATOR_KASA_STAN ID_OPERATOR=\"999\" TRYB=\"2\"/>",
    };
    for (const std::string& command : bad)
        EXPECT_FALSE(Send(command).ok()) << command;

    ASSERT_TRUE(Send("<FINANSE TYP_AKCJI=\"KASA_DODATKOWA_USUN\" ID_STAN=\"" + desk + "\"/>").ok());
    EXPECT_EQ(Send("<FINANSE TYP_AKCJI=\"LISTA_KAS_DODATKOWE\" STATUS=\"1\"/>").rows(), 0);
    // A deleted desk can no longer be edited, just like a deleted scheme.
    EXPECT_FALSE(Send(EditDesk(desk, "x", {})).ok());
}

TEST_F(CashDesksTest, AccountsAreCheckedEditedAndKeptWhileStatesNameThem)
{
    Reply added = Send(NewAccount("201", "Należności &amp; inne", "1"));
    ASSERT_TRUE(added.ok()) << added.raw;
    const std::string id = std::to_string(added.id());
    Reply read = Send("<KONTO_DANE ID_KONTO=\"" + id + "\" />");
    EXPECT_EQ(read.field("KONTO"), "201");
    EXPECT_EQ(read.field("OPIS"), "Należności & inne");
    EXPECT_EQ(read.field("TYP"), "1");
    EXPECT_EQ(read.field("STATUS"), "1");
    // An account can be read by its number as well as by its id.
    EXPECT_EQ(Send("<KONTO_DANE KONTO=\"201\"/>").field("OPIS"), "Należności & inne");
    // Account 200 is there without being added by the test, so the list of kind 1 holds two
    // accounts.
    EXPECT_EQ(Column(Send("<KONTO_LISTA TYP=\"1\" STATUS=\"1\"/>"), "KONTO"),
              (std::vector<std::string>{"200", "201"}));

    // The numbers fail for being empty, blank, not made of digits alone, or 21 digits long. Number
    // 100 is the one the cash account is found under further down. The last pair has a good number
    // but no description.
    const char* refused[][2] = {
        {"", "Opis"},    {"   ", "Opis"}, {"20a", "Opis"}, {"123456789012345678901", "Opis"},
        {"100", "Opis"}, {"202", ""},
    };
    for (const auto& [number, description] : refused)
        EXPECT_FALSE(Send(NewAccount(number, description)).ok()) << number << "/" << description;
    EXPECT_FALSE(Send(NewAccount("203", "x", "7")).ok());
    // Spaces around a number are cut off, so " 204 " is found as "204" in the next check.
    EXPECT_TRUE(Send(NewAccount(" 204 ", "Częściowy")).ok());
    EXPECT_EQ(Send("<KONTO_DANE KONTO=\"204\"/>").field("OPIS"), "Częściowy");

    // The edit changes the number, the kind and the synthetic mark together, while the id stays
    // the same and is used to read the account again.
    ASSERT_TRUE(
        Send("<KONTO_EDYTUJ ID_KONTO=\"" + id + "\" ZMIANA_NR=\"" + AccountCounter(id) +
             "\" TYP=\"0\" ID_SZABLON_WPLATA=\"0\" ID_SZABLON_WYPLATA=\"0\" KONTO=\"205\" OPIS=\"Inne\" "
             "SYNTETYCZNE=\"1\"/>")
            .ok());
    read = Send("<KONTO_DANE ID_KONTO=\"" + id + "\"/>");
    EXPECT_EQ(read.field("KONTO"), "205");
    EXPECT_EQ(read.field("TYP"), "0");
    EXPECT_EQ(read.field("SYNTETYCZNE"), "1");

    // Purged without states; the cash account of a desk is only made inactive.
    ASSERT_TRUE(Send("<KONTO_SKASUJ ID_KONTO=\"" + id + "\"/>").ok());
    EXPECT_FALSE(Send("<KONTO_DANE ID_KONTO=\"" + id + "\"/>").ok());
    // Adding a desk puts a state on account 100, which the purge below has to run into.
    ASSERT_TRUE(Send(NewDesk("Kasa A", {})).ok());
    const std::string cash = Send("<KONTO_DANE KONTO=\"100\"/>").field("ID_KONTO");
    Reply purge = Send("<KONTO_SKASUJ ID_KONTO=\"" + cash + "\"/>");
    EXPECT_FALSE(purge.ok());
    EXPECT_NE(purge.desc().find("Istnieją stany księgowe"), std::string::npos) << purge.raw;
    // The current counter is sent, so the refusal is not due to an old one: an account with states
    // cannot be given another number.
    EXPECT_FALSE(Send("<KONTO_EDYTUJ ID_KONTO=\"" + cash + "\" ZMIANA_NR=\"" + AccountCounter(cash) +
                      "\" TYP=\"0\" KONTO=\"101\" OPIS=\"Kasa\"/>")
                     .ok());
    // KONTO_USUN only sets the status to 2 and works despite the states, whereas KONTO_SKASUJ
    // removes the account for good.
    ASSERT_TRUE(Send("<KONTO_USUN ID_KONTO=\"" + cash + "\"/>").ok());
    EXPECT_EQ(Send("<KONTO_DANE ID_KONTO=\"" + cash + "\"/>").field("STATUS"), "2");
    Reply active = Send("<KONTO_LISTA STATUS=\"1\"/>");
    // Account 205 was purged and 100 is inactive, which leaves 200 and 204. Without a status the
    // list below also counts the inactive 100, giving 3.
    EXPECT_EQ(Column(active, "KONTO"), (std::vector<std::string>{"200", "204"}));
    EXPECT_EQ(Send("<KONTO_LISTA/>").rows(), 3);
    EXPECT_EQ(Send("<SZABLON TYP_AKCJI=\"LISTA\" STATUS=\"1\"/>").rows(), 0);
}

// Cash taken in and paid out at an additional desk by its operator shows on
// the desk's pages; a deleted desk takes no more.
TEST_F(CashDesksTest, DeskPagesShowTheCashBookedAtTheDesk)
{
    const long long anna = AddOperator("anna", "haslo1");
    const std::string desk = std::to_string(Send(NewDesk("Kasa w holu", {anna})).id());
    // This element directs an operation to the additional desk. It is used again at the end, after
    // the desk has been deleted.
    const std::string named = "<KASA ID_STAN=\"" + desk + "\"/>";
    // Being an administrator is not enough to take in cash here; the operator must be linked to
    // the desk.
    EXPECT_FALSE(Send("<TRANSAKCJA TYP=\"KASA_WPLATA\">" + named +
                      "<WPLATA KWOTA=\"1\" OPIS=\"x\" ZLECENIODAWCA=\"\"/></TRANSAKCJA>")
                     .ok())
        << "the administrator is not linked to the desk";
    ASSERT_TRUE(LogIn("anna", "haslo1").ok());
    // The amount has a decimal comma, and the description holds entities, so the pages can be
    // checked for both.
    Reply in = Send(
        "<TRANSAKCJA TYP=\"KASA_WPLATA\">" + named +
        "<WPLATA KWOTA=\"250,50\" OPIS=\"Opłata &lt;wpisowa&gt;\" ZLECENIODAWCA=\"Rada\"/></TRANSAKCJA>");
    ASSERT_TRUE(in.ok()) << in.raw;
    Reply out =
        Send("<TRANSAKCJA TYP=\"KASA_WYPLATA\">" + named +
             "<WYPLATA KWOTA=\"50\" OPIS=\"Zakup kredy\" BENEFICJENT=\"Sklep\" INFO1=\"\"/></TRANSAKCJA>");
    ASSERT_TRUE(out.ok()) << out.raw;

    const std::string state = Page(Send("<OPERATOR_KASA_STAN ID_STAN=\"" + desk + "\" TRYB=\"1\"/>"));
    // The balance is 250,50 - 50 = 200,50. The full 250,50 must show as well, since the page also
    // gives what was paid in.
    EXPECT_NE(state.find("200,50 zł"), std::string::npos) << state;
    EXPECT_NE(state.find("250,50 zł"), std::string::npos) << state;
    const std::string today =
        Page(Send("<FINANSE TYP_AKCJI=\"KASA_OPERACJE\" ID_STAN=\"" + desk + "\" TRYB=\"1\"/>"));
    // The angle brackets of the description stay escaped in the page, where they would otherwise
    // act as a tag.
    EXPECT_NE(today.find("Opłata &lt;wpisowa&gt;"), std::string::npos) << today;
    EXPECT_NE(today.find("Sklep"), std::string::npos) << today;
    EXPECT_NE(today.find("250,50"), std::string::npos) << today;
    // Before today the desk held nothing; the report closes with its cash.
    const std::string report = Page(Send("<FINANSE TYP_AKCJI=\"KASA_RAPORT\" ID_STAN=\"" + desk +
                                         "\" ZAKRES_DAT_OD=\"2000-01-01\" ZAKRES_DAT_DO=\"\" TRYB=\"1\"/>"));
    // The range starts in 2000, before anything was booked, so it opens with 0,00 and closes with
    // 200,50. The empty end date does not keep today's operations out.
    EXPECT_NE(report.find("Stan poprzedni: 0,00 zł"), std::string::npos) << report;
    EXPECT_NE(report.find("Stan końcowy: 200,50 zł"), std::string::npos) << report;
    const std::string later = Page(
        Send("<FINANSE TYP_AKCJI=\"KASA_RAPORT\" ID_STAN=\"" + desk + "\" DATA=\"2099-01-01\" TRYB=\"1\"/>"));
    // For a day far ahead today's operations belong to the past, so the whole 200,50 is now the
    // opening balance.
    EXPECT_NE(later.find("Stan poprzedni: 200,50 zł"), std::string::npos) << later;
    // The operator's own desk is apart from it.
    const std::string own =
        Page(Send("<OPERATOR_KASA_STAN ID_OPERATOR=\"" + std::to_string(anna) + "\" TRYB=\"1\"/>"));
    EXPECT_NE(own.find("0,00 zł"), std::string::npos) << own;

    // A deleted desk is booked at no more; its page stays.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    ASSERT_TRUE(Send("<FINANSE TYP_AKCJI=\"KASA_DODATKOWA_USUN\" ID_STAN=\"" + desk + "\"/>").ok());
    EXPECT_EQ(Send("<FINANSE TYP_AKCJI=\"LISTA_KAS_DODATKOWE\" STATUS=\"1\"/>").rows(), 0);
    // The cash booked before the deletion is still shown when the page is asked for by the desk's
    // id.
    EXPECT_NE(Page(Send("<OPERATOR_KASA_STAN ID_STAN=\"" + desk + "\" TRYB=\"1\"/>")).find("200,50 zł"),
              std::string::npos);
    ASSERT_TRUE(LogIn("anna", "haslo1").ok());
    // Here anna repeats a kind of operation she could do before, so the deletion is what stops her
    // and not a missing link.
    EXPECT_FALSE(Send("<TRANSAKCJA TYP=\"KASA_WPLATA\">" + named +
                      "<WPLATA KWOTA=\"1\" OPIS=\"x\" ZLECENIODAWCA=\"\"/></TRANSAKCJA>")
                     .ok());
}

// A day closed ahead of the clock: what the desk books is dated with the
// booking day, and the pages by operation date show that day; by entry date
// they show the clock's day.
TEST_F(CashDesksTest, CurrentDayOfTheDeskPagesFollowsTheirDateKind)
{
    // The day three days from now, written as day-month-year like the dates on the pages. It has
    // to differ from today, or the two kinds of date could not be told apart.
    const std::string booking = LocalTime(3 * 24LL * 3600, "%d-%m-%Y");
    ASSERT_TRUE(Send("<ZAMKNIECIE_DNIA DATA=\"" + booking + "\"/>").ok());
    // KASA_OPERATORA books the cash at the operator's own desk, where the test above named an
    // additional one with KASA.
    Reply in = Send("<TRANSAKCJA TYP=\"KASA_WPLATA\"><KASA_OPERATORA ID_OPERATOR=\"1\"/>"
                    "<WPLATA KWOTA=\"75,25\" OPIS=\"Wpłata inna\" ZLECENIODAWCA=\"Rada\"/></TRANSAKCJA>");
    ASSERT_TRUE(in.ok()) << in.raw;
    // Mode 1 shows operations by entry date and mode 2 by operation date. The single payment must
    // appear as the current day's in both, each time under a different day.
    for (const char* mode : {"1", "2"})
    {
        const std::string day = std::string(mode) == "1" ? LocalTime(0, "%d-%m-%Y") : booking;
        const std::string state =
            Page(Send("<OPERATOR_KASA_STAN ID_OPERATOR=\"1\" TRYB=\"" + std::string(mode) + "\"/>"));
        // The order of the texts ties each value to its label. The first 75,25 is the balance and
        // the second the day's payments. The count is searched as ">1<" so that a digit inside a
        // date or an amount cannot match.
        ExpectInOrder(state, {"Stan kasy", "75,25 zł", "Dzień", day, "Wpłaty z dnia", "75,25 zł",
                              "Liczba operacji z dnia", ">1<"});
        const std::string operations =
            Page(Send("<OPERATOR_KASA_OPERACJE ID_OPERATOR=\"1\" TRYB=\"" + std::string(mode) + "\"/>"));
        // The list is asked for without dates, so it must choose the current day by its mode, the
        // same day as the state page.
        ExpectInOrder(operations, {day, "Rada", "75,25"});
    }
}

} // namespace
} // namespace szk::engine::test
