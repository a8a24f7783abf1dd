/*
 * Lists a client's guardians on top of the base dialog, adding the ward-side link step and a modal
 * entry point.
 */
#include "people/TFOpiekunLista.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "forms/TFWychowanekPolaczenie.h"

namespace szk
{
TFOpiekunLista::TFOpiekunLista(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                               const wxSize& size)
    : TFKlPolaczenieLista(parent, id, _(L"Lista opiekunów"), pos, size)
{
}

void TFOpiekunLista::Add()
{
    TFWychowanekPolaczenie link(this);
    link.SetWard(GetClientId());
    // The list is read again only after OK; a cancelled link leaves it as it stands.
    if (link.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void ShowGuardianList(wxWindow* parent, long clientId)
{
    if (clientId == 0)
        return;
    TFOpiekunLista dialog(parent);
    if (dialog.Load(clientId))
        dialog.ShowModal();
}
} // namespace szk
