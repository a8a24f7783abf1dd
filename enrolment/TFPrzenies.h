// "Przeniesienie do innej grupy": ticked learners of the current group move
// into a chosen target group in one transaction, after the checks of the
// choice (one semester, school kind, the target's pupil limit) and, in the
// promotion period, of the promotion's year and semester.
#pragma once
#include <memory>
#include <vector>
#include <wx/dialog.h>

class wxCheckListBox;
class wxComboBox;
class wxTextCtrl;

namespace szk
{
class TEngineQuery;
class TGroupInfo;

class TFPrzenies : public wxDialog
{
public:
    enum
    {
        ID_CHOOSE_TARGET = 1,
        ID_CHECK_ALL = 2,
        ID_UNCHECK_ALL = 3,
        ID_STATUS = 4,
    };

    TFPrzenies(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);
    ~TFPrzenies() override;

    bool LoadPupils(long groupId, int status);
    bool SetTargetGroup(long groupId);
    bool ValidateMove();
    bool CheckTargetCapacity();
    int CountChecked() const;
    bool CheckPromotionLevel();

    wxCheckListBox* GetPupilList() const { return pupilList; }
    wxComboBox* GetStatusBox() const { return statusBox; }
    wxTextCtrl* GetTargetField() const { return targetField; }
    long GetTargetId() const { return targetId; }
    // The pupils moved by OK.
    int GetMovedCount() const { return movedCount; }

private:
    bool LoadCurrentGroup(long groupId);
    void OnOk(wxCommandEvent& event);
    void OnChooseTarget(wxCommandEvent& event);
    void OnCheckAll(wxCommandEvent& event);
    void OnUncheckAll(wxCommandEvent& event);
    void OnStatusSelected(wxCommandEvent& event);

    long currentId = 0;
    long targetId = 0;
    int movedCount = 0;
    int statusFilter = 0;
    long currentSemester = -1;
    std::vector<wxString> pupilIds;
    std::unique_ptr<TEngineQuery> currentGroup;
    std::unique_ptr<TGroupInfo> target;

    wxTextCtrl* currentField = nullptr;
    wxTextCtrl* targetField = nullptr;
    wxCheckListBox* pupilList = nullptr;
    wxComboBox* statusBox = nullptr;
};
} // namespace szk
