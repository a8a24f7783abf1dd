// Reading an honest sheet of about 60 MB (the worksheet's XML: names from
// the shared strings, numbers, dates) through ARKUSZ_KALK DANE, with the
// reader's limits and with them lifted, each run in a child of its own:
// the peak memory the read adds next to the answer's size, and the time,
// ours (limits on) divided by the baseline (limits off).
//   bench_spreadsheet [SHEET_MB]
#include "EngineApi.h"
#include "SheetFiles.h"
#include "core/Engine.h"
#include "core/SpreadsheetReader.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace szk::engine;
using Clock = std::chrono::steady_clock;

namespace
{

// Generates a workbook, opens a fresh database in the engine, and then reads the workbook in
// forked children, alternating the reader's limits on and off. Each child inherits the open engine
// and the session from main, resets its own memory peak, runs the one command and sends a Run back
// through a pipe. Because limits and peak belong to the child, no run affects the next. main keeps
// the fastest of three for each setting and prints time and memory growth for both.
long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // The field name is passed with its colon; stol skips the blanks after it and stops before the
    // unit, so "VmRSS:   12345 kB" gives 12345.
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::strlen(field)));
    return -1;
}

// Sent through the pipe as raw bytes, so it has to stay a plain struct without pointers or
// strings.
struct Run
{
    double seconds = 0;
    long peakKb = 0;        // peak growth during the read
    std::size_t answer = 0; // bytes
};

// One read in a child process: the peak is reset there first.
Run ReadOnce(const std::string& command, bool limits)
{
    int fds[2];
    if (::pipe(fds) != 0)
        std::exit(1);
    pid_t child = ::fork();
    if (child == 0)
    {
        ::close(fds[0]);
        // Changed in the child alone; the parent and later children keep the normal limits.
        if (!limits)
            SpreadsheetLimits() = SheetLimits{SIZE_MAX, SIZE_MAX, SIZE_MAX, SIZE_MAX, SIZE_MAX, SIZE_MAX};
        // Writing 5 makes Linux lower the peak, VmHWM, to the present resident size. Without it
        // the peak reached while main built the sheet would hide the growth of the read.
        std::ofstream("/proc/self/clear_refs") << "5";
        long before = StatusKb("VmRSS:");
        auto start = Clock::now();
        const char* answer = Akcja(command.c_str());
        Run run;
        run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        run.peakKb = StatusKb("VmHWM:") - before;
        run.answer = std::strlen(answer);
        if (!std::strstr(answer, "<STATUS>OK</STATUS>"))
        {
            std::fprintf(stderr, "%.300s\n", answer);
            // A length of 0 tells the parent that the read failed.
            run.answer = 0;
        }
        (void)!::write(fds[1], &run, sizeof run);
        ::_exit(0);
    }
    ::close(fds[1]);
    Run run;
    // The parent has closed its own writing end, so a child that dies early gives a short read
    // here instead of a wait without end.
    if (::read(fds[0], &run, sizeof run) != sizeof run || run.answer == 0)
        std::exit(1);
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
    return run;
}

