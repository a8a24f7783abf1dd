// A fresh database with the first administrator logged in through
// SESJA_LOGIN, and a helper to add operators.
#pragma once

#include "../EngineFixture.h"
#include "BuildPaths.h"

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <initializer_list>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace szk::engine::test
{

class HandlerFixture : public EngineFixture
{
protected:
    bool WithTestTables() const override { return false; }

    void SetUp() override
    {
        EngineFixture::SetUp();
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
    }

    static Reply LogIn(const std::string& user, const std::string& password,
                       const std::string& controller = "")
    {
        return Send("<SESJA_LOGIN USER_NAME=\"" + user + "\" HASLO=\"" + Md5(password) + "\" KONTROLER=\"" +
                    controller + "\" NUMER_MAC=\"\" NUMER_IP_WEWN=\"\" KOMP_NAZWA=\"\" />");
    }

    // One command of another workstation: the engine tool, logged in as the
    // administrator, on this test's database (with the workstation's own
    // settings, such as its time zone or another operator's log-in, in
    // moreVars); its exit code.
    int OtherWorkstation(const std::string& command, const std::vector<std::string>& moreVars = {}) const
    {
        // The first of a name in the environment is the one the tool reads.
        std::vector<std::string> vars = moreVars;
        vars.insert(vars.end(), {"SZKENGINE_USER=admin", "SZKENGINE_PASSWORD=tajne"});
        if (OnServer())
        {
            vars.push_back(std::string("SZKENGINE_SERVER=") + TestEnv("SZK_PG_HOST"));
            vars.push_back(std::string("SZKENGINE_PORT=") + TestEnv("SZK_PG_PORT"));
            vars.push_back(std::string("SZKENGINE_SERVER_USER=") + TestEnv("SZK_PG_USER"));
        }
        std::vector<char*> env;
        for (char** e = environ; *e; ++e)
            env.push_back(*e);
        for (std::string& v : vars)
            env.push_back(v.data());
        env.push_back(nullptr);
        std::string tool = std::string(SZK_BUILD_DIR) + "/engine/szkengine-cli";
        std::string database = OnServer() ? database_ : path_;
        std::string text = command;
        char* argv[] = {tool.data(), database.data(), text.data(), nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        int rc = posix_spawn(&pid, tool.c_str(), &quiet, nullptr, argv, env.data());
        posix_spawn_file_actions_destroy(&quiet);
        int status = 0;
        if (rc != 0 || waitpid(pid, &status, 0) < 0)
            return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The counters an exchange of two rows' places names, as the rows of
    // table (keyed by ID_table) were read by the list that shows them.
    std::string ExchangeCounters(const std::string& table, const std::string& first,
                                 const std::string& second)
    {
        const auto counter = [&](const std::string& id)
        {
            const bool number = !id.empty() && id.find_first_not_of("0123456789") == std::string::npos;
            return number ? Scalar("SELECT ZMIANA_NR FROM " + table + " WHERE ID_" + table + " = " + id) : "";
        };
        return " ZMIANA_NR1=\"" + counter(first) + "\" ZMIANA_NR2=\"" + counter(second) + "\"";
    }

    // The change counter of the system options, or of an operator's own, as
    // the options pages read it with them.
    static std::string OptionsCounter(const std::string& ownerOf = "")
    {
        // None stored yet: the pages send 0.
        const std::string counter =
            Send(ownerOf.empty() ? "<OPCJE TYP_AKCJI=\"DANE_SYSTEM\" ID_OPERATOR=\"1\" />"
                                 : "<OPCJE TYP_AKCJI=\"DANE\" ID_OPERATOR=\"" + ownerOf + "\" />")
                .field("ZMIANA_NR");
        return counter.empty() ? std::string("0") : counter;
    }

    // An entry of a choice list as its editor adds it; its id.
    static std::string AddChoice(const std::string& group, const std::string& text)
    {
        Reply r = Send("<PARAMETR_NOWY GRUPA=\"" + group + "\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"" + text +
                       "\" WARTOSC_INT=\"0\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? std::to_string(r.id()) : std::string();
    }

    // The id of a dictionary entry as its choice lists hold it.
    static std::string ChoiceId(const std::string& group, const std::string& text)
    {
        Reply list = Send("<PARAMETR_LISTA STATUS=\"1\" GRUPA=\"" + group + "\"/>");
        const std::vector<std::string> ids = Column(list, "ID_PARAMETR"),
                                       texts = Column(list, "WARTOSC_TEKST");
        for (std::size_t i = 0; i < ids.size() && i < texts.size(); ++i)
            if (texts[i] == text)
                return ids[i];
        ADD_FAILURE() << group << ": " << text << " not listed\n" << list.raw;
        return {};
    }

    // A subject added in the subjects' tree under parent (the tree's top
    // unless told); its id.
    static std::string NewSubject(const std::string& name, const std::string& parent = "2")
    {
        Reply r = Send("<PRZEDMIOT_NOWY WYZEJ=\"" + parent + "\" NAZWA=\"" + name +
                       "\" PRZESTRZEN=\"PRZEDMIOT\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? std::to_string(r.id()) : std::string();
    }

    // A new group of that name under the element parent; its id.
    std::string AddGroup(const std::string& parent, const std::string& name)
    {
        Reply g = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + parent + "\" NAZWA=\"" + name +
                       "\" PRZESTRZEN=\"GRUPA\"/>");
        EXPECT_TRUE(g.ok()) << g.raw;
        return std::to_string(g.id());
    }

    // A new group "1A" with one active pupil, Kowalski Jan of Polna 1, saved
    // as the group tree and the new-pupil window save them.
    struct GroupPupil
    {
        std::string group, client, person;
    };
    GroupPupil AddGroupWithPupil(const std::string& moreClient = "")
    {
        GroupPupil p;
        Reply g = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\"/>");
        EXPECT_TRUE(g.ok()) << g.raw;
        p.group = std::to_string(g.id());
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Kowalski\" IMIE=\"Jan\" "
                       "A_ULICA=\"Polna 1\"/><KLIENT_NOWY ID_KATEGORIA=\"" +
                       p.group + "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\" " + moreClient + "/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        p.client = std::to_string(r.id());
        p.person = Send("<KLIENT_DANE ID_KLIENT=\"" + p.client + "\"/>").field("ID_DANE");
        return p;
    }

    // A recruitment period as its window saves it (mark: BIEZACY, 2 the
    // default one); its id.
    static std::string AddRecruitment(const std::string& description, const std::string& start = "2026-03-01",
                                      const std::string& end = "2026-08-31", int mark = 0)
    {
        Reply r = Send("<OKRES TYP_AKCJI=\"ZAPIS\"><OKRES_NOWY DATA1=\"" + start + "\" DATA2=\"" + end +
                       "\" OPIS=\"" + description + "\" BIEZACY=\"" + std::to_string(mark) +
                       "\" TYP=\"4\"/></OKRES>");
        EXPECT_TRUE(r.ok()) << r.raw;
        Reply list = Send("<OKRES TYP_AKCJI=\"LISTA\" TYP=\"4\"/>");
        const std::vector<std::string> ids = Column(list, "ID_OKRES"), names = Column(list, "OPIS");
        for (std::size_t i = ids.size(); i-- > 0;)
            if (names[i] == description)
                return ids[i];
        ADD_FAILURE() << description << " not listed\n" << list.raw;
        return {};
    }

    // A person and its client saved as the record window of that kind saves
    // them (its transaction, e.g. UCZEN or NAUCZYCIEL; client: the client's
    // attributes; more: the window's further records; person: the person's
    // further attributes); the ids answered.
    struct Added
    {
        std::string client, person;
    };
    static Added AddPerson(const std::string& window, const std::string& surname, const std::string& first,
                           const std::string& client = "", const std::string& more = "",
                           const std::string& person = "")
    {
        Added a;
        Reply r = Send("<TRANSAKCJA TYP=\"" + window + "\"><OSOBA_NOWA NAZWISKO=\"" + surname + "\" IMIE=\"" +
                       first + "\" STATUS=\"1\" " + person + "/><KLIENT_NOWY " + client + "/>" + more +
                       "</TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        a.client = std::to_string(r.id());
        a.person = Send("<KLIENT_DANE ID_KLIENT=\"" + a.client + "\"/>").field("ID_DANE");
        return a;
    }

    // An operator with the given password (TYP 2: administrator); its id.
    long long AddOperator(const std::string& user, const std::string& password, int typ = 0,
                          const std::string& more = "")
    {
        Reply r =
            Send("<OPERATOR_NOWY USER_NAME=\"" + user + "\" HASLO=\"" + Md5(password) + "\" IMIE=\"Jan\" " +
                 "NAZWISKO=\"Nowak\" TYP=\"" + std::to_string(typ) + "\" STATUS=\"1\" " + more + "/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok()
                   ? std::stoll(Scalar("SELECT ID_OPERATOR FROM OPERATOR WHERE USER_NAME = '" + user + "'"))
                   : 0;
    }

    // As the administrator's windows do (he logs in for it; log in again
    // afterwards as whom the test needs): rights control switched on, an
    // operator's own rights list saved by the rights dialog. Under rights
    // control an operator without a list may not log in.
    static void SwitchRightsControlOn()
    {
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        ASSERT_TRUE(
            Send(
                "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
                .ok());
    }
    // The rights dialog's head of an operator's own list: it names the
    // counter of the list it read, when he has one.
    static std::string OwnListCounter(long long op)
    {
        Reply stored =
            Send("<PRAWA TYP_AKCJI=\"DANE\" ID_OPERATOR=\"" + std::to_string(op) + "\" TYP=\"1\"/>");
        return stored.ok() ? " ZMIANA_NR=\"" + stored.field("ZMIANA_NR") + "\"" : std::string();
    }
    static std::string OwnListHead(long long op, const std::string& rest = "")
    {
        return "<PRAWA_LISTA_NOWA ID_OPERATOR=\"" + std::to_string(op) + "\" TYP=\"1\"" + rest +
               OwnListCounter(op) + "/>";
    }
    // As the dialog, it sends the rights not ticked too (one of them here):
    // an empty list still lets the operator log in, holding nothing.
    static void SaveOwnRights(long long op, const std::vector<long>& rights)
    {
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        long unticked = 1;
        while (std::find(rights.begin(), rights.end(), unticked) != rights.end())
            ++unticked;
        std::string save = "<PRAWA TYP_AKCJI=\"ZAPIS\">" + OwnListHead(op, " POZIOM_ADM=\"0\"") +
                           "<PRAWO ID=\"" + std::to_string(unticked) + "\" WARTOSC=\"0\"/>";
        for (long right : rights)
            save += "<PRAWO ID=\"" + std::to_string(right) + "\" WARTOSC=\"1\"/>";
        Reply r = Send(save + "</PRAWA>");
        ASSERT_TRUE(r.ok()) << r.raw;
    }

    // His own list saved with these rights (as above), then logged in as him.
    static void LogInWithOwnRights(long long op, const std::string& user, const std::string& password,
                                   const std::vector<long>& rights)
    {
        ASSERT_NO_FATAL_FAILURE(SaveOwnRights(op, rights));
        ASSERT_TRUE(LogIn(user, password).ok());
    }

    // A stored rule tying a command (and one action of it, when named) to a
    // right, sent by the administrator as the rules table's own insert.
    static void AddCommandRule(const std::string& command, long right, const std::string& action = "")
    {
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        Reply r = Send("<PRAWO_POLECENIA_NOWY POLECENIE=\"" + command + "\"" +
                       (action.empty() ? "" : " AKCJA=\"" + action + "\"") + " ID_PRAWO=\"" +
                       std::to_string(right) + "\"/>");
        ASSERT_TRUE(r.ok()) << r.raw;
    }

    // Another workstation, a process of its own on this database logged in
    // as the administrator, runs its saves (true when all were answered);
    // this connection is then opened again and logged in.
    void SaveOnAnotherWorkstation(const std::function<bool()>& saves)
    {
        Send("<BAZA_ZAMKNIJ/>");
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            const bool ok =
                Send("<BAZA_OTWORZ " + Where() + "/>").ok() && LogIn("admin", "tajne").ok() && saves();
            Send("<BAZA_ZAMKNIJ/>");
            ::_exit(ok ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
    }

    // A register list's change counter as its windows read it, as the
    // attribute an edit of the list carries.
    static std::string ListCounter(const std::string& listId)
    {
        return " ZMIANA_NR=\"" +
               Send("<KL_LISTA TYP_AKCJI=\"DANE\" ID_KL_LISTA=\"" + listId + "\"/>").field("ZMIANA_NR") +
               "\"";
    }
    static std::string ListCounter(long long listId) { return ListCounter(std::to_string(listId)); }

    // A parameter list's change counter as its windows read it, as the
    // attribute its save's head carries.
    static std::string ParamListCounter(const std::string& listId)
    {
        Reply r = Send("<PARAM_LISTA TYP_AKCJI=\"DANE\" ID_PARAM_LISTA=\"" + listId + "\"/>");
        const std::vector<std::string> counter = Column(r, "ZMIANA_NR");
        return counter.empty() ? std::string() : " ZMIANA_NR=\"" + counter.front() + "\"";
    }

    // The open database marked as written by an older build: its next
    // opening runs the upgrades.
    void MarkOlderBuild()
    {
        if (OnServer())
            Sql("COMMENT ON TABLE SZK_SCHEMAT IS '1'");
        else
            Sql("PRAGMA user_version=1");
    }

    // The local time that many seconds from now, in the given strftime format
    // (a day, year first, unless told).
    static std::string LocalTime(long long seconds = 0, const char* format = "%Y-%m-%d")
    {
        const std::time_t t = std::time(nullptr) + std::time_t(seconds);
        std::tm local{};
        localtime_r(&t, &local);
        char text[32];
        std::strftime(text, sizeof text, format, &local);
        return text;
    }
    static std::string LocalDay(int days) { return LocalTime(days * 24LL * 3600); }

    // Each of the rows found in the page after the one before it; where the
    // last one ends (npos when one is missing).
    static std::size_t ExpectInOrder(const std::string& page, const std::vector<std::string>& rows)
    {
        std::size_t at = 0;
        for (const std::string& row : rows)
        {
            const std::size_t found = page.find(row, at);
            EXPECT_NE(found, std::string::npos) << row << "\n" << page;
            if (found == std::string::npos)
                return found;
            at = found + row.size();
        }
        return at;
    }

    // A whole save of a settings group as its window sends it: under the
    // group's counter, read just before unless given.
    static std::string SettingsSave(const std::string& group, const std::string& elements,
                                    std::string counter = {})
    {
        if (counter.empty())
            counter = Send("<PARAMETRY_DANE GRUPA=\"" + group + "\"/>").field("ZMIANA_NR");
        return "<PARAMETRY_ZAPISZ GRUPA=\"" + group + "\" ZMIANA_NR=\"" + counter + "\">" + elements +
               "</PARAMETRY_ZAPISZ>";
    }

    // Values of one column of a table answer, in row order.
    static std::vector<std::string> Column(const Reply& r, const char* name)
    {
        std::vector<std::string> out;
        int index = -1, i = 0;
        for (pugi::xml_node td : r.data().child("DESC").children("td"))
        {
            if (std::string(td.child_value()) == name)
                index = i;
            ++i;
        }
        if (index < 0)
            return out;
        for (pugi::xml_node tr : r.data().child("TABLE").children("tr"))
        {
            pugi::xml_node td = tr.first_child();
            for (int k = 0; k < index && td; ++k)
                td = td.next_sibling();
            out.push_back(td.child_value());
        }
        return out;
    }
};

} // namespace szk::engine::test
