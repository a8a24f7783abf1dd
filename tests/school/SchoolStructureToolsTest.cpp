// The group editing list reached from the main window's side tree and the
// transfer-file export, end to end on the real engine.
#include "commands/TTree_menu.h"
#include "controls/wxXmlListCtrl.h"
#include "core/AtomicFile.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "lists/TListaToolBar.h"
#include "school/TFEksport_ZRQ.h"
#include "school/TFGrupyEdycja.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PersonThroughCommand.h"
#include "tests/support/RealEngine.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/sstream.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

using namespace szk;

namespace
{
// Builds a small group tree through the engine's own commands before each test, so the group
// editing list and the export work on rows made the way the program makes them. Tests take the
// four ids from the fixture, open the dialogs from the main window or directly, and then check the
// result in the database or in the written file. The date format is a global, so it is kept on
// entry and put back on exit.
class SchoolStructureToolsTest : public test::RealEngineTest
{
protected:
    // The base class goes first because the group commands need its engine. When it skips or
    // fails, this returns before the config store is opened, and TearDown reads that as a sign
    // that there is nothing of this class to undo.
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or a fatal failure inside the base SetUp leaves only that function, so it has to
        // be asked about here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        // Kept before the next line overwrites it; the global outlives the fixture and later tests
        // would inherit the changed format.
        dateFormat = SessionDateFormat;
        SessionDateFormat = "dd-mm-yyyy";
        // Szkoła > Technikum > 1A > grupa 1
        //                   > 1B (inactive)
        // as the group tree adds them.
        technikum = Group(1, "Technikum", "");
        // The order of these calls matters: each id returned is the parent of a later call, so
        // Technikum must exist before 1A, and 1A before grupa 1.
        a1 = Group(technikum, "1A", "");
        // STATUS 2 makes 1B inactive. The editing list has to leave it out, while the export still
        // has to take its learner.
        b1 = Group(technikum, "1B", "STATUS=\"2\"");
        group1 = Group(a1, "grupa 1", "");
    }
    // Sends one add command and returns the id that the engine gives the new group. A refused
    // command is reported with the group's name, without stopping the caller. The name goes in as
    // a plain value, whereas more is wrapped as an XmlFragment because it is attribute markup
    // already, quotes included, such as STATUS="2".
    static long Group(long parent, const wxString& name, const wxString& more)
    {
        long id = 0;
        EXPECT_TRUE(EngineSetId(FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"%ld\" NAZWA=\"%s\" "
                                              "PRZESTRZEN=\"GRUPA\" SYMBOL=\"4_R/1\" %s/>",
                                              parent, name, XmlFragment{more}),
                                id, false))
            << name;
        return id;
    }
    // Gives "1" while the group's row exists and "0" once it is deleted. It is text because Scalar
    // returns the value as text.
    std::string Count(long id)
    {
        return Scalar(("SELECT COUNT(*) FROM KATEGORIA WHERE ID_KATEGORIA = " + std::to_string(id)).c_str());
    }
    // The open config store stands for a SetUp that got past its early return. Without that test a
    // skipped run would put the still empty dateFormat into the global.
    void TearDown() override
    {
        if (config.IsOpen())
        {
            SessionDateFormat = dateFormat;
            config.Close();
        }
        RealEngineTest::TearDown();
    }

    test::TempConfigStore config;
    wxString dateFormat;
    long technikum = 0, a1 = 0, b1 = 0, group1 = 0;
};

} // namespace

