/*
 * Carries out the contract commands for pupils and employers, from creating a contract to listing
 * and cancelling it. The contract kind picks a row of kKinds, whose name serves both as the
 * dialog's template and as the filter of the lists. Reprint, edit and cancel first go through
 * ChooseContract, where 0 means stop. New contracts and reprints meet in PrintContract, which
 * fetches the contract from the engine by its id. No state is kept between calls.
 */
#include "templates/serial/PupilContracts.h"
#include "controls/TFHtmlWybor.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/HtmlPreviewHook.h"
#include "core/MainWindowHost.h"
#include "core/PrintoutViewerHook.h"
#include "core/TEngineQuery.h"
#include "templates/serial/TFUmowa.h"
#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kActive = 1;
constexpr int kChooserTemplate = 3;
constexpr int kContractPreset = 3;

// Holds what differs between the kinds, so the functions below need no branch for each kind.
struct KindRow
{
    ContractKind kind;
    const char* name;    // WZORZEC of the contract, the field template's name
    const char* version; // the field template's version for a new one
    bool practicalClasses;
    bool printAfterSaving;
};

// Practical classes is the one kind with its own dialog setup and without a printout after saving.
// Rows are found by kind, so their order matters just for the fallback in Row.
constexpr KindRow kKinds[] = {
    {ContractKind::Work, "PRACA", "1", false, true},
    {ContractKind::Placement, "PRAKTYKA", "", false, true},
    {ContractKind::PracticalClasses, "ZAJECIA_PRAKTYCZNE", "", true, false},
    {ContractKind::Referral, "SKIEROWANIE", "", false, true},
};

const KindRow& Row(ContractKind kind)
{
    for (const KindRow& row : kKinds)
        if (row.kind == kind)
            return row;
    // A kind without a row is treated as the first one, Work.
    return kKinds[0];
}

// The pupil's contract of the kind picked from its list; 0 when none.
long ChooseContract(MainWindowHost& host, long pupilId, ContractKind kind)
{
    TFHtmlWybor chooser(host.GetHostWindow());
    TEngineQuery query;
    // NR_SZABLONU sets this list apart from the one ShowPupilContracts requests with the same
    // pupil, kind and status.
    if (query.Execute(
            FormatCommand("<UMOWA TYP_AKCJI=\"HLISTA\" ID_KLIENT1=\"%ld\" WZORZEC=\"%s\"                   "
                          "STATUS=\"%d\" NR_SZABLONU=\"%d\"/>",
                          pupilId, Row(kind).name, kActive, kChooserTemplate)))
        chooser.SetPage(query.GetText());
    // Leaving without OK gives 0, which the callers take as nothing chosen.
    if (chooser.ShowModal() != wxID_OK)
        return 0;
    return chooser.GetSelectedId();
}

// A contract of one party: the second made equal to the first.
bool PrintOnly(MainWindowHost& host, long pupilId, const wxString& templateName, bool safety)
{
    // Shared by the medical referral and the safety statement, which differ in template name and
    // in the setup call made last. The result is true when the dialog was closed with OK.
    TFUmowa dialog(host.GetHostWindow());
    dialog.SetTemplate(templateName);
    dialog.SetParty(1, pupilId, false);
    dialog.SetPartyLabel(_("Uczeń"));
    if (safety)
        dialog.SetupSafetyStatement();
    else
        dialog.SetupMedicalReferral();
    return dialog.ShowModal() == wxID_OK;
}
} // namespace SZK_LOCAL
} // namespace

void NewPupilContract(MainWindowHost& host, long pupilId, ContractKind kind)
{
    const SZK_LOCAL::KindRow& row = SZK_LOCAL::Row(kind);
    TFUmowa dialog(host.GetHostWindow());
    // A row with version text, such as Work with "1", passes both name and version; a row without
    // it passes the name alone.
    if (*row.version)
        dialog.SetTemplateVersion(row.name, row.version);
    else
        dialog.SetTemplate(row.name);
    dialog.SetParty(1, pupilId, false);
    dialog.SetPartyLabel(_("Uczeń"));
    dialog.SetSecondPartyLabel(_("Pracodawca"));
    if (row.practicalClasses)
        dialog.SetupPracticalClasses();
    // The id is read after OK, while the dialog still exists. Leaving the dialog another way
    // prints nothing.
    if (dialog.ShowModal() == wxID_OK && row.printAfterSaving)
        PrintContract(host, dialog.GetContractId());
}

void ReprintPupilContract(MainWindowHost& host, long pupilId, ContractKind kind)
{
    const long id = SZK_LOCAL::ChooseContract(host, pupilId, kind);
    if (id != 0)
        PrintContract(host, id);
}

void EditPupilContract(MainWindowHost& host, long pupilId, ContractKind kind)
{
    const long id = SZK_LOCAL::ChooseContract(host, pupilId, kind);
    if (id == 0)
        return;
    // Unlike in NewPupilContract, no party is set here; the contract is read by its id, and labels
    // and setup follow once that has succeeded.
    TFUmowa dialog(host.GetHostWindow());
    // A contract that cannot be read is not offered for editing.
    if (!dialog.Load(id))
        return;
    dialog.SetPartyLabel(_("Uczeń"));
    dialog.SetSecondPartyLabel(_("Pracodawca"));
    // The same kind filtered the chooser, so the setup fits the contract picked there.
    if (SZK_LOCAL::Row(kind).practicalClasses)
        dialog.SetupPracticalClasses();
    dialog.ShowModal();
}

