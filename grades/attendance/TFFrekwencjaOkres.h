// "Ewidencja frekwencji - <period>": the daily attendance lists of a group in
// one school period, one row per day; adds and edits a day, deletes it and
// prints the group's attendance report of the period.
#pragma once
#include "grades/attendance/AttendanceListsWindow.h"

namespace szk
{
class TFFrekwencjaOkres : public AttendanceListsWindow
{
public:
    TFFrekwencjaOkres(wxWindow* parent, wxWindowID id, const wxString& title,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

protected:
    void GetColumns() override;
    void Add() override;
    void Edit() override;
    void Delete() override;
    void BuildPrintCommand() override;
    bool CheckSelection() override { return true; }

private:
    void EditList(long listId);
};
} // namespace szk
