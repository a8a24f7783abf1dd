// Group e-mail over a generated database, logged in for real:
//  - 200 e-mails to persons of a group sent by the engine's MAIL WYSLIJ (as
//    the group e-mail window sends them, through the adapter) to the local
//    SMTP stand-in (tests/support/smtp_standin.py, with AUTH), next to a bare
//    libcurl loop sending the same messages (same headers, the same
//    multipart body) on one connection;
//  - the group e-mail window's two lists (offered and skipped) of a
//    1,000-pupil group, from making the window to both lists filled, and as
//    the program opens it (the window kept from the last opening), next to
//    its list command (MAIL ODBIORCY_GRUPY) alone as a raw engine call.
// The sides take turns in going first (a first round warms both and is not
// counted); ours ÷ baseline is the median of the rounds' ratios with their
// spread (min–max).
//
//   bench_messaging [RUNS] [PERSONS ...]     (5 runs; 10k, 100k and 300k persons by default)
//
// Each size has its database in the temp folder's szk-messaging-bench
// (persons by scripts/generate-test-persons.py, the group through the
// commands its windows send), made once and reused. Needs a display
// (xvfb-run -a) and python3-aiosmtpd.
#include "bench/support/GuiBenchSupport.h"
#include "controls/TCellListView.h"
#include "controls/TCheckListView.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"
#include "messaging/GroupRecipients.h"
#include "messaging/TFMailGrupa.h"
#include "tests/support/SmtpStandIn.h"

#include <curl/curl.h>
#include <wx/listctrl.h>
#include <wx/utils.h>

namespace
{
using MessagingBenchClock = std::chrono::steady_clock;
// A stored group is reused when it has exactly this many clients, and each opening of the window
// has to show this many rows in its two lists together, so the fill loop, the lookup and both
// checks depend on it.
constexpr int kGroupPupils = 1000;
constexpr int kMails = 200;
// UTF-8 bytes. The name goes unescaped into a quoted SQL literal in MessagingBenchGroup, so it
// must not hold an apostrophe; for the engine's commands it passes through wxString::FromUTF8.
const char* const kGroupName = "Wysyłka 1000";
// Subject and bodies as UTF-8. The engine's command takes all three through FromUTF8, while the
// curl loop sends the two bodies as raw bytes and has its subject ready encoded in its own header
// line.
const char* const kSubject = "Zebranie rodziców w środę";
const char* const kText = "Zapraszamy na zebranie rodziców w środę o 17:00 w sali 12.\n\nDyrekcja szkoły";
const char* const kHtml = "<p>Zapraszamy na <b>zebranie rodziców</b> w środę o 17:00 w sali 12.</p>"
                          "<p>Dyrekcja szkoły</p>";
// The curl loop's From header spells this address out again, so a change here has to be made there
// too.
const char* const kSender = "sekretariat@szkola.example";

double MessagingBenchMs(MessagingBenchClock::time_point since)
{
    return std::chrono::duration<double, std::milli>(MessagingBenchClock::now() - since).count();
}

// Returns the exit code 2, so that a failing step can report and leave in one return statement.
int MessagingBenchFailed(const char* what)
{
    std::fprintf(stderr, "failed: %s: %s\n", what, szk::LastEngineMessage.utf8_str().data());
    return 2;
}

// Reads one number over a read-only connection of its own, apart from the engine's. Gives -1 when
// the file does not open, the SQL does not compile or no row comes back; a NULL column reads as 0.
long MessagingBenchScalar(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    long n = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        n = long(sqlite3_column_int64(s, 0));
    // The statement goes first, since sqlite3_close refuses a connection that still has one. Both
    // calls accept null, so the failed paths come through here as well; a failed open can also
    // leave a handle that needs closing.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return n;
}

// The group of 1,000 pupils (one in ten without consent, one in 25 without
// an address), made by the commands its windows send; its id, 0 on failure.
long MessagingBenchGroup(const std::string& path)
{
    // The count is part of the condition: a group left half filled by an interrupted run does not
    // match, and another one is made in its place. No match gives -1, hence the test for a
    // positive id.
    const long found = MessagingBenchScalar(
        path, std::string("SELECT k.ID_KATEGORIA FROM KATEGORIA k WHERE k.NAZWA = '") + kGroupName +
                  "' AND (SELECT count(*) FROM KLIENT c WHERE c.ID_KATEGORIA = k.ID_KATEGORIA) = " +
                  std::to_string(kGroupPupils));
    if (found > 0)
        return found;
    long group = 0;
    szk::TEngineQuery query;
    if (!query.GetId(szk::FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"%s\" "
                                        "PRZESTRZEN=\"GRUPA\"/>",
                                        wxString::FromUTF8(kGroupName)),
                     group))
        return 0;
    const auto t0 = MessagingBenchClock::now();
    // One command, and so one transaction, for each pupil. The first failure gives up with 0, and
    // the pupils made until then stay in the database.
    for (int i = 0; i < kGroupPupils; ++i)
    {
        // No address for i = 7, 32, 57... (40 pupils), no consent for i = 3, 13, 23... (100). The
        // two never meet, as the first leave 2 when divided by 5 and the second leave 3, so 860 of
        // the 1,000 have both, well above the 200 to be written to.
        const wxString mail = i % 25 == 7 ? wxString() : wxString::Format("uczen%04d@dom.example", i);
        long id = 0;
        // The surname's number is i * 7919 modulo 10000: 0, 7919, 5838... As 7919 shares no factor
        // with 10000, the 1,000 names are all different, and they are not inserted in alphabetical
        // order. The id returned for the pupil is not used.
        if (!query.GetId(szk::FormatCommand(
                             "<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"%s\" IMIE=\"Anna\" "
                             "E_MAIL=\"%s\" WYS_MAIL=\"%d\"/><KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" "
                             "ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                             wxString::Format(wxString::FromUTF8("Wysyłkowa%04d"), (i * 7919) % 10000), mail,
                             i % 10 == 3 ? 0 : 1, group),
                         id))
            return 0;
    }
    std::printf("group of %d pupils made in %.1f s\n", kGroupPupils, MessagingBenchMs(t0) / 1000);
    return group;
}

