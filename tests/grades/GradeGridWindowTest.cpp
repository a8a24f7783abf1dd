// The group grade grid on a real engine: a new list of a generated group (35
// pupils, 20 subjects) laid out from its register and subject list, grades
// typed and saved, the stored list opened again with every cell in place;
// typing clamps attendance and takes the grade into the sheet's grades.
#include "controls/TDecimalCellRenderer.h"
#include "controls/TFXmlWybor.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/GradeCodes.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineQuery.h"
#include "grades/gradelists/TFOcenyGrupa1.h"
#include "grades/gradelists/TFOcenyLista.h"
#include "grades/grid/TOcenyToolbar.h"
#include "grades/grid/TPOcenyGrupa.h"
#include "grades/grid/wxGrid1.h"
#include "grades/subjectlists/TFPrzedmiotLista_EdycjaListyOcen.h"
#include "shell/TMain.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/GridTyping.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/RegisterListCounter.h"
#include "tests/support/TestMainWindow.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

using namespace szk;
using namespace szk::test;

namespace
{
// A test calls BuildGroup first, since it fills the ids that SavedList and the sheets are opened
// with. Type and PressOk then stand in for the user without needing the keyboard focus, so the
// tests built on them also run where no window can take it.
class GradeGridWindowTest : public FreshProgramTest
{
protected:
    // These stay 0 until BuildGroup sets them, so a zero id in a test means that its preparation
    // did not get that far.
    long group = 0, period = 0, registerList = 0;
    // Ids in the order of creation: the first is the subject with its own attendance column, the
    // last is the one a test can remove at the cost of a single column. BuildGroup appends without
    // clearing, so it is meant to run once in a test.
    std::vector<long> subjects;
    // The pupils' lines of the register, kept so that a later edit of the register can send them
    // again together with a new pupil.
    wxString registerPersons;

    // Runs a command that creates something and returns the new id. A failure is recorded with the
    // command's text but does not stop the test, because EXPECT_ lets the function go on to its
    // return.
    static long Written(const wxString& command)
    {
        TEngineQuery q;
        long id = 0;
        EXPECT_TRUE(q.SetId(command, id, false)) << command << "\n" << q.GetDescription();
        return id;
    }

