// The subject lists of a group in the real main window on the built engine:
// "Lista przedmiotów/Bieżąca" from the group's side tree, the list imported
// from the group's curriculum, reordered, trimmed, a subject added and
// changed, and read back when it is opened again; the lists by period.
#include "commands/TTree_menu.h"
#include "controls/WindowFit.h"
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "forms/TFPrzedmiot.h"
#include "forms/TPanelOkresSzkolny.h"
#include "grades/subjectlists/TFPrzedmListaUstawienia.h"
#include "grades/subjectlists/TFPrzedmiotLista.h"
#include "grades/subjectlists/TFPrzedmiotListaHist.h"
#include "grades/subjectlists/TFPrzedmiotLista_EdycjaListyOcen.h"
#include "grades/subjectlists/TPrzedmLstToolbar.h"
#include "lists/MyTreeCtrl_1.h"
#include "lists/TListaToolBarBase.h"
#include "lists/TPWyborGrupy.h"
#include "lists/TWyborGrupy.h"
#include "school/TFGrupa.h"
#include "school/TFKategoria.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/GtkWarnings.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealDialogs.h"
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/timer.h>

namespace szk
{
namespace
{
// Clicks a button of a dialog shown by the test's answer.
void Press(wxWindow& dialog, int id)
{
    // Falls back to the dialog itself when no child has the id, so that a handler bound on the
    // dialog is still reached.
    wxWindow* button = dialog.FindWindow(id);
    wxWindow& target = button ? *button : dialog;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(&target);
    target.ProcessWindowEvent(event);
}

// The subject tree's "Wybierz" on the subject.
test::ExpectAnswered<TFGrupa> TreeChooses(long subject)
{
    // The subject is captured by value, because the answer runs after this function has returned.
    return test::ExpectAnswered<TFGrupa>(
        [subject](TFGrupa& tree)
        {
            // The order matters: ChooseSelected acts on the row that SelectById has just selected.
            EXPECT_TRUE(tree.SelectById(subject));
            EXPECT_TRUE(tree.ChooseSelected());
            return wxID_OK;
        });
}

// A tool of a list dialog's toolbar, as a click sends it.
void Tool(wxWindow& window, int id)
{
    // wxWidgets uses one event type for menu items and toolbar tools. The event goes straight to
    // the window, so whether the tool is enabled plays no part and has to be checked separately.
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&window);
    window.ProcessWindowEvent(event);
}

// Prepares subjects, curricula and groups and opens the list editor the way the program does. A
// case creates its data first, calls ShowGroup on the main window, and only then activates a side
// tree item, because the item works on the group shown. The checks run inside the answer to the
// modal dialog; those of deeper dialogs are nested in the same way.
class SubjectListWindowsTest : public test::FreshProgramTest
{
protected:
    // Returns 0 when the command fails and adds the engine's description to the message. The
    // failure does not stop the case, so callers assert on the ids they depend on.
    long NewId(const wxString& command)
    {
        TEngineQuery query;
        long id = 0;
        EXPECT_TRUE(query.SetId(command, id, false)) << query.GetDescription();
        return id;
    }

    // A subject of the subject tree, as its "+" adds it.
    long Subject(const wxString& name)
    {
        return NewId(
            FormatCommand("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"%s\" PRZESTRZEN=\"PRZEDMIOT\"/>", name));
    }

    // A group below the school's root with the curriculum chosen in its data dialog.
    long GroupFollowing(long curriculum, const wxString& name)
    {
        // Goes through the real data dialog, so the group is stored just as the program stores it.
        // The first 0 passed to Load stands for a group not stored yet. A curriculum of 0 is also
        // accepted and gives a group that follows none. The id is read after Save, when the group
        // exists.
        TFKategoria dialog(nullptr);
        EXPECT_TRUE(dialog.Load(0, 1));
        dialog.GetNameField()->SetValue(name);
        EXPECT_TRUE(dialog.LoadOwnCurriculum(curriculum));
        EXPECT_TRUE(dialog.Save());
        return dialog.GetGroupId();
    }

    // Subject names in the order shown. The column is looked up by its field name, so moving
    // columns about does not disturb the checks.
    static std::vector<wxString> Names(TFPrzedmiotLista& editor)
    {
        std::vector<wxString> out;
        wxXmlListCtrl* list = editor.GetList();
        const int column = list->FindColumn("NAZWA");
        for (long r = 0; r < list->GetItemCount(); ++r)
            out.push_back(list->GetCellText(r, column));
        return out;
    }

