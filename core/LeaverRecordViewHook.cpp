/*
 * Keeps the one process-wide slot, built on the first call.
 */
#include "core/LeaverRecordViewHook.h"

namespace szk
{
LeaverRecordView& LeaverRecordViewHook()
{
    static LeaverRecordView view("LeaverRecordView");
    return view;
}
} // namespace szk
