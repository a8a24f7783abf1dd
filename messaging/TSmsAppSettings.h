// The school's choice of sending SMS through the mobile application
// (parameters of SMS_APP: UCZEN, ODCHODZACY, PRIORYTET) and the priorities
// with their delivery texts.
#pragma once
#include <wx/string.h>

namespace szk
{
class wxComboBoxId;

// Changing the default priority of a message sent through the application.
constexpr long RightSmsPriorityChange = 1774;

class TSmsAppSettings
{
public:
    // False when the engine failed (its error was shown); the fields stay.
    bool Load();
    // The five priorities with their codes, in code order.
    static void FillPriorities(wxComboBoxId* combo);
    static wxString GetDeliveryText(long code);

    bool pupils = false;
    bool leavers = false;
    long priority = 0;
};
} // namespace szk