void CancelPupilContract(MainWindowHost& host, long pupilId, ContractKind kind)
{
    const long id = SZK_LOCAL::ChooseContract(host, pupilId, kind);
    if (id == 0)
        return;
    // An answer other than Yes leaves the contract as it is.
    if (wxMessageBox(_("Czy anulować wybraną umowę?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION,
                     host.GetHostWindow()) != wxYES)
        return;
    TEngineQuery query;
    query.ExecuteWrite(
        FormatCommand("<UMOWA TYP_AKCJI=\"ZAPIS\"><UMOWA_USUN ID_UMOWA=\"%ld\"/></UMOWA>", id));
}

void ShowPupilContracts(MainWindowHost& host, long pupilId, ContractKind kind)
{
    TEngineQuery query;
    // The name from the row limits the list to one kind; on failure the page shown before stays.
    if (query.Execute(
            FormatCommand("<UMOWA TYP_AKCJI=\"HLISTA\" ID_KLIENT1=\"%ld\" WZORZEC=\"%s\" STATUS=\"%d\"/>",
                          pupilId, SZK_LOCAL::Row(kind).name, SZK_LOCAL::kActive)))
        host.ShowHtml(query.GetText());
}

void ShowAllPupilContracts(MainWindowHost& host, long pupilId)
{
    TEngineQuery query;
    // Without WZORZEC the command is not limited to one kind of contract.
    if (query.Execute(FormatCommand("<UMOWA TYP_AKCJI=\"HLISTA\" ID_KLIENT1=\"%ld\" STATUS=\"%d\"/>", pupilId,
                                    SZK_LOCAL::kActive)))
        host.ShowHtml(query.GetText());
}

void PrintContract(MainWindowHost& host, long contractId)
{
    TEngineQuery query;
    // If the contract cannot be read, no viewer opens and the caller gets no sign of it.
    if (query.Execute(FormatCommand("<UMOWA TYP_AKCJI=\"HDANE\" ID_UMOWA=\"%ld\"/>", contractId)))
        ShowPrintout(host.GetHostWindow(), query.GetText(), SZK_LOCAL::kContractPreset, 1);
}

// Read only: the preview's result opens nothing, so it has no edit button.
void PreviewContract(wxWindow* parent, long contractId)
{
    TEngineQuery query;
    // The page is shown through a hook that has to be set beforehand; without one, nothing opens.
    // The query text is passed on while the query object still exists.
    if (query.Execute(FormatCommand("<UMOWA TYP_AKCJI=\"HDANE\" ID_UMOWA=\"%ld\"/>", contractId)) &&
        HtmlPreviewHook().IsSet())
        HtmlPreviewHook()(parent, query.GetText());
}

void PrintMedicalReferral(MainWindowHost& host, long pupilId)
{
    // An issued referral is kept in the pupil's printout history.
    if (!SZK_LOCAL::PrintOnly(host, pupilId, "SKIEROWANIE_BADANIA", false))
        return;
    // Reached after OK alone. The TABELA and OPIS_D values must match those in
    // ShowMedicalReferralHistory, or the entry would not be listed there.
    TEngineQuery history;
    history.ExecuteWrite(FormatCommand(
        "<HISTORIA_DODAJ TABELA=\"KLIENT*DRUK\" OPIS=\"Wydanie\" OPIS_D=\"%s\" ID_ELEMENT=\"%ld\"/>",
        "SKIEROWANIE_BADANIA", pupilId));
}

void ShowMedicalReferralHistory(MainWindowHost& host, long pupilId)
{
    TEngineQuery history;
    // OPIS_D narrows the pupil's printout history to the entries PrintMedicalReferral writes.
    if (history.Execute(
            FormatCommand("<HISTORIA_HLISTA TABELA=\"KLIENT*DRUK\" ID_ELEMENT=\"%ld\" OPIS_D=\"%s\"/>",
                          pupilId, "SKIEROWANIE_BADANIA")))
        host.ShowHtml(history.GetText());
}

void PrintSafetyStatement(MainWindowHost& host, long pupilId)
{
    // The result is not used, since no history entry follows here as it does for the medical
    // referral.
    SZK_LOCAL::PrintOnly(host, pupilId, "OSWIADCZENIE_BHP", true);
}

void NewOhpAgreement(wxWindow* parent, long employerId)
{
    TFUmowa dialog(parent);
    dialog.SetTemplate("POROZUMIENIE_OHP");
    // The last argument is true for an employer, where the pupil functions pass false; the id must
    // be of the matching sort.
    dialog.SetParty(1, employerId, true);
    dialog.SetPartyLabel(_("Pracodawca"));
    dialog.SetupOhpAgreement();
    dialog.ShowModal();
}

void NewReferralContract(wxWindow* parent, long employerId, const wxString& templateName)
{
    TFUmowa dialog(parent);
    // The caller picks the template, so one function serves several referral contracts; the same
    // setup is applied whichever name is given.
    dialog.SetTemplate(templateName);
    dialog.SetParty(1, employerId, true);
    dialog.SetPartyLabel(_("Pracodawca"));
    dialog.SetupReferralContract();
    dialog.ShowModal();
}
} // namespace szk
