/*
 * Holds the one envelope choice slot shared by all callers, made at the first call.
 */
#include "core/EnvelopeKindHook.h"

namespace szk
{
EnvelopeKindChoice& EnvelopeKindHook()
{
    static EnvelopeKindChoice choice("EnvelopeKind");
    return choice;
}
} // namespace szk
