// The spreadsheet export of web enrolments found on the site: one row per
// enrolment with its details asked of the site (DANE), shared by the list
// of found enrolments and the all-cities download.
#pragma once
#include <wx/string.h>

class wxProgressDialog;

namespace szk
{
class TEngineRecordset;

// The export's table head with its column row.
wxString WebListExportHead();
// Appends a row per enrolment of the table (in the answer's order); false
// at the first DANE that failed (its error shown), the rows before it kept.
bool WriteWebListRows(TEngineRecordset& table, wxString& text, int site,
                      wxProgressDialog* progress = nullptr);
} // namespace szk
