// Monitored tasks through the commands of the monitoring windows: a
// definition's round trip with its recipients, the refusals of a bad
// definition, the status changes the status dialog may send, and the right.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Drives the monitoring commands by sending XML text to the engine, then checks both the replies
// and the rows left in the database. Small builders wrap a ZADANIE element in the save envelope,
// so a test spells out little beyond the attributes it is about. The id in the reply to an add
// ties the later steps together, and an edit has to hand back the ZMIANA_NR counter from a current
// read. Recipients are checked as POLACZENIE rows of TYP 11, with the definition in ID_ELEMENT1
// and the operator in ID_ELEMENT2.
class ServerToolsMonitoringTest : public HandlerFixture
{
protected:
    // The task must be an opening tag left unclosed, because the closing ZADANIE tag is added
    // here. MAIL_OPERATOR is written even when there are no recipients, so a save without them
    // sends an empty list.
    static std::string Save(const std::string& task, const std::string& recipients = "")
    {
        return "<MONITORING TYP_AKCJI=\"ZAPIS\">\n" + task + "\n</ZADANIE><MAIL_OPERATOR>" + recipients +
               "</MAIL_OPERATOR></MONITORING>";
    }
    // Fixes the mail account at 0. A test that needs another account has to build its own tag and
    // pass it to Save, since adding the attribute here would give it twice.
    static Reply Add(const std::string& attributes, const std::string& recipients = "")
    {
        return Send(Save("<ZADANIE AKCJA=\"DODAJ\" ID_MAIL_KONTO=\"0\" " + attributes + ">", recipients));
    }
    // Reads the table itself, so a refused change is checked against what is stored and not just
    // against the reply.
    std::string Status(long long id)
    {
        return Scalar("SELECT STATUS FROM MONITORING WHERE ID_MONITORING = " + std::to_string(id));
    }
    // The definition dialog's edit, naming the counter it read.
    static std::string Edit(long long id, const std::string& counter, const std::string& name,
                            const std::string& recipients = "")
    {
        // An empty counter leaves ZMIANA_NR out altogether instead of sending it blank, which is
        // how a test asks for the refusal of an edit without one. The edit carries a whole
        // definition, so it also sends an empty check time and an idle time of 0.
        return Save("<ZADANIE AKCJA=\"EDYTUJ\"  ID_MONITORING=\"" + std::to_string(id) + "\"" +
                        (counter.empty() ? "" : " ZMIANA_NR=\"" + counter + "\"") +
                        " ID_MAIL_KONTO=\"0\" SYMBOL=\"KOPIA\" NAZWA_ZADANIA=\"" + name +
                        "\" CZAS_SPRAWDZENIA=\"\" MAX_CZAS_BEZCZYNNOSCI=\"0\" >",
                    recipients);
    }
    // Sends a new read on each call. A test that wants an outdated counter must keep the value it
    // got before the other save.
    static std::string Read(long long id, const char* field)
    {
        return Send("<MONITORING TYP_AKCJI=\"DANE\" ID_MONITORING=\"" + std::to_string(id) + "\"/>")
            .field(field);
    }
    // AKC stays at 14 here; the status test writes the command out by hand to show that 15 is
    // refused.
    static Reply SetStatus(long long id, int status)
    {
        return Send("<MON_STAN AKC=\"14\" ID=\"" + std::to_string(id) + "\" STATUS=\"" +
                    std::to_string(status) + "\"></MON_STAN>");
    }
};

