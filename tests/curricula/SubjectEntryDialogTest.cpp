// The subject-entry dialog over the program's engine: a subject added to a
// group's stored list and edited there, and the local-edit mode that only
// hands its values back.
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "forms/SubjectPickerHook.h"
#include "forms/TFPrzedmiot.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/ScriptedEngine.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Checks the subject dialog in its two modes and under restricted rights. With a list id and
// change counter, or after LoadSubject, pressing "Ok" writes the entry to the engine, and the
// cases read it back with separate queries. In local-edit mode "Ok" writes nothing and the values
// are fetched with StoreFields. The subject tree is replaced through a shared hook, which is saved
// before each case and put back after it. The choice lists count from zero while the stored values
// count from one, so index 1 is saved as 2.
class SubjectEntryDialogTest : public FreshProgramTest
{
protected:
    // Builds two subjects, a group and an empty subject list for it. Without a main window it
    // stops early, list stays 0, and the cases that need the list end at their ASSERT_GT.
    void SetUp() override
    {
        FreshProgramTest::SetUp();
        if (!main)
            return;
        // Taken before any case replaces the picker, so that TearDown can restore it.
        savedPicker = SubjectPickerHook().Get();
        math = NewId(L"<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"Matematyka\" PRZESTRZEN=\"PRZEDMIOT\"/>");
        physics = NewId(L"<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"Fizyka\" PRZESTRZEN=\"PRZEDMIOT\"/>");
        const long group =
            NewId(L"<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
        // The group must exist before the list that names it. The period 102025 is the autumn
        // semester of 2025/2026.
        list = NewId(
            FormatCommand(L"<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><GRUPA ID_GRUPA=\"%ld\"/>"
                          L"<PRZEDM_LISTA_NOWA TYP=\"3\" PARINT1=\"1\" ID_OKRES=\"102025\"/></PRZEDM_LISTA>",
                          group));
    }

    // The hook is shared beyond this fixture; a picker left in it would go on answering with this
    // case's subject id.
    void TearDown() override
    {
        SubjectPickerHook().Set(savedPicker);
        FreshProgramTest::TearDown();
    }

    // Reports the failing command and carries on, since a function returning a value cannot use
    // ASSERT.
    static long NewId(const wxString& command)
    {
        TEngineQuery q;
        long id = 0;
        EXPECT_TRUE(q.SetId(command, id, true, false)) << command;
        return id;
    }

    // The subject tree answers with this subject.
    static void TreeChooses(long subject)
    {
        // The subject is captured by value, because the hook keeps the function after TreeChooses
        // has returned. The parent window passed in is ignored.
        SubjectPickerHook().Set([subject](wxWindow*) { return subject; });
    }

    // Sends the click to the child with this id, from where a command event travels up to the
    // dialog. When no child has the id, the window gets the event itself, so a handler bound on
    // the dialog still runs.
    static void Press(wxWindow& window, int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        wxWindow* button = window.FindWindow(id);
        click.SetEventObject(button ? button : &window);
        (button ? button : &window)->ProcessWindowEvent(click);
    }

    // A field of the stored entry.
    wxString Stored(long subject, const wxString& field)
    {
        // A new query on each call, so the checks see what the engine holds and not what a dialog
        // still shows.
        TEngineQuery q;
        EXPECT_TRUE(
            q.Execute(FormatCommand(L"<PRZEDM_LISTA TYP_AKCJI=\"PRZEDMIOT_DANE\" ID_PRZEDM_LISTA=\"%ld\" "
                                    L"ID_PRZEDMIOT=\"%ld\"/>",
                                    list, subject),
                      true, false));
        return q.GetField(field);
    }

    // The list's change counter, as its window reads it.
    wxString Counter()
    {
        // Read again before every use instead of being kept, because the save command carries this
        // number and the list changes between saves.
        TEngineQuery q;
        EXPECT_TRUE(q.Execute(
            FormatCommand(L"<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"%ld\"/>", list), true, false));
        return q.GetField("ZMIANA_NR");
    }

    SubjectPicker::Function savedPicker;
    // Zero means not created yet.
    long math = 0, physics = 0, list = 0;
};
} // namespace

