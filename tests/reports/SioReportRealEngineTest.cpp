// "Zestawienia/Raport SIO-uczniowie" and "Raport SIO-nauczyciele" from the
// main window's side tree on the real engine, then "Plik/Zapisz" as
// "raport SIO (*.xml)" onto a school's SIO file: the file's cells filled
// from the report of the page.
#include "commands/SideTreeDispatcher.h"
#include "controls/TCellListView.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "reports/sio/SioReportPage.h"
#include "reports/sio/SioTeachersPage.h"
#include "reports/sio/TFRapSio.h"
#include "reports/sio/TFSioEksport.h"
#include "shell/TFPrint.h"
#include "shell/TMain.h"
#include "tests/support/AnsweredDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/testing.h>
#include <wx/xml/xml.h>

using namespace szk;

namespace
{
// Runs the engine with a small school in it, a main window over it and a folder for the files to
// export into. The tests make a report page, save it onto a file and read that file back. march
// and start describe the census the current date leads to, so expected dates and years are worked
// out from them.
class SioReportRealEngineTest : public test::RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A base set-up that skipped or failed leaves nothing to work on. main then stays null,
        // and TearDown takes that as the sign that this class has nothing to undo.
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        const wxDateTime today = wxDateTime::Today();
        // wxDateTime counts months from 0, hence the 1.
        const int month = today.GetMonth() + 1;
        // From March to August the census is that of 31 March, in the other months that of 30
        // September, and the school year begins in September. In May march is true and start is
        // last year; in October it is false and start is this year; in January it is false and
        // start is last year.
        march = month >= 3 && month <= 8;
        start = month >= 9 ? today.GetYear() : today.GetYear() - 1;
        // A small school as its windows save it: one first class of a
        // profession, three pupils (two women), one of them repeating, and a
        // teacher.
        const long group = Add("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1T\" PRZESTRZEN=\"GRUPA\" "
                               "ROK_SEMESTR=\"1\" PARINT3=\"44\"/>");
        const wxString admitted = wxString::Format("%d-09-01", start);
        long repeating = 0;
        // repeating is overwritten with each pupil and so ends as the id returned for Lis, who is
        // one of the two women. All three are born in the year start - 18 and fall into one row of
        // U4a.
        for (const auto& [surname, sex] :
             {std::pair{"Kowalska", "113"}, std::pair{"Nowak", "114"}, std::pair{"Lis", "113"}})
        {
            repeating =
                Add(wxString::Format("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"%s\" IMIE=\"X\" "
                                     "PLEC=\"%s\" DATA_URODZENIA=\"%d-01-01\"/><KLIENT_NOWY "
                                     "ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\" "
                                     "DATA1=\"%s\"/></TRANSAKCJA>",
                                     surname, sex, start - 18, group, admitted));
        }
        Add(wxString::Format("<DANE_DOD_NOWE ID_KLIENT=\"%ld\" STATUS=\"1\" POWTARZA_ROK=\"1\"/>",
                             repeating));
        // The report shows grade 216 as "Nauczyciel dyplomowany", which the export writes as
        // stAwansu 4.
        Add("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><OSOBA_NOWA NAZWISKO=\"Wrona\" IMIE=\"Anna\" "
            "PESEL=\"80040212345\" "
            "PLEC=\"113\" DATA_URODZENIA=\"1980-04-02\" STATUS=\"1\"/><KLIENT_NOWY/><NAUCZYCIEL_NOWY "
            "ID_KLIENT=\"0\" STOPIEN_AWANSU=\"216\"/></TRANSAKCJA>");
        folder = std::filesystem::temp_directory_path() / ("sio-gui-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // Made after the school's data are in the engine, and last of all, so that a set main
        // means a finished set-up.
        main = new TMain(nullptr, wxID_ANY);
    }
    void TearDown() override
    {
        if (main)
        {
            // The window goes before the configuration and the engine it was opened on.
            test::CloseTestMainWindow(main);
            config.Close();
            std::filesystem::remove_all(folder);
        }
        RealEngineTest::TearDown();
    }

    // Sends one command to the engine and returns the number in its answer, or 0 if there is no
    // answer. A failed command is reported with its text but does not end the set-up, so the
    // commands after it may then carry an id of 0.
    long Add(const wxString& command)
    {
        TEngineQuery query;
        EXPECT_TRUE(query.Execute(command, false)) << command << " " << query.GetDescription();
        long id = 0;
        if (const wxXmlNode* data = query.GetAnswer())
            data->GetNodeContent().ToLong(&id);
        return id;
    }

