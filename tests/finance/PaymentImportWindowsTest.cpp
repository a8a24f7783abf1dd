// The payment import through the real engine: a bank statement from the main
// window's "Plik/Import płatności", reviewed, payers picked, booked once; file
// lines found by PESEL or name, malformed files refused before anything is
// booked, and the log kept beside the file imported.
#include "controls/wxHtmlWin.h"
#include "controls/wxMoneyCtrl.h"
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CategoryLists.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/DllCom.h"
#include "core/SessionLoad.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "finance/import/PaymentImportRules.h"
#include "finance/import/TFPlatImpFormat.h"
#include "finance/import/TFPlatImpLstOs.h"
#include "finance/import/TFPlatImport.h"
#include "finance/import/TFPlatPrzegladPrzelewow.h"
#include "finance/payments/TFWplata.h"
#include "lists/MyTreeCtrl_1.h"
#include "lists/TFWybStudentPelny.h"
#include "lists/TFWybStudentPelnyPlat.h"
#include "lists/TPWybStudentPelny.h"
#include "lists/TPWyborGrupy.h"
#include "lists/TWyborGrupy.h"
#include "shell/TMain.h"
#include "tests/support/ImportResultRows.h"
#include "tests/support/ListHeaders.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include "tests/support/WholeTexts.h"
#include <fstream>
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/strconv.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Fixture for tests that need real database rows. Each test starts with an administrator session,
// loaded dictionaries, an open configuration store, school year 2026 and one group, 1A. Pupils are
// created through engine commands and paid amounts read back by SQL, so the checks look at what
// was stored and not only at what the windows say.
class PaymentImportWindowsTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A fatal failure or skip in the base SetUp only leaves that function, so it has to be
        // tested here; otherwise the steps below would run without a usable engine.
        if (IsSkipped() || HasFatalFailure())
            return;
        // SchoolYear outlives the fixture, so its value is kept before it is overwritten and put
        // back in TearDown; without that the year 2026 would leak into later tests.
        savedYear = SchoolYear;
        ASSERT_TRUE(LoadOperatorSession(AdminUser(), 0));
        ASSERT_TRUE(LoadDictionaries());
        config.Open();
        SchoolYear = "2026";
        folder = wxFileName(databasePath).GetPath();
        // The engine hands back the id of the new group in groupId. Pupil() stores it as the
        // category of each pupil, and the group picker test looks for the same id.
        ASSERT_TRUE(TEngineQuery().SetId(
            "<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\" ></GRUPA>", groupId));
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped at a failed assertion, possibly before the store
        // was opened, hence the check before closing.
        if (config.IsOpen())
            config.Close();
        SchoolYear = savedYear;
        RealEngineTest::TearDown();
    }

    // A pupil as the new-pupil dialog saves one; with a schedule of three
    // instalments of 33,33 for the current school year when asked.
    long Pupil(const wxString& surname, const wxString& name, const wxString& pesel, bool schedule = true)
    {
        // Stays 0 if the insert fails. The checks here are EXPECT and not ASSERT because ASSERT
        // can't be used in a function that returns a value.
        long id = 0;
        // Person and client go in as one transaction. Client TYP 3 is one of the types the payer
        // search asks for (3, 6, 9, 12, 13, 14), so the imports can find these pupils.
        EXPECT_TRUE(TEngineQuery().SetId(
            FormatCommand(
                "<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"%s\" IMIE=\"%s\" PESEL=\"%s\"/>"
                "<KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                surname, name, pesel, groupId),
            id));
        // The UWAGA year has to agree with the SchoolYear set in SetUp. The three amounts add up
        // to 99,99, which the first transfer of the statement test pays in full. With schedule set
        // to false the pupil has nothing to book against, and the import reports that.
        if (schedule)
            EXPECT_TRUE(TEngineQuery().ExecuteWrite(FormatCommand(
                "<TRANSAKCJA TYP=\"TERMINARZ_WPLAT\"><KLIENT_DODAJ_RACHUNEK ID_KLIENT=\"%ld\"/>"
                "<STAN_NOWY KONTO=\"200\" UWAGA=\"2026\"/><OPERACJA DATA=\"01-09-2026\" OPIS=\"T\"/>"
                "<TERMINARZ_NOWY TYP=\"1\" DATA=\"01-10-2026\" KWOTA=\"33,33\"/>"
                "<TERMINARZ_NOWY TYP=\"1\" DATA=\"01-11-2026\" KWOTA=\"33,33\"/>"
                "<TERMINARZ_NOWY TYP=\"1\" DATA=\"01-12-2026\" KWOTA=\"33,33\"/></TRANSAKCJA>",
                id)));
        return id;
    }

    // The bytes in the code page, lines ended by eol.
    wxString File(const char* name, const std::vector<wxString>& lines, const char* codePage = "CP1250",
                  const char* eol = "\r\n")
    {
        std::string bytes;
        for (const wxString& line : lines)
        {
            const wxCharBuffer encoded = line.mb_str(wxCSConv(codePage));
            // The line end is added after the last line too, and it isn't converted: it goes into
            // the file exactly as passed.
            bytes += std::string(encoded.data(), encoded.length()) + eol;
        }
        const wxString path = folder + "/" + name;
        // Binary mode keeps the chosen line end. In text mode Windows would turn "\n" into "\r\n",
        // and the tests with LF or CR alone would no longer test what they say.
        std::ofstream(path.fn_str(), std::ios::binary) << bytes;
        return path;
    }

    // The amounts paid on the pupil's instalments as one comma-separated string, in hundredths.
    // For example "3333,200,0" means 33,33 on the first instalment, 2,00 on the second and nothing
    // on the third.
    std::string Paid(long client)
    {
        return Scalar(
            wxString::Format("SELECT group_concat(t.ZAPLACONO, ',') FROM TERMINARZ t JOIN STAN s ON "
                             "s.ID_STAN = t.ID_STAN JOIN RACHUNEK r ON r.RACHUNEK = s.RACHUNEK JOIN "
                             "KLIENT k ON k.ID_RACHUNEK = r.ID_RACHUNEK WHERE k.ID_KLIENT = %ld",
                             client)
                .utf8_str());
    }

    // The transfer's payer picked by a click on the learner's link.
    // The chooser of a transfer, opened on the surname found in it.
    static ExpectAnswered<TFWybStudentPelnyPlat> PickPayer(long id, const wxString& title,
                                                           const wxString& found = wxEmptyString)
    {
        // The lambda copies its arguments because it runs when the chooser opens, after PickPayer
        // has returned and its reference parameters may be gone.
        return ExpectAnswered<TFWybStudentPelnyPlat>(
            [id, title, found](TFWybStudentPelnyPlat& chooser)
            {
                EXPECT_EQ(chooser.textField->GetValue(), title);
                EXPECT_EQ(chooser.GetPanel()->surnameField->GetValue(), found);
                // An id of 0 closes the chooser without a choice; the title and surname are
                // checked before that in either case.
                if (id == 0)
                    return int(wxID_CANCEL);
                // The click is simulated by passing the link text straight to the result view, so
                // it must keep the form the view's handler parses, with the client's id at the
                // end.
                chooser.GetPanel()->resultView->OnLinkClicked(
                    wxHtmlLinkInfo(wxString::Format("DANE_STUDENTA?ID_KLIENT=%ld", id)));
                return int(wxID_OK);
            });
    }

    static std::vector<wxString> Rows(const TFPlatImport& window)
    {
        // Each row becomes one string with its cells joined by "|": the payer or the file line,
        // then OK or BŁĄD, then the message.
        return ImportResultRows(*window.results);
    }

    TempConfigStore config;
    wxString savedYear, folder;
    long groupId = 0;
};

