// The main window runs a pupil's user template from its side-tree item:
// the required extra field is asked, and the printout shows the pupil and
// the value typed.
#include "core/CommandRegistry.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "forms/templateprint/TFWydrukDefPola.h"
#include "lists/AuiWindow.h"
#include "shell/TMain.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/ModalAnswers.h"
#include <gtest/gtest.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
long NewId(const wxString& command)
{
    TEngineQuery q;
    long id = 0;
    EXPECT_TRUE(q.SetId(command, id, true, false)) << command;
    return id;
}

class TemplatePrintMainWindowTest : public test::FreshProgramTest
{
};

TEST_F(TemplatePrintMainWindowTest, PupilTemplateAsksItsRequiredFieldAndShowsThePrintout)
{
    const long group =
        NewId(L"<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
    const long pupil =
        NewId(FormatCommand(L"<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Kowalski\" IMIE=\"Jan\"/>"
                            L"<KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/>"
                            L"</TRANSAKCJA>",
                            group));
    // The template as the editor saves it: a pupil's, one required field.
    const long templateId = NewId(
        L"<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.uczen\" OPIS=\"Umowa\" ID_KATEGORIA=\"0\" "
        L"ID_OPERATOR=\"0\" FORMAT=\"1\" HISTORIA=\"0\" KOPERTA=\"0\" PARINT1=\"0\" ID_WZORZEC_SER=\"0\"/>"
        L"<TEKST><![CDATA[<p>{{NAZWISKO}} {{IMIE}}: {{NUMER}}</p>]]></TEKST>"
        L"<POLA><![CDATA[<POLA><POLE><NAZWA>NUMER</NAZWA><OPIS>Numer umowy</OPIS><WYMAGANE>T</WYMAGANE>"
        L"</POLE></POLA>]]></POLA></WZORZEC>");
    ASSERT_GT(pupil, 0);
    ASSERT_GT(templateId, 0);

    main->currentClientId = pupil;
    wxTEST_DIALOG(
        EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(long(TemplateItems::RecordPrintout) + templateId)),
        test::ExpectAnswered<TFWydrukDefPola>(
            [](TFWydrukDefPola& fields)
            {
                EXPECT_EQ(fields.GetTitle(), "Dodatkowe informacje");
                wxTEST_DIALOG(
                    EXPECT_FALSE(fields.Validate()),
                    test::BoxStartingWith(L"Pole <Numer umowy> jest wymagane i musi być wypełnione"));
                auto* number = dynamic_cast<wxTextCtrl*>(fields.FindWindow("NUMER"));
                EXPECT_NE(number, nullptr);
                if (number)
                    number->SetValue("U/7 & <A>");
                return fields.Validate() ? wxID_OK : wxID_CANCEL;
            }));
    ASSERT_NE(main->GetCurrentPage(), nullptr);
    const wxString page = main->GetCurrentPage()->GetHtml();
    EXPECT_TRUE(page.Contains("Kowalski Jan: U/7 &amp; &lt;A&gt;")) << page;
}
} // namespace
} // namespace szk
