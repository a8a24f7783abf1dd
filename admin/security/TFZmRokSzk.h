// Change of the working school year: for this log-in, for the operator,
// back to the system's year, or for the whole system.
#pragma once
#include <wx/dialog.h>

class wxComboBox;
class wxPanel;
class wxStaticText;

namespace szk
{
class wxMaskedTextCtrl;

class TFZmRokSzk : public wxDialog
{
public:
    // TYP_ZMIANY, the position of the operation list counted from 1.
    enum ChangeKind
    {
        ForSession = 1,
        ForOperator = 2,
        RemoveOperatorYear = 3,
        ForSystem = 4
    };

    TFZmRokSzk(wxWindow* parent, wxWindowID id, const wxString& title = wxString(),
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxDEFAULT_DIALOG_STYLE);

    void LoadCurrent();
    bool Validate() override;
    // The entered year, in semester mode followed by "_" and the semester.
    wxString GetYearText() const;
    // The working school year after the change.
    wxString GetResultYear() const;
    // The operation carried out (after OK).
    int GetChangeKind() const { return changeKind; }

    wxMaskedTextCtrl* GetYearField() const { return yearField; }
    wxComboBox* GetSemesterList() const { return semesterList; }
    wxComboBox* GetOperationList() const { return operationList; }
    wxStaticText* GetSystemYearLabel() const { return systemYear; }
    wxStaticText* GetOwnYearLabel() const { return ownYear; }
    wxStaticText* GetFollowingYearLabel() const { return followingYear; }
    wxPanel* GetSemesterPanel() const { return semesterPanel; }

private:
    void OnYearChanged(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    int changeKind = ForSession;
    wxStaticText* systemYear = nullptr;
    wxStaticText* ownYear = nullptr;
    wxMaskedTextCtrl* yearField = nullptr;
    wxStaticText* followingYear = nullptr;
    wxPanel* semesterPanel = nullptr;
    wxComboBox* semesterList = nullptr;
    wxComboBox* operationList = nullptr;
};

// The opener of the menu command and the side-tree item: after a change the
// working school year and the main window's status bar show the new year.
void RunSchoolYearChange(wxWindow* mainWindow);
} // namespace szk
