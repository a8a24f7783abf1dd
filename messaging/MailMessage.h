// One e-mail sent from a window: the sending account that serves a group or
// a person, the typed address lists, the persons written to (their address
// and consent read by the engine), subject, body and attached files. With an account the
// compose window edits it and the engine sends it; without one the addresses
// are handed over to the desktop's mail program.
#pragma once
#include <vector>
#include <wx/string.h>

class wxWindow;

namespace szk
{
struct MailPerson
{
    long client = 0;
    wxString role; // "U" the person, "O" the father, "M" the mother
    wxString label, address;
};

class MailMessage
{
public:
    explicit MailMessage(wxWindow* parent);

    // The account serving the group (0: the school's); quietly none when the
    // engine names none.
    void LoadGroupAccount(long group);
    void LoadPersonAccount(long client);
    bool HasAccount() const { return accountId != 0; }

    void AddPerson(const MailPerson& person) { persons.push_back(person); }
    const std::vector<MailPerson>& GetPersons() const { return persons; }
    wxString GetSender() const;
    const wxString& GetSignature() const { return signature; }

    wxString recipients, copies, blindCopies, subject, body, textBody;
    // Full paths of the files sent with the mail, read when it is sent.
    std::vector<wxString> attachments;
    // What the engine takes in files of one mail: their number, their bytes together.
    static constexpr std::size_t kMostAttachments = 20;
    static constexpr unsigned long kMostAttachmentBytes = 10 * 1024 * 1024;

    // The compose window with an account, else the hand-over; true when sent
    // or handed over.
    bool Send();
    // The send command; the result log is shown after the engine answered.
    bool SendThroughEngine();
    // The mail program gets the addresses (xdg-email); nothing is sent here.
    bool HandOver();
    // The last command built (for the tests).
    const wxString& GetCommand() const { return command; }

private:
    void LoadAccount(const wxString& read);

    wxWindow* parent;
    long accountId = 0;
    wxString accountName, senderAddress, signature, command;
    std::vector<MailPerson> persons;
};
} // namespace szk
