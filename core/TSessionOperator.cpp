/*
 * Holds the values shared by the running session and brings the booking date into the session's
 * format. Both loaders pass the stored text through ConvertBookingDate, which reads
 * SessionDateFormat, so the format has to be set before either of them runs.
 */
#include "core/TSessionOperator.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/ProgressIndicator.h"

namespace szk
{
TSessionOperator SessionOperator;

wxString SessionDateFormat;
wxString BookingDate;
wxString SchoolYear;
bool RightsControl = false;
long IdleLockLimitMs = 0;
long SessionLengthLimit = 0;
long LastMenuCommandId = 0;
wxString LastMenuCommandLabel;
ProgressIndicator* SessionProgress = nullptr;

void SetLastMenuCommand(long id, const wxString& label)
{
    LastMenuCommandId = id;
    LastMenuCommandLabel = label;
}

void ReportSessionProgress(int position, const wxString& message)
{
    if (SessionProgress)
        SessionProgress->ShowStep(position, message);
}

wxString ConvertBookingDate(const wxString& stored)
{
    // Only the dd-mm-yyyy format needs a conversion; with another format, or none yet, the stored
    // text is passed on as it is.
    if (SessionDateFormat != "dd-mm-yyyy")
        return stored;
    const wxDateTime date = ParseDate(wxString(stored).Trim(true).Trim(false));
    // Text that does not parse as a date is returned untouched, blanks included.
    return date.IsValid() ? FormatDate(date) : stored;
}

void LoadBookingDate()
{
    BookingDate = ConvertBookingDate(ReadParameterText("GLOBAL", "Data_ksiegowania"));
}

void LoadBookingDateFromTable(TEngineRecordset& parameters)
{
    BookingDate = ConvertBookingDate(FindParameterText("GLOBAL", "Data_ksiegowania", parameters));
}
} // namespace szk
