/*
 * Converts a stored grade to display text according to its grade type, with unmatched values
 * either blanked or passed through unchanged.
 */
#include "grades/GradeShownText.h"
#include "core/EngineCore.h"

#include <cstdio>

namespace szk::engine
{
std::string GradeShownText(std::int64_t typeOfGrade, const std::string& stored)
{
    // Leaves out empty and returns false for other values, so types 1 and 2 pick their own
    // fallback.
    auto special = [&](std::string& out)
    {
        if (stored == "100")
            out = "X";
        else if (stored == "101")
            out = "NK";
        else if (stored == "103")
            out = "TERMIN_DOD";
        return !out.empty();
    };
    std::string text;
    switch (typeOfGrade)
    {
    case 1:
        return special(text) ? text : stored;
    case 2:
        if (stored == "0")
            return "N";
        if (stored == "1")
            return "Z";
        return special(text) ? text : " ";
    case 8:
        return stored == "0" ? "N" : stored == "1" ? "T" : " ";
    case 5:
    {
        char buffer[32];
        // The stored whole number counts hundredths: 8750 prints as 87.50.
        std::snprintf(buffer, sizeof buffer, "%4.2f", double(TextToInt(stored)) / 100.0);
        return buffer;
    }
    default:
        return stored;
    }
}
} // namespace szk::engine
