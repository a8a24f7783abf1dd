/*
 * Checks how operator rights are read from the engine into TRights and how they are asked for
 * afterwards. A test sets the global SessionOperator, scripts the engine's answers in the order
 * the load asks for them, runs the load, then compares the lists and often the commands sent.
 * SetRightsControl comes before Load, because Load takes the RightsControl flag from
 * SystemOptions. These globals and the wx configuration are shared by the whole process, so the
 * fixture resets them around each test.
 */
#include "core/TOptions.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <utility>
#include <vector>
#include <wx/fileconf.h>
#include <wx/sstream.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Message box whose text is checked; answers with the button id.
class RightsBox : public wxExpectModalBase<wxMessageDialog, RightsBox>
{
public:
    // The base class clones the expectation, so this class has to stay copyable.
    RightsBox(int id, const wxString& text) : id(id), text(text) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        // A wrong text is recorded as a failure without leaving the method, so the dialog still
        // gets its answer and the load can finish.
        EXPECT_EQ(text, dialog->GetMessage());
        return id;
    }

private:
    int id;
    wxString text;
};

// Compared as a whole, line breaks included, so a change of the wording in the program has to be
// repeated here.
const wxString RightsRefusal = wxString::FromUTF8(
    "Brak określonego profilu praw dla wybranego operatora.\nSystem pracuje w trybie "
    "zaawansowanej kontroli praw dostępu.\nW takiej sytuacji dostęp do systemu nie jest możliwy "
    "- powiadom administratora.");

// Rights table answer: (ID_PRAWO, WARTOSC) rows.
wxString RightsTable(const std::vector<std::pair<const char*, const char*>>& rows)
{
    // ROWS is taken from the vector, so it agrees with the rows written below. Cells go in
    // unescaped.
    wxString s = wxString::Format("<PAR ROWS=\"%zu\" COLS=\"2\"/><DESC><td type=\"3\">ID_PRAWO</td>"
                                  "<td type=\"37\">WARTOSC</td></DESC><TABLE>",
                                  rows.size());
    for (const auto& r : rows)
        s << "<tr><td>" << r.first << "</td><td>" << r.second << "</td></tr>";
    return OkData(s + "</TABLE>");
}

class RightsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set returns the object it replaces. With none installed, wxConfigBase::Get may create a
        // default one during the test; TearDown deletes what it finds, and deleting null does
        // nothing.
        previousConfig = wxConfigBase::Set(nullptr);
        SessionOperator = TSessionOperator();
        SessionOperator.id = 5;
        SessionOperator.userName = "jan";
    }
    void TearDown() override
    {
        delete wxConfigBase::Set(previousConfig);
        SessionOperator = TSessionOperator();
        RightsControl = false;
        ScopedMainEngine scope(engine);
        SystemOptions.LoadFromText("");
    }
    void SetRightsControl(const char* value)
    {
        // This scope ends with the helper, before the test opens its own. A failed ASSERT_TRUE
        // leaves only the helper, so the test body would run on, already marked as failed.
        ScopedMainEngine scope(engine);
        ASSERT_TRUE(SystemOptions.LoadFromText(wxString("<OPCJE><BezpKontrolaPraw>") + value +
                                               "</BezpKontrolaPraw></OPCJE>"));
    }

    ScriptedEngine engine;
    wxConfigBase* previousConfig = nullptr;
};
} // namespace

TEST_F(RightsTest, ControlOffSendsNothingAndGrantsNothing)
{
    SetRightsControl("0");
    ScopedMainEngine scope(engine);
    TRights rights;
    // Set to the opposite first, so that the false below proves that Load writes the flag.
    RightsControl = true;
    EXPECT_TRUE(rights.Load());
    EXPECT_FALSE(RightsControl);
    EXPECT_TRUE(engine.Commands().empty());
    for (long right : {0L, 1L, 1349L, 20000L})
        EXPECT_FALSE(HasRight(rights, right));
}

TEST_F(RightsTest, GrantedAndNotDenied)
{
    TRights rights;
    rights.granted = {1349, 1350};
    // 1350 stands in both lists, and the denial wins; 1351 stands in neither and is not held.
    rights.denied = {1350};
    EXPECT_TRUE(HasRight(rights, 1349));
    EXPECT_FALSE(HasRight(rights, 1350));
    EXPECT_FALSE(HasRight(rights, 1351));
    EXPECT_TRUE(rights.IsDenied(1350));
    EXPECT_FALSE(rights.IsGranted(1351));
}

