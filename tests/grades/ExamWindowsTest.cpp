// The exam result grids on the real engine: from a group's "Wyniki
// nauczania" a matura list is made from the register, typed, given a
// pupil's additional data, saved and opened again; a vocational list keeps
// its results through a reordered subject list and the results of a pupil
// who left the class; the pupil's "Historia wyników nauczania" shows the
// matura list read-only and prints a certificate from a semester list; a
// stored list prints from the grade lists; the matura's subject and language
// columns are as wide as their longest names.
#include "controls/TFXmlWybor.h"
#include "controls/WindowFit.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/DllCom.h"
#include "core/GradeCodes.h"
#include "core/PrintoutViewerHook.h"
#include "core/SharedHelpers.h"
#include "core/SubjectListKinds.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "forms/TPStudent.h"
#include "grades/exams/TFEgzZawodGrupa.h"
#include "grades/exams/TFHistWynikiNauczania.h"
#include "grades/exams/TFMaturaDod.h"
#include "grades/exams/TFMaturaGrupa.h"
#include "grades/exams/THistWynNauczniaTB.h"
#include "grades/gradelists/TFOcenyLista.h"
#include "grades/gradelists/TFOcenySwiadectwo.h"
#include "grades/grid/wxGrid1.h"
#include "grades/maturadecl/MaturaListCommands.h"
#include "shell/TFPrint.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/GridTyping.h"
#include "tests/support/GroupOfTwoPupils.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PrintoutViewers.h"
#include "tests/support/PupilThroughForm.h"
#include "tests/support/RealEngine.h"
#include "tests/support/RegisterListCounter.h"
#include "tests/support/ShippedTemplates.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include "tests/support/WindowEvents.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stopwatch.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

using namespace szk;
using namespace szk::test;

namespace
{
namespace SZK_LOCAL
{
// Runs the exam result windows on a real engine, from the side tree through the grade lists and
// the pupil's history, or by making a grid window directly. The fixture writes a group of two
// pupils with a class register and four subjects, and its Write methods add the lists a test needs
// before it opens a window. Modal windows are answered by handlers given in the order in which
// they open, often one inside another. Select points a grid at a cell, and Stored reads a result
// from a window's working table or from rows fetched from the engine, so a test can compare the
// shown text with the stored code.
void Select(wxGrid1* grid, int row, int column)
{
    wxGridEvent selected(grid->GetId(), wxEVT_GRID_SELECT_CELL, grid, row, column);
    grid->ProcessWindowEvent(selected);
}

// The working table's stored value of a pupil's code; "<none>" without a record.
wxString Stored(TEngineRecordset& table, long pupil, long code)
{
    // The starting text marks a pupil with no record under the code. It differs from an empty
    // text, which means that a record exists and its result was emptied.
    wxString value = "<none>";
    // Reads the table to its end, so the last matching record counts if there are several. The
    // table's current record is moved by this, and the table is left at its end.
    for (table.First(); !table.Eof(); table.Next())
        if (table.GetField("ID_KLIENT") == wxString::Format("%ld", pupil) &&
            table.GetField("ID_PRZEDMIOT") == wxString::Format("%ld", code))
            value = table.GetField("OCENA");
    return value;
}
} // namespace SZK_LOCAL

// Adds a register and subjects to the base class's group and two pupils. In subjects, indexes 0
// and 1 are Fizyka and Biologia, 2 and 3 are angielski and niemiecki; the tests use these
// positions.
class ExamWindowsTest : public GroupOfTwoPupils
{
protected:
    void SetUp() override
    {
        GroupOfTwoPupils::SetUp();
        // A skip or a fatal failure inside the base method ends only that method, so it has to be
        // looked for here before going on. The same is done after SetUpGroup.
        if (IsSkipped() || HasFatalFailure())
            return;
        SetUpGroup("3T");
        if (HasFatalFailure())
            return;
        // Called while registerList is still 0, so it creates the register. Once the id has been
        // read below, a later call edits that same register.
        WriteRegister(true);
        TEngineQuery query;
        ASSERT_TRUE(
            query.GetId(FormatCommand("<KL_LISTA TYP_AKCJI=\"ID\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\" "
                                      "TYP=\"1\" STATUS=\"1\"/>",
                                      group, period),
                        registerList));
        ASSERT_GT(registerList, 0);
        // The languages sit below a node of the subject tree, as a school keeps them.
        const long languages = NewSubject(L"Języki obce");
        ASSERT_GT(languages, 0);
        for (const wchar_t* name : {L"Fizyka", L"Biologia", L"angielski", L"niemiecki"})
        {
            // The size is taken before the new id is added: at 0 and 1 the subject goes to the top
            // of the tree, at 2 and 3 below the languages node.
            subjects.push_back(NewSubject(name, subjects.size() < 2 ? 0L : languages));
            ASSERT_GT(subjects.back(), 0);
        }
    }

