// The territorial register's files taken by GUS_TERYT: a small SIMC file
// read as a stream, refused files and a cut file keeping the old register,
// and the row-by-row import replacing the register only when confirmed.
#include "HandlerFixture.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace szk::engine::test
{
namespace
{

// Drives the GUS_TERYT commands through Send and checks both the reply and what the register's
// table holds afterwards. One road writes a text to a temporary file and names it in an
// _IMPORT_PLIK command; the other opens with _IMPORT_START, sends rows as _IMPORT commands and
// ends with _IMPORT_ZATWIERDZ. Tests of refusals mostly load a known register first, so that a
// leaked or lost row shows in the next query. Paths gathered in files are removed in TearDown, so
// whatever a test creates on disk has to be added there.
class TerytImportTest : public HandlerFixture
{
protected:
    // The static counter gives each call its own path, so one test can write several files without
    // overwriting. Binary mode keeps the bytes as given, and the temporary stream closes at the
    // end of its statement, so the text is on disk before the path is returned.
    std::string File(const std::string& text)
    {
        static int n = 0;
        const std::string path = ::testing::TempDir() + "teryt-" + std::to_string(++n) + ".xml";
        std::ofstream(path, std::ios::binary) << text;
        files.push_back(path);
        return path;
    }
    void TearDown() override
    {
        for (const std::string& f : files)
            std::remove(f.c_str());
        HandlerFixture::TearDown();
    }
    // The register's name becomes the action's prefix: "SIMC" sends SIMC_IMPORT_PLIK. The reply is
    // returned unchecked, as many callers expect a refusal.
    Reply Import(const char* reg, const std::string& text)
    {
        return Send(std::string("<GUS_TERYT TYP_AKCJI=\"") + reg + "_IMPORT_PLIK\" PLIK=\"" + File(text) +
                    "\"/>");
    }
    // Values go in as they are, without escaping, so a caller writes "&amp;" itself where it wants
    // an ampersand.
    static std::string Row(const char* woj, const char* name, const char* sym)
    {
        return std::string("<row><col name=\"WOJ\">") + woj + "</col><col name=\"NAZWA\">" + name +
               "</col><col name=\"SYM\">" + sym + "</col><col name=\"STAN_NA\">2024-01-01</col></row>";
    }
    // The inner query sorts by id before the names are joined, so the result shows the order of
    // storing as well as the content.
    std::string Names()
    {
        return Scalar(
            "SELECT group_concat(NAZWA, '|') FROM (SELECT NAZWA FROM TERYT_SIMC ORDER BY ID_TERYT_SIMC) x");
    }
    std::vector<std::string> files;
};

// Leaves <teryt> and <catalog> open: a caller adds rows and then "</catalog></teryt>", or leaves
// the end out to get a cut file. The catalog is SIMC, so the same head sent to another register is
// a file of the wrong type.
const char* kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<teryt><catalog name=\"SIMC\" type=\"all\">";

TEST_F(TerytImportTest, SimcFileReplacesTheRegisterAndBadFilesKeepIt)
{
    // Any element name carries a field; another case is another field.
    Reply done = Import("SIMC", std::string(kHead) + Row("02", "Wrocław", "0986283") +
                                    "<row><pole name=\"NAZWA\">Ulica &quot;A&quot; &amp; B</pole>"
                                    "<col name=\"woj\">99</col><col name=\"NAZWA\">drugi</col></row>"
                                    "</catalog></teryt>");
    ASSERT_TRUE(done.ok()) << done.raw;
    // The reply's id carries the number of rows imported, here the two in the file.
    EXPECT_EQ(done.id(), 2);
    EXPECT_EQ(Names(), "Wrocław|Ulica \"A\" & B");
    EXPECT_EQ(Scalar("SELECT WOJ || ',' || SYM || ',' || STAN_NA FROM TERYT_SIMC ORDER BY ID_TERYT_SIMC"),
              "02,0986283,2024-01-01");
    // The second row has no WOJ or SYM, and its lowercase "woj" with 99 must not stand in for WOJ.
    // A NULL would turn the whole concatenation into NULL, so "[]" shows that absent fields are
    // stored as empty texts.
    EXPECT_EQ(Scalar("SELECT '[' || WOJ || SYM || ']' FROM TERYT_SIMC WHERE NAZWA <> 'Wrocław'"), "[]");

    // Used below without its last 20 characters: "</col></row>" takes 12 and the date loses 8, so
    // the text ends at "20" inside the second row. The first row is whole, yet it must not reach
    // the register either.
    const std::string cut = std::string(kHead) + Row("04", "Toruń", "1") + Row("04", "Bydgoszcz", "2");
    struct Case
    {
        const char* reg;
        std::string text;
        const char* message;
    } refused[] = {
        {"SIMC", "", "Brak gałęzi ROOT"},
        {"SIMC", "<TERYT><catalog name=\"SIMC\">" + Row("1", "x", "1") + "</catalog></TERYT>",
         "Brak gałęzi <teryt>"},
        {"SIMC", "<teryt/>", "Gałąź <teryt> nie posiada gałęzi potomnych"},
        {"SIMC", "<teryt><katalog name=\"SIMC\"/></teryt>", "Brak gałęzi <catalog>"},
        {"SIMC", "<teryt><catalog name=\"TERC\">" + Row("1", "x", "1") + "</catalog></teryt>",
         "Gałąź <catalog> nie jest typu <SIMC>"},
        {"SIMC", "<teryt><catalog name=\"SIMC\"></catalog></teryt>",
         "Gałąź <catalog> nie posiada gałęzi potomnych"},
        {"SIMC", "<teryt><catalog name=\"SIMC\"><wiersz/></catalog></teryt>", "Brak gałęzi <row>"},
        {"SIMC", cut.substr(0, cut.size() - 20), "Błąd formatu pliku wejściowego"},
        {"WMRODZ", std::string(kHead) + Row("1", "x", "1") + "</catalog></teryt>",
         "Gałąź <catalog> nie jest typu <WMRODZ>"},
    };
    for (const Case& c : refused)
    {
        Reply r = Import(c.reg, c.text);
        EXPECT_FALSE(r.ok()) << c.text;
        // The message is looked for inside the description, which may say more around it.
        EXPECT_NE(r.desc().find(c.message), std::string::npos) << r.desc();
        EXPECT_EQ(Names(), "Wrocław|Ulica \"A\" & B") << c.text;
    }
    EXPECT_FALSE(Send("<GUS_TERYT TYP_AKCJI=\"SIMC_IMPORT_PLIK\" PLIK=\"/nie/ma/takiego.xml\"/>").ok());
}

// A named pipe, a device or a folder is refused at once, never waited on or
// read without end; the register stays.
TEST_F(TerytImportTest, OnlyARegularFileIsRead)
{
    ASSERT_TRUE(Import("SIMC", std::string(kHead) + Row("02", "Opole", "1") + "</catalog></teryt>").ok());
    const std::string pipe = ::testing::TempDir() + "teryt-kolejka.xml";
    // A pipe left by an interrupted run would make mkfifo fail, as it does not replace an existing
    // path.
    std::remove(pipe.c_str());
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    files.push_back(pipe);
    // A writer that fills the pipe if the import waits for one.
    std::atomic<bool> done{false};
    // The thread uses pipe and done by reference, so it must be joined before they go out of
    // scope. Checks made while it runs are EXPECT, not ASSERT: an early return would destroy a
    // joinable thread and end the whole program.
    std::thread writer(
        [&]
        {
            const std::string text = std::string(kHead) + Row("02", "Z kolejki", "2") + "</catalog></teryt>";
            for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
                 !done && std::chrono::steady_clock::now() < until;)
            {
                // Opening a pipe for writing with O_NONBLOCK fails at once while nobody reads it,
                // so the loop can retry and still notice done or the three-second limit. A
                // blocking open could hang here for good.
                const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd < 0)
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    continue;
                }
                (void)!::write(fd, text.data(), text.size());
                ::close(fd);
                return;
            }
        });
    for (const std::string& path : {pipe, std::string("/dev/zero"), ::testing::TempDir()})
    {
        Reply r = Send("<GUS_TERYT TYP_AKCJI=\"SIMC_IMPORT_PLIK\" PLIK=\"" + path + "\"/>");
        EXPECT_FALSE(r.ok()) << path << "\n" << r.raw;
    }
    // Set before the join, or the writer would go on trying until its time ran out.
    done = true;
    writer.join();
    // "Z kolejki" here would mean that the pipe had been read as a file.
    EXPECT_EQ(Names(), "Opole");
}

