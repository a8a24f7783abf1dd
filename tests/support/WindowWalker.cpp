#include "tests/support/WindowWalker.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandRegistry.h"
#include "core/TSessionOperator.h"
#include "enrolment/LearnerRecordInstance.h"
#include "enrolment/NewPupilOpeners.h"
#include "leavers/TFObsluga_odchodzacych.h"
#include "reports/statements/TFZestIlosciUczniow.h"
#include "shell/MainCommandTable.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "templates/editor/TPWzorzecLista.h"
#include "templates/editor/TWzorzecListaTB.h"
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/regex.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>
#include <wx/utils.h>
#include <wx/weakref.h>

namespace szk::test
{
namespace
{
namespace SZK_LOCAL
{
// Commands that leave the session, ask for a file, print, or hand the
// window's content to an outside program.
const std::set<long> Skipped{CmdNewWindow, CmdCloneWindow,  CmdCloseWindow,       CmdPrint,
                             CmdSave,      CmdOpenInEditor, CmdOpenInSpreadsheet, CmdChangeDatabase,
                             CmdQuit,      CmdRelogin,      CmdControlLogin,      CmdHelp};

// Side-tree items that hand the record to an outside program or end the
// session.
const std::set<long> SkippedItems{};

// Page links that delete, print or hand the record to an outside program.
bool LinkLeftAlone(const wxString& address)
{
    const wxString name = address.BeforeFirst('?').Upper();
    static const std::set<wxString> printed{"DANE_SESJI", "DANE_ANKIETY", "UMOWA_TEKST"};
    return name.Contains("KASUJ") || name.Contains("USUN") || printed.count(name) || name.Contains(":");
}

// The toolkit's events run for a while.
void Yield()
{
    for (int i = 0; i < 8; ++i)
    {
        wxYield();
        wxMilliSleep(3);
    }
}

// A tool that deletes, prints, sends, saves or ends something, ends the
// session or hands the content to another program is left alone.
bool LeftAlone(int id, const wxString& label)
{
    static const std::set<int> ends{wxID_OK,    wxID_CANCEL, wxID_CLOSE,  wxID_YES,   wxID_NO,
                                    wxID_APPLY, wxID_SAVE,   wxID_DELETE, wxID_PRINT, wxID_EXIT,
                                    wxID_HELP,  5100,        5101};
    if (ends.count(id))
        return true;
    static const wchar_t* const words[] = {
        L"usu",     L"kasuj",   L"druk",   L"wyślij",  L"wysył",    L"zapisz", L"anuluj", L"zamknij",
        L"zakończ", L"wylog",   L"excel",  L"arkusz",  L"edytor",   L"ekspor", L"otwórz", L"pdf",
        L"test",    L"pobierz", L"połącz", L"synchro", L"zatwierd", L"skreśl", L"archiw", L"ok",
    };
    const wxString text = wxStripMenuCodes(label).Lower().Trim().Trim(false);
    if (text.empty())
        return true;
    for (const wchar_t* word : words)
        if (word == wxString(L"ok") ? text == L"ok" : text.Contains(word))
            return true;
    return false;
}

void CollectButtons(wxWindow* window, std::vector<wxButton*>& buttons)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        if (auto* button = dynamic_cast<wxButton*>(child))
            buttons.push_back(button);
        else
            CollectButtons(child, buttons);
    }
}

void SelectFirstRows(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        if (auto* list = dynamic_cast<wxXmlListCtrl*>(child))
        {
            if (list->GetItemCount() > 0 && list->GetSelectedIndex() < 0)
                list->SelectRow(0);
        }
        else
            SelectFirstRows(child);
    }
}

void CollectBars(wxWindow* window, std::vector<wxToolBar*>& bars)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        if (auto* bar = dynamic_cast<wxToolBar*>(child))
            bars.push_back(bar);
        else
            CollectBars(child, bars);
    }
}

// Whether a dialog's close box only closes it: it presses the shown and
// enabled cancel (or escape) button, or none (the dialog then ends as
// cancelled), or an affirmative button that only closes ("Zamknij"); not
// when it would press an affirmative button that chooses or saves, which
// the toolkit falls back on when it finds no cancel button shown.
bool CloseBoxCancels(wxDialog* dialog)
{
    const auto shown = [dialog](int id)
    {
        auto* button = wxDynamicCast(dialog->FindWindow(id), wxButton);
        return button && button->IsEnabled() && button->IsShown() ? button : nullptr;
    };
    const int escape = dialog->GetEscapeId();
    if (escape == wxID_NONE || (escape != wxID_ANY && shown(escape)) || shown(wxID_CANCEL))
        return true;
    const wxButton* affirmative = shown(dialog->GetAffirmativeId());
    return !affirmative || wxStripMenuCodes(affirmative->GetLabel()).Lower().Trim() == L"zamknij";
}
} // namespace SZK_LOCAL
} // namespace

