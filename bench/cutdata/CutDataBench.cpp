// The machine-data module timed as its user meets it:
// - "Import danych" of a log of LINES lines, from the first line to the end
//   message, next to the same CUT_DATA IMPORT commands sent alone through
//   the engine API in the same run (the aim: within 1.5 times);
// - a tabular report whose filter compares MATERIAL with an input field,
//   run over ROWS rows of the table (WZORZEC WYDRUK, the report written into
//   the module's reports folder), next to the bare query with the same
//   bound condition through the SQLite C API (the aim: within 2 times).
// Run 0 warms the caches and is not counted; the sides take turns in going
// first; ours ÷ baseline is the median of the runs' ratios (min–max).
//
//   bench_cutdata [RUNS] [LINES] [ROWS]      (5, 10,000 and 100,000 by default)
//
// The database is made once in the temp folder's szk-cutdata-bench and
// filled to ROWS rows through the import command.
#include "bench/support/GuiBenchSupport.h"
#include "core/EngineExecute.h"
#include "cutdata/TFTabImport.h"

#include <wx/ffile.h>
#include <wx/filename.h>

namespace
{
using CutDataBenchClock = std::chrono::steady_clock;
const char* const kCutDataBenchHeader = "DATE_TIME;MATERIAL;WIDTH";
const char* const kCutDataBenchMaterials[] = {"Blacha", "Filc", "Sklejka", "Stal"};

double CutDataBenchMs(CutDataBenchClock::time_point since)
{
    return std::chrono::duration<double, std::milli>(CutDataBenchClock::now() - since).count();
}

int CutDataBenchFailed(const char* what)
{
    std::fprintf(stderr, "failed: %s: %s\n", what, szk::LastEngineMessage.utf8_str().data());
    return 2;
}

// Line i of a log: a day and time of its own, a material in turn, a width.
wxString CutDataBenchLine(long i, long offset)
{
    const long n = i + offset;
    return wxString::Format("%04ld-%02ld-%02ld %02ld:%02ld:%02ld;%s;%ld,%ld", 2000 + n / 518400 % 50,
                            1 + n / 43200 % 12, 1 + n / 1440 % 28, n / 60 % 24, n % 60, n * 7 % 60,
                            kCutDataBenchMaterials[n % 4], 1 + n % 9, n % 10);
}

// The command the window sends for one line.
wxString CutDataBenchCommand(const wxString& line)
{
    return szk::FormatCommand(
        "<CUT_DATA TYP_AKCJI=\"IMPORT\"><NAGLOWEK>%s</NAGLOWEK><LINIA>%s</LINIA></CUT_DATA>",
        wxString(kCutDataBenchHeader), line);
}

long CutDataBenchCount(const std::string& path, const char* sql, const char* bound = nullptr)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    long n = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK)
    {
        if (bound)
            sqlite3_bind_text(s, 1, bound, -1, SQLITE_STATIC);
        n = 0;
        while (sqlite3_step(s) == SQLITE_ROW)
            n += sqlite3_column_count(s) == 1 ? long(sqlite3_column_int64(s, 0)) : 1;
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return n;
}

// The report's bare side: the rows of the bound condition read and written
// as lines, the statement prepared once.
struct CutDataBenchBare
{
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    bool Open(const std::string& path)
    {
        return sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
               sqlite3_prepare_v2(db,
                                  "SELECT DATE_TIME, MATERIAL, WIDTH FROM CUT_DATA WHERE upper(MATERIAL) = "
                                  "upper(?1) ORDER BY DATE_TIME",
                                  -1, &s, nullptr) == SQLITE_OK;
    }
    long Run(const char* material, std::string& out)
    {
        out.clear();
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, material, -1, SQLITE_STATIC);
        long n = 0;
        while (sqlite3_step(s) == SQLITE_ROW)
        {
            for (int c = 0; c < 3; ++c)
            {
                if (c > 0)
                    out += ';';
                if (const unsigned char* v = sqlite3_column_text(s, c))
                    out += reinterpret_cast<const char*>(v);
            }
            out += "\r\n";
            ++n;
        }
        return n;
    }
    ~CutDataBenchBare()
    {
        sqlite3_finalize(s);
        sqlite3_close(db);
    }
};

struct CutDataBenchSide
{
    std::vector<double> ms;
};

void CutDataBenchPrint(const char* what, const CutDataBenchSide& ours, const CutDataBenchSide& base,
                       const char* baseName, double aim)
{
    szk::bench::Sides sides;
    for (std::size_t i = 0; i < ours.ms.size() && i < base.ms.size(); ++i)
        if (base.ms[i] > 0)
            sides.add(ours.ms[i], base.ms[i]);
    const std::string title = std::string(what) + " (aim within " +
                              wxString::Format("%.1f", aim).utf8_string() +
                              (sides.ratios.empty() || sides.ratio() <= aim ? ")" : ", over)");
    sides.print(title.c_str(), "ours", baseName);
}

