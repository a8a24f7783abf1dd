// The pupil search opened from the main window over a generated database,
// through the real engine: the result list, a pupil picked by its link, and
// back to the list.
#include "commands/TTree_menu.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "lists/PagedSearchResult.h"
#include "lists/TFWyborStudenta.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/support/RealEngine.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <vector>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/html/htmlcell.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;

namespace
{
struct MainSearchPupil
{
    long id = 0;
    std::string surname;
};

// An active pupil of the generated persons, straight from the file.
MainSearchPupil MainSearchPickPupil(const std::string& path)
{
    MainSearchPupil p;
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(
            db,
            "SELECT k.ID_KLIENT, o.NAZWISKO FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE "
            "WHERE k.TYP = 3 AND k.STATUS = 1 ORDER BY k.ID_KLIENT LIMIT 1 OFFSET 23",
            -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
    {
        p.id = long(sqlite3_column_int64(s, 0));
        p.surname = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return p;
}

// The person at the desk: types the surname and presses search.
class MainSearchTypesSurname : public wxExpectModalBase<TFWyborStudenta>
{
public:
    explicit MainSearchTypesSurname(const wxString& surname) : surname(surname) {}

protected:
    int OnInvoked(TFWyborStudenta* dialog) const override
    {
        dialog->allBox->SetValue(true);
        dialog->surnameField->SetValue(surname.Lower());
        return dialog->Search() ? wxID_OK : wxID_CANCEL;
    }

private:
    wxString surname;
};

// The rendered cell of the link that points at href, or nullptr.
const wxHtmlCell* MainSearchFindLinkCell(const wxHtmlCell* cell, const wxString& href)
{
    for (; cell; cell = cell->GetNext())
    {
        if (const wxHtmlLinkInfo* link = cell->GetLink(); link && link->GetHref() == href)
            return cell;
        if (const wxHtmlCell* inner = MainSearchFindLinkCell(cell->GetFirstChild(), href))
            return inner;
    }
    return nullptr;
}

// The client ids of the page's links, in order.
std::vector<long> MainSearchLinkIds(const wxString& html)
{
    std::vector<long> ids;
    const wxString mark = wxT("DANE_STUDENTA?ID_KLIENT=");
    for (size_t at = html.find(mark); at != wxString::npos; at = html.find(mark, at + 1))
    {
        long id = 0;
        html.Mid(at + mark.length()).BeforeFirst('"').ToLong(&id);
        ids.push_back(id);
    }
    return ids;
}

// Scrolls the page to its end and lets the idle time read what follows.
void MainSearchScrollToEnd(wxHtmlWindow1* page)
{
    page->Scroll(0, page->GetScrollRange(wxVERTICAL));
    wxIdleEvent idle;
    page->GetEventHandler()->ProcessEvent(idle);
}

class MainWindowPupilSearchTest : public test::RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
    }
    void TearDown() override
    {
        if (config.IsOpen())
        {
            config.Close();
        }
        RealEngineTest::TearDown();
    }
    static bool HasPython() { return std::system("python3 --version >/dev/null 2>&1") == 0; }
    // 1500 generated persons in the database.
    void GeneratePersons()
    {
        const std::filesystem::path script =
            std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "scripts" /
            "generate-test-persons.py";
        const std::string generate =
            "python3 '" + script.string() + "' '" + databasePath.utf8_string() + "' 1500 --seed 5";
        ASSERT_EQ(std::system(generate.c_str()), 0) << generate;
    }
    test::TempConfigStore config;
};
} // namespace