    // The class register as the register windows save it: both pupils, or
    // the first alone after the second left.
    void WriteRegister(bool both)
    {
        // The first pupil is written in both cases. Leaving out the second line is what takes the
        // second pupil off the register.
        wxString persons = FormatCommand("<KLIENT ID_KLIENT=\"%ld\" STATUS=\"1\" POZYCJA=\"1\"/>", first);
        if (both)
            persons += FormatCommand("<KLIENT ID_KLIENT=\"%ld\" STATUS=\"1\" POZYCJA=\"2\"/>", second);
        // With no id yet a new list is written. Otherwise the command names the existing list and
        // carries its change counter, which is read at the moment of the call.
        const wxString head =
            registerList == 0
                ? FormatCommand("<KL_LISTA_NOWA ID_OKRES=\"%ld\" ID_KATEGORIA=\"%ld\" TYP=\"1\" STATUS=\"1\" "
                                "OPIS=\"3T\"/>",
                                period, group)
                : FormatCommand(
                      "<KL_LISTA_EDYTUJ ID_KL_LISTA=\"%ld\" ID_OKRES=\"%ld\" ID_KATEGORIA=\"%ld\" TYP=\"1\" "
                      "STATUS=\"1\" OPIS=\"3T\" ZMIANA_NR=\"%s\"/>",
                      registerList, period, group, ListCounter(registerList));
        TEngineQuery query;
        ASSERT_TRUE(
            query.ExecuteWrite("<KL_LISTA TYP_AKCJI=\"ZAPIS\">" + head + persons + "</KL_LISTA>", false))
            << query.GetDescription();
    }

    // The school's matura lists as "Przedmioty do wyboru na maturze" saves them.
    void WriteMaturaLists()
    {
        // The subjects and the languages are two lists saved by one command. A matura grid can't
        // be made for a group without them: SetGroupPeriod then returns false, as the test of the
        // opener shows.
        TEngineQuery query;
        ASSERT_TRUE(query.ExecuteWrite(
            MaturaListsSaveCommand(
                MaturaListSavePart(SubjectListMatura, 0, "", {subjects[0], subjects[1]}),
                MaturaListSavePart(SubjectListLanguages, 0, "", {subjects[2], subjects[3]})),
            false))
            << query.GetDescription();
    }

    // A semester grade list of the first pupil, as the grade sheet saves it.
    void WriteSemesterList()
    {
        // The new list refers to the class register by its id in NADRZEDNA and holds one grade, a
        // 5 in Fizyka. It gives the history tests a kind of list from which a certificate can be
        // printed.
        TEngineQuery query;
        ASSERT_TRUE(query.ExecuteWrite(
            FormatCommand(
                "<OCENA_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA TYP_AKCJI=\"ZAPIS\">\n<KL_LISTA_NOWA TYP=\"2\" "
                "ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\" NADRZEDNA=\"%ld\" ID_ZAWOD=\"0\"/>\n<KLIENT "
                "ID_KLIENT=\"%ld\" "
                "POZYCJA=\"1\" NAZWISKO=\"Adamska\" IMIE=\"Ola\" "
                "STATUS=\"1\"/>\n</KL_LISTA>\n<OCENA_LISTA_NOWA "
                "ID_KLIENT=\"%ld\" ID_OKRES=\"%ld\" TYP=\"1\" STATUS=\"1\"/>\n<OCENA ID_PRZEDMIOT=\"%ld\" "
                "PRZEDM_TYP=\"1\" OCENA=\"5\" TYP_OCENY=\"1\"/>\n</OCENA_LISTA>",
                group, period, registerList, first, first, period, subjects[0]),
            false))
            << query.GetDescription();
    }

    // The group's subject list with subjects for the exam analysis.
    void WriteGroupSubjects(const std::vector<long>& ids)
    {
        // The vocational grid takes its columns from this list. Without it SetGroupPeriod refuses
        // to make the grid.
        SaveSubjectList(ids, "TYP_ZAJEC=\"1\" TYP_OCENY=\"1\" ANALIZA_EGZ_ZAWOD=\"1\" ZAL_OCENA=\"1\" "
                             "EGZAMIN_OCENA=\"1\" LICZBA=\"2\"");
    }

    // Zero means that no register has been written, and WriteRegister chooses between creating and
    // editing by it.
    long registerList = 0;
};
} // namespace

// Before the matura's subjects are chosen a new matura list says so and
// where they are chosen.
TEST_F(ExamWindowsTest, MaturaListWithoutItsSubjectsSaysWhereTheyAreChosen)
{
    main->ShowGroup(group, false);
    // The handlers stand in the order the windows open. The register chooser and the error box
    // appear inside AddList, while the handler of the grade lists is still running.
    wxTEST_DIALOG(
        EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupGradeListsCurrent)),
        ExpectAnswered<TFOcenyLista>(
            [&](TFOcenyLista& window)
            {
                auto* chooser = wxDynamicCast(window.FindWindow(TFOcenyLista::TypeChooserId), wxComboBoxId);
                chooser->SelectId(kGradeListMatura);
                // The kind is set from code, so the event that a user's choice would send is sent
                // separately for the window to react to it.
                wxCommandEvent chosen(wxEVT_COMBOBOX, TFOcenyLista::TypeChooserId);
                chooser->ProcessWindowEvent(chosen);
                window.AddList();
                // Checked after AddList has returned, so the refused matura list must have left no
                // row behind.
                EXPECT_EQ(window.GetList()->GetItemCount(), 0);
                return wxID_CANCEL;
            }),
        ExpectAnswered<TFXmlWybor>(
            [](TFXmlWybor& chooser)
            {
                // Chooses the class register the new list should be made from. The error is
                // expected only after this choice.
                chooser.GetList()->SelectRow(0);
                return wxID_OK;
            }),
        ExpectBox(L"Lista przedmiotów do wyboru na maturze nie jest zdefiniowana.\nDefiniuje się ją w "
                  L"menu Ustawienia → Przedmioty do wyboru na maturze.",
                  L"Błąd"));
}

