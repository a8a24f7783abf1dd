/*
 * Opens the dialogs that move pupils between groups, save, undo and report their promotion, and
 * starts the promotion itself. Each opener is modal and keeps no state: it sets the dialog up with
 * a group or pupil id, runs it, and acts on the host only after success. Reports and tables come
 * back as text for ShowHtml, while undoing and starting are sent straight to the engine once the
 * user has agreed.
 */
#include "enrolment/PromotionOpeners.h"
#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"
#include "enrolment/TFPromocjaRaport.h"
#include "enrolment/TFPromocjaZapis.h"
#include "enrolment/TFPrzenies.h"
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

namespace szk
{
void OpenMovePupils(MainWindowHost& host, long groupId)
{
    TFPrzenies dialog(host.GetHostWindow(), wxID_ANY, wxEmptyString);
    dialog.LoadPupils(groupId, 1);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The page is refreshed before the message, so the new state is already behind it while the
    // user reads the count. The dialog object is still alive here, which is why its results can be
    // read after closing.
    host.ShowGroupPageAgain();
    wxMessageBox(wxString::Format(_(L"Przeniesiono uczniów: %d\nNowa grupa: %s"), dialog.GetMovedCount(),
                                  dialog.GetTargetField()->GetValue()),
                 _("Informacja"), wxOK | wxICON_INFORMATION, host.GetHostWindow());
}

// With groupId 0 no single group's page is concerned, so nothing is shown again even after OK.
void OpenPromotionSave(MainWindowHost& host, long groupId)
{
    TFPromocjaZapis dialog(host.GetHostWindow(), wxID_ANY, wxEmptyString);
    dialog.SetGroupId(groupId);
    // The group's page shows its pupils gone to their new group.
    if (dialog.ShowModal() == wxID_OK && groupId != 0)
        host.ShowGroupPageAgain();
}

void UndoPupilPromotion(wxWindow* parent, long pupilId)
{
    if (wxMessageBox(_(L"Operacja spowoduje wycofanie zapisu promocji dla bieżącego okresu szkolnego. Po jej "
                       L"wykonaniu należy ponownie zapisać promocję.\n\nCzy potwierdzasz wycofanie zapisu "
                       L"promocji?"),
                     _("Pytanie"), wxYES_NO | wxICON_QUESTION, parent) != wxYES)
        return;
    TEngineQuery query;
    query.ExecuteWrite(FormatCommand("<PROMOCJA TYP_AKCJI=\"COFNIJ\" ID_UCZEN=\"%ld\"/>", pupilId));
}

void ShowPromotionReport(MainWindowHost& host, long groupId)
{
    TFPromocjaRaport dialog(host.GetHostWindow(), wxID_ANY, wxEmptyString);
    dialog.SetGroupId(groupId);
    if (dialog.ShowModal() == wxID_OK)
        host.ShowHtml(dialog.GetReportText());
}

// A failed query leaves the page that was showing in place.
void ShowPupilPromotionHistory(MainWindowHost& host, long pupilId)
{
    TEngineQuery query;
    if (query.Execute(FormatCommand("<PROMOCJA TYP_AKCJI=\"RAPORT_UCZEN\" ID_UCZEN=\"%ld\"/>", pupilId)))
        host.ShowHtml(query.GetText());
}

// Works in two steps: the period is read first so that the question can name it, and the start is
// sent only after OK. If the period can't be read, the user isn't asked and nothing is started.
void StartPromotion(MainWindowHost& host)
{
    TEngineQuery period;
    if (!period.Execute(FormatCommand("<PROMOCJA TYP_AKCJI=\"OKRES\" RODZAJ=\"%d\"/>", 1)))
        return;
    if (wxMessageBox(wxString::Format(_(L"Czy wykonać inicjalizację promocji uczniów dla okresu:\n%s ?"),
                                      period.GetField("OPIS")),
                     _("Pytanie"), wxOK | wxCANCEL | wxICON_QUESTION, host.GetHostWindow()) != wxOK)
        return;
    TEngineQuery start;
    // The command carries no period; the OPIS read above serves the question alone.
    start.ExecuteWrite("<PROMOCJA TYP_AKCJI=\"INICJALIZACJA\"/>", true, true);
}

// The group's id travels as ID_KATEGORIA in this report, not under a group name.
void ShowPromotionTable(MainWindowHost& host, long groupId)
{
    TEngineQuery query;
    if (query.Execute(FormatCommand("<RAPORT TYP=\"TAB_PROMOCJI\" ID_KATEGORIA=\"%ld\"/>", groupId)))
        host.ShowHtml(query.GetText());
}
} // namespace szk
