// Record dialogs of the company clients that the list pages of this folder
// open but a subsystem folder builds: filled by that folder at start-up. An
// empty hook leaves the page's tools for it disabled.
#pragma once
#include <functional>

class wxWindow;

namespace szk
{
struct CompanyRecordHooks
{
    // Shows the record dialog modally (id 0: a new record; readOnly: a
    // view); true when it was saved.
    using RecordDialog = std::function<bool(wxWindow* parent, long clientId, bool readOnly)>;
    RecordDialog unit;
    // The historical records of a unit.
    std::function<void(wxWindow* parent, long clientId)> unitHistory;
    RecordDialog accommodationPlace;
};

CompanyRecordHooks& CompanyRecords();
} // namespace szk