// A list that cannot be made says so over the window it was asked from,
// not over the grid never shown (the box went over the main window, which
// then rose over the grade lists).
TEST_F(ExamWindowsTest, AListThatCannotBeMadeSaysSoOverItsOpener)
{
    wxDialog opener(main, wxID_ANY, L"Wyniki nauczania");
    // The opener is really shown and its events are handled first, so it is a visible window that
    // a message can belong to.
    opener.Show();
    wxYield();
    // Makes the handler for either grid. The message is captured by value because the handler runs
    // after this lambda has returned, when its parameter is gone; the opener lives through the
    // whole test and is captured by reference.
    const auto overOpener = [&opener](const wxString& message)
    {
        return ExpectAnswered<wxMessageDialog>(
            [&opener, message](wxMessageDialog& box)
            {
                // Compares the first line alone, since the matura message has a second line that
                // says where the lists are defined.
                EXPECT_EQ(box.GetMessage().BeforeFirst('\n'), message);
                EXPECT_EQ(box.GetParent(), &opener);
                return wxID_OK;
            });
    };
    {
        // The grid is made with the opener as its parent and is not shown. SetGroupPeriod itself
        // must report the failure, and its false tells the caller not to open the window.
        TFMaturaGrupa grid(&opener);
        wxTEST_DIALOG(EXPECT_FALSE(grid.SetGroupPeriod(registerList, group, period)),
                      overOpener(L"Lista przedmiotów do wyboru na maturze nie jest zdefiniowana."));
    }
    {
        TFEgzZawodGrupa grid(&opener);
        wxTEST_DIALOG(EXPECT_FALSE(grid.SetGroupPeriod(registerList, group, period)),
                      overOpener(L"Lista przedmiotów nauczania dla grupy nie jest zdefiniowana"));
    }
    opener.Hide();
}

TEST_F(ExamWindowsTest, MaturaNameColumnsAreAsWideAsTheirLongestName)
{
    // Long names, as the subject tree's "Dodaj" stores them.
    TEngineQuery query;
    // The names are made longer than the ones from the fixture, so a column fitted to the short
    // names would cut them.
    long subject = 0, language = 0;
    ASSERT_TRUE(
        query.SetId(FormatCommand("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"%s\" PRZESTRZEN=\"PRZEDMIOT\"/>",
                                  L"Wiedza o społeczeństwie"),
                    subject));
    ASSERT_TRUE(
        query.SetId(FormatCommand("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"%s\" PRZESTRZEN=\"PRZEDMIOT\"/>",
                                  L"Język angielski zawodowy"),
                    language));
    // Each list has a short name first and the long one second, so the width can't be right by
    // measuring the first entry alone.
    ASSERT_TRUE(query.ExecuteWrite(
        MaturaListsSaveCommand(MaturaListSavePart(SubjectListMatura, 0, "", {subjects[0], subject}),
                               MaturaListSavePart(SubjectListLanguages, 0, "", {subjects[2], language})),
        false))
        << query.GetDescription();
    main->ShowGroup(group, false);
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupGradeListsCurrent)),
                  ExpectAnswered<TFOcenyLista>(
                      [&](TFOcenyLista& window)
                      {
                          auto* chooser =
                              wxDynamicCast(window.FindWindow(TFOcenyLista::TypeChooserId), wxComboBoxId);
                          chooser->SelectId(kGradeListMatura);
                          wxCommandEvent chosen(wxEVT_COMBOBOX, TFOcenyLista::TypeChooserId);
                          chooser->ProcessWindowEvent(chosen);
                          window.AddList();
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFXmlWybor>(
                      [](TFXmlWybor& chooser)
                      {
                          chooser.GetList()->SelectRow(0);
                          return wxID_OK;
                      }),
                  ExpectAnswered<TFMaturaGrupa>(
                      [&](TFMaturaGrupa& grid)
                      {
                          wxGrid1* cells = grid.GetGrid();
                          // The names are measured in the font the cells are drawn with, which may
                          // differ from the window's own font.
                          const wxFont font = cells->GetDefaultCellFont();
                          // "język obcy" and "wybrany przedmiot" (80 and 150 pixels at first).
                          for (const auto& [column, name] : {std::pair{9, L"Język angielski zawodowy"},
                                                             std::pair{25, L"Wiedza o społeczeństwie"}})
                          {
                              // Typing the full name and reading it back shows that the column
                              // accepts the entry as one of its choices, before its width is
                              // checked.
                              TypeIntoCell(cells, 0, column, name);
                              EXPECT_EQ(cells->GetCellValue(0, column), name);
                              int width = 0;
                              cells->GetTextExtent(name, &width, nullptr, nullptr, nullptr, &font);
                              // The column must be wider than the text and not just equal to it,
                              // which leaves some room beside the name.
                              EXPECT_GT(cells->GetColSize(column), width) << cells->GetColLabelValue(column);
                          }
                          return wxID_CANCEL;
                      }));
}

