/*
 * Prepares a learner's certificate, shows it in the printout viewer and has the engine number it
 * at printing time. A table gives the engine commands of each kind; PrepareCertificate picks the
 * row by command id, collects template fields or remarks, and loads the page. Print and
 * PrintDirect hand the text to the printing object, whose beforePrint hook calls Approve and swaps
 * in the numbered text. The flags approvalFailed and started, reset before each print, carry the
 * hook's outcome back, because PrintText itself answers only true or false.
 */
#include "shell/TFPrintZasw.h"

#include "controls/TFGetText.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/PrinterSettings.h"
#include "core/SharedHelpers.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "forms/TFStudentAlert.h"
#include "forms/templateprint/TFWydrukDefPola.h"
#include "shell/TFPrintPrev.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// One row of the certificate table. The command texts are formats for FormatCommand, with the
// learner's id as their first argument.
struct CertificateKind
{
    CommandId command;
    const char* code;
    // The template look-up, the certificate's opening and its approval.
    const char* lookup;
    // Left without its closing bracket, so that PrepareCertificate can add further attributes or
    // end the tag. For WKU, client 7 and no template the result is <ZASWIADCZENIE TYP="WKU"
    // ID_KLIENT="7"/>.
    const char* open;
    // Opens an element that Approve fills with the page text in TEKST and then closes.
    const char* approve;
    const char* arrearsOption;
    bool asksRemarks;
};

// The ZUS certificate warns by the ordinary certificate's option.
const CertificateKind kKinds[] = {
    {TreePupilCertificateWku, "WKU", "<ZASWIADCZENIE TYP=\"WKU_ID\" ID_KLIENT=\"%ld\"/>",
     "<ZASWIADCZENIE TYP=\"WKU\" ID_KLIENT=\"%ld\"", "<ZASWIADCZENIE TYP=\"WKU_ZATW\" ID_KLIENT=\"%ld\">",
     "PokazZalegloscZaswWKU", false},
    {TreePupilCertificateOrdinary, "ZWYKLE", "<ZASWIADCZENIE TYP=\"ZWYKLE_ID\" ID_KLIENT=\"%ld\"/>",
     "<ZASWIADCZENIE TYP=\"ZWYKLE\" ID_KLIENT=\"%ld\"",
     "<ZASWIADCZENIE TYP=\"ZWYKLE_ZATW\" ID_KLIENT=\"%ld\">", "PokazZalegloscZaswZwykle", true},
    {TreePupilCertificateZus, "ZUS", "<ZASWIADCZENIE TYP=\"ZUS_ID\" ID_KLIENT=\"%ld\"/>",
     "<ZASWIADCZENIE TYP=\"ZUS\" ID_KLIENT=\"%ld\"", "<ZASWIADCZENIE TYP=\"ZUS_ZATW\" ID_KLIENT=\"%ld\">",
     "PokazZalegloscZaswZwykle", true},
};

// Returns a pointer into the constant table, so it stays valid and must not be freed; nullptr
// means the id is no certificate command.
const CertificateKind* KindOf(long commandId)
{
    for (const CertificateKind& kind : kKinds)
        if (kind.command == commandId)
            return &kind;
    return nullptr;
}

// A4 portrait, one copy.
constexpr int kA4Portrait = 3;
constexpr int kFieldsOk = wxID_OK;
} // namespace SZK_LOCAL
} // namespace

bool TFPrintZasw::IsCertificateCommand(long commandId)
{
    return SZK_LOCAL::KindOf(commandId) != nullptr;
}

// The viewer lives on the stack for the modal run. When preparation fails or the user cancels one
// of its questions, no viewer appears.
void TFPrintZasw::ShowCertificate(wxWindow* parent, long commandId, long clientId)
{
    TFPrintZasw viewer(parent);
    viewer.SetPagePreset(SZK_LOCAL::kA4Portrait, 1);
    if (viewer.PrepareCertificate(commandId, clientId))
        viewer.ShowModal();
}

TFPrintZasw::TFPrintZasw(wxWindow* parent) : TFPrint(parent, wxID_ANY, wxEmptyString)
{
    printing->beforePrint = [this](wxString& text)
    {
        // Numbered once: a print again takes the numbered text.
        if (!number.empty() || Approve(text))
        {
            text = html;
            // Set once the number is there, so a failed PrintText with this flag set means a
            // certificate that is numbered but not on paper.
            started = true;
            return true;
        }
        // Lets Print tell a refused numbering from a cancelled print dialog, as PrintText returns
        // false for both.
        approvalFailed = true;
        return false;
    };
}

void TFPrintZasw::ShowStudentAlert()
{
    TFStudentAlert alert(this, wxID_ANY, wxEmptyString);
    if (alert.LoadForClient(clientId))
        alert.ShowModal();
}

