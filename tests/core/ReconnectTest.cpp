/*
 * Tests what happens when a command's answer says that the connection to the server is lost. The
 * program then reopens the database in repeated passes, re-attaches to its old server thread and
 * takes a new thread id, or else shows a message and ends with code 3. A scripted engine plays the
 * server, a fake clock makes the waiting instant and the exit handler records codes instead of
 * ending the test. The last tests follow the key that lets a lost write be sent again.
 */
#include "core/Reconnect.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "core/LocalConfig.h"
#include "core/MainWindowTimer.h"
#include "core/ProcessExit.h"
#include "core/TEngineQuery.h"
#include "shell/wxMyProgressDialog.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/timer.h>
#include <wx/xml/xml.h>

using namespace szk;
using namespace szk::test;

namespace
{
const wxString LostDesc = L"TCP: utracono połączenie";
const wxString FailedCommand = "<KLIENT_DANE ID_KLIENT=\"5\"/>";

// Shown when there was no waiting and also after Cancel; it quotes the failed command.
wxString MessageA()
{
    return L"Błąd połączenia z serwerem:  utracono połączenie\n \nPołączenie z serwerem bazy danych zostało "
           L"utracone. \nDalsza praca z programem nie jest możliwa. \n \nOstatnia wykonywana operacja: " +
           FailedCommand + L" \n \nSpróbuj zalogować się ponownie.";
}

// Shown when the wait runs out; unlike MessageA it also quotes the text of the error that started
// it.
wxString MessageC()
{
    return L"Połączenie z serwerem bazy danych zostało utracone. \nPonowne połączenie nie jest możliwe i "
           L"przekroczony został czas dopuszczalnego oczekiwania. \n \nKomunikat błędu: " +
           LostDesc + L" \n\nOstatnia wykonywana operacja: " + FailedCommand +
           L" \n \nSpróbuj zalogować się ponownie.";
}

// Scripted engine, exit handler, a fake clock one second per reading and a
// running main-window timer for one test.
class ReconnectFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Recording the code lets the test go on past the point where the program would end, so a
        // test can also check that no exit was asked for.
        SetProcessExitHandler([this](int code) { exitCodes.push_back(code); });
        ReconnectTiming& timing = GetReconnectTiming();
        // The readings are 0, 1000, 2000 and so on, so time passes only when the code asks for it
        // and the number of passes is the same in every run.
        timing.nowMilliseconds = [this] { return (clockReads++) * 1000LL; };
        timing.passSleepMilliseconds = 0;
        timer.Start(60000);
        MainWindowTimer = &timer;
        // The old thread id, which the re-attach request must carry.
        ServerThreadId = 41;
    }
    // The handler, timing, timer pointer and wait limit are global. The handler and the clock
    // capture this fixture and the timer is its member, so none may stay in place after it is
    // gone.
    void TearDown() override
    {
        SetProcessExitHandler(nullptr);
        ResetReconnectTiming();
        MainWindowTimer = nullptr;
        ReconnectWaitSeconds = 0;
    }

    // The failing command; its answer says the connection is lost.
    bool RunLostCommand()
    {
        // This answer is used up by the first command; the requests that follow go to the
        // responder each test sets.
        engine.Expect("KLIENT_DANE", ErrAnswer(LostDesc));
        wxString command = FailedCommand;
        std::unique_ptr<wxXmlNode> answer;
        wxString text;
        return engine.Execute(command, answer, text, true, false);
    }

    // Called from inside a responder, while the wait is running and its progress dialog is open.
    // Returns false when there is no such dialog, which fails the calling test.
    static bool ClickCancel()
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<wxMyProgressDialog*>(window))
            {
                dialog->RequestCancel();
                return true;
            }
        return false;
    }

    // Declared before the scope that makes it the main engine, so the scope ends first.
    ScriptedEngine engine;
    ScopedMainEngine scope{engine};
    std::vector<int> exitCodes;
    long long clockReads = 0;
    wxTimer timer;
};
} // namespace

