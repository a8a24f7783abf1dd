/*
 * Turns raw column values into the texts shown in the register-list windows, choosing the
 * conversion by column name. The functions keep no state, and a column they do not handle passes
 * through unchanged. The period and semester columns share WithSemesterName.
 */
#include "grades/registers/RegisterListCells.h"

#include "core/SchoolPeriod.h"
#include "core/SharedHelpers.h"
#include "core/TextHelpers.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The text before the last blank (empty without one) and the semester's name.
wxString WithSemesterName(const wxString& value, const wxString& digit)
{
    // Searches from the end, so only the last part is replaced: "2023/2024 1" keeps "2023/2024"
    // and gains the autumn name. A bare "1" has no blank, so its head is empty and the result
    // starts with the blank of the name.
    const int blank = value.Find(' ', true);
    const wxString head = blank == wxNOT_FOUND ? wxString() : value.Left(blank);
    if (digit == "1")
        return head + _(" jesienny");
    if (digit == "2")
        return head + _(" wiosenny");
    // Any other ending returns the whole value, not just the head.
    return value;
}

wxString PeriodCell(const wxString& value)
{
    const int blank = value.Find(' ', true);
    const wxString last = blank == wxNOT_FOUND ? value : value.Mid(blank + 1);
    return WithSemesterName(value, last);
}
} // namespace SZK_LOCAL
} // namespace

wxString FormatRegisterListCell(const wxString& column, const wxString& value)
{
    if (column == "OKRES")
        return SZK_LOCAL::PeriodCell(value);
    if (column == "SEMESTR")
        return SZK_LOCAL::WithSemesterName(value, value);
    if (column == "ROK")
    {
        const long year = StrToLongOrZero(value);
        return wxString::Format("%ld / %ld", year, year + 1);
    }
    return value;
}

wxString FormatCurrentListCell(const wxString& column, const wxString& value)
{
    return column == "OKRES" ? SZK_LOCAL::PeriodCell(value) : value;
}

wxString FormatRegisterPersonCell(const wxString& column, const wxString& value)
{
    if (column != "KL_STATUS")
        return value;
    long code = 0;
    // A value that is not a whole number, an empty one included, gives an empty text instead of
    // being looked up as a status.
    return value.ToLong(&code) ? StatusName(code) : wxString();
}

wxString FormatUniquenessCell(const wxString& column, const wxString& value)
{
    return column == "OKRES" ? FormatSchoolPeriod(StrToLongOrZero(value)) : value;
}
} // namespace szk
