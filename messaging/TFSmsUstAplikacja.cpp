/*
 * Edits the settings for sending SMS through the application: two recipient check boxes and a
 * default priority with a text explaining it. LoadSettings has to succeed before Save will write;
 * it keeps the group's change counter, which Save sends back with the three values in one command.
 * UpdateDeliveryText keeps the explanation in step with the priority, whether the user or the code
 * changes it.
 */
#include "messaging/TFSmsUstAplikacja.h"

#include "controls/WindowHelpers.h"
#include "controls/wxComboBoxId.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "lists/TPanelOkCancel.h"

#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
TFSmsUstAplikacja::TFSmsUstAplikacja(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_(L"Ustawienia aplikacji"));
    auto* top = new wxFlexGridSizer(1, 0, 0);
    top->AddGrowableCol(0);
    auto* application = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Wysyłka wiadomości SMS przez aplikację"));
    pupils = new wxCheckBox(application->GetStaticBox(), wxID_ANY, _(L"Słuchacz / Uczeń"));
    leavers = new wxCheckBox(application->GetStaticBox(), wxID_ANY, _(L"Odchodzący słuchacz"));
    application->Add(pupils, 0, wxALL, 5);
    application->AddSpacer(10);
    application->Add(leavers, 0, wxALL, 5);
    top->Add(application, 0, wxEXPAND | wxALL, 5);

    auto* frame = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(frame->GetStaticBox(), wxID_ANY, _(L"Domyślny priorytet wiadomości")), 0,
             wxALL | wxALIGN_TOP, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    priority = new wxComboBoxId(frame->GetStaticBox(), ID_PRIORITY, wxEmptyString, wxDefaultPosition,
                                wxSize(300, -1), 0, nullptr, wxCB_READONLY | wxCB_DROPDOWN,
                                wxDefaultValidator, "comboBox");
    priority->SetMinSize(wxSize(300, -1));
    column->Add(priority, 0, wxEXPAND);
    delivery = new wxTextCtrl(frame->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                              wxDefaultSize, wxTE_MULTILINE | wxTE_READONLY | wxTE_CHARWRAP);
    delivery->SetMinSize(wxSize(-1, 50));
    // For display only: UpdateDeliveryText fills it from the chosen priority.
    delivery->Enable(false);
    column->Add(delivery, 0, wxEXPAND | wxTOP, 5);
    row->Add(column, 1, wxEXPAND | wxALL, 5);
    frame->Add(row, 0, wxEXPAND);
    top->Add(frame, 0, wxEXPAND | wxALL, 5);
    top->Add(new TPanelOkCancel(this), 0, wxALIGN_CENTER | wxALL, 5);
    SetSizerAndFit(top);
    Centre(wxBOTH);

    // The list is filled before an entry is selected, and the text is then set by a direct call
    // because SetSelection sends no combo box event.
    TSmsAppSettings::FillPriorities(priority);
    priority->SetSelection(0);
    UpdateDeliveryText();
    Bind(
        wxEVT_COMBOBOX, [this](wxCommandEvent&) { UpdateDeliveryText(); }, ID_PRIORITY);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            if (Save())
                EndDialogWith(*this, wxID_OK);
        },
        wxID_OK);
}

bool TFSmsUstAplikacja::LoadSettings()
{
    // The group's counter is read before its values: a save by another
    // workstation in between is then refused, never overwritten.
    TEngineQuery counter;
    // Both reads must succeed, and the settings are not read when the counter fails. If a repeated
    // read fails, the flag falls back to false and Save is blocked even though an earlier read
    // worked.
    loaded = counter.Execute("<PARAMETRY_DANE GRUPA=\"SMS_APP\"/>") && settings.Load();
    if (!loaded)
        return false;
    groupCounter = counter.GetField("ZMIANA_NR");
    pupils->SetValue(settings.pupils);
    leavers->SetValue(settings.leavers);
    // Selected by id, not by place in the list; the text is again refreshed by a direct call.
    priority->SelectId(settings.priority);
    UpdateDeliveryText();
    return true;
}

void TFSmsUstAplikacja::UpdateDeliveryText()
{
    delivery->SetValue(TSmsAppSettings::GetDeliveryText(priority->GetSelectedId()));
}

bool TFSmsUstAplikacja::Save()
{
    // Settings never read are not overwritten with the defaults.
    if (!loaded)
    {
        wxMessageBox(_(L"Nie odczytano ustawień: zapis nie jest możliwy"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    // The counter stands on the outer element and covers the three values, which travel together.
    // A ticked box goes as 1 and a clear one as 0, while the priority goes as its id, so the order
    // of the list can change without altering what is stored.
    const wxString command = FormatCommand(
        "<PARAMETRY_ZAPISZ GRUPA=\"SMS_APP\" ZMIANA_NR=\"%s\">"
        "<PARAMETR_ZAPISZ GRUPA=\"SMS_APP\" NAZWA=\"UCZEN\" WARTOSC_INT=\"%d\"/>"
        "<PARAMETR_ZAPISZ GRUPA=\"SMS_APP\" NAZWA=\"ODCHODZACY\" WARTOSC_INT=\"%d\"/>"
        "<PARAMETR_ZAPISZ GRUPA=\"SMS_APP\" NAZWA=\"PRIORYTET\" WARTOSC_INT=\"%ld\"/></PARAMETRY_ZAPISZ>",
        groupCounter, pupils->GetValue() ? 1 : 0, leavers->GetValue() ? 1 : 0, priority->GetSelectedId());
    // A failed write returns false, and the OK handler then leaves the dialog open with the values
    // still in it.
    return EngineExecuteWrite(command, true, false);
}
} // namespace szk
