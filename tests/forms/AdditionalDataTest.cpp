// A learner's additional data on the real engine: opened from the pupil's
// side tree, saved as a new record and changed again, its checks in order,
// and the page shown when the learner has no record yet.
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlComboBox.h"
#include "core/CommandIds.h"
#include "core/EngineExecute.h"
#include "core/TSessionOperator.h"
#include "forms/TFDaneDod1.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
class AdditionalDataTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        savedFormat = SessionDateFormat;
        SessionDateFormat = "yyyy-mm-dd";
        config.Open();
        // Pupil 101 of group 1A, pupil 102 of a trade-school group.
        Sql("INSERT INTO KATEGORIA (ID_KATEGORIA, WYZEJ, GALAZ, POZIOM, PRZESTRZEN, NAZWA) VALUES "
            "(12, 1, 1, 2, 'GRUPA', '1A'), (20, 1, 1, 2, 'GRUPA', 'Branżowa'), "
            "(21, 20, 1, 3, 'GRUPA', '1B');"
            "INSERT INTO OSOBA (ID_OSOBA, NAZWISKO, IMIE) VALUES (1, 'Nowak', 'Ewa'), (2, 'Lis', 'Ola');"
            "INSERT INTO KLIENT (ID_KLIENT, ID_DANE, TYP, STATUS, ID_KATEGORIA) VALUES "
            "(101, 1, 3, 1, 12), (102, 2, 14, 1, 21)");
    }
    void TearDown() override
    {
        SessionDateFormat = savedFormat;
        config.Close();
        RealEngineTest::TearDown();
    }

    static wxTextCtrl* Text(TFDaneDod1& d, const char* name)
    {
        return static_cast<wxTextCtrl*>(d.FindField(name));
    }
    static wxCheckBox* Check(TFDaneDod1& d, const char* name)
    {
        return static_cast<wxCheckBox*>(d.FindField(name));
    }
    static void PressOk(wxDialog& d)
    {
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        d.ProcessWindowEvent(press);
    }

    wxString savedFormat;
    TempConfigStore config;
};

void Activate(TMain& main, long id)
{
    TTree_menu* tree = main.GetSideTree();
    const wxTreeItemId item = FindSideTreeItem(*tree, tree->GetRootItem(), id);
    ASSERT_TRUE(item.IsOk()) << id;
    tree->SelectItem(item);
    wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, tree, item);
    tree->GetEventHandler()->ProcessEvent(event);
}
} // namespace

TEST_F(AdditionalDataTest, EnteredFromThePupilsSideTreeSavedAndChanged)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    ASSERT_TRUE(main->OpenLink("DANE_STUDENTA?ID_KLIENT=101"));
    ASSERT_EQ(BranchPupil, main->GetSideTree()->GetBranchId());

    // No record yet: the overview says so.
    wxTEST_DIALOG(Activate(*main, TreePupilAdditionalOverview),
                  BoxStartingWith(L"Dane dodatkowe nie zostały jeszcze utworzone."));

    wxTEST_DIALOG(Activate(*main, TreePupilAdditionalEdit),
                  ExpectAnswered<TFDaneDod1>(
                      [this](TFDaneDod1& d)
                      {
                          EXPECT_EQ(d.GetTitle(), L"Dane dodatkowe");
                          EXPECT_EQ(d.GetNotebook()->GetPageCount(), 3u);
                          EXPECT_EQ(d.GetNotebook()->GetPageText(2), L"Wykształcenie");
                          EXPECT_EQ(d.GetRecordId(), 0);
                          EXPECT_TRUE(Text(d, "O_IMIE")->GetValue().empty());
                          EXPECT_FALSE(d.FindField("PREDEF_ZAWOD"));
                          Text(d, "O_IMIE")->SetValue(L"Jan \"Józef\"");
                          Text(d, "O_TEL_KOM")->SetValue("600100200");
                          Check(d, "O_WYS_SMS")->SetValue(true);
                          Text(d, "DATA_ZLOZENIA_DOK")->SetValue("2024-08-30");
                          Text(d, "ZAL_PROGRAMOWE")->SetValue("Fizyka");
                          d.GetPeriodNumber()->SetValue("12");
                          // OK refuses a period without its unit and keeps the dialog.
                          wxTEST_DIALOG(PressOk(d), BoxStartingWith(L"Jeżeli podana jest długość okresu"));
                          EXPECT_EQ(d.GetReturnCode(), 0);
                          d.GetPeriodUnit()->SetSelection(1);
                          EXPECT_TRUE(d.Save());
                          EXPECT_NE(d.GetRecordId(), 0);
                          return wxID_OK;
                      }));
    EXPECT_EQ(
        Scalar("SELECT count(*) || '|' || O_IMIE || '|' || O_WYS_SMS || '|' || PRAKTYKA_OKRES || '|' || "
               "MA_ZAL_PROGRAMOWE || '|' || STATUS || '|' || DATA_ZLOZENIA_DOK FROM DANE_DOD "
               "WHERE ID_KLIENT = 101"),
        "1|Jan \"Józef\"|1|12_M|1|1|2024-08-30");
    // After the save the record page is shown.
    EXPECT_TRUE(main->GetStartPage()->GetHtml().Contains("600100200")) << main->GetStartPage()->GetHtml();

    // Opened again it shows the record and a change updates it.
    wxTEST_DIALOG(Activate(*main, TreePupilAdditionalEdit),
                  ExpectAnswered<TFDaneDod1>(
                      [this](TFDaneDod1& d)
                      {
                          EXPECT_NE(d.GetRecordId(), 0);
                          EXPECT_EQ(Text(d, "O_IMIE")->GetValue(), L"Jan \"Józef\"");
                          EXPECT_TRUE(Check(d, "O_WYS_SMS")->GetValue());
                          EXPECT_EQ(d.GetPeriodNumber()->GetValue(), "12");
                          EXPECT_EQ(d.GetPeriodUnit()->GetValue(), L"Miesiąc");
                          EXPECT_EQ(Text(d, "DATA_ZLOZENIA_DOK")->GetValue(), "2024-08-30");
                          Text(d, "M_NAZWISKO")->SetValue(L"Żak");
                          Text(d, "ZAL_PROGRAMOWE")->SetValue("   ");
                          EXPECT_TRUE(d.Save());
                          return wxID_OK;
                      }));
    EXPECT_EQ(Scalar("SELECT count(*) || '|' || M_NAZWISKO || '|' || O_IMIE || '|' || MA_ZAL_PROGRAMOWE FROM "
                     "DANE_DOD WHERE ID_KLIENT = 101"),
              "1|Żak|Jan \"Józef\"|0");

    // The history names the changes.
    Activate(*main, TreePupilAdditionalHistory);
    EXPECT_TRUE(main->GetStartPage()->GetHtml().Contains(L"Zmiana danych dodatkowych: Dane matki"))
        << main->GetStartPage()->GetHtml();

    // A cancelled editor writes nothing.
    wxTEST_DIALOG(Activate(*main, TreePupilAdditionalEdit), ExpectAnswered<TFDaneDod1>(
                                                                [](TFDaneDod1& d)
                                                                {
                                                                    Text(d, "M_NAZWISKO")->SetValue("Inna");
                                                                    return wxID_CANCEL;
                                                                }));
    EXPECT_EQ(Scalar("SELECT M_NAZWISKO FROM DANE_DOD WHERE ID_KLIENT = 101"), "Żak");

    test::CloseTestMainWindow(main);
}

