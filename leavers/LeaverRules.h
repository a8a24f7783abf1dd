// The rules of the leavers window that need no window: the shown form of a
// status-change note and of the list's cells, the consent reading, the list
// condition of a filter (literals quoted by one function) and the city of a
// group path.
#pragma once

#include <vector>
#include <wx/datetime.h>
#include <wx/string.h>

namespace szk
{
class TEngineRecordset;

// The parameter group of the leaver statuses.
inline constexpr const char* kLeaverStatusGroup = "ODCH_STAT";

// The six leaving notes as learner status names; any other text unchanged.
wxString LeaverStatusChangeLabel(const wxString& note);
// "Czeka na kontakt" for "0" (or empty), the first status of the table with
// that code, "NIEZNANY STATUS" without one.
wxString LeaverStatusName(TEngineRecordset& statuses, const wxString& code);
// A consent or flag as stored: anything but empty and "0" holds.
bool LeaverFlagSet(const wxString& value);
// The list's cell: STATUS by name, OPIS by its label, the flags "T"/"N",
// the days in the operator's format.
wxString FormatLeaverCell(TEngineRecordset& statuses, const wxString& field, const wxString& value);
// A text as an SQL literal of a list condition: single quotes, doubled inside.
wxString LeaverSqlLiteral(const wxString& text);
// The list condition: entries from start (and to the whole end day), of
// the status (0 any), of the city chosen, else of the operator's cities
// (none: any).
wxString BuildLeaverCondition(const wxDateTime& start, const wxDateTime& end, const wxString& city,
                              long status, const std::vector<wxString>& operatorCities);
// The same for the control form: XML elements, values escaped.
wxString BuildLeaverControlCondition(const wxDateTime& start, const wxDateTime& end, const wxString& city,
                                     long status, const std::vector<wxString>& operatorCities);
} // namespace szk
