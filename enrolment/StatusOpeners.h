// Openers of the status dialogs for the side tree's "Zmiana statusu" items.
#pragma once

namespace szk
{
class MainWindowHost;

void OpenPupilStatus(MainWindowHost& host, long clientId);
void OpenWardStatus(MainWindowHost& host, long clientId);
void OpenGuardianStatus(MainWindowHost& host, long clientId);
void OpenResidentStatus(MainWindowHost& host, long clientId);
} // namespace szk
