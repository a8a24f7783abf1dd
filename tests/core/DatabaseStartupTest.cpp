/*
 * Tests the way from opening the database to a started program, and the day closing that start-up
 * may trigger. A scripted engine stands for the database: answers are queued in the order the
 * commands are due, so a missing, extra or misplaced command shows up. Start-up checks for an
 * update if that is switched on, reads the dictionaries and recruitment periods, then compares the
 * stored booking date with today and warns or closes the day. Much of this works through global
 * settings and dates, which the fixtures reset around each test. The last test runs the same
 * sequence on a real engine.
 */
#include "core/DatabaseStartup.h"
#include "admin/ProgramUpdate.h"
#include "admin/security/TFVerUpdate.h"
#include "controls/TFDLog.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/DllCom.h"
#include "core/LoadRecruitmentLists.h"
#include "core/LocalConfig.h"
#include "core/Reconnect.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "shell/StartupSequence.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <vector>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Message box whose text is checked; answers with the button id.
class StartupBox : public wxExpectModalBase<wxMessageDialog, StartupBox>
{
public:
    // Leaving the title out means it is not checked; the text has to match exactly.
    StartupBox(int id, const wxString& text, const wxString& title = wxString())
        : id(id), text(text), title(title)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(text, dialog->GetMessage());
        if (!title.empty())
        {
            EXPECT_EQ(title, dialog->GetTitle());
        }
        // The id returned here becomes the result of the box's ShowModal, as if the user had
        // pressed that button.
        return id;
    }

private:
    int id;
    wxString text;
    wxString title;
};

// The day closing's log window; keeps the text it shows.
class StartupLog : public wxExpectModalBase<TFDLog, StartupLog>
{
public:
    // OnInvoked is const, so the text leaves through a pointer; the string it points to must
    // outlive the wxTEST_DIALOG statement.
    explicit StartupLog(wxString* shown) : shown(shown) {}

protected:
    int OnInvoked(TFDLog* dialog) const override
    {
        EXPECT_EQ("Log", dialog->GetTitle());
        *shown = dialog->GetTextField()->GetValue();
        return wxID_CANCEL;
    }

private:
    wxString* shown;
};

// A successful answer with no rows, for lists whose content a test does not care about.
const wxString StartupEmptyTable = OkData("<PAR ROWS=\"0\" COLS=\"0\"/><DESC/><TABLE/>");

// The dictionary list with one parameter in it: the booking date, held as text under GLOBAL and
// Data_ksiegowania.
wxString StartupBookingParameters(const wxString& bookingDate)
{
    return OkData(
        "<PAR ROWS=\"1\" COLS=\"6\"/><DESC><td type=\"37\">GRUPA</td><td type=\"37\">NAZWA</td>"
        "<td type=\"3\">ID_PARAMETR</td><td type=\"3\">ID_WLASNE</td><td type=\"37\">WARTOSC_TEKST</td>"
        "<td type=\"3\">WARTOSC_INT</td></DESC><TABLE><tr><td>GLOBAL</td><td>Data_ksiegowania</td>"
        "<td>1</td><td>1</td><td>" +
        bookingDate + "</td><td>0</td></tr></TABLE>");
}

// The same date as a single record, the form in which it is read back after a day closing.
wxString StartupBookingRecord(const wxString& bookingDate)
{
    return OkData("<PARAMETR><WARTOSC_TEKST>" + bookingDate + "</WARTOSC_TEKST></PARAMETR>");
}

// Each row is ID_OKRES, OPIS, BIEZACY. As the recruitment test shows, BIEZACY 1 picks the current
// period and 2 the second one.
wxString StartupPeriods(const std::vector<std::vector<const char*>>& rows)
{
    wxString s = wxString::Format("<PAR ROWS=\"%zu\" COLS=\"3\"/><DESC><td type=\"3\">ID_OKRES</td>"
                                  "<td type=\"37\">OPIS</td><td type=\"3\">BIEZACY</td></DESC><TABLE>",
                                  rows.size());
    for (const auto& r : rows)
        s << "<tr><td>" << r[0] << "</td><td>" << r[1] << "</td><td>" << r[2] << "</td></tr>";
    return OkData(s + "</TABLE>");
}

