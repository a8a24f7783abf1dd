// Pupils imported from files through the real engine: a UTF-8 file opened
// from the main window's menu, a windows-1250 and a CP852 file, and an .xls
// sheet made here; malformed lines are listed with their line numbers and
// the import goes on.
#include "BuildPaths.h"
#include "controls/wxImportListCtrl.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/ImportFiles.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "people/TFFirmaImport.h"
#include "people/TFNauczycielImport.h"
#include "people/TFNauczycielImport_mail.h"
#include "people/TFOsobaImport.h"
#include "shell/TMain.h"
#include "tests/engine/handlers/SheetFiles.h"
#include "tests/support/ImportResultRows.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PersonThroughCommand.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include "training/TFPracodawca.h"
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
class PersonImportTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        // Both settings are global to the program; they are kept here and put back by TearDown, so
        // the fixed values below do not leak into other tests.
        savedFormat = SessionDateFormat;
        savedBooking = BookingDate;
        SessionDateFormat = "dd-mm-yyyy";
        BookingDate = "01-09-2024";
        // Any existing group will do, so the one with the lowest id is taken.
        group = std::atol(Scalar("SELECT min(ID_KATEGORIA) FROM KATEGORIA").c_str());
        // The files to import are written next to the test's own database, where the import can
        // also leave its log.
        folder = wxFileName(databasePath).GetPath();
    }
    void TearDown() override
    {
        // An open store also tells that SetUp got as far as saving the settings. Without this
        // check a skipped test would overwrite them with empty strings.
        if (config.IsOpen())
        {
            SessionDateFormat = savedFormat;
            BookingDate = savedBooking;
            config.Close();
        }
        RealEngineTest::TearDown();
    }

    // Every pupil's data deleted as "Usuwanie danych uczniów" deletes it,
    // their persons with them.
    void DeletePupilsData()
    {
        wxString list;
        // The ids come back as one text such as "1,2,3". With no pupils there is nothing to join,
        // the list stays empty and no transaction is sent.
        for (const wxString& id : wxSplit(
                 wxString::FromUTF8(Scalar("SELECT group_concat(ID_KLIENT) FROM KLIENT WHERE TYP = 3")), ','))
            if (!id.empty())
                list += "<KLIENT ID_KLIENT=\"" + id + "\" />";
        if (!list.empty())
        {
            TEngineQuery remove;
            ASSERT_TRUE(remove.Execute("<TRANSAKCJA TYP=\"USUN_DANYCH_UCZNIOW\"><LISTA>" + list +
                                       "</LISTA></TRANSAKCJA>"));
        }
        // Counts persons of any kind, so the tests that call this start from an empty OSOBA.
        ASSERT_EQ(Scalar("SELECT count(*) FROM OSOBA"), "0");
    }

    wxString WriteFile(const char* name, const std::string& bytes)
    {
        const wxString path = folder + "/" + name;
        // Binary mode keeps the line ends and the code page bytes as given. The stream is a
        // temporary, so the file is closed and complete before its path is returned.
        std::ofstream(path.fn_str(), std::ios::binary) << bytes;
        return path;
    }

    // The results as "person|result|description" rows.
    static std::vector<wxString> Rows(const TFOsobaImport& dialog)
    {
        return ImportResultRows(*dialog.results);
    }

    // Runs the import of the file into the group; the closing message answered.
    template <typename Dialog> void Run(Dialog& dialog, const wxString& path)
    {
        // File and group have to be set before the import is started, which otherwise stops with a
        // message box. RunImport returns true even when single lines were refused; those appear in
        // the results only.
        dialog.SetFile(path);
        ASSERT_TRUE(dialog.SetGroup(group));
        wxTEST_DIALOG(EXPECT_TRUE(dialog.RunImport()), BoxStartingWith(L"Import danych z pliku zakończony"));
    }

    TempConfigStore config;
    wxString savedFormat, savedBooking, folder;
    long group = 0;
};
} // namespace