// The tabular report the editor saves: the day, the material and the width,
// the material equal to the input field MAT; its id, 0 on failure.
long CutDataBenchTemplate()
{
    const wxString columns =
        "<KOLUMNY>\n"
        "<KOLUMNA>\n<NAZWA_POLA>DATE_TIME</NAZWA_POLA>\n<OPIS_POLA>Data</OPIS_POLA>\n<TYP_DANYCH>11</"
        "TYP_DANYCH>\n"
        "<TYP_POLA>0</TYP_POLA>\n<SKRYPT></SKRYPT>\n<TYP_POLA_WYL>0</TYP_POLA_WYL>\n</KOLUMNA>\n"
        "<KOLUMNA>\n<NAZWA_POLA>MATERIAL</NAZWA_POLA>\n<OPIS_POLA>Materiał</OPIS_POLA>\n<TYP_DANYCH>1</"
        "TYP_DANYCH>\n"
        "<TYP_POLA>0</TYP_POLA>\n<SKRYPT></SKRYPT>\n<TYP_POLA_WYL>0</TYP_POLA_WYL>\n</KOLUMNA>\n"
        "<KOLUMNA>\n<NAZWA_POLA>WIDTH</NAZWA_POLA>\n<OPIS_POLA>Szerokość</OPIS_POLA>\n<TYP_DANYCH>5</"
        "TYP_DANYCH>\n"
        "<TYP_POLA>0</TYP_POLA>\n<SKRYPT></SKRYPT>\n<TYP_POLA_WYL>0</TYP_POLA_WYL>\n</KOLUMNA>\n"
        "<TABELA><NAZWA>CUT_DATA</NAZWA></TABELA>\n</KOLUMNY>\n";
    const wxString fields =
        "<POLA>\n<POLE><NAZWA>MAT</NAZWA>\n<OPIS>Materiał</OPIS>\n<TYP>TEKST</TYP>\n"
        "<OPCJE>\n</OPCJE>\n<MASKA></MASKA>\n<WYMAGANE>N</WYMAGANE>\n<DOMYSLNIE></DOMYSLNIE>\n"
        "<SZEROKOSC>0</SZEROKOSC>\n<WYSOKOSC>0</WYSOKOSC>\n<IL_ZNAKOW>0</IL_ZNAKOW>\n</POLE>\n"
        "</POLA>\n";
    const wxString filter =
        "<FILTR>\n<FILTR_POZ><LACZNIK></LACZNIK>\n<NAWIAS_W></NAWIAS_W>\n<POLE>MATERIAL</POLE>\n"
        "<WARUNEK>=</WARUNEK>\n<WARTOSC_STALA></WARTOSC_STALA>\n<WARTOSC_POLE>MAT</WARTOSC_POLE>\n"
        "<NAWIAS_Z></NAWIAS_Z>\n</FILTR_POZ>\n<FILTR_SQL></FILTR_SQL>\n</FILTR>\n";
    wxString command =
        wxString::FromUTF8(
            "<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"t.dane_maszynowe\" "
            "OPIS=\"Materiały\" FORMAT=\"6\" UST_UZYT_BLOKUJ=\"0\" ML=\"20\" MP=\"20\" MG=\"20\" "
            "MD=\"20\" ILOSCKOP=\"1\" PAPID=\"7\" /><TEKST><![CDATA[") +
        columns + "]]></TEKST><POLA><![CDATA[" + fields + "]]></POLA><FILTR><![CDATA[" + filter +
        "]]></FILTR></WZORZEC>";
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    long id = 0;
    if (szk::MainEngineAdapter->Execute(command, answer, text, false, false))
        szk::ReadAnswerId(answer.get(), id);
    return id;
}

