// "Ewidencja frekwencji - <period>": the daily attendance lists of a group in
// one school period, one row per day; adds and edits a day, deletes it and
// prints the group's attendance report of the period.
#pragma once
#include "lists/ILista.h"

namespace szk
{
class TFFrekwencjaOkres : public ILista
{
public:
    TFFrekwencjaOkres(wxWindow* parent, wxWindowID id, const wxString& title,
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
    void Delete() override;
    void BuildPrintCommand() override;
    bool CheckSelection() override { return true; }

private:
    void EditList(long listId);

    long groupId = 0;
    long periodCode = 0;
};
} // namespace szk
