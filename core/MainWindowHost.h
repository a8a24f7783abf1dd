// What the commands of the subsystem folders need of the main window: a
// parent for their dialogs, the current page and the records now shown. The
// shell's main window implements it, so no folder below the shell needs the
// shell's headers.
#pragma once

class wxString;
class wxWindow;

namespace szk
{
enum class CurrentRecord
{
    Client,   // pupil, ward or guardian
    Resident, // boarding-house resident
    Teacher,
    Operator,
    Group // group, kindergarten group or accommodation element
};

class MainWindowHost
{
public:
    virtual ~MainWindowHost() = default;
    // The main window, parent of the windows a command opens.
    virtual wxWindow* GetHostWindow() = 0;
    // Shows HTML in the current page.
    virtual void ShowHtml(const wxString& text) = 0;
    // The id of the record of that kind now shown (0: none).
    virtual long GetCurrentRecord(CurrentRecord which) const = 0;
    // Runs the command of the current page again (after its entries changed).
    virtual void RepeatPageCommand() {}
};
} // namespace szk
