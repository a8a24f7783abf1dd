/*
 * Logs an operator in: for the first time, again, or as a second operator for a control log-in.
 * The three Show methods set the mode and run the dialog; OK or Return leads to TryLogin, which in
 * the first mode opens, and if needed creates, the chosen database before sending the log-in
 * command. A failed attempt leaves the dialog open for another. Two commands can be sent ahead
 * with FetchAhead: the opening of a lone database while the user types, and the log-in itself
 * while workWhileLoggingIn runs. Success ends the dialog with 1, cancelling with 0.
 */
#include "shell/TLogin.h"
#include "core/CommandText.h"
#include "core/DatabaseStartup.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "core/EngineLibrary.h"
#include "core/Reconnect.h"
#include "core/TSessionOperator.h"
#include "shell/TFFirstAdmin.h"
#include <memory>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

namespace szk
{
// Not a valid date until the first successful log-in; each later one, a control log-in included,
// sets it anew.
wxDateTime SessionLoginTime;

// The six values fill the placeholders in order, so attributes and arguments have to be changed
// together. The second value is the password's digest, not the password.
wxString FormatLoginCommand(const wxString& user, const wxString& passwordDigest, const wxString& controller,
                            const wxString& mac, const wxString& ip, const wxString& computer)
{
    return FormatCommand("<SESJA_LOGIN USER_NAME=\"%s\" HASLO=\"%s\" KONTROLER=\"%s\" NUMER_MAC=\"%s\" "
                         "NUMER_IP_WEWN=\"%s\" KOMP_NAZWA=\"%s\" />",
                         user, passwordDigest, controller, mac, ip, computer);
}

// Any image type: the picture shipped is a PNG, so no JPEG is decoded at start.
const char* const LoginPicturePath = "pics/login.jpg";
const char* const LastUserNameKey = "/ustawienia/ostatni_uzytkownik";

namespace
{
namespace SZK_LOCAL
{
// A database file that is missing or empty has to be created first.
bool DatabaseMissing(const DatabaseEntry& entry)
{
    // A server database: the engine answers whether it holds the schema.
    if (!entry.server.empty())
    {
        // The server must accept the opening before it can be asked about the schema. Without an
        // adapter or an accepted opening the database does not count as missing, so no creation is
        // offered for a server that merely cannot be reached.
        DllCom* adapter = MainEngineAdapter;
        if (!adapter || !adapter->CallCommand(adapter->GetDeclaration() + BuildOpenDatabaseCommand())
                             .Contains("<STATUS>OK</STATUS>"))
            return false; // the opening itself shows why
        // The missing schema is recognised by the wording of the answer, so this text has to match
        // the engine's message.
        const wxString answer = adapter->CallCommand(adapter->GetDeclaration() + "<PING/>");
        return answer.Contains(_(L"Baza danych nie została utworzona"));
    }
    // An empty file counts as missing too, because it holds no schema yet.
    const wxFileName file(entry.file);
    return !file.FileExists() || file.GetSize() == 0;
}
} // namespace SZK_LOCAL
} // namespace

TLogin::TLogin(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
               long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_(L"Logowanie do systemu"));
    auto* top = new wxBoxSizer(wxVERTICAL);

    // The picture heads the dialog only when its file is there.
    wxImage picture;
    if (wxFileName::FileExists(LoginPicturePath))
    {
        // A picture that cannot be read raises no message; picture then stays invalid and the
        // dialog is built without it.
        wxLogNull quiet;
        picture.LoadFile(LoginPicturePath, wxBITMAP_TYPE_ANY);
    }
    if (picture.IsOk())
    {
        const wxBitmap bitmap(picture.Rescale(300, 50, wxIMAGE_QUALITY_HIGH));
        top->Add(new wxStaticBitmap(this, wxID_ANY, bitmap, wxDefaultPosition, wxSize(300, 50)), 0, wxALL, 0);
        top->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND, 0);
    }

    auto* grid = new wxFlexGridSizer(3, 2, 5, 5);
    const int label = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL;
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Nazwa użytkownika")), 0, label, 5);
    userField = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(150, -1));
    grid->Add(userField, 0, wxALIGN_CENTER_VERTICAL, 0);
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Hasło")), 0, label, 5);
    passwordField =
        new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(150, -1), wxTE_PASSWORD);
    grid->Add(passwordField, 0, wxALIGN_CENTER_VERTICAL, 0);
    databaseLabel = new wxStaticText(this, wxID_ANY, _(L"Baza danych"));
    grid->Add(databaseLabel, 0, label, 5);
    databaseChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(150, -1));
    grid->Add(databaseChoice, 0, wxALIGN_CENTER_VERTICAL, 0);
    top->Add(grid, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, _(L"OK"));
    buttons->Add(ok, 0, wxALL, 10);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 10);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    ok->SetDefault();

    SetSizerAndFit(top);
    Centre(wxBOTH);

    Bind(wxEVT_BUTTON, &TLogin::OnOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &TLogin::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &TLogin::OnCloseBox, this);
    Bind(wxEVT_CHAR_HOOK, &TLogin::OnCharHook, this);
    SetEscapeId(wxID_CANCEL);
    // No button id accepts the dialog by itself: it ends with 1 through TryLogin alone, after the
    // engine has accepted the log-in.
    SetAffirmativeId(wxID_NONE);
}

