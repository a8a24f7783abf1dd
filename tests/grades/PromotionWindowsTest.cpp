// The promotion zone's windows from the real main window on the real
// engine: the school's matura lists from "Ustawienia/Przedmioty do wyboru na
// maturze" added, ordered, saved and reopened; a group's non-promotion marks
// from "Promocja uczniów/Definicja promocji" filled from its grade list,
// changed by hand, saved and shown again; a pupil's matura declaration
// entered, checked and saved once.
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/SchoolPeriod.h"
#include "core/SubjectListKinds.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "grades/maturadecl/MaturaListCommands.h"
#include "grades/maturadecl/TFDeklMaturalna.h"
#include "grades/maturadecl/TFMaturaPrzedmioty.h"
#include "grades/maturadecl/TMaturaLstToolbar.h"
#include "grades/promotion/TFBrakPromocji.h"
#include "grades/promotion/TFRapPrzezywalnosc.h"
#include "school/TFGrupa.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/GridTyping.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"

#include <gtest/gtest.h>
#include <map>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Sends the command a button, tool or menu item with this id would send. The handlers run before
// the call returns, modal boxes included, so the caller can check the result on the next line, and
// any box a press opens needs an answer listed around it.
void Press(wxWindow& window, wxEventType type, int id)
{
    wxCommandEvent event(type, id);
    event.SetEventObject(&window);
    window.ProcessWindowEvent(event);
}

// Opens the real main window with empty options and a fixed date format for each test. The tests
// make their own groups, pupils and subjects through the helpers, reach the windows from the menu
// or the side tree, and check the outcome with engine queries.
class PromotionWindowsTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // The base SetUp may have skipped the test or failed an assertion, which only ends that
        // function. Returning here leaves main null, and TearDown checks it.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The date format is global, so the old one is kept before it is replaced and put back in
        // TearDown.
        keptFormat = SessionDateFormat;
        SessionDateFormat = "dd-mm-yyyy";
        // An empty options document, so that no option left by another test changes the windows'
        // columns or rules.
        SystemOptions.LoadFromText("<OPCJE/>");
        ASSERT_TRUE(LoadDictionaries());
        config.Open();
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
        main->BuildCommandBars();
    }
    void TearDown() override
    {
        // The window is closed while the options, the configuration and the engine it was opened
        // with are still there.
        if (main)
            CloseTestMainWindow(main);
        // One of the tests switches an option on, and the options outlive the fixture, so they are
        // emptied again.
        SystemOptions.LoadFromText("<OPCJE/>");
        SessionDateFormat = keptFormat;
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }

    // Adds a top-level subject and returns its id for the pickers and the grade commands. A failed
    // save is reported here but does not stop the test.
    static long Subject(const wxString& name)
    {
        TEngineQuery query;
        long id = 0;
        EXPECT_TRUE(query.SetId(
            FormatCommand("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"%s\" PRZESTRZEN=\"PRZEDMIOT\"/>", name), id));
        return id;
    }

    // Saved as the pupil record dialog saves a new pupil of the group.
    static long AddPupil(long group, const wxString& surname)
    {
        // The same first name for everyone, so the windows show "Adamska Ewa", "Nowak Ewa" and so
        // on. The group may also be a subgroup, which is how a pupil is placed one level down.
        TEngineQuery saved;
        long id = 0;
        EXPECT_TRUE(saved.SetId(FormatCommand("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"%s\" "
                                              "IMIE=\"Ewa\"/><KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" "
                                              "ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                                              surname, group),
                                id, false));
        return id;
    }

    // The subject picker answered with the subject chosen.
    static ExpectAnswered<TFGrupa> Pick(long subject)
    {
        // The subject is captured by value because the answer runs when the picker opens, after
        // Pick() has returned.
        return ExpectAnswered<TFGrupa>(
            [subject](TFGrupa& tree)
            {
                // Fails when the subject is not in the picker's tree, so a subject must have been
                // added before the dialog is opened.
                EXPECT_TRUE(tree.SelectById(subject));
                Press(tree, wxEVT_BUTTON, wxID_OK);
                return tree.GetReturnCode();
            });
    }

    // Reads the names as the list shows them, from the top row down, so a comparison checks the
    // order as well as the contents. The column is found by its field name and not by a fixed
    // position.
    static std::vector<wxString> Names(wxXmlVirtListCtrl* list)
    {
        std::vector<wxString> out;
        for (long i = 0; i < list->GetItemCount(); ++i)
            out.push_back(list->GetCellText(i, list->FindColumn("NAZWA")));
        return out;
    }

    TempConfigStore config;
    TMain* main = nullptr;
    wxString keptFormat;
};

using Texts = std::vector<wxString>;
} // namespace

