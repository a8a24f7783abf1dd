/*
 * Checks that logging in fills the session globals from a fixed series of engine commands: the
 * operator, the operator's options, the group list, the templates, the system options and, with
 * rights control on, the rights. The scripted tests feed made-up answers and compare both the
 * commands and the globals. The last test runs the same load against a real engine. Since the load
 * writes to globals such as SessionOperator, SchoolYear and RightsControl, the scripted fixture
 * clears them before and after each test.
 */
#include "core/SessionLoad.h"
#include "core/CategoryLists.h"
#include "core/Reconnect.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// TYP 2 makes this operator an administrator, and both ID_KATEGORIA and PROFIL_PRAW are 0. Tests
// that need another kind of operator change a copy.
const wxString SessionLoadOperator =
    OkData("<OPERATOR><ID_OPERATOR>5</ID_OPERATOR><IMIE>Jan</IMIE><NAZWISKO>Kowalski</"
           "NAZWISKO><USER_NAME>jan</USER_NAME>"
           "<HASLO>d47674ac2c7e54972b55dccb0338e717</HASLO><E_MAIL>jan@szkola.pl</E_MAIL><TEL_KOM>600100200</"
           "TEL_KOM>"
           "<STATUS>1</STATUS><TYP>2</TYP><ID_KLIENT>70</ID_KLIENT><ID_RACHUNEK>71</ID_RACHUNEK>"
           "<ID_KATEGORIA>0</ID_KATEGORIA><PROFIL_PRAW>0</PROFIL_PRAW><PRACA_LOKALNA>1</PRACA_LOKALNA>"
           "<DATA_ZM_HASLA>2024-10-01</DATA_ZM_HASLA><WYMUS_ZM_HASLA>1</WYMUS_ZM_HASLA><OBSLUGA_GRUP>1,2</"
           "OBSLUGA_GRUP>"
           "<OBSLUGA_ZAKW>3</OBSLUGA_ZAKW></OPERATOR>");

// A valid answer with no rows, so a list read from it loads successfully but stays empty.
const wxString SessionLoadEmptyTable = OkData("<PAR ROWS=\"0\" COLS=\"0\"/><DESC/><TABLE/>");

wxString SessionLoadOptions(const wxString& inner)
{
    return OkData("<OPCJE>" + inner + "</OPCJE>");
}

class SessionLoadTest : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override
    {
        // The option sets are emptied here as well, because values loaded by one test would
        // otherwise be read by the next.
        Reset();
        ScopedMainEngine scope(engine);
        OperatorOptions.LoadFromText("");
        SystemOptions.LoadFromText("");
    }
    static void Reset()
    {
        SessionOperator = TSessionOperator();
        SessionDateFormat = wxString();
        SchoolYear = wxString();
        IdleLockLimitMs = 0;
        SessionLengthLimit = 0;
        RightsControl = false;
        SessionRights = TRights();
    }
    // The lists and system options after the operator and its options.
    void ExpectListsAndSystem(const wxString& systemOptions)
    {
        // Some expected texts are only the beginning of a command, so the attributes after them
        // are left unchecked. The 5 in the later two is the id from SessionLoadOperator, which
        // shows that the operator is read before the lists.
        engine.Expect("<KATEGORIA_LISTA_SKR WYZEJ=\"-1\" PRZESTRZEN=\"GRUPA\"", SessionLoadEmptyTable)
            .Expect("<WZORZEC TYP_AKCJI=\"LISTA_KTG_POMOC\" ID_OPER_LISTA=\"5,0\" STATUS=\"1\"/>",
                    SessionLoadEmptyTable)
            .Expect("<OPCJE TYP_AKCJI=\"DANE_SYSTEM\" ID_OPERATOR=\"5\" />",
                    SessionLoadOptions(systemOptions));
    }

    ScriptedEngine engine;
};
} // namespace