    // A group with its pupils on a class register and its subject list of
    // the current period (the first subject also with an attendance column).
    void BuildGroup(int pupils, int subjectCount)
    {
        group = AddGroupThroughDialog(1, "1A");
        // ASSERT_ needs a function returning void and leaves just that function. After a failure
        // here the test body still continues, with the remaining members unset.
        ASSERT_NE(group, 0);
        period = GetCurrentSchoolPeriod(group);
        ASSERT_NE(period, 0);
        wxString persons;
        for (int i = 1; i <= pupils; ++i)
        {
            const wxString surname = wxString::Format("Uczeń%02d", i);
            // The person and the pupil's entry in the group are written in one transaction. The id
            // that comes back is the one the register line below refers to as ID_KLIENT.
            const long pupil = Written(FormatCommand("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"%s\" "
                                                     "IMIE=\"Jan\"/><KLIENT_NOWY ID_KATEGORIA=\"%ld\" "
                                                     "TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                                                     surname, group));
            // The last pupil gets status 2, the struck-off one, and all others status 1. With
            // BuildGroup(2, 1) that is pupil 2, with 35 pupils it is row 34 of the grid.
            persons += FormatCommand("<KLIENT ID_KLIENT=\"%ld\" POZYCJA=\"%d\" STATUS=\"%d\" NAZWISKO=\"%s\" "
                                     "IMIE=\"Jan\"/>",
                                     pupil, i, i == pupils ? 2 : 1, surname);
        }
        registerPersons = persons;
        TEngineQuery reg;
        ASSERT_TRUE(
            reg.ExecuteWrite(FormatCommand("<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_OKRES=\"%ld\" "
                                           "ID_KATEGORIA=\"%ld\" TYP=\"1\" STATUS=\"1\" OPIS=\"1A\"/>",
                                           period, group) +
                                 persons + "</KL_LISTA>",
                             false))
            << reg.GetDescription();
        // The save gives no id back here, so the register is looked up by its group, period, type
        // and status. Type 1 is the class register; SavedList asks the same way with type 2 for
        // the grade list.
        TEngineQuery id;
        ASSERT_TRUE(id.GetId(FormatCommand("<KL_LISTA TYP_AKCJI=\"ID\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\" "
                                           "TYP=\"1\" STATUS=\"1\"/>",
                                           group, period),
                             registerList, false));
        ASSERT_NE(registerList, 0);
        wxString lines;
        for (int s = 1; s <= subjectCount; ++s)
        {
            subjects.push_back(
                Written(FormatCommand("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"%s\" PRZESTRZEN=\"PRZEDMIOT\"/>",
                                      wxString::Format("Przedmiot %02d", s))));
            // The first subject alone has FREKWENCJA 1 and so gets a second column in the grid.
            // The number of columns is therefore 1 for the overall attendance, one per subject and
            // 1 more: 20 subjects give 22 columns, 2 subjects give 4. LICZBA 2 is read back by a
            // later test from the grade list's own copy.
            lines += FormatCommand(
                "<PRZEDMIOT ID_PRZEDMIOT=\"%ld\" TYP_ZAJEC=\"1\" TYP_OCENY=\"1\" OCENA_PROMOCJA=\"1\" "
                "ZAL_OCENA=\"1\" EGZAMIN_OCENA=\"1\" EGZ_PISEMNY_OCENA=\"1\" EGZ_LACZNA_OCENA=\"1\" "
                "PRACA_OCENA=\"1\" LICZBA=\"2\" FREKWENCJA=\"%d\"/>",
                subjects.back(), s == 1 ? 1 : 0);
        }
        TEngineQuery list;
        // The group's own subject list has type 3. A new grade list takes its columns from it, and
        // opening a stored one compares against it.
        ASSERT_TRUE(
            list.ExecuteWrite(FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><GRUPA ID_GRUPA=\"%ld\"/>"
                                            "<PRZEDM_LISTA_NOWA TYP=\"3\" PARINT1=\"1\" ID_OKRES=\"%ld\"/>",
                                            group, period) +
                                  lines + "</PRZEDM_LISTA>",
                              false))
            << list.GetDescription();
    }

    // Sends the button event straight to the dialog. The handler has finished when this returns,
    // with any boxes it opened already answered, so the caller can check the return code on the
    // next line.
    static void PressOk(wxDialog& dialog)
    {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(ok);
    }

    // SetCellValue changes the text without sending an event, so the change event a real edit
    // would cause is sent by hand. Without it the sheet would neither clamp the attendance, nor
    // take the grade into its table, nor colour the row. The cell's editor is not involved; the
    // tests that press keys cover that.
    static void Type(TPOcenyGrupa& sheet, int row, int column, const wxString& text)
    {
        wxGrid1* grid = sheet.GetGrid();
        grid->SetCellValue(row, column, text);
        wxGridEvent changed(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, row, column);
        grid->GetEventHandler()->ProcessEvent(changed);
    }

    // The stored grade list of the register.
    long SavedList()
    {
        TEngineQuery q;
        long id = 0;
        EXPECT_TRUE(q.GetId(FormatCommand("<KL_LISTA TYP_AKCJI=\"ID\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\" "
                                          "TYP=\"2\" STATUS=\"1\"/>",
                                          group, period),
                            id, false));
        return id;
    }
};

TEST_F(GradeGridWindowTest, GeneratedGroupIsTypedSavedAndOpenedAgain)
{
    BuildGroup(35, 20);
    // The count leaves out column 0, the overall attendance. The grid therefore has 1 + 21 = 22
    // columns, and the loops below run up to and including gradeColumns.
    const int pupils = 35, gradeColumns = 21; // 20 subjects and one attendance column
    std::vector<std::vector<wxString>> typed(pupils, std::vector<wxString>(1 + gradeColumns));
    {
        // The block ends the first dialog, and the sheet with it as its child window, before the
        // list is opened again. What the second sheet shows can then come only from what was
        // stored.
        wxDialog host(main, wxID_ANY, "Oceny");
        auto* sheet = new TPOcenyGrupa(&host);
        ASSERT_TRUE(sheet->InitNewList(registerList, group, period, kGradeListSemesterGrades, 0));
        wxGrid1* grid = sheet->GetGrid();
        ASSERT_EQ(grid->GetNumberRows(), pupils);
        ASSERT_EQ(grid->GetNumberCols(), 1 + gradeColumns);
        EXPECT_EQ(grid->GetColLabelValue(0), "FREKWENCJA");
        EXPECT_EQ(grid->GetColLabelValue(1), "Przedmiot 01");
        EXPECT_EQ(grid->GetColLabelValue(2), "Przedmiot 01\n FREKW.");
        // Every label is shown whole, a label of two lines by its longer one.
        {
            wxClientDC measure(grid->GetGridColLabelWindow());
            // A device context does not start with the grid's label font, and text measured in
            // another font would give widths that do not match the labels.
            measure.SetFont(grid->GetLabelFont());
            for (int c = 0; c < grid->GetNumberCols(); ++c)
            {
                // The zero escape character turns off wxSplit's handling of backslashes. A label
                // such as "Przedmiot 01\n FREKW." gives two lines, the second with its leading
                // space, which counts in the width as it does on the screen.
                const wxArrayString lines = wxSplit(grid->GetColLabelValue(c), '\n', '\0');
                int widest = 0;
                for (const wxString& line : lines)
                    widest = std::max(widest, measure.GetTextExtent(line).x);
                EXPECT_GE(grid->GetColSize(c), widest + 8) << grid->GetColLabelValue(c);
                EXPECT_GE(grid->GetColLabelSize(), int(lines.size()) * measure.GetCharHeight())
                    << grid->GetColLabelValue(c);
            }
        }
        // The label is built from the register's position, surname and first name, so a wrong
        // order of the pupils would show here as well.
        EXPECT_EQ(grid->GetRowLabelValue(0), wxString::FromUTF8("1. Uczeń01 Jan"));
        // The struck-off pupil's label is struck through, the others' are not.
        EXPECT_TRUE(grid->GetRowLabelFont(pupils - 1).GetStrikethrough());
        EXPECT_FALSE(grid->GetRowLabelFont(0).GetStrikethrough());
        EXPECT_EQ(sheet->GetPeriodText(), FormatSchoolPeriod(period));
        // Shown whole.
        EXPECT_GE(sheet->GetPeriodField()->GetSize().x,
                  sheet->GetPeriodField()->GetTextExtent(sheet->GetPeriodText()).x + 8);

        // Ten values, the empty one included, picked below by (r + c) % 10. Over 35 rows every
        // column filled this way meets all ten, and neighbours in a row or a column differ, so a
        // grade saved one cell to the side would be noticed.
        const wxString scale[] = {"1", "2", "3", "4", "5", "6", "X", "NK", "TERMIN_DOD", ""};
        for (int r = 0; r < pupils; ++r)
            for (int c = 0; c <= gradeColumns; ++c)
            {
                wxString value;
                if (c == 0)
                    value = r % 7 == 0 ? wxString() : wxString::Format("%d", 40 + r);
                else if (c == 2)
                    value = wxString::Format("%d.%d", 50 + r, r % 10);
                else
                    value = scale[(r + c) % 10];
                // Keeps the text as it was typed. Where the sheet changes a value on entry, the
                // expectation is put right below.
                typed[r][c] = value;
                Type(*sheet, r, c, value);
            }
        // Out-of-range attendance is held to 0..100.
        Type(*sheet, 1, 0, "-5");
        Type(*sheet, 2, 2, "130");
        // Clamping rewrites the cell itself, so the user sees the figure that will be saved: -5
        // becomes 0 and 130 becomes 100.
        EXPECT_EQ(grid->GetCellValue(1, 0), "0");
        EXPECT_EQ(grid->GetCellValue(2, 2), "100");
        // Percentages are read with the decimal comma, whatever form was typed.
        for (const auto& [row, column, shown] :
             {std::tuple{2, 2, "100,00"}, std::tuple{0, 2, "50,00"}, std::tuple{3, 0, "43,00"}})
        {
            auto* renderer = dynamic_cast<TDecimalCellRenderer*>(grid->GetCellRenderer(row, column));
            ASSERT_NE(renderer, nullptr) << row << "," << column;
            // The cell's text and its picture differ: the cell holds "43" or "50.0" with a point,
            // and the renderer draws it with two decimals and a comma, as "43,00" and "50,00".
            EXPECT_EQ(renderer->ShownText(grid->GetCellValue(row, column)), shown) << row << "," << column;
            // GetCellRenderer returns a counted reference, which the caller has to release.
            renderer->DecRef();
        }
        typed[1][0] = "0";
        // Written with its two decimals already, as the stored figure will be read back. The
        // comparison after reopening leaves row 2 out of its conversion for this reason.
        typed[2][2] = "100.00";
        // The typed grade is the sheet's: a per-subject figure stored times 100.
        EXPECT_EQ(FindGradeText(wxString::Format("%ld", subjects[0] + kSubjectAttendanceIdOffset), 1,
                                sheet->gradeTable),
                  "50.00");

        // The sheet only builds the command; running it is left to the caller. This saves without
        // the dialog and its message boxes.
        TEngineQuery save;
        ASSERT_TRUE(save.ExecuteWrite(sheet->BuildSaveCommand(), false)) << save.GetDescription();
    }

    const long saved = SavedList();
    ASSERT_NE(saved, 0);
    wxDialog host(main, wxID_ANY, "Oceny");
    auto* sheet = new TPOcenyGrupa(&host);
    ASSERT_TRUE(sheet->OpenList(saved));
    wxGrid1* grid = sheet->GetGrid();
    ASSERT_EQ(grid->GetNumberRows(), pupils);
    ASSERT_EQ(grid->GetNumberCols(), 1 + gradeColumns);
    for (int r = 0; r < pupils; ++r)
        for (int c = 0; c <= gradeColumns; ++c)
        {
            wxString expected = typed[r][c];
            // Per-subject attendance is stored times 100 and returns with two decimals: "53.3" is
            // kept as 5330 and read as "53.30". The overall attendance in column 0 and the grades
            // must return exactly as typed.
            if (c == 2 && r != 2)
                expected = wxString::FromCDouble(GradeNumberOf(expected), 2);
            EXPECT_EQ(grid->GetCellValue(r, c), expected) << r << "," << c;
        }
    // The struck-through label has to come from the stored list this time, since this sheet was
    // never given the register.
    EXPECT_TRUE(grid->GetRowLabelFont(pupils - 1).GetStrikethrough());
    // Saved again as a stored list, then opened: still one list, same grades.
    Type(*sheet, 0, 1, "6");
    TEngineQuery again;
    ASSERT_TRUE(again.ExecuteWrite(sheet->BuildSaveCommand(), false)) << again.GetDescription();
    // The same id shows that the second save edited the stored list and did not add another beside
    // it.
    EXPECT_EQ(SavedList(), saved);
    wxDialog third(main, wxID_ANY, "Oceny");
    auto* reopened = new TPOcenyGrupa(&third);
    ASSERT_TRUE(reopened->OpenList(saved));
    EXPECT_EQ(reopened->GetGrid()->GetCellValue(0, 1), "6");
    // Row 3, column 5 was typed as scale[8], "TERMIN_DOD", and was not touched again. It stands
    // for the cells that a second save must leave alone.
    EXPECT_EQ(reopened->GetGrid()->GetCellValue(3, 5), typed[3][5]);
}

// A stored list opened after the group's subject list changed asks whether
// to take the new subjects; unchanged, it opens without asking.
TEST_F(GradeGridWindowTest, SubjectListChangedSinceSavingIsOfferedOnOpening)
{
    BuildGroup(3, 3);
    {
        wxDialog host(main, wxID_ANY, "Oceny");
        auto* sheet = new TPOcenyGrupa(&host);
        ASSERT_TRUE(sheet->InitNewList(registerList, group, period, kGradeListSemesterGrades, 0));
        TEngineQuery save;
        ASSERT_TRUE(save.ExecuteWrite(sheet->BuildSaveCommand(), false)) << save.GetDescription();
    }
    const long saved = SavedList();
    ASSERT_NE(saved, 0);
    // Attendance, the first subject and its attendance, the other two.
    const int columns = 5;
    // Opens the stored list in a fresh dialog and returns how many columns it has. An answer of 0
    // means that no question is expected; with another answer the question must appear, as
    // wxTEST_DIALOG reports a failure for an expected box that was not shown.
    auto open = [&](int answer)
    {
        wxDialog host(main, wxID_ANY, "Oceny");
        auto* sheet = new TPOcenyGrupa(&host);
        if (answer == 0)
            EXPECT_TRUE(sheet->OpenList(saved));
        else
            wxTEST_DIALOG(EXPECT_TRUE(sheet->OpenList(saved)),
                          BoxStartingWith(L"Od czasu zapisu listy ocen lista przedmiotów", answer));
        return sheet->GetGrid()->GetNumberCols();
    };
    // Run before the change, this shows that the question below is caused by the change and is not
    // put on each opening.
    EXPECT_EQ(open(0), columns);

    // The group's list loses its last subject, as the subject list window removes it.
    long groupList = 0;
    {
        TEngineQuery id;
        ASSERT_TRUE(id.GetId(FormatCommand("<GRUPA TYP_AKCJI=\"ID_LISTA_PRZEDMIOTOW\" ID_KATEGORIA=\"%ld\" "
                                           "TYP_LISTY=\"3\" ID_OKRES=\"%ld\"/>",
                                           group, period),
                             groupList, false));
        TEngineQuery header;
        // The removal has to carry the list's current change counter, so the header is read first
        // for its ZMIANA_NR.
        ASSERT_TRUE(header.Execute(
            FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"%ld\"/>", groupList)));
        TEngineQuery removal;
        ASSERT_TRUE(removal.ExecuteWrite(
            FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\" ID_PRZEDM_LISTA=\"%ld\" ZMIANA_NR=\"%s\">"
                          "<PRZEDMIOT_USUN ID_PRZEDMIOT=\"%ld\"/></PRZEDM_LISTA>",
                          groupList, header.GetField("ZMIANA_NR"), subjects.back()),
            false))
            << removal.GetDescription();
    }
    // "No" keeps the saved subjects, and nothing is written, so the next opening finds the same
    // difference and asks again.
    EXPECT_EQ(open(wxID_NO), columns);
    // "Yes" takes the group's present subjects. The removed one had no attendance column of its
    // own, so exactly one column goes: 5 - 1 = 4.
    EXPECT_EQ(open(wxID_YES), columns - 1);
}