// Days are counted from today, -1 being yesterday, because start-up compares the booking date with
// the system date and a fixed date would soon fall on the wrong side.
wxString StartupDay(int offsetDays)
{
    return FormatDate(wxDateTime::Today() + wxDateSpan::Days(offsetDays));
}

// Gives each test the same starting point: optional start-up steps off, no booking date, no date
// dialog and dd-mm-yyyy as the session's format. A test switches on just the step it is about and
// installs the engine as the main one itself.
class DatabaseStartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedSettings = LocalSettings;
        // With the update check on, start-up would send a version query ahead of the commands the
        // tests script; with automatic closing on, an earlier booking date would close the day.
        LocalSettings.updateCheck = 0;
        LocalSettings.autoDayClose = 0;
        LocalSettings.connectionInfo = 0;
        SessionOperator = TSessionOperator();
        SessionDateFormat = "dd-mm-yyyy";
        BookingDate = wxString();
        DayClosingDateHook().Set(nullptr);
    }
    void TearDown() override
    {
        LocalSettings = savedSettings;
        SessionDateFormat = wxString();
        BookingDate = wxString();
        SchoolYear = wxString();
        DayClosingDateHook().Set(nullptr);
        // The test's own scope has ended by now, so the engine is installed again while the
        // options are reloaded from an empty text.
        ScopedMainEngine scope(engine);
        SystemOptions.LoadFromText("");
    }
    // Dictionaries (with the stored booking date) and recruitment periods.
    void ExpectParameters(const wxString& storedBookingDate)
    {
        // The queue order is the order in which start-up asks: parameters, school year, the two
        // parameter queries, then active and inactive periods. A test that expects a version query
        // queues it before calling this, and a day closing after it.
        engine
            .Expect("<PARAMETR_LISTA STATUS=\"1\" KOLEJNOSC=\"GRUPA,ID_WLASNE\"",
                    StartupBookingParameters(storedBookingDate))
            .Expect("<ROK_SZKOLNY/>", OkAnswer())
            .Expect("<PARAM_LISTA TYP_AKCJI=\"ID\"", OkData("0"))
            .Expect("GRUPA=\"KS_UCZN\"", StartupEmptyTable)
            .Expect("<TRANSAKCJA TYP=\"NABORY\" AKTYWNE=\"1\"/>", StartupEmptyTable)
            .Expect("<TRANSAKCJA TYP=\"NABORY\" AKTYWNE=\"0\"/>", StartupEmptyTable);
    }
    ScriptedEngine engine;
    TLocalSettings savedSettings;
};
} // namespace

