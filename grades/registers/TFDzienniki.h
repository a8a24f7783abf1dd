// The class registers of a group across all school periods, in period
// order; the special operations show deleted registers too and restore one.
#pragma once
#include <wx/dialog.h>

class wxListEvent;
class wxMenu;

namespace szk
{
class TDziennikiToolbar;
class wxXmlVirtListCtrl;

class TFDzienniki : public wxDialog
{
public:
    TFDzienniki(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);
    ~TFDzienniki() override;

    bool LoadLists(long groupId);

    void AddList();
    void EditList();
    void DeleteList();
    void PrintList();
    void ViewList();
    void ToggleDeletedLists();
    void RestoreList();

    wxXmlVirtListCtrl* GetList() const { return list; }
    TDziennikiToolbar* GetToolbar() const { return toolbar; }
    bool ShowsDeleted() const { return showDeleted; }

private:
    void ApplyRights();
    void OnTool(wxCommandEvent& event);
    void OnListKey(wxListEvent& event);
    void Reload();

    long groupId = 0;
    bool showDeleted = false;
    TDziennikiToolbar* toolbar;
    wxXmlVirtListCtrl* list;
    wxMenu* specialMenu;
};
} // namespace szk
