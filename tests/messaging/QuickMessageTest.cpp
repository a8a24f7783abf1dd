// "Szybka wiadomość" from the main window's menu on the real engine: the
// checks before sending, then a message with markup characters stored for
// the chosen operator.
#include "core/CommandIds.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "lists/TPWyborOperatora.h"
#include "messaging/TFSzybkaWiadomosc.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Runs the quick message dialog from the main window's menu against the real engine and reads the
// result back with SQL. SetUp starts the base fixture first, then opens the configuration and
// shows a main window with its command bars, so that a menu command can be picked. The test plays
// the user inside one dialog expectation and afterwards looks at the stored row.
class QuickMessageTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A fatal assertion or a skip in the base SetUp ends only that function, so the state is
        // asked here before anything needs the engine.
        if (IsSkipped() || HasFatalFailure())
            return;
        SystemOptions.LoadFromText("<OPCJE/>");
        config.Open();
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
        main->BuildCommandBars();
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown after a skipped or failed SetUp too, when main is still null.
        if (main)
            CloseTestMainWindow(main);
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }

    // Delivers OK straight to the dialog's handlers and reads the outcome from its return code: a
    // refused OK comes back as wxID_CANCEL.
    static int PressOk(wxDialog& dialog)
    {
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        press.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(press);
        return dialog.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
    }

    TempConfigStore config;
    TMain* main = nullptr;
};

TEST_F(QuickMessageTest, TheMenuItemSendsAMessageToTheChosenOperator)
{
    // As the operator dialog saves a new operator.
    TEngineQuery query;
    ASSERT_TRUE(
        query.ExecuteWrite("<OPERATOR_NOWY USER_NAME=\"anowak\" HASLO=\"0cc175b9c0f1b6a831c399e269772661\" "
                           "IMIE=\"Anna\" NAZWISKO=\"Nowak\" TYP=\"0\" "
                           "STATUS=\"1\"/>"));
    const long to = std::stol(Scalar("SELECT ID_OPERATOR FROM OPERATOR WHERE USER_NAME = 'anowak'"));
    const wxString text = wxString::FromUTF8("Zebranie \"rady\" & <sala> o 10");

    bool stayedOpen = false;
    // The dialog is expected first, then the two boxes in the order its refused OKs open them.
    wxTEST_DIALOG(PickMenuCommand(*main, CmdQuickMessage),
                  ExpectAnswered<TFSzybkaWiadomosc>(
                      [&](TFSzybkaWiadomosc& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), wxString::FromUTF8("Szybka wiadomość"));
                          PressOk(dialog); // no operator
                          dialog.GetOperatorPanel()->SetOperator(to);
                          PressOk(dialog); // no text
                          stayedOpen = dialog.GetReturnCode() != wxID_OK;
                          dialog.GetMessageCtrl()->SetValue(text);
                          return PressOk(dialog);
                      }),
                  BoxStartingWith(wxString::FromUTF8("Operator nie został wybrany")),
                  BoxStartingWith(wxString::FromUTF8("Podaj treść wiadomości")));
    EXPECT_TRUE(stayedOpen);
    // A count of one shows that neither refused OK stored a message.
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZYBKA_WIADOMOSC"), "1");
    EXPECT_EQ(
        wxString::FromUTF8(Scalar(
            ("SELECT TEKST FROM SZYBKA_WIADOMOSC WHERE ODEBRANA = 0 AND ID_OPERATOR = " + std::to_string(to))
                .c_str())),
        text);
}
} // namespace
