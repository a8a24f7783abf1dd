// Contractors through the real engine: added from the main window's menu
// through the contractor list with a chosen city, refused for a bad NIP,
// the other occurrences of a NIP asked about, and read back with their
// cities.
#include "controls/TFXmlWybor.h"
#include "controls/TPKontrahentWybor.h"
#include "controls/WindowFit.h"
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/SettingsGeneration.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "forms/TPDaneFirma.h"
#include "lists/TFWyborKontrahenta.h"
#include "lists/TListaToolBarBase.h"
#include "people/TFKontrahenci.h"
#include "people/TFKontrahent.h"
#include "people/TFKontrahentWystapienia.h"
#include "people/TFMiejsceZakw.h"
#include "school/TFJednostka.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/testing.h>
#include <wx/utils.h>
#include <wx/weakref.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Sets up operator 1 with two cities of his own and gives the tests two helpers: Fill types a
// company's data into the record dialog, and PickCity answers the city picker. The tests drive the
// lists and dialogs and then read the engine's tables with Scalar.
class ContractorRecordTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // The steps below need a working engine, and a skip or fatal failure in the base does not
        // end this function by itself.
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        // A global of the program, set to the same operator whose record is written below.
        // TearDown puts it back to 0 so that it does not reach the next test.
        SessionOperator.id = 1;
        // Two cities, each a branch of its own at the top of the tree as the
        // group tree adds one, both the operator's own as his record saves
        // them.
        for (const auto& [city, name] : {std::pair{&krakow, "Kraków"}, std::pair{&tarnow, "Tarnów"}})
            ASSERT_TRUE(EngineSetId(FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"%s\" "
                                                  "PRZESTRZEN=\"GRUPA\"/>",
                                                  wxString::FromUTF8(name)),
                                    *city, false));
        // The record is read for its ZMIANA_NR, which the write has to send back. The test of the
        // stale contractor shows what happens to a save whose counter is out of date.
        TEngineQuery record;
        ASSERT_TRUE(record.Execute("<OPERATOR_DANE ID_OPERATOR=\"1\"/>", false));
        ASSERT_TRUE(EngineExecuteWrite(FormatCommand(
            "<OPERATOR_EDYTUJ ID_OPERATOR=\"1\" ZMIANA_NR=\"%s\"><KTG_LISTA "
            "TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_NOWA "
            "TYP=\"1\"/><KATEGORIA ID=\"%ld\"/><KATEGORIA ID=\"%ld\"/></KTG_LISTA></OPERATOR_EDYTUJ>",
            record.GetField("ZMIANA_NR"), krakow, tarnow)));
    }
    // Ids of the two branches, written by the loop in SetUp through pointers to these fields.
    long krakow = 0, tarnow = 0;

    void TearDown() override
    {
        SessionOperator.id = 0;
        // The store may not have been opened, since TearDown runs after a shortened SetUp too.
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }

    // Types the data that the tests share. The name is derived from the short name, so "BUD" gives
    // "Firma BUD". The cities choice is not touched, and a test that needs another value sets it
    // after this call.
    static void Fill(TFKontrahent& dialog, const wxString& shortName, const wxString& nip)
    {
        TPDaneFirma* company = dialog.GetCompanyPage();
        company->GetShortNameCtrl()->SetValue(shortName);
        company->GetNameCtrl()->SetValue("Firma " + shortName);
        company->GetNipCtrl()->SetValue(nip);
        company->GetSeatTownCtrl()->SetValue(L"Kraków");
        company->GetSeatStreetCtrl()->SetValue("Długa 1");
    }

    // The city picker answered with its row of the given name.
    static ExpectAnswered<TFXmlWybor> PickCity(const wxString& name)
    {
        // The name is captured by value because the expectation is used after this function has
        // returned.
        return ExpectAnswered<TFXmlWybor>(
            [name](TFXmlWybor& picker)
            {
                wxXmlListCtrl* rows = picker.GetList();
                // Looks the city up by its text, so the tests do not depend on the order of the
                // picker's rows. The first match is selected and accepted.
                for (long i = 0; i < rows->GetItemCount(); ++i)
                {
                    if (rows->GetCellText(i, rows->FindColumn("NAZWA")) == name)
                    {
                        rows->SelectRow(i);
                        return wxID_OK;
                    }
                }
                // The failure names the missing city, and cancelling lets the test go on to its
                // end instead of leaving the picker unanswered.
                ADD_FAILURE() << "no city " << name << " among " << rows->GetItemCount();
                return wxID_CANCEL;
            });
    }

    TempConfigStore config;
};
} // namespace

