// A group's class register for its current school period made from the
// group's present members: the persons ticked, put in order and described.
#pragma once
#include <wx/dialog.h>

class wxListEvent;
class wxTextCtrl;

namespace szk
{
class TDziennikNowyToolbar;
class wxCheckedListCtrl;

class TFDziennikNowy : public wxDialog
{
public:
    TFDziennikNowy(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDEFAULT_DIALOG_STYLE);

    // Fills the period (0: the group's current one) and the members; false
    // when nothing can be offered.
    bool LoadForGroup(long groupId, long periodCode);

    wxCheckedListCtrl* GetList() const { return list; }
    wxTextCtrl* GetDescription() const { return descriptionText; }
    wxTextCtrl* GetPeriodText() const { return periodText; }

    void CheckAll();
    void UncheckAll();
    void MoveUp();
    void MoveDown();
    void Renumber();
    void ToggleSelected();

private:
    bool LoadPersons();
    void AddRow(const wxString& surname, const wxString& firstName, long clientId);
    void SwapWithPrevious(long index, bool selectLower);
    long FirstSelected() const;
    bool Validate();
    void OnOk(wxCommandEvent& event);

    long groupId = 0;
    long periodCode = 0;
    int rowCount = 0;
    TDziennikNowyToolbar* toolbar;
    wxTextCtrl* periodText;
    wxTextCtrl* descriptionText;
    wxCheckedListCtrl* list;
};
} // namespace szk