wxString ClassOf(const wxObject* object)
{
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*object).name(), nullptr, nullptr, &status);
    const wxString text = status == 0 ? wxString::FromUTF8(name) : wxString::FromUTF8(typeid(*object).name());
    std::free(name);
    return text;
}

// Each modal dialog a walked command opens runs modally, as the user meets
// it: once its loop runs it is visited, its tools walked (a command's
// dialog), and closed as the user closes it. Message boxes and the
// toolkit's own dialogs are answered without showing ("no" to a question
// its close asks); dialogs that others open in any other way are not walked.
int WindowWalker::Hook::Enter(wxDialog* dialog)
{
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
        return closing && (box->GetMessageDialogStyle() & wxNO) ? wxID_NO : wxID_CANCEL;
    if (!dialog->GetSizer() || depth != (level == 0 ? 0 : toolDepth))
        return wxID_CANCEL;
    ++depth;
    const bool madeAhead = walker.stepBefore && walker.stepBefore->count(dialog);
    auto due = std::make_shared<bool>(true);
    running[dialog] = due;
    const wxWeakRef<wxDialog> alive(dialog);
    wxTheApp->CallAfter(
        [this, alive, due, madeAhead]
        {
            // Not for a dialog that ended before its loop came to this.
            if (*due && alive && alive->IsModal())
                walker.VisitDialog(alive.get(), madeAhead);
        });
    return wxID_NONE;
}

void WindowWalker::Hook::Exit(wxDialog* dialog)
{
    if (const auto it = running.find(dialog); it != running.end())
    {
        *it->second = false;
        running.erase(it);
        --depth;
    }
}

void WindowWalker::VisitDialog(wxDialog* dialog, bool madeAhead)
{
    visitor.Settle();
    const wxString name = hook.origin + ": " + dialog->GetTitle() + " [" + ClassOf(dialog) + "]";
    visitor.Visit(dialog, name, madeAhead);
    const wxWeakRef<wxDialog> alive(dialog);
    if (hook.level == 0)
        WalkTools(dialog, name);
    if (alive && alive->IsModal())
        CloseAsUser(dialog);
}

// As the user closes: the close box, whose close event the window's own
// handlers answer (a dialog's default one presses its cancel button), or
// the dialog's "Anuluj" where its close box would press its OK. A window
// still open after it is ended as the walk ends dialogs, or destroyed, and
// counted.
void WindowWalker::CloseAsUser(wxWindow* window)
{
    const wxWeakRef<wxWindow> alive(window);
    hook.closing = true;
    if (auto* dialog = wxDynamicCast(window, wxDialog); dialog && !SZK_LOCAL::CloseBoxCancels(dialog))
    {
        std::vector<wxButton*> buttons;
        SZK_LOCAL::CollectButtons(dialog, buttons);
        for (wxButton* button : buttons)
            if (button->GetId() == wxID_CANCEL && button->IsEnabled())
            {
                wxCommandEvent press(wxEVT_BUTTON, wxID_CANCEL);
                press.SetEventObject(button);
                button->ProcessWindowEvent(press);
                break;
            }
    }
    else
        window->Close();
    hook.closing = false;
    const auto gone = [&]
    { return !alive || alive->IsBeingDeleted() || wxPendingDelete.Member(alive.get()) || !alive->IsShown(); };
    if (auto* dialog = wxDynamicCast(alive.get(), wxDialog); dialog && dialog->IsModal())
    {
        ++forcedCloses;
        std::fprintf(stderr, "walk: ended, it stayed after its close: %s [%s]\n",
                     dialog->GetTitle().utf8_str().data(), ClassOf(dialog).utf8_str().data());
        dialog->EndModal(wxID_CANCEL);
    }
    else if (!gone())
    {
        ++forcedCloses;
        std::fprintf(stderr, "walk: destroyed, it stayed after its close: %s\n",
                     ClassOf(alive.get()).utf8_str().data());
        alive->Destroy();
    }
    visitor.Closed();
}

int WindowWalker::PopupCloser::FilterEvent(wxEvent& event)
{
    if (event.GetEventType() == wxEVT_MENU_OPEN)
        if (wxMenu* menu = static_cast<wxMenuEvent&>(event).GetMenu(); menu && !menu->GetMenuBar())
        {
            GtkWidget* widget = menu->m_menu;
            wxTheApp->CallAfter([widget] { gtk_menu_popdown(GTK_MENU(widget)); });
        }
    return Event_Skip;
}