TEST_F(DatabaseStartupTest, OpenDatabaseWithoutConnectionDetails)
{
    LocalSettings.dbFile = "baza.fdb";
    LocalSettings.dbServer = "serwer";
    LocalSettings.dbPort = "4000";
    LocalSettings.proxyPass = "tajne";
    LocalSettings.dbUser = "szkola";
    LocalSettings.dbPassword = "sekret";
    // TearDown restores LocalSettings but not the server thread id, so each test that opens the
    // database successfully puts it back itself.
    const long savedThread = ServerThreadId;
    ScopedMainEngine scope(engine);
    // Two answers suffice because connectionInfo is 0: the opening is followed directly by the
    // question for the thread id.
    engine.Answer(OkAnswer()).Answer(OkData("321"));
    // The strings start non-empty so that an output left alone can be told from one that was
    // cleared.
    wxString mac = "m", ip = "i", computer = "c";
    ASSERT_TRUE(OpenDatabase(&mac, &ip, &computer));
    const auto commands = engine.Commands();
    ASSERT_EQ(2u, commands.size());
    // Settings that are empty are still sent as empty attributes, and the proxy password goes
    // along even without a proxy.
    EXPECT_EQ(
        "<BAZA_OTWORZ PLIK_BAZY=\"baza.fdb\" SERWER=\"serwer\" PORT=\"4000\" PROXY=\"\" PROXY_PORT=\"\" "
        "PROXY_USER=\"\" PROXY_PASS=\"tajne\" PROXY_TIMEOUT=\"0\" SERWER_USER=\"szkola\" "
        "SERWER_HASLO=\"sekret\"/>",
        commands[0]);
    EXPECT_EQ("<SERWER AKCJA=\"THREAD_ID\"/>", commands[1]);
    EXPECT_EQ(321, ServerThreadId);
    // Shown or logged, the server's password is masked.
    EXPECT_FALSE(HideCommandSecrets(commands[0]).Contains("sekret"));
    LocalSettings.dbUser.clear();
    LocalSettings.dbPassword.clear();
    EXPECT_EQ("m", mac);
    EXPECT_EQ("i", ip);
    EXPECT_EQ("c", computer);
    ServerThreadId = savedThread;
}

// Counts the windows shown whose texts hold the connecting message.
class ConnectingMessageWatch : public wxEventFilter
{
public:
    // wxWidgets keeps the bare pointer of a filter, so the object has to take itself out before it
    // is destroyed.
    ConnectingMessageWatch() { wxEvtHandler::AddFilter(this); }
    ~ConnectingMessageWatch() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override
    {
        // The show event is sent for hiding too, hence the second condition; without it a window
        // that opens and closes would count twice.
        if (event.GetEventType() == wxEVT_SHOW && static_cast<wxShowEvent&>(event).IsShown())
        {
            auto* window = wxDynamicCast(event.GetEventObject(), wxTopLevelWindow);
            if (window && HoldsMessage(window))
                ++shown;
        }
        // Event_Skip lets the event go on to its normal handlers, so watching does not change how
        // the window behaves.
        return Event_Skip;
    }

    int shown = 0;

private:
    // Searches the window's own label and then its children at any depth, since the message may
    // sit in a text control inside the window.
    static bool HoldsMessage(const wxWindow* window)
    {
        if (window->GetLabel().Contains(wxString::FromUTF8("Łączenie z serwerem systemu")))
            return true;
        for (const wxWindow* child : window->GetChildren())
        {
            if (HoldsMessage(child))
                return true;
        }
        return false;
    }
};

TEST_F(DatabaseStartupTest, OnlyAConnectionThatLastsShowsTheConnectingMessage)
{
    const long savedThread = ServerThreadId;
    ScopedMainEngine scope(engine);
    const wxString openCommand = BuildOpenDatabaseCommand();
    // Without a delay the opening must finish with no message; at 700 ms the message must come up,
    // and just once although two commands are sent.
    for (const int delay : {0, 700})
    {
        SCOPED_TRACE(delay);
        engine.SetDelay(delay);
        engine.Expect("<BAZA_OTWORZ ", OkAnswer()).Expect("<SERWER AKCJA=\"THREAD_ID\"/>", OkData("5"));
        ConnectingMessageWatch watch;
        // Cleared in each pass, otherwise the 5 left by the first one would satisfy the check in
        // the second.
        ServerThreadId = 0;
        ASSERT_TRUE(OpenDatabase());
        EXPECT_EQ(delay > 0 ? 1 : 0, watch.shown);
        // Sent once, in order, answered as before.
        EXPECT_TRUE(engine.ScriptDone());
        const auto commands = engine.Commands();
        ASSERT_GE(commands.size(), 2u);
        // Commands() keeps growing over both passes, so the last two entries are this pass's: with
        // four commands in the second pass, the opening is at index 2.
        EXPECT_EQ(openCommand, commands[commands.size() - 2]);
        EXPECT_EQ(5, ServerThreadId);
    }
    ServerThreadId = savedThread;
}

