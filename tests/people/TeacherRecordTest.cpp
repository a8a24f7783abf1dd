// Teachers through the real engine: a new teacher from the main window's
// menu, its page, its record opened again from the side tree, the lists
// written whole, and the work plan's grid built from the groups' subjects.
#include "controls/SessionDatePicker.h"
#include "controls/TPMiastoOperatoraWybor.h"
#include "controls/wxXmlBoolComboBox.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CategoryLists.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "forms/TFOsoba.h"
#include "forms/TPDaneFirma.h"
#include "lists/TListaToolBar.h"
#include "lists/TPAuiLista.h"
#include "lists/TWyborGrupy.h"
#include "people/TFNauczyciel.h"
#include "people/TFNauczycielListaRap.h"
#include "people/TFNauczycielPlanPracy.h"
#include "people/TFNauczycielWystapienia.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/MadeAheadRoad.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TabWalk.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include "training/TFPracodawca.h"
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Box the main window raises after a teacher with both a group and a taught subject is saved while
// no group has a curriculum. It comes from the road through the main window, not from
// TFNauczyciel::Save(): tests that save such a teacher directly expect no box, and neither does a
// teacher with only one of the two.
const wchar_t* const kNoCurricula =
    L"Nie znaleziono przedmiotów przypisanych do grup.\nNależy sprawdzić czy dla grup związanych z "
    L"nauczycielem "
    L"utworzone są listy przedmiotów.\nOpcja: Grupa/Dane/Lista przedmiotów/Bieżąca";

// Fixture for the teacher tests. The ids made in SetUp() are the common ground: tests pass them to
// the dialogs as list entries, put them into engine commands and compare them with what SQL reads
// back. Technikum is the parent of 1A and 2A, so a teacher given Technikum covers all three in the
// work plan.
class TeacherRecordTest : public RealEngineTest
{
protected:
    // The base goes first because each add below needs its engine. A skip or a fatal failure
    // inside the base returns from the base's SetUp() alone, so it has to be asked for here before
    // going on.
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        // The subjects Matematyka and Fizyka as the subjects' dictionary adds
        // them; Technikum with 1A and 2A as the group tree adds them.
        const auto subject = [](const char* name)
        {
            // Stays 0 when the command fails. The failure is reported with EXPECT because an
            // ASSERT needs a function returning void and this lambda returns the id.
            long id = 0;
            EXPECT_TRUE(EngineSetId(
                wxString::Format(
                    "<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"2\" NAZWA=\"%s\" PRZESTRZEN=\"PRZEDMIOT\"/>", name),
                id));
            return id;
        };
        maths = subject("Matematyka");
        physics = subject("Fizyka");
        // Technikum has to come before 1A and 2A, which take its id as their parent.
        technikum = AddGroupThroughDialog(1, "Technikum");
        g1A = AddGroupThroughDialog(technikum, "1A");
        g2A = AddGroupThroughDialog(technikum, "2A");
        ASSERT_GT(g2A, 0);
    }
    // Runs after a skipped SetUp() too, when the config store was not opened, hence the IsOpen()
    // test.
    void TearDown() override
    {
        // SessionOperator is shared by the whole program and outlives the fixture. A limit of
        // served groups left by one test would make the next one refuse edits.
        SessionOperator.groupsHandled.clear();
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }
    // Writes one field the way its kind of control takes it. A combo box text that is not among
    // its items leaves nothing selected, because FindString() then gives wxNOT_FOUND. A control of
    // none of the three kinds keeps its value.
    static void Set(TFOsoba* person, const char* field, const wxString& value)
    {
        wxWindow* w = person->FindField(field);
        // A failure here leaves this helper only; the calling test goes on.
        ASSERT_NE(w, nullptr) << field;
        // The consent box is asked for before the plain combo box, so that a consent takes its
        // text through SetValueText() whatever it derives from.
        if (auto* consent = dynamic_cast<wxXmlBoolComboBox*>(w))
            consent->SetValueText(value);
        else if (auto* combo = dynamic_cast<wxComboBox*>(w))
            combo->SetSelection(value.empty() ? wxNOT_FOUND : combo->FindString(value));
        else if (auto* text = dynamic_cast<wxTextCtrl*>(w))
            text->SetValue(value);
    }
    // A person that passes the personal-data checks.
    static void FillPerson(TFOsoba* person, const wxString& surname, const wxString& name, bool woman)
    {
        Set(person, "NAZWISKO", surname);
        Set(person, "IMIE", name);
        Set(person, "A_ULICA", "Polna");
        Set(person, "A_MIEJSCOWOSC", "Opole");
        // PESEL, birth date and sex have to agree. In 02270803624 the year is 02, month 27 means
        // July with 20 added for the 2000s, day 08, so 08-07-2002; the tenth digit, 2, is even for
        // a woman. In 44051401359 the month 05 has nothing added, so 14-05-1944, and the tenth
        // digit, 5, is odd for a man. Changing one of the three fields means changing the others.
        Set(person, "PESEL", woman ? "02270803624" : "44051401359");
        Set(person, "DATA_URODZENIA", woman ? "08-07-2002" : "14-05-1944");
        Set(person, "PLEC", woman ? wxString("Kobieta") : wxString::FromUTF8("Mężczyzna"));
    }
    // Opened in SetUp() after the engine and closed in TearDown() before it.
    TempConfigStore config;
    // Ids of the two subjects and three groups, 0 until SetUp() has made them.
    long maths = 0, physics = 0, technikum = 0, g1A = 0, g2A = 0;
};
} // namespace