TEST_F(GradeGridWindowTest, PreviewLeavesOnlyViewingToolsAndReadOnlyCells)
{
    BuildGroup(2, 2);
    {
        // A real list with a grade has to be stored first, as a preview shows what is saved and
        // cannot enter anything itself.
        wxDialog host(main, wxID_ANY, "Oceny");
        auto* sheet = new TPOcenyGrupa(&host);
        ASSERT_TRUE(sheet->InitNewList(registerList, group, period, kGradeListSemesterGrades, 0));
        Type(*sheet, 0, 1, "5");
        TEngineQuery save;
        ASSERT_TRUE(save.ExecuteWrite(sheet->BuildSaveCommand(), false)) << save.GetDescription();
    }
    wxDialog host(main, wxID_ANY, "Oceny");
    auto* sheet = new TPOcenyGrupa(&host);
    // The mode is set before the list is opened, so the tools and the cells come up for viewing
    // from the start.
    sheet->SetPreviewMode();
    ASSERT_TRUE(sheet->OpenList(SavedList()));
    TOcenyToolbar* tools = sheet->GetToolbar();
    // The tools that change the list must be missing from the toolbar altogether, not just greyed
    // out: FindById returns null for an id the toolbar does not have.
    for (int gone : {GradeToolRefreshPersons, GradeToolRefreshSubjects, GradeToolEditSubjects,
                     GradeToolSerialAdditionalData, GradeToolSerialGrades, GradeToolGradeDescription,
                     GradeToolCopyGrades})
        EXPECT_EQ(tools->FindById(gone), nullptr) << gone;
    for (int kept : {GradeToolAdditionalData, GradeToolViewSubjects})
        EXPECT_NE(tools->FindById(kept), nullptr) << kept;
    EXPECT_EQ(sheet->GetGrid()->GetCellValue(0, 1), "5");
    // Checked on an attendance cell and on a grade cell, because the two kinds of column have
    // different editors.
    EXPECT_TRUE(sheet->GetGrid()->IsReadOnly(0, 0));
    EXPECT_TRUE(sheet->GetGrid()->IsReadOnly(0, 1));
}
} // namespace

