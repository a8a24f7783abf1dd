// The active groups below one group of the tree, with their path and course
// data: the group data of a row is edited in the group data dialog, a row
// without sub-groups can be deleted.
#pragma once
#include <wx/dialog.h>

class wxButton;
class wxListEvent;

namespace szk
{
class TListaToolBar;
class wxXmlListCtrl;

class TFGrupyEdycja : public wxDialog
{
public:
    TFGrupyEdycja(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);

    // Lists the groups below the group; false when a statement failed or the
    // group was not found (after the message).
    bool Load(long groupId);

    void EditGroup();
    void DeleteGroup();

    // Whether the group data dialog is there to edit a row with.

    long GetGroupId() const { return groupId; }
    TListaToolBar* GetToolbar() const { return toolbar; }
    wxXmlListCtrl* GetList() const { return list; }

private:
    void ShowError(const wxString& message);
    void AfterChange();

    void OnEdit(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnItemActivated(wxListEvent& event);
    void OnListKeyDown(wxListEvent& event);

    long groupId = 0;
    TListaToolBar* toolbar;
    wxXmlListCtrl* list;
    wxButton* closeButton;
};
} // namespace szk