    // A school's file of the census: one profession, both recruitments,
    // with the rows the report gives (one class; the years of birth of
    // post-secondary schools, 30 to 16 years before the census).
    std::string SchoolFile(const std::string& staff) const
    {
        const auto rows = [](const char* name, int n)
        {
            std::string out;
            for (int i = 0; i < n; ++i)
                out += std::string("<") + name + "/>";
            return out;
        };
        std::string section;
        // The row counts must equal those of the report's tables, or the export refuses the file.
        // A change to the school in SetUp that alters the report's rows has to be followed here.
        for (int nabor : {1, 2})
            section += "<przekroj nabor=\"" + std::to_string(nabor) + "\"><uczniowieWgKlas><u1>" +
                       rows("wierszU1", 3) + "</u1><u3_1 idZawodu=\"44\">" + rows("wierszU3_1", 3) +
                       "</u3_1></uczniowieWgKlas><uczniowieWgWiekuPlci><u4a>" + rows("wiersz1U4A", 17) +
                       "</u4a></uczniowieWgWiekuPlci><absolwenciZPoprzedniegoRoku><a1>" +
                       rows("wiersz1A1", 17) + "</a1><a2/><a5/></absolwenciZPoprzedniegoRoku></przekroj>";
        // rodzajSpisu follows march, because the export compares it with the report's date and
        // refuses a file of the other census.
        return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<spis rodzajSpisu=\"") +
               (march ? "31 marzec" : "30 wrzesień") +
               "\"><zawody><zawod idZawodu=\"44\"/></zawody><przekroje>" + section +
               "</przekroje><kadraPedagogiczna>" + staff + "</kadraPedagogiczna></spis>\n";
    }

    std::string Write(const char* name, const std::string& text) const
    {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Runs the menu's save command and answers the dialogs it opens: first the file dialog with
    // path, then a message box that must begin with message. A missing dialog, or one of another
    // kind, fails the test. Refusals are checked through the same call, with the refusal as the
    // message.
    void SaveFromMenu(const std::string& path, const wxString& message)
    {
        wxCommandEvent save(wxEVT_MENU, CmdSave);
        wxTEST_DIALOG(main->ProcessWindowEvent(save), test::SaveAs(wxString::FromUTF8(path)),
                      test::BoxStartingWith(message));
    }

    test::TempConfigStore config;
    // Null until SetUp has finished; TearDown closes it through CloseTestMainWindow.
    TMain* main = nullptr;
    // True for the census of 31 March, false for that of 30 September.
    bool march = false;
    // The year in which the current school year began.
    int start = 0;
    std::filesystem::path folder;
};

} // namespace