TEST_F(DatabaseStartupTest, OpenDatabaseWithConnectionDetails)
{
    LocalSettings.connectionInfo = 1;
    const long savedThread = ServerThreadId;
    ScopedMainEngine scope(engine);
    // Switching the details on puts one more command between the opening and the thread id, so the
    // order of these three answers matters.
    engine.Answer(OkAnswer())
        .Expect("<POLACZENIE_INFO/>", OkData("<INFO><ADRES_MAC>00-11</ADRES_MAC><ADRES_IP>10.0.0.2</ADRES_IP>"
                                             "<NAZWA_KOMP>SEKRETARIAT</NAZWA_KOMP></INFO>"))
        .Answer(OkData("7"));
    wxString mac, ip, computer;
    ASSERT_TRUE(OpenDatabase(&mac, &ip, &computer));
    EXPECT_EQ("00-11", mac);
    EXPECT_EQ("10.0.0.2", ip);
    EXPECT_EQ("SEKRETARIAT", computer);
    // Absent outputs are fine.
    engine.Answer(OkAnswer()).Answer(OkData("<INFO/>")).Answer(OkData("8"));
    EXPECT_TRUE(OpenDatabase());
    EXPECT_EQ(8, ServerThreadId);

    // A failure in reading the details fails the whole opening, though the database itself was
    // opened. The caller's string keeps the address from before.
    engine.Answer(OkAnswer()).Answer(ErrAnswer("brak informacji"));
    bool ok = true;
    wxTEST_DIALOG(ok = OpenDatabase(&mac), wxExpectModal<wxMessageDialog>(wxOK));
    EXPECT_FALSE(ok);
    EXPECT_EQ("00-11", mac);
    ServerThreadId = savedThread;
}

TEST_F(DatabaseStartupTest, OpenDatabaseFailures)
{
    ScopedMainEngine scope(engine);
    engine.Answer(ErrAnswer("Brak bazy"));
    bool ok = true;
    // Two boxes are expected in this order: the engine's own error, then the general message that
    // no connection is possible.
    wxTEST_DIALOG(
        ok = OpenDatabase(), wxExpectModal<wxMessageDialog>(wxOK).Describe("engine error"),
        StartupBox(wxID_OK, wxString::FromUTF8("Połączenie z serwerem nie jest możliwe lub brak bazy danych"),
                   wxString::FromUTF8("Błąd")));
    EXPECT_FALSE(ok);
    // The failed opening must end the sequence; a second command here would be the question for
    // the thread id.
    EXPECT_EQ(1u, engine.Commands().size());

    // Writes switched off: refused before sending, the password not shown.
    LocalSettings.proxyPass = "tajne";
    WritesAllowed = false;
    wxString shown;
    class Capture : public wxExpectModalBase<wxMessageDialog, Capture>
    {
    public:
        explicit Capture(wxString* into) : into(into) {}

    protected:
        int OnInvoked(wxMessageDialog* dialog) const override
        {
            *into += dialog->GetMessage() + "\n";
            return wxID_OK;
        }

    private:
        wxString* into;
    };
    // The texts of both boxes are collected into one string, so the checks below hold whichever
    // box shows the refused command.
    wxTEST_DIALOG(ok = OpenDatabase(), Capture(&shown), Capture(&shown));
    EXPECT_FALSE(ok);
    // Still the one command from the failed opening above: the refusal comes before anything
    // reaches the engine.
    EXPECT_EQ(1u, engine.Commands().size());
    EXPECT_TRUE(shown.Contains(wxString::FromUTF8("Zapis do bazy danych nie jest możliwy"))) << shown;
    EXPECT_TRUE(shown.Contains("PROXY_PASS=\"***\"")) << shown;
    EXPECT_FALSE(shown.Contains("tajne")) << shown;
}

