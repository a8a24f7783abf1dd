/*
 * Runs the promotion dialogs and shows what they or the engine produce. The certificates and the
 * statement take one path: the person is set, the dialog runs modally, and on wxID_OK its text
 * goes to ShowPrintout; the agreement has no dialog and prints the engine's answer. The
 * certificates report and a pupil's entries send a command and put the answer in the main window
 * as HTML. A cancelled dialog or a failed query ends the operation with nothing printed or shown.
 */
#include "enrolment/PromotionActionOpeners.h"

#include "controls/TFDaty1.h"
#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/PrintoutViewerHook.h"
#include "core/TEngineQuery.h"
#include "enrolment/TFAkcjaPromLista.h"
#include "enrolment/TFPromZnajomiOswiadczenie.h"
#include "enrolment/TFPromocjaZnajomi.h"

namespace szk
{
namespace
{
constexpr int kA4Portrait = 3;

// Serves both certificates, as TFPromocjaZnajomi also binds to a TFPromocjaLaptop reference. The
// caller owns the dialog, which must still exist after its modal run because the printout is read
// from it then.
void ShowCertificate(wxWindow* parent, TFPromocjaLaptop& dialog, long clientId)
{
    if (clientId == 0 || !dialog.SetBringingPerson(clientId))
        return;
    if (dialog.ShowModal() == wxID_OK)
        ShowPrintout(parent, dialog.GetPrintoutHtml(), kA4Portrait, 1);
}
} // namespace

void ShowLaptopCertificate(wxWindow* parent, long clientId)
{
    TFPromocjaLaptop dialog(parent);
    ShowCertificate(parent, dialog, clientId);
}

void ShowReferralCertificate(wxWindow* parent, long clientId)
{
    TFPromocjaZnajomi dialog(parent);
    ShowCertificate(parent, dialog, clientId);
}

void ShowReferralStatement(wxWindow* parent, long clientId)
{
    if (clientId == 0)
        return;
    TFPromZnajomiOswiadczenie dialog(parent);
    // The order matters: when SetPerson fails, the modal run is skipped and no dialog appears.
    if (dialog.SetPerson(clientId) && dialog.ShowModal() == wxID_OK)
        ShowPrintout(parent, dialog.GetAnswerText(), kA4Portrait, 1);
}

void ShowReferralEntries(wxWindow* parent, long clientId)
{
    if (clientId == 0)
        return;
    TFAkcjaPromLista list(parent);
    list.SetPupilId(clientId);
    // The pupil's id is set before this query; when it fails, the list is not shown at all.
    if (list.Requery())
        list.ShowModal();
}

void PrintPromotionAgreement(wxWindow* parent, long contractId)
{
    TEngineQuery certificate;
    if (certificate.Execute(
            FormatCommand("<AKCJA_PROMOCYJNA TYP_AKCJI=\"WYDRUK\" ID_UMOWA=\"%ld\"/>", contractId)))
        ShowPrintout(parent, certificate.GetText(), kA4Portrait, 1);
}
// With friends true the action is RAPORT_ZNAJOMI, else RAPORT; both take the dates as the range's
// start and end, in that order.
wxString PromotionReportCommand(bool friends, const wxString& from, const wxString& to)
{
    return friends ? FormatCommand("<AKCJA_PROMOCYJNA TYP_AKCJI=\"RAPORT_ZNAJOMI\" ZAKRES_DAT_OD=\"%s\" "
                                   "ZAKRES_DAT_DO=\"%s\"/>",
                                   from, to)
                   : FormatCommand(
                         "<AKCJA_PROMOCYJNA TYP_AKCJI=\"RAPORT\" ZAKRES_DAT_OD=\"%s\" ZAKRES_DAT_DO=\"%s\"/>",
                         from, to);
}

void ShowPromotionCertificatesReport(MainWindowHost& host, bool friends)
{
    TFDaty1 dates(host.GetHostWindow());
    if (dates.ShowModal() != wxID_OK)
        return;
    // One day is a range of that day.
    const wxString command = dates.GetRangeMode() == 0
                                 ? PromotionReportCommand(friends, dates.GetDate(), dates.GetDate())
                                 : PromotionReportCommand(friends, dates.GetStartDate(), dates.GetEndDate());
    TEngineQuery query;
    if (query.Execute(command, true, false))
        host.ShowHtml(query.GetText());
}

void ShowPupilPromotionEntries(MainWindowHost& host, long clientId, bool friends)
{
    const wxString command =
        friends ? FormatCommand(
                      "<AKCJA_PROMOCYJNA TYP_AKCJI=\"LISTA_UCZEN_ZNAJOMI\" ID_UCZEN=\"%ld\" FORMAT=\"1\"/>",
                      clientId)
                : FormatCommand("<AKCJA_PROMOCYJNA TYP_AKCJI=\"LISTA_UCZEN\" ID_UCZEN=\"%ld\" FORMAT=\"1\"/>",
                                clientId);
    TEngineQuery query;
    if (query.Execute(command, true, false))
        host.ShowHtml(query.GetText());
}
} // namespace szk