// The bare side: the same messages as the engine writes them, one libcurl
// handle (one connection kept) for all; ms, -1 when one failed.
double BareCurlLoop(const std::string& port, const std::vector<std::string>& addresses)
{
    // The handle keeps its connection between transfers, so connecting and logging in are paid for
    // by the first message. Making the handle itself is outside the timing.
    CURL* curl = curl_easy_init();
    const std::string url = "smtp://127.0.0.1:" + port;
    // libcurl writes into this buffer during a transfer, so it has to live as long as the handle
    // uses it.
    char error[CURL_ERROR_SIZE] = {};
    // From here on the building of each message is timed too, not just its sending.
    const auto t0 = MessagingBenchClock::now();
    bool ok = true;
    for (const std::string& address : addresses)
    {
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(curl, CURLOPT_USERNAME, "szkola");
        curl_easy_setopt(curl, CURLOPT_PASSWORD, "sekret");
        // libcurl copies string options, so the temporary may end with this statement. The lists
        // and the MIME tree set below are not copied and must live until the transfer is over.
        curl_easy_setopt(curl, CURLOPT_MAIL_FROM, (std::string("<") + kSender + ">").c_str());
        curl_slist* rcpt = curl_slist_append(nullptr, ("<" + address + ">").c_str());
        curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
        // Date, sender, subject and Message-ID are the same in each message; the To line is what
        // changes.
        curl_slist* headers = curl_slist_append(nullptr, "Date: Wed, 16 Dec 2026 10:00:00 +0100");
        headers = curl_slist_append(headers, "From: =?UTF-8?B?U2VrcmV0YXJpYXQgU3prb8WCeQ==?= "
                                             "<sekretariat@szkola.example>");
        headers = curl_slist_append(headers, ("To: " + address).c_str());
        headers = curl_slist_append(headers, "Subject: =?UTF-8?B?WmVicmFuaWUgcm9kemljw7N3IHcgxZtyb2TEmQ==?=");
        headers = curl_slist_append(headers, "Message-ID: <bench.1@szkola.example>");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_mime* mime = curl_mime_init(curl);
        curl_mime* alternative = curl_mime_init(curl);
        // Plain text first, HTML second: in multipart/alternative the later part is the preferred
        // one.
        curl_mimepart* part = curl_mime_addpart(alternative);
        curl_mime_data(part, kText, CURL_ZERO_TERMINATED);
        curl_mime_type(part, "text/plain; charset=UTF-8");
        curl_mime_encoder(part, "quoted-printable");
        part = curl_mime_addpart(alternative);
        curl_mime_data(part, kHtml, CURL_ZERO_TERMINATED);
        curl_mime_type(part, "text/html; charset=UTF-8");
        curl_mime_encoder(part, "quoted-printable");
        part = curl_mime_addpart(mime);
        // The outer tree takes over the alternative here, so freeing the outer one frees both;
        // freeing the alternative as well would free it twice.
        curl_mime_subparts(part, alternative);
        // Needed because libcurl would otherwise label nested parts multipart/mixed.
        curl_mime_type(part, "multipart/alternative");
        curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
        const CURLcode code = curl_easy_perform(curl);
        // Freed before the result is looked at, so a failed transfer that leaves the loop does not
        // leak its message.
        curl_mime_free(mime);
        curl_slist_free_all(headers);
        curl_slist_free_all(rcpt);
        if (code != CURLE_OK)
        {
            // The buffer may be empty after a failure; the general text for the code stands in
            // then.
            std::fprintf(stderr, "curl: %s\n", error[0] ? error : curl_easy_strerror(code));
            ok = false;
            break;
        }
    }
    // Taken before the cleanup, so closing the connection is not counted.
    const double ms = MessagingBenchMs(t0);
    curl_easy_cleanup(curl);
    return ok ? ms : -1;
}

