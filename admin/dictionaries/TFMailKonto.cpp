/*
 * Builds and runs the dialog for one mail account, from its controls to the commands sent to the
 * engine. After a read, AfterLoad keeps three things for later: whether a password is stored, the
 * change counter, and the log-in fields as they stood. Save and Test both pass through Validate
 * first, and Validate compares the log-in fields with that snapshot. A recordId of zero means a
 * new account, which is inserted; otherwise an update goes out with the counter. Insert, update
 * and test take their attributes from GetRecordAttributes, so a change there reaches all three.
 */
#include "admin/dictionaries/TFMailKonto.h"

#include "controls/FormWalkers.h"
#include "controls/TRichEditField.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/TextHelpers.h"
#include "forms/ConflictReload.h"
#include "lists/TPanelOkCancel.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int TestButtonId = 10001;

// One captioned text box: name becomes the window name by which GetField finds it, and most is the
// longest text it accepts, in characters.
struct TextField
{
    const char* name;
    const wchar_t* caption;
    int most;
};

constexpr TextField Server[] = {{"ADRES_SERWERA", L"Adres ", 100}};
constexpr TextField Sender[] = {{"ADRES_E_MAIL", L"Adres e-mail", 100}, {"NAZWA_KONTA", L"Nazwa konta", 255}};
constexpr TextField Copies[] = {{"DO_WIADOMOSCI", L"Do wiadomości - adresaci", 1000},
                                {"DO_WIADOMOSCI_UKRYTE", L"Do wiadomości - adresaci ukryci", 1000}};
} // namespace SZK_LOCAL
} // namespace

TFMailKonto::TFMailKonto(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
    : IDialog(parent, id, title, pos, size, style)
{
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->AddGrowableCol(1);
    const auto caption = [&](const wxString& text)
    { grid->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL); };
    const auto text = [&](const SZK_LOCAL::TextField& f)
    {
        caption(wxGetTranslation(f.caption));
        auto* field = new wxXmlTextCtrl(this, wxID_ANY);
        field->SetName(f.name);
        field->SetMaxLength(f.most);
        field->SetMinSize(wxSize(300, -1));
        grid->Add(field, 1, wxEXPAND);
    };
    // The grid has two columns, so the spacer fills the cell beside the heading and the next
    // caption starts a new row.
    const auto section = [&](const wxString& title)
    {
        grid->Add(new wxStaticText(this, wxID_ANY, title), 0, wxTOP, 5);
        grid->AddSpacer(0);
    };
    for (const auto& f : SZK_LOCAL::Sender)
        text(f);
    section(_("Serwer poczty wychodzącej"));
    text(SZK_LOCAL::Server[0]);
    caption(_("Port"));
    // Five digits: every port 1 to 65535.
    port = new wxXmlMaskedTextCtrl(this, wxID_ANY, "#####");
    port->SetName("PORT");
    port->SetMinSize(wxSize(80, -1));
    grid->Add(port, 0);
    caption(_("Szyfrowanie"));
    security = new wxXmlComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(130, -1), 0,
                                 nullptr, wxCB_READONLY);
    security->SetName("SZYFROWANIE");
    grid->Add(security, 0);
    text({"UZYTKOWNIK", L"Użytkownik", 100});
    caption(_("Hasło"));
    // This box gets no window name, unlike the other inputs; GetRecordAttributes adds its text to
    // the command itself.
    password = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);
    password->SetMaxLength(100);
    password->SetMinSize(wxSize(300, -1));
    grid->Add(password, 1, wxEXPAND);
    grid->AddSpacer(0);
    passwordState = new wxStaticText(this, wxID_ANY, _("Hasło nie jest zapisane"));
    grid->Add(passwordState, 0);
    section(_("Dodatkowe ustawienia"));
    for (const auto& f : SZK_LOCAL::Copies)
        text(f);
    grid->AddSpacer(0);
    grid->Add(new wxButton(this, SZK_LOCAL::TestButtonId, _("Test")), 0);

    signature = new TRichEditField(this, wxID_ANY);
    signature->SetName("PODPIS");
    signature->SetMinSize(wxSize(-1, 200));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL | wxEXPAND, 10);
    top->Add(new wxStaticText(this, wxID_ANY, _("Podpis")), 0, wxLEFT | wxRIGHT, 10);
    top->Add(signature, 1, wxALL | wxEXPAND, 10);
    top->Add(new TPanelOkCancel(this), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetTitle(_("Ustawienia konta e-mail"));
    SetSizerAndFit(top);
    Centre(wxBOTH);
    SetSearchAccelerator(this);
    // A refused save lists only what was typed since the read.
    KeepValuesAsRead(this);
    // "Ok", or the search key, which comes as a menu command.
    const auto ok = [this](wxCommandEvent&)
    {
        if (Save())
            EndModal(wxID_OK);
    };
    Bind(wxEVT_MENU, ok, wxID_OK);
    Bind(wxEVT_BUTTON, ok, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Test(); }, SZK_LOCAL::TestButtonId);
}

