// The attribute grid over the real engine: the definitions in their order
// with an owner's values, the kinds' save rules, escaping, and a round trip
// through the list save that keeps "no value" apart from 0.
#include "core/TEngineQuery.h"
#include "forms/TPAtrybuty.h"
#include "tests/support/RealEngine.h"
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/stattext.h>

using namespace szk;
using namespace szk::test;

namespace
{
class AttributeGridTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Text, number, yes/no read-only, short text, an unknown kind.
        Sql("INSERT INTO PARAMETR (ID_PARAMETR, GRUPA, ID_WLASNE, NAZWA, WARTOSC_TEKST, OPIS, WARTOSC_INT, "
            "OPCJE) "
            "VALUES (801, 'ATRYBUT_GR', 1, 'el_listy', 'Profil', 'opis profilu', 1, 0), "
            "(802, 'ATRYBUT_GR', 2, 'el_listy', 'Limit', '', 2, 0), "
            "(803, 'ATRYBUT_GR', 3, 'el_listy', 'Aktywna', '', 3, 1), "
            "(804, 'ATRYBUT_GR', 4, 'el_listy', 'Kod', '', 4, 0), "
            "(805, 'ATRYBUT_GR', 5, 'el_listy', 'Inny', '', 9, 0)");
        frame = new wxFrame(nullptr, wxID_ANY, "atrybuty");
        panel = new TPAtrybuty(frame);
    }
    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        RealEngineTest::TearDown();
    }
    wxFrame* frame = nullptr;
    TPAtrybuty* panel = nullptr;
};
} // namespace

TEST_F(AttributeGridTest, ValuesRoundTripThroughTheOwnersList)
{
    ASSERT_TRUE(panel->LoadAttributes(40));
    wxGrid* grid = panel->grid;
    ASSERT_EQ(grid->GetNumberRows(), 5);
    EXPECT_EQ(grid->GetRowLabelValue(0), "Profil");
    EXPECT_TRUE(grid->IsReadOnly(2, 0));

    // Nothing typed: texts empty, numbers and yes/no "no value", the unknown kind left out.
    const wxString empty = panel->BuildSaveCommand();
    EXPECT_EQ(
        empty,
        "<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_ZAPISZ TYP=\"6\" ID_KLIENT=\"40\"/>"
        "<PARAMETR ID=\"801\" PAR_WARTOSC_TEKST=\"\"/><PARAMETR ID=\"802\" PAR_WARTOSC_INT=\"-9999999\"/>"
        "<PARAMETR ID=\"803\" PAR_WARTOSC_INT=\"-9999999\"/><PARAMETR ID=\"804\" PAR_WARTOSC_TEKST=\"\"/>"
        "</PARAM_LISTA>");

    grid->SetCellValue(0, 0, L"A&B \"<mat>\"");
    grid->SetCellValue(1, 0, "0");
    grid->SetCellValue(2, 0, "1");
    TEngineQuery save;
    ASSERT_TRUE(save.ExecuteWrite(panel->BuildSaveCommand()));

    TPAtrybuty again(frame);
    ASSERT_TRUE(again.LoadAttributes(40));
    EXPECT_EQ(again.grid->GetCellValue(0, 0), L"A&B \"<mat>\"");
    EXPECT_EQ(again.grid->GetCellValue(1, 0), "0");
    EXPECT_EQ(again.grid->GetCellValue(2, 0), "1");
    EXPECT_EQ(again.grid->GetCellValue(3, 0), "");

    // A yes/no cleared again is no value, not 0; another owner has none.
    again.grid->SetCellValue(2, 0, "");
    ASSERT_TRUE(save.ExecuteWrite(again.BuildSaveCommand()));
    TPAtrybuty third(frame);
    ASSERT_TRUE(third.LoadAttributes(40));
    EXPECT_EQ(third.grid->GetCellValue(2, 0), "");
    EXPECT_EQ(third.grid->GetCellValue(1, 0), "0");
    TPAtrybuty other(frame);
    ASSERT_TRUE(other.LoadAttributes(41));
    EXPECT_EQ(other.grid->GetCellValue(0, 0), "");
}

TEST_F(AttributeGridTest, WithoutDefinitionsTheGridIsEmptyAndSavesNothing)
{
    Sql("DELETE FROM PARAMETR WHERE GRUPA = 'ATRYBUT_GR'");
    ASSERT_TRUE(panel->LoadAttributes(0));
    EXPECT_EQ(panel->grid->GetNumberRows(), 0);
    EXPECT_EQ(panel->description->GetLabel(), L"Brak zdefiniowanych atrybutów");
    EXPECT_EQ(panel->BuildSaveCommand(), "");
}
