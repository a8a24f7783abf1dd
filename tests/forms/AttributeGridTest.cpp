// The attribute grid over the real engine: the definitions in their order
// with an owner's values, the kinds' save rules, escaping, and a round trip
// through the list save that keeps "no value" apart from 0.
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "forms/TPAtrybuty.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/RealEngine.h"
#include <gtest/gtest.h>
#include <vector>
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
        // Text, number, yes/no read-only, short text, an unknown kind, as
        // the definitions window saves them.
        const struct
        {
            const char* text;
            const char* more;
            int kind;
            int readOnly;
        } definitions[] = {
            {"Profil", "opis profilu", 1, 0},
            {"Limit", "", 2, 0},
            {"Aktywna", "", 3, 1},
            {"Kod", "", 4, 0},
            {"Inny", "", 9, 0},
        };
        for (const auto& d : definitions)
        {
            long id = 0;
            ASSERT_TRUE(EngineSetId(FormatCommand("<PARAMETR_NOWY GRUPA=\"ATRYBUT_GR\" NAZWA=\"el_listy\" "
                                                  "WARTOSC_INT=\"%d\" WARTOSC_TEKST=\"%s\" OPIS=\"%s\" "
                                                  "OPCJE=\"%d\"/>",
                                                  d.kind, d.text, d.more, d.readOnly),
                                    id, false));
            ids.push_back(id);
        }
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
    std::vector<long> ids;
};
} // namespace

TEST_F(AttributeGridTest, ValuesRoundTripThroughTheOwnersList)
{
    // The owners: two groups added by the group tree.
    const long owner = szk::test::AddGroupThroughDialog(1, "1A");
    const long another = szk::test::AddGroupThroughDialog(1, "1B");
    ASSERT_TRUE(owner && another);
    ASSERT_TRUE(panel->LoadAttributes(owner));
    wxGrid* grid = panel->grid;
    ASSERT_EQ(grid->GetNumberRows(), 5);
    EXPECT_EQ(grid->GetRowLabelValue(0), "Profil");
    EXPECT_TRUE(grid->IsReadOnly(2, 0));

    // Nothing typed: texts empty, numbers and yes/no "no value", the unknown kind left out; the
    // group's list (its dialog saved it once) named with the counter read.
    const std::string empty = panel->BuildSaveCommand().utf8_string();
    EXPECT_EQ(empty, wxString::Format(
                         "<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_ZAPISZ TYP=\"6\" "
                         "ID_KLIENT=\"%ld\" ZMIANA_NR=\"1\"/><PARAMETR ID=\"%ld\" PAR_WARTOSC_TEKST=\"\"/>"
                         "<PARAMETR ID=\"%ld\" PAR_WARTOSC_INT=\"-9999999\"/>"
                         "<PARAMETR ID=\"%ld\" PAR_WARTOSC_INT=\"-9999999\"/>"
                         "<PARAMETR ID=\"%ld\" PAR_WARTOSC_TEKST=\"\"/></PARAM_LISTA>",
                         owner, ids[0], ids[1], ids[2], ids[3])
                         .utf8_string());

    grid->SetCellValue(0, 0, L"A&B \"<mat>\"");
    grid->SetCellValue(1, 0, "0");
    grid->SetCellValue(2, 0, "1");
    TEngineQuery save;
    ASSERT_TRUE(save.ExecuteWrite(panel->BuildSaveCommand()));

    TPAtrybuty again(frame);
    ASSERT_TRUE(again.LoadAttributes(owner));
    EXPECT_EQ(again.grid->GetCellValue(0, 0), L"A&B \"<mat>\"");
    EXPECT_EQ(again.grid->GetCellValue(1, 0), "0");
    EXPECT_EQ(again.grid->GetCellValue(2, 0), "1");
    EXPECT_EQ(again.grid->GetCellValue(3, 0), "");

    // A yes/no cleared again is no value, not 0; another owner has none.
    again.grid->SetCellValue(2, 0, "");
    ASSERT_TRUE(save.ExecuteWrite(again.BuildSaveCommand()));
    TPAtrybuty third(frame);
    ASSERT_TRUE(third.LoadAttributes(owner));
    EXPECT_EQ(third.grid->GetCellValue(2, 0), "");
    EXPECT_EQ(third.grid->GetCellValue(1, 0), "0");
    TPAtrybuty other(frame);
    ASSERT_TRUE(other.LoadAttributes(another));
    EXPECT_EQ(other.grid->GetCellValue(0, 0), "");
}

TEST_F(AttributeGridTest, WithoutDefinitionsTheGridIsEmptyAndSavesNothing)
{
    // Each definition removed as the definitions window removes it.
    for (const long id : ids)
        ASSERT_TRUE(EngineExecuteWrite(FormatCommand("<PARAMETR_USUN ID_PARAMETR=\"%ld\"/>", id), false));
    ASSERT_TRUE(panel->LoadAttributes(0));
    EXPECT_EQ(panel->grid->GetNumberRows(), 0);
    EXPECT_EQ(panel->description->GetLabel(), L"Brak zdefiniowanych atrybutów");
    EXPECT_EQ(panel->BuildSaveCommand(), "");
}
