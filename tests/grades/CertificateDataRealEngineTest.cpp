// The certificate form read from a stored grade list's single-record answer
// through the real engine: the subjects' names are fetched by their ids, and
// a failed fetch stops the load.
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "grades/certificate/TPOcenyDodDane.h"
#include "grades/certificate/TPOcenyEgzamin.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace certificaterealenginetest
{
// Fixture for tests that need records the engine has really stored. The helpers write them with
// engine commands and hand back ids, and the frame is the parent of the forms under test.
class CertificateDataRealEngineTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be tested here. The frame then stays null, and TearDown's delete of a null pointer does
        // nothing.
        if (IsSkipped() || HasFatalFailure())
            return;
        frame = new wxFrame(nullptr, wxID_ANY, "forma");
    }
    void TearDown() override
    {
        // Deleting the frame also deletes its child windows, which is why the forms made with new
        // are not freed by the tests.
        delete frame;
        RealEngineTest::TearDown();
    }
    long AddSubject(const wxString& name)
    {
        TEngineQuery query;
        long id = 0;
        // EXPECT is used because ASSERT cannot appear in a function that returns a value. After a
        // failed command the id may still be 0, so the test checks what it gets back.
        EXPECT_TRUE(query.GetId(
            FormatCommand("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"%s\" PRZESTRZEN=\"PRZEDMIOT\"/>", name), id,
            true, false));
        return id;
    }
    // A grade list of one pupil of a new group whose row carries the given
    // certificate data; the pupil's id.
    long SavePersonRow(const wxString& data)
    {
        TEngineQuery query;
        // The ids build on one another: the group becomes the pupil's ID_KATEGORIA, and both then
        // go into the list command, so the three commands must run in this order.
        long group = 0, pupil = 0, list = 0;
        EXPECT_TRUE(
            query.SetId("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"3C\" PRZESTRZEN=\"GRUPA\" ></GRUPA>",
                        group, true, false));
        EXPECT_TRUE(
            query.SetId(FormatCommand("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Lis\" IMIE=\"Ewa\"/>"
                                      "<KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"0\" "
                                      "STATUS=\"1\"/></TRANSAKCJA>",
                                      group),
                        pupil, true, false));
        // The command text ends inside the open OCENA_LISTA_NOWA tag, so data must consist of
        // attributes. It is joined after formatting and is not a format argument itself.
        EXPECT_TRUE(query.SetId(
            FormatCommand(
                "<OCENA_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA TYP_AKCJI=\"ZAPIS\">\n<KL_LISTA_NOWA TYP=\"7\" "
                "ID_KATEGORIA=\"%ld\" ID_OKRES=\"202024\" NADRZEDNA=\"0\" ID_ZAWOD=\"0\"/>\n<KLIENT "
                "ID_KLIENT=\"%ld\" POZYCJA=\"1\" STATUS=\"1\"/>\n</KL_LISTA>\n<PRZEDM_LISTA "
                "TYP_AKCJI=\"ZAPIS\">\n<PRZEDM_LISTA_NOWA TYP=\"5\" ID_OKRES=\"202024\" PARINT1=\"0\" "
                "NADRZEDNA=\"0\" />\n</PRZEDM_LISTA>\n<OCENA_LISTA_NOWA ID_KLIENT=\"%ld\" "
                "ID_OKRES=\"202024\" TYP=\"6\" STATUS=\"1\" FREKWENCJA=\"-1\" ",
                group, pupil, pupil) +
                data + "/>\n</OCENA_LISTA>",
            list, true, false));
        EXPECT_NE(list, 0);
        return pupil;
    }
    wxFrame* frame = nullptr;
};