TEST_F(PersonImportTest, AUtf8FileFromTheMenuListsEveryLine)
{
    const wxString path = WriteFile("uczniowie.csv", "Nazwisko;Imię;PESEL\r\n"
                                                     "Kowalska;Zofia;44051401359\r\n"
                                                     "Nowak\r\n"
                                                     "   \r\n"
                                                     "\"O'Hara \"\"<b>\"\"\";Łucja & Jan;\r\n");
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    // Filled while the dialog is open, because its result list cannot be read once the dialog has
    // gone.
    std::vector<wxString> rows;
    wxCommandEvent menu(wxEVT_MENU, CmdImportPupils);
    wxTEST_DIALOG(main->ProcessWindowEvent(menu), ExpectAnswered<TFOsobaImport>(
                                                      [&](TFOsobaImport& dialog)
                                                      {
                                                          Run(dialog, path);
                                                          rows = Rows(dialog);
                                                          // The import has already run by now; Cancel merely
                                                          // closes the window and takes nothing back.
                                                          return wxID_CANCEL;
                                                      }));
    // Closed before the checks, so a failing ASSERT does not leave the main window open for the
    // next test.
    test::CloseTestMainWindow(main);

    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "Kowalska Zofia|OK|dodano ucznia");
    EXPECT_EQ(rows[1], wxString::FromUTF8("|BŁĄD|Linia 3: liczba pól (1) różni się od nagłówka (3)"));
    EXPECT_EQ(rows[2], wxString::FromUTF8("O'Hara \"<b>\" Łucja & Jan|OK|dodano ucznia"));
    // The doubled quotes have become single ones, and the apostrophe, ampersand and angle brackets
    // are stored as typed, not as entities.
    EXPECT_EQ(Scalar("SELECT NAZWISKO FROM OSOBA WHERE IMIE = 'Łucja & Jan'"), "O'Hara \"<b>\"");
    EXPECT_EQ(Scalar(("SELECT count(*) FROM KLIENT WHERE TYP = 3 AND ID_KATEGORIA = " + std::to_string(group))
                         .c_str()),
              "2");
    // The log is kept by the engine, one row a line.
    EXPECT_EQ(Scalar("SELECT count(*) FROM LOG_ZAPIS"), "3");
    // The lowest id belongs to the first line imported, and the column holds the result together
    // with its quotation marks.
    EXPECT_EQ(Scalar("SELECT S2 FROM LOG_ZAPIS ORDER BY ID_LOG_ZAPIS LIMIT 1"), "\"OK\"");
}

TEST_F(PersonImportTest, PolishCodePagesAreFoundAndConverted)
{
    // "Żółć;Źdźbło" in windows-1250 and in CP852.
    const std::string cp1250 = "NAZWISKO;IMIE\r\n\xAF\xF3\xB3\xE6;\x8F\x64\x9F\x62\xB3o\r\n";
    const std::string cp852 = "NAZWISKO;IMIE\r\n\xBD\xA2\x88\x86;\x8D\x64\xAB\x62\x88o\r\n";
    EXPECT_EQ(DetectTextEncoding(cp1250), TextEncoding::Windows1250);
    EXPECT_EQ(DetectTextEncoding(cp852), TextEncoding::Cp852);
    // UTF-8 has to be recognised from its byte sequences alone, as there is no byte order mark
    // here.
    EXPECT_EQ(DetectTextEncoding("NAZWISKO;IMIE\n\xC5\xBB\xC3\xB3\xC5\x82\xC4\x87;x"), TextEncoding::Utf8);

    for (const auto& [name, bytes] : {std::pair{"cp1250.txt", cp1250}, std::pair{"cp852.txt", cp852}})
    {
        SCOPED_TRACE(name);
        // Both files hold the same pupil, so the first one is removed before the second import;
        // the unfiltered SELECT below relies on there being a single person.
        ASSERT_NO_FATAL_FAILURE(DeletePupilsData());
        TFOsobaImport dialog(nullptr);
        Run(dialog, WriteFile(name, bytes));
        EXPECT_EQ(Rows(dialog), std::vector<wxString>{wxString::FromUTF8("Żółć Źdźbło|OK|dodano ucznia")});
        EXPECT_EQ(Scalar("SELECT NAZWISKO || ' ' || IMIE FROM OSOBA"), "Żółć Źdźbło");
    }
}