TEST_F(SubjectEntryDialogTest, SubjectAddedToAStoredListAndEditedThere)
{
    ASSERT_GT(list, 0);
    {
        TFPrzedmiot dialog(main);
        EXPECT_EQ(dialog.GetTitle(), wxString::FromUTF8("Przedmiot lekcyjny"));
        dialog.SetListId(list);
        dialog.SetChangeCounter(Counter());
        // Cleared so that a code still at 0 after the press proves that "Ok" was refused.
        dialog.SetReturnCode(0);
        wxTEST_DIALOG(Press(dialog, wxID_OK), ExpectBox(wxString::FromUTF8("Przedmiot nie został wybrany")));
        EXPECT_EQ(dialog.GetReturnCode(), 0);

        TreeChooses(math);
        // A synthetic click would reach the handler of a disabled button too, so the enabled state
        // is checked separately.
        ASSERT_TRUE(dialog.GetSubjectButton()->IsEnabled());
        Press(dialog, TFPrzedmiot::SubjectButtonId);
        EXPECT_EQ(dialog.GetSubjectText()->GetLabelText(), wxT("Matematyka"));
        dialog.GetHoursField()->SetValue(wxT("5"));
        dialog.GetChoiceList(TFPrzedmiot::GradeTypeList)->SetSelection(1);
        dialog.GetChoiceList(TFPrzedmiot::OralExamGradeList)->SetSelection(1);
        dialog.GetCheckBox(wxT("OCENA_PROMOCJA"))->SetValue(true);
        dialog.GetCheckBox(wxT("EGZAMIN"))->SetValue(true);
        // The whole command is compared, attribute order included. Lists left alone give 1, the
        // two set to index 1 give 2, and each box not ticked is written out as 0.
        EXPECT_EQ(
            dialog.BuildSaveCommand().utf8_string(),
            wxString::Format(
                L"<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\" ID_PRZEDM_LISTA=\"%ld\" ZMIANA_NR=\"%s\"><PRZEDMIOT "
                L"ID_PRZEDMIOT=\"%ld\" TYP_ZAJEC=\"1\" TYP_OCENY=\"2\" ZAL_OCENA=\"1\" "
                L"EGZAMIN_OCENA=\"2\" EGZ_PISEMNY_OCENA=\"1\" EGZ_LACZNA_OCENA=\"1\" "
                L"LICZBA=\"5\" OCENA_PROMOCJA=\"1\" ANALIZA_EGZ_ZAWOD=\"0\" FREKWENCJA=\"0\" "
                L"ZALICZENIE=\"0\" ZAL_PROMOCJA=\"0\" EGZAMIN=\"1\" EGZAMIN_PROMOCJA=\"0\" "
                L"EGZAMIN_PISEMNY=\"0\" EGZ_PISEMNY_PROMOCJA=\"0\" EGZAMIN_LACZNA=\"0\" "
                L"EGZ_LACZNA_PROMOCJA=\"0\"/></PRZEDM_LISTA>",
                list, Counter(), math)
                .utf8_string());
        Press(dialog, wxID_OK);
        EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    }
    EXPECT_EQ(Stored(math, "TYP_OCENY"), wxT("2"));
    EXPECT_EQ(Stored(math, "LICZBA"), wxT("5"));
    EXPECT_EQ(Stored(math, "EGZAMIN"), wxT("1"));

    // The stored entry opened again: its settings and path, changed and saved.
    {
        TFPrzedmiot dialog(main);
        // Neither SetListId nor SetChangeCounter is called on this dialog; LoadSubject alone has
        // to prepare it well enough for the save below to succeed.
        ASSERT_TRUE(dialog.LoadSubject(list, math));
        EXPECT_TRUE(dialog.IsExistingEntry());
        EXPECT_EQ(dialog.GetSubjectText()->GetLabelText(), wxT("Matematyka"));
        // The stored value 2 comes back as index 1, the reverse of the step taken when saving.
        EXPECT_EQ(dialog.GetChoiceList(TFPrzedmiot::GradeTypeList)->GetSelection(), 1);
        EXPECT_EQ(dialog.GetChoiceList(TFPrzedmiot::OralExamGradeList)->GetSelection(), 1);
        EXPECT_EQ(dialog.GetHoursField()->GetEnteredText(), wxT("5"));
        EXPECT_TRUE(dialog.GetCheckBox(wxT("EGZAMIN"))->GetValue());
        EXPECT_FALSE(dialog.GetCheckBox(wxT("FREKWENCJA"))->GetValue());
        // Index 2 is stored as 3, which the query after this block expects.
        dialog.GetChoiceList(TFPrzedmiot::GradeTypeList)->SetSelection(2);
        dialog.GetCheckBox(wxT("FREKWENCJA"))->SetValue(true);
        Press(dialog, wxID_OK);
        EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    }
    EXPECT_EQ(Stored(math, "TYP_OCENY"), wxT("3"));
    EXPECT_EQ(Stored(math, "FREKWENCJA"), wxT("1"));

    // A subject the list already holds is refused by the engine; the dialog stays.
    {
        // A new entry and not a loaded one: the same subject is added a second time.
        TFPrzedmiot dialog(main);
        dialog.SetListId(list);
        dialog.SetChangeCounter(Counter());
        TreeChooses(math);
        Press(dialog, TFPrzedmiot::SubjectButtonId);
        dialog.SetReturnCode(0);
        wxTEST_DIALOG(Press(dialog, wxID_OK),
                      ExpectBox(wxString::FromUTF8("Wybrany przedmiot jest już na liście")));
        // After a refusal the dialog has not ended, so the user could pick another subject.
        EXPECT_EQ(dialog.GetReturnCode(), 0);
    }
}