// The value is read as bits and the lowest one grants: 1 and 3 (binary 11) pass, while 0, 2
// (binary 10) and an empty cell do not.
TEST_F(RightsTest, OperatorRightsAreRowsWithTheLowestBitSet)
{
    SetRightsControl("1");
    ScopedMainEngine scope(engine);
    engine.Answer(OkData("<PRAWA><ID_PRAWA>4</ID_PRAWA><POZIOM_ADM>2</POZIOM_ADM></PRAWA>"))
        .Answer(RightsTable({{"1349", "1"}, {"1350", "3"}, {"1351", "0"}, {"1352", ""}, {"1353", "2"}}));
    TRights rights;
    EXPECT_TRUE(rights.Load());
    EXPECT_TRUE(RightsControl);
    EXPECT_EQ((std::vector<long>{1349, 1350}), rights.granted);
    EXPECT_TRUE(rights.denied.empty());
    EXPECT_EQ(4, rights.profileId);
    EXPECT_EQ(2, rights.adminLevel);
    const auto commands = engine.Commands();
    ASSERT_EQ(2u, commands.size()) << "unit 0 asks for no locks";
    EXPECT_EQ("<PRAWA TYP_AKCJI=\"DANE\" ID_OPERATOR=\"5\" TYP=\"1\"/>", commands[0]);
    EXPECT_EQ("<PRAWA TYP_AKCJI=\"LISTA_PRAW\" ID_OPERATOR=\"5\" TYP=\"1\"/>", commands[1]);
}

// An odd value alone is not enough for a right: 1349 with 3073 is granted, but 15001 and 10007
// with 4353 become locks. 4352 is 4353 with the lowest bit clear, so 10008 is not locked. 10009
// comes from the answer for unit 12, so both lists feed the locks.
TEST_F(RightsTest, PrintoutLocksNeverGrant)
{
    SetRightsControl("1");
    SessionOperator.unitId = 12;
    ScopedMainEngine scope(engine);
    // 15001 is both a tool's right and the lock of template 5001.
    engine.Answer(OkData("<PRAWA><ID_PRAWA>4</ID_PRAWA><POZIOM_ADM>2</POZIOM_ADM></PRAWA>"))
        .Answer(RightsTable({{"15001", "4353"}, {"10007", "4353"}, {"10008", "4352"}, {"1349", "3073"}}))
        .Answer(RightsTable({{"10009", "4353"}}));
    TRights rights;
    EXPECT_TRUE(rights.Load());
    EXPECT_EQ((std::vector<long>{1349}), rights.granted);
    EXPECT_FALSE(HasRight(rights, 15001));
    for (long lock : {15001L, 10007L, 10009L})
        EXPECT_TRUE(IsPrintoutLocked(rights, lock)) << lock;
    EXPECT_FALSE(IsPrintoutLocked(rights, 10008));
}

// Without a rights profile, an error answer to the first command is passed over and the rights
// list is still read.
TEST_F(RightsTest, FailedProfileReadOfAnOperatorIsQuiet)
{
    SetRightsControl("1");
    ScopedMainEngine scope(engine);
    engine.Answer(ErrAnswer("brak")).Answer(RightsTable({{"7", "1"}}));
    TRights rights;
    EXPECT_TRUE(rights.Load());
    EXPECT_EQ((std::vector<long>{7}), rights.granted);
}

// A non-zero rightsProfile makes the first two commands ask by ID_PRAWA, and a non-zero unitId
// adds a third one for the locks. There 1350 is denied although the profile grants it, while 1349
// with value 0 stays held.
TEST_F(RightsTest, ProfileRightsAndUnitLocks)
{
    SetRightsControl("1");
    SessionOperator.rightsProfile = 9;
    SessionOperator.unitId = 12;
    ScopedMainEngine scope(engine);
    engine.Answer(OkData("<PRAWA><ID_PRAWA>9</ID_PRAWA><POZIOM_ADM>3</POZIOM_ADM></PRAWA>"))
        .Answer(RightsTable({{"1349", "1"}, {"1350", "1"}}))
        .Answer(RightsTable({{"1350", "1"}, {"1349", "0"}}));
    TRights rights;
    EXPECT_TRUE(rights.Load());
    const auto commands = engine.Commands();
    ASSERT_EQ(3u, commands.size());
    EXPECT_EQ("<PRAWA TYP_AKCJI=\"DANE\" ID_PRAWA=\"9\"/>", commands[0]);
    EXPECT_EQ("<PRAWA TYP_AKCJI=\"LISTA_PRAW\" ID_PRAWA=\"9\" TYP=\"2\"/>", commands[1]);
    EXPECT_EQ("<PRAWA TYP_AKCJI=\"LISTA_PRAW\" ID_OPERATOR=\"12\" TYP=\"-1\"/>", commands[2]);
    EXPECT_EQ(9, rights.profileId);
    EXPECT_EQ(3, rights.adminLevel);
    EXPECT_TRUE(HasRight(rights, 1349));
    EXPECT_FALSE(HasRight(rights, 1350));
}