TEST_F(AdditionalDataTest, ChecksStopAtTheFirstFault)
{
    struct Case
    {
        long client;
        std::function<void(TFDaneDod1&)> fill;
        const wchar_t* message; // nullptr: accepted
    };
    const Case cases[] = {
        {101, [](TFDaneDod1& d) { d.GetPeriodNumber()->SetValue("3"); },
         L"Jeżeli podana jest długość okresu praktyki musi być również określona jednostka"},
        // A unit without a number is accepted.
        {101, [](TFDaneDod1& d) { d.GetPeriodUnit()->SetSelection(0); }, nullptr},
        // The father's fault is reported even when the mother's data is complete.
        {101,
         [](TFDaneDod1& d)
         {
             Check(d, "O_WYS_SMS")->SetValue(true);
             Check(d, "M_WYS_MAIL")->SetValue(true);
         },
         L"Dane ojca: jeżeli zaznaczone jest wysyłanie wiadomości SMS to należy również podać numer telefonu "
         L"komórkowego"},
        {101, [](TFDaneDod1& d) { Check(d, "O_WYS_MAIL")->SetValue(true); },
         L"Dane ojca: jeżeli zaznaczone jest zezwolenie na wysyłanie wiadomości E-MAIL"},
        {101, [](TFDaneDod1& d) { Check(d, "M_WYS_SMS")->SetValue(true); },
         L"Dane matki: jeżeli zaznaczone jest wysyłanie wiadomości SMS"},
        {101, [](TFDaneDod1& d) { Check(d, "M_WYS_MAIL")->SetValue(true); },
         L"Dane matki: jeżeli zaznaczone jest zezwolenie na wysyłanie wiadomości E-MAIL"},
        // Blanks count as a number.
        {101,
         [](TFDaneDod1& d)
         {
             Text(d, "M_E_MAIL")->SetValue(" ");
             Check(d, "M_WYS_MAIL")->SetValue(true);
         },
         nullptr},
        // A trade-school pupil needs a trade, also for a first record; the branch lists none.
        {102, [](TFDaneDod1&) {}, L"Wypełnienie zawodu dla ucznia szkoły branżowej jest obowiązkowe"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message ? wxString(c.message).utf8_string() : std::string("accepted"));
        TFDaneDod1 dialog(nullptr);
        dialog.LoadData(0, c.client);
        c.fill(dialog);
        if (c.message)
        {
            wxTEST_DIALOG(EXPECT_FALSE(dialog.Validate()), BoxStartingWith(c.message));
        }
        else
            EXPECT_TRUE(dialog.Validate());
    }
    Sql("INSERT INTO DANE_DOD (ID_KLIENT) VALUES (102)");
    TFDaneDod1 trade(nullptr);
    trade.LoadData(0, 102);
    EXPECT_EQ(trade.GetSchoolKind(), 6);
    wxTEST_DIALOG(EXPECT_FALSE(trade.Validate()), BoxStartingWith(L"Wypełnienie zawodu"));

    // A stored record whose group cannot be read is shown empty and never saved over.
    Sql("INSERT INTO KLIENT (ID_KLIENT, ID_DANE, TYP, STATUS, ID_KATEGORIA) VALUES (103, 1, 3, 1, 999);"
        "INSERT INTO DANE_DOD (ID_KLIENT, O_IMIE) VALUES (103, 'Jan')");
    TFDaneDod1 unread(nullptr);
    wxTEST_DIALOG(unread.LoadData(0, 103), BoxStartingWith(""));
    EXPECT_TRUE(Text(unread, "O_IMIE")->GetValue().empty());
    wxTEST_DIALOG(EXPECT_FALSE(unread.Save()), BoxStartingWith(L"Dane dodatkowe nie zostały wczytane"));
    EXPECT_EQ(Scalar("SELECT O_IMIE FROM DANE_DOD WHERE ID_KLIENT = 103"), "Jan");
}

