// Deposited documents: added, listed with their document's name, changed,
// given back once, removed; the checks of the engine, the rights 1746-1749
// and the receipts with the typed text escaped.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Runs the deposit commands, POLACZENIE with TYP="3", for one pupil made anew for each test. SetUp
// fills pupil_, certificate_ and diploma_, and Add and List build their commands from them, so
// neither may be called before it. The tests look at the replies and, where a refusal must change
// nothing, at the stored rows through Scalar as well.
class DepositsTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        // An override does not chain by itself, so the base is called by hand, and before the
        // helpers that add records.
        HandlerFixture::SetUp();
        // A pupil saved by the new-pupil window, her name typed with markup.
        pupil_ =
            AddPerson("UCZEN", "Nowak &lt;b&gt;", "Ewa",
                      "ID_KATEGORIA=\"" + AddGroup("1", "1A") + "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"")
                .client;
        // The types are entries of the DEPOZYT_TYP choice list, found by their shown text, so no
        // test depends on a fixed id.
        certificate_ = ChoiceId("DEPOZYT_TYP", "Świadectwo");
        diploma_ = ChoiceId("DEPOZYT_TYP", "Dyplom");
    }

    std::string pupil_, certificate_, diploma_;

    // The text in more is pasted into the element as it stands, so it must be whole attributes
    // already escaped for XML. The reply is returned unchecked: a test may expect a refusal.
    Reply Add(const std::string& type, const std::string& more = "") const
    {
        return Send("<POLACZENIE TYP_AKCJI=\"DODAJ\" TYP=\"3\" ID_ELEMENT1=\"" + pupil_ +
                    "\" ID_ELEMENT2=\"" + type + "\" " + more + "/>");
    }

    Reply List() const
    {
        return Send("<POLACZENIE TYP_AKCJI=\"LISTA\" TYP=\"3\" ID_ELEMENT1=\"" + pupil_ +
                    "\" STATUS=\"1\"/>");
    }

    // Gives the command's text, not a reply. A receipt is found by the deposit's id alone, so the
    // pupil is not needed.
    static std::string Receipt(const std::string& id, const char* name)
    {
        return "<POLACZENIE TYP=\"3\" TYP_AKCJI=\"WYDRUK\" ID_POLACZENIE=\"" + id + "\" WZORZEC=\"" + name +
               "\" />";
    }
};

