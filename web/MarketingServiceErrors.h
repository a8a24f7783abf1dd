// "Lista błędów SALESmanago": the marketing service's errors of a day or a
// range of days, shown in the main window.
#pragma once

namespace szk
{
class MainWindowHost;

void ShowMarketingServiceErrors(MainWindowHost& host);
} // namespace szk