using szk::bench::Sides;

int MessagingBenchAt(long persons, int runs)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "szk-messaging-bench" /
                                       ("persons-" + std::to_string(persons) + ".fdb");
    if (!szk::bench::OpenBenchDatabase(file, persons, 7))
        return MessagingBenchFailed("database");
    const long group = MessagingBenchGroup(file.string());
    if (group == 0)
        return MessagingBenchFailed("group");
    // Started anew for each size and alive until the function returns, so the message count
    // checked below starts from nothing. Its port goes into both the engine's account and the curl
    // loop's URL.
    szk::test::SmtpStandIn server("szkola", "sekret");
    if (!server.running())
        return MessagingBenchFailed("SMTP stand-in (python3-aiosmtpd)");
    long account = 0;
    if (!szk::TEngineQuery().GetId(
            szk::FormatCommand(
                "<MAIL_KONTO TYP_AKCJI=\"DODAJ\" ADRES_E_MAIL=\"%s\" NAZWA_KONTA=\"%s\" "
                "ADRES_SERWERA=\"127.0.0.1\" PORT=\"%s\" SZYFROWANIE=\"0\" UZYTKOWNIK=\"szkola\" "
                "HASLO=\"sekret\" DO_WIADOMOSCI=\"\" DO_WIADOMOSCI_UKRYTE=\"\"><PODPIS></PODPIS>"
                "</MAIL_KONTO>",
                kSender, wxString::FromUTF8("Sekretariat Szkoły"), server.port()),
            account))
        return MessagingBenchFailed("mail account");

    // The window's list command; the first 200 offered are written to.
    const wxString listCommand =
        szk::FormatCommand("<MAIL TYP_AKCJI=\"ODBIORCY_GRUPY\" ID_KATEGORIA=\"%ld\" STATUS=\"1\"/>", group);
    szk::TEngineQuery list;
    if (!list.Execute(listCommand, false, false))
        return MessagingBenchFailed("recipients");
    szk::GroupRecipients recipients;
    recipients.Read(list, "E_MAIL", "WYS_MAIL");
    std::vector<std::string> addresses;
    wxString persons200;
    // One pass fills both the curl loop's addresses and the engine's recipient elements, so the
    // two sides write to the same 200 persons in the same order.
    for (const szk::GroupRecipient& p : recipients.Offered())
    {
        if (int(addresses.size()) == kMails)
            break;
        addresses.push_back(p.contact.ToStdString());
        persons200 += szk::FormatCommand("<OSOBA ID_KLIENT=\"%ld\" ROLA=\"U\"/>", p.client);
    }
    const std::size_t offered = recipients.Offered().size(), skipped = recipients.Skipped().size();
    // Exactly 200 are needed, since the delivery check below counts on kMails messages from each
    // side.
    if (int(addresses.size()) != kMails)
        return MessagingBenchFailed("fewer offered persons than e-mails");
    // The recipients are already markup, so they go in as an XmlFragment and not as plain text
    // like the subject and bodies.
    const wxString send = szk::FormatCommand(
        "<MAIL TYP_AKCJI=\"WYSLIJ\" "
        "ID_MAIL_KONTO=\"%ld\"><ODBIORCY></ODBIORCY><DO_WIADOMOSCI></DO_WIADOMOSCI>"
        "<DO_WIADOMOSCI_UKRYTE></DO_WIADOMOSCI_UKRYTE><TEMAT>%s</TEMAT><TRESC>%s</TRESC><TRESC_TXT>%s"
        "</TRESC_TXT>%s</MAIL>",
        account, wxString::FromUTF8(kSubject), wxString::FromUTF8(kHtml), wxString::FromUTF8(kText),
        szk::XmlFragment{persons200});

    std::printf("-- %ld persons; group of %d: %zu offered, %zu skipped\n", persons, kGroupPupils, offered,
                skipped);
    // The group's plain list (as the person chooser of a group asks for it).
    const wxString plainList = szk::FormatCommand(
        "<TRANSAKCJA TYP=\"STUDENT_LISTA\"><ID_KATEGORIA WARTOSC=\"%ld\"/><STATUS WARTOSC=\"1\"/>"
        "<RODZAJ_LISTY WARTOSC=\"3\"/></TRANSAKCJA>",
        group);
    Sides mail, lists, keptLists, partition;
    std::vector<double> made, queried, read, released;
    std::size_t expected = 0;
    // Round 0 is the warming one, so 5 runs make 6 rounds.
    for (int round = 0; round <= runs; ++round)
    {
        const bool oursFirst = round % 2 == 0;
        double ours = 0, bare = 0;
        for (int side = 0; side < 2; ++side)
        {
            // Picks the side by turn. In round 0 ours comes at side 0; in round 1 oursFirst is
            // false, so side 0 is the bare loop and side 1 ours.
            if ((side == 0) == oursFirst)
            {
                const auto t0 = MessagingBenchClock::now();
                if (!szk::bench::RunCommand(send))
                    return MessagingBenchFailed("MAIL WYSLIJ");
                ours = MessagingBenchMs(t0);
            }
            else if ((bare = BareCurlLoop(server.port(), addresses)) < 0)
                return MessagingBenchFailed("bare libcurl loop");
        }
        // Counted in the warming round too, as its messages also arrive: 400 a round, 2,400 for 5
        // runs.
        expected += 2 * kMails;
        if (round > 0)
            mail.add(ours, bare);
    }
    // A time means something only if the mail was delivered, so a missing or surplus message from
    // either side discards the whole size.
    if (server.messages().size() != expected)
    {
        std::fprintf(stderr, "the stand-in holds %zu messages, not %zu\n", server.messages().size(),
                     expected);
        return 2;
    }
    for (int round = 0; round <= runs; ++round)
    {
        const bool oursFirst = round % 2 == 0;
        double ours = 0, kept = 0, alone = 0;
        // The opening the side tree makes: the kept window, made clean.
        const auto keptOpening = [&]
        {
            const auto t0 = MessagingBenchClock::now();
            szk::TFMailGrupa& dialog = szk::TFMailGrupa::Kept(nullptr);
            const bool loaded = dialog.Load(group, 0, 0);
            kept = MessagingBenchMs(t0);
            // The rows are counted after the clock is read but before Release, which empties the
            // window. Release has a clock of its own, and the event processing after it belongs to
            // neither time.
            const long shown = dialog.GetOffered()->GetItemCount() + dialog.GetSkipped()->GetItemCount();
            const auto t1 = MessagingBenchClock::now();
            dialog.Release();
            if (round > 0)
                released.push_back(MessagingBenchMs(t1));
            wxYield();
            return loaded && shown == kGroupPupils;
        };
        // The kept opening takes turns as well: even rounds run kept, new window, raw command; odd
        // rounds run raw command, new window, kept.
        if (oursFirst && !keptOpening())
            return MessagingBenchFailed("the kept window's lists");
        for (int side = 0; side < 2; ++side)
        {
            if ((side == 0) == oursFirst)
            {
                const auto t0 = MessagingBenchClock::now();
                auto* dialog = new szk::TFMailGrupa(nullptr);
                // A part of the time below, not an addition to it: both are measured from the same
                // start.
                const double madeMs = MessagingBenchMs(t0);
                const bool loaded = dialog->Load(group, 0, 0);
                ours = MessagingBenchMs(t0);
                if (round > 0)
                    made.push_back(madeMs);
                // Read before Destroy, while the lists still exist. Offered and skipped together
                // must give the whole group, so a window filled only in part fails the bench
                // instead of looking fast.
                const long shown =
                    dialog->GetOffered()->GetItemCount() + dialog->GetSkipped()->GetItemCount();
                dialog->Destroy();
                wxYield();
                if (!loaded || shown != kGroupPupils)
                    return MessagingBenchFailed("the window's lists");
            }
            else if ((alone = szk::bench::TimeCommands({listCommand})) < 0)
                return MessagingBenchFailed("MAIL ODBIORCY_GRUPY");
        }
        if (!oursFirst && !keptOpening())
            return MessagingBenchFailed("the kept window's lists");
        if (round > 0)
        {
            lists.add(ours, alone);
            keptLists.add(kept, alone);
        }
        // The window's steps before its fill: the command through the
        // client's query (answer parsed), the rows read into the model.
        const auto t0 = MessagingBenchClock::now();
        szk::TEngineQuery query;
        if (!query.Execute(listCommand, false, false))
            return MessagingBenchFailed("recipients");
        // The first of two readings of one clock; the model's time is the total less this one.
        const double queryMs = MessagingBenchMs(t0);
        szk::GroupRecipients model;
        model.Read(query, "E_MAIL", "WYS_MAIL");
        if (round > 0)
        {
            queried.push_back(queryMs);
            read.push_back(MessagingBenchMs(t0) - queryMs);
        }
    }
    for (int round = 0; round <= runs; ++round)
    {
        const bool oursFirst = round % 2 == 0;
        double ours = 0, plain = 0;
        for (int side = 0; side < 2; ++side)
        {
            // The reference and the command below are chosen by the same condition. Both must
            // change together, or a time would land on the wrong side.
            double& into = (side == 0) == oursFirst ? ours : plain;
            if ((into = szk::bench::TimeCommands({(side == 0) == oursFirst ? listCommand : plainList})) < 0)
                return MessagingBenchFailed("list commands");
        }
        if (round > 0)
            partition.add(ours, plain);
    }
    mail.print("200 group e-mails to the SMTP stand-in (target within 1.5x)",
               "MAIL WYSLIJ through the adapter", "bare libcurl loop, one connection");
    lists.print("both lists of a 1,000-pupil group (target within 2x)", "window made, both lists filled",
                "MAIL ODBIORCY_GRUPY alone (raw call)");
    // Each figure is a median of its own, so together they need not add up exactly to the window's
    // time above.
    std::printf("    of which: the window made (toolbar, lists, choices) %.1f ms; the command through the\n"
                "    client's query (answer parsed) %.1f ms; the rows read into the model %.1f ms; the rest\n"
                "    fills the two list controls\n",
                szk::bench::Median(made), szk::bench::Median(queried), szk::bench::Median(read));
    keptLists.print("both lists of a 1,000-pupil group as the program opens them (target within 2x)",
                    "kept window opened, both lists filled", "MAIL ODBIORCY_GRUPY alone (raw call)");
    std::printf(
        "    its closing (hidden, made clean, the answer freed) %.2f ms; the first opening builds it\n",
        szk::bench::Median(released));
    partition.print("both lists in one pass next to the group's plain list (raw calls)",
                    "MAIL ODBIORCY_GRUPY", "TRANSAKCJA STUDENT_LISTA of the group");
    // Shows this size's results before the next one starts, which may first have to generate its
    // database.
    std::fflush(stdout);
    // The engine's database is closed so that the next size can open its own; a failed close fails
    // the size.
    return szk::bench::RunCommand("<BAZA_ZAMKNIJ/>") ? 0 : MessagingBenchFailed("close");
}

