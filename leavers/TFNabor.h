// One recruitment period ("Nabór"): its dates, description and order mark,
// added or changed with the change counter it was read with.
#pragma once
#include <wx/dialog.h>

class wxChoice;
class wxTextCtrl;

namespace szk
{
class MyDatePicker;

class TFNabor : public wxDialog
{
public:
    explicit TFNabor(wxWindow* parent);

    // Reads the period; false (message shown) when it could not be read.
    bool LoadPeriod(long id);
    bool Validate() override;
    // Validates and writes; true when the engine accepted it.
    bool Save();

    MyDatePicker* GetStart() const { return start; }
    MyDatePicker* GetEnd() const { return end; }
    wxTextCtrl* GetDescription() const { return description; }
    wxChoice* GetOrderMark() const { return orderMark; }

private:
    void OnOk(wxCommandEvent& event);

    long periodId = 0;
    wxString counter;
    MyDatePicker* start = nullptr;
    MyDatePicker* end = nullptr;
    wxTextCtrl* description = nullptr;
    wxChoice* orderMark = nullptr;
};
} // namespace szk
