#include "controls/TFImgDokumenty.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/DllCom.h"
#include "core/ProgramTempFolder.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"
#include "lists/TListaToolBarBase.h"
#include "lists/TPImage.h"
#include "lists/TPImgDokumenty.h"
#include "lists/TPPdf.h"

#include "tests/support/ModalAnswers.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>

using szk::TPImgDokumenty;
using szk::test::BoxStartingWith;
using szk::test::ExpectBox;
using szk::test::OkAnswer;
using szk::test::OkData;
using szk::test::ScopedMainEngine;
using szk::test::ScriptedEngine;

namespace
{
// Builds an answer in the engine's table form: the row count, two described columns, then the
// rows. Values are put in as they are, so a caller must write "&amp;" for an ampersand. No rows
// gives ROWS="0" and an empty table.
wxString AttachedDocumentsRows(const std::vector<std::pair<const char*, const char*>>& rows)
{
    wxString table = wxString::Format("<PAR ROWS=\"%zu\" COLS=\"2\"/><DESC><td type=\"3\">FILEID</td><td "
                                      "type=\"1\">FILEURL</td></DESC><TABLE>",
                                      rows.size());
    for (const auto& row : rows)
        table += wxString::Format("<tr><td>%s</td><td>%s</td></tr>", row.first, row.second);
    return table + "</TABLE>";
}

// The second library: writes a small PNG to the asked path for every GET_URL.
class AttachedDocumentsSecond
{
public:
    // Puts its own engine in the shared adapter and remembers the one before, which the destructor
    // puts back. It must therefore live as long as the tools that download.
    AttachedDocumentsSecond() : previous(szk::SecondEngineAdapter)
    {
        szk::SecondEngineAdapter = &engine;
        engine.SetResponder(
            [this](const wxString& command)
            {
                // The 5 and the 6 below are the lengths of URL=" and PLIK=", so each value starts
                // right after its opening quote and ends before the next one.
                urls.push_back(command.Mid(command.Find("URL=\"") + 5).BeforeFirst('"'));
                const wxString path = command.Mid(command.Find("PLIK=\"") + 6).BeforeFirst('"');
                paths.push_back(path);
                // Tested after the address and path are recorded, so a failed download still
                // leaves its request to be checked.
                if (fail)
                    return szk::test::ErrAnswer("brak");
                // The content is a PNG whatever the extension, so a file asked for as "odt" exists
                // but holds a picture.
                wxImage(20, 10).SaveFile(path, wxBITMAP_TYPE_PNG);
                return OkAnswer();
            });
    }
    ~AttachedDocumentsSecond() { szk::SecondEngineAdapter = previous; }

    ScriptedEngine engine;
    std::vector<wxString> urls;
    std::vector<wxString> paths;
    bool fail = false;

private:
    szk::DllCom* previous;
};

class AttachedDocumentsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "docs", wxDefaultPosition, wxSize(800, 700));
        // The frame owns the panel and deletes it with itself.
        panel = new TPImgDokumenty(frame);
        frame->Show();
        frame->Layout();
        // The recorders read launchResult and browserResult when they are called, so a test may
        // change the outcome after SetUp.
        TPImgDokumenty::FileLauncher() = [this](const wxString& path)
        {
            launchedFiles.push_back(path);
            return launchResult;
        };
        TPImgDokumenty::UrlLauncher() = [this](const wxString& url)
        {
            launchedUrls.push_back(url);
            return browserResult;
        };
    }
    void TearDown() override
    {
        // A frame is only marked for deletion by Destroy. The idle pass deletes it, so nothing of
        // the panel is left for the next test.
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    // The main engine is scripted for the loading alone and is gone when this returns; the tools
    // used afterwards work from the loaded list.
    void Load(const std::vector<std::pair<const char*, const char*>>& rows)
    {
        ScriptedEngine engine;
        ScopedMainEngine scope{engine};
        engine.Expect("POLACZENIE", OkData(AttachedDocumentsRows(rows)));
        ASSERT_TRUE(panel->LoadForElement(42));
        EXPECT_EQ(engine.Commands().at(0), "<POLACZENIE TYP_AKCJI=\"LISTA\" TYP=\"8\" ID_ELEMENT1=\"42\"/>");
    }
    // The event starts at the toolbar and, being a command event, travels up to its parents, as a
    // real press would. It is handled before this returns.
    void Tool(int id)
    {
        wxCommandEvent event(wxEVT_TOOL, id);
        event.SetEventObject(panel->GetToolbar());
        panel->GetToolbar()->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* frame = nullptr;
    TPImgDokumenty* panel = nullptr;
    std::vector<wxString> launchedFiles;
    std::vector<wxString> launchedUrls;
    bool launchResult = true;
    bool browserResult = true;
};
} // namespace