WindowWalker::WindowWalker(TMain* main, WindowWalkVisitor& visitor) : main(main), visitor(visitor)
{
    wxEvtHandler::AddFilter(&popups);
    hook.Register();
}

WindowWalker::~WindowWalker()
{
    hook.Unregister();
    wxEvtHandler::RemoveFilter(&popups);
}

void WindowWalker::Walk(const wxString& origin, const std::function<void()>& run, int level)
{
    const wxString savedOrigin = hook.origin;
    const int savedLevel = hook.level;
    const int savedToolDepth = hook.toolDepth;
    hook.origin = origin;
    if (level > 0 && hook.level == 0)
        hook.toolDepth = hook.depth;
    hook.level = level;
    wxAuiNotebook* book = main->GetNotebook();
    const size_t pagesBefore = book->GetPageCount();
    std::set<int> toolsBefore = MainToolIds();
    // The windows there at the user's event: after the pause before it, in
    // which one may be made ahead.
    visitor.Started();
    std::map<wxWindow*, bool> before;
    for (wxWindow* window : wxTopLevelWindows)
        before[window] = window->IsShown();
    const auto* savedBefore = stepBefore;
    stepBefore = &before;
    run();
    visitor.Settle();
    KeepLinks();
    if (book->GetPageCount() > pagesBefore)
    {
        const int selected = book->GetSelection();
        wxWindow* page = book->GetPage(selected);
        const wxString name = origin + ": page " + book->GetPageText(selected) + " [" + ClassOf(page) + "]";
        visitor.Visit(page, name, false);
        if (level == 0)
            WalkPageTools(page, name, toolsBefore);
        if (book->GetPageCount() > pagesBefore && book->GetPage(book->GetSelection()) == page)
        {
            wxCommandEvent close(wxEVT_MENU, CmdCloseWindow);
            main->ProcessWindowEvent(close);
            SZK_LOCAL::Yield();
            visitor.Closed();
        }
    }
    // New windows, and windows made before, hidden, that the step showed;
    // one destroyed with another's close (a window made ahead under it) is
    // gone from the list.
    std::vector<wxWeakRef<wxWindow>> shownNow;
    for (wxWindow* window : wxTopLevelWindows)
        shownNow.emplace_back(window);
    for (const wxWeakRef<wxWindow>& held : shownNow)
    {
        wxWindow* window = held.get();
        if (!window)
            continue;
        const auto was = before.find(window);
        if ((was == before.end() || !was->second) && window->IsShown() && window != main &&
            !window->IsBeingDeleted())
        {
            auto* top = static_cast<wxTopLevelWindow*>(window);
            const wxString name = origin + ": " + top->GetTitle() + " [" + ClassOf(window) + "]";
            visitor.Visit(window, name, was != before.end());
            const wxWeakRef<wxWindow> alive(window);
            if (level == 0)
                WalkTools(window, name);
            if (alive)
                CloseAsUser(window);
            wxTheApp->ProcessIdle();
        }
    }
    stepBefore = savedBefore;
    visitor.Ended();
    hook.origin = savedOrigin;
    hook.level = savedLevel;
    hook.toolDepth = savedToolDepth;
}

std::set<int> WindowWalker::MainToolIds() const
{
    std::set<int> ids;
    if (wxToolBar* bar = main->GetToolBar())
        for (size_t n = 0; n < bar->GetToolsCount(); ++n)
            ids.insert(bar->GetToolByPos(int(n))->GetId());
    return ids;
}

void WindowWalker::PressTools(wxWindow* window, const wxString& origin, wxToolBar* bar,
                              const std::set<int>& only)
{
    struct Tool
    {
        int id;
        wxString label;
    };
    std::vector<Tool> tools;
    for (size_t n = 0; n < bar->GetToolsCount(); ++n)
    {
        const wxToolBarToolBase* tool = bar->GetToolByPos(int(n));
        if (!tool->IsButton() || (!only.empty() && !only.count(tool->GetId())))
            continue;
        const wxString label = tool->GetLabel().empty() ? tool->GetShortHelp() : tool->GetLabel();
        if (!SZK_LOCAL::LeftAlone(tool->GetId(), label))
            tools.push_back({tool->GetId(), label});
    }
    const wxWindowID barId = bar->GetId();
    const wxWeakRef<wxToolBar> barAlive(bar);
    const bool mainBar = bar == main->GetToolBar();
    for (const Tool& tool : tools)
    {
        // The bar may be rebuilt by a tool before: then the one of its id.
        wxToolBar* now = barAlive.get();
        if (!now)
            now = wxDynamicCast(window->FindWindow(barId), wxToolBar);
        if (!now && mainBar)
            now = main->GetToolBar();
        if (!now || !now->FindById(tool.id) || !now->GetToolEnabled(tool.id))
            continue;
        Walk(
            origin + " / " + wxStripMenuCodes(tool.label),
            [&]
            {
                wxCommandEvent press(wxEVT_TOOL, tool.id);
                press.SetEventObject(now);
                now->ProcessWindowEvent(press);
            },
            1);
    }
}