// Goes the operator's whole way from the menu through the list to the record dialog, with a
// repeated city and a wrong NIP refused before the save that succeeds.
TEST_F(ContractorRecordTest, ContractorIsAddedFromTheMenuWithItsCity)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    main->BuildCommandBars();
    // Checked separately because an event sent straight to the window reaches its handler even
    // when the menu item is disabled.
    ASSERT_TRUE(main->GetMenuBar()->IsEnabled(CmdContractors));
    wxCommandEvent open(wxEVT_MENU, CmdContractors);
    // The expectations are nested like the dialogs: the list is answered by the outer lambda, and
    // the record dialog opened from it by the inner one.
    wxTEST_DIALOG(
        main->ProcessWindowEvent(open),
        ExpectAnswered<TFKontrahenci>(
            [this](TFKontrahenci& list)
            {
                EXPECT_EQ(list.GetList()->GetItemCount(), 0);
                wxCommandEvent add(wxEVT_MENU, ListToolAdd);
                wxTEST_DIALOG(list.ProcessWindowEvent(add),
                              ExpectAnswered<TFKontrahent>(
                                  [this](TFKontrahent& dialog)
                                  {
                                      // Selection 0 means all cities, so the panel for choosing
                                      // them is disabled. Selection 1 turns it on.
                                      EXPECT_EQ(dialog.GetCitiesChoice()->GetSelection(), 0);
                                      EXPECT_FALSE(dialog.GetCityPanel()->IsEnabled());
                                      // The last digit of this NIP is wrong. The first nine,
                                      // 526025027, weighted by 6 5 7 2 3 4 5 6 7, sum to 169, and
                                      // 169 modulo 11 is 4, so the number has to end in 4 and not
                                      // 5.
                                      Fill(dialog, "BUD", "5260250275");
                                      dialog.GetCitiesChoice()->SetSelection(1);
                                      // Setting the selection from code sends no event, so the one
                                      // a click would send is built by hand. Without it the dialog
                                      // would not learn of the change and the city panel would
                                      // stay disabled.
                                      wxCommandEvent chosen(wxEVT_RADIOBOX, 1);
                                      chosen.SetInt(1);
                                      dialog.ProcessWindowEvent(chosen);
                                      EXPECT_TRUE(dialog.GetCityPanel()->IsEnabled());
                                      wxTEST_DIALOG(dialog.AddCity(), PickCity(L"Kraków"));
                                      // The same city again: the picker accepts it, then the
                                      // dialog reports the duplicate. The two expectations are met
                                      // in this order, and the count below stays at 1.
                                      wxTEST_DIALOG(dialog.AddCity(), PickCity(L"Kraków"),
                                                    ExpectBox(L"Wybrane miasto jest już na liście", L"Błąd"));
                                      EXPECT_EQ(dialog.GetCityList()->GetCount(), 1u);

                                      // The engine checks the NIP's checksum.
                                      bool saved = true;
                                      // The flag starts as true, so a Save that did not return
                                      // false would be noticed.
                                      wxTEST_DIALOG(saved = dialog.Save(),
                                                    BoxStartingWith(L"Niepoprawny numer NIP"));
                                      EXPECT_FALSE(saved);
                                      // A refused save must leave nothing behind, not even the
                                      // company data without a client.
                                      EXPECT_EQ(Scalar("SELECT count(*) FROM DANE_FIRMA WHERE TYP = 2"), "0");

                                      // Only the number is corrected; the other fields and the
                                      // chosen city are still in the dialog from before the
                                      // refusal.
                                      dialog.GetCompanyPage()->GetNipCtrl()->SetValue("5260250274");
                                      return dialog.Save() ? wxID_OK : wxID_CANCEL;
                                  }));
                // The list has read its rows again after the dialog ended with OK, without being
                // reopened.
                EXPECT_EQ(list.GetList()->GetItemCount(), 1);
                EXPECT_EQ(list.GetList()->GetCellText(0, list.GetList()->FindColumn("SKROT")), "BUD");
                // Cancel closes the list, since opened from the menu it has nothing to choose for.
                return wxID_CANCEL;
            }));
    EXPECT_EQ(
        Scalar("SELECT k.TYP || '/' || k.PODTYP || '/' || d.NIP || '/' || d.A_MIEJSCOWOSC FROM KLIENT k "
               "JOIN DANE_FIRMA d ON d.ID_DANE_FIRMA = k.ID_DANE WHERE k.TYP = 2"),
        "2/2/5260250274/Kraków");
    // The cities are kept as positions of a list of kind 5. With an id of 7 the answer is "7",
    // while a city stored twice would read "7,7".
    EXPECT_EQ(Scalar("SELECT group_concat(p.ID_KATEGORIA) FROM KTG_LISTA l JOIN KTG_LISTA_POZ p ON "
                     "p.ID_KTG_LISTA = l.ID_KTG_LISTA WHERE l.TYP = 5"),
              std::to_string(krakow));

    test::CloseTestMainWindow(main);
}

