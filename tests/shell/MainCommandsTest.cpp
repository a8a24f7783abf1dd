// The main window's menu bar, toolbar and enabling as the command table
// makes them, and commands run from the menu and the toolbar.
#include "BuildPaths.h"
#include "controls/TRichTextDlg.h"
#include "core/CommandIds.h"
#include "core/CommandRegistry.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "shell/MainCommandTable.h"
#include "shell/MainMenuBar.h"
#include "shell/ShellCommands.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/support/GtkWarnings.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealDialogs.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <wx/config.h>
#include <wx/ffile.h>
#include <wx/fileconf.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

using namespace szk;
using namespace szk::test;

namespace
{
class MainCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config.Open();
        savedRights = SessionRights;
        // An administrator holds every right: the cases need a plain operator.
        savedOperator = SessionOperator;
        SessionOperator = TSessionOperator{};
        RightsControl(false, {});
        main = new TMain(nullptr, wxID_ANY);
        engine.SetResponder([](const wxString&) { return OkAnswer(); });
    }
    void TearDown() override
    {
        test::CloseTestMainWindow(main);
        SessionRights = savedRights;
        SessionOperator = savedOperator;
        SystemOptions.LoadFromText("<OPCJE><BezpKontrolaPraw>0</BezpKontrolaPraw></OPCJE>");
        config.Close();
    }
    static void RightsControl(bool on, std::vector<long> granted)
    {
        SystemOptions.LoadFromText(
            wxString::Format("<OPCJE><BezpKontrolaPraw>%d</BezpKontrolaPraw></OPCJE>", on));
        SessionRights.granted = std::move(granted);
        SessionRights.denied.clear();
    }
    static wxString Plain(const wchar_t* text)
    {
        wxString plain(text);
        plain.Replace("&", "");
        return plain;
    }

    test::TempConfigStore config;
    TRights savedRights;
    TSessionOperator savedOperator;
    TMain* main = nullptr;
    ScriptedEngine engine;
};

} // namespace

TEST_F(MainCommandsTest, BarsAndEnablingComeFromTheTable)
{
    main->BuildCommandBars();
    wxMenuBar* menuBar = main->GetMenuBar();
    wxToolBar* toolbar = main->GetToolBar();

    // Every item of the layout is on the menu with its row's caption and help,
    // enabled exactly when it has a handler (items of the second engine and
    // of the SMS submenu need more than this session has).
    size_t count = 0;
    const MainMenuEntry* entries = MainMenuEntries(count);
    const MainMenuEntry* submenu = nullptr;
    for (size_t i = 0; i < count; ++i)
    {
        if (entries[i].row == MainMenuSubStart || entries[i].row == MainMenuSubEnd)
            submenu = entries[i].row == MainMenuSubStart ? &entries[i] : nullptr;
        if (entries[i].row != MainMenuItem && entries[i].row != MainMenuCheck)
            continue;
        const MainCommand* row = FindMainCommand(entries[i].id);
        ASSERT_NE(nullptr, row) << entries[i].id;
        wxMenuItem* item = menuBar->FindItem(row->id);
        if ((entries[i].condition & MainMenuSecondEngine) ||
            (submenu && (submenu->condition & MainMenuRightAlways)))
        {
            EXPECT_EQ(nullptr, item) << row->id;
            continue;
        }
        ASSERT_NE(nullptr, item) << row->id;
        EXPECT_EQ(Plain(row->caption), item->GetItemLabelText()) << row->id;
        EXPECT_EQ(row->help ? wxString(row->help) : wxString(), item->GetHelp()) << row->id;
        EXPECT_EQ(TMain::HasCommandHandler(row->id), item->IsEnabled()) << row->id;
    }

    // The toolbar holds the layout's tools with their labels, tips and state.
    const std::vector<long> layout = MainToolLayout(false, nullptr);
    ASSERT_EQ(layout.size(), toolbar->GetToolsCount());
    for (size_t i = 0; i < layout.size(); ++i)
    {
        const wxToolBarToolBase* tool = toolbar->GetToolByPos(static_cast<int>(i));
        if (layout[i] == MainToolSeparator)
        {
            EXPECT_TRUE(tool->IsSeparator()) << i;
            continue;
        }
        const MainCommand* row = FindMainCommand(layout[i]);
        ASSERT_EQ(row->id, tool->GetId());
        EXPECT_EQ(Plain(row->toolLabel ? row->toolLabel : row->caption), tool->GetLabel()) << row->id;
        EXPECT_EQ(wxString(row->help), tool->GetShortHelp()) << row->id;
        // "Pomoc" has its handler but waits for an item with a help text.
        EXPECT_EQ(TMain::HasCommandHandler(row->id) && row->id != CmdHelp, tool->IsEnabled()) << row->id;
    }

    // Saving, the editor and the spreadsheet work from both bars; commands
    // without a window yet are greyed in both.
    for (CommandId id : {CmdSave, CmdOpenInEditor, CmdOpenInSpreadsheet, CmdPrint, CmdSubjectList, CmdAbout,
                         CmdImportPupils, CmdChartOfAccounts, CmdCashOperations, CmdImportPayments})
    {
        EXPECT_TRUE(menuBar->IsEnabled(id)) << id;
        if (toolbar->FindById(id))
        {
            EXPECT_TRUE(toolbar->GetToolEnabled(id)) << id;
        }
    }
    EXPECT_EQ(wxString::FromUTF8("Otwórz w arkuszu"), toolbar->FindById(CmdOpenInSpreadsheet)->GetLabel());
    EXPECT_FALSE(toolbar->GetToolEnabled(CmdHelp));
}

