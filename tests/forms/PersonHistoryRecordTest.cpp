// Past versions of a person's data added and corrected through the
// historical-record dialog on the real engine; the current version stays.
#include "controls/SessionDatePicker.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "forms/TFDaneHist.h"
#include "forms/TFDaneHistLista.h"
#include "forms/TFOsoba.h"
#include "lists/TListaToolBarBase.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PersonThroughCommand.h"
#include "tests/support/RealEngine.h"
#include <gtest/gtest.h>
#include <wx/datectrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// The fixture stores one pupil and keeps the id of her person record, not of the client. Current
// and Past split the OSOBA table by that id, so each test can tell what happened to the present
// version and what to the older one.
class PersonHistoryRecordTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A fatal failure or a skip inside the base SetUp ends only that function, so it has to be
        // asked about here before the engine is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The format is a global shared with other tests, so the former value is kept for
        // TearDown. The fixed pattern makes FormatDate give texts such as "2020-09-01".
        keptFormat = SessionDateFormat;
        SessionDateFormat = "yyyy-mm-dd";
        // A pupil saved by her record window; her person is the chain.
        const long client =
            AddPersonThroughCommand("UCZEN", "Kowalska", "Anna", "ID_KATEGORIA=\"0\" TYP=\"3\" STATUS=\"1\"",
                                    "A_ULICA=\"Polna\" A_MIEJSCOWOSC=\"Lublin\" PESEL=\"02270803624\" "
                                    "DATA_URODZENIA=\"2002-07-08\"");
        ASSERT_NE(client, 0);
        // The save returns a client id, while versions hang on the person. ID_DANE in the client's
        // data leads from one to the other.
        TEngineQuery query;
        ASSERT_TRUE(query.Execute(FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", client)));
        person = query.GetFieldLong("ID_DANE");
        ASSERT_NE(person, 0);
    }

    // The person's columns of the current version, or of the one past version.
    std::string Current(const std::string& columns)
    {
        return Scalar(
            ("SELECT " + columns + " FROM OSOBA WHERE ID_OSOBA = " + std::to_string(person)).c_str());
    }
    // Everything but the current person counts as past, so this has a single answer only while the
    // table holds exactly one other row. A test that adds a second past version or another person
    // needs a narrower condition.
    std::string Past(const std::string& columns)
    {
        return Scalar(
            ("SELECT " + columns + " FROM OSOBA WHERE ID_OSOBA <> " + std::to_string(person)).c_str());
    }

    void TearDown() override
    {
        SessionDateFormat = keptFormat;
        RealEngineTest::TearDown();
    }

    // A failed ASSERT leaves only this helper, not the calling test, which would go on with the
    // surname unchanged. Such macros also require the helper to return void.
    static void SetSurname(TFDaneHist& dialog, const wxString& surname)
    {
        auto* field = dynamic_cast<wxTextCtrl*>(dialog.GetPersonPanel()->FindField("NAZWISKO"));
        ASSERT_NE(field, nullptr);
        field->SetValue(surname);
    }

    static void PressOk(TFDaneHist& dialog)
    {
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        click.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(click);
    }

    wxString keptFormat;
    long person = 0;
};
} // namespace

