// School units through the real engine: the main window's "Jednostki" page,
// a unit added from it with its branch, school type and dates, its
// historical records, and the page kept by the main window.
#include "controls/MyDatePicker.h"
#include "controls/SessionDatePicker.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/Dictionaries.h"
#include "forms/TFListaJednostekDlg.h"
#include "forms/TFTypEdycji.h"
#include "forms/TPDaneFirma.h"
#include "forms/TPJednostkaWybor.h"
#include "forms/TPListaJednostek.h"
#include "school/TFJednostka.h"
#include "school/TFJednostkaHist.h"
#include "school/TFJednostkaHistLista.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include "tests/support/WholeTexts.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
class UnitsRealEngineTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        Sql("INSERT INTO KATEGORIA (ID_KATEGORIA, WYZEJ, GALAZ, POZIOM, PRZESTRZEN, NAZWA) VALUES "
            "(10, 0, 10, 1, 'GRUPA', 'Radom'), (11, 10, 10, 2, 'GRUPA', 'Liceum');"
            "INSERT INTO PARAMETR (ID_PARAMETR, GRUPA, ID_WLASNE, NAZWA, WARTOSC_TEKST, STATUS) VALUES "
            "(50, 'SZKOLA_TYP', 4, 'LO', 'Liceum', 1)");
        ASSERT_TRUE(LoadDictionaries());
    }
    void TearDown() override
    {
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }
    TempConfigStore config;
};

std::vector<wxString> UnitsCells(wxXmlListCtrl* list, const wxString& field)
{
    std::vector<wxString> out;
    for (long r = 0; r < list->GetItemCount(); ++r)
        out.push_back(list->GetCellText(r, list->FindColumn(field)));
    return out;
}

int UnitsFill(TFJednostka& unit)
{
    unit.Show();
    wxYield();
    EXPECT_EQ(CutTexts(&unit), std::vector<std::string>{});

    TPDaneFirma* company = unit.GetCompanyPage();
    company->GetShortNameCtrl()->SetValue("LO1");
    company->GetNameCtrl()->SetValue("Liceum Nr 1");
    company->GetSeatTownCtrl()->SetValue("Radom");
    company->GetSeatStreetCtrl()->SetValue("Lipowa 2");
    unit.SetBranch(11);
    unit.GetSchoolTypeCtrl()->SelectId(50);
    unit.GetDatePicker(0)->SetValue(wxDateTime(1, wxDateTime::Sep, 2020));
    if (const char* shot = std::getenv("SZK_SCREENSHOT"))
        SaveWindowScreenshot(&unit, shot);
    return unit.Save() ? wxID_OK : wxID_CANCEL;
}
} // namespace