TEST_F(DatabaseStartupTest, CloseDayRunsInTheBackgroundAndShowsTheNewDate)
{
    wxFrame frame(nullptr, wxID_ANY, "main");
    // The booking date is written to the pane with index 2, so the bar needs at least three.
    frame.CreateStatusBar(3);
    ScopedMainEngine scope(engine);
    // After closing, the date is read back from the engine instead of being taken from the
    // argument. It comes as 2024-11-06 and must end up in the session's format as 06-11-2024.
    engine
        .Expect("<ZAMKNIECIE_DNIA DATA=\"06-11-2024\" />",
                OkAnswer("<DATA><![CDATA[Zamknięto dzień]]></DATA>"))
        .Expect("<PARAMETR_DANE GRUPA=\"GLOBAL\" NAZWA=\"Data_ksiegowania\"/>",
                StartupBookingRecord("2024-11-06"));
    bool ok = false;
    wxString shown;
    wxTEST_DIALOG(ok = CloseDay("06-11-2024", &frame), StartupLog(&shown));
    ASSERT_TRUE(ok);
    EXPECT_TRUE(engine.Requests()[0].StartsWith("<@_CMD>")) << "background command";
    EXPECT_EQ("06-11-2024", BookingDate);
    EXPECT_EQ(wxString::FromUTF8("Data księgowania: 06-11-2024"), frame.GetStatusBar()->GetStatusText(2));
    // The two words are looked for separately, so it does not matter how the log separates them.
    EXPECT_TRUE(shown.Contains(wxString::FromUTF8("Zamknięto"))) << shown;
    EXPECT_TRUE(shown.Contains(wxString::FromUTF8("dzień"))) << shown;

    // An empty log opens nothing; no window is fine too.
    engine.Answer(OkAnswer()).Answer(StartupBookingRecord("2024-11-07"));
    // The answer carries no DATA, so no log window is expected, and without a frame there is no
    // status bar to update.
    ASSERT_TRUE(CloseDay("07-11-2024", nullptr));
    EXPECT_EQ("07-11-2024", BookingDate);

    // One answer is enough: after a failed closing the date is not read back, and BookingDate
    // stays at the last day closed, 07-11-2024.
    engine.Answer(ErrAnswer("blad zamkniecia"));
    ok = true;
    wxTEST_DIALOG(ok = CloseDay("08-11-2024", &frame), wxExpectModal<wxMessageDialog>(wxOK));
    EXPECT_FALSE(ok);
    EXPECT_EQ("07-11-2024", BookingDate);
}

TEST_F(DatabaseStartupTest, DayClosingCommandWithoutTheDateDialogIsCancelled)
{
    ScopedMainEngine scope(engine);
    // SetUp has removed the date hook, so there is nothing to ask the user with; that counts as
    // cancelling, just like the empty date the next hook returns.
    EXPECT_FALSE(CloseDayOnCommand(nullptr));
    DayClosingDateHook().Set([](wxWindow*) { return wxString(); });
    EXPECT_FALSE(CloseDayOnCommand(nullptr));
    EXPECT_TRUE(engine.Commands().empty());
    DayClosingDateHook().Set([](wxWindow*) { return wxString("09-11-2024"); });
    engine.Expect("<ZAMKNIECIE_DNIA DATA=\"09-11-2024\" />", OkAnswer())
        .Answer(StartupBookingRecord("09-11-2024"));
    EXPECT_TRUE(CloseDayOnCommand(nullptr));
}

TEST_F(DatabaseStartupTest, BookingDateOfTodayNeedsNothing)
{
    // Both closing modes, both session formats and both spellings of today make eight start-ups.
    // In none of them is a box expected or a closing command scripted, so comparing the dates as
    // plain text would fail half of them.
    for (long automatic : {0L, 1L})
        for (const char* format : {"dd-mm-yyyy", "yyyy-mm-dd"})
        {
            LocalSettings.autoDayClose = automatic;
            SessionDateFormat = format;
            // Stored in the other format than the session's: still today.
            const wxString other =
                wxDateTime::Today().Format(SessionDateFormat == "dd-mm-yyyy" ? "%Y-%m-%d" : "%d-%m-%Y");
            for (const wxString& stored : {StartupDay(0), other})
            {
                ScopedMainEngine scope(engine);
                ExpectParameters(stored);
                EXPECT_TRUE(StartupSequence(nullptr)) << stored;
                EXPECT_TRUE(engine.ScriptDone()) << stored;
            }
        }
}