namespace
{
// Runs the event loop for the given time.
void Pump(int ms)
{
    wxStopWatch watch;
    // The body runs before the time is checked, so even Pump(0) handles the events that are
    // already waiting.
    do
    {
        // With true, a call made while another yield is running returns quietly instead of raising
        // an assertion.
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        // A short sleep keeps the wait from taking a whole processor while there is nothing to
        // handle.
        wxMilliSleep(5);
    } while (watch.Time() < ms);
}

// Shows the dialog and waits for it to take the keyboard.
bool ShownWithFocus(wxDialog& host)
{
    host.Show();
    host.Raise();
    wxStopWatch watch;
    // Activation comes from the window system some time after Show, so it is waited for in steps
    // of 20 ms, for about two seconds at most. On false the callers skip their test instead of
    // failing, since simulated keys go to whichever window has the focus.
    while (!host.IsActive() && watch.Time() < 2000)
        Pump(20);
    return host.IsActive();
}

// Keys pressed in a grade cell: the key that opens the cell's list picks
// the grade it begins, Enter keeps it.
TEST_F(GradeGridWindowTest, KeyPressedInAGradeCellEntersThatGrade)
{
    BuildGroup(2, 2); // columns: attendance, subject 1, its attendance, subject 2
    wxDialog host(main, wxID_ANY, "Oceny");
    auto* sheet = new TPOcenyGrupa(&host);
    ASSERT_TRUE(sheet->InitNewList(registerList, group, period, kGradeListSemesterGrades, 0));
    if (!ShownWithFocus(host))
        GTEST_SKIP() << "no input focus on this display";
    wxGrid1* grid = sheet->GetGrid();
    wxUIActionSimulator sim;
    struct Case
    {
        int row, column;
        char key;
        const char* shown;
    };
    // Three cells over two rows and two grade columns, so each pick has to land in its own cell.
    // The small 'x' also shows that the case of a letter does not matter.
    for (const Case& c : {Case{0, 1, '5', "5"}, Case{1, 1, 'x', "X"}, Case{0, 3, '2', "2"}})
    {
        grid->SetFocus();
        // The cursor is moved and the events handled before a key is sent; otherwise the key could
        // arrive while the previous cell is still the current one.
        grid->SetGridCursor(c.row, c.column);
        Pump(50);
        sim.Char(c.key);
        // The simulator only posts the key as input. The grid receives it, and opens its editor,
        // while the event loop runs here.
        Pump(200);
        sim.Char(WXK_RETURN);
        Pump(200);
        EXPECT_EQ(grid->GetCellValue(c.row, c.column), c.shown) << c.key;
    }
    // The list opened first (as a click on the current cell opens it), then a key.
    grid->SetFocus();
    grid->SetGridCursor(1, 3);
    Pump(50);
    grid->EnableCellEditControl();
    Pump(200);
    sim.Char('6');
    Pump(200);
    sim.Char(WXK_RETURN);
    Pump(200);
    // Enter may have closed the editor already. If it is still open, closing it puts its value
    // into the cell, so the check below reads the final text either way.
    if (grid->IsCellEditControlEnabled())
        grid->DisableCellEditControl();
    EXPECT_EQ(grid->GetCellValue(1, 3), "6");

    // Keys typed one after another pick the grade that begins with them all,
    // a code typed whole with its shifted "_" too; keys that begin no grade
    // leave the cell's grade as it was.
    const struct
    {
        // The keys are sent in one go and judged together. In "4-" the first key does begin a
        // grade, but the two together begin none, so the 4 must not remain as the pick either.
        const char* keys;
        const char* shown;
    } typed[] = {{"te", "TERMIN_DOD"},
                 {"TERMIN_DOD", "TERMIN_DOD"},
                 {"termin_dod", "TERMIN_DOD"},
                 {"nk", "NK"},
                 {"-4", "6"},
                 {"4-", "6"},
                 {"5+", "6"},
                 {"5%", "6"},
                 {"nb", "6"}};
    for (const auto& c : typed)
    {
        // Each case first enters a 6, so it starts from a known grade whatever the case before it
        // left. The cases that expect "6" can then tell rejected keys from a grade that was
        // cleared or replaced.
        for (const char* keys : {"6", c.keys})
        {
            grid->SetFocus();
            grid->SetGridCursor(1, 3);
            Pump(50);
            sim.Text(keys);
            Pump(200);
            sim.Char(WXK_RETURN);
            Pump(200);
        }
        EXPECT_EQ(grid->GetCellValue(1, 3), c.shown) << c.keys;
    }
}

// A grade cell opened and left without a pick keeps its text: an empty cell
// never takes the grade of the cell edited before it (a "1", failing).
TEST_F(GradeGridWindowTest, EmptyGradeCellOpenedWithoutAPickStaysEmpty)
{
    BuildGroup(2, 2); // columns: attendance, subject 1, its attendance, subject 2
    wxDialog host(main, wxID_ANY, "Oceny");
    auto* sheet = new TPOcenyGrupa(&host);
    ASSERT_TRUE(sheet->InitNewList(registerList, group, period, kGradeListSemesterGrades, 0));
    if (!ShownWithFocus(host))
        GTEST_SKIP() << "no input focus on this display";
    wxGrid1* grid = sheet->GetGrid();
    // Types the keys into one cell and hands back the text to compare. Empty keys stand for
    // opening the cell and leaving it without a pick.
    auto enter = [&](int row, int column, const char* keys)
    { return test::TypeKeysIntoCell(grid, row, column, keys); };
    // The order of the checks matters. The cell is first opened while the column has no pick yet,
    // then with a key that begins no grade, and only then given its 4, which the cells below must
    // not inherit.
    EXPECT_EQ(enter(0, 1, ""), "");
    EXPECT_EQ(enter(0, 1, "8"), "");
    EXPECT_EQ(enter(0, 1, "4"), "4");
    // The column's list now stands on "4": the empty cell below keeps empty.
    EXPECT_EQ(enter(1, 1, ""), "");
    EXPECT_EQ(enter(1, 1, "7"), "");
    // The 5 begins a grade but "5+" does not, so the half-made pick has to be dropped and the cell
    // return to empty, not to the 4 entered above it.
    EXPECT_EQ(enter(1, 1, "5+"), "");
    // A cell with a grade keeps it when opened and left.
    EXPECT_EQ(enter(0, 1, ""), "4");
    EXPECT_EQ(enter(0, 3, "n"), "NK");
    EXPECT_EQ(enter(0, 3, ""), "NK");
    // Saving and reopening shows that the sheet's grade table agrees with the grid: a grade
    // slipped in behind an empty-looking cell would turn up here.
    TEngineQuery save;
    ASSERT_TRUE(save.ExecuteWrite(sheet->BuildSaveCommand(), false)) << save.GetDescription();
    wxDialog again(main, wxID_ANY, "Oceny");
    auto* stored = new TPOcenyGrupa(&again);
    ASSERT_TRUE(stored->OpenList(SavedList()));
    EXPECT_EQ(stored->GetGrid()->GetCellValue(0, 1), "4");
    EXPECT_EQ(stored->GetGrid()->GetCellValue(1, 1), "");
    EXPECT_EQ(stored->GetGrid()->GetCellValue(1, 3), "");
}

// Attendance keyed with a point or a comma, whatever the locale's own
// separator: shown and stored with a point, never as another number.
TEST_F(GradeGridWindowTest, AttendanceKeyedWithEitherSeparatorIsStoredWithAPoint)
{
    BuildGroup(2, 1); // columns: attendance, the subject, its attendance
    wxDialog host(main, wxID_ANY, "Oceny");
    auto* sheet = new TPOcenyGrupa(&host);
    ASSERT_TRUE(sheet->InitNewList(registerList, group, period, kGradeListSemesterGrades, 0));
    if (!ShownWithFocus(host))
        GTEST_SKIP() << "no input focus on this display";
    wxGrid1* grid = sheet->GetGrid();
    wxUIActionSimulator sim;
    // The cases build on each other and must stay in this order: "9.5.5" is rejected and leaves
    // the 95.5 of the first case, and "80" then replaces that same value.
    struct Case
    {
        int row, column;
        const char* keys;
        const char* shown;
    } cases[] = {{0, 0, "95.5", "95.5"},
                 {1, 0, "90,25", "90.25"},
                 {0, 2, "87.5", "87.5"},
                 {1, 2, "70,5", "70.5"},
                 // No number: the cell keeps its own.
                 {0, 0, "9.5.5", "95.5"},
                 {1, 0, ",", "90.25"},
                 {1, 2, "7,0,5", "70.5"},
                 // A number typed over a kept one replaces it.
                 {0, 0, "80", "80"},
                 {1, 2, "65,5", "65.5"}};
    for (const Case& c : cases)
    {
        grid->SetFocus();
        grid->SetGridCursor(c.row, c.column);
        Pump(50);
        // The whole text is typed before Enter, so the first key opens the editor and the rest go
        // into it. This also tests that the opening key is not lost.
        sim.Text(c.keys);
        Pump(200);
        sim.Char(WXK_RETURN);
        Pump(200);
        EXPECT_EQ(grid->GetCellValue(c.row, c.column), c.shown) << c.keys;
    }
    Type(*sheet, 0, 1, "5");
    Type(*sheet, 1, 1, "4");
    TEngineQuery save;
    ASSERT_TRUE(save.ExecuteWrite(sheet->BuildSaveCommand(), false)) << save.GetDescription();
    // Opened again: the stored texts, as they were kept.
    wxDialog again(main, wxID_ANY, "Oceny");
    auto* reopened = new TPOcenyGrupa(&again);
    ASSERT_TRUE(reopened->OpenList(SavedList()));
    wxGrid1* stored = reopened->GetGrid();
    // Both rows are joined into one text, so a failure shows the two values together. The overall
    // attendance comes back as it was kept, "80" and "90.25".
    EXPECT_EQ(stored->GetCellValue(0, 0) + "|" + stored->GetCellValue(1, 0), "80|90.25");
    // Per-subject figures pass through the stored form times 100: 87.5 is kept as 8750 and 65.5 as
    // 6550, which gives the second decimal on reading.
    EXPECT_EQ(stored->GetCellValue(0, 2) + "|" + stored->GetCellValue(1, 2), "87.50|65.50");
    // The spreadsheet page has them as the grid shows them, with the comma.
    const wxString page = stored->BuildHtmlTable();
    EXPECT_NE(page.Find("<td NOWRAP>87,50</td>"), wxNOT_FOUND) << page;
    // The form with the point belongs to the cell's text and must not appear anywhere on the page.
    EXPECT_EQ(page.Find("87.50"), wxNOT_FOUND) << page;
}

TEST_F(GradeGridWindowTest, TypedGradesColourTheRows)
{
    BuildGroup(2, 2); // columns: attendance, subject 1, its attendance, subject 2
    wxDialog host(main, wxID_ANY, "Oceny");
    auto* sheet = new TPOcenyGrupa(&host);
    ASSERT_TRUE(sheet->InitNewList(registerList, group, period, kGradeListSemesterGrades, 0));
    host.Show();
    wxGrid1* grid = sheet->GetGrid();
    // Takes the background of every cell in a row, from left to right, so one comparison covers
    // the whole row, including cells that should not have changed.
    auto rowColours = [&](int row)
    {
        std::vector<wxColour> out;
        for (int c = 0; c < grid->GetNumberCols(); ++c)
            out.push_back(grid->GetCellBackgroundColour(row, c));
        return out;
    };
    // The colours are taken from the sheet, so the test is about which state a cell shows and not
    // about a particular shade.
    const wxColour white = sheet->plainColour, red = sheet->failColour, green = sheet->passColour;
    using Colours = std::vector<wxColour>;

    // Grades missing: white, whatever is typed so far.
    Type(*sheet, 0, 0, "90");
    Type(*sheet, 0, 1, "5");
    // Two of the four cells are still empty. A passing grade alone must not turn anything green
    // before the row is complete.
    EXPECT_EQ(rowColours(0), Colours(4, white));
    Type(*sheet, 0, 2, "80");
    Type(*sheet, 0, 3, "4");
    EXPECT_EQ(rowColours(0), Colours(4, green));
    // Overall attendance below half fails the row; none makes it white again.
    Type(*sheet, 0, 0, "49");
    // 49 is below 50, and it turns even the cells with passing grades red: the overall attendance
    // counts for the whole row, unlike a single subject.
    EXPECT_EQ(rowColours(0), Colours(4, red));
    Type(*sheet, 0, 0, "");
    // Clearing the figure makes the row incomplete again, and an incomplete row is white even
    // though it was red a moment ago.
    EXPECT_EQ(rowColours(0), Colours(4, white));

    // One failed subject: its grade and attendance cells red, the rest green.
    Type(*sheet, 1, 0, "95");
    Type(*sheet, 1, 1, "1");
    Type(*sheet, 1, 2, "70");
    Type(*sheet, 1, 3, "3");
    // In column order: the overall attendance, subject 1 with its grade of 1, the attendance of
    // subject 1, then subject 2. The failed grade also marks its attendance cell, though 70 is
    // enough by itself.
    EXPECT_EQ(rowColours(1), (Colours{green, red, red, green}));
    // Mended: the whole row green; the other row is untouched.
    Type(*sheet, 1, 1, "2");
    // A 2 is enough to pass. The row is coloured anew from all its cells, so the attendance cell
    // loses its red together with the grade.
    EXPECT_EQ(rowColours(1), Colours(4, green));
    EXPECT_EQ(rowColours(0), Colours(4, white));
}
} // namespace