// The buttons and toolbar tools of a window a command opened, each run once,
// and what they open visited.
void WindowWalker::WalkTools(wxWindow* window, const wxString& origin)
{
    const wxWeakRef<wxWindow> alive(window);
    // The tools of a list act on its chosen row, as the user picks one.
    SZK_LOCAL::SelectFirstRows(window);
    std::vector<wxToolBar*> bars;
    SZK_LOCAL::CollectBars(window, bars);
    if (auto* frame = dynamic_cast<wxFrame*>(window); frame && frame->GetToolBar())
        bars.push_back(frame->GetToolBar());
    for (wxToolBar* bar : bars)
        if (alive)
            PressTools(window, origin, bar, {});
    if (!alive)
        return;
    // Each button is pressed itself: buttons of one window may share an id.
    std::vector<wxButton*> buttons;
    SZK_LOCAL::CollectButtons(window, buttons);
    struct Pressed
    {
        wxWeakRef<wxButton> button;
        wxWindowID id;
        wxString label;
    };
    std::vector<Pressed> pressed;
    for (wxButton* button : buttons)
        if (!SZK_LOCAL::LeftAlone(button->GetId(), button->GetLabel()))
            pressed.push_back({button, button->GetId(), button->GetLabel()});
    for (const Pressed& one : pressed)
    {
        if (!alive)
            return;
        wxButton* button = one.button.get();
        // One rebuilt by a button before: the shown one of its id and label.
        if (!button)
        {
            std::vector<wxButton*> now;
            SZK_LOCAL::CollectButtons(window, now);
            for (wxButton* candidate : now)
                if (candidate->GetId() == one.id && candidate->GetLabel() == one.label)
                {
                    button = candidate;
                    break;
                }
        }
        if (!button || !button->IsEnabled() || !button->IsShown() || one.id == wxID_ANY)
            continue;
        Walk(
            origin + " / " + wxStripMenuCodes(one.label),
            [&]
            {
                wxCommandEvent press(wxEVT_BUTTON, button->GetId());
                press.SetEventObject(button);
                button->ProcessWindowEvent(press);
            },
            1);
    }
}

// A page's tools stand in the main window's toolbar beside its own.
void WindowWalker::WalkPageTools(wxWindow* page, const wxString& origin, const std::set<int>& toolsBefore)
{
    std::set<int> own;
    for (int id : MainToolIds())
        if (!toolsBefore.count(id))
            own.insert(id);
    if (!own.empty())
        PressTools(main, origin, main->GetToolBar(), own);
    WalkTools(page, origin);
}

// The links of the main window's pages, each name once.
void WindowWalker::KeepLinks()
{
    static const wxRegEx href(R"(href *= *["']([^"']+)["'])", wxRE_ADVANCED | wxRE_ICASE);
    wxAuiNotebook* book = main->GetNotebook();
    for (size_t n = 0; n < book->GetPageCount(); ++n)
    {
        auto* html = dynamic_cast<wxHtmlWindow1*>(book->GetPage(n));
        if (!html)
            continue;
        wxString rest = html->GetHtml();
        size_t start = 0, length = 0;
        while (href.Matches(rest) && href.GetMatch(&start, &length, 1))
        {
            const wxString address = rest.Mid(start, length);
            const wxString name = address.BeforeFirst('?').Upper();
            if (linkNames.insert(name).second)
                links.push_back(address);
            rest = rest.Mid(start + length);
        }
    }
}