TEST_F(RightsTest, FailuresStopTheLoad)
{
    SetRightsControl("1");
    ScopedMainEngine scope(engine);
    {
        // With a profile set, an error on the first command ends the load with a message box, so
        // one scripted answer is enough.
        SessionOperator.rightsProfile = 9;
        engine.Answer(ErrAnswer("brak profilu"));
        TRights rights;
        bool ok = true;
        wxTEST_DIALOG(ok = rights.Load(), wxExpectModal<wxMessageDialog>(wxOK));
        EXPECT_FALSE(ok);
    }
    {
        SessionOperator.rightsProfile = 0;
        SessionOperator.unitId = 12;
        // Here the rights themselves are read, but the failed lock list still makes the whole load
        // fail.
        engine.Answer(OkData("<PRAWA/>")).Answer(RightsTable({{"1", "1"}})).Answer(ErrAnswer("brak blokad"));
        TRights rights;
        bool ok = true;
        wxTEST_DIALOG(ok = rights.Load(), wxExpectModal<wxMessageDialog>(wxOK));
        EXPECT_FALSE(ok);
    }
}

TEST_F(RightsTest, AdministratorAlwaysLogsInAndOthersNeedStoredRights)
{
    SetRightsControl("1");
    ScopedMainEngine scope(engine);
    TRights rights;
    // Left over on purpose, to show that the administrator's load empties both lists.
    rights.granted = {7};
    rights.denied = {8};
    bool ok = false;

    // An administrator holds every right; nothing is read, nothing of an
    // earlier operator stays.
    SessionOperator.type = 2;
    EXPECT_TRUE(rights.Load());
    EXPECT_TRUE(RightsControl);
    EXPECT_TRUE(engine.Commands().empty());
    EXPECT_TRUE(rights.granted.empty());
    EXPECT_TRUE(rights.denied.empty());
    EXPECT_TRUE(SessionHoldsRight(1348));
    EXPECT_TRUE(OperatorMayUse(1348));

    // Anyone else without stored rights is refused, whatever the user name.
    SessionOperator.type = 0;
    for (const char* user : {"jan", "SERWIS"})
    {
        SessionOperator.userName = user;
        // An empty profile and an empty rights list lead to the refusal box, whose text RightsBox
        // compares.
        engine.Answer(OkData("<PRAWA/>")).Answer(RightsTable({}));
        wxTEST_DIALOG(ok = rights.Load(), RightsBox(wxID_OK, RightsRefusal));
        EXPECT_FALSE(ok) << user;
    }
    EXPECT_FALSE(SessionHoldsRight(1348));
}

TEST_F(RightsTest, LoadForOperatorKeepsDenied)
{
    ScopedMainEngine scope(engine);
    engine.Answer(OkData("<PRAWA><ID_PRAWA>0</ID_PRAWA><POZIOM_ADM>1</POZIOM_ADM></PRAWA>"))
        .Answer(RightsTable({{"30", "1"}, {"31", "0"}}));
    TRights rights;
    // The old grant of 1 is replaced by the rows read, while the denial of 30 stays, so 30 ends up
    // in both lists. The commands carry the id passed in, 44, and not that of the session
    // operator.
    rights.granted = {1};
    rights.denied = {30};
    EXPECT_TRUE(rights.LoadForOperator(44));
    EXPECT_EQ((std::vector<long>{30}), rights.granted);
    EXPECT_EQ((std::vector<long>{30}), rights.denied);
    EXPECT_EQ(1, rights.adminLevel);
    const auto commands = engine.Commands();
    ASSERT_EQ(2u, commands.size());
    EXPECT_EQ("<PRAWA TYP_AKCJI=\"DANE\" ID_OPERATOR=\"44\" TYP=\"1\"/>", commands[0]);
    EXPECT_EQ("<PRAWA TYP_AKCJI=\"LISTA_PRAW\" ID_OPERATOR=\"44\" TYP=\"1\"/>", commands[1]);
}