TEST_F(MainCommandsTest, RightsLeaveOutWhatTheOperatorMayNotRun)
{
    RightsControl(true, {CmdSave, CmdOpenInEditor, MainMenuRightSettings, CmdMarketingInfo});
    main->BuildCommandBars();
    wxMenuBar* menuBar = main->GetMenuBar();
    wxToolBar* toolbar = main->GetToolBar();
    ASSERT_NE(nullptr, menuBar->FindItem(CmdSave));
    EXPECT_TRUE(menuBar->IsEnabled(CmdSave));
    EXPECT_TRUE(menuBar->IsEnabled(CmdOpenInEditor));
    EXPECT_TRUE(menuBar->IsEnabled(CmdMarketingInfo)) << "built, with its right";
    EXPECT_EQ(nullptr, menuBar->FindItem(CmdCityProfessions)) << "built, without its right";
    EXPECT_EQ(nullptr, menuBar->FindItem(CmdOpenInSpreadsheet));
    EXPECT_EQ(nullptr, toolbar->FindById(CmdOpenInSpreadsheet));
    EXPECT_TRUE(toolbar->GetToolEnabled(CmdSave));
    EXPECT_TRUE(toolbar->GetToolEnabled(CmdBack));
    EXPECT_EQ(
        (std::vector<long>{CmdBack, MainToolSeparator, CmdSave, CmdOpenInEditor, MainToolSeparator, CmdHelp}),
        MainToolLayout(true, [](long right) { return HasRight(SessionRights, right); }));
}

