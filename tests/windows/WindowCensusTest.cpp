// Every window of the main window's command table and side tree, opened on
// the real engine with a group and a pupil, on a 1280x800 display: each is
// shown whole (no control outside its window or its scrolled page, no window
// smaller than its content, no toolbar tool in overflow, no list squeezed to
// a strip) and its lists speak in captions, never in field names. The walked
// windows are printed.
#include "controls/WindowFit.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandRegistry.h"
#include "core/Dictionaries.h"
#include "core/EngineLibrary.h"
#include "core/FieldCaptions.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "enrolment/LearnerRecordInstance.h"
#include "enrolment/NewPupilOpeners.h"
#include "leavers/TFObsluga_odchodzacych.h"
#include "reports/statements/TFZestIlosciUczniow.h"
#include "school/TFAktywneMiasto.h"
#include "school/TFKategoria.h"
#include "shell/MainCommandTable.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "templates/editor/TPWzorzecLista.h"
#include "templates/editor/TWzorzecListaTB.h"
#include "tests/support/GtkWarnings.h"
#include "tests/support/PupilThroughForm.h"
#include "tests/support/RealEngine.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <cstdlib>
#include <cxxabi.h>
#include <functional>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <set>
#include <vector>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/regex.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>
#include <wx/utils.h>
#include <wx/weakref.h>

using namespace szk;
using namespace szk::test;

namespace
{
wxString ClassOf(const wxObject* object)
{
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*object).name(), nullptr, nullptr, &status);
    const wxString text = status == 0 ? wxString::FromUTF8(name) : wxString::FromUTF8(typeid(*object).name());
    std::free(name);
    return text;
}

void Settle()
{
    for (int i = 0; i < 8; ++i)
    {
        wxYield();
        wxMilliSleep(3);
    }
}

class Census
{
public:
    std::vector<wxString> walked;

    void CheckWindow(wxWindow* window, const wxString& name)
    {
        walked.push_back(name);
        // SZK_SCREENSHOT names a folder: each walked window is saved there.
        if (const char* folder = std::getenv("SZK_SCREENSHOT"))
            SaveWindowScreenshot(window, wxString::Format("%s/%03zu.png", folder, walked.size()));
        SCOPED_TRACE(name.utf8_string());
        if (auto* top = dynamic_cast<wxTopLevelWindow*>(window))
        {
            const wxRect area = WindowDisplayArea(top);
            wxSize want = WindowContentSize(top);
            want.DecTo(area.GetSize());
            const wxSize size = top->GetSize();
            EXPECT_TRUE(size.x + 2 >= want.x && size.y + 2 >= want.y)
                << "opens at " << size.x << "x" << size.y << ", its content asks for " << want.x << "x"
                << want.y;
        }
        CheckChildren(window);
    }

private:
    static wxString Describe(wxWindow* window)
    {
        wxString text = ClassOf(window);
        const wxString label = window->GetLabel();
        if (!label.empty())
            text << " \"" << label.Left(40) << "\"";
        return text;
    }

