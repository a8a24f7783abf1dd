// The grade grid's commands that bring grades, grade descriptions and
// certificate additional data in through dialogs or the engine: the
// description of an "X" grade, serial grades, the additional data of one or
// many persons, the filling and copying of final grades and its analysis.
#pragma once
#include <wx/string.h>

namespace szk
{
class TPOcenyGrupa;

class TGradeGridDataCommands
{
public:
    explicit TGradeGridDataCommands(TPOcenyGrupa& grid);

    void OnGradeDescription();
    wxString GradeDescription(long personId, int gradeColumn);
    void StoreGradeDescription(long personId, int row, int gradeColumn, const wxString& text);
    void OnSerialGrades();
    void SetSerialGrade(int row, int column, int gradeType, const wxString& grade);
    void OnAdditionalData();
    void OnSerialAdditionalData();
    void OnFillFinalGrades();
    void OnCopyGrades();
    void OnAnalyseFinalGrades();

private:
    TPOcenyGrupa& grid;
};
} // namespace szk
