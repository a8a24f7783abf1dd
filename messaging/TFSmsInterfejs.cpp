/*
 * Edits one SMS gateway in a dialog whose text fields, request attributes and answer fields all
 * come from a single table. Load fills the controls from the engine and remembers the id, the
 * change counter and two flags; without it the id stays 0 and a save creates a new gateway. Save
 * and the test both run Validate first and then take the typed values through Attributes, so they
 * send the same set. The password is the exception: it is not loaded into its field, and an empty
 * field is left out of the request.
 */
#include "messaging/TFSmsInterfejs.h"

#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "forms/ConflictReload.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
struct GatewayField
{
    // Serves as the request attribute, the answer field read by Load, the window name and the key
    // in fields, so renaming one changes all four.
    const char* name;
    const wchar_t* caption;
    int most;
    const wchar_t* standard;
};
// The order here is the order of the rows on screen and of the attributes in the request. Captions
// stay untranslated in this compile-time table and are translated when the dialog is built.
constexpr GatewayField kGatewayFields[] = {
    {"NAZWA", L"Opis", 50, L""},
    {"NADAWCA", L"Nazwa nadawcy SMS", 30, L""},
    {"UZYTKOWNIK", L"Użytkownik", 22, L""},
    {"HASLO", L"Hasło", 40, L""},
    {"ADRES", L"Adres bramki (https://)", 300, L""},
    // The certificates the gateway is trusted by; empty: the system's.
    {"CA_PLIK", L"Certyfikaty bramki (plik PEM)", 300, L""},
    {"POLE_UZYTKOWNIK", L"Pole formularza: użytkownik", 40, L"user"},
    {"POLE_HASLO", L"Pole formularza: hasło", 40, L"password"},
    {"POLE_NADAWCA", L"Pole formularza: nadawca", 40, L"from"},
    {"POLE_NUMER", L"Pole formularza: numer", 40, L"to"},
    {"POLE_TRESC", L"Pole formularza: treść", 40, L"message"},
    // Sent only with a message for the application; empty: not sent.
    {"POLE_PRIORYTET", L"Pole formularza: priorytet (aplikacja)", 40, L""},
    {"POLE_TYTUL", L"Pole formularza: tytuł (aplikacja)", 40, L""},
};
} // namespace

TFSmsInterfejs::TFSmsInterfejs(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_(L"Dane interfejsu SMS"));
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->AddGrowableCol(1);
    for (const GatewayField& f : kGatewayFields)
    {
        grid->Add(new wxStaticText(this, wxID_ANY, wxGetTranslation(f.caption)), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        // The name is wrapped in a string_view because comparing two char pointers would compare
        // addresses, not text.
        auto* field = new wxTextCtrl(this, wxID_ANY, f.standard, wxDefaultPosition, wxDefaultSize,
                                     std::string_view(f.name) == "HASLO" ? wxTE_PASSWORD : 0);
        field->SetName(f.name);
        field->SetMaxLength(f.most);
        field->SetMinSize(wxSize(200, -1));
        grid->Add(field, 1, wxEXPAND);
        fields[f.name] = field;
        if (std::string_view(f.name) == "HASLO")
        {
            // The grid has two columns, so an empty cell under the caption puts the password state
            // below its field.
            grid->AddSpacer(0);
            passwordState = new wxStaticText(this, wxID_ANY, wxEmptyString);
            grid->Add(passwordState, 0);
        }
    }
    grid->Add(20, 20);
    grid->Add(new wxButton(this, ID_TEST, _(L"Testuj")), 0, wxALL, 10);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 10);
    application = new wxCheckBox(this, wxID_ANY, _(L"Wysyłka wiadomości przez aplikację"));
    application->SetName("WYS_APLIKACJA");
    top->Add(application, 0, wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER);
    SetSizerAndFit(top);
    Centre(wxBOTH);
    // The handler does not call Skip, so wxDialog's own OK handling does not run and OK closes the
    // dialog only after a successful Save.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            if (Save())
                EndDialogWith(*this, wxID_OK);
        },
        wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Test(); }, ID_TEST);
    KeepControlValuesAsRead(this);
}