TEST_F(ExamWindowsTest, MaturaListFromTheGroupIsTypedSavedAndOpenedAgain)
{
    WriteMaturaLists();
    main->ShowGroup(group, false);
    // Used for both openings of the grade lists, as the window is made anew each time and must be
    // told again to show matura lists.
    const auto chooseMatura = [](TFOcenyLista& window)
    {
        auto* chooser = wxDynamicCast(window.FindWindow(TFOcenyLista::TypeChooserId), wxComboBoxId);
        chooser->SelectId(kGradeListMatura);
        wxCommandEvent chosen(wxEVT_COMBOBOX, TFOcenyLista::TypeChooserId);
        chooser->ProcessWindowEvent(chosen);
    };
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupGradeListsCurrent)),
                  ExpectAnswered<TFOcenyLista>(
                      [&](TFOcenyLista& window)
                      {
                          chooseMatura(window);
                          window.AddList();
                          // AddList returns after the grid it opened has been saved and closed, so
                          // the new list is already expected in the window.
                          EXPECT_EQ(window.GetList()->GetItemCount(), 1);
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFXmlWybor>(
                      [](TFXmlWybor& chooser)
                      {
                          chooser.GetList()->SelectRow(0);
                          return wxID_OK;
                      }),
                  ExpectAnswered<TFMaturaGrupa>(
                      [&](TFMaturaGrupa& grid)
                      {
                          EXPECT_EQ(grid.GetTitle(), L"Wyniki egzaminu maturalnego");
                          wxGrid1* cells = grid.GetGrid();
                          EXPECT_EQ(cells->GetNumberCols(), 35);
                          EXPECT_EQ(cells->GetNumberRows(), 2);
                          EXPECT_EQ(cells->GetRowLabelValue(1), L"2. Zieliński Jan");
                          EXPECT_EQ(cells->GetColLabelValue(9), L"język obcy");
                          // The typed cells cover different kinds of column: yes or no, a
                          // percentage, a special grade, a language, a subject and a semester
                          // grade. The second pupil gets one value, so that a mix-up of rows would
                          // show.
                          TypeIntoCell(cells, 0, 0, "T");
                          TypeIntoCell(cells, 0, 2, "75,5");
                          TypeIntoCell(cells, 0, 3, "X");
                          TypeIntoCell(cells, 0, 9, "niemiecki");
                          TypeIntoCell(cells, 0, 25, "Biologia");
                          TypeIntoCell(cells, 1, 14, "NK");
                          // Tool 3 for the first pupil.
                          SZK_LOCAL::Select(cells, 0, 1);
                          grid.OpenAdditionalData();
                          // OK is sent as the button would send it, and the window's own return
                          // code is passed on, so a refused save isn't reported as success.
                          SendCommandEvent(grid, wxEVT_BUTTON, wxID_OK);
                          return grid.GetReturnCode();
                      }),
                  ExpectAnswered<TFMaturaDod>(
                      [](TFMaturaDod& terms)
                      {
                          // No data yet: May for every part.
                          EXPECT_TRUE(terms.HadNoData());
                          EXPECT_TRUE(terms.GetBox(0, 0)->GetValue());
                          EXPECT_FALSE(terms.GetBox(0, 1)->GetValue());
                          // Moves the first part from its first term to its third and leaves the
                          // other parts at their default. The codes follow 101 + 3 * part + term,
                          // so this must end as 0 under 101 and 1 under 103.
                          terms.GetBox(0, 0)->SetValue(false);
                          terms.GetBox(0, 2)->SetValue(true);
                          SendCommandEvent(terms, wxEVT_BUTTON, wxID_OK);
                          return terms.GetReturnCode();
                      }),
                  BoxStartingWith(L"Dane zostały zapisane"));

    // Opened again from the list: the values, the stored codes and the terms.
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupGradeListsCurrent)),
                  ExpectAnswered<TFOcenyLista>(
                      [&](TFOcenyLista& window)
                      {
                          // From here the list is read from the engine: the first grid is gone,
                          // and EditList opens a new one for the chosen row.
                          chooseMatura(window);
                          window.GetList()->SelectRow(0);
                          window.EditList();
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFMaturaGrupa>(
                      [&](TFMaturaGrupa& grid)
                      {
                          wxGrid1* cells = grid.GetGrid();
                          EXPECT_EQ(cells->GetCellValue(0, 0), "T");
                          // Typed as 75,5 and shown after loading with a point and two decimals.
                          EXPECT_EQ(cells->GetCellValue(0, 2), "75.50");
                          EXPECT_EQ(cells->GetCellValue(0, 3), "X");
                          EXPECT_EQ(cells->GetCellValue(0, 9), "niemiecki");
                          EXPECT_EQ(cells->GetCellValue(0, 25), "Biologia");
                          EXPECT_EQ(cells->GetCellValue(1, 14), "NK");
                          // Column 3 has code 4, and its X is kept as 100. The language column has
                          // code 35 and keeps the id of niemiecki, not its name.
                          EXPECT_EQ(SZK_LOCAL::Stored(grid.GetGradeTable(), first, 4), "100");
                          EXPECT_EQ(SZK_LOCAL::Stored(grid.GetGradeTable(), first, 35),
                                    wxString::Format("%ld", subjects[3]));
                          EXPECT_EQ(SZK_LOCAL::Stored(grid.GetGradeTable(), first, 101), "0");
                          EXPECT_EQ(SZK_LOCAL::Stored(grid.GetGradeTable(), first, 103), "1");
                          // Code 104 is the first term of the second part. Nobody touched its box,
                          // so this shows that the defaults are stored too, and the 0 under 112
                          // shows the same for a box left empty.
                          EXPECT_EQ(SZK_LOCAL::Stored(grid.GetGradeTable(), first, 104), "1");
                          EXPECT_EQ(SZK_LOCAL::Stored(grid.GetGradeTable(), first, 112), "0");
                          // Additional data were opened for the first pupil only, so the second
                          // has no record of terms, not even a 0.
                          EXPECT_EQ(SZK_LOCAL::Stored(grid.GetGradeTable(), second, 101), "<none>");
                          // Additional data kept: June ticked now, and every term stored.
                          SZK_LOCAL::Select(cells, 0, 0);
                          grid.OpenAdditionalData();
                          // Cancel in an editable grid asks whether to stop editing. The last
                          // expectation in this list answers yes.
                          SendCommandEvent(grid, wxEVT_BUTTON, wxID_CANCEL);
                          return grid.GetReturnCode();
                      }),
                  ExpectAnswered<TFMaturaDod>(
                      [](TFMaturaDod& terms)
                      {
                          // The form now finds stored terms, so it must show these and not the
                          // default of the first opening.
                          EXPECT_FALSE(terms.HadNoData());
                          EXPECT_FALSE(terms.GetBox(0, 0)->GetValue());
                          EXPECT_TRUE(terms.GetBox(0, 2)->GetValue());
                          return wxID_CANCEL;
                      }),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe(L"Czy chcesz zakończyć edycję?"));

    // The pupil's history lists the matura list and shows it read-only;
    // "Wydruk świadectwa" follows each row as it is clicked.
    WriteSemesterList();
    main->ShowPupil(first);
    wxTEST_DIALOG(
        EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilLearningResultsHistory)),
        ExpectAnswered<TFHistWynikiNauczania>(
            [](TFHistWynikiNauczania& history)
            {
                wxXmlListCtrl* list = history.GetList();
                EXPECT_EQ(list->GetItemCount(), 2);
                // A fatal assertion can't be used in a handler that returns a value, so the
                // handler leaves by itself when the two rows it reads below are not there.
                if (list->GetItemCount() != 2)
                    return wxID_CANCEL;
                // The order of the two lists isn't assumed. The matura is found by its name, and 1
                // - matura is then the other row.
                const long matura = list->GetCellText(0, 2) == L"Matura" ? 0 : 1;
                EXPECT_EQ(list->GetCellText(matura, 2), L"Matura");
                EXPECT_EQ(list->GetCellText(1 - matura, 2), L"Oceny semestralne");
                // Changes the row's state in the list control itself, which makes the control send
                // its selection event to the window.
                const auto click = [list](long row)
                { list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED); };
                // Matura, semester, matura: the tool must go off, on and off again, so both
                // directions of the change are seen.
                click(matura);
                EXPECT_FALSE(history.GetToolbar()->GetToolEnabled(THistWynNauczniaTB::PrintCertificate));
                click(1 - matura);
                EXPECT_TRUE(history.GetToolbar()->GetToolEnabled(THistWynNauczniaTB::PrintCertificate));
                click(matura);
                EXPECT_FALSE(history.GetToolbar()->GetToolEnabled(THistWynNauczniaTB::PrintCertificate));
                // Opens the row clicked last, the matura list, which the next handler expects.
                history.View();
                return wxID_CANCEL;
            }),
        ExpectAnswered<TFMaturaGrupa>(
            [](TFMaturaGrupa& grid)
            {
                // The group's list has two pupils, but the view opened from a pupil's history
                // shows that pupil's row alone.
                EXPECT_EQ(grid.GetGrid()->GetNumberRows(), 1);
                EXPECT_EQ(grid.GetGrid()->GetCellValue(0, 9), "niemiecki");
                EXPECT_FALSE(grid.GetOkButton()->IsShown());
                EXPECT_EQ(grid.GetCancelButton()->GetLabel(), "Zamknij");
                SendCommandEvent(grid, wxEVT_BUTTON, wxID_CANCEL);
                return grid.GetReturnCode();
            }));
}

