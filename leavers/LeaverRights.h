// Rights of the leavers window that no menu or side-tree item carries
// (numbers of the rights catalogue).
#pragma once

namespace szk
{
// The e-mail and phone columns of leavers ("Dane kontaktowe").
constexpr long RightLeaverContactData = 1720;
// Calls through the softphone ("Obsługa VoIP").
constexpr long RightLeaverCall = 1727;
// "Lista statusów" of the window's settings.
constexpr long RightLeaverStatuses = 1510;
// The quick notifications of the window's settings.
constexpr long RightLeaverNotifications = 1703;
// Changing the default priority of texts sent through the application.
constexpr long RightSmsPriorityChange = 1774;
} // namespace szk