// A small MT940 statement with two credits and one debit. The balances agree: 1000,00 + 99,99 -
// 5,00 + 33,33 = 1128,32. In the first :86: line the subfields carry the title (~20), the sender
// (~27) and the address (~29), while the others are plain text.
const char* const kStatementLines[] = {
    ":20:REF1",
    ":25:/PL61109010140000071219812874",
    ":28C:00012/001",
    ":60F:C261001PLN1000,00",
    ":61:2610021002CN99,99NTRFNONREF//BR1",
    ":86:020~20Czesne Jan Nowak~27Anna Nowak~29Łódź",
    ":61:261002DN5,00NTRFNONREF",
    ":86:Opłata",
    ":61:261003C33,33NTRFREF2",
    ":86:Wpłata Lis <& ]]>",
    ":62F:C261003PLN1128,32",
};

// Runs the same statement twice in one import window. The first run books both credits; the second
// restores just one of the struck-out transfers and expects it to be refused. The stored
// instalments, the proposed cash payment and the log are then compared with the two runs.
TEST_F(PaymentImportWindowsTest, AStatementFromTheMenuIsReviewedBookedAndNeverBookedTwice)
{
    const long nowak = Pupil("Nowak", "Jan", "");
    const long lis = Pupil("Lis", "Ola", "");
    std::vector<wxString> lines(std::begin(kStatementLines), std::end(kStatementLines));
    // Lis's transfer names her by her account number alone.
    const wxString lisNumber = wxString::FromUTF8(
        Scalar(wxString::Format("SELECT r.RACHUNEK FROM RACHUNEK r JOIN KLIENT k ON k.ID_RACHUNEK = "
                                "r.ID_RACHUNEK WHERE k.ID_KLIENT = %ld",
                                lis)
                   .utf8_str())
            .c_str());
    // Fatal, because the number goes into the title below and the rest of the test depends on Lis
    // being found by it.
    ASSERT_EQ(lisNumber.length(), 8u);
    // The characters after the number are special in XML, and "]]>" would end a CDATA section. The
    // review list and the chooser must still show the title unchanged.
    const wxString lisTitle = L"Wpłata " + lisNumber + L" <& ]]>";
    // The replacement is tried on each line, but only the last :86: line contains the text, so the
    // others stay as they are.
    for (wxString& line : lines)
        line.Replace(L":86:Wpłata Lis <& ]]>", ":86:" + lisTitle);
    // A header flag has no effect on a statement: its first line is read too.
    const wxString path = File("wyciag.sta", lines, "CP852", "\n");

    auto* main = new TMain(nullptr, wxID_ANY);
    main->BuildCommandBars();
    main->Show();
    // Filled inside the dialog's lambda and compared after it, since the import window is
    // reachable only while that lambda runs.
    std::vector<wxString> first, second;
    wxTEST_DIALOG(
        PickMenuCommand(*main, CmdImportPayments),
        ExpectAnswered<TFPlatImport>(
            [&](TFPlatImport& window)
            {
                EXPECT_EQ(window.GetTitle(), L"Import płatności");
                // "Zmień format" is as wide as its caption, the three buttons at least 90.
                EXPECT_EQ(CutTexts(&window), std::vector<std::string>{});
                window.SetFile(path);
                window.SetFormat(int(PaymentFileFormat::BankStatement));
                window.SetHeaderLine(true);
                EXPECT_EQ(window.formatLabel->GetLabel(), L"Wyciąg bankowy MT940");
                // The answers are used up in the order the dialogs open: the review, one payer
                // chooser for each transfer kept, then the closing message. A different number or
                // order of dialogs fails the test.
                wxTEST_DIALOG(
                    EXPECT_TRUE(window.Run()),
                    ExpectAnswered<TFPlatPrzegladPrzelewow>(
                        [&](TFPlatPrzegladPrzelewow& review)
                        {
                            // The statement has three entries, but the 5,00 debit isn't offered
                            // for import.
                            EXPECT_EQ(review.list->GetItemCount(), 2);
                            EXPECT_EQ(ListHeaders(review.list),
                                      (std::vector<wxString>{L"Data księgowania", "Kwota", L"Tytuł operacji",
                                                             "Nadawca", "Adres nadawcy"}));
                            // Cell numbers run one ahead of the header list above: the amount is
                            // the second header but cell 2, and the title is the third header but
                            // cell 3.
                            EXPECT_EQ(review.list->GetCellText(0, 2), "99,99");
                            EXPECT_EQ(review.list->GetCellText(1, 3), lisTitle);
                            // No row is selected yet, so skipping only brings up a message and
                            // leaves both transfers in.
                            wxTEST_DIALOG(review.SkipTransfer(), BoxStartingWith(L"Żadna linie"));
                            review.list->SelectRow(1);
                            review.SkipTransfer();
                            // Works on the row still selected from the skip. It cancels that skip,
                            // which is why a chooser for Lis is expected below as well.
                            review.RestoreTransfer();
                            return int(wxID_OK);
                        }),
                    PickPayer(nowak, "Czesne Jan Nowak", "Nowak"), PickPayer(lis, lisTitle, "Lis"),
                    BoxStartingWith(L"Import płatności z pliku zakończony"));
                // Has to be read before the second run, because each run replaces the rows of the
                // result list.
                first = Rows(window);
                // The same statement again: both transfers come struck out.
                wxTEST_DIALOG(EXPECT_TRUE(window.Run()),
                              ExpectAnswered<TFPlatPrzegladPrzelewow>(
                                  [](TFPlatPrzegladPrzelewow& review)
                                  {
                                      EXPECT_EQ(review.list->GetItemCount(), 2);
                                      review.list->SelectRow(0);
                                      // Only Nowak's transfer is brought back. Lis's stays struck
                                      // out, so it opens no chooser, gives no result row and adds
                                      // no log record.
                                      review.RestoreTransfer();
                                      return int(wxID_OK);
                                  }),
                              PickPayer(nowak, "Czesne Jan Nowak", "Nowak"),
                              BoxStartingWith(L"Import płatności z pliku zakończony"));
                second = Rows(window);
                return int(wxID_CANCEL);
            }));
    // The pupil's next cash payment proposes what is left of the three
    // instalments due: 99,99 less the 33,33 imported.
    main->ShowPupil(lis);
    wxString proposed;
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilCashPayment)),
                  ExpectAnswered<TFWplata>(
                      [&](TFWplata& payment)
                      {
                          proposed = payment.GetAmountField()->GetValue();
                          return int(wxID_CANCEL);
                      }));
    CloseTestMainWindow(main);
    EXPECT_EQ(proposed, "66,66");
    EXPECT_EQ(first, (std::vector<wxString>{L"Nowak Jan|OK|zaksięgowano wpłatę 99,99 zł z dnia 02-10-2026",
                                            L"Lis Ola|OK|zaksięgowano wpłatę 33,33 zł z dnia 03-10-2026"}));
    EXPECT_EQ(second, std::vector<wxString>{L"Nowak Jan|BŁĄD|przelew został już zaimportowany"});
    // One transfer of 99,99 is spread over the three instalments of 33,33, while Lis's 33,33 fills
    // just her first.
    EXPECT_EQ(Paid(nowak), "3333,3333,3333");
    EXPECT_EQ(Paid(lis), "3333,0,0");
    // One log record per transfer and run, beside the statement.
    EXPECT_EQ(Scalar(wxString::Format("SELECT count(*) || ' ' || min(S2) FROM LOG_ZAPIS WHERE PLIK = '%s'",
                                      folder + "/wyciag.log")
                         .utf8_str()),
              "3 \"BŁĄD\"");
}