TEST_F(DatabaseStartupTest, OtherDayWithoutAutomaticClosingOnlyWarns)
{
    // With automatic closing off, an earlier and a later booking date are treated alike: one
    // warning, no closing command, and the stored date stays in force.
    for (int offset : {-1, 1})
    {
        ScopedMainEngine scope(engine);
        ExpectParameters(StartupDay(offset));
        bool ok = false;
        wxTEST_DIALOG(
            ok = StartupSequence(nullptr),
            StartupBox(wxID_OK, wxString::FromUTF8("Data systemowa inna niż data księgowania"), "Komunikat"));
        EXPECT_TRUE(ok);
        EXPECT_TRUE(engine.ScriptDone());
        EXPECT_EQ(StartupDay(offset), BookingDate);
    }
}

TEST_F(DatabaseStartupTest, AutomaticClosingOfAnEarlierDay)
{
    LocalSettings.autoDayClose = 1;
    wxFrame frame(nullptr, wxID_ANY, "main");
    frame.CreateStatusBar(3);
    ScopedMainEngine scope(engine);
    ExpectParameters(StartupDay(-1));
    // The day is closed with today's date, not the stored one. The date is then read twice:
    // CloseDay needs one reading, as its own test shows, and start-up adds another.
    engine.Expect(wxString::Format("<ZAMKNIECIE_DNIA DATA=\"%s\" />", StartupDay(0)), OkAnswer())
        .Expect("<PARAMETR_DANE", StartupBookingRecord(StartupDay(0)))
        .Expect("<PARAMETR_DANE", StartupBookingRecord(StartupDay(0)));
    ASSERT_TRUE(StartupSequence(&frame));
    EXPECT_TRUE(engine.ScriptDone());
    EXPECT_EQ(StartupDay(0), BookingDate);
    EXPECT_EQ(wxString::FromUTF8("Data księgowania: ") + StartupDay(0),
              frame.GetStatusBar()->GetStatusText(2));

    // A later booking date, or one that is not a date, is left alone.
    for (const wxString& stored : {StartupDay(1), wxString("brak")})
    {
        // Just the parameter answers are queued, and no box is expected: with automatic closing
        // on, these dates bring neither a closing nor the warning.
        ExpectParameters(stored);
        EXPECT_TRUE(StartupSequence(&frame)) << stored;
        EXPECT_TRUE(engine.ScriptDone()) << stored;
    }

    // A failed closing stops the start-up.
    ExpectParameters(StartupDay(-3));
    // No date record is queued after the error, since the failed closing is the last thing
    // start-up does.
    engine.Expect("<ZAMKNIECIE_DNIA", ErrAnswer("blad"));
    bool ok = true;
    wxTEST_DIALOG(ok = StartupSequence(&frame), wxExpectModal<wxMessageDialog>(wxOK));
    EXPECT_FALSE(ok);
}

