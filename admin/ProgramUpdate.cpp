/*
 * Compares the version published on the server with the running one and takes a newer package from
 * offer to installation. RunStartupUpdate drives the steps: CheckNewVersion asks the engine,
 * OfferUpdate yields a local file path, and the file's bytes are checked before InstallUpdate sees
 * them. Its result tells the caller whether to go on starting. OpenVersionSending uses the same
 * dialog class outside that path.
 */
#include "admin/ProgramUpdate.h"
#include "ProgramVersion.h"
#include "admin/security/TFVerUpdate.h"
#include "admin/security/UpdateInstaller.h"
#include "admin/security/UpdatePackage.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include <wx/file.h>
#include <wx/msgdlg.h>

namespace szk
{
const wxString ProgramIdentifier = "VEXON_K_1.2";
// The project's version, the one "O programie" shows.
const wxString ProgramVersionText = wxString::FromUTF8(SZK_PROGRAM_VERSION);

bool CheckNewVersion()
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<WERSJA_DANE PROGRAM=\"%s\" />", ProgramIdentifier)))
        return false;
    // Equal versions compare as 0 and give false, so a program that is up to date gets no offer.
    return CompareVersions(query.GetField("SYMBOL"), ProgramVersionText) > 0;
}

wxString OfferUpdate(wxWindow* parent)
{
    TFVerUpdate dialog(parent, wxID_ANY);
    // The mode is set before the version is loaded; OpenVersionSending leaves the dialog in its
    // default mode instead.
    dialog.SetMode(TFVerUpdate::Update);
    dialog.LoadVersion();
    return dialog.ShowModal() == wxID_OK ? dialog.GetLocalFilePath() : wxString();
}

bool RunStartupUpdate(wxWindow* parent, const wxString& installRoot)
{
    if (!CheckNewVersion())
        return true;
    const wxString path = OfferUpdate(parent);
    if (path.empty())
        return false;
    std::string bytes;
    {
        // The inner block closes the file before it is removed below, since Windows may refuse to
        // delete a file that is still open.
        wxFile file(path);
        if (file.IsOpened())
        {
            bytes.resize(static_cast<size_t>(file.Length()));
            // A short read is dropped whole, so the package check gets no bytes rather than a
            // truncated package.
            if (file.Read(bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
                bytes.clear();
        }
    }
    // The download is removed before its check, so no copy stays behind whichever way the update
    // ends.
    wxRemoveFile(path);
    UpdatePackage package;
    const UpdatePackageCheck check = ReadUpdatePackage(bytes, ProgramIdentifier, ProgramVersionText, package);
    wxString error;
    if (check != UpdatePackageCheck::Valid)
        error = UpdatePackageRefusal(check);
    else if (InstallUpdate(package, installRoot, error))
    {
        wxMessageBox(_(L"Zainstalowano wersję ") + package.version +
                         _(L".\nNowa wersja zostanie uruchomiona przy następnym starcie programu."),
                     _(L"Informacja"), wxOK | wxICON_INFORMATION, parent);
        return false;
    }
    // A package that fails keeps this version working.
    wxMessageBox(error + _(L"\nProgram nie został zaktualizowany."), _(L"Błąd"), wxOK | wxICON_WARNING,
                 parent);
    return true;
}

void OpenVersionSending(wxWindow* parent)
{
    TFVerUpdate dialog(parent, wxID_ANY);
    dialog.LoadVersion();
    dialog.ShowModal();
}
} // namespace szk
