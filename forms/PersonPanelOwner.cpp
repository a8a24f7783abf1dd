/*
 * Carries a person's data from the person panel to the other panels of a record dialog. Both ways
 * in, opening a person and taking over another one, fill the panels from the answer the person
 * panel already holds, with no second query.
 */
#include "forms/PersonPanelOwner.h"

#include "forms/TPEmail.h"
#include "forms/TPOsoba.h"
#include "forms/TPZakladPracy.h"

#include <wx/textctrl.h>
#include <wx/utils.h>

namespace szk
{
void RefreshOwnerAfterPersonChange(wxWindow* owner, TPOsoba& panel)
{
    // TPersonPanelOwner is not a window class, so the cast looks at the object's real type; a null
    // owner gives null and is passed by.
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

bool LoadPanelsFromPerson(TPOsoba& panel, long personId, long clientId, TPZakladPracy* workplace,
                          TPEmail* email)
{
    // The busy cursor lasts until the function returns, so it covers the filling of the panels
    // too.
    wxBusyCursor busy;
    if (!panel.LoadPerson(personId, clientId))
        return false;
    // The remarks are not filled here; a caller that shows them has to do so itself.
    RefreshPanelsFromPerson(panel, workplace, email, nullptr);
    return true;
}
} // namespace szk