namespace
{
TEST_F(GradeGridWindowTest, SubjectRemovedInTheEditorLeavesTheSheetAndTheSavedList)
{
    BuildGroup(2, 3); // attendance, subject 1 and its attendance, subjects 2 and 3
    {
        wxDialog host(main, wxID_ANY, "Oceny");
        auto* sheet = new TPOcenyGrupa(&host);
        ASSERT_TRUE(sheet->InitNewList(registerList, group, period, kGradeListSemesterGrades, 0));
        // A new list's subjects cannot be edited yet.
        wxCommandEvent tool(wxEVT_TOOL, GradeToolEditSubjects);
        // The event goes to the toolbar and passes up from there, as a click would. The call
        // returns after the message has been answered.
        wxTEST_DIALOG(sheet->GetToolbar()->ProcessWindowEvent(tool),
                      BoxStartingWith(wxString::FromUTF8("Edycja listy przedmiotów jest dostępna tylko")));
        // Column 4 is subject 3: the overall attendance is 0, subject 1 with its attendance is 1
        // and 2, and subject 2 is 3. The grade sits to the right of the subject to be removed, so
        // it will have to move.
        Type(*sheet, 0, 4, "5");
        TEngineQuery save;
        ASSERT_TRUE(save.ExecuteWrite(sheet->BuildSaveCommand(), false)) << save.GetDescription();
    }
    const long saved = SavedList();
    {
        wxDialog host(main, wxID_ANY, "Oceny");
        auto* sheet = new TPOcenyGrupa(&host);
        ASSERT_TRUE(sheet->OpenList(saved));
        ASSERT_EQ(sheet->GetGrid()->GetNumberCols(), 5);
        wxCommandEvent tool(wxEVT_TOOL, GradeToolEditSubjects);
        wxTEST_DIALOG(sheet->GetToolbar()->ProcessWindowEvent(tool),
                      ExpectAnswered<TFPrzedmiotLista_EdycjaListyOcen>(
                          [](TFPrzedmiotLista_EdycjaListyOcen& editor)
                          {
                              // Rows count from 0, so item 1 is subject 2. It has no attendance
                              // column and takes just one column with it.
                              editor.GetList()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                              wxTEST_DIALOG(editor.Delete(), wxExpectModal<wxMessageDialog>(wxYES));
                              // Closing the editor with Cancel does not take the removal back: the
                              // deletion was confirmed inside, and the sheet must follow it.
                              return wxID_CANCEL;
                          }));
        // Subject 2 is gone from the sheet; subject 3 keeps its grade.
        wxGrid1* grid = sheet->GetGrid();
        ASSERT_EQ(grid->GetNumberCols(), 4);
        EXPECT_EQ(grid->GetColLabelValue(3), "Przedmiot 03");
        // The 5 moved from column 4 to column 3 along with its subject. Grades have to follow the
        // subject and not the number of the column.
        EXPECT_EQ(grid->GetCellValue(0, 3), "5");
        TEngineQuery save;
        ASSERT_TRUE(save.ExecuteWrite(sheet->BuildSaveCommand(), false)) << save.GetDescription();
    }
    wxDialog host(main, wxID_ANY, "Oceny");
    auto* reopened = new TPOcenyGrupa(&host);
    // The group's list still has subject 2: opening asks whether to take it back.
    wxTEST_DIALOG(ASSERT_TRUE(reopened->OpenList(saved)),
                  wxExpectModal<wxMessageDialog>(wxNO).Describe("subject list changed"));
    // After "No" the list stays as it was saved, without subject 2, which shows that the removal
    // reached the stored list and not only the open sheet.
    EXPECT_EQ(reopened->GetGrid()->GetNumberCols(), 4);
    EXPECT_EQ(reopened->GetGrid()->GetCellValue(0, 3), "5");
}
} // namespace

