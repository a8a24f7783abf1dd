/*
 * Builds the engine command texts for attendance as plain strings and sends nothing itself; the
 * windows execute the results. Having them in one place keeps the daily and monthly windows asking
 * in the same form, with the list type passed in as the only difference.
 */
#include "grades/attendance/AttendanceCommands.h"

#include "core/CommandText.h"
#include "grades/attendance/AttendanceCodes.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr long kActiveLearner = Code(LearnerStatus::Active);
constexpr int kPersonTable = 3;
} // namespace SZK_LOCAL
} // namespace

wxString AttendanceLearnersCommand(long groupId)
{
    wxString kinds;
    // One TYP element is added per learner kind, so a kind added to the shared array reaches the
    // command without a change here. The result is already markup, hence the XmlFragment wrapper
    // below.
    for (ClientKind kind : kAttendanceLearnerKinds)
        kinds += FormatCommand("<TYP WARTOSC=\"%ld\"/>", Code(kind));
    return FormatCommand("<TRANSAKCJA TYP=\"STUDENT_LISTA\"><ID_KATEGORIA WARTOSC=\"%ld\"/><TYPY>%s</TYPY>"
                         "<STATUS WARTOSC=\"%ld\"/><RODZAJ_LISTY WARTOSC=\"%d\"/></TRANSAKCJA>",
                         groupId, XmlFragment{kinds}, SZK_LOCAL::kActiveLearner, SZK_LOCAL::kPersonTable);
}

wxString AttendanceListsCommand(long groupId, long periodCode, int listType)
{
    return FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\" TYP=\"%d\" "
                         "KOLEJNOSC=\"DATA\"/>",
                         groupId, periodCode, listType);
}

wxString AttendanceListPurgeCommand(long listId)
{
    return FormatCommand("<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_SKASUJ ID_KL_LISTA=\"%ld\"/></KL_LISTA>",
                         listId);
}
} // namespace szk
