/*
 * Turns the rows of one template list into tree items, history items and combo box entries. The
 * public methods first set the category path, then walk the rows and keep those whose kind,
 * category, school type and rights fit. All methods move the one cursor of the shared recordset
 * and the row tests read its current row, so a walk must not call another walking method halfway.
 * The category path also stays in the object between calls, so it has to be set before
 * TemplateMatchesCategory is used.
 */
#include "commands/TTemplateList.h"

#include "commands/SideTreeCatalogue.h"
#include "commands/TTree_menu.h"
#include "controls/TemplateChoice.h"
#include "controls/wxComboBoxId.h"
#include "core/CategoryLists.h"
#include "core/PrintTemplateKey.h"
#include "core/SharedHelpers.h"
#include "core/TEngineRecordset.h"
#include "core/TRights.h"
#include "core/TextHelpers.h"
#include <wx/intl.h>

namespace szk
{
// Only a reference is kept, so the recordset must outlive this object.
TTemplateList::TTemplateList(TEngineRecordset& rows) : rows(rows) {}

wxString TTemplateList::KindKey(int kind)
{
    return PrintTemplateKey(kind);
}

long TTemplateList::TemplateId()
{
    return StrToLongOrZero(rows.GetField("ID_WZORZEC", TFieldNameKind::Original));
}

// Tests the current row and admits it when no category is asked for, when the row names none or
// when the path is empty. Otherwise one shared id is enough: a row with "12,40" fits the path
// "40,7" through 40, so a template set for a parent category also serves the categories below it.
bool TTemplateList::TemplateMatchesCategory(long categoryId)
{
    if (categoryId == 0)
        return true;
    const wxString categories = rows.GetField("KATEGORIE", TFieldNameKind::Original);
    if (categories.empty() || categoryPath.empty())
        return true;
    // The '\0' switches off wxSplit's escape character, so a backslash is taken as plain text.
    for (const wxString& item : wxSplit(categories, ',', '\0'))
        if (CommaListContains(categoryPath, item))
            return true;
    return false;
}

// A zero unit parameter admits every row, and so does a row without school types.
bool TTemplateList::TemplateMatchesSchoolType(long unitParameter)
{
    if (unitParameter == 0)
        return true;
    const wxString types = rows.GetField("TYP_SZKOLY", TFieldNameKind::Original);
    return types.empty() || CommaListContains(types, wxString::Format("%ld", unitParameter));
}

wxTreeItemId TTemplateList::AddTemplateMenuItems(int kind, TTree_menu& tree, const wxTreeItemId& parent,
                                                 long groupId, long categoryId, long unitParameter, long base,
                                                 const wxString& groupLabel)
{
    rows.First();
    if (rows.Eof())
        return wxTreeItemId();
    // The path is looked up once here because the row test in AddItems compares each template with
    // it.
    categoryPath = categoryId != 0 ? GroupList.GetPath(categoryId) : wxString();
    return AddItems(kind, tree, parent, groupId, unitParameter, categoryId, base, groupLabel);
}

wxTreeItemId TTemplateList::AddResidentTemplateMenuItems(int kind, TTree_menu& tree,
                                                         const wxTreeItemId& parent, long groupId,
                                                         long categoryId, long unitParameter, long base,
                                                         const wxString& groupLabel)
{
    rows.First();
    if (rows.Eof())
        return wxTreeItemId();
    categoryPath = categoryId != 0 ? AccommodationList.GetPath(categoryId) : wxString();
    return AddItems(kind, tree, parent, groupId, unitParameter, categoryId, base, groupLabel);
}

// Does the common work once the category path is set. The group node comes first, so when the
// rights filter refuses it no template below it is added. The node stays even if no row fits,
// which lets the tree explain an empty group.
wxTreeItemId TTemplateList::AddItems(int kind, TTree_menu& tree, const wxTreeItemId& parent, long groupId,
                                     long unitParameter, long categoryId, long base,
                                     const wxString& groupLabel)
{
    wxTreeItemId group = parent;
    if (!groupLabel.empty())
    {
        group = tree.AddItem(parent, groupLabel, 0, -1, groupId);
        if (!group.IsOk())
            return wxTreeItemId();
    }
    const wxString key = KindKey(kind);
    wxTreeItemId history;
    int added = 0;
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        if (rows.GetField("NAZWA", TFieldNameKind::Original) != key)
            continue;
        if (!TemplateMatchesCategory(categoryId) || !TemplateMatchesSchoolType(unitParameter))
            continue;
        // The id is checked before it is added to a base: template 1005 with base 10000 would give
        // 11005, a serial printout of template 5.
        const long id = TemplateId();
        // An id outside one range would land in another range's commands.
        if (id < 1 || id > MaxTemplateId)
            continue;
        if (IsPrintoutLocked(SessionRights, base + id))
            continue;
        const wxString label = rows.GetField("OPIS", TFieldNameKind::Original);
        // The history node is made at the first template that needs it. If templates were already
        // added it is inserted at position 0, so it still stands above them.
        if (StrToLongOrZero(rows.GetField("HISTORIA", TFieldNameKind::Original)) != 0)
        {
            if (!history.IsOk())
                history = added > 0 ? tree.InsertPlainItem(group, 0, _(L"Historia"), 0, 0)
                                    : tree.AppendPlainItem(group, _(L"Historia"), 0, 0);
            // With base 10000, template 5 gets 10005 for the printout and 20005 for its history.
            tree.AppendPlainItem(history, label, 1, id + 2 * base);
        }
        tree.AppendPlainItem(group, label, 1, base + id);
        ++added;
    }
    return group;
}

