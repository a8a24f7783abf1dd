// The walk of the window census: every window of the main window's command
// table, of its side tree and of the links of the pages it shows, then the
// windows that the buttons and toolbar tools of those windows open (one
// level; none that deletes, prints, sends, saves or ends something), and a
// few windows behind them (the adult learner's form, a leaver's overview, a
// new statement of the pupils' counts, the template editor of each kind).
// What a window is made to do when it opens is the visitor's: the census
// checks its fit, the census benchmark times it. Each is closed as the user
// closes it (its close box: a dialog ends as by its cancel button, a
// question it asks answered "no"), and destroyed only when it stays.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>
#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/modalhook.h>
#include <wx/string.h>

class wxWindow;
class wxToolBar;
class wxButton;

namespace szk
{
class TMain;
}

namespace szk::test
{
// The class of a window as the census names it.
wxString ClassOf(const wxObject* object);

class WindowWalkVisitor
{
public:
    virtual ~WindowWalkVisitor() = default;
    // The user's event of a walk step is about to be sent (the steps nest: a
    // dialog's tools are walked while the dialog is shown).
    virtual void Started() {}
    // What the step's event opened is let show itself.
    virtual void Settle() = 0;
    // A window the step opened, shown; name says what opened it; madeAhead
    // when the window existed (hidden) before the step's event.
    virtual void Visit(wxWindow* window, const wxString& name, bool madeAhead) = 0;
    // A window the walk opened has been closed.
    virtual void Closed() {}
    // The step is over.
    virtual void Ended() {}
    // A window the walk needs did not open as it should.
    virtual void Problem(const wxString& what) = 0;
};

class WindowWalker
{
public:
    WindowWalker(TMain* main, WindowWalkVisitor& visitor);
    ~WindowWalker();
    WindowWalker(const WindowWalker&) = delete;
    WindowWalker& operator=(const WindowWalker&) = delete;

    // The whole walk on the group and the pupil (both made by the caller,
    // the group's branch a city); strike makes a pupil a leaver before the
    // leavers' window is walked.
    void WalkAll(long group, long pupil, const std::function<void()>& strike);

    // One step: runs the event and visits what it opened (its modal dialogs,
    // while the walker lives, a new page of the main window, new top-level
    // windows). On level 0 (a command of the main window) the tools of what
    // it opened are walked on level 1; the links of the pages it showed are
    // kept.
    void Walk(const wxString& origin, const std::function<void()>& run, int level = 0);

    // The windows that stayed after the user's close (refused it, or a
    // dialog still running) and were destroyed or ended by the walk.
    int ForcedCloses() const { return forcedCloses; }

private:
    class Hook : public wxModalDialogHook
    {
    public:
        explicit Hook(WindowWalker& walker) : walker(walker) {}
        wxString origin;
        // 0 while a command of the main window runs, 1 while a tool of a
        // window it opened runs.
        int level = 0;
        // The dialogs being shown when the tool walk began.
        int toolDepth = 0;
        int depth = 0;
        // While the walk closes a window: a question is answered "no".
        bool closing = false;

    protected:
        int Enter(wxDialog* dialog) override;
        void Exit(wxDialog* dialog) override;

    private:
        WindowWalker& walker;
        // The dialogs running modally for the walk, each with whether its
        // visit may still come.
        std::map<wxDialog*, std::shared_ptr<bool>> running;
    };

    // A tool's popup menu is closed as soon as it opens: the walk opens
    // windows, not menus.
    class PopupCloser : public wxEventFilter
    {
    public:
        int FilterEvent(wxEvent& event) override;
    };

    std::set<int> MainToolIds() const;
    void PressTools(wxWindow* window, const wxString& origin, wxToolBar* bar, const std::set<int>& only);
    void WalkTools(wxWindow* window, const wxString& origin);
    void WalkPageTools(wxWindow* page, const wxString& origin, const std::set<int>& toolsBefore);
    void KeepLinks();
    void VisitDialog(wxDialog* dialog, bool madeAhead);
    void CloseAsUser(wxWindow* window);
    void WalkBehind(long group, long pupil, const std::function<void()>& strike);

    TMain* main;
    WindowWalkVisitor& visitor;
    Hook hook{*this};
    PopupCloser popups;
    std::set<wxString> linkNames;
    std::vector<wxString> links;
    // The top-level windows before the innermost step's event, each with
    // whether it was shown.
    const std::map<wxWindow*, bool>* stepBefore = nullptr;
    int forcedCloses = 0;
};
} // namespace szk::test
