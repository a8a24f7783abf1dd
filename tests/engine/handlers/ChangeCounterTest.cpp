// Two workstations edit one record: the save naming the change counter it
// read after another workstation wrote the record is refused, and nothing of
// the first save is lost.
#include "HandlerFixture.h"

#include <sys/wait.h>
#include <unistd.h>

namespace szk::engine::test
{
namespace
{

class ChangeCounterTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        Reply g = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\"/>");
        ASSERT_TRUE(g.ok()) << g.raw;
        group = std::to_string(g.id());
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Kowalski\" IMIE=\"Jan\" "
                       "A_ULICA=\"Polna 1\"/><KLIENT_NOWY ID_KATEGORIA=\"" +
                       group + "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        ASSERT_TRUE(r.ok()) << r.raw;
        client = std::to_string(r.id());
        person = Send("<KLIENT_DANE ID_KLIENT=\"" + client + "\"/>").field("ID_DANE");
    }

    // The pupil dialog's save: the person and the client with the counters read.
    Reply SavePupil(const std::string& street, const std::string& personCounter,
                    const std::string& clientCounter, const std::string& remarks = "")
    {
        return Send(
            "<TRANSAKCJA TYP=\"UCZEN\"><TYP_EDYCJI WARTOSC=\"1\" DATA=\"\"/><OSOBA_EDYTUJ ID_OSOBA=\"" +
            person + "\" NAZWISKO=\"Kowalski\" IMIE=\"Jan\" A_ULICA=\"" + street + "\" ZMIANA_NR=\"" +
            personCounter + "\"/><KLIENT_EDYTUJ ID_KLIENT=\"" + client + "\" ID_DANE=\"" + person +
            "\" OPIS=\"" + remarks + "\" ZMIANA_NR=\"" + clientCounter + "\"/></TRANSAKCJA>");
    }

    std::string PersonCounter()
    {
        return Send("<OSOBA_DANE ID_OSOBA=\"" + person + "\"/>").field("ZMIANA_NR");
    }
    std::string ClientCounter()
    {
        return Send("<KLIENT_DANE ID_KLIENT=\"" + client + "\"/>").field("ZMIANA_NR");
    }
    std::string Street() { return Send("<OSOBA_DANE ID_OSOBA=\"" + person + "\"/>").field("A_ULICA"); }

    std::string group, client, person;
};

// Workstation A saves first; B's save of its stale copy is refused whole,
// also when only the client part is stale; a fresh read saves again.
TEST_F(ChangeCounterTest, SecondSaveOfAStaleCopyIsRefused)
{
    const std::string p0 = PersonCounter(), c0 = ClientCounter();
    ASSERT_FALSE(p0.empty());
    ASSERT_FALSE(c0.empty());

    ASSERT_TRUE(SavePupil("Leśna 5", p0, c0).ok());
    EXPECT_NE(PersonCounter(), p0);

    Reply stale = SavePupil("Polna 1", p0, c0, "B");
    EXPECT_EQ(stale.status(), "ERR");
    EXPECT_NE(stale.desc().find("Dane zostały zmienione przez innego operatora"), std::string::npos)
        << stale.raw;
    EXPECT_EQ(Street(), "Leśna 5");

    // Only the client changed meanwhile (a status change, say): still refused.
    const std::string p1 = PersonCounter(), c1 = ClientCounter();
    ASSERT_TRUE(Send("<KLIENT_EDYTUJ ID_KLIENT=\"" + client + "\" OPIS=\"uwaga\"/>").ok());
    EXPECT_EQ(SavePupil("Polna 1", p1, c1).status(), "ERR");
    EXPECT_EQ(Street(), "Leśna 5");
    EXPECT_EQ(Send("<KLIENT_DANE ID_KLIENT=\"" + client + "\"/>").field("OPIS"), "uwaga");

    ASSERT_TRUE(SavePupil("Polna 1", PersonCounter(), ClientCounter()).ok());
    EXPECT_EQ(Street(), "Polna 1");
    // A sent counter is never stored as typed.
    EXPECT_NE(PersonCounter(), "7");
    ASSERT_TRUE(SavePupil("Polna 2", PersonCounter(), ClientCounter()).ok());
    EXPECT_EQ(Street(), "Polna 2");
}

// A group's dialog save with the counter it read; the second is refused.
TEST_F(ChangeCounterTest, GroupSaveChecksItsCounter)
{
    const std::string c0 =
        Send("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"" + group + "\"/>").field("ZMIANA_NR");
    ASSERT_FALSE(c0.empty());
    auto save = [&](const std::string& name)
    {
        return Send("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"" + group + "\" NAZWA=\"" + name +
                    "\" ZMIANA_NR=\"" + c0 + "\"/>");
    };
    ASSERT_TRUE(save("1A bis").ok());
    Reply stale = save("1A ter");
    EXPECT_EQ(stale.status(), "ERR");
    EXPECT_EQ(Send("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"" + group + "\"/>").field("NAZWA"), "1A bis");
}

// A save sent again under its write key after its answer was lost is
// answered from the key, though the counters it named have moved on; the
// same save under a new key is a stale copy.
TEST_F(ChangeCounterTest, SaveResentUnderItsKeyIsAnsweredFromTheKey)
{
    const std::string p0 = PersonCounter(), c0 = ClientCounter();
    auto save = [&](const std::string& key)
    {
        return Send("<TRANSAKCJA TYP=\"UCZEN\" KLUCZ_ZAPISU=\"" + key +
                    "\"><TYP_EDYCJI WARTOSC=\"1\" DATA=\"\"/><OSOBA_EDYTUJ ID_OSOBA=\"" + person +
                    "\" A_ULICA=\"Leśna 5\" ZMIANA_NR=\"" + p0 + "\"/><KLIENT_EDYTUJ ID_KLIENT=\"" + client +
                    "\" ZMIANA_NR=\"" + c0 + "\"/></TRANSAKCJA>");
    };
    Reply first = save("a1b2c3");
    ASSERT_TRUE(first.ok()) << first.raw;
    Reply again = save("a1b2c3");
    EXPECT_TRUE(again.ok()) << again.raw;
    EXPECT_EQ(again.id(), first.id());
    EXPECT_EQ(save("d4e5f6").status(), "ERR");
    EXPECT_EQ(Street(), "Leśna 5");
}

// Two connections (processes of their own): the other workstation saves
// between this one's read and save.
TEST_F(ChangeCounterTest, AnotherConnectionsSaveIsKept)
{
    const std::string p0 = PersonCounter(), c0 = ClientCounter();
    Send("<BAZA_ZAMKNIJ/>");
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
    {
        bool ok = Send("<BAZA_OTWORZ " + Where() + "/>").ok() &&
                  Send("<SESJA_LOGIN USER_NAME=\"admin\" HASLO=\"" + Md5("tajne") + "\"/>").ok() &&
                  SavePupil("Leśna 5", p0, c0).ok();
        Send("<BAZA_ZAMKNIJ/>");
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    EXPECT_EQ(SavePupil("Polna 9", p0, c0).status(), "ERR");
    EXPECT_EQ(Street(), "Leśna 5");
}

} // namespace
} // namespace szk::engine::test