// The office suite's own files (tests/engine/files): its .xlsx and .xls
// with day cells, its 1904 workbook and its CSV with dotted days import
// every pupil with the birth day the sheet shows.
TEST_F(PersonImportTest, TheOfficeSuitesFilesImportWithTheirBirthDays)
{
    for (const char* name : {"uczniowie.xlsx", "uczniowie.xls", "uczniowie-1904.xlsx", "uczniowie-1904.xls",
                             "uczniowie-kropki.csv"})
    {
        ASSERT_NO_FATAL_FAILURE(DeletePupilsData());
        // A copy in the test's folder: the import writes its log beside the file.
        const wxString copy = folder + "/" + name;
        ASSERT_TRUE(wxCopyFile(
            wxString::FromUTF8(std::string(SZK_SOURCE_DIR) + "/tests/engine/files/" + name), copy));
        TFOsobaImport dialog(nullptr);
        Run(dialog, copy);
        // The same three rows in the same order are expected from each of the five files, whatever
        // their format.
        EXPECT_EQ(Rows(dialog),
                  (std::vector<wxString>{wxString::FromUTF8("Kowalski Jan|OK|dodano ucznia"),
                                         wxString::FromUTF8("Nowak Anna|OK|dodano ucznia"),
                                         wxString::FromUTF8("Łukasiewicz Józef|OK|dodano ucznia")}))
            << name;
        // The number and the birth day agree: in 05320612348 the month is 32, that is 12 plus the
        // 20 which PESEL adds for the years 2000 to 2099, giving 2005-12-06. Its leading zero must
        // survive the reading of the sheet.
        EXPECT_EQ(Scalar("SELECT PESEL || ' ' || DATA_URODZENIA FROM OSOBA WHERE IMIE = 'Jan'"),
                  "05320612348 2005-12-06")
            << name;
        // A workbook that counts its days from 1904 would show a date 1462 days off if its day
        // numbers were read with the usual 1900 base.
        EXPECT_EQ(Scalar("SELECT DATA_URODZENIA FROM OSOBA WHERE IMIE = 'Anna'"), "2009-01-21") << name;
    }
}

TEST_F(PersonImportTest, AnXlsSheetMadeHereWithABadRow)
{
    // The same interpreter that later runs the script is asked for the module, so the skip answers
    // for exactly the one that is used.
    if (std::system("/usr/bin/python3 -c 'import xlwt' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3-xlwt is not installed";
    const wxString path = folder + "/arkusz.xls";
    // The path of the sheet is passed as an argument and not pasted into the script. The cells are
    // written as text, which keeps the leading zero of 02070803628.
    const std::string script =
        "import sys, xlwt\n"
        "b = xlwt.Workbook(encoding='utf-8'); s = b.add_sheet('Uczniowie')\n"
        "rows = [['Nazwisko', 'Imię', 'PESEL'], ['Wiśniewska', 'Ola; Ela', '02070803628'],\n"
        "        ['Zły', 'Numer', '12345678901'], ['Lis', 'Jan \"Junior\"', '']]\n"
        "for r, row in enumerate(rows):\n"
        "    for c, v in enumerate(row): s.write(r, c, v)\n"
        "b.save(sys.argv[1])\n";
    const wxString scriptPath = WriteFile("arkusz.py", script);
    const std::string command =
        "/usr/bin/python3 '" + scriptPath.utf8_string() + "' '" + path.utf8_string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // Makes sure that the file is taken as a sheet; read as text it would be split at its
    // semicolons.
    ASSERT_TRUE(IsSpreadsheetFile(path));

    TFOsobaImport dialog(nullptr);
    Run(dialog, path);
    // "Ola; Ela" stays whole because a cell is already one value. 12345678901 fails the PESEL
    // checksum: its weighted sum 217 calls for a last digit 3, not 1. The blank PESEL of the last
    // row is accepted.
    EXPECT_EQ(Rows(dialog),
              (std::vector<wxString>{wxString::FromUTF8("Wiśniewska Ola; Ela|OK|dodano ucznia"),
                                     wxString::FromUTF8("Zły Numer|BŁĄD|Linia 3: niepoprawny numer PESEL"),
                                     wxString::FromUTF8("Lis Jan \"Junior\"|OK|dodano ucznia")}));
    // The refused row has left no person behind.
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA"), "2");
}

TEST_F(PersonImportTest, ASheetThisProgramWroteUnderAnXlsNameIsReadAsXlsx)
{
    // A workbook of this program that someone renamed .xls is read by its content.
    const wxString written = folder + "/lista.xlsx";
    const wxString path = folder + "/lista.xls";
    TEngineQuery write;
    // The engine writes a heading and two rows, the second without a surname. The angle brackets
    // in "Ewa <Maria>" must come back unchanged from the file.
    ASSERT_TRUE(write.ExecuteWrite(
        FormatCommand("<ARKUSZ_KALK TYP_AKCJI=\"ZAPISZ\" "
                      "PLIK=\"%s\"><COLS><COL><NAME>NAZWISKO</NAME></COL><COL><NAME>IMIE</NAME>"
                      "</COL></COLS><ROWS><ROW><TD>%s</TD><TD>%s</TD></ROW><ROW><TD></TD><TD>%s</TD></ROW></"
                      "ROWS></ARKUSZ_KALK>",
                      written, L"Żak", L"Ewa <Maria>", L"bez nazwiska")));
    // Only the name changes; the content stays that of an .xlsx workbook.
    ASSERT_TRUE(wxRenameFile(written, path));
    SheetRows rows;
    wxString error;
    // The reader is tried on its own before the dialog, so a file that cannot be read is told
    // apart from an import that goes wrong.
    ASSERT_TRUE(ReadSpreadsheetFile(path, rows, error)) << error;
    // The heading counts as row 0, so the first person is in rows[1].
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], (std::vector<wxString>{L"Żak", L"Ewa <Maria>"}));

    TFOsobaImport dialog(nullptr);
    Run(dialog, path);
    EXPECT_EQ(Rows(dialog), (std::vector<wxString>{
                                wxString::FromUTF8("Żak Ewa <Maria>|OK|dodano ucznia"),
                                wxString::FromUTF8("bez nazwiska|BŁĄD|Linia 3: brak nazwiska lub imienia")}));
}

