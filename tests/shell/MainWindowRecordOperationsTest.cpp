// The side tree's operations on the record the main window shows, on the
// built engine: the data history and merge of wards and guardians, the
// e-learning accounts of a pupil and a teacher and the pupil's sent
// documents.
#include "commands/TTree_menu.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "enrolment/TFUczenScalenieDanych.h"
#include "forms/TFDaneHistLista.h"
#include "lists/TPImgDokumenty.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/DateFormatChoice.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/ListHeaders.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>
#include <wx/msgdlg.h>
#include <wx/testing.h>

namespace szk
{
namespace
{
class MainWindowRecordOperationsTest : public test::FreshProgramTest
{
protected:
    void SetUp() override
    {
        // The documents panel, as the program registers it before its main window.
        TPImgDokumenty::RegisterDocumentsPanel();
        test::FreshProgramTest::SetUp();
    }
    // A record as its window saves it; the new id.
    long Save(const wxString& command)
    {
        TEngineQuery query;
        long id = 0;
        EXPECT_TRUE(query.SetId(command, id, false)) << query.GetSentText();
        return id;
    }
    long Group()
    {
        return Save("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\"/>");
    }
    // A person with a valid PESEL, which the merge looks for.
    long Person(const char* transaction, int kind, long group, const char* pesel = "02270803628")
    {
        return Save(FormatCommand("<TRANSAKCJA TYP=\"%s\"><OSOBA_NOWA NAZWISKO=\"Kowalski\" IMIE=\"Jan\" "
                                  "PESEL=\"%s\" STATUS=\"1\"/><KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"%d\" "
                                  "ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                                  wxString(transaction), wxString(pesel), group, kind));
    }
    // The greyed items of the branch shown, each with what the toolkit shows
    // when the pointer rests on it; an item that runs shows nothing.
    std::map<long, wxString> Greyed()
    {
        std::map<long, wxString> greyed;
        TTree_menu* tree = main->GetSideTree();
        std::function<void(const wxTreeItemId&)> walk = [&](const wxTreeItemId& parent)
        {
            wxTreeItemIdValue cookie;
            for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk();
                 item = tree->GetNextChild(parent, cookie))
            {
                wxTreeEvent hover(wxEVT_TREE_ITEM_GETTOOLTIP, tree, item);
                const bool asked = tree->GetEventHandler()->ProcessEvent(hover);
                const auto* data = dynamic_cast<TTree_menuItemData*>(tree->GetItemData(item));
                const long id = data ? data->GetCommandId() : 0;
                if (data && data->IsCommand() && !tree->IsItemUsable(item))
                {
                    EXPECT_TRUE(asked && hover.IsAllowed()) << id;
                    greyed[id] = hover.GetLabel();
                }
                else
                    EXPECT_FALSE(asked && hover.IsAllowed()) << id << hover.GetLabel();
                walk(item);
            }
        };
        walk(tree->GetRootItem());
        return greyed;
    }
    // The item of the branch shown, usable, activated as a double click does.
    void Activate(long command, std::function<void()> answered = {})
    {
        TTree_menu* tree = main->GetSideTree();
        const wxTreeItemId item = FindSideTreeItem(*tree, tree->GetRootItem(), command);
        ASSERT_TRUE(item.IsOk()) << command;
        ASSERT_TRUE(tree->IsItemUsable(item)) << command;
        tree->SelectItem(item);
        wxTreeEvent activate(wxEVT_TREE_ITEM_ACTIVATED, tree, item);
        tree->ProcessWindowEvent(activate);
    }
};

// The ward's and the guardian's branches carry "Zapisy historyczne" and
// "Scalenie danych osobowych", which open the pupil's windows for them.
TEST_F(MainWindowRecordOperationsTest, WardAndGuardianOpenTheirDataHistoryAndMerge)
{
    const long group = Group();
    // Each person twice (the same PESEL), which the merge needs.
    Person("WYCHOWANEK", 10, group);
    Person("OPIEKUN", 11, 0, "44051401359");
    const struct
    {
        const char* link;
        long client;
        long history, merge;
    } cases[] = {
        {"DANE_WYCHOWANKA", Person("WYCHOWANEK", 10, group), TreeWardDataHistory, TreeWardMergePersonalData},
        {"DANE_OPIEKUNA", Person("OPIEKUN", 11, 0, "44051401359"), TreeGuardianDataHistory,
         TreeGuardianMergePersonalData},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.link);
        ASSERT_TRUE(main->OpenLink(wxString::Format("%s?ID_KLIENT=%ld", c.link, c.client)));
        bool historyShown = false, mergeShown = false;
        wxTEST_DIALOG(Activate(c.history), test::ExpectAnswered<TFDaneHistLista>(
                                               [&](TFDaneHistLista&)
                                               {
                                                   historyShown = true;
                                                   return wxID_CANCEL;
                                               }));
        wxTEST_DIALOG(Activate(c.merge), test::ExpectAnswered<TFUczenScalenieDanych>(
                                             [&](TFUczenScalenieDanych&)
                                             {
                                                 mergeShown = true;
                                                 return wxID_CANCEL;
                                             }));
        EXPECT_TRUE(historyShown);
        EXPECT_TRUE(mergeShown);
    }
}

// The merge window lists the pupil's occurrences with their birth days in
// the operator's format, whichever it is.
TEST_F(MainWindowRecordOperationsTest, MergeListsTheBirthDaysInTheOperatorsFormat)
{
    const long group = Group();
    long pupil = 0;
    for (int copy = 0; copy < 2; ++copy)
        pupil =
            Save("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Kowalski\" IMIE=\"Jan\" "
                 "PESEL=\"02270803628\" DATA_URODZENIA=\"2002-07-08\" STATUS=\"1\"/><KLIENT_NOWY "
                 "ID_KATEGORIA=\"" +
                 wxString::Format("%ld", group) + "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
    const wxString saved = SessionDateFormat;
    for (const bool dayFirst : {true, false})
    {
        SCOPED_TRACE(dayFirst ? "dd-mm-yyyy" : "yyyy-mm-dd");
        ASSERT_TRUE(test::ChooseDateFormat(dayFirst));
        ASSERT_TRUE(main->OpenLink(wxString::Format("DANE_STUDENTA?ID_KLIENT=%ld", pupil)));
        std::vector<wxString> days;
        wxTEST_DIALOG(Activate(TreePupilMergePersonalData),
                      test::ExpectAnswered<TFUczenScalenieDanych>(
                          [&](TFUczenScalenieDanych& merge)
                          {
                              wxXmlListCtrl* list = merge.GetList();
                              // Captions, not the answer's field names.
                              EXPECT_EQ(test::ShownListHeaders(list),
                                        (std::vector<wxString>{L"Nazwisko", L"Imię", L"Data urodzenia",
                                                               L"Status", L"Kod pocztowy", L"Ulica",
                                                               L"Miejscowość", L"Nr osoby", L"Ścieżka"}));
                              const int column = list->FindColumn("DATA_URODZENIA");
                              for (long row = 0; row < list->GetItemCount(); ++row)
                                  days.push_back(list->GetCellText(row, column));
                              return wxID_CANCEL;
                          }));
        const wxString day = dayFirst ? "08-07-2002" : "2002-07-08";
        EXPECT_EQ(days, (std::vector<wxString>{day, day}));
    }
    SessionDateFormat = saved;
}

// "Nowe konto e-learning": asked once, twice when the last account was
// made under the same name; the account's name is shown.
TEST_F(MainWindowRecordOperationsTest, ElearningAccountsOfAPupilAndATeacher)
{
    const long pupil = Person("UCZEN", 3, Group());
    ASSERT_TRUE(main->OpenLink(wxString::Format("DANE_STUDENTA?ID_KLIENT=%ld", pupil)));
    wxTEST_DIALOG(Activate(TreePupilElearningAccount),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe("Czy wygenerować nowe konto"),
                  test::BoxStartingWith(L"Nowe konto: jan.kowalski"));
    wxTEST_DIALOG(Activate(TreePupilElearningAccount),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe("Czy wygenerować nowe konto"),
                  wxExpectModal<wxMessageDialog>(wxNO).Describe("takie same imię i nazwisko"));
    wxTEST_DIALOG(Activate(TreePupilElearningAccount),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe("Czy wygenerować nowe konto"),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe("takie same imię i nazwisko"),
                  test::BoxStartingWith(L"Nowe konto: jan.kowalski2"));

    const long teacher = Save("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><OSOBA_NOWA NAZWISKO=\"Zięba\" IMIE=\"Olga\" "
                              "STATUS=\"1\"/><KLIENT_NOWY/><NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/></TRANSAKCJA>");
    ASSERT_TRUE(main->OpenLink(wxString::Format("DANE_NAUCZYCIELA?ID_KLIENT=%ld", teacher)));
    wxTEST_DIALOG(Activate(TreeTeacherElearningAccount),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe("Czy wygenerować nowe konto"),
                  test::BoxStartingWith(L"Nowe konto: olga.zieba"));
}

// "Przesłane dokumenty" of a pupil with none sent says so, without a window.
TEST_F(MainWindowRecordOperationsTest, SentDocumentsOfAPupilWithoutAny)
{

    const long pupil = Person("UCZEN", 3, Group());
    ASSERT_TRUE(main->OpenLink(wxString::Format("DANE_STUDENTA?ID_KLIENT=%ld", pupil)));
    wxTEST_DIALOG(Activate(TreePupilSentDocuments),
                  test::BoxStartingWith(L"Brak zapisanych przesłanych dokumentów"));
}
// The reports of a group with subgroups: the group-type check, the
// repeaters and the session extensions show their pages for the group.
TEST_F(MainWindowRecordOperationsTest, GroupReportsShowTheirPages)
{
    const long group = Group();
    Save(FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"%ld\" NAZWA=\"1A-a\" PRZESTRZEN=\"GRUPA\"/>",
                       group));
    const long pupil = Person("UCZEN", 3, group);
    Save(FormatCommand(
        "<DANE_DOD_NOWE ID_KLIENT=\"%ld\" STATUS=\"1\" POWTARZA_ROK=\"1\" PRZEDLUZENIE_SESJI=\"1\"/>",
        pupil));
    main->ShowElementPage(ElementPage::Group, group, true);
    const struct
    {
        long command;
        const char* shown;
    } cases[] = {
        {TreeGroupTypeCheck, "Sprawdzone gałęzie: 2"},
        {TreeGroupWithSubgroupsRepeaters, "Kowalski Jan"},
        {TreeGroupWithSubgroupsSessionExtensions, "Przedłużenia sesji"},
    };
    for (const auto& c : cases)
    {
        Activate(c.command);
        wxTheApp->ProcessIdle();
        EXPECT_TRUE(main->GetCurrentPageHtml().Contains(wxString::FromUTF8(c.shown)))
            << c.command << main->GetCurrentPageHtml();
    }
}
// Of the record branches' items only the contracts' "Historia" stay greyed,
// and the pointer resting on one says why.
TEST_F(MainWindowRecordOperationsTest, GreyedItemsSayWhy)
{
    const long group = Group();
    const long pupil = Person("UCZEN", 3, group);
    ASSERT_TRUE(main->OpenLink(wxString::Format("DANE_STUDENTA?ID_KLIENT=%ld", pupil)));
    const std::map<long, wxString> pupilGreyed = Greyed();
    std::vector<long> ids;
    for (const auto& [id, why] : pupilGreyed)
    {
        ids.push_back(id);
        EXPECT_TRUE(why.Contains(L"Historia umów nie ma osobnego widoku")) << id << why;
    }
    EXPECT_EQ((std::vector<long>{TreeContractWorkHistory, TreeContractPlacementHistory,
                                 TreeContractClassesHistory, TreeContractReferralHistory}),
              ids);

    const long teacher = Save("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><OSOBA_NOWA NAZWISKO=\"Zięba\" IMIE=\"Olga\" "
                              "STATUS=\"1\"/><KLIENT_NOWY/><NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/></TRANSAKCJA>");
    ASSERT_TRUE(main->OpenLink(wxString::Format("DANE_NAUCZYCIELA?ID_KLIENT=%ld", teacher)));
    EXPECT_EQ((std::map<long, wxString>{}), Greyed());
    ASSERT_TRUE(main->OpenLink("DANE_OPERATORA?ID_OPERATOR=1"));
    EXPECT_EQ((std::map<long, wxString>{}), Greyed());
    main->ShowElementPage(ElementPage::Group, group, true);
    EXPECT_EQ((std::map<long, wxString>{}), Greyed());
    test::PickMenuCommand(*main, CmdAdministrationOperations);
    EXPECT_EQ((std::map<long, wxString>{}), Greyed());
}
} // namespace
} // namespace szk