TEST_F(SioReportRealEngineTest, PupilsReportFillsTheSchoolsFile)
{
    SideTreeDispatcher& tree = main->GetSideTreeDispatcher();
    ASSERT_TRUE(tree.IsAvailable(TreeSioPupilsReport));
    wxAuiNotebook* notebook = main->GetNotebook();
    // The count before the report is also the index its page gets, as the new page comes last.
    const size_t pages = notebook->GetPageCount();
    // The dialog is modal, so its checks run inside the answer given here while Dispatch waits;
    // the page is looked for only after Dispatch has returned.
    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreeSioPupilsReport)),
                  test::ExpectAnswered<TFRapSio>(
                      [this](TFRapSio& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), "Raport SIO");
                          EXPECT_FALSE(dialog.GetDateChoice()->IsEnabled());
                          EXPECT_EQ(dialog.GetDateChoice()->GetSelection(), march ? 1 : 0);
                          // Each birth-date range is shown whole in its closed list.
                          wxChoice* range = dialog.GetRangeChoice();
                          // Extents are in pixels; the 40 leave room beside the text within the
                          // closed list.
                          for (unsigned i = 0; i < range->GetCount(); ++i)
                              EXPECT_LE(range->GetTextExtent(range->GetString(i)).x + 40, range->GetSize().x)
                                  << range->GetString(i);
                          EXPECT_TRUE(dialog.GetRecruitmentSplit()->GetValue());
                          EXPECT_FALSE(dialog.GetProfessionSplit()->GetValue());
                          EXPECT_TRUE(
                              dialog.BuildCommand().Contains("ID_GRUPA=\"0\" NABORY=\"1\" ZAWODY=\"0\""));
                          // Accepts the dialog as it opened, split by recruitment but not by
                          // profession. The files below name one profession, so the export has no
                          // further question to ask.
                          return test::PressOkAnswered(dialog);
                      }));
    ASSERT_EQ(notebook->GetPageCount(), pages + 1);
    EXPECT_EQ(notebook->GetPageText(pages), "Raport SIO-uczniowie");
    auto* page = dynamic_cast<SioReportPage*>(notebook->GetPage(pages));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->GetHtml().Contains("Raport SIO - uczniowie"));

    // A file of another census is refused and stays as it was.
    std::string other = SchoolFile("");
    const std::string date = march ? "31 marzec" : "30 wrzesień";
    // The first match is the value of rodzajSpisu. The rest of the file still fits the report, so
    // the date alone causes the refusal.
    other.replace(other.find(date), date.size(), march ? "30 wrzesień" : "31 marzec");
    const std::string refused = Write("inny.xml", other);
    SaveFromMenu(refused, L"Data raportu w pliku jest niezgodna z datą w raporcie");
    EXPECT_EQ(Read(refused), other);

    // "Plik/Zapisz" as an SIO file: the cells filled from the report.
    const std::string path = Write("szkola.XML", SchoolFile(""));
    // The name ends in .XML, so the ending has to be recognised in capitals too.
    SaveFromMenu(path, "Dane zapisane poprawnie");
    const std::string file = Read(path);
    // A search backwards from place 0 can match only at the very start, so the file must still
    // begin with its declaration.
    EXPECT_EQ(file.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    // One class, three pupils, two of them women. Lis, a woman, is the one who repeats, hence the
    // 1 and 1 in the next check.
    EXPECT_NE(file.find("<wierszU3_1 kol1=\"1\" kol2=\"3\" kol3=\"2\"/>"), std::string::npos) << file;
    EXPECT_NE(file.find("<wierszU1 kol1=\"1\" kol2=\"1\"/>"), std::string::npos) << file;
    // The year of birth 18 years before the census, in class 1.
    EXPECT_NE(file.find("<wiersz1U4A kol1=\"3\" kol2=\"2\" kol3=\"3\" kol4=\"2\""), std::string::npos)
        << file;
}

