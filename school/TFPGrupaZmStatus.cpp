/*
 * Gives the inherited status change dialog a hint about wards and its own choice of actions.
 */
#include "school/TFPGrupaZmStatus.h"
#include "controls/wxComboBoxId.h"
#include "core/DomainCodes.h"
#include <wx/stattext.h>

namespace szk
{
TFPGrupaZmStatus::TFPGrupaZmStatus(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
    : TFGrupaZmStatus(parent, id, title, pos, size, style)
{
    hint->SetLabel(_(L"Wybierz wychowanków którym chcesz zmienić status"));
}

void TFPGrupaZmStatus::BuildActions(int status)
{
    listedStatus = status;
    // Without this a second call would double the entries.
    actionList->Clear();
    AppendStatus(LearnerStatus::Resigned);
    actionList->AppendWithId(_(L"Ukończył przedszkole"), Code(LearnerStatus::Finished));
    actionList->AppendWithId(_("Zmiana daty"), kActionDateChange);
    actionList->AppendWithId(_(L"Cofnięcie przyjęcia do przedszkola"), kActionUndo);
    // Comes last, once the entries the inputs belong to have been replaced.
    ResetActionInputs();
}
} // namespace szk
