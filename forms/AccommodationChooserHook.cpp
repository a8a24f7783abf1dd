/*
 * Holds the one shared AccommodationChooser, created on the first call.
 */
#include "forms/AccommodationChooserHook.h"

namespace szk
{
AccommodationChooser& AccommodationChooserHook()
{
    static AccommodationChooser chooser("AccommodationChooser");
    return chooser;
}
} // namespace szk
