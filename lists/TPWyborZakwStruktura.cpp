/*
 * Adapts the group chooser to the accommodation tree: the base constructor builds the tree and
 * toolbar, and this one then replaces their space, lists and captions before the first requested
 * fill.
 */
#include "lists/TPWyborZakwStruktura.h"

#include "core/CategoryLists.h"
#include "lists/MyTreeCtrl_1.h"
#include "lists/TWyborGrupyTB.h"

namespace szk
{
TPWyborZakwStruktura::TPWyborZakwStruktura(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, long style)
    : TPWyborGrupy(parent, id, pos, size, style)
{
    tree->SetSpace("ZAKWATER");
    tree->SetLists(&AccommodationList, &AccommodationCountList);
    tree->SetRootCaption(_("Struktura zakwaterowania"));
    toolbar->SetTools(_(L"Odśwież drzewo"), _("Ukryj puste"));
}
} // namespace szk