// Takes one import window through a series of files. The format and header flag carry over from
// step to step, as do the payments booked for Kos, so the order of the steps matters and each
// expected amount builds on the one before.
TEST_F(PaymentImportWindowsTest, FileLinesFindTheirPayersAndAMalformedFileBooksNothing)
{
    const long kos = Pupil("Kos", "Anna", "02070803628");
    // Found by her PESEL but without a schedule, so her line ends in an error without opening a
    // chooser.
    Pupil("Wrona", "Ewa", "02070803642", false);
    Pupil(L"Żak", "Piotr", "");
    Pupil(L"Żak", "Piotr", "");
    TFPlatImport window(nullptr);
    // A row of 46 underscores stands in the label until a group is chosen; the candidates window
    // further down shows the same.
    EXPECT_EQ(window.groupLabel->GetLabel(), wxString(46, '_'));

    // The format dialog opens on the first layout; "Anuluj" keeps the choice.
    window.SetFormat(1);
    // Button 4 opens the format dialog. Sending its event to the window runs the same handler as a
    // click, without showing the window.
    wxCommandEvent change(wxEVT_BUTTON, 4);
    wxTEST_DIALOG(window.ProcessWindowEvent(change), ExpectAnswered<TFPlatImpFormat>(
                                                         [](TFPlatImpFormat& dialog)
                                                         {
                                                             EXPECT_EQ(dialog.GetFormat(), 0);
                                                             EXPECT_FALSE(dialog.HasHeaderLine());
                                                             dialog.formats->SetSelection(3);
                                                             return int(wxID_CANCEL);
                                                         }));
    EXPECT_EQ(window.GetFormat(), 1);
    wxTEST_DIALOG(window.ProcessWindowEvent(change), ExpectAnswered<TFPlatImpFormat>(
                                                         [](TFPlatImpFormat& dialog)
                                                         {
                                                             // The dialog opened on layout 0 again, so layout 1
                                                             // has to be selected anew or "OK" would change the
                                                             // format to 0.
                                                             dialog.formats->SetSelection(1);
                                                             dialog.headerBox->SetValue(true);
                                                             return int(wxID_OK);
                                                         }));
    EXPECT_TRUE(window.HasHeaderLine());

    wxTEST_DIALOG(EXPECT_FALSE(window.Run()), BoxStartingWith(L"Wybierz plik z danymi do importu"));
    // While writes are off nothing starts: no check, no search, no log.
    window.SetFile(File("wylaczone.csv", {"PESEL;Opis;Data;Kwota", "02070803628;czesne;05-10-2026;33,33"}));
    WritesAllowed = false;
    wxTEST_DIALOG(EXPECT_FALSE(window.Run()), BoxStartingWith(L"Zapis do bazy danych nie jest możliwy"));
    // Switched back before the next step, since the flag is global and the remaining imports need
    // to write.
    WritesAllowed = true;
    EXPECT_EQ(window.results->GetItemCount(), 0);
    // With the header flag on, the only line is taken as the header and nothing is left to import.
    window.SetFile(File("naglowek.csv", {"PESEL;Opis;Data;Kwota"}));
    wxTEST_DIALOG(EXPECT_FALSE(window.Run()), BoxStartingWith("Plik jest pusty"));

    // One malformed line stops the run before any line is booked.
    window.SetFile(File("zle.csv", {"PESEL;Opis;Data;Kwota", "02070803628;czesne;05-10-2026;33,33",
                                    "02070803628;czesne;05-10-2026;12.345,67"}));
    wxTEST_DIALOG(EXPECT_FALSE(window.Run()), BoxStartingWith(L"Import płatności z pliku został przerwany"));
    EXPECT_EQ(Rows(window), std::vector<wxString>{
                                L"02070803628;czesne;05-10-2026;12.345,67|BŁĄD|Linia 3: niepoprawna kwota "
                                "\"12.345,67\""});
    EXPECT_EQ(Paid(kos), "0,0,0");

    // A path typed by hand: the log follows it. CR alone ends the lines.
    const wxString path = File("wplaty.csv",
                               {"PESEL;Opis;Data;Kwota", "\"0207 0803 628\";czesne;05-10-2026;33,33",
                                "99999999999;x;05-10-2026;1", "02070803642;x;05-10-2026;1"},
                               "CP1250", "\r");
    window.pathField->SetValue(path);
    // One chooser is expected for three lines. The quoted PESEL with spaces still matches Kos, the
    // unknown PESEL opens the chooser, and Wrona is found but has no schedule.
    wxTEST_DIALOG(EXPECT_TRUE(window.Run()),
                  ExpectAnswered<TFWybStudentPelny>([](TFWybStudentPelny&) { return int(wxID_CANCEL); }),
                  BoxStartingWith(L"Import płatności z pliku zakończony"));
    EXPECT_EQ(window.GetLogPath(), folder + "/wplaty.log");
    EXPECT_EQ(Rows(window), (std::vector<wxString>{
                                L"Kos Anna|OK|zaksięgowano wpłatę 33,33 zł z dnia 05-10-2026",
                                L"99999999999;x;05-10-2026;1|BŁĄD|Linia pominięta",
                                L"02070803642;x;05-10-2026;1|BŁĄD|Terminarz wpłat nie jest określony",
                            }));
    EXPECT_EQ(Paid(kos), "3333,0,0");

    // The same file again: its booked line is recognised and booked no more.
    wxTEST_DIALOG(
        EXPECT_TRUE(window.Run()),
        ExpectAnswered<TFWybStudentPelny>([](TFWybStudentPelny&) { return int(wxID_CANCEL); }),
        BoxStartingWith(L"Import płatności z pliku zakończony\nZaksięgowano: 0, błędy: 2, pominięto: 1"));
    // A line booked earlier counts as an error, not as skipped. With Wrona's line that makes two
    // errors, and the cancelled chooser is the one skipped line.
    EXPECT_EQ(Rows(window).front(), L"Kos Anna|BŁĄD|wiersz pliku został już zaimportowany");
    EXPECT_EQ(Paid(kos), "3333,0,0");
    // Equal lines of one file are payments of their own, once each.
    const wxString twice = File("dwa.csv", {"PESEL;Opis;Data;Kwota", "02070803628;czesne;06-10-2026;1",
                                            "02070803628;czesne;06-10-2026;1"});
    window.SetFile(twice);
    wxTEST_DIALOG(EXPECT_TRUE(window.Run()), BoxStartingWith(L"Import płatności z pliku zakończony"));
    // The first instalment is already full, so the two payments of 1,00 both land on the second:
    // 200 in hundredths.
    EXPECT_EQ(Paid(kos), "3333,200,0");
    // Both equal lines are recognised on the second run, so neither is booked a third time.
    wxTEST_DIALOG(EXPECT_TRUE(window.Run()),
                  BoxStartingWith(L"Import płatności z pliku zakończony\nZaksięgowano: 0, błędy: 2"));
    EXPECT_EQ(Paid(kos), "3333,200,0");

    // Two learners of one name: the candidates window; "Anuluj" skips the line
    // even with a row selected. A one-line file without a header is imported.
    window.SetFormat(int(PaymentFileFormat::NamePairs));
    // Without this the single line of the file would be taken for a header and the file refused as
    // empty, as with naglowek.csv above. The layout puts the first name before the surname, and
    // the lower case letters still match.
    window.SetHeaderLine(false);
    window.SetFile(File("zak.csv", {L"piotr;żak;05-10-2026;10"}));
    wxTEST_DIALOG(EXPECT_TRUE(window.Run()),
                  ExpectAnswered<TFPlatImpLstOs>(
                      [](TFPlatImpLstOs& candidates)
                      {
                          EXPECT_EQ(candidates.candidates->GetItemCount(), 2);
                          EXPECT_EQ(candidates.surnameValue->GetLabel(), L"piotr;żak;05-10-2026;10");
                          EXPECT_EQ(candidates.groupValue->GetLabel(), wxString(46, '_'));
                          wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                          // "OK" without a selected row shows a message instead of accepting the
                          // window.
                          wxTEST_DIALOG(candidates.ProcessWindowEvent(ok),
                                        BoxStartingWith(L"Osoba nie została wybrana"));
                          candidates.candidates->SelectRow(0);
                          return int(wxID_CANCEL);
                      }),
                  BoxStartingWith(L"Import płatności z pliku zakończony"));
    EXPECT_EQ(Rows(window), std::vector<wxString>{L"piotr;żak;05-10-2026;10|BŁĄD|Linia pominięta"});

    // "Grupa" offers the school's tree; the chosen group's path is shown.
    // (The group was added by a command: its dialog would mark the tree.)
    GroupList.MarkOutOfDate();
    wxCommandEvent chooseGroup(wxEVT_BUTTON, 3);
    wxTEST_DIALOG(window.ProcessWindowEvent(chooseGroup),
                  ExpectAnswered<TWyborGrupy>(
                      [&](TWyborGrupy& picker)
                      {
                          EXPECT_GT(picker.GetPanel()->GetTreeCtrl()->GetCount(), 1u);
                          EXPECT_TRUE(picker.SelectGroup(groupId));
                          // Outside a real modal loop its EndModal only complains.
                          wxAssertHandler_t handler = wxSetAssertHandler(nullptr);
                          // A null handler silences wxWidgets assertions for this one click; the
                          // previous handler is put back right after it, so later failures are
                          // still reported.
                          wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                          picker.ProcessWindowEvent(ok);
                          wxSetAssertHandler(handler);
                          // The answer depends on the picker's own selection, so if "OK" had lost
                          // the group the window would get a cancel and the checks below would
                          // fail.
                          return picker.GetSelectedId() == groupId ? int(wxID_OK) : int(wxID_CANCEL);
                      }));
    EXPECT_EQ(window.GetGroupId(), groupId);
    EXPECT_TRUE(window.groupLabel->GetLabel().EndsWith("1A")) << window.groupLabel->GetLabel();
    delete GroupPickerInstance();
}