TEST_F(MainCommandsTest, SaveFromTheMenuAndSpreadsheetFromTheToolbar)
{
    ScopedMainEngine scope(engine);
    main->BuildCommandBars();
    main->GetStartPage()->SetHtml(wxString::FromUTF8("<p>Zawartość strony</p>"));

    // "Plik/Zapisz" asks for the file and writes the page into it.
    const wxString base = wxFileName::CreateTempFileName("szk-save");
    wxRemoveFile(base);
    const wxString path = base + ".html";
    wxCommandEvent save(wxEVT_MENU, CmdSave);
    wxTEST_DIALOG(main->ProcessWindowEvent(save), test::SaveAs(path));
    wxString written;
    ASSERT_TRUE(wxFFile(path).ReadAll(&written, wxCSConv("windows-1250")));
    EXPECT_TRUE(written.Contains(wxString::FromUTF8("Zawartość strony")));
    EXPECT_EQ(CmdSave, LastMenuCommandId);
    EXPECT_EQ(wxString::FromUTF8("Menu górne- Plik/Zapisz"), LastMenuCommandLabel);
    wxRemoveFile(path);

    // A name typed without an extension takes the one of the file type
    // chosen, and the type decides what is written: the page's text here.
    const wxString text = base + ".txt";
    wxTEST_DIALOG(main->ProcessWindowEvent(save), test::SaveAs(base, 1));
    EXPECT_FALSE(wxFileExists(base));
    wxString plain;
    ASSERT_TRUE(wxFFile(text).ReadAll(&plain, wxCSConv("windows-1250")));
    EXPECT_TRUE(plain.Contains(wxString::FromUTF8("Zawartość strony"))) << plain;
    EXPECT_FALSE(plain.Contains("<p>")) << plain;
    // The completed name is an existing file: replaced only when the
    // operator says so.
    main->GetStartPage()->SetHtml("<p>Nowa strona</p>");
    wxTEST_DIALOG(main->ProcessWindowEvent(save), test::SaveAs(base, 1),
                  test::BoxContaining(text + wxString::FromUTF8(" już istnieje"), wxID_NO));
    ASSERT_TRUE(wxFFile(text).ReadAll(&plain, wxCSConv("windows-1250")));
    EXPECT_TRUE(plain.Contains(wxString::FromUTF8("Zawartość strony"))) << plain;
    wxTEST_DIALOG(main->ProcessWindowEvent(save), test::SaveAs(base, 1),
                  test::BoxContaining(text + wxString::FromUTF8(" już istnieje"), wxID_YES));
    ASSERT_TRUE(wxFFile(text).ReadAll(&plain, wxCSConv("windows-1250")));
    EXPECT_TRUE(plain.Contains("Nowa strona")) << plain;
    wxRemoveFile(text);
    main->GetStartPage()->SetHtml(wxString::FromUTF8("<p>Zawartość strony</p>"));

    // The spreadsheet tool hands a copy of the page to the spreadsheet program.
    main->GetToolBar()->OnLeftClick(CmdOpenInSpreadsheet, false);
    ASSERT_FALSE(engine.Commands().empty());
    const wxString command = engine.Commands().back();
    EXPECT_TRUE(command.Contains("<PROGRAM_ZEWN TYP=\"ARKUSZ\" PLIK=\"")) << command;
    const wxString file = command.AfterFirst('"').AfterFirst('"').AfterFirst('"').BeforeFirst('"');
    EXPECT_TRUE(file.EndsWith(".html")) << file;
    wxString copy;
    EXPECT_TRUE(wxFFile(file).ReadAll(&copy, wxCSConv("windows-1250")));
    EXPECT_TRUE(copy.Contains(wxString::FromUTF8("Zawartość strony")));
    EXPECT_EQ(CmdOpenInSpreadsheet, LastMenuCommandId);
    wxRemoveFile(file);
}

TEST_F(MainCommandsTest, EachCommandRecordsItsLabelBeforeItsWork)
{
    main->BuildCommandBars();
    wxCommandEvent newWindow(wxEVT_MENU, CmdNewWindow);
    main->ProcessWindowEvent(newWindow);
    EXPECT_EQ(CmdNewWindow, LastMenuCommandId);
    EXPECT_EQ(wxString::FromUTF8("Menu górne- Plik/Nowe okno"), LastMenuCommandLabel);

    // The control log-in refused to a non-administrator records nothing.
    const long type = SessionOperator.type;
    SessionOperator.type = 0;
    wxCommandEvent control(wxEVT_MENU, CmdControlLogin);
    wxTEST_DIALOG(main->ProcessWindowEvent(control),
                  ExpectBox(wxString::FromUTF8("Tylko Administrator może wykonać taką operację")));
    EXPECT_EQ(CmdNewWindow, LastMenuCommandId);
    SessionOperator.type = type;

    // Labels kept in the rows of commands that are not on the menu bar or differ from its path.
    EXPECT_EQ(wxString::FromUTF8("Menu górne- Zakwaterowanie/Struktura"),
              MainMenuLabel(CmdAccommodationStructure));
    EXPECT_EQ(wxString::FromUTF8("Menu górne- Pomoc/O programie"), MainMenuLabel(CmdAbout));
}

TEST_F(MainCommandsTest, RichTextEditorOpensWithoutAnItem)
{
    main->BuildCommandBars();
    EXPECT_EQ(main->GetMenuBar()->FindItem(CmdRichTextEditor), nullptr);
    wxCommandEvent editor(wxEVT_MENU, CmdRichTextEditor);
    wxTEST_DIALOG(main->ProcessWindowEvent(editor), ExpectAnswered<TRichTextDlg>(
                                                        [](TRichTextDlg& dialog)
                                                        {
                                                            EXPECT_EQ(dialog.GetTitle(), "dialog_4");
                                                            EXPECT_NE(dialog.GetEditor(), nullptr);
                                                            return int(wxID_CANCEL);
                                                        }));
}