// One teacher goes through menu, group page link, side tree and occurrence list. Each step works
// on the record the one before left current, so the order of the blocks matters.
TEST_F(TeacherRecordTest, NewTeacherFromTheMenuOpensItsPageAndItsRecordAgain)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    wxCommandEvent create(wxEVT_MENU, CmdTeacherNew);
    // The expected dialogs are listed in the order they open. One that is missing, extra or out of
    // turn fails the test, so the list also proves that nothing else was shown.
    wxTEST_DIALOG(main->ProcessWindowEvent(create),
                  ExpectAnswered<TFNauczyciel>(
                      [this](TFNauczyciel& teacher)
                      {
                          FillPerson(teacher.GetPersonPanel(), "Kowalska", "Anna", true);
                          teacher.GetEmailField()->ChangeValue("anna@szkola.pl");
                          // The last argument is the message for a subject already on the list.
                          // There is no duplicate here, so "dup" would turn up only as an
                          // unexpected box.
                          teacher.AddEntry(teacher.GetTaughtList(), maths, "Matematyka", "dup");
                          // The examiner flag comes before the examined subjects, because clearing
                          // it empties their list.
                          teacher.SetExaminer(true);
                          teacher.AddEntry(teacher.GetExamList(), physics, "Fizyka", "dup");
                          // A subject already on the list is refused with a message.
                          bool added = true;
                          // A box opened from inside the dialog's own answer needs its own
                          // wxTEST_DIALOG. The flag starts as true, so the false below has to come
                          // from AddEntry().
                          wxTEST_DIALOG(added = teacher.AddEntry(teacher.GetTaughtList(), maths, "Matematyka",
                                                                 L"Wybrany przedmiot jest już na liście"),
                                        ExpectBox(L"Wybrany przedmiot jest już na liście", L"Błąd"));
                          EXPECT_FALSE(added);
                          teacher.AddEntry(teacher.GetSchoolList(), technikum, "Technikum", "dup");
                          // The dialog's result follows the save: a refused save ends as Cancel,
                          // and the check of the current record after the dialog then stops the
                          // test.
                          return teacher.Save() ? wxID_OK : wxID_CANCEL;
                      }),
                  // Groups and taught subjects: the plan opens, but no group has a curriculum.
                  ExpectBox(kNoCurricula, L"Błąd"));
    // The current teacher is kept as ID_KLIENT, the key of the teacher's record, not as the
    // person's ID_OSOBA. The queries below join the two through KLIENT.ID_DANE.
    const long id = main->GetCurrentRecord(CurrentRecord::Teacher);
    ASSERT_NE(id, 0);
    const std::string client = std::to_string(id);
    EXPECT_EQ(
        Scalar(("SELECT o.NAZWISKO || '|' || o.EMAIL FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE "
                "WHERE k.ID_KLIENT = " +
                client)
                   .c_str()),
        "Kowalska|anna@szkola.pl");
    EXPECT_EQ(Scalar(("SELECT EGZAMINATOR FROM NAUCZYCIEL WHERE ID_KLIENT = " + client).c_str()), "1");

    // The group's page names its teacher and where the teacher's groups
    // are kept; the link leads back to the teacher.
    main->ShowElementPage(ElementPage::Group, technikum, true);
    const wxString groupPage = main->GetCurrentPage()->GetHtml();
    const wxString teacherLink = wxString::Format("DANE_NAUCZYCIELA?ID=%ld", id);
    EXPECT_TRUE(groupPage.Contains(teacherLink)) << groupPage;
    EXPECT_TRUE(groupPage.Contains(wxString::FromUTF8("zakładka"))) << groupPage;
    // Opening the group page came in between, so the link has to find the teacher by the id it
    // carries.
    EXPECT_TRUE(main->OpenLink(teacherLink));
    EXPECT_EQ(main->GetCurrentRecord(CurrentRecord::Teacher), id);

    // The side tree's "Edycja" loads it; unticking "Egzaminator" empties the
    // examined list, which the save writes empty.
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeTeacherEdit)),
                  ExpectAnswered<TFNauczyciel>(
                      [](TFNauczyciel& teacher)
                      {
                          EXPECT_EQ(teacher.GetTaughtList()->GetCount(), 1u);
                          EXPECT_EQ(teacher.GetExamList()->GetCount(), 1u);
                          // Read back, a school shows its path from the root, though it was added
                          // above under the bare name "Technikum".
                          EXPECT_EQ(teacher.GetSchoolList()->GetString(0), "Szkoła/Technikum");
                          teacher.SetExaminer(false);
                          // The list empties at once, before the save.
                          EXPECT_EQ(teacher.GetExamList()->GetCount(), 0u);
                          return teacher.Save() ? wxID_OK : wxID_CANCEL;
                      }),
                  ExpectBox(kNoCurricula, L"Błąd"));
    EXPECT_EQ(main->GetCurrentRecord(CurrentRecord::Teacher), id);
    // TYP 2 is the list of examined subjects and TYP 1 the taught ones. Positions are counted, not
    // lists, so a list kept with nothing in it also gives 0.
    EXPECT_EQ(Scalar(("SELECT count(*) FROM PRZEDM_LISTA l JOIN PRZEDM_LISTA_POZ p ON p.ID_PRZEDM_LISTA = "
                      "l.ID_PRZEDM_LISTA WHERE l.ID_KLIENT = " +
                      client + " AND l.TYP = 2")
                         .c_str()),
              "0");
    // The edit has to stay on the same KLIENT row and not write the teacher a second time.
    EXPECT_EQ(Scalar(("SELECT count(*) FROM KLIENT WHERE TYP = 0 AND ID_KLIENT = " + client).c_str()), "1");

    // The page's occurrence link: with a second, deleted record of the
    // person the operator picks one in the occurrence list.
    const std::string person = Scalar(("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = " + client).c_str());
    // The second record saved by the teacher transaction for the person, then
    // removed (status 2) in that window.
    long deleted = 0;
    // ID_DANE names the person already stored, so the new client record shares the same OSOBA row.
    // Two client records for one person are what makes the link below ask which one is meant.
    ASSERT_TRUE(EngineSetId(FormatCommand("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><KLIENT_NOWY ID_DANE=\"%s\" "
                                          "STATUS=\"1\"/><NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/></TRANSAKCJA>",
                                          wxString(person)),
                            deleted, false));
    // The edit has to carry the record's current ZMIANA_NR, so the record is read just before it.
    TEngineQuery second;
    ASSERT_TRUE(second.Execute(FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", deleted), false));
    ASSERT_TRUE(
        EngineExecuteWrite(FormatCommand("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><KLIENT_EDYTUJ ID_KLIENT=\"%ld\" "
                                         "ID_DANE=\"%s\" ZMIANA_NR=\"%s\" STATUS=\"2\"/></TRANSAKCJA>",
                                         deleted, wxString(person), second.GetField("ZMIANA_NR"))));
    // This link carries the person's id, unlike DANE_NAUCZYCIELA above, which carries the
    // client's.
    wxTEST_DIALOG(EXPECT_TRUE(main->OpenLink("DANE_OSOBY_NAUCZYCIEL?ID=" + wxString(person))),
                  ExpectAnswered<TFNauczycielWystapienia>(
                      [](TFNauczycielWystapienia& list)
                      {
                          EXPECT_EQ(list.GetList()->GetItemCount(), 2);
                          // The PESEL is shown whole.
                          const int pesel = list.GetList()->FindColumn("PESEL");
                          const wxString text = list.GetList()->GetCellText(0, pesel);
                          // A PESEL has 11 digits, so a shorter text would mean it was cut or
                          // masked.
                          EXPECT_EQ(text.length(), 11u);
                          // The text may be whole and still be clipped on screen, so the column's
                          // width is measured against the drawn text as well.
                          EXPECT_GE(list.GetList()->GetColumnWidth(pesel),
                                    list.GetList()->GetTextExtent(text).x);
                          EXPECT_EQ(list.GetList()->GetCellText(1, list.GetList()->FindColumn("STATUS")),
                                    wxString::FromUTF8("Usunięty"));
                          // Row 0 is the record in use and row 1 the removed one. Picking row 1
                          // makes the result differ from the teacher already shown, so the check
                          // after the dialog can't pass by accident.
                          list.GetList()->SelectRow(1);
                          return wxID_OK;
                      }));
    EXPECT_EQ(main->GetCurrentRecord(CurrentRecord::Teacher), deleted);

    test::CloseTestMainWindow(main);
}

// Two workstations open one teacher: the second save of a stale copy is
// refused with the offer to read the record again, and the first stays.
TEST_F(TeacherRecordTest, StaleCopyOfATeacherIsRefused)
{
    // Declared outside the block, whose end destroys the first dialog before the two workstations'
    // copies are opened.
    long teacherId = 0;
    {
        TFNauczyciel teacher(nullptr);
        FillPerson(teacher.GetPersonPanel(), "Kowal", "Jan", false);
        ASSERT_TRUE(teacher.Save());
        teacherId = teacher.GetClientId();
    }
    TFNauczyciel first(nullptr), second(nullptr);
    // Both copies are read before either is saved, so they start from the same state of the
    // record. Loading the second after the first save would leave nothing stale.
    ASSERT_TRUE(first.Load(teacherId));
    ASSERT_TRUE(second.Load(teacherId));
    Set(first.GetPersonPanel(), "A_ULICA", L"Leśna");
    ASSERT_TRUE(first.Save());
    Set(second.GetPersonPanel(), "A_ULICA", "Wiejska");
    bool saved = true;
    // Only the beginning of the message is compared. Answering No declines the new reading, and
    // Save() gives false.
    wxTEST_DIALOG(
        saved = second.Save(),
        ExpectAnswered<wxMessageDialog>(
            [](wxMessageDialog& box)
            {
                EXPECT_TRUE(box.GetMessage().StartsWith(L"Dane zostały zmienione przez innego operatora"))
                    << box.GetMessage();
                return wxID_NO;
            }));
    EXPECT_FALSE(saved);
    const std::string person =
        Scalar(("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = " + std::to_string(teacherId)).c_str());
    // The street went from Polna to Leśna with the first save, and the refused Wiejska must not
    // have reached the row.
    EXPECT_EQ(Scalar(("SELECT A_ULICA FROM OSOBA WHERE ID_OSOBA = " + person).c_str()), "Leśna");
}

// The same link is opened twice with the same question answered Yes. Only the group picked
// differs: 1A is refused and shows no teacher, 2A is added and shows him.
TEST_F(TeacherRecordTest, TeacherOutsideTheServedGroupsIsTakenIntoTheOperatorsGroup)
{
    // A teacher of 1A saved through the teacher dialog; the operator's record
    // says he serves 2A only.
    long teacherId = 0;
    {
        TFNauczyciel teacher(nullptr);
        FillPerson(teacher.GetPersonPanel(), "Kowal", "Jan", false);
        teacher.AddEntry(teacher.GetSchoolList(), g1A, "1A", "dup");
        ASSERT_TRUE(teacher.Save());
        teacherId = teacher.GetClientId();
    }
    ASSERT_GT(teacherId, 0);
    const std::string teacher = std::to_string(teacherId);
    const std::string person = Scalar(("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = " + teacher).c_str());
    TEngineQuery self;
    // The operator's own record is found by the login name, as the edit below needs both its id
    // and its ZMIANA_NR.
    ASSERT_TRUE(self.Execute(FormatCommand("<OPERATOR_DANE_UN USER_NAME=\"%s\"/>", AdminUser())));
    TEngineQuery served;
    ASSERT_TRUE(served.ExecuteWrite(FormatCommand("<OPERATOR_EDYTUJ ID_OPERATOR=\"%s\" OBSLUGA_GRUP=\"%s\" "
                                                  "ZMIANA_NR=\"%s\"/>",
                                                  self.GetField("ID_OPERATOR"), wxString::Format("%ld", g2A),
                                                  self.GetField("ZMIANA_NR")),
                                    true, false));
    // The limit is set in the session as well as in the operator's row, since this test does not
    // log in again after changing the row.
    SessionOperator.groupsHandled = wxString::Format("%ld", g2A);
    // The list is shared between tests, and group ids read from an earlier database would not fit
    // this one.
    GroupList.SetLoaded(false); // the group tree of this database
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    // Makes the answer for the group picker: select the group, press OK through the picker's own
    // handler, and return OK only if that group is the one the picker reports.
    const auto pick = [](long group)
    {
        return ExpectAnswered<TWyborGrupy>(
            [group](TWyborGrupy& picker)
            {
                EXPECT_TRUE(picker.SelectGroup(group));
                // Outside a real modal loop its EndModal only complains.
                wxAssertHandler_t handler = wxSetAssertHandler(nullptr);
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                ok.SetEventObject(&picker);
                picker.ProcessWindowEvent(ok);
                // The previous handler is put back at once, so that assertions outside this one
                // call are still reported.
                wxSetAssertHandler(handler);
                return picker.GetSelectedId() == group ? wxID_OK : wxID_CANCEL;
            });
    };
    const wchar_t* question =
        L"Nauczyciel nie jest przypisany do żadnej grupy obsługiwanej przez zalogowanego "
        L"operatora.\nCzy chcesz przypisać nauczyciela do swojej grupy?";

    // A group the teacher already has is refused.
    wxTEST_DIALOG(main->OpenLink("DANE_OSOBY_NAUCZYCIEL?ID=" + wxString(person)),
                  ExpectBox(question, L"Pytanie", wxID_YES), pick(g1A),
                  ExpectBox(L"Wybrany kierunek/grupa jest już na liście grup nauczyciela", L"Ostrzeżenie"));
    // The refusal must leave the program with no teacher shown, not with the one who was asked
    // for.
    EXPECT_EQ(main->GetCurrentRecord(CurrentRecord::Teacher), 0);

    // The operator's own group joins the teacher's list and the teacher is shown.
    wxTEST_DIALOG(main->OpenLink("DANE_OSOBY_NAUCZYCIEL?ID=" + wxString(person)),
                  ExpectBox(question, L"Pytanie", wxID_YES), pick(g2A));
    EXPECT_EQ(main->GetCurrentRecord(CurrentRecord::Teacher), teacherId);
    // The inner query sorts before group_concat joins the ids, so the text has a fixed order. 1A
    // was made before 2A and has the lower id. TYP 3 marks the teacher's group list, whose
    // ID_ELEMENT is his client id.
    EXPECT_EQ(
        Scalar(("SELECT group_concat(ID_KATEGORIA, ',') FROM (SELECT p.ID_KATEGORIA FROM KTG_LISTA_POZ p "
                "JOIN KTG_LISTA l ON l.ID_KTG_LISTA = p.ID_KTG_LISTA WHERE l.TYP = 3 AND l.ID_ELEMENT = " +
                teacher + " ORDER BY p.ID_KATEGORIA)")
                   .c_str()),
        std::to_string(g1A) + "," + std::to_string(g2A));

    test::CloseTestMainWindow(main);
    // The picker is one shared window reached through this call. It is deleted here, so that the
    // next test does not meet it with this database's groups.
    delete GroupPickerInstance();
}

// The same entry is removed twice, first with a limit that leaves Technikum out and then without a
// limit. The dialog is not saved, so only its list changes.
TEST_F(TeacherRecordTest, SchoolsOutsideTheServedGroupsStay)
{
    TFNauczyciel teacher(nullptr);
    teacher.AddEntry(teacher.GetSchoolList(), technikum, "Technikum", "dup");
    teacher.GetSchoolList()->SetSelection(0);
    SessionOperator.groupsHandled = "300";
    // The question comes before the check of rights, so answering Yes still ends in the refusal
    // and the entry stays.
    wxTEST_DIALOG(teacher.RemoveSchool(),
                  ExpectBox(L"Czy usunąć z listy wybrany kierunek?", L"Pytanie", wxID_YES),
                  ExpectBox(L"Brak praw do edycji poza zakresem obsługiwanych kierunków i grup", L"Błąd"));
    EXPECT_EQ(teacher.GetSchoolList()->GetCount(), 1u);
    // Without a list of served groups the operator is not limited, and the entry still selected
    // can go.
    SessionOperator.groupsHandled.clear();
    wxTEST_DIALOG(teacher.RemoveSchool(),
                  ExpectBox(L"Czy usunąć z listy wybrany kierunek?", L"Pytanie", wxID_YES));
    EXPECT_EQ(teacher.GetSchoolList()->GetCount(), 0u);
}

// The plan has a row for each group under the teacher's school and a column for each subject of
// their curricula. The test follows it from the captions through loading and saving to two dialogs
// that collide.
TEST_F(TeacherRecordTest, WorkPlanGridFollowsTheGroupsSubjects)
{
    // The caption is indented by six spaces a level with the level in brackets: level 2 gives
    // twelve spaces and "[2] A", level 1 the six spaces before "[1] 2A" in the box expected below.
    // Level 0 has a dash in place of the number, and level 7 gives an empty caption.
    EXPECT_EQ(TFNauczycielPlanPracy::GroupCaption(0, "A"), "[-] A");
    EXPECT_EQ(TFNauczycielPlanPracy::GroupCaption(2, "A"), "            [2] A");
    EXPECT_EQ(TFNauczycielPlanPracy::GroupCaption(7, "A"), "");

    // 1A follows Matematyka and Fizyka; 2A has no curriculum.
    // The curriculum as its editor saves it, chosen in 1A's group data.
    long curriculum = 0;
    // A curriculum is a subject list with TYP 4. On its own it belongs to no group; the link is
    // made below by storing its id in the group's PARINT2.
    ASSERT_TRUE(EngineSetId(wxString::Format("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_NOWA TYP=\"4\" "
                                             "OPIS=\"Plan\"/><PRZEDMIOT ID=\"%ld\"/><PRZEDMIOT ID=\"%ld\"/>"
                                             "</PRZEDM_LISTA>",
                                             maths, physics),
                            curriculum));
    // Read for its ZMIANA_NR, which the edit of the group has to send back.
    TEngineQuery group;
    ASSERT_TRUE(group.Execute(wxString::Format("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", g1A)));
    ASSERT_TRUE(EngineExecuteWrite(wxString::Format(
        "<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"%ld\" PARINT2=\"%ld\" ZMIANA_NR=\"%s\"/>", g1A,
        curriculum, group.GetField("ZMIANA_NR"))));
    long id = 0;
    {
        TFNauczyciel teacher(nullptr);
        FillPerson(teacher.GetPersonPanel(), "Nowak", "Jan", false);
        // The teacher is given Technikum alone, yet the plan below also has rows for 1A and 2A,
        // which lie under it.
        teacher.AddEntry(teacher.GetSchoolList(), technikum, "Technikum", "dup");
        ASSERT_TRUE(teacher.Save());
        id = teacher.GetClientId();
    }
    // Groups but no taught subjects: the record's opener does not open the plan.
    EXPECT_FALSE(TeacherPlanHasData(id));
    // A value in Technikum's heading row, which the plan window never saves
    // (an older build's row): written straight.
    Sql(("INSERT INTO NAUCZYCIEL_PLAN (ID_KL_NAUCZYCIEL, ID_KTG_GRUPA, ID_KTG_PRZEDMIOT, WARTOSC, OPIS) "
         "VALUES (" +
         std::to_string(id) + ", " + std::to_string(technikum) + ", " + std::to_string(maths) + ", '1', 'x')")
            .c_str());

    TFNauczycielPlanPracy plan(nullptr);
    bool loaded = false;
    // A group without a curriculum brings a warning, not a failure: Load() still gives true and
    // the group keeps its row.
    wxTEST_DIALOG(loaded = plan.Load(id),
                  ExpectBox(L"Nie znaleziono listy przedmiotów dla grupy:       [1] 2A", L"Błąd"));
    ASSERT_TRUE(loaded);
    wxGrid* grid = plan.GetGrid();
    // Row 0 is Technikum, the heading, row 1 is 1A and row 2 is 2A. The cells used below rest on
    // this order.
    ASSERT_EQ(grid->GetNumberRows(), 3);
    ASSERT_EQ(grid->GetNumberCols(), 4); // group, two subjects, description
    // Column 1 is Matematyka and column 2 Fizyka, both from 1A's curriculum. The columns are
    // common to all rows, so 2A has these cells too.
    EXPECT_EQ(grid->GetColLabelValue(1), "Matematyka");
    EXPECT_TRUE(grid->IsReadOnly(0, 1)); // heading row; its stored "1" shows as X
    EXPECT_EQ(grid->GetCellValue(0, 1), "X");
    EXPECT_FALSE(grid->IsReadOnly(1, 1));
    grid->SetCellValue(1, 1, "1");
    // The apostrophe, the ampersand and the angle brackets mean something in SQL or XML, so the
    // text comes back unchanged only if it is escaped on the way.
    grid->SetCellValue(1, 3, "O'Hara & <b>");
    ASSERT_TRUE(plan.Save());
    // One row is stored for each group and subject, 2 x 2 = 4. The grid has one description per
    // group, so it is written to both of 1A's rows, though only Matematyka has a value. Untouched
    // cells are stored as empty text: a NULL would make the whole joined item NULL and
    // group_concat would drop it. Technikum is left out because its row was written by the SQL
    // above.
    EXPECT_EQ(
        Scalar(
            ("SELECT group_concat(ID_KTG_GRUPA || ':' || ID_KTG_PRZEDMIOT || ':' || WARTOSC || ':' || OPIS, "
             "',') FROM (SELECT * FROM NAUCZYCIEL_PLAN WHERE ID_KL_NAUCZYCIEL = " +
             std::to_string(id) + " AND ID_KTG_GRUPA <> " + std::to_string(technikum) +
             " ORDER BY ID_KTG_GRUPA, ID_KTG_PRZEDMIOT) x")
                .c_str()),
        wxString::Format("%ld:%ld:1:O'Hara & <b>,%ld:%ld::O'Hara & <b>,%ld:%ld::,%ld:%ld::", g1A, maths, g1A,
                         physics, g2A, maths, g2A, physics)
            .utf8_string());

    // Two dialogs read the plan; the later save of the two is refused and
    // changes nothing, read again it goes through.
    const auto open = [&](TFNauczycielPlanPracy& d)
    {
        // 2A still has no curriculum, so each reading brings the same warning and has to expect
        // it.
        wxTEST_DIALOG(loaded = d.Load(id),
                      ExpectBox(L"Nie znaleziono listy przedmiotów dla grupy:       [1] 2A", L"Błąd"));
        return loaded;
    };
    // The rows of 1A alone, as subject:value:description in the order of the subjects' ids.
    const auto stored = [&]
    {
        return Scalar(("SELECT group_concat(ID_KTG_PRZEDMIOT || ':' || WARTOSC || ':' || OPIS, ',') FROM "
                       "(SELECT * FROM NAUCZYCIEL_PLAN WHERE ID_KL_NAUCZYCIEL = " +
                       std::to_string(id) + " AND ID_KTG_GRUPA = " + std::to_string(g1A) +
                       " ORDER BY ID_KTG_PRZEDMIOT) x")
                          .c_str());
    };
    TFNauczycielPlanPracy early(nullptr), late(nullptr);
    // Both dialogs are read before either is saved. The names tell the order of reading: "late"
    // saves first, which makes "early" the stale one.
    ASSERT_TRUE(open(early));
    ASSERT_TRUE(open(late));
    late.GetGrid()->SetCellValue(1, 2, "1");
    ASSERT_TRUE(late.Save());
    // The stale dialog changes a value and the description, so a save that got through even in
    // part would show in one of them.
    early.GetGrid()->SetCellValue(1, 1, "");
    early.GetGrid()->SetCellValue(1, 3, "wcześniej");
    wxTEST_DIALOG(EXPECT_FALSE(early.Save()),
                  test::BoxStartingWith(L"Dane zostały zmienione przez innego operatora"));
    // The 1 for Fizyka comes from "late". Matematyka's 1 and the old description show that nothing
    // from "early" was written.
    EXPECT_EQ(stored(),
              std::to_string(maths) + ":1:O'Hara & <b>," + std::to_string(physics) + ":1:O'Hara & <b>");
    TFNauczycielPlanPracy again(nullptr);
    ASSERT_TRUE(open(again));
    again.GetGrid()->SetCellValue(1, 3, "znowu");
    // Only the description was changed, so both values have to come through the save as they were
    // read.
    ASSERT_TRUE(again.Save());
    EXPECT_EQ(stored(), std::to_string(maths) + ":1:znowu," + std::to_string(physics) + ":1:znowu");
}

TEST_F(TeacherRecordTest, TeacherListFromTheMenuShowsTheNewTeacherWithItsDefaults)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    wxCommandEvent create(wxEVT_MENU, CmdTeacherNew);
    wxTEST_DIALOG(main->ProcessWindowEvent(create),
                  ExpectAnswered<TFNauczyciel>(
                      [this](TFNauczyciel& teacher)
                      {
                          FillPerson(teacher.GetPersonPanel(), "Kowalska", "Anna", true);
                          // A group without a taught subject: the work plan does not open after
                          // the save, so no second box is expected.
                          teacher.AddEntry(teacher.GetSchoolList(), g1A, "1A", "dup");
                          return teacher.Save() ? wxID_OK : wxID_CANCEL;
                      }));
    ASSERT_NE(main->GetCurrentRecord(CurrentRecord::Teacher), 0);

    // "Nauczyciel/Lista" as it opens: entered today, the school's one branch
    // chosen; the teacher lives in Opole, which names no branch.
    const size_t pages = main->GetNotebook()->GetPageCount();
    wxCommandEvent list(wxEVT_MENU, CmdTeacherList);
    wxTEST_DIALOG(main->ProcessWindowEvent(list),
                  ExpectAnswered<TFNauczycielListaRap>(
                      [](TFNauczycielListaRap& report)
                      {
                          // Nothing is chosen here, so these are the values the window opens with.
                          // A filter that left out the new teacher would empty the list checked
                          // below.
                          EXPECT_EQ(report.GetCityPanel()->GetValue(), 1);
                          EXPECT_TRUE(report.GetFilterAttributes().Contains("ID_MIASTO=\"1\""));
                          wxCommandEvent run(wxEVT_BUTTON, 9006);
                          run.SetEventObject(&report);
                          report.ProcessWindowEvent(run);
                          // The command's handler sets the return code, and the answer passes it
                          // on, so a report that refused to run does not look accepted.
                          return report.GetReturnCode();
                      }));
    ASSERT_EQ(main->GetNotebook()->GetPageCount(), pages + 1);
    EXPECT_EQ(main->GetNotebook()->GetPageText(pages), "Lista nauczycieli");
    auto* page = dynamic_cast<TPAuiLista*>(main->GetNotebook()->GetPage(pages));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->GetHtml().Contains("Kowalska")) << page->GetHtml();
    // Every cell shown whole, the PESEL first of all.
    wxXmlVirtListCtrl* rows = page->GetList();
    ASSERT_EQ(rows->GetItemCount(), 1);
    // Column 0 is left out. The 8 pixels are room around the text: a text 80 pixels wide needs a
    // column of at least 88.
    for (int column = 1; column < rows->GetColumnCount(); ++column)
        EXPECT_GE(rows->GetColumnWidth(column), rows->GetTextExtent(rows->GetCellText(0, column)).x + 8)
            << rows->GetColumnCaptionAt(column) << ": " << rows->GetCellText(0, column);
    // Nothing on the page that would do nothing: no add, edit or delete tool
    // and no "Zamknij" (its tab closes it).
    EXPECT_FALSE(page->GetToolbar()->IsShown() && page->GetToolbar()->GetToolsCount() > 0);
    // The buttons may exist on the page as long as they are hidden.
    for (wxWindow* child : page->GetChildren())
        if (auto* button = dynamic_cast<wxButton*>(child))
            EXPECT_FALSE(button->IsShown()) << button->GetLabel();
    CloseTestMainWindow(main);
}