// One deposit goes through its whole life in one test, because each stage needs what the last one
// left. The order matters most for the counters: stale is read before the other workstation's
// save, beforeRelease before the release.
TEST_F(DepositsTest, ADepositIsListedChangedGivenBackOnceAndRemoved)
{
    Reply added =
        Add(certificate_, "CZAS1=\"01-09-2024\" CZAS2=\"\" OPIS=\"Oryginał &lt;script&gt; &amp; kopia\"");
    ASSERT_TRUE(added.ok()) << added.raw;
    const std::string id = std::to_string(added.id());

    Reply list = List();
    ASSERT_TRUE(list.ok()) << list.raw;
    EXPECT_EQ(Column(list, "ID_POLACZENIE"), std::vector<std::string>{id});
    EXPECT_EQ(Column(list, "DOKUMENT"), std::vector<std::string>{"Świadectwo"});
    EXPECT_EQ(Column(list, "DATA_WYDANIA"), std::vector<std::string>{""});
    // The day typed as 01-09-2024 is stored year first, as 2024-09-01.
    EXPECT_EQ(Scalar("SELECT CZAS1 FROM POLACZENIE WHERE ID_POLACZENIE = " + id), "2024-09-01");

    Reply data = Send("<POLACZENIE TYP_AKCJI=\"DANE\" TYP=\"3\" ID_POLACZENIE=\"" + id + "\"/>");
    ASSERT_TRUE(data.ok()) << data.raw;
    EXPECT_EQ(data.field("ID_ELEMENT1"), pupil_);
    EXPECT_EQ(data.field("ID_ELEMENT2"), certificate_);
    EXPECT_EQ(data.field("CZAS2"), "");
    // The text comes back as it was typed; a second round of escaping would show here as
    // &lt;script&gt;.
    EXPECT_EQ(data.field("OPIS"), "Oryginał <script> & kopia");

    // The acceptance receipt escapes the typed text; no return receipt yet.
    Reply taken = Send(Receipt(id, "dok_depozyt_przyjecie.html"));
    ASSERT_TRUE(taken.ok()) << taken.raw;
    // The raw reply is searched, since a parsed value could turn the escapes back into characters.
    EXPECT_NE(taken.raw.find("&lt;script&gt;"), std::string::npos);
    EXPECT_EQ(taken.raw.find("<script>"), std::string::npos);
    EXPECT_NE(taken.raw.find("Nowak &lt;b&gt;"), std::string::npos);
    // Refused while the return day is empty; the same command succeeds after the release further
    // down.
    EXPECT_FALSE(Send(Receipt(id, "dok_depozyt_wydanie.html")).ok());
    EXPECT_FALSE(Send(Receipt(id, "../../etc/passwd")).ok());

    // Editing changes the fields; the return day may not come before acceptance.
    // The dialog's edit names the counter it read.
    const auto edit = [&](const std::string& counter)
    {
        // The element is left open: each caller adds CZAS2, at times OPIS, and the closing "/>".
        return "<POLACZENIE TYP_AKCJI=\"EDYTUJ\" TYP=\"3\" ID_POLACZENIE=\"" + id + "\" ZMIANA_NR=\"" +
               counter + "\" ID_ELEMENT1=\"" + pupil_ + "\" ID_ELEMENT2=\"" + certificate_ +
               "\" CZAS1=\"2024-09-02\" ";
    };
    const auto read = [&]
    {
        // Asks anew on each call, so edit(read()) carries the current counter, while a value kept
        // in a variable can grow stale.
        return Send("<POLACZENIE TYP_AKCJI=\"DANE\" TYP=\"3\" ID_POLACZENIE=\"" + id + "\"/>")
            .field("ZMIANA_NR");
    };
    // The return day is compared with the acceptance day sent in the same edit, 2024-09-02.
    // Against the stored one, 2024-09-01, the day would be equal and not too early.
    EXPECT_EQ(Send(edit(read()) + "CZAS2=\"2024-09-01\"/>").desc(),
              "Data wydania nie może być wcześniejsza niż data przyjęcia");
    // Read by two workstations: the later edit, or one naming no counter, is refused.
    const std::string stale = read();
    // The lambda reads its own counter, so its save succeeds and moves the record past stale. The
    // macro stops the test if the helper fails fatally, as such a failure would otherwise end only
    // the helper.
    ASSERT_NO_FATAL_FAILURE(
        SaveOnAnotherWorkstation([&] { return Send(edit(read()) + "CZAS2=\"\" OPIS=\"Kopia\"/>").ok(); }));
    EXPECT_EQ(Send(edit(stale) + "CZAS2=\"\" OPIS=\"Stara\"/>").desc(), kMsgChangedByAnother);
    EXPECT_EQ(Send(edit("") + "CZAS2=\"\" OPIS=\"Stara\"/>").desc(), kMsgNoChangeCounter);
    EXPECT_EQ(Scalar("SELECT OPIS FROM POLACZENIE WHERE ID_POLACZENIE = " + id), "Kopia");
    const std::string beforeRelease = read();

    // Given back once: the day is today's, and the return receipt follows.
    const std::string release = "<POLACZENIE TYP_AKCJI=\"EDYTUJ\" TYP=\"3\" WYDANIE=\"1\" ID_ELEMENT1=\"" +
                                pupil_ + "\" ID_ELEMENT2=\"" + certificate_ + "\" ID_POLACZENIE=\"" + id +
                                "\"/>";
    // The release sends neither a day nor a change counter; WYDANIE="1" is what sets it apart from
    // an ordinary edit.
    ASSERT_TRUE(Send(release).ok());
    EXPECT_NE(Column(List(), "DATA_WYDANIA")[0], "");
    EXPECT_EQ(Send(release).desc(), "Dokument był już wydany");
    // A dialog opened before the release cannot take the return day back.
    EXPECT_EQ(Send(edit(beforeRelease) + "CZAS2=\"\" OPIS=\"Kopia\"/>").desc(), kMsgChangedByAnother);
    EXPECT_TRUE(Send(Receipt(id, "dok_depozyt_wydanie.html")).ok());
    // Once given back, the type may be deposited again.
    EXPECT_TRUE(Add(certificate_).ok());

    Reply all = Send("<POLACZENIE TYP=\"3\" TYP_AKCJI=\"WYDRUK\" ID_ELEMENT1=\"" + pupil_ + "\"/>");
    ASSERT_TRUE(all.ok()) << all.raw;
    EXPECT_NE(all.raw.find("Świadectwo"), std::string::npos);

    ASSERT_TRUE(Send("<POLACZENIE TYP_AKCJI=\"USUN\" TYP=\"3\" ID_POLACZENIE=\"" + id + "\"/>").ok());
    // Two certificates were deposited, the first given back and the second still held. Removing
    // the first by its id leaves the second.
    EXPECT_EQ(List().rows(), 1);
}