// The list opened from the menu shows a contractor's NIP and street whole,
// its window as wide as its columns.
TEST_F(ContractorRecordTest, ListShowsNipAndStreetWhole)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    main->BuildCommandBars();
    const wxString street = L"ul. Marszałkowska 140/142 lok. 15";
    // Used on the list right after the record is added and again on a newly opened one, because
    // the columns get their rows in two different ways.
    const auto whole = [&](TFKontrahenci& list)
    {
        wxXmlListCtrl* rows = list.GetList();
        EXPECT_EQ(rows->GetItemCount(), 1);
        // Without its one row there is no cell to measure, and the failure has already been noted.
        if (rows->GetItemCount() != 1)
            return;
        for (const char* field : {"NIP", "A_ULICA"})
        {
            const int column = rows->FindColumn(field);
            const wxString text = rows->GetCellText(0, column);
            // An empty cell would fit into a column of any width, so the text has to be there for
            // the next check to count.
            EXPECT_FALSE(text.empty()) << field;
            // The 8 pixels leave room for the cell's padding: a text 200 wide needs a column of at
            // least 208.
            EXPECT_GE(rows->GetColumnWidth(column), rows->GetTextExtent(text).x + 8)
                << field << " cut: " << text;
        }
        EXPECT_EQ(rows->GetCellText(0, rows->FindColumn("A_ULICA")), street);
    };
    wxCommandEvent open(wxEVT_MENU, CmdContractors);
    wxTEST_DIALOG(main->ProcessWindowEvent(open),
                  ExpectAnswered<TFKontrahenci>(
                      [&](TFKontrahenci& list)
                      {
                          wxCommandEvent add(wxEVT_MENU, ListToolAdd);
                          wxTEST_DIALOG(list.ProcessWindowEvent(add),
                                        ExpectAnswered<TFKontrahent>(
                                            [&](TFKontrahent& dialog)
                                            {
                                                Fill(dialog, "PAPIER", "5260250274");
                                                // Replaces the short street typed by Fill with one
                                                // long enough to be cut in a narrow column.
                                                dialog.GetCompanyPage()->GetSeatStreetCtrl()->SetValue(
                                                    street);
                                                return dialog.Save() ? wxID_OK : wxID_CANCEL;
                                            }));
                          whole(list);
                          return wxID_CANCEL;
                      }));
    // The same event opens the list anew, so the contractor is now there from the start.
    wxTEST_DIALOG(main->ProcessWindowEvent(open), ExpectAnswered<TFKontrahenci>(
                                                      [&](TFKontrahenci& list)
                                                      {
                                                          whole(list);
                                                          // Shown: the window grows to its columns.
                                                          FitWindowToContent(&list);
                                                          wxXmlListCtrl* rows = list.GetList();
                                                          // The widths of the columns together must fit the
                                                          // client area, otherwise part of a row could be seen
                                                          // only by scrolling sideways.
                                                          int columns = 0;
                                                          for (int c = 0; c < rows->GetColumnCount(); ++c)
                                                              columns += rows->GetColumnWidth(c);
                                                          EXPECT_LE(columns, rows->GetClientSize().x);
                                                          return wxID_CANCEL;
                                                      }));
    test::CloseTestMainWindow(main);
}

