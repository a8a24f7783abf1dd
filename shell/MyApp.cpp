#include "shell/MyApp.h"
#include "admin/security/UpdateInstaller.h"
#include "controls/TFDataZamkniecia.h"
#include "controls/TRichEditField.h"
#include "controls/TypedDateCheck.h"
#include "controls/WindowFit.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "core/EngineLibrary.h"
#include "core/ImageHandlers.h"
#include "core/LocalConfig.h"
#include "core/ProcessExit.h"
#include "core/ProgramAllocator.h"
#include "core/ProgramLanguage.h"
#include "core/ProgramRelocations.h"
#include "core/Reconnect.h"
#include "core/TSessionOperator.h"
#include "lists/TPImgDokumenty.h"
#include "shell/TFPrint.h"
#include "shell/TLogin.h"
#include "shell/TMain.h"
#include "shell/wxMyProgressDialog.h"
#include <clocale>
#include <cstring>
#include <gdk/gdk.h>
#include <langinfo.h>
#include <memory>
#include <pango/pangocairo.h>
#include <wx/config.h>
#include <wx/debug.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/xml/xml.h>

namespace szk
{
wxString CrashSafeCommand(const wxString& command)
{
    // The log-in, the database creation and the password change carry a
    // user name with a digest: only the command's name is shown.
    static const char* const withCredentials[] = {"SESJA_LOGIN", "BAZA_UTWORZ", "OPERATOR_HASLO_ZMIEN"};
    for (const char* name : withCredentials)
        if (command.Contains(name))
            return wxString("<") + name + " ... />";
    return HideCommandSecrets(command);
}

wxString BuildCrashMessage(const wxString& lastEngineCommand, long lastMenuId, const wxString& lastMenuLabel)
{
    wxString text = _(L"Wystąpił błąd krytyczny\n");
    text += "\n";
    text += _(L"Ostatnia wykonywana operacja: ") + CrashSafeCommand(lastEngineCommand) + "\n\n";
    if (lastMenuId != 0)
        text += _(L"Ostatnie wykonywane polecenie menu: ") +
                wxString::Format("%s (%d)", lastMenuLabel, static_cast<int>(lastMenuId)) + "\n\n";
    text += _(L"Działanie programu zostanie przerwane");
    return text;
}

bool MyApp::OnInit()
{
    // The loader is done with the program's relocation table.
    ReleaseProgramRelocations();
    // The font map set up now starts the font configuration's loading on a
    // thread of its own; the log-in dialog's first text would wait for it.
    pango_cairo_font_map_get_default();
    // An update installed beside this program runs from its next start.
    StartInstalledVersion(wxApp::argv);
    SetUpProgramAllocator();
    if (!wxApp::OnInit())
        return false;
    AddImageHandlers();
    if (!wxIsDebuggerRunning())
    {
        wxLog::SetLogLevel(wxLOG_Error);
        wxHandleFatalExceptions(true);
    }
    SetUpPolishLanguage();
    ReadLocalConfig();
    // The engine and the client libraries it needs load beside the windows'
    // start.
    PreloadEngineLibrary();

    WritesAllowed = true;
    wxFileSystem::AddHandler(new wxMemoryFSHandler);
    // The second library is optional: loaded only when its file is there.
    LoadSecondEngineLibrary();
    RegisterProgressDialog();
    RegisterDayClosingDateDialog();
    RegisterPrintoutViewer();
    InstallWindowFit();
    InstallTypedDateCheck();
    TPImgDokumenty::RegisterDocumentsPanel();

    // Read while the engine library loads; nothing above translates a text.
    AttachToolkitCatalogue();
    ListFontFamilies();
    std::unique_ptr<TLogin> login = std::make_unique<TLogin>(nullptr, wxID_ANY);
    LoadEngineLibrary();
    // The start's few reads are copied: a map would keep the whole file's
    // pages around them resident. The main window's work reads through it.
    EngineMapDatabaseFile(false);
    // The main window is built, hidden, as soon as the log-in dialog has been
    // painted, while the operator types: the toolkit's idle time does not
    // come while keys keep arriving.
    TMain* main = nullptr;
    const auto makeMain = [&main]
    {
        if (!main)
            main = new TMain(nullptr, wxID_ANY);
    };
    // Keys already typed are taken first: a log-in typed before the window
    // is made has it made while the engine checks the password.
    wxTimer buildMain;
    buildMain.Bind(wxEVT_TIMER,
                   [&buildMain, &makeMain](wxTimerEvent&)
                   {
                       if (gdk_events_pending())
                           buildMain.StartOnce(1);
                       else
                           makeMain();
                   });
    login->SetWorkWhileLoggingIn(makeMain);
    login->SetOpenWhileTyping(true);
    login->Bind(wxEVT_PAINT,
                [&main, &buildMain](wxPaintEvent& event)
                {
                    event.Skip();
                    if (!main && !buildMain.IsRunning())
                        buildMain.StartOnce(1);
                });
    int loggedIn = login->ShowLogin();
    buildMain.Stop();
    makeMain();
    login->SetWorkWhileLoggingIn(nullptr);
    SetTopWindow(main);
    // A session refused after the log-in (an operator without rights, a
    // password change not made) goes back to the log-in dialog.
    while (loggedIn == 1 && !main->InitAfterLogin(*login))
        loggedIn = login->ShowLogin();
    if (loggedIn != 1)
    {
        main->SetCloseMode(2);
        main->Destroy();
        return false;
    }
    main->ShowAfterLogin();
    // The libraries of the start are loaded and every call bound.
    ReleaseProgramSymbolTables();
    EngineMapDatabaseFile(true);
    KeepFreedMemory();
    ReadLibraryCatalogue();
    return true;
}

int MyApp::OnExit()
{
    ReconnectWaitSeconds = -1;
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    EngineExecute(wxString("<BAZA_ZAMKNIJ/>"), answer, text, true);
    delete wxConfigBase::Set(nullptr);
    UnloadRichTextLibrary();
    return 0;
}

void MyApp::OnFatalException()
{
    wxMessageBox(BuildCrashMessage(GetLastEngineCommand(), LastMenuCommandId, LastMenuCommandLabel), "Vexon",
                 wxOK);
    EndProcess(3);
}
} // namespace szk