TEST_F(ExamWindowsTest, VocationalResultsFollowTheirSubjectAndOutliveAPupilWhoLeft)
{
    WriteGroupSubjects({subjects[0], subjects[1]});
    // Declared outside the block because the later windows open the list by this id after the
    // first one is gone.
    long stored = 0;
    {
        TFEgzZawodGrupa grid(main);
        ASSERT_TRUE(grid.SetGroupPeriod(registerList, group, period));
        wxGrid1* cells = grid.GetGrid();
        // Two subjects in four blocks and five fixed columns make 13. Column 0 has code 45,
        // columns 1 and 2 codes 1 and 2, columns 3 and 4 codes 11 and 12, and column 9 has code
        // 41.
        ASSERT_EQ(cells->GetNumberCols(), 13);
        EXPECT_EQ(cells->GetColLabelValue(1), L"sem.I\nFizyka");
        EXPECT_EQ(cells->GetColLabelValue(2), L"sem.I\nBiologia");
        TypeIntoCell(cells, 0, 1, "5"); // Fizyka
        TypeIntoCell(cells, 0, 2, "3"); // Biologia
        TypeIntoCell(cells, 1, 1, "4");
        // The first column after the subject blocks, code 41. It isn't tied to a subject, so a
        // change of their order must not move it.
        TypeIntoCell(cells, 1, 9, "2");
        ASSERT_TRUE(grid.Save());
        TEngineQuery query;
        // Asks for the vocational list that belongs to the register. This gives the id of what
        // Save has just written.
        ASSERT_TRUE(
            query.GetId(FormatCommand("<OCENA_LISTA TYP_AKCJI=\"UNIKALNOSC\" ID_KL_LISTA=\"%ld\" TYP=\"4\" "
                                      "ID_ZAWOD=\"0\"/>",
                                      registerList),
                        stored));
        ASSERT_GT(stored, 0);
    }
    // A stored X and NK come back as they were saved.
    {
        TFEgzZawodGrupa grid(main);
        ASSERT_TRUE(grid.SetRegisterList(stored));
        // Column 3 is the first subject in the second block, code 11, which is Fizyka at this
        // time. The X has to travel with it later.
        TypeIntoCell(grid.GetGrid(), 0, 3, "X");
        TypeIntoCell(grid.GetGrid(), 1, 3, "NK");
        ASSERT_TRUE(grid.Save());
    }
    // The group's list changes order (as its window swaps two subjects);
    // the second pupil leaves the class.
    TEngineQuery query;
    long groupList = 0;
    ASSERT_TRUE(query.GetId(
        FormatCommand("<GRUPA TYP_AKCJI=\"ID_LISTA_PRZEDMIOTOW\" ID_KATEGORIA=\"%ld\"/>", group), groupList));
    TEngineQuery header;
    // The swap below must carry the list's change number, so the header is read just before it.
    ASSERT_TRUE(header.Execute(
        FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"%ld\"/>", groupList)));
    ASSERT_TRUE(query.ExecuteWrite(
        FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\" ID_PRZEDM_LISTA=\"%ld\" ZMIANA_NR=\"%s\">"
                      "<ZMIEN_KOLEJNOSC ID_PRZEDMIOT1=\"%ld\" ID_PRZEDMIOT2=\"%ld\"/></PRZEDM_LISTA>",
                      groupList, header.GetField("ZMIANA_NR"), subjects[0], subjects[1])));
    WriteRegister(false);
    TFEgzZawodGrupa grid(main);
    // Opened after the order and the register have changed, yet the list still shows both pupils
    // and the results as stored. The changes come in only through the two reloads below.
    ASSERT_TRUE(grid.SetRegisterList(stored));
    wxGrid1* cells = grid.GetGrid();
    EXPECT_EQ(cells->GetCellValue(0, 3), "X");
    EXPECT_EQ(cells->GetCellValue(1, 3), "NK");
    // The columns are built again from the group's present list and the results go with their
    // subjects: the 5 of Fizyka moves from column 1 to 2, and the 3 of Biologia from 2 to 1.
    ASSERT_TRUE(grid.ReloadSubjects());
    EXPECT_EQ(cells->GetColLabelValue(1), L"sem.I\nBiologia");
    EXPECT_EQ(cells->GetCellValue(0, 1), "3");
    EXPECT_EQ(cells->GetCellValue(0, 2), "5");
    // Takes the pupils from the register again, which leaves the first pupil's row alone. The
    // values there must not shift.
    ASSERT_TRUE(grid.ReloadPupils());
    ASSERT_EQ(cells->GetNumberRows(), 1);
    EXPECT_EQ(cells->GetCellValue(0, 2), "5");

    // While writes are off the refusal alone is shown.
    WritesAllowed = false;
    wxTEST_DIALOG(EXPECT_FALSE(grid.Save()), BoxStartingWith(L"Zapis do bazy danych nie jest możliwy"));
    // The flag is global, so it is set back at once. The next Save needs it, and so would whatever
    // runs afterwards.
    WritesAllowed = true;
    ASSERT_TRUE(grid.Save());

    // The rows are read straight from the engine, because the second pupil no longer has a row in
    // the grid.
    ASSERT_TRUE(
        query.Execute(FormatCommand("<OCENA_LISTA TYP_AKCJI=\"OCENY\" ID_KL_LISTA=\"%ld\"/>", stored)));
    TEngineRecordset grades;
    grades.AttachQuery(query);
    // Biologia is first now: code 1 holds its 3, code 2 the 5 of Fizyka and
    // code 12 its X; the pupil who left keeps his results as they were stored.
    EXPECT_EQ(SZK_LOCAL::Stored(grades, first, 1), "3");
    EXPECT_EQ(SZK_LOCAL::Stored(grades, first, 2), "5");
    // The X was saved under code 11 while Fizyka was first. With Fizyka in second place it belongs
    // to 12, and code 11 has no record, as Biologia had no result in that block.
    EXPECT_EQ(SZK_LOCAL::Stored(grades, first, 12), "100");
    EXPECT_EQ(SZK_LOCAL::Stored(grades, first, 11), "<none>");
    // The second pupil had no row when the list was saved, so these codes are still those of the
    // old order: 1 and 11 belong to Fizyka there.
    EXPECT_EQ(SZK_LOCAL::Stored(grades, second, 1), "4");
    EXPECT_EQ(SZK_LOCAL::Stored(grades, second, 11), "101");
    EXPECT_EQ(SZK_LOCAL::Stored(grades, second, 41), "2");
    // The stored list's subject copy follows the group's new order.
    TFEgzZawodGrupa again(main);
    // A new window, opened without a reload, so the new order can come only from what was saved
    // with the list.
    ASSERT_TRUE(again.SetRegisterList(stored));
    EXPECT_EQ(again.GetGrid()->GetColLabelValue(1), L"sem.I\nBiologia");
    EXPECT_EQ(again.GetGrid()->GetCellValue(0, 1), "3");
}