// A record's page asked for while the teachers' list is the tab shown goes
// to the first tab, which is selected, not into the list page.
TEST_F(TeacherRecordTest, EmployerSavedOverTheTeachersListShowsOnTheFirstPage)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    wxCommandEvent list(wxEVT_MENU, CmdTeacherList);
    // No teacher has been saved in this test. The list's page opens even so, and that is all the
    // test needs from it.
    wxTEST_DIALOG(main->ProcessWindowEvent(list), ExpectAnswered<TFNauczycielListaRap>(
                                                      [](TFNauczycielListaRap& report)
                                                      {
                                                          wxCommandEvent run(wxEVT_BUTTON, 9006);
                                                          run.SetEventObject(&report);
                                                          report.ProcessWindowEvent(run);
                                                          return report.GetReturnCode();
                                                      }));
    wxAuiNotebook* notebook = main->GetNotebook();
    // Without the list's tab in front the checks below would prove nothing, as the first tab would
    // be selected already.
    ASSERT_EQ(notebook->GetPageText(notebook->GetSelection()), "Lista nauczycieli");

    wxCommandEvent add(wxEVT_MENU, CmdEmployerNew);
    // Saving the employer makes the main window show its page while the list is in front.
    wxTEST_DIALOG(main->ProcessWindowEvent(add),
                  ExpectAnswered<TFPracodawca>(
                      [](TFPracodawca& employer)
                      {
                          employer.GetCompanyPage()->GetShortNameCtrl()->SetValue("ABC");
                          employer.GetCompanyPage()->GetNameCtrl()->SetValue("ABC Serwis");
                          return employer.Save() ? wxID_OK : wxID_CANCEL;
                      }));
    ASSERT_NE(main->currentCompanyId, 0);
    // The tab and the content are both checked: the page could be written correctly behind the
    // list, or the first tab be selected with nothing new on it.
    EXPECT_EQ(notebook->GetSelection(), 0);
    EXPECT_TRUE(main->GetCurrentPage()->GetHtml().Contains("ABC Serwis"))
        << main->GetCurrentPage()->GetHtml();
    // The page's "Historia" and "Przegląd" go there too, with the list turned to again.
    notebook->SetSelection(1);
    EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeEmployerHistory));
    EXPECT_EQ(notebook->GetSelection(), 0);
    // The list is turned to again before the second command, since the first one left the first
    // tab selected.
    notebook->SetSelection(1);
    EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeEmployerOverview));
    EXPECT_EQ(notebook->GetSelection(), 0);
    EXPECT_TRUE(main->GetCurrentPage()->GetHtml().Contains("ABC Serwis"));
    CloseTestMainWindow(main);
}

