// What differs between the status lists kept by their own windows (web
// enrolments, web enquiries, leavers): the parameter group of the statuses,
// the engine family whose records hold them, the refusal of deleting a
// status in use and whether the predefined ones are fixed.
#pragma once

namespace szk
{
struct StatusListKind
{
    const char* statusGroup; // parameter group of the statuses
    const char* family;      // engine family counting the records of a status
    const wchar_t* inUse;    // refusal of deleting a status some record holds
    bool predefinedFixed;    // the predefined statuses are shown but not saved
};
} // namespace szk