TEST_F(PersonHistoryRecordTest, PastVersionsAreAddedAndCorrected)
{
    {
        // The inner block destroys the first dialog before the second one opens, so the correction
        // below starts from what was stored and not from what was typed.
        TFDaneHist dialog(nullptr);
        ASSERT_TRUE(dialog.InitNew(person));
        SetSurname(dialog, "Nowak");
        // A past version may not be dated after today; three days ahead keeps clear of the border.
        // The refusal leaves the dialog usable, and the same one is then saved with an earlier
        // date.
        dialog.GetDateField()->SetValue(wxDateTime::Today() + wxDateSpan::Days(3));
        wxTEST_DIALOG(PressOk(dialog), BoxStartingWith(L"Data aktualności nie może być późniejsza"));
        dialog.GetDateField()->SetValue(wxDateTime(1, wxDateTime::Sep, 2020));
        wxTEST_DIALOG(PressOk(dialog), BoxStartingWith(L"Dane zostały zapisane"));
    }
    EXPECT_EQ(Current("NAZWISKO || '/' || STATUS"), "Kowalska/1");
    const std::string past = Past("ID_OSOBA");
    // With person 7 the expected text is "Nowak/-1/7/2020-09-01": status -1 marks a past version,
    // and ID_OSOBA_HIST points to the current one. Only the first ten characters of DATA_AKT are
    // compared, which leaves out a time of day if one is stored.
    EXPECT_EQ(Past("NAZWISKO || '/' || STATUS || '/' || ID_OSOBA_HIST || '/' || substr(DATA_AKT, 1, 10)"),
              "Nowak/-1/" + std::to_string(person) + "/2020-09-01");

    TFDaneHist dialog(nullptr);
    // InitNew took the current person's id to start a new version; LoadRecord takes the past
    // version's own id to correct it.
    ASSERT_TRUE(dialog.LoadRecord(std::stol(past)));
    EXPECT_EQ(FormatDate(dialog.GetDateField()->GetValue()), "2020-09-01");
    SetSurname(dialog, "Nowakowa");
    wxTEST_DIALOG(PressOk(dialog), BoxStartingWith(L"Dane zostały zapisane"));
    EXPECT_EQ(Past("NAZWISKO || '/' || STATUS || '/' || ID_OSOBA_HIST"),
              "Nowakowa/-1/" + std::to_string(person));
    // Still two rows after the second save, so the correction changed the past version in place
    // and did not add a third.
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA"), "2");
}

// "Dodaj" of the chain's list shows the version dialog made while the list
// idled; the next "Dodaj" one untouched by what was typed in the first.
TEST_F(PersonHistoryRecordTest, ListOpensAnUntouchedVersionDialogMadeAhead)
{
    TEngineQuery query;
    long group = 0, pupil = 0;
    ASSERT_TRUE(query.SetId("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"1a\" PRZESTRZEN=\"GRUPA\"/>",
                            group, true, false));
    ASSERT_TRUE(
        query.SetId(FormatCommand("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Wrona\" IMIE=\"Ewa\"/>"
                                  "<KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/>"
                                  "</TRANSAKCJA>",
                                  group),
                    pupil, true, false));
    TFDaneHistLista list(nullptr);
    ASSERT_TRUE(list.LoadList(pupil));
    list.Show();
    // The dialog made ahead is a hidden TFDaneHist whose parent is this list. All three conditions
    // matter: the parent tells it from dialogs of other windows, and being hidden from one already
    // opened. Null means that none has been prepared.
    const auto waiting = [&list]() -> TFDaneHist*
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<TFDaneHist*>(window);
                dialog && dialog->GetParent() == &list && !dialog->IsShown())
                return dialog;
        return nullptr;
    };
    const auto surname = [](TFDaneHist& dialog)
    { return dynamic_cast<wxTextCtrl*>(dialog.GetPersonPanel()->FindField("NAZWISKO"))->GetValue(); };
    const auto add = [&list]
    {
        wxCommandEvent press(wxEVT_MENU, ListToolAdd);
        list.ProcessWindowEvent(press);
    };
    // The second round is the real check. The first types "Nowak" and a date in 2020 into the
    // dialog, and the second must again find "Wrona" and today's date.
    for (const int opening : {1, 2})
    {
        SCOPED_TRACE(opening);
        // The dialog is prepared in idle time, so an idle pass has to run before each opening;
        // without it there may be nothing for waiting() to find.
        wxTheApp->ProcessIdle();
        TFDaneHist* ahead = waiting();
        ASSERT_NE(ahead, nullptr);
        wxTEST_DIALOG(add(), ExpectAnswered<TFDaneHist>(
                                 [&](TFDaneHist& dialog)
                                 {
                                     // Comparing addresses proves that the prepared dialog itself
                                     // is shown, not another one built on the press.
                                     EXPECT_EQ(&dialog, ahead);
                                     EXPECT_EQ(surname(dialog), "Wrona");
                                     EXPECT_EQ(dialog.GetDateField()->GetValue().GetDateOnly(),
                                               wxDateTime::Today());
                                     SetSurname(dialog, "Nowak");
                                     dialog.GetDateField()->SetValue(wxDateTime(1, wxDateTime::Sep, 2020));
                                     // Cancel keeps the typed data out of the database, so a
                                     // "Nowak" in the second round could only come from a dialog
                                     // left dirty.
                                     return wxID_CANCEL;
                                 }));
    }
    list.Hide();
}