// The two dates are one day apart, then equal, so both sides of the limit are tried: an end before
// the start is refused and a range of a single day is accepted.
TEST_F(TeacherRecordTest, ListReportRefusesAReversedRange)
{
    TFNauczycielListaRap report(nullptr);
    report.GetFromDate()->SetValue(wxDateTime(2, wxDateTime::Jan, 2024));
    report.GetToDate()->SetValue(wxDateTime(1, wxDateTime::Jan, 2024));
    bool valid = true;
    wxTEST_DIALOG(valid = report.Validate(),
                  ExpectBox(L"Data końcowa nie może być wcześniejsza niż data początkowa", L"Błąd"));
    EXPECT_FALSE(valid);
    report.GetToDate()->SetValue(wxDateTime(2, wxDateTime::Jan, 2024));
    EXPECT_TRUE(report.Validate());
    report.BuildInsertCommand();
    // Only the beginning and the end of the command are compared, so the dates in it may be
    // written in the session's own way.
    EXPECT_TRUE(
        report.GetCommand().StartsWith("<NAUCZYCIEL_PELNE_DANE TYP_AKCJI=\"RAPORT\" GRUPUJ_MIASTO=\"1\" "
                                       "DATA_WPISU_OD=\""));
    EXPECT_TRUE(report.GetCommand().EndsWith("\" />"));
}