void WindowWalker::WalkAll(long group, long pupil, const std::function<void()>& strike)
{
    linkNames.clear();
    links.clear();
    size_t count = 0;
    const MainCommand* rows = MainCommands(count);
    const CommandRegistry& registry = MainCommandRegistry();
    main->currentGroupId = group;
    main->currentClientId = pupil;
    for (size_t n = 0; n < count; ++n)
    {
        const MainCommand& row = rows[n];
        if (SZK_LOCAL::Skipped.count(row.id) || !registry.FindMenuHandler(row.id) ||
            !registry.IsAvailable(row.id))
            continue;
        Walk(wxString::Format("menu %d %s", int(row.id), wxString(row.caption)),
             [&]
             {
                 wxCommandEvent menu(wxEVT_MENU, row.id);
                 main->ProcessWindowEvent(menu);
             });
    }

    // The side tree's items, on the group and the pupil.
    for (const auto& [id, handler] : registry.GetSideTreeCases())
    {
        if (SZK_LOCAL::SkippedItems.count(id))
            continue;
        main->currentGroupId = group;
        main->currentClientId = pupil;
        main->currentOperatorId = SessionOperator.id;
        Walk(wxString::Format("tree %ld", id), [&] { main->GetSideTreeDispatcher().Dispatch(id); });
    }

    // The links of the pages shown, each once, with those of the pages they
    // show.
    for (size_t n = 0; n < links.size(); ++n)
    {
        const wxString address = links[n];
        if (SZK_LOCAL::LinkLeftAlone(address))
            continue;
        main->currentGroupId = group;
        main->currentClientId = pupil;
        Walk("link " + address, [&] { main->OpenLink(address); });
    }
    WalkBehind(group, pupil, strike);
}

// Windows behind the walked ones: the adult learner's form that "Nowy" opens
// in its school mode, a leaver's overview from the leavers' window, a new
// statement of the pupils' counts and the template editor of each kind.
void WindowWalker::WalkBehind(long group, long pupil, const std::function<void()>& strike)
{
    main->currentGroupId = group;
    main->currentClientId = pupil;
    Walk("menu Nowy (adult learner)", [&] { OpenAdultLearnerWindow(main); });
    if (wxWindow* open = wxWindow::FindWindowByName(NewLearnerWindowName);
        open && open->IsShown() && !open->IsBeingDeleted() && !wxPendingDelete.Member(open))
        CloseAsUser(open);
    strike();
    wxCommandEvent leavers(wxEVT_MENU, CmdLeavingStudents);
    main->ProcessWindowEvent(leavers);
    auto* leaversWindow =
        wxDynamicCast(wxWindow::FindWindowById(TFObsluga_odchodzacych::WindowId), TFObsluga_odchodzacych);
    if (!leaversWindow)
        return visitor.Problem("the leavers' window did not open");
    leaversWindow->Show();
    visitor.Settle();
    if (leaversWindow->GetList()->GetItemCount() == 0)
        visitor.Problem("the leavers' window lists no leaver");
    else
    {
        leaversWindow->GetList()->SelectRow(0);
        Walk("leavers: Przegląd",
             [&]
             {
                 wxCommandEvent overview(wxEVT_MENU, TFObsluga_odchodzacych::OverviewId);
                 leaversWindow->ProcessWindowEvent(overview);
             });
    }
    CloseAsUser(leaversWindow);
    wxTheApp->ProcessIdle();

    // A new statement of the pupils' counts, as the statements' list opens it.
    Walk("menu Meldunek ilości słuchaczy: Nowy",
         [&]
         {
             TFZestIlosciUczniow statement(main);
             statement.ShowModal();
         });

    // The template editor of each kind, as "Dodaj" of the templates' page
    // opens it.
    if (!main->GetSideTreeDispatcher().Dispatch(TreePrintTemplates))
        return visitor.Problem("the templates' page did not open");
    auto* templates = dynamic_cast<TPWzorzecLista*>(main->GetNotebook()->GetCurrentPage());
    if (!templates)
        return visitor.Problem("the templates' page is not the current page");
    wxTreeCtrl* kinds = templates->GetKindTree();
    std::vector<wxTreeItemId> leaves;
    std::function<void(wxTreeItemId)> collect = [&](wxTreeItemId item)
    {
        wxTreeItemIdValue cookie;
        if (!kinds->ItemHasChildren(item) && item != kinds->GetRootItem())
            leaves.push_back(item);
        for (wxTreeItemId child = kinds->GetFirstChild(item, cookie); child.IsOk();
             child = kinds->GetNextChild(item, cookie))
            collect(child);
    };
    collect(kinds->GetRootItem());
    for (const wxTreeItemId& kind : leaves)
    {
        kinds->SelectItem(kind);
        wxTreeEvent activated(wxEVT_TREE_ITEM_ACTIVATED, kinds, kind);
        kinds->GetEventHandler()->ProcessEvent(activated);
        Walk("templates " + kinds->GetItemText(kind) + ": Dodaj",
             [&]
             {
                 wxCommandEvent add(wxEVT_TOOL, TWzorzecListaTB::ToolAdd);
                 add.SetEventObject(templates);
                 templates->ProcessWindowEvent(add);
             });
    }
}
} // namespace szk::test
