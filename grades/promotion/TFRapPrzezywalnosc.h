// The retention report's parameters for a group: a school year with its
// semester and the depth of the report's groups.
#pragma once
#include <wx/dialog.h>

class wxComboBox;
class wxSpinCtrl;
class wxStaticText;

namespace szk
{
class wxMaskedTextCtrl;

class TFRapPrzezywalnosc : public wxDialog
{
public:
    enum
    {
        YearFieldId = 1,
    };

    TFRapPrzezywalnosc(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxDEFAULT_DIALOG_STYLE);

    // Proposes the semester before the group's current one; false (said)
    // when the engine gave no period.
    bool LoadDefaultPeriod(long groupId);
    void SetYear(const wxString& text);
    long GetPeriod() const { return period; }
    int GetDepth() const { return depth; }
    long GetGroupId() const { return groupId; }

    wxMaskedTextCtrl* GetYearField() const { return yearField; }
    wxComboBox* GetSemesterChoice() const { return semester; }
    wxSpinCtrl* GetDepthField() const { return depthField; }
    wxStaticText* GetNextYearLabel() const { return nextYear; }

private:
    void OnOk(wxCommandEvent& event);
    void ShowNextYear(bool fourDigitsOnly);

    long groupId = 0;
    long period = 0;
    int depth = 1;
    wxMaskedTextCtrl* yearField;
    wxStaticText* nextYear;
    wxComboBox* semester;
    wxSpinCtrl* depthField;
};

// The report's command for the dialog's choices.
wxString RetentionReportCommand(long groupId, long period, int depth);
} // namespace szk
