/*
 * Runs one dialog in two modes. In sending mode the typed version and the chosen file are checked
 * as an update package, the file is transferred to the server, and the version record is then set
 * to name it. In update mode LoadVersion fills the locked fields from that record, and Ok fetches
 * the named file into a temporary one, whose path the caller gets from GetLocalFilePath. SetMode
 * has to come before LoadVersion, which fills the fields in update mode only.
 */
#include "admin/security/TFVerUpdate.h"
#include "admin/ProgramUpdate.h"
#include "admin/security/UpdatePackage.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include <wx/button.h>
#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
constexpr int ChooseId = 3;
const wxString ServerFolder = wxT("WERSJE\\");
// A package is read into memory whole, so its size is bounded; a file of exactly 268435456 bytes
// is still accepted.
constexpr wxFileOffset MaxPackageBytes = 256 * 1024 * 1024;

void ShowError(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_WARNING, parent);
}

// The contents replace whatever was in bytes and may be used only when the result is true, since a
// short read counts as a failure. A missing path is turned down before Open, which would log an
// error of its own.
bool ReadPackageFile(const wxString& path, std::string& bytes)
{
    wxFile file;
    if (!wxFileName::FileExists(path) || !file.Open(path) || file.Length() > MaxPackageBytes)
        return false;
    bytes.resize(static_cast<size_t>(file.Length()));
    return file.Read(bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}
} // namespace

TFVerUpdate::TFVerUpdate(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_(L"Nowa wersja programu"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(3, 2, 5, 5);
    const int label = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL;
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Obecna wersja programu")), 0, label, 0);
    currentVersion = new wxStaticText(this, wxID_ANY, wxT("__________________"));
    wxFont bold = currentVersion->GetFont();
    bold.SetPointSize(8);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    currentVersion->SetFont(bold);
    grid->Add(currentVersion, 0, wxALIGN_CENTER_VERTICAL, 0);
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Nowa wersja")), 0, label, 0);
    versionField = new wxTextCtrl(this, wxID_ANY);
    grid->Add(versionField, 0, wxEXPAND, 0);
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Plik wersji")), 0, label, 0);
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    fileField = new wxTextCtrl(this, wxID_ANY);
    fileField->SetMinSize(wxSize(200, -1));
    fileRow->Add(fileField, 1, wxALIGN_CENTER_VERTICAL, 0);
    chooseButton = new wxButton(this, ChooseId, _(L"Wybierz"));
    fileRow->Add(chooseButton, 0, wxLEFT | wxRIGHT, 10);
    grid->Add(fileRow, 0, wxEXPAND, 0);
    top->Add(grid, 0, wxALL, 10);

    offerBox = new wxStaticBoxSizer(wxVERTICAL, this, wxString());
    // Controls inside a wxStaticBoxSizer take its static box as their parent, not the dialog.
    offerBox->Add(
        new wxStaticText(offerBox->GetStaticBox(), wxID_ANY,
                         _(L"Dostępna jest nowa wersja programu. \nPo wybraniu klawisza < Ok > zostanie "
                           L"przeprowadzona aktualizacja. \nPo wybraniu klawisza < Anuluj > bieżąca "
                           L"sesja programu zostanie przerwana.")),
        0, wxALL, 5);
    top->Add(offerBox, 0, wxALL | wxEXPAND, 10);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 5);
    SetSizer(top);
    // SetMode works on the sizer and the controls made above, so it has to follow SetSizer, and it
    // sets the size that Centre then uses.
    SetMode(Sending);
    Centre(wxBOTH);
    Bind(wxEVT_BUTTON, &TFVerUpdate::OnOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &TFVerUpdate::ChooseFile, this, ChooseId);
}

void TFVerUpdate::SetMode(int value)
{
    mode = value;
    const bool update = mode == Update;
    // Hiding the box through the sizer also gives up its space, so sending mode has no gap above
    // the buttons.
    GetSizer()->Show(offerBox, update, true);
    chooseButton->Show(!update);
    versionField->Enable(!update);
    fileField->Enable(!update);
    Layout();
    Fit();
    // The offer box changes the height needed, so the fitted size of the mode becomes the smallest
    // one allowed.
    SetMinSize(GetSize());
}