// Shown as the program shows it, each grid opens at its size and scrolls
// to its last column (before, the grid took the width of all its columns
// and the last ones lay beyond the window's edge); columns built again by
// the subjects' refresh keep their captions whole.
TEST_F(ExamWindowsTest, GridsOpenAtTheirSizeAndScrollToTheirLastColumn)
{
    WriteMaturaLists();
    const long longName = NewSubject(L"Geografia fizyczna i ekonomiczna");
    ASSERT_GT(longName, 0);
    // The long name is the second subject, which gives it a column in each of the four blocks.
    WriteGroupSubjects({subjects[0], longName});
    TempConfigStore store;
    store.Open();
    // Applies to windows shown from here on and is taken away by RemoveWindowFit at the end, so
    // both calls belong together.
    InstallWindowFit();
    // Takes the common base type, so the matura and the vocational window go through the same
    // checks.
    const auto check = [](TFEgzaminGrupa& window)
    {
        window.Show();
        // Sizes settle through events after Show, so the loop handles them several times with
        // short pauses before measuring.
        for (int i = 0; i < 10; ++i)
        {
            wxYield();
            wxMilliSleep(5);
        }
        wxGrid1* cells = window.GetGrid();
        EXPECT_GE(window.GetSize().x, 800);
        EXPECT_GE(window.GetSize().y, 600);
        // GetScreenRect gives screen coordinates, so the client area is turned into the same ones
        // before the two are compared.
        const wxRect client(window.ClientToScreen(wxPoint(0, 0)), window.GetClientSize());
        EXPECT_TRUE(client.Contains(cells->GetScreenRect())) << window.GetTitle();
        EXPECT_TRUE(client.Contains(window.GetOkButton()->GetScreenRect())) << window.GetTitle();
        const int last = cells->GetNumberCols() - 1;
        cells->SetGridCursor(0, last);
        // Scrolls to the last column; the check below passes true, which asks for the whole cell
        // to be visible and not just part of it.
        cells->MakeCellVisible(0, last);
        EXPECT_TRUE(cells->IsVisible(0, last, true)) << window.GetTitle();
        window.Hide();
    };
    {
        TFMaturaGrupa matura(main);
        ASSERT_TRUE(matura.SetGroupPeriod(registerList, group, period));
        check(matura);
    }
    {
        TFEgzZawodGrupa vocational(main);
        ASSERT_TRUE(vocational.SetGroupPeriod(registerList, group, period));
        check(vocational);
        // The subjects refreshed in the shown window: a long name's
        // captions are not cut.
        ASSERT_TRUE(vocational.ReloadSubjects());
        wxGrid1* cells = vocational.GetGrid();
        const wxFont font = cells->GetLabelFont();
        int width = 0;
        // Measured in the font of the column labels, as the captions are drawn in that font and
        // not in the one of the cells.
        cells->GetTextExtent(L"Geografia fizyczna i ekonomiczna", &width, nullptr, nullptr, nullptr, &font);
        // With two subjects these are the second subject's columns in the four blocks. Their
        // captions have the semester in the first line and the name in the second, so the name is
        // compared after the line break.
        for (int column : {2, 4, 6, 8})
        {
            EXPECT_EQ(cells->GetColLabelValue(column).AfterFirst('\n'), L"Geografia fizyczna i ekonomiczna");
            EXPECT_GT(cells->GetColSize(column), width) << column;
        }
    }
    RemoveWindowFit();
}

