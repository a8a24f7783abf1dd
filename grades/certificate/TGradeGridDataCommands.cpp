#include "grades/certificate/TGradeGridDataCommands.h"

namespace szk
{
TGradeGridDataCommands::TGradeGridDataCommands(TPOcenyGrupa& grid) : grid(grid) {}

void TGradeGridDataCommands::OnGradeDescription() {}

wxString TGradeGridDataCommands::GradeDescription(long, int)
{
    return wxString();
}

void TGradeGridDataCommands::StoreGradeDescription(long, int, int, const wxString&) {}

void TGradeGridDataCommands::OnSerialGrades() {}

void TGradeGridDataCommands::SetSerialGrade(int, int, int, const wxString&) {}

void TGradeGridDataCommands::OnAdditionalData() {}

void TGradeGridDataCommands::OnSerialAdditionalData() {}

void TGradeGridDataCommands::OnFillFinalGrades() {}

void TGradeGridDataCommands::OnCopyGrades() {}

void TGradeGridDataCommands::OnAnalyseFinalGrades() {}
} // namespace szk