TEST(AttachedDocumentsRules, KindsCaptionsAndLocalNames)
{
    EXPECT_EQ(TPImgDokumenty::KindOf("http://s/a/SKAN.JPG"), TPImgDokumenty::KindImage);
    // "jpg" counts as a picture but "jpeg" does not, while upper and lower case make no
    // difference.
    EXPECT_EQ(TPImgDokumenty::KindOf("http://s/a/skan.jpeg"), TPImgDokumenty::KindOther);
    EXPECT_EQ(TPImgDokumenty::KindOf("http://s/a/skan.Pdf"), TPImgDokumenty::KindPdf);
    // The last part of the address has 20 characters and is cut to the first 14 and three dots.
    // The next one, with 15, stays whole.
    EXPECT_EQ(TPImgDokumenty::PageCaption("http://s/12345678901234567890"), "12345678901234...");
    EXPECT_EQ(TPImgDokumenty::PageCaption("http://s/123456789012345"), "123456789012345");

    // Our own names, each in a new folder of its own inside the private
    // folder, not made yet (the download makes the file); the data gives the
    // extension only when it is a known one.
    struct Case
    {
        const char* url;
        const char* extension;
    } cases[] = {{"http://s/upload/skan.pdf", "pdf"},
                 {"http://s/upload/../../x/skan.PNG", "png"},
                 {"http://s/upload/run.sh", ""},
                 {"http://s/upload/noext", ""}};
    for (const Case& one : cases)
    {
        const wxString path = TPImgDokumenty::LocalFileFor(one.url);
        const wxFileName name(path);
        // The first GetPath gives the file's own folder, the second the folder that one lies in.
        // The "../.." in the second address therefore has no effect on the place.
        EXPECT_EQ(wxFileName(name.GetPath()).GetPath(), szk::ProgramTempFolder()) << one.url;
        EXPECT_TRUE(name.GetFullName().StartsWith("vex_")) << one.url;
        EXPECT_EQ(name.GetExt(), one.extension) << one.url;
        EXPECT_FALSE(name.GetName().Contains("skan"));
        EXPECT_FALSE(wxFileExists(path));
        struct stat folder
        {
        };
        // A fatal check, because the mode below means nothing if the folder could not be read.
        ASSERT_EQ(::stat(name.GetPath().utf8_str(), &folder), 0);
        // The mask leaves only the permission bits: the owner has full access, and nobody else has
        // any.
        EXPECT_EQ(folder.st_mode & 0777, 0700u);
        // The folder is still empty, as no file was made, so it can be removed directly.
        wxRmdir(name.GetPath());
    }
    // The same address asked for twice gives two paths, so two downloads do not share a file.
    EXPECT_NE(TPImgDokumenty::LocalFileFor("http://s/a.pdf"), TPImgDokumenty::LocalFileFor("http://s/a.pdf"));
}