// The list makes its record dialog while it idles: "Dodaj" fills and shows
// that one and saves through it, "Edytuj" shows the next one loaded with the
// chosen row; one made before a settings change is not shown (a new one is).
TEST_F(ContractorRecordTest, ListMakesItsRecordDialogAheadWhileItIdles)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    main->BuildCommandBars();
    // Finds the waiting dialog as a child of the list that is not shown. Null means that none has
    // been made.
    const auto madeAhead = [](TFKontrahenci& list) -> TFKontrahent*
    {
        for (wxWindow* child : list.GetChildren())
            if (auto* dialog = dynamic_cast<TFKontrahent*>(child); dialog && !dialog->IsShown())
                return dialog;
        return nullptr;
    };
    wxCommandEvent open(wxEVT_MENU, CmdContractors);
    wxTEST_DIALOG(
        main->ProcessWindowEvent(open),
        ExpectAnswered<TFKontrahenci>(
            [&](TFKontrahenci& list)
            {
                // The answered list is not shown by its modal call, so it is shown by hand before
                // it gets idle time. It is hidden again at the end of the lambda.
                list.Show();
                // No dialog may exist yet, which shows that it is made by the idling and not when
                // the list is created.
                EXPECT_EQ(madeAhead(list), nullptr);
                wxTheApp->ProcessIdle();
                TFKontrahent* ahead = madeAhead(list);
                EXPECT_NE(ahead, nullptr);
                // The weak reference turns null when the window is destroyed. The plain pointer
                // would not tell, and a later dialog could even get the same address.
                const wxWeakRef<TFKontrahent> used(ahead);
                wxCommandEvent add(wxEVT_MENU, ListToolAdd);
                wxTEST_DIALOG(list.ProcessWindowEvent(add), ExpectAnswered<TFKontrahent>(
                                                                [&](TFKontrahent& dialog)
                                                                {
                                                                    // Comparing addresses shows that the waiting dialog
                                                                    // itself is used, not another one like it.
                                                                    EXPECT_EQ(&dialog, ahead);
                                                                    Fill(dialog, "PAPIER", "5260250274");
                                                                    return dialog.Save() ? wxID_OK
                                                                                         : wxID_CANCEL;
                                                                }));
                // Used once: the next one is made anew (an idle moment
                // while the dialog closed may already have made it).
                EXPECT_FALSE(used);
                EXPECT_EQ(list.GetList()->GetItemCount(), 1);

                // Another idle moment makes sure that a dialog is waiting, whether or not one was
                // already made while the last dialog closed.
                wxTheApp->ProcessIdle();
                ahead = madeAhead(list);
                EXPECT_NE(ahead, nullptr);
                list.GetList()->SelectRow(0);
                wxCommandEvent edit(wxEVT_MENU, ListToolEdit);
                wxTEST_DIALOG(
                    list.ProcessWindowEvent(edit),
                    ExpectAnswered<TFKontrahent>(
                        [&](TFKontrahent& dialog)
                        {
                            EXPECT_EQ(&dialog, ahead);
                            EXPECT_EQ(dialog.GetCompanyPage()->GetShortNameCtrl()->GetValue(), "PAPIER");
                            // The number is compared as its bare digits, without the separators of
                            // the field's mask.
                            EXPECT_EQ(dialog.GetCompanyPage()->GetNipCtrl()->GetEnteredText(), "5260250274");
                            return wxID_CANCEL;
                        }));

                wxTheApp->ProcessIdle();
                ahead = madeAhead(list);
                EXPECT_NE(ahead, nullptr);
                // The waiting dialog was made before this change, so it is out of date and the
                // edit has to build another.
                CountSettingsChange();
                wxTEST_DIALOG(list.ProcessWindowEvent(edit),
                              ExpectAnswered<TFKontrahent>(
                                  [&](TFKontrahent& dialog)
                                  {
                                      // The outdated dialog may already be gone here, so its
                                      // pointer is compared and not followed.
                                      EXPECT_NE(&dialog, ahead);
                                      EXPECT_EQ(dialog.GetCompanyPage()->GetShortNameCtrl()->GetValue(),
                                                "PAPIER");
                                      return wxID_CANCEL;
                                  }));
                list.Hide();
                return wxID_CANCEL;
            }));
    test::CloseTestMainWindow(main);
}

