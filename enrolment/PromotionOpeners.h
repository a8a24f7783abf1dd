// Openers of the group moves and the promotion for the main window's
// commands.
#pragma once

class wxWindow;

namespace szk
{
class MainWindowHost;

// After a move the group's page shows its pupils again.
void OpenMovePupils(MainWindowHost& host, long groupId);
// groupId 0: every group with a transition.
void OpenPromotionSave(MainWindowHost& host, long groupId);
void UndoPupilPromotion(wxWindow* parent, long pupilId);
void ShowPromotionReport(MainWindowHost& host, long groupId);
void ShowPupilPromotionHistory(MainWindowHost& host, long pupilId);
// Begins the promotion period of the school year in force, after a question.
void StartPromotion(MainWindowHost& host);
// The groups' promotion rules and targets (groupId 0: every group).
void ShowPromotionTable(MainWindowHost& host, long groupId);
} // namespace szk