// Each two neighbouring words of the title are tried in both orders, from left to right, and the
// sender's name comes last. "2A" yields no pair, so "klasa" is paired only with "Anna".
TEST(PaymentImportRulesTest, NamesOfATransferTitleBeforeItsSender)
{
    std::vector<wxString> pairs;
    for (const PayerCriteria& c : TransferNamePairs(L"Czesne Kowalska Anna klasa 2A", "Kowalska Ewa"))
        pairs.push_back(c.surname + " " + c.firstName);
    EXPECT_EQ(pairs,
              (std::vector<wxString>{"Czesne Kowalska", "Kowalska Czesne", "Kowalska Anna", "Anna Kowalska",
                                     "Anna klasa", "klasa Anna", "Kowalska Ewa", "Ewa Kowalska"}));
}

TEST(PaymentImportRulesTest, CriteriaOfEachLayoutAndTheLogPath)
{
    // Layout 0 takes the first two words before "#" and cuts "Jan-Paweł" to JAN; a single word
    // gives no search. Layouts 1 and 2 search by PESEL, cleared of quotes and spaces, and an empty
    // one still gives a command. Layout 3 reads the first name and then the surname, with markup
    // characters escaped. Layout 4 gives no search.
    struct Case
    {
        int format;
        const wchar_t* line;
        const wchar_t* search; // what the search holds, empty: none
    } cases[] = {
        {0, L"Żółć Jan-Paweł opłata#10#05-10-2026", L"<_NAZWISKO WARTOSC=\"ŻÓŁĆ\"/><_IMIE WARTOSC=\"JAN\"/>"},
        {0, L"Kowalski#10#05-10-2026", L""},
        {0, L"", L""},
        {1, L"\" 8001 0100 018\";x;05-10-2026;1", L"<_PESEL WARTOSC=\"80010100018\"/>"},
        {2, L";05-10-2026;1", L"<_PESEL WARTOSC=\"\"/>"},
        {3, L"ola;łoś;05-10-2026;1", L"<_NAZWISKO WARTOSC=\"ŁOŚ\"/><_IMIE WARTOSC=\"OLA\"/>"},
        {3, L"Ola <&>;Lis\";05-10-2026;1",
         L"<_NAZWISKO WARTOSC=\"LIS&quot;\"/><_IMIE WARTOSC=\"OLA &lt;&amp;&gt;\"/>"},
        {4, L"x", L""},
    };
    for (const Case& c : cases)
    {
        PayerCriteria criteria;
        const wxString search = PayerSearchCommand(c.format, c.line, 7, criteria);
        if (wxString(c.search).empty())
            EXPECT_TRUE(search.empty()) << search;
        else
        {
            EXPECT_TRUE(search.Contains(c.search)) << search;
            // The group passed in, 7, and the client types must be in the command whatever the
            // layout, so they are checked here and not in the table.
            EXPECT_TRUE(search.Contains("<ID_KATEGORIA WARTOSC=\"7\"/>"));
            EXPECT_TRUE(
                search.Contains("<TYPY><TYP WARTOSC=\"3\"/><TYP WARTOSC=\"6\"/><TYP WARTOSC=\"9\"/>"
                                "<TYP WARTOSC=\"12\"/><TYP WARTOSC=\"13\"/><TYP WARTOSC=\"14\"/></TYPY>"
                                "<RODZAJ_LISTY WARTOSC=\"3\"/>"));
        }
    }
    // Unlike the search command, the criteria shown to the user keep their letter case. The
    // description is the whole text before the first "#", with the full "Jan-Paweł".
    const PayerCriteria shown = ShownCriteria("Nowak Jan-Paweł x#10#05-10-2026");
    EXPECT_EQ(shown.surname + "|" + shown.firstName + "|" + shown.description,
              L"Nowak|Jan|Nowak Jan-Paweł x");
    // An extension is replaced by .log; a path without one gets it appended.
    EXPECT_EQ(ImportLogPath("/dane/wplaty.csv"), "/dane/wplaty.log");
    EXPECT_EQ(ImportLogPath("/dane/wplaty"), "/dane/wplaty.log");
}
} // namespace