// The contractor chooser of a city's document (a cost document of Kraków)
// offers the contractors of every city, the default of a new one, and those
// of the city, not those of another city only.
TEST_F(ContractorRecordTest, CityChooserOffersContractorsOfEveryCity)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    main->BuildCommandBars();
    // Adds one contractor through the list's own tool. An empty city leaves the dialog at its
    // default of all cities; any other is picked as an operator would pick it.
    const auto add = [this](TFKontrahenci& list, const char* shortName, const char* nip, const wxString& city)
    {
        wxCommandEvent add(wxEVT_MENU, ListToolAdd);
        wxTEST_DIALOG(list.ProcessWindowEvent(add), ExpectAnswered<TFKontrahent>(
                                                        [&](TFKontrahent& dialog)
                                                        {
                                                            Fill(dialog, shortName, nip);
                                                            if (!city.empty())
                                                            {
                                                                dialog.GetCitiesChoice()->SetSelection(1);
                                                                // The event is sent by hand here too, since changing
                                                                // the selection from code does not tell the dialog.
                                                                wxCommandEvent chosen(wxEVT_RADIOBOX, 1);
                                                                chosen.SetInt(1);
                                                                dialog.ProcessWindowEvent(chosen);
                                                                wxTEST_DIALOG(dialog.AddCity(),
                                                                              PickCity(city));
                                                            }
                                                            return dialog.Save() ? wxID_OK : wxID_CANCEL;
                                                        }));
    };
    wxCommandEvent open(wxEVT_MENU, CmdContractors);
    wxTEST_DIALOG(main->ProcessWindowEvent(open), ExpectAnswered<TFKontrahenci>(
                                                      [&](TFKontrahenci& list)
                                                      {
                                                          // One contractor for all cities and one for each of
                                                          // the two. The three numbers differ and have correct
                                                          // check digits, so no save stops at a question or a
                                                          // refusal: 123456321 weighs 118, and 118 modulo 11
                                                          // is 8.
                                                          add(list, "WSZ", "5260250274", wxString());
                                                          add(list, "KRK", "1234563218", L"Kraków");
                                                          add(list, "TAR", "6770065406", L"Tarnów");
                                                          EXPECT_EQ(list.GetList()->GetItemCount(), 3);
                                                          return wxID_CANCEL;
                                                      }));

    auto* frame = new wxFrame(nullptr, wxID_ANY, "panel");
    // The panel stands in a frame of its own, as it would in a document's window. The main window
    // stays open meanwhile, because it registers the list that the panel opens.
    auto* panel = new TPKontrahentWybor(frame);
    // Limits the chooser to the city of the document. This has to come before the click that opens
    // the list.
    panel->SetListCategory(krakow);
    wxButton* caption = panel->GetCaptionButton();
    wxCommandEvent click(wxEVT_BUTTON, caption->GetId());
    // The button is named as the sender, as in a real click. A command event travels up from the
    // button to its parents, so the panel gets it as well.
    click.SetEventObject(caption);
    std::vector<wxString> offered;
    wxTEST_DIALOG(caption->ProcessWindowEvent(click),
                  ExpectAnswered<TFKontrahenci>(
                      [&](TFKontrahenci& list)
                      {
                          wxXmlListCtrl* rows = list.GetList();
                          // The short names are copied while the list is still open, as its rows
                          // are gone once the lambda has returned.
                          for (long i = 0; i < rows->GetItemCount(); ++i)
                              offered.push_back(rows->GetCellText(i, rows->FindColumn("SKROT")));
                          return wxID_CANCEL;
                      }));
    // Sorted because the test is about which contractors are offered, not about their order. "TAR"
    // belongs to Tarnów alone and must be missing.
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (std::vector<wxString>{"KRK", "WSZ"}));
    frame->Destroy();
    test::CloseTestMainWindow(main);
}

