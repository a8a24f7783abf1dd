// The group list printouts against the real engine over a generated
// database: the openers put the engine's lists into the current page.
#include "controls/SessionDatePicker.h"
#include "core/TSessionOperator.h"
#include "school/GroupListOpeners.h"
#include "school/TFGrupaLista.h"
#include "school/TFGrupaListaRej.h"
#include "shell/TMainFrame.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/support/RealEngine.h"
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <vector>
#include <wx/radiobox.h>
#include <wx/testing.h>

using namespace szk;

namespace
{
// The test changes the global SessionDateFormat, so the fixture copies it at construction and puts
// it back in TearDown, before the base teardown, to keep later tests unaffected.
class GroupListsRealEngineTest : public test::RealEngineTest
{
protected:
    wxString dateFormat = SessionDateFormat;
    void TearDown() override
    {
        SessionDateFormat = dateFormat;
        test::RealEngineTest::TearDown();
    }
};

struct GeneratedGroup
{
    // Stays 0 when the file can't be opened or no direction matches; the test asserts on it before
    // using the lists.
    long id = 0;
    std::vector<std::string> surnames; // active learners of its subgroups
    std::vector<std::string> subgroups;
};

// A generated direction with its active learners, straight from the file.
GeneratedGroup PickGeneratedDirection(const std::string& path)
{
    GeneratedGroup g;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return g;
    // Runs one query with id bound to ?1 and hands each result row to the callback. A statement
    // that fails to prepare yields no rows, and finalizing the null statement is then a no-op.
    const auto rows = [db](const char* sql, long id, const std::function<void(sqlite3_stmt*)>& row)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK)
        {
            sqlite3_bind_int64(s, 1, id);
            while (sqlite3_step(s) == SQLITE_ROW)
                row(s);
        }
        sqlite3_finalize(s);
    };
    // Copies the text at once, because SQLite's pointer is valid only until the next step or
    // finalize.
    const auto text = [](sqlite3_stmt* s, int col)
    { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, col))); };
    // This must come first: the two queries below bind the id it finds. If several rows matched,
    // the last one would win.
    rows("SELECT ID_KATEGORIA FROM KATEGORIA WHERE NAZWA = 'Technikum' AND WYZEJ = ?1", 1,
         [&](sqlite3_stmt* s) { g.id = long(sqlite3_column_int64(s, 0)); });
    // One entry per active learner, duplicates kept, so the vector's size can be compared with the
    // number of printed rows.
    rows("SELECT o.NAZWISKO FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE JOIN KATEGORIA c ON "
         "c.ID_KATEGORIA = k.ID_KATEGORIA WHERE c.WYZEJ = ?1 AND k.STATUS = 1 AND k.TYP IN (3, 6, 9, 12, 13, "
         "14)",
         g.id, [&](sqlite3_stmt* s) { g.surnames.push_back(text(s, 0)); });
    // The same filter with DISTINCT, so a subgroup without active learners is left out and no
    // heading is expected for it.
    rows("SELECT DISTINCT c.NAZWA FROM KLIENT k JOIN KATEGORIA c ON c.ID_KATEGORIA = k.ID_KATEGORIA WHERE "
         "c.WYZEJ = ?1 AND k.STATUS = 1 AND k.TYP IN (3, 6, 9, 12, 13, 14)",
         g.id, [&](sqlite3_stmt* s) { g.subgroups.push_back(text(s, 0)); });
    sqlite3_close(db);
    return g;
}

int CountOf(const wxString& text, const wxString& part)
{
    // The search resumes one character after each hit, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    int n = 0;
    for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

template <typename Dialog> class RunsOnRealEngine : public wxExpectModalBase<Dialog, RunsOnRealEngine<Dialog>>
{
public:
    explicit RunsOnRealEngine(bool split) : split(split) {}

protected:
    int OnInvoked(Dialog* dialog) const override
    {
        // What the showing does first ("Aktywny" in place of "Wszyscy").
        dialog->InitDialog();
        dialog->datePicker->SetValue(wxDateTime(30, wxDateTime::Jun, 2027));
        if (split)
            dialog->listType->SetSelection(1);
        // The command is built and sent directly instead of through the button; a false result
        // ends the dialog as cancelled.
        return dialog->BuildListCommand() ? wxID_OK : wxID_CANCEL;
    }

private:
    bool split;
};
} // namespace

TEST_F(GroupListsRealEngineTest, PupilAndRegisterListsOfAGeneratedDirection)
{
    // Three parent steps lead from tests/school/ through tests/ to the root that holds scripts/.
    const std::filesystem::path script =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "scripts" /
        "generate-test-persons.py";
    ASSERT_TRUE(std::filesystem::exists(script)) << script;
    if (std::system("python3 --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not available";
    // The quotes keep a path with spaces one shell argument, and the fixed seed keeps the
    // generated data repeatable.
    const std::string command =
        "python3 '" + script.string() + "' '" + databasePath.utf8_string() + "' 200 --seed 5";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const GeneratedGroup group = PickGeneratedDirection(databasePath.utf8_string());
    ASSERT_NE(group.id, 0);
    // With no learners the loops below would pass without checking anything.
    ASSERT_FALSE(group.surnames.empty());
    // Set before the dialogs run, since 30 June 2027 is expected in the page as "30-06-2027".
    SessionDateFormat = "dd-mm-yyyy";

    auto* main = new TMainFrame(nullptr, wxID_ANY, L"główne");
    auto* page = new wxHtmlWindow1(main, 200);
    main->SetCurrentPage(page);

    wxTEST_DIALOG(ShowPupilList(*main, group.id), RunsOnRealEngine<TFGrupaLista>(true));
    const wxString list = page->GetHtml();
    EXPECT_TRUE(list.Contains(L"<title>Lista uczniów</title>")) << list.utf8_string();
    EXPECT_TRUE(list.Contains(L"Grupa: <b>Szkoła/Technikum</b>"));
    EXPECT_TRUE(list.Contains(L"Stan na dzień: <b>30-06-2027</b>"));
    for (const std::string& name : group.subgroups)
        EXPECT_TRUE(list.Contains("<h2>" + wxString::FromUTF8(name) + "</h2>")) << name;
    for (const std::string& surname : group.surnames)
        EXPECT_TRUE(list.Contains("<td>" + wxString::FromUTF8(surname) + "</td>")) << surname;
    // The open-ended "<tr><td" also matches cells with attributes but not "<th>" header rows,
    // leaving one hit per learner even when surnames repeat.
    EXPECT_EQ(CountOf(list, "<tr><td"), int(group.surnames.size()));

    // The register list runs in the background.
    wxTEST_DIALOG(ShowRegisterListFixedType(*main, group.id), RunsOnRealEngine<TFGrupaListaRej>(false));
    const wxString reg = page->GetHtml();
    EXPECT_TRUE(reg.Contains(L"<title>Lista rejestrowa</title>")) << reg.utf8_string();
    EXPECT_TRUE(reg.Contains(L"<th>Data przyjęcia</th>"));
    EXPECT_EQ(CountOf(reg, "<tr><td"), int(group.surnames.size()));

    // The page is a child of the frame and goes with it, so it is detached first.
    main->SetCurrentPage(nullptr);
    main->Destroy();
}
