// A pupil's list with an item printed on the grade sheet (the printout
// marks it): the printed row is neither edited nor deleted nor moved, and
// an unprinted row never moves above it.
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ShippedTemplates.h"
#include "training/TFPraktykaUczen.h"

#include <gtest/gtest.h>
#include <string>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Fills a real engine's database through XML commands, then opens the pupil's training list as a
// modal dialog and drives it from inside the answer handler. Each test first creates a pupil and
// an employer, since a training item refers to both by id, and then adds two items. The list's own
// methods are called while it is open, and the boxes they raise are answered by nested
// wxTEST_DIALOG blocks. SetUp gives the session an operator once the base fixture is ready, and
// TearDown takes it away before the base fixture is torn down.
class PupilTrainingListTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be asked about here.
        if (IsSkipped() || HasFatalFailure())
            return;
        SessionOperator.id = 1;
    }
    void TearDown() override
    {
        SessionOperator.id = 0;
        RealEngineTest::TearDown();
    }

    static long Id(const wxString& command)
    {
        TEngineQuery q;
        long id = 0;
        // EXPECT and not ASSERT, because ASSERT needs a function returning void. After a refused
        // command the failure is recorded and the id returned may still be 0.
        EXPECT_TRUE(q.SetId(command, id, true, false)) << command;
        return id;
    }
};
} // namespace