    // In screen coordinates: the toolkit places a notebook's pages beside
    // its tabs, not in its client area.
    void CheckChildren(wxWindow* parent)
    {
        auto* scrolled = dynamic_cast<wxScrolledWindow*>(parent);
        // Read again for each child: a window may grow as its pages are
        // turned (a page made when first chosen).
        const auto roomOf = [parent, scrolled]
        {
            wxRect room(parent->ClientToScreen(wxPoint(0, 0)), parent->GetClientSize());
            if (scrolled)
            {
                room.SetPosition(parent->ClientToScreen(scrolled->CalcScrolledPosition(wxPoint(0, 0))));
                wxSize virtualSize = scrolled->GetVirtualSize();
                virtualSize.IncTo(room.GetSize());
                room.SetSize(virtualSize);
            }
            if (dynamic_cast<wxBookCtrlBase*>(parent))
                room = parent->GetScreenRect();
            return room;
        };
        for (wxWindow* child : parent->GetChildren())
        {
            if (child->IsTopLevel() || !child->IsShown())
                continue;
            const wxRect room = roomOf();
            // A frame's bars lie beside its client area.
            if (parent->IsTopLevel() &&
                (dynamic_cast<wxStatusBar*>(child) || dynamic_cast<wxToolBar*>(child)))
            {
                CheckControl(child);
                continue;
            }
            // A box's own screen position counts its label's room twice.
            const wxRect rect = dynamic_cast<wxStaticBox*>(child)
                                    ? wxRect(parent->ClientToScreen(child->GetPosition()), child->GetSize())
                                    : child->GetScreenRect();
            if (rect.width > 1 && rect.height > 1)
                EXPECT_TRUE(rect.x + 1 >= room.x && rect.y + 1 >= room.y &&
                            rect.GetRight() <= room.GetRight() + 1 &&
                            rect.GetBottom() <= room.GetBottom() + 1)
                    << Describe(child) << " at " << rect.x - room.x << "," << rect.y - room.y << " "
                    << rect.width << "x" << rect.height << " lies outside " << Describe(parent) << " ("
                    << room.width << "x" << room.height << (scrolled ? ", its scroll range)" : ")");
            CheckControl(child);
            const bool container = !dynamic_cast<wxControl*>(child) || dynamic_cast<wxBookCtrlBase*>(child) ||
                                   dynamic_cast<wxStaticBox*>(child);
            if (auto* book = dynamic_cast<wxBookCtrlBase*>(child); book && book->GetPageCount() > 1)
                CheckPages(book);
            else if (container)
                CheckChildren(child);
        }
    }

    // A page that does not scroll gets the room its content asks for while
    // its window can grow.
    static void CheckPageRoom(wxBookCtrlBase* book, wxWindow* page)
    {
        if (dynamic_cast<wxScrolledWindow*>(page) || !page->GetSizer())
            return;
        wxWindow* top = wxGetTopLevelParent(book);
        const wxRect area = WindowDisplayArea(top);
        const wxSize best = page->GetSizer()->GetMinSize();
        const wxSize size = page->GetSize();
        if (top->GetSize().x + 2 < area.width)
            EXPECT_GE(size.x + 2, best.x) << "page " << book->GetPageText(book->FindPage(page)) << " is "
                                          << size.x << " wide, its content asks for " << best.x;
        if (top->GetSize().y + 2 < area.height)
            EXPECT_GE(size.y + 2, best.y) << "page " << book->GetPageText(book->FindPage(page)) << " is "
                                          << size.y << " high, its content asks for " << best.y;
    }

    // Each page of a book as the user turns to it.
    void CheckPages(wxBookCtrlBase* book)
    {
        const int selected = book->GetSelection();
        for (size_t n = 0; n < book->GetPageCount(); ++n)
        {
            SCOPED_TRACE(("page " + book->GetPageText(n)).utf8_string());
            if (int(n) != book->GetSelection())
            {
                book->SetSelection(n);
                Settle();
            }
            CheckChildren(book);
            CheckPageRoom(book, book->GetPage(n));
            if (const char* folder = std::getenv("SZK_SCREENSHOT"))
                SaveWindowScreenshot(wxGetTopLevelParent(book),
                                     wxString::Format("%s/%03zu-%zu.png", folder, walked.size(), n));
        }
        if (selected != wxNOT_FOUND && selected != book->GetSelection())
        {
            book->SetSelection(size_t(selected));
            Settle();
        }
    }

    static void CheckCaption(wxWindow* list, const wxString& caption)
    {
        EXPECT_FALSE(IsFieldName(caption)) << Describe(list) << " shows the field name " << caption;
    }

