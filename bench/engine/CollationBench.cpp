// The Polish order of the SQLite databases, two ways: the hand-written rank
// table the engine used first, and ICU's Polish collator at the strength
// the server's collation PL uses (pl-PL-u-ks-level2). Sorts realistic
// surnames in C++ and through SQLite's ORDER BY ... COLLATE PL, in CPU
// seconds, and checks that both give the same order: on the generated names
// and on the table of hard cases. Ours is ICU's (the engine's collation), the
// baseline the rank table; the two run in turn, and ours ÷ baseline is the
// median of the rounds' ratios.
//   bench_collation [COUNT ...]   (default 10000 100000 300000)
#include "bench/support/BenchCommon.h"
#include <sqlite3.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace
{

// ---------------------------------------------------------------- hand-written

std::uint32_t NextCodePoint(std::string_view s, std::size_t& i)
{
    // The caller must pass i below s.size(), since the lead byte is read unchecked. On return i
    // stands past what was consumed, so it moves on by at least one byte and a loop over the
    // string ends.
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80)
        return c;
    // The lead byte tells how many continuation bytes follow. A stray continuation byte (0x80 to
    // 0xBF) gives 0 and is returned below as its own value, so malformed text still gets some
    // rank.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    std::uint32_t cp = extra == 3 ? (c & 0x07) : extra == 2 ? (c & 0x0F) : (c & 0x1F);
    if (extra == 0)
        return c;
    for (int k = 0; k < extra; ++k)
    {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            return c;
        // Six payload bits are added per byte: "ą" is C4 85, so 0x04 shifted left by 6, joined
        // with 0x05, gives 0x105.
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// Folds just the letters that Rank places: ASCII and the nine Polish capitals. Any other capital,
// such as "Ü", keeps its code point and so stays distinct from its small form.
std::uint32_t FoldCase(std::uint32_t cp)
{
    if (cp >= 'A' && cp <= 'Z')
        return cp + ('a' - 'A');
    switch (cp)
    {
    case 0x104:
    case 0x106:
    case 0x118:
    case 0x141:
    case 0x143:
    case 0x15A:
    case 0x179:
    case 0x17B:
        // These capitals sit directly before their small letters (0x104 "Ą", 0x105 "ą"). "Ó" is
        // 0x20 away from "ó", hence its own case.
        return cp + 1;
    case 0xD3:
        return 0xF3;
    default:
        return cp;
    }
}

// Below 'a' as it stands, the 35 letters next, every other character after.
std::uint32_t Rank(std::uint32_t cp)
{
    cp = FoldCase(cp);
    static constexpr std::uint32_t kBase = 'a';
    if (cp >= 'a' && cp <= 'z')
    {
        // The numbers skip 1, 4, 7, 15, 18, 20 and 25, which the switch below gives to ą, ć, ę, ł,
        // ń, ó and ś; ź and ż follow z (32) as 33 and 34. A change here must keep the two sets
        // disjoint, or two different letters would compare equal.
        static constexpr std::uint8_t kAscii[26] = {0,  2,  3,  5,  6,  8,  9,  10, 11, 12, 13, 14, 16,
                                                    17, 19, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 32};
        return kBase + kAscii[cp - 'a'];
    }
    switch (cp)
    {
    case 0x105:
        return kBase + 1;
    case 0x107:
        return kBase + 4;
    case 0x119:
        return kBase + 7;
    case 0x142:
        return kBase + 15;
    case 0x144:
        return kBase + 18;
    case 0xF3:
        return kBase + 20;
    case 0x15B:
        return kBase + 25;
    case 0x17A:
        return kBase + 33;
    case 0x17C:
        return kBase + 34;
    default:
        break;
    }
    // The shift keeps other characters clear of the letters' ranks, 97 to 131. Without it "{"
    // (123) would tie with "t" (97 + 26).
    return cp < kBase ? cp : cp + 0x1000;
}

// Letters are weighed one by one from the left and the first difference decides, with case
// ignored: "Nowak" and "NOWAK" give 0. An accent counts as a different letter, so "Dabrowski"
// comes before "Dąbek" (97 against 98 at the second letter).
int HandWrittenCompare(std::string_view a, std::string_view b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
    {
        std::uint32_t ra = Rank(NextCodePoint(a, i));
        std::uint32_t rb = Rank(NextCodePoint(b, j));
        if (ra != rb)
            return ra < rb ? -1 : 1;
    }
    // Reached when one string is a prefix of the other under Rank; the longer one goes last, so
    // "Nowak" precedes "Nowak Jan".
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

// ---------------------------------------------------------------- ICU

UCollator* gCollator = nullptr;

// Needs gCollator opened by main first. ICU's result is -1, 0 or 1, the same convention as
// HandWrittenCompare, so the two are interchangeable as a Compare.
int IcuCompare(std::string_view a, std::string_view b)
{
    UErrorCode status = U_ZERO_ERROR;
    return ucol_strcollUTF8(gCollator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                            static_cast<int32_t>(b.size()), &status);
}

// ---------------------------------------------------------------- data

// Common Polish surnames (the masculine form where there are two).
const char* const kSurnames[] = {
    "Nowak",       "Kowalski",    "Wiśniewski",  "Wójcik",      "Kowalczyk",  "Kamiński",   "Lewandowski",
    "Zieliński",   "Szymański",   "Woźniak",     "Dąbrowski",   "Kozłowski",  "Jankowski",  "Mazur",
    "Kwiatkowski", "Krawczyk",    "Piotrowski",  "Grabowski",   "Nowakowski", "Pawłowski",  "Michalski",
    "Nowicki",     "Adamczyk",    "Dudek",       "Zając",       "Wieczorek",  "Jabłoński",  "Król",
    "Majewski",    "Olszewski",   "Jaworski",    "Wróbel",      "Malinowski", "Pawlak",     "Witkowski",
    "Walczak",     "Stępień",     "Górski",      "Rutkowski",   "Michalak",   "Sikora",     "Ostrowski",
    "Baran",       "Duda",        "Szewczyk",    "Tomaszewski", "Pietrzak",   "Marciniak",  "Wróblewski",
    "Zalewski",    "Jakubowski",  "Jasiński",    "Zawadzki",    "Sadowski",   "Bąk",        "Chmielewski",
    "Włodarczyk",  "Borkowski",   "Czarnecki",   "Sawicki",     "Sokołowski", "Urbański",   "Kubiak",
    "Maciejewski", "Szczepański", "Kucharski",   "Wilk",        "Kalinowski", "Lis",        "Mazurek",
    "Wysocki",     "Adamski",     "Kaźmierczak", "Wasilewski",  "Sobczak",    "Czerwiński", "Andrzejewski",
    "Cieślak",     "Głowacki",    "Zakrzewski",  "Kołodziej",   "Sikorski",   "Krajewski",  "Gajewski",
    "Szymczak",    "Szulc",       "Baranowski",  "Laskowski",   "Brzeziński", "Makowski",   "Ziółkowski",
    "Przybylski",  "Żak",         "Żukowski",    "Łukasik",     "Ślusarczyk", "Ćwik",       "Śliwiński",
    "Łuczak",      "Ożóg",        "Kęsicki",     "Źrebiec",     "Żmuda",      "Łęcki",      "Gałązka",
    "Ścibor",      "Żurawski",    "Nowacki",     "Lisowski",    "Łasica",     "Zięba",      "Dziedzic",
};

// The feminine form of a surname in -ski, -cki, -dzki.
std::string Feminine(std::string s)
{
    // Only the last letter changes: "Wysocki" becomes "Wysocka", while "Nowak" is returned as it
    // came.
    if (s.size() > 2 && s.compare(s.size() - 2, 2, "ki") == 0)
        s.replace(s.size() - 1, 1, "a");
    return s;
}

// Works on UTF-8 bytes in two passes: ASCII letters in place, then the Polish pairs. Bytes of
// multi-byte characters lie outside 'a' to 'z', so the first pass leaves them whole.
std::string Upper(std::string s)
{
    static const std::pair<const char*, const char*> kPolish[] = {{"ą", "Ą"}, {"ć", "Ć"}, {"ę", "Ę"},
                                                                  {"ł", "Ł"}, {"ń", "Ń"}, {"ó", "Ó"},
                                                                  {"ś", "Ś"}, {"ź", "Ź"}, {"ż", "Ż"}};
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    // Both forms of each letter take two bytes, so a replacement never shifts the rest of the
    // string and the search can resume at at + 2.
    for (const auto& [lower, upper] : kPolish)
        for (std::size_t at = s.find(lower); at != std::string::npos; at = s.find(lower, at + 2))
            s.replace(at, 2, upper);
    return s;
}

// Surnames as a school's register holds them: half feminine, some
// double-barrelled, a few typed in capitals, some with the first letter of
// a first name after a space to tell namesakes apart.
std::vector<std::string> Surnames(std::size_t count)
{
    // The fixed seed makes every call draw the same sequence, so runs are comparable and a smaller
    // count yields the beginning of a larger one.
    std::mt19937 rng(20261214);
    const std::size_t n = std::size(kSurnames);
    std::vector<std::string> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        // Drawn once per person, ahead of the lambda, so both halves of a double-barrelled name
        // take the same gender.
        const bool woman = rng() % 2 == 0;
        auto one = [&] { return woman ? Feminine(kSurnames[rng() % n]) : std::string(kSurnames[rng() % n]); };
        std::string s = one();
        if (rng() % 12 == 0)
            s += "-" + one();
        if (rng() % 8 == 0)
            s += std::string(" ") + static_cast<char>('A' + rng() % 26) + ".";
        // Comes last so that the capitals cover the second surname too. The three draws are
        // independent, and one name can have all the variations.
        if (rng() % 30 == 0)
            s = Upper(s);
        out.push_back(std::move(s));
    }
    return out;
}

// The hard cases, in order (as tests/engine/PolishOrderTest.cpp has them).
const std::vector<std::string> kHardCases = {
    "Adamczyk",   "Azarewicz",     "Ąbecki",
    "Cwalina",    "Czarnecki",     "Ćwik",
    "Dabrowski",  "Dąbek",         "Dąbrowska",
    "Dąbrowski",  "de Tramecourt", "Dębski",
    "Gorski",     "Górecki",       "Górski",
    "Klasa 10",   "Klasa 1A",      "Klasa 1B",
    "Klasa 2",    "Klasa A",       "Kolodziej",
    "Kołacz",     "Kołodziej",     "Lis",
    "Lizak",      "Łabędź",        "Łukasik",
    "Mennicki",   "Męczyński",     "nowacki",
    "Nowak",      "Nowak Jan",     "Nowak-Jeziorańska",
    "NOWAKOWSKA", "Nowakowski",    "Nowicki",
    "Sikora",     "Szulc",         "Śliwa",
    "Ślusarczyk", "Tomczak",       "Zych",
    "Zzyzx",      "Źrebiec",       "żak",
    "Żukowski",
};

// ---------------------------------------------------------------- timing

using Compare = int (*)(std::string_view, std::string_view);

// CPU time of the calling thread, so time spent waiting or preempted is left out. Only the
// difference of two readings means anything.
double CpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

using szk::bench::Median;

// For checking the order, not for timing. The sort must be stable: names differing only in case
// compare equal, and an unstable sort could place them differently under the two comparisons
// although both agree.
std::vector<std::string> Sorted(const std::vector<std::string>& names, Compare compare)
{
    std::vector<std::string> v = names;
    std::stable_sort(v.begin(), v.end(),
                     [compare](const std::string& a, const std::string& b) { return compare(a, b) < 0; });
    return v;
}

double SortSeconds(const std::vector<std::string>& names, Compare compare)
{
    // Copied before the clock starts, so each round sorts the same unsorted input and the copy is
    // not measured.
    std::vector<std::string> v = names;
    const double start = CpuSeconds();
    std::sort(v.begin(), v.end(),
              [compare](const std::string& a, const std::string& b) { return compare(a, b) < 0; });
    return CpuSeconds() - start;
}

// ratio is the median of the rounds' ratios, not ours divided by baseline. With ours 2, 3, 10 and
// baseline 1, 3, 2 the ratios are 2, 1, 5 and their median is 2, while the medians 3 and 2 would
// give 1.5.
struct Rounds
{
    double ours = 0, baseline = 0, ratio = 0;
};

// Rounds of the two in turn: the medians of each and of the rounds' ratios.
template <typename Ours, typename Baseline> Rounds InTurn(int runs, Ours ours, Baseline baseline)
{
    std::vector<double> o, b, r;
    for (int i = 0; i < runs; ++i)
    {
        o.push_back(ours());
        b.push_back(baseline());
        // Each ratio pairs two neighbouring measurements, so a slow spell of the machine tends to
        // weigh on both sides.
        r.push_back(o.back() / b.back());
    }
    return {Median(o), Median(b), Median(r)};
}

// SQLite hands back the pointer given at registration, here the comparison function itself. The
// texts come with byte lengths and need not end in a zero, hence the views.
int SqliteCollate(void* compare, int la, const void* a, int lb, const void* b)
{
    return reinterpret_cast<Compare>(compare)(std::string_view(static_cast<const char*>(a), la),
                                              std::string_view(static_cast<const char*>(b), lb));
}

void Exec(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK)
    {
        std::fprintf(stderr, "%s\n", err ? err : "sql");
        std::exit(1);
    }
}

// One table of the names in a database in memory, sorted by SQLite with
// the collation PL as compare has it; the statement prepared beforehand.
class SqliteSort
{
public:
    SqliteSort(const std::vector<std::string>& names, Compare compare)
    {
        sqlite3_open(":memory:", &db_);
        // Must precede the prepare below, which needs both the table and the collation PL to exist
        // on this connection.
        Fill(db_, names, compare);
        sqlite3_prepare_v2(db_, "SELECT NAZWISKO FROM OSOBA ORDER BY NAZWISKO COLLATE PL", -1, &select_,
                           nullptr);
    }
    ~SqliteSort()
    {
        // The statement goes first, because sqlite3_close refuses to close a connection that still
        // has one.
        sqlite3_finalize(select_);
        sqlite3_close(db_);
    }
    double Seconds()
    {
        const double start = CpuSeconds();
        std::size_t bytes = 0;
        // With no index on NAZWISKO, the rows are sorted anew on each run; the first step does the
        // sorting and the later ones hand out the rows.
        while (sqlite3_step(select_) == SQLITE_ROW)
            bytes += static_cast<std::size_t>(sqlite3_column_bytes(select_, 0));
        const double seconds = CpuSeconds() - start;
        // Rewinds the statement for the next round, after the clock has been read.
        sqlite3_reset(select_);
        // No bytes means that no names were read, for instance after a failed setup, and the time
        // would be meaningless.
        if (bytes == 0)
            std::exit(1);
        return seconds;
    }

private:
    static void Fill(sqlite3* db, const std::vector<std::string>& names, Compare compare);
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
};

void SqliteSort::Fill(sqlite3* db, const std::vector<std::string>& names, Compare compare)
{
    // SQLITE_UTF8 makes SQLite pass UTF-8, which both comparisons expect. The registered pointer
    // is a function, so there is nothing to release.
    sqlite3_create_collation_v2(db, "PL", SQLITE_UTF8, reinterpret_cast<void*>(compare), &SqliteCollate,
                                nullptr);
    Exec(db, "CREATE TABLE OSOBA (ID_OSOBA INTEGER PRIMARY KEY, NAZWISKO TEXT)");
    // One transaction around all the inserts spares a commit per row.
    Exec(db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO OSOBA (NAZWISKO) VALUES (?)", -1, &insert, nullptr);
    for (const std::string& n : names)
    {
        // SQLITE_STATIC makes no copy; the string belongs to names and outlives the step that
        // reads it.
        sqlite3_bind_text(insert, 1, n.data(), static_cast<int>(n.size()), SQLITE_STATIC);
        sqlite3_step(insert);
        // A statement that has been stepped must be reset before it can be bound again.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    Exec(db, "COMMIT");
}

} // namespace

int main(int argc, char** argv)
{
    UErrorCode status = U_ZERO_ERROR;
    gCollator = ucol_open("pl-PL-u-ks-level2", &status);
    // ICU warnings, such as a fallback to another locale's data, do not count as failure here.
    if (U_FAILURE(status))
    {
        std::fprintf(stderr, "ICU: %s\n", u_errorName(status));
        return 1;
    }
    std::vector<std::size_t> counts = szk::bench::SizesFromArguments<std::size_t>(argc, argv);

    // The table is fed in backwards: a comparison that found everything equal would leave it
    // reversed under the stable sort and fail the check.
    const bool hardSame =
        Sorted({kHardCases.rbegin(), kHardCases.rend()}, &HandWrittenCompare) == kHardCases &&
        Sorted({kHardCases.rbegin(), kHardCases.rend()}, &IcuCompare) == kHardCases;
    std::printf("hard cases: %s\n", hardSame ? "both in the table's order" : "DIFFERENT");
    std::printf("%8s %-9s %12s %12s %14s %s\n", "names", "sort", "ICU (s)", "hand (s)", "ours/baseline",
                "same order");
    bool allSame = hardSame;
    for (std::size_t count : counts)
    {
        const std::vector<std::string> names = Surnames(count);
        const bool same = Sorted(names, &HandWrittenCompare) == Sorted(names, &IcuCompare);
        allSame = allSame && same;
        // Large lists get fewer rounds to save time; exactly 100000 still gets 5. Both numbers are
        // odd, so a median is the value of a real round.
        const int runs = count > 100000 ? 3 : 5;
        const Rounds sort = InTurn(
            runs, [&] { return SortSeconds(names, &IcuCompare); },
            [&] { return SortSeconds(names, &HandWrittenCompare); });
        std::printf("%8zu %-9s %12.4f %12.4f %14.2f %s\n", count, "std::sort", sort.ours, sort.baseline,
                    sort.ratio, same ? "yes" : "NO");
        // Each side has its own database in memory, as PL can mean only one comparison per
        // connection. Both are filled before any timing.
        SqliteSort icu(names, &IcuCompare), hand(names, &HandWrittenCompare);
        const Rounds sql = InTurn(
            runs, [&] { return icu.Seconds(); }, [&] { return hand.Seconds(); });
        std::printf("%8zu %-9s %12.4f %12.4f %14.2f\n", count, "ORDER BY", sql.ours, sql.baseline, sql.ratio);
    }
    ucol_close(gCollator);
    // A differing order fails the run; the timings do not affect the exit code.
    return allSame ? 0 : 1;
}