TEST_F(AttachedDocumentsTest, ListsAndBuildsTheLinkBlock)
{
    // Before anything is loaded the result is an empty text, not an empty PLIKI_POLACZENIE block.
    EXPECT_EQ(panel->BuildLinkCommand(), wxString());
    {
        ScriptedEngine engine;
        ScopedMainEngine scope{engine};
        engine.Expect("POLACZENIE", OkData(AttachedDocumentsRows({})));
        // An empty list counts as a failure for the caller and is reported in a box. The block
        // around it ends this engine's script before Load sets up its own.
        wxTEST_DIALOG(EXPECT_FALSE(panel->LoadForElement(5)),
                      ExpectBox(wxString::FromUTF8("Brak zapisanych przesłanych dokumentów"),
                                wxString::FromUTF8("Błąd")));
    }
    Load({{"3", "http://s/upload/skan.pdf"}, {"4", "http://s/x/a&amp;b.png"}});
    EXPECT_EQ(panel->GetList()->GetItemCount(), 2);
    wxString shown;
    // Each cell is followed by '|', so finding "|skan.pdf|" means a whole cell holds just the file
    // name. The address itself must not show in any column.
    for (int column = 0; column < panel->GetList()->GetColumnCount(); ++column)
        shown += panel->GetList()->GetItemText(0, column) + "|";
    EXPECT_NE(shown.Find("|skan.pdf|"), wxNOT_FOUND) << shown;
    EXPECT_EQ(shown.Find("http"), wxNOT_FOUND) << shown;
    // The ampersand was decoded on loading and is escaped once here: "a&amp;b.png" comes out the
    // same, not as "a&amp;amp;b.png".
    EXPECT_EQ(panel->BuildLinkCommand(),
              "<PLIKI_POLACZENIE><DODAJ ID_ELEMENT2=\"3\" TYP=\"8\" OPIS=\"http://s/upload/skan.pdf\" />\n"
              "<DODAJ ID_ELEMENT2=\"4\" TYP=\"8\" OPIS=\"http://s/x/a&amp;b.png\" />\n</PLIKI_POLACZENIE>");

    // The same list handed in by an owner.
    szk::TEngineQuery query;
    // The text is parsed directly, with no engine set up, and the second panel is filled from that
    // answer alone.
    ASSERT_TRUE(query.LoadFromText(AttachedDocumentsRows({{"9", "http://s/z.gif"}})));
    auto* other = new TPImgDokumenty(frame);
    other->SetFileList(query.GetAnswer(), "123");
    EXPECT_EQ(other->GetList()->GetItemCount(), 1);
    EXPECT_NE(other->BuildLinkCommand().Find("ID_ELEMENT2=\"9\""), wxNOT_FOUND);
}

TEST_F(AttachedDocumentsTest, PreviewDownloadsOnceIntoPrivateFiles)
{
    Load({{"3", "http://s/upload/skan.png"}, {"4", "http://s/upload/umowa.odt"}});
    AttachedDocumentsSecond second;

    // No row is selected yet, so the tool only reports it. The single path counted after the next
    // preview shows that nothing was downloaded here.
    wxTEST_DIALOG(Tool(szk::ListToolPreview), ExpectBox(wxString::FromUTF8("Żadna linia nie została wybrana"),
                                                        wxString::FromUTF8("Błąd")));

    panel->GetList()->SelectRow(0);
    Tool(szk::ListToolPreview);
    ASSERT_EQ(second.paths.size(), 1u);
    EXPECT_EQ(second.urls[0], "http://s/upload/skan.png");
    EXPECT_EQ(wxFileName(wxFileName(second.paths[0]).GetPath()).GetPath(), szk::ProgramTempFolder());
    ASSERT_EQ(panel->GetNotebook()->GetPageCount(), 1u);
    EXPECT_EQ(panel->GetNotebook()->GetPageText(0), "skan.png");
    // A picture opens in a page of its own kind, and HasImage shows that the downloaded file was
    // really read.
    auto* image = dynamic_cast<szk::TPImage*>(panel->GetNotebook()->GetPage(0));
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->HasImage());

    // A second preview selects the page; nothing is downloaded again.
    Tool(szk::ListToolPreview);
    // Still one path and one page: the open page is found again for the same row.
    EXPECT_EQ(second.paths.size(), 1u);
    EXPECT_EQ(panel->GetNotebook()->GetPageCount(), 1u);

    // Another kind of document goes to the desktop's program.
    panel->GetList()->SelectRow(1);
    Tool(szk::ListToolPreview);
    ASSERT_EQ(launchedFiles.size(), 1u);
    // The program is given the local copy from the second download, not the address.
    EXPECT_EQ(launchedFiles[0], second.paths.back());
    EXPECT_EQ(wxFileName(launchedFiles[0]).GetExt(), "odt");

    // Taken before the panel is destroyed, since it cannot be asked afterwards. The panel deletes
    // its downloaded files as it goes, which the loop checks.
    const std::vector<wxString> files = panel->GetDownloadedFiles();
    ASSERT_EQ(files.size(), 2u);
    panel->Destroy();
    for (const wxString& path : files)
        EXPECT_FALSE(wxFileExists(path)) << path;
}

