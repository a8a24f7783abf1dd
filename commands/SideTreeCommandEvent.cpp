#include "commands/SideTreeCommandEvent.h"

namespace szk
{
wxDEFINE_EVENT(EVT_SIDE_TREE_COMMAND, SideTreeCommandEvent);
wxDEFINE_EVENT(EVT_SIDE_TREE_TEMPLATE_HELP, SideTreeCommandEvent);

SideTreeCommandEvent::SideTreeCommandEvent(wxEventType type, int winid) : wxCommandEvent(type, winid) {}
} // namespace szk