TEST_F(SioReportRealEngineTest, TeachersReportBringsTheStaffInLine)
{
    SideTreeDispatcher& tree = main->GetSideTreeDispatcher();
    ASSERT_TRUE(tree.IsAvailable(TreeSioTeachersReport));
    wxAuiNotebook* notebook = main->GetNotebook();
    const size_t pages = notebook->GetPageCount();
    // This report asks nothing first: no dialog is expected here, and the page is there when
    // Dispatch returns.
    EXPECT_TRUE(tree.Dispatch(TreeSioTeachersReport));
    ASSERT_EQ(notebook->GetPageCount(), pages + 1);
    EXPECT_EQ(notebook->GetSelection(), int(pages));
    auto* page = dynamic_cast<SioTeachersPage*>(notebook->GetPage(pages));
    ASSERT_TRUE(page);
    // The teachers in the list under their Polish captions, the page's
    // group above them.
    EXPECT_EQ(page->GetGroupLine()->GetLabel(), L"Grupa: cała szkoła");
    TCellListView* list = page->GetList();
    ASSERT_EQ(list->GetItemCount(), 1);
    // Caption and value of the single row, in the order of the columns on screen; the loop below
    // uses one index for both this table and the list.
    const wchar_t* const shown[][2] = {
        {L"Nazwisko", L"Wrona"}, {L"Imię", L"Anna"},          {L"PESEL", L"80040212345"},
        {L"Płeć", L"Kobieta"},   {L"Rok urodzenia", L"1980"}, {L"Stopień awansu", L"Nauczyciel dyplomowany"}};
    ASSERT_EQ(list->GetColumnCount(), 6);
    for (int c = 0; c < 6; ++c)
    {
        wxListItem column;
        // GetColumn fills in only what the mask asks for, so the caption has to be requested.
        column.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(c, column);
        EXPECT_EQ(column.GetText(), shown[c][0]);
        EXPECT_EQ(list->GetItemText(0, c), shown[c][1]) << c;
        // The column must hold its text with 8 pixels to spare, so that no value is cut short.
        EXPECT_GE(list->GetColumnWidth(c), list->GetTextExtent(shown[c][1]).x + 8) << c;
    }
    // "Zaznacz wszystko", "Kopiuj wszystko" and the printout read the rows.
    wxCommandEvent selectAll(wxEVT_MENU, CmdSelectAll);
    main->ProcessWindowEvent(selectAll);
    EXPECT_EQ(list->GetSelectedItemCount(), 1);
    // Tabs part the cells and a line break ends the row, so pasted text falls into a spreadsheet's
    // cells.
    EXPECT_EQ(page->GetSelectedText(), L"Wrona\tAnna\t80040212345\tKobieta\t1980\tNauczyciel dyplomowany\n");
    EXPECT_TRUE(page->GetText().Contains(L"Nazwisko\tImię\tPESEL"));
    // The viewer's HTML is copied out while it is open, and Cancel then closes it without
    // printing.
    wxString printed;
    wxCommandEvent print(wxEVT_MENU, CmdPrint);
    wxTEST_DIALOG(main->ProcessWindowEvent(print), test::ExpectAnswered<TFPrint>(
                                                       [&printed](TFPrint& viewer)
                                                       {
                                                           printed = viewer.GetHtml();
                                                           return wxID_CANCEL;
                                                       }));
    EXPECT_TRUE(printed.Contains("Raport SIO - nauczyciele") && printed.Contains("Wrona") &&
                printed.Contains("80040212345"))
        << printed;

    // Saved as a page: the page's HTML, its PESEL numbers marked as text.
    const std::string saved = (folder / "kadra.html").string();
    wxCommandEvent saveHtml(wxEVT_MENU, CmdSave);
    // Only the file dialog is expected: saving as HTML shows no message box, unlike the SIO
    // export.
    wxTEST_DIALOG(main->ProcessWindowEvent(saveHtml), test::SaveAs(wxString::FromUTF8(saved)));
    // "@" is the number format for text; with it a spreadsheet keeps the eleven digits as they are
    // instead of turning them into a number.
    EXPECT_NE(Read(saved).find(" sdnum=\"1045;1045;@\" style=\"mso-number-format:'\\@'\">80040212345</td>"),
              std::string::npos)
        << Read(saved);

    const std::string path =
        Write("kadra.xml", SchoolFile("<n1 pesel=\"80040212345\" stAwansu=\"1\"/><n1 pesel=\"111\"/>"));
    // The report knows 80040212345 but not 111, so the first n1 has its grade raised from 1 to 4
    // and the second is removed.
    SaveFromMenu(path, "Dane zapisane poprawnie");
    const std::string file = Read(path);
    EXPECT_NE(file.find("<n1 pesel=\"80040212345\" stAwansu=\"4\"/>"), std::string::npos) << file;
    EXPECT_EQ(file.find("pesel=\"111\""), std::string::npos) << file;

    // Another report leaves the page, its caption and its file as they are.
    const wxString report = page->GetHtml();
    // The other report opens on a page of its own and selects it, so the index in pages must still
    // lead to the teachers' page, unchanged.
    EXPECT_TRUE(tree.Dispatch(TreeUnassignedPupils));
    EXPECT_EQ(notebook->GetPageText(pages), "Raport SIO-nauczyciele");
    EXPECT_EQ(page->GetHtml(), report);
    EXPECT_EQ(list->GetItemCount(), 1);
    EXPECT_NE(notebook->GetSelection(), int(pages));
    EXPECT_NE(main->GetCurrentPageHtml(), report);
}

// A teacher entered without a PESEL has no row of the file to match: the
// others are written and the operator is told how many were left out.
TEST_F(SioReportRealEngineTest, TeachersWithoutPeselAreToldApart)
{
    // Added before the report is made, so the report has two teachers, of whom only Wrona has a
    // number to be written under.
    Add("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><OSOBA_NOWA NAZWISKO=\"Kruk\" IMIE=\"Ewa\" STATUS=\"1\"/>"
        "<KLIENT_NOWY/><NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/></TRANSAKCJA>");
    EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeSioTeachersReport));
    // The file starts with no n1 at all, so finding 80040212345 afterwards shows that a teacher
    // was added and not merely updated.
    const std::string path = Write("kadra.xml", SchoolFile(""));
    SaveFromMenu(path, L"Dane zapisane poprawnie\n\nNauczyciele bez numeru PESEL nie zostali zapisani w "
                       L"pliku: 1");
    const std::string file = Read(path);
    EXPECT_NE(file.find("pesel=\"80040212345\""), std::string::npos) << file;
    EXPECT_EQ(file.find("pesel=\"\""), std::string::npos) << file;
}

