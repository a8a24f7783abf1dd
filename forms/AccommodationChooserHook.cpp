#include "forms/AccommodationChooserHook.h"

namespace szk
{
AccommodationChooser& AccommodationChooserHook()
{
    static AccommodationChooser chooser;
    return chooser;
}
} // namespace szk
