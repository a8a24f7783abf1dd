#include "admin/server/ServerToolRegistration.h"

#include "admin/ProgramUpdate.h"
#include "admin/server/TFKonsola.h"
#include "admin/server/TFLog.h"
#include "admin/server/TFLogOperPrzeglad.h"
#include "admin/server/TFSerwerAktywnosc.h"
#include "admin/server/TFSqlDirect.h"
#include "admin/server/TMonitoringZadan.h"
#include "core/CommandRegistry.h"
#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/ProgramTempFolder.h"
#include "core/TEngineQuery.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

namespace szk
{
namespace
{
// "Debugowanie SQL": the engine's SQL log switched over after the question;
// the engine says which way.
void ToggleSqlDebugging(wxWindow* parent)
{
    if (wxMessageBox(_(L"Czy przełączyć rejestrację zapytań SQL?"), _(L"Pytanie"), wxYES_NO | wxICON_QUESTION,
                     parent) != wxYES)
        return;
    TEngineQuery query;
    query.ExecuteWrite("<DEBUG_SQL/>");
}

// "Wyślij plik": a file the operator chooses, kept under its name in the
// server's file folder.
void SendFileToServer(wxWindow* parent)
{
    wxFileDialog dialog(parent, _(L"Wybierz plik do wysłania"), wxString(), wxString(),
                        _(L"Wszystkie pliki (*.*)|*.*"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString path = dialog.GetPath();
    TEngineQuery query;
    query.ExecuteWrite(FormatCommand("<PLIK AKCJA=\"ODBIERZ\" PLIK_KLIENT=\"%s\" PLIK_SERWER=\"%s\" />", path,
                                     wxFileName(path).GetFullName()));
}

// "Pobierz plik": a file of the server's folder by its name, received into
// a file of the program's own and kept where the operator says.
void FetchFileFromServer(wxWindow* parent)
{
    const wxString name =
        wxGetTextFromUser(_(L"Podaj nazwę pliku"), _(L"Pobranie pliku"), wxString(), parent);
    if (name.empty())
        return;
    wxString slashed = name;
    slashed.Replace("\\", "/");
    const wxString shortName = wxFileName(slashed, wxPATH_UNIX).GetFullName();
    const wxString received = ProgramTempFile("plik", wxFileName(shortName).GetExt());
    if (received.empty())
        return;
    TEngineQuery query;
    if (!query.ExecuteWrite(
            FormatCommand("<PLIK AKCJA=\"WYSLIJ\" PLIK_KLIENT=\"%s\" PLIK_SERWER=\"%s\" />", received, name)))
    {
        wxRemoveFile(received);
        return;
    }
    wxFileDialog save(parent, _(L"Zapisz pobrany plik"), wxString(), shortName,
                      _(L"Wszystkie pliki (*.*)|*.*"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (save.ShowModal() == wxID_OK && !wxCopyFile(received, save.GetPath()))
        wxMessageBox(_(L"Nie można zapisać pliku ") + save.GetPath(), _(L"Błąd"), wxOK | wxICON_EXCLAMATION,
                     parent);
    wxRemoveFile(received);
}

// "Aktualizuj serwer": a version package sent earlier by "Wyślij plik",
// named here, published by the engine as the program version the
// workstations are offered; the engine says which version it published.
void RequestServerUpdate(wxWindow* parent)
{
    const wxString name =
        wxGetTextFromUser(_(L"Podaj nazwę pliku"), _(L"Pobranie pliku"), wxString(), parent);
    if (name.empty())
        return;
    TEngineQuery query;
    query.ExecuteWrite(
        FormatCommand("<SERWER_AKTUALIZUJ PLIK=\"%s\" PROGRAM=\"%s\" />", name, ProgramIdentifier));
}
} // namespace

void RegisterServerToolCommands(CommandRegistry& registry)
{
    using Host = MainWindowHost;
    static const struct
    {
        CommandId id;
        void (*run)(Host& host);
    } cases[] = {
        {TreeAdminSqlQuery, [](Host& host) { ShowSqlDirect(host.GetHostWindow()); }},
        {TreeAdminRemoteConsole, [](Host& host) { ShowServerConsole(host.GetHostWindow()); }},
        {TreeAdminServerActivity, [](Host& host) { ShowServerOperationsLog(host.GetHostWindow()); }},
        {TreeAdminActiveOperations, [](Host& host) { ShowServerActiveOperations(host.GetHostWindow()); }},
        {TreeAdminConnectionList, [](Host& host) { ShowServerConnections(host.GetHostWindow()); }},
        {TreeAdminOperationsLog, [](Host& host) { ShowOperationsLogReview(host.GetHostWindow()); }},
        {TreeAdminTaskMonitoring, [](Host& host) { ShowTaskMonitoring(host.GetHostWindow()); }},
        {TreeAdminStructureUpdate, [](Host& host) { RunStructureUpdate(host.GetHostWindow()); }},
        {TreeAdminSqlDebug, [](Host& host) { ToggleSqlDebugging(host.GetHostWindow()); }},
        {TreeAdminSendFile, [](Host& host) { SendFileToServer(host.GetHostWindow()); }},
        {TreeAdminFetchFile, [](Host& host) { FetchFileFromServer(host.GetHostWindow()); }},
        {TreeAdminServerUpdate, [](Host& host) { RequestServerUpdate(host.GetHostWindow()); }},
    };
    for (const auto& row : cases)
        registry.SetSideTreeCase(row.id, row.run);
}
} // namespace szk
