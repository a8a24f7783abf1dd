// Web enrolments over a generated database, logged in for real, with the
// local stand-in site (tests/support/web_site.py over HTTPS with its
// throwaway CA, holding generated enrolments, 1,000 a day):
//  - 1,000 enrolments downloaded by the engine's ZAPIS POBRANIE_WWW (as the
//    handling window sends it, through the adapter) next to a bare libcurl
//    fetch of another day's 1,000 (certificate verified, one connection)
//    plus the same inserts (nlohmann-json, one prepared INSERT in one
//    transaction, through the SQLite C API into a file with the same table);
//  - the handling window ("Obsługa zapisów ze strony WWW") over the
//    downloaded entries, from making the window to its first list filled
//    (cities, statuses and the list of the first status), and as the
//    program opens it again (the window kept hidden from its last opening),
//    next to its list command (ZAPIS LISTA_ZAREJESTROWANI) alone as a raw
//    engine call.
// The sides take turns in going first (a first round warms both and is not
// counted); ours ÷ baseline is the median of the rounds' ratios with their
// spread (min–max).
//
//   bench_web [RUNS] [PERSONS ...]     (4 runs: 5,000 entries; 10k, 100k and 300k persons by default)
//
// The persons' database of each size (temp folder's szk-web-bench) is made
// once; every run works on a copy of it. Needs a display (xvfb-run -a).
#include "bench/support/GuiBenchSupport.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "tests/support/StandInSite.h"
#include "web/TWWW_Obsluga.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>
#include <wx/frame.h>
#include <wx/utils.h>

namespace
{
using WebBenchClock = std::chrono::steady_clock;
constexpr int kPerDay = 1000;

double WebBenchMs(WebBenchClock::time_point since)
{
    return std::chrono::duration<double, std::milli>(WebBenchClock::now() - since).count();
}

int WebBenchFailed(const char* what)
{
    std::fprintf(stderr, "failed: %s: %s\n", what, szk::LastEngineMessage.utf8_str().data());
    return 2;
}

// The site's entries start 14 days ago (1,000 a day), so that the handling
// window's first list (the last month) holds those downloaded.
wxDateTime FirstDay()
{
    return wxDateTime::Today() - wxDateSpan::Days(14);
}

std::string Day(int n)
{
    return (FirstDay() + wxDateSpan::Days(n)).Format("%Y-%m-%d").ToStdString();
}

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* out)
{
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// The bare side: one libcurl handle, the scratch file's table of the same
// shape, its INSERT prepared once.
class BareDownload
{
public:
    BareDownload(const szk::test::StandInSite& site, const std::string& database, const std::string& scratch)
        : url_(site.Address() + "api/pobranie"), ca_(site.File("ca.pem"))
    {
        curl_ = curl_easy_init();
        headers_ = curl_slist_append(nullptr, "Content-Type: application/json");
        headers_ = curl_slist_append(
            headers_, (std::string("Authorization: Bearer ") + szk::test::StandInSite::Key()).c_str());
        std::filesystem::remove(scratch);
        sqlite3* source = nullptr;
        sqlite3_stmt* s = nullptr;
        std::string create;
        if (sqlite3_open_v2(database.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(source,
                               "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'ZAPIS'", -1,
                               &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            create = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        sqlite3_close(source);
        sqlite3_open(scratch.c_str(), &db_);
        sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "CREATE UNIQUE INDEX ZAPIS_WWW ON ZAPIS (ID_WWW)", nullptr, nullptr, nullptr);
        std::string insert = "INSERT INTO ZAPIS (ID_WWW, DATA_WPISU";
        std::string marks = "?, ?";
        for (const char* c : kColumns)
        {
            insert += std::string(", ") + c;
            marks += ", ?";
        }
        insert += ") VALUES (" + marks + ") ON CONFLICT (ID_WWW) DO NOTHING";
        if (sqlite3_prepare_v2(db_, insert.c_str(), -1, &insert_, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "bare insert: %s\n", sqlite3_errmsg(db_));
    }
    ~BareDownload()
    {
        sqlite3_finalize(insert_);
        sqlite3_close(db_);
        curl_slist_free_all(headers_);
        curl_easy_cleanup(curl_);
    }
    bool Ready() const { return insert_ != nullptr; }

    // Rows inserted; -1 on a failure.
    long Run(const std::string& day)
    {
        const std::string body =
            nlohmann::json{{"rodzaj", "zapisy"}, {"data_start", day}, {"data_koniec", day}}.dump();
        std::string answer;
        curl_easy_setopt(curl_, CURLOPT_URL, url_.c_str());
        curl_easy_setopt(curl_, CURLOPT_CAINFO, ca_.c_str());
        curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers_);
        curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &Collect);
        curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &answer);
        long status = 0;
        if (curl_easy_perform(curl_) != CURLE_OK ||
            (curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status), status != 200))
            return -1;
        const nlohmann::json rows = nlohmann::json::parse(answer).at("wiersze");
        const std::string now = wxDateTime::Now().Format("%Y-%m-%d %H:%M:%S").ToStdString();
        long added = 0;
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        for (const nlohmann::json& row : rows)
        {
            sqlite3_bind_int64(insert_, 1, row.at("ID").get<std::int64_t>());
            sqlite3_bind_text(insert_, 2, now.c_str(), -1, SQLITE_TRANSIENT);
            int at = 3;
            for (const char* c : kColumns)
            {
                const auto v = row.find(c);
                const std::string text =
                    v == row.end() || !v->is_string() ? std::string() : v->get<std::string>();
                sqlite3_bind_text(insert_, at++, text.c_str(), -1, SQLITE_TRANSIENT);
            }
            if (sqlite3_step(insert_) != SQLITE_DONE)
                return -1;
            added += sqlite3_changes(db_);
            sqlite3_reset(insert_);
        }
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        return added;
    }

private:
    static constexpr const char* kColumns[] = {
        "IMIE",   "NAZWISKO", "MIASTO",   "KIERUNEK",          "SEMESTR",
        "E_MAIL", "TELEFON1", "TELEFON2", "ZRODLO_POZYSKANIA", "DATA"};
    std::string url_, ca_;
    CURL* curl_ = nullptr;
    curl_slist* headers_ = nullptr;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
};

