// A register list's change counter as the list windows read it.
#pragma once
#include "core/CommandText.h"
#include "core/TEngineQuery.h"

namespace szk::test
{
inline wxString ListCounter(long listId)
{
    TEngineQuery q;
    return q.Execute(FormatCommand("<KL_LISTA TYP_AKCJI=\"DANE\" ID_KL_LISTA=\"%ld\"/>", listId), false)
               ? q.GetField("ZMIANA_NR")
               : wxString();
}
} // namespace szk::test
