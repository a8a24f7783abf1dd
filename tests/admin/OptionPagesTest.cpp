// The option pages' checks, the forms of the operator's option set, and the
// option dialogs whose read failed, on a scripted engine.
#include "admin/options/TFOpcje.h"
#include "admin/options/TFOpcjeSystem.h"
#include "admin/options/TPOpcOkno.h"
#include "admin/options/TPOpcSysFinansowe.h"
#include "admin/options/TPOpcSystem.h"
#include "admin/options/TPOpcUstawienia.h"
#include "admin/options/TPOpcZachowanie.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "tests/controls/KeyInput.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TempConfigStore.h"
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>

namespace szk
{
namespace
{
using test::ExpectBox;

// Checks option pages and dialogs by setting their controls directly and comparing the messages,
// attribute text, stored settings and engine commands that result. The page tests build pages on a
// bare frame and pass them to Check, which validates a page and hands back the message shown. The
// dialog tests put a scripted engine in the main engine's place, so reads get prepared answers and
// the commands sent can be examined. SystemOptions, RightsControl and SessionOperator are globals
// that the tests change, so TearDown resets them and no test depends on which ran before.
class OptionPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "test");
        config.Open();
    }
    void TearDown() override
    {
        // A top-level wx window is closed with Destroy, not delete; the pages and dialogs made
        // with it as parent are locals of the tests and are gone by now.
        frame->Destroy();
        config.Close();
        SystemOptions.LoadFromText("<OPCJE/>", false);
        RightsControl = false;
        SessionOperator = TSessionOperator();
    }

    // A page's check run; the message it shows, empty when it passed.
    template <class Page> wxString Check(Page& page)
    {
        wxString shown;
        bool valid = true;
        // Must exist before Validate runs: it answers the message boxes and keeps their texts, and
        // without it a failed check would wait for a user.
        test::AcceptAllDialogs boxes;
        valid = page.Validate();
        if (!boxes.messages.empty())
            shown = boxes.messages.front();
        // Verdict and message have to agree: a page that fails silently, or passes after showing a
        // message, fails the test here. The next check allows one box at most, so a page must stop
        // at its first fault.
        EXPECT_EQ(valid, shown.empty()) << shown;
        EXPECT_LE(boxes.count, 1);
        return shown;
    }

    wxFrame* frame = nullptr;
    test::TempConfigStore config;
};

TEST_F(OptionPagesTest, WindowPageChecksItsBoundsInOrder)
{
    TPOpcOkno page(frame);
    page.Load();
    const struct
    {
        bool fixed;
        // In order: horizontal offset, vertical offset, window width, window height, side menu
        // width. The rows sit on both sides of each limit: 700 passes and 701 fails as an offset,
        // 700 passes and 699 fails as a width. Empty offsets pass, but an empty width is refused
        // like one that is too small. The last row breaks all five limits and expects just the
        // first message.
        const char* values[5];
        // Empty when the row is to pass.
        const wchar_t* message;
    } cases[] = {
        {false, {"", "", "", "", ""}, L""},
        {true, {"700", "500", "700", "300", "100"}, L""},
        {true, {"", "", "800", "600", "170"}, L""},
        {true,
         {"701", "0", "800", "600", "170"},
         L"Maksymalne przesunięcie lewego górnego rogu programu w poziomie wynosi 700 pikseli"},
        {true,
         {"0", "501", "800", "600", "170"},
         L"Maksymalne przesunięcie lewego górnego rogu programu w pionie wynosi 500 pikseli"},
        {true, {"0", "0", "699", "600", "170"}, L"Minimalna szerokość okna programu wynosi 700 pikseli"},
        {true, {"0", "0", "", "600", "170"}, L"Minimalna szerokość okna programu wynosi 700 pikseli"},
        {true, {"0", "0", "800", "299", "170"}, L"Minimalna wysokość okna programu wynosi 300 pikseli"},
        {true, {"0", "0", "800", "600", "99"}, L"Minimalna szerokość menu bocznego wynosi 100 pikseli"},
        {true,
         {"701", "501", "1", "1", "1"},
         L"Maksymalne przesunięcie lewego górnego rogu programu w poziomie wynosi 700 pikseli"},
    };
    for (const auto& c : cases)
    {
        page.GetFixedBox()->SetValue(c.fixed);
        // Setting a wx check box from code sends no event, so the update that a user's click would
        // start is called by hand.
        page.UpdateFieldsEnabled();
        for (int i = 0; i < 5; ++i)
            page.GetField(i)->SetValue(c.values[i]);
        EXPECT_EQ(Check(page), wxString(c.message)) << c.values[0] << " " << c.values[2];
    }

    // With the box clear only the flag is written; the stored geometry stays.
    wxConfigBase::Get()->Write("/MainFrame/w", 900);
    page.GetFixedBox()->SetValue(false);
    // Differs from the stored 900, so a width written by mistake would show in the last check.
    page.GetField(2)->SetValue("1000");
    EXPECT_TRUE(page.Save());
    // The default of -1 tells a flag written as 0 from one not written at all.
    EXPECT_EQ(wxConfigBase::Get()->ReadLong("/ustawienia/stale_okno", -1), 0);
    EXPECT_EQ(wxConfigBase::Get()->ReadLong("/MainFrame/w", 0), 900);
}