bool TFVerUpdate::LoadVersion()
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<WERSJA_DANE PROGRAM=\"%s\" />", ProgramIdentifier)))
        return false;
    // The current version comes from the running program, not from the server's record, which
    // supplies only the new version and its file.
    currentVersion->SetLabel(ProgramVersionText);
    if (mode == Update)
    {
        versionField->ChangeValue(query.GetField("SYMBOL"));
        fileField->ChangeValue(query.GetField("PLIK"));
    }
    Layout();
    Fit();
    return true;
}

void TFVerUpdate::ChooseFile(wxCommandEvent&)
{
    wxFileDialog dialog(this, _(L"Wybierz plik do wysłania"), wxString(), wxString(),
                        _(L"Wszystkie pliki (*.*)|*.*"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK)
        fileField->ChangeValue(dialog.GetPath());
}

// The checks run from cheap to costly, and the first failure shows its message and stops, so the
// operator sees one error at a time.
bool TFVerUpdate::ValidateUpload()
{
    if (versionField->GetValue().empty())
    {
        ShowError(this, _(L"Wprowadź oznaczenie wersji"));
        return false;
    }
    if (fileField->GetValue().empty())
    {
        ShowError(this, _(L"Wprowadź nazwę pliku wersji"));
        return false;
    }
    // Only a package signed for this program, of the version typed, is sent.
    std::string bytes;
    if (!ReadPackageFile(fileField->GetValue(), bytes))
    {
        ShowError(this, _(L"Nie można odczytać pliku ") + fileField->GetValue());
        return false;
    }
    UpdatePackage package;
    UpdatePackageCheck check = ReadUpdatePackage(bytes, ProgramIdentifier, wxT("0"), package);
    // The version inside the package is compared only once the package is valid. The comparison is
    // by text: with 2.5 typed, a package holding 2.50 is refused and the message names 2.50.
    if (check == UpdatePackageCheck::Valid && package.version != versionField->GetValue())
    {
        ShowError(this, _(L"Plik zawiera wersję ") + package.version);
        return false;
    }
    if (check != UpdatePackageCheck::Valid)
    {
        ShowError(this, UpdatePackageRefusal(check));
        return false;
    }
    return true;
}

bool TFVerUpdate::Send()
{
    if (!ValidateUpload())
        return false;
    const wxString path = fileField->GetValue();
    // Only the bare name goes into the record: a file picked as C:\out\new.pkg is stored as
    // WERSJE\new.pkg and recorded as new.pkg. Download puts the folder in front again, so both
    // have to use the same one.
    const wxString name = wxFileName(path).GetFullName();
    TEngineQuery query;
    // AKCJA is named as the server sees it: ODBIERZ brings a file to the server and WYSLIJ in
    // Download sends one out. The file goes first, so the record is never pointed at a package
    // whose transfer failed.
    if (!query.ExecuteWrite(FormatCommand("<PLIK AKCJA=\"ODBIERZ\" PLIK_KLIENT=\"%s\" PLIK_SERWER=\"%s\" />",
                                          path, ServerFolder + name)))
        return false;
    return query.ExecuteWrite(FormatCommand("<WERSJA_USTAW PROGRAM=\"%s\" SYMBOL=\"%s\" PLIK=\"%s\"/>",
                                            ProgramIdentifier, versionField->GetValue(), name));
}

bool TFVerUpdate::Download()
{
    // The engine writes only into a file made for it in the temporary folder.
    const wxString target = wxFileName::CreateTempFileName(wxT("szk-wersja"));
    if (target.empty())
        return false;
    TEngineQuery query;
    if (!query.ExecuteWrite(FormatCommand("<PLIK AKCJA=\"WYSLIJ\" PLIK_KLIENT=\"%s\" PLIK_SERWER=\"%s\" />",
                                          target, ServerFolder + fileField->GetValue())))
    {
        // CreateTempFileName has already created the file, so a failed transfer has to remove it.
        wxRemoveFile(target);
        return false;
    }
    // Set only after a complete transfer, so an empty path means that nothing was downloaded. The
    // file is left for the caller to use and delete.
    localFile = target;
    return true;
}

void TFVerUpdate::OnOk(wxCommandEvent&)
{
    // On failure the dialog stays open with its fields intact, so Ok can be pressed again.
    if (mode == Update ? Download() : Send())
        EndDialogWith(*this, wxID_OK);
}
} // namespace szk