TEST_F(PromotionWindowsTest, MaturaListsFromTheSettingsMenuAreSavedTogetherAndReopen)
{
    const long biology = Subject(L"Biologia"), chemistry = Subject(L"Chemia"),
               english = Subject(L"Angielski");
    // The answers follow the adds: biology, chemistry, then biology again with its refusal, then
    // English and biology for the languages, and at the end the box about the save.
    wxTEST_DIALOG(PickMenuCommand(*main, CmdMaturaSubjects),
                  ExpectAnswered<TFMaturaPrzedmioty>(
                      [&](TFMaturaPrzedmioty& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), L"Lista przedmiotów do wyboru na maturze");
                          // An id of 0 means that no such list has been stored yet.
                          EXPECT_EQ(dialog.GetSubjectsListId(), 0);
                          EXPECT_EQ(dialog.GetLanguagesListId(), 0);
                          EXPECT_EQ(dialog.GetSubjectsList()->GetItemCount(), 0);
                          // Three adds, but the third picks biology a second time and is refused,
                          // so two rows remain.
                          for (int i = 0; i < 3; ++i)
                              Press(dialog, wxEVT_TOOL, MaturaListToolAdd);
                          // The first row moved up stays; the second goes above it.
                          dialog.GetSubjectsList()->SelectRow(0);
                          // Nothing is above the first row, so the order stays Biologia, Chemia.
                          // Only the move of row 1 that follows turns it round.
                          Press(dialog, wxEVT_TOOL, MaturaListToolUp);
                          dialog.GetSubjectsList()->SelectRow(1);
                          Press(dialog, wxEVT_TOOL, MaturaListToolUp);
                          EXPECT_EQ(Names(dialog.GetSubjectsList()), (Texts{L"Chemia", L"Biologia"}));
                          // The tools have the same ids on both pages and act on the page shown,
                          // so the page has to be changed before the languages are added.
                          dialog.ShowPage(1);
                          Press(dialog, wxEVT_TOOL, MaturaListToolAdd);
                          // Biology is accepted here although it stands on the other list: a
                          // repeated subject is refused only within one list.
                          Press(dialog, wxEVT_TOOL, MaturaListToolAdd);
                          dialog.GetLanguagesList()->SelectRow(1);
                          Press(dialog, wxEVT_TOOL, MaturaListToolDelete);
                          EXPECT_EQ(Names(dialog.GetLanguagesList()), (Texts{L"Angielski"}));
                          // One OK stores both lists, and one box confirms it.
                          Press(dialog, wxEVT_BUTTON, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  Pick(biology), Pick(chemistry), Pick(biology),
                  BoxStartingWith(L"Wybrany przedmiot jest już na liście"), Pick(english), Pick(biology),
                  BoxStartingWith(L"Listy zostały zapisane"));

    wxTEST_DIALOG(PickMenuCommand(*main, CmdMaturaSubjects),
                  ExpectAnswered<TFMaturaPrzedmioty>(
                      [&](TFMaturaPrzedmioty& dialog)
                      {
                          // The ids are above 0 now, so both lists were stored by the one save.
                          // The order made with the move tool has to come back as well.
                          EXPECT_GT(dialog.GetSubjectsListId(), 0);
                          EXPECT_GT(dialog.GetLanguagesListId(), 0);
                          EXPECT_EQ(Names(dialog.GetSubjectsList()), (Texts{L"Chemia", L"Biologia"}));
                          EXPECT_EQ(Names(dialog.GetLanguagesList()), (Texts{L"Angielski"}));
                          return wxID_CANCEL;
                      }));

    // Another workstation saves the lists while the dialog is open: this
    // save is refused, the lists read again and the typed ones listed.
    const auto part = [](int kind, long list, const std::vector<long>& subjects)
    {
        TEngineQuery header;
        EXPECT_TRUE(header.Execute(MaturaListHeaderCommand(list)));
        return MaturaListSavePart(kind, list, header.GetField("ZMIANA_NR"), subjects);
    };
    wxTEST_DIALOG(PickMenuCommand(*main, CmdMaturaSubjects),
                  ExpectAnswered<TFMaturaPrzedmioty>(
                      [&](TFMaturaPrzedmioty& dialog)
                      {
                          const long subjects = dialog.GetSubjectsListId(),
                                     languages = dialog.GetLanguagesListId();
                          // Run while the dialog is open. It leaves biology alone on the subjects
                          // list and English on the languages list, and makes the number the
                          // dialog read out of date.
                          EXPECT_TRUE(OtherWorkstation(
                              MaturaListsSaveCommand(part(SubjectListMatura, subjects, {biology}),
                                                     part(SubjectListLanguages, languages, {english}))));
                          dialog.ShowPage(1);
                          Press(dialog, wxEVT_TOOL, MaturaListToolAdd);
                          // The save is refused and the question is answered with Yes, which reads
                          // the lists again. The box after it shows the languages as typed,
                          // "Angielski, Chemia", so the operator can enter them once more.
                          EXPECT_FALSE(dialog.Save());
                          // These are the other workstation's lists: chemistry is gone from both,
                          // as it was taken off there and never saved here.
                          EXPECT_EQ(Names(dialog.GetSubjectsList()), (Texts{L"Biologia"}));
                          EXPECT_EQ(Names(dialog.GetLanguagesList()), (Texts{L"Angielski"}));
                          return wxID_CANCEL;
                      }),
                  Pick(chemistry), BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                  BoxContaining(L"Języki obce: Angielski, Chemia"));

    // The lists the matura grid reads, by their kind and the school owner.
    TEngineQuery query;
    long languages = 0;
    ASSERT_TRUE(query.GetId(MaturaListIdCommand(SubjectListLanguages), languages));
    ASSERT_TRUE(query.Execute(MaturaListRowsCommand(languages)));
    TEngineRecordset rows;
    rows.AttachQuery(query);
    // English alone. The chemistry typed into the refused dialog must not have reached the engine.
    EXPECT_EQ(rows.GetRowCount(), 1);
}

TEST_F(PromotionWindowsTest, NonPromotionFromTheGroupsTreeIsFilledFromGradesAndSaved)
{
    const long group = AddGroupThroughDialog(1, "3A");
    ASSERT_GT(group, 0);
    // A group under the first one, so that the window opened with subgroups has a pupil from a
    // lower level to show.
    const long sub = AddGroupThroughDialog(group, "3A-a");
    ASSERT_GT(sub, 0);
    const long adamska = AddPupil(group, L"Adamska"), nowak = AddPupil(group, L"Nowak"),
               zajac = AddPupil(sub, L"Zając");
    ASSERT_GT(zajac, 0);
    const long maths = Subject(L"Matematyka");

    // The promotion period's "Oceny semestralne" of the group, as the grade
    // list window saves it: Adamska passes, Nowak is not classified.
    TEngineQuery query;
    // The engine names the promotion period, so the test does not depend on the day it is run.
    ASSERT_TRUE(query.Execute("<PROMOCJA TYP_AKCJI=\"OKRES\" RODZAJ=\"1\"/>"));
    const long period = query.GetFieldLongOrZero("ID_OKRES");
    // The last five digits of a period's id hold the year, as the remainder by 100000 further down
    // shows: 202025 gives 2025. An id above 200000 therefore starts with a 2 or more.
    ASSERT_GT(period, 200000);
    // One write stores the class list, the subject list and the grades. Each pupil's OCENA follows
    // the OCENA_LISTA_NOWA it belongs to, so that order matters, and the twelve values at the end
    // must match the placeholders in number and order. The subgroup's pupil is left out and has no
    // grades at all.
    ASSERT_TRUE(query.ExecuteWrite(FormatCommand(
        "<OCENA_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA TYP=\"2\" "
        "ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\" NADRZEDNA=\"0\" ID_ZAWOD=\"0\"/><KLIENT ID_KLIENT=\"%ld\" "
        "POZYCJA=\"1\" STATUS=\"1\"/><KLIENT ID_KLIENT=\"%ld\" POZYCJA=\"2\" STATUS=\"1\"/></KL_LISTA>"
        "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_NOWA TYP=\"5\" ID_OKRES=\"%ld\" PARINT1=\"0\" "
        "NADRZEDNA=\"0\" /><PRZEDMIOT ID_PRZEDMIOT=\"%ld\" TYP_ZAJEC=\"1\" TYP_OCENY=\"1\" "
        "OCENA_PROMOCJA=\"1\" "
        "FREKWENCJA=\"0\"/></PRZEDM_LISTA>"
        "<OCENA_LISTA_NOWA ID_KLIENT=\"%ld\" ID_OKRES=\"%ld\" TYP=\"1\" STATUS=\"1\" FREKWENCJA=\"-1\" />"
        "<OCENA ID_PRZEDMIOT=\"%ld\" PRZEDM_TYP=\"1\" OCENA=\"5\" TYP_OCENY=\"1\" OCENA_OPIS=\"\"/>"
        "<OCENA_LISTA_NOWA ID_KLIENT=\"%ld\" ID_OKRES=\"%ld\" TYP=\"1\" STATUS=\"1\" FREKWENCJA=\"-1\" />"
        "<OCENA ID_PRZEDMIOT=\"%ld\" PRZEDM_TYP=\"1\" OCENA=\"101\" TYP_OCENY=\"1\" OCENA_OPIS=\"\"/>"
        "</OCENA_LISTA>",
        group, period, adamska, nowak, period, maths, adamska, period, maths, nowak, period, maths)));

    // The items for a group with its subgroups are reached with true; the other side-tree items of
    // a group in these tests use false.
    main->ShowGroup(group, true);
    wxTEST_DIALOG(
        EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupWithSubgroupsNonPromotion)),
        ExpectAnswered<TFBrakPromocji>(
            [&](TFBrakPromocji& dialog)
            {
                EXPECT_EQ(dialog.GetTitle(), L"Promocja uczniów");
                EXPECT_EQ(dialog.GetPeriod(), period);
                // Column 0 holds the mark that can be changed, column 1 the name and column 4 the
                // repeated period.
                wxGrid* grid = dialog.GetGrid();
                EXPECT_EQ(grid->GetNumberCols(), 5);
                // Every header is shown whole.
                wxClientDC measure(grid->GetGridColLabelWindow());
                // A device context does not take over the labels' font by itself, and text
                // measured in another font would give the wrong widths.
                measure.SetFont(grid->GetLabelFont());
                EXPECT_GE(grid->GetColLabelSize(), measure.GetCharHeight() + 4);
                for (int c = 0; c < grid->GetNumberCols(); ++c)
                    EXPECT_GE(grid->GetColSize(c), measure.GetTextExtent(grid->GetColLabelValue(c)).x + 8)
                        << grid->GetColLabelValue(c);
                EXPECT_EQ(grid->GetColLabelValue(4), L"Powtarza bieżący okres");
                // The two pupils of the group and the one of the subgroup, who comes last.
                EXPECT_EQ(grid->GetNumberRows(), 3);
                EXPECT_EQ(grid->GetCellValue(0, 1), L"Adamska Ewa");
                EXPECT_EQ(grid->GetCellValue(2, 1), L"Zając Ewa");
                EXPECT_EQ(grid->GetCellValue(0, 3), L"NIE");
                EXPECT_TRUE(grid->IsReadOnly(0, 1));
                EXPECT_FALSE(grid->IsReadOnly(0, 0));
                // The fill says what it found.
                wxTEST_DIALOG(Press(dialog, wxEVT_BUTTON, TFBrakPromocji::FillButtonId),
                              BoxContaining(L"promocja - 1,\nbrak promocji - 1,"));
                // Adamska's grade of 5 gives TAK and Nowak's 101, not classified, gives NIE, which
                // matches the counts of one and one in the box.
                EXPECT_EQ(grid->GetCellValue(0, 0), L"TAK");
                EXPECT_EQ(grid->GetCellValue(1, 0), L"NIE");
                // On no grade list of the period: kept as it was.
                EXPECT_EQ(grid->GetCellValue(2, 0), L"");
                // Set by hand for the pupil the fill left alone, so the save has to carry both
                // filled and typed marks.
                grid->SetCellValue(2, 0, L"NIE");
                Press(dialog, wxEVT_BUTTON, wxID_OK);
                return dialog.GetReturnCode();
            }));

    ASSERT_TRUE(query.Execute(
        FormatCommand("<PROMOCJA TYP_AKCJI=\"LISTA_OSOB\" ID_KATEGORIA=\"%ld\" PROMOWANI=\"0\"/>", group)));
    TEngineRecordset marks;
    marks.AttachQuery(query);
    Texts stored;
    // Puts each pupil and the stored mark into one text, so a single comparison checks names,
    // marks and order.
    for (marks.First(); !marks.Eof(); marks.Next())
        stored.push_back(marks.GetField("NAZWISKO") + ":" + marks.GetField("BRAK_PROMOCJI"));
    // Stored as numbers: TAK is 2 and NIE is 1.
    EXPECT_EQ(stored, (Texts{L"Adamska:2", L"Nowak:1", L"Zając:1"}));

    // Without the repetition records the grid has three columns and shows
    // the stored marks.
    ASSERT_TRUE(
        SystemOptions.LoadFromText("<OPCJE><BrakEwidencjiPowtarzania>1</BrakEwidencjiPowtarzania></OPCJE>"));
    wxTEST_DIALOG(
        EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupWithSubgroupsNonPromotion)),
        ExpectAnswered<TFBrakPromocji>(
            [&](TFBrakPromocji& dialog)
            {
                wxGrid* grid = dialog.GetGrid();
                // Three columns in place of the five seen before, since the option loaded above
                // turns the repetition records off.
                EXPECT_EQ(grid->GetNumberCols(), 3);
                EXPECT_EQ(grid->GetCellValue(0, 0), L"TAK");
                EXPECT_EQ(grid->GetCellValue(1, 0), L"NIE");
                EXPECT_EQ(grid->GetCellValue(2, 0), L"NIE");
                // Another workstation saves the marks after this
                // one read them: this save is refused, theirs kept.
                TEngineQuery read, other;
                // Read while the dialog is already open, so both hold the same change number at
                // this point.
                EXPECT_TRUE(read.Execute(FormatCommand(
                    "<PROMOCJA TYP_AKCJI=\"LISTA_OSOB\" ID_KATEGORIA=\"%ld\" PROMOWANI=\"0\"/>", group)));
                TEngineRecordset listed;
                listed.AttachQuery(read);
                listed.First();
                // The change number comes from the first row, which is why the rows are set to the
                // first one before it is read.
                wxString others =
                    FormatCommand("<PROMOCJA TYP_AKCJI=\"BRAK_PROMOCJI_ZAPIS\" ZMIANA_NR=\"%s\">",
                                  listed.GetField("ZMIANA_NR"));
                // Starts from that same first row, so each listed pupil gets an entry with the
                // mark 0.
                for (; !listed.Eof(); listed.Next())
                    others += FormatCommand("<KLIENT ID_KLIENT=\"%s\" BRAK_PROMOCJI=\"0\"/>",
                                            listed.GetField("ID_KLIENT"));
                // Accepted, as its number is still the current one. From here on the number the
                // dialog holds is out of date.
                EXPECT_TRUE(other.ExecuteWrite(others + "</PROMOCJA>", false)) << other.GetDescription();
                // Makes a mark that differs from the other workstation's 0, so that a save wrongly
                // let through would show in the check after the dialog.
                grid->SetCellValue(0, 0, L"NIE");
                wxTEST_DIALOG(Press(dialog, wxEVT_BUTTON, wxID_OK),
                              BoxStartingWith(L"Dane zostały zmienione przez innego operatora"));
                return wxID_CANCEL;
            }));
    ASSERT_TRUE(query.Execute(
        FormatCommand("<PROMOCJA TYP_AKCJI=\"LISTA_OSOB\" ID_KATEGORIA=\"%ld\" PROMOWANI=\"0\"/>", group)));
    marks.AttachQuery(query);
    // The texts of the first reading have to go, or the new ones would be added after them.
    stored.clear();
    for (marks.First(); !marks.Eof(); marks.Next())
        stored.push_back(marks.GetField("NAZWISKO") + ":" + marks.GetField("BRAK_PROMOCJI"));
    // All three are 0, as the other workstation wrote them; the NIE typed for Adamska is not
    // there.
    EXPECT_EQ(stored, (Texts{L"Adamska:0", L"Nowak:0", L"Zając:0"}));

    // "Przeżywalność" of the group: the proposed period, then the page.
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupWithSubgroupsRetention)),
                  ExpectAnswered<TFRapPrzezywalnosc>(
                      [&](TFRapPrzezywalnosc& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), L"Raport - przeżywalność");
                          EXPECT_EQ(dialog.GetGroupId(), group);
                          EXPECT_EQ(dialog.GetDepthField()->GetValue(), 1);
                          // The proposed year is taken from the field and kept, so the test holds
                          // in whatever year it is run.
                          const long year = StrToLongOrZero(dialog.GetYearField()->GetEnteredText());
                          EXPECT_EQ(dialog.GetNextYearLabel()->GetLabel(),
                                    wxString::Format("/%ld", year + 1));
                          // A year of two digits is refused; the dialog stays.
                          dialog.SetYear("20");
                          // The label follows the text as typed: 20 gives "/21", even though OK
                          // will not accept a year of two digits.
                          EXPECT_EQ(dialog.GetNextYearLabel()->GetLabel(), "/21");
                          Press(dialog, wxEVT_BUTTON, wxID_OK);
                          // Still 0, so the refused OK set no period.
                          EXPECT_EQ(dialog.GetPeriod(), 0);
                          dialog.SetYear(wxString::Format("%ld", year));
                          Press(dialog, wxEVT_BUTTON, wxID_OK);
                          // The year makes up the last five digits of the period's id, so 202025
                          // would give 2025.
                          EXPECT_EQ(dialog.GetPeriod() % 100000, year);
                          return dialog.GetReturnCode();
                      }),
                  BoxStartingWith(L"Podaj rok szkolny (cztery cyfry)"));
    EXPECT_TRUE(main->GetStartPage()->ToText().Contains(L"Przeżywalność"));
    // The subgroup's name on the page shows that the report went below the group itself.
    EXPECT_TRUE(main->GetStartPage()->ToText().Contains(L"3A-a"));
    // The page prints on preset 3 with its margins.
    const PrinterSettings& page = main->GetStartPage()->GetPrinterSettings();
    EXPECT_TRUE(page.valid);
    EXPECT_EQ(page.PAPID, 3);
    EXPECT_EQ(page.MD, 20);
}