    // Opens "Lista przedmiotów/Bieżąca" of the shown group; the answer works
    // in the editor.
    void OpenCurrent(const std::function<void(TFPrzedmiotLista&)>& work)
    {
        // Guards against a silent pass: the checks inside work count only if the editor really
        // came up. Capturing by reference is fine here because the modal answer runs within this
        // statement.
        bool shown = false;
        wxTEST_DIALOG(
            EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeGroupSubjectListCurrent)),
            test::ExpectAnswered<TFPrzedmiotLista>(
                [&](TFPrzedmiotLista& editor)
                {
                    shown = true;
                    work(editor);
                    // Cancel only closes the window. Changes made in the editor are stored as they
                    // are made, as the first case shows by reopening the list.
                    return wxID_CANCEL;
                }));
        EXPECT_TRUE(shown);
    }
};

TEST_F(SubjectListWindowsTest, CurrentListImportedReorderedEditedAndReadBack)
{
    const long maths = Subject("Matematyka"), physics = Subject("Fizyka"), chemistry = Subject("Chemia");
    const long history = Subject("Historia");
    // The curriculum as its editor saves it.
    const long plan = NewId(FormatCommand(
        "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_NOWA TYP=\"4\" OPIS=\"%s\"/><PRZEDMIOT ID=\"%ld\" "
        "LICZBA=\"4\"/><PRZEDMIOT ID=\"%ld\" LICZBA=\"2\"/><PRZEDMIOT ID=\"%ld\" "
        "LICZBA=\"1\"/></PRZEDM_LISTA>",
        "Liceum", maths, physics, chemistry));
    // The curriculum has to be stored first, since the group's data refers to its id.
    const long group = GroupFollowing(plan, "1A");
    ASSERT_NE(0, group);
    // The second argument tells whether subgroups are included; this is the group alone.
    main->ShowGroup(group, false);

    OpenCurrent(
        [&](TFPrzedmiotLista& editor)
        {
            // Id 0 means that the group has no current list yet. Opening the editor creates none;
            // that happens at the import below.
            EXPECT_EQ(0, editor.GetListId());
            EXPECT_EQ(wxSize(895, 480), editor.GetSize());
            EXPECT_TRUE(Names(editor).empty());
            // Seventeen underscores stand in for the creation text as long as there is no list.
            EXPECT_EQ(wxString('_', 17), editor.GetCreatedLabel()->GetLabel());
            EXPECT_EQ(GetCurrentSchoolPeriod(group), editor.GetPeriod());
            // The import asks before it acts, and the expected message box answers yes. From then
            // on the list has an id of its own.
            wxTEST_DIALOG(editor.ImportFromCurriculum(), wxExpectModal<wxMessageDialog>(wxYES));
            EXPECT_NE(0, editor.GetListId());
            EXPECT_TRUE(editor.GetCreatedLabel()->GetLabel().StartsWith("Lista utworzona: "));
            // The import keeps the order in which the curriculum names its subjects.
            EXPECT_EQ((std::vector<wxString>{"Matematyka", "Fizyka", "Chemia"}), Names(editor));
            // Obligatory, graded on the scale, counting for promotion.
            wxXmlListCtrl* list = editor.GetList();
            EXPECT_EQ(L"Obowiązkowe", list->GetCellText(0, list->FindColumn("TYP_ZAJEC")));
            EXPECT_EQ("Skala ocen", list->GetCellText(0, list->FindColumn("TYP_OCENY")));
            EXPECT_EQ("TAK", list->GetCellText(0, list->FindColumn("OCENA_PROMOCJA")));
            EXPECT_EQ("NIE", list->GetCellText(0, list->FindColumn("EGZAMIN_USTNY")));

            list->SelectRow(0);
            editor.MoveDown();
            EXPECT_EQ((std::vector<wxString>{"Fizyka", "Matematyka", "Chemia"}), Names(editor));
            // The selection moves along with the row, so the same subject can be moved on without
            // selecting it again.
            EXPECT_EQ(1, list->GetSelectedIndex());
            list->SelectRow(0);
            editor.MoveUp(); // the first row stays
            list->SelectRow(2);
            // Row 2 is Chemia. The order compared next also proves that MoveUp on row 0 changed
            // nothing.
            wxTEST_DIALOG(editor.Delete(), wxExpectModal<wxMessageDialog>(wxYES));
            EXPECT_EQ((std::vector<wxString>{"Fizyka", "Matematyka"}), Names(editor));

            // A subject added in the subject dialog; the same once more is refused.
            auto addHistory = [&](bool refused)
            {
                // refused is copied because it is a parameter of the outer lambda, which has
                // returned before the answer runs. The other names belong to the case and may be
                // referenced.
                return test::ExpectAnswered<TFPrzedmiot>(
                    [&, refused](TFPrzedmiot& dialog)
                    {
                        // A dialog within a dialog: the subject button opens the tree, which must
                        // be answered before the click returns.
                        wxTEST_DIALOG(Press(dialog, TFPrzedmiot::SubjectButtonId), TreeChooses(history));
                        EXPECT_EQ(history, dialog.GetSubjectId());
                        dialog.GetHoursField()->SetValue("2");
                        if (!refused)
                        {
                            Press(dialog, wxID_OK);
                            return wxID_OK;
                        }
                        // A refusal leaves the subject dialog open, so the answer has to end it
                        // with cancel. The list compared afterwards therefore holds Historia once.
                        wxTEST_DIALOG(Press(dialog, wxID_OK),
                                      test::BoxStartingWith(L"Wybrany przedmiot jest już na liście"));
                        return wxID_CANCEL;
                    });
            };
            wxTEST_DIALOG(editor.Add(), addHistory(false));
            wxTEST_DIALOG(editor.Add(), addHistory(true));
            EXPECT_EQ((std::vector<wxString>{"Fizyka", "Matematyka", "Historia"}), Names(editor));

            // Its settings changed there.
            list->SelectRow(2);
            wxTEST_DIALOG(editor.Edit(),
                          test::ExpectAnswered<TFPrzedmiot>(
                              [](TFPrzedmiot& dialog)
                              {
                                  // Index 1 of the grade types is "Zaliczenie", the text checked
                                  // in the row below.
                                  dialog.GetChoiceList(TFPrzedmiot::GradeTypeList)->SetSelection(1);
                                  Press(dialog, wxID_OK);
                                  return wxID_OK;
                              }));
            // The row shows the new setting at once, without the list being opened again.
            EXPECT_EQ("Zaliczenie", list->GetCellText(2, list->FindColumn("TYP_OCENY")));
        });

    OpenCurrent(
        [&](TFPrzedmiotLista& editor)
        {
            // This time the id must be there on opening, because the list was stored during the
            // first visit.
            EXPECT_NE(0, editor.GetListId());
            EXPECT_EQ((std::vector<wxString>{"Fizyka", "Matematyka", "Historia"}), Names(editor));
            EXPECT_EQ(wxString::Format("Okres: %s", FormatSchoolPeriod(GetCurrentSchoolPeriod(group))),
                      editor.GetPeriodLabel()->GetLabel());
            // Copying to another group offers the school's tree.
            wxTEST_DIALOG(Tool(editor, SubjectListToolCopy),
                          test::ExpectAnswered<TWyborGrupy>(
                              [](TWyborGrupy& picker)
                              {
                                  // More than one item means that the tree offers something
                                  // besides its root.
                                  EXPECT_GT(picker.GetPanel()->GetTreeCtrl()->GetCount(), 1u);
                                  return int(wxID_CANCEL);
                              }));
        });
}
TEST_F(SubjectListWindowsTest, ReopenedOnAnotherGroupShowsNothingOfTheLastOpening)
{
    // Each group's current list as the list window saves it, in this order.
    auto groupWithList = [&](const wxString& name, std::initializer_list<long> subjects, bool attendance)
    {
        const long group = GroupFollowing(0, name);
        wxString lines;
        for (long subject : subjects)
            lines += FormatCommand("<PRZEDMIOT ID_PRZEDMIOT=\"%ld\" TYP_ZAJEC=\"1\" TYP_OCENY=\"1\" "
                                   "OCENA_PROMOCJA=\"1\" LICZBA=\"2\"/>",
                                   subject);
        // The subject lines are joined on after formatting, since each was already formatted on
        // its own. PARINT1 holds the attendance flag: 1 for the first group, whose box is ticked
        // later, and 0 for the second.
        NewId(FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><GRUPA ID_GRUPA=\"%ld\"/><PRZEDM_LISTA_NOWA "
                            "TYP=\"3\" PARINT1=\"%d\" ID_OKRES=\"%ld\"/>",
                            group, attendance ? 1 : 0, GetCurrentSchoolPeriod(group)) +
              lines + "</PRZEDM_LISTA>");
        return group;
    };
    const long physics = Subject("Fizyka"), biology = Subject("Biologia"), chemistry = Subject("Chemia");
    const long zoology = Subject("Zoologia"), algebra = Subject("Algebra");
    const long first = groupWithList("1A", {physics, biology, chemistry}, true);
    const long second = groupWithList("1B", {zoology, algebra}, false);
    const long bare = GroupFollowing(0, "1C");
    ASSERT_NE(0, bare);

    // Holds the address of the first editor, used later only to tell whether the same window
    // object comes back.
    TFPrzedmiotLista* window = nullptr;
    main->ShowGroup(first, false);
    OpenCurrent(
        [&](TFPrzedmiotLista& editor)
        {
            window = &editor;
            EXPECT_TRUE(editor.GetAttendanceBox()->GetValue());
            wxXmlListCtrl* list = editor.GetList();
            // Ordered by a header click, a row chosen, scrolled to the last.
            wxListEvent click(wxEVT_LIST_COL_CLICK, list->GetId());
            click.SetEventObject(list);
            click.m_col = list->FindColumn("NAZWA");
            list->GetEventHandler()->ProcessEvent(click);
            // The list was saved as Fizyka, Biologia, Chemia, so this order can only come from the
            // header click.
            EXPECT_EQ((std::vector<wxString>{"Biologia", "Chemia", "Fizyka"}), Names(editor));
            list->SelectRow(2);
            // Leaves sorting, a selected row and a scroll position behind on purpose; the last
            // opening checks that none of them is carried over.
            list->EnsureVisible(2);
            // Resized by the user.
            editor.SetSize(wxSize(600, 300));
        });

    main->ShowGroup(bare, false);
    OpenCurrent(
        [&](TFPrzedmiotLista& editor)
        {
            // A group without a list follows one that had three subjects and a ticked box, so a
            // value not cleared on opening would show here.
            EXPECT_EQ(0, editor.GetListId());
            EXPECT_TRUE(Names(editor).empty());
            EXPECT_EQ(wxString('_', 17), editor.GetCreatedLabel()->GetLabel());
            EXPECT_FALSE(editor.GetAttendanceBox()->GetValue());
            EXPECT_EQ(GetCurrentSchoolPeriod(bare), editor.GetPeriod());
        });

    main->ShowGroup(second, false);
    OpenCurrent(
        [&](TFPrzedmiotLista& editor)
        {
            // The window of the last opening, built once.
            EXPECT_EQ(window, &editor);
            // The window is the same object, yet it must now belong to the other group.
            EXPECT_EQ(second, editor.GetOwner());
            // The answer's order, nothing chosen.
            EXPECT_EQ((std::vector<wxString>{"Zoologia", "Algebra"}), Names(editor));
            EXPECT_EQ(-1, editor.GetList()->GetSelectedIndex());
            EXPECT_EQ(0, editor.GetList()->GetSelectedId());
            // The list starts at its top row again instead of at the scroll position left by the
            // first group.
            EXPECT_EQ(0, editor.GetList()->GetTopItem());
            EXPECT_FALSE(editor.GetAttendanceBox()->GetValue());
            EXPECT_TRUE(editor.GetCreatedLabel()->GetLabel().StartsWith("Lista utworzona: "));
        });
}

