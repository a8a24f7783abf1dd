// The non-promotion marks: the stored mark and the promotion cell's text
// both ways, the analysis result as a cell, and the commands of the
// non-promotion window.
#pragma once
#include <vector>
#include <wx/string.h>

namespace szk
{
// BRAK_PROMOCJI values.
enum NonPromotionMark : long
{
    NonPromotionUndecided = 0,
    NonPromotionRefused = 1,
    NonPromotionGranted = 2,
};

// 1 "NIE", 2 "TAK", anything else empty.
wxString MarkCellText(long mark);
// Exactly "NIE" 1, exactly "TAK" 2, anything else (blank, another case) 0.
long MarkOfCellText(const wxString& cell);
// TPromotionAnalysis's result: granted "TAK", refused "NIE", undecided or
// conditional a single blank.
wxString AnalysisCellText(int result);
// A pupil on several grade lists: "NIE" when any list refuses, else a
// blank when any is undecided, else "TAK".
wxString CombinedMarkCell(const wxString& before, int result);
// The promotion cell's choices: "TAK", "NIE" and a single blank.
wxArrayString MarkChoices();

wxString NonPromotionListCommand(long groupId);
wxString PromotionPeriodCommand();
// The group's "Oceny semestralne" lists of the period, subgroups included.
wxString SemesterGradeListsCommand(long groupId, long periodId);

struct PupilMark
{
    long clientId;
    wxString cell;
};
// The marks of the listed pupils, under the change counter their list answered.
wxString NonPromotionSaveCommand(const std::vector<PupilMark>& marks, const wxString& counter);
} // namespace szk