void TTemplateList::AddTemplateHistoryGroup(int kind, TTree_menu& tree, const wxTreeItemId& parent,
                                            long groupId, long base, const wxString& groupLabel)
{
    const wxString label = groupLabel.empty() ? wxString(_(L"Historia")) : groupLabel;
    const wxString key = KindKey(kind);
    wxTreeItemId group;
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        if (rows.GetField("NAZWA", TFieldNameKind::Original) != key ||
            StrToLongOrZero(rows.GetField("HISTORIA", TFieldNameKind::Original)) == 0)
            continue;
        const long id = TemplateId();
        if (id < 1 || id > MaxTemplateId)
            continue;
        // The node waits for the first fitting row, so a kind without histories leaves no empty
        // node behind.
        if (!group.IsOk())
        {
            group = tree.AddItem(parent, label, 0, -1, groupId);
            if (!group.IsOk())
            {
                // Refused by the rights filter: nothing of the group.
                while (!rows.Eof())
                    rows.Next();
                return;
            }
        }
        tree.AppendPlainItem(group, rows.GetField("OPIS", TFieldNameKind::Original), 1, base + id);
    }
}

// The remaining rows are passed over after a match, so the cursor ends at the end of the list
// whether or not the template was found.
long TTemplateList::FindTemplateTextId(long templateId)
{
    for (rows.First(); !rows.Eof(); rows.Next())
        if (TemplateId() == templateId)
        {
            const long textId = StrToLongOrZero(rows.GetField("ID_TEKST", TFieldNameKind::Original));
            while (!rows.Eof())
                rows.Next();
            return textId;
        }
    return 0;
}

// The combo box is cleared only for kind 0, so calls for single kinds add to the entries already
// there.
int TTemplateList::FillTemplateChoice(wxComboBoxId& combo, int kind, long categoryId, const wxString& prefix)
{
    rows.First();
    if (rows.Eof())
        return 0;
    // An empty key means every kind in the call below, so an unknown kind, whose key is empty too,
    // has to leave before it.
    const wxString key = kind == 0 ? wxString() : KindKey(kind);
    if (kind == 0)
        combo.Clear();
    else if (key.empty())
        return 0;
    categoryPath = categoryId != 0 ? GroupList.GetPath(categoryId) : wxString();
    return AppendTemplateChoices(combo, rows, key, prefix,
                                 [this, categoryId] { return TemplateMatchesCategory(categoryId); });
}

// Built at the first call and shared by all callers, together with its cursor and category path.
TTemplateList& SessionTemplateList()
{
    static TTemplateList list(TemplateTable);
    return list;
}
} // namespace szk
