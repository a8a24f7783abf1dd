// One SMS text to the web enrolments or enquiries the opener chose: the
// engine reads each record's number itself and answers a result per
// recipient, shown before the dialog ends.
#pragma once

#include <vector>
#include <wx/dialog.h>

namespace szk
{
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
    // Checks and sends; false leaves the dialog open.
    bool Send();

    TPSmsTresc* GetText() const { return text; }
    const wxString& GetCommand() const { return command; }

private:
    struct Recipient
    {
        long id;
        wxString phone;
    };
    wxString family;
    std::vector<Recipient> recipients;
    TPSmsTresc* text = nullptr;
    wxString command;
};
} // namespace szk