// Shown for real from the side tree, as wide as its window lets it: the
// list of many exam columns scrolls them inside a window no wider than the
// display, its button on the window.
TEST_F(SubjectListWindowsTest, WideListScrollsItsExamColumnsInsideTheWindow)
{
    // No curriculum; the list is stored by the command below.
    const long group = GroupFollowing(0, "2A");
    wxString lines;
    for (const char* name : {"Matematyka", "Fizyka", "Chemia", "Historia", "Geografia"})
        lines += FormatCommand("<PRZEDMIOT ID_PRZEDMIOT=\"%ld\" TYP_ZAJEC=\"1\" TYP_OCENY=\"1\" "
                               "OCENA_PROMOCJA=\"1\" LICZBA=\"2\" EGZAMIN=\"1\" EGZAMIN_OCENA=\"1\" "
                               "EGZAMIN_PISEMNY=\"1\" EGZ_PISEMNY_OCENA=\"1\" EGZAMIN_LACZNA=\"1\" "
                               "EGZ_LACZNA_OCENA=\"1\"/>",
                               Subject(name));
    NewId(FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><GRUPA ID_GRUPA=\"%ld\"/><PRZEDM_LISTA_NOWA "
                        "TYP=\"3\" ID_OKRES=\"%ld\"/>",
                        group, GetCurrentSchoolPeriod(group)) +
          lines + "</PRZEDM_LISTA>");
    main->ShowGroup(group, false);
    InstallWindowFit();
    struct Fit
    {
        // Removes the window fit on every way out, including the early return of the ASSERT that
        // follows.
        ~Fit() { RemoveWindowFit(); }
    } fitTakenAway;

    // Its controls have their room when the toolkit first sizes them, at
    // the first opening and at the next one of the kept window.
    test::GtkWarnings warnings;
    // Set up before the first opening, so that messages from both openings are gathered for the
    // comparison at the end.
    ASSERT_TRUE(warnings.Ready());
    // From here on the dialog runs its own modal loop instead of being answered by an expectation.
    // That is why a hook finds it and a timer inspects and closes it.
    test::ScopedRealDialogs real;
    // The second round covers the window that is kept and shown again, which goes through sizing
    // with its controls already built.
    for (int opening = 1; opening <= 2; ++opening)
    {
        SCOPED_TRACE(opening);
        struct Seen : wxModalDialogHook
        {
            TFPrzedmiotLista* dialog = nullptr;
            // Called as a dialog is about to go modal. It only remembers the subject list editor
            // and ignores dialogs of other types; wxID_NONE lets the dialog carry on as usual.
            int Enter(wxDialog* entered) override
            {
                if (auto* lists = dynamic_cast<TFPrzedmiotLista*>(entered))
                    dialog = lists;
                return wxID_NONE;
            }
            void Exit(wxDialog*) override {}
        } seen;
        seen.Register();
        bool checked = false;
        int ticks = 0;
        wxTimer watch;
        // Bound and started before the side tree item is activated, because that call does not
        // return until the dialog has ended.
        watch.Bind(
            wxEVT_TIMER,
            [&](wxTimerEvent&)
            {
                // The counter advances only once the dialog is modal, so the checks run at the
                // tenth tick after that. At 50 ms a tick this leaves about half a second for
                // layout and drawing.
                if (!seen.dialog || !seen.dialog->IsModal() || ++ticks < 10)
                    return;
                // Stopped first, so that the checks run only once per opening.
                watch.Stop();
                checked = true;
                TFPrzedmiotLista& editor = *seen.dialog;
                wxXmlListCtrl* list = editor.GetList();
                EXPECT_EQ(5, list->GetItemCount());
                EXPECT_EQ("TAK", list->GetCellText(0, list->FindColumn("EGZAMIN_PISEMNY")));
                const wxRect area = WindowDisplayArea(&editor);
                const wxRect window = editor.GetScreenRect();
                EXPECT_TRUE(area.Contains(window))
                    << window.x << "," << window.y << " " << window.width << "x" << window.height;
                // The columns are wider than the window: the list's own
                // scroll bar reaches them.
                int columns = 0;
                for (int c = 0; c < list->GetColumnCount(); ++c)
                    columns += list->GetColumnWidth(c);
                // The precondition of the case: if the columns fitted into the window, there would
                // be nothing to scroll.
                EXPECT_GT(columns, window.width);
                EXPECT_LT(list->GetClientSize().x, columns);
                // Brought to screen coordinates, because GetScreenRect gives the positions of the
                // controls in them too.
                const wxRect client(editor.ClientToScreen(wxPoint(0, 0)), editor.GetClientSize());
                // The list and the closing button must both lie wholly within the client area; a
                // control pushed over the edge fails with its position and size.
                for (wxWindow* control : {static_cast<wxWindow*>(list), editor.FindWindow(wxID_CANCEL)})
                {
                    const wxRect at = control->GetScreenRect();
                    EXPECT_TRUE(client.Contains(at))
                        << control->GetClassInfo()->GetClassName() << " at " << at.x - client.x << ","
                        << at.y - client.y << " " << at.width << "x" << at.height << " in " << client.width
                        << "x" << client.height;
                }
                // Ends the modal loop, which lets the blocked activation return.
                editor.EndModal(wxID_CANCEL);
            });
        watch.Start(50);
        EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeGroupSubjectListCurrent));
        // Needed when the dialog never came up and the handler had no chance to stop the timer
        // itself.
        watch.Stop();
        seen.Unregister();
        // Without this an opening that never reached the checks would pass.
        EXPECT_TRUE(checked);
        // Lets pending events run before the next opening or the final look at the warnings.
        wxYield();
    }
    EXPECT_EQ(warnings.seen, std::vector<std::string>{});
}

