/*
 * Fills a bulk status dialog for one group with its pupils, the reasons for each status and the
 * actions on offer. LoadGroup is the entry point and runs these loads in turn. The reasons are
 * read once into reasonLists, and OfferReasons later takes from that map the list that fits the
 * chosen action.
 */
#include "school/TFGrupaZmStatus.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxXmlComboBox.h"
#include "core/CommandText.h"
#include "core/DomainCodes.h"

namespace szk
{
TFGrupaZmStatus::TFGrupaZmStatus(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size, long style)
    : BulkStatusDialog(parent, id, title, pos, size, style)
{
    SetTitle(_(L"Zmiana statusu uczniów"));
    SetSize(wxSize(640, 480));
    Centre();
}

TFGrupaZmStatus::~TFGrupaZmStatus() = default;

void TFGrupaZmStatus::LoadGroup(long groupId)
{
    this->groupId = groupId;
    LoadPupils();
    LoadReasonLists();
    BuildActions(Code(LearnerStatus::Active));
}

bool TFGrupaZmStatus::LoadPupils()
{
    return LoadPersons(FormatCommand("<TRANSAKCJA TYP=\"STUDENT_LISTA\">"
                                     "<ID_KATEGORIA WARTOSC=\"%ld\"/>"
                                     "<STATUS WARTOSC=\"%ld\"/>"
                                     "<RODZAJ_LISTY WARTOSC=\"%ld\"/>"
                                     "</TRANSAKCJA>",
                                     groupId, long(listedStatus), 3L));
}

// An empty reasonGroup marks a status without reasons and is skipped. The map entry is created
// before its list is loaded, so ReasonListFor finds the group even if no reasons arrive.
void TFGrupaZmStatus::LoadReasonLists()
{
    for (const LearnerStatusRow& row : kLearnerStatuses)
        if (*row.reasonGroup)
            LoadReasonList(row.reasonGroup, reasonLists[row.reasonGroup]);
}

void TFGrupaZmStatus::AppendStatus(LearnerStatus status)
{
    actionList->AppendWithId(wxGetTranslation(StatusRow(status).caption), Code(status));
}

// The status is stored for LoadPupils to filter by; it does not alter the set of actions. New
// statuses are listed under their own codes, so kActionDateChange and kActionUndo must differ from
// every status code. Inside the loop, status means the loop's own variable, not the parameter.
void TFGrupaZmStatus::BuildActions(int status)
{
    listedStatus = status;
    actionList->Clear();
    for (LearnerStatus status : {LearnerStatus::StruckOff, LearnerStatus::Expelled, LearnerStatus::Resigned,
                                 LearnerStatus::Graduate, LearnerStatus::Finished, LearnerStatus::Leave})
        AppendStatus(status);
    actionList->AppendWithId(_("Zmiana daty"), kActionDateChange);
    actionList->AppendWithId(_(L"Cofnięcie przyjęcia do szkoły"), kActionUndo);
    ResetActionInputs();
}

// The pointer leads into reasonLists, so it is valid only while that map entry exists.
const wxArrayString* TFGrupaZmStatus::ReasonListFor(long status) const
{
    const auto found = reasonLists.find(ReasonGroupOf(status));
    return found == reasonLists.end() ? nullptr : &found->second;
}

void TFGrupaZmStatus::OfferReasons(long actionId)
{
    // A date change or an undo leaves the box as it is.
    if (actionId == kActionDateChange || actionId == kActionUndo)
        return;
    // The reasons of the status chosen; a status without reasons has none.
    if (const wxArrayString* reasons = ReasonListFor(actionId))
        reasonBox->SetIdList(*reasons);
    else
        reasonBox->Disable();
}
} // namespace szk
