// The checks of a practical-training item and of its list's filter, apart
// from the database: what a save or a list request may hold.
#pragma once
#include "core/EngineCore.h"
#include "training/Employers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace szk::engine
{
inline constexpr const char* kMsgNoPupil = "Uczeń nie jest określony";
inline constexpr const char* kMsgNoEmployer = "Pracodawca nie jest określony";
inline constexpr const char* kMsgOtherPupil = "Pozycje należą do różnych uczniów";

// One item as a save sends it: dates ISO, hours a number.
struct TrainingItem
{
    std::int64_t pupil = 0, employer = 0, kind = 0, period = 0, hours = 0, sheetPosition = 0;
    std::string from, to, semester, grade;
};

// Throws EngineError with the first fault: pupil, employer, kind, period,
// dates, hours, semester, grade, position.
TrainingItem ParseTrainingItem(const Request& el);

// A grade code: "1" to "6", "100" (X), "101" (NK) or none.
bool GradeCodeValid(std::string_view code);
// A school-period code: start year + 100000 (autumn) or + 200000 (spring).
bool SchoolPeriodValid(std::int64_t code);

enum class PrintedFilter
{
    Any,
    Unprinted, // 100
    Printed,   // 101
};

struct TrainingFilter
{
    std::int64_t pupil = 0, employer = 0, period = 0, group = 0;
    // ISO days; empty for an open end.
    std::string startFrom, startTo, endFrom, endTo;
    PrintedFilter printed = PrintedFilter::Any;
    // The kinds of TYPY; none when the request has no TYPY.
    std::optional<std::vector<std::int64_t>> kinds;
};

TrainingFilter ParseTrainingFilter(const Request& req);

// Two items of a pupil change places only when neither is printed.
bool SwapAllowed(bool firstPrinted, bool secondPrinted);
} // namespace szk::engine