    void CheckControl(wxWindow* control)
    {
        if (auto* bar = dynamic_cast<wxToolBar*>(control))
        {
            if (!bar->HasFlag(wxTB_VERTICAL))
                EXPECT_GE(bar->GetSize().x + 1, bar->GetBestSize().x)
                    << "toolbar " << Describe(bar) << " puts tools in overflow: " << bar->GetSize().x
                    << " of " << bar->GetBestSize().x;
            return;
        }
        // The toolkit's own picker shows the system's date format.
        EXPECT_FALSE(dynamic_cast<wxDatePickerCtrl*>(control))
            << Describe(control) << " shows dates in the system's format, not the operator's";
        const bool list = dynamic_cast<wxListCtrl*>(control) || dynamic_cast<wxListBox*>(control) ||
                          dynamic_cast<wxTreeCtrl*>(control) || dynamic_cast<wxGrid*>(control) ||
                          dynamic_cast<wxDataViewCtrl*>(control);
        if (list)
            EXPECT_GE(control->GetSize().y, 40) << Describe(control) << " is squeezed to a strip";
        if (auto* listCtrl = dynamic_cast<wxListCtrl*>(control); listCtrl && listCtrl->InReportView())
            for (int c = 0; c < listCtrl->GetColumnCount(); ++c)
            {
                wxListItem item;
                item.SetMask(wxLIST_MASK_TEXT);
                listCtrl->GetColumn(c, item);
                CheckCaption(control, item.GetText());
                EXPECT_GE(listCtrl->GetColumnWidth(c), listCtrl->GetTextExtent(item.GetText()).x + 8)
                    << Describe(control) << " cuts the caption " << item.GetText();
            }
        if (auto* grid = dynamic_cast<wxGrid*>(control); grid && grid->GetColLabelSize() > 0)
            for (int c = 0; c < grid->GetNumberCols(); ++c)
            {
                const wxString label = grid->GetColLabelValue(c);
                CheckCaption(control, label);
                const wxFont font = grid->GetLabelFont();
                int width = 0, height = 0;
                grid->GetTextExtent(label, &width, &height, nullptr, nullptr, &font);
                if (grid->GetColSize(c) > 0 && !label.Contains("\n"))
                    EXPECT_GE(grid->GetColSize(c), width + 8)
                        << Describe(control) << " cuts the caption " << label;
            }
        if (auto* view = dynamic_cast<wxDataViewCtrl*>(control))
            for (unsigned c = 0; c < view->GetColumnCount(); ++c)
                CheckCaption(control, view->GetColumn(c)->GetTitle());
    }
};

// Each modal dialog is shown (so that it is fitted as the program fits it),
// checked, and cancelled; message boxes and the toolkit's own dialogs are
// answered without showing. A dialog a walked command opens has its tools
// walked (see WindowCensusTest::WalkTools); dialogs that others open in any
// other way are not walked.
class CensusHook : public wxModalDialogHook
{
public:
    explicit CensusHook(Census& census) : census(census) {}
    wxString origin;
    // 0 while a command of the main window runs, 1 while a tool of a window
    // it opened runs.
    int level = 0;
    // The dialogs being shown when the tool walk began.
    int toolDepth = 0;
    std::function<void(wxWindow*, const wxString&)> walkTools;
    int depth = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (dynamic_cast<wxMessageDialogBase*>(dialog) || !dialog->GetSizer() ||
            depth != (level == 0 ? 0 : toolDepth))
            return wxID_CANCEL;
        ++depth;
        dialog->Show();
        Settle();
        const wxString name = origin + ": " + dialog->GetTitle() + " [" + ClassOf(dialog) + "]";
        census.CheckWindow(dialog, name);
        if (level == 0 && walkTools)
            walkTools(dialog, name);
        dialog->Hide();
        --depth;
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}

private:
    Census& census;
};

// A tool's popup menu is closed as soon as it opens: the census walks
// windows, not menus.
class PopupCloser : public wxEventFilter
{
public:
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_MENU_OPEN)
            if (wxMenu* menu = static_cast<wxMenuEvent&>(event).GetMenu(); menu && !menu->GetMenuBar())
            {
                GtkWidget* widget = menu->m_menu;
                wxTheApp->CallAfter([widget] { gtk_menu_popdown(GTK_MENU(widget)); });
            }
        return Event_Skip;
    }
};

class WindowCensusTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        savedBooking = BookingDate;
        BookingDate = wxDateTime::Today().Format("%d-%m-%Y");
        ASSERT_TRUE(LoadDictionaries());
        // The leavers' windows run on the second engine library.
        ASSERT_TRUE(LoadSecondEngineLibrary());
        InstallWindowFit();
        wxEvtHandler::AddFilter(&popups);
        filtering = true;
        hook.walkTools = [this](wxWindow* window, const wxString& name) { WalkTools(window, name); };
        main = new TMain(nullptr, wxID_ANY);
        main->SetSize(WindowDisplayArea(main));
        main->Show();
        Settle();
    }
    void TearDown() override
    {
        if (filtering)
            wxEvtHandler::RemoveFilter(&popups);
        if (main)
            test::CloseTestMainWindow(main);
        if (config.IsOpen())
        {
            BookingDate = savedBooking;
            config.Close();
        }
        RealEngineTest::TearDown();
    }

    long NewGroup(long parent, const wxString& name)
    {
        TFKategoria group(main);
        EXPECT_TRUE(group.Load(0, parent));
        group.GetNameField()->SetValue(name);
        EXPECT_TRUE(group.Save()) << name;
        return group.GetGroupId();
    }

    // Runs the command and checks what it opened: its modal dialogs through
    // the hook, a new page of the main window and new top-level windows here.
    // On level 0 (a command of the main window) the tools of what it opened
    // are walked on level 1; the links of the pages it showed are kept.
    void Walk(const wxString& origin, const std::function<void()>& run, int level = 0)
    {
        const wxString savedOrigin = hook.origin;
        const int savedLevel = hook.level;
        const int savedToolDepth = hook.toolDepth;
        NameWarnings(savedOrigin);
        hook.origin = origin;
        if (level > 0 && hook.level == 0)
            hook.toolDepth = hook.depth;
        hook.level = level;
        wxAuiNotebook* book = main->GetNotebook();
        const size_t pagesBefore = book->GetPageCount();
        std::set<int> toolsBefore = MainToolIds();
        std::set<wxWindow*> before(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        run();
        Settle();
        KeepLinks();
        if (book->GetPageCount() > pagesBefore)
        {
            const int selected = book->GetSelection();
            wxWindow* page = book->GetPage(selected);
            const wxString name =
                origin + ": page " + book->GetPageText(selected) + " [" + ClassOf(page) + "]";
            census.CheckWindow(page, name);
            if (level == 0)
                WalkPageTools(page, name, toolsBefore);
            if (book->GetPageCount() > pagesBefore && book->GetPage(book->GetSelection()) == page)
            {
                wxCommandEvent close(wxEVT_MENU, CmdCloseWindow);
                main->ProcessWindowEvent(close);
                Settle();
            }
        }
        for (wxWindow* window : std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end()))
            if (!before.count(window) && window->IsShown() && window != main && !window->IsBeingDeleted())
            {
                auto* top = static_cast<wxTopLevelWindow*>(window);
                const wxString name = origin + ": " + top->GetTitle() + " [" + ClassOf(window) + "]";
                census.CheckWindow(window, name);
                if (level == 0)
                    WalkTools(window, name);
                window->Destroy();
                wxTheApp->ProcessIdle();
            }
        NameWarnings(origin);
        hook.origin = savedOrigin;
        hook.level = savedLevel;
        hook.toolDepth = savedToolDepth;
    }

    // The toolkit's warnings and criticals seen since the last call, each
    // named by the window walked when it came.
    void NameWarnings(const wxString& origin)
    {
        for (; warningsNamed < warnings.seen.size(); ++warningsNamed)
            toolkitWarnings.push_back((origin.empty() ? wxString("set-up") : origin) + ": " +
                                      wxString::FromUTF8(warnings.seen[warningsNamed]));
    }

    std::set<int> MainToolIds() const
    {
        std::set<int> ids;
        if (wxToolBar* bar = main->GetToolBar())
            for (size_t n = 0; n < bar->GetToolsCount(); ++n)
                ids.insert(bar->GetToolByPos(int(n))->GetId());
        return ids;
    }

    // A tool that deletes, prints, sends, saves or ends something, ends the
    // session or hands the content to another program is left alone.
    static bool LeftAlone(int id, const wxString& label)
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

    static void CollectButtons(wxWindow* window, std::vector<wxButton*>& buttons)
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

    static void SelectFirstRows(wxWindow* window)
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

    static void CollectBars(wxWindow* window, std::vector<wxToolBar*>& bars)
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

    void PressTools(wxWindow* window, const wxString& origin, wxToolBar* bar, const std::set<int>& only)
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
            if (!LeftAlone(tool->GetId(), label))
                tools.push_back({tool->GetId(), label});
        }
        const wxWindowID barId = bar->GetId();
        for (const Tool& tool : tools)
        {
            // The bar may be rebuilt by a tool before.
            auto* now = wxDynamicCast(window->FindWindow(barId), wxToolBar);
            if (!now)
                now = bar == main->GetToolBar() ? main->GetToolBar() : nullptr;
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

    // The buttons and toolbar tools of a window a command opened, each run
    // once, and what they open checked.
    void WalkTools(wxWindow* window, const wxString& origin)
    {
        const wxWeakRef<wxWindow> alive(window);
        // The tools of a list act on its chosen row, as the user picks one.
        SelectFirstRows(window);
        std::vector<wxToolBar*> bars;
        CollectBars(window, bars);
        if (auto* frame = dynamic_cast<wxFrame*>(window); frame && frame->GetToolBar())
            bars.push_back(frame->GetToolBar());
        for (wxToolBar* bar : bars)
            if (alive)
                PressTools(window, origin, bar, {});
        if (!alive)
            return;
        std::vector<wxButton*> buttons;
        CollectButtons(window, buttons);
        std::vector<std::pair<wxWindowID, wxString>> pressed;
        for (wxButton* button : buttons)
            if (!LeftAlone(button->GetId(), button->GetLabel()))
                pressed.emplace_back(button->GetId(), button->GetLabel());
        for (const auto& [id, label] : pressed)
        {
            if (!alive)
                return;
            auto* button = wxDynamicCast(window->FindWindow(id), wxButton);
            if (!button || !button->IsEnabled() || !button->IsShown() || id == wxID_ANY)
                continue;
            Walk(
                origin + " / " + wxStripMenuCodes(label),
                [&]
                {
                    wxCommandEvent press(wxEVT_BUTTON, id);
                    press.SetEventObject(button);
                    button->ProcessWindowEvent(press);
                },
                1);
        }
    }

    // A page's tools stand in the main window's toolbar beside its own.
    void WalkPageTools(wxWindow* page, const wxString& origin, const std::set<int>& toolsBefore)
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
    void KeepLinks()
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

    std::set<wxString> linkNames;
    std::vector<wxString> links;

    GtkWarnings warnings;
    size_t warningsNamed = 0;
    std::vector<wxString> toolkitWarnings;
    TempConfigStore config;
    wxString savedBooking;
    TMain* main = nullptr;
    Census census;
    CensusHook hook{census};
    PopupCloser popups;
    bool filtering = false;
};

