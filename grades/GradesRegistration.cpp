/*
 * Fills the command registry for the whole grades folder by handing the same registry to each
 * area's own register function in turn. Before that it installs a callback in the pupil grades
 * viewer hook, so code that knows only the hook can open a pupil's grade list without including
 * the dialog from this folder.
 */
#include "grades/GradesRegistration.h"
#include "forms/PupilGradesViewerHook.h"
#include "grades/attendance/AttendanceRegistration.h"
#include "grades/certificate/CertificateDataRegistration.h"
#include "grades/curricula/CurriculumRegistration.h"
#include "grades/exams/ExamRegistration.h"
#include "grades/gradelists/GradeListRegistration.h"
#include "grades/gradelists/TFOcenyUczen.h"
#include "grades/gradesheet/GradeSheetRegistration.h"
#include "grades/grid/GradeGridRegistration.h"
#include "grades/maturadecl/MaturaDeclarationRegistration.h"
#include "grades/periods/PeriodRegistration.h"
#include "grades/promotion/NonPromotionRegistration.h"
#include "grades/registers/RegisterListRegistration.h"
#include "grades/sheetrun/SheetRunRegistration.h"
#include "grades/subjectlists/SubjectListRegistration.h"

namespace szk
{
void RegisterGradesCommands(CommandRegistry& registry)
{
    // The callback gives true only when the list was loaded and the dialog was closed with OK. A
    // failed load short-circuits, so no empty dialog is shown, and a cancelled one counts as false
    // too.
    PupilGradesViewerHook().Set(
        [](wxWindow* parent, long gradeListId)
        {
            TFOcenyUczen dialog(parent);
            return dialog.LoadGradeList(gradeListId) && dialog.ShowModal() == wxID_OK;
        });
    RegisterPeriodCommands(registry);
    RegisterSubjectListCommands(registry);
    RegisterCurriculumCommands(registry);
    RegisterRegisterListCommands(registry);
    RegisterAttendanceCommands(registry);
    RegisterGradeGridCommands(registry);
    RegisterCertificateDataCommands(registry);
    RegisterGradeListCommands(registry);
    RegisterGradeSheetCommands(registry);
    RegisterSheetRunCommands(registry);
    RegisterNonPromotionCommands(registry);
    RegisterMaturaDeclarationCommands(registry);
    RegisterExamCommands(registry);
}
} // namespace szk