bool TFSmsInterfejs::Load(long id)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<SMS TYP_AKCJI=\"INTERFEJS_DANE\" ID_SMS_INTF=\"%ld\"/>", id)))
        return false;
    gatewayId = id;
    // ChangeValue sets the text without sending a text event. The password is passed over, so one
    // already typed survives a reload.
    for (auto& [name, field] : fields)
        if (name != "HASLO")
            field->ChangeValue(query.GetField(name));
    application->SetValue(query.GetField("WYS_APLIKACJA") == "1");
    counter = query.GetField("ZMIANA_NR");
    passwordStored = query.GetField("HASLO_ZAPISANE") == "1";
    assigned = query.GetField("PRZYPISANY") == "1";
    passwordState->SetLabel(passwordStored ? _(L"Hasło jest zapisane; wpisz nowe, aby je zmienić")
                                           : _(L"Hasło nie jest zapisane"));
    Layout();
    return true;
}

bool TFSmsInterfejs::Validate()
{
    static const struct
    {
        const char* field;
        const wchar_t* message;
    } kRequired[] = {{"NAZWA", L"Podaj opis interfejsu"},
                     {"UZYTKOWNIK", L"Podaj nazwę użytkownika dla interfejsu"},
                     {"HASLO", L"Podaj hasło dla interfejsu"},
                     {"ADRES", L"Podaj adres bramki SMS"}};
    // Stops at the first empty field in this order, so one message appears at a time with the
    // focus on its field. An empty password passes when one is stored: a new gateway needs it
    // typed, an edited one may leave it blank.
    for (const auto& r : kRequired)
    {
        wxTextCtrl* field = fields.at(r.field);
        if (!field->GetValue().empty() || (std::string_view(r.field) == "HASLO" && passwordStored))
            continue;
        field->SetFocus();
        wxMessageBox(wxGetTranslation(r.message), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return false;
    }
    return true;
}

// Each attribute starts with a space, so the result can follow whatever stands before it: a sender
// typed as Szkola adds a space and NADAWCA="Szkola".
wxString TFSmsInterfejs::Attributes() const
{
    wxString out;
    for (const GatewayField& f : kGatewayFields)
    {
        const wxString value = fields.at(f.name)->GetValue();
        if (std::string_view(f.name) == "HASLO" && value.empty())
            continue; // the stored one is kept
        out += FormatCommand(" %s=\"%s\"", XmlFragment{f.name}, value);
    }
    return out + FormatCommand(" WYS_APLIKACJA=\"%d\"", application->GetValue() ? 1 : 0);
}

bool TFSmsInterfejs::Save()
{
    if (!Validate())
        return false;
    const wxString command =
        gatewayId != 0
            ? FormatCommand("<SMS TYP_AKCJI=\"INTERFEJS_EDYTUJ\" ID_SMS_INTF=\"%ld\" ZMIANA_NR=\"%s\"%s/>",
                            gatewayId, counter, XmlFragment{Attributes()})
            : FormatCommand("<SMS TYP_AKCJI=\"INTERFEJS_NOWY\"%s/>", XmlFragment{Attributes()});
    // The callback reads the same gateway again, which also refreshes the counter for the next
    // try.
    if (!SaveOrOfferReload(this, command, [this] { return Load(gatewayId); }))
        return false;
    // The flag is false until Load reads otherwise, so a newly created gateway gets this notice
    // too.
    if (!assigned)
        wxMessageBox(NotAssignedText(), _(L"Informacja"), wxOK | wxICON_INFORMATION, this);
    return true;
}

wxString TFSmsInterfejs::NotAssignedText()
{
    return _(L"Interfejs nie jest przypisany do szkoły ani do żadnej grupy: żaden SMS nie zostanie przez "
             L"niego wysłany, dopóki nie zostanie przypisany (Przypisanie interfejsów SMS).");
}

void TFSmsInterfejs::Test()
{
    if (!Validate())
        return;
    // The typed values are tested without being saved. For an existing gateway the id goes along,
    // since an empty password is absent from the attributes.
    wxString attributes = Attributes();
    if (gatewayId != 0)
        attributes += FormatCommand(" ID_SMS_INTF=\"%ld\"", gatewayId);
    // The result shown once, here: the engine's own message box is left out.
    // Waited for in the background: a gateway that does not answer can be
    // given up with "Anuluj" of the progress window.
    TEngineQuery test;
    const bool ok = test.Execute(
        FormatCommand("<SMS TYP_AKCJI=\"INTERFEJS_TEST\"%s/>", XmlFragment{attributes}), false, true);
    wxMessageBox(test.GetDescription(), ok ? _(L"Informacja") : _(L"Błąd"),
                 wxOK | (ok ? wxICON_INFORMATION : wxICON_WARNING), this);
}
} // namespace szk