TEST_F(UnitsRealEngineTest, UnitIsAddedFromTheMainWindowsPageAndKeepsItsHistory)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    wxCommandEvent open(wxEVT_MENU, CmdUnits);
    main->ProcessWindowEvent(open);
    wxAuiNotebook* notebook = main->GetNotebook();
    auto* page = dynamic_cast<TPListaJednostek*>(notebook->GetPage(notebook->GetSelection()));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(notebook->GetPageText(notebook->GetSelection()), "Jednostki");
    EXPECT_EQ(page->GetList()->GetItemCount(), 0);

    wxCommandEvent add(wxEVT_MENU, 15001);
    wxTEST_DIALOG(page->ProcessWindowEvent(add), ExpectAnswered<TFJednostka>(&UnitsFill));
    ASSERT_EQ(page->GetList()->GetItemCount(), 1);
    EXPECT_EQ(UnitsCells(page->GetList(), "NAZWA1"), (std::vector<wxString>{"Liceum Nr 1"}));
    EXPECT_EQ(UnitsCells(page->GetList(), "GRUPA_SCIEZKA"), (std::vector<wxString>{"Radom/Liceum"}));
    EXPECT_EQ(UnitsCells(page->GetList(), "TYP_SZKOLY"), (std::vector<wxString>{"Liceum"}));
    const long unitId = page->GetList()->GetIdAt(0);
    EXPECT_EQ(Scalar("SELECT CZAS1 FROM POLACZENIE WHERE TYP = 6 AND ID_ELEMENT2 = 1"), "2020-09-01");

    // Opened again: the dialog shows what was saved.
    {
        TFJednostka unit(nullptr);
        unit.SetCompanyKind(7);
        ASSERT_TRUE(unit.LoadUnit(unitId));
        EXPECT_EQ(unit.GetBranchId(), 11);
        EXPECT_EQ(unit.GetSchoolTypeCtrl()->GetSelectedId(), 50);
        EXPECT_TRUE(unit.GetDatePicker(0)->GetValueText().Contains("2020"));
        EXPECT_FALSE(unit.GetDatePicker(1)->GetValue().IsValid());

        // A renamed unit saved as a correction: the record is changed in place.
        unit.GetCompanyPage()->GetNameCtrl()->SetValue("Liceum Nr 1 im. Reja");
        bool saved = false;
        wxTEST_DIALOG(saved = unit.Save(), ExpectAnswered<TFTypEdycji>([](TFTypEdycji&) { return wxID_OK; }));
        EXPECT_TRUE(saved);
        EXPECT_TRUE(unit.GetSentCommand().Contains("<TYP_EDYCJI WARTOSC=\"1\" DATA=\""))
            << unit.GetSentCommand();
        EXPECT_EQ(Scalar("SELECT group_concat(NAZWA1 || ':' || STATUS, ',') FROM DANE_FIRMA WHERE TYP = 7"),
                  "Liceum Nr 1 im. Reja:1");
    }

    // A historical record made from the current data.
    {
        TFJednostkaHistLista history(nullptr);
        ASSERT_TRUE(history.LoadUnit(unitId));
        EXPECT_EQ(UnitsCells(history.GetList(), "STATUS"), (std::vector<wxString>{L"Bieżący"}));
        wxTEST_DIALOG(history.Add(),
                      ExpectAnswered<TFJednostkaHist>(
                          [](TFJednostkaHist& hist)
                          {
                              hist.GetCompanyPage()->GetNameCtrl()->SetValue("Liceum dawne");
                              hist.GetDateField()->SetValue(wxDateTime(1, wxDateTime::Sep, 1999));
                              return hist.Save() ? wxID_OK : wxID_CANCEL;
                          }),
                      ExpectBox(L"Dane zostały zapisane", "Informacja"));
        EXPECT_EQ(UnitsCells(history.GetList(), "STATUS"),
                  (std::vector<wxString>{L"Bieżący", "Historyczny"}));
        EXPECT_EQ(UnitsCells(history.GetList(), "NAZWA1"),
                  (std::vector<wxString>{"Liceum Nr 1 im. Reja", "Liceum dawne"}));
        history.GetList()->SelectRow(0);
        wxTEST_DIALOG(history.Delete(),
                      ExpectBox(L"Usunięcie bieżącego rekordu danych nie jest możliwe", L"Błąd"));
    }

    // The unit picker: its chooser hosts the same page; a chosen row is shown.
    {
        TPJednostkaWybor picker(main, 20001);
        wxCommandEvent click(wxEVT_BUTTON, picker.GetCaptionButton()->GetId());
        click.SetEventObject(picker.GetCaptionButton());
        wxTEST_DIALOG(picker.GetCaptionButton()->ProcessWindowEvent(click),
                      ExpectAnswered<TFListaJednostekDlg>(
                          [](TFListaJednostekDlg& chooser)
                          {
                              EXPECT_EQ(chooser.GetTitle(), "Jednostki");
                              chooser.GetPage()->GetList()->SelectRow(0);
                              return wxID_OK;
                          }));
        EXPECT_EQ(picker.GetValue(), unitId);
        EXPECT_EQ(picker.GetGroupId(), 11);
        EXPECT_EQ(picker.GetValueLabel()->GetLabelText(), "Liceum Nr 1 im. Reja  ");
        EXPECT_EQ(picker.GetSecondLabel()->GetLabelText(), "Radom, Lipowa 2");
    }

    // The menu command again selects the kept page.
    notebook->SetSelection(0);
    main->ProcessWindowEvent(open);
    EXPECT_EQ(notebook->GetPage(notebook->GetSelection()), page);

    test::CloseTestMainWindow(main);
}