TEST_F(DatabaseStartupTest, UpdateCheckComparesTheServerVersion)
{
    ScopedMainEngine scope(engine);
    const auto Symbol = [](const wxString& v)
    { return OkData("<WERSJA><SYMBOL>" + v + "</SYMBOL></WERSJA>"); };
    // An addition such as ".1" makes the server's version newer, while a trailing space does not.
    // A lower version or an answer without SYMBOL offers nothing.
    const struct
    {
        wxString answer;
        bool newer;
    } cases[] = {
        {Symbol(ProgramVersionText), false},
        {Symbol(ProgramVersionText + ".1"), true},
        {Symbol("999.0"), true},
        {Symbol("0.1"), false},
        {Symbol(ProgramVersionText + " "), false},
        {OkData("<WERSJA/>"), false},
    };
    for (const auto& c : cases)
    {
        engine.Expect("<WERSJA_DANE PROGRAM=\"VEXON_K_1.2\" />", c.answer);
        EXPECT_EQ(c.newer, IsProgramUpdateAvailable()) << c.answer;
    }
    // An error is shown but counts as no update, so a failed version query is not mistaken for an
    // offer.
    engine.Answer(ErrAnswer("brak"));
    bool newer = true;
    wxTEST_DIALOG(newer = IsProgramUpdateAvailable(), wxExpectModal<wxMessageDialog>(wxOK));
    EXPECT_FALSE(newer);

    // The start-up asks only when the check is switched on; a declined
    // offer ends the program.
    LocalSettings.updateCheck = 1;
    // Two answers are needed because an offer brings a second version query after the check's own.
    // When there is nothing newer, as further down, a single one is enough.
    engine.Expect("<WERSJA_DANE", OkData("<WERSJA><SYMBOL>9.0</SYMBOL><PLIK>p.pkg</PLIK></WERSJA>"));
    engine.Expect("<WERSJA_DANE", OkData("<WERSJA><SYMBOL>9.0</SYMBOL><PLIK>p.pkg</PLIK></WERSJA>"));
    bool goesOn = true;
    wxTEST_DIALOG(goesOn = StartupSequence(nullptr), wxExpectDismissableModal<TFVerUpdate>(wxID_CANCEL));
    EXPECT_FALSE(goesOn);
    // The version query comes before the parameters; with an equal version start-up simply carries
    // on with them.
    engine.Expect("<WERSJA_DANE", Symbol(ProgramVersionText));
    ExpectParameters(StartupDay(0));
    EXPECT_TRUE(StartupSequence(nullptr));
    EXPECT_TRUE(engine.ScriptDone());
}

TEST_F(DatabaseStartupTest, RecruitmentPeriods)
{
    ScopedMainEngine scope(engine);
    // 77 is a marker: none of the rows below has BIEZACY 2, so the loading must leave this id as
    // it was.
    SecondRecruitmentPeriodId = 77;
    engine.Expect("AKTYWNE=\"1\"", StartupPeriods({{"4", "Nabór 2024", "0"}, {"5", "Jesień", "1"}}))
        .Expect("AKTYWNE=\"0\"", StartupPeriods({{"1", "Stary", "0"}}));
    LoadRecruitmentLists();
    EXPECT_EQ(2u, ActiveRecruitmentChoices.size());
    // An entry is the id, a $ and the description. The inactive list gets an extra "0$" at its
    // end, while the active one holds just its two periods.
    EXPECT_EQ(wxString::FromUTF8("4$Nabór 2024"), ActiveRecruitmentChoices[0]);
    EXPECT_EQ(5, CurrentRecruitmentPeriodId);
    EXPECT_EQ(77, SecondRecruitmentPeriodId);
    ASSERT_EQ(2u, RecruitmentChoices.size());
    EXPECT_EQ("1$Stary", RecruitmentChoices[0]);
    EXPECT_EQ("0$", RecruitmentChoices[1]);

    engine.Answer(StartupPeriods({{"6", "Drugi", "2"}})).Answer(StartupPeriods({}));
    LoadRecruitmentLists();
    // The two ids behave differently when no row claims them: the current period falls back to -1,
    // the second one keeps its value.
    EXPECT_EQ(-1, CurrentRecruitmentPeriodId);
    EXPECT_EQ(6, SecondRecruitmentPeriodId);

    engine.Answer(StartupPeriods({})).Answer(ErrAnswer("blad"));
    wxTEST_DIALOG(LoadRecruitmentLists(), wxExpectModal<wxMessageDialog>(wxOK));
    // With no rows, or after a failed query, "0$" stands in, so neither list is left empty.
    ASSERT_EQ(1u, ActiveRecruitmentChoices.size());
    EXPECT_EQ("0$", ActiveRecruitmentChoices[0]);
    ASSERT_EQ(1u, RecruitmentChoices.size());
    EXPECT_EQ("0$", RecruitmentChoices[0]);
}

