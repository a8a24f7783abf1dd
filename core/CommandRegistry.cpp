#include "core/CommandRegistry.h"

namespace szk
{
void CommandRegistry::SetMenuHandler(CommandId id, Handler handler)
{
    if (handler)
        menuHandlers[id] = std::move(handler);
    else
        menuHandlers.erase(id);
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

void CommandRegistry::SetLinkHandler(const std::string& name, LinkHandler handler)
{
    if (handler)
        linkHandlers[name] = std::move(handler);
    else
        linkHandlers.erase(name);
}

const CommandRegistry::LinkHandler* CommandRegistry::FindLinkHandler(const std::string& name) const
{
    const auto found = linkHandlers.find(name);
    return found == linkHandlers.end() ? nullptr : &found->second;
}

CommandRegistry& MainCommandRegistry()
{
    static CommandRegistry registry;
    return registry;
}
} // namespace szk
