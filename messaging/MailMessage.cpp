/*
 * Carries one e-mail from the choice of its account to its dispatch. Send branches on whether an
 * account id was loaded: with one the compose window opens on this object, without one xdg-email
 * is started. SendThroughEngine folds fields, persons and files into a single XML command, while
 * HandOver turns the same data into command-line arguments. So an account has to be loaded before
 * Send.
 */
#include "messaging/MailMessage.h"

#include "controls/TFLogList.h"
#include "core/CommandText.h"
#include "core/TDesktopMail.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"
#include "messaging/TFXMail.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace szk
{
MailMessage::MailMessage(wxWindow* parent) : parent(parent) {}

void MailMessage::LoadAccount(const wxString& read)
{
    TEngineQuery query;
    // A failed read leaves the fields as they were, so a fresh message keeps account id 0 and Send
    // hands it over.
    if (!query.Execute(read, false))
        return;
    accountId = query.GetFieldLongOrZero("ID_MAIL_KONTO");
    accountName = query.GetField("NAZWA_KONTA");
    senderAddress = query.GetField("ADRES_E_MAIL");
    // Loading replaces recipients; a caller with an address of its own must set it afterwards.
    recipients = query.GetField("ODBIORCY");
    const std::string xml = Base64Decode(query.GetField("PODPIS"));
    signature = wxString::FromUTF8(xml.data(), xml.size());
}

void MailMessage::LoadGroupAccount(long group)
{
    LoadAccount(FormatCommand("<MAIL TYP_AKCJI=\"KONTO\" ID_KATEGORIA=\"%ld\"/>", group));
}

void MailMessage::LoadPersonAccount(long client)
{
    LoadAccount(FormatCommand("<MAIL TYP_AKCJI=\"KONTO\" ID_KLIENT=\"%ld\"/>", client));
}

wxString MailMessage::GetSender() const
{
    return wxString::Format("%s <%s>", accountName, senderAddress);
}

bool MailMessage::Send()
{
    if (!HasAccount())
        return HandOver();
    TFXMail dialog(parent);
    dialog.SetMessage(this);
    return dialog.ShowModal() == wxID_OK;
}

bool MailMessage::SendThroughEngine()
{
    // Persons go to the engine by id and role only; their address is used just in HandOver.
    wxString people;
    for (const MailPerson& p : persons)
        people += FormatCommand("<OSOBA ID_KLIENT=\"%ld\" ROLA=\"%s\"/>", p.client, p.role);
    // Each file goes inside the command as its name and its bytes in Base64.
    wxString files;
    for (const wxString& path : attachments)
    {
        wxFile file;
        std::string bytes;
        if (file.Open(path) && file.Length() >= 0)
        {
            bytes.resize(static_cast<std::size_t>(file.Length()));
            // Closing after a short read lets the single IsOpened test below report it like a
            // failed open, before anything is sent.
            if (file.Read(bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
                file.Close();
        }
        if (!file.IsOpened())
        {
            wxMessageBox(wxString::Format(_("Nie można odczytać pliku \"%s\""), path), _("Błąd"),
                         wxOK | wxICON_EXCLAMATION, parent);
            return false;
        }
        files += FormatCommand("<ZALACZNIK NAZWA=\"%s\">%s</ZALACZNIK>", wxFileName(path).GetFullName(),
                               Base64Encode(bytes));
    }
    if (!files.empty())
        files = "<ZALACZNIKI>" + files + "</ZALACZNIKI>";
    // people and files are markup already built above, hence the XmlFragment wrapping that the
    // plain field texts lack.
    command = FormatCommand("<MAIL TYP_AKCJI=\"WYSLIJ\" ID_MAIL_KONTO=\"%ld\">"
                            "<ODBIORCY>%s</ODBIORCY><DO_WIADOMOSCI>%s</DO_WIADOMOSCI>"
                            "<DO_WIADOMOSCI_UKRYTE>%s</DO_WIADOMOSCI_UKRYTE><TEMAT>%s</TEMAT>"
                            "<TRESC>%s</TRESC><TRESC_TXT>%s</TRESC_TXT>%s%s</MAIL>",
                            accountId, recipients, copies, blindCopies, subject, body, textBody,
                            XmlFragment{people}, XmlFragment{files});
    TEngineQuery query;
    if (!query.ExecuteWrite(command, true, true))
        return false;
    TFLogList log(parent);
    log.LoadResults(query.GetAnswer());
    log.ShowModal();
    return true;
}

bool MailMessage::HandOver()
{
    std::vector<wxString> args = {"xdg-email", "--utf8"};
    // Persons' addresses join the blind copies, so the recipients do not see each other's:
    // blindCopies "A" with persons B and one without an address gives "A;B".
    wxString bcc = blindCopies;
    for (const MailPerson& p : persons)
    {
        if (!p.address.empty())
            bcc += (bcc.empty() ? "" : ";") + p.address;
    }
    const auto addList = [&args](const char* option, const wxString& list)
    {
        for (const wxString& a : wxSplit(list, ';'))
        {
            const wxString one = wxString(a).Trim().Trim(false);
            // A leading "-" would be taken by xdg-email as an option, so such entries are dropped
            // along with blank ones: "A; ;-x;B" adds A and B.
            if (!one.empty() && !one.StartsWith("-"))
                args.insert(args.end(), {option, one});
        }
    };
    addList("--cc", copies);
    addList("--bcc", bcc);
    if (!subject.empty())
        args.insert(args.end(), {"--subject", subject});
    for (const wxString& path : attachments)
        args.insert(args.end(), {"--attach", path});
    // The main recipients go last and without an option, as xdg-email's plain arguments.
    for (const wxString& a : wxSplit(recipients, ';'))
    {
        const wxString one = wxString(a).Trim().Trim(false);
        if (!one.empty() && !one.StartsWith("-"))
            args.push_back(one);
    }
    if (!TDesktopMail::Start(args, parent))
    {
        wxMessageBox(_("Nie można przekazać wiadomości do programu pocztowego (xdg-email)"), _("Błąd"),
                     wxOK | wxICON_EXCLAMATION, parent);
        return false;
    }
    return true;
}
} // namespace szk
