// List panels against the real engine: a checkable parameter list saved and
// read back, the documents sent with a record, and a list page saved as a
// spreadsheet file.
#include "controls/TFImgDokumenty.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/EngineLibrary.h"
#include "lists/TPAuiLista.h"
#include "lists/TPCheckListaTypSzkoly.h"
#include "lists/TPImgDokumenty.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ScriptedEngine.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/sstream.h>
#include <wx/testing.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

using namespace szk;

namespace
{
// Adds a host frame to the real engine fixture. The frame stays null when the base setup does not
// complete.
class ListCommandsRealEngineTest : public test::RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be checked before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        frame = new wxFrame(nullptr, wxID_ANY, "host");
    }
    void TearDown() override
    {
        // The frame goes first, so its panels are told to close before the base fixture takes the
        // engine down. It is null if SetUp stopped early.
        if (frame)
            frame->Destroy();
        RealEngineTest::TearDown();
    }

    // The ticked values of a fresh panel filled for the owner.
    std::vector<wxString> Ticked(long owner)
    {
        // A new panel carries no ticks from earlier use, so what it shows must have come from the
        // engine.
        auto* panel = new TPCheckListaTypSzkoly(frame);
        std::vector<wxString> ticked;
        // The marker keeps a failed Fill apart from an owner with nothing ticked, which gives an
        // empty result.
        if (!panel->Fill(owner))
            ticked.push_back("<fill failed>");
        wxArrayString texts;
        panel->GetCheckedTexts(texts);
        for (const wxString& t : texts)
            ticked.push_back(t);
        // A child window is deleted at once by Destroy, so the texts are collected before it.
        panel->Destroy();
        return ticked;
    }

    wxFrame* frame = nullptr;
};

// The operators as a list page.
class OperatorPage : public TPAuiLista
{
public:
    explicit OperatorPage(wxWindow* parent) : TPAuiLista(parent, wxID_ANY)
    {
        // Set before CreateLayout and BindCommands, which work out their ids from it.
        idBase = 15000;
        keyField = "ID";
        CreateLayout();
        BindCommands();
    }
    void BuildListCommand() override { command = "<OPERATOR_LISTA STATUS=\"1\"/>"; }
};

// One member of a zip package, as text.
wxString ZipMember(const wxString& path, const wxString& name)
{
    wxFFileInputStream file(path);
    wxZipInputStream zip(file);
    // GetNextEntry hands over ownership of each entry and returns null at the end, which stops the
    // loop. It also opens the entry's data for reading.
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()))
    {
        // Asking for the Unix form gives forward slashes on every platform, as in
        // "xl/sharedStrings.xml".
        if (entry->GetName(wxPATH_UNIX) != name)
            continue;
        // With no target string the stream collects into its own, decoding the bytes as UTF-8.
        // Read stops at the end of the current entry.
        wxStringOutputStream out(nullptr, wxConvUTF8);
        zip.Read(out);
        return out.GetString();
    }
    // A missing member gives an empty string, the same as an empty one.
    return wxString();
}
} // namespace

TEST_F(ListCommandsRealEngineTest, SchoolTypesTickedAreSavedAndShownAgain)
{
    Sql("INSERT INTO PARAMETR (GRUPA, ID_WLASNE, WARTOSC_TEKST) VALUES "
        "('SZKOLA_TYP', 101, 'Technikum A'), ('SZKOLA_TYP', 102, 'Liceum B'), "
        "('SZKOLA_TYP', 103, 'Szkoła C')");
    // The template whose school types they are, as the template editor saves it.
    long owner = 0;
    // The id of the new template comes back in owner, and the tick lists below are stored under
    // it.
    ASSERT_TRUE(EngineSetId("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.uczen\" OPIS=\"Karta\" "
                            "FORMAT=\"1\"/><TEKST><![CDATA[x]]></TEKST></WZORZEC>",
                            owner, false))
        << LastEngineMessage;
    EXPECT_TRUE(Ticked(owner).empty());

    // A new list, then the owner's stored list edited: ticked by their texts.
    const std::vector<std::vector<wxString>> saves = {
        {"Technikum A", wxString::FromUTF8("Szkoła C")},
        {"Liceum B"},
        {},
    };
    // The first round creates the list with two ticks, the second replaces them with one, and the
    // third empties it.
    for (const std::vector<wxString>& texts : saves)
    {
        auto* panel = new TPCheckListaTypSzkoly(frame);
        ASSERT_TRUE(panel->Fill(owner));
        wxCheckedListCtrl* list = panel->GetList();
        // Every row is set one way or the other, because Fill brings back the ticks of the
        // previous round. In the second round Technikum A and Szkoła C come up ticked and have to
        // be cleared.
        for (long row = 0; row < list->GetItemCount(); ++row)
            list->Check(row, std::find(texts.begin(), texts.end(), list->GetItemText(row, 1)) != texts.end());
        EXPECT_TRUE(EngineExecuteWrite(panel->BuildSaveCommand(), true, false)) << LastEngineMessage;
        panel->Destroy();
        // The comparison covers the order too: the texts come back in the order of ID_WLASNE, 101
        // before 103.
        EXPECT_EQ(Ticked(owner), texts);
    }
    const std::string count =
        "SELECT count(*) FROM PARAM_LISTA WHERE ID_KLIENT = " + std::to_string(owner) + " AND TYP = 9";
    // Three saves leave a single row: the later ones edited the stored list instead of adding
    // another.
    EXPECT_EQ(Scalar(count.c_str()), "1");
}