// The three parts depend on their order: the first dialog only looks, the second deletes grupa 1,
// and the third needs 1A left with nothing below it.
TEST_F(SchoolStructureToolsTest, SubgroupEditingFromTheSideTreeListsAndDeletes)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    // The group is set directly instead of by a click in the side tree; GetGroupId inside the
    // dialog shows that the command carried it over.
    main->currentGroupId = technikum;
    // Taken from the filled list and compared with the empty one at the end, since the columns
    // must not depend on there being rows.
    int columns = 0;
    ASSERT_TRUE(main->GetSideTreeDispatcher().IsAvailable(TreeGroupEditSubgroups));
    ASSERT_TRUE(main->GetSideTreeDispatcher().IsAvailable(TreeKindergartenGroupEditSubgroups));
    // wxTEST_DIALOG answers the modal dialog in place of a user: the lambda runs where ShowModal
    // would wait, and the value it returns becomes the result of ShowModal.
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupEditSubgroups)),
                  test::ExpectAnswered<TFGrupyEdycja>(
                      [&](TFGrupyEdycja& dialog)
                      {
                          columns = dialog.GetList()->GetColumnCount();
                          EXPECT_EQ(dialog.GetTitle(), "Edycja grup");
                          EXPECT_EQ(dialog.GetGroupId(), technikum);
                          // No add tool; the active groups below, by level.
                          EXPECT_EQ(dialog.GetToolbar()->FindById(ListToolAdd), nullptr);
                          EXPECT_NE(dialog.GetToolbar()->FindById(ListToolEdit), nullptr);
                          EXPECT_NE(dialog.GetToolbar()->FindById(ListToolDelete), nullptr);
                          EXPECT_TRUE(dialog.GetToolbar()->GetToolEnabled(ListToolEdit));
                          wxXmlListCtrl* list = dialog.GetList();
                          // Technikum has three groups below it: 1A, 1B and grupa 1. The inactive
                          // 1B is left out, which gives 2, with 1A before grupa 1 because it is
                          // one level higher.
                          EXPECT_EQ(list->GetItemCount(), 2);
                          EXPECT_EQ(list->GetIdAt(0), a1);
                          EXPECT_EQ(list->GetIdAt(1), group1);
                          // A picture is saved only when the environment variable is set; an
                          // ordinary run gets null here and skips it.
                          if (const char* shot = std::getenv("SZK_SCREENSHOT"))
                              test::SaveWindowScreenshot(&dialog, wxString(shot) + "-grupy.png");
                          return wxID_CANCEL;
                      }));
    test::CloseTestMainWindow(main);

    // This one is loaded but not shown modally, so DeleteGroup can be called step by step, each
    // call with its own expected box.
    TFGrupyEdycja dialog(nullptr);
    ASSERT_TRUE(dialog.Load(technikum));
    // Nothing selected, then a group with sub-groups: refused.
    wxTEST_DIALOG(dialog.DeleteGroup(), test::ExpectBox(L"Grupa nie została wybrana", L"Błąd"));
    // Row 0 is 1A, which has grupa 1 below it. Just the error box is expected, so a question asked
    // before the refusal would fail the test.
    dialog.GetList()->SelectRow(0);
    wxTEST_DIALOG(dialog.DeleteGroup(),
                  test::ExpectBox(L"Istnieją elementy podrzędne - usunięcie niemożliwe", L"Błąd"));
    EXPECT_EQ(Count(a1), "1");
    // Answered with Cancel nothing goes; with OK the group goes and leaves the list.
    dialog.GetList()->SelectRow(1);
    // Row 1 stays selected after Cancel, which is why the second call below needs no new
    // selection.
    wxTEST_DIALOG(dialog.DeleteGroup(), test::ExpectBox(L"Czy usunąć grupę?", "Pytanie", wxID_CANCEL));
    EXPECT_EQ(Count(group1), "1");
    wxTEST_DIALOG(dialog.DeleteGroup(), test::ExpectBox(L"Czy usunąć grupę?", "Pytanie", wxID_OK));
    // Asked of the database, because a row taken out of the list alone would not prove that the
    // group is gone.
    EXPECT_EQ(Count(group1), "0");
    EXPECT_EQ(dialog.GetList()->GetItemCount(), 1);

    // A group with nothing below opens with its list empty, no error.
    main = new TMain(nullptr, wxID_ANY);
    main->Show();
    // 1A lost its one sub-group in the deletion above, so this dialog has nothing to list.
    main->currentGroupId = a1;
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupEditSubgroups)),
                  test::ExpectAnswered<TFGrupyEdycja>(
                      [columns](TFGrupyEdycja& dialog)
                      {
                          EXPECT_EQ(dialog.GetList()->GetItemCount(), 0);
                          EXPECT_EQ(dialog.GetList()->GetColumnCount(), columns);
                          return wxID_CANCEL;
                      }));
    test::CloseTestMainWindow(main);

    // A group not in the tree.
    TFGrupyEdycja missing(nullptr);
    // None of the groups made here has the id 999. Load itself shows the error and returns false,
    // so its caller need not add a message.
    wxTEST_DIALOG(EXPECT_FALSE(missing.Load(999)),
                  test::ExpectBox("Nie znaleziono grupy o podanym ID", L"Błąd"));
}

