// Input while modal dialogs run for real, from the main window, with real
// clicks and keys: the main window and every dialog below the top one refuse
// input, the top one takes it, and all take it again once the dialogs have
// closed. Windows made ahead wait hidden outside the toolkit's grab walk and
// work as any other once shown.
#include "admin/choicelists/TFEdList.h"
#include "controls/ParkedWindows.h"
#include "core/CommandIds.h"
#include "core/Dictionaries.h"
#include "forms/TPOsoba.h"
#include "people/TFOpiekun.h"
#include "shell/TMain.h"
#include "shell/wxMyProgressDialog.h"
#include "tests/support/RealClicks.h"
#include "tests/support/RealDialogSteps.h"
#include "tests/support/RealDialogs.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/time.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

using namespace szk;
using namespace szk::test;

namespace
{
using Steps = RealDialogSteps;

wxDialog* HiddenGuardianDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<TFOpiekun*>(window); dialog && !dialog->IsShown())
            return dialog;
    return nullptr;
}

class MainWindowModalInputTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        ASSERT_TRUE(LoadDictionaries()); // as at log-in
        main = new TMain(nullptr, wxID_ANY);
        main->SetSize(0, 0, 1200, 980);
        main->Show();
        PumpEvents();
        status = std::make_unique<ClickCount>(main->GetStatusBar());
        // The main window takes a click before any dialog runs.
        ClickAt(main->GetStatusBar());
        ASSERT_TRUE(PumpUntil([this] { return status->clicks == 1; }));
    }
    void TearDown() override
    {
        status.reset();
        if (main)
            CloseTestMainWindow(main);
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }

    void Menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(main);
        main->ProcessWindowEvent(event);
    }
    // Whether the toolkit routes the main window's input to the dialog (the
    // current grab of the main window's window group).
    bool InputHeldBy(wxWindow* dialog) const
    {
        GtkWindowGroup* group = gtk_window_get_group(GTK_WINDOW(main->GetHandle()));
        return gtk_window_group_get_current_grab(group) == dialog->GetHandle();
    }
    // The status bar's corner is outside the dialog, so a click there is
    // meant for the main window.
    bool StatusBarUncovered(wxWindow* dialog) const
    {
        return !dialog->GetScreenRect().Contains(main->GetStatusBar()->GetScreenPosition() + wxPoint(6, 6));
    }

    TempConfigStore config;
    TMain* main = nullptr;
    std::unique_ptr<ClickCount> status;
};
} // namespace

// "Nowy" of the guardians twice: the second opening shows the dialog made
// ahead while the program idled, which waited out of the grab walk; shown
// modally it takes clicks and typing, its "Anuluj" closes it, and the main
// window refuses a click meanwhile.
TEST_F(MainWindowModalInputTest, DialogMadeAheadTakesInputWhileTheMainWindowRefusesIt)
{
    ScopedRealDialogs real;
    {
        Steps user({{[] { return Steps::TopModal<TFOpiekun>() != nullptr; },
                     []
                     {
                         wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
                         Steps::TopModal<TFOpiekun>()->ProcessWindowEvent(cancel);
                     }}});
        Menu(CmdGuardianNew);
        EXPECT_EQ(user.Done(), 1u);
    }
    wxDialog* ahead = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (ahead = HiddenGuardianDialog()) != nullptr; }));
    EXPECT_TRUE(IsWindowParked(ahead));

    wxTextCtrl* surname = nullptr;
    wxWindow* cancel = nullptr;
    std::unique_ptr<ClickCount> field;
    Steps user({
        {[&] { return Steps::TopModal<TFOpiekun>() == ahead && ahead->IsShownOnScreen(); },
         [&]
         {
             EXPECT_FALSE(IsWindowParked(ahead));
             EXPECT_TRUE(InputHeldBy(ahead));
             EXPECT_TRUE(StatusBarUncovered(ahead));
             surname = dynamic_cast<wxTextCtrl*>(
                 static_cast<TFOpiekun*>(ahead)->GetPersonPanel()->FindField("NAZWISKO"));
             cancel = ahead->FindWindow(wxID_CANCEL);
             ASSERT_NE(surname, nullptr);
             ASSERT_NE(cancel, nullptr);
             field = std::make_unique<ClickCount>(surname);
             ClickAt(main->GetStatusBar());
             ClickAt(surname);
         }},
        // The clicks come in order: once the field has its click the main
        // window's has been refused.
        {[&] { return field->clicks == 1; },
         [&]
         {
             EXPECT_EQ(status->clicks, 1);
             surname->SetFocus();
             wxUIActionSimulator().Text("Kowal");
         }},
        {[&] { return surname->GetValue() == "Kowal"; },
         [&]
         {
             wxUIActionSimulator input;
             input.MouseMove(cancel->GetScreenRect().GetPosition() + cancel->GetSize() / 2);
             input.MouseClick();
         }},
        // "Czy zamknąć okno bez zapisu?" of the text typed: "Tak".
        {[] { return !NativeMessageBoxButtonText(NativeResponseYes).empty(); },
         [] { AnswerNativeMessageBox(NativeResponseYes); }},
    });
    Menu(CmdGuardianNew);
    EXPECT_EQ(user.Done(), 4u);
    ClickAt(main->GetStatusBar());
    EXPECT_TRUE(PumpUntil([this] { return status->clicks == 2; }));
}