// A fill with no grade list in the promotion period nor in the period in
// force names the periods it read.
// Keys typed in a promotion cell pick the mark they begin ("n" was ignored
// and Enter kept the mark of the cell edited before: an undecided pupil was
// promoted).
TEST_F(PromotionWindowsTest, KeyTypedInAPromotionCellPicksItsMark)
{
    const long group = AddGroupThroughDialog(1, "3B");
    ASSERT_GT(group, 0);
    // Three pupils for three rows, with the marks all empty at the start.
    for (const wchar_t* surname : {L"Adamska", L"Bielska", L"Cichy"})
        ASSERT_GT(AddPupil(group, surname), 0);
    // Lets the window system's events through for at least the given time. The loop runs once even
    // for 0, and the short sleep keeps it from using the processor fully while it waits.
    auto Pump = [](int ms)
    {
        wxStopWatch watch;
        do
        {
            wxTheApp->Yield(true);
            wxTheApp->ProcessPendingEvents();
            wxMilliSleep(5);
        } while (watch.Time() < ms);
    };
    // Shown without a modal loop, because the test itself has to type the keys and let the events
    // through. As a local object it is destroyed at the end of the test, before TearDown closes
    // its parent window.
    TFBrakPromocji dialog(main);
    // The group's pupils are loaded before the window is shown, so the grid has its rows when the
    // typing starts.
    ASSERT_TRUE(dialog.SetGroup(group));
    dialog.Show();
    dialog.Raise();
    wxStopWatch watch;
    // Gaining the focus takes a few rounds of events. The wait ends as soon as the window is
    // active, or after two seconds.
    while (!dialog.IsActive() && watch.Time() < 2000)
        Pump(20);
    // Without the focus the typed keys would not arrive, and a failure would say nothing about the
    // grid, so the test is skipped.
    if (!dialog.IsActive())
        GTEST_SKIP() << "no input focus on this display";
    wxGrid* grid = dialog.GetGrid();
    ASSERT_EQ(grid->GetNumberRows(), 3);
    // Types the keys into the mark column of a row and returns the text the cell holds afterwards.
    auto enter = [&](int row, const char* keys) { return test::TypeKeysIntoCell(grid, row, 0, keys); };
    EXPECT_EQ(enter(0, "t"), L"TAK");
    // The order of the rows matters: row 0 has just been given TAK, and a cell editor that kept
    // its last choice would put TAK here as well.
    EXPECT_EQ(enter(1, "n"), L"NIE");
    // Back to a cell that already has a mark: the typed key has to replace TAK, not only fill an
    // empty cell.
    EXPECT_EQ(enter(0, "n"), L"NIE");
    // Opened and left without a pick: the undecided pupil stays undecided.
    EXPECT_EQ(enter(2, ""), L"");
    // No mark begins with this letter, so nothing is picked and the marks chosen in the other rows
    // do not carry over.
    EXPECT_EQ(enter(2, "x"), L"");
    dialog.Hide();
}