TEST_F(SubjectListWindowsTest, EachSideTreeItemOpensItsKindOfList)
{
    const long group = GroupFollowing(0, "3C");
    ASSERT_NE(0, group);
    struct Case
    {
        bool withSubgroups;
        CommandId item;
        int listType;
    };
    // The current list is type 3 and the final one type 10. Including subgroups changes the menu
    // item, not the type or the owner of the list opened.
    const Case cases[] = {
        {false, TreeGroupSubjectListCurrent, 3},
        {false, TreeGroupSubjectListFinal, 10},
        {true, TreeGroupWithSubgroupsSubjectListCurrent, 3},
        {true, TreeGroupWithSubgroupsSubjectListFinal, 10},
    };
    for (const Case& c : cases)
    {
        main->ShowGroup(group, c.withSubgroups);
        // Zero matches neither type, so an editor that never opened fails the comparison below.
        int opened = 0;
        wxTEST_DIALOG(EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), c.item)) << c.item,
                      test::ExpectAnswered<TFPrzedmiotLista>(
                          [&](TFPrzedmiotLista& editor)
                          {
                              opened = editor.GetListType();
                              EXPECT_EQ(group, editor.GetOwner());
                              return wxID_CANCEL;
                          }));
        EXPECT_EQ(c.listType, opened) << c.item;
    }
}

