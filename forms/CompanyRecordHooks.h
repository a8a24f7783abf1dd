// Record dialogs of the company clients that the list pages of this folder
// open but a subsystem folder builds: filled by that folder at start-up. An
// unset slot leaves the page's tools for it disabled.
#pragma once
#include "core/LateBound.h"

class wxWindow;

namespace szk
{
struct CompanyRecordHooks
{
    // Shows the record dialog modally (id 0: a new record; readOnly: a
    // view); true when it was saved.
    using RecordDialog = LateBound<bool(wxWindow* parent, long clientId, bool readOnly)>;
    // The list page shown wants its record dialog made ahead while it idles.
    using RecordAhead = LateBound<void(wxWindow* list)>;
    RecordDialog unit{"CompanyRecords.unit"};
    RecordAhead unitAhead{"CompanyRecords.unitAhead"};
    // The historical records of a unit.
    LateBound<void(wxWindow* parent, long clientId)> unitHistory{"CompanyRecords.unitHistory"};
    RecordDialog accommodationPlace{"CompanyRecords.accommodationPlace"};
    RecordAhead accommodationPlaceAhead{"CompanyRecords.accommodationPlaceAhead"};
};

CompanyRecordHooks& CompanyRecords();
} // namespace szk