using szk::bench::Sides;

int WebBenchAt(wxFrame* frame, const szk::test::StandInSite& site, long persons, int runs)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "szk-web-bench";
    const std::filesystem::path source = folder / ("persons-" + std::to_string(persons) + ".fdb");
    if (!szk::bench::OpenBenchDatabase(source, persons, 7) || !szk::bench::RunCommand("<BAZA_ZAMKNIJ/>"))
        return WebBenchFailed("database");
    // Each run downloads into a copy of its own.
    const std::filesystem::path file = folder / ("run-" + std::to_string(::getpid()) + ".fdb");
    const std::filesystem::path scratch = folder / ("bare-" + std::to_string(::getpid()) + ".db");
    std::filesystem::copy_file(source, file, std::filesystem::copy_options::overwrite_existing);
    if (!szk::bench::RunCommand(szk::FormatCommand(
            "<BAZA_OTWORZ PLIK_BAZY=\"%s\" WWW_ADRES=\"%s\" WWW_HASLO=\"%s\" WWW_CA=\"%s\"/>",
            wxString::FromUTF8(file.string()), wxString::FromUTF8(site.Address()),
            szk::test::StandInSite::Key(), wxString::FromUTF8(site.File("ca.pem")))) ||
        !szk::bench::RunCommand(
            szk::FormatCommand("<SESJA_LOGIN USER_NAME=\"%s\" HASLO=\"%s\" KONTROLER=\"\" "
                               "NUMER_MAC=\"\" NUMER_IP_WEWN=\"\" KOMP_NAZWA=\"bench\"/>",
                               szk::bench::kBenchUser, szk::EngineMd5Digest(szk::bench::kBenchUser))))
        return WebBenchFailed("database with the site");
    std::printf("-- %ld persons\n", persons);

    BareDownload bare(site, file.string(), scratch.string());
    if (!bare.Ready())
        return WebBenchFailed("bare side");
    Sides download, window;
    for (int round = 0; round <= runs; ++round)
    {
        const bool oursFirst = round % 2 == 0;
        double ours = 0, base = 0;
        for (int side = 0; side < 2; ++side)
        {
            if ((side == 0) == oursFirst)
            {
                const std::string day = Day(2 * round);
                const auto t0 = WebBenchClock::now();
                if (!szk::bench::RunCommand(szk::FormatCommand(
                        "<ZAPIS TYP_AKCJI=\"POBRANIE_WWW\" DATA_START=\"%s\" DATA_KONIEC=\"%s\"/>", day,
                        day)))
                    return WebBenchFailed("ZAPIS POBRANIE_WWW");
                ours = WebBenchMs(t0);
            }
            else
            {
                const auto t0 = WebBenchClock::now();
                if (bare.Run(Day(2 * round + 1)) < kPerDay)
                    return WebBenchFailed("bare fetch and inserts");
                base = WebBenchMs(t0);
            }
        }
        if (round > 0)
            download.add(ours, base);
    }

    long shown = 0;
    Sides keptWindow;
    std::vector<double> closings;
    for (int round = 0; round <= runs; ++round)
    {
        const bool oursFirst = round % 2 == 0;
        double ours = 0, kept = 0, alone = 0;
        wxString command;
        // The opening the menu command makes: the window kept from the last
        // one, closed by its user (hidden and made clean).
        const auto keptOpening = [&]
        {
            const auto t0 = WebBenchClock::now();
            szk::TWWW_Obsluga* handling = szk::TWWW_Obsluga::Kept(frame, szk::WebEnrolmentHandling(), 1);
            const bool loaded = handling && handling->LoadRegisteredList();
            kept = WebBenchMs(t0);
            if (!handling)
                return false;
            const long rows = handling->GetList()->GetItemCount();
            const auto t1 = WebBenchClock::now();
            handling->Close();
            if (round > 0)
                closings.push_back(WebBenchMs(t1));
            wxYield();
            return loaded && rows == shown;
        };
        if (round > 0 && oursFirst && !keptOpening())
            return WebBenchFailed("the kept window's first list");
        for (int side = 0; side < 2; ++side)
        {
            if ((side == 0) == oursFirst || command.empty())
            {
                const auto t0 = WebBenchClock::now();
                auto* handling = new szk::TWWW_Obsluga(frame, szk::WebEnrolmentHandling(), 1);
                const bool loaded = handling->LoadRegisteredList();
                const double ms = WebBenchMs(t0);
                shown = handling->GetList()->GetItemCount();
                command = handling->GetList()->GetCommand();
                handling->Destroy();
                wxYield();
                if (!loaded)
                    return WebBenchFailed("the handling window's first list");
                if ((side == 0) == oursFirst)
                {
                    ours = ms;
                    continue;
                }
            }
            if ((alone = szk::bench::TimeCommands({command})) < 0)
                return WebBenchFailed("ZAPIS LISTA_ZAREJESTROWANI");
        }
        if (round == 0 || !oursFirst)
        {
            if (!keptOpening())
                return WebBenchFailed("the kept window's first list");
        }
        if (round > 0)
        {
            window.add(ours, alone);
            keptWindow.add(kept, alone);
        }
    }
    download.print("1,000 enrolments downloaded (target within 2x)", "ZAPIS POBRANIE_WWW through the adapter",
                   "bare libcurl fetch + the same inserts");
    std::printf("  the handling window lists %ld entries\n", shown);
    window.print("the handling window's first list (target within 1.5x)", "window made, first list filled",
                 "ZAPIS LISTA_ZAREJESTROWANI alone (raw call)");
    keptWindow.print("the handling window's first list as the menu opens it again (target within 2x)",
                     "kept window opened, first list filled", "ZAPIS LISTA_ZAREJESTROWANI alone (raw call)");
    std::printf("    its closing (hidden, made clean) %.2f ms; the first opening builds it\n",
                szk::bench::Median(closings));
    std::fflush(stdout);
    const bool closed = szk::bench::RunCommand("<BAZA_ZAMKNIJ/>");
    for (const std::filesystem::path& p : {file, scratch})
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(p.string() + suffix);
    return closed ? 0 : WebBenchFailed("close");
}

