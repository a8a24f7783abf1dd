// One page of the rights dialog: the rights of one section in a check list,
// indented by level, with up to two locked items that stay checked. Items
// the editor may not change are disabled and keep their marks.
#pragma once
#include <functional>
#include <wx/string.h>

class wxWindow;

namespace szk
{
class wxCheckedListCtrl;
class TEngineRecordset;

class TRightsList
{
public:
    TRightsList(wxWindow* parent, wxCheckedListCtrl* control, int sectionCode);

    void AddRight(const wxString& label, long number, int level);
    // Checks and disables the item; index 0 and up.
    void CheckAndLock(long index);
    void SetFirstLock(long index) { firstLock = index; }
    void SetSecondLock(long index) { secondLock = index; }
    void ReapplyLocks();

    // These leave disabled items as they are.
    void CheckAll();
    void UncheckAll();
    void Reset(); // UncheckAll, then the locks again
    // Both show "Żadna linia nie jest wybrana" without a selected item.
    void CheckSelectedBranch();
    void UncheckSelectedBranch();

    long GetSelectedItem() const;
    int GetItemLevel(long index) const;
    long GetItemCount() const;
    long GetRightAt(long index) const;
    bool IsCheckedAt(long index) const;
    int GetSectionCode() const { return sectionCode; }
    wxCheckedListCtrl* GetControl() const { return control; }

    // One PRAWO element per item: the section code, bit 0 for a checked one.
    wxString GetRightsXml() const;
    // Checks the items of the rows of this section whose low byte is set
    // (rows of a LISTA_PRAW answer); clears nothing.
    void ApplyStoredRights(TEngineRecordset& rows);
    // Disables every item whose right the test refuses.
    void DisableWhere(const std::function<bool(long right)>& refused);

private:
    void MarkBranch(bool checked);

    long itemCount = 0;
    wxWindow* parent;
    wxCheckedListCtrl* control;
    int sectionCode;
    long firstLock = -1;
    long secondLock = -1;
};
} // namespace szk