// The choice is filled in the order of entries, so the selected index is also the index into
// entries; OpenChosenDatabase relies on this. An empty list leaves nothing selected, and the
// opening then fails.
void TLogin::FillDatabaseList(const wxString& configFile)
{
    entries = ReadDatabaseEntries(configFile);
    databaseChoice->Clear();
    for (const DatabaseEntry& entry : entries)
        databaseChoice->Append(entry.description);
    if (!entries.empty())
        databaseChoice->SetSelection(0);
}

// Shows or hides the database row, offers a user name and runs the dialog. Returns 1 for a
// completed log-in and 0 otherwise.
int TLogin::ShowInMode(int newMode, bool withDatabase)
{
    mode = newMode;
    databaseLabel->Show(withDatabase);
    databaseChoice->Show(withDatabase);
    // The size the first layout fixed as the least would keep the hidden
    // row's band: the dialog fits what is shown now.
    SetMinSize(wxDefaultSize);
    GetSizer()->SetSizeHints(this);
    Layout();
    // The operator who logged in last on this computer is offered again
    // (not in a control log-in, which is made as another operator).
    wxConfigBase* config = wxConfigBase::Get(false);
    if (mode != ModeControl && config && userField->IsEmpty())
        userField->SetValue(config->Read(LastUserNameKey, wxString()));
    // The cursor goes to the first field still to be filled: with a name already there, straight
    // to the password.
    if (userField->IsEmpty())
        userField->SetFocus();
    else
        passwordField->SetFocus();
    return ShowModal() == 1 ? 1 : 0;
}

int TLogin::ShowLogin()
{
    // The list has to be filled first, as OpenLoneDatabaseAhead looks at entries.
    FillDatabaseList();
    if (openWhileTyping)
        OpenLoneDatabaseAhead();
    return ShowInMode(ModeFirst, true);
}

// Sends the opening command early so that its answer may be ready when the user presses OK. The
// size test stands first because the later ones read entries[0]. With the server part empty,
// DatabaseMissing looks only at the file and sends nothing to the engine.
void TLogin::OpenLoneDatabaseAhead()
{
    // Only where nothing is to be chosen or created first: one file, there.
    if (entries.size() != 1 || !entries[0].server.empty() || SZK_LOCAL::DatabaseMissing(entries[0]) ||
        !WritesAllowed || !MainEngineAdapter)
        return;
    // The entry is made current before the command is built, since BuildOpenDatabaseCommand takes
    // no entry of its own.
    UseDatabaseEntry(entries[0]);
    MainEngineAdapter->FetchAhead(BuildOpenDatabaseCommand());
}

int TLogin::ShowRelogin()
{
    return ShowInMode(ModeAgain, false);
}

int TLogin::ShowControlLogin()
{
    return ShowInMode(ModeControl, false);
}

wxString TLogin::BuildLoginCommand(const wxString& user, const wxString& passwordDigest,
                                   const wxString& controller)
{
    return FormatLoginCommand(user, passwordDigest, controller, macAddress, ipAddress, computerName);
}

