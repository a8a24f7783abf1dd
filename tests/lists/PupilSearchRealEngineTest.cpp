// The full learner search against the real engine over a generated database:
// a pupil is found by surname and PESEL and chosen by its link; the list
// read in pages is the engine's whole page.
#include "controls/wxHtmlWin.h"
#include "controls/wxMaskedTextCtrl.h"
#include "lists/PagedSearchResult.h"
#include "lists/SearchResultPage.h"
#include "lists/TFWybStudentPelny.h"
#include "lists/TFWyborStudenta.h"
#include "lists/TPWybStudentPelny.h"
#include "lists/TPWyborGrupy.h"
#include "tests/support/RealEngine.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <wx/checkbox.h>
#include <wx/html/htmlwin.h>
#include <wx/textctrl.h>

using namespace szk;

namespace
{
class PupilSearchRealEngineTest : public test::RealEngineTest
{
};

class ChooserOnRealEngine : public TFWybStudentPelny
{
public:
    ChooserOnRealEngine() : TFWybStudentPelny(nullptr) {}
    void EndModal(int code) override { ended = code; }
    int ended = 0; // searching never ends the dialog
};

struct GeneratedPupil
{
    long id = 0, group = 0;
    std::string surname, pesel;
};

// One active pupil of the generated persons, straight from the file.
GeneratedPupil PickGeneratedPupil(const std::string& path)
{
    GeneratedPupil p;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return p;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(
            db,
            "SELECT k.ID_KLIENT, o.NAZWISKO, o.PESEL, k.ID_KATEGORIA FROM KLIENT k JOIN OSOBA o ON "
            "o.ID_OSOBA = "
            "k.ID_DANE WHERE k.TYP = 3 AND k.STATUS = 1 ORDER BY k.ID_KLIENT LIMIT 1 OFFSET 17",
            -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
    {
        p.id = long(sqlite3_column_int64(s, 0));
        p.surname = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        p.pesel = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
        p.group = long(sqlite3_column_int64(s, 3));
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return p;
}

// The generated persons for the tests (seed 11); false when they cannot be made.
bool GeneratePersons(const wxString& databasePath, int count)
{
    const std::filesystem::path script =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "scripts" /
        "generate-test-persons.py";
    if (!std::filesystem::exists(script) || std::system("python3 --version >/dev/null 2>&1") != 0)
        return false;
    const std::string command = "python3 '" + script.string() + "' '" + databasePath.utf8_string() + "' " +
                                std::to_string(count) + " --seed 11";
    return std::system(command.c_str()) == 0;
}
} // namespace

TEST_F(PupilSearchRealEngineTest, PagedListReadToTheEndIsTheEnginesWholePage)
{
    if (!GeneratePersons(databasePath, 1500))
        GTEST_SKIP() << "the generated persons cannot be made";
    const GeneratedPupil pupil = PickGeneratedPupil(databasePath.utf8_string());
    ASSERT_NE(pupil.id, 0);
    auto* dialog = new TFWyborStudenta(nullptr);
    dialog->allBox->SetValue(true);
    // A few rows, more than a page, none; typed as the operator types.
    const wxString surname = wxString::FromUTF8(pupil.surname);
    for (const wxString& typed : {surname, surname.Left(1), wxString(""), wxString("Qzx")})
    {
        SCOPED_TRACE(typed.utf8_string());
        dialog->surnameField->SetValue(typed);
        ASSERT_TRUE(dialog->Search());
        const std::shared_ptr<PagedSearchResult> rows = dialog->GetResultRows();
        ASSERT_TRUE(rows);
        rows->ReadAll();
        wxString whole;
        ASSERT_TRUE(RunSearchForPage(dialog->BuildCommand(), whole));
        EXPECT_EQ(rows->Html(), whole);
        if (typed.empty())
            EXPECT_GT(rows->RowCount(), 2 * PagedSearchResult::kPageRows);
    }
    dialog->Destroy();
}

TEST_F(PupilSearchRealEngineTest, FindsAGeneratedPupilAndChoosesItByItsLink)
{
    const std::filesystem::path script =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "scripts" /
        "generate-test-persons.py";
    ASSERT_TRUE(std::filesystem::exists(script)) << script;
    if (std::system("python3 --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not available";
    const std::string command =
        "python3 '" + script.string() + "' '" + databasePath.utf8_string() + "' 1500 --seed 11";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const GeneratedPupil pupil = PickGeneratedPupil(databasePath.utf8_string());
    ASSERT_NE(pupil.id, 0);

    auto* dialog = new ChooserOnRealEngine;
    dialog->ReloadGroupTree("GRUPA");
    dialog->HideNotFoundStrip();
    TPWybStudentPelny* panel = dialog->GetPanel();
    panel->allBox->SetValue(true);
    // The generated groups come from this database: the cached tree is read again.
    panel->groupChooser->Reload();
    ASSERT_TRUE(panel->groupChooser->SelectGroup(pupil.group));
    EXPECT_EQ(panel->groupChooser->GetSelectedGroupId(), pupil.group);
    // Typed in lower case: the search compares in upper case, Polish letters too.
    panel->surnameField->SetValue(wxString::FromUTF8(pupil.surname).Lower());
    panel->peselField->SetValue(wxString::FromUTF8(pupil.pesel));

    wxCommandEvent search(wxEVT_BUTTON, wxID_OK);
    search.SetEventObject(panel);
    panel->ProcessWindowEvent(search);
    EXPECT_EQ(dialog->ended, 0);

    const wxString page = panel->resultView->GetCurrentPage();
    const wxString href = wxString::Format("DANE_STUDENTA?ID_KLIENT=%ld", pupil.id);
    ASSERT_TRUE(page.Contains(href)) << page.utf8_string();
    EXPECT_TRUE(page.Contains(wxString::FromUTF8(pupil.surname)));

    panel->resultView->OnLinkClicked(wxHtmlLinkInfo(href));
    // Outside a modal loop the click leaves its code as the dialog's result.
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog->GetSelectedId(), pupil.id);
    dialog->Destroy();
}