// Texts the answer carries escaped (a group's and a teacher's) are shown
// as typed, and the group's file is filled from the report read with them.
TEST_F(SioReportRealEngineTest, GroupTeachersReportShowsEscapedTextsAsTyped)
{
    // Quotes, ampersands and angle brackets put in raw would break the command's XML, so these
    // texts go through FormatCommand and not through wxString::Format as in SetUp.
    const long group =
        Add(FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"%s\" PRZESTRZEN=\"GRUPA\"/>",
                          wxString(L"Klasa \"B\" & <C>")));
    Add(FormatCommand("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><OSOBA_NOWA NAZWISKO=\"%s\" IMIE=\"%s\" "
                      "PESEL=\"75010112345\" PLEC=\"114\" DATA_URODZENIA=\"1975-01-01\" STATUS=\"1\"/>"
                      "<KLIENT_NOWY ID_KATEGORIA=\"%ld\"/><NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/></TRANSAKCJA>",
                      wxString(L"Kos & <Syn>"), wxString(L"Łucja \"Ala\""), group));
    // The group's branch reports on the main window's current group, so this has to be set before
    // Dispatch. Wrona is outside the group, which is why one row is expected and not two.
    main->currentGroupId = group;
    wxAuiNotebook* notebook = main->GetNotebook();
    const size_t pages = notebook->GetPageCount();
    EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupSioTeachersReport));
    ASSERT_EQ(notebook->GetPageCount(), pages + 1);
    auto* page = dynamic_cast<SioTeachersPage*>(notebook->GetPage(pages));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->GetGroupLine()->GetLabel().EndsWith(L"Klasa \"B\" & <C>"))
        << page->GetGroupLine()->GetLabel();
    ASSERT_EQ(page->GetList()->GetItemCount(), 1);
    EXPECT_EQ(page->GetList()->GetItemText(0, 0), L"Kos & <Syn>");
    EXPECT_EQ(page->GetList()->GetItemText(0, 1), L"Łucja \"Ala\"");
    EXPECT_EQ(page->GetList()->GetItemText(0, 2), L"75010112345");
    EXPECT_GE(page->GetList()->GetColumnWidth(0), page->GetList()->GetTextExtent(L"Kos & <Syn>").x + 8);
    const std::string path = Write("klasa.xml", SchoolFile("<n1 pesel=\"75010112345\"/>"));
    SaveFromMenu(path, "Dane zapisane poprawnie");
    // The text searched for stops after pesel, as the export may put further attributes behind it.
    EXPECT_NE(Read(path).find("<n1 pesel=\"75010112345\""), std::string::npos) << Read(path);
}

// A file of two professions and a report not made per profession: the
// operator chooses the profession; Cancel writes nothing, OK without a line
// is refused.
TEST_F(SioReportRealEngineTest, ProfessionIsChosenWhenTheFileHasSeveral)
{
    // The dialog is accepted as it opens, with the split by profession off, so the figures are not
    // told apart by profession and the export has to ask whose they are.
    wxTEST_DIALOG(
        main->GetSideTreeDispatcher().Dispatch(TreeSioPupilsReport),
        test::ExpectAnswered<TFRapSio>([](TFRapSio& dialog) { return test::PressOkAnswered(dialog); }));
    auto* page =
        dynamic_cast<SioReportPage*>(main->GetNotebook()->GetPage(main->GetNotebook()->GetPageCount() - 1));
    ASSERT_TRUE(page);
    std::string text = SchoolFile("");
    // 22 is the length of the zawod element replaced. Profession 7 is only listed and gets no u3_1
    // table, so the second half of the test chooses 44.
    text.replace(text.find("<zawod idZawodu=\"44\"/>"), 22,
                 "<zawod idZawodu=\"7\"/><zawod idZawodu=\"44\"/>");
    const std::string path = Write("dwa.xml", text);
    // ExportTo is called directly and not through the menu, so that its result can be checked:
    // false when the operator cancels.
    wxTEST_DIALOG(EXPECT_FALSE(page->ExportTo(path)), test::ExpectAnswered<TFSioEksport>(
                                                          [](TFSioEksport& dialog)
                                                          {
                                                              EXPECT_EQ(dialog.GetList()->GetCount(), 2u);
                                                              // The lines follow the file's order, 7 before 44,
                                                              // and show names where GetAllProfessions gives
                                                              // numbers.
                                                              EXPECT_EQ(dialog.GetList()->GetString(0),
                                                                        "Technik elektryk");
                                                              EXPECT_EQ(dialog.GetAllProfessions(), "7,44");
                                                              return wxID_CANCEL;
                                                          }));
    EXPECT_EQ(Read(path), text);
    // The dialogs are listed in the order in which they open: the choice, then the box refusing OK
    // without a line, which comes while the choice is still open, and last the success.
    wxTEST_DIALOG(EXPECT_TRUE(page->ExportTo(path)),
                  test::ExpectAnswered<TFSioEksport>(
                      [](TFSioEksport& dialog)
                      {
                          EXPECT_EQ(test::PressOkAnswered(dialog), wxID_CANCEL);
                          dialog.GetList()->SetSelection(1);
                          EXPECT_EQ(test::PressOkAnswered(dialog), wxID_OK);
                          EXPECT_EQ(dialog.GetChosenProfession(), "44");
                          return wxID_OK;
                      }),
                  test::BoxStartingWith(L"Nie wybrano żadnej linii"),
                  test::BoxStartingWith("Dane zapisane poprawnie"));
    EXPECT_NE(Read(path).find("<wierszU3_1 kol1=\"1\" kol2=\"3\" kol3=\"2\"/>"), std::string::npos);
}

