// Handlers of the main window's menu commands and side-tree items that the
// subsystem folders register next to their openers: each folder has one
// registration function, called once at start-up. The shell reads the
// registry when it binds its menu and fills its side-tree dispatcher.
#pragma once
#include "core/CommandIds.h"
#include <functional>
#include <map>
#include <string>

namespace szk
{
class MainWindowHost;

class CommandRegistry
{
public:
    using Handler = std::function<void(MainWindowHost& host)>;
    // A link of an engine page: its name (upper case, the part before "?")
    // and the id it carries.
    using LinkHandler = std::function<void(MainWindowHost& host, long id)>;

    void SetMenuHandler(CommandId id, Handler handler);
    void SetSideTreeCase(CommandId id, Handler handler);
    // Null when no folder registered the id.
    const Handler* FindMenuHandler(long id) const;
    const std::map<long, Handler>& GetSideTreeCases() const { return sideTreeCases; }
    void SetLinkHandler(const std::string& name, LinkHandler handler);
    // Null when no folder registered the link name.
    const LinkHandler* FindLinkHandler(const std::string& name) const;

private:
    std::map<std::string, LinkHandler> linkHandlers;
    std::map<long, Handler> menuHandlers;
    std::map<long, Handler> sideTreeCases;
};

// The program's registry.
CommandRegistry& MainCommandRegistry();
} // namespace szk
