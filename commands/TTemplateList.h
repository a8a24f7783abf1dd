// The operator's print templates as items of the side command tree and as
// choices of a combo box. An item's command id is a base plus the template
// id, so the dispatcher can turn it back into the template.
#pragma once
#include <wx/string.h>
#include <wx/treebase.h>

namespace szk
{
class TEngineRecordset;
class TTree_menu;
class wxComboBoxId;

class TTemplateList
{
public:
    // Template ids that fit one command-id range (base + id).
    static constexpr long MaxTemplateId = 999;

    // Works on the rows of a template list answer (NAZWA, ID_WZORZEC, OPIS,
    // HISTORIA, KATEGORIE, TYP_SZKOLY, ID_TEKST).
    explicit TTemplateList(TEngineRecordset& rows);

    // Key text of a print-template kind ("u.uczen" for 29); empty for a
    // kind the tree does not know.
    static wxString KindKey(int kind);

    // Templates of the kind that the category and unit parameter admit,
    // under a group node (label, group command id, rights-filtered) or, for
    // an empty label, straight under the parent. A template is locked away
    // from an operator who holds the right base + template id. Templates that
    // keep a history also get an item (template id + 2 * base) under a
    // "Historia" node (command id 0). Returns the group node (the parent for
    // an empty label); an invalid id when the list is empty or the group node
    // was refused.
    wxTreeItemId AddTemplateMenuItems(int kind, TTree_menu& tree, const wxTreeItemId& parent, long groupId,
                                      long categoryId, long unitParameter, long base,
                                      const wxString& groupLabel);
    // The same, with the category path taken from the accommodation tree.
    wxTreeItemId AddResidentTemplateMenuItems(int kind, TTree_menu& tree, const wxTreeItemId& parent,
                                              long groupId, long categoryId, long unitParameter, long base,
                                              const wxString& groupLabel);
    // A group node ("Historia" for an empty label) with one item (base +
    // template id) per template of the kind that keeps a history; no node
    // when none does.
    void AddTemplateHistoryGroup(int kind, TTree_menu& tree, const wxTreeItemId& parent, long groupId,
                                 long base, const wxString& groupLabel);

    // Whether the current row admits the category (against the category path).
    bool TemplateMatchesCategory(long categoryId);
    // Whether the current row admits the unit parameter.
    bool TemplateMatchesSchoolType(long unitParameter);

    // ID_TEKST of the template; 0 when it is not in the list.
    long FindTemplateTextId(long templateId);

    // Templates of the kind (0: every kind, the combo box cleared first)
    // that the category admits, as "prefix: label" entries carrying the
    // template id; while rights control is on, the right template id + 20000
    // locks a template away. A single entry is selected. Returns the number
    // of entries added.
    int FillTemplateChoice(wxComboBoxId& combo, int kind, long categoryId, const wxString& prefix);

    // Comma-separated ids of a category and its ancestors, the category first.
    const wxString& GetCategoryPath() const { return categoryPath; }
    void SetCategoryPath(const wxString& path) { categoryPath = path; }

private:
    wxTreeItemId AddItems(int kind, TTree_menu& tree, const wxTreeItemId& parent, long groupId,
                          long unitParameter, long categoryId, long base, const wxString& groupLabel);
    long TemplateId();

    TEngineRecordset& rows;
    wxString categoryPath;
};

// The templates of the logged-in operator (TemplateTable).
TTemplateList& SessionTemplateList();
} // namespace szk
