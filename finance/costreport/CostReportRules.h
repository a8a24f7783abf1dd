// Rules of the cost-document report dialog: the attribute tail of the report
// command, the date checks and the page preset of the shown report.
#pragma once
#include <wx/datetime.h>
#include <wx/string.h>

namespace szk
{
// "Typ raportu": the document list or the summary by type groups.
enum class TCostReportKind
{
    DocumentList = 0,
    GroupSummary = 1,
};

struct TCostReportChoices
{
    TCostReportKind kind = TCostReportKind::DocumentList;
    long city = 0;           // 0: every city of the operator
    wxString cityIds;        // the operator's cities, "-1" without any
    long type = 0;           // 0: every allowed type
    wxString allowedTypeIds; // the allowed types, may be empty
    long typeGroup = 0;      // 0: no group chosen
    long author = 0;         // 0: every author (right 1710)
    long organ = 0;
    long contractor = 0;
};

// The attribute tail, each piece ending with a blank.
wxString CostReportFilterAttributes(const TCostReportChoices& choices);
// The whole report command; the dates in the operator's format (empty for none).
wxString CostReportCommand(const wxString& from, const wxString& to, const TCostReportChoices& choices);
// The message of the first failed date check; empty when the range passes.
wxString CostReportDateError(const wxDateTime& from, const wxDateTime& to);

// Page presets of the shown report: the list lies on A4 landscape, the
// summary stands on A4 portrait.
constexpr int kCostReportPresetPortrait = 3;
constexpr int kCostReportPresetLandscape = 7;
int CostReportPagePreset(TCostReportKind kind);
} // namespace szk
