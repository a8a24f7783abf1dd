/*
 * Sends one SMS text to a set of chosen records. The opener adds the recipients, then
 * LoadRecipients asks the engine who can be reached and shows the reasons for those who cannot.
 * Send repeats that lookup, stops if nobody would get the message, and otherwise writes the send
 * and shows its log. Both commands are built from the same recipient list, so lookup and send
 * speak of the same records.
 */
#include "messaging/TWWW_sms.h"

#include "controls/TCellListView.h"
#include "controls/TFLogList.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "messaging/TPSmsTresc.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
TWWW_sms::TWWW_sms(wxWindow* parent, const wxString& family_)
    : wxDialog(parent, wxID_ANY, wxEmptyString), family(family_)
{
    SetTitle(_(L"Wiadomość SMS"));
    // No title and no priority here, so TextElements gives the message alone and LoadSettings is
    // not needed.
    text = new TPSmsTresc(this, false);
    recipientList = new TCellListView(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 140),
                                      wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxSUNKEN_BORDER);
    recipientList->InsertColumn(0, _(L"Odbiorca"), wxLIST_FORMAT_LEFT, 260);
    recipientList->InsertColumn(1, _(L"Uwagi"), wxLIST_FORMAT_LEFT, 260);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(text, 1, wxEXPAND);
    top->Add(new wxStaticText(this, wxID_ANY, _(L"Odbiorcy wiadomości")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    top->Add(recipientList, 0, wxEXPAND | wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    Centre();
    // This handler does not skip the event, so the dialog's own closing on OK does not run; a
    // failed Send leaves it open with the text intact.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            if (Send())
                EndDialogWith(*this, wxID_OK);
        },
        wxID_OK);
}

bool TWWW_sms::LoadRecipients()
{
    // Emptied before the query, so a failed lookup shows an empty list rather than old rows.
    found.clear();
    TEngineQuery query;
    const bool ok = query.Execute(
        FormatCommand("<SMS TYP_AKCJI=\"ODBIORCY\">%s</SMS>", XmlFragment{BuildRecipientList()}), true,
        false);
    if (ok)
    {
        TEngineRecordset rows(query.GetAnswer());
        for (rows.First(); !rows.Eof(); rows.Next())
            found.emplace_back(rows.GetField("DANE"), rows.GetField("POWOD"));
    }
    recipientList->ShowRows(long(found.size()),
                            [this](long row, int column)
                            {
                                // The lambda reads found each time a cell is drawn, not a copy, so
                                // a row number from before a reload may lie beyond its end.
                                if (row < 0 || size_t(row) >= found.size())
                                    return wxString();
                                const auto& [who, why] = found[size_t(row)];
                                // An empty reason means the person will receive the message; Send
                                // relies on the same rule.
                                return column == 0 ? who : why.empty() ? _(L"otrzyma wiadomość") : why;
                            });
    // Why a person gets nothing is read whole: the column and the dialog
    // widen to the longest reason.
    int widest = recipientList->GetColumnWidth(1);
    // Starts from the current width and adds 16 pixels to each text. With a column of 260, a
    // reason 400 pixels wide gives 416.
    for (const auto& [who, why] : found)
        widest = std::max(widest, recipientList->GetTextExtent(why).x + 16);
    if (widest > recipientList->GetColumnWidth(1))
    {
        recipientList->SetColumnWidth(1, widest);
        // Both columns plus 8 pixels: 260 and 416 make a minimum width of 684. The dialog is then
        // fitted to it and centred again.
        recipientList->SetMinSize(wxSize(recipientList->GetColumnWidth(0) + widest + 8, 140));
        Fit();
        Centre();
    }
    return ok;
}

void TWWW_sms::AddRecipient(long id, const wxString& phone)
{
    recipients.push_back({id, phone});
}

wxString TWWW_sms::BuildRecipientList() const
{
    wxString list = "<LISTA>";
    // The family becomes the element name and part of the format text itself, so it must hold no
    // percent sign.
    for (const Recipient& r : recipients)
        list += FormatCommand("<" + family + " ID=\"%ld\" TELEFON=\"%s\" />", r.id, r.phone);
    return list + "</LISTA>";
}

bool TWWW_sms::Send()
{
    if (!text->CheckText())
        return false;
    // Nobody would get it (no gateway, no number): said before anything
    // is queued.
    if (LoadRecipients() &&
        std::none_of(found.begin(), found.end(), [](const auto& r) { return r.second.empty(); }) &&
        !found.empty())
    {
        // Reached when the lookup worked, found somebody, and gave every person a reason. The test
        // for an empty list is needed because none_of is true for no rows and front needs one.
        // Only the first reason is shown. A failed or empty lookup goes on to the send.
        wxMessageBox(_(L"Nikt nie otrzyma tej wiadomości: ") + found.front().second, _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    // Both parts are finished markup; XmlFragment marks them to be inserted as such, not as plain
    // text.
    command = FormatCommand("<SMS TYP_AKCJI=\"WYSLIJ\" >%s%s</SMS>", XmlFragment{text->TextElements()},
                            XmlFragment{BuildRecipientList()});
    // A write: each message sent is recorded.
    TEngineQuery query;
    if (!query.ExecuteWrite(command, true, false))
        return false;
    // The log is modal, so the operator closes it before Send returns true and the dialog ends.
    TFLogList log(this);
    log.LoadResults(query.GetAnswer());
    log.ShowModal();
    return true;
}
} // namespace szk
