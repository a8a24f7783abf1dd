// The dates of the counts by recruitments: a running base recruitment is
// counted up to today, and every compared recruitment up to today's day and
// month in the latest earlier year that falls inside it.
#pragma once
#include <wx/datetime.h>
#include <wx/string.h>

namespace szk
{
// The base recruitment's end: today (in the operator's format) when today
// lies within start..end, both included, and then `limited` is set; else
// the end as it stands.
wxString ApplyBaseLimit(const wxString& start, const wxString& end, const wxDateTime& today, bool& limited);
// The end of a compared recruitment: today's day and month in the latest of
// the years before today's, back to 2007, whose date lies strictly between
// start and end; the end as it stands when no year gives one.
wxString LimitPeriodEnd(const wxString& start, const wxString& end, const wxDateTime& today);
} // namespace szk