// Rows of eight columns until the worksheet's XML reaches the size.
std::string HonestSheet(std::size_t bytes, std::string& shared)
{
    const char* surnames[] = {"Nowak",       "Kowalski",  "Wiśniewska", "Wójcik",  "Kowalczyk", "Kamińska",
                              "Lewandowski", "Zielińska", "Szymański",  "Woźniak", "Dąbrowski", "Kozłowska"};
    const char* names[] = {"Anna", "Jan", "Zofia", "Piotr", "Maria", "Krzysztof", "Agnieszka", "Tomasz"};
    shared = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sst>";
    std::size_t items = 0;
    // 12 surnames, 8 first names and 40 variants make 3840 shared strings; the first variant
    // carries no number.
    for (const char* s : surnames)
        for (const char* n : names)
            for (int k = 0; k < 40; ++k, ++items)
                shared +=
                    std::string("<si><t>") + s + " " + n + (k ? " " + std::to_string(k) : "") + "</t></si>";
    shared += "</sst>";
    std::string rows =
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Nazwisko i imię</t></is></c>"
        "<c r=\"B1\" t=\"inlineStr\"><is><t>PESEL</t></is></c><c r=\"C1\" t=\"inlineStr\"><is><t>Data</t>"
        "</is></c><c r=\"D1\" t=\"inlineStr\"><is><t>Kwota</t></is></c><c r=\"E1\" t=\"inlineStr\"><is>"
        "<t>Klasa</t></is></c><c r=\"F1\" t=\"inlineStr\"><is><t>Uwagi</t></is></c></row>";
    // A fixed seed gives the same sheet on each run.
    unsigned seed = 1;
    // The size is tested before each row, so the rows pass the wanted size by less than one row.
    for (std::size_t r = 2; rows.size() < bytes; ++r)
    {
        // Unsigned arithmetic wraps, which the generator relies on. Row 2 gets 1103527590, and
        // from it shared string 3750, the number 02070811581, day 41590, amount 27590.90 and class
        // 7a. The remainder by 4 goes up by one with each row, so the F cell comes in rows 4, 8,
        // 12 and so on.
        seed = seed * 1103515245u + 12345u;
        std::string n = std::to_string(r);
        rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"s\"><v>" + std::to_string(seed % items) +
                "</v></c><c r=\"B" + n + "\" t=\"inlineStr\"><is><t>0" +
                std::to_string(2070803628u + seed % 9999) + "</t></is></c><c r=\"C" + n + "\"><v>" +
                std::to_string(40000 + seed % 9000) + "</v></c><c r=\"D" + n + "\"><v>" +
                std::to_string(seed % 100000) + "." + std::to_string(seed % 100) + "</v></c><c r=\"E" + n +
                "\" t=\"inlineStr\"><is><t>" + std::to_string(1 + seed % 8) + "a</t></is></c>" +
                (seed % 4 == 0 ? "<c r=\"F" + n + "\" t=\"inlineStr\"><is><t>zwolniony z " +
                                     "wychowania fizycznego &amp; religii</t></is></c>"
                               : std::string()) +
                "</row>";
    }
    return szk::engine::test::SheetXml(rows);
}

} // namespace

int main(int argc, char** argv)
{
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 60;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "szkengine-spreadsheet-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string sheetPath = (dir / "uczniowie.xlsx").string();
    std::string shared;
    // The shift turns the argument into bytes: 60 becomes 62914560.
    std::string sheet = HonestSheet(megabytes << 20, shared);
    std::ofstream(sheetPath, std::ios::binary) << szk::engine::test::Xlsx(sheet, shared);
    std::printf("sheet: %.1f MB of XML, file %.1f MB\n", sheet.size() / 1048576.0,
                std::filesystem::file_size(sheetPath) / 1048576.0);
    sheet.clear();
    // clear alone keeps the capacity, and each forked child would inherit those tens of megabytes.
    sheet.shrink_to_fit();
    shared.clear();
    shared.shrink_to_fit();

    Engine& e = Engine::instance();
    e.execute("<BAZA_UTWORZ PLIK_BAZY=\"" + (dir / "bench.fdb").string() +
              "\" ADMIN_USER=\"admin\" ADMIN_HASLO=\"" + std::string(Md5Digest("x")) + "\"/>");
    // The session is filled in directly, without a login command, and before the first fork so
    // that each child starts with it.
    e.session().operatorId = 1;
    e.session().operatorType = 2;
    const std::string command = "<ARKUSZ_KALK TYP_AKCJI=\"DANE\" PLIK=\"" + sheetPath + "\"/>";

    Run ours, base;
    for (int i = 0; i < 3; ++i)
    {
        Run a = ReadOnce(command, true), b = ReadOnce(command, false);
        // The whole Run is kept, so the memory figure belongs to the fastest run. The first pass
        // is taken as it is, since the initial 0 seconds could not be beaten.
        if (i == 0 || a.seconds < ours.seconds)
            ours = a;
        if (i == 0 || b.seconds < base.seconds)
            base = b;
    }
    std::printf("answer: %.1f MB\n", ours.answer / 1048576.0);
    // The growth is in KiB and the answer in bytes, hence the factor of 1024 in the ratio. The
    // answer's length is not 0 here, as ReadOnce ends the process in that case.
    std::printf("limits on:  %.3f s, peak growth %.1f MB (%.2f x the answer)\n", ours.seconds,
                ours.peakKb / 1024.0, ours.peakKb * 1024.0 / double(ours.answer));
    std::printf("limits off: %.3f s, peak growth %.1f MB (%.2f x the answer)\n", base.seconds,
                base.peakKb / 1024.0, base.peakKb * 1024.0 / double(base.answer));
    // Above 1 the limits cost time; 1.05 would mean five per cent more.
    std::printf("time ours / baseline: %.2f\n", ours.seconds / base.seconds);
    std::printf("peak growth / answer: %.2f\n", ours.peakKb * 1024.0 / double(ours.answer));
    // The database lies in the directory removed next, so the engine closes it first.
    e.close();
    std::filesystem::remove_all(dir);
    return 0;
}