TEST_F(AttachedDocumentsTest, FailedDownloads)
{
    Load({{"3", "http://s/upload/skan.pdf"}, {"4", "file:///etc/passwd.doc"}, {"5", "https://s/a.doc"}});
    AttachedDocumentsSecond second;
    second.fail = true;

    panel->GetList()->SelectRow(0);
    wxTEST_DIALOG(Tool(szk::ListToolPreview),
                  ExpectBox(wxString::FromUTF8("Błąd pobrania pliku"), wxString::FromUTF8("Błąd")));
    // A failed download must not leave an empty page behind.
    EXPECT_EQ(panel->GetNotebook()->GetPageCount(), 0u);

    // Opening falls back to the browser for web addresses only.
    panel->GetList()->SelectRow(2);
    // Row 2 is an https address and goes to the browser; row 1 is a file address and reaches
    // neither launcher. That is why one address is recorded and no file.
    Tool(szk::ListToolDownload);
    panel->GetList()->SelectRow(1);
    Tool(szk::ListToolDownload);
    EXPECT_TRUE(launchedFiles.empty());
    EXPECT_EQ(launchedUrls, std::vector<wxString>{"https://s/a.doc"});

    // Without the second library nothing is asked of it.
    szk::DllCom* saved = szk::SecondEngineAdapter;
    // A missing library ends in the same message as a failed download. The adapter is put back
    // right after the check.
    szk::SecondEngineAdapter = nullptr;
    panel->GetList()->SelectRow(0);
    wxTEST_DIALOG(Tool(szk::ListToolPreview), ExpectBox(wxString::FromUTF8("Błąd pobrania pliku")));
    szk::SecondEngineAdapter = saved;
}

TEST_F(AttachedDocumentsTest, MissingProgramIsNamedByTheKindOfFile)
{
    // The downloads succeed here and only the launching fails. The ftp rows stop there with a
    // message for their kind of file, while the https row goes on to the browser, which fails too.
    Load({{"3", "ftp://s/upload/skan.pdf"},
          {"4", "ftp://s/upload/zdjecie.JPG"},
          {"5", "ftp://s/upload/plik.xyz"},
          {"6", "https://s/upload/opis.doc"}});
    AttachedDocumentsSecond second;
    launchResult = false;
    browserResult = false;
    const struct
    {
        int row;
        const char* message;
    } cases[] = {
        {0, "Nie znaleziono programu do otwierania dokumentów PDF."},
        {1, "Nie znaleziono programu do otwierania obrazów."},
        {2, "Nie znaleziono programu do otwierania plików tego rodzaju."},
        {3, "Nie znaleziono przeglądarki internetowej."},
    };
    for (const auto& one : cases)
    {
        panel->GetList()->SelectRow(one.row);
        wxTEST_DIALOG(Tool(szk::ListToolDownload), BoxStartingWith(wxString::FromUTF8(one.message)));
    }
    // Each of the four rows tried its local file first, and only the https one was then passed to
    // the browser.
    EXPECT_EQ(launchedFiles.size(), 4u);
    EXPECT_EQ(launchedUrls, std::vector<wxString>{"https://s/upload/opis.doc"});
}

TEST_F(AttachedDocumentsTest, RegisteredInTheSentDocumentsDialog)
{
    // The dialog gets its panel through this registration, so it has to come before the dialog is
    // made.
    TPImgDokumenty::RegisterDocumentsPanel();
    EXPECT_TRUE(szk::TFImgDokumenty::IsPanelAvailable());
    ScriptedEngine engine;
    ScopedMainEngine scope{engine};
    engine.Expect("POLACZENIE", OkData(AttachedDocumentsRows({{"3", "http://s/a.pdf"}})));
    szk::TFImgDokumenty dialog(frame);
    // Setting the element loads the list through the main engine, so the answer must be scripted
    // before this call. The number 7 must then appear in the command sent.
    EXPECT_TRUE(dialog.SetElement(7));
    EXPECT_NE(dynamic_cast<TPImgDokumenty*>(dialog.GetPanel()), nullptr);
    EXPECT_NE(engine.Commands().at(0).Find("ID_ELEMENT1=\"7\""), wxNOT_FOUND);
}