TEST_F(CertificateDataRealEngineTest, AnswerLoadsWithSubjectNamesFetched)
{
    // The row below holds its dates year first, while the controls must show them day first:
    // 2025-08-28 becomes 28-08-2025.
    SessionDatesScope dates("dd-mm-yyyy", "15-06-2025");
    const long physics = AddSubject("Fizyka");
    const long maths = AddSubject("Matematyka");
    ASSERT_NE(physics, 0);
    // Only subject ids are stored, no names. ID_PRZEDM_ROZSZ counts from 1, so suffix 2 is
    // extendedSubject[1]. The first exam line has no suffix, so suffix 3 is lines[3].
    const long pupil = SavePersonRow(wxString::Format(
        "SPRAWOWANIE=\"1\" ID_PRZEDM_ROZSZ2=\"%ld\" ID_PRZEDM_EGZAMIN3=\"%ld\" EGZAMIN_TYP3=\"2\" "
        "EGZAMIN_OCENA3=\"4\" EGZAMIN_DATA3=\"2025-08-28\" UCHWALA_PROMOWANY=\"6\" "
        "UCHWALA_DATA=\"2025-06-20\" "
        "EGZAMIN_KWAL_TYP=\"Egzamin zawodowy\" EGZAMIN_KWAL_JEST=\"1\"",
        physics, maths));
    ASSERT_NE(pupil, 0);
    // The person's row, as the pupil's grades view finds it.
    long row = 0;
    // SavePersonRow returns the pupil's id, but the DANE command asks for the row's own id, so it
    // is looked up by pupil.
    const std::string sql =
        "SELECT ID_OCENA_LISTA FROM SZK_OCENA_LISTA WHERE ID_KLIENT = " + std::to_string(pupil);
    ASSERT_TRUE(wxString(Scalar(sql.c_str())).ToLong(&row));

    TEngineQuery answer;
    ASSERT_TRUE(
        answer.Execute(FormatCommand("<OCENA_LISTA TYP_AKCJI=\"DANE\" ID_OCENA_LISTA=\"%ld\"/>", row)));
    auto* form = new TPOcenyDodDane(frame);
    form->SetListType(answer.GetFieldLong("TYP"));
    ASSERT_TRUE(form->LoadFromAnswer(answer));
    EXPECT_EQ(form->behaviour->GetSelection(), 1);
    EXPECT_EQ(form->extendedSubject[1]->GetValue(), "Fizyka");
    EXPECT_EQ(form->GetSubjectId(1), physics);
    const TExamLine& line4 = form->examPanel->lines[3];
    EXPECT_EQ(line4.subject->GetValue(), "Matematyka");
    EXPECT_EQ(line4.type->GetSelectedId(), 2);
    EXPECT_EQ(line4.grade->GetSelectedId(), 4);
    EXPECT_EQ(line4.date->GetEnteredText(), "28-08-2025");
    EXPECT_EQ(form->resolutionResult->GetSelectedId(), 6);
    EXPECT_EQ(form->resolutionDate->GetEnteredText(), "20-06-2025");
    EXPECT_EQ(form->qualification[0].type->GetSelectedId(), 1);
    EXPECT_TRUE(form->qualification[0].planned->GetValue());

    // A subject that no longer exists stops the load with the engine's message.
    TEngineQuery broken;
    ASSERT_TRUE(
        broken.Execute(FormatCommand("<OCENA_LISTA TYP_AKCJI=\"DANE\" ID_OCENA_LISTA=\"%ld\"/>", row)));
    broken.SetField("ID_PRZEDM_ROZSZ1", "987654");
    auto* second = new TPOcenyDodDane(frame);
    bool loaded = true;
    // loaded starts as true, so the check after it passes only if the call really returned false.
    // wxTEST_DIALOG also fails the test if no dialog appears.
    wxTEST_DIALOG(loaded = second->LoadFromAnswer(broken), BoxStartingWith(""));
    EXPECT_FALSE(loaded);
    // The missing subject belongs to slot 0. Slot 1 showed Fizyka in the first load and stays
    // unfilled here, so the load ends at the first failed fetch.
    EXPECT_EQ(second->extendedSubject[1]->GetValue(), "");
}
} // namespace certificaterealenginetest