// "Listy wyboru", its "Dodaj" asking for the value over it: while the prompt
// runs neither the main window nor "Listy wyboru" takes a click, the prompt
// takes typing and Escape closes it (nothing added); then "Listy wyboru"
// takes clicks again, Escape closes it, and the main window takes clicks.
TEST_F(MainWindowModalInputTest, NestedDialogsRefuseInputBelowTheTopOneAndEscapeClosesEach)
{
    ScopedRealDialogs real;
    std::unique_ptr<ClickCount> tree, field;
    wxTextEntryDialog* prompt = nullptr;
    wxTextCtrl* text = nullptr;
    const auto top = [] { return Steps::TopModal<wxDialog>(); };
    size_t values = 0;
    wxTreeItemId list;
    Steps user({
        {[&] { return Steps::TopModal<TFEdList>() && top()->IsShownOnScreen(); },
         [&]
         {
             auto* lists = Steps::TopModal<TFEdList>();
             EXPECT_TRUE(StatusBarUncovered(lists));
             tree = std::make_unique<ClickCount>(lists->GetTree());
             list = lists->FindGroupNode("ST_SKRESL");
             ASSERT_TRUE(list.IsOk());
             values = lists->GetTree()->GetChildrenCount(list, false);
             lists->GetTree()->SelectItem(list);
             wxCommandEvent add(wxEVT_MENU, TFEdList::ID_ADD);
             lists->ProcessWindowEvent(add);
         }},
        {[&]
         {
             prompt = dynamic_cast<wxTextEntryDialog*>(top());
             return prompt && prompt->IsShownOnScreen();
         },
         [&]
         {
             for (wxWindow* child : prompt->GetChildren())
                 if (auto* field = dynamic_cast<wxTextCtrl*>(child))
                     text = field;
             ASSERT_NE(text, nullptr);
             EXPECT_TRUE(InputHeldBy(prompt));
             EXPECT_TRUE(StatusBarUncovered(prompt));
             EXPECT_FALSE(
                 prompt->GetScreenRect().Contains(tree->window->GetScreenPosition() + wxPoint(6, 6)));
             field = std::make_unique<ClickCount>(text);
             ClickAt(main->GetStatusBar());
             ClickAt(tree->window);
             ClickAt(text);
         }},
        {[&] { return field->clicks == 1; },
         [&]
         {
             EXPECT_EQ(status->clicks, 1);
             EXPECT_EQ(tree->clicks, 0);
             text->SetFocus();
             wxUIActionSimulator().Text("Inny powod");
         }},
        {[&] { return text->GetValue() == "Inny powod"; }, [] { wxUIActionSimulator().Char(WXK_ESCAPE); }},
        {[&] { return top() == Steps::TopModal<TFEdList>(); },
         [&]
         {
             EXPECT_TRUE(InputHeldBy(top()));
             ClickAt(tree->window);
         }},
        {[&] { return tree->clicks == 1; },
         [&]
         {
             EXPECT_EQ(Steps::TopModal<TFEdList>()->GetTree()->GetChildrenCount(list, false), values);
             wxUIActionSimulator().Char(WXK_ESCAPE);
         }},
    });
    Menu(CmdParameterLists);
    EXPECT_EQ(user.Done(), 6u);
    EXPECT_EQ(top(), nullptr);
    tree.reset();
    ClickAt(main->GetStatusBar());
    EXPECT_TRUE(PumpUntil([this] { return status->clicks == 2; }));
}

