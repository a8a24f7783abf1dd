/*
 * One set of slots shared by pages and subsystem folders, built at the first call.
 */
#include "forms/CompanyRecordHooks.h"

namespace szk
{
CompanyRecordHooks& CompanyRecords()
{
    static CompanyRecordHooks hooks;
    return hooks;
}
} // namespace szk