bool TFPrintZasw::PrepareCertificate(long kindCommand, long client)
{
    const SZK_LOCAL::CertificateKind* kind = SZK_LOCAL::KindOf(kindCommand);
    if (!kind || client == 0)
        return false;
    // The ids are kept first: ShowStudentAlert below and Approve at printing time read them from
    // the members.
    commandId = kindCommand;
    clientId = client;
    WarnArrears(clientId, kind->arrearsOption);
    if (ReadBoolField(SystemOptions, "Przypomnienie_e_mail_kom"))
        ShowStudentAlert();

    // Stays 0 when the new certificates are switched off or the look-up yields no template; the
    // certificate is then opened by the plain command, with remarks where the kind asks for them.
    long templateId = 0;
    if (ReadBoolField(SystemOptions, "NoweZaswiadczenia"))
    {
        TEngineQuery lookup;
        if (!lookup.GetId(FormatCommand(wxString(kind->lookup), clientId), templateId, true, false))
            return false;
    }
    wxString command;
    if (templateId != 0)
    {
        TEngineQuery templ;
        if (!templ.Execute(FormatCommand("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"%ld\"/>", templateId),
                           true, false))
            return false;
        PrinterSettings settings;
        settings.ReadFromAnswer(templ);
        SetPrinterSettings(settings);
        wxString values;
        const wxString fields = templ.GetField("POLA");
        if (!fields.empty())
        {
            TFWydrukDefPola dialog(this);
            if (!dialog.LoadFields(fields) || dialog.ShowModal() != SZK_LOCAL::kFieldsOk)
                return false;
            values = dialog.GetValues();
        }
        // With client 7 and template 12 a WKU certificate is asked for as TYP="WKU" ID_KLIENT="7"
        // ID_WZORZEC="12", followed by the field values inside POLA. A template without fields
        // sends an empty POLA.
        command = FormatCommand(wxString(kind->open) + " ID_WZORZEC=\"%ld\">", clientId, templateId) +
                  "<POLA>" + values + "</POLA></ZASWIADCZENIE>";
    }
    else if (!kind->asksRemarks)
        command = FormatCommand(wxString(kind->open) + "/>", clientId);
    else
    {
        wxString remarks;
        if (!AskForText(remarks, _("Uwagi"), _("Vexon"), wxEmptyString, this))
            return false;
        command = FormatCommand(wxString(kind->open) + " UWAGI=\"%s\"/>", clientId, remarks);
    }
    TEngineQuery certificate;
    if (!certificate.Execute(command, true, false))
        return false;
    SetHtml(certificate.GetText());
    return true;
}

// Sends the page text still carrying its mark, then puts the number from the answer into it. The
// text and html change only after the engine has accepted, so a refusal leaves both ready for
// another try.
bool TFPrintZasw::Approve(wxString& text)
{
    TEngineQuery approval;
    const SZK_LOCAL::CertificateKind* kind = SZK_LOCAL::KindOf(commandId);
    if (!kind)
        return false;
    if (!approval.Execute(FormatCommand(wxString(kind->approve), clientId) +
                              FormatCommand("<TEKST>%s</TEKST>", text) + "</ZASWIADCZENIE>",
                          true, false))
        return false;
    number = approval.GetField("NUMER");
    text.Replace("#NUMER#", number);
    // The kept text is the numbered one; the page shown keeps the mark.
    html = text;
    return true;
}

void TFPrintZasw::TellNotPrinted(bool again)
{
    wxString text = wxString::Format(_(L"Zaświadczenie otrzymało numer %s i zostało zapisane w historii "
                                       L"zaświadczeń, ale nie zostało wydrukowane."),
                                     number);
    if (again)
        text += _(L"\nWydrukuj je ponownie: numer się nie zmieni.");
    wxMessageBox(text, _(L"Ostrzeżenie"), wxOK | wxICON_WARNING, this);
}

// Three outcomes: a refused numbering, or a numbered certificate that failed to print, returns
// false and leaves the viewer open; otherwise the viewer is finished, with wxID_OK when printed
// and wxID_CANCEL when the print ended before numbering.
bool TFPrintZasw::Print()
{
    approvalFailed = false;
    started = false;
    const bool printed = printing->PrintText(html);
    if (approvalFailed)
        return false;
    if (!printed && started)
    {
        // Numbered but not printed: the viewer stays for a print again.
        TellNotPrinted(true);
        return false;
    }
    Finish(printed ? wxID_OK : wxID_CANCEL);
    return true;
}

// Unlike Print, it never finishes the viewer, and it returns whether the text was printed.
bool TFPrintZasw::PrintDirect()
{
    approvalFailed = false;
    started = false;
    printing->prompt = false;
    const bool printed = printing->PrintText(html);
    if (!printed && started)
        TellNotPrinted(false);
    return printed;
}
} // namespace szk
