// One page of the rights dialog: the rights of one section in a check list,
// indented by level, with up to two locked items that stay checked. Items
// the editor may not change are disabled and keep their marks. The items
// live in a model; the page's list control is made when first asked for.
#pragma once
#include <functional>
#include <memory>
#include <vector>
#include <wx/string.h>

class wxWindow;

namespace szk
{
class TCheckListModel;
class TCheckListView;
class TEngineRecordset;

class TRightsList
{
public:
    // The page's control goes into the parent, which has no other child.
    TRightsList(wxWindow* parent, int sectionCode);
    ~TRightsList();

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
    TCheckListModel& GetModel() const { return *model; }
    // The page's control, made on the first call.
    TCheckListView* GetControl();
    bool HasControl() const { return control != nullptr; }

    // One PRAWO element per item: the section code, bit 0 for a checked one.
    wxString GetRightsXml() const;
    // A stored right: its number and its value (section code, mark).
    struct StoredRight
    {
        long right;
        long value;
    };
    // The rows of a LISTA_PRAW answer.
    static std::vector<StoredRight> ReadStoredRights(TEngineRecordset& rows);
    // Checks the items of the rights of this section whose low byte is set;
    // clears nothing.
    void ApplyStoredRights(const std::vector<StoredRight>& rights);
    // Disables every item whose right the test refuses.
    void DisableWhere(const std::function<bool(long right)>& refused);

private:
    void MarkBranch(bool checked);
    // Widens the description column to a label it would cut off.
    void FitLabel(const wxString& shown);

    wxWindow* parent;
    std::shared_ptr<TCheckListModel> model;
    TCheckListView* control = nullptr;
    int sectionCode;
    long firstLock = -1;
    long secondLock = -1;
};
} // namespace szk
