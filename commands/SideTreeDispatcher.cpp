/*
 * Decides what a side-tree command id stands for, whether it may run, and which registered handler
 * runs it. Classify is the common first step: it splits an id into a range and a template id, and
 * the other methods choose their table or right by that range. Handlers have to be registered
 * before the tree asks IsAvailable, because the tree stores the answer in its items until it is
 * refreshed.
 */
#include "commands/SideTreeDispatcher.h"
#include "commands/SideTreeCatalogue.h"
#include "core/TRights.h"
#include <wx/intl.h>

namespace szk
{
// Both ends of a band are excluded, so a template id is 1 to 999. Id 10005 gives RecordTemplate
// with template 5, while 10000 and 11000 fall through to Command with template 0.
SideTreeDispatcher::Target SideTreeDispatcher::Classify(long commandId)
{
    struct Band
    {
        long base;
        Range range;
    };
    static const Band bands[] = {
        {10000, Range::RecordTemplate},           {11000, Range::SerialTemplate},
        {12000, Range::GroupSerialTemplate},      {20000, Range::TemplateHistory},
        {21000, Range::TemplateHistoryForPeriod}, {22000, Range::Ignored},
    };
    for (const Band& band : bands)
        if (commandId > band.base && commandId < band.base + 1000)
            return {band.range, commandId - band.base};
    return {Range::Command, 0};
}

void SideTreeDispatcher::SetCase(long commandId, CommandHandler handler)
{
    // An empty handler removes the entry, so whatever HasCase finds can be called; calling an
    // empty std::function would throw.
    if (handler)
        cases[commandId] = std::move(handler);
    else
        cases.erase(commandId);
}

void SideTreeDispatcher::SetTemplateHandler(Range range, TemplateHandler handler)
{
    if (range == Range::Command || range == Range::Ignored)
        return;
    if (handler)
        templateHandlers[range] = std::move(handler);
    else
        templateHandlers.erase(range);
}

bool SideTreeDispatcher::HasCase(long commandId) const
{
    return cases.count(commandId) != 0;
}

bool SideTreeDispatcher::IsAvailable(long commandId) const
{
    const Target target = Classify(commandId);
    switch (target.range)
    {
    case Range::Command:
        return HasCase(commandId);
    case Range::Ignored:
        return false;
    default:
        return templateHandlers.count(target.range) != 0;
    }
}

void SideTreeDispatcher::SetUnavailableNote(long commandId, const wxString& note)
{
    if (note.empty())
        unavailableNotes.erase(commandId);
    else
        unavailableNotes[commandId] = note;
}

wxString SideTreeDispatcher::WhyUnavailable(long commandId) const
{
    const auto found = unavailableNotes.find(commandId);
    if (found != unavailableNotes.end())
        return found->second;
    return _(L"Ta operacja nie jest dostępna w tej instalacji programu.");
}

// A history item shares the right of its template: 20005 is tested with right 10005, so locking
// the template locks its history too.
bool SideTreeDispatcher::IsAllowed(long commandId)
{
    const Target target = Classify(commandId);
    switch (target.range)
    {
    case Range::Command:
        return !SideTreeCatalogue::RightsFilterOn() || SessionHoldsRight(commandId);
    case Range::RecordTemplate:
    case Range::TemplateHistory:
        return !IsPrintoutLocked(SessionRights, 10000 + target.templateId);
    case Range::SerialTemplate:
        return !IsPrintoutLocked(SessionRights, 11000 + target.templateId);
    case Range::GroupSerialTemplate:
        return !IsPrintoutLocked(SessionRights, 12000 + target.templateId);
    case Range::TemplateHistoryForPeriod:
    case Range::Ignored:
        return true;
    }
    return true;
}

// Rights are checked before the lookup, so a registered handler is not reached by an id the
// operator may not use.
bool SideTreeDispatcher::Dispatch(long commandId) const
{
    if (commandId == 0 || !IsAllowed(commandId))
        return false;
    const Target target = Classify(commandId);
    if (target.range == Range::Command)
    {
        const auto found = cases.find(commandId);
        if (found == cases.end())
            return false;
        found->second(commandId);
        return true;
    }
    const auto found = templateHandlers.find(target.range);
    if (found == templateHandlers.end())
        return false;
    // The handler gets the template id without its base: 11042 calls the serial handler with 42.
    found->second(target.templateId);
    return true;
}
} // namespace szk
