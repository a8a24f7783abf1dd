// The grade grid's commands that bring grades, grade descriptions and
// certificate additional data in through dialogs or the engine: the
// description of an "X" grade, serial grades, the additional data of one or
// many persons, the filling and copying of final grades and its analysis.
#pragma once
#include <wx/string.h>

class wxXmlNode;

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
    // A cell of the grid's grade columns (not the attendance column).
    bool IsGradeCell(int row, int column) const;
    // ID_KLIENT of the person at entry selectedRow of the person table.
    wxString SelectedPersonId();
    // Row type of the lists the final grades are filled from: 1, or 5 for a
    // post-secondary group.
    int SourceType() const;
    // The KLIENT lines of the selected person or of every person in list order.
    wxString PersonElements(bool selectedOnly);
    // The grade type and grade chosen for the marked cells; false when none was chosen.
    bool PickSerialGrade(int& gradeType, wxString& grade);
    // The first grade row (answer order) of the person and the column's subject, part and grade type.
    wxXmlNode* FindGradeRow(long personId, int gradeColumn);

    TPOcenyGrupa& grid;
};
} // namespace szk