void TFMailKonto::InitControls()
{
    // Emptied first, so that filling the list again does not double its entries.
    securityChoices.clear();
    securityChoices.Add("0$");
    securityChoices.Add("1$SSL");
    securityChoices.Add("2$TLS");
    security->SetIdList(securityChoices);
    // 25 is the standard SMTP port.
    port->SetValue("25");
}

// Gives null when the named window is missing or is not a wxXmlTextCtrl. The callers here use the
// result unchecked, so a name changed in the constructor must be changed in Validate and
// LogInShown too.
wxXmlTextCtrl* TFMailKonto::GetField(const wxString& name) const
{
    return dynamic_cast<wxXmlTextCtrl*>(FindWindowByName(name, const_cast<TFMailKonto*>(this)));
}

void TFMailKonto::BuildReadCommand(long id)
{
    command = FormatCommand("<MAIL_KONTO TYP_AKCJI=\"DANE\" ID_MAIL_KONTO=\"%ld\"/>", id);
}

bool TFMailKonto::AfterLoad()
{
    // A new account has nothing to take over: passwordStored stays false, so Validate insists on a
    // typed password.
    if (recordId == 0)
        return true;
    // The reverse of SignatureElement: Base64 back to UTF-8 bytes, then to the editor's XML.
    const std::string xml = Base64Decode(query.GetField("PODPIS"));
    signature->SetContentXml(wxString::FromUTF8(xml.data(), xml.size()));
    passwordStored = query.GetFieldLongOrZero("HASLO_ZAPISANE") != 0;
    counter = query.GetField("ZMIANA_NR");
    // Read from the controls, so they must already hold the record's values when this runs.
    logInRead = LogInShown();
    passwordState->SetLabel(passwordStored ? _("Hasło jest zapisane; wpisz nowe, aby je zmienić")
                                           : _("Hasło nie jest zapisane"));
    return true;
}

wxString TFMailKonto::GetRecordAttributes()
{
    wxString attributes = FormToXml(this, false);
    // An empty box sends no HASLO at all, so a blank is never sent as a new password.
    if (!password->GetValue().empty())
        attributes += FormatCommand(" HASLO=\"%s\"", password->GetValue());
    if (assignedOperator != 0)
        attributes += FormatCommand(" PRZYPISANIE_ID_OPERATOR=\"%ld\"", assignedOperator);
    return attributes;
}

// The line breaks keep neighbouring values apart: server "mail1" with port 25 and server "mail"
// with port 125 would both join to "mail125" without them.
wxString TFMailKonto::LogInShown() const
{
    return GetField("ADRES_SERWERA")->GetValue() + "\n" + port->GetEnteredText() + "\n" +
           wxString::Format("%d", security->GetSelection()) + "\n" + GetField("UZYTKOWNIK")->GetValue();
}