// "Usunięcie danych" of the teacher's branch: asked first, then the teacher's
// records and his person go and the teachers' branch without a teacher is
// shown; the engine removes no one but a teacher.
TEST_F(TeacherRecordTest, DeletingATeachersDataAsksThenRemovesHisRecords)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    // This test activates the side tree's own item, while the others hand the command straight to
    // the dispatcher, so here the bars have to be built first.
    main->BuildCommandBars();
    wxCommandEvent create(wxEVT_MENU, CmdTeacherNew);
    wxTEST_DIALOG(main->ProcessWindowEvent(create),
                  ExpectAnswered<TFNauczyciel>(
                      [this](TFNauczyciel& teacher)
                      {
                          FillPerson(teacher.GetPersonPanel(), "Kowalska", "Anna", true);
                          teacher.AddEntry(teacher.GetTaughtList(), maths, "Matematyka", "dup");
                          teacher.AddEntry(teacher.GetSchoolList(), technikum, "Technikum", "dup");
                          return teacher.Save() ? wxID_OK : wxID_CANCEL;
                      }),
                  ExpectBox(kNoCurricula, L"Błąd"));
    const long id = main->GetCurrentRecord(CurrentRecord::Teacher);
    ASSERT_NE(id, 0);
    const std::string client = std::to_string(id);
    // The client's id is added at the end of the query, so each text passed in has to end with the
    // comparison itself, as in "ID_KLIENT = ".
    const auto count = [this, &client](const char* sql) { return Scalar((sql + client).c_str()); };
    const wxString question = L"Czy napewno chcesz usunąć dane nauczyciela?\nOperacja jest niedwracalna.";
    // True means that the item was found and acted on, not that something was deleted. After No
    // the teacher has to be there still.
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeTeacherDeleteData)),
                  ExpectBox(question, L"Pytanie", wxID_NO));
    EXPECT_EQ(count("SELECT count(*) FROM NAUCZYCIEL WHERE ID_KLIENT = "), "1");
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeTeacherDeleteData)),
                  ExpectBox(question, L"Pytanie", wxID_YES));
    // The teacher's data lie in several tables, and a row left in one of them would point to a
    // client that is gone. KTG_LISTA names its owner in ID_ELEMENT, the others in ID_KLIENT.
    EXPECT_EQ(count("SELECT count(*) FROM KLIENT WHERE ID_KLIENT = "), "0");
    EXPECT_EQ(count("SELECT count(*) FROM NAUCZYCIEL WHERE ID_KLIENT = "), "0");
    EXPECT_EQ(count("SELECT count(*) FROM PRZEDM_LISTA WHERE ID_KLIENT = "), "0");
    EXPECT_EQ(count("SELECT count(*) FROM KTG_LISTA WHERE ID_ELEMENT = "), "0");
    // The person is looked for by surname, as the id of the OSOBA row was not kept.
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA WHERE NAZWISKO = 'Kowalska'"), "0");
    // With the teacher gone the tree must not stay on the branch that offered to delete him.
    EXPECT_EQ(main->GetSideTree()->GetBranchId(), BranchTeacherOperations);

    // A pupil is no teacher: the command sent directly removes nothing.
    long pupil = 0;
    // Made directly in the engine, person and client in one transaction. TYP 3 is what sets this
    // record apart from a teacher, whose TYP is 0.
    ASSERT_TRUE(TEngineQuery().GetId(
        wxString::Format("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Lis\" IMIE=\"Ola\"/>"
                         "<KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"0\" "
                         "STATUS=\"1\"/></TRANSAKCJA>",
                         g1A),
        pupil));
    TEngineQuery refused;
    // The command goes past the window and its question, so the refusal has to come from the
    // engine.
    EXPECT_FALSE(refused.ExecuteWrite(FormatCommand("<KLIENT_USUN_DANE ID_KLIENT=\"%ld\"/>", pupil), false));
    EXPECT_EQ(Scalar(("SELECT count(*) FROM KLIENT WHERE ID_KLIENT = " + std::to_string(pupil)).c_str()),
              "1");
    test::CloseTestMainWindow(main);
}