TEST_F(ServerToolsMonitoringTest, DefinitionRoundTripWithRecipients)
{
    const long long jan = AddOperator("jan", "haslo1");
    // Two recipients, operator 1 and Jan, which is where the count of 2 below comes from.
    Reply added = Add("SYMBOL=\"KOPIA\" NAZWA_ZADANIA=\"Kopia nocna\" CZAS_SPRAWDZENIA=\"06:30\" "
                      "MAX_CZAS_BEZCZYNNOSCI=\"125\" ",
                      "<OPERATOR ID=\"1\"/><OPERATOR ID=\"" + std::to_string(jan) + "\"/>");
    ASSERT_TRUE(added.ok()) << added.raw;
    const long long id = added.id();
    // The whole reply is kept because the edit further down needs its ZMIANA_NR as well.
    Reply one = Send("<MONITORING TYP_AKCJI=\"DANE\" ID_MONITORING=\"" + std::to_string(id) + "\"/>");
    ASSERT_TRUE(one.ok()) << one.raw;
    EXPECT_EQ(one.field("MAX_CZAS_BEZCZYNNOSCI"), "125");
    EXPECT_EQ(one.field("CZAS_SPRAWDZENIA"), "06:30");
    EXPECT_EQ(
        Scalar("SELECT COUNT(*) FROM POLACZENIE WHERE TYP = 11 AND ID_ELEMENT1 = " + std::to_string(id)),
        "2");

    // This edit passes no recipients, and the count falls from 2 to 0: a save replaces the
    // recipient list and does not add to it.
    Reply edited = Send(Edit(id, one.field("ZMIANA_NR"), "Kopia"));
    ASSERT_TRUE(edited.ok()) << edited.raw;
    Reply states = Send("<MONITORING TYP_AKCJI=\"STAN_ZADAN\"/>");
    EXPECT_EQ(Column(states, "NAZWA_ZADANIA"), std::vector<std::string>{"Kopia"});
    EXPECT_EQ(Column(states, "STATUS"), std::vector<std::string>{"1"});
    EXPECT_EQ(
        Scalar("SELECT COUNT(*) FROM POLACZENIE WHERE TYP = 11 AND ID_ELEMENT1 = " + std::to_string(id)),
        "0");

    // The removal has a self-closed ZADANIE, so it cannot go through Save, which would add a
    // second closing tag. It is taken without a counter.
    ASSERT_TRUE(Send("<MONITORING TYP_AKCJI=\"ZAPIS\"><ZADANIE AKCJA=\"USUN\" ID_MONITORING=\"" +
                     std::to_string(id) + "\"/></MONITORING>")
                    .ok());
    EXPECT_TRUE(Column(Send("<MONITORING TYP_AKCJI=\"LISTA\"/>"), "SYMBOL").empty());
}

TEST_F(ServerToolsMonitoringTest, AStaleEditOfADefinitionIsRefusedWithItsRecipients)
{
    const long long jan = AddOperator("jan", "haslo1");
    Reply added = Add("SYMBOL=\"KOPIA\" NAZWA_ZADANIA=\"Kopia\" ", "<OPERATOR ID=\"1\"/>");
    ASSERT_TRUE(added.ok()) << added.raw;
    const long long id = added.id();
    // Joins the number of recipients with the lowest operator id, so one text shows both how many
    // there are and who: operator 1 alone gives 1:1.
    const std::string recipients =
        "SELECT count(*) || ':' || min(ID_ELEMENT2) FROM POLACZENIE WHERE TYP = 11 AND ID_ELEMENT1 = " +
        std::to_string(id);
    // Must be read before the other workstation saves; that save is what makes this counter stale.
    const std::string read = Read(id, "ZMIANA_NR");
    // The lambda reads the counter afresh, so its own edit is taken and moves the counter on. The
    // wrapper stops the test if the helper fails, as a fatal assertion inside a helper leaves just
    // the helper.
    ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation(
        [&] { return Send(Edit(id, Read(id, "ZMIANA_NR"), "Drugie", "<OPERATOR ID=\"1\"/>")).ok(); }));
    // The checks' own updates leave the counter alone; the stale edit and
    // one naming no counter are refused whole.
    ASSERT_TRUE(SetStatus(id, 3).ok());
    // Names Jan as recipient, so a half-applied edit would show in the recipients as well as in
    // the name.
    EXPECT_EQ(Send(Edit(id, read, "Pierwsze", "<OPERATOR ID=\"" + std::to_string(jan) + "\"/>")).desc(),
              kMsgChangedByAnother);
    EXPECT_EQ(Send(Edit(id, "", "Pierwsze")).desc(), kMsgNoChangeCounter);
    EXPECT_EQ(Read(id, "NAZWA_ZADANIA"), "Drugie");
    // Still operator 1 from the other workstation's save; Jan from the refused edit was not
    // written.
    EXPECT_EQ(Scalar(recipients), "1:1");
    // Read again, the edit goes through.
    EXPECT_TRUE(
        Send(Edit(id, Read(id, "ZMIANA_NR"), "Pierwsze", "<OPERATOR ID=\"" + std::to_string(jan) + "\"/>"))
            .ok());
    EXPECT_EQ(Read(id, "NAZWA_ZADANIA"), "Pierwsze");
    EXPECT_EQ(Scalar(recipients), "1:" + std::to_string(jan));
}

