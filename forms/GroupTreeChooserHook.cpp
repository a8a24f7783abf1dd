/*
 * One chooser slot shared by its users, built at the first call.
 */
#include "forms/GroupTreeChooserHook.h"

namespace szk
{
GroupTreeChooser& GroupTreeChooserHook()
{
    static GroupTreeChooser chooser("GroupTreeChooser");
    return chooser;
}
} // namespace szk
