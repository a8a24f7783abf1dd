// The body of a pupil-number statement (a MELDUNEK document of GRUPA lines)
// and its printout: made and read here, shown by the statement dialog.
#pragma once
#include <vector>
#include <wx/string.h>

namespace szk
{
struct StatementLine
{
    wxString groupId;
    wxString path;
    wxString active;
    wxString candidates;
    wxString declared; // as typed; empty when nothing was typed
};

// The body as it is stored: the declaration, then one GRUPA element per
// line with every value escaped (the total is not stored).
wxString BuildStatementBody(const std::vector<StatementLine>& lines);
// The lines of a stored body in document order; a missing attribute reads
// as "0" (the path as empty), an empty one as empty. False, with no lines,
// when the body is not well formed.
bool ParseStatementBody(const wxString& body, std::vector<StatementLine>& lines);
// Active plus candidates, each read as a whole number (0 when it is none).
wxString StatementTotal(const wxString& active, const wxString& candidates);

struct StatementPrintoutData
{
    wxString group;
    wxString date;
    wxString description;
    wxString enteredBy;
    wxString enteredAt; // the entry date, a blank and the entry time
    // The table's rows: path, active, candidates, total, declared.
    std::vector<std::vector<wxString>> rows;
};

// The printout's HTML (title "_raport_meldunek_ilosci_uczniow"), every text
// escaped.
wxString BuildStatementPrintout(const StatementPrintoutData& data);
} // namespace szk
