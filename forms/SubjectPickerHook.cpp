/*
 * Holds the one shared slot, constructed on the first call.
 */
#include "forms/SubjectPickerHook.h"

namespace szk
{
SubjectPicker& SubjectPickerHook()
{
    static SubjectPicker picker("SubjectPicker");
    return picker;
}
} // namespace szk