TEST_F(MainWindowPupilSearchTest, SearchFromTheMenuThenPickAPupilAndGoBack)
{
    if (!HasPython())
        GTEST_SKIP() << "python3 is not available";
    ASSERT_NO_FATAL_FAILURE(GeneratePersons());
    const MainSearchPupil pupil = MainSearchPickPupil(databasePath.utf8_string());
    ASSERT_NE(pupil.id, 0);
    const wxString surname = wxString::FromUTF8(pupil.surname);

    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    wxCommandEvent search(wxEVT_MENU, CmdPupilOperations);
    wxTEST_DIALOG(main->ProcessWindowEvent(search), MainSearchTypesSurname(surname));

    // The list of the persons found, in the first tab, with the list's branch.
    wxHtmlWindow1* page = main->GetStartPage();
    const wxString href = wxString::Format("DANE_STUDENTA?ID_KLIENT=%ld", pupil.id);
    ASSERT_TRUE(page->GetHtml().Contains(href)) << page->GetHtml().utf8_string();
    EXPECT_EQ(0, main->GetNotebook()->GetSelection());
    EXPECT_EQ(BranchPupilOperations, main->GetSideTree()->GetBranchId());
    EXPECT_TRUE(main->GetSidePanel()->GetHtml().Contains(wxString::FromUTF8("Wybór osoby")));
    const wxString list = page->GetHtml();

    // A click on the pupil's link opens the pupil.
    const wxHtmlCell* linkCell = MainSearchFindLinkCell(page->GetInternalRepresentation(), href);
    ASSERT_NE(nullptr, linkCell);
    page->OnLinkClicked(*linkCell->GetLink());
    EXPECT_EQ(pupil.id, main->currentClientId);
    EXPECT_NE(0, main->clientUnitId);
    EXPECT_TRUE(page->GetHtml().Contains(surname)) << page->GetHtml().utf8_string();
    EXPECT_EQ(BranchPupil, main->GetSideTree()->GetBranchId());
    EXPECT_GT(main->GetSideTree()->GetChildrenCount(main->GetSideTree()->GetRootItem(), false), 0u);
    EXPECT_TRUE(main->GetSidePanel()->GetHtml().Contains(surname));
    if (const char* shot = std::getenv("SZK_SCREENSHOT"))
        test::SaveWindowScreenshot(main, shot);

    // Back: the list again, and the list's branch.
    wxCommandEvent back(wxEVT_MENU, CmdBack);
    main->ProcessWindowEvent(back);
    EXPECT_EQ(list, page->GetHtml());
    EXPECT_EQ(BranchPupilOperations, main->GetSideTree()->GetBranchId());

    // The kept dialog comes back with its criteria cleared.
    class ExpectsCleared : public wxExpectModalBase<TFWyborStudenta>
    {
    protected:
        int OnInvoked(TFWyborStudenta* dialog) const override
        {
            EXPECT_TRUE(dialog->surnameField->GetValue().empty());
            return wxID_CANCEL;
        }
    };
    wxTEST_DIALOG(main->ProcessWindowEvent(search), ExpectsCleared());
    EXPECT_EQ(list, page->GetHtml());

    test::CloseTestMainWindow(main);
}

// Everybody found: the list is long enough to come in pages. Once the
// whole list is there its last row is reached by scrolling to the end, and a
// click on that row's name opens that pupil.
TEST_F(MainWindowPupilSearchTest, LongListsLastRowIsReachableAndItsLinkWorks)
{
    if (!HasPython())
        GTEST_SKIP() << "python3 is not available";
    ASSERT_NO_FATAL_FAILURE(GeneratePersons());
    auto* main = new TMain(nullptr, wxID_ANY);
    main->SetSize(900, 700);
    main->Show();
    wxCommandEvent search(wxEVT_MENU, CmdPupilOperations);
    wxTEST_DIALOG(main->ProcessWindowEvent(search), MainSearchTypesSurname(wxString()));

    wxHtmlWindow1* page = main->GetStartPage();
    for (int i = 0; i < 100 && !page->IsPageComplete(); ++i)
        wxTheApp->ProcessPendingEvents();
    ASSERT_TRUE(page->IsPageComplete());
    // Scrolled down until the list, read in pages, is whole.
    for (int i = 0; i < 100 && page->GetPagedRows() && page->GetPagedRows()->HasMore(); ++i)
        MainSearchScrollToEnd(page);
    const wxString html = page->GetHtml();
    const wxString mark = wxT("DANE_STUDENTA?ID_KLIENT=");
    ASSERT_GT(html.Freq('\n'), 300) << "not a long list";
    const size_t at = html.rfind(mark);
    ASSERT_NE(wxString::npos, at);
    long lastId = 0;
    ASSERT_TRUE(html.Mid(at + mark.length()).BeforeFirst('"').ToLong(&lastId));
    const wxString href = mark + wxString::Format("%ld", lastId);
    EXPECT_TRUE(page->ToText().Contains(wxString::FromUTF8("Znaleziono osób: ")));

    // Scrolled to the end, the last name is on screen.
    const wxHtmlCell* cell = MainSearchFindLinkCell(page->GetInternalRepresentation(), href);
    ASSERT_NE(nullptr, cell);
    page->Scroll(0, page->GetScrollRange(wxVERTICAL));
    const wxPoint onScreen = page->CalcScrolledPosition(cell->GetAbsPos()) + wxPoint(2, 2);
    const wxSize client = page->GetClientSize();
    ASSERT_TRUE(wxRect(client).Contains(onScreen))
        << onScreen.x << "," << onScreen.y << " in " << client.x << "x" << client.y;

    // A click there opens the pupil of the last row.
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetPosition(onScreen);
    down.m_leftDown = true;
    down.SetEventObject(page);
    page->GetEventHandler()->ProcessEvent(down);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(onScreen);
    up.SetEventObject(page);
    page->GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(lastId, main->currentClientId);
    EXPECT_EQ(BranchPupil, main->GetSideTree()->GetBranchId());

    test::CloseTestMainWindow(main);
}