// Makes the chosen entry current, creates its database if it is missing, and opens it. False when
// nothing is chosen, the administrator dialog is cancelled or a command fails.
bool TLogin::OpenChosenDatabase()
{
    const int chosen = databaseChoice->GetSelection();
    if (chosen < 0 || chosen >= static_cast<int>(entries.size()))
        return false;
    const DatabaseEntry& entry = entries[chosen];
    // Comes before DatabaseMissing, which for a server entry already sends the opening command.
    UseDatabaseEntry(entry);

    if (SZK_LOCAL::DatabaseMissing(entry))
    {
        // First start on this database: it is created with its first administrator.
        TFFirstAdmin first(this, wxID_ANY);
        first.SetDatabase(entry.description);
        first.SetUserName(userField->GetValue());
        if (first.ShowModal() != wxID_OK)
            return false;
        const wxString create =
            FormatCommand("<BAZA_UTWORZ PLIK_BAZY=\"%s\" SERWER=\"%s\" PORT=\"%s\"%s ADMIN_USER=\"%s\" "
                          "ADMIN_HASLO=\"%s\" />",
                          entry.file, entry.server, entry.port, XmlFragment{ServerCredentials()},
                          first.GetUserName(), EngineMd5Digest(first.GetPassword()));
        // The opening goes first and the creation is sent only if it succeeds.
        if (!EngineExecuteWrite(BuildOpenDatabaseCommand()) || !EngineExecuteWrite(create))
            return false;
        // TryLogin reads these fields afterwards, so the new administrator is logged in at once
        // without typing the name and password again.
        userField->SetValue(first.GetUserName());
        passwordField->SetValue(first.GetPassword());
    }
    // Cleared so that values from an earlier opening are not sent with the next log-in command.
    macAddress.clear();
    ipAddress.clear();
    computerName.clear();
    return OpenDatabase(&macAddress, &ipAddress, &computerName);
}

// Runs one whole attempt from the current fields and returns whether the operator is logged in. A
// re-login and a control log-in skip the choice of database and work on the one already in use.
bool TLogin::TryLogin()
{
    if (mode == ModeFirst && !OpenChosenDatabase())
        return false;
    if (LocalSettings.createDatabase != 0 &&
        !EngineExecuteWrite(FormatCommand("<BAZA_UTWORZ PLIK_BAZY=\"%s\" SERWER=\"%s\" PORT=\"%s\"%s />",
                                          LocalSettings.dbFile, LocalSettings.dbServer, LocalSettings.dbPort,
                                          XmlFragment{ServerCredentials()})))
        return false;

    const wxString digest = EngineMd5Digest(passwordField->GetValue());
    // A control log-in names the operator of the running session as the controller; the other
    // modes send an empty value.
    const wxString controller = mode == ModeControl ? SessionOperator.userName : wxString();
    userName = userField->GetValue();
    // Built once and used both for FetchAhead and for EngineExecute below, so the answer fetched
    // ahead belongs to the very command that asks for it.
    const wxString command = BuildLoginCommand(userName, digest, controller);
    if (workWhileLoggingIn && MainEngineAdapter)
    {
        // Its answer is read below as if sent there.
        MainEngineAdapter->FetchAhead(command);
        workWhileLoggingIn();
    }
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    if (EngineExecute(command, answer, text, true))
    {
        sessionAnswer = text;
        SessionLoginTime = wxDateTime::Now();
        // A control log-in is not remembered, so the name offered at the next start stays that of
        // the regular operator.
        if (wxConfigBase* config = wxConfigBase::Get(false); config && mode != ModeControl)
        {
            config->Write(LastUserNameKey, userName);
            config->Flush();
        }
        // EndModal may be called only on a dialog shown modally; a direct call of TryLogin just
        // gets true back.
        if (IsModal())
            EndModal(1);
        return true;
    }
    // The first log-in closes the database it opened, as the next attempt may choose another. In
    // the other modes the database belongs to the running session and stays open.
    if (mode == ModeFirst)
        EngineExecuteWrite("<BAZA_ZAMKNIJ/>");
    return false;
}

void TLogin::OnOk(wxCommandEvent&)
{
    TryLogin();
}

void TLogin::OnCharHook(wxKeyEvent& event)
{
    // Return in the name or password field logs in at once: left to the
    // toolkit, it would first show the default button pressed for a quarter
    // of a second.
    const int key = event.GetKeyCode();
    const wxObject* from = event.GetEventObject();
    // Return with a modifier, or pressed elsewhere such as on the cancel button, is left to the
    // toolkit.
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers() &&
        (from == userField || from == passwordField))
    {
        TryLogin();
        return;
    }
    // Without this the dialog would swallow the remaining keys, and typing in the fields would
    // stop working.
    event.Skip();
}

void TLogin::OnCancel(wxCommandEvent&)
{
    if (IsModal())
        EndModal(0);
    else
        Hide();
}

// The close box gives the same result as the cancel button: 0 from a modal dialog, otherwise the
// window is just hidden and not destroyed.
void TLogin::OnCloseBox(wxCloseEvent&)
{
    if (IsModal())
        EndModal(0);
    else
        Hide();
}
} // namespace szk