wxString TFMailKonto::SignatureElement()
{
    const wxString xml = signature->GetContentXml();
    // The length passed on is that of the UTF-8 bytes, not of the characters: "ł" is one character
    // but two bytes. Base64 text holds no character that XML would need escaped.
    const wxScopedCharBuffer bytes = xml.utf8_str();
    return "<PODPIS>" + Base64Encode(bytes.data(), bytes.length()) + "</PODPIS>";
}

void TFMailKonto::BuildInsertCommand()
{
    command = FormatCommand("<MAIL_KONTO TYP_AKCJI=\"DODAJ\" %s>%s</MAIL_KONTO>",
                            XmlFragment{GetRecordAttributes()}, XmlFragment{SignatureElement()});
}

// Sends the counter from the read along with the id, which is how a change made elsewhere in the
// meantime can be noticed.
void TFMailKonto::BuildUpdateCommand()
{
    command = FormatCommand(
        "<MAIL_KONTO TYP_AKCJI=\"EDYTUJ\" ID_MAIL_KONTO=\"%ld\" ZMIANA_NR=\"%s\" %s>%s</MAIL_KONTO>",
        recordId, counter, XmlFragment{GetRecordAttributes()}, XmlFragment{SignatureElement()});
}

// Stops at the first failed check, puts the focus on that control and shows one message.
bool TFMailKonto::Validate()
{
    const auto refuse = [this](wxWindow* control, const wxString& message)
    {
        control->SetFocus();
        wxMessageBox(message, _("Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    };
    static const struct
    {
        const char* field;
        const wchar_t* message;
    } required[] = {{"ADRES_E_MAIL", L"Podaj adres e-mail"},
                    {"NAZWA_KONTA", L"Podaj nazwę konta"},
                    {"ADRES_SERWERA", L"Podaj adres serwera"}};
    for (const auto& r : required)
    {
        wxXmlTextCtrl* field = GetField(r.field);
        if (field->GetValue().empty())
            return refuse(field, wxGetTranslation(r.message));
    }
    if (port->GetEnteredText().empty())
        return refuse(port, _("Podaj numer portu"));
    long number = 0;
    // Five digits can still be out of range: 70000 fits the mask but is refused here, and so is 0.
    if (!port->GetEnteredText().ToLong(&number) || number < 1 || number > 65535)
        return refuse(port, _(L"Numer portu musi być liczbą od 1 do 65535"));
    if (GetField("UZYTKOWNIK")->GetValue().empty())
        return refuse(GetField("UZYTKOWNIK"), _("Podaj nazwę użytkownika"));
    // A stored password stays unless a new one is typed, and only for the
    // server and user it was stored for.
    if (password->GetValue().empty() && !passwordStored)
        return refuse(password, _("Podaj hasło"));
    // Reached with an empty box only when a password is stored, so logInRead has been filled by
    // then. Changing the port from 25 to 587, for example, asks for the password again.
    if (password->GetValue().empty() && LogInShown() != logInRead)
        return refuse(password,
                      _(L"Serwer, port, szyfrowanie lub użytkownik zmienione: wpisz hasło ponownie"));
    return true;
}

void TFMailKonto::Test()
{
    if (!Validate())
        return;
    wxString attributes = GetRecordAttributes();
    // The password box may be empty for a saved account, and then only the id tells the engine
    // which account is meant.
    if (recordId != 0)
        attributes += FormatCommand(" ID_MAIL_KONTO=\"%ld\"", recordId);
    command = FormatCommand("<MAIL_KONTO TYP_AKCJI=\"TEST\" %s/>", XmlFragment{attributes});
    TEngineQuery test;
    test.ExecuteWrite(command, true, true);
}

// An insert has no counter to clash with and is written directly. An edit goes through
// SaveEditOrOfferReload, whose callback loads the same id again.
bool TFMailKonto::Save()
{
    if (!Validate())
        return false;
    command.clear();
    if (recordId == 0)
    {
        BuildInsertCommand();
        return EngineExecuteWrite(command, true, false);
    }
    BuildUpdateCommand();
    const long id = recordId;
    return SaveEditOrOfferReload(this, command, nullptr, [this, id] { return Load(id); });
}
} // namespace szk
