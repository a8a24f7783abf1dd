// Openers of the non-promotion marks and the retention report for the
// main window's commands.
#pragma once

namespace szk
{
class MainWindowHost;

// "Definicja promocji" of the group shown.
void OpenNonPromotion(MainWindowHost& host, long groupId);
// "Przeżywalność": the report of the group shown in the current page.
void ShowRetentionReport(MainWindowHost& host, long groupId);
} // namespace szk
