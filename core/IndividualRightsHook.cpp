/*
 * Keeps the one process-wide slot, built on the first call.
 */
#include "core/IndividualRightsHook.h"

namespace szk
{
IndividualRightsOpener& IndividualRightsHook()
{
    static IndividualRightsOpener opener("IndividualRights");
    return opener;
}
} // namespace szk