// One dialog exports twice, first everybody and then by status, and a second dialog shows what the
// exports left stored. The status boxes and the stored time carry over from step to step, so the
// steps cannot be reordered.
TEST_F(SchoolStructureToolsTest, ExportRoundTripThroughAChosenFile)
{
    // An active pupil of 1A and a graduate of 1B, as the pupil window saves them.
    ASSERT_GT(
        test::AddPersonThroughCommand("UCZEN", "Nowak", "Anna",
                                      wxString::Format("TYP=\"3\" STATUS=\"1\" ID_KATEGORIA=\"%ld\"", a1)),
        0);
    // The graduate has status 7 and sits in the inactive 1B, so the full export must look past
    // both, and the later export by status 1 must drop him. FromUTF8 keeps the first letter of the
    // surname independent of the current locale.
    ASSERT_GT(
        test::AddPersonThroughCommand("UCZEN", wxString::FromUTF8("Żak"), "Jan",
                                      wxString::Format("TYP=\"3\" STATUS=\"7\" ID_KATEGORIA=\"%ld\"", b1)),
        0);
    // The files go beside the test database, so the search further down needs a name pattern to
    // tell them from it.
    const wxString folder = wxFileName(databasePath).GetPath();

    TFEksport_ZRQ dialog(nullptr);
    // Called by hand because the dialog is not shown modally in this test.
    dialog.LoadInitialState();
    EXPECT_TRUE(dialog.GetAllBox()->GetValue());
    // With the box for all ticked, the single statuses have no effect and are hidden.
    EXPECT_FALSE(dialog.StatusBoxOf(14)->IsShown());
    dialog.GetByTimeBox()->SetValue(false);
    // No STATUSY element at all stands for every status; the element appears once the box for all
    // is cleared.
    EXPECT_FALSE(dialog.BuildCommand().Contains("STATUSY"));
    EXPECT_TRUE(dialog.BuildCommand().Contains("WEDLUG_CZASU=\"0\" NOWE=\"1\" ZMIENIONE=\"1\""));

    // A name with another extension gets "zrq"; the file holds both learners.
    wxTEST_DIALOG(dialog.RunExport(), test::SaveAs(folder + "/wynik.txt"));
    // The chosen name was wynik.txt: its extension is replaced, not added to, so the file on disk
    // is wynik.zrq.
    const wxString path = folder + "/wynik.zrq";
    ASSERT_TRUE(wxFileExists(path));
    // Kept as raw bytes so that a file that does not parse is printed whole in the failure
    // message.
    const std::string bytes = ReadFileToString(path);
    wxXmlDocument file;
    wxStringInputStream stream(wxString::FromUTF8(bytes));
    ASSERT_TRUE(file.Load(stream)) << bytes;
    std::vector<wxString> names;
    // Other elements below the root are passed over. Each learner becomes one "surname:group path"
    // text, so a right surname in a wrong group fails too.
    for (wxXmlNode* n = file.GetRoot()->GetChildren(); n; n = n->GetNext())
        if (n->GetName() == "UCZEN")
            names.push_back(n->GetAttribute("NAZWISKO") + ":" + n->GetAttribute("GRUPA"));
    // Comparing the vectors checks the order and the count along with the values.
    EXPECT_EQ(names, (std::vector<wxString>{L"Nowak:Szkoła/Technikum/1A", L"Żak:Szkoła/Technikum/1B"}));

    // Only the active learners of 1A, over the same file: replaced whole, no
    // temporary file left beside it.
    dialog.GetAllBox()->SetValue(false);
    // SetValue on a wxCheckBox sends no click event, so BuildCommand has to read the boxes at the
    // moment it is called.
    dialog.StatusBoxOf(1)->SetValue(true);
    EXPECT_TRUE(dialog.BuildCommand().Contains("<STATUSY><STATUS WARTOSC=\"1\"/></STATUSY>"));
    // The extension is recognised in capitals as well, so no second one is added. Where file names
    // are case-sensitive, wynik.ZRQ is a separate file from wynik.zrq.
    wxTEST_DIALOG(dialog.RunExport(), test::SaveAs(folder + "/wynik.ZRQ"));
    EXPECT_FALSE(wxFileExists(folder + "/wynik.ZRQ.zrq"));
    ASSERT_TRUE(wxFileExists(folder + "/wynik.ZRQ"));
    const wxString second = wxString::FromUTF8(ReadFileToString(folder + "/wynik.ZRQ"));
    EXPECT_TRUE(second.Contains("NAZWISKO=\"Nowak\""));
    EXPECT_FALSE(second.Contains(L"Żak"));
    wxArrayString files;
    // The pattern finds the name in any position and the hidden flag takes in dot files, so a
    // leftover temporary file named after the target would be counted.
    wxDir::GetAllFiles(folder, &files, "*wynik*", wxDIR_FILES | wxDIR_HIDDEN);
    // The two are wynik.zrq from the first export and wynik.ZRQ from the second.
    EXPECT_EQ(files.size(), 2u);

    // The stored time of this export comes back as the next start.
    TFEksport_ZRQ next(nullptr);
    // A new dialog is used so that the time has to come from the stored parameter and not from the
    // memory of the first one.
    next.LoadInitialState();
    // Cutting after the first quote and before the next one leaves the value of the command's
    // first attribute, which is the start time.
    EXPECT_EQ(next.BuildCommand().AfterFirst('"').BeforeFirst('"'),
              wxString::FromUTF8(Scalar("SELECT WARTOSC_TEKST FROM PARAMETR WHERE GRUPA = 'EKSPORT'")));
}