TEST_F(SubjectListWindowsTest, ListsByPeriodAddedOnceViewedAndDeleted)
{
    const long group = GroupFollowing(0, "2B");
    ASSERT_NE(0, group);
    main->ShowGroup(group, false);
    // The autumn semester of 2024/2025: digit 1 for autumn, then the starting year.
    constexpr long kAutumn = 102024;

    // The settings of a new list: a period chosen, the attendance ticked.
    auto settingsFor = [&](long period, bool created)
    {
        // Everything is copied, since period and created are gone by the time the answer runs.
        return test::ExpectAnswered<TFPrzedmListaUstawienia>(
            [=](TFPrzedmListaUstawienia& settings)
            {
                EXPECT_EQ(L"Nowa lista przedmiotów", settings.GetStateLabel()->GetLabel());
                settings.GetPeriodPanel()->SetValue(period);
                settings.GetAttendanceBox()->SetValue(true);
                if (created)
                {
                    // Two boxes are expected in this order: the question, answered yes, and then
                    // the confirmation.
                    wxTEST_DIALOG(EXPECT_TRUE(settings.Save()), wxExpectModal<wxMessageDialog>(wxYES),
                                  test::BoxStartingWith(L"Dane listy przedmiotów zostały zapisane"));
                }
                else
                {
                    // Only the refusal is expected, so a question asked before it would fail the
                    // case.
                    wxTEST_DIALOG(
                        EXPECT_FALSE(settings.Save()),
                        test::BoxStartingWith(L"Istnieje już lista przedmiotów dla podanego okresu"));
                }
                return created ? wxID_OK : wxID_CANCEL;
            });
    };
    bool shown = false;
    wxTEST_DIALOG(
        EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeGroupSubjectListsByPeriod)),
        test::ExpectAnswered<TFPrzedmiotListaHist>(
            [&](TFPrzedmiotListaHist& lists)
            {
                shown = true;
                wxXmlVirtListCtrl* list = lists.GetList();
                EXPECT_EQ(0, list->GetItemCount());
                // Two dialogs follow each other in one click: the settings, with their own boxes
                // nested inside, and then the editor of the list just created. The attendance
                // ticked in the first has to show up in the second.
                wxTEST_DIALOG(Tool(lists, ListToolAdd), settingsFor(kAutumn, true),
                              test::ExpectAnswered<TFPrzedmiotLista>(
                                  [](TFPrzedmiotLista& editor)
                                  {
                                      EXPECT_TRUE(editor.GetAttendanceBox()->GetValue());
                                      return wxID_CANCEL;
                                  }));
                EXPECT_EQ(1, list->GetItemCount());
                // An EXPECT does not stop the answer, so it leaves here by itself rather than work
                // on a row that is not there.
                if (list->GetItemCount() != 1)
                    return wxID_CANCEL;
                EXPECT_EQ(FormatSchoolPeriod(kAutumn), list->GetCellText(0, list->FindColumn("OKRES")));
                // The same period again is refused before the question.
                wxTEST_DIALOG(Tool(lists, ListToolAdd), settingsFor(kAutumn, false));
                EXPECT_EQ(1, list->GetItemCount());

                // The preview opens the list read-only.
                list->SelectRow(0);
                wxTEST_DIALOG(Tool(lists, ListToolPreview),
                              test::ExpectAnswered<TFPrzedmiotLista>(
                                  [](TFPrzedmiotLista& editor)
                                  {
                                      // The whole toolbar is disabled in the preview, so no tool
                                      // can change the list.
                                      EXPECT_FALSE(editor.GetToolbar()->IsEnabled());
                                      return wxID_CANCEL;
                                  }));

                // The final classification keeps lists of its own.
                lists.GetTypeChoice()->SetSelection(1);
                // SetSelection sends no event, so the choice has to be announced for the lists to
                // be read again.
                wxCommandEvent chosen(wxEVT_CHOICE, lists.GetTypeChoice()->GetId());
                chosen.SetEventObject(lists.GetTypeChoice());
                lists.GetTypeChoice()->ProcessWindowEvent(chosen);
                EXPECT_EQ(0, list->GetItemCount());
                lists.GetTypeChoice()->SetSelection(0);
                // The same event object serves both changes. It carries no index, so the window
                // has to take the type from the control.
                lists.GetTypeChoice()->ProcessWindowEvent(chosen);
                EXPECT_EQ(1, list->GetItemCount());
                if (list->GetItemCount() != 1)
                    return wxID_CANCEL;

                list->SelectRow(0);
                // Deleting asks first; the expected box answers yes and the only row disappears.
                wxTEST_DIALOG(Tool(lists, ListToolDelete), wxExpectModal<wxMessageDialog>(wxYES));
                EXPECT_EQ(0, list->GetItemCount());
                return wxID_CANCEL;
            }));
    EXPECT_TRUE(shown);
}
TEST_F(SubjectListWindowsTest, GradeSheetTableEditedInMemoryOnly)
{
    const long maths = Subject("Matematyka"), physics = Subject("Fizyka"), history = Subject("Historia");
    // Type 4 is a curriculum, here with two subjects. It is stored only to give the sheet a table
    // to start from.
    const long plan = NewId(FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_NOWA TYP=\"4\" "
                                          "OPIS=\"%s\"/><PRZEDMIOT ID=\"%ld\" LICZBA=\"4\"/><PRZEDMIOT "
                                          "ID=\"%ld\" LICZBA=\"2\"/></PRZEDM_LISTA>",
                                          "Plan", maths, physics));
    // The sheet's subject table as it reads it.
    TEngineQuery answer;
    ASSERT_TRUE(answer.Execute(
        FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"%ld\"/>", plan)));
    TEngineRecordset table;
    table.AttachQuery(answer);
    auto rowIds = [&]
    {
        std::vector<wxString> ids;
        // Walks the rows in their displayed order, with RowAt turning a position into a row of the
        // table. The original field names are used, so a column map set meanwhile does not matter.
        for (int i = 0; i < table.GetIndexCount(); ++i)
            ids.push_back(table.GetFieldOfRow(table.RowAt(i), "ID_PRZEDMIOT", TFieldNameKind::Original));
        return ids;
    };
    auto chosen = [&](long subject, const wxString& refusal)
    {
        return test::ExpectAnswered<TFPrzedmiot>(
            [=](TFPrzedmiot& dialog)
            {
                wxTEST_DIALOG(Press(dialog, TFPrzedmiot::SubjectButtonId), TreeChooses(subject));
                if (refusal.empty())
                {
                    Press(dialog, wxID_OK);
                    return wxID_OK;
                }
                Press(dialog, wxID_OK);
                return wxID_OK;
            });
    };
    {
        TFPrzedmiotLista_EdycjaListyOcen editor(main);
        editor.HideListTools();
        // The editor works on the caller's table through the pointer, so the table must live
        // longer than the editor; the inner block sees to that.
        editor.AttachSubjects(&table, plan);
        EXPECT_FALSE(editor.GetToolbar()->HasTool(SubjectListToolCopy));
        EXPECT_EQ((std::vector<wxString>{"Matematyka", "Fizyka"}), Names(editor));

        wxTEST_DIALOG(editor.Add(), chosen(history, wxEmptyString));
        EXPECT_EQ((std::vector<wxString>{"Matematyka", "Fizyka", "Historia"}), Names(editor));
        // Here the refusal is the second dialog of Add itself. With a stored list it appears while
        // the subject dialog is still open and is nested in that dialog's answer.
        wxTEST_DIALOG(editor.Add(), chosen(physics, "refused"),
                      test::BoxStartingWith(L"Wybrany przedmiot jest już na liście"));
        // Matematyka changed into Fizyka, which stands elsewhere: refused.
        editor.GetList()->SelectRow(0);
        wxTEST_DIALOG(editor.Edit(), chosen(physics, "refused"),
                      test::BoxStartingWith(L"Wybrany przedmiot jest już na liście"));
        // Row 2 is the Historia just added; one step up puts it between the two subjects of the
        // plan.
        editor.GetList()->SelectRow(2);
        editor.MoveUp();
        EXPECT_EQ((std::vector<wxString>{"Matematyka", "Historia", "Fizyka"}), Names(editor));
        editor.GetList()->SelectRow(0);
        // Removes Matematyka. Three rows less one leave Historia and Fizyka, the pair looked for
        // in the table at the end.
        wxTEST_DIALOG(editor.Delete(), wxExpectModal<wxMessageDialog>(wxYES));
        EXPECT_EQ((std::vector<wxString>{"Historia", "Fizyka"}), Names(editor));
    }
    // The preview of the sheet's table shows a row read-only.
    {
        TFPrzedmiotLista preview(main);
        // A second window over the same table, opened after the editor is gone, so it starts from
        // the changed rows.
        preview.AttachSubjects(&table, plan);
        preview.SetPreviewMode();
        EXPECT_TRUE(preview.GetToolbar()->HasTool(SubjectListToolPreview));
        EXPECT_FALSE(preview.GetToolbar()->HasTool(SubjectListToolDelete));
        // In the changed order row 1 is Fizyka, which the dialog must show.
        preview.GetList()->SelectRow(1);
        wxTEST_DIALOG(preview.View(),
                      test::ExpectAnswered<TFPrzedmiot>(
                          [&](TFPrzedmiot& dialog)
                          {
                              EXPECT_EQ(physics, dialog.GetSubjectId());
                              // The dialog's own controls are locked in the preview, in addition
                              // to the reduced toolbar.
                              EXPECT_FALSE(dialog.GetChoiceList(TFPrzedmiot::GradeTypeList)->IsEnabled());
                              return wxID_CANCEL;
                          }));
    }
    // Nothing was sent: the stored list is as it was; the sheet's table
    // keeps the changes under its own column names.
    TEngineQuery stored;
    // Asked of the engine again with a new query, because the first answer feeds the table that
    // was edited.
    ASSERT_TRUE(stored.Execute(
        FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"%ld\"/>", plan)));
    TEngineRecordset rows;
    rows.AttachQuery(stored);
    EXPECT_EQ(2, rows.GetRowCount());
    // The caller's table does hold the result of the edits: Historia added and moved up,
    // Matematyka deleted.
    EXPECT_EQ((std::vector<wxString>{wxString::Format("%ld", history), wxString::Format("%ld", physics)}),
              rowIds());
    // GetColumnIndex gives 0 for a name it does not find. The oral exam must therefore be back
    // under EGZAMIN, with the display name gone once both windows are closed.
    EXPECT_NE(0, table.GetColumnIndex("EGZAMIN"));
    EXPECT_EQ(0, table.GetColumnIndex("EGZAMIN_USTNY"));
}
} // namespace
} // namespace szk
