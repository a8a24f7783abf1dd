// The attendance lists of a group in one school period, of one list type
// (daily, monthly): "Ewidencja frekwencji - <period>". Each window adds its
// columns and what its actions do.
#pragma once
#include "lists/ILista.h"

namespace szk
{
class AttendanceListsWindow : public ILista
{
public:
    // Period 0: the group's current period.
    bool Open(long groupId, long periodCode);
    long GetPeriod() const { return periodCode; }

protected:
    AttendanceListsWindow(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                          const wxSize& size, long style, int listType);
    void BuildListCommand() override;

    long groupId = 0;
    long periodCode = 0;

private:
    int listType;
};
} // namespace szk