// From the side tree: a surname holding a tab reaches the file as a
// reference, so a reader of the file gets the tab back.
TEST_F(SchoolStructureToolsTest, ExportFromTheSideTreeKeepsControlCharactersOfFields)
{
    // Saved as the pupil record dialog saves a new pupil of group 1A.
    TEngineQuery saved;
    // The tab and the line break are sent as references, because an XML parser turns such raw
    // characters in an attribute into spaces. The person and the pupil go in one transaction.
    ASSERT_TRUE(
        saved.ExecuteWrite(wxString::Format("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Now&#9;ak\" "
                                            "IMIE=\"An&#10;na\"/><KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" "
                                            "ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                                            a1),
                           false));
    const wxString path = wxFileName(databasePath).GetPath() + "/tab.zrq";
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    ASSERT_TRUE(main->GetSideTreeDispatcher().IsAvailable(TreeZrqExport));
    // Two dialogs are expected in this order: the export dialog, and then the file dialog that
    // RunExport opens while the first is still being answered.
    wxTEST_DIALOG(main->GetSideTreeDispatcher().Dispatch(TreeZrqExport),
                  test::ExpectAnswered<TFEksport_ZRQ>(
                      [](TFEksport_ZRQ& dialog)
                      {
                          dialog.GetByTimeBox()->SetValue(false);
                          dialog.RunExport();
                          // The file is already written by RunExport, so closing with Cancel loses
                          // nothing.
                          return wxID_CANCEL;
                      }),
                  test::SaveAs(path));
    test::CloseTestMainWindow(main);
    const std::string bytes = ReadFileToString(path);
    // The raw text is checked besides the parsed value, and it is the one place where the line
    // break in the first name is checked.
    EXPECT_NE(bytes.find("NAZWISKO=\"Now&#9;ak\" IMIE=\"An&#10;na\""), std::string::npos) << bytes;
    wxXmlDocument file;
    wxStringInputStream stream(wxString::FromUTF8(bytes));
    ASSERT_TRUE(file.Load(stream)) << bytes;
    wxXmlNode* learner = file.GetRoot()->GetChildren();
    // Stops at the first learner, or at null when there is none, which the assertion below turns
    // into a clear failure.
    while (learner && learner->GetName() != "UCZEN")
        learner = learner->GetNext();
    ASSERT_NE(learner, nullptr);
    EXPECT_EQ(learner->GetAttribute("NAZWISKO"), "Now\tak");
}

TEST(TransferExportFileTest, NamesAndBytes)
{
    // Just the last extension counts: "kopia.zrq.bak" ends in bak, so it becomes "kopia.zrq.zrq".
    // A name already ending in zrq, in whatever case, stays as it was chosen.
    const struct
    {
        const char* chosen;
        const char* written;
    } names[] = {
        {"/tmp/a/eksport.txt", "/tmp/a/eksport.zrq"},
        {"/tmp/a/eksport", "/tmp/a/eksport.zrq"},
        {"/tmp/a/eksport.Zrq", "/tmp/a/eksport.Zrq"},
        {"/tmp/a/kopia.zrq.bak", "/tmp/a/kopia.zrq.zrq"},
    };
    for (const auto& n : names)
        EXPECT_EQ(TFEksport_ZRQ::WithZrqExtension(n.chosen), n.written) << n.chosen;
    // Zero bytes at the end go, other bytes stay; nothing but zeros gives nothing.
    EXPECT_EQ(TFEksport_ZRQ::FileBytes("YWIAAA=="), "ab");
    // The length is given because a literal starting with a zero byte would otherwise make an
    // empty string. The leading zero must stay, since only those at the end are dropped.
    EXPECT_EQ(TFEksport_ZRQ::FileBytes("AGEA"), std::string("\0a", 2));
    EXPECT_EQ(TFEksport_ZRQ::FileBytes("AAAA"), "");
    EXPECT_EQ(TFEksport_ZRQ::FileBytes(""), "");
}

// Goes through a first write, a replacement, a folder that does not exist and a name already taken
// by a folder, then counts what is left on disk.
TEST(AtomicFileTest, ReplacesWholeOrLeavesTheOldFile)
{
    // CreateTempFileName creates a file in order to reserve a unique name; the file is removed so
    // that a folder can take that name.
    const wxString folder = wxFileName::CreateTempFileName("szk-atomic");
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT));
    const wxString path = folder + "/plik.zrq";
    EXPECT_TRUE(WriteFileAtomically(path, "pierwszy"));
    // Five letters, a zero byte and two line-end characters make 8. The explicit length keeps the
    // text from ending at the zero, and reading the same 8 back shows that no line end was
    // translated.
    EXPECT_TRUE(WriteFileAtomically(path, std::string("drugi\0\r\n", 8)));
    EXPECT_EQ(ReadFileToString(path), std::string("drugi\0\r\n", 8));
    // A folder that is not there: a reason, nothing written.
    wxString reason;
    EXPECT_FALSE(WriteFileAtomically(folder + "/brak/plik.zrq", "x", &reason));
    EXPECT_FALSE(reason.empty());
    // A folder in the way of the name: the rename fails, no temporary file stays.
    ASSERT_TRUE(wxFileName::Mkdir(folder + "/katalog.zrq", wxS_DIR_DEFAULT));
    // This fails later than the case above: the folder is there and can be written to, but the
    // final name cannot be replaced.
    EXPECT_FALSE(WriteFileAtomically(folder + "/katalog.zrq", "x", &reason));
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    // The one file is plik.zrq. Hidden files are counted too, and without wxDIR_DIRS the search
    // does not go into katalog.zrq.
    EXPECT_EQ(files.size(), 1u);
    // Recursive, because the folder still holds plik.zrq and the folder katalog.zrq.
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}