namespace szk
{
namespace
{
// The administration branch from its menu command in a new user's main
// window: every caption, expanded, is shown whole beside its mark and icon.
TEST_F(MainWindowRecordOperationsTest, AdministrationBranchShowsItsLongestCaptionWhole)
{
    test::PickMenuCommand(*main, CmdAdministrationOperations);
    wxYield();
    TTree_menu* tree = main->GetSideTree();
    tree->ExpandAll();
    wxYield();
    bool limitsSeen = false;
    std::function<void(const wxTreeItemId&)> walk = [&](const wxTreeItemId& parent)
    {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk();
             item = tree->GetNextChild(parent, cookie))
        {
            const auto* data = dynamic_cast<TTree_menuItemData*>(tree->GetItemData(item));
            if (data && data->GetCommandId() == TreeAdminMaxPupilsPerPath)
            {
                limitsSeen = true;
                EXPECT_EQ(L"Maksymalna ilość uczniów dla grupy według ścieżki", tree->GetItemText(item));
            }
            wxRect text;
            ASSERT_TRUE(tree->GetBoundingRect(item, text, true)) << tree->GetItemText(item);
            EXPECT_LE(text.GetRight(), tree->GetClientSize().x)
                << tree->GetItemText(item) << " of " << main->GetClientSize().x << " wide main window";
            walk(item);
        }
    };
    walk(tree->GetRootItem());
    EXPECT_TRUE(limitsSeen);
}
} // namespace
} // namespace szk
