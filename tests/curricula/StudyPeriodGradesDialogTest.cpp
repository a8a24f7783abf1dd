// The study-period grades of a pupil over the program's engine: the grade
// lists of two semesters saved for the group, the dialog opening on the
// group's current period and switching to the earlier one.
#include "core/CommandText.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineQuery.h"
#include "grades/periods/TFStudentOceny.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/ScriptedEngine.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Stores two semester grade lists for one pupil through engine commands and then reads them back
// through the dialog's controls. The subject, the group and the pupil come first, because the
// lists refer to their ids; the current period is asked for the group and the earlier one is asked
// of the engine. The dialog opens on the current period, and a combo box event switches it to the
// earlier one. A second pupil without a group shows how loading is refused.
class StudyPeriodGradesDialogTest : public FreshProgramTest
{
protected:
    // Runs a creating command and returns the id the engine gives. The check is non-fatal because
    // a function with a return value cannot use ASSERT; the id starts at 0.
    static long NewId(const wxString& command)
    {
        TEngineQuery q;
        long id = 0;
        EXPECT_TRUE(q.SetId(command, id, true, false)) << command;
        return id;
    }

    // A semester grade list of the period with the pupil's grade in the subject.
    static void SaveList(long group, long pupil, long subject, long period, const wxString& grade)
    {
        TEngineQuery q;
        // One command stores the pupil list, the subject list and the grade list together. The ten
        // arguments must keep the order of the placeholders, which is why period, pupil and
        // subject are repeated. A failed ASSERT leaves only this function, not the test that
        // called it.
        ASSERT_TRUE(q.ExecuteWrite(
            FormatCommand(
                L"<OCENA_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA TYP=\"2\" "
                L"ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\" NADRZEDNA=\"0\" ID_ZAWOD=\"0\" OPIS=\"%s\"/><KLIENT "
                L"ID_KLIENT=\"%ld\" POZYCJA=\"1\" NAZWISKO=\"Kowal\" IMIE=\"Jan\" STATUS=\"1\"/></KL_LISTA>"
                L"<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_NOWA TYP=\"5\" ID_OKRES=\"%ld\" "
                L"PARINT1=\"1\" "
                L"NADRZEDNA=\"0\" /><PRZEDMIOT ID_PRZEDMIOT=\"%ld\" TYP_ZAJEC=\"1\" "
                L"TYP_OCENY=\"1\"/></PRZEDM_LISTA>"
                L"<OCENA_LISTA_NOWA ID_KLIENT=\"%ld\" ID_OKRES=\"%ld\" TYP=\"1\" STATUS=\"1\" "
                L"FREKWENCJA=\"-1\" />"
                L"<OCENA ID_PRZEDMIOT=\"%ld\" PRZEDM_TYP=\"1\" OCENA=\"%s\" TYP_OCENY=\"1\" OCENA_OPIS=\"\"/>"
                L"</OCENA_LISTA>",
                group, period, wxString(L"Oceny semestralne"), pupil, period, subject, pupil, period, subject,
                grade),
            true, false));
    }

    // Cell texts from top to bottom; an empty list gives an empty vector, so a missing row shows
    // up as a plain mismatch.
    static std::vector<wxString> Column(wxListCtrl* list, int column)
    {
        std::vector<wxString> texts;
        for (long i = 0; i < list->GetItemCount(); ++i)
            texts.push_back(list->GetItemText(i, column));
        return texts;
    }
};
} // namespace

TEST_F(StudyPeriodGradesDialogTest, OpensOnTheGroupsPeriodAndShowsAnEarlierOne)
{
    const long subject =
        NewId(L"<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"Matematyka\" PRZESTRZEN=\"PRZEDMIOT\"/>");
    const long group =
        NewId(L"<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
    const long pupil =
        NewId(FormatCommand(L"<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Kowal\" IMIE=\"Jan\"/>"
                            L"<KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/>"
                            L"</TRANSAKCJA>",
                            group));
    const long current = GetCurrentSchoolPeriod(group);
    TEngineQuery before;
    // The engine names the earlier semester, so the test needs no period arithmetic of its own.
    ASSERT_TRUE(before.Execute(FormatCommand(L"<OKRES TYP_AKCJI=\"POPRZEDNI\" ID_OKRES=\"%ld\"/>", current),
                               true, false));
    const long previous = before.GetFieldLongOrZero("ID_OKRES");
    // Without an earlier period the second list would be saved for period 0 and the switch below
    // could not be checked.
    ASSERT_NE(previous, 0);
    // The grade is stored as 101 and shown as "NK", while the "5" of the earlier list is shown as
    // it stands.
    SaveList(group, pupil, subject, current, L"101");
    SaveList(group, pupil, subject, previous, L"5");

    wxTEST_DIALOG(
        ShowStudyPeriodGrades(main, pupil),
        ExpectAnswered<TFStudentOceny>(
            [&](TFStudentOceny& dialog)
            {
                EXPECT_EQ(dialog.GetTitle(), wxT("Oceny za okres nauki"));
                EXPECT_EQ(dialog.GetShownPeriod(), current);
                // One entry for each period with a saved list, the current one first; index 1 is
                // therefore the earlier semester.
                EXPECT_EQ(dialog.GetPeriodList()->GetCount(), 2u);
                EXPECT_EQ(dialog.GetPeriodList()->GetValue(), FormatSchoolPeriod(current));
                EXPECT_EQ(Column(dialog.GetGradeList(), 1), std::vector<wxString>{wxT("Matematyka")});
                EXPECT_EQ(Column(dialog.GetGradeList(), 2), std::vector<wxString>{wxT("NK")});
                // The earlier semester chosen.
                dialog.GetPeriodList()->SetSelection(1);
                // SetSelection raises no event in wxWidgets, so the change of period has to be
                // announced by hand for the dialog to reload.
                wxCommandEvent chosen(wxEVT_COMBOBOX, dialog.GetPeriodList()->GetId());
                chosen.SetEventObject(dialog.GetPeriodList());
                dialog.GetPeriodList()->ProcessWindowEvent(chosen);
                EXPECT_EQ(dialog.GetShownPeriod(), previous);
                EXPECT_EQ(Column(dialog.GetGradeList(), 2), std::vector<wxString>{wxT("5")});
                EXPECT_EQ(Column(dialog.GetGradeList(), 0), std::vector<wxString>{wxT("Oceny semestralne")});
                return static_cast<int>(wxID_CANCEL);
            }));

    // A person of no group has no period to open on.
    const long nobody =
        NewId(L"<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Nowak\" IMIE=\"Jan\"/>"
              L"<KLIENT_NOWY ID_KATEGORIA=\"0\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
    // Loaded directly without being shown, since the refusal comes from LoadGrades itself.
    TFStudentOceny dialog(main);
    wxTEST_DIALOG(EXPECT_FALSE(dialog.LoadGrades(nobody)),
                  ExpectBox(wxString::FromUTF8("Bieżący okres nauki nie jest ustawiony")));
    // A refused load leaves the dialog without a pupil.
    EXPECT_EQ(dialog.GetClientId(), 0);
}