TEST_F(TerytImportTest, ManyRowsKeepTheirOrderAndACutFileNearTheEndKeepsTheRegister)
{
    // Rows are read and stored in batches: several whole ones and a tail.
    std::string text = kHead;
    for (int i = 0; i < 2500; ++i)
        text += Row("02", ("m" + std::to_string(i)).c_str(), std::to_string(i).c_str());
    Reply done = Import("SIMC", text + "</catalog></teryt>");
    ASSERT_TRUE(done.ok()) << done.raw;
    EXPECT_EQ(done.id(), 2500);
    // Gives count, smallest name, number of distinct symbols and the name stored last, so lost,
    // repeated or misplaced rows change the text.
    const auto summary = [&]
    {
        return Scalar("SELECT count(*) || ',' || min(NAZWA) || ',' || count(DISTINCT SYM) FROM TERYT_SIMC") +
               "," + Scalar("SELECT NAZWA FROM TERYT_SIMC ORDER BY ID_TERYT_SIMC DESC LIMIT 1");
    };
    EXPECT_EQ(summary(), "2500,m0,2500,m2499");
    // Counts neighbours that break the sequence: after the row with SYM 41 the next id must hold
    // "m42". The parentheses matter, since || binds tighter than + in SQLite.
    EXPECT_EQ(Scalar("SELECT count(*) FROM TERYT_SIMC a JOIN TERYT_SIMC b ON b.ID_TERYT_SIMC = "
                     "a.ID_TERYT_SIMC + 1 WHERE b.NAZWA <> 'm' || (CAST(a.SYM AS INTEGER) + 1)"),
              "0");

    // The closing tags were never added to text, so 30 characters less ends inside the last row's
    // STAN_NA tag, after 2499 whole rows.
    Reply cut = Import("SIMC", text.substr(0, text.size() - 30));
    EXPECT_FALSE(cut.ok());
    EXPECT_NE(cut.desc().find("Błąd formatu pliku wejściowego"), std::string::npos) << cut.desc();
    EXPECT_EQ(summary(), "2500,m0,2500,m2499");
}

