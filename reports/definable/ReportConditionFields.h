// The fields the condition rows of the pupil reports may name: the name the
// engine knows, the label the operator reads and the kind of value.
#pragma once
#include <span>

namespace szk
{
enum class ConditionFieldKind
{
    Text = 1,
    Day = 2,
    DayTime = 4,
};

struct ConditionFieldEntry
{
    const char* name;
    const wchar_t* label;
    ConditionFieldKind kind;
};

std::span<const ConditionFieldEntry> PupilConditionFieldTable();

// The operator words of a condition row, in the order offered.
std::span<const wchar_t* const> ConditionOperatorWords();
} // namespace szk