TEST_F(ServerToolsMonitoringTest, BadDefinitionsAreRefused)
{
    // Each row spoils one field and keeps the rest acceptable. The check time 6:30 lacks the
    // leading zero that 06:30 has in the round trip, 1e3 is refused although it reads as a number,
    // and the last symbol is 21 letters long.
    for (const char* attributes : {
             "SYMBOL=\"\" NAZWA_ZADANIA=\"x\" ",
             "SYMBOL=\"A\" NAZWA_ZADANIA=\"\" ",
             "SYMBOL=\"A\" NAZWA_ZADANIA=\"x\" CZAS_SPRAWDZENIA=\"25:00\" ",
             "SYMBOL=\"A\" NAZWA_ZADANIA=\"x\" CZAS_SPRAWDZENIA=\"6:30\" ",
             "SYMBOL=\"A\" NAZWA_ZADANIA=\"x\" MAX_CZAS_BEZCZYNNOSCI=\"-5\" ",
             "SYMBOL=\"A\" NAZWA_ZADANIA=\"x\" MAX_CZAS_BEZCZYNNOSCI=\"1e3\" ",
             "SYMBOL=\"ABCDEFGHIJKLMNOPQRSTU\" NAZWA_ZADANIA=\"x\" ",
         })
        EXPECT_FALSE(Add(attributes).ok()) << attributes;
    // The definition itself is good here; the unknown operator 999 alone gets it refused.
    EXPECT_FALSE(Add("SYMBOL=\"A\" NAZWA_ZADANIA=\"x\" ", "<OPERATOR ID=\"999\"/>").ok());
    // Covers the bad recipient too: the definition must not stay behind when its recipient is
    // refused.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM MONITORING"), "0");
}

TEST_F(ServerToolsMonitoringTest, OnlyTheOfferedStatusChangesAreTaken)
{
    Reply added = Add("SYMBOL=\"A\" NAZWA_ZADANIA=\"Zadanie\" ");
    ASSERT_TRUE(added.ok()) << added.raw;
    const long long id = added.id();
    // What the status dialog may send from each state a user reaches.
    struct
    {
        // The rows run in order on one definition, each starting from the status the row before
        // left, so they cannot be reordered. From 1 the changes to 1, 4 and 2 are refused and 3 is
        // taken; from 3 the changes to 3 and 4 are refused and 1 is taken.
        int to;
        bool taken;
        // The status stored after the step. For a refused change it equals that of the row before.
        int after;
    } steps[] = {
        {1, false, 1}, {4, false, 1}, {2, false, 1}, {3, true, 3}, {3, false, 3}, {4, false, 3}, {1, true, 1},
    };
    for (const auto& step : steps)
    {
        EXPECT_EQ(step.taken, SetStatus(id, step.to).ok()) << step.to;
        EXPECT_EQ(Status(id), std::to_string(step.after)) << step.to;
    }
    // The definition is back in status 1, from which AKC 14 took status 3 above, so it is the
    // other AKC value that is refused.
    EXPECT_FALSE(
        Send("<MON_STAN AKC=\"15\" ID=\"" + std::to_string(id) + "\" STATUS=\"3\"></MON_STAN>").ok());
    // One definition exists, so its id plus 100 names none.
    EXPECT_FALSE(SetStatus(id + 100, 1).ok());
}

TEST_F(ServerToolsMonitoringTest, AnOperatorWithoutTheRightIsRefusedUnderRightsControl)
{
    // Saved before rights control goes on, to show that the command itself works with this kind of
    // definition.
    ASSERT_TRUE(Add("SYMBOL=\"A\" NAZWA_ZADANIA=\"Zadanie\" ").ok());
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"0\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
            .ok());
    // An empty list: jan has a rights list of his own with nothing in it.
    SaveOwnRights(AddOperator("jan", "haslo1"), {});
    ASSERT_TRUE(LogIn("jan", "haslo1").ok());
    EXPECT_FALSE(Send("<MONITORING TYP_AKCJI=\"STAN_ZADAN\"/>").ok());
    EXPECT_FALSE(Add("SYMBOL=\"B\" NAZWA_ZADANIA=\"Zadanie\" ").ok());
}

