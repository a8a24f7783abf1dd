// "Promocja uczniów - raport": the school period, a date range and the
// group's part (source or target) of the promotion report, asked for in the
// background; the engine's page is kept for the opener.
#pragma once
#include <wx/dialog.h>

class wxRadioButton;
class wxStaticText;

namespace szk
{
class MyDatePicker;

class TFPromocjaRaport : public wxDialog
{
public:
    enum
    {
        ID_CHOOSE_PERIOD = 1,
    };

    TFPromocjaRaport(wxWindow* parent, wxWindowID id, const wxString& title,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxDEFAULT_DIALOG_STYLE);

    void SetGroupId(long id) { groupId = id; }
    wxString GetReportText() const { return reportText; }
    bool ValidateDates();
    // The command the dialog's choices give.
    wxString BuildCommand() const;

    MyDatePicker* GetStartPicker() const { return startPicker; }
    MyDatePicker* GetEndPicker() const { return endPicker; }
    wxRadioButton* GetTargetRadio() const { return targetRadio; }
    wxStaticText* GetPeriodLabel() const { return periodLabel; }
    long GetPeriodId() const { return periodId; }

private:
    void OnOk(wxCommandEvent& event);
    void OnChoosePeriod(wxCommandEvent& event);

    long periodId = 0;
    long groupId = 0;
    wxString reportText;
    wxStaticText* periodLabel = nullptr;
    MyDatePicker* startPicker = nullptr;
    MyDatePicker* endPicker = nullptr;
    wxRadioButton* sourceRadio = nullptr;
    wxRadioButton* targetRadio = nullptr;
};
} // namespace szk