TEST_F(PersonImportTest, ChecksStopBeforeAnythingIsSent)
{
    // Each call gets one step further than the last: no file, then no group, then a file with
    // nothing below its heading. The order of the calls therefore also fixes the order of the
    // checks.
    TFOsobaImport dialog(nullptr);
    wxTEST_DIALOG(EXPECT_FALSE(dialog.RunImport()), BoxStartingWith(L"Wybierz plik z danymi do importu"));
    dialog.SetFile(WriteFile("naglowek.txt", "NAZWISKO;IMIE\r\n"));
    wxTEST_DIALOG(EXPECT_FALSE(dialog.RunImport()), BoxStartingWith(L"Wybierz grupę"));
    ASSERT_TRUE(dialog.SetGroup(group));
    wxTEST_DIALOG(EXPECT_FALSE(dialog.RunImport()),
                  BoxStartingWith(L"Plik nie jest poprawny, zawiera tylko jedną linię (nagłówek)"));
    // The engine keeps a log row for each imported line, so an empty log shows that no line was
    // sent.
    EXPECT_EQ(Scalar("SELECT count(*) FROM LOG_ZAPIS"), "0");
}

TEST_F(PersonImportTest, TeachersFromTheMenuServeTheChosenGroup)
{
    const wxString path =
        WriteFile("nauczyciele.txt", "NAZWISKO;IMIE;PESEL\nKos;Anna;02070803628\nKos;Anna;02070803628\n");
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    std::vector<wxString> rows;
    wxCommandEvent menu(wxEVT_MENU, CmdImportTeacherPersonalData);
    wxTEST_DIALOG(main->ProcessWindowEvent(menu), ExpectAnswered<TFNauczycielImport>(
                                                      [&](TFNauczycielImport& dialog)
                                                      {
                                                          EXPECT_EQ(dialog.GetTitle(), "Import nauczycieli");
                                                          // The dialog shares its result list and group with
                                                          // the pupils' import, but teachers have no intake to
                                                          // choose, so that control stays hidden.
                                                          EXPECT_FALSE(dialog.intakeChoice->IsShown());
                                                          Run(dialog, path);
                                                          rows = Rows(dialog);
                                                          return wxID_CANCEL;
                                                      }));
    test::CloseTestMainWindow(main);
    EXPECT_EQ(rows,
              (std::vector<wxString>{
                  "Kos Anna|OK|dodano nauczyciela",
                  wxString::FromUTF8("Kos Anna|BŁĄD|Linia 3: nauczyciel o tym numerze PESEL już istnieje")}));
    EXPECT_EQ(Scalar("SELECT count(*) FROM NAUCZYCIEL"), "1");
}

