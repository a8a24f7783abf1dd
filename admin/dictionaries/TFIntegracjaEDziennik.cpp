/*
 * Edits the connection settings of the electronic register and the option to check grades when a
 * register list is deleted. LoadSettings fills the controls and remembers the address, user and
 * change counter as read. On OK, Validate compares the controls with those values, and the save
 * command sends the counter back with the new settings. The stored password is known here only as
 * a yes or no, so an empty password field means that no new one was entered.
 */
#include "admin/dictionaries/TFIntegracjaEDziennik.h"

#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "lists/TPanelOkCancel.h"

#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
TFIntegracjaEDziennik::TFIntegracjaEDziennik(wxWindow* parent, wxWindowID id, const wxString& title,
                                             const wxPoint& pos, const wxSize& size, long style)
    : IDialog(parent, id, title, pos, size, style)
{
    auto* serviceBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Parametry usługi internetowej"));
    // The controls are created as children of the static box itself, which is the parent wxWidgets
    // recommends for controls inside a box sizer.
    wxWindow* service = serviceBox->GetStaticBox();
    address = new wxTextCtrl(service, wxID_ANY);
    address->SetMinSize(wxSize(400, -1));
    user = new wxTextCtrl(service, wxID_ANY);
    user->SetMinSize(wxSize(200, -1));
    // A new password only: the stored one never comes back from the engine.
    password =
        new wxTextCtrl(service, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);
    password->SetMinSize(wxSize(200, -1));
    passwordState = new wxStaticText(service, wxID_ANY, wxEmptyString);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    const auto row = [&](const wxString& caption, wxWindow* field)
    {
        grid->Add(new wxStaticText(service, wxID_ANY, caption), 0,
                  wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 5);
        grid->Add(field, 0, wxALIGN_CENTER_VERTICAL);
    };
    row(_("Adres usługi"), address);
    row(_("Użytkownik"), user);
    row(_("Hasło"), password);
    // Fills the caption column, so that the password state stands under the password field.
    grid->AddSpacer(0);
    grid->Add(passwordState, 0, wxBOTTOM, 5);
    serviceBox->Add(grid, 1, wxEXPAND);

    auto* optionsBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Opcje"));
    wxWindow* options = optionsBox->GetStaticBox();
    optionsBox->Add(
        new wxStaticText(options, wxID_ANY, _("Kontrola istnienia ocen przy usuwaniu listy dziennikowej")), 0,
        wxALL | wxALIGN_CENTER_VERTICAL, 5);
    gradeCheck = new wxCheckBox(options, wxID_ANY, wxEmptyString);
    optionsBox->Add(gradeCheck, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);

    auto* top = new wxFlexGridSizer(1, 0, 0);
    top->AddGrowableCol(0);
    top->Add(serviceBox, 1, wxALL | wxEXPAND, 5);
    top->Add(optionsBox, 1, wxALL | wxEXPAND, 5);
    top->Add(new TPanelOkCancel(this), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetTitle(_("Integracja - dziennik elektroniczny"));
    SetSizerAndFit(top);
    Centre(wxBOTH);
    // The event is not skipped, so a failed check or write keeps the dialog open with the entered
    // values.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            if (Save())
                EndModal(wxID_OK);
        },
        wxID_OK);
}

// Must succeed before the dialog is shown, because Validate and the save command rely on the
// values remembered here. A failed query returns false before any of the fields is filled.
bool TFIntegracjaEDziennik::LoadSettings()
{
    EnsureControlsInitialized();
    if (!query.Execute("<INT_E_DZN TYP_AKCJI=\"DANE\"/>"))
        return false;
    gradeCheck->SetValue(query.GetFieldLongOrZero("KONTROLA_OCEN") != 0);
    address->ChangeValue(query.GetField("ADRES_USLUGI"));
    user->ChangeValue(query.GetField("UZYTKOWNIK"));
    // Text left in this field would be sent as a new password at the next save.
    password->Clear();
    passwordStored = query.GetFieldLongOrZero("HASLO_ZAPISANE") != 0;
    // Taken from the controls, not from the query, so that Validate later compares text that has
    // passed through the same control on both sides.
    addressRead = address->GetValue();
    userRead = user->GetValue();
    // Belongs to the same read as the values shown; a counter from another read would no longer
    // tell which state the operator edited.
    counterRead = query.GetField("ZMIANA_NR");
    passwordState->SetLabel(passwordStored ? _("Hasło jest zapisane; wpisz nowe, aby je zmienić")
                                           : _("Hasło nie jest zapisane"));
    // The label was empty when the window was laid out, so the new text needs its space worked out
    // again.
    Layout();
    return true;
}

// The address is required only while the grade check is on. The question about the password comes
// up only when one is stored, no new one was typed and the address or user differs from what was
// read. With a stored password and a changed user, Yes goes on to the save and No returns to the
// dialog. Typing a new password avoids the question.
bool TFIntegracjaEDziennik::Validate()
{
    if (gradeCheck->GetValue() && address->GetValue().empty())
    {
        wxMessageBox(_("Podaj adres usługi internetowej"), _("Błąd"), wxOK | wxICON_WARNING, this);
        return false;
    }
    // The engine drops the stored password with another address or user.
    if (passwordStored && password->GetValue().empty() &&
        (address->GetValue() != addressRead || user->GetValue() != userRead))
        return wxMessageBox(_(L"Adres usługi lub użytkownik zostały zmienione: zapisane hasło zostanie "
                              L"usunięte. Czy zapisać ustawienia bez hasła?"),
                            _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) == wxYES;
    return true;
}

// Leaves the HASLO attribute out altogether when no password was typed, instead of sending it
// empty. The fragment brings its own leading space, so the command stays well formed with and
// without it.
void TFIntegracjaEDziennik::BuildInsertCommand()
{
    const wxString newPassword = password->GetValue();
    const XmlFragment passwordAttribute{newPassword.empty() ? wxString()
                                                            : FormatCommand(" HASLO=\"%s\"", newPassword)};
    command = FormatCommand("<INT_E_DZN TYP_AKCJI=\"ZAPIS\" KONTROLA_OCEN=\"%d\" ADRES_USLUGI=\"%s\" "
                            "UZYTKOWNIK=\"%s\"%s ZMIANA_NR=\"%s\"/>",
                            gradeCheck->GetValue() ? 1 : 0, address->GetValue(), user->GetValue(),
                            passwordAttribute, counterRead);
}

bool TFIntegracjaEDziennik::Save()
{
    if (!Validate())
        return false;
    // Starts from an empty command, so that nothing built earlier can be sent again.
    command.clear();
    if (recordId != 0)
        BuildUpdateCommand();
    else
        BuildInsertCommand();
    return EngineExecuteWrite(command, true, false);
}
} // namespace szk
