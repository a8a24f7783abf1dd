// Outside programs, spreadsheet files, parameter lists saved by owners,
// links of records and the finance printouts.
#include "HandlerFixture.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace szk::engine::test
{
namespace
{

// Checks the commands that start outside programs and write spreadsheet files, then parameter
// lists, links of records and finance pages. For the programs it writes small shell scripts into
// dir_, points PATH at them or names them in the request, and reads the files the scripts leave
// behind. PATH belongs to the whole process, so each test that changes it saves the old value and
// puts it back. The remaining tests send commands and confirm the result with further commands or
// direct queries. Where BAZA_BLOKUJ_ZAPIS is used it comes last, as the writes before it would be
// refused.
class FilesDocumentsTest : public HandlerFixture
{
protected:
    std::string Dir() const { return dir_.string(); }

    std::string ReadFile(const std::string& path) const
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // A program that writes its arguments, one a line, into out.
    std::string FakeProgram(const std::string& name, const std::string& out)
    {
        std::string path = Dir() + "/" + name;
        // Each argument gets its own line, so a file name split at its spaces would show as
        // several lines. The output is written under a temporary name and then renamed, so a
        // waiting test cannot read half of it. The full path of mv is needed because tests set
        // PATH to a folder without it. The path in out must hold no single quote, as the script
        // quotes it with them.
        std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out
                            << ".tmp'\n/bin/mv '" << out << ".tmp' '" << out << "'\n";
        ::chmod(path.c_str(), 0755);
        return path;
    }

    // The program may still be running when the reply arrives, so the file is polled for up to 100
    // times 50 ms, five seconds. On a timeout the result is an empty string, and the caller's
    // comparison fails instead of hanging.
    std::string WaitForFile(const std::string& path)
    {
        for (int i = 0; i < 100 && !std::filesystem::exists(path); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return ReadFile(path);
    }
};

TEST_F(FilesDocumentsTest, OutsideProgramGetsTheFileAsOneArgument)
{
    // A shell would cut this name at the semicolon and spaces, expand $HOME and run the part in
    // backticks. The script has to receive it unaltered as one argument.
    const std::string file = Dir() + "/lista; rm -rf $HOME `x`.html";
    std::ofstream(file) << "<html></html>";
    const std::string opened = Dir() + "/opened.txt";
    const std::string chosen = Dir() + "/chosen.txt";
    FakeProgram("xdg-open", opened);
    const std::string program = FakeProgram("arkusz", chosen);
    // getenv returns null for an unset variable, from which no string may be built. The value is
    // copied because a later setenv can invalidate the pointer.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", Dir().c_str(), 1);
    auto command =
        [&](const std::string& plik, int detect, const std::string& sciezka, const char* typ = "ARKUSZ")
    {
        return "<PROGRAM_ZEWN TYP=\"" + std::string(typ) + "\" PLIK=\"" + plik + "\" ID_PROGRAM=\"1\" " +
               "AUTODETEKCJA=\"" + std::to_string(detect) + "\" SCIEZKA=\"" + sciezka + "\"/>";
    };

    // A program is given here too, yet with detection on the desktop's opener has to get the file.
    Reply desktop = Send(command(file, 1, program));
    EXPECT_TRUE(desktop.ok()) << desktop.raw;
    EXPECT_EQ(WaitForFile(opened), file + "\n") << "detection on: the desktop's opener";
    Reply own = Send(command(file, 0, program, "EDYTOR"));
    EXPECT_TRUE(own.ok()) << own.raw;
    EXPECT_EQ(WaitForFile(chosen), file + "\n") << "detection off: the chosen program";
    // Without this removal WaitForFile would return at once with the output of the first run, and
    // the third request would pass without starting anything.
    std::filesystem::remove(opened);
    EXPECT_TRUE(Send(command(file, 0, "")).ok()) << "no program chosen: the desktop's opener";
    EXPECT_EQ(WaitForFile(opened), file + "\n");
    ::setenv("PATH", path.c_str(), 1);

    // Each case breaks one condition. The file opened.txt exists by now, but a script's
    // redirection made it without execute permission, so it serves as the program that is no
    // executable.
    struct Refused
    {
        std::string command, why;
    } refused[] = {
        {command(Dir() + "/brak.html", 1, ""), "a missing file"},
        {command("lista.html", 1, ""), "a relative path"},
        {command(file, 0, "arkusz"), "a program without its full path"},
        {command(file, 0, Dir() + "/opened.txt"), "a program that is no executable"},
        {command(file, 1, "", "POWLOKA"), "an unknown kind"},
    };
    for (const Refused& r : refused)
    {
        EXPECT_FALSE(Send(r.command).ok()) << r.why;
    }
    ASSERT_TRUE(Send("<BAZA_BLOKUJ_ZAPIS/>").ok());
    EXPECT_FALSE(Send(command(file, 1, "")).ok()) << "a write: refused while writes are off";
}

// A program that runs on after its hand-off and ends later is reaped by the
// keep-alive: no defunct child stays behind.
TEST_F(FilesDocumentsTest, ProgramEndingLaterLeavesNoDefunctChild)
{
    const std::string file = Dir() + "/lista.html";
    std::ofstream(file) << "<html></html>";
    const std::string started = Dir() + "/pid.txt";
    const std::string program = Dir() + "/powolny";
    // The script writes its own process number, reports it through the same rename as the other
    // scripts, and then lives two seconds longer. PATH is left alone in this test, so sleep is
    // found.
    std::ofstream(program) << "#!/bin/sh\necho $$ > '" << started << ".tmp'\n/bin/mv '" << started
                           << ".tmp' '" << started << "'\nsleep 2\n";
    ::chmod(program.c_str(), 0755);
    ASSERT_TRUE(Send("<PROGRAM_ZEWN TYP=\"ARKUSZ\" PLIK=\"" + file +
                     "\" ID_PROGRAM=\"1\" AUTODETEKCJA=\"0\" SCIEZKA=\"" + program + "\"/>")
                    .ok());
    const std::string pid = WaitForFile(started);
    ASSERT_FALSE(pid.empty());
    // The number ends with a line break that must be cut off: "4711\n" becomes /proc/4711. A
    // process that has ended keeps this entry until its parent collects it, so the entry's absence
    // proves the reaping.
    const std::string proc = "/proc/" + pid.substr(0, pid.find('\n'));
    ASSERT_TRUE(std::filesystem::exists(proc)) << "still running after its hand-off";
    // The script sleeps 2 s after its file appears, so after 2.5 s it should have ended and be
    // waiting to be collected.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    // The keep-alive is the step under test: it has to come after the program's end and before the
    // look at /proc.
    ASSERT_TRUE(Send("<PING/>").ok());
    EXPECT_FALSE(std::filesystem::exists(proc)) << "reaped by the keep-alive";
}

TEST_F(FilesDocumentsTest, MissingOpenerIsNamedByTheKindOfFile)
{
    const std::string file = Dir() + "/lista.html";
    std::ofstream(file) << "<html></html>";
    // With an empty folder as the whole PATH no opener can be found, whatever the machine running
    // the test has installed.
    std::filesystem::create_directories(Dir() + "/puste");
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (Dir() + "/puste").c_str(), 1);
    auto open = [&](const char* kind)
    {
        return Send("<PROGRAM_ZEWN TYP=\"" + std::string(kind) + "\" PLIK=\"" + file +
                    "\" ID_PROGRAM=\"2\" AUTODETEKCJA=\"1\" SCIEZKA=\"\"/>");
    };
    // Both replies are collected while PATH is changed and checked only after it is back, so the
    // checks run in the normal environment.
    Reply spreadsheet = open("ARKUSZ");
    Reply editor = open("EDYTOR");
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_FALSE(spreadsheet.ok());
    // rfind with position 0 matches only at the very start, so this is a prefix test and the
    // description may go on after the sentence.
    EXPECT_EQ(spreadsheet.desc().rfind("Nie znaleziono programu do otwierania arkuszy kalkulacyjnych.", 0),
              0u)
        << spreadsheet.raw;
    EXPECT_FALSE(editor.ok());
    EXPECT_EQ(editor.desc().rfind("Nie znaleziono programu do otwierania dokumentów tekstowych.", 0), 0u)
        << editor.raw;
}

// The office suite found on PATH opens a page in its editor or its
// spreadsheet, the file as one argument of its own; an opener that ends at
// once with an error is reported, not passed over in silence.
TEST_F(FilesDocumentsTest, OfficeSuiteLineAndAFailingOpener)
{
    // The quotes and the space in the name would break a command line put together as text. The
    // file must still arrive as the last single argument.
    const std::string file = Dir() + "/lista 'a'.html";
    std::ofstream(file) << "<html></html>";
    const std::string opened = Dir() + "/opened.txt";
    FakeProgram("libreoffice", opened);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", Dir().c_str(), 1);
    auto open = [&](const char* kind)
    {
        return Send("<PROGRAM_ZEWN TYP=\"" + std::string(kind) + "\" PLIK=\"" + file +
                    "\" ID_PROGRAM=\"2\" AUTODETEKCJA=\"1\" SCIEZKA=\"\"/>");
    };
    // The expected text is the argument list, one a line. The filter option holds a space and
    // brackets and still has to be one argument, so each case has exactly three lines.
    struct
    {
        const char* kind;
        std::string line;
    } cases[] = {
        {"ARKUSZ", "--calc\n--infilter=HTML (StarCalc)\n" + file + "\n"},
        {"EDYTOR", "--writer\n--infilter=HTML (StarWriter)\n" + file + "\n"},
    };
    for (const auto& c : cases)
    {
        // Both kinds write to the same file, so the earlier output must go first or the second
        // case would compare against the first.
        std::filesystem::remove(opened);
        Reply r = open(c.kind);
        EXPECT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(WaitForFile(opened), c.line) << c.kind;
    }
    // The desktop's opener that knows no program for the file (exit 3), or fails otherwise.
    std::filesystem::create_directories(Dir() + "/zly");
    // Exit code 3 has to give the same opening words as an opener that is not there at all, while
    // 4 gives a message of its own.
    for (const auto& [code, why] :
         {std::pair{3, "Nie znaleziono programu do otwierania"}, std::pair{4, "Program nie otworzył pliku"}})
    {
        const std::string opener = Dir() + "/zly/xdg-open";
        // Opening the stream truncates the file, so the second round replaces the script of the
        // first under the same name.
        std::ofstream(opener) << "#!/bin/sh\nexit " << code << "\n";
        ::chmod(opener.c_str(), 0755);
        ::setenv("PATH", (Dir() + "/zly").c_str(), 1);
        Reply r = Send("<PROGRAM_ZEWN TYP=\"EDYTOR\" PLIK=\"" + file +
                       "\" ID_PROGRAM=\"1\" AUTODETEKCJA=\"1\" SCIEZKA=\"\"/>");
        EXPECT_FALSE(r.ok()) << code;
        EXPECT_EQ(r.desc().rfind(why, 0), 0u) << r.raw;
    }
    ::setenv("PATH", path.c_str(), 1);
}

// The outside program's kind is its action: a rule on one kind holds
// however the request spells it, and action attributes that disagree are
// refused before anything starts.
TEST_F(FilesDocumentsTest, OutsideProgramKindIsCheckedAsItIsSpelled)
{
    const std::string file = Dir() + "/lista.html";
    std::ofstream(file) << "<html></html>";
    const std::string opened = Dir() + "/opened.txt";
    FakeProgram("xdg-open", opened);
    // The operator gets an empty set of rights, so the rule on ARKUSZ added below, which asks for
    // 1999, is bound to stop her.
    SaveOwnRights(AddOperator("sekretarz", "haslo"), {});
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
            .ok());
    // A fatal assertion inside the helper would only leave the helper. The macro carries the
    // failure over to this test, which makes no sense without the rule.
    ASSERT_NO_FATAL_FAILURE(AddCommandRule("PROGRAM_ZEWN", 1999, "ARKUSZ"));
    ASSERT_TRUE(LogIn("sekretarz", "haslo").ok());
    // Everything but the kind is shared by all the requests, so their outcomes differ only by how
    // the kind is spelled. The leading space separates it from the attributes before it.
    const std::string rest = " PLIK=\"" + file + "\" ID_PROGRAM=\"2\" AUTODETEKCJA=\"1\" SCIEZKA=\"\"/>";
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", Dir().c_str(), 1);
    // The outcome depends on whether the given attributes agree. One kind alone, in either letter
    // case or under TYP_AKCJI, or three equal ones reach the rule and fail for want of the right.
    // If any differs, even by being empty, the format is refused. In the seventh case AKCJA and
    // TYP_AKCJI agree on X, but TYP does not.
    struct Case
    {
        std::string attrs, descStart;
    } refused[] = {
        {"TYP=\"ARKUSZ\"", "Brak uprawnień"},
        {"TYP=\"arkusz\"", "Brak uprawnień"},
        {"TYP=\"ARKUSZ\" TYP_AKCJI=\"EDYTOR\"", "Niepoprawny format polecenia"},
        {"TYP_AKCJI=\"EDYTOR\" TYP=\"ARKUSZ\"", "Niepoprawny format polecenia"},
        {"TYP=\"ARKUSZ\" AKCJA=\"EDYTOR\"", "Niepoprawny format polecenia"},
        {"TYP=\"ARKUSZ\" TYP_AKCJI=\"\"", "Niepoprawny format polecenia"},
        {"TYP=\"ARKUSZ\" AKCJA=\"X\" TYP_AKCJI=\"X\"", "Niepoprawny format polecenia"},
        {"TYP_AKCJI=\"ARKUSZ\"", "Brak uprawnień"},
        {"AKCJA=\"ARKUSZ\" TYP_AKCJI=\"ARKUSZ\" TYP=\"ARKUSZ\"", "Brak uprawnień"},
    };
    for (const Case& c : refused)
    {
        Reply r = Send("<PROGRAM_ZEWN " + c.attrs + rest);
        EXPECT_EQ(r.status(), "ERR") << c.attrs;
        EXPECT_EQ(r.desc().rfind(c.descStart, 0), 0u) << c.attrs << ": " << r.desc();
    }
    // A program started by mistake would write its file some time after the reply, so looking at
    // once could miss it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(std::filesystem::exists(opened)) << "no program started";
    // The two spellings differ only in letter case and count as agreeing. The success also shows
    // that the opener works, so the missing file above was due to the refusals.
    Reply editor = Send("<PROGRAM_ZEWN TYP=\"EDYTOR\" TYP_AKCJI=\"edytor\"" + rest);
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_TRUE(editor.ok()) << editor.raw;
    EXPECT_EQ(WaitForFile(opened), file + "\n") << "the kind without a rule starts";
}

TEST_F(FilesDocumentsTest, SpreadsheetWrittenOnlyAsSpreadsheetFile)
{
    // The rows cover an escaped ampersand with Polish letters, an amount with a grouped thousand,
    // an empty cell, and the word "brak" in the amount column, which is no number.
    const std::string table =
        "<COLS>\n<COL>\n<NAME>NAZWISKO</NAME>\n<CURR_NAME>NAZWISKO</CURR_NAME>\n"
        "<TRANSLATED>Nazwisko</TRANSLATED>\n<TYPE>1</TYPE>\n</COL>\n<COL>\n<NAME>KWOTA</NAME>\n"
        "<CURR_NAME>KWOTA</CURR_NAME>\n<TRANSLATED>Kwota</TRANSLATED>\n<TYPE>7</TYPE>\n</COL>\n"
        "</COLS>\n<ROWS><ROW>\n<TD>Żółw &amp; S-ka</TD>\n<TD>1 234,50</TD>\n</ROW>\n"
        "<ROW>\n<TD></TD>\n<TD>brak</TD>\n</ROW>\n</ROWS>";
    auto save = [&](const std::string& path)
    { return Send("<ARKUSZ_KALK TYP_AKCJI=\"ZAPISZ\" PLIK=\"" + path + "\">\n" + table + "</ARKUSZ_KALK>"); };
    const std::string xls = Dir() + "/lista.xlsx";
    Reply r = save(xls);
    ASSERT_TRUE(r.ok()) << r.raw;
    // An .xlsx file is a ZIP archive, and these four bytes open its first entry.
    EXPECT_EQ(ReadFile(xls).substr(0, 4), std::string("PK\x03\x04", 4)) << "an Office Open XML package";
    // The extension is accepted in capitals too.
    EXPECT_TRUE(save(Dir() + "/LISTA.XLSX").ok());
    // A workbook is never named as the legacy format it is not.
    EXPECT_EQ(save(Dir() + "/lista.xls").desc(),
              "Niepoprawna nazwa pliku arkusza (oczekiwano pełnej ścieżki pliku .xlsx)");
    EXPECT_FALSE(std::filesystem::exists(Dir() + "/lista.xls"));

    // The file is given content first, so that a save which opened it before checking the name
    // would be noticed by the lost text.
    std::ofstream(Dir() + "/notatki.txt") << "zostaje";
    // In turn: another extension, a path that is not full, a folder that does not exist, and .xlsx
    // standing in the name but not at its end.
    for (const std::string& path : {Dir() + "/notatki.txt", std::string("lista.xlsx"),
                                    Dir() + "/brak/lista.xlsx", Dir() + "/lista.xlsx.sh"})
    {
        EXPECT_FALSE(save(path).ok()) << path;
    }
    EXPECT_EQ(ReadFile(Dir() + "/notatki.txt"), "zostaje");
    // The path is the one that was written successfully above, so only the missing table can be
    // the cause.
    EXPECT_FALSE(Send("<ARKUSZ_KALK TYP_AKCJI=\"ZAPISZ\" PLIK=\"" + xls + "\"/>").ok()) << "no columns";
    ASSERT_TRUE(Send("<BAZA_BLOKUJ_ZAPIS/>").ok());
    EXPECT_FALSE(save(xls).ok());
}

TEST_F(FilesDocumentsTest, ParameterListSavedAsWholeSet)
{
    // Three school types as the choice-list editor adds them.
    std::vector<std::string> types;
    // The ids are kept as text because they are only pasted into requests and compared with column
    // values, which are text as well.
    for (const char* name : {"Liceum", "Technikum", "Szkoła policealna"})
    {
        Reply added =
            Send(std::string("<PARAMETR_NOWY GRUPA=\"SZKOLA_TYP\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"") +
                 name + "\"/>");
        ASSERT_TRUE(added.ok()) << added.raw;
        types.push_back(std::to_string(added.id()));
    }
    // The template whose school types they are, as the template editor saves it.
    Reply saved = Send("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.uczen\" OPIS=\"Karta\" "
                       "FORMAT=\"1\"/><TEKST><![CDATA[x]]></TEKST></WZORZEC>");
    ASSERT_TRUE(saved.ok()) << saved.raw;
    const std::string owner = std::to_string(saved.id());
    // Reads the list back through the owner and TYP 9, not through the list's id, so it also shows
    // that the list is attached to its owner.
    auto members = [&](const std::string& who)
    {
        return Column(
            Send("<PARAM_LISTA TYP_AKCJI=\"LISTA_PARAMETROW\" ID_KLIENT=\"" + who + "\" TYP=\"9\"/>"),
            "ID_PARAMETR");
    };
    // The first and third types are chosen and the second left out, so a list that took in
    // everything, or a run from first to last, would be noticed.
    Reply created = Send("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA TYP=\"9\" ID_KLIENT=\"" + owner +
                         "\"/>"
                         "<PARAMETR ID=\"" +
                         types[0] + "\"/><PARAMETR ID=\"" + types[2] + "\"/></PARAM_LISTA>");
    ASSERT_TRUE(created.ok()) << created.raw;
    EXPECT_EQ(members(owner), (std::vector<std::string>{types[0], types[2]}));
    // The id of the list comes back as the text of the reply's data and is needed for the edits
    // and the removal below.
    Reply id = Send("<PARAM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"" + owner + "\" TYP=\"9\"/>");
    const std::string list = id.data().child_value();

    // ParamListCounter is called anew for every request on this list, since each successful save
    // may move the value that the next one has to carry.
    EXPECT_TRUE(Send("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_EDYTUJ ID_PARAM_LISTA=\"" + list + "\"" +
                     ParamListCounter(list) + "/><PARAMETR ID=\"" + types[1] + "\"/></PARAM_LISTA>")
                    .ok());
    // The list held the first and third types. Only the second remains, so the saved set replaces
    // the old one and is not added to it.
    EXPECT_EQ(members(owner), (std::vector<std::string>{types[1]})) << "the set is replaced";
    // The first parameter is valid and the second unknown. The list must still hold only the
    // second type afterwards, so the valid half may not be kept either.
    EXPECT_FALSE(Send("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_EDYTUJ ID_PARAM_LISTA=\"" + list + "\"" +
                      ParamListCounter(list) + "/><PARAMETR ID=\"" + types[0] +
                      "\"/><PARAMETR ID=\"999999\"/></PARAM_LISTA>")
                     .ok());
    EXPECT_EQ(members(owner), (std::vector<std::string>{types[1]})) << "an unknown parameter changes nothing";
    // An edit without any PARAMETR empties the list but does not delete it. Deletion takes
    // PARAM_LISTA_USUN, sent next for the same id.
    EXPECT_TRUE(Send("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_EDYTUJ ID_PARAM_LISTA=\"" + list + "\"" +
                     ParamListCounter(list) + "/></PARAM_LISTA>")
                    .ok());
    EXPECT_TRUE(members(owner).empty()) << "nothing ticked: an empty set";
    EXPECT_TRUE(Send("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_USUN ID_PARAM_LISTA=\"" + list + "\"" +
                     ParamListCounter(list) + "/></PARAM_LISTA>")
                    .ok());
    // Id 0 stands for no list. The query that follows looks at the positions directly, because
    // they could no longer be reached through a list that is gone.
    EXPECT_EQ(Send("<PARAM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"" + owner + "\" TYP=\"9\"/>").id(), 0)
        << "the list is gone";
    EXPECT_EQ(Scalar("SELECT count(*) FROM PARAM_LISTA_POZ WHERE ID_PARAM_LISTA = " + list), "0");
    // A save must say which list it means: parameters without a new, edit or delete element are
    // refused, and so is an edit of a list that does not exist.
    EXPECT_FALSE(
        Send("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAMETR ID=\"" + types[0] + "\"/></PARAM_LISTA>").ok());
    EXPECT_FALSE(
        Send("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_EDYTUJ ID_PARAM_LISTA=\"777\"/></PARAM_LISTA>")
            .ok());

    // Inside a write that creates its owner, owner 0 is the new record.
    Reply tx = Send("<TRANSAKCJA TYP=\"TEST\"><KLIENT_NOWY TYP=\"3\" NAZWA1=\"Nowy\"/><PARAM_LISTA "
                    "TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA TYP=\"9\" ID_KLIENT=\"0\"/><PARAMETR ID=\"" +
                    types[0] + "\"/></PARAM_LISTA></TRANSAKCJA>");
    ASSERT_TRUE(tx.ok()) << tx.raw;
    // The reply is not asked for the new client's id. As the client was just added, the highest
    // ID_KLIENT is taken to be hers.
    EXPECT_EQ(members(Scalar("SELECT max(ID_KLIENT) FROM KLIENT")), (std::vector<std::string>{types[0]}));

    ASSERT_TRUE(Send("<BAZA_BLOKUJ_ZAPIS/>").ok());
    Reply blocked = Send("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA TYP=\"9\" ID_KLIENT=\"41\"/>"
                         "<PARAMETR ID=\"" +
                         types[0] + "\"/></PARAM_LISTA>");
    EXPECT_FALSE(blocked.ok());
    // The text is compared as well, so a refusal for some other reason, such as the owner 41,
    // would not pass for the write lock.
    EXPECT_EQ(blocked.desc(), "Zapis do bazy danych nie jest możliwy");
}

TEST_F(FilesDocumentsTest, SentFilesOfOneRecord)
{
    // Two files belong to record 42 and one to 43, so a listing that ignored the record would
    // return three rows.
    for (const char* add : {"ID_ELEMENT1=\"42\" ID_ELEMENT2=\"3\" OPIS=\"http://s/upload/skan.pdf\"",
                            "ID_ELEMENT1=\"42\" ID_ELEMENT2=\"4\" OPIS=\"http://s/x/a&amp;b.png\"",
                            "ID_ELEMENT1=\"43\" ID_ELEMENT2=\"5\" OPIS=\"http://s/inny.pdf\""})
    {
        Reply r = Send(std::string("<POLACZENIE TYP_AKCJI=\"DODAJ\" TYP=\"8\" ") + add + "/>");
        ASSERT_TRUE(r.ok()) << r.raw;
    }
    Reply list = Send("<POLACZENIE TYP_AKCJI=\"LISTA\" TYP=\"8\" ID_ELEMENT1=\"42\"/>");
    ASSERT_TRUE(list.ok()) << list.raw;
    // The listing returns ID_ELEMENT2 as FILEID and OPIS as FILEURL. The address sent with an
    // escaped ampersand must come back with a plain one, not escaped twice.
    EXPECT_EQ(Column(list, "FILEID"), (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(Column(list, "FILEURL"),
              (std::vector<std::string>{"http://s/upload/skan.pdf", "http://s/x/a&b.png"}));
    EXPECT_EQ(Send("<POLACZENIE TYP_AKCJI=\"LISTA\" TYP=\"8\" ID_ELEMENT1=\"44\"/>").rows(), 0);
    // Record 42 does have links, but of TYP 8. Asking for TYP 3 has to give nothing, so the kind
    // filters as well as the record.
    EXPECT_EQ(Send("<POLACZENIE TYP_AKCJI=\"LISTA\" TYP=\"3\" ID_ELEMENT1=\"42\" STATUS=\"1\"/>").rows(), 0)
        << "another kind of link";
}

TEST_F(FilesDocumentsTest, CashVoucherAndAccountingEntryPages)
{
    // The school's record, a pupil with her 2026 schedule, her payment of
    // 1234,50 zł and a refund of 20 zł at the desk, saved by their windows.
    ASSERT_TRUE(Send("<DANE_FIRMA_EDYTUJ ID_DANE_FIRMA=\"1\" TYP=\"1\" NAZWA1=\"Liceum &lt;Nr 1&gt;\" "
                     "ZMIANA_NR=\"0\"/>")
                    .ok());
    const std::string pupil = AddPerson("UCZEN", "Kowalska", "Anna", "TYP=\"3\" STATUS=\"1\"").client;
    // One transaction opens the pupil's account, its state, the operation and a single instalment
    // of 1000. The ID_STAN it returns is what the payments at the desk are booked on.
    Reply schedule = Send("<TRANSAKCJA TYP=\"TERMINARZ_WPLAT\"><KLIENT_DODAJ_RACHUNEK ID_KLIENT=\"" + pupil +
                          "\"/><STAN_NOWY KONTO=\"200\" UWAGA=\"2026\"/><OPERACJA DATA=\"01-09-2026\" "
                          "OPIS=\"Terminarz\"/><TERMINARZ_NOWY TYP=\"1\" DATA=\"10-12-2026\" KWOTA=\"1000\"/>"
                          "</TRANSAKCJA>");
    ASSERT_TRUE(schedule.ok()) << schedule.raw;
    const std::string state = schedule.field("ID_STAN");
    // The kind serves twice, as the end of the transaction's type and as the element's name:
    // "WPLATA" gives STUDENT_WPLATA with a WPLATA element. The lambda returns the operation's id,
    // and because it returns a value it can use EXPECT but not ASSERT.
    const auto desk = [&](const char* kind, const std::string& amount, const char* day, const char* what)
    {
        Reply r = Send(std::string("<TRANSAKCJA TYP=\"STUDENT_") + kind + "\"><KLIENT ID_KLIENT=\"" + pupil +
                       "\"/><STAN ID_STAN=\"" + state + "\"/><" + kind + " RODZAJ=\"3\" KWOTA=\"" + amount +
                       "\" DATA=\"" + day + "\" OPIS=\"" + what + "\" INFO1=\"\" /></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    };
    const std::string paid = desk("WPLATA", "1234,50", "13-12-2026", "Czesne za grudzień");
    const std::string refund = desk("WYPLATA", "20", "14-12-2026", "Zwrot");
    // The document number is read from the database and not written into the test, so the pages
    // are compared with whatever number the operation was given.
    const auto document = [this](const std::string& operation)
    { return Scalar("SELECT DOKUMENT FROM OPERACJA WHERE ID_OPERACJA = " + operation); };
    Reply kp = Send("<ZASWIADCZENIE TYP=\"FINANSOWE\" ID_OPERACJA=\"" + paid + "\"/>");
    ASSERT_TRUE(kp.ok()) << kp.raw;
    const std::string page = kp.data().child_value();
    // The name was sent as XML and so arrives with real angle brackets. The page text is already
    // decoded from the reply, so finding the escaped form in it means the page escapes the name
    // itself. The amount sent as 1234,50 must show with its thousand set apart.
    for (const std::string& text :
         {"KP - Dowód wpłaty nr " + document(paid), std::string("Liceum &lt;Nr 1&gt;"),
          std::string("Kowalska Anna"), std::string("Czesne za grudzień"), std::string("1 234,50 zł"),
          std::string("Od kogo"), std::string("13-12-2026")})
    {
        EXPECT_NE(page.find(text), std::string::npos) << text << "\n" << page;
    }
    const std::string kw =
        Send("<ZASWIADCZENIE TYP=\"FINANSOWE\" ID_OPERACJA=\"" + refund + "\"/>").data().child_value();
    // A refund gives the other voucher, KW with "Komu", where the payment gave KP with "Od kogo".
    EXPECT_NE(kw.find("KW - Dowód wypłaty nr " + document(refund)), std::string::npos) << kw;
    EXPECT_NE(kw.find("Komu"), std::string::npos);
    EXPECT_FALSE(Send("<ZASWIADCZENIE TYP=\"FINANSOWE\" ID_OPERACJA=\"999999\"/>").ok());

    // The amount in words, of payments of these amounts.
    struct Words
    {
        const char* amount;
        const char* words;
    } words[] = {
        {"1234,50", "jeden tysiąc dwieście trzydzieści cztery złote 50/100"},
        {"20", "dwadzieścia złotych 00/100"},
        {"1", "jeden złoty 00/100"},
        {"12,05", "dwanaście złotych 05/100"},
        {"0,99", "zero złotych 99/100"},
        {"2000022", "dwa miliony dwadzieścia dwa złote 00/100"},
        {"113000", "sto trzynaście tysięcy złotych 00/100"},
    };
    for (const Words& w : words)
    {
        const std::string operation = desk("WPLATA", w.amount, "15-12-2026", "Czesne");
        const std::string page =
            Send("<ZASWIADCZENIE TYP=\"FINANSOWE\" ID_OPERACJA=\"" + operation + "\"/>").data().child_value();
        // The cell's tags are part of the text searched for, so the words must fill the whole
        // cell. Without them "dwadzieścia złotych" would also be found inside a larger amount.
        EXPECT_NE(page.find(std::string("<td>") + w.words + "</td>"), std::string::npos) << w.amount;
    }

    // The lowest id is taken so that the test works on one definite entry even if the payment was
    // booked with several.
    const std::string entry = Scalar("SELECT min(ID_DEKRET) FROM DEKRET WHERE ID_OPERACJA = " + paid);
    // The column name picks the side of the entry, ID_STAN_WN or ID_STAN_MA, and the join turns
    // that state's id into "RACHUNEK / KONTO" as the page is expected to print it.
    const auto side = [this, &entry](const char* column)
    {
        return Scalar("SELECT s.RACHUNEK || ' / ' || s.KONTO FROM DEKRET d JOIN STAN s ON s.ID_STAN = d." +
                      std::string(column) + " WHERE d.ID_DEKRET = " + entry);
    };
    Reply shown = Send("<DEKRET_HDANE ID_DEKRET=\"" + entry + "\"/>");
    ASSERT_TRUE(shown.ok()) << shown.raw;
    const std::string html = shown.data().child_value();
    // Besides the number, both sides and the amount, the page must link back to the payment's
    // printout, with the operation's id in the address and its document number as the visible
    // text.
    for (const std::string& text :
         {"Dekret nr " + entry, side("ID_STAN_WN"), side("ID_STAN_MA"), std::string("1 234,50 zł"),
          "<a href=\"WYDRUK?ID_OPERACJA=" + paid + "\">" + document(paid) + "</a>"})
    {
        EXPECT_NE(html.find(text), std::string::npos) << text << "\n" << html;
    }
    EXPECT_FALSE(Send("<DEKRET_HDANE ID_DEKRET=\"999999\"/>").ok());
}

} // namespace
} // namespace szk::engine::test
