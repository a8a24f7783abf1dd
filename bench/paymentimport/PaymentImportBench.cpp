// The payment import of 1,000 pupils: a file of 1,000 lines (PESEL;Opis;
// Data;Kwota) run through the import window, and a statement of 1,000
// transfers decoded, reviewed and booked with a scripted payer pick for each;
// each timed next to the engine commands the window sends, run alone in the
// same run as texts made before their timing.
//
//   bench_paymentimport [RUNS]
//
// Works on a fresh database in the temp folder; needs a display.
#include "bench/support/GuiBenchSupport.h"
#include "controls/wxHtmlWin.h"
#include "core/AccountState.h"
#include "core/EngineExecute.h"
#include "core/Reconnect.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TSessionOperator.h"
#include "core/XmlTextHelpers.h"
#include "finance/import/PaymentImportRules.h"
#include "finance/import/TFPlatImport.h"
#include "finance/import/TFPlatPrzegladPrzelewow.h"
#include "lists/TFWybStudentPelnyPlat.h"
#include "lists/TPWybStudentPelny.h"
#include <fstream>
#include <functional>
#include <wx/checkbox.h>
#include <wx/html/htmlcell.h>

namespace
{
using PaymentBenchClock = std::chrono::steady_clock;
// Sets the number of pupils, of file lines after the heading and of transfers in a statement
// alike, so pupil, line and transfer can be paired by index. PaymentBenchPesel has four digits for
// the serial, so the value must not go above 10000.
constexpr int kPaymentBenchPupils = 1000;

// Returns the process exit code 2, so PaymentBenchMain can report and leave in one statement.
// PaymentBenchLine returns bool and compares the result with 0, which turns the same call into
// false.
int PaymentBenchFailed(const char* what)
{
    std::fprintf(stderr, "failed: %s: %s\n", what, szk::LastEngineMessage.utf8_str().data());
    return 2;
}

double PaymentBenchMs(PaymentBenchClock::time_point a, PaymentBenchClock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// A valid PESEL of the serial number.
wxString PaymentBenchPesel(int serial)
{
    // Six fixed digits and a four-digit serial make the ten digits that the check digit is
    // computed from.
    const wxString head = wxString::Format("020708%04d", serial);
    const int weights[] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += (head[i].GetValue() - '0') * weights[i];
    // The check digit brings the weighted sum up to a multiple of 10. Serial 0 gives 0207080000
    // with the sum 6 + 63 + 24 = 93, so the digit is 10 - 3 = 7. The outer remainder turns 10 into
    // 0 when the sum already ends in 0.
    return head + wxString::Format("%d", (10 - sum % 10) % 10);
}

// Sends the command from a copy, so the caller's text stays as it was, and takes the new record's
// id from the answer. A failed command leaves the id at 0, which the pupil loop takes as failure.
long PaymentBenchNewId(const wxString& command)
{
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    wxString sent = command;
    long id = 0;
    if (szk::MainEngineAdapter->Execute(sent, answer, text, false, false))
        szk::ReadAnswerId(answer.get(), id);
    return id;
}

// A statement of one credit of 33,33 for each pupil, numbered apart.
std::vector<wxString> PaymentBenchStatement(int number)
{
    std::vector<wxString> lines = {":20:BENCH", ":25:/PL61109010140000071219812874",
                                   wxString::Format(":28C:%05d/001", number), ":60F:C261001PLN0,00"};
    for (int i = 0; i < kPaymentBenchPupils; ++i)
    {
        // Amount and date are the same for each credit; the index in the reference, the title and
        // the payer's name is what tells the transfers of one statement apart.
        lines.push_back(wxString::Format(":61:261002C33,33NTRFREF%d", i));
        lines.push_back(wxString::Format(":86:020~20Czesne %d~27Rodzic %d~29Warszawa", i, i));
    }
    // The closing balance must equal the sum of the credits. It is counted in hundredths as whole
    // numbers: 1000 * 3333 = 3333000, written as 33330,00 with no rounding.
    lines.push_back(wxString::Format(":62F:C261002PLN%d,%02d", kPaymentBenchPupils * 3333 / 100,
                                     kPaymentBenchPupils * 3333 % 100));
    return lines;
}

// Writes UTF-8 with CRLF ends; binary mode keeps the platform from translating them. An existing
// file is replaced, which lets the rounds reuse one statement path, and the stream closes on
// return, before the window is given the file.
void PaymentBenchWrite(const std::filesystem::path& path, const std::vector<wxString>& lines)
{
    std::ofstream out(path, std::ios::binary);
    for (const wxString& line : lines)
        out << line.utf8_str().data() << "\r\n";
}

// The transfer payer picked in turn from the pupils; message boxes and the
// review answered as the operator would.
class ScriptedPicks : public wxModalDialogHook
{
public:
    std::vector<long> pupils;
    // Runs on through the rounds without a reset; the remainder in Enter wraps it. With one
    // chooser opened per transfer, pick 1000 is pupil 0 again, so the next round's statement
    // starts from the first pupil.
    std::size_t next = 0;

protected:
    // wxWidgets calls this before a modal dialog is shown. A result other than wxID_NONE is handed
    // back as the result of ShowModal and the dialog does not appear, so the script stands in for
    // the operator.
    int Enter(wxDialog* dialog) override
    {
        if (auto* chooser = dynamic_cast<szk::TFWybStudentPelnyPlat*>(dialog))
        {
            // The remainder needs a non-empty list, so the hook is registered after the pupils
            // have been created.
            const long id = pupils[next++ % pupils.size()];
            // The pick goes through the result view's own link handler, as a click on a found
            // pupil would, so the chooser's code takes in the id before the caller sees wxID_OK.
            chooser->GetPanel()->resultView->OnLinkClicked(
                wxHtmlLinkInfo(wxString::Format("DANE_STUDENTA?ID_KLIENT=%ld", id)));
            return wxID_OK;
        }
        if (dynamic_cast<szk::TFPlatPrzegladPrzelewow*>(dialog) || dynamic_cast<wxMessageDialog*>(dialog))
            return wxID_OK;
        // Dialogs not known to the script open as usual and wait for someone to close them.
        return wxID_NONE;
    }
    // Pure virtual in wxModalDialogHook, so it needs a body even though nothing is left to do
    // after a dialog.
    void Exit(wxDialog*) override {}
};

// The commands the window sends for one line or transfer once its payer is
// known, as texts: the holder, its account and the account state (as
// GetAccountStateId asks them), the import, the log. The state is read here,
// before any timing.
bool PaymentBenchLine(long pupil, const std::function<wxString(long)>& import, const wxString& log,
                      std::vector<wxString>& commands)
{
    // Three lookups in a chain: the client's answer holds the account id, the account's answer
    // holds the account number, and number, ledger account and school year together give the state
    // id that the import command needs.
    const wxString clientCommand = szk::FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", pupil);
    szk::TEngineQuery client;
    if (!client.Execute(clientCommand, false))
        return PaymentBenchFailed("KLIENT_DANE") == 0;
    const wxString accountCommand =
        szk::FormatCommand("<RACHUNEK_DANE ID_RACHUNEK=\"%ld\"/>", client.GetFieldLongOrZero("ID_RACHUNEK"));
    szk::TEngineQuery account;
    if (!account.Execute(accountCommand, false))
        return PaymentBenchFailed("RACHUNEK_DANE") == 0;
    const wxString stateCommand = szk::FormatCommand("<STAN_ID RACHUNEK=\"%s\" KONTO=\"%s\" UWAGA=\"%s\"/>",
                                                     account.GetField("RACHUNEK"), "200", szk::SchoolYear);
    szk::TEngineQuery stateQuery;
    long state = 0;
    // A lookup that succeeds but yields id 0 counts as a failure too, since the import would have
    // no state to book on.
    if (!stateQuery.GetId(stateCommand, state, false) || state == 0)
        return PaymentBenchFailed("account state") == 0;
    // Appended in the order they are to be sent, and not before the lookups have succeeded, so a
    // failure adds nothing to the list. The import text is made here because it needs the state
    // id.
    commands.insert(commands.end(), {clientCommand, accountCommand, stateCommand, import(state), log});
    return true;
}

// Stops at the first command that fails, so a broken round ends the benchmark instead of giving a
// time for part of the work.
bool PaymentBenchRunAll(const std::vector<wxString>& commands)
{
    for (const wxString& command : commands)
        if (!szk::bench::RunCommand(command))
            return false;
    return true;
}

int PaymentBenchMain(int argc, char** argv)
{
    // At least one round runs: an argument that is not a number reads as 0 and is raised to 1.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    if (!szk::LoadEngineLibrary(SZK_ENGINE_LIBRARY))
    {
        std::fprintf(stderr, "engine library not loaded: %s\n", SZK_ENGINE_LIBRARY);
        return 2;
    }
    szk::WritesAllowed = true;
    szk::ReconnectWaitSeconds = -1;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "szk-paymentimport-bench";
    // Clears what an earlier run left, so the database is created in an empty folder and no old
    // payments are in it.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const wxString path = wxString::FromUTF8((dir / "platnosci.fdb").string());
    // The || chain keeps the order of opening, creating and logging in, and stops at the first
    // failure. Creation and login must use the same digest of the same user name, or the login
    // would not match.
    if (!szk::bench::RunCommand(szk::FormatCommand("<BAZA_OTWORZ PLIK_BAZY=\"%s\"/>", path)) ||
        !szk::bench::RunCommand(
            szk::FormatCommand("<BAZA_UTWORZ PLIK_BAZY=\"%s\" ADMIN_USER=\"%s\" ADMIN_HASLO=\"%s\"/>", path,
                               szk::bench::kBenchUser, szk::EngineMd5Digest(szk::bench::kBenchUser))) ||
        !szk::bench::RunCommand(
            szk::FormatCommand("<SESJA_LOGIN USER_NAME=\"%s\" HASLO=\"%s\" KONTROLER=\"\" "
                               "NUMER_MAC=\"\" NUMER_IP_WEWN=\"\" KOMP_NAZWA=\"bench\"/>",
                               szk::bench::kBenchUser, szk::EngineMd5Digest(szk::bench::kBenchUser))))
        return 2;
    // Must equal the UWAGA of the STAN_NOWY commands below, because PaymentBenchLine looks the
    // account state up by this year.
    szk::SchoolYear = "2026";

    // 1,000 pupils of one group, each with a schedule for the school year.
    const long group = PaymentBenchNewId(
        "<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
    ScriptedPicks picks;
    // The heading takes index 0, so loops over the payments start at 1 and line i goes with
    // pupils[i - 1].
    std::vector<wxString> fileLines = {"PESEL;Opis;Data;Kwota"};
    for (int i = 0; i < kPaymentBenchPupils; ++i)
    {
        const wxString pesel = PaymentBenchPesel(i);
        const long pupil = PaymentBenchNewId(szk::FormatCommand(
            "<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Uczeń%d\" IMIE=\"Jan\" PESEL=\"%s\"/>"
            "<KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
            i, pesel, group));
        if (pupil == 0)
            return PaymentBenchFailed("pupil");
        // Account, state, operation and schedule go in one transaction, so a pupil does not end up
        // with some of them. KONTO 200 and UWAGA 2026 are the values the later state lookup asks
        // for.
        if (!szk::bench::RunCommand(szk::FormatCommand(
                "<TRANSAKCJA TYP=\"TERMINARZ_WPLAT\"><KLIENT_DODAJ_RACHUNEK ID_KLIENT=\"%ld\"/>"
                "<STAN_NOWY KONTO=\"200\" UWAGA=\"2026\"/><OPERACJA DATA=\"01-09-2026\" OPIS=\"T\"/>"
                "<TERMINARZ_NOWY TYP=\"1\" DATA=\"01-10-2026\" KWOTA=\"1000\"/></TRANSAKCJA>",
                pupil)))
            return 2;
        picks.pupils.push_back(pupil);
        fileLines.push_back(pesel + ";czesne;05-10-2026;33,33");
    }
    const std::filesystem::path file = dir / "wplaty.csv";
    PaymentBenchWrite(file, fileLines);
    // From here on dialogs are answered by the script. On an early return the hook's destructor
    // takes it off again.
    picks.Register();

    std::vector<double> fileMs, fileEngineMs, statementMs, statementEngineMs;
    for (int run = 0; run < runs; ++run)
    {
        {
            // The inner block destroys the window before the engine's side is prepared and timed.
            szk::TFPlatImport window(nullptr);
            window.SetFormat(int(szk::PaymentFileFormat::PeselDescription));
            window.SetHeaderLine(true);
            window.SetFile(wxString::FromUTF8(file.string()));
            // The clock starts after format, heading and file have been set, so the time is that
            // of Run alone.
            const auto t0 = PaymentBenchClock::now();
            if (!window.Run())
                return PaymentBenchFailed("file import");
            fileMs.push_back(PaymentBenchMs(t0, PaymentBenchClock::now()));

            const std::filesystem::path statement = dir / "wyciag.sta";
            // The window gets even statement numbers and the engine's side odd ones: 0 and 1 in
            // the first round, 2 and 3 in the second. No number comes twice, so no statement
            // repeats one already booked.
            PaymentBenchWrite(statement, PaymentBenchStatement(2 * run));
            window.SetFormat(int(szk::PaymentFileFormat::BankStatement));
            window.SetFile(wxString::FromUTF8(statement.string()));
            const auto t1 = PaymentBenchClock::now();
            if (!window.Run())
                return PaymentBenchFailed("statement import");
            statementMs.push_back(PaymentBenchMs(t1, PaymentBenchClock::now()));
        }
        // The same commands alone.
        const wxString log = wxString::FromUTF8((dir / "wplaty.log").string());
        // One text serves for each line and transfer; its contents are placeholders, as what is
        // measured is the writing of a log entry.
        const wxString logCommand = szk::FormatCommand(
            "<LOG_ZAPIS><PLIK>%s</PLIK><S1>\"x\"</S1><S2>\"OK\"</S2><S3>\"x\"</S3><S4></S4></LOG_ZAPIS>",
            log);
        // The file's commands, made before the timing.
        wxString check;
        for (std::size_t i = 1; i < fileLines.size(); ++i)
            check += szk::FormatCommand("<LINIA NR=\"%ld\">%s</LINIA>", long(i + 1), fileLines[i]);
        std::vector<wxString> fileCommands = {szk::FormatCommand(
            "<IMPORT TYP=\"WPLATA_SPRAWDZ\"><FORMAT>1</FORMAT>%s</IMPORT>", szk::XmlFragment{check})};
        for (std::size_t i = 1; i < fileLines.size(); ++i)
        {
            szk::PayerCriteria criteria;
            const long pupil = picks.pupils[i - 1];
            // The search is sent for its cost alone; the payer comes from the known list, not from
            // its answer. With the five texts of PaymentBenchLine that makes six commands a line,
            // and 6001 for the file with the check.
            fileCommands.push_back(szk::PayerSearchCommand(1, fileLines[i], 0, criteria));
            if (!PaymentBenchLine(
                    pupil,
                    [&](long state)
                    {
                        return szk::FormatCommand(
                            "<IMPORT TYP=\"WPLATA\"><FORMAT>1</FORMAT><NAGLOWEK>Opis;Kwota;Data</NAGLOWEK>"
                            "<LINIA>%s</LINIA><ID_KLIENT>%ld</ID_KLIENT><ID_STAN>%ld</ID_STAN></IMPORT>",
                            fileLines[i], pupil, state);
                    },
                    logCommand, fileCommands))
                return 2;
        }
        auto t0 = PaymentBenchClock::now();
        if (!PaymentBenchRunAll(fileCommands))
            return 2;
        const auto t1 = PaymentBenchClock::now();
        fileEngineMs.push_back(PaymentBenchMs(t0, t1));

        // Joined with a line feed between lines and none before the first, while the window's file
        // has CRLF ends.
        wxString statementText;
        for (const wxString& line : PaymentBenchStatement(2 * run + 1))
            statementText += (statementText.empty() ? "" : "\n") + line;
        std::unique_ptr<wxXmlNode> answer;
        wxString text;
        // A CDATA section ends at the first ]]>, so the statement's text is escaped before it is
        // wrapped.
        wxString sent = "<BANK_WYCIAG TYP_AKCJI=\"DEKODUJ\" FORMAT=\"MT940\">\n<TRESC><![CDATA[\n" +
                        szk::EscapeCdataEnd(statementText) + "]]></TRESC>\n</BANK_WYCIAG>";
        // The statement's commands, made before the timing from its decoded
        // transfers (the decoding is sent again in the timed part).
        wxString decode = sent;
        if (!szk::MainEngineAdapter->Execute(decode, answer, text, false, false))
            return PaymentBenchFailed("decoding");
        // The recordset is attached to the tree that answer owns, so answer must keep this tree
        // until the loop below has read the last transfer; the timed decoding replaces it
        // afterwards.
        szk::TEngineRecordset transfers;
        transfers.Attach(answer.get());
        std::vector<wxString> statementCommands;
        int i = 0;
        for (transfers.First(); !transfers.Eof(); transfers.Next(), ++i)
        {
            // Pairs transfers with pupils by position, as the scripted picks do. There is no wrap
            // here, so the decoding may give no more rows than there are pupils.
            const long pupil = picks.pupils[i];
            if (!PaymentBenchLine(
                    pupil,
                    [&](long state)
                    {
                        return szk::FormatCommand(
                            "<IMPORT TYP=\"WPLATA\"><FORMAT>4</FORMAT><KWOTA>%s</KWOTA><DATA>%s</DATA>"
                            "<ID_KLIENT>%ld</ID_KLIENT><ID_STAN>%ld</ID_STAN><INFO1>%s</INFO1><KLUCZ>%s</"
                            "KLUCZ>"
                            "</IMPORT>",
                            transfers.GetField("Kwota"), transfers.GetField("DataKsiegowania"), pupil, state,
                            transfers.GetField("TytulOperacji"), transfers.GetField("Klucz"));
                    },
                    logCommand, statementCommands))
                return 2;
        }
        const auto t2 = PaymentBenchClock::now();
        // Execute got the earlier copy to work with, so the timed call starts from a fresh copy of
        // the text.
        decode = sent;
        if (!szk::MainEngineAdapter->Execute(decode, answer, text, false, false))
            return PaymentBenchFailed("decoding");
        if (!PaymentBenchRunAll(statementCommands))
            return 2;
        statementEngineMs.push_back(PaymentBenchMs(t2, PaymentBenchClock::now()));
    }
    picks.Unregister();
    // The engine's side goes second in every round: its commands are made
    // from the state the window's import left.
    szk::bench::Sides fileSides, statementSides;
    // A round that fails returns at once, so the four lists have the same length and index i is
    // the same round in each.
    for (std::size_t i = 0; i < fileMs.size(); ++i)
    {
        fileSides.add(fileMs[i], fileEngineMs[i]);
        statementSides.add(statementMs[i], statementEngineMs[i]);
    }
    fileSides.print(("file of " + std::to_string(kPaymentBenchPupils) + " lines imported").c_str(),
                    "the import window's run", "its engine commands alone");
    statementSides.print(
        ("statement of " + std::to_string(kPaymentBenchPupils) + " transfers, payers picked by a script")
            .c_str(),
        "the import window's run", "its engine commands alone");
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return szk::bench::RunGuiBench(argc, argv, PaymentBenchMain);
}