TEST_F(PromotionWindowsTest, FillWithoutPromotionPeriodListsNamesThePeriodItReads)
{
    // The group gets a pupil but no grade list in any period, so the fill has nothing to read.
    const long group = AddGroupThroughDialog(1, "4A");
    ASSERT_GT(group, 0);
    ASSERT_GT(AddPupil(group, L"Adamska"), 0);
    main->ShowGroup(group, true);
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupWithSubgroupsNonPromotion)),
                  ExpectAnswered<TFBrakPromocji>(
                      [&](TFBrakPromocji& dialog)
                      {
                          EXPECT_GT(dialog.GetPeriod(), 200000);
                          // The expected text is built from the dialog's own period, so it stays
                          // right whenever the test is run.
                          wxTEST_DIALOG(Press(dialog, wxEVT_BUTTON, TFBrakPromocji::FillButtonId),
                                        BoxStartingWith(L"Grupa nie ma w okresie promocji (" +
                                                        FormatSchoolPeriod(dialog.GetPeriod()) + ")"));
                          // The pupil keeps an empty mark: without a grade list the fill grants
                          // and refuses nothing.
                          EXPECT_EQ(dialog.GetGrid()->GetCellValue(0, 0), L"");
                          return wxID_CANCEL;
                      }));
}

// Before the promotion period has grade lists (the autumn), the fill reads
// the group's "Oceny semestralne" of the period in force and says so.
TEST_F(PromotionWindowsTest, FillReadsTheCurrentPeriodsListsBeforeThePromotionPeriodHasAny)
{
    const long group = AddGroupThroughDialog(1, "5A");
    ASSERT_GT(group, 0);
    const long adamska = AddPupil(group, L"Adamska"), nowak = AddPupil(group, L"Nowak");
    ASSERT_GT(nowak, 0);
    const long maths = Subject(L"Matematyka");
    TEngineQuery query;
    // Asks for the group's period in force, while the test above asked for the promotion period.
    // The grades are stored under this one.
    ASSERT_TRUE(query.Execute(FormatCommand("<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"%ld\"/>", group)));
    const long current = query.GetFieldLongOrZero("ID_OKRES");
    ASSERT_GT(current, 0);
    // The current period's list, as the grade list window saves it:
    // Adamska passes, Nowak is not classified.
    ASSERT_TRUE(query.ExecuteWrite(FormatCommand(
        "<OCENA_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA TYP=\"2\" "
        "ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\" NADRZEDNA=\"0\" ID_ZAWOD=\"0\"/><KLIENT ID_KLIENT=\"%ld\" "
        "POZYCJA=\"1\" STATUS=\"1\"/><KLIENT ID_KLIENT=\"%ld\" POZYCJA=\"2\" STATUS=\"1\"/></KL_LISTA>"
        "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_NOWA TYP=\"5\" ID_OKRES=\"%ld\" PARINT1=\"0\" "
        "NADRZEDNA=\"0\" /><PRZEDMIOT ID_PRZEDMIOT=\"%ld\" TYP_ZAJEC=\"1\" TYP_OCENY=\"1\" "
        "OCENA_PROMOCJA=\"1\" FREKWENCJA=\"0\"/></PRZEDM_LISTA>"
        "<OCENA_LISTA_NOWA ID_KLIENT=\"%ld\" ID_OKRES=\"%ld\" TYP=\"1\" STATUS=\"1\" FREKWENCJA=\"-1\" />"
        "<OCENA ID_PRZEDMIOT=\"%ld\" PRZEDM_TYP=\"1\" OCENA=\"5\" TYP_OCENY=\"1\" OCENA_OPIS=\"\"/>"
        "<OCENA_LISTA_NOWA ID_KLIENT=\"%ld\" ID_OKRES=\"%ld\" TYP=\"1\" STATUS=\"1\" FREKWENCJA=\"-1\" />"
        "<OCENA ID_PRZEDMIOT=\"%ld\" PRZEDM_TYP=\"1\" OCENA=\"101\" TYP_OCENY=\"1\" OCENA_OPIS=\"\"/>"
        "</OCENA_LISTA>",
        group, current, adamska, nowak, current, maths, adamska, current, maths, nowak, current, maths)));

    // The lists are in the engine before the window is opened from the tree.
    main->ShowGroup(group, true);
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupWithSubgroupsNonPromotion)),
                  ExpectAnswered<TFBrakPromocji>(
                      [&](TFBrakPromocji& dialog)
                      {
                          // Two pupils, one passing and one not classified, make the counts 1, 1
                          // and 0. The last line has to name the period in force, so that the
                          // operator knows these are not the promotion period's grades.
                          wxTEST_DIALOG(Press(dialog, wxEVT_BUTTON, TFBrakPromocji::FillButtonId),
                                        BoxContaining(L"promocja - 1,\nbrak promocji - 1,\nnie "
                                                      L"rozstrzygnięto - 0.\nListy ocen okresu: " +
                                                      FormatSchoolPeriod(current) + "."));
                          EXPECT_EQ(dialog.GetGrid()->GetCellValue(0, 0), L"TAK");
                          EXPECT_EQ(dialog.GetGrid()->GetCellValue(1, 0), L"NIE");
                          // Closed without saving: only the fill is tested here, and the marks
                          // stay in the grid.
                          return wxID_CANCEL;
                      }));
}

