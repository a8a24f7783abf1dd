/*
 * Connects the shell's menu and side-tree commands to the code that runs them.
 * RegisterShellCommands sets two hooks, then fills the registry; no command runs at that point.
 * When one is chosen, its handler gets the MainWindowHost and either casts it to the TMainFrame or
 * TMain it needs or works through the host's own interface. The two static tables pair a command
 * id with its target, so a plain new command takes one row.
 */
#include "shell/ShellCommands.h"
#include "commands/TTree_menu.h"
#include "core/CommandRegistry.h"
#include "core/HtmlPreviewHook.h"
#include "core/TemplatesChangedHook.h"
#include "shell/StartupSequence.h"
#include "shell/TFOprogramie.h"
#include "shell/TFPrintZasw.h"
#include "shell/THtmlPrzeglad.h"
#include "shell/TMain.h"
#include "shell/TodaysNotices.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The frame's command run on the main window that hosts it.
template <typename Frame> CommandRegistry::Handler On(void (Frame::*command)())
{
    // The member pointer is captured by value, so the handler outlives the table row it came from.
    // A host that is not a Frame gives a null cast, and the command does nothing.
    return [command](MainWindowHost& host)
    {
        if (auto* frame = dynamic_cast<Frame*>(&host))
            (frame->*command)();
    };
}

void ShowAbout(TMain& main)
{
    TFOprogramie about(&main, wxID_ANY);
    about.ShowModal();
}

void PreviewHtml(wxWindow* parent, const wxString& html)
{
    THtmlPrzeglad preview(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                          wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);
    preview.HideEditButton();
    preview.SetHtml(html);
    preview.ShowModal();
}

// Every main window's side tree shows the session's template list again.
void ShowChangedTemplates()
{
    // Goes through the toolkit's list of top-level windows, since several main windows can be open
    // at once; dialogs and windows without a side tree are passed over.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* main = dynamic_cast<TMain*>(window); main && main->GetSideTree())
            main->GetSideTree()->RebuildBranch();
}

void CloseDay(TMain& main)
{
    // False covers both a cancelled and a failed closing, so the window is refreshed only after
    // the day was really closed.
    if (!CloseDayOnCommand(&main))
        return;
    main.UpdateStatusBar();
    main.ShowStartPageAgain();
}
} // namespace SZK_LOCAL
} // namespace

void RegisterShellCommands(CommandRegistry& registry)
{
    HtmlPreviewHook().Set(&SZK_LOCAL::PreviewHtml);
    TemplatesChangedHook().Set(&SZK_LOCAL::ShowChangedTemplates);
    static const struct
    {
        CommandId id;
        void (TMainFrame::*command)();
    } frameCommands[] = {
        {CmdNewWindow, &TMainFrame::NewWindow},
        {CmdCloneWindow, &TMainFrame::CloneWindow},
        {CmdCloseWindow, &TMainFrame::ClosePageWindow},
        {CmdPrint, &TMainFrame::PrintPage},
        {CmdSave, &TMainFrame::SavePage},
        {CmdOpenInEditor, &TMainFrame::OpenPageInEditor},
        {CmdOpenInSpreadsheet, &TMainFrame::OpenPageInSpreadsheet},
        {CmdQuit, &TMainFrame::Quit},
        {CmdCopy, &TMainFrame::CopySelection},
        {CmdCopyAll, &TMainFrame::CopyAll},
        {CmdSelectAll, &TMainFrame::SelectAllText},
        {CmdSelectWord, &TMainFrame::SelectWordText},
        {CmdSelectLine, &TMainFrame::SelectLineText},
        {CmdRelogin, &TMainFrame::Relogin},
    };
    for (const auto& row : frameCommands)
        registry.SetMenuHandler(row.id, SZK_LOCAL::On(row.command));
    // Registered apart from the table because it takes a second function, which asks the host for
    // administrator rights.
    registry.SetMenuHandler(CmdControlLogin, SZK_LOCAL::On(&TMainFrame::ControlLogin),
                            [](MainWindowHost& host) { return host.RequireAdministrator(true); });

    static const struct
    {
        CommandId id;
        void (*command)(TMain& main);
    } mainCommands[] = {
        {CmdBack, [](TMain& main) { main.GoBack(); }},
        {CmdAbout, &SZK_LOCAL::ShowAbout},
        {CmdDayClosing, &SZK_LOCAL::CloseDay},
        {CmdHelp, [](TMain& main) { main.ShowTemplateHelp(); }},
    };
    // Lambdas without captures convert to plain function pointers, which lets them share the table
    // with named functions. The pointer is copied into each handler, as the loop's row is gone
    // when the command runs.
    for (const auto& row : mainCommands)
        registry.SetMenuHandler(row.id,
                                [command = row.command](MainWindowHost& host)
                                {
                                    if (auto* main = dynamic_cast<TMain*>(&host))
                                        command(*main);
                                });
    // "Zaświadczenia/.../Wydanie" of the pupil whose page is shown.
    for (CommandId certificate :
         {TreePupilCertificateWku, TreePupilCertificateOrdinary, TreePupilCertificateZus})
        registry.SetSideTreeCase(certificate,
                                 [certificate](MainWindowHost& host)
                                 {
                                     // The client is read from the host when the command runs, not
                                     // at registration, so it follows the page then shown.
                                     TFPrintZasw::ShowCertificate(
                                         host.GetHostWindow(), certificate,
                                         host.GetCurrentRecord(CurrentRecord::Client));
                                 });
    // "Wyświetl aktualne": the reminders due now, as at log-in.
    registry.SetSideTreeCase(TreeReminderDueNow,
                             [](MainWindowHost& host) { ShowTodaysNotices(host.GetHostWindow()); });
}
} // namespace szk