TEST(MainCommandTable, OneRowPerIdAndEveryPlacedIdHasItsRow)
{
    size_t count = 0;
    const MainCommand* rows = MainCommands(count);
    std::set<long> ids;
    for (size_t i = 0; i < count; ++i)
    {
        EXPECT_TRUE(ids.insert(rows[i].id).second) << rows[i].id;
        EXPECT_NE(nullptr, rows[i].caption) << rows[i].id;
        // "Pomoc" is a tool of the toolbar alone; the rich-text editor records no label.
        if (TMain::HasCommandHandler(rows[i].id) && rows[i].id != CmdHelp && rows[i].id != CmdRichTextEditor)
        {
            EXPECT_FALSE(MainMenuLabel(rows[i].id).empty()) << rows[i].id;
        }
    }
    const MainMenuEntry* entries = MainMenuEntries(count);
    for (size_t i = 0; i < count; ++i)
        if (entries[i].row != MainMenuSeparator && entries[i].row != MainMenuSubEnd)
        {
            EXPECT_EQ(1u, ids.count(entries[i].id)) << entries[i].id;
        }
    for (long id : MainToolBarLayout())
        if (id != MainToolSeparator)
        {
            EXPECT_EQ(1u, ids.count(id)) << id;
        }
    // The named ids are generated from their data file and kept in step.
    const std::string check =
        std::string("python3 '") + SZK_SOURCE_DIR + "/scripts/make-command-ids.py' --check";
    EXPECT_EQ(0, std::system(check.c_str()));
}

TEST(MainCommandTable, TheShellRegistersOnlyItsOwnCommands)
{
    // Every other row's handler comes from the folder of its window.
    CommandRegistry shell;
    RegisterShellCommands(shell);
    const std::set<long> own = {CmdNewWindow,
                                CmdCloneWindow,
                                CmdCloseWindow,
                                CmdPrint,
                                CmdSave,
                                CmdOpenInEditor,
                                CmdOpenInSpreadsheet,
                                CmdQuit,
                                CmdCopy,
                                CmdCopyAll,
                                CmdSelectAll,
                                CmdSelectWord,
                                CmdSelectLine,
                                CmdRelogin,
                                CmdControlLogin,
                                CmdBack,
                                CmdAbout,
                                CmdDayClosing,
                                CmdHelp};
    size_t count = 0;
    const MainCommand* rows = MainCommands(count);
    for (size_t i = 0; i < count; ++i)
    {
        EXPECT_EQ(own.count(rows[i].id) == 1, shell.FindMenuHandler(rows[i].id) != nullptr) << rows[i].id;
    }
    // Only the control log-in asks before it is recorded.
    EXPECT_NE(nullptr, shell.FindMenuGuard(CmdControlLogin));
    EXPECT_EQ(nullptr, shell.FindMenuGuard(CmdRelogin));

    // The rows keep a right of their own only where it is not their id.
    for (size_t i = 0; i < count; ++i)
    {
        const bool free =
            rows[i].id == CmdQuit || rows[i].id == CmdAbout || rows[i].id == CmdBack || rows[i].id == CmdHelp;
        EXPECT_EQ(free ? MainCommandNoRight : static_cast<long>(rows[i].id), MainCommandRight(rows[i]))
            << rows[i].id;
    }
}

// "Plik/Zapisz" shows the toolkit's own file dialog; closed, it writes what
// it remembers without a warning, also where no session bus carries the
// desktop's settings (as on a bare X server).
TEST_F(MainCommandsTest, FileDialogOfSaveLeavesNoSettingsWarning)
{
    ScopedMainEngine scope(engine);
    main->Show();
    main->BuildCommandBars();
    main->GetStartPage()->SetHtml("<p>Strona</p>");
    test::GtkWarnings warnings;
    ASSERT_TRUE(warnings.Ready());
    bool shown = false;
    {
        test::ScopedRealDialogs real;
        // The dialog shown, met on its way in.
        struct Seen : wxModalDialogHook
        {
            wxFileDialog* dialog = nullptr;
            int Enter(wxDialog* entered) override
            {
                if (auto* files = dynamic_cast<wxFileDialog*>(entered))
                    dialog = files;
                return wxID_NONE;
            }
            void Exit(wxDialog*) override {}
        } seen;
        seen.Register();
        int ticks = 0;
        wxTimer watch;
        watch.Bind(wxEVT_TIMER,
                   [&](wxTimerEvent&)
                   {
                       if (seen.dialog && seen.dialog->IsModal() && ++ticks >= 10)
                       {
                           watch.Stop();
                           shown = seen.dialog->IsShown();
                           seen.dialog->EndModal(wxID_CANCEL);
                       }
                   });
        watch.Start(50);
        wxCommandEvent save(wxEVT_MENU, CmdSave);
        main->ProcessWindowEvent(save);
        watch.Stop();
        seen.Unregister();
    }
    EXPECT_TRUE(shown);
    wxYield();
    EXPECT_EQ(warnings.seen, std::vector<std::string>{});
}