// Works with the record dialog alone, without the main window. A first contractor with a city is
// saved, a second repeats its NIP, and the first is then opened twice more to see what happens to
// its cities.
TEST_F(ContractorRecordTest, SameNipIsAskedAboutAndCitiesAreReadBack)
{
    // The id of the first contractor, kept outside the block because the later dialogs and queries
    // are built on it.
    long first = 0;
    {
        TFKontrahent dialog(nullptr);
        dialog.SetCompanyKind(2);
        Fill(dialog, "PIERWSZA", "5260250274");
        // Puts the city into the list without the picker, so a single entry is expected at once.
        dialog.PresetCity(tarnow);
        ASSERT_EQ(dialog.GetCityList()->GetCount(), 1u);
        ASSERT_TRUE(dialog.Save());
        // The id is read after the save, which is what gives a new contractor its id.
        first = dialog.GetClientId();
    }
    ASSERT_NE(first, 0);

    // Another contractor with the same NIP: asked; "Nie" stops the save.
    {
        TFKontrahent dialog(nullptr);
        dialog.SetCompanyKind(2);
        Fill(dialog, "DRUGA", "5260250274");
        bool saved = true;
        // The question lists the one contractor who already has this number. Cancelling it makes
        // Save return false, and the count below shows that no second client was written.
        wxTEST_DIALOG(saved = dialog.Save(), ExpectAnswered<TFKontrahentWystapienia>(
                                                 [](TFKontrahentWystapienia& occurrences)
                                                 {
                                                     EXPECT_EQ(occurrences.GetList()->GetItemCount(), 1);
                                                     return wxID_CANCEL;
                                                 }));
        EXPECT_FALSE(saved);
        EXPECT_EQ(Scalar("SELECT count(*) FROM KLIENT WHERE TYP = 2"), "1");
        // The same dialog is saved again and asks again, since the earlier refusal settled
        // nothing. OK accepts the repeated number, and the count rises to 2.
        wxTEST_DIALOG(saved = dialog.Save(), ExpectAnswered<TFKontrahentWystapienia>(
                                                 [](TFKontrahentWystapienia&) { return wxID_OK; }));
        EXPECT_TRUE(saved);
        EXPECT_EQ(Scalar("SELECT count(*) FROM KLIENT WHERE TYP = 2"), "2");
    }

    // Saved again without its cities page turned to: the list stays.
    const std::string cities = "SELECT count(*) FROM KTG_LISTA_POZ p JOIN KTG_LISTA l ON l.ID_KTG_LISTA = "
                               "p.ID_KTG_LISTA WHERE l.TYP = 5 AND l.ID_ELEMENT = " +
                               std::to_string(first);
    {
        // Nothing is changed between loading and saving. If the dialog sent an empty list for a
        // page that was not looked at, the contractor would lose his city.
        TFKontrahent dialog(nullptr);
        dialog.SetCompanyKind(2);
        ASSERT_TRUE(dialog.LoadClient(first));
        ASSERT_TRUE(dialog.Save());
    }
    // The count is taken for the first contractor alone, so the second one's list cannot hide a
    // lost position.
    EXPECT_EQ(Scalar(cities.c_str()), "1");

    // Read back: the chosen city; an unchanged NIP is not asked about again;
    // "Wszystkie" stores an empty list under the same list record.
    TFKontrahent dialog(nullptr);
    dialog.SetCompanyKind(2);
    ASSERT_TRUE(dialog.LoadClient(first));
    EXPECT_EQ(dialog.GetCompanyPage()->GetShortNameCtrl()->GetValue(), "PIERWSZA");
    // The stored list has a city in it, so the dialog must open at the chosen cities and not at
    // all of them.
    EXPECT_EQ(dialog.GetCitiesChoice()->GetSelection(), 1);
    ASSERT_EQ(dialog.GetCityList()->GetCount(), 1u);
    EXPECT_TRUE(dialog.GetCityList()->GetString(0).Contains(L"Tarnów"));
    // The id of the list record is read before the change, so that the checks below can tell
    // whether the same record is used again.
    const std::string list =
        Scalar(("SELECT ID_KTG_LISTA FROM KTG_LISTA WHERE TYP = 5 AND ID_ELEMENT = " + std::to_string(first))
                   .c_str());
    // Looks at the command before it is sent: it has to name the existing list as the one to edit.
    EXPECT_TRUE(dialog.GetCitiesCommand().Contains("<KTG_LISTA_EDYTUJ ID_KTG_LISTA=\"" + list + "\"/>"));
    dialog.GetCitiesChoice()->SetSelection(0);
    // The event's number is left at its default of 0, which is the selection meant here.
    wxCommandEvent all(wxEVT_RADIOBOX, 1);
    dialog.ProcessWindowEvent(all);
    // Turning to all cities empties the visible list too, so no city stays behind in the disabled
    // panel.
    EXPECT_EQ(dialog.GetCityList()->GetCount(), 0u);
    EXPECT_FALSE(dialog.GetCityPanel()->IsEnabled());
    // No expectation is set around this save, so a question about the unchanged number would not
    // be answered.
    ASSERT_TRUE(dialog.Save());
    EXPECT_EQ(dialog.GetClientId(), first);
    // The positions are gone while the list record itself remains, as the next count shows.
    EXPECT_EQ(Scalar(("SELECT count(*) FROM KTG_LISTA_POZ WHERE ID_KTG_LISTA = " + list).c_str()), "0");
    // One list for each of the two contractors. A new record made for the emptied list would raise
    // the count to 3.
    EXPECT_EQ(Scalar("SELECT count(*) FROM KTG_LISTA WHERE TYP = 5"), "2");
}

