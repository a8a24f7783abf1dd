// The fixed tree of template kinds (predefined, user and serial kinds,
// certificates and grade sheets) as the template list windows show it.
#pragma once
#include <wx/string.h>
#include <wx/treebase.h>

class wxTreeCtrl;

namespace szk
{
// Empties the tree and adds the root "Wzorce" with the kinds below it, each
// item carrying its kind code (TTreeWyborItemData); the root is expanded.
void FillTemplateKindTree(wxTreeCtrl& tree);
// The kind code of an item, 0 for none.
int TemplateKindOf(const wxTreeCtrl& tree, const wxTreeItemId& item);
// The item's caption after those of its ancestors, root included, joined by
// " / " ("Wzorce / Świadectwa").
wxString TemplateKindPath(const wxTreeCtrl& tree, const wxTreeItemId& item);
// The item of the kind, or an invalid id.
wxTreeItemId FindTemplateKindItem(const wxTreeCtrl& tree, int kind);
} // namespace szk
