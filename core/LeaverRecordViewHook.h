// A leaver's record opened as a view from another folder's window (the
// status-change control): the leavers folder builds the window and sets it
// here; nothing opens while it is unset.
#pragma once
#include "core/LateBound.h"

class wxWindow;

namespace szk
{
class TEngineRecordset;

// The leaver's record (its ID_HISTORIA) with the leavers' statuses lent.
using LeaverRecordView = LateBound<void(wxWindow* parent, long leaverId, TEngineRecordset& statuses)>;
LeaverRecordView& LeaverRecordViewHook();
} // namespace szk
