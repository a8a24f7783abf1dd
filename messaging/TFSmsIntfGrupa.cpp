/*
 * Assigns one SMS gateway to one group. The group comes from the embedded panel and the gateway
 * from ChooseGateway, which stores its id and shows its name; OK runs Save, which validates both
 * and writes the pair to the engine. An id of 0 stands for nothing chosen in either place.
 */
#include "messaging/TFSmsIntfGrupa.h"

#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "lists/TPWybGrupy.h"
#include "messaging/SmsGatewayChoice.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
TFSmsIntfGrupa::TFSmsIntfGrupa(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    SetTitle(_(L"Przypisanie interfejsu SMS do grupy"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    group = new TPWybGrupy(this);
    top->Add(group, 0, wxEXPAND | wxALL, 5);
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, _(L"Interfejs"));
    box->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, _(L"Opis")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
             5);
    // The 55 underscores give the label its width when SetSizerAndFit measures the dialog, leaving
    // room for a gateway name put in later.
    gatewayName = new wxStaticText(box->GetStaticBox(), wxID_ANY, wxString('_', 55));
    wxFont bold = gatewayName->GetFont();
    bold.SetPointSize(8);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    gatewayName->SetFont(bold);
    box->Add(gatewayName, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    box->AddStretchSpacer();
    box->Add(new wxButton(box->GetStaticBox(), ID_CHOOSE, _(L"Wybór")), 0, wxALL, 5);
    top->Add(box, 0, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER);
    SetSizerAndFit(top);
    Centre(wxBOTH);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            if (Save())
                EndDialogWith(*this, wxID_OK);
        },
        wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseGateway(); }, ID_CHOOSE);
}

void TFSmsIntfGrupa::ChooseGateway()
{
    long id = 0;
    wxString name;
    // When no choice is made, the earlier gateway and its name stay as they were, because the
    // choice goes into locals first.
    if (!ChooseSmsGateway(this, id, name))
        return;
    gatewayId = id;
    gatewayName->SetLabel(name);
    Layout();
}

bool TFSmsIntfGrupa::Validate()
{
    // The group is checked first: with neither chosen, only the group message is shown. An empty
    // message means both ids are set.
    const wxString message = group->GetGroupId() == 0 ? _(L"Grupa nie została wybrana")
                             : gatewayId == 0         ? _(L"Interfejs nie został wybrany")
                                                      : wxString();
    if (message.empty())
        return true;
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_WARNING, this);
    return false;
}

bool TFSmsIntfGrupa::Save()
{
    if (!Validate())
        return false;
    // The result of the write decides whether the dialog closes, so after a failed one the choices
    // are still there to try again.
    return EngineExecuteWrite(FormatCommand("<SMS TYP_AKCJI=\"PRZYPISANIE_NOWE\" ID_KATEGORIA=\"%ld\" "
                                            "ID_SMS_INTF=\"%ld\" />",
                                            group->GetGroupId(), gatewayId),
                              true, false);
}
} // namespace szk
