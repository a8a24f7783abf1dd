/*
 * Defines the side tree's three event types; all three carry the same event class and differ in
 * the fields filled.
 */
#include "commands/SideTreeCommandEvent.h"

namespace szk
{
wxDEFINE_EVENT(EVT_SIDE_TREE_COMMAND, SideTreeCommandEvent);
wxDEFINE_EVENT(EVT_SIDE_TREE_TEMPLATE_HELP, SideTreeCommandEvent);
wxDEFINE_EVENT(EVT_SIDE_TREE_BRANCH_SHOWN, SideTreeCommandEvent);

SideTreeCommandEvent::SideTreeCommandEvent(wxEventType type, int winid) : wxCommandEvent(type, winid) {}
} // namespace szk
