// "Lista aktywnych gałęzi głównych": every main branch of the tree of
// directions and groups with a check box, ticked when it is on the system's
// list of active main branches; OK stores the ticked ones as the new list.
#pragma once
#include <vector>
#include <wx/dialog.h>

class wxToolBar;

namespace szk
{
class wxCheckedListCtrl;

class TFAktywneMiasto : public wxDialog
{
public:
    enum
    {
        ID_CHECK_ALL = 15,
        ID_UNCHECK_ALL = 16,
        ID_BRANCHES = 7,
    };

    TFAktywneMiasto(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);

    // Reads all main branches and the active list and ticks its members;
    // false when a read failed (the engine's error has been shown).
    bool LoadBranches();
    // The command OK sends: the whole new membership (an edit of the stored
    // list names the counter read with it).
    wxString BuildSaveCommand() const;
    // Stores the ticked branches; false (the dialog stays) when none is
    // ticked or the write failed.
    bool Save();

    wxCheckedListCtrl* GetList() const { return list; }
    wxToolBar* GetToolbar() const { return toolbar; }

private:
    void OnOk(wxCommandEvent& event);
    void OnActivated(wxCommandEvent& event);

    wxToolBar* toolbar = nullptr;
    wxCheckedListCtrl* list = nullptr;
    long storedListId = 0;
    // The stored list's change counter as read, named by its save.
    wxString storedCounter;
};

// The menu command: shown only when the branches could be read.
void OpenActiveMainBranches(wxWindow* parent);
} // namespace szk