TEST_F(ReconnectFixture, NoWaitingBeforeLogInEndsTheProcessAtOnce)
{
    // A limit of 0 means no waiting: the only request the engine sees is the failed command, with
    // no attempt to reopen.
    ReconnectWaitSeconds = 0;
    bool ok = true;
    wxTEST_DIALOG(ok = RunLostCommand(), ExpectBox(MessageA(), "Vexon"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(exitCodes, std::vector<int>{3});
    // SetUp started the timer, so it was stopped on the way out.
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(engine.Requests().size(), 1u);
}

TEST_F(ReconnectFixture, TimedOutAfterTheLimit)
{
    // With the clock one second on at each reading, this limit is reached without real waiting.
    ReconnectWaitSeconds = 10;
    int reopens = 0;
    engine.SetResponder(
        [&](const wxString& request)
        {
            EXPECT_TRUE(request.Contains("<BAZA_OTWORZ"));
            ++reopens;
            return ErrAnswer("TCP: brak");
        });
    wxTEST_DIALOG(RunLostCommand(), ExpectBox(MessageC(), "Vexon"));
    EXPECT_EQ(exitCodes, std::vector<int>{3});
    // Passes count 1, 2 ... seconds; the one past 10 ends the wait.
    EXPECT_EQ(reopens, 11);
    EXPECT_FALSE(EngineBusy);
}

TEST_F(ReconnectFixture, ReachableServerIsReattached)
{
    ReconnectWaitSeconds = 30;
    int reopens = 0;
    engine.SetResponder(
        [&](const wxString& request) -> wxString
        {
            // Two unreadable answers count as an unreachable server; the third attempt succeeds
            // and the re-attach follows.
            if (request.Contains("<BAZA_OTWORZ"))
                return ++reopens < 3 ? wxString("garbage") : OkAnswer();
            if (request.Contains("POLACZENIE_PONOW"))
            {
                EXPECT_TRUE(request.Contains("THREAD_ID=\"41\""));
                return OkAnswer();
            }
            if (request.Contains("AKCJA=\"THREAD_ID\""))
                return OkData("77");
            ADD_FAILURE() << request;
            return wxString();
        });
    // Stopped beforehand, so that finding it running afterwards proves that the reconnect started
    // it, with its old interval of 60000.
    timer.Stop();
    // The command still fails although the connection is back: a read is not repeated, and the
    // caller has to ask again.
    EXPECT_FALSE(RunLostCommand());
    EXPECT_TRUE(exitCodes.empty());
    // The server's new thread id replaces 41, so a later loss would re-attach to 77.
    EXPECT_EQ(ServerThreadId, 77);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(timer.GetInterval(), 60000);
    EXPECT_FALSE(EngineBusy);
}

// While an additional database is open, the lost connection is made again
// to it, not to the log-in's database; back on that one, to it again.
TEST_F(ReconnectFixture, ReopensTheDatabaseOpenNow)
{
    ReconnectWaitSeconds = 30;
    wxString reopened;
    engine.SetResponder(
        [&](const wxString& request) -> wxString
        {
            if (request.Contains("<BAZA_OTWORZ"))
            {
                reopened = request;
                return OkAnswer();
            }
            if (request.Contains("AKCJA=\"THREAD_ID\""))
                return OkData("77");
            return OkAnswer();
        });
    const wxString additional =
        "<BAZA_OTWORZ PLIK_BAZY=\"kopia\" SERWER=\"db\" PORT=\"5432\" ZMIANA_BAZY=\"1\"/>";
    SetOpenDatabaseCommand(additional);
    EXPECT_FALSE(RunLostCommand());
    EXPECT_TRUE(reopened.Contains(additional)) << reopened;
    // With the additional database's command cleared, the reopen falls back to the one built from
    // the local settings.
    SetOpenDatabaseCommand(wxString());
    EXPECT_FALSE(RunLostCommand());
    EXPECT_TRUE(reopened.Contains(BuildOpenDatabaseCommand())) << reopened;
    EXPECT_TRUE(exitCodes.empty());
}

TEST_F(ReconnectFixture, FailedReattachShowsMessageB)
{
    ReconnectWaitSeconds = 30;
    engine.SetResponder(
        [&](const wxString& request) -> wxString
        {
            if (request.Contains("<BAZA_OTWORZ"))
                return OkAnswer();
            // The database opens but the old thread is unknown to the server. There is no second
            // round of waiting: the message and the exit follow.
            return ErrAnswer("Nieznany wątek");
        });
    // The last operation quoted here is the re-attach command, not the command that met the lost
    // connection.
    const wxString expected =
        L"Połączenie z serwerem bazy danych zostało utracone. \nObecnie połączenie z serwerem jest już "
        L"możliwe, ale "
        L"ponowne połączenie nie powiodło się. \n \nKomunikat błędu: Nieznany wątek \n\nOstatnia wykonywana "
        L"operacja: <SERWER AKCJA=\"POLACZENIE_PONOW\" THREAD_ID=\"41\"/> \n \nSpróbuj zalogować się "
        L"ponownie.";
    wxTEST_DIALOG(RunLostCommand(), ExpectBox(expected, "Vexon"));
    EXPECT_EQ(exitCodes, std::vector<int>{3});
}

TEST_F(ReconnectFixture, CancelEndsTheProcessUnlessTheServerAnswersInThatPass)
{
    ReconnectWaitSeconds = 30;
    int reopens = 0;
    engine.SetResponder(
        [&](const wxString&)
        {
            // Cancel comes during the second attempt, which fails. One more attempt is made before
            // the request takes effect, hence three reopens, and the message is the one for no
            // waiting.
            if (++reopens == 2)
            {
                EXPECT_TRUE(ClickCancel());
            }
            return ErrAnswer("TCP: brak");
        });
    wxTEST_DIALOG(RunLostCommand(), ExpectBox(MessageA(), "Vexon"));
    EXPECT_EQ(exitCodes, std::vector<int>{3});
    EXPECT_EQ(reopens, 3);
}

TEST_F(ReconnectFixture, CancelInThePassOfASuccessfulReopenStillReattaches)
{
    ReconnectWaitSeconds = 30;
    int reopens = 0;
    engine.SetResponder(
        [&](const wxString& request) -> wxString
        {
            if (request.Contains("<BAZA_OTWORZ"))
            {
                // Cancel comes during the first attempt, and the next one succeeds. The success
                // wins: the session is re-attached and the process goes on.
                if (++reopens == 1)
                {
                    EXPECT_TRUE(ClickCancel());
                    return ErrAnswer("TCP: brak");
                }
                return OkAnswer();
            }
            if (request.Contains("AKCJA=\"THREAD_ID\""))
                return OkData("90");
            return OkAnswer();
        });
    EXPECT_FALSE(RunLostCommand());
    EXPECT_TRUE(exitCodes.empty());
    EXPECT_EQ(ServerThreadId, 90);
}

TEST(Reconnect, ReopenChecksTheStatusExactly)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    // The ampersand shows that settings are escaped in the command: it must arrive as
    // "a&amp;b.fdb".
    LocalSettings.dbFile = "a&b.fdb";
    LocalSettings.proxyPass = "p";
    LocalSettings.proxyTimeout = 5000;
    // Only a status of exactly "OK" counts as reachable; lower case, an error and an empty answer
    // do not.
    struct Case
    {
        const char* answer;
        bool reachable;
    } cases[] = {
        {"<RESULT><HEADER><STATUS>OK</STATUS></HEADER></RESULT>", true},
        {"<RESULT><HEADER><STATUS>ok</STATUS></HEADER></RESULT>", false},
        {"<RESULT><HEADER><STATUS>ERR</STATUS><DESC>x</DESC></HEADER></RESULT>", false},
        {"", false},
    };
    for (const Case& c : cases)
    {
        engine.Answer(c.answer);
        EXPECT_EQ(ReopenDatabase(), c.reachable) << c.answer;
    }
    const wxString sent = engine.Requests().front();
    EXPECT_TRUE(sent.StartsWith(
        "<?xml version=\"1.0\" encoding=\"windows-1250\"?><BAZA_OTWORZ PLIK_BAZY=\"a&amp;b.fdb\""));
    EXPECT_TRUE(sent.Contains("PROXY_TIMEOUT=\"5000\""));
    // No record of the call on the adapter.
    EXPECT_TRUE(engine.GetLastCommand().empty());
    // The settings are global, so they go back to their defaults for the tests that follow.
    LocalSettings = TLocalSettings();
}

// A write whose connection is lost goes once more under the same key after
// the re-attach; every write, an edit dialog's save too, has a key of its
// own and reads carry none.
TEST_F(ReconnectFixture, LostWriteIsSentAgainUnderItsKey)
{
    ReconnectWaitSeconds = 30;
    int writes = 0;
    engine.SetResponder(
        [&](const wxString& request) -> wxString
        {
            // The first write is lost. Later ones answer 11 plus the count so far: the repeat is
            // the second and gives 13, the next write 14 and the dialog's save 15.
            if (request.Contains("<PROBA_NOWY NAZWISKO="))
                return ++writes == 1 ? ErrAnswer(LostDesc) : OkData(wxString::Format("%d", 11 + writes));
            if (request.Contains("AKCJA=\"THREAD_ID\""))
                return OkData("77");
            return OkAnswer();
        });
    long id = 0;
    // Succeeds although the first sending was lost, since the caller gets the answer to the
    // repeat.
    EXPECT_TRUE(EngineSetId("<PROBA_NOWY NAZWISKO=\"Nowak\"/>", id));
    EXPECT_EQ(id, 13);
    EXPECT_TRUE(exitCodes.empty());
    TEngineQuery query;
    EXPECT_TRUE(query.ExecuteWrite("<PROBA_NOWY NAZWISKO=\"Kowal\"/>"));
    EXPECT_TRUE(query.Execute("<PROBA_LISTA/>"));
    // An edit dialog's save answering its id.
    long edited = 0;
    EXPECT_EQ(EngineSaveEdit("<PROBA_NOWY NAZWISKO=\"Lis\"/>", &edited), TEditSaveResult::Saved);
    EXPECT_EQ(edited, 15);

    const std::vector<wxString> sent = engine.Requests(), keys = engine.WriteKeys();
    // Requests and keys are matched by index, so the two lists must be equally long.
    ASSERT_EQ(sent.size(), keys.size());
    std::vector<wxString> writeKeys;
    for (size_t i = 0; i < sent.size(); ++i)
    {
        if (sent[i].Contains("<PROBA_NOWY"))
            writeKeys.push_back(keys[i]);
        else // the re-attach commands and the read
            EXPECT_TRUE(keys[i].empty()) << sent[i];
    }
    // Two sendings of the first write, then the query's write and the dialog's save.
    ASSERT_EQ(writeKeys.size(), 4u);
    EXPECT_EQ(writeKeys[0].length(), 32u);
    // A key is 32 lower-case hexadecimal digits.
    EXPECT_TRUE(writeKeys[0].find_first_not_of("0123456789abcdef") == wxString::npos) << writeKeys[0];
    // The repeat carries the key of the lost sending, so both can be recognised as one write; the
    // writes after it must differ.
    EXPECT_EQ(writeKeys[1], writeKeys[0]);
    EXPECT_EQ(writeKeys[2].length(), 32u);
    EXPECT_NE(writeKeys[2], writeKeys[0]);
    EXPECT_EQ(writeKeys[3].length(), 32u);
    EXPECT_NE(writeKeys[3], writeKeys[2]);
}

// Without a re-attach the lost write is not sent again.
TEST_F(ReconnectFixture, LostWriteWithoutReattachIsNotSentAgain)
{
    // With a negative limit the write is the only request, so no reopening is tried either.
    ReconnectWaitSeconds = -1;
    engine.SetResponder([](const wxString&) { return ErrAnswer(LostDesc); });
    EXPECT_FALSE(EngineExecuteWrite("<PROBA_NOWY NAZWISKO=\"Nowak\"/>"));
    EXPECT_EQ(engine.Requests().size(), 1u);
    // The key belongs to the write from its first sending, not just to a repeat.
    EXPECT_EQ(engine.WriteKeys().front().length(), 32u);
}