namespace
{
// From the group's side tree: a new grade list's sheet colours its rows as
// grades are typed, saves with OK and opens again with its colours.
TEST_F(GradeGridWindowTest, SheetFromTheSideTreeColoursRowsAndKeepsThemAfterSaving)
{
    BuildGroup(2, 1); // attendance, the subject and its attendance
    // The tree command works on the main window's current group, so this has to be set before it
    // is dispatched.
    main->currentGroupId = group;
    auto pickRegister = [](TFXmlWybor& chooser)
    {
        chooser.GetList()->SelectRow(0);
        return wxID_OK;
    };
    // The expected windows are listed in the order in which they open, not as they nest. The list
    // window's answer is still running while AddList brings up the register chooser, the sheet and
    // the saved message, and EditList then brings up the sheet again.
    wxTEST_DIALOG(
        EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupGradeListsCurrent)),
        ExpectAnswered<TFOcenyLista>(
            [](TFOcenyLista& window)
            {
                // AddList returns after the new list's dialog has closed, so the saved list can be
                // counted and opened on the next lines.
                window.AddList();
                EXPECT_EQ(window.GetList()->GetItemCount(), 1);
                window.GetList()->SelectRow(0);
                window.EditList();
                return wxID_CANCEL;
            }),
        ExpectAnswered<TFXmlWybor>(pickRegister),
        ExpectAnswered<TFOcenyGrupa1>(
            [](TFOcenyGrupa1& dialog)
            {
                TPOcenyGrupa& sheet = *dialog.GetSheet();
                // A new semester list offers its copy tool at once, as a saved one does.
                EXPECT_NE(sheet.GetToolbar()->FindById(GradeToolCopyGrades), nullptr);
                // Looked at before anything is typed, so the colours checked further down are
                // known to come from the typing.
                EXPECT_EQ(sheet.GetGrid()->GetCellBackgroundColour(0, 1), sheet.plainColour);
                for (const auto& [column, text] : {std::pair<int, const char*>{0, "90"}, {1, "5"}, {2, "75"}})
                    Type(sheet, 0, column, text);
                for (const auto& [column, text] : {std::pair<int, const char*>{0, "90"}, {1, "4"}, {2, "30"}})
                    Type(sheet, 1, column, text);
                // Passed: green; the subject's attendance below half: red.
                EXPECT_EQ(sheet.GetGrid()->GetCellBackgroundColour(0, 1), sheet.passColour);
                // The grade of 4 passes, but the subject's attendance of 30 is below half, and
                // that alone marks the grade cell as failed.
                EXPECT_EQ(sheet.GetGrid()->GetCellBackgroundColour(1, 1), sheet.failColour);
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                ok.SetEventObject(&dialog);
                dialog.ProcessWindowEvent(ok);
                // Hands on the code the dialog itself set while handling OK. A fixed wxID_OK here
                // would make a refused save look like a good one.
                return dialog.GetReturnCode();
            }),
        BoxStartingWith(L"Dane zostały zapisane"),
        ExpectAnswered<TFOcenyGrupa1>(
            [](TFOcenyGrupa1& dialog)
            {
                TPOcenyGrupa& sheet = *dialog.GetSheet();
                EXPECT_NE(sheet.GetToolbar()->FindById(GradeToolCopyGrades), nullptr);
                EXPECT_EQ(sheet.GetGrid()->GetCellValue(1, 2), "30.00");
                EXPECT_EQ(sheet.GetGrid()->GetCellBackgroundColour(0, 0), sheet.passColour);
                // This is the overall attendance of 90, red all the same: the only subject in the
                // list has failed. With two subjects and one failed, as in
                // TypedGradesColourTheRows, the same column stays green.
                EXPECT_EQ(sheet.GetGrid()->GetCellBackgroundColour(1, 0), sheet.failColour);
                // Its own subject list, saved with it, keeps the subject's hours.
                EXPECT_NE(sheet.ownSubjectListId, 0);
                // The table is put on its first record before a field is read. The 2 is the LICZBA
                // that BuildGroup gave the subject, carried over through saving.
                sheet.subjectTable.First();
                EXPECT_EQ(sheet.subjectTable.GetField("LICZBA"), "2");
                return wxID_CANCEL;
            }));
}
} // namespace

namespace
{
// Another workstation saves the list while this one has it open: this save
// is refused, the list read again, the grades typed here listed; saved again,
// both workstations' grades stay.
TEST_F(GradeGridWindowTest, StaleListIsRefusedReadAgainAndTheTypedGradesShown)
{
    BuildGroup(2, 1);
    main->currentGroupId = group;
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupGradeListsCurrent)),
                  ExpectAnswered<TFOcenyLista>(
                      [](TFOcenyLista& window)
                      {
                          window.AddList();
                          window.GetList()->SelectRow(0);
                          window.EditList();
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFXmlWybor>(
                      [](TFXmlWybor& chooser)
                      {
                          chooser.GetList()->SelectRow(0);
                          return wxID_OK;
                      }),
                  ExpectAnswered<TFOcenyGrupa1>(
                      [](TFOcenyGrupa1& dialog)
                      {
                          // This first save puts a 3 in the cell that the other workstation will
                          // overwrite, so the later 5 can be told from a value that was there all
                          // along.
                          Type(*dialog.GetSheet(), 0, 1, "3");
                          PressOk(dialog);
                          return dialog.GetReturnCode();
                      }),
                  BoxStartingWith(L"Dane zostały zapisane"),
                  ExpectAnswered<TFOcenyGrupa1>(
                      [&](TFOcenyGrupa1& dialog)
                      {
                          TPOcenyGrupa& sheet = *dialog.GetSheet();
                          // The other workstation's window saves the first pupil's 5.
                          {
                              wxDialog host(main, wxID_ANY, "Oceny");
                              auto* other = new TPOcenyGrupa(&host);
                              // The second sheet reads the list as it stands and so builds its
                              // command with the current counter, which is accepted. The counter
                              // held by the first sheet is out of date from then on.
                              EXPECT_TRUE(other->OpenList(sheet.gradeListId));
                              Type(*other, 0, 1, "5");
                              // Only the command comes from this program's second sheet. It is
                              // carried out as another workstation, so that the change counts as
                              // someone else's.
                              EXPECT_TRUE(RunOnOtherWorkstation(directory + "/test.fdb", "admin", "tajne1",
                                                                other->BuildSaveCommand()));
                          }
                          // Typed for the other pupil, in a cell the other workstation did not
                          // touch. The conflict is found for the list as a whole and not cell by
                          // cell.
                          Type(sheet, 1, 1, "2");
                          // One press of OK brings two boxes: the question whether to read the
                          // list again, answered with yes, and then the grades typed here that the
                          // reading discards.
                          wxTEST_DIALOG(
                              PressOk(dialog), BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                              ExpectAnswered<wxMessageDialog>(
                                  [](wxMessageDialog& box)
                                  {
                                      EXPECT_TRUE(box.GetMessage().Contains(L"Uczeń02 Jan, Przedmiot 01: 2"))
                                          << box.GetMessage();
                                      // The first pupil's grade also differs from what this sheet
                                      // showed, but it was changed elsewhere and not typed here,
                                      // so it does not belong in the message.
                                      EXPECT_FALSE(box.GetMessage().Contains(L"Uczeń01")) << box.GetMessage();
                                      return wxID_OK;
                                  }));
                          // The refused save must leave the dialog open for another try, so it may
                          // not have ended with OK.
                          EXPECT_NE(dialog.GetReturnCode(), wxID_OK);
                          EXPECT_EQ(sheet.GetGrid()->GetCellValue(0, 1), "5");
                          // The typed 2 is not put back by the sheet. The message is there so that
                          // the user can enter it again, as the next line does.
                          EXPECT_EQ(sheet.GetGrid()->GetCellValue(1, 1), "");
                          Type(sheet, 1, 1, "2");
                          // The list read again brought the current counter, so the same kind of
                          // save now goes through without a question.
                          wxTEST_DIALOG(PressOk(dialog), BoxStartingWith(L"Dane zostały zapisane"));
                          return dialog.GetReturnCode();
                      }));
    wxDialog host(main, wxID_ANY, "Oceny");
    auto* reopened = new TPOcenyGrupa(&host);
    ASSERT_TRUE(reopened->OpenList(SavedList()));
    // The second save sends the grid as read again plus the typed 2, which is why the other
    // workstation's 5 survives it.
    EXPECT_EQ(reopened->GetGrid()->GetCellValue(0, 1), "5");
    EXPECT_EQ(reopened->GetGrid()->GetCellValue(1, 1), "2");
}