// Another workstation saves the contractor while its record is open from the
// list: this save is refused, the record is read again with the typed values
// shown; saved again, both changes are kept.
TEST_F(ContractorRecordTest, StaleContractorIsRefusedReadAgainAndTheTypedValuesShown)
{
    long client = 0;
    {
        TFKontrahent dialog(nullptr);
        dialog.SetCompanyKind(2);
        Fill(dialog, "BUD", "5260250274");
        ASSERT_TRUE(dialog.Save());
        client = dialog.GetClientId();
    }
    // The id of the company data, which the client row points to. The other workstation's command
    // and the last query both need it.
    const std::string data =
        Scalar(("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = " + std::to_string(client)).c_str());
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    main->BuildCommandBars();
    wxCommandEvent open(wxEVT_MENU, CmdContractors);
    wxTEST_DIALOG(
        main->ProcessWindowEvent(open),
        ExpectAnswered<TFKontrahenci>(
            [&](TFKontrahenci& list)
            {
                list.GetList()->SelectRow(0);
                wxCommandEvent edit(wxEVT_MENU, ListToolEdit);
                wxTEST_DIALOG(
                    list.ProcessWindowEvent(edit),
                    ExpectAnswered<TFKontrahent>(
                        [&](TFKontrahent& dialog)
                        {
                            // The other workstation's contractor dialog saves a new
                            // street with the counters it read.
                            TEngineQuery companyRead, clientRead;
                            // The company data and the client row have separate change counters,
                            // so both records are read.
                            EXPECT_TRUE(companyRead.Execute(
                                wxString::Format("<DANE_FIRMA_DANE ID_DANE_FIRMA=\"%s\"/>", data)));
                            EXPECT_TRUE(clientRead.Execute(
                                wxString::Format("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", client)));
                            // Runs after the dialog has loaded its record, so the dialog now holds
                            // old counters. The command changes the street and leaves the name as
                            // it was, which lets the checks below tell the two sources apart.
                            EXPECT_TRUE(OtherWorkstation(wxString::Format(
                                "<TRANSAKCJA TYP=\"FIRMA\"><FIRMA_EDYTUJ ID_DANE=\"%s\" SKROT=\"BUD\" "
                                "NAZWA1=\"Firma BUD\" NIP=\"5260250274\" A_MIEJSCOWOSC=\"Kraków\" "
                                "A_ULICA=\"Nowa 9\" BEZ_KONTROLI=\"1\" ZMIANA_NR=\"%s\"/><KLIENT_EDYTUJ "
                                "ID_KLIENT=\"%ld\" ID_DANE=\"%s\" PODTYP=\"2\" "
                                "ZMIANA_NR=\"%s\"/></TRANSAKCJA>",
                                data, companyRead.GetField("ZMIANA_NR"), client, data,
                                clientRead.GetField("ZMIANA_NR"))));
                            TPDaneFirma* company = dialog.GetCompanyPage();
                            company->GetNameCtrl()->SetValue("Budimex Plus");
                            bool saved = true;
                            // Two boxes follow one another: the first reports the other's change
                            // and is answered with yes to read the record again, the second shows
                            // the typed name that the reading takes out of the form.
                            wxTEST_DIALOG(saved = dialog.Save(),
                                          BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                                          BoxContaining("Budimex Plus"));
                            // The reading does not save by itself, so Save still reports false and
                            // the operator has to decide anew.
                            EXPECT_FALSE(saved);
                            // The form now holds the stored record: the other workstation's street
                            // and the old name, not the typed one.
                            EXPECT_EQ(company->GetSeatStreetCtrl()->GetValue(), "Nowa 9");
                            EXPECT_EQ(company->GetNameCtrl()->GetValue(), "Firma BUD");
                            // The name is typed again and saved with the counters just read, so
                            // this save is accepted.
                            company->GetNameCtrl()->SetValue("Budimex Plus");
                            return dialog.Save() ? wxID_OK : wxID_CANCEL;
                        }));
                return wxID_CANCEL;
            }));
    // Both changes are in one row: the name from this dialog and the street from the other
    // workstation.
    EXPECT_EQ(
        Scalar(("SELECT NAZWA1 || '/' || A_ULICA FROM DANE_FIRMA WHERE ID_DANE_FIRMA = " + data).c_str()),
        "Budimex Plus/Nowa 9");
    test::CloseTestMainWindow(main);
}

