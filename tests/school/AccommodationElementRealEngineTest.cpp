// "Dane elementu" on the real engine, with another workstation saving the
// same element of the accommodation tree while the dialog is open; and the
// structure's delete of an element another workstation changed or deleted
// after the tree was read.
#include "controls/MyTreeCtrl.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "school/TFZakwKategoria.h"
#include "school/TFZakwStruktura.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TempConfigStore.h"
#include <gtest/gtest.h>
#include <string>
#include <wx/msgdlg.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
class AccommodationElementRealEngineTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        ASSERT_TRUE(LoadDictionaries());
    }
    void TearDown() override
    {
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }

    // An element added through its dialog; its id.
    static long AddElement(long parentId, const wxString& name)
    {
        TFZakwKategoria dialog(nullptr);
        EXPECT_TRUE(dialog.Init(0, parentId));
        dialog.GetNameField()->ChangeValue(name);
        dialog.GetCapacityField()->SetValue("2");
        EXPECT_TRUE(dialog.Save());
        return dialog.GetElementId();
    }

    // The counter another workstation reads with the element before its save.
    static wxString ReadCounter(long id)
    {
        TEngineQuery query;
        EXPECT_TRUE(query.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", id)));
        return query.GetField("ZMIANA_NR");
    }

    static void DeleteThroughTree(TFZakwStruktura& tree, long id)
    {
        ASSERT_TRUE(tree.SelectById(id));
        wxCommandEvent event(wxEVT_MENU, TFZakwStruktura::CmdDelete);
        event.SetEventObject(&tree);
        tree.ProcessWindowEvent(event);
    }

    std::string Stored(long id)
    {
        return Scalar(
            ("SELECT NAZWA || '/' || OPIS FROM KATEGORIA WHERE ID_KATEGORIA = " + std::to_string(id))
                .c_str());
    }

    TempConfigStore config;
};

// The other workstation saves a description after this dialog read the
// room: this save is refused, the room read again with the typed name
// shown, and saved again both changes are kept.
TEST_F(AccommodationElementRealEngineTest, StaleElementIsRefusedReadAgainAndTheTypedValuesShown)
{
    const long house = AddElement(0, "Bursa");
    ASSERT_GT(house, 0);
    const long room = AddElement(house, L"Pokój 1");
    ASSERT_GT(room, 0);

    TFZakwKategoria dialog(nullptr);
    ASSERT_TRUE(dialog.LoadById(room));
    dialog.InitDialog();
    TEngineQuery other;
    ASSERT_TRUE(other.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", room)));
    ASSERT_FALSE(other.GetField("ZMIANA_NR").empty());
    EXPECT_TRUE(OtherWorkstation(
        FormatCommand("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"%ld\" WYZEJ=\"%ld\" NAZWA=\"%s\" "
                      "PRZESTRZEN=\"ZAKWATER\" OPIS=\"Od ogrodu\" TYP=\"0\" ILOSC=\"2\"  STATUS1=\"0\" "
                      "ZMIANA_NR=\"%s\"></GRUPA>",
                      room, house, wxString(L"Pokój 1"), other.GetField("ZMIANA_NR"))));

    dialog.GetNameField()->ChangeValue(L"Pokój 101");
    bool saved = true;
    wxTEST_DIALOG(saved = dialog.Save(), BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                  BoxContaining(L"Nazwa: Pokój 101"));
    EXPECT_FALSE(saved);
    EXPECT_NE(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(Stored(room), "Pokój 1/Od ogrodu");
    EXPECT_EQ(dialog.GetDescriptionField()->GetValue(), "Od ogrodu");
    EXPECT_EQ(dialog.GetNameField()->GetValue(), L"Pokój 1");

    dialog.GetNameField()->ChangeValue(L"Pokój 101");
    EXPECT_TRUE(dialog.Save());
    EXPECT_EQ(Stored(room), "Pokój 101/Od ogrodu");
}

// The tree was read; another workstation then renamed one room and deleted
// another. Deleting the deleted one says so; deleting the renamed one is
// refused, the tree read again shows the other's name, and a delete after
// that goes through.
TEST_F(AccommodationElementRealEngineTest, StaleTreeDeleteIsRefusedAndTheTreeReadAgain)
{
    const long house = AddElement(0, "Bursa");
    const long renamed = AddElement(house, L"Pokój 1");
    const long gone = AddElement(house, L"Pokój 2");
    ASSERT_GT(gone, 0);

    TFZakwStruktura tree(nullptr);
    ASSERT_TRUE(tree.LoadTree("ZAKWATER", -1, 0));
    EXPECT_TRUE(OtherWorkstation(FormatCommand(
        "<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"%ld\" NAZWA=\"%s\" ZMIANA_NR=\"%s\"></GRUPA>", renamed,
        wxString(L"Pokój 1a"), ReadCounter(renamed))));
    EXPECT_TRUE(OtherWorkstation(
        FormatCommand("<KATEGORIA_USUN ID_KATEGORIA=\"%ld\" ZMIANA_NR=\"%s\"/>", gone, ReadCounter(gone))));

    wxTEST_DIALOG(DeleteThroughTree(tree, gone), ExpectBox(L"Czy usunąć element?", "Pytanie"),
                  BoxStartingWith(L"Element nie istnieje - mógł zostać usunięty na innym stanowisku"));
    wxTEST_DIALOG(DeleteThroughTree(tree, renamed), ExpectBox(L"Czy usunąć element?", "Pytanie"),
                  BoxStartingWith(kChangedByAnotherMessage, wxID_YES));
    EXPECT_EQ(Stored(renamed), "Pokój 1a/");
    MyTreeCtrl* items = tree.GetTree();
    EXPECT_EQ(items->GetItemText(items->FindItemById(renamed)), L"Pokój 1a");
    EXPECT_FALSE(items->FindItemById(gone).IsOk());

    wxTEST_DIALOG(DeleteThroughTree(tree, renamed), ExpectBox(L"Czy usunąć element?", "Pytanie"));
    EXPECT_EQ(
        Scalar(("SELECT count(*) FROM KATEGORIA WHERE ID_KATEGORIA = " + std::to_string(renamed)).c_str()),
        "0");
}
} // namespace
