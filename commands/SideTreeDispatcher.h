// Turns the command id of a side-tree item into its operation: template
// item ids by ranges, every other id through the case registered for it.
// An id whose operation is not registered has no window yet: its item is
// shown disabled and running it does nothing.
#pragma once
#include <functional>
#include <map>
#include <wx/string.h>

namespace szk
{
class SideTreeDispatcher
{
public:
    enum class Range
    {
        Command,                  // a case of the command table (or nothing)
        RecordTemplate,           // 10001-10999: template printout for the record
        SerialTemplate,           // 11001-11999: serial printout
        GroupSerialTemplate,      // 12001-12999: serial printout for the group
        TemplateHistory,          // 20001-20999: printout history of the pupil
        TemplateHistoryForPeriod, // 21001-21999: printout history for dates
        Ignored                   // 22001-22999: nothing
    };
    struct Target
    {
        Range range = Range::Command;
        long templateId = 0; // template ranges only
    };

    using CommandHandler = std::function<void(long commandId)>;
    using TemplateHandler = std::function<void(long templateId)>;

    static Target Classify(long commandId);

    // Registers the case of a command id (the handler gets the id).
    void SetCase(long commandId, CommandHandler handler);
    // The template operation of a range (not Command or Ignored).
    void SetTemplateHandler(Range range, TemplateHandler handler);
    bool HasCase(long commandId) const;

    // Whether running the id would reach an operation.
    bool IsAvailable(long commandId) const;
    // Why the id's item is greyed: its own note, or that the operation is
    // not part of this installation.
    void SetUnavailableNote(long commandId, const wxString& note);
    wxString WhyUnavailable(long commandId) const;
    // Whether the operator's rights allow the id now: while rights control
    // is on, a catalogue id needs its right; a template item is locked by
    // the right base + template id whatever the option.
    static bool IsAllowed(long commandId);

    // Runs the id's operation; false when nothing ran (0, refused by
    // rights, no operation).
    bool Dispatch(long commandId) const;

private:
    std::map<long, CommandHandler> cases;
    std::map<Range, TemplateHandler> templateHandlers;
    std::map<long, wxString> unavailableNotes;
};
} // namespace szk