TEST_F(OptionPagesTest, SystemPagesRejectTheFirstFaultOnly)
{
    TPOpcSysFinansowe money(frame);
    TPOpcSystem general(frame);
    // The controls are found by window name, which is also the name of the option's attribute. The
    // cast gives null for a missing name or another class and the results are used unchecked, so a
    // key must match its control exactly.
    auto box = [](wxWindow& page, const char* key)
    { return wxDynamicCast(page.FindWindow(key), wxXmlCheckBox); };
    auto text = [](wxWindow& page, const char* key)
    { return wxDynamicCast(page.FindWindow(key), wxXmlTextCtrl); };
    auto masked = [](wxWindow& page, const char* key)
    { return wxDynamicCast(page.FindWindow(key), wxXmlMaskedTextCtrl); };

    // Built: both formats "%d", which pass with numbering on.
    box(money, "NumerKPAuto")->SetValue(true);
    EXPECT_EQ(Check(money), "");
    text(money, "NumerKPFormat")->ChangeValue("");
    EXPECT_EQ(Check(money), wxString::FromUTF8("Podaj format numeru dokumentów KP"));
    // With numbering off the empty format no longer counts, and the two days entered next become
    // the first faults.
    box(money, "NumerKPAuto")->SetValue(false);
    masked(money, "DzienBlokadyFrekwencjiMies")->SetValue("29");
    masked(money, "DzienNaliczeniaOplatyFrekwMies")->SetValue("99");
    EXPECT_EQ(Check(money),
              wxString::FromUTF8("Dzień miesiąca dla blokady wprowadzania frekwencji miesięcznej nie "
                                 "może być większy niż 28"));
    // 28 is the highest day accepted. With this field right, the 99 left in the other one is
    // reported in its turn; clearing that field then passes too, so an empty day is allowed.
    masked(money, "DzienBlokadyFrekwencjiMies")->SetValue("28");
    EXPECT_TRUE(Check(money).StartsWith(wxString::FromUTF8("Dzień miesiąca dla naliczenia opłaty")));
    masked(money, "DzienNaliczeniaOplatyFrekwMies")->SetValue("");
    EXPECT_EQ(Check(money), "");
    // An amount typed as whole units keeps its point; an untouched one is empty.
    masked(money, "DomyslnaKwotaRaty")->SetValue("12");
    const wxString attributes = money.GetAttributes();
    EXPECT_TRUE(attributes.Contains("DomyslnaKwotaRaty=\"12.\"")) << attributes;
    EXPECT_TRUE(attributes.Contains("KwotaOplatyFrekwencjaMies=\"\"")) << attributes;
    // Typed with a comma after fewer whole units than places: the fraction
    // stays a fraction (it was 125 for "12,5").
    auto* amount = masked(money, "DomyslnaKwotaRaty");
    amount->SetValue("");
    amount->SetSelection(0, 0);
    // Sent as typed keys, not through SetValue, because it is the handling of the comma during
    // typing that is tested; the caret was put at the start for this.
    szk::test::TypeText(amount, "12,5");
    EXPECT_TRUE(money.GetAttributes().Contains("DomyslnaKwotaRaty=\"12.5\"")) << money.GetAttributes();

    box(general, "NumerZaswAuto")->SetValue(true);
    box(general, "NumerZaswWkuAuto")->SetValue(true);
    EXPECT_EQ(Check(general), wxString::FromUTF8("Podaj format numeru zaświadczeń"));
    // Two spaces are enough for the first format to count as given, so the check moves on to the
    // second one, which is still empty.
    text(general, "NumerZaswFormat")->ChangeValue("  ");
    EXPECT_EQ(Check(general), wxString::FromUTF8("Podaj format numeru zaświadczeń dla WKU"));
    EXPECT_TRUE(general.GetAttributes().Contains("IloscWystapienOsoby=\"1\" "));
    EXPECT_TRUE(general.GetAttributes().Contains("SioZakresDat=\"0\""));
}

