/*
 * Lists the wards linked with one guardian; the links are loaded by client id before the dialog is
 * shown.
 */
#include "enrolment/TFWychowanekLista.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "forms/TFOpiekunPolaczenie.h"

namespace szk
{
TFWychowanekLista::TFWychowanekLista(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                                     const wxSize& size)
    : TFKlPolaczenieLista(parent, id, _(L"Lista podopiecznych"), pos, size)
{
}

void TFWychowanekLista::Add()
{
    TFOpiekunPolaczenie link(this);
    // Set before the dialog runs, so that the link starts from this list's guardian.
    link.SetGuardian(GetClientId());
    if (link.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void ShowGuardianWards(wxWindow* parent, long guardianClientId)
{
    // Id 0 stands for no guardian, so no dialog opens.
    if (guardianClientId == 0)
        return;
    TFWychowanekLista dialog(parent);
    if (dialog.LoadList(guardianClientId))
        dialog.ShowModal();
}
} // namespace szk