// A definition names only an account its saver may send through: the
// school's or his own; another operator's, or one that is not there, is
// refused, an edit keeping it too. The administrator names any.
TEST_F(ServerToolsMonitoringTest, ADefinitionNamesOnlyAnAccountItsSaverMaySendThrough)
{
    const long long jan = AddOperator("jan", "haslo1");
    const long long ewa = AddOperator("ewa", "haslo2");
    // Owner 0 leaves the assignment attribute out, which makes the account the school's. The id
    // comes back as text because it goes straight into ID_MAIL_KONTO.
    const auto account = [](const std::string& name, long long owner)
    {
        Reply r = Send("<MAIL_KONTO TYP_AKCJI=\"DODAJ\" ADRES_E_MAIL=\"" + name +
                       "@szkola.example\" NAZWA_KONTA=\"" + name +
                       "\" ADRES_SERWERA=\"127.0.0.1\" PORT=\"25\" SZYFROWANIE=\"0\" UZYTKOWNIK=\"" + name +
                       "\" HASLO=\"h\"" +
                       (owner != 0 ? " PRZYPISANIE_ID_OPERATOR=\"" + std::to_string(owner) + "\"" : "") +
                       "><PODPIS></PODPIS></MAIL_KONTO>");
        // A fatal assertion cannot be used in a lambda that returns a value, hence EXPECT.
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    };
    const std::string school = account("szkola", 0), jans = account("jan", jan), ewas = account("ewa", ewa);
    const auto add = [](const std::string& id)
    {
        return Send(Save("<ZADANIE AKCJA=\"DODAJ\" ID_MAIL_KONTO=\"" + id +
                         "\" SYMBOL=\"A\" NAZWA_ZADANIA=\"Zadanie\" >"));
    };
    // The administrator's definition through Jan's account.
    Reply his = add(jans);
    // This definition has to exist before Ewa logs in, as she could not save one through Jan's
    // account herself.
    ASSERT_TRUE(his.ok()) << his.raw;

    ASSERT_NO_FATAL_FAILURE(SwitchRightsControlOn());
    // From here on the commands run as Ewa, with the one right 1895 on her list.
    ASSERT_NO_FATAL_FAILURE(LogInWithOwnRights(ewa, "ewa", "haslo2", {1895}));
    const struct
    {
        // An empty refusal means that the save must be taken.
        std::string account, refusal;
    } cases[] = {
        {school, ""},
        {ewas, ""},
        {"0", ""},
        {jans, "Nie można wysyłać wiadomości z konta mail innego operatora"},
        {"999", "Wybierz konto mail dla wysyłki"},
    };
    for (const auto& c : cases)
    {
        const Reply r = add(c.account);
        // A taken save counts as an empty text, so one comparison covers both acceptance and the
        // exact wording of a refusal.
        EXPECT_EQ(r.ok() ? "" : r.desc(), c.refusal) << c.account;
    }
    const long long id = his.id();
    // The counter is current and the account is the one already stored, so nothing but the account
    // can be the reason for the refusal.
    EXPECT_EQ(Send(Save("<ZADANIE AKCJA=\"EDYTUJ\"  ID_MONITORING=\"" + std::to_string(id) +
                        "\" ZMIANA_NR=\"" + Read(id, "ZMIANA_NR") + "\" ID_MAIL_KONTO=\"" + jans +
                        "\" SYMBOL=\"A\" NAZWA_ZADANIA=\"Zmienione\" >"))
                  .desc(),
              "Nie można wysyłać wiadomości z konta mail innego operatora");
    EXPECT_EQ(Read(id, "NAZWA_ZADANIA"), "Zadanie");
    // The administrator's definition and Ewa's three accepted ones make 4; the two refused adds
    // left no row.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM MONITORING"), "4");
}

} // namespace
} // namespace szk::engine::test
