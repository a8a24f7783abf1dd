// One SMS text to the web enrolments or enquiries the opener chose: the
// engine reads each record's number itself; who the send will reach (and
// who not, with why) is listed as the engine finds them when the dialog
// opens, and the result per recipient is shown before the dialog ends.
#pragma once

#include <vector>
#include <wx/dialog.h>

namespace szk
{
class TCellListView;
class TPSmsTresc;

class TWWW_sms : public wxDialog
{
public:
    // family: "ZAPIS" (enrolments) or "KONTAKT" (enquiries).
    TWWW_sms(wxWindow* parent, const wxString& family);

    // The number is the one the opener shows; the engine sends to the
    // record's own.
    void AddRecipient(long id, const wxString& phone);
    int GetRecipientCount() const { return static_cast<int>(recipients.size()); }
    wxString BuildRecipientList() const;
    // Fills the list of who will receive the message, once the recipients
    // are added.
    bool LoadRecipients();
    // Checks and sends; false leaves the dialog open.
    bool Send();

    TPSmsTresc* GetText() const { return text; }
    TCellListView* GetRecipients() const { return recipientList; }
    const wxString& GetCommand() const { return command; }

private:
    struct Recipient
    {
        long id;
        wxString phone;
    };
    wxString family;
    std::vector<Recipient> recipients;
    // Who the engine finds: the person with his number, and why not.
    std::vector<std::pair<wxString, wxString>> found;
    TPSmsTresc* text = nullptr;
    TCellListView* recipientList = nullptr;
    wxString command;
};
} // namespace szk