// Commands that leave the session, ask for a file, print, or hand the
// window's content to an outside program.
const std::set<long> CensusSkipped{CmdNewWindow, CmdCloneWindow,  CmdCloseWindow,       CmdPrint,
                                   CmdSave,      CmdOpenInEditor, CmdOpenInSpreadsheet, CmdChangeDatabase,
                                   CmdQuit,      CmdRelogin,      CmdControlLogin,      CmdHelp};

// Side-tree items that hand the record to an outside program or end the
// session.
const std::set<long> CensusSkippedItems{};

// Page links that delete, print or hand the record to an outside program.
bool LinkLeftAlone(const wxString& address)
{
    const wxString name = address.BeforeFirst('?').Upper();
    static const std::set<wxString> printed{"DANE_SESJI", "DANE_ANKIETY", "UMOWA_TEKST"};
    return name.Contains("KASUJ") || name.Contains("USUN") || printed.count(name) || name.Contains(":");
}
} // namespace

TEST_F(WindowCensusTest, EveryWindowShowsAllOfItselfInCaptions)
{
    const long branch = NewGroup(0, "Liceum");
    const long group = NewGroup(branch, "1a");
    const long pupil = AddPupilThroughForm(main, group, BookingDate, "Kowalska", "Ewa");
    ASSERT_GT(pupil, 0);
    main->currentGroupId = group;
    main->currentClientId = pupil;
    // The branch is a city, as "Lista aktywnych gałęzi głównych" makes it.
    {
        TFAktywneMiasto cities(main);
        ASSERT_TRUE(cities.LoadBranches());
        cities.GetList()->CheckAll(true);
        ASSERT_TRUE(cities.Save());
    }

    census.CheckWindow(main, "main window");
    hook.Register();
    size_t count = 0;
    const MainCommand* rows = MainCommands(count);
    const CommandRegistry& registry = MainCommandRegistry();
    for (size_t n = 0; n < count; ++n)
    {
        const MainCommand& row = rows[n];
        if (CensusSkipped.count(row.id) || !registry.FindMenuHandler(row.id) || !registry.IsAvailable(row.id))
            continue;
        Walk(wxString::Format("menu %d %s", int(row.id), wxString(row.caption)),
             [&]
             {
                 wxCommandEvent menu(wxEVT_MENU, row.id);
                 main->ProcessWindowEvent(menu);
             });
    }

    // The side tree's items, on the group and the pupil made above.
    for (const auto& [id, handler] : registry.GetSideTreeCases())
    {
        if (CensusSkippedItems.count(id))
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
        if (LinkLeftAlone(address))
            continue;
        main->currentGroupId = group;
        main->currentClientId = pupil;
        Walk("link " + address, [&] { main->OpenLink(address); });
    }

    // Windows behind the walked ones: the adult learner's form that "Nowy"
    // opens in its school mode, and a leaver's overview from the leavers'
    // window.
    Walk("menu Nowy (adult learner)", [&] { OpenAdultLearnerWindow(main); });
    if (wxWindow* open = wxWindow::FindWindowByName(NewLearnerWindowName))
        open->Destroy();
    TEngineQuery strike;
    ASSERT_TRUE(strike.ExecuteWrite(
        wxString::Format("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"4\" DATA2=\"%s\" STAT_OPIS=\"0\"/>",
                         pupil, wxDateTime::Today().FormatISODate()),
        false))
        << strike.GetDescription();
    wxCommandEvent leavers(wxEVT_MENU, CmdLeavingStudents);
    main->ProcessWindowEvent(leavers);
    auto* leaversWindow =
        wxDynamicCast(wxWindow::FindWindowById(TFObsluga_odchodzacych::WindowId), TFObsluga_odchodzacych);
    ASSERT_NE(leaversWindow, nullptr);
    leaversWindow->Show();
    Settle();
    ASSERT_GT(leaversWindow->GetList()->GetItemCount(), 0);
    leaversWindow->GetList()->SelectRow(0);
    Walk("leavers: Przegląd",
         [&]
         {
             wxCommandEvent overview(wxEVT_MENU, TFObsluga_odchodzacych::OverviewId);
             leaversWindow->ProcessWindowEvent(overview);
         });
    leaversWindow->Destroy();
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
    ASSERT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePrintTemplates));
    auto* templates = dynamic_cast<TPWzorzecLista*>(main->GetNotebook()->GetCurrentPage());
    ASSERT_NE(templates, nullptr);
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
    hook.Unregister();

    std::printf("walked %zu windows:\n", census.walked.size());
    for (const wxString& name : census.walked)
        std::printf("  %s\n", name.utf8_str().data());

    // No window makes the toolkit warn (a size asked before layout, a widget
    // used after it was destroyed).
    ASSERT_TRUE(warnings.Ready());
    NameWarnings("templates");
    for (const wxString& warning : toolkitWarnings)
        ADD_FAILURE() << "toolkit warning: " << warning.utf8_string();
}