TEST_F(DepositsTest, TheEngineRefusesBadDeposits)
{
    // Gives the "a second one held" case its rival, and is the one row that must be left when the
    // cases are done.
    ASSERT_TRUE(Add(diploma_).ok());
    // Stops inside the opening quote of ID_ELEMENT1, so each case goes on with a person's id and
    // closes the quote itself.
    const std::string add = "<POLACZENIE TYP_AKCJI=\"DODAJ\" TYP=\"3\" ID_ELEMENT1=\"";
    struct Case
    {
        const char* what;
        std::string command;
        const char* message;
    };
    // Each command is wrong in one thing only, so the message tells which check refused it. The
    // bad day goes with the certificate, as a diploma would be refused for being held already.
    const Case cases[] = {
        {"no type", add + pupil_ + "\" ID_ELEMENT2=\"0\"/>", "Wybierz typ deponowanego dokumentu"},
        {"another list's entry", add + pupil_ + "\" ID_ELEMENT2=\"" + ChoiceId("GRUPA_TYP", "Kurs") + "\"/>",
         "Wybierz typ deponowanego dokumentu"},
        {"a second one held", add + pupil_ + "\" ID_ELEMENT2=\"" + diploma_ + "\"/>",
         "Jest już zdeponowany dokument tego typu"},
        {"no person", add + "999999999\" ID_ELEMENT2=\"" + certificate_ + "\"/>", "Nie znaleziono osoby"},
        {"a bad day", add + pupil_ + "\" ID_ELEMENT2=\"" + certificate_ + "\" CZAS1=\"31-02-2024\"/>",
         "Niepoprawna data"},
        {"an unknown deposit", "<POLACZENIE TYP_AKCJI=\"USUN\" TYP=\"3\" ID_POLACZENIE=\"999999999\"/>",
         "Nie znaleziono deponowanego dokumentu"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Send(c.command).desc(), c.message) << c.what;
    EXPECT_EQ(Scalar("SELECT count(*) FROM POLACZENIE"), "1");
}

TEST_F(DepositsTest, EachWriteNeedsItsRightWhileRightsAreControlled)
{
    Reply added = Add(certificate_);
    ASSERT_TRUE(added.ok()) << added.raw;
    const std::string id = std::to_string(added.id());
    long long op = AddOperator("sekretarz", "haslo");
    SwitchRightsControlOn();
    LogInWithOwnRights(op, "sekretarz", "haslo", {});

    // Counter 0 fits a deposit not changed since it was added. The edit must therefore come before
    // the release in the steps, because a release moves the counter.
    const std::string edit = "<POLACZENIE TYP_AKCJI=\"EDYTUJ\" TYP=\"3\" ID_POLACZENIE=\"" + id +
                             "\" ZMIANA_NR=\"0\" OPIS=\"x\"/>";
    const std::string release =
        "<POLACZENIE TYP_AKCJI=\"EDYTUJ\" TYP=\"3\" WYDANIE=\"1\" ID_POLACZENIE=\"" + id + "\"/>";
    const std::string remove = "<POLACZENIE TYP_AKCJI=\"USUN\" TYP=\"3\" ID_POLACZENIE=\"" + id + "\"/>";
    const std::string noRight = "Brak uprawnień do wykonania tej operacji";
    // The diploma is used because the certificate is already held and could be refused for that
    // instead.
    EXPECT_EQ(Add(diploma_).desc(), noRight);
    EXPECT_EQ(Send(edit).desc(), noRight);
    EXPECT_EQ(Send(release).desc(), noRight);
    EXPECT_EQ(Send(remove).desc(), noRight);
    EXPECT_TRUE(List().ok());

    // The order is that of a deposit's life, not of the right numbers: the removal, right 1748,
    // comes last because the release needs the deposit to exist.
    const struct
    {
        int right;
        std::function<Reply()> write;
    } steps[] = {
        {1746, [&] { return Add(diploma_); }},
        {1747, [&] { return Send(edit); }},
        {1749, [&] { return Send(release); }},
        {1748, [&] { return Send(remove); }},
    };
    // Rights pile up from step to step: the release, for example, runs with 1746, 1747 and 1749.
    std::vector<long> granted;
    for (const auto& step : steps)
    {
        granted.push_back(step.right);
        LogInWithOwnRights(op, "sekretarz", "haslo", granted);
        Reply r = step.write();
        EXPECT_TRUE(r.ok()) << step.right << r.raw;
    }
}

// The deposits' printouts name a learner, or another person only to an
// operator who reads her kind: a teacher's list prints as a missing id's.
TEST_F(DepositsTest, APrintoutNamesOnlyAPersonTheOperatorReads)
{
    const std::string teacher = AddPerson("NAUCZYCIEL", "Belferka", "Ewa", "ID_DANE=\"0\" STATUS=\"1\"",
                                          "<NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/>")
                                    .client;
    const long long op = AddOperator("sekretarz", "haslo");
    SwitchRightsControlOn();
    LogInWithOwnRights(op, "sekretarz", "haslo", {1746});
    const auto print = [](const std::string& client)
    { return Send("<POLACZENIE TYP=\"3\" TYP_AKCJI=\"WYDRUK\" ID_ELEMENT1=\"" + client + "\"/>"); };
    // Shows first that this operator can print a learner's list, so the name missing below is due
    // to the person's kind and not to a refused printout.
    EXPECT_NE(print(pupil_).raw.find("Nowak"), std::string::npos);
    const Reply other = print(teacher);
    EXPECT_EQ(other.raw.find("Belferka"), std::string::npos) << other.raw;
    // Whole replies are compared, so the printout may not even repeat the id it was asked for.
    EXPECT_EQ(other.raw, print("90000").raw);
}

} // namespace
} // namespace szk::engine::test
