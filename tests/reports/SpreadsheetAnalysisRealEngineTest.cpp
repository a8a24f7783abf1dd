// The spreadsheet analyses from the side tree's statements branch on the
// real engine: the operator picks a sheet, the engine's answer is saved as
// the workbook (.xlsx) he names, holding the analysis of each row.
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/EngineLibrary.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/xml/xml.h>

using namespace szk;

namespace
{
// Drives two spreadsheet analyses from the main window's side tree and checks the workbook that
// comes out. Set-up stores one group and one pupil with a phone number, then opens the settings
// store and the window. Each test writes its input sheet through the engine, activates a tree item
// with the file dialogs answered in order, and reads the result back as a flat list of texts to
// search. Tear-down closes the window before the settings store, and the base fixture last.
class SpreadsheetAnalysisRealEngineTest : public test::RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or fatal failure in the base only leaves the base's own SetUp, so it has to be
        // tested here before the engine is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(LoadSecondEngineLibrary());
        TEngineQuery q;
        long group = 0, pupil = 0;
        ASSERT_TRUE(q.SetId(L"<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\"/>",
                            group, false));
        // The group's id from the command above goes into this one, so the order is fixed. The
        // phone 601234567 is what the sheets of both tests are matched against.
        ASSERT_TRUE(q.SetId(FormatCommand("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Kowalski\" "
                                          "IMIE=\"Jan\" E_MAIL=\"jan@szkola.pl\" TELEFON2=\"601234567\"/>"
                                          "<KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"0\" "
                                          "STATUS=\"1\"/></TRANSAKCJA>",
                                          group),
                            pupil, false))
            << q.GetDescription();
        config.Open();
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
        main->BuildCommandBars();
        main->GetSideTree()->ShowBranch(BranchReports, 0);
    }
    void TearDown() override
    {
        // Runs even when SetUp returned early, so the window may still be null and the store
        // unopened.
        if (main)
            test::CloseTestMainWindow(main);
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }

    wxString Folder() const { return wxFileName(databasePath).GetPath(); }

    // A sheet written as the list export writes one.
    wxString WriteSheet(const wxString& name, const std::vector<std::vector<wxString>>& rows) const
    {
        const wxString path = Folder() + "/" + name;
        wxString command = FormatCommand("<ARKUSZ_KALK TYP_AKCJI=\"ZAPISZ\" PLIK=\"%s\"><COLS>", path);
        // The first row gives the column captions, so the caller must pass at least that row.
        for (const wxString& caption : rows.front())
            command += FormatCommand("<COL><NAME>%s</NAME><TYPE>1</TYPE></COL>", caption);
        command += "</COLS><ROWS>";
        // Data starts at index 1: the three rows of the contacts test make three columns and two
        // sheet rows.
        for (std::size_t r = 1; r < rows.size(); ++r)
        {
            command += "<ROW>";
            for (const wxString& cell : rows[r])
                command += FormatCommand("<TD>%s</TD>", cell);
            command += "</ROW>";
        }
        command += "</ROWS></ARKUSZ_KALK>";
        // EXPECT, as the ASSERT macros cannot be used in a function that returns a value.
        EXPECT_TRUE(TEngineQuery().ExecuteWrite(command, false));
        return path;
    }

    // Every text of the saved file's cells, as the engine reads it back.
    static std::vector<wxString> SavedTexts(const wxString& path)
    {
        TEngineQuery q;
        EXPECT_TRUE(q.Execute(FormatCommand("<ARKUSZ_KALK TYP_AKCJI=\"DANE\" PLIK=\"%s\" />", path), false))
            << q.GetDescription();
        std::vector<wxString> texts;
        // A walk with its own stack instead of recursion. The last child is taken first, so the
        // texts do not come in sheet order and callers may only search them.
        std::vector<wxXmlNode*> open{q.GetAnswer()};
        while (!open.empty())
        {
            wxXmlNode* node = open.back();
            open.pop_back();
            if (!node)
                continue;
            if (node->GetType() == wxXML_TEXT_NODE || node->GetType() == wxXML_CDATA_SECTION_NODE)
                texts.push_back(node->GetContent());
            for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
                open.push_back(child);
        }
        return texts;
    }

    void Activate(long id) { EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), id)) << id; }

    test::TempConfigStore config;
    TMain* main = nullptr;
};

// A file dialog answered with the path (the native dialog takes it in only
// once its events ran).
test::ExpectAnswered<wxFileDialog> ChooseFile(const wxString& path)
{
    // The path is captured by value because the answer runs later, when the dialog is shown.
    return test::ExpectAnswered<wxFileDialog>(
        [path](wxFileDialog& d)
        {
            szk::test::TakeFilePath(d, path);
            return wxID_OK;
        });
}

bool Holds(const std::vector<wxString>& texts, const wxString& text)
{
    // Whole texts are compared, so "Nie" is not found inside a longer cell.
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}
} // namespace

TEST_F(SpreadsheetAnalysisRealEngineTest, ContactsSheetIsAnalysedIntoTheSavedFile)
{
    // Row A holds the pupil's number with a prefix and spaces, "+48 601 234 567" against the
    // stored 601234567, and must still match. Row B fits nobody stored and gives "Nie".
    const wxString sheet = WriteSheet("kontakty.xlsx", {{"Nazwisko", "Telefon", "E-mail"},
                                                        {"A", "+48 601 234 567", ""},
                                                        {"B", "700700700", "nikt@example.com"}});
    // Typed without an extension; the workbook is expected with ".xlsx" added.
    const wxString saved = Folder() + "/wynik";
    wxTEST_DIALOG(Activate(TreeContactsSheetAnalysis), ChooseFile(sheet), ChooseFile(saved));
    ASSERT_TRUE(wxFileExists(saved + ".xlsx"));
    const std::vector<wxString> texts = SavedTexts(saved + ".xlsx");
    EXPECT_TRUE(Holds(texts, "Tak (telefon)"));
    EXPECT_TRUE(Holds(texts, "Nie"));
    EXPECT_TRUE(Holds(texts, wxString::FromUTF8("Kowalski Jan (Uczeń)")));

    // The same name typed again: the workbook it names is asked about.
    const std::string first = ReadFileToString(saved + ".xlsx");
    // The question comes after both file dialogs. Answered with No, it must leave the file the
    // same byte for byte.
    wxTEST_DIALOG(Activate(TreeContactsSheetAnalysis), ChooseFile(sheet), ChooseFile(saved),
                  wxExpectModal<wxMessageDialog>(wxID_NO).Describe("replace question"));
    EXPECT_EQ(ReadFileToString(saved + ".xlsx"), first);
}

TEST_F(SpreadsheetAnalysisRealEngineTest, VoipCallsSheetIsAnalysedIntoTheSavedFile)
{
    const wxString sheet =
        WriteSheet("polaczenia.xlsx", {{wxString::FromUTF8("Data połączenia"), "Numer", "Czas trwania"},
                                       {"2024-09-05 10:00", "601234567", "00:01:10"}});
    // This name already carries the extension, which must not be added a second time.
    const wxString saved = Folder() + "/polaczenia-wynik.xlsx";
    wxTEST_DIALOG(Activate(TreeVoipCallsSheetAnalysis), ChooseFile(sheet), ChooseFile(saved));
    ASSERT_TRUE(wxFileExists(saved));
    const std::vector<wxString> texts = SavedTexts(saved);
    EXPECT_TRUE(Holds(texts, "Numer znany"));
    EXPECT_TRUE(Holds(texts, "Osoby"));
}
