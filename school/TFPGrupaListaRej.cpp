/*
 * Runs the inherited register list command with the value 10 and leaves everything else to
 * TFGrupaListaRej.
 */
#include "school/TFPGrupaListaRej.h"

namespace szk
{
TFPGrupaListaRej::TFPGrupaListaRej(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
    : TFGrupaListaRej(parent, id, title, pos, size, style)
{
}

bool TFPGrupaListaRej::BuildListCommand()
{
    return RunListCommand(ListCommand({10}));
}
} // namespace szk
