// Rules of instalment schedules without windows: amounts in grosze, the
// defaults of a new schedule, generation, recalculation by a percentage,
// period markers of settlement account states and their texts.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>
#include <wx/datetime.h>
#include <wx/string.h>

namespace szk::schedules
{
using Grosze = std::int64_t;

// An amount typed or answered (core/MoneyText's strict reading); nothing
// for a text that is no amount.
std::optional<Grosze> ParseAmount(const wxString& text);
// "1234.50": the form amounts take in commands.
wxString AmountForCommand(Grosze amount);
// "1 234,50": the form amounts are shown and typed in.
wxString AmountForReader(Grosze amount);

// The first day of the month after the day.
wxDateTime FirstDayOfNextMonth(const wxDateTime& day);
// Monthly instalments from a first date in month m (1-12) up to and
// including May: 18 - m from June on, 6 - m up to May.
int DefaultInstalmentCount(int month);
// The day months later; the month's last day when it is shorter.
wxDateTime AddMonthsClamped(const wxDateTime& day, int months);

struct Instalment
{
    wxDateTime day;
    Grosze amount = 0;
};
// count instalments of the amount from the first day, each stepMonths after
// the one before (so a series from the 31st goes on from a shortened day).
std::vector<Instalment> GenerateInstalments(const wxDateTime& first, int count, int stepMonths,
                                            Grosze amount);
// The amount changed by percent (in hundredths of a per cent: 1000 is
// 10 %), half up to the grosz.
Grosze RecalculateAmount(Grosze amount, Grosze percentHundredths);

enum class SettlementKind
{
    Annual,     // "2012"
    Continuous, // ""
    Semestral,  // "2012_1"
};
// The marker of a state for the kind and the school period code.
wxString PeriodMarker(SettlementKind kind, long periodCode);
// The kind a stored marker stands for.
SettlementKind KindOfMarker(const wxString& marker);
// The school period code of a marker (an annual one: its autumn semester);
// 0 for an empty or unreadable one.
long PeriodCodeOfMarker(const wxString& marker);
// "Rok szkolny 2012/2013", "Dla całego czasu nauki" or the semester's full text.
wxString PeriodText(SettlementKind kind, long periodCode);
} // namespace szk::schedules
