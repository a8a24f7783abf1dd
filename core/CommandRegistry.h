// Handlers of the main window's menu commands and side-tree items that the
// subsystem folders register next to their openers: each folder has one
// registration function, called once at start-up. The shell reads the
// registry when it binds its menu and fills its side-tree dispatcher.
#pragma once
#include "core/CommandIds.h"
#include <functional>
#include <map>
#include <wx/string.h>

namespace szk
{
class MainWindowHost;

// Side-tree items that name a template: the base plus the template's id.
enum class TemplateItems : long
{
    RecordPrintout = 10000, // a user template printed for the current record
    SerialPrintout = 11000, // a serial printout
    GroupSerialPrintout = 12000,
    History = 20000,          // printout history of the record
    HistoryForPeriod = 21000, // printout history for dates
};

class CommandRegistry
{
public:
    using Handler = std::function<void(MainWindowHost& host)>;
    // A test a menu command passes before it is recorded and run (say, an
    // administrator's command refused with its message to the others).
    using Guard = std::function<bool(MainWindowHost& host)>;
    // An operation named by a link of the current page, with the record id
    // the link carries.
    using LinkHandler = std::function<void(MainWindowHost& host, long id)>;

    void SetMenuHandler(CommandId id, Handler handler, Guard guard = {});
    void SetSideTreeCase(CommandId id, Handler handler);
    // Null when no folder registered the id.
    const Handler* FindMenuHandler(long id) const;
    // Null when the command has no guard.
    const Guard* FindMenuGuard(long id) const;
    // A menu command or side-tree case whose window depends on the session's
    // options: shown greyed while the test says it has nothing to open.
    void SetAvailability(CommandId id, std::function<bool()> available);
    bool IsAvailable(long id) const;
    // Why a side-tree item stays greyed (an id the program gives no
    // operation); shown when the pointer rests on it.
    void SetUnavailableNote(CommandId id, const wxString& note);
    const std::map<long, wxString>& GetUnavailableNotes() const { return unavailableNotes; }
    const std::map<long, Handler>& GetSideTreeCases() const { return sideTreeCases; }
    // The operation of the template items of a range; it gets the template id.
    using TemplateHandler = std::function<void(MainWindowHost& host, long templateId)>;
    void SetTemplateHandler(TemplateItems items, TemplateHandler handler);
    const std::map<TemplateItems, TemplateHandler>& GetTemplateHandlers() const { return templateHandlers; }
    // Link names in upper case.
    void SetLinkHandler(const wxString& name, LinkHandler handler);
    const LinkHandler* FindLinkHandler(const wxString& name) const;

private:
    std::map<long, Handler> menuHandlers;
    std::map<long, Guard> menuGuards;
    std::map<long, std::function<bool()>> availability;
    std::map<long, Handler> sideTreeCases;
    std::map<long, wxString> unavailableNotes;
    std::map<wxString, LinkHandler> linkHandlers;
    std::map<TemplateItems, TemplateHandler> templateHandlers;
};

// The program's registry.
CommandRegistry& MainCommandRegistry();
} // namespace szk
