// The class registers of a group's current school period, the period shown
// above them.
#pragma once
#include <wx/dialog.h>

class wxListEvent;
class wxTextCtrl;

namespace szk
{
class TDziennikiToolbar;
class wxXmlListCtrl;

class TFDziennikiBiezace : public wxDialog
{
public:
    TFDziennikiBiezace(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxDEFAULT_DIALOG_STYLE);

    bool Load(long groupId);

    void AddList();
    void EditList();
    void DeleteList();
    void PrintList();
    void ViewList();

    wxXmlListCtrl* GetList() const { return list; }
    TDziennikiToolbar* GetToolbar() const { return toolbar; }
    long GetPeriod() const { return periodId; }

private:
    void OnTool(wxCommandEvent& event);
    void OnListKey(wxListEvent& event);

    long groupId = 0;
    long periodId = 0;
    TDziennikiToolbar* toolbar;
    wxTextCtrl* periodText;
    wxXmlListCtrl* list;
};

// The dialog for the group when its current period is found.
void ShowCurrentRegisterLists(wxWindow* parent, long groupId);
} // namespace szk
