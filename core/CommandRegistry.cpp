/*
 * Keeps the handlers in maps, most of them keyed by command id. Registering an id again replaces
 * its entry, and for most kinds an empty value removes it. The Find methods return pointers into
 * the maps, which hold until that entry is erased, or null when there is none.
 */
#include "core/CommandRegistry.h"

namespace szk
{
void CommandRegistry::SetMenuHandler(CommandId id, Handler handler, Guard guard)
{
    // The old guard goes first, so that a handler registered again without a guard does not
    // inherit the earlier one.
    menuGuards.erase(id);
    if (!handler)
    {
        menuHandlers.erase(id);
        return;
    }
    menuHandlers[id] = std::move(handler);
    if (guard)
        menuGuards[id] = std::move(guard);
}

void CommandRegistry::SetSideTreeCase(CommandId id, Handler handler)
{
    if (handler)
        sideTreeCases[id] = std::move(handler);
    else
        sideTreeCases.erase(id);
}

const CommandRegistry::Handler* CommandRegistry::FindMenuHandler(long id) const
{
    const auto found = menuHandlers.find(id);
    return found == menuHandlers.end() ? nullptr : &found->second;
}

const CommandRegistry::Guard* CommandRegistry::FindMenuGuard(long id) const
{
    const auto found = menuGuards.find(id);
    return found == menuGuards.end() ? nullptr : &found->second;
}

void CommandRegistry::SetAvailability(CommandId id, std::function<bool()> available)
{
    if (available)
        availability[id] = std::move(available);
    else
        availability.erase(id);
}

bool CommandRegistry::IsAvailable(long id) const
{
    const auto found = availability.find(id);
    // A command without a test counts as available; otherwise the test runs anew at each call.
    return found == availability.end() || found->second();
}

void CommandRegistry::SetUnavailableNote(CommandId id, const wxString& note)
{
    if (note.empty())
        unavailableNotes.erase(id);
    else
        unavailableNotes[id] = note;
}

void CommandRegistry::SetLinkHandler(const wxString& name, LinkHandler handler)
{
    // Names are put in upper case here and in FindLinkHandler, so that a link matches whatever its
    // case.
    if (handler)
        linkHandlers[name.Upper()] = std::move(handler);
    else
        linkHandlers.erase(name.Upper());
}

const CommandRegistry::LinkHandler* CommandRegistry::FindLinkHandler(const wxString& name) const
{
    const auto found = linkHandlers.find(name.Upper());
    return found == linkHandlers.end() ? nullptr : &found->second;
}

CommandRegistry& MainCommandRegistry()
{
    // Built at the first call, so it is ready whenever a registration function first asks for it.
    static CommandRegistry registry;
    return registry;
}
void CommandRegistry::SetTemplateHandler(TemplateItems items, TemplateHandler handler)
{
    templateHandlers[items] = std::move(handler);
}

} // namespace szk