TEST_F(SubjectEntryDialogTest, StoredEntryChangedIntoASubjectOnTheListIsRefused)
{
    ASSERT_GT(list, 0);
    // Each subject gets its own dialog and a counter read after the previous save.
    for (long subject : {math, physics})
    {
        TFPrzedmiot dialog(main);
        dialog.SetListId(list);
        dialog.SetChangeCounter(Counter());
        TreeChooses(subject);
        Press(dialog, TFPrzedmiot::SubjectButtonId);
        Press(dialog, wxID_OK);
        ASSERT_EQ(dialog.GetReturnCode(), wxID_OK);
    }
    // Mathematics' entry given physics, which the list holds already.
    {
        TFPrzedmiot dialog(main);
        // The dialog is bound to the mathematics entry; choosing another subject from here on
        // changes that entry and adds none.
        ASSERT_TRUE(dialog.LoadSubject(list, math));
        TreeChooses(physics);
        Press(dialog, TFPrzedmiot::SubjectButtonId);
        dialog.SetReturnCode(0);
        wxTEST_DIALOG(Press(dialog, wxID_OK),
                      ExpectBox(wxString::FromUTF8("Wybrany przedmiot jest już na liście")));
        EXPECT_EQ(dialog.GetReturnCode(), 0);
    }
    // The refused change must not have reached the engine: the entry is still found under its old
    // subject.
    EXPECT_EQ(Stored(math, "ID_PRZEDMIOT"), wxString::Format(L"%ld", math));
    // Given a subject not on the list, the entry becomes that subject.
    const long chemistry = NewId(L"<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"Chemia\" PRZESTRZEN=\"PRZEDMIOT\"/>");
    {
        TFPrzedmiot dialog(main);
        ASSERT_TRUE(dialog.LoadSubject(list, math));
        TreeChooses(chemistry);
        Press(dialog, TFPrzedmiot::SubjectButtonId);
        Press(dialog, wxID_OK);
        EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    }
    // The lookup goes by subject, so finding the entry under chemistry shows that the changed id
    // was stored.
    EXPECT_EQ(Stored(chemistry, "ID_PRZEDMIOT"), wxString::Format(L"%ld", chemistry));
}