TEST_F(PersonImportTest, HostileSheetsFromTheMenuAreRefusedWithTheLimitNamedAndNothingImported)
{
    using engine::test::SheetXml;
    using engine::test::Xlsx;
    // A hundred thousand opening tags and not one closing tag: the depth limit has to stop the
    // reading long before the end of the file.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<r>";
    // The box text is only the beginning of the expected message, so it may break off before the
    // message does.
    struct Case
    {
        const char* file;
        std::string bytes;
        const wchar_t* box;
    };
    // The second sheet has just two cells, but the last one at XFD1048576 spans 1048576 rows by
    // 16384 columns, some 17 thousand million places against a limit of ten million. The third
    // puts a row at 1048577, one past the last the format allows.
    const Case cases[] = {
        {"gleboki.xlsx", Xlsx(SheetXml("<row><c t=\"inlineStr\"><is>" + deep + "</is></c></row>")),
         L"Plik arkusza ma zbyt głęboko zagnieżdżone elementy XML (limit 64)"},
        {"rzadki.xlsx",
         Xlsx(SheetXml("<row><c t=\"inlineStr\"><is><t>NAZWISKO</t></is></c></row>"
                       "<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>")),
         L"Arkusz ma za dużo komórek (limit 10000000"},
        {"uciety.xlsx",
         Xlsx(SheetXml(
             "<row><c t=\"inlineStr\"><is><t>NAZWISKO</t></is></c></row><row r=\"1048577\"><c><v>1</v>"
             "</c></row>")),
         L"Arkusz ma wiersz poza granicą formatu pliku (1048576 wierszy)"},
    };
    // One main window serves all three files, and each pass opens a new import dialog from its
    // menu.
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        const wxString path = WriteFile(c.file, c.bytes);
        wxCommandEvent menu(wxEVT_MENU, CmdImportTeacherPersonalData);
        wxTEST_DIALOG(main->ProcessWindowEvent(menu), ExpectAnswered<TFNauczycielImport>(
                                                          [&](TFNauczycielImport& dialog)
                                                          {
                                                              dialog.SetFile(path);
                                                              EXPECT_TRUE(dialog.SetGroup(group));
                                                              // The inner expectation answers the message box that
                                                              // opens while the outer one is still answering the
                                                              // import dialog.
                                                              wxTEST_DIALOG(EXPECT_FALSE(dialog.RunImport()),
                                                                            BoxStartingWith(c.box));
                                                              // A refused sheet is refused as a whole: no row is
                                                              // listed, not even for the readable heading.
                                                              EXPECT_EQ(dialog.results->GetItemCount(), 0);
                                                              return wxID_CANCEL;
                                                          }));
    }
    test::CloseTestMainWindow(main);
    EXPECT_EQ(Scalar("SELECT count(*) FROM NAUCZYCIEL"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA"), "0");
}

TEST_F(PersonImportTest, TeachersWorkAddressesFromTheMenu)
{
    // The column is added when the test's database lacks it, before anything reads or writes a
    // work address. Its default lets rows already there satisfy NOT NULL.
    if (Scalar("SELECT count(*) FROM pragma_table_info('OSOBA') WHERE name = 'ZP_MAIL'") == "0")
        Sql("ALTER TABLE OSOBA ADD COLUMN ZP_MAIL TEXT NOT NULL DEFAULT ''");
    // The teacher as her record window saves her.
    ASSERT_GT(AddPersonThroughCommand("NAUCZYCIEL", "Kos", "Anna", "STATUS=\"1\"", "PESEL=\"02070803628\"",
                                      "<NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/>"),
              0);
    const wxString path =
        WriteFile("adresy.csv", "PESEL;E-mail\n02070803628;anna@szkola.pl\n44051401359;x@szkola.pl\n");
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    std::vector<wxString> rows;
    wxCommandEvent menu(wxEVT_MENU, CmdImportTeacherEmail);
    wxTEST_DIALOG(main->ProcessWindowEvent(menu),
                  ExpectAnswered<TFNauczycielImport_mail>(
                      [&](TFNauczycielImport_mail& dialog)
                      {
                          dialog.SetFile(path);
                          wxTEST_DIALOG(EXPECT_TRUE(dialog.Run()),
                                        BoxStartingWith(L"Import danych z pliku zakończony"));
                          // Takes the person and the description and leaves out the result column
                          // between them. A number that matches no teacher is itself shown in the
                          // person column.
                          for (long r = 0; r < dialog.results->GetItemCount(); ++r)
                              rows.push_back(dialog.results->GetCell(r, 1) + "|" +
                                             dialog.results->GetCell(r, 3));
                          return wxID_CANCEL;
                      }));
    test::CloseTestMainWindow(main);
    EXPECT_EQ(rows, (std::vector<wxString>{"Kos Anna|zapisano adres anna@szkola.pl",
                                           "44051401359|Linia 3: nie znaleziono nauczyciela"}));
    // She is the first person saved in this test, hence the id 1.
    EXPECT_EQ(Scalar("SELECT ZP_MAIL FROM OSOBA WHERE ID_OSOBA = 1"), "anna@szkola.pl");
}

TEST_F(PersonImportTest, EmployersFromTheMenuWithBadLinesAndMarkupInNames)
{
    // 1234563218 is a valid NIP: the weighted sum of its first nine digits is 118, which leaves 8
    // on division by 11. Ending in 9 it is wrong. The last line repeats the first firm's number
    // without the dashes.
    const wxString path = WriteFile("firmy.csv", "Nazwa;NIP;Miejscowość\n"
                                                 "Zakład <b> & \"Syn\";123-456-32-18;Radom\n"
                                                 "Krzywy NIP;1234563219;Radom\n"
                                                 "Bez miasta\n"
                                                 "Drugi z NIP;1234563218;Kielce\n");
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    std::vector<wxString> rows;
    wxCommandEvent menu(wxEVT_MENU, CmdImportEmployers);
    wxTEST_DIALOG(
        main->ProcessWindowEvent(menu),
        ExpectAnswered<TFFirmaImport>(
            [&](TFFirmaImport& dialog)
            {
                EXPECT_EQ(dialog.GetTitle(), "Import firm");
                // Tried before a path is entered, so the check for the missing file comes first.
                wxTEST_DIALOG(EXPECT_FALSE(dialog.Run()), BoxStartingWith(L"Wybierz plik z danymi"));
                dialog.pathField->SetValue(path);
                wxTEST_DIALOG(EXPECT_TRUE(dialog.Run()),
                              BoxStartingWith(L"Import danych z pliku zakończony"));
                for (long r = 0; r < dialog.results->GetItemCount(); ++r)
                    rows.push_back(dialog.results->GetCell(r, 0) + "|" + dialog.results->GetCell(r, 1) + "|" +
                                   dialog.results->GetCell(r, 2) + "|" + dialog.results->GetCell(r, 3));
                // With writes switched off nothing is sent and no row is added.
                WritesAllowed = false;
                wxTEST_DIALOG(dialog.ImportLine("Nazwa", "Jeszcze jedna"),
                              BoxStartingWith(L"Zapis do bazy danych nie jest możliwy"));
                WritesAllowed = true;
                EXPECT_EQ(dialog.results->GetItemCount(), 4);
                return wxID_CANCEL;
            }));
    test::CloseTestMainWindow(main);

    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], wxString::FromUTF8("1|Zakład <b> & \"Syn\"|OK|dodano firmę"));
    EXPECT_EQ(rows[1], "2|Krzywy NIP|" + wxString::FromUTF8("BŁĄD|niepoprawny numer NIP"));
    EXPECT_EQ(rows[2], wxString::FromUTF8("3||BŁĄD|liczba pól (1) różni się od nagłówka (3)"));
    // The numbers are compared without their dashes, so 123-456-32-18 and 1234563218 are the same
    // firm.
    EXPECT_EQ(rows[3], wxString::FromUTF8("4|Drugi z NIP|BŁĄD|firma o tym numerze NIP już istnieje"));
    // TYP 2 marks an employer. One row is expected, since the three lines after the first were
    // refused, and its name is stored with the markup characters as typed.
    EXPECT_EQ(Scalar("SELECT d.NAZWA1 || '|' || d.A_MIEJSCOWOSC || '|' || k.PODTYP FROM KLIENT k "
                     "JOIN DANE_FIRMA d ON d.ID_DANE_FIRMA = k.ID_DANE WHERE k.TYP = 2"),
              "Zakład <b> & \"Syn\"|Radom|1");
}

