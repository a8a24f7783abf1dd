/*
 * Holds the one shared print slot, created on first call.
 */
#include "core/SerialPrintHook.h"

namespace szk
{
SerialPrintForList& SerialPrintHook()
{
    static SerialPrintForList slot("SerialPrintForList");
    return slot;
}
} // namespace szk