TEST_F(ListCommandsRealEngineTest, SentDocumentsOfARecord)
{
    // Only the first two rows match both type 8 and element 42. The third belongs to element 43
    // and the fourth has type 3, so the panel must show two.
    Sql("INSERT INTO POLACZENIE (TYP, ID_ELEMENT1, ID_ELEMENT2, OPIS) VALUES "
        "(8, 42, 3, 'http://s/upload/skan.pdf'), (8, 42, 4, 'http://s/x/zdjecie.png'), "
        "(8, 43, 5, 'http://s/inny.pdf'), (3, 42, 7, '')");
    // Has to come before the dialog is built, since the dialog's panel is then cast to
    // TPImgDokumenty.
    TPImgDokumenty::RegisterDocumentsPanel();
    {
        TFImgDokumenty dialog(frame);
        ASSERT_TRUE(dialog.SetElement(42));
        auto* panel = static_cast<TPImgDokumenty*>(dialog.GetPanel());
        ASSERT_EQ(panel->GetList()->GetItemCount(), 2);
        // The list shows only the part after the last slash, while the link command below carries
        // the full address.
        EXPECT_EQ(panel->GetList()->GetItemText(0, 1), "skan.pdf");
        EXPECT_EQ(
            panel->BuildLinkCommand(),
            "<PLIKI_POLACZENIE><DODAJ ID_ELEMENT2=\"3\" TYP=\"8\" OPIS=\"http://s/upload/skan.pdf\" />\n"
            "<DODAJ ID_ELEMENT2=\"4\" TYP=\"8\" OPIS=\"http://s/x/zdjecie.png\" />\n</PLIKI_POLACZENIE>");
    }
    TFImgDokumenty none(frame);
    // Element 44 has no rows, so SetElement reports it in a message box and returns false.
    wxTEST_DIALOG(EXPECT_FALSE(none.SetElement(44)),
                  test::ExpectBox(wxString::FromUTF8("Brak zapisanych przesłanych dokumentów"),
                                  wxString::FromUTF8("Błąd")));
}

TEST_F(ListCommandsRealEngineTest, ListPageSavedAsSpreadsheetFile)
{
    // The surname has letters outside ASCII, so the saved file also shows whether the text keeps
    // its encoding.
    ASSERT_TRUE(
        EngineExecuteWrite(FormatCommand("<OPERATOR_NOWY USER_NAME=\"kzoltek\" HASLO=\"%s\" IMIE=\"Kinga\" "
                                         "NAZWISKO=\"%s\" TYP=\"0\" STATUS=\"1\"/>",
                                         EngineMd5Digest("kinga1"), wxString::FromUTF8("Żółtek")),
                           false));
    auto* page = new OperatorPage(frame);
    ASSERT_TRUE(page->Requery());
    const wxString folder = wxFileName::CreateTempFileName("szk-xls");
    // CreateTempFileName creates a file to reserve the name. It is removed so that a folder can
    // take the same name.
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder);
    const wxString path = folder + "/operatorzy.xlsx";
    // The .xls name asked for is saved as .xlsx, the path checked next.
    page->SaveTo(folder + "/operatorzy.xls");
    ASSERT_TRUE(wxFileExists(path)) << LastEngineMessage;
    // An xlsx file is a zip package that can keep its cell texts in this member. The column names
    // are looked for along with the data.
    const wxString strings = ZipMember(path, "xl/sharedStrings.xml");
    for (const char* text : {"NAZWISKO", "USER_NAME", "kzoltek", "Żółtek", "admin"})
    {
        EXPECT_TRUE(strings.Contains(wxString::FromUTF8(text))) << text << "\n" << strings;
    }
    wxDir::Remove(folder, wxPATH_RMDIR_RECURSIVE);
}