TEST_F(GradeGridWindowTest, RefreshOfPersonsTakesTheRegistersNewPupilAndKeepsTypedGrades)
{
    BuildGroup(2, 1);
    wxDialog host(main, wxID_ANY, "Oceny");
    auto* sheet = new TPOcenyGrupa(&host);
    ASSERT_TRUE(sheet->InitNewList(registerList, group, period, kGradeListSemesterGrades, 0));
    // Typed but not saved, so after the refresh it can only have been carried over from the sheet
    // itself.
    Type(*sheet, 0, 1, "4");
    // A pupil joins the class register.
    const long added = Written(FormatCommand("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Nowy\" "
                                             "IMIE=\"Adam\"/><KLIENT_NOWY ID_KATEGORIA=\"%ld\" "
                                             "TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                                             group));
    TEngineQuery reg;
    // Editing the register sends its whole list of pupils: the kept lines first and the new pupil
    // at position 3. The current counter is fetched for the command, as the register has been
    // stored before.
    ASSERT_TRUE(reg.ExecuteWrite(
        FormatCommand("<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_EDYTUJ ID_KL_LISTA=\"%ld\" ID_OKRES=\"%ld\" "
                      "ID_KATEGORIA=\"%ld\" TYP=\"1\" STATUS=\"1\" OPIS=\"1A\" ZMIANA_NR=\"%s\"/>",
                      registerList, period, group, ListCounter(registerList)) +
            registerPersons +
            FormatCommand(
                "<KLIENT ID_KLIENT=\"%ld\" POZYCJA=\"3\" STATUS=\"1\" NAZWISKO=\"Nowy\" IMIE=\"Adam\"/>",
                added) +
            "</KL_LISTA>",
        false))
        << reg.GetDescription();
    wxCommandEvent tool(wxEVT_TOOL, GradeToolRefreshPersons);
    // "No" keeps the rows; "Yes" reloads them from the register.
    wxTEST_DIALOG(sheet->GetToolbar()->ProcessWindowEvent(tool), wxExpectModal<wxMessageDialog>(wxNO));
    // The pupil is in the register by now, so two rows show that the "No" was respected and not
    // that there was nothing new.
    EXPECT_EQ(sheet->GetGrid()->GetNumberRows(), 2);
    wxTEST_DIALOG(sheet->GetToolbar()->ProcessWindowEvent(tool), wxExpectModal<wxMessageDialog>(wxYES));
    wxGrid1* grid = sheet->GetGrid();
    ASSERT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(grid->GetRowLabelValue(2), "3. Nowy Adam");
    // The rows were built again from the register, and the unsaved 4 was given back to its pupil.
    EXPECT_EQ(grid->GetCellValue(0, 1), "4");
    EXPECT_EQ(grid->GetCellValue(2, 1), "");
    // One label font per row, as the struck-through labels depend on it. The rebuilt grid must
    // have exactly three, with none left from the two rows before.
    EXPECT_EQ(grid->GetRowLabelFontCount(), 3u);
}
} // namespace

namespace
{
// The grade-list window and its list dialog are made once and kept: opened
// for another group, the window shows only that group's lists and the
// dialog only that list's pupils and grades; what was typed and left
// unsaved is gone, and a preview leaves no trace in the next editing.
TEST_F(GradeGridWindowTest, KeptWindowsOpenedOnAnotherListShowOnlyThatList)
{
    BuildGroup(2, 1);
    // BuildGroup fills the fixture's members for this group only, so its id is kept under a name
    // that pairs with groupB. The second group is written out by hand below.
    const long groupA = group;
    // A second group of three other pupils, with the same subject.
    const long groupB = AddGroupThroughDialog(1, "1B");
    ASSERT_NE(groupB, 0);
    const long periodB = GetCurrentSchoolPeriod(groupB);
    wxString others;
    for (int i = 1; i <= 3; ++i)
    {
        const wxString surname = wxString::Format("Inny%02d", i);
        const long pupil = Written(FormatCommand("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"%s\" "
                                                 "IMIE=\"Jan\"/><KLIENT_NOWY ID_KATEGORIA=\"%ld\" "
                                                 "TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                                                 surname, groupB));
        others += FormatCommand("<KLIENT ID_KLIENT=\"%ld\" POZYCJA=\"%d\" STATUS=\"1\" NAZWISKO=\"%s\" "
                                "IMIE=\"Jan\"/>",
                                pupil, i, surname);
    }
    TEngineQuery write;
    ASSERT_TRUE(
        write.ExecuteWrite(FormatCommand("<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_OKRES=\"%ld\" "
                                         "ID_KATEGORIA=\"%ld\" TYP=\"1\" STATUS=\"1\" OPIS=\"1B\"/>",
                                         periodB, groupB) +
                               others + "</KL_LISTA>",
                           false))
        << write.GetDescription();
    // Group B shares the first subject and also has its attendance column, so both lists have 3
    // columns. They differ in the pupils and grades, which makes anything left over from the other
    // list visible.
    ASSERT_TRUE(write.ExecuteWrite(
        FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><GRUPA ID_GRUPA=\"%ld\"/>"
                      "<PRZEDM_LISTA_NOWA TYP=\"3\" PARINT1=\"1\" ID_OKRES=\"%ld\"/>"
                      "<PRZEDMIOT ID_PRZEDMIOT=\"%ld\" TYP_ZAJEC=\"1\" TYP_OCENY=\"1\" OCENA_PROMOCJA=\"1\" "
                      "ZAL_OCENA=\"1\" EGZAMIN_OCENA=\"1\" EGZ_PISEMNY_OCENA=\"1\" EGZ_LACZNA_OCENA=\"1\" "
                      "PRACA_OCENA=\"1\" LICZBA=\"2\" FREKWENCJA=\"1\"/></PRZEDM_LISTA>",
                      groupB, periodB, subjects.front()),
        false))
        << write.GetDescription();

    // Makes a new expectation for each of the two lists that are added. Finding a single register
    // in the chooser shows that it offers those of the current group only.
    auto pickRegister = []
    {
        return ExpectAnswered<TFXmlWybor>(
            [](TFXmlWybor& chooser)
            {
                EXPECT_EQ(chooser.GetList()->GetItemCount(), 1);
                chooser.GetList()->SelectRow(0);
                return wxID_OK;
            });
    };
    // The dialog as it must be right after opening: its list, as saved, and
    // nothing else. Returns the list's register.
    auto shownList = [](TFOcenyGrupa1& dialog) -> wxString
    {
        // Serves both lists and tells them apart by the number of rows, 2 for group A and 3 for
        // group B, then checks the labels and grades that belong to that list. The returned name
        // lets the caller see that the right one was shown.
        TPOcenyGrupa& sheet = *dialog.GetSheet();
        wxGrid1* grid = sheet.GetGrid();
        EXPECT_EQ(dialog.GetTitle(), "Lista ocen");
        // The dialog is used again, so the OK of its last use must have been cleared. A caller
        // could otherwise take an old code for a new save.
        EXPECT_NE(dialog.GetReturnCode(), wxID_OK);
        // Typed values, selection and an open editor belong to the previous use. Group A's list is
        // left below with a typed grade and a selected row so that these checks have something to
        // catch.
        EXPECT_TRUE(sheet.TypedValues().empty());
        EXPECT_FALSE(grid->IsSelection());
        EXPECT_FALSE(grid->IsCellEditControlEnabled());
        EXPECT_EQ(grid->GetNumberCols(), 3);
        EXPECT_EQ(grid->GetRowLabelFontCount(), size_t(grid->GetNumberRows()));
        if (grid->GetNumberRows() == 2)
        {
            EXPECT_EQ(grid->GetRowLabelValue(0), L"1. Uczeń01 Jan");
            EXPECT_EQ(grid->GetRowLabelValue(1), L"2. Uczeń02 Jan");
            EXPECT_EQ(grid->GetCellValue(0, 1), "5");
            EXPECT_EQ(grid->GetCellValue(1, 1), "");
            return "1A";
        }
        EXPECT_EQ(grid->GetNumberRows(), 3);
        for (int r = 0; r < grid->GetNumberRows(); ++r)
        {
            EXPECT_EQ(grid->GetRowLabelValue(r), wxString::Format("%d. Inny%02d Jan", r + 1, r + 1));
            EXPECT_EQ(grid->GetCellValue(r, 1), r == 1 ? "4" : "");
        }
        return "1B";
    };
    // Leaves an editing dialog through its own Cancel handling, which asks for confirmation. The
    // question is expected even when nothing was typed, as in the last step of the test.
    auto cancelAsked = [](TFOcenyGrupa1& dialog)
    {
        wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
        cancel.SetEventObject(&dialog);
        wxTEST_DIALOG(dialog.ProcessWindowEvent(cancel),
                      wxExpectModal<wxMessageDialog>(wxID_YES).Describe(L"Czy chcesz zakończyć edycję?"));
        return dialog.GetReturnCode();
    };
    // Addresses noted on the first opening. The later steps compare against them to be sure that
    // the same windows come back, without which the test would prove nothing about what is left in
    // them.
    TFOcenyLista* keptWindow = nullptr;
    TFOcenyGrupa1* keptDialog = nullptr;

    // Group A: a list saved with a 5, opened again, a 2 typed over it and left unsaved.
    main->currentGroupId = groupA;
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupGradeListsCurrent)),
                  ExpectAnswered<TFOcenyLista>(
                      [&](TFOcenyLista& window)
                      {
                          keptWindow = &window;
                          window.AddList();
                          window.GetList()->SelectRow(0);
                          window.EditList();
                          return wxID_CANCEL;
                      }),
                  pickRegister(),
                  ExpectAnswered<TFOcenyGrupa1>(
                      [&](TFOcenyGrupa1& dialog)
                      {
                          keptDialog = &dialog;
                          Type(*dialog.GetSheet(), 0, 1, "5");
                          PressOk(dialog);
                          return dialog.GetReturnCode();
                      }),
                  BoxStartingWith(L"Dane zostały zapisane"),
                  ExpectAnswered<TFOcenyGrupa1>(
                      [&](TFOcenyGrupa1& dialog)
                      {
                          EXPECT_EQ(&dialog, keptDialog);
                          EXPECT_EQ(shownList(dialog), "1A");
                          // The stored grade is 5. If this 2 shows up on a later opening, the
                          // dialog has kept what was typed instead of reading the list.
                          Type(*dialog.GetSheet(), 0, 1, "2");
                          dialog.GetSheet()->GetGrid()->SelectRow(1);
                          return cancelAsked(dialog);
                      }));
    // Closed, the kept dialog holds none of the list: its rows and answers went with it.
    ASSERT_NE(keptDialog, nullptr);
    // Looked at after the windows have closed but still exist. The rows, the query's answer and
    // the table of persons are released at closing, not just replaced at the next opening.
    EXPECT_EQ(keptDialog->GetSheet()->GetGrid()->GetNumberRows(), 0);
    EXPECT_EQ(keptDialog->GetSheet()->gradeQuery.GetAnswer(), nullptr);
    EXPECT_EQ(keptDialog->GetSheet()->personTable.GetRowCount(), 0);
    // Group B: the same window, none of A's lists; its own list typed,
    // saved and previewed.
    main->currentGroupId = groupB;
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupGradeListsCurrent)),
                  ExpectAnswered<TFOcenyLista>(
                      [&](TFOcenyLista& window)
                      {
                          EXPECT_EQ(&window, keptWindow);
                          // Group A has a saved list by now, so a count of 0 shows that the window
                          // was filled again for group B. The selection of row 0 must be gone too.
                          EXPECT_EQ(window.GetList()->GetItemCount(), 0);
                          EXPECT_EQ(window.GetList()->GetSelectedIndex(), -1);
                          window.AddList();
                          window.GetList()->SelectRow(0);
                          // The list that was just saved is opened for viewing, which puts the
                          // kept dialog into preview mode. The last part of the test relies on
                          // this to look for traces of it.
                          window.PreviewList();
                          return wxID_CANCEL;
                      }),
                  pickRegister(),
                  ExpectAnswered<TFOcenyGrupa1>(
                      [&](TFOcenyGrupa1& dialog)
                      {
                          EXPECT_EQ(&dialog, keptDialog);
                          wxGrid1* grid = dialog.GetSheet()->GetGrid();
                          EXPECT_EQ(grid->GetNumberRows(), 3);
                          EXPECT_TRUE(dialog.GetSheet()->TypedValues().empty());
                          // A new list starts without grades. Group A's 5 stood in column 1 as
                          // well, so a value left in the grid would be found here.
                          for (int r = 0; r < grid->GetNumberRows(); ++r)
                              EXPECT_EQ(grid->GetCellValue(r, 1), "");
                          Type(*dialog.GetSheet(), 1, 1, "4");
                          PressOk(dialog);
                          return dialog.GetReturnCode();
                      }),
                  BoxStartingWith(L"Dane zostały zapisane"),
                  ExpectAnswered<TFOcenyGrupa1>(
                      [&](TFOcenyGrupa1& dialog)
                      {
                          EXPECT_EQ(&dialog, keptDialog);
                          EXPECT_EQ(shownList(dialog), "1B");
                          // A preview cannot save, so OK is hidden. The button still exists,
                          // because the same dialog has to offer it again for editing.
                          EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsShown());
                          EXPECT_EQ(dialog.GetSheet()->GetToolbar()->FindById(GradeToolRefreshPersons),
                                    nullptr);
                          // A preview offers no list-type tools, the last list's neither.
                          EXPECT_EQ(dialog.GetSheet()->GetToolbar()->FindById(GradeToolCopyGrades), nullptr);
                          // The preview is left with a plain code and not through cancelAsked,
                          // since there is no editing to confirm the end of.
                          return wxID_CANCEL;
                      }));
    // Group A again: its list as saved, editable with every tool.
    main->currentGroupId = groupA;
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupGradeListsCurrent)),
                  ExpectAnswered<TFOcenyLista>(
                      [&](TFOcenyLista& window)
                      {
                          EXPECT_EQ(&window, keptWindow);
                          EXPECT_EQ(window.GetListType(), kGradeListSemesterGrades);
                          EXPECT_EQ(window.GetList()->GetItemCount(), 1);
                          window.GetList()->SelectRow(0);
                          window.EditList();
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFOcenyGrupa1>(
                      [&](TFOcenyGrupa1& dialog)
                      {
                          EXPECT_EQ(&dialog, keptDialog);
                          // The check expects the saved 5 in the first cell, not the 2 that was
                          // typed over it and dropped, nor the rows of group B that the dialog
                          // showed last.
                          EXPECT_EQ(shownList(dialog), "1A");
                          // Hidden for the preview of group B, the button has to be shown again,
                          // and the removed tools have to be put back on the toolbar.
                          EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsShown());
                          TOcenyToolbar* tools = dialog.GetSheet()->GetToolbar();
                          EXPECT_NE(tools->FindById(GradeToolRefreshPersons), nullptr);
                          EXPECT_NE(tools->FindById(GradeToolCopyGrades), nullptr);
                          return cancelAsked(dialog);
                      }));
}
} // namespace
