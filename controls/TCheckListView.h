// Virtual report list over a check-list model: the model owns the rows, the
// view only draws the rows in sight, with a check box image in the first
// column. A click on the box or Space flips an enabled row's mark and sends
// wxEVT_LIST_ITEM_CHECKED / wxEVT_LIST_ITEM_UNCHECKED; disabled rows are grey
// and keep their marks.
#pragma once
#include "controls/TCheckListModel.h"
#include <memory>
#include <wx/imaglist.h>
#include <wx/listctrl.h>

namespace szk
{
class TCheckListView : public wxListCtrl
{
public:
    TCheckListView(wxWindow* parent, std::shared_ptr<TCheckListModel> model, wxWindowID id = wxID_ANY,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxLC_REPORT | wxSUNKEN_BORDER);
    ~TCheckListView() override;

    TCheckListModel& GetModel() const { return *model; }

    // The model's answers under the names of the other check list.
    void Check(long item, bool checked = true) { model->Check(item, checked); }
    bool IsChecked(long item) const { return model->IsChecked(item); }
    void CheckAll(bool checked = true) { model->CheckEnabled(0, model->GetCount(), checked); }
    int GetCheckedCount() const { return model->GetCheckedCount(); }
    void EnableItem(long item, bool enable = true) { model->Enable(item, enable); }
    bool IsItemEnabled(long item) const { return model->IsEnabled(item); }
    int GetItemLevel(long item) const { return model->GetLevel(item); }
    long GetBranchEnd(long item) const { return model->GetBranchEnd(item); }

    // The window that gets the rows' mouse and keys.
    wxWindow* GetRowsWindow() const;
    // The user's toggle of a row: flips an enabled row and reports it.
    bool ToggleByUser(long item);

protected:
    wxString OnGetItemText(long item, long column) const override;
    int OnGetItemImage(long item) const override;
    wxItemAttr* OnGetItemAttr(long item) const override;

private:
    void OnModelChanged(long first, long last);
    void OnLeftDown(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    std::shared_ptr<TCheckListModel> model;
    wxImageList* boxes = nullptr;
    mutable wxItemAttr disabledAttr;
};
} // namespace szk
