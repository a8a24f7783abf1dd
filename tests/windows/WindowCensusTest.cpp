// Every window of the main window's command table and side tree, opened on
// the real engine with a group and a pupil, on a 1280x800 display: each is
// shown whole (no control outside its window or its scrolled page, no window
// smaller than its content or scrolling as a whole sideways, no toolbar tool
// in overflow, no list squeezed to a strip) and its lists speak in captions,
// never in field names. The walked windows are printed.
#include "controls/WindowFit.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/Dictionaries.h"
#include "core/EngineLibrary.h"
#include "core/FieldCaptions.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "school/TFAktywneMiasto.h"
#include "school/TFKategoria.h"
#include "shell/TMain.h"
#include "tests/support/GtkWarnings.h"
#include "tests/support/PupilThroughForm.h"
#include "tests/support/RealDialogs.h"
#include "tests/support/RealEngine.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include "tests/support/WindowWalker.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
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
            // A dialog taller than the display scrolls as a whole; one wider
            // than it would hide its last columns past its edge (a wide list
            // scrolls inside the window).
            if (auto* dialog = dynamic_cast<wxDialog*>(top); dialog && dialog->GetLayoutAdaptationDone())
                for (wxWindow* child : dialog->GetChildren())
                    if (auto* whole = dynamic_cast<wxScrolledWindow*>(child))
                        EXPECT_LE(whole->GetVirtualSize().x, whole->GetClientSize().x + 2)
                            << "scrolls as a whole sideways: its content is " << whole->GetVirtualSize().x
                            << " wide in " << whole->GetClientSize().x;
        }
        CheckButtonOrder(window);
        CheckChildren(window);
    }

private:
    // A window's own buttons (not those of a window it holds).
    static void FindButton(wxWindow* parent, wxWindowID id, wxButton*& found)
    {
        for (wxWindow* child : parent->GetChildren())
        {
            if (found || child->IsTopLevel() || !child->IsShown())
                continue;
            if (auto* button = dynamic_cast<wxButton*>(child); button && button->GetId() == id)
                found = button;
            else
                FindButton(child, id, found);
        }
    }

    // "Ok" stands before "Anuluj" in a row of both, as in every window of
    // the program's own (the toolkit's text prompts keep the desktop's order).
    static void CheckButtonOrder(wxWindow* window)
    {
        if (window->GetClassInfo()->GetClassName() == wxString("wxTextEntryDialog"))
            return;
        wxButton* ok = nullptr;
        wxButton* cancel = nullptr;
        FindButton(window, wxID_OK, ok);
        FindButton(window, wxID_CANCEL, cancel);
        if (!ok || !cancel)
            return;
        const wxRect a = ok->GetScreenRect(), b = cancel->GetScreenRect();
        if (std::abs(a.y - b.y) <= 4)
            EXPECT_LT(a.x, b.x) << "\"" << ok->GetLabel() << "\" stands after \"" << cancel->GetLabel()
                                << "\"";
    }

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

// The census's visitor: each window the walk opens is checked; the
// toolkit's warnings and criticals seen since the last window are named by
// the window shown when they came.
class CensusVisitor : public WindowWalkVisitor
{
public:
    explicit CensusVisitor(Census& census) : census(census) {}
    void Settle() override { ::Settle(); }
    void Visit(wxWindow* window, const wxString& name, bool) override
    {
        census.CheckWindow(window, name);
        NameWarnings(name);
    }
    void Problem(const wxString& what) override { ADD_FAILURE() << what; }
    void NameWarnings(const wxString& origin)
    {
        for (; named < warnings.seen.size(); ++named)
            toolkitWarnings.push_back(origin + ": " + wxString::FromUTF8(warnings.seen[named]));
    }

    GtkWarnings warnings;
    std::vector<wxString> toolkitWarnings;

private:
    Census& census;
    size_t named = 0;
};

// A dialog as a chooser of the program: "Ok" chooses, "Anuluj" cancels;
// with a list panel's hidden "Zamknij" of the cancel id ahead of them, the
// toolkit's close box would press "Ok".
class ChoosingDialog : public wxDialog
{
public:
    ChoosingDialog(wxWindow* parent, bool hiddenClose) : wxDialog(parent, wxID_ANY, "Wybór")
    {
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        if (hiddenClose)
        {
            auto* close = new wxButton(this, wxID_CANCEL, "Zamknij");
            close->Hide();
            sizer->Add(close);
        }
        sizer->Add(new wxButton(this, wxID_OK, "Ok"));
        sizer->Add(new wxButton(this, wxID_CANCEL, "Anuluj"));
        SetSizerAndFit(sizer);
        Bind(
            wxEVT_BUTTON,
            [this](wxCommandEvent&)
            {
                chosen = true;
                EndModal(wxID_OK);
            },
            wxID_OK);
    }
    bool chosen = false;
};