// More pupils than a page: the first page at once, the next ones as the list
// is scrolled down, a pupil of the second page opened by its link, and the
// list back whole; selecting the whole page reads the rest first.
TEST_F(MainWindowPupilSearchTest, ListReadInPagesAsItIsScrolled)
{
    const int pupils = 2 * PagedSearchResult::kPageRows + 10;
    std::vector<long> added;
    for (int i = 0; i < pupils; ++i)
    {
        // Saved as the new-pupil window saves one.
        TEngineQuery q;
        long id = 0;
        ASSERT_TRUE(q.SetId(FormatCommand(L"<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Stronicki\" "
                                          L"IMIE=\"Imię%03d\"/><KLIENT_NOWY ID_KATEGORIA=\"0\" TYP=\"3\" "
                                          L"ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                                          i),
                            id, true, false));
        added.push_back(id);
    }

    auto* main = new TMain(nullptr, wxID_ANY);
    main->SetSize(900, 700);
    main->Show();
    wxCommandEvent search(wxEVT_MENU, CmdPupilOperations);
    wxTEST_DIALOG(main->ProcessWindowEvent(search), MainSearchTypesSurname(wxT("STRONICKI")));

    // The first page at once, in the list's order.
    wxHtmlWindow1* page = main->GetStartPage();
    const std::vector<long> first = MainSearchLinkIds(page->GetHtml());
    ASSERT_EQ(first.size(), size_t(PagedSearchResult::kPageRows));
    EXPECT_TRUE(std::equal(first.begin(), first.end(), added.begin()));
    EXPECT_TRUE(page->ToText().Contains(wxString::FromUTF8("i dalsze")));

    // Scrolled down: the next pages, until the list is whole.
    for (int i = 0; i < 10 && MainSearchLinkIds(page->GetHtml()).size() < added.size(); ++i)
        MainSearchScrollToEnd(page);
    EXPECT_EQ(MainSearchLinkIds(page->GetHtml()), added);
    EXPECT_TRUE(page->ToText().Contains(wxString::Format(wxString::FromUTF8("Znaleziono osób: %d"), pupils)));
    EXPECT_FALSE(page->ToText().Contains(wxString::FromUTF8("i dalsze")));

    // A pupil of the second page opened by a click on the name.
    const long second = added[PagedSearchResult::kPageRows + 5];
    const wxHtmlCell* cell = MainSearchFindLinkCell(page->GetInternalRepresentation(),
                                                    wxString::Format("DANE_STUDENTA?ID_KLIENT=%ld", second));
    ASSERT_NE(nullptr, cell);
    page->OnLinkClicked(*cell->GetLink());
    EXPECT_EQ(second, main->currentClientId);
    EXPECT_EQ(BranchPupil, main->GetSideTree()->GetBranchId());

    // Back: the whole list again.
    wxCommandEvent back(wxEVT_MENU, CmdBack);
    main->ProcessWindowEvent(back);
    EXPECT_EQ(MainSearchLinkIds(page->GetHtml()), added);

    // A new search shows its first page; selecting the whole page reads the rest.
    wxTEST_DIALOG(main->ProcessWindowEvent(search), MainSearchTypesSurname(wxT("STRONICKI")));
    ASSERT_EQ(MainSearchLinkIds(page->GetHtml()).size(), size_t(PagedSearchResult::kPageRows));
    page->SelectAll();
    EXPECT_EQ(MainSearchLinkIds(page->GetHtml()), added);

    test::CloseTestMainWindow(main);
}
