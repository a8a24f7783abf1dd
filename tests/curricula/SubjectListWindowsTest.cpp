// The subject lists of a group in the real main window on the built engine:
// "Lista przedmiotów/Bieżąca" from the group's side tree, the list imported
// from the group's curriculum, reordered and trimmed, and read back when it
// is opened again.
#include "commands/TTree_menu.h"
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineQuery.h"
#include "forms/TPanelOkresSzkolny.h"
#include "grades/subjectlists/TFPrzedmListaUstawienia.h"
#include "grades/subjectlists/TFPrzedmiotLista.h"
#include "grades/subjectlists/TFPrzedmiotListaHist.h"
#include "grades/subjectlists/TPrzedmLstToolbar.h"
#include "lists/TListaToolBarBase.h"
#include "school/TFKategoria.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/ModalAnswers.h"
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>

namespace szk
{
namespace
{
// A tool of a list dialog's toolbar, as a click sends it.
void Tool(wxWindow& window, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&window);
    window.ProcessWindowEvent(event);
}

class SubjectListWindowsTest : public test::FreshProgramTest
{
protected:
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
        TFKategoria dialog(nullptr);
        EXPECT_TRUE(dialog.Load(0, 1));
        dialog.GetNameField()->SetValue(name);
        EXPECT_TRUE(dialog.LoadOwnCurriculum(curriculum));
        EXPECT_TRUE(dialog.Save());
        return dialog.GetGroupId();
    }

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
        bool shown = false;
        wxTEST_DIALOG(
            EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeGroupSubjectListCurrent)),
            test::ExpectAnswered<TFPrzedmiotLista>(
                [&](TFPrzedmiotLista& editor)
                {
                    shown = true;
                    work(editor);
                    return wxID_CANCEL;
                }));
        EXPECT_TRUE(shown);
    }
};

TEST_F(SubjectListWindowsTest, CurrentListImportedReorderedTrimmedAndReadBack)
{
    const long maths = Subject("Matematyka"), physics = Subject("Fizyka"), chemistry = Subject("Chemia");
    // The curriculum as its editor saves it.
    const long plan = NewId(FormatCommand(
        "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_NOWA TYP=\"4\" OPIS=\"%s\"/><PRZEDMIOT ID=\"%ld\" "
        "LICZBA=\"4\"/><PRZEDMIOT ID=\"%ld\" LICZBA=\"2\"/><PRZEDMIOT ID=\"%ld\" "
        "LICZBA=\"1\"/></PRZEDM_LISTA>",
        "Liceum", maths, physics, chemistry));
    const long group = GroupFollowing(plan, "1A");
    ASSERT_NE(0, group);
    main->ShowGroup(group, false);

    OpenCurrent(
        [&](TFPrzedmiotLista& editor)
        {
            EXPECT_EQ(0, editor.GetListId());
            EXPECT_TRUE(Names(editor).empty());
            EXPECT_EQ(wxString('_', 17), editor.GetCreatedLabel()->GetLabel());
            EXPECT_EQ(GetCurrentSchoolPeriod(group), editor.GetPeriod());
            wxTEST_DIALOG(editor.ImportFromCurriculum(), wxExpectModal<wxMessageDialog>(wxYES));
            EXPECT_NE(0, editor.GetListId());
            EXPECT_TRUE(editor.GetCreatedLabel()->GetLabel().StartsWith("Lista utworzona: "));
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
            EXPECT_EQ(1, list->GetSelectedIndex());
            list->SelectRow(0);
            editor.MoveUp(); // the first row stays
            list->SelectRow(2);
            wxTEST_DIALOG(editor.Delete(), wxExpectModal<wxMessageDialog>(wxYES));
            EXPECT_EQ((std::vector<wxString>{"Fizyka", "Matematyka"}), Names(editor));
        });

    OpenCurrent(
        [&](TFPrzedmiotLista& editor)
        {
            EXPECT_NE(0, editor.GetListId());
            EXPECT_EQ((std::vector<wxString>{"Fizyka", "Matematyka"}), Names(editor));
            EXPECT_EQ(wxString::Format("Okres: %s", FormatSchoolPeriod(GetCurrentSchoolPeriod(group))),
                      editor.GetPeriodLabel()->GetLabel());
        });
}
TEST_F(SubjectListWindowsTest, ListsByPeriodAddedOnceViewedAndDeleted)
{
    const long group = GroupFollowing(0, "2B");
    ASSERT_NE(0, group);
    main->ShowGroup(group, false);
    constexpr long kAutumn = 102024;

    // The settings of a new list: a period chosen, the attendance ticked.
    auto settingsFor = [&](long period, bool created)
    {
        return test::ExpectAnswered<TFPrzedmListaUstawienia>(
            [=](TFPrzedmListaUstawienia& settings)
            {
                EXPECT_EQ(L"Nowa lista przedmiotów", settings.GetStateLabel()->GetLabel());
                settings.GetPeriodPanel()->SetValue(period);
                settings.GetAttendanceBox()->SetValue(true);
                if (created)
                {
                    wxTEST_DIALOG(EXPECT_TRUE(settings.Save()), wxExpectModal<wxMessageDialog>(wxYES),
                                  test::BoxStartingWith(L"Dane listy przedmiotów zostały zapisane"));
                }
                else
                {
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
                wxTEST_DIALOG(Tool(lists, ListToolAdd), settingsFor(kAutumn, true),
                              test::ExpectAnswered<TFPrzedmiotLista>(
                                  [](TFPrzedmiotLista& editor)
                                  {
                                      EXPECT_TRUE(editor.GetAttendanceBox()->GetValue());
                                      return wxID_CANCEL;
                                  }));
                EXPECT_EQ(1, list->GetItemCount());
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
                                      EXPECT_FALSE(editor.GetToolbar()->IsEnabled());
                                      return wxID_CANCEL;
                                  }));

                // The final classification keeps lists of its own.
                lists.GetTypeChoice()->SetSelection(1);
                wxCommandEvent chosen(wxEVT_CHOICE, lists.GetTypeChoice()->GetId());
                chosen.SetEventObject(lists.GetTypeChoice());
                lists.GetTypeChoice()->ProcessWindowEvent(chosen);
                EXPECT_EQ(0, list->GetItemCount());
                lists.GetTypeChoice()->SetSelection(0);
                lists.GetTypeChoice()->ProcessWindowEvent(chosen);
                EXPECT_EQ(1, list->GetItemCount());
                if (list->GetItemCount() != 1)
                    return wxID_CANCEL;

                list->SelectRow(0);
                wxTEST_DIALOG(Tool(lists, ListToolDelete), wxExpectModal<wxMessageDialog>(wxYES));
                EXPECT_EQ(0, list->GetItemCount());
                return wxID_CANCEL;
            }));
    EXPECT_TRUE(shown);
}
} // namespace
} // namespace szk