// Points XDG_CONFIG_HOME, overwriting any value it has, at a folder named by the process id before
// the first engine command runs, so runs side by side do not share it and the user's own settings
// folder is left alone.
int MessagingBenchMain(int argc, char** argv)
{
    // The mail account's password is sealed under a key of a private folder.
    const std::filesystem::path config =
        std::filesystem::temp_directory_path() / ("szk-messaging-bench-config-" + std::to_string(::getpid()));
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    // Done once here, before any handle exists; otherwise the first curl_easy_init would do it by
    // itself.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    std::printf("group e-mail, ours against the baseline in the same run; sides alternate, the first round\n"
                "not counted; wall time\n");
    // The result is kept and not returned at once, so the folder is removed after a failure too.
    const int rc = szk::bench::RunAtSizes(
        argc, argv, [](long persons, int runs) { return MessagingBenchAt(persons, runs); });
    std::error_code ec;
    // With an error code given, a folder that is absent or cannot be removed neither throws nor
    // changes the result.
    std::filesystem::remove_all(config, ec);
    return rc;
}
} // namespace

int main(int argc, char** argv)
{
    // The bench makes windows and yields to their events, which needs a wx application in place,
    // so it is handed over here instead of being called directly.
    return szk::bench::RunGuiBench(argc, argv, MessagingBenchMain);
}