// The census date and the birth-date range by the month and the system
// option; the group's branch offers both reports too.
TEST_F(SioReportRealEngineTest, DateAndRangeFollowTheMonthAndTheOption)
{
    SideTreeDispatcher& tree = main->GetSideTreeDispatcher();
    EXPECT_TRUE(tree.IsAvailable(TreeGroupSioPupilsReport));
    EXPECT_TRUE(tree.IsAvailable(TreeGroupSioTeachersReport));
    // Month and option go in; the census date, the state and text of the range and a part of the
    // command come out. Months 4 and 5 give date 1, months 2, 9 and 11 date 0. Option 0 leaves the
    // range open to choice here, while 1 and 2 fix it, except that April with option 1 offers
    // ranges of years: for 2015 the first is 1984 to 1996, sent as 2.
    const struct
    {
        int month;
        long option;
        int date;
        bool enabled;
        const wchar_t* shown;
        const char* sent;
    } cases[] = {
        {5, 2, 1, false, L"Dla szkół dziennych dla młodzieży", "ZAKRES_DAT_URODZENIA=\"1\""},
        {11, 1, 0, false, L"Dla szkół policealnych i zaocznych", "ZAKRES_DAT_URODZENIA=\"0\""},
        {4, 1, 1, true, L"1984 - 1996", "ZAKRES_DAT_URODZENIA=\"2\""},
        {2, 0, 0, true, L"Dla szkół policealnych i zaocznych", "DATA=\"0\" ZAKRES_DAT_URODZENIA=\"0\""},
        {9, 0, 0, true, L"Dla szkół policealnych i zaocznych", "DATA=\"0\""},
    };
    for (const auto& c : cases)
    {
        TFRapSio dialog(main);
        // Month and year are passed in and not taken from the clock, so the cases hold on whatever
        // day the test runs.
        dialog.InitBirthDateRange(c.month, 2015, c.option);
        EXPECT_EQ(dialog.GetDateChoice()->GetSelection(), c.date) << c.month;
        EXPECT_EQ(dialog.GetRangeChoice()->IsEnabled(), c.enabled) << c.month;
        EXPECT_EQ(dialog.GetRangeChoice()->GetStringSelection(), wxString(c.shown)) << c.month;
        EXPECT_TRUE(dialog.BuildCommand().Contains(c.sent)) << dialog.BuildCommand();
    }
    // The second of April's ranges lies one year later than the first and is sent as 3, one more
    // than the first one's 2. The place in the list, here 1, is therefore not the number sent.
    TFRapSio april(main);
    april.InitBirthDateRange(4, 2015, 1);
    april.GetRangeChoice()->SetSelection(1);
    EXPECT_EQ(april.GetRangeChoice()->GetStringSelection(), "1985 - 1997");
    EXPECT_TRUE(april.BuildCommand().Contains("DATA=\"1\" ZAKRES_DAT_URODZENIA=\"3\""));
}