// A whole-number result typed and then emptied in its editor leaves the
// cell and the stored result empty (the editor wrote 0, a result no one
// typed); a text that is no number is not taken.
TEST_F(ExamWindowsTest, WholeNumberEmptiedInItsEditorIsNoResult)
{
    WriteMaturaLists();
    TFMaturaGrupa grid(main);
    ASSERT_TRUE(grid.SetGroupPeriod(registerList, group, period));
    // The keys below go through the real input of the display and reach the window in front, so it
    // is shown and raised first.
    grid.Show();
    grid.Raise();
    // Lets the program handle its events for at least the given time. The body runs once even for
    // 0, and the short sleep keeps the wait from using the processor fully.
    const auto pump = [](int ms)
    {
        wxStopWatch watch;
        do
        {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        } while (watch.Time() < ms);
    };
    // Waits up to two seconds for the window to become active. Without focus the simulated keys
    // would go elsewhere, so the test is skipped then and not failed.
    for (wxStopWatch watch; !grid.IsActive() && watch.Time() < 2000;)
        pump(20);
    if (!grid.IsActive())
        GTEST_SKIP() << "no input focus on this display";
    wxGrid1* cells = grid.GetGrid();
    // "j.polski ustny" of both pupils.
    EXPECT_EQ(TypeKeysIntoCell(cells, 0, 1, "45"), "45");
    EXPECT_EQ(TypeKeysIntoCell(cells, 1, 1, "12"), "12");
    // The letter is not accepted, and the 12 entered before stays in the cell.
    EXPECT_EQ(TypeKeysIntoCell(cells, 1, 1, "x"), "12");
    // Column 1 has code 2, so this reads the value just typed from the working table.
    EXPECT_EQ(SZK_LOCAL::Stored(grid.GetGradeTable(), first, 2), "45");
    // Opened (F2), its text taken away, Enter.
    cells->SetGridCursor(0, 1);
    // Opens the editor on the 45 already there. One Backspace is enough to empty it because the
    // editor opens with its text selected.
    cells->EnableCellEditControl();
    pump(200);
    wxUIActionSimulator keys;
    keys.Char(WXK_BACK);
    pump(100);
    keys.Char(WXK_RETURN);
    pump(200);
    EXPECT_EQ(cells->GetCellValue(0, 1), "");
    // The record stays and holds an empty text. A 0 here would count as a result, and no record at
    // all would give the marker text of Stored.
    EXPECT_EQ(SZK_LOCAL::Stored(grid.GetGradeTable(), first, 2), "");
    EXPECT_EQ(SZK_LOCAL::Stored(grid.GetGradeTable(), second, 2), "12");
    grid.Hide();
}