TEST_F(DatabaseStartupTest, DictionaryForTheSecondEngine)
{
    ScriptedEngine second;
    DllCom* savedSecond = SecondEngineAdapter;
    // The global now points to a local object, so it is put back before the first ASSERT, which
    // could otherwise leave the test with the pointer still set.
    SecondEngineAdapter = &second;
    ScopedMainEngine scope(engine);
    // An empty list must send nothing at all, not a command with no entries in it.
    SendDictionaryToSecondEngine("PLEC", wxArrayString());
    EXPECT_TRUE(second.Commands().empty());

    wxArrayString list;
    list.Add("1$Kobieta");
    // The part before the $ becomes the ID and the rest the WARTOSC, so this entry also checks
    // that quotes, & and angle brackets are escaped.
    list.Add("2$\"M\" & <x>");
    list.Add("0$");
    second.Answer(OkAnswer());
    SendDictionaryToSecondEngine("PLEC", list);
    SecondEngineAdapter = savedSecond;
    ASSERT_EQ(1u, second.Commands().size());
    EXPECT_EQ("<LISTA_PARAMETROW TYP=\"PLEC\"><PAR WARTOSC=\"Kobieta\" ID=\"1\"/>"
              "<PAR WARTOSC=\"&quot;M&quot; &amp; &lt;x&gt;\" ID=\"2\"/><PAR WARTOSC=\"\" ID=\"0\"/>"
              "</LISTA_PARAMETROW>",
              second.Commands()[0]);
}

namespace
{
// Runs start-up against the real engine and skips the test if that engine does not know one of the
// commands it depends on.
class DatabaseStartupRealEngineTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // Returning from the base SetUp does not end this one, so a skip or fatal failure there
        // has to be checked for before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        savedSettings = LocalSettings;
        LocalSettings.updateCheck = 0;
        LocalSettings.autoDayClose = 0;
        SessionDateFormat = "yyyy-mm-dd";
        for (const char* command : {"<PARAMETR_LISTA STATUS=\"1\" KOLEJNOSC=\"GRUPA,ID_WLASNE\"/>",
                                    "<ROK_SZKOLNY/>", "<TRANSAKCJA TYP=\"NABORY\" AKTYWNE=\"1\"/>"})
        {
            TEngineQuery probe;
            // Just an unknown command leads to a skip; a probe that fails for another reason lets
            // the test run and report it.
            if (!probe.Execute(command, false) && LastEngineMessage.Contains("Nieznane polecenie"))
                GTEST_SKIP() << "the engine does not answer " << wxString(command).BeforeFirst(' ') << " yet";
        }
    }
    void TearDown() override
    {
        LocalSettings = savedSettings;
        SessionDateFormat = wxString();
        BookingDate = wxString();
        SchoolYear = wxString();
        RealEngineTest::TearDown();
    }
    TLocalSettings savedSettings;
};
} // namespace

TEST_F(DatabaseStartupRealEngineTest, StartupStepsOnAFreshDatabase)
{
    bool ok = false;
    // The box is optional because the booking date of a fresh database may or may not be today;
    // either way start-up has to succeed.
    wxTEST_DIALOG(
        ok = StartupSequence(nullptr),
        StartupBox(wxID_OK, wxString::FromUTF8("Data systemowa inna niż data księgowania")).Optional());
    EXPECT_TRUE(ok);
    EXPECT_EQ("0$", DictionaryChoices("PLEC").Last());
    EXPECT_EQ("0$", RecruitmentChoices.Last());
    // Holds even with no recruitment period in the database, because the list then contains the
    // "0$" entry.
    EXPECT_FALSE(ActiveRecruitmentChoices.empty());
}