// A dialog with two buttons of one id, each opening its own chooser.
class SharedIdDialog : public wxDialog
{
public:
    explicit SharedIdDialog(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Filtr")
    {
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        for (const wxString title : {"Wybór osoby", "Wybór grupy"})
        {
            auto* button = new wxButton(this, 1, title.AfterLast(' '));
            button->Bind(wxEVT_BUTTON,
                         [this, title](wxCommandEvent&)
                         {
                             ChoosingDialog chooser(this, false);
                             chooser.SetTitle(title);
                             chooser.ShowModal();
                         });
            sizer->Add(button);
        }
        sizer->Add(new wxButton(this, wxID_CANCEL, "Anuluj"));
        SetSizerAndFit(sizer);
    }
};

// A frame whose close asks whether to save its changes, or refuses.
struct FrameClose
{
    int answer = 0;
    bool saved = false;
};

class AskingFrame : public wxFrame
{
public:
    AskingFrame(wxWindow* parent, FrameClose& close, bool refuse) : wxFrame(parent, wxID_ANY, "Edycja")
    {
        Bind(wxEVT_CLOSE_WINDOW,
             [this, &close, refuse](wxCloseEvent& event)
             {
                 if (refuse)
                     return event.Veto();
                 close.answer = wxMessageBox("Czy zapisać zmiany?", "Pytanie", wxYES_NO | wxCANCEL, this);
                 if (close.answer == wxCANCEL)
                     return event.Veto();
                 close.saved = close.answer == wxYES;
                 Destroy();
             });
    }
};

class Recorder : public WindowWalkVisitor
{
public:
    void Settle() override { ::Settle(); }
    void Visit(wxWindow*, const wxString& name, bool madeAhead) override
    {
        seen.emplace_back(name, madeAhead);
    }
    void Problem(const wxString& what) override { ADD_FAILURE() << what; }
    std::vector<std::pair<wxString, bool>> seen;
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
        main = new TMain(nullptr, wxID_ANY);
        main->SetSize(WindowDisplayArea(main));
        main->Show();
        Settle();
    }
    void TearDown() override
    {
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

    TempConfigStore config;
    wxString savedBooking;
    TMain* main = nullptr;
    Census census;
};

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
    CensusVisitor visitor(census);
    // The walk lets each dialog run modally, as the user meets it.
    ScopedRealDialogs realDialogs;
    WindowWalker walker(main, visitor);
    walker.WalkAll(
        group, pupil,
        [&]
        {
            TEngineQuery strike;
            EXPECT_TRUE(strike.ExecuteWrite(
                wxString::Format("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"4\" DATA2=\"%s\" "
                                 "STAT_OPIS=\"0\"/>",
                                 pupil, wxDateTime::Today().FormatISODate()),
                false))
                << strike.GetDescription();
        });

    std::printf("walked %zu windows:\n", census.walked.size());
    for (const wxString& name : census.walked)
        std::printf("  %s\n", name.utf8_str().data());

    // No window makes the toolkit warn (a size asked before layout, a widget
    // used after it was destroyed).
    ASSERT_TRUE(visitor.warnings.Ready());
    visitor.NameWarnings("after the walk");
    for (const wxString& warning : visitor.toolkitWarnings)
        ADD_FAILURE() << "toolkit warning: " << warning.utf8_string();
}

// The walk closes as the user does: a dialog by its "Anuluj" even where the
// close box would press its "Ok", a frame by its close box with "no" to the
// question whether to save; a window refusing is destroyed and counted. A
// dialog made before the step is told from one made by it.
TEST_F(WindowCensusTest, WalkClosesAsTheUserAndTellsWindowsMadeAhead)
{
    Recorder recorder;
    ScopedRealDialogs realDialogs;
    WindowWalker walker(main, recorder);
    for (const bool hiddenClose : {false, true})
    {
        SCOPED_TRACE(hiddenClose ? "hidden Zamknij" : "Anuluj only");
        int result = 0;
        bool chosen = true;
        walker.Walk("fresh",
                    [&]
                    {
                        ChoosingDialog dialog(main, hiddenClose);
                        result = dialog.ShowModal();
                        chosen = dialog.chosen;
                    });
        EXPECT_EQ(wxID_CANCEL, result);
        EXPECT_FALSE(chosen);
    }
    auto* ahead = new ChoosingDialog(main, false);
    walker.Walk("ahead", [&] { ahead->ShowModal(); });
    ahead->Destroy();
    ASSERT_EQ(3u, recorder.seen.size());
    EXPECT_FALSE(recorder.seen[0].second) << recorder.seen[0].first;
    EXPECT_FALSE(recorder.seen[1].second) << recorder.seen[1].first;
    EXPECT_TRUE(recorder.seen[2].second) << recorder.seen[2].first;
    EXPECT_EQ(0, walker.ForcedCloses());

    FrameClose asked;
    wxWeakRef<wxWindow> frame;
    walker.Walk("asking", [&] { (frame = new AskingFrame(main, asked, false))->Show(); });
    wxTheApp->ProcessIdle();
    EXPECT_EQ(wxNO, asked.answer);
    EXPECT_FALSE(asked.saved);
    EXPECT_FALSE(frame);
    EXPECT_EQ(0, walker.ForcedCloses());

    FrameClose refused;
    walker.Walk("refusing", [&] { (frame = new AskingFrame(main, refused, true))->Show(); });
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(frame);
    EXPECT_EQ(1, walker.ForcedCloses());
    EXPECT_EQ(5u, recorder.seen.size());
}

// Buttons sharing an id are each pressed themselves: each one's window is
// walked.
TEST_F(WindowCensusTest, WalkPressesEachButtonOfASharedId)
{
    Recorder recorder;
    ScopedRealDialogs realDialogs;
    WindowWalker walker(main, recorder);
    walker.Walk("filter",
                [&]
                {
                    SharedIdDialog dialog(main);
                    dialog.ShowModal();
                });
    std::vector<std::string> seen;
    for (const auto& [name, madeAhead] : recorder.seen)
        seen.push_back(name.utf8_string());
    const std::vector<std::string> expected{
        "filter: Filtr [(anonymous namespace)::SharedIdDialog]",
        "filter: Filtr [(anonymous namespace)::SharedIdDialog] / osoby: Wybór osoby [(anonymous "
        "namespace)::ChoosingDialog]",
        "filter: Filtr [(anonymous namespace)::SharedIdDialog] / grupy: Wybór grupy [(anonymous "
        "namespace)::ChoosingDialog]",
    };
    EXPECT_EQ(expected, seen);
    EXPECT_EQ(0, walker.ForcedCloses());
}