TEST_F(ExamWindowsTest, StoredListPrintsFromTheGradeListsAndStaysOpen)
{
    WriteMaturaLists();
    {
        TFMaturaGrupa grid(main);
        ASSERT_TRUE(grid.SetGroupPeriod(registerList, group, period));
        // The values are set through the window's own TypeCell, as this grid is filled and saved
        // without being shown.
        grid.TypeCell(1, 25, "Fizyka");
        grid.TypeCell(1, 2, "12.5");
        ASSERT_TRUE(grid.Save());
    }
    // Stays in force to the end of the test, so the print made below opens in a print window that
    // the handler can read.
    test::ScopedPrintoutViewers viewers;
    // Filled by the print window's handler and examined after the windows have closed.
    wxString printed;
    main->ShowGroup(group, false);
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupGradeListsCurrent)),
                  ExpectAnswered<TFOcenyLista>(
                      [&](TFOcenyLista& window)
                      {
                          auto* chooser =
                              wxDynamicCast(window.FindWindow(TFOcenyLista::TypeChooserId), wxComboBoxId);
                          chooser->SelectId(kGradeListMatura);
                          wxCommandEvent chosen(wxEVT_COMBOBOX, TFOcenyLista::TypeChooserId);
                          chooser->ProcessWindowEvent(chosen);
                          window.GetList()->SelectRow(0);
                          window.PreviewList();
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFMaturaGrupa>(
                      [](TFMaturaGrupa& grid)
                      {
                          EXPECT_EQ(grid.GetOkButton()->GetLabel(), "Drukuj");
                          EXPECT_EQ(grid.GetCancelButton()->GetLabel(), "Zamknij");
                          // In the preview OK has become the print button and the cells can't be
                          // edited, unlike the same window opened for editing.
                          EXPECT_FALSE(grid.GetGrid()->IsEditable());
                          EXPECT_EQ(grid.GetGrid()->GetCellValue(1, 25), "Fizyka");
                          // Printing leaves the window open, so Cancel is sent to it as well. The
                          // two expectations after this handler belong to these steps: first the
                          // print, then the question about closing.
                          SendCommandEvent(grid, wxEVT_BUTTON, wxID_OK);
                          SendCommandEvent(grid, wxEVT_BUTTON, wxID_CANCEL);
                          return grid.GetReturnCode();
                      }),
                  ExpectAnswered<TFPrint>(
                      [&printed](TFPrint& viewer)
                      {
                          printed = viewer.GetHtml();
                          return wxID_CANCEL;
                      }),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe(L"Czy chcesz zakończyć edycję?"));
    // The second pupil has number 2 and is printed with the values typed into row 1, which ties
    // the row label to its results.
    EXPECT_TRUE(printed.Contains(L"<td NOWRAP>2</td><td NOWRAP>Zieliński&nbsp;Jan</td>")) << printed;
    // As the grid shows it, with the decimal comma.
    EXPECT_TRUE(printed.Contains(L"<td NOWRAP>12,50</td>")) << printed;
    EXPECT_TRUE(printed.Contains(L"<td NOWRAP>Fizyka</td>")) << printed;
}

TEST_F(ExamWindowsTest, HistoryPrintsACertificateFromASemesterList)
{
    WriteSemesterList();
    TEngineQuery query;
    // This test brings its own templates of the kind: the shipped ones go.
    ASSERT_TRUE(DeleteTemplatesOfKind("u.swiadectwa"));
    // A certificate template, as the template editor saves it.
    long templateId = 0;
    // The text holds markup of its own and is therefore wrapped in CDATA. The names in double
    // braces are replaced when printing, which gives the sentence expected at the end.
    ASSERT_TRUE(query.SetId(
        FormatCommand(
            "<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.swiadectwa\" ID_KATEGORIA=\"0\" "
            "ID_OPERATOR=\"0\" OPIS=\"%s\" FORMAT=\"1\" HISTORIA=\"0\" KOPERTA=\"0\" PARINT1=\"0\" "
            "ID_WZORZEC_SER=\"0\" PAPID=\"0\"/><TEKST><![CDATA[<p>{{NAZWISKO}} {{IMIE}} - "
            "świadectwo</p>]]></TEKST><POLA><![CDATA[]]></POLA><WARUNEK><![CDATA[]]></WARUNEK></WZORZEC>",
            L"Świadectwo"),
        templateId));
    ASSERT_GT(templateId, 0);
    // The program reads templates from a loaded table, so after the deletion and the new record it
    // has to be loaded again.
    ASSERT_TRUE(LoadTemplateList(TemplateTable, SessionOperator.id));
    test::ScopedPrintoutViewers viewers;

    wxString printed;
    main->ShowPupil(first);
    wxTEST_DIALOG(
        EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilLearningResultsHistory)),
        ExpectAnswered<TFHistWynikiNauczania>(
            [](TFHistWynikiNauczania& history)
            {
                // Nothing chosen yet: the two tools say so in their own words.
                history.View();
                // With no row chosen both calls end in a message. The two box expectations below
                // stand in the same order as the calls, and no certificate window opens yet.
                history.PrintCertificate();
                EXPECT_EQ(history.GetList()->GetCellText(0, 2), L"Oceny semestralne");
                // The kind shown whole ("Oceny semestr..." in its first width).
                EXPECT_GE(history.GetList()->GetColumnWidth(2),
                          history.GetList()->GetTextExtent(L"Oceny semestralne").x + 8);
                history.GetList()->SelectRow(0);
                // The row is selected from code, and the event a click would cause is then sent by
                // hand with the row's index, so that the toolbar follows the choice.
                wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, history.GetList()->GetId());
                selected.m_itemIndex = 0;
                history.GetList()->ProcessWindowEvent(selected);
                EXPECT_TRUE(history.GetToolbar()->GetToolEnabled(THistWynNauczniaTB::PrintCertificate));
                history.PrintCertificate();
                return wxID_CANCEL;
            }),
        BoxStartingWith(L"Żadna linia nie została wybrana"), BoxStartingWith(L"Linia nie została wybrana"),
        ExpectAnswered<TFOcenySwiadectwo>(
            [](TFOcenySwiadectwo& chooser)
            {
                // Exactly one template is offered: the one saved above, as the others of this kind
                // were deleted.
                EXPECT_EQ(chooser.GetTemplates()->GetCount(), 1u);
                SendCommandEvent(chooser, wxEVT_BUTTON, wxID_OK);
                return chooser.GetReturnCode();
            }),
        ExpectAnswered<TFPrint>(
            [&printed](TFPrint& viewer)
            {
                printed = viewer.GetHtml();
                return wxID_CANCEL;
            }));
    EXPECT_TRUE(printed.Contains(L"Adamska Ola - świadectwo")) << printed;
}