TEST_F(TerytImportTest, RowsReplaceTheRegisterOnlyWhenConfirmed)
{
    const auto row = [&](const char* name)
    {
        return Send(std::string("<GUS_TERYT TYP_AKCJI=\"WMRODZ_IMPORT\" RM=\"01\" NAZWA_RM=\"") + name +
                    "\" STAN_NA=\"2013-02-28\"/>");
    };
    const auto kinds = [&]()
    {
        return Scalar("SELECT group_concat(NAZWA_RM, '|') FROM (SELECT NAZWA_RM FROM TERYT_WMRODZ ORDER BY "
                      "ID_TERYT_WMRODZ) x");
    };
    // Confirming nothing never empties the register.
    ASSERT_TRUE(Send("<GUS_TERYT TYP_AKCJI=\"WMRODZ_IMPORT_START\"/>").ok());
    // The refusal does not close the road: the row and the confirmation below pass without another
    // START.
    EXPECT_FALSE(Send("<GUS_TERYT TYP_AKCJI=\"WMRODZ_IMPORT_ZATWIERDZ\"/>").ok());

    ASSERT_TRUE(row("wieś").ok());
    ASSERT_TRUE(Send("<GUS_TERYT TYP_AKCJI=\"WMRODZ_IMPORT_ZATWIERDZ\"/>").ok());
    EXPECT_EQ(kinds(), "wieś");

    // Started and never confirmed: the register stays; a new start forgets those rows.
    ASSERT_TRUE(Send("<GUS_TERYT TYP_AKCJI=\"WMRODZ_IMPORT_START\"/>").ok());
    ASSERT_TRUE(row("miasto").ok());
    // Rows sent so far wait apart from the register and are not seen in it before the
    // confirmation.
    EXPECT_EQ(kinds(), "wieś");
    ASSERT_TRUE(Send("<GUS_TERYT TYP_AKCJI=\"WMRODZ_IMPORT_START\"/>").ok());
    ASSERT_TRUE(row("osada").ok());
    ASSERT_TRUE(row("kolonia").ok());
    ASSERT_TRUE(Send("<GUS_TERYT TYP_AKCJI=\"WMRODZ_IMPORT_ZATWIERDZ\"/>").ok());
    // Neither "wieś" nor "miasto" is left: confirming replaces the old content, and the second
    // START dropped the pending row.
    EXPECT_EQ(kinds(), "osada|kolonia");
    EXPECT_FALSE(Send("<GUS_TERYT TYP_AKCJI=\"INNY_IMPORT_START\"/>").ok());
}

