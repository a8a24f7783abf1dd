#include "forms/PersonPanelOwner.h"

#include "forms/TPEmail.h"
#include "forms/TPOsoba.h"
#include "forms/TPZakladPracy.h"

#include <wx/textctrl.h>

namespace szk
{
void RefreshOwnerAfterPersonChange(wxWindow* owner, TPOsoba& panel)
{
    if (auto* refreshed = dynamic_cast<TPersonPanelOwner*>(owner))
        refreshed->RefreshAfterPersonChange(panel);
}

void RefreshPanelsFromPerson(TPOsoba& panel, TPZakladPracy* workplace, TPEmail* email, wxTextCtrl* remarks)
{
    if (workplace)
        workplace->LoadFromAnswer(panel.GetPersonAnswer());
    if (email)
        email->LoadFromAnswer(panel.GetPersonAnswer());
    if (remarks)
        remarks->SetValue(panel.GetAnswerField("UWAGI"));
}
} // namespace szk