TEST_F(PupilTrainingListTest, PrintedRowStaysAsItIs)
{
    const long pupil = Id(L"<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Nowak\" IMIE=\"Ewa\"/>"
                          L"<KLIENT_NOWY TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
    const long employer =
        Id(L"<TRANSAKCJA TYP=\"FIRMA\"><FIRMA_NOWA SKROT=\"Sklep\" NAZWA1=\"Sklep\" TYP=\"2\"/>"
           L"<KLIENT_NOWY PARINT1=\"0\" PODTYP=\"1\" /></TRANSAKCJA>");
    auto addItem = [&]
    {
        TEngineQuery save;
        // ASSERT leaves the lambda and not the test, so a failed save shows again below, where two
        // rows are expected.
        ASSERT_TRUE(save.ExecuteWrite(
            FormatCommand(
                "<PRAKTYKA TYP_AKCJI=\"ZAPIS\"><PRAKTYKA_NOWA TYP=\"1\" ID_OKRES=\"102025\" "
                "DATA_OD=\"2025-09-01\" DATA_DO=\"2025-09-30\" LICZBA_GODZIN=\"20\" SEMESTR=\"\" OCENA=\"\" "
                "ARKUSZ_POZYCJA=\"0\" ID_UCZEN=\"%ld\" ID_PRACODAWCA=\"%ld\" /></PRAKTYKA>",
                pupil, employer),
            true, false));
    };
    addItem();
    // This test brings its own templates of the kind: the shipped ones go.
    ASSERT_TRUE(DeleteTemplatesOfKind("u.arkusz_ocen"));
    // The grade sheet's title page printed, as its window stores it: the
    // item there is printed from now on.
    const long sheet =
        Id(L"<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.arkusz_ocen\" OPIS=\"Arkusz\" "
           L"ID_KATEGORIA=\"0\" ID_OPERATOR=\"0\" FORMAT=\"4\" HISTORIA=\"0\" KOPERTA=\"0\" "
           L"PARINT1=\"0\" ID_WZORZEC_SER=\"0\"/><TEKST><![CDATA[{{#sekcja StronaTytulowa}}"
           L"<RAPORT/>{{/sekcja}}]]></TEKST></WZORZEC>");
    // Ties the page to both the template and the pupil, so it has to follow the first addItem and
    // precede the second: one item is there when the page is stored, the other is not.
    Id(FormatCommand(
        "<ARKUSZ_OCEN TYP_AKCJI=\"ZAPIS\"><ELEMENT_NOWY ID_WZORZEC=\"%ld\" SEKCJA=\"StronaTytulowa\" "
        "OPIS=\"Opis\" DATA_WYDRUKU=\"\" ID_UCZEN=\"%ld\" STRONA=\"1\" ID_OKRES=\"0\" "
        "ILOSC_STRON=\"0\"/><TEKST><![CDATA[<RAPORT/>]]></TEKST></ARKUSZ_OCEN>",
        sheet, pupil));
    // Same data as the first item, so the two rows differ in the printed mark and not in their
    // content.
    addItem();
    wxTEST_DIALOG(
        ShowPupilTrainings(nullptr, pupil),
        ExpectAnswered<TFPraktykaUczen>(
            [](TFPraktykaUczen& list)
            {
                wxXmlListCtrl* rows = list.GetList();
                EXPECT_EQ(rows->GetItemCount(), 2);
                EXPECT_EQ(list.GetPrintedCount(), 1);
                EXPECT_EQ(rows->GetCellText(0, rows->FindColumn("WYDRUKOWANE")), "T");
                // Row 0 can't go up because it is the first, and can't go down because it is
                // printed.
                rows->SelectRow(0);
                EXPECT_FALSE(list.CanMoveUp());
                EXPECT_FALSE(list.CanMoveDown());
                wxTEST_DIALOG(list.Edit(),
                              BoxStartingWith(L"Pozycja była już wydrukowana na arkuszu ocen - edycja"));
                wxTEST_DIALOG(list.Delete(),
                              BoxStartingWith(L"Pozycja była już wydrukowana na arkuszu ocen - usunięcie"));
                // Row 1 is unprinted, yet the printed row above blocks the way up, and as the last
                // of two it has nowhere to go down.
                rows->SelectRow(1);
                EXPECT_FALSE(list.CanMoveUp());
                EXPECT_FALSE(list.CanMoveDown());
                // Still two rows: the refused delete took nothing away.
                EXPECT_EQ(rows->GetItemCount(), 2);
                return wxID_CANCEL;
            }));
}

// Two unprinted rows change places from the list, as shown.
TEST_F(PupilTrainingListTest, UnprintedRowsMove)
{
    const long pupil = Id(L"<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Nowak\" IMIE=\"Ewa\"/>"
                          L"<KLIENT_NOWY TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
    const long employer =
        Id(L"<TRANSAKCJA TYP=\"FIRMA\"><FIRMA_NOWA SKROT=\"Sklep\" NAZWA1=\"Sklep\" TYP=\"2\"/>"
           L"<KLIENT_NOWY PARINT1=\"0\" PODTYP=\"1\" /></TRANSAKCJA>");
    // The hours are the one difference between the two items, so they tell later which row is
    // which.
    for (const char* hours : {"20", "30"})
    {
        TEngineQuery save;
        ASSERT_TRUE(save.ExecuteWrite(
            FormatCommand(
                "<PRAKTYKA TYP_AKCJI=\"ZAPIS\"><PRAKTYKA_NOWA TYP=\"1\" ID_OKRES=\"102025\" "
                "DATA_OD=\"2025-09-01\" DATA_DO=\"2025-09-30\" LICZBA_GODZIN=\"%s\" SEMESTR=\"\" "
                "OCENA=\"\" ARKUSZ_POZYCJA=\"0\" ID_UCZEN=\"%ld\" ID_PRACODAWCA=\"%ld\" /></PRAKTYKA>",
                wxString(hours), pupil, employer),
            true, false));
    }
    wxTEST_DIALOG(ShowPupilTrainings(nullptr, pupil), ExpectAnswered<TFPraktykaUczen>(
                                                          [](TFPraktykaUczen& list)
                                                          {
                                                              wxXmlListCtrl* rows = list.GetList();
                                                              const int hours =
                                                                  rows->FindColumn("LICZBA_GODZIN");
                                                              // The order before the move is 20, 30; without this
                                                              // check a list that already began with 30 would pass
                                                              // the one after it.
                                                              EXPECT_EQ(rows->GetCellText(1, hours), "30");
                                                              rows->SelectRow(1);
                                                              EXPECT_TRUE(list.CanMoveUp());
                                                              list.MoveUp();
                                                              EXPECT_EQ(rows->GetCellText(0, hours), "30");
                                                              // The selection goes with the moved row from 1 to 0,
                                                              // so a further move would act on the same item.
                                                              EXPECT_EQ(rows->GetSelectedIndex(), 0);
                                                              return wxID_CANCEL;
                                                          }));
}
