// Openers of the group moves and the promotion for the main window's
// commands.
#pragma once

class wxWindow;

namespace szk
{
class MainWindowHost;

void OpenMovePupils(wxWindow* parent, long groupId);
// groupId 0: every group with a transition.
void OpenPromotionSave(wxWindow* parent, long groupId);
void UndoPupilPromotion(wxWindow* parent, long pupilId);
void ShowPromotionReport(MainWindowHost& host, long groupId);
void ShowPupilPromotionHistory(MainWindowHost& host, long pupilId);
} // namespace szk
