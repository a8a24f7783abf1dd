// Command texts the attendance windows share.
#pragma once
#include <wx/string.h>

namespace szk
{
// TRANSAKCJA STUDENT_LISTA: the group's active learners of the attendance
// kinds as a table (ID_KLIENT, NAZWISKO, IMIE, STATUS ...).
wxString AttendanceLearnersCommand(long groupId);
// KL_LISTA LISTA of the group's attendance lists of a kind in a period, by day.
wxString AttendanceListsCommand(long groupId, long periodCode, int listType);
// KL_LISTA ZAPIS with KL_LISTA_SKASUJ of one attendance list.
wxString AttendanceListPurgeCommand(long listId);
} // namespace szk
