// "Zapis promocji": the date of a group's promotion and its save, run in the
// background with progress and a stop button; the engine decides each
// pupil's new group.
#pragma once
#include <wx/datetime.h>
#include <wx/dialog.h>

namespace szk
{
class MyDatePicker;

class TFPromocjaZapis : public wxDialog
{
public:
    TFPromocjaZapis(wxWindow* parent, wxWindowID id, const wxString& title,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);

    // 0: every group with a transition. The date starts as the end of the
    // session's school year in the group's calendar (the last Friday of June
    // without one), or today while that day is still to come.
    void SetGroupId(long id);
    static wxDateTime DefaultPromotionDay(const wxDateTime& yearEnd, const wxDateTime& today);
    long GetGroupId() const { return groupId; }
    bool ValidateDate();
    MyDatePicker* GetDatePicker() const { return datePicker; }

private:
    void OnOk(wxCommandEvent& event);

    long groupId = 0;
    MyDatePicker* datePicker = nullptr;
};
} // namespace szk
