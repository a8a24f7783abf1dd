/*
 * Adapts the bulk status dialog to residents by supplying the person list, the strike-off reasons
 * and the actions on offer. Init has to run before the dialog is used, because the constructor
 * loads nothing. The ids attached to the actions in BuildActions are the ones OfferReasons later
 * tests.
 */
#include "school/TFZakwZmStatus.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxXmlComboBox.h"
#include "core/CommandText.h"
#include "core/DomainCodes.h"

namespace szk
{
TFZakwZmStatus::TFZakwZmStatus(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : BulkStatusDialog(parent, id, title, pos, size, style)
{
    SetTitle(_(L"Zmiana statusu mieszkańców"));
    SetSize(wxSize(730, 570));
    Centre();
}

TFZakwZmStatus::~TFZakwZmStatus() = default;

void TFZakwZmStatus::Init(long elementId)
{
    // Stored first, since LoadResidents builds its request from the member.
    this->elementId = elementId;
    LoadResidents();
    LoadReasons();
    BuildActions(Code(LearnerStatus::Active));
}

bool TFZakwZmStatus::LoadResidents()
{
    return LoadPersons(FormatCommand("<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\">"
                                     "<ID_KATEGORIA WARTOSC=\"%ld\"/>"
                                     "<STATUS WARTOSC=\"%ld\"/>"
                                     "<RODZAJ_LISTY WARTOSC=\"%ld\"/>"
                                     "</TRANSAKCJA>",
                                     elementId, Code(LearnerStatus::Active), 3L));
}

// The group comes from the struck-off row of the status table, so the reasons follow that table.
bool TFZakwZmStatus::LoadReasons()
{
    return LoadReasonList(StatusRow(LearnerStatus::StruckOff).reasonGroup, reasons);
}

// Any status other than active leaves the list empty and the inputs untouched. The first two ids
// are status codes, the last two are special actions that set no new status.
void TFZakwZmStatus::BuildActions(int status)
{
    listedStatus = status;
    actionList->Clear();
    if (status != Code(LearnerStatus::Active))
        return;
    actionList->AppendWithId(wxGetTranslation(StatusRow(LearnerStatus::StruckOff).caption),
                             Code(LearnerStatus::StruckOff));
    actionList->AppendWithId(_("Rezygnacja"), Code(LearnerStatus::Resigned));
    actionList->AppendWithId(_("Zmiana daty"), kActionDateChange);
    actionList->AppendWithId(_(L"Cofnięcie przyjęcia"), kActionUndo);
    ResetActionInputs();
}

void TFZakwZmStatus::OfferReasons(long actionId)
{
    // A date change or an undo leaves the box as it is.
    if (actionId == kActionDateChange || actionId == kActionUndo)
        return;
    // The strike-off reasons belong to striking off alone: a resignation
    // stores none.
    if (actionId == Code(LearnerStatus::StruckOff))
        reasonBox->SetIdList(reasons);
    else
        reasonBox->Disable();
}
} // namespace szk