// Sends the choice from the list back to the panel: the panel opens the list, a search narrows it,
// and the chosen row's id and text end up in the panel.
TEST_F(ContractorRecordTest, ListFiltersSearchesAndChoosesForTheSelectionPanel)
{
    // Two contractors as the contractor window saves them and an employer
    // of the same name as the employer window saves one: the list shows
    // contractors only.
    const auto company = [](const char* shortName, const char* nip, const wxString& town, const char* client)
    {
        // Stays 0 when the command fails. A function that returns a value cannot use a fatal
        // assertion, so the callers assert that the id is above 0.
        long id = 0;
        EXPECT_TRUE(EngineSetId(
            FormatCommand(
                "<TRANSAKCJA TYP=\"FIRMA\"><FIRMA_NOWA TYP=\"2\" SKROT=\"%s\" NAZWA1=\"%s\" "
                "NIP=\"%s\" A_MIEJSCOWOSC=\"%s\" BEZ_KONTROLI=\"1\"/><KLIENT_NOWY %s/></TRANSAKCJA>",
                wxString(shortName).Upper(), shortName, nip, town, XmlFragment{client}),
            id, false))
            << shortName << ": " << LastEngineMessage;
        return id;
    };
    ASSERT_GT(company("Alfa", "5260250274", wxString::FromUTF8("Kraków"), "PODTYP=\"2\""), 0);
    const long beta = company("Beta", "", wxString::FromUTF8("Tarnów"), "PODTYP=\"2\"");
    ASSERT_GT(beta, 0);
    // The employer has the same name as the second contractor, so both the full list and the
    // search would show an extra row if employers were let in.
    ASSERT_GT(company("Beta", "", wxString::FromUTF8("Tarnów"), "PARINT1=\"0\" PODTYP=\"1\""), 0);
    // The main window registers the contractor list as the panel's chooser.
    auto* main = new TMain(nullptr, wxID_ANY);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "panel");
    auto* panel = new TPKontrahentWybor(frame);
    // Checked first, because the click below is sent as an event and would not show whether the
    // button can really be pressed.
    ASSERT_TRUE(panel->GetCaptionButton()->IsEnabled());
    wxButton* caption = panel->GetCaptionButton();
    wxCommandEvent click(wxEVT_BUTTON, caption->GetId());
    click.SetEventObject(caption);
    wxTEST_DIALOG(caption->ProcessWindowEvent(click),
                  ExpectAnswered<TFKontrahenci>(
                      [beta](TFKontrahenci& list)
                      {
                          wxXmlListCtrl* rows = list.GetList();
                          // Three companies were saved and two may be listed.
                          EXPECT_EQ(rows->GetItemCount(), 2) << "contractors only";
                          // Filtering needs a field and a text.
                          wxTEST_DIALOG(list.ToggleFilter(),
                                        ExpectBox(L"Wybierz kryterium filtrowania", L"Błąd"));
                          // A search replaces the rows with the engine's answer.
                          wxTEST_DIALOG(list.Search(), ExpectAnswered<TFWyborKontrahenta>(
                                                           [](TFWyborKontrahenta& search)
                                                           {
                                                               // Part of a name in small letters is enough to find
                                                               // "Beta". The contractor is the single hit, although
                                                               // the employer's name matches too.
                                                               search.nameField->SetValue("bet");
                                                               return search.Search() ? wxID_OK : wxID_CANCEL;
                                                           }));
                          EXPECT_EQ(rows->GetItemCount(), 1);
                          rows->SelectRow(0);
                          // Takes over the id of the selected row, which has to be done before the
                          // list ends with OK.
                          EXPECT_TRUE(list.ChooseSelected());
                          EXPECT_EQ(list.GetChosenClientId(), beta);
                          return wxID_OK;
                      }));
    EXPECT_EQ(panel->GetValue(), beta);
    // The two spaces at the end belong to the text that the panel shows, so the comparison
    // includes them.
    EXPECT_EQ(panel->GetDisplayText(), "Beta  ");
    frame->Destroy();
    test::CloseTestMainWindow(main);
}

namespace
{
// The pages of a shown dialog's notebook that get less than their best size.
std::vector<wxString> CutPages(wxWindow* dialog)
{
    // The sizes are final only after the window has been shown and laid out. The 20 rounds of 10
    // ms give that about 200 ms.
    dialog->Show();
    for (int i = 0; i < 20; ++i)
    {
        wxYield();
        wxMilliSleep(10);
    }
    std::vector<wxString> cut;
    // Looks at the dialog's direct children only; a notebook placed deeper would not be found.
    for (wxWindow* child : dialog->GetChildren())
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(child))
            for (size_t i = 0; i < book->GetPageCount(); ++i)
            {
                // The pages share one area, so the size of the current page stands for each of
                // them, also for those not turned to yet. A page that wants 640x480 and gets
                // 640x460 is reported as "640x460 of 640x480".
                const wxSize best = book->GetPage(i)->GetBestSize(),
                             shown = book->GetCurrentPage()->GetSize();
                if (shown.x < best.x || shown.y < best.y)
                    cut.push_back(wxString::Format("%s: %dx%d of %dx%d", book->GetPageText(i), shown.x,
                                                   shown.y, best.x, best.y));
            }
    dialog->Hide();
    return cut;
}
} // namespace

// The company record dialogs give each page of their notebook its whole size.
TEST_F(ContractorRecordTest, RecordDialogsShowTheirPagesWhole)
{
    // Filled as its opener fills it: the kinds' list widens the page.
    TFKontrahent contractor(nullptr);
    contractor.SetCompanyKind(2);
    TFJednostka unit(nullptr);
    TFMiejsceZakw place(nullptr);
    // The three dialogs have different types, so they are cast to their common base to stand in
    // one list. An empty answer from CutPages adds no failure, and otherwise every cut page is
    // reported by name.
    for (wxWindow* dialog :
         {static_cast<wxWindow*>(&contractor), static_cast<wxWindow*>(&unit), static_cast<wxWindow*>(&place)})
        for (const wxString& page : CutPages(dialog))
            ADD_FAILURE() << dialog->GetLabel() << " cuts its page " << page;
}