TEST_F(PromotionWindowsTest, MaturaDeclarationFromThePupilsTreeIsCheckedSavedOnceAndShown)
{
    const long group = AddGroupThroughDialog(1, "4A");
    ASSERT_GT(group, 0);
    const long pupil = AddPupil(group, L"Nowak");
    ASSERT_GT(pupil, 0);
    main->ShowPupil(pupil);
    // Three boxes are answered: the missing language at the first OK, then the limit of three
    // subjects twice, as the fourth tick brings it and OK with four ticked brings it again.
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilMaturaDeclaration)),
                  ExpectAnswered<TFDeklMaturalna>(
                      [&](TFDeklMaturalna& form)
                      {
                          EXPECT_EQ(form.GetPupilId(), pupil);
                          EXPECT_EQ(form.GetDeclarationId(), 0);
                          // The level stays closed until a language is chosen; choosing one below
                          // opens it.
                          EXPECT_FALSE(form.GetOralLevel()->IsEnabled());
                          // OK without a foreign language stops at the first rule.
                          Press(form, wxEVT_BUTTON, wxID_OK);
                          form.GetOralLanguage()->SetSelection(1);
                          // Selecting from code sends no event, so the handler is called by hand.
                          // It ticks the language's box and opens its level.
                          form.OralLanguageChanged();
                          EXPECT_TRUE(form.GetOralLanguageBox()->GetValue());
                          EXPECT_TRUE(form.GetOralLevel()->IsEnabled());
                          form.GetOralLevel()->SetSelection(1);
                          form.GetWrittenPolishLevel()->SetSelection(1);
                          // Here a real event is sent to the control. As a command event it
                          // travels up to the form, so this also checks that the form listens for
                          // this id.
                          wxCommandEvent polish(wxEVT_COMBOBOX, TFDeklMaturalna::WrittenPolishLevelId);
                          form.GetWrittenPolishLevel()->ProcessWindowEvent(polish);
                          form.GetWrittenForeignLevel()->SetSelection(2);
                          wxCommandEvent foreign(wxEVT_COMBOBOX, TFDeklMaturalna::WrittenForeignLevelId);
                          form.GetWrittenForeignLevel()->ProcessWindowEvent(foreign);
                          // An additional language opens its written subject.
                          form.GetExtraLanguage(0)->SetSelection(2);
                          form.ExtraLanguageChanged(0);
                          // Subject 9 belongs to the extra language just chosen and could not be
                          // ticked without it.
                          EXPECT_TRUE(form.GetAdditional(9)->IsEnabled());
                          // Ticked out of order on purpose: the form gives the subjects back in
                          // list order, so 5 later comes before 14 although it was ticked last.
                          for (int subject : {1, 9, 14, 5})
                          {
                              form.GetAdditional(subject)->SetValue(true);
                              form.AdditionalClicked(subject);
                          }
                          EXPECT_TRUE(form.GetInformaticsField(0)->IsEnabled());
                          form.GetInformaticsField(0)->SetValue(L"Linux");
                          // Four ticked: OK is refused until one is taken off; the
                          // language taken away takes its subject with it.
                          Press(form, wxEVT_BUTTON, wxID_OK);
                          // The first entry stands for no language. Taking the language away also
                          // unticks subject 9, which leaves 1, 5 and 14.
                          form.GetExtraLanguage(0)->SetSelection(0);
                          form.ExtraLanguageChanged(0);
                          EXPECT_FALSE(form.GetAdditional(9)->GetValue());
                          // With 1 taken off as well, two subjects remain, 5 as the first and 14
                          // as the second. The third is told as 0.
                          form.GetAdditional(1)->SetValue(false);
                          form.AdditionalClicked(1);
                          EXPECT_EQ(form.GetAdditionalSubject(1), 5);
                          EXPECT_EQ(form.GetAdditionalSubject(2), 14);
                          EXPECT_EQ(form.GetAdditionalSubject(3), 0);
                          Press(form, wxEVT_BUTTON, wxID_OK);
                          // The save has given the declaration its id, and the form takes it over
                          // before it closes.
                          EXPECT_GT(form.GetDeclarationId(), 0);
                          return form.GetReturnCode();
                      }),
                  BoxStartingWith(L"Część ustna, przedmioty obowiązkowe: Nie ustalony język obcy"),
                  BoxStartingWith(L"Maksymalnie można wybrać trzy przedmioty dodatkowe"),
                  BoxStartingWith(L"Maksymalnie można wybrać trzy przedmioty dodatkowe"));

    // Opened again: the stored declaration, and its page shown after.
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilMaturaDeclaration)),
                  ExpectAnswered<TFDeklMaturalna>(
                      [&](TFDeklMaturalna& form)
                      {
                          EXPECT_GT(form.GetDeclarationId(), 0);
                          EXPECT_TRUE(form.GetAdditional(14)->GetValue());
                          // Open at once from the stored ticks, without anyone clicking a subject.
                          EXPECT_TRUE(form.GetInformaticsField(0)->IsEnabled());
                          EXPECT_EQ(form.GetInformaticsField(0)->GetValue(), L"Linux");
                          EXPECT_TRUE(form.GetWrittenForeignBox()->GetValue());
                          EXPECT_TRUE(form.GetOralLevel()->IsEnabled());
                          EXPECT_EQ(form.TickedAdditionalCount(), 2);
                          // A second save of the same declaration; the count of stored rows below
                          // must still be one.
                          Press(form, wxEVT_BUTTON, wxID_OK);
                          return form.GetReturnCode();
                      }));
    // The form closed: the pupil's declaration page in the current page.
    EXPECT_TRUE(main->GetStartPage()->ToText().Contains(L"Deklaracja maturalna"));
    EXPECT_TRUE(main->GetStartPage()->ToText().Contains(L"informatyka"));
    // The group's list of declarations.
    main->ShowGroup(group, false);
    EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupMaturaDeclarations));
    EXPECT_TRUE(main->GetStartPage()->ToText().Contains(L"Deklaracje maturalne"));
    EXPECT_TRUE(main->GetStartPage()->ToText().Contains(L"Nowak"));

    TEngineQuery query;
    // Two saves and one row: the second changed the declaration and did not add another.
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_DEKL_MATURA"), "1");
    // Asked for by the pupil, with 0 in place of the declaration's id. The result stays in this
    // query, as its change number and fields are compared with a later reading.
    ASSERT_TRUE(
        query.Execute(FormatCommand("<DEKL_MATURA_DANE ID_DEKL_MATURA=\"0\" ID_KLIENT=\"%ld\"/>", pupil)));
    EXPECT_EQ(query.GetField("PD_PRZEDMIOT1"), "5");
    EXPECT_EQ(query.GetField("PD_PRZEDMIOT2"), "14");
    EXPECT_EQ(query.GetField("PO_OBCY"), "1");

    // Saved again without turning to the written part: its page is not made,
    // what was read is stored as it stands and shown once it is turned to.
    const char* writtenFields[] = {
        "PO_POLSKI",      "PO_POLSKI_POZIOM", "PO_JEZYK_ETN_POZIOM", "PO_OBCY",
        "PO_OBCY_POZIOM", "PO_PRZEDMIOT",     "PO_PRZEDMIOT_POZIOM", "PO_J_PRZEDMIOT",
        "PD_PRZEDMIOT1",  "PD_PRZEDMIOT2",    "PD_PRZEDMIOT3",       "PD_J_ETN"};
    // The values as they stood before the next save, kept by field name.
    std::map<std::string, wxString> asRead;
    for (const char* name : writtenFields)
        asRead[name] = query.GetField(name);
    // Makes sure the two levels hold something. If they were 0 already, a save that lost them
    // would go unnoticed in the comparison.
    EXPECT_NE(asRead["PO_POLSKI_POZIOM"], "0");
    EXPECT_NE(asRead["PO_OBCY_POZIOM"], "0");
    main->ShowPupil(pupil);
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilMaturaDeclaration)),
                  ExpectAnswered<TFDeklMaturalna>(
                      [&](TFDeklMaturalna& form)
                      {
                          // The written page is built only when it is turned to, so the save has
                          // to take its values from what was read and not from controls that do
                          // not exist.
                          EXPECT_FALSE(form.IsWrittenPartMade());
                          Press(form, wxEVT_BUTTON, wxID_OK);
                          // Saving must not build the page either, or the values would come from
                          // its controls after all.
                          EXPECT_FALSE(form.IsWrittenPartMade());
                          return form.GetReturnCode();
                      }));
    TEngineQuery saved;
    ASSERT_TRUE(
        saved.Execute(FormatCommand("<DEKL_MATURA_DANE ID_DEKL_MATURA=\"0\" ID_KLIENT=\"%ld\"/>", pupil)));
    // The change number moves with each save. Without this check the equal fields below would also
    // pass if nothing had been written.
    EXPECT_NE(saved.GetField("ZMIANA_NR"), query.GetField("ZMIANA_NR")) << "saved";
    for (const char* name : writtenFields)
        EXPECT_EQ(saved.GetField(name), asRead[name]) << name;
    main->ShowPupil(pupil);
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilMaturaDeclaration)),
                  ExpectAnswered<TFDeklMaturalna>(
                      [&](TFDeklMaturalna& form)
                      {
                          // Unlike ChangeSelection, SetSelection on a notebook sends the page
                          // events, and turning to the page is what builds it.
                          form.GetNotebook()->SetSelection(1);
                          EXPECT_TRUE(form.IsWrittenPartMade());
                          // The same entries that were chosen when the declaration was first
                          // filled in, 1 and 2, so the save without the page lost neither.
                          EXPECT_EQ(form.GetWrittenPolishLevel()->GetSelection(), 1);
                          EXPECT_EQ(form.GetWrittenForeignLevel()->GetSelection(), 2);
                          EXPECT_TRUE(form.GetWrittenForeignLevel()->IsEnabled());
                          EXPECT_TRUE(form.GetWrittenForeignBox()->GetValue());
                          EXPECT_TRUE(form.GetAdditional(5)->GetValue());
                          EXPECT_TRUE(form.GetAdditional(14)->GetValue());
                          EXPECT_FALSE(form.GetAdditional(9)->IsEnabled()) << "its language taken away";
                          EXPECT_EQ(form.GetAdditionalSubject(3), 0);
                          return wxID_CANCEL;
                      }));
    // The declaration as it stands now, for the other workstation.
    ASSERT_TRUE(
        query.Execute(FormatCommand("<DEKL_MATURA_DANE ID_DEKL_MATURA=\"0\" ID_KLIENT=\"%ld\"/>", pupil)));

    // Another workstation changes the topic after the form read it: the
    // form's save is refused, the declaration read again, the typed topic listed.
    main->ShowPupil(pupil);
    wxTEST_DIALOG(
        EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilMaturaDeclaration)),
        ExpectAnswered<TFDeklMaturalna>(
            [&](TFDeklMaturalna& form)
            {
                // The stored declaration with another topic.
                std::vector<std::pair<const char*, wxString>> fields;
                // Every field but the Polish topic is copied as stored, so the other workstation's
                // save differs from the declaration in the topic alone.
                for (const char* name :
                     {"ID_KLIENT",           "STATUS",           "UO_POLSKI",         "UO_J_MN_NAROD",
                      "UO_J_OBCY",           "UO_J_OBCY_POZIOM", "UD_JEZYK1",         "UD_JEZYK2",
                      "UD_JEZYK3",           "UD_JEZYK_ETN",     "PO_POLSKI",         "PO_POLSKI_POZIOM",
                      "PO_JEZYK_ETN_POZIOM", "PO_OBCY",          "PO_OBCY_POZIOM",    "PO_PRZEDMIOT",
                      "PO_PRZEDMIOT_POZIOM", "PO_J_PRZEDMIOT",   "PD_PRZEDMIOT1",     "PD_PRZEDMIOT2",
                      "PD_PRZEDMIOT3",       "PD_J_ETN",         "PD_ZOV_SRODOWISKO", "PD_ZOV_PROGRAMY",
                      "PD_ZOV_JEZYK",        "TEMAT_ETN",        "DATA_WYPELNIENIA",  "DATA_ZLOZENIA"})
                    fields.emplace_back(name, query.GetField(name));
                fields.emplace_back("TEMAT_POLSKI", L"Temat drugiej stacji");
                // Carries the change number read just before the form was opened, so it is
                // accepted, and the number the form holds becomes out of date.
                EXPECT_TRUE(OtherWorkstation(MaturaDeclarationSaveCommand(
                    form.GetDeclarationId(), query.GetField("ZMIANA_NR"), fields)));
                form.GetPolishTopic()->SetValue(L"Mój temat");
                // The written part made after the values were taken as read lists none of its own.
                form.GetNotebook()->SetSelection(1);
                // Yes to the first box reads the declaration again. The second lists what was
                // typed here and not saved: the topic alone, since the informatics field and the
                // written part were not touched.
                wxTEST_DIALOG(
                    Press(form, wxEVT_BUTTON, wxID_OK), BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                    ExpectAnswered<wxMessageDialog>(
                        [](wxMessageDialog& box)
                        {
                            EXPECT_TRUE(box.GetMessage().Contains(L"Temat - język polski: Mój temat"))
                                << box.GetMessage();
                            EXPECT_FALSE(box.GetMessage().Contains(L"Informatyka")) << box.GetMessage();
                            EXPECT_FALSE(box.GetMessage().Contains(L"Część pisemna")) << box.GetMessage();
                            return wxID_OK;
                        }));
                // The form now shows the other workstation's topic, which also means it holds the
                // new change number.
                EXPECT_EQ(form.GetPolishTopic()->GetValue(), L"Temat drugiej stacji");
                // Typed once more on top of the fresh declaration; this time the save goes through
                // without any box.
                form.GetPolishTopic()->SetValue(L"Mój temat");
                Press(form, wxEVT_BUTTON, wxID_OK);
                return form.GetReturnCode();
            }));
    // The last save stands, so the topic typed after the second reading is the one stored.
    EXPECT_EQ(Scalar("SELECT TEMAT_POLSKI FROM SZK_DEKL_MATURA"), "Mój temat");
}