TEST_F(SessionLoadTest, LoadsOperatorOptionsListsAndLimitsInOrder)
{
    // A different year is set first, so the check at the end proves that the operator's option
    // replaces it.
    SchoolYear = "2022/2023";
    ScopedMainEngine scope(engine);
    engine.Expect("<OPERATOR_DANE_UN USER_NAME=\"jan\"/>", SessionLoadOperator)
        .Expect("<OPCJE TYP_AKCJI=\"DANE\" ID_OPERATOR=\"5\" />",
                SessionLoadOptions("<FormatDat>1</FormatDat><Rok_szkolny>2023/2024</Rok_szkolny>"));
    ExpectListsAndSystem("<BezpCzasBezczynnosci>15</BezpCzasBezczynnosci>"
                         "<BezpCzasPonownePolaczenie>40</BezpCzasPonownePolaczenie>"
                         "<BezpDlugoscSesji>480</BezpDlugoscSesji><BezpKontrolaPraw>0</BezpKontrolaPraw>");
    ASSERT_TRUE(LoadOperatorSession("jan", 0));
    EXPECT_TRUE(engine.ScriptDone());
    // Rights control is 0 in the system options, so no rights command follows the five scripted
    // ones.
    EXPECT_EQ(5u, engine.Commands().size());

    const TSessionOperator& op = SessionOperator;
    EXPECT_EQ(5, op.id);
    EXPECT_EQ("jan", op.userName);
    EXPECT_EQ("d47674ac2c7e54972b55dccb0338e717", op.passwordDigest);
    EXPECT_EQ("Jan", op.firstName);
    EXPECT_EQ("Kowalski", op.surname);
    EXPECT_EQ("jan@szkola.pl", op.email);
    EXPECT_EQ("600100200", op.mobilePhone);
    EXPECT_EQ(1, op.status);
    EXPECT_TRUE(op.IsAdministrator());
    EXPECT_EQ(70, op.clientId);
    EXPECT_EQ(71, op.accountId);
    EXPECT_EQ(0, op.unitId);
    EXPECT_EQ(0, op.rightsProfile);
    EXPECT_EQ(1, op.localWork);
    // Checked with ASSERT because comparing an invalid wxDateTime is itself an error.
    ASSERT_TRUE(op.passwordChangeDate.IsValid());
    EXPECT_TRUE(op.passwordChangeDate.IsSameDate(wxDateTime(1, wxDateTime::Oct, 2024)));
    EXPECT_EQ(1, op.forcePasswordChange);
    EXPECT_EQ("1,2", op.groupsHandled);
    EXPECT_EQ("3", op.accommodationHandled);

    EXPECT_EQ("dd-mm-yyyy", SessionDateFormat);
    // The option is given in minutes and kept in milliseconds: 15 * 60 * 1000 = 900000. The
    // reconnect wait and the session length are kept as they come.
    EXPECT_EQ(900000, IdleLockLimitMs);
    EXPECT_EQ(40, ReconnectWaitSeconds);
    EXPECT_EQ(480, SessionLengthLimit);
    EXPECT_EQ("2023/2024", SchoolYear);
    EXPECT_FALSE(RightsControl);
    EXPECT_TRUE(GroupList.IsLoaded());
}

TEST_F(SessionLoadTest, IdWinsOverUserNameAndMissingOptionsReadAsZero)
{
    SchoolYear = "2022/2023";
    // A year of 0, an empty one and a missing one all count as not set, so SchoolYear keeps its
    // earlier value.
    for (const char* year : {"<Rok_szkolny>0</Rok_szkolny>", "<Rok_szkolny></Rok_szkolny>", ""})
    {
        ScopedMainEngine scope(engine);
        // A non-zero id selects the command that looks up by id, and the user name is not sent.
        engine.Expect("<OPERATOR_DANE ID_OPERATOR=\"5\"/>", SessionLoadOperator)
            .Expect("<OPCJE TYP_AKCJI=\"DANE\"",
                    SessionLoadOptions(wxString("<FormatDat>2</FormatDat>") + year));
        // Without any system options the limits read as 0 instead of keeping earlier values.
        ExpectListsAndSystem("");
        ASSERT_TRUE(LoadOperatorSession("ignored", 5));
        EXPECT_EQ("yyyy-mm-dd", SessionDateFormat);
        EXPECT_EQ("2022/2023", SchoolYear) << year;
        EXPECT_EQ(0, IdleLockLimitMs);
        EXPECT_EQ(0, SessionLengthLimit);
        EXPECT_EQ(0, ReconnectWaitSeconds);
    }
}

