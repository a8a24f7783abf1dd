/*
 * Checks the log records of the imports against a scripted engine, which keeps the commands it
 * receives and returns the answers queued beforehand. WriteLogRecord sends a file name and four
 * values as one LOG_ZAPIS command, while WriteImportLog sends a command and also appends the
 * values as a line to a log file on disk. Both report success as a bool, and the refusal and the
 * engine's error are shown in a message box.
 */
#include "core/LogRecords.h"
#include "core/DllCom.h"
#include "core/TextHelpers.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

TEST(LogRecordsTest, RecordCarriesFileAndFourValuesInOrder)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    engine.Answer(OkAnswer());
    // CsvQuote adds the quotes and the command escapes them as &quot;. The empty fourth value
    // still gets its element.
    EXPECT_TRUE(WriteLogRecord("import.txt", CsvQuote("1"), CsvQuote(L"Kowalski Jan"), CsvQuote("OK"), ""));
    ASSERT_EQ(1u, engine.Commands().size());
    EXPECT_EQ(L"<LOG_ZAPIS><PLIK>import.txt</PLIK><S1>&quot;1&quot;</S1><S2>&quot;Kowalski Jan&quot;</S2>"
              L"<S3>&quot;OK&quot;</S3><S4></S4></LOG_ZAPIS>",
              engine.Commands()[0]);
}

TEST(LogRecordsTest, ImportedMarkupStaysText)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    engine.Answer(OkAnswer());
    // Unescaped, this value would close S1 early and add an element of its own to the command.
    WriteLogRecord("a.csv", "</S1><S9>x</S9><S1>", "a&b", "<", ">");
    ASSERT_EQ(1u, engine.Commands().size());
    EXPECT_EQ("<LOG_ZAPIS><PLIK>a.csv</PLIK><S1>&lt;/S1&gt;&lt;S9&gt;x&lt;/S9&gt;&lt;S1&gt;</S1>"
              "<S2>a&amp;b</S2><S3>&lt;</S3><S4>&gt;</S4></LOG_ZAPIS>",
              engine.Commands()[0]);
}

TEST(LogRecordsTest, RefusedWhileWritesAreOffAndErrorsShown)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    WritesAllowed = false;
    // Starts as true, so that false can only come from the call.
    bool written = true;
    wxTEST_DIALOG(written = WriteLogRecord("f", "1", "2", "3", "4"),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("write refusal"));
    EXPECT_FALSE(written);
    EXPECT_TRUE(engine.Requests().empty());

    // The flag is global: it is set back for the engine error below and for later tests.
    WritesAllowed = true;
    engine.Answer(ErrAnswer("Brak pliku"));
    wxTEST_DIALOG(written = WriteLogRecord("f", "1", "2", "3", "4"),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("engine error"));
    EXPECT_FALSE(written);
}

TEST(LogRecordsTest, ImportLogLinesAreAppendedBesideTheImportedFile)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    const wxString folder = wxFileName::CreateTempFileName("szklog");
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const wxString log = folder + "/wplaty.log";
    // One answer for each WriteImportLog call, since each sends its own command.
    engine.Answer(OkAnswer());
    engine.Answer(OkAnswer());
    EXPECT_TRUE(WriteImportLog(log, CsvQuote(L"Kowalski Jan"), CsvQuote("OK"), CsvQuote(L"12,50 zł"), ""));
    EXPECT_TRUE(WriteImportLog(log, CsvQuote("Nowak"), CsvQuote(L"BŁĄD"), CsvQuote("a \"b\""), ""));
    EXPECT_EQ(2u, engine.Commands().size());
    wxFFile file(log, "rb");
    ASSERT_TRUE(file.IsOpened());
    std::string bytes(size_t(file.Length()), '\0');
    ASSERT_EQ(bytes.size(), file.Read(bytes.data(), bytes.size()));
    const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    // The empty last value leaves a closing semicolon, and quotes inside a value are doubled: a
    // "b" becomes "a ""b""".
    EXPECT_EQ(
        wxString::FromUTF8("\"Kowalski Jan\";\"OK\";\"12,50 zł\";\n\"Nowak\";\"BŁĄD\";\"a \"\"b\"\"\";\n"),
        text);
    file.Close();
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}
