// What the commands of the subsystem folders need of the main window: a
// parent for their dialogs, the current page and the records now shown. The
// shell's main window implements it, so no folder below the shell needs the
// shell's headers.
#pragma once
#include <functional>
#include <memory>
#include <wx/string.h>

class wxWindow;

namespace szk
{
struct ListPageSpec;
class PagedSearchResult;
class PrinterSettings;

enum class CurrentRecord
{
    Client,   // pupil, ward or guardian
    Resident, // boarding-house resident
    Teacher,
    Operator,
    Group, // group, kindergarten group or accommodation element
    // The account holder (ID_RACHUNEK) of the client or resident shown.
    ClientAccount,
    // The cash desk of the cash operations: an additional desk's ID_STAN, 0
    // for the operator's own desk.
    CashDesk,
    Company // the employer whose page was shown last
};

// The record pages a command can open after saving a record.
enum class RecordPage
{
    Pupil,
    Ward,
    Guardian,
    Resident,
    Teacher,
    Operator,
    Employer
};

// The element pages a command can open: an element of the group tree, of
// the kindergarten tree or of the accommodation structure.
enum class ElementPage
{
    Group,
    KindergartenGroup,
    AccommodationUnit
};

class MainWindowHost
{
public:
    virtual ~MainWindowHost() = default;
    // The main window, parent of the windows a command opens.
    virtual wxWindow* GetHostWindow() = 0;
    // Shows HTML in the current page.
    virtual void ShowHtml(const wxString& text) = 0;
    // The same, printed from the page with the given page settings.
    virtual void ShowPrintableHtml(const wxString& text, const PrinterSettings&) { ShowHtml(text); }
    // The same, printing a text of its own in place of the one shown.
    virtual void ShowHtmlWithPrintVersion(const wxString& text, const wxString& printText,
                                          const PrinterSettings& settings)
    {
        (void)printText;
        ShowPrintableHtml(text, settings);
    }
    // The HTML the current page shows; empty without a page.
    virtual wxString GetCurrentPageHtml() { return wxString(); }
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
    // Shows the element's page and branch (the branch of an element with
    // sub-elements when hasChildren).
    virtual void ShowElementPage(ElementPage, long, bool) {}
    // A search's result page in the first tab (kept for "Powrót") or in the
    // current page, with the side-tree branch and the caption; rows: the
    // list's rows when it is read in pages (the rest read as it is scrolled).
    virtual void ShowSearchResult(const wxString&, long, const wxString&, bool,
                                  std::shared_ptr<PagedSearchResult> = nullptr)
    {
    }
    // An area of the side tree: the first tab emptied, the branch and the
    // caption shown.
    virtual void ShowArea(const wxString&, long) {}
    // False (after the message when showMessage) unless the operator is an
    // administrator.
    virtual bool RequireAdministrator(bool showMessage) = 0;
    // Makes the desk (0: the logged-in operator's own) the current cash desk
    // on the first page, shows its description (empty: none could be read)
    // in the side panel and the side tree's cash-desk branch.
    virtual void ShowCashDesk(long, const wxString&) {}
    // Builds the menus, the toolbar and the side tree's branch again from the
    // session's rights (after rights control was switched).
    virtual void RebuildCommandBars() {}
    // Another database is open in place of the one before: its windows,
    // pages and records are closed, the session's lists and dictionaries read
    // again, the first page and the side tree emptied.
    virtual void ShowAnotherDatabase() {}
    // Whether the check item of the command is checked on the menu bar.
    virtual bool IsCommandChecked(long) const { return false; }
    // Shows the current group's page, header strip and branch again (after
    // its pupils changed).
    virtual void ShowGroupPageAgain() {}
    // A new list page built from the description, loaded and made the
    // current page; false (its error shown) when the load failed.
    virtual bool ShowListPage(const ListPageSpec&) { return false; }
    // A new notebook page made by make, added with the caption, loaded by
    // load and selected.
    virtual void ShowNewPage(const wxString& caption,
                             const std::function<wxWindow*(wxWindow* notebook)>& make,
                             const std::function<bool(wxWindow* page)>& load)
    {
    }
    // The frame shown at once as ShowHtml shows a text, with a progress strip
    // along its bottom while fill runs; then the text fill gives. A fill that
    // fails (or is stopped) leaves the page as it was before the frame.
    virtual void ShowHtmlFramedFirst(const wxString& frame, const std::function<bool(wxString& text)>& fill)
    {
        (void)frame;
        wxString text;
        if (fill(text))
            ShowHtml(text);
    }
    // The page just shown holds the first rows of the page command gives: it
    // is sent in the background and takes the shown page's place when it
    // has come.
    virtual void FollowWithWholePage(const wxString& command) { (void)command; }
    // A new notebook page made by make, added with the caption, selected and
    // painted, then filled by fill; a page fill fails on is closed.
    virtual void ShowNewPageFirst(const wxString& caption,
                                  const std::function<wxWindow*(wxWindow* notebook)>& make,
                                  const std::function<bool(wxWindow* page)>& fill)
    {
    }
};
} // namespace szk