// Work shown in a progress window while "Listy wyboru" and its prompt run
// (a slow command sent from the prompt): the progress window disables both
// dialogs while it runs; once it is gone the prompt holds the input again
// with "Listy wyboru" under it, the main window refuses clicks, the prompt
// takes typing, and after Escape "Listy wyboru" takes clicks.
TEST_F(MainWindowModalInputTest, NestedDialogsHoldInputAgainAfterAProgressWindowOverThem)
{
    ScopedRealDialogs real;
    std::unique_ptr<ClickCount> tree, field;
    wxTextEntryDialog* prompt = nullptr;
    wxTextCtrl* text = nullptr;
    const auto top = [] { return Steps::TopModal<wxDialog>(); };
    Steps user({
        {[&] { return Steps::TopModal<TFEdList>() && top()->IsShownOnScreen(); },
         [&]
         {
             auto* lists = Steps::TopModal<TFEdList>();
             tree = std::make_unique<ClickCount>(lists->GetTree());
             const wxTreeItemId list = lists->FindGroupNode("ST_SKRESL");
             ASSERT_TRUE(list.IsOk());
             lists->GetTree()->SelectItem(list);
             wxCommandEvent add(wxEVT_MENU, TFEdList::ID_ADD);
             lists->ProcessWindowEvent(add);
         }},
        {[&]
         {
             prompt = dynamic_cast<wxTextEntryDialog*>(top());
             return prompt && prompt->IsShownOnScreen();
         },
         [&]
         {
             for (wxWindow* child : prompt->GetChildren())
                 if (auto* entry = dynamic_cast<wxTextCtrl*>(child))
                     text = entry;
             ASSERT_NE(text, nullptr);
             // The steps' timer also runs while the progress window yields.
             {
                 wxMyProgressDialog progress(L"Przetwarzanie danych - proszę czekać...", L"Proszę czekać...");
                 progress.ShowActivity(L"Proszę czekać...");
                 PumpEvents();
                 EXPECT_FALSE(prompt->IsEnabled());
             }
             EXPECT_TRUE(InputHeldBy(prompt));
             field = std::make_unique<ClickCount>(text);
             ClickAt(main->GetStatusBar());
             ClickAt(tree->window);
             ClickAt(text);
         }},
        {[&] { return field && field->clicks == 1; },
         [&]
         {
             EXPECT_EQ(status->clicks, 1);
             EXPECT_EQ(tree->clicks, 0);
             text->SetFocus();
             wxUIActionSimulator().Text("Inny powod");
         }},
        {[&] { return text->GetValue() == "Inny powod"; }, [] { wxUIActionSimulator().Char(WXK_ESCAPE); }},
        {[&] { return top() == Steps::TopModal<TFEdList>(); },
         [&]
         {
             EXPECT_TRUE(InputHeldBy(top()));
             ClickAt(main->GetStatusBar());
             ClickAt(tree->window);
         }},
        {[&] { return tree->clicks == 1; },
         [&]
         {
             EXPECT_EQ(status->clicks, 1);
             wxUIActionSimulator().Char(WXK_ESCAPE);
         }},
    });
    Menu(CmdParameterLists);
    EXPECT_EQ(user.Done(), 6u);
    EXPECT_EQ(top(), nullptr);
    tree.reset();
    ClickAt(main->GetStatusBar());
    EXPECT_TRUE(PumpUntil([this] { return status->clicks == 2; }));
}
