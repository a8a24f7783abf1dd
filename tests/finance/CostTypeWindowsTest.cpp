// Cost-document types on the built engine from the main window: the type
// list's groups, types and rights profiles, the profile's allowed types and
// the operator's allowed types made of them.
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TSessionOperator.h"
#include "finance/costdocs/TFDokumentyKosztowe.h"
#include "finance/costtypes/CostTypeLists.h"
#include "finance/costtypes/TFDokKosztGrupaTyp.h"
#include "finance/costtypes/TFDokKosztTyp.h"
#include "finance/costtypes/TFDokKosztTypLista.h"
#include "finance/costtypes/TFDokKosztTypProfil.h"
#include "finance/costtypes/TPGrupyDokKosztTyp.h"
#include "finance/costtypes/TPProfilePraw_DokKosztTyp.h"
#include "lists/TListaToolBar.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TestMainWindow.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/testing.h>

namespace szk
{
namespace
{
// The column is looked up by field name, so the checks don't depend on the order of columns. The
// result has one text per row, top to bottom, and an empty list gives an empty vector.
std::vector<wxString> Cells(wxXmlVirtListCtrl* list, const wxString& field)
{
    std::vector<wxString> out;
    const int column = list->FindColumn(field);
    for (long i = 0; i < list->GetItemCount(); ++i)
        out.push_back(list->GetItemText(i, column));
    return out;
}

// An entry typed into its dialog and saved, answering the message after.
template <class Dialog>
test::ExpectAnswered<Dialog> Entry(const wxString& name, const wxString& saved, long group = -1)
{
    // Captured by value, because the handler runs after Entry has returned. The branch on the
    // group is an ordinary if, so a Dialog type needs GetGroupChoice to compile even when its
    // callers pass no group.
    return test::ExpectAnswered<Dialog>(
        [name, saved, group](Dialog& dialog)
        {
            dialog.GetNameField()->ChangeValue(name);
            // Quotes, angle brackets and an ampersand all have a meaning in XML. The group list is
            // later checked to show them exactly as typed here.
            dialog.GetDescriptionField()->ChangeValue(L"opis \"" + name + "\" <&>");
            // The default of -1 leaves the group choice alone, which is what the calls for group
            // dialogs rely on.
            if (group >= 0)
                dialog.GetGroupChoice()->SelectId(group);
            bool ok = false;
            // The message box opens while the entry dialog is still being answered, so it needs an
            // expectation of its own nested in the outer one.
            wxTEST_DIALOG(ok = dialog.Save(), test::ExpectBox(saved, "Informacja"));
            return ok ? int(wxID_OK) : int(wxID_CANCEL);
        });
}

// An entry refused with the message.
template <class Dialog> test::ExpectAnswered<Dialog> Refused(const wxString& name, const wxString& message)
{
    // The refused dialog is closed with Cancel, so the caller sees no new entry and the row counts
    // after it stay as they were.
    return test::ExpectAnswered<Dialog>(
        [name, message](Dialog& dialog)
        {
            dialog.GetNameField()->ChangeValue(name);
            wxTEST_DIALOG(EXPECT_FALSE(dialog.Save()), test::ExpectBox(message, L"Błąd"));
            return int(wxID_CANCEL);
        });
}

void Key(wxXmlVirtListCtrl* list, int code)
{
    // Goes straight to the list's handler, so neither keyboard focus nor a real key press is
    // needed. The handler gets the code through GetKeyCode, which returns m_code.
    wxListEvent key(wxEVT_LIST_KEY_DOWN, list->GetId());
    key.SetEventObject(list);
    key.m_code = code;
    list->ProcessWindowEvent(key);
}

void Tool(wxWindow* window, int id)
{
    // wxWidgets reports a click on a tool with the same event type as a menu command, so
    // wxEVT_MENU with the tool's id stands for the click. The window may be a dialog or a toolbar,
    // as long as it handles the event.
    wxCommandEvent tool(wxEVT_MENU, id);
    tool.SetEventObject(window);
    window->ProcessWindowEvent(tool);
}

class CostTypeWindowsTest : public test::FreshProgramTest
{
protected:
    // A rights profile as the rights window saves it; its id.
    long AddProfile(const wxString& name)
    {
        TEngineQuery query;
        // Stays 0 if the command fails. The EXPECT reports that, but the caller goes on with the
        // zero id.
        long id = 0;
        EXPECT_TRUE(query.SetId(
            FormatCommand(
                "<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA TYP=\"2\" OPIS=\"%s\" POZIOM_ADM=\"1\"/>"
                "</PRAWA>",
                name),
            id, false));
        return id;
    }