// "Dane 2" and "Wykształcenie" are made when first turned to: a save that
// never turned to them sends their fields as read, and another
// workstation's change of them is not listed as typed after the reload;
// turned to, they show what was read.
TEST_F(AdditionalDataTest, PagesNeverTurnedToAreSavedAsRead)
{
    {
        TFDaneDod1 first(nullptr);
        first.LoadData(0, 101);
        Text(first, "O_IMIE")->SetValue("Jan");
        Text(first, "M_NAZWISKO")->SetValue(L"Żak");
        Text(first, "SZKOLA_NIZEJ_NAZWA")->SetValue("SP 3");
        first.GetPeriodNumber()->SetValue("5");
        first.GetPeriodUnit()->SetSelection(0);
        ASSERT_TRUE(first.Save());
    }
    const auto stored = [this]
    {
        return Scalar(
            "SELECT O_IMIE || '|' || M_NAZWISKO || '|' || SZKOLA_NIZEJ_NAZWA || '|' || PRAKTYKA_OKRES "
            "|| '|' || DATA_ZLOZENIA_DOK FROM DANE_DOD WHERE ID_KLIENT = 101");
    };
    ASSERT_EQ(stored(), "Jan|Żak|SP 3|5_T|");
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    ASSERT_TRUE(main->OpenLink("DANE_STUDENTA?ID_KLIENT=101"));
    wxTEST_DIALOG(Activate(*main, TreePupilAdditionalEdit),
                  ExpectAnswered<TFDaneDod1>(
                      [](TFDaneDod1& d)
                      {
                          EXPECT_FALSE(d.IsPageMade(1));
                          EXPECT_FALSE(d.IsPageMade(2));
                          static_cast<wxTextCtrl*>(d.FindField("DATA_ZLOZENIA_DOK"))->SetValue("2024-09-02");
                          // The other workstation's save of the father's name, through its dialog.
                          {
                              TFDaneDod1 other(nullptr);
                              other.LoadData(0, 101);
                              Text(other, "O_IMIE")->SetValue("Piotr");
                              EXPECT_TRUE(other.Save());
                          }
                          EXPECT_FALSE(d.IsPageMade(1));
                          wxTEST_DIALOG(PressOk(d), BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                                        ExpectAnswered<wxMessageDialog>(
                                            [](wxMessageDialog& box)
                                            {
                                                EXPECT_TRUE(box.GetMessage().Contains("2024-09-02"))
                                                    << box.GetMessage();
                                                EXPECT_FALSE(box.GetMessage().Contains("Jan"))
                                                    << box.GetMessage();
                                                return wxID_OK;
                                            }));
                          EXPECT_EQ(Text(d, "O_IMIE")->GetValue(), "Piotr");
                          static_cast<wxTextCtrl*>(d.FindField("DATA_ZLOZENIA_DOK"))->SetValue("2024-09-02");
                          EXPECT_TRUE(d.Save());
                          return wxID_OK;
                      }));
    EXPECT_EQ(stored(), "Piotr|Żak|SP 3|5_T|2024-09-02");

    wxTEST_DIALOG(Activate(*main, TreePupilAdditionalEdit),
                  ExpectAnswered<TFDaneDod1>(
                      [](TFDaneDod1& d)
                      {
                          d.GetNotebook()->SetSelection(2);
                          EXPECT_TRUE(d.IsPageMade(2));
                          EXPECT_FALSE(d.IsPageMade(1));
                          EXPECT_EQ(d.GetPeriodNumber()->GetEnteredText(), "5");
                          EXPECT_EQ(d.GetPeriodUnit()->GetValue(), L"Tydzień");
                          EXPECT_EQ(Text(d, "SZKOLA_NIZEJ_NAZWA")->GetValue(), "SP 3");
                          d.GetNotebook()->SetSelection(1);
                          EXPECT_EQ(Text(d, "M_NAZWISKO")->GetValue(), L"Żak");
                          return wxID_CANCEL;
                      }));
    test::CloseTestMainWindow(main);
}
