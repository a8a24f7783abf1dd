/*
 * Checks small helpers used across the program: status names, capitalizing of names, the arrears
 * warning, client look-ups, the template list, the enter event and an array that owns its items.
 * Those that talk to the engine run against a ScriptedEngine made the main engine by a
 * ScopedMainEngine. The arrears tests also depend on SystemOptions and SchoolYear, which their
 * fixture sets and puts back.
 */
#include "core/SharedHelpers.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

TEST(SharedHelpersTest, StatusNames)
{
    const struct
    {
        long code;
        const wchar_t* name;
    } cases[] = {{1, L"Aktywny"},
                 {5, L"Wydalony ze szkoły"},
                 {11, L"Kandydat"},
                 {13, L"Kandydat zrezygnował"},
                 {14, L"Błędny wpis"},
                 {12, L""},
                 {0, L""},
                 {15, L""}};
    for (const auto& c : cases)
        EXPECT_EQ(wxString(c.name), StatusName(c.code)) << c.code;
}

TEST(SharedHelpersTest, CapitalizeName)
{
    const struct
    {
        const wchar_t* in;
        const wchar_t* out;
    } cases[] = {
        {L"KOWALSKA-NOWAK", L"Kowalska-Nowak"},
        {L"ul. jana pawła ii 12a", L"ul. Jana Pawła II 12A"},
        {L"al.jerozolimskie 5m3", L"al.Jerozolimskie 5m3"},
        {L"lipowa 7 m.12", L"Lipowa 7 m.12"},
        {L"KRAKÓW", L"Kraków"},
        {L"ŁÓDŹ", L"Łódź"},
        {L"oś. przyjaźni 3", L"oś. Przyjaźni 3"},
        {L"pl. bp. nowaka iii", L"pl. bp. Nowaka III"},
        {L"jan iv", L"Jan IV"},
        {L"ks. bpa stanisława", L"ks. bpa Stanisława"},
        {L"", L""},
        {L"m", L"M"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wxString(c.out), CapitalizeName(c.in)) << wxString(c.in);
}

class SharedHelpersArrears : public ::testing::Test
{
protected:
    // The year is sent in the UWAGA attribute of the account state command, so the scripts below
    // can rely on 2024.
    void SetUp() override { SchoolYear = "2024"; }
    void TearDown() override
    {
        // Leave the shared option set empty for the other tests.
        ScriptedEngine reset;
        ScopedMainEngine scope(reset);
        reset.Answer(OkData(""));
        SystemOptions.Execute("<OPCJE/>");
        SchoolYear = savedYear;
    }
    void SetOption(ScriptedEngine& engine, const wxString& value)
    {
        // Loading the option costs one engine request, which the request counts in the tests
        // include.
        engine.Answer(OkData("<PokazZalegloscDaneOsoby>" + value + "</PokazZalegloscDaneOsoby>"));
        ASSERT_TRUE(SystemOptions.Execute("<OPCJE/>"));
    }
    // Initialized when the fixture is built, before SetUp changes SchoolYear.
    wxString savedYear = SchoolYear;
};

TEST_F(SharedHelpersArrears, OptionOffSendsNothing)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    SetOption(engine, "0");
    WarnArrears(12, "PokazZalegloscDaneOsoby");
    // The single request is the one from SetOption, so WarnArrears sent nothing.
    EXPECT_EQ(1u, engine.Requests().size());
}

TEST_F(SharedHelpersArrears, ClientAccountStateAndArrearsCommands)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    SetOption(engine, "1");
    // Each answer supplies the key for the next command: client 12 gives account 44, that gives
    // number R/44, and this gives state 9, whose arrears are read. Arrears of 0.00 raise no
    // message box.
    engine.Expect("<KLIENT_DANE ID_KLIENT=\"12\"/>", OkData("<ID_RACHUNEK>44</ID_RACHUNEK>"))
        .Expect("<RACHUNEK_DANE ID_RACHUNEK=\"44\"/>", OkData("<RACHUNEK>R/44</RACHUNEK>"))
        .Expect("<STAN_ID RACHUNEK=\"R/44\" KONTO=\"200\" UWAGA=\"2024\"/>", OkData("9"))
        .Expect("<STAN_ZALEGLOSC ID_STAN=\"9\" TYP_TERMINARZA=\"1\" />",
                OkData("<ZALEGLOSC>0.00</ZALEGLOSC>"));
    WarnArrears(12, "PokazZalegloscDaneOsoby");
    EXPECT_TRUE(engine.ScriptDone());
}

TEST_F(SharedHelpersArrears, AnyNonZeroArrearsWarns)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    SetOption(engine, "tak"); // any text other than 0 is on
    // The account id 44 is passed in, so the client look-up is left out and the chain starts at
    // the account.
    engine.Expect("<RACHUNEK_DANE ID_RACHUNEK=\"44\"/>", OkData("<RACHUNEK>R</RACHUNEK>"))
        .Expect("<STAN_ID", OkData("9"))
        .Expect("<STAN_ZALEGLOSC", OkData("<ZALEGLOSC>-12.50</ZALEGLOSC>"));
    wxTEST_DIALOG(WarnArrears(12, "PokazZalegloscDaneOsoby", 44),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("arrears warning"));
    EXPECT_TRUE(engine.ScriptDone());
}