int WebBenchMain(int argc, char** argv)
{
    std::printf("web enrolments, ours against the baseline in the same run; sides alternate, the first\n"
                "round not counted; wall time\n");
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
    // Two days (ours, bare) a round.
    ::setenv("SZK_SITE_BULK", std::to_string(2 * (runs + 1) * kPerDay).c_str(), 1);
    ::setenv("SZK_SITE_BULK_FROM", Day(0).c_str(), 1);
    szk::test::StandInSite site;
    if (!site.Started())
        return WebBenchFailed("the stand-in site");
    wxFrame* frame = nullptr;
    std::string runsText = std::to_string(runs);
    std::vector<char*> args(argv, argv + argc);
    if (argc < 2)
        args.push_back(runsText.data());
    return szk::bench::RunAtSizes(int(args.size()), args.data(),
                                  [&](long persons, int rounds)
                                  {
                                      if (!frame)
                                      {
                                          frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition,
                                                              wxSize(1200, 800));
                                          frame->Show();
                                          for (int i = 0; i < 20; ++i)
                                          {
                                              wxYield();
                                              wxMilliSleep(10);
                                          }
                                      }
                                      return WebBenchAt(frame, site, persons, rounds);
                                  });
}
} // namespace

int main(int argc, char** argv)
{
    return szk::bench::RunGuiBench(argc, argv, WebBenchMain);
}
