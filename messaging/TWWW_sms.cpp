#include "messaging/TWWW_sms.h"

#include "controls/TFLogList.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "messaging/TPSmsTresc.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace szk
{
TWWW_sms::TWWW_sms(wxWindow* parent, const wxString& family_)
    : wxDialog(parent, wxID_ANY, wxEmptyString), family(family_)
{
    SetTitle(_(L"Wiadomość SMS"));
    text = new TPSmsTresc(this, false);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(text, 1, wxEXPAND);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    Centre();
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            if (Send())
                EndDialogWith(*this, wxID_OK);
        },
        wxID_OK);
}

void TWWW_sms::AddRecipient(long id, const wxString& phone)
{
    recipients.push_back({id, phone});
}

wxString TWWW_sms::BuildRecipientList() const
{
    wxString list = "<LISTA>";
    for (const Recipient& r : recipients)
        list += FormatCommand("<" + family + " ID=\"%ld\" TELEFON=\"%s\" />", r.id, r.phone);
    return list + "</LISTA>";
}

bool TWWW_sms::Send()
{
    if (!text->CheckText())
        return false;
    command = FormatCommand("<SMS TYP_AKCJI=\"WYSLIJ\" >%s%s</SMS>", XmlFragment{text->TextElements()},
                            XmlFragment{BuildRecipientList()});
    // A write: each message sent is recorded.
    TEngineQuery query;
    if (!query.ExecuteWrite(command, true, false))
        return false;
    TFLogList log(this);
    log.LoadResults(query.GetAnswer());
    log.ShowModal();
    return true;
}
} // namespace szk