TEST_F(SessionLoadTest, UnknownOperatorStopsBeforeAnythingChanges)
{
    SessionOperator.surname = "poprzedni";
    ScopedMainEngine scope(engine);
    engine.Answer(ErrAnswer("Nie znaleziono"));
    bool ok = true;
    // Two boxes are expected in this order: one for the engine's error and one from the load
    // itself. The load stops after its first command, so the former operator's surname and the
    // empty date format stay.
    wxTEST_DIALOG(ok = LoadOperatorSession("nikt", 0),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("engine error"),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("operator not found"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(1u, engine.Commands().size());
    EXPECT_EQ("poprzedni", SessionOperator.surname);
    EXPECT_EQ("", SessionDateFormat);
}

// Rights are read last, so a refusal leaves the globals already filled with the new operator's
// data. A caller has to go by the returned value and not by SessionOperator.id being set.
TEST_F(SessionLoadTest, RefusedRightsFailAfterEveryOtherValueIsFilled)
{
    ScopedMainEngine scope(engine);
    // An administrator always logs in: the operator here is not one.
    wxString notAdministrator = SessionLoadOperator;
    // Replace works on the copy, so the shared constant keeps TYP 2 for the other tests.
    notAdministrator.Replace("<TYP>2</TYP>", "<TYP>0</TYP>");
    engine.Answer(notAdministrator).Answer(SessionLoadOptions("<FormatDat>1</FormatDat>"));
    ExpectListsAndSystem(
        "<BezpKontrolaPraw>1</BezpKontrolaPraw><BezpCzasBezczynnosci>2</BezpCzasBezczynnosci>");
    // The answers hold no rights at all, which for a non-administrator ends in a message box and a
    // failed load.
    engine.Expect("<PRAWA TYP_AKCJI=\"DANE\"", OkData("<PRAWA/>"))
        .Expect("<PRAWA TYP_AKCJI=\"LISTA_PRAW\"", SessionLoadEmptyTable);
    bool ok = true;
    wxTEST_DIALOG(ok = LoadOperatorSession("jan", 0), wxExpectModal<wxMessageDialog>(wxOK));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(RightsControl);
    EXPECT_EQ(5, SessionOperator.id);
    EXPECT_EQ("Kowalski", SessionOperator.surname);
    EXPECT_EQ("dd-mm-yyyy", SessionDateFormat);
    // 2 minutes are 2 * 60 * 1000 = 120000 ms.
    EXPECT_EQ(120000, IdleLockLimitMs);
}

TEST_F(SessionLoadTest, ReloadListsTakesTheSchoolYearFromTheHeldOptions)
{
    ScopedMainEngine scope(engine);
    // The reload sends only the two list commands; the year comes from the options already held in
    // OperatorOptions and replaces 2024/2025.
    ASSERT_TRUE(OperatorOptions.LoadFromText("<OPCJE><Rok_szkolny>2023/2024</Rok_szkolny></OPCJE>"));
    SessionOperator.id = 5;
    SchoolYear = "2024/2025";
    engine.Expect("<KATEGORIA_LISTA_SKR", SessionLoadEmptyTable).Expect("<WZORZEC", SessionLoadEmptyTable);
    EXPECT_TRUE(ReloadSessionLists());
    EXPECT_EQ("2023/2024", SchoolYear);
    EXPECT_EQ(2u, engine.Commands().size());
}

namespace
{
class SessionLoadRealEngineTest : public RealEngineTest
{
protected:
    // Skips when the engine does not know a command the load sends.
    void RequireCommand(const wxString& command)
    {
        // Only the unknown-command message skips the test. Any other failure is let through, so
        // that the load itself shows it.
        TEngineQuery probe;
        if (!probe.Execute(command, false) && LastEngineMessage.Contains("Nieznane polecenie"))
            GTEST_SKIP() << "the engine does not answer " << command.BeforeFirst(' ') << " yet";
    }
};
} // namespace

TEST_F(SessionLoadRealEngineTest, AdministratorOfAFreshDatabase)
{
    for (const char* command :
         {"<OPERATOR_DANE_UN USER_NAME=\"admin\"/>", "<OPCJE TYP_AKCJI=\"DANE\" ID_OPERATOR=\"1\" />",
          "<KATEGORIA_LISTA_SKR WYZEJ=\"-1\" PRZESTRZEN=\"GRUPA\" KOLEJNOSC=\"GALAZ,POZIOM,NAZWA\"/>",
          "<WZORZEC TYP_AKCJI=\"LISTA_KTG_POMOC\" ID_OPER_LISTA=\"1,0\" STATUS=\"1\"/>",
          "<OPCJE TYP_AKCJI=\"DANE_SYSTEM\" ID_OPERATOR=\"1\" />"})
    {
        RequireCommand(command);
        // GTEST_SKIP returns from RequireCommand only, so the test has to check for itself and
        // leave.
        if (IsSkipped())
            return;
    }
    // The load overwrites the reconnect wait. It is put back before the ASSERT, so a failed load
    // does not leave a changed wait for later tests.
    const long waitSeconds = ReconnectWaitSeconds;
    const bool ok = LoadOperatorSession(AdminUser(), 0);
    ReconnectWaitSeconds = waitSeconds;
    ASSERT_TRUE(ok);
    EXPECT_NE(0, SessionOperator.id);
    EXPECT_EQ(AdminUser(), SessionOperator.userName);
    EXPECT_TRUE(SessionOperator.IsAdministrator());
    // The format depends on the options stored in the database, so either one is accepted.
    EXPECT_TRUE(SessionDateFormat == "dd-mm-yyyy" || SessionDateFormat == "yyyy-mm-dd");
    SessionOperator = TSessionOperator();
    SessionDateFormat = wxString();
}