int CutDataBenchMain(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const long lines = argc > 2 ? std::max(1L, std::atol(argv[2])) : 10000;
    const long rows = argc > 3 ? std::max(1L, std::atol(argv[3])) : 100000;
    if (!szk::LoadEngineLibrary(SZK_ENGINE_LIBRARY))
    {
        std::fprintf(stderr, "engine library not loaded: %s\n", SZK_ENGINE_LIBRARY);
        return 2;
    }
    szk::WritesAllowed = true;
    szk::ReconnectWaitSeconds = -1;
    szk::SessionDateFormat = "yyyy-mm-dd";

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "szk-cutdata-bench";
    const std::filesystem::path file = folder / "cutdata.fdb";
    const std::string path = file.string();
    if (!szk::bench::OpenBenchDatabase(file, 0, 1))
        return CutDataBenchFailed("open");
    const std::filesystem::path reports = folder / "raporty";
    std::filesystem::create_directories(reports);
    if (!szk::bench::RunCommand(szk::FormatCommand(
            "<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"FOLDER_RAPORTY\" "
            "WARTOSC_TEKST=\"%s\"/></PARAMETRY_ZAPISZ>",
            wxString::FromUTF8(reports.string()))))
        return CutDataBenchFailed("reports folder");

    // The table filled to ROWS rows (kept between runs of the benchmark).
    long stored = CutDataBenchCount(path, "SELECT count(*) FROM CUT_DATA");
    if (stored < rows)
    {
        std::printf("filling CUT_DATA to %ld rows...\n", rows);
        std::fflush(stdout);
        std::vector<wxString> commands;
        for (long i = stored; i < rows; ++i)
        {
            commands.push_back(CutDataBenchCommand(CutDataBenchLine(i, 0)));
            if (commands.size() == 5000 || i + 1 == rows)
            {
                if (szk::bench::TimeCommands(commands) < 0)
                    return CutDataBenchFailed("fill");
                commands.clear();
            }
        }
        stored = rows;
    }
    const long id = CutDataBenchTemplate();
    if (id == 0)
        return CutDataBenchFailed("template");
    CutDataBenchBare bare;
    if (!bare.Open(path))
        return CutDataBenchFailed("bare query");
    const wxString run = szk::FormatCommand(
        "<WZORZEC TYP_AKCJI=\"WYDRUK\" ID_WZORZEC=\"%ld\"><POLA><POLE NAZWA=\"MAT\" WARTOSC=\"%s\"/></POLA>"
        "</WZORZEC>",
        id, wxString("blacha"));

    // The report over the whole table, next to the bare query.
    CutDataBenchSide report, query;
    std::string out;
    long matched = 0;
    for (int r = 0; r <= runs; ++r)
    {
        auto ours = [&]() -> int
        {
            const double ms = szk::bench::TimeCommands({run});
            if (ms < 0)
                return CutDataBenchFailed("report run");
            if (r > 0)
                report.ms.push_back(ms);
            return 0;
        };
        auto base = [&]() -> int
        {
            const auto t0 = CutDataBenchClock::now();
            matched = bare.Run("blacha", out);
            if (r > 0)
                query.ms.push_back(CutDataBenchMs(t0));
            return matched > 0 ? 0 : CutDataBenchFailed("bare rows");
        };
        const int rc = r % 2 == 1 ? (base() != 0 ? 2 : ours()) : (ours() != 0 ? 2 : base());
        if (rc != 0)
            return rc;
        for (const auto& entry : std::filesystem::directory_iterator(reports))
            std::filesystem::remove(entry.path());
    }

    // The log imported through the window, next to its commands alone; each
    // run imports lines of its own.
    CutDataBenchSide window, alone;
    const wxString log = wxString::FromUTF8((folder / "log.csv").string());
    long offset = 10000000;
    for (int r = 0; r <= runs; ++r)
    {
        wxString text = wxString(kCutDataBenchHeader) + "\r\n";
        std::vector<wxString> commands;
        for (long i = 0; i < lines; ++i)
        {
            const wxString line = CutDataBenchLine(i, offset);
            text += line + "\r\n";
        }
        offset += lines;
        for (long i = 0; i < lines; ++i)
            commands.push_back(CutDataBenchCommand(CutDataBenchLine(i, offset)));
        offset += lines;
        wxFFile f(log, "wb");
        if (!f.IsOpened() || !f.Write(text, wxConvUTF8))
            return CutDataBenchFailed("log file");
        f.Close();
        auto ours = [&]() -> int
        {
            szk::TFTabImport dialog(nullptr);
            dialog.SetFile(log);
            const auto t0 = CutDataBenchClock::now();
            if (!dialog.Start())
                return CutDataBenchFailed("import start");
            while (dialog.Step())
            {
            }
            const double ms = CutDataBenchMs(t0);
            if (dialog.GetImported() != lines)
                return CutDataBenchFailed("imported lines");
            if (r > 0)
                window.ms.push_back(ms);
            return 0;
        };
        auto base = [&]() -> int
        {
            const double ms = szk::bench::TimeCommands(commands);
            if (ms < 0)
                return CutDataBenchFailed("commands alone");
            if (r > 0)
                alone.ms.push_back(ms);
            return 0;
        };
        const int rc = r % 2 == 1 ? (base() != 0 ? 2 : ours()) : (ours() != 0 ? 2 : base());
        if (rc != 0)
            return rc;
        wxTheApp->ProcessIdle();
    }

    std::printf("\n%ld log lines, %ld table rows (%ld matching), %d runs (ours ÷ baseline: median "
                "(min–max) of the runs)\n",
                lines, stored, matched, runs);
    CutDataBenchPrint("import through the window", window, alone, "CUT_DATA IMPORT alone", 1.5);
    CutDataBenchPrint("tabular report run", report, query, "bare query, same condition", 2.0);
    std::fflush(stdout);
    return szk::bench::RunCommand("<BAZA_ZAMKNIJ/>") ? 0 : CutDataBenchFailed("close");
}
} // namespace

int main(int argc, char** argv)
{
    return szk::bench::RunGuiBench(argc, argv, CutDataBenchMain);
}