TEST_F(SharedHelpersArrears, NoAccountStateStopsQuietly)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    SetOption(engine, "1");
    // No account: the state look-up sends nothing and nothing more happens.
    engine.Expect("<KLIENT_DANE", OkData("<ID_KATEGORIA>3</ID_KATEGORIA>"));
    WarnArrears(12, "PokazZalegloscDaneOsoby");
    // One request loads the option and one reads the client; without ID_RACHUNEK in the answer the
    // chain ends there.
    EXPECT_EQ(2u, engine.Requests().size());
}

TEST(SharedHelpersTest, ClientCategoryAndAccount)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    engine.Answer(OkData("<ID_KATEGORIA>17</ID_KATEGORIA><ID_RACHUNEK>301x</ID_RACHUNEK>"));
    long category = -1;
    // The account id is read from the leading digits, so "301x" gives 301.
    EXPECT_EQ(301, GetClientCategoryAndAccount(5, &category));
    EXPECT_EQ(17, category);

    engine.Answer(ErrAnswer("Brak klienta"));
    // Reset to -1 to show that a failed look-up returns 0 and leaves the caller's variable
    // untouched.
    category = -1;
    wxTEST_DIALOG(EXPECT_EQ(0, GetClientCategoryAndAccount(5, &category)),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("engine error"));
    EXPECT_EQ(-1, category);
}

namespace
{
wxString SharedHelpersTemplates(const wxString& name)
{
    return OkData(
        "<PAR ROWS=\"1\" COLS=\"2\"/><DESC><td type=\"3\">ID_WZORZEC</td><td type=\"1\">NAZWA</td></DESC>"
        "<TABLE><tr><td>1</td><td>" +
        name + "</td></tr></TABLE>");
}
} // namespace

// The list belongs to the caller and stays readable after LoadTemplateList returns. A failed
// reload keeps the former rows, and the next successful one replaces them.
TEST(SharedHelpersTest, TemplateListOutlivesItsQueryAndSurvivesAFailedReload)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    TEngineRecordset list;
    engine.Expect("<WZORZEC TYP_AKCJI=\"LISTA_KTG_POMOC\" ID_OPER_LISTA=\"7,0\" STATUS=\"1\"/>",
                  SharedHelpersTemplates("Umowa"));
    ASSERT_TRUE(LoadTemplateList(list, 7));
    // Moves to the first row before the field is read; this is repeated after each load.
    list.First();
    EXPECT_EQ("Umowa", list.GetField("NAZWA"));

    engine.Answer(ErrAnswer("x"));
    wxTEST_DIALOG(EXPECT_FALSE(LoadTemplateList(list, 7)), wxExpectModal<wxMessageDialog>(wxOK));
    list.First();
    EXPECT_EQ("Umowa", list.GetField("NAZWA"));

    engine.Answer(SharedHelpersTemplates("Zaświadczenie"));
    ASSERT_TRUE(LoadTemplateList(list, 7));
    list.First();
    EXPECT_EQ(L"Zaświadczenie", list.GetField("NAZWA"));
}

TEST(SharedHelpersTest, EnterEventIsHandledAtOnce)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "enter");
    int seenId = 0;
    wxObject* seenObject = nullptr;
    frame->Bind(wxEVT_COMMAND_ENTER,
                [&](wxCommandEvent& e)
                {
                    seenId = e.GetId();
                    seenObject = e.GetEventObject();
                });
    // The handler has run by the time the call returns, so the caller may rely on its effects
    // straight away.
    SendEnterEvent(frame, 5120);
    EXPECT_EQ(5120, seenId); // no event loop ran
    EXPECT_EQ(frame, seenObject);
    // A null window is accepted and the call simply returns.
    SendEnterEvent(nullptr, 1);
    // Destroy, not delete, is the wxWidgets way to end a top-level window.
    frame->Destroy();
}

TEST(SharedHelpersTest, IdItemArrayOwnsItsItems)
{
    TIdItemArray items;
    auto* first = new TIdItem{"a", "b", 3, 4};
    // Add takes ownership of the raw pointer, so the caller must not delete it; the other overload
    // takes a unique_ptr.
    items.Add(first);
    items.Add(std::make_unique<TIdItem>(TIdItem{"c", "", 5, 0}));
    ASSERT_EQ(2u, items.GetCount());
    EXPECT_EQ("a", items.Item(0).text);
    EXPECT_EQ(5, items.Item(1).id);
    // The copy has its own values and is independent of the item in the array.
    TIdItem copy = items.Item(0);
    EXPECT_EQ("b", copy.text2);
    EXPECT_EQ(4, copy.number);
    items.Clear();
    EXPECT_EQ(0u, items.GetCount());
}
