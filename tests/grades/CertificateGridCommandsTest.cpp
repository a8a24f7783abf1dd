// The grade grid's data commands in the running program on a real engine:
// a pupil's additional data entered from tool 3 (behaviour and an exam line
// whose subject is picked in the subject tree) are saved with the list and
// shown again; serial data of tool 5; a final classification filled from
// the semester list by tool 7 and analysed by tool 9; grades copied by tool
// 8; a grade description of tool 4.
#include "controls/TFXmlWybor.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/PrintoutViewerHook.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "grades/certificate/TFOcenaOpis.h"
#include "grades/certificate/TFOcenyDaneDodLista.h"
#include "grades/certificate/TFOcenyDodDane.h"
#include "grades/certificate/TFOcenyWypelnij.h"
#include "grades/certificate/TPOcenyDodDane.h"
#include "grades/certificate/TPOcenyEgzamin.h"
#include "grades/grid/TOcenyToolbar.h"
#include "grades/grid/TPOcenyGrupa.h"
#include "grades/grid/wxGrid1.h"
#include "grades/periods/TFOcenyWybor.h"
#include "school/TFGrupa.h"
#include "shell/TFPrint.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TestMainWindow.h"

#include <functional>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace certificategridtest
{
// Drives the grade sheet through its own grid, toolbar and dialogs against a real engine.
// BuildGroup writes the records a test starts from, the static helpers turn a user's step into an
// event, and handlers passed to wxTEST_DIALOG answer the modal windows those events open. Save
// writes the sheet's own command, and StoredList finds the saved list again, so a second sheet can
// show what the engine really kept. BuildGroup has to run before a sheet is made, because the ids
// of the group, period, register and subjects come from it.
class CertificateGridCommandsTest : public FreshProgramTest
{
protected:
    // Zero until BuildGroup has run. A new sheet takes all three, and StoredList searches by group
    // and period, so changing either one between saving and reopening would lose the list.
    long group = 0, period = 0, registerList = 0;
    // In order of creation: subjects[0] is Matematyka and subjects[1] is Historia. The tests rely
    // on these indexes for columns and for the names they expect.
    std::vector<long> subjects;

    // Runs a command that creates a record and returns the new id. A failure is recorded with
    // EXPECT_TRUE because the fatal gtest macros can't be used in a function that returns a value,
    // so the caller continues after a failed write.
    static long Written(const wxString& command)
    {
        TEngineQuery q;
        long id = 0;
        EXPECT_TRUE(q.SetId(command, id, false)) << command << "\n" << q.GetDescription();
        return id;
    }

    // Gives one subject element per id, in the order of the vector and with the same settings for
    // each one. An empty vector gives an empty text.
    static wxString SubjectLines(const std::vector<long>& ids)
    {
        wxString lines;
        for (long id : ids)
            lines +=
                FormatCommand("<PRZEDMIOT ID_PRZEDMIOT=\"%ld\" TYP_ZAJEC=\"1\" TYP_OCENY=\"1\" "
                              "OCENA_PROMOCJA=\"1\" ZAL_OCENA=\"1\" EGZAMIN_OCENA=\"1\" "
                              "EGZ_PISEMNY_OCENA=\"1\" EGZ_LACZNA_OCENA=\"1\" PRACA_OCENA=\"1\" LICZBA=\"2\" "
                              "FREKWENCJA=\"0\"/>",
                              id);
        return lines;
    }

    // A group of two pupils on a class register, with its subject lists of
    // the current period for the semester (kind 3) and final (kind 10) lists.
    void BuildGroup()
    {
        // The results go into members and the method returns nothing, because the fatal ASSERT
        // macros used from here on need a void function.
        group = AddGroupThroughDialog(1, "2B");
        ASSERT_NE(group, 0);
        period = GetCurrentSchoolPeriod(group);
        // The pupils' lines are gathered while the pupils are created, as the register needs their
        // ids and these exist only after each write.
        wxString persons;
        for (int i = 1; i <= 2; ++i)
        {
            const wxString surname = wxString::Format("Uczeń%d", i);
            // The pupil is placed in the group by the category id. The surnames are Uczeń1 and
            // Uczeń2, and the analysis test later looks for the first of them in the printout.
            const long pupil = Written(FormatCommand("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"%s\" "
                                                     "IMIE=\"Ala\"/><KLIENT_NOWY ID_KATEGORIA=\"%ld\" "
                                                     "TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                                                     surname, group));
            persons += FormatCommand("<KLIENT ID_KLIENT=\"%ld\" POZYCJA=\"%d\" STATUS=\"1\" NAZWISKO=\"%s\" "
                                     "IMIE=\"Ala\"/>",
                                     pupil, i, surname);
        }
        // The header of the new register and both pupils go in one command, so the list is written
        // together with its members.
        TEngineQuery reg;
        ASSERT_TRUE(
            reg.ExecuteWrite(FormatCommand("<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_OKRES=\"%ld\" "
                                           "ID_KATEGORIA=\"%ld\" TYP=\"1\" STATUS=\"1\" OPIS=\"2B\"/>",
                                           period, group) +
                                 persons + "</KL_LISTA>",
                             false))
            << reg.GetDescription();
        // ExecuteWrite reports just success here, so the register's id is asked for separately, by
        // the same group, period, type and status that were written above.
        TEngineQuery id;
        ASSERT_TRUE(id.GetId(FormatCommand("<KL_LISTA TYP_AKCJI=\"ID\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\" "
                                           "TYP=\"1\" STATUS=\"1\"/>",
                                           group, period),
                             registerList, false));
        for (const char* name : {"Matematyka", "Historia"})
            subjects.push_back(Written(
                FormatCommand("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"%s\" PRZESTRZEN=\"PRZEDMIOT\"/>", name)));
        // Both kinds get the same two subjects, so a grade from the semester sheet has a matching
        // column when the final sheet is filled from it.
        for (int kind : {3, 10})
        {
            TEngineQuery list;
            ASSERT_TRUE(list.ExecuteWrite(
                FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><GRUPA ID_GRUPA=\"%ld\"/>"
                              "<PRZEDM_LISTA_NOWA TYP=\"%d\" PARINT1=\"1\" ID_OKRES=\"%ld\"/>",
                              group, kind, period) +
                    SubjectLines(subjects) + "</PRZEDM_LISTA>",
                false))
                << list.GetDescription();
        }
    }

    // Tells the sheet that a cell was chosen by sending it the grid's event. No grid cursor or
    // marked block is set here; a test that needs a block calls SelectBlock itself.
    static void Select(TPOcenyGrupa& sheet, int row, int column)
    {
        wxGrid1* grid = sheet.GetGrid();
        wxGridEvent selected(grid->GetId(), wxEVT_GRID_SELECT_CELL, grid, row, column);
        grid->GetEventHandler()->ProcessEvent(selected);
    }
    // Puts the text in the cell and then reports the change, the order in which wxGrid does it
    // after an edit. SetCellValue sends no event of its own, so without the second step the sheet
    // would not learn of the new text.
    static void Type(TPOcenyGrupa& sheet, int row, int column, const wxString& text)
    {
        wxGrid1* grid = sheet.GetGrid();
        grid->SetCellValue(row, column, text);
        wxGridEvent changed(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, row, column);
        grid->GetEventHandler()->ProcessEvent(changed);
    }
    // Sends the toolbar the event of a clicked tool, with the tool's number as the event id. The
    // event is handled before this returns, so a modal window opened by the tool appears inside
    // the call, and such calls are therefore wrapped in wxTEST_DIALOG.
    static void Tool(TPOcenyGrupa& sheet, int tool)
    {
        wxCommandEvent click(wxEVT_TOOL, tool);
        click.SetEventObject(sheet.GetToolbar());
        sheet.GetToolbar()->GetEventHandler()->ProcessEvent(click);
    }
    // Writes the command the sheet builds from its present contents, without going through a
    // window's OK button. The sheet stays open and can be used afterwards.
    static void Save(TPOcenyGrupa& sheet)
    {
        TEngineQuery save;
        ASSERT_TRUE(save.ExecuteWrite(sheet.BuildSaveCommand(), false)) << save.GetDescription();
    }
    // Finds the group's saved list of the given type in the period. The same query with type 1
    // finds the class register, so the type alone tells a grade list from the register here.
    long StoredList(int type)
    {
        TEngineQuery q;
        long id = 0;
        EXPECT_TRUE(q.GetId(FormatCommand("<KL_LISTA TYP_AKCJI=\"ID\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\" "
                                          "TYP=\"%d\" STATUS=\"1\"/>",
                                          group, period, type),
                            id, false));
        return id;
    }
    // The grid column of a subject's grade.
    static int ColumnOf(TPOcenyGrupa& sheet, long subject)
    {
        // Matches partKind 1 as well as the subject, so another kind of column of that subject is
        // passed over. The index in columns is moved by firstGradeColumn: with a first grade
        // column of 1, the entry at index 1 is grid column 2. The result is -1 when the subject
        // has no such column, which must not be used as a grid index.
        for (size_t i = 0; i < sheet.columns.GetCount(); ++i)
            if (sheet.columns[i]->subjectId == subject && sheet.columns[i]->partKind == 1)
                return sheet.firstGradeColumn + int(i);
        return -1;
    }
};

// The first sheet lives in an inner block and is destroyed with its dialog, so what the second
// sheet shows can come only from the saved list.
TEST_F(CertificateGridCommandsTest, AdditionalDataOfAPupilAreSavedWithTheListAndShownAgain)
{
    BuildGroup();
    // Formatted by the program's own function and used both for typing and for comparing, which
    // keeps the test independent of how dates are written.
    const wxString examDay = FormatDate(wxDateTime(28, wxDateTime::Aug, 2025));
    {
        // The dialog is the sheet's parent and wxWidgets deletes children with their parent, hence
        // the new without a delete.
        wxDialog host(main, wxID_ANY, "Oceny");
        auto* sheet = new TPOcenyGrupa(&host);
        ASSERT_TRUE(sheet->InitNewList(registerList, group, period, kGradeListSemesterGrades, 0));
        // Chooses the second row before the tool is used. The same row is chosen again after
        // reopening, so both forms belong to one pupil.
        Select(*sheet, 1, 1);
        wxTEST_DIALOG(Tool(*sheet, GradeToolAdditionalData),
                      ExpectAnswered<TFOcenyDodDane>(
                          [&](TFOcenyDodDane& d)
                          {
                              TPOcenyDodDane* form = d.form;
                              form->behaviour->SetSelection(2);
                              const TExamLine& line = form->examPanel->lines[0];
                              // The type alone is set at this point, leaving the line without a
                              // subject, grade and date. This is the incomplete state that the
                              // first Accept must turn down.
                              line.type->SelectId(1);
                              // An incomplete line is refused and nothing is stored.
                              wxTEST_DIALOG(EXPECT_FALSE(d.Accept()),
                                            BoxStartingWith(L"Dane dotyczące egzaminu"));
                              // The subject is chosen through the line's own button. The inner
                              // wxTEST_DIALOG answers the subject tree while the form's handler is
                              // still running, and the braces make the click's three statements
                              // one argument of the macro.
                              wxButton* pick = form->examPanel->subjectButtons[0];
                              wxTEST_DIALOG(
                                  {
                                      wxCommandEvent click(wxEVT_BUTTON, pick->GetId());
                                      click.SetEventObject(pick);
                                      pick->GetEventHandler()->ProcessEvent(click);
                                  },
                                  ExpectAnswered<TFGrupa>(
                                      [&](TFGrupa& tree)
                                      {
                                          // Both calls are needed: the first marks Historia in the
                                          // tree, the second takes the marked entry as the answer.
                                          EXPECT_TRUE(tree.SelectById(subjects[1]));
                                          EXPECT_TRUE(tree.ChooseSelected());
                                          return wxID_OK;
                                      }));
                              EXPECT_EQ(line.subject->GetValue(), "Historia");
                              line.grade->SelectId(4);
                              line.date->SetValue(examDay);
                              // The line now has its type, subject, grade and date, so the call
                              // that was refused before succeeds.
                              EXPECT_TRUE(d.Accept());
                              return wxID_OK;
                          }));
        Save(*sheet);
    }

    wxDialog host(main, wxID_ANY, "Oceny");
    auto* sheet = new TPOcenyGrupa(&host);
    // The list is opened by the id found in the engine, in a new sheet that was given none of the
    // entered values.
    ASSERT_TRUE(sheet->OpenList(StoredList(kGradeListSemesterGrades)));
    // Has to come before the tool is used, since the form is expected to open as a view with no OK
    // button shown.
    sheet->SetPreviewMode();
    Select(*sheet, 1, 1);
    wxTEST_DIALOG(Tool(*sheet, GradeToolAdditionalData),
                  ExpectAnswered<TFOcenyDodDane>(
                      [&](TFOcenyDodDane& d)
                      {
                          TPOcenyDodDane* form = d.form;
                          EXPECT_EQ(form->behaviour->GetSelection(), 2);
                          const TExamLine& line = form->examPanel->lines[0];
                          EXPECT_EQ(line.type->GetSelectedId(), 1);
                          EXPECT_EQ(line.subject->GetValue(), "Historia");
                          // The name in the line doesn't prove which subject was stored, so the id
                          // is compared too.
                          EXPECT_EQ(form->GetSubjectId(4), subjects[1]);
                          EXPECT_EQ(line.grade->GetSelectedId(), 4);
                          EXPECT_EQ(line.date->GetEnteredText(), examDay);
                          // Preview opens the data as a view.
                          EXPECT_FALSE(d.FindWindow(wxID_OK) && d.FindWindow(wxID_OK)->IsShown());
                          return wxID_CANCEL;
                      }));
}

// Each choice of the form shows its entries whole: the exam lines' grades
// ("1 - niedostateczny") were cut in their fixed width.
TEST_F(CertificateGridCommandsTest, AdditionalDataChoicesShowTheirEntriesWhole)
{
    BuildGroup();
    wxDialog host(main, wxID_ANY, "Oceny");
    auto* sheet = new TPOcenyGrupa(&host);
    ASSERT_TRUE(sheet->InitNewList(registerList, group, period, kGradeListSemesterGrades, 0));
    Select(*sheet, 1, 1);
    wxTEST_DIALOG(
        Tool(*sheet, GradeToolAdditionalData),
        ExpectAnswered<TFOcenyDodDane>(
            [&](TFOcenyDodDane& d)
            {
                // Held in a std::function because the lambda calls itself, which a lambda stored
                // in auto can't do by name.
                std::function<void(wxWindow*)> check = [&](wxWindow* window)
                {
                    // Goes down through the child windows first, so combo boxes inside panels are
                    // reached as well as those placed directly on the form.
                    for (wxWindow* child : window->GetChildren())
                        check(child);
                    // The cast gives null for other kinds of window, and these are passed over
                    // together with hidden combo boxes.
                    auto* combo = dynamic_cast<wxComboBox*>(window);
                    if (!combo || !combo->IsShown())
                        return;
                    // GetSizeFromTextSize adds the control's own border and button to the width of
                    // the text. The sum may equal the present width but not exceed it, and the
                    // failing entry is printed.
                    for (unsigned int i = 0; i < combo->GetCount(); ++i)
                        EXPECT_LE(
                            combo->GetSizeFromTextSize(combo->GetTextExtent(combo->GetString(i))).GetWidth(),
                            combo->GetSize().GetWidth())
                            << combo->GetString(i);
                };
                check(&d);
                return wxID_CANCEL;
            }));
}

// Three stages depend on one another: a semester list is typed and saved, a final list is filled
// from it and analysed, and the final list is saved and opened again. The expected values of the
// later stages are those typed in the first.
TEST_F(CertificateGridCommandsTest, FinalClassificationIsFilledFromTheSemesterListAndAnalysed)
{
    BuildGroup();
    {
        wxDialog host(main, wxID_ANY, "Oceny");
        auto* sheet = new TPOcenyGrupa(&host);
        ASSERT_TRUE(sheet->InitNewList(registerList, group, period, kGradeListSemesterGrades, 0));
        const int maths = ColumnOf(*sheet, subjects[0]), history = ColumnOf(*sheet, subjects[1]);
        // Three of the four grade cells are filled: 5 and X for the first row, 2 in Matematyka for
        // the second. The same values are expected in the final list.
        Type(*sheet, 0, maths, "5");
        Type(*sheet, 0, history, "X");
        Type(*sheet, 1, maths, "2");
        // Full attendance: the final list's rows are coloured by their grades.
        if (sheet->hasAttendanceColumn != 0)
            for (int r = 0; r < 2; ++r)
                Type(*sheet, r, 0, "100");
        // A description of the "X" grade (tool 4).
        Select(*sheet, 0, history);
        // The tool describes the cell chosen just before. The text contains an ampersand and
        // quotation marks, characters with a meaning in XML, so it also shows that they survive
        // the save command.
        wxTEST_DIALOG(Tool(*sheet, GradeToolGradeDescription), ExpectAnswered<TFOcenaOpis>(
                                                                   [](TFOcenaOpis& d)
                                                                   {
                                                                       d.SetText("zwolniony & \"inne\"");
                                                                       return wxID_OK;
                                                                   }));
        // Serial data (tool 5) for both pupils.
        wxTEST_DIALOG(Tool(*sheet, GradeToolSerialAdditionalData),
                      ExpectAnswered<TFOcenyDaneDodLista>(
                          [](TFOcenyDaneDodLista& d)
                          {
                              EXPECT_EQ(d.persons->GetItemCount(), 2);
                              // Marks both pupils, so the value below is given to the two of them
                              // at once. The loop over both rows of the final list checks this.
                              d.persons->CheckAll(true);
                              d.form->eighthGrade->SetValue("88%");
                              EXPECT_TRUE(d.Accept());
                              return wxID_OK;
                          }));
        Save(*sheet);
    }
    const long semester = StoredList(kGradeListSemesterGrades);
    {
        TEngineQuery grades;
        ASSERT_TRUE(grades.Execute(
            FormatCommand("<OCENA_LISTA TYP_AKCJI=\"OCENY\" ID_KL_LISTA=\"%ld\"/>", semester), false));
        TEngineRecordset rows;
        // Reads the stored grade rows through a recordset and looks for the description as it was
        // typed. The search doesn't check which pupil or subject the row belongs to.
        rows.AttachQuery(grades);
        EXPECT_TRUE(rows.Locate("OCENA_OPIS", "zwolniony & \"inne\""));
    }

    wxDialog host(main, wxID_ANY, "Oceny");
    auto* sheet = new TPOcenyGrupa(&host);
    ASSERT_TRUE(sheet->InitNewList(registerList, group, period, kGradeListFinalClassification, 0));
    // The columns are looked up afresh, as the final sheet is another kind of list and its columns
    // need not stand where the semester sheet had them.
    const int maths = ColumnOf(*sheet, subjects[0]), history = ColumnOf(*sheet, subjects[1]);
    // Stops the test when the subject has no column, since the -1 of ColumnOf would otherwise be
    // passed to the grid as a column.
    ASSERT_GE(maths, 0);
    // Cancel fills nothing.
    wxTEST_DIALOG(Tool(*sheet, GradeToolFillFinalGrades),
                  ExpectAnswered<TFOcenyWypelnij>([](TFOcenyWypelnij&) { return wxID_CANCEL; }));
    // The empty cell after Cancel also gives the starting state: the 5 found below must then come
    // from the second, accepted run.
    EXPECT_EQ(sheet->GetGrid()->GetCellValue(0, maths), "");
    wxTEST_DIALOG(Tool(*sheet, GradeToolFillFinalGrades),
                  ExpectAnswered<TFOcenyWypelnij>([](TFOcenyWypelnij&) { return wxID_OK; }));
    EXPECT_EQ(sheet->GetGrid()->GetCellValue(0, maths), "5");
    EXPECT_EQ(sheet->GetGrid()->GetCellValue(0, history), "X");
    EXPECT_EQ(sheet->GetGrid()->GetCellValue(1, maths), "2");
    // The rows take the colours of the filled grades, as the list reopened shows them.
    const wxColour filled[] = {sheet->GetGrid()->GetCellBackgroundColour(0, maths),
                               sheet->GetGrid()->GetCellBackgroundColour(1, maths)};
    // Asks for a colour other than the plain one in at least one row. Which grades give which
    // colour is not fixed here.
    EXPECT_TRUE(filled[0] != sheet->plainColour || filled[1] != sheet->plainColour);
    for (int r = 0; r < 2; ++r)
    {
        // The two tables are joined by ID_KLIENT, so the check doesn't assume that listRowTable
        // keeps the order of the grid's rows.
        sheet->personTable.GoTo(r);
        ASSERT_TRUE(sheet->listRowTable.LocateSorted("ID_KLIENT", sheet->personTable.GetField("ID_KLIENT")));
        EXPECT_EQ(sheet->listRowTable.GetField("EGZAMIN_8_KLASA"), "88%");
    }

    Select(*sheet, 0, maths);
    // Makes the analysis open in the program's print window, where the handler below can read its
    // HTML.
    RegisterPrintoutViewer();
    wxTEST_DIALOG(Tool(*sheet, GradeToolAnalyseFinalGrades),
                  ExpectAnswered<TFPrint>(
                      [](TFPrint& viewer)
                      {
                          EXPECT_TRUE(viewer.GetHtml().Contains("Matematyka")) << viewer.GetHtml();
                          EXPECT_TRUE(viewer.GetHtml().Contains("Uczeń1")) << viewer.GetHtml();
                          return wxID_CANCEL;
                      }));
    // The hooks are reached through global functions and outlive this test, so they are emptied to
    // keep the viewer from serving later tests.
    PrintoutViewerHook().Set(nullptr);
    PrintoutSettingsViewerHook().Set(nullptr);

    // The filled list is saved and keeps the grades and data.
    Save(*sheet);
    // A second host, as the first sheet is still open. The maths index is used again because both
    // sheets show the same final list.
    wxDialog again(main, wxID_ANY, "Oceny");
    auto* reopened = new TPOcenyGrupa(&again);
    ASSERT_TRUE(reopened->OpenList(StoredList(kGradeListFinalClassification)));
    EXPECT_EQ(reopened->GetGrid()->GetCellValue(0, maths), "5");
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(reopened->GetGrid()->GetCellBackgroundColour(r, maths).GetAsString(),
                  filled[r].GetAsString())
            << r;
    reopened->personTable.GoTo(1);
    ASSERT_TRUE(
        reopened->listRowTable.LocateSorted("ID_KLIENT", reopened->personTable.GetField("ID_KLIENT")));
    EXPECT_EQ(reopened->listRowTable.GetField("EGZAMIN_8_KLASA"), "88%");
}
} // namespace certificategridtest

namespace certificategridtest
{
// The two rows cover both cases of a copy: the second has a grade in the source list and an empty
// cell here, the first the reverse.
TEST_F(CertificateGridCommandsTest, SemesterClassificationCopiesTheGradesOfAChosenList)
{
    BuildGroup();
    {
        wxDialog host(main, wxID_ANY, "Oceny");
        auto* sheet = new TPOcenyGrupa(&host);
        ASSERT_TRUE(sheet->InitNewList(registerList, group, period, kGradeListSemesterGrades, 0));
        Type(*sheet, 1, ColumnOf(*sheet, subjects[1]), "4");
        Save(*sheet);
    }
    wxDialog host(main, wxID_ANY, "Oceny");
    auto* sheet = new TPOcenyGrupa(&host);
    ASSERT_TRUE(sheet->InitNewList(registerList, group, period, kGradeListSemesterClassification, 0));
    const int history = ColumnOf(*sheet, subjects[1]);
    // Typed before the copy, so that a grade exists where the source list has none. It must still
    // be 3 at the end.
    Type(*sheet, 0, history, "3");
    // Cancel in the chooser copies nothing.
    wxTEST_DIALOG(Tool(*sheet, GradeToolCopyGrades),
                  ExpectAnswered<TFXmlWybor>([](TFXmlWybor&) { return wxID_CANCEL; }));
    // Still empty after Cancel, which shows that the 4 found later was brought by the accepted
    // copy.
    EXPECT_EQ(sheet->GetGrid()->GetCellValue(1, history), "");
    wxTEST_DIALOG(Tool(*sheet, GradeToolCopyGrades), ExpectAnswered<TFXmlWybor>(
                                                         [](TFXmlWybor& chooser)
                                                         {
                                                             // The group's semester list of the period.
                                                             EXPECT_EQ(chooser.GetList()->GetItemCount(), 1);
                                                             chooser.GetList()->SelectRow(0);
                                                             // Checks that the chosen row is the semester list by
                                                             // its displayed kind, since this is where the copied
                                                             // 4 was saved.
                                                             EXPECT_EQ(chooser.GetSelectedField("TYP"),
                                                                       "Oceny semestralne");
                                                             return wxID_OK;
                                                         }));
    EXPECT_EQ(sheet->GetGrid()->GetCellValue(1, history), "4");
    // A cell without a grade in the other list keeps its own.
    EXPECT_EQ(sheet->GetGrid()->GetCellValue(0, history), "3");
}
} // namespace certificategridtest

namespace certificategridtest
{
// Checks the smallest block the tool refuses and then one that takes in a column the grade must
// not reach.
TEST_F(CertificateGridCommandsTest, SerialGradeFillsTheMarkedScaleCellsOnly)
{
    BuildGroup();
    wxDialog host(main, wxID_ANY, "Oceny");
    auto* sheet = new TPOcenyGrupa(&host);
    ASSERT_TRUE(sheet->InitNewList(registerList, group, period, kGradeListSemesterGrades, 0));
    wxGrid1* grid = sheet->GetGrid();
    const int maths = ColumnOf(*sheet, subjects[0]), history = ColumnOf(*sheet, subjects[1]);
    // Attendance is given to the first row and left empty in the second, so the end of the test
    // can see both an overwritten value and one wrongly filled in.
    Type(*sheet, 0, 0, "90");
    // Both corners are the same cell, so exactly one field is marked and the tool must refuse it.
    grid->SelectBlock(0, maths, 0, maths);
    wxTEST_DIALOG(Tool(*sheet, GradeToolSerialGrades), BoxStartingWith(L"Wybierz więcej niż jedno pole"));

    // A block over the attendance column and both subjects of both pupils.
    grid->SelectBlock(0, 0, 1, history);
    wxTEST_DIALOG(Tool(*sheet, GradeToolSerialGrades), ExpectAnswered<TFOcenyWybor>(
                                                           [](TFOcenyWybor& picker)
                                                           {
                                                               picker.GetGradeList()->SetStringSelection("4");
                                                               return wxID_OK;
                                                           }));
    for (int r = 0; r < 2; ++r)
    {
        EXPECT_EQ(grid->GetCellValue(r, maths), "4");
        EXPECT_EQ(grid->GetCellValue(r, history), "4");
    }
    // Column 0 lay inside the marked block, yet the 90 and the empty cell are as they were before
    // the tool ran.
    EXPECT_EQ(grid->GetCellValue(0, 0), "90");
    EXPECT_EQ(grid->GetCellValue(1, 0), "");
}
} // namespace certificategridtest