// Tab takes the person page's fields of a new teacher in the order they
// are made, from the notebook focused first: the person's frames (the
// consents, the citizenship), the fields group by group and row by row,
// then the dialog's buttons.
TEST_F(TeacherRecordTest, TabTakesThePersonPagesFieldsInTheirOrder)
{
    // Fields are named by their column and buttons by their label after "button:". A field added
    // to the person page or moved on it changes this text.
    const std::string expected =
        "notebook | WYS_SMS | WYS_TELEFON | OBYWATELSTWO | IMIE | IMIE2 | NAZWISKO | PESEL | NIP | "
        "NAZWISKO_RODOWE | IMIE_OJCA | NAZWISKO_PANIENSKIE | IMIE_MATKI | NAZWISKO_ROD_MATKI | "
        "DATA_URODZENIA | MIEJSCE_URODZENIA | WOJ_URODZENIA | DOWOD_OSOBISTY | DOWOD_OSOB_WYSTAWIL | "
        "DOWOD_OSOB_DATA_WYST | INNY_DOKUMENT_TYP | INNY_DOKUMENT | INNY_DOK_DATA_WYST | STAN_CYWILNY | PLEC "
        "| "
        "TELEFON1 | TELEFON2 | TELEFON3 | A_ULICA | A_NR_DOMU | A_NR_LOKALU | A_KOD | A_MIEJSCOWOSC | A_INNE "
        "| "
        "A_WOJEWODZTWO | A_GMINA | A_POWIAT | AK_ULICA | AK_NR_DOMU | AK_NR_LOKALU | AK_KOD | AK_MIEJSCOWOSC "
        "| "
        "AK_INNE | AK_WOJEWODZTWO | AK_GMINA | AK_POWIAT | button:OK | button:Anuluj";
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    bool focused = true;
    std::string taken;
    wxCommandEvent create(wxEVT_MENU, CmdTeacherNew);
    wxTEST_DIALOG(main->ProcessWindowEvent(create), ExpectAnswered<TFNauczyciel>(
                                                        [&](TFNauczyciel& teacher)
                                                        {
                                                            // ShowActive() tells whether the window really got
                                                            // the focus. Without it Tab has nowhere to start,
                                                            // and the walk is left out.
                                                            focused = ShowActive(teacher);
                                                            if (focused)
                                                                taken = Joined(TabCycle());
                                                            // The window was shown outside a modal loop, so it
                                                            // is hidden again by hand.
                                                            teacher.Hide();
                                                            return wxID_CANCEL;
                                                        }));
    // Destroyed before the skip below, which returns from the test at once.
    main->Destroy();
    if (!focused)
        GTEST_SKIP() << "no input focus on this display";
    EXPECT_EQ(taken, expected);
}