    // The list opened over the main window and answered.
    void OpenList(std::function<void(TFDokKosztTypLista&)> steps)
    {
        // The call lasts as long as the window is open, so the steps may safely hold references to
        // the test's locals. Cancel closes the window afterwards, and what the steps added is
        // still there at the next opening.
        wxTEST_DIALOG(EXPECT_TRUE(OpenCostTypeList(main)), test::ExpectAnswered<TFDokKosztTypLista>(
                                                               [&](TFDokKosztTypLista& list)
                                                               {
                                                                   steps(list);
                                                                   return int(wxID_CANCEL);
                                                               }));
    }

    // Rows change places in these tests while ids don't, so a row is found by its id. With no such
    // id the result is -1, the value that SelectRow takes here for no row.
    static long RowOf(wxXmlVirtListCtrl* list, long id)
    {
        for (long i = 0; i < list->GetItemCount(); ++i)
            if (list->GetIdAt(i) == id)
                return i;
        return -1;
    }
};

// The test goes in three stages: groups in the first opening, types and the profile's ticks in the
// second, then the operator's allowed types built from what was saved. Each stage uses ids and
// names left by the one before.
TEST_F(CostTypeWindowsTest, GroupsTypesAndAProfilesTypesKeptInTheTypeList)
{
    const long office = AddProfile(L"Księgowość");
    const long secretariat = AddProfile(L"Sekretariat");
    long media = 0, wages = 0;
    // The lambda captures by reference because the ids of the two groups are set inside it and
    // needed in the next opening.
    OpenList(
        [&](TFDokKosztTypLista& list)
        {
            EXPECT_EQ(L"Lista typów dokumentów kosztowych", list.GetTitle());
            EXPECT_EQ(0, list.GetNotebook()->GetSelection());
            TPGrupyDokKosztTyp* groups = list.GetGroupsPage();
            wxXmlVirtListCtrl* rows = groups->GetList();
            // The refusals are mixed in with the additions, so the count of three below also
            // proves that neither refused entry was kept.
            wxTEST_DIALOG(groups->AddGroup(),
                          Refused<TFDokKosztGrupaTyp>("", L"Podaj nazwę grupy typów dokumentu kosztowego"));
            wxTEST_DIALOG(groups->AddGroup(),
                          Entry<TFDokKosztGrupaTyp>(
                              "Media", L"Definicja grupy typów dokumentu kosztowego została dodana"));
            wxTEST_DIALOG(groups->AddGroup(),
                          Entry<TFDokKosztGrupaTyp>(
                              "Wynagrodzenia", L"Definicja grupy typów dokumentu kosztowego została dodana"));
            wxTEST_DIALOG(groups->AddGroup(),
                          Refused<TFDokKosztGrupaTyp>("Media", L"Podana grupa jest już zdefiniowana"));
            // Letter case counts: "media" is another name.
            wxTEST_DIALOG(groups->AddGroup(),
                          Entry<TFDokKosztGrupaTyp>(
                              "media", L"Definicja grupy typów dokumentu kosztowego została dodana"));
            // New groups go to the end, so the rows are Media, Wynagrodzenia, media. The ASSERT
            // guards the reads by row number below; on failure it leaves only this lambda, not the
            // whole test.
            ASSERT_EQ(3, rows->GetItemCount());
            // Ids are taken now, while the rows are still in the order of adding.
            media = rows->GetIdAt(0);
            wages = rows->GetIdAt(1);
            EXPECT_EQ(L"opis \"Media\" <&>", Cells(rows, "OPIS")[0]);

            // Enter and Delete with no row say so and send nothing.
            rows->SelectRow(-1);
            wxTEST_DIALOG(Key(rows, WXK_DELETE),
                          test::ExpectBox(L"Żadna linia nie została wybrana", L"Błąd"));
            wxTEST_DIALOG(Key(rows, WXK_RETURN),
                          test::ExpectBox(L"Żadna linia nie została wybrana", L"Błąd"));
            wxTEST_DIALOG(groups->MoveDown(), test::ExpectBox(L"Żadna linia nie została wybrana", L"Błąd"));
            EXPECT_EQ(3, rows->GetItemCount());

            // Moved down, the group stays chosen at its new place; the last
            // row goes no further.
            rows->SelectRow(0);
            groups->MoveDown();
            // From Media, Wynagrodzenia, media, the first row has traded places with the second,
            // and the selection has gone with it from 0 to 1.
            EXPECT_EQ((std::vector<wxString>{"Wynagrodzenia", "Media", "media"}),
                      Cells(rows, "WARTOSC_TEKST"));
            EXPECT_EQ(1, rows->GetSelectedIndex());
            rows->SelectRow(2);
            groups->MoveDown();
            EXPECT_EQ(2, rows->GetSelectedIndex());

            // The renamed group keeps its place; the third one is deleted.
            rows->SelectRow(RowOf(rows, wages));
            wxTEST_DIALOG(groups->EditGroup(),
                          test::ExpectAnswered<TFDokKosztGrupaTyp>(
                              [](TFDokKosztGrupaTyp& dialog)
                              {
                                  // The dialog must open with the stored name, which shows that it
                                  // was filled from the chosen row.
                                  EXPECT_EQ("Wynagrodzenia", dialog.GetNameField()->GetValue());
                                  dialog.GetNameField()->ChangeValue("Płace");
                                  bool ok = false;
                                  wxTEST_DIALOG(ok = dialog.Save(),
                                                test::ExpectBox(L"Definicja grupy typów została zmieniona"));
                                  return ok ? int(wxID_OK) : int(wxID_CANCEL);
                              }));
            // Row 2 is "media". Answering No must leave all three rows; the row is then chosen
            // again so that the second try doesn't depend on the selection having survived.
            rows->SelectRow(2);
            wxTEST_DIALOG(
                groups->DeleteGroup(),
                test::ExpectBox(L"Czy usunąć wybraną definicję grupy typów dokumentu?", "Pytanie", wxID_NO));
            EXPECT_EQ(3, rows->GetItemCount());
            rows->SelectRow(2);
            wxTEST_DIALOG(
                groups->DeleteGroup(),
                test::ExpectBox(L"Czy usunąć wybraną definicję grupy typów dokumentu?", "Pytanie", wxID_YES));
            // The renamed group is still first, and the deletion took only "media".
            EXPECT_EQ((std::vector<wxString>{L"Płace", "Media"}), Cells(rows, "WARTOSC_TEKST"));

            // The type dialog offers the groups just added, none chosen yet.
            wxTEST_DIALOG(Tool(&list, ListToolAdd),
                          test::ExpectAnswered<TFDokKosztTyp>(
                              [](TFDokKosztTyp& dialog)
                              {
                                  wxXmlComboBox* choice = dialog.GetGroupChoice();
                                  // Two groups are left, Płace and Media, in the order of the
                                  // group list. The name is filled in below, so the missing group
                                  // is the one reason left for the refusal.
                                  EXPECT_EQ(2u, choice->GetCount());
                                  EXPECT_TRUE(choice->IsEnabled());
                                  EXPECT_EQ(L"Płace", choice->GetString(0));
                                  dialog.GetNameField()->ChangeValue(L"Prąd");
                                  wxTEST_DIALOG(EXPECT_FALSE(dialog.Save()),
                                                test::ExpectBox(L"Wybierz grupę", L"Błąd"));
                                  return int(wxID_CANCEL);
                              }));
        });

    OpenList(
        [&](TFDokKosztTypLista& list)
        {
            // A new window reads the groups that the first opening saved, so media and wages can
            // be used as group ids here.
            EXPECT_EQ(2u, list.GetGroupList().size());
            wxXmlVirtListCtrl* types = list.GetList();
            const wxString added = L"Typ dokumentu kosztowego został dodany";
            wxTEST_DIALOG(Tool(&list, ListToolAdd), Entry<TFDokKosztTyp>(L"Prąd", added, media));
            wxTEST_DIALOG(Tool(&list, ListToolAdd), Entry<TFDokKosztTyp>(L"Woda", added, media));
            wxTEST_DIALOG(Tool(&list, ListToolAdd), Entry<TFDokKosztTyp>(L"Pensje", added, wages));
            // Refused picks no group, yet the message expected is the one about the name already
            // taken.
            wxTEST_DIALOG(Tool(&list, ListToolAdd),
                          Refused<TFDokKosztTyp>(L"Woda", L"Podany typ jest już zdefiniowany"));
            EXPECT_EQ((std::vector<wxString>{L"Prąd", "Woda", "Pensje"}), Cells(types, "WARTOSC_TEKST"));
            // The types were saved with group ids, and the list shows the group's present name:
            // Pensje, put under wages, reads Płace and not Wynagrodzenia.
            EXPECT_EQ((std::vector<wxString>{"Media", "Media", L"Płace"}), Cells(types, "TYP_GRUPA"));
            // Pictures are taken only when the variable is set. Its value is the beginning of the
            // file name, so "x" gives "x-typy.png".
            if (const char* shot = std::getenv("SZK_SCREENSHOT"))
            {
                list.GetNotebook()->SetSelection(1);
                test::SaveWindowScreenshot(&list, wxString(shot) + "-typy.png");
            }

            // "W górę" on the first row does nothing; on the last it moves it.
            types->SelectRow(0);
            Tool(&list, ListToolUp);
            types->SelectRow(2);
            Tool(&list, ListToolUp);
            // Prąd stayed first, and Pensje went from row 2 to row 1, pushing Woda to the end. The
            // selection followed Pensje.
            EXPECT_EQ((std::vector<wxString>{L"Prąd", "Pensje", "Woda"}), Cells(types, "WARTOSC_TEKST"));
            EXPECT_EQ(1, types->GetSelectedIndex());

            // Edited under its own name into another group, in its place.
            types->SelectRow(2);
            wxTEST_DIALOG(Tool(&list, ListToolEdit),
                          test::ExpectAnswered<TFDokKosztTyp>(
                              [&](TFDokKosztTyp& dialog)
                              {
                                  EXPECT_EQ(media, dialog.GetGroupChoice()->GetSelectedId());
                                  dialog.GetGroupChoice()->SelectId(wages);
                                  bool ok = false;
                                  wxTEST_DIALOG(
                                      ok = dialog.Save(),
                                      test::ExpectBox(L"Typ dokumentu kosztowego został zmieniony"));
                                  return ok ? int(wxID_OK) : int(wxID_CANCEL);
                              }));
            // The rows are Prąd, Pensje, Woda, so only the last group has changed, and the next
            // check shows that the type kept its name and place.
            EXPECT_EQ((std::vector<wxString>{"Media", L"Płace", L"Płace"}), Cells(types, "TYP_GRUPA"));
            EXPECT_EQ("Woda", Cells(types, "WARTOSC_TEKST")[2]);

            // A profile allowed two of the three types; nothing ticked is refused.
            TPProfilePraw_DokKosztTyp* profiles = list.GetProfilesPage();
            EXPECT_EQ((std::vector<wxString>{L"Księgowość", "Sekretariat"}),
                      Cells(profiles->GetList(), "PROFIL_PRAW"));
            // EditProfileTypes works on the selected profile, so the row has to be chosen before
            // assign is called.
            profiles->GetList()->SelectRow(RowOf(profiles->GetList(), office));
            // Each call opens a new dialog, so a second call sees what was saved and not what the
            // first one held in memory. The return code is the dialog's own, as left by the steps.
            const auto assign = [&](std::function<void(TFDokKosztTypProfil&)> steps)
            {
                wxTEST_DIALOG(profiles->EditProfileTypes(), test::ExpectAnswered<TFDokKosztTypProfil>(
                                                                [&](TFDokKosztTypProfil& dialog)
                                                                {
                                                                    steps(dialog);
                                                                    return dialog.GetReturnCode();
                                                                }));
            };
            assign(
                [](TFDokKosztTypProfil& dialog)
                {
                    EXPECT_EQ(L"Księgowość", dialog.GetProfileLabel()->GetLabel());
                    wxCheckedListCtrl* ticks = dialog.GetList();
                    // The steps below address rows 0 to 2, so a different count ends them here.
                    ASSERT_EQ(3, ticks->GetItemCount());
                    EXPECT_EQ(0, ticks->GetCheckedCount());
                    // A refused save leaves the dialog usable: the ticks and the successful save
                    // below are made in the same one.
                    wxTEST_DIALOG(EXPECT_FALSE(dialog.Save()),
                                  test::ExpectBox(L"Nie zaznaczono żadnej pozycji na liście", L"Błąd"));
                    // This tool must leave every row ticked, three out of three. One tick is then
                    // taken off by hand.
                    Tool(&dialog, 15);
                    EXPECT_EQ(3, ticks->GetCheckedCount());
                    // Row 1 is Pensje, so the profile is saved with Prąd and Woda.
                    ticks->Check(1, false);
                    if (const char* shot = std::getenv("SZK_SCREENSHOT"))
                        test::SaveWindowScreenshot(&dialog, wxString(shot) + "-profil.png");
                    EXPECT_TRUE(dialog.Save());
                });
            assign(
                [](TFDokKosztTypProfil& dialog)
                {
                    wxCheckedListCtrl* ticks = dialog.GetList();
                    EXPECT_TRUE(ticks->IsChecked(0));
                    EXPECT_FALSE(ticks->IsChecked(1));
                    EXPECT_TRUE(ticks->IsChecked(2));
                    // Building the command sends nothing. For a profile that already has saved
                    // types it must contain PARAM_LISTA_EDYTUJ.
                    EXPECT_NE(wxNOT_FOUND, dialog.BuildSaveCommand().Find("PARAM_LISTA_EDYTUJ"));
                });

            // A deleted type leaves the list.
            types->SelectRow(0);
            wxTEST_DIALOG(Tool(&list, ListToolDelete),
                          test::ExpectBox(L"Czy usunąć wybrany typ dokumentu?", "Pytanie", wxID_YES));
            EXPECT_EQ((std::vector<wxString>{"Pensje", "Woda"}), Cells(types, "WARTOSC_TEKST"));
        });

    // The operator of the profile may use what is left of its types.
    wxArrayString items;
    // A value that cannot be a list of ids, so that a load which left it untouched would be
    // noticed.
    wxString ids = "old";
    // SessionOperator is shared with the program under test, so a copy is kept and put back at the
    // end.
    const TSessionOperator self = SessionOperator;
    SessionOperator.rightsProfile = office;
    SessionOperator.type = 0;
    EXPECT_TRUE(LoadAllowedTypes(CostTypeGroupName, items, ids));
    ASSERT_EQ(2u, items.size());
    // An item is the id, a dollar sign and the name. The test doesn't know the id of Woda, so it
    // checks the name here and then compares the part before the sign with the ids. The closing
    // item "0$" has no name and adds nothing to the ids.
    EXPECT_TRUE(items[0].EndsWith("$Woda"));
    EXPECT_EQ("0$", items[1]);
    EXPECT_EQ(items[0].BeforeFirst('$'), ids);
    const wxString kept = ids;
    // This profile was never given a type, so the load fails with a message. It empties the items
    // but leaves the ids from the previous load as they were.
    SessionOperator.rightsProfile = secretariat;
    wxTEST_DIALOG(EXPECT_FALSE(LoadAllowedTypes(CostTypeGroupName, items, ids)),
                  test::ExpectBox(L"Brak przypisanych typów dokumentów kosztowych", L"Błąd"));
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(kept, ids);
    SessionOperator = self;
}

// The road of an office: "Finanse/Dokumenty kosztowe", its "Ustawienia", a
// group and then a type of it; the register offers the new type at once.
// Another workstation saves the profile's types after this one read them:
// this save is refused, the list read again and the type ticked here listed.
TEST_F(CostTypeWindowsTest, StaleProfileTypesAreRefusedReadAgainAndTheTickedTypeListed)
{
    // The test needs two openings: one that leaves a group behind, and one that adds types to it
    // and edits the profile's ticks.
    const long office = AddProfile(L"Księgowość");
    long media = 0;
    // The type dialog offers the groups of the window's opening.
    OpenList(
        [&](TFDokKosztTypLista& list)
        {
            TPGrupyDokKosztTyp* groups = list.GetGroupsPage();
            wxTEST_DIALOG(groups->AddGroup(),
                          Entry<TFDokKosztGrupaTyp>(
                              "Media", L"Definicja grupy typów dokumentu kosztowego została dodana"));
            media = groups->GetList()->GetIdAt(0);
        });
    OpenList(
        [&](TFDokKosztTypLista& list)
        {
            const wxString added = L"Typ dokumentu kosztowego został dodany";
            // The order of adding fixes the rows used below: 0 is Prąd, 1 is Woda, 2 is Gaz.
            for (const wchar_t* name : {L"Prąd", L"Woda", L"Gaz"})
                wxTEST_DIALOG(Tool(&list, ListToolAdd), Entry<TFDokKosztTyp>(name, added, media));
            TPProfilePraw_DokKosztTyp* profiles = list.GetProfilesPage();
            profiles->GetList()->SelectRow(RowOf(profiles->GetList(), office));
            const auto assign = [&](std::function<void(TFDokKosztTypProfil&)> steps)
            {
                wxTEST_DIALOG(profiles->EditProfileTypes(), test::ExpectAnswered<TFDokKosztTypProfil>(
                                                                [&](TFDokKosztTypProfil& dialog)
                                                                {
                                                                    steps(dialog);
                                                                    return dialog.GetReturnCode();
                                                                }));
            };
            // Saves Prąd alone. This is the state that both the open dialog and the other
            // workstation's dialog start from.
            assign(
                [](TFDokKosztTypProfil& dialog)
                {
                    dialog.GetList()->Check(0, true);
                    EXPECT_TRUE(dialog.Save());
                });
            assign(
                [&](TFDokKosztTypProfil& dialog)
                {
                    wxCheckedListCtrl* ticks = dialog.GetList();
                    ASSERT_EQ(3, ticks->GetItemCount());
                    {
                        // Never shown: it is filled from the same stored state and serves only to
                        // build the other workstation's command. It has to be filled after the
                        // outer dialog has read its list, or that dialog would not be out of date.
                        TFDokKosztTypProfil other(main);
                        ASSERT_TRUE(other.FillTypes(office, L"Księgowość"));
                        other.GetList()->Check(0, false);
                        other.GetList()->Check(1, true);
                        // After this the stored types are Woda alone, while the open dialog still
                        // shows Prąd ticked.
                        EXPECT_TRUE(RunOnOtherWorkstation(directory + "/test.fdb", "admin", "tajne1",
                                                          other.BuildSaveCommand()));
                    }
                    // The only change made in this dialog. The stored difference on Prąd and Woda
                    // comes from the other workstation.
                    ticks->Check(2, true);
                    // Two boxes come one after the other: the question, answered Yes, then the
                    // list of what was ticked here. That list must name Gaz and leave out the two
                    // types the other workstation changed.
                    wxTEST_DIALOG(EXPECT_FALSE(dialog.Save()),
                                  test::BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                                  test::ExpectAnswered<wxMessageDialog>(
                                      [](wxMessageDialog& box)
                                      {
                                          EXPECT_TRUE(box.GetMessage().Contains(L"Gaz: zaznaczony"))
                                              << box.GetMessage();
                                          EXPECT_FALSE(box.GetMessage().Contains(L"Prąd"))
                                              << box.GetMessage();
                                          EXPECT_FALSE(box.GetMessage().Contains(L"Woda"))
                                              << box.GetMessage();
                                          return wxID_OK;
                                      }));
                    // The ticks now match the stored state, Woda alone. The tick on Gaz was
                    // dropped in the reading, so it has to be made again before the next save.
                    EXPECT_FALSE(ticks->IsChecked(0));
                    EXPECT_TRUE(ticks->IsChecked(1));
                    EXPECT_FALSE(ticks->IsChecked(2));
                    ticks->Check(2, true);
                    // Accepted this time, because the dialog now starts from the state the other
                    // workstation saved.
                    EXPECT_TRUE(dialog.Save());
                });
            // The end state holds both changes: Woda and the missing Prąd from the other
            // workstation, Gaz from this one.
            assign(
                [](TFDokKosztTypProfil& dialog)
                {
                    wxCheckedListCtrl* ticks = dialog.GetList();
                    EXPECT_FALSE(ticks->IsChecked(0));
                    EXPECT_TRUE(ticks->IsChecked(1));
                    EXPECT_TRUE(ticks->IsChecked(2));
                });
        });
}

// The register stays open for the whole test while its settings are opened over it twice. Its
// offered types must therefore change in the open window, without opening the register again.
TEST_F(CostTypeWindowsTest, RegisterSettingsAddATypeTheRegisterOffers)
{
    // Opens the settings from the register's own toolbar, runs the steps and closes with Cancel.
    // The new type must reach the register even so.
    const auto settings = [](TFDokumentyKosztowe& reg, std::function<void(TFDokKosztTypLista&)> steps)
    {
        wxTEST_DIALOG(Tool(reg.GetToolbar(), ListToolAdmin), test::ExpectAnswered<TFDokKosztTypLista>(
                                                                 [&](TFDokKosztTypLista& list)
                                                                 {
                                                                     steps(list);
                                                                     return int(wxID_CANCEL);
                                                                 }));
    };
    wxTEST_DIALOG(
        test::PickMenuCommand(*main, CmdCostDocuments),
        test::ExpectAnswered<TFDokumentyKosztowe>(
            [&](TFDokumentyKosztowe& reg) -> int
            {
                // With no types defined the register offers just the item "0$". The array is
                // copied into a vector so that it can be compared with a list written in place.
                EXPECT_EQ((std::vector<wxString>{"0$"}),
                          std::vector<wxString>(reg.GetTypeItems().begin(), reg.GetTypeItems().end()));
                long group = 0;
                settings(reg,
                         [&](TFDokKosztTypLista& list)
                         {
                             wxTEST_DIALOG(
                                 list.GetGroupsPage()->AddGroup(),
                                 Entry<TFDokKosztGrupaTyp>(
                                     "Media", L"Definicja grupy typów dokumentu kosztowego została dodana"));
                             group = list.GetGroupsPage()->GetList()->GetIdAt(0);
                         });
                // The id is set inside the lambda, so a zero here means that the group never got
                // its row.
                EXPECT_NE(0, group);
                settings(reg,
                         [&](TFDokKosztTypLista& list)
                         {
                             wxTEST_DIALOG(Tool(&list, ListToolAdd),
                                           Entry<TFDokKosztTyp>(
                                               L"Prąd", L"Typ dokumentu kosztowego został dodany", group));
                             EXPECT_EQ((std::vector<wxString>{"Media"}), Cells(list.GetList(), "TYP_GRUPA"));
                         });
                const wxArrayString& offered = reg.GetTypeItems();
                EXPECT_EQ(2u, offered.size());
                // The size is tested again because the EXPECT above doesn't stop the test, and the
                // indexes must not be used on a shorter array. The new type comes before "0$",
                // which stays last.
                EXPECT_TRUE(offered.size() == 2 && offered[0].EndsWith(L"$Prąd") && offered[1] == "0$");
                return int(wxID_CANCEL);
            }));
}

// The third value of a row says whether the profile has the type. Without the profile limit all
// three rows count, giving "3,8,5"; with it 8 drops out, giving "3,5". The ids keep the order of
// the rows and are not sorted.
TEST(CostTypeRules, AllowedTypesAsItemsAndIds)
{
    const std::vector<CostTypeRow> rows = {{3, "Prąd", true}, {8, "Woda", false}, {5, "Gaz", true}};
    const struct
    {
        std::vector<CostTypeRow> rows;
        // With byProfile only the ticked rows are taken. If that leaves none, the result is
        // NoneAssigned, but for an administrator it is Ok, with the single item "0$" and empty
        // ids.
        bool byProfile, administrator;
        AllowedTypesResult result;
        std::vector<wxString> items;
        wxString ids;
    } cases[] = {
        {rows, false, false, AllowedTypesResult::Ok, {"3$Prąd", "8$Woda", "5$Gaz", "0$"}, "3,8,5"},
        {rows, true, false, AllowedTypesResult::Ok, {"3$Prąd", "5$Gaz", "0$"}, "3,5"},
        {{{8, "Woda", false}}, true, false, AllowedTypesResult::NoneAssigned, {}, "kept"},
        {{{8, "Woda", false}}, true, true, AllowedTypesResult::Ok, {"0$"}, ""},
        {{}, false, false, AllowedTypesResult::NoneAssigned, {}, "kept"},
    };
    for (const auto& c : cases)
    {
        wxArrayString items;
        // Both outputs start with old content. The cases show that the items are replaced or
        // emptied every time, whereas a refusal leaves the ids at "kept".
        items.Add("stare");
        wxString ids = "kept";
        EXPECT_EQ(c.result, BuildAllowedTypes(c.rows, c.byProfile, c.administrator, items, ids));
        EXPECT_EQ(c.items, std::vector<wxString>(items.begin(), items.end()));
        EXPECT_EQ(c.ids, ids);
    }
}
} // namespace
} // namespace szk
