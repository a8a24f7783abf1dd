// One class register edited: persons moved, added, struck off, removed and
// brought in line with the group; the period of a new list chosen; OK saves.
// Never shown, it prints a class register.
#pragma once
#include <wx/dialog.h>

class wxKeyEvent;
class wxListEvent;

namespace szk
{
class TDziennikToolbar;
class TPDziennik;

class TFDziennik : public wxDialog
{
public:
    TFDziennik(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxDEFAULT_DIALOG_STYLE);

    bool LoadForGroup(long groupId, long periodCode);
    bool LoadList(long listId);
    void SetGroup(long groupId);
    void RemoveRefreshTool();
    // The class register's printout in the printout viewer.
    bool PrintList(long listId);
    // The printout of the group's active class register of the period (0: current).
    bool PrintCurrentList(long groupId, long periodCode);

    TPDziennik* GetPanel() const { return panel; }
    TDziennikToolbar* GetToolbar() const { return toolbar; }

    void AddPerson();
    void StrikeOffOrRemove();
    void MoveUp();
    void MoveDown();
    void RefreshFromGroup();
    void ChoosePeriod();

private:
    void OnTool(wxCommandEvent& event);
    void OnListKey(wxListEvent& event);
    void OnOk(wxCommandEvent& event);

    TDziennikToolbar* toolbar;
    TPDziennik* panel;
};
} // namespace szk