// Escape on a new teacher with a typed surname asks first; "Nie" keeps the
// window with what was typed, "Tak" closes it with nothing saved. Escape on
// a teacher loaded and left as it was closes without a question.
TEST_F(TeacherRecordTest, EscapeAsksBeforeDroppingTheTypedTeacher)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    const wxString question = L"Wprowadzone zmiany nie zostały zapisane. Czy zamknąć okno bez zapisu?";
    // Sends Escape to the dialog as the key hook would and tells whether it is still open: true
    // means that it stayed. The dialog has to be shown first, or the answer would be false in both
    // cases.
    const auto escape = [](TFNauczyciel& teacher)
    {
        teacher.Show();
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(&teacher);
        teacher.ProcessWindowEvent(key);
        return teacher.IsShown();
    };
    wxCommandEvent create(wxEVT_MENU, CmdTeacherNew);
    wxTEST_DIALOG(main->ProcessWindowEvent(create),
                  ExpectAnswered<TFNauczyciel>(
                      [&](TFNauczyciel& teacher)
                      {
                          auto* surname =
                              wxDynamicCast(teacher.GetPersonPanel()->FindField("NAZWISKO"), wxTextCtrl);
                          surname->SetValue(L"Wiśniewska");
                          // The question opens while the teacher dialog is being answered, hence
                          // the nested macro. No is tried before Yes because Yes closes the
                          // window.
                          wxTEST_DIALOG(EXPECT_TRUE(escape(teacher)), BoxStartingWith(question, wxID_NO));
                          EXPECT_EQ(surname->GetValue(), L"Wiśniewska");
                          wxTEST_DIALOG(EXPECT_FALSE(escape(teacher)), BoxStartingWith(question, wxID_YES));
                          return int(wxID_CANCEL);
                      }));
    // Yes drops what was typed, so the surname must not be in the database.
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA WHERE NAZWISKO = 'Wiśniewska'"), "0");

    wxTEST_DIALOG(main->ProcessWindowEvent(create), ExpectAnswered<TFNauczyciel>(
                                                        [](TFNauczyciel& teacher)
                                                        {
                                                            FillPerson(teacher.GetPersonPanel(), "Kowalska",
                                                                       "Anna", true);
                                                            return teacher.Save() ? wxID_OK : wxID_CANCEL;
                                                        }));
    const long id = main->GetCurrentRecord(CurrentRecord::Teacher);
    ASSERT_NE(id, 0);
    // No question is listed here, so one that came up would be an unexpected dialog and fail the
    // test. The loaded record was not touched, and there is nothing to ask about.
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeTeacherEdit)),
                  ExpectAnswered<TFNauczyciel>([&](TFNauczyciel& teacher)
                                               { return escape(teacher) ? wxID_OK : int(wxID_CANCEL); }));
    test::CloseTestMainWindow(main);
}

// "Inne" and "Szkoły" are made when first turned to: a save that never
// turned to them sends the e-mail, the examiner, the subjects and the
// schools as read, and another workstation's change of them is not listed
// as typed after the reload; turned to, they show what was read.
TEST_F(TeacherRecordTest, PagesNeverTurnedToAreSavedAsRead)
{
    // The teacher is saved with something in each part the late pages hold, so a part lost by a
    // later save shows in stored().
    long id = 0;
    {
        TFNauczyciel teacher(nullptr);
        FillPerson(teacher.GetPersonPanel(), "Kowalska", "Anna", true);
        teacher.GetEmailField()->ChangeValue("anna@szkola.pl");
        teacher.AddEntry(teacher.GetTaughtList(), maths, "Matematyka", "dup");
        teacher.SetExaminer(true);
        teacher.AddEntry(teacher.GetExamList(), physics, "Fizyka", "dup");
        teacher.AddEntry(teacher.GetSchoolList(), technikum, "Technikum", "dup");
        ASSERT_TRUE(teacher.Save());
        id = teacher.GetClientId();
    }
    const std::string client = std::to_string(id);
    // One line with street, e-mail, examiner flag and the number of subjects. The count runs over
    // the taught and the examined list together, so one of each gives 2.
    const auto stored = [&]
    {
        return Scalar(
            ("SELECT o.A_ULICA || '|' || o.EMAIL || '|' || n.EGZAMINATOR || '|' || (SELECT count(*) "
             "FROM PRZEDM_LISTA l JOIN PRZEDM_LISTA_POZ p ON p.ID_PRZEDM_LISTA = l.ID_PRZEDM_LISTA "
             "WHERE l.ID_KLIENT = k.ID_KLIENT) FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE "
             "JOIN NAUCZYCIEL n ON n.ID_KLIENT = k.ID_KLIENT WHERE k.ID_KLIENT = " +
             client)
                .c_str());
    };
    ASSERT_EQ(stored(), "Polna|anna@szkola.pl|1|2");

    // Both dialogs read the teacher before the other workstation saves, so "teacher" holds the old
    // e-mail when its own save comes.
    TFNauczyciel other(nullptr), teacher(nullptr);
    ASSERT_TRUE(other.Load(id));
    ASSERT_TRUE(teacher.Load(id));
    teacher.Show();
    // Showing the dialog makes the person page only. Page 1 is "Inne" with the e-mail, the
    // examiner flag and the subjects, page 2 is "Szkoły".
    EXPECT_FALSE(teacher.IsPageMade(1));
    EXPECT_FALSE(teacher.IsPageMade(2));
    // The other workstation's save of the e-mail.
    other.GetEmailField()->ChangeValue("inna@szkola.pl");
    ASSERT_TRUE(other.Save());
    Set(teacher.GetPersonPanel(), "A_ULICA", "Wiejska");
    bool saved = true;
    // Yes reads the record again, and a second box lists what the operator had typed. The street
    // belongs there; the old e-mail was only read, not typed, and must not be listed.
    wxTEST_DIALOG(saved = teacher.Save(), BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                  ExpectAnswered<wxMessageDialog>(
                      [](wxMessageDialog& box)
                      {
                          EXPECT_TRUE(box.GetMessage().Contains("Wiejska")) << box.GetMessage();
                          EXPECT_FALSE(box.GetMessage().Contains("anna@")) << box.GetMessage();
                          return wxID_OK;
                      }));
    // The reload ends this save without writing, and the street has to be typed again before the
    // next one.
    EXPECT_FALSE(saved);
    Set(teacher.GetPersonPanel(), "A_ULICA", "Wiejska");
    ASSERT_TRUE(teacher.Save());
    // The street is from this dialog and the e-mail from the other workstation, so the save sent
    // the e-mail as last read, not as first read.
    EXPECT_EQ(stored(), "Wiejska|inna@szkola.pl|1|2");

    // Saved again without turning to the pages: all of it as read.
    TFNauczyciel again(nullptr);
    ASSERT_TRUE(again.Load(id));
    Set(again.GetPersonPanel(), "A_ULICA", "Polna");
    // Asked before the save, to show that the e-mail sent did not come from a field on the page.
    EXPECT_FALSE(again.IsPageMade(1));
    ASSERT_TRUE(again.Save());
    EXPECT_EQ(stored(), "Polna|inna@szkola.pl|1|2");
    // The teacher's one school, Technikum, must neither vanish nor be written twice by saves that
    // did not open "Szkoły".
    EXPECT_EQ(
        Scalar(("SELECT count(*) FROM KTG_LISTA l JOIN KTG_LISTA_POZ p ON p.ID_KTG_LISTA = l.ID_KTG_LISTA "
                "WHERE l.ID_ELEMENT = " +
                client)
                   .c_str()),
        "1");

    TFNauczyciel shown(nullptr);
    ASSERT_TRUE(shown.Load(id));
    // The notebook has no getter here, so it is reached as the grandparent of the person panel. A
    // change of that nesting gives null and stops the test.
    auto* book = wxDynamicCast(shown.GetPersonPanel()->GetParent()->GetParent(), wxNotebook);
    ASSERT_NE(book, nullptr);
    // The later page is turned to first, to show that each page is made on its own and that making
    // one does not make the other.
    book->SetSelection(2);
    EXPECT_TRUE(shown.IsPageMade(2));
    EXPECT_FALSE(shown.IsPageMade(1));
    EXPECT_EQ(shown.GetSchoolList()->GetString(0), "Szkoła/Technikum");
    book->SetSelection(1);
    EXPECT_EQ(shown.GetEmailField()->GetValue(), "inna@szkola.pl");
    // The examiner flag, read from its box, and both subject lists must match what was saved at
    // the start, though no save since had "Inne" turned to in its own dialog.
    EXPECT_TRUE(shown.GetExaminerBox()->GetValue());
    EXPECT_EQ(shown.GetTaughtList()->GetString(0), "Matematyka");
    EXPECT_EQ(shown.GetExamList()->GetString(0), "Fizyka");
}