TEST_F(SubjectEntryDialogTest, LocalEditTakesARowAndGivesItsValuesBack)
{
    ASSERT_GT(list, 0);
    // The opener's table: the stored list's rows.
    TEngineQuery stored;
    // The values are chosen away from the first list position where the checks below look at an
    // index, so a setting that was not loaded cannot pass by chance.
    ASSERT_TRUE(stored.ExecuteWrite(
        FormatCommand(
            L"<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\" ID_PRZEDM_LISTA=\"%ld\" ZMIANA_NR=\"%s\"><PRZEDMIOT "
            L"ID_PRZEDMIOT=\"%ld\" "
            L"TYP_ZAJEC=\"4\" TYP_OCENY=\"3\" ZAL_OCENA=\"2\" EGZAMIN_OCENA=\"2\" EGZ_PISEMNY_OCENA=\"1\" "
            L"EGZ_LACZNA_OCENA=\"1\" LICZBA=\"12\" ZALICZENIE=\"1\" ZAL_PROMOCJA=\"1\" "
            L"EGZAMIN=\"1\"/></PRZEDM_LISTA>",
            list, Counter(), physics),
        true, false));
    TEngineQuery rows;
    ASSERT_TRUE(rows.Execute(
        FormatCommand(L"<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"%ld\"/>", list), true,
        false));
    TEngineRecordset table;
    // The oral exam under the names a subject table shows it by.
    table.SetColumnMap("EGZAMIN:EGZAMIN_USTNY,EGZAMIN_OCENA:EGZ_USTNY_OCENA");
    table.AttachQuery(rows);
    table.SetFilter("");
    // LoadFromRow reads the table's current row. Physics is the only subject on this list, so the
    // first row is the right one.
    table.FirstSorted();
    ASSERT_FALSE(table.EofSorted());

    TFPrzedmiot dialog(main);
    // Set before the row is loaded and before "Ok", which in this mode ends the dialog without a
    // write.
    dialog.SetLocalEdit(true);
    dialog.LoadFromRow(table);
    EXPECT_EQ(dialog.GetSubjectId(), physics);
    EXPECT_EQ(dialog.GetSubjectText()->GetLabelText(), wxT("Fizyka"));
    // Stored values are one above the list index: 4 gives 3 here, and the 3 and 2 below give 2 and
    // 1.
    EXPECT_EQ(dialog.GetChoiceList(TFPrzedmiot::ClassTypeList)->GetSelection(), 3);
    EXPECT_EQ(dialog.GetChoiceList(TFPrzedmiot::GradeTypeList)->GetSelection(), 2);
    EXPECT_EQ(dialog.GetChoiceList(TFPrzedmiot::CreditGradeList)->GetSelection(), 1);
    EXPECT_TRUE(dialog.GetCheckBox(wxT("ZALICZENIE"))->GetValue());
    EXPECT_TRUE(dialog.GetCheckBox(wxT("EGZAMIN"))->GetValue());
    // The row offers this value under the mapped name EGZ_USTNY_OCENA; the stored 2 still has to
    // arrive as index 1.
    EXPECT_EQ(dialog.GetChoiceList(TFPrzedmiot::OralExamGradeList)->GetSelection(), 1);
    dialog.GetHoursField()->SetValue(wxEmptyString);
    // A part grade type outside its list leaves no selection and gives 0.
    dialog.GetChoiceList(TFPrzedmiot::WrittenExamGradeList)->SetSelection(wxNOT_FOUND);
    Press(dialog, wxID_OK);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);

    TFieldMap fields;
    // Read after "Ok", while the dialog object still exists; its controls are the source of the
    // values.
    dialog.StoreFields(fields);
    EXPECT_EQ(fields["ID_PRZEDMIOT"], wxString::Format(L"%ld", physics));
    EXPECT_EQ(fields["NAZWA"], wxT("Fizyka"));
    EXPECT_EQ(fields["TYP_ZAJEC"], wxT("4"));
    EXPECT_EQ(fields["TYP_OCENY"], wxT("3"));
    EXPECT_EQ(fields["ZAL_OCENA"], wxT("2"));
    // No selection is -1, and one added to it gives 0.
    EXPECT_EQ(fields["EGZ_PISEMNY_OCENA"], wxT("0"));
    // An emptied hours field comes back as empty text, not as "0".
    EXPECT_EQ(fields["LICZBA"], wxT(""));
    EXPECT_EQ(fields["ZAL_PROMOCJA"], wxT("1"));
    // The oral exam goes out under the engine's names, although the row was read through mapped
    // ones.
    EXPECT_EQ(fields["EGZAMIN"], wxT("1"));
    EXPECT_EQ(fields["EGZAMIN_OCENA"], wxT("2"));
    // The fields describe the subject alone; which list they belong to is left to the opener.
    EXPECT_EQ(fields.count("ID_PRZEDM_LISTA"), 0u);
    // Nothing was sent: the stored entry keeps its hours.
    EXPECT_EQ(Stored(physics, "LICZBA"), wxT("12"));
}

TEST_F(SubjectEntryDialogTest, WithoutTheRightNoSubjectIsChosen)
{
    TreeChooses(math);
    // An operator who is no administrator, with rights control on.
    RightsControl = true;
    // These are globals of the program, so they are set before the dialog is constructed, and a
    // new dialog is built after every change of them.
    SessionOperator.type = 0;
    SessionRights.granted = {};
    {
        TFPrzedmiot dialog(main);
        EXPECT_FALSE(dialog.GetSubjectButton()->IsEnabled());
        // A stored entry's settings stay editable.
        EXPECT_TRUE(dialog.GetChoiceList(TFPrzedmiot::GradeTypeList)->IsEnabled());
        EXPECT_TRUE(dialog.GetCheckBox(wxT("FREKWENCJA"))->IsEnabled());
    }
    SessionRights.granted = {kRightSubjectOutsideCurriculum};
    // The single right is enough to enable the button while rights control stays on.
    EXPECT_TRUE(TFPrzedmiot(main).GetSubjectButton()->IsEnabled());
    RightsControl = false;
    SessionRights.granted = {};
    // With rights control off the button is enabled although nothing is granted.
    EXPECT_TRUE(TFPrzedmiot(main).GetSubjectButton()->IsEnabled());
}
