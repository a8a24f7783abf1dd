// What the commands of the subsystem folders need of the main window: a
// parent for their dialogs, the current page and the records now shown. The
// shell's main window implements it, so no folder below the shell needs the
// shell's headers.
#pragma once
#include <functional>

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

// The record pages a command can open after saving a record.
enum class RecordPage
{
    Pupil,
    Ward,
    Guardian,
    Resident,
    Teacher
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
    // The notebook page kept for a command: selected when it is still open;
    // otherwise made by make (its parent: the notebook), added with the
    // caption, loaded by load and selected.
    virtual void ShowKeptPage(long commandId, const wxString& caption,
                              const std::function<wxWindow*(wxWindow* notebook)>& make,
                              const std::function<bool(wxWindow* page)>& load) = 0;
    // The command of the list the current page shows, run again by
    // RunStoredCommand after an operation from one of its links.
    virtual void SetStoredPageCommand(const wxString& command) = 0;
    virtual void RunStoredCommand() = 0;
    // Shows the record's page, side-tree branch and description, and makes
    // it the current record.
    virtual void ShowRecordPage(RecordPage page, long id) = 0;
    // Shows the current group's page, header strip and branch again (after
    // its pupils changed).
    virtual void ShowGroupPageAgain() {}
    // A new notebook page made by make, added with the caption, loaded by
    // load and selected.
    virtual void ShowNewPage(const wxString& caption,
                             const std::function<wxWindow*(wxWindow* notebook)>& make,
                             const std::function<bool(wxWindow* page)>& load)
    {
    }
};
} // namespace szk