TEST_F(OptionPagesTest, SettingsPagesReadAndWriteTheOperatorsSet)
{
    test::ScriptedEngine engine;
    // Declared after the engine, so it is destroyed first and the engine outlives its use as the
    // main one.
    test::ScopedMainEngine scope(engine);
    // The system sets this option to 1 while the operator's own answer below says 0; the behaviour
    // page must show the system's value, ticked and locked.
    SystemOptions.LoadFromText(
        "<OPCJE><BrakEdycjiKierunkowWyborGrupy>1</BrakEdycjiKierunkowWyborGrupy></OPCJE>", false);
    // Rights control on, an operator without the date-format right.
    RightsControl = true;
    // Goes into both the read and the save command as ID_OPERATOR.
    SessionOperator.id = 7;
    engine.Expect(
        "<OPCJE TYP_AKCJI=\"DANE\" ID_OPERATOR=\"7\" />",
        test::OkData("<OPCJE><KlawiszWyszukiwanieOsob>999</KlawiszWyszukiwanieOsob>"
                     "<StatusDlaWyszukiwaniaOsob>1</StatusDlaWyszukiwaniaOsob><FormatDat>1</FormatDat>"
                     "<WydrukiDefNoweOkno>2</WydrukiDefNoweOkno>"
                     "<BrakEdycjiKierunkowWyborGrupy>0</BrakEdycjiKierunkowWyborGrupy></OPCJE>"));
    TFOpcje dialog(frame);
    ASSERT_TRUE(dialog.LoadOptions());
    TPOpcUstawienia* settings = dialog.GetSettingsPage();
    EXPECT_FALSE(settings->GetDateFormatList()->IsEnabled());
    EXPECT_EQ(settings->GetKeyList()->GetSelection(), wxNOT_FOUND) << "a code outside the table";
    EXPECT_TRUE(dialog.GetBehaviourPage()->GetGroupEditingBox()->GetValue()) << "forced by the system";
    EXPECT_FALSE(dialog.GetBehaviourPage()->GetGroupEditingBox()->IsEnabled());
    // The whole text is compared, spaces included. The unknown key code 999 is saved as 0, the 2
    // read for WydrukiDefNoweOkno comes back as 1, the option forced by the system is left out,
    // and FormatDat is still sent though its list is disabled.
    EXPECT_EQ(
        wxString(dialog.BuildSaveCommand()).ToStdString(),
        "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"7\" ><ZACHOWANIE ZMIANA_NR=\"0\"  WydrukiDefNoweOkno=\"1\" "
        " "
        "RozdzielajTysiace=\"0\" /><USTAWIENIA KlawiszWyszukiwanieOsob=\"0\" StatusDlaWyszukiwaniaOsob=\"1\" "
        "FormatDat=\"1\" /></OPCJE>")
        << dialog.BuildSaveCommand();

    const struct
    {
        const char* key;
        long code;
    } keys[] = {{"F10", 349}, {"PageDown", 367}, {"Delete", 127}, {"F1", 340}};
    // Checks the table both ways: choosing F10 gives 349, and 349 gives back F10. Code 0, which is
    // saved when no key is chosen, has an empty name.
    for (const auto& k : keys)
    {
        settings->GetKeyList()->SetStringSelection(k.key);
        EXPECT_EQ(settings->GetSearchKeyCode(), k.code) << k.key;
        EXPECT_EQ(TPOpcUstawienia::KeyNameFromCode(k.code), k.key);
    }
    EXPECT_EQ(TPOpcUstawienia::KeyNameFromCode(0), "");
}

TEST_F(OptionPagesTest, DialogsWhoseReadFailedSaveNothing)
{
    test::ScriptedEngine engine;
    test::ScopedMainEngine scope(engine);
    SessionOperator.id = 3;
    // Answers whatever command arrives with an error, so neither dialog can read its options.
    engine.SetResponder([](const wxString&) { return test::ErrAnswer("Błąd odczytu opcji"); });
    auto pressOk = [](wxDialog& dialog)
    {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(ok);
    };
    {
        TFOpcje dialog(frame);
        // Takes the boxes of the failed read; the box shown on OK is expected separately below.
        test::AcceptAllDialogs errors;
        EXPECT_FALSE(dialog.LoadOptions());
        wxTEST_DIALOG(
            pressOk(dialog),
            ExpectBox(wxString::FromUTF8("Opcje operatora nie zostały odczytane - zapis nie jest możliwy")));
    }
    {
        TFOpcjeSystem dialog(frame);
        test::AcceptAllDialogs errors;
        EXPECT_FALSE(dialog.Load());
        wxTEST_DIALOG(
            pressOk(dialog),
            ExpectBox(wxString::FromUTF8("Opcje systemowe nie zostały odczytane - zapis nie jest możliwy")));
    }
    for (const wxString& command : engine.Commands())
        EXPECT_FALSE(command.Contains("ZAPIS")) << command;
    // One read for each dialog and nothing more. Without this count the loop above would also pass
    // if no command had been sent.
    EXPECT_EQ(engine.Commands().size(), 2u);
}
} // namespace
} // namespace szk
