// The definable report from the side tree: the dialog, then its answer as a
// new list page "Raport".
#pragma once

namespace szk
{
class MainWindowHost;

void RunDefinableReport(MainWindowHost& host);
} // namespace szk
