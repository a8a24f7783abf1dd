// The monthly attendance lists of a group in one school period, one row per
// month: adds a month under the month rules, edits one under the edit lock,
// views and deletes one.
#pragma once
#include "grades/attendance/AttendanceListsWindow.h"

namespace szk
{
// DATA as its month's name, PARINT "1" as "Naliczone opłaty"; other fields
// as they stand.
wxString FormatMonthlyListCell(const wxString& field, const wxString& value);

class TFFrekwencjaMiesieczna : public AttendanceListsWindow
{
public:
    TFFrekwencjaMiesieczna(wxWindow* parent, wxWindowID id, const wxString& title,
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                           long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

protected:
    void GetColumns() override;
    void Add() override;
    void Edit() override;
    void View() override;
    void Delete() override;
};
} // namespace szk