// A file headed with the employer window's own captions: every value lands in
// the field the window shows it in, and a column nothing takes is named.
TEST_F(PersonImportTest, EmployersFileHeadedWithTheWindowsCaptionsShowsEveryValue)
{
    // The file starts with a UTF-8 byte order mark. It must not stick to the first caption, or
    // "Skrót nazwy" would not be recognised and SKROT would stay empty.
    const wxString path =
        WriteFile("pracodawcy.csv", "\xEF\xBB\xBFSkrót nazwy;Nazwa;Nazwa krótka;Ulica;Kod pocztowy;"
                                    "Miejscowość/Poczta;Telefon;Tel.2;Adres e-mail;Województwo\r\n"
                                    "PIEK;Piekarnia Kłos;Kłos;Długa 1;80-001;Gdańsk;58 123 45 67;600 100 200;"
                                    "biuro@klos.pl;pomorskie\r\n");
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    std::vector<wxString> rows;
    wxCommandEvent menu(wxEVT_MENU, CmdImportEmployers);
    wxTEST_DIALOG(main->ProcessWindowEvent(menu),
                  ExpectAnswered<TFFirmaImport>(
                      [&](TFFirmaImport& dialog)
                      {
                          dialog.pathField->SetValue(path);
                          wxTEST_DIALOG(EXPECT_TRUE(dialog.Run()),
                                        BoxStartingWith(L"Import danych z pliku zakończony"));
                          rows = ImportResultRows(*dialog.results);
                          return wxID_CANCEL;
                      }));
    test::CloseTestMainWindow(main);
    ASSERT_EQ(rows.size(), 1u);
    // A column without a matching field does not fail the line: the firm is saved, and the column
    // is named in the description by its heading in capitals without Polish letters.
    EXPECT_EQ(rows[0], wxString::FromUTF8("Piekarnia Kłos|OK|dodano firmę; pominięto kolumny: WOJEWODZTWO"));

    const long client = std::atol(Scalar("SELECT ID_KLIENT FROM KLIENT WHERE TYP = 2").c_str());
    // The employer's own window is filled from the database but never shown, so the values are
    // checked where an operator would see them.
    TFPracodawca record(nullptr);
    ASSERT_TRUE(record.Load(client));
    // Finds the field by its window name inside this record only. A missing field gives a readable
    // marker, so the comparison fails with a clear text instead of a null pointer.
    const auto shown = [&](const char* field)
    {
        auto* text = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName(field, &record));
        return text ? text->GetValue() : wxString("(brak pola)");
    };
    EXPECT_EQ(shown("SKROT"), "PIEK");
    EXPECT_EQ(shown("NAZWA1"), wxString::FromUTF8("Piekarnia Kłos"));
    EXPECT_EQ(shown("NAZWA_KROTKA"), wxString::FromUTF8("Kłos"));
    EXPECT_EQ(shown("A_ULICA"), wxString::FromUTF8("Długa 1"));
    EXPECT_EQ(shown("A_MIEJSCOWOSC"), wxString::FromUTF8("Gdańsk"));
    EXPECT_EQ(shown("TELEFON1"), "58 123 45 67");
    EXPECT_EQ(shown("TELEFON2"), "600 100 200");
    EXPECT_EQ(shown("E_MAIL"), "biuro@klos.pl");
    // The postal code is checked in its column and not through the lambda above, which reads the
    // window's fields.
    EXPECT_EQ(Scalar("SELECT d.A_KOD FROM KLIENT k JOIN DANE_FIRMA d ON d.ID_DANE_FIRMA = k.ID_DANE "
                     "WHERE k.TYP = 2"),
              "80-001");
}
