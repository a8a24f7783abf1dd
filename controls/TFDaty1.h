// Dialog asking either for one date or for a date range, with a calendar
// that folds out beside each date field.
#pragma once
#include <wx/calctrl.h>
#include <wx/dialog.h>

class wxButton;
class wxCalendarEvent;
class wxInitDialogEvent;
class wxPanel;
class wxRadioBox;

namespace szk
{
class wxMaskedTextCtrl;

class TFDaty1 : public wxDialog
{
public:
    // Default dialog style whatever style is given; the title is "Wybór dat".
    TFDaty1(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = wxEmptyString,
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
            long style = wxDEFAULT_DIALOG_STYLE);

    // 0: one date, 1: a range.
    int GetRangeMode() const;
    wxString GetDate() const;
    wxString GetStartDate() const;
    wxString GetEndDate() const;

    enum
    {
        ID_DATE_BUTTON = 1,
        ID_START_BUTTON = 2,
        ID_END_BUTTON = 3,
        ID_DATE_CALENDAR = 4,
        ID_START_CALENDAR = 5,
        ID_END_CALENDAR = 6,
        ID_MODE = 7
    };

protected:
    // Field, button and calendar of one date: 0 the one date, 1 the start,
    // 2 the end.
    struct DateEntry
    {
        wxMaskedTextCtrl* field = nullptr;
        wxButton* button = nullptr;
        wxCalendarCtrl* calendar = nullptr;
    };

    void OnInitDialog(wxInitDialogEvent& event);
    void OnModeChanged(wxCommandEvent& event);
    void OnCalendarButton(wxCommandEvent& event);
    void OnCalendarChanged(wxCalendarEvent& event);
    void OnCalendarDoubleClick(wxCalendarEvent& event);
    void OnOk(wxCommandEvent& event);
    void FitPanels();

    wxRadioBox* mode = nullptr;
    wxPanel* datePanel = nullptr;
    wxPanel* rangePanel = nullptr;
    DateEntry entries[3];

private:
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