// "Nauczyciel → Nowy" twice from the main window: once a dialog has closed
// the next is made ahead while the program idles and shown as a fresh one
// (texts, values, list items, places, sizes, focus, Tab walk), saving the
// same rows; the side tree's "Nowy nauczyciel" takes the one made ahead
// too, empty; a citizenship added meanwhile shows in the next dialog;
// "Edycja" shows its own teacher alone in the one made ahead.
TEST_F(TeacherRecordTest, DialogMadeAheadIsTheSameAsAFreshOne)
{
    ASSERT_TRUE(LoadDictionaries()); // as at log-in
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    // Fills the same values each time apart from the surname, which is what rows() finds the
    // teacher by. The person checks let a teacher without PESEL and birth date through.
    const auto save = [this](TFNauczyciel& teacher, const char* surname)
    {
        TFOsoba* person = teacher.GetPersonPanel();
        Set(person, "NAZWISKO", surname);
        Set(person, "IMIE", "Anna");
        Set(person, "A_ULICA", "Polna");
        Set(person, "A_MIEJSCOWOSC", "Opole");
        teacher.GetEmailField()->ChangeValue("anna@szkola.pl");
        if (auto* more = wxDynamicCast(wxWindow::FindWindowByName("DODATKOWE_KWAL", &teacher), wxTextCtrl))
            more->ChangeValue("Logopedia");
        teacher.AddEntry(teacher.GetTaughtList(), maths, "Matematyka", "dup");
        teacher.SetExaminer(true);
        teacher.AddEntry(teacher.GetExamList(), physics, "Fizyka", "dup");
        return teacher.Save() ? wxID_OK : wxID_CANCEL;
    };
    // The teacher's stored values as one line without ids of his own, so that two teachers can be
    // compared as text.
    const auto rows = [this](const char* surname)
    {
        // Left open after "TYP = ": the query below closes it with "1)" for the taught subjects
        // and "2)" for the examined ones. Each gives the count and the lowest subject id, so one
        // subject with id 12 reads "1:12".
        const std::string subjects =
            "(SELECT count(*) || ':' || min(p.ID_PRZEDMIOT) FROM PRZEDM_LISTA l JOIN "
            "PRZEDM_LISTA_POZ p ON p.ID_PRZEDM_LISTA = l.ID_PRZEDM_LISTA WHERE "
            "l.ID_KLIENT = k.ID_KLIENT AND l.TYP = ";
        return Scalar(("SELECT k.TYP || '|' || k.STATUS || '|' || o.IMIE || '|' || o.A_ULICA || '|' || "
                       "o.A_MIEJSCOWOSC || '|' || o.EMAIL || '|' || n.EGZAMINATOR || '|' || n.DODATKOWE_KWAL "
                       "|| '|' || " +
                       subjects + "1) || '|' || " + subjects +
                       "2) FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE JOIN NAUCZYCIEL n ON "
                       "n.ID_KLIENT = k.ID_KLIENT WHERE o.NAZWISKO = '" +
                       surname + "'")
                          .c_str());
    };
    const Road menu = [main]
    {
        wxCommandEvent event(wxEVT_MENU, CmdTeacherNew);
        main->ProcessWindowEvent(event);
    };
    // The road is taken twice. The answer is told whether the dialog was the one made ahead, and
    // saves "Lis" from the fresh one and "Sowa" from the other.
    const SeenAtOpening fresh = MadeAheadAsFresh<TFNauczyciel>(
        menu, [&](TFNauczyciel& teacher, bool ahead) { return save(teacher, ahead ? "Sowa" : "Lis"); });
    // Compared with the full text first: two equal but empty results would pass the comparison
    // below.
    EXPECT_EQ(rows("Lis"), "0|1|Anna|Polna|Opole|anna@szkola.pl|1|Logopedia|1:" + std::to_string(maths) +
                               "|1:" + std::to_string(physics));
    EXPECT_EQ(rows("Lis"), rows("Sowa"));
    // "Sowa" was saved last and is the current teacher that "Edycja" opens further down.
    const long saved = main->GetCurrentRecord(CurrentRecord::Teacher);
    ASSERT_NE(saved, 0);

    InTheOneMadeAhead<TFNauczyciel>([main] { main->GetSideTreeDispatcher().Dispatch(TreeTeacherNewShort); },
                                    [](TFNauczyciel& teacher)
                                    {
                                        // Client id 0 marks a teacher not saved yet. The fields
                                        // are checked too, because the dialog shown before held a
                                        // full record that must not show through.
                                        EXPECT_EQ(teacher.GetClientId(), 0);
                                        auto* surname = wxDynamicCast(
                                            teacher.GetPersonPanel()->FindField("NAZWISKO"), wxTextCtrl);
                                        EXPECT_TRUE(surname && surname->IsEmpty());
                                        EXPECT_EQ(teacher.GetTaughtList()->GetCount(), 0u);
                                        EXPECT_EQ(teacher.GetEmailField()->GetValue(), "");
                                        return int(wxID_CANCEL);
                                    });

    CitizenshipAddedShowsInTheNext<TFNauczyciel>(*main, menu);

    InTheOneMadeAhead<TFNauczyciel>([main] { main->GetSideTreeDispatcher().Dispatch(TreeTeacherEdit); },
                                    [&](TFNauczyciel& teacher)
                                    {
                                        EXPECT_EQ(teacher.GetClientId(), saved);
                                        EXPECT_EQ(teacher.GetPersonPanel()->GetAnswerField("NAZWISKO"),
                                                  "Sowa");
                                        EXPECT_EQ(teacher.GetTaughtList()->GetCount(), 1u);
                                        EXPECT_EQ(teacher.GetExamList()->GetString(0), "Fizyka");
                                        // "Sowa" was saved without a school, so an entry here
                                        // would come from somewhere else.
                                        EXPECT_TRUE(teacher.GetSchoolList()->IsEmpty());
                                        return int(wxID_CANCEL);
                                    });
    test::CloseTestMainWindow(main);
    // The skip stands last, so the rows and the contents are checked even where the display gives
    // no focus.
    if (!fresh.focused)
        GTEST_SKIP() << "no input focus on this display: focus and Tab not compared";
}

// "Edycja" of a teacher another workstation has deleted since the page was
// shown: the engine's refusal, and no empty dialog that would save a new
// teacher in its place.
TEST_F(TeacherRecordTest, EditOfATeacherDeletedMeanwhileShowsNoDialog)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    wxCommandEvent create(wxEVT_MENU, CmdTeacherNew);
    wxTEST_DIALOG(main->ProcessWindowEvent(create), ExpectAnswered<TFNauczyciel>(
                                                        [](TFNauczyciel& teacher)
                                                        {
                                                            FillPerson(teacher.GetPersonPanel(), "Kowalska",
                                                                       "Anna", true);
                                                            return teacher.Save() ? wxID_OK : wxID_CANCEL;
                                                        }));
    const long id = main->GetCurrentRecord(CurrentRecord::Teacher);
    ASSERT_NE(id, 0);
    // The deletion goes to the same database past this program's window, which still has the
    // teacher as its current record.
    ASSERT_TRUE(RunOnOtherWorkstation(databasePath, AdminUser(), AdminPassword(),
                                      FormatCommand("<KLIENT_USUN_DANE ID_KLIENT=\"%ld\"/>", id)));
    // The refusal is the only dialog listed, so an empty teacher dialog opening after it would
    // fail the test. Dispatch() gives true because the command was handled, even though nothing
    // could be loaded.
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeTeacherEdit)),
                  BoxContaining(L"Nie znaleziono danych"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA WHERE NAZWISKO = 'Kowalska'"), "0");
    test::CloseTestMainWindow(main);
}