// A field is kept whole up to its column's bound in letters and refused
// beyond it on both roads: a row sent alone by itself, a file's row with
// its number, the register staying as it was.
TEST_F(TerytImportTest, FieldsBeyondTheTextBoundAreRefused)
{
    // Each "ż" takes two bytes in UTF-8, so this is 65535 letters in 131070 bytes; a bound counted
    // in bytes would refuse it.
    std::string polish;
    for (int i = 0; i < 65535; ++i)
        polish += "ż";
    const std::string tooLong(65536, 'a');
    const std::string bound = "może mieć najwyżej 65535 znaków";
    const auto row = [&](const std::string& rm, const std::string& name)
    {
        return Send("<GUS_TERYT TYP_AKCJI=\"WMRODZ_IMPORT\" RM=\"" + rm + "\" NAZWA_RM=\"" + name +
                    "\" STAN_NA=\"2013-02-28\"/>");
    };
    ASSERT_TRUE(Send("<GUS_TERYT TYP_AKCJI=\"WMRODZ_IMPORT_START\"/>").ok());
    ASSERT_TRUE(row("01", polish).ok());
    EXPECT_EQ(row("02", tooLong).desc(), "Pole „Nazwa rodzaju miejscowości” " + bound);
    EXPECT_NE(row(tooLong, "wieś").desc().find(bound), std::string::npos);
    ASSERT_TRUE(Send("<GUS_TERYT TYP_AKCJI=\"WMRODZ_IMPORT_ZATWIERDZ\"/>").ok());
    // One row, RM "01", and a name equal to the whole text sent: the two refused rows left nothing
    // behind and did not spoil the import.
    EXPECT_EQ(Scalar("SELECT count(*) || ',' || max(RM) || ',' || max(CASE WHEN NAZWA_RM = '" + polish +
                     "' THEN 1 ELSE 0 END) FROM TERYT_WMRODZ"),
              "1,01,1");

    // A long name the file gives is stored whole.
    const std::string longName = std::string(5000, 'x') + "&amp;" + std::string(5000, 'y');
    ASSERT_TRUE(
        Import("SIMC", std::string(kHead) + Row("02", longName.c_str(), "1") + "</catalog></teryt>").ok());
    // 5000 + 1 + 5000: the entity counts as the single letter it stands for.
    EXPECT_EQ(Scalar("SELECT length(NAZWA) FROM TERYT_SIMC"), "10001");
    struct Case
    {
        std::string name;
        const char* refusal;
    } refused[] = {
        {tooLong, "Wiersz 2: Pole „Nazwa miejscowości” "},
        // Beyond what the reader keeps of a field.
        {std::string(300000, 'b'), "Wiersz 2: Pole „Nazwa miejscowości” "},
    };
    // A good row comes first, so the refusal must name row 2. The register must still hold the one
    // long name; had "Opole" been stored, the count or the length would differ.
    for (const Case& c : refused)
    {
        Reply r = Import("SIMC", std::string(kHead) + Row("02", "Opole", "1") +
                                     Row("02", c.name.c_str(), "2") + "</catalog></teryt>");
        EXPECT_EQ(r.desc(), c.refusal + bound) << c.name.size();
        EXPECT_EQ(Scalar("SELECT count(*) || ',' || max(length(NAZWA)) FROM TERYT_SIMC"), "1,10001");
    }
}

