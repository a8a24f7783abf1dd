// The monthly attendance lists of a group in one school period, one row per
// month: adds a month under the month rules, edits one under the edit lock,
// views and deletes one.
#pragma once
#include "lists/ILista.h"

namespace szk
{
// DATA as its month's name, PARINT "1" as "Naliczone opłaty"; other fields
// as they stand.
wxString FormatMonthlyListCell(const wxString& field, const wxString& value);

class TFFrekwencjaMiesieczna : public ILista
{
public:
    TFFrekwencjaMiesieczna(wxWindow* parent, wxWindowID id, const wxString& title,
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                           long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // Period 0: the group's current period.
    bool Open(long groupId, long periodCode);
    long GetPeriod() const { return periodCode; }

protected:
    void BuildListCommand() override;
    void GetColumns() override;
    void Add() override;
    void Edit() override;
    void View() override;
    void Delete() override;

private:
    long groupId = 0;
    long periodCode = 0;
};
} // namespace szk
