// libFuzzer target: any bytes as a command text against a database with a
// logged-in operator who is not an administrator (rights control on), the
// parser, dispatch, generic layer, rights, sessions and envelope; and as a
// condition and an order text. Connection commands (BAZA_*, SESJA_LOGIN,
// SERWER ...) are fuzzed too: after every input the fuzz database is opened
// again and the operator logged in. An input starting with the byte 0xFF is
// wrapped in nested TRANSAKCJA and ZAPIS elements (depth and size limits).
// An input starting with the byte 0xFE is a spreadsheet file (the rest of
// it) read by ARKUSZ_KALK DANE, its first rows then sent to the pupils' and
// teachers' imports the way the client sends them.
// Every file lives in one temporary folder, the working folder of the run,
// removed at exit (inputs naming a database file in another folder are
// skipped).
#include "core/Engine.h"
#include "core/SpreadsheetReader.h"

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pthread.h>
#include <pugixml.hpp>
#include <sanitizer/common_interface_defs.h>
#include <string>
#include <string_view>
#include <unistd.h>

using namespace szk::engine;

namespace
{

std::filesystem::path gDir;
std::string gPath;

void RemoveFiles()
{
    Engine::instance().close();
    std::error_code ec;
    if (!gDir.empty())
        std::filesystem::remove_all(gDir, ec);
}

// The fuzz database open, rights control on, the operator "jnowak" (id 2,
// not an administrator) logged in.
void Restore()
{
    Engine& e = Engine::instance();
    if (!e.storage() || e.storage()->path() != gPath)
        e.execute("<BAZA_OTWORZ PLIK_BAZY=\"" + gPath + "\"/>");
    e.execute("<BAZA_ODBLOKUJ_ZAPIS/>");
    if (e.session().operatorId != 2)
    {
        e.session() = Session();
        e.session().operatorId = 2;
        e.session().userName = "jnowak";
    }
}

// The file read as a sheet; up to a few of its rows imported, the header
// line made of the first row.
void ReadSheet(std::string_view bytes)
{
    const std::string path = (gDir / "arkusz.xlsx").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
    std::string answer =
        Engine::instance().execute("<ARKUSZ_KALK TYP_AKCJI=\"DANE\" PLIK=\"" + path + "\"/>");
    pugi::xml_document doc;
    if (!doc.load_string(answer.c_str()))
        return;
    pugi::xml_node data = doc.child("RESULT").child("DATA");
    std::string header;
    for (pugi::xml_node col : data.child("DESC").children("td"))
        header += std::string(header.empty() ? "" : ";") + col.child_value();
    // The imports as an administrator (the fuzz operator holds no import right).
    Engine::instance().session().operatorId = 1;
    Engine::instance().session().operatorType = 2;
    int imported = 0;
    for (pugi::xml_node tr : data.child("TABLE").children("tr"))
    {
        if (++imported > 4)
            break;
        std::string line;
        for (pugi::xml_node td : tr.children("td"))
            line += std::string(line.empty() ? "" : ";") + td.child_value();
        for (const char* kind : {"UCZEN", "NAUCZYCIEL"})
            Engine::instance().execute(
                std::string("<IMPORT TYP=\"") + kind + "\"><NAGLOWEK>" + XmlEscape(header) +
                "</NAGLOWEK><LINIA>" + XmlEscape(line) +
                "</LINIA><GRUPA>1</GRUPA><DATA_PRZYJECIA>2024-09-01</DATA_PRZYJECIA></IMPORT>");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char tmpl[] = "/tmp/szkengine-fuzz-XXXXXX";
    if (!::mkdtemp(tmpl))
        std::abort();
    gDir = tmpl;
    gPath = (gDir / "baza.fdb").string();
    // Relative file names of fuzzed commands land in the folder too.
    if (::chdir(tmpl) != 0)
        std::abort();
    std::atexit(&RemoveFiles);
    // A legacy sheet's reading child that a crafted file crashes (the engine
    // then refuses the file) is no failure of the run: it ends without the
    // fuzzer's crash report, which would write the input as the run's crash.
    ::pthread_atfork(nullptr, nullptr,
                     []
                     {
                         __sanitizer_set_death_callback(nullptr);
                         std::signal(SIGABRT, SIG_DFL);
                     });
    // Smaller sheet limits keep every input quick; the refusals are the same.
    SheetLimits& limits = SpreadsheetLimits();
    limits.inflatedBytes = 16u << 20;
    limits.cells = 100'000;
    limits.textBytes = 16u << 20;
    limits.sharedStrings = 100'000;
    // A legacy file's reader that hangs is given up well within the run's timeout.
    limits.pieceWaitMs = 2'000;
    limits.totalWaitMs = 3'000;
    Engine& e = Engine::instance();
    // The set-up must hold: a refused step would fuzz another state.
    auto must = [&](const std::string& command)
    {
        std::string answer = e.execute(command);
        if (answer.find("<STATUS>OK</STATUS>") == std::string::npos)
        {
            std::fprintf(stderr, "fuzz set-up refused: %s\n%s\n", command.c_str(), answer.c_str());
            std::abort();
        }
    };
    must("<BAZA_UTWORZ PLIK_BAZY=\"" + gPath +
         "\" ADMIN_USER=\"admin\" ADMIN_HASLO=\"900150983cd24fb0d6963f7d28e17f72\"/>");
    e.session().operatorId = 1;
    e.session().operatorType = 2;
    must("<OPERATOR_NOWY USER_NAME=\"jnowak\" HASLO=\"900150983cd24fb0d6963f7d28e17f72\" STATUS=\"1\" "
         "TYP=\"0\" IMIE=\"Jan\" NAZWISKO=\"Nowak\"/>");
    must("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>");
    must("<PRAWO_POLECENIA_NOWY POLECENIE=\"KLIENT_NOWY\" ID_PRAWO=\"1\"/>");
    Restore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!text.empty() && static_cast<unsigned char>(text[0]) == 0xFE)
    {
        ReadSheet(text.substr(1));
        Restore();
        return 0;
    }
    // Database files are named relative to the run's folder only; commands that
    // start programs or write files are left out.
    std::size_t file = text.find("PLIK_BAZY");
    if ((file != std::string_view::npos && text.find_first_of("/\\", file) != std::string_view::npos) ||
        text.find("PROGRAM_ZEWN") != std::string_view::npos ||
        text.find("ARKUSZ_KALK") != std::string_view::npos)
        return 0;
    if (!text.empty() && static_cast<unsigned char>(text[0]) == 0xFF)
    {
        // Depth from the second byte, the rest as the innermost content.
        std::size_t depth = text.size() > 1 ? static_cast<unsigned char>(text[1]) * 8u : 0;
        std::string body = std::string(text.substr(std::min<std::size_t>(2, text.size())));
        std::string wrapped;
        for (std::size_t i = 0; i < depth; ++i)
            wrapped += i % 2 ? "<KLIENT TYP_AKCJI=\"ZAPIS\">" : "<TRANSAKCJA TYP=\"UCZEN\">";
        wrapped += body;
        for (std::size_t i = depth; i-- > 0;)
            wrapped += i % 2 ? "</KLIENT>" : "</TRANSAKCJA>";
        Engine::instance().execute(wrapped);
    }
    else
        Engine::instance().execute(text);
    Restore();
    try
    {
        ParseCondition(text, ColumnSet{"A", "B", "NAZWISKO"});
    }
    catch (const EngineError&)
    {
    }
    try
    {
        ParseOrder(text, ColumnSet{"A", "B", "NAZWISKO"}, " COLLATE PL");
    }
    catch (const EngineError&)
    {
    }
    return 0;
}