TEST_F(TerytImportTest, StoppedImportKeepsTheOldRegister)
{
    ASSERT_TRUE(Import("SIMC", std::string(kHead) + Row("02", "Stary", "1") + "</catalog></teryt>").ok());
    std::string big = kHead;
    // Enough rows for the import to be still running when the loop below first sees its progress.
    for (int i = 0; i < 60000; ++i)
        big += Row("04", "Nowy", "2");
    const std::string command = "<@_CMD><GUS_TERYT TYP_AKCJI=\"SIMC_IMPORT_PLIK\" PLIK=\"" +
                                File(big + "</catalog></teryt>") + "\"/>";

    // STOP once the count of rows read shows.
    std::atomic<bool> done{false};
    Reply reply;
    // The worker writes reply before it sets done, and the test reads reply after the join, so the
    // two threads do not touch it at once.
    std::thread worker(
        [&]
        {
            reply = Send(command);
            done = true;
        });
    std::string progress;
    while (!done)
    {
        // Converted because the text is compared with UTF-8 literals below. The last text that was
        // not empty is kept in progress.
        const std::string p = Cp1250ToUtf8(InformacjaZwrotna(""));
        if (!p.empty())
        {
            progress = p;
            InformacjaZwrotna("STOP");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    worker.join();
    EXPECT_EQ(reply.desc(), "Przerwano na żądanie użytkownika") << reply.raw;
    // Searching backwards from position 0 can match at the very start alone, so this checks the
    // prefix and leaves the count free.
    EXPECT_EQ(progress.rfind("Ilość wczytanych rekordów: ", 0), 0u) << progress;
    EXPECT_EQ(Names(), "Stary");
}

TEST_F(TerytImportTest, OperatorNeedsTheRegistersRightWhileRightsAreControlled)
{
    const long long op = AddOperator("sekretarz", "haslo");
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
            .ok());
    // The operator gets this one entry, with which the checks below expect WMRODZ to open and SIMC
    // to be refused on both roads. It is saved before LogIn changes who is sending.
    ASSERT_TRUE(Send("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA TYP=\"1\" ID_OPERATOR=\"" +
                     std::to_string(op) + "\"/><PRAWO ID=\"1484\" WARTOSC=\"1\"/></PRAWA>")
                    .ok());
    ASSERT_TRUE(LogIn("sekretarz", "haslo").ok());
    const std::string file = std::string(kHead) + Row("02", "Wrocław", "1") + "</catalog></teryt>";
    EXPECT_EQ(Import("SIMC", file).desc(), "Brak uprawnień do wykonania tej operacji");
    EXPECT_EQ(Send("<GUS_TERYT TYP_AKCJI=\"SIMC_IMPORT_START\"/>").desc(),
              "Brak uprawnień do wykonania tej operacji");
    EXPECT_TRUE(Send("<GUS_TERYT TYP_AKCJI=\"WMRODZ_IMPORT_START\"/>").ok());
    EXPECT_EQ(Scalar("SELECT count(*) FROM TERYT_SIMC"), "0");
}

} // namespace
} // namespace szk::engine::test
