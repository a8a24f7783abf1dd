#include "forms/SubjectPickerHook.h"

namespace szk
{
SubjectPicker& SubjectPickerHook()
{
    static SubjectPicker picker;
    return picker;
}
} // namespace szk
