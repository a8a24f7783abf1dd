/*
 * Keeps outgoing messages in two tables, the message in SZK_WYSYLKA and a row per recipient in
 * SZK_DO_WYSLANIA, so that an interrupted sending can be taken up again. Queue stores both and
 * claims the message for this owner. DeliverUntil then takes the message and claims, sends and
 * records one recipient at a time in short transactions, with the send itself between them. The
 * owner and stamp columns (ZAJETE_PRZEZ, ZAJETE_CZAS) keep two workstations off one message.
 * ResumeWaiting takes up what was left, and a kind must be registered before its messages are
 * delivered.
 */
#include "core/Outbox.h"

#include "core/Crypto.h"
#include "core/Engine.h"
#include "core/ScopeExit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>

#include <unistd.h>

namespace szk::engine
{

namespace
{
namespace SZK_LOCAL
{

// A message whose owner claimed nothing for this long is taken over even
// when the owner seems to run (one recipient's send gives up well before).
constexpr std::int64_t kLeaseSeconds = 600;
constexpr const char* kMsgStoppedSend = "Wysyłanie przerwane";
constexpr const char* kMsgLate = "Nie wysłano w wyznaczonym czasie: czeka na wznowienie wysyłania";

// The map is built at the first call, so a registrar that runs before main finds it ready whatever
// the order of the static objects.
std::map<std::string, OutboxKind, std::less<>>& Kinds()
{
    static std::map<std::string, OutboxKind, std::less<>> kinds;
    return kinds;
}

std::int64_t Now()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

// The clock of a claim's stamp: the server's own on a shared server, so
// workstations whose clocks differ agree on a lease's age.
std::int64_t LeaseNow(Context& ctx)
{
    if (ctx.db().isServer())
    {
        Query q(ctx, "SELECT CAST(EXTRACT(EPOCH FROM clock_timestamp()) AS BIGINT)");
        if (q.step())
            return q.integer(0);
    }
    // A database file, or a server query without a row, falls back on this computer's clock.
    return Now();
}

std::string HostName()
{
    // The zeroed buffer and the size less one keep the name terminated even when it is cut.
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0)
        return "?";
    return host;
}

// The start of a process in clock ticks since boot (field 22 of its
// /proc stat line); empty when it does not run.
std::string ProcessStart(long pid)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(f, line))
        return {};
    // The process name stands in parentheses and may itself hold blanks or ')', so the fields are
    // counted from the last ')'; two further on skips it and the blank.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos)
        return {};
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    // The fields after the name start at the third (the state).
    for (int i = 3; i <= 22 && rest >> field; ++i)
        if (i == 22)
            return field;
    return {};
}

// Whether the workstation an owner text names may still be delivering.
bool OwnerRuns(Context& ctx, const std::string& owner)
{
    if (owner.empty())
        return false;
    // The number after "pg:" is the server process of the owner's connection, so the owner runs as
    // long as the server lists that process. On a database file such an owner cannot be running.
    if (owner.starts_with("pg:"))
    {
        if (!ctx.db().isServer())
            return false;
        std::int64_t pid = 0;
        if (!ParseStrictInteger(owner.substr(3), pid))
            return false;
        Query q(ctx, "SELECT count(*) FROM pg_stat_activity WHERE pid = ?");
        q.bind(1, pid);
        return q.step() && q.integer(0) > 0;
    }
    // host:pid:start of a process on a database file.
    const std::size_t first = owner.rfind(':', owner.rfind(':') - 1);
    // Searched from the end, since only the last two parts are sure to hold no colon: in
    // "pc:412:9001" the colons found are at 2 and 6, which gives host "pc", pid 412 and start
    // "9001". A text without two colons counts as running, so only the lease frees its message.
    const std::size_t second = owner.rfind(':');
    if (first == std::string::npos || second == std::string::npos || first == second)
        return true;
    if (owner.substr(0, first) != HostName())
        return true; // another computer: only the lease tells
    std::int64_t pid = 0;
    if (!ParseStrictInteger(owner.substr(first + 1, second - first - 1), pid) || pid <= 0)
        return false;
    // The start time tells the owner from a later process that was given the same pid.
    return ProcessStart(static_cast<long>(pid)) == owner.substr(second + 1);
}

// Four numbers of eight hex digits make 32 characters, as long as the MD5 text KeyOfWrite gives
// otherwise. The mutex guards the one shared device.
std::string RandomHex()
{
    static std::mutex mutex;
    static std::random_device device;
    std::lock_guard lock(mutex);
    std::string out;
    char buf[9];
    for (int i = 0; i < 4; ++i)
    {
        std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(device()));
        out += buf;
    }
    return out;
}

OutboxItem ItemOf(Query& q)
{
    OutboxItem item;
    item.row = q.integer("ID_DO_WYSLANIA");
    item.number = q.integer("NR");
    item.recipient = q.text("ODBIORCA");
    item.label = q.text("OPIS_ODBIORCY");
    item.data = q.text("DANE");
    item.element = q.integer("ID_ELEMENT");
    item.afterOthers = q.integer("PO_INNYCH") != 0;
    // A row still marked as sending was claimed before without an outcome being recorded, so it
    // may have gone out already; the sender is told through this flag.
    item.repeated = q.integer("STAN") == Outbox::kSending;
    return item;
}

// The first recipient still to send: the others before the copies.
std::optional<OutboxItem> NextItem(Context& ctx, const std::string& key)
{
    Transaction tx(ctx, Transaction::kReadTx);
    // Rows marked as sending are chosen too, or a recipient whose sending broke off would never be
    // taken up again.
    Query q(ctx, "SELECT ID_DO_WYSLANIA, NR, ODBIORCA, OPIS_ODBIORCY, DANE, ID_ELEMENT, PO_INNYCH, STAN "
                 "FROM SZK_DO_WYSLANIA WHERE KLUCZ = ? AND STAN IN (?, ?) ORDER BY PO_INNYCH, NR LIMIT 1");
    q.bind(1, key).bind(2, Outbox::kWaiting).bind(3, Outbox::kSending);
    std::optional<OutboxItem> item;
    if (q.step())
        item = ItemOf(q);
    tx.commit();
    return item;
}

// The rest of the message stopped by the user.
void CancelRest(Context& ctx, const std::string& key, const std::string& text)
{
    Transaction tx(ctx);
    // Outcomes already recorded stay as they are; only rows waiting or left in sending are
    // cancelled.
    Query q(ctx, "UPDATE SZK_DO_WYSLANIA SET STAN = ?, WYNIK = ? WHERE KLUCZ = ? AND STAN IN (?, ?)");
    q.bind(1, Outbox::kCancelled)
        .bind(2, text)
        .bind(3, key)
        .bind(4, Outbox::kWaiting)
        .bind(5, Outbox::kSending);
    q.exec();
    tx.commit();
}

// The recipients still waiting when the delivery's time ran out.
void MarkLate(Context& ctx, const std::string& key)
{
    Transaction tx(ctx);
    // Only the text changes: the rows stay waiting, so a later ResumeWaiting still finds them, and
    // Results shows the reason.
    Query q(ctx, "UPDATE SZK_DO_WYSLANIA SET WYNIK = ? WHERE KLUCZ = ? AND STAN = ?");
    q.bind(1, std::string(kMsgLate)).bind(2, key).bind(3, Outbox::kWaiting).exec();
    tx.commit();
}

// Takes the message for this workstation when its owner is this one or is
// gone; false when another running one delivers it.
bool TakeMessage(Context& ctx, const std::string& key, OutboxMessage& message)
{
    // Works in two steps: a read decides whether the message is free, then a conditional update
    // takes it. The owner's process is asked about last, only when the message is another's and
    // its lease has not run out.
    const std::string me = Outbox::OwnerHere(ctx);
    std::string owner;
    std::int64_t stamp = 0;
    {
        Transaction tx(ctx, Transaction::kReadTx);
        Query q(ctx, "SELECT RODZAJ, TRESC, ID_OPERATOR, ZAJETE_PRZEZ, ZAJETE_CZAS FROM SZK_WYSYLKA "
                     "WHERE KLUCZ = ?");
        q.bind(1, key);
        if (!q.step())
            return false;
        message.key = key;
        message.kind = q.text(0);
        message.payload = q.text(1);
        message.operatorId = q.integer(2);
        owner = q.text(3);
        stamp = q.integer(4);
        const bool free = owner == me || LeaseNow(ctx) - stamp > kLeaseSeconds || !OwnerRuns(ctx, owner);
        tx.commit();
        if (!free)
            return false;
    }
    Transaction tx(ctx);
    // The owner and stamp just read are conditions of the update. When two workstations both found
    // the message free, the first one's update changes them, the second's matches no row, and
    // changes() tells it that it lost.
    Query q(ctx, "UPDATE SZK_WYSYLKA SET ZAJETE_PRZEZ = ?, ZAJETE_CZAS = ? WHERE KLUCZ = ? AND "
                 "ZAJETE_PRZEZ = ? AND ZAJETE_CZAS = ?");
    q.bind(1, me).bind(2, LeaseNow(ctx)).bind(3, key).bind(4, owner).bind(5, stamp).exec();
    const bool taken = ctx.db().changes() == 1;
    tx.commit();
    return taken;
}

// Claims one recipient (and keeps the message's claim fresh); false when
// another workstation took the message over meanwhile.
bool Claim(Context& ctx, const std::string& key, const OutboxItem& item)
{
    const std::string me = Outbox::OwnerHere(ctx);
    Transaction tx(ctx);
    // The update matches only while this workstation still owns the message. It also renews the
    // stamp, so the lease runs from the last recipient claimed and not from the start of a long
    // message.
    Query m(ctx, "UPDATE SZK_WYSYLKA SET ZAJETE_CZAS = ? WHERE KLUCZ = ? AND ZAJETE_PRZEZ = ?");
    m.bind(1, LeaseNow(ctx)).bind(2, key).bind(3, me).exec();
    if (ctx.db().changes() != 1)
        return false;
    // Each claim counts as one try in PROBY, a repeated one included. If the row was settled
    // meanwhile nothing matches, and the return leaves both updates uncommitted.
    Query r(ctx, "UPDATE SZK_DO_WYSLANIA SET STAN = ?, PROBY = PROBY + 1, ZAJETE_PRZEZ = ?, ZAJETE_CZAS = ? "
                 "WHERE ID_DO_WYSLANIA = ? AND STAN IN (?, ?)");
    r.bind(1, Outbox::kSending).bind(2, me).bind(3, LeaseNow(ctx)).bind(4, item.row);
    r.bind(5, Outbox::kWaiting).bind(6, Outbox::kSending).exec();
    if (ctx.db().changes() != 1)
        return false;
    tx.commit();
    return true;
}

void Record(Context& ctx, OutboxSender& sender, const OutboxItem& item, const OutboxOutcome& outcome)
{
    // Later does not belong here: DeliverUntil hands it to Postpone, and this choice would store
    // it as cancelled.
    const std::int64_t state = outcome.result == OutboxOutcome::Delivered ? Outbox::kDelivered
                               : outcome.result == OutboxOutcome::Refused ? Outbox::kRefused
                                                                          : Outbox::kCancelled;
    Transaction tx(ctx);
    Query q(ctx, "UPDATE SZK_DO_WYSLANIA SET STAN = ?, WYNIK = ?, ID_ZDALNE = ?, CZAS_WYSLANIA = ? "
                 "WHERE ID_DO_WYSLANIA = ?");
    q.bind(1, state).bind(2, outcome.text).bind(3, outcome.peerId).bind(4, LocalStamp()).bind(5, item.row);
    q.exec();
    // The sender's own records are made before the commit, in the transaction that settles the
    // row, so that the two stand or fall together.
    sender.recorded(ctx, item, outcome);
    tx.commit();
}

// The recipient not sent because its peer was out of reach, and the rest
// of the message with it: each waits, saying why.
void Postpone(Context& ctx, OutboxSender& sender, const std::string& key, const OutboxItem& item,
              const OutboxOutcome& outcome)
{
    Transaction tx(ctx);
    // The item is named by its row because Claim has set it to sending; the others are found by
    // their waiting state. Rows already settled are not touched.
    Query q(ctx, "UPDATE SZK_DO_WYSLANIA SET STAN = ?, WYNIK = ? WHERE KLUCZ = ? AND (ID_DO_WYSLANIA = ? OR "
                 "STAN = ?)");
    q.bind(1, Outbox::kWaiting)
        .bind(2, outcome.text)
        .bind(3, key)
        .bind(4, item.row)
        .bind(5, Outbox::kWaiting);
    q.exec();
    sender.postponed(ctx, outcome);
    tx.commit();
}

// Settles a row that was never handed to the sender, such as a skipped copy: no try is counted, no
// sending time is set and the sender is not told.
void SetState(Context& ctx, const OutboxItem& item, Outbox::State state, const std::string& text)
{
    Transaction tx(ctx);
    Query q(ctx, "UPDATE SZK_DO_WYSLANIA SET STAN = ?, WYNIK = ? WHERE ID_DO_WYSLANIA = ?");
    q.bind(1, state).bind(2, text).bind(3, item.row).exec();
    tx.commit();
}

// Delivers the message's waiting recipients until none is left, the user
// stops or the deadline passes (0: none).
bool DeliverUntil(Context& ctx, const std::string& key, std::int64_t deadline)
{
    // False means only that the message was not taken. True says that this workstation worked on
    // it, not that it was delivered: a refusal, a passed deadline or a claim lost midway also give
    // true.
    OutboxMessage message;
    if (!TakeMessage(ctx, key, message))
        return false;
    message.deadline = deadline;
    const auto kind = Kinds().find(message.kind);
    if (kind == Kinds().end())
        throw EngineError("Nieznany rodzaj wiadomości do wysłania: " + message.kind);
    Engine& engine = ctx.engine();
    // The user's stop ends the sending, never one of its records.
    engine.shieldStop(true);
    // Lifts the shield however the function is left, by an exception too. Until then the loop
    // itself asks stopRequested().
    ScopeExit unshield([&engine] { engine.shieldStop(false); });
    std::unique_ptr<OutboxSender> sender;
    try
    {
        sender = kind->second.open(ctx, message);
    }
    catch (const EngineError& e)
    {
        // Nothing of it can leave (its account is gone): every recipient says why.
        Transaction tx(ctx);
        // No recipient is left to send, so a later resume does not try the message again. The
        // kind's optional unsent handler works in the same transaction.
        Query q(ctx, "UPDATE SZK_DO_WYSLANIA SET STAN = ?, WYNIK = ? WHERE KLUCZ = ? AND STAN IN (?, ?)");
        q.bind(1, Outbox::kRefused).bind(2, std::string(e.what())).bind(3, key);
        q.bind(4, Outbox::kWaiting).bind(5, Outbox::kSending).exec();
        if (kind->second.unsent)
            kind->second.unsent(ctx, message);
        tx.commit();
        return true;
    }
    for (;;)
    {
        // Asked between recipients only: a send already begun runs to its end and is recorded
        // before the rest is cancelled.
        if (engine.stopRequested())
        {
            CancelRest(ctx, key, kMsgStoppedSend);
            break;
        }
        // The deadline is checked before a recipient is begun, so the last send may run past it.
        // This return leaves out sender->finished, as the message still has recipients waiting.
        if (deadline != 0 && Now() >= deadline)
        {
            MarkLate(ctx, key);
            return true;
        }
        // Read afresh each time round. The loop ends because each pass that continues has moved
        // its row out of waiting and sending.
        const std::optional<OutboxItem> item = NextItem(ctx, key);
        if (!item)
            break;
        if (item->afterOthers)
        {
            // A copy goes only after a delivered recipient and no stop.
            const Outbox::Counts counts = Outbox::CountsOf(ctx, key);
            // CountsOf leaves the copies out, so one delivered copy cannot justify the next. The
            // order of NextItem ensures that the other recipients were tried first.
            if (counts.cancelled > 0 || counts.delivered == 0)
            {
                SetState(ctx, *item, Outbox::kSkipped, {});
                continue;
            }
        }
        // The message now belongs to another workstation, or the row is settled; the rest is left
        // to whoever holds it.
        if (!Claim(ctx, key, *item))
            return true;
        std::string refused;
        {
            // A last check just before sending, in a read transaction that is closed before the
            // send starts.
            Transaction tx(ctx, Transaction::kReadTx);
            refused = sender->refusal(ctx, *item);
            tx.commit();
        }
        if (!refused.empty())
        {
            Record(ctx, *sender, *item, {OutboxOutcome::Refused, refused, {}});
            continue;
        }
        ctx.progress("Wysyłanie: " + item->label);
        // Runs outside the transactions of this loop, so a slow peer holds none of them open. If
        // the program ends between here and Record, the row stays in sending and the next delivery
        // passes it on as repeated.
        const OutboxOutcome outcome = sender->deliver(*item);
        if (outcome.result == OutboxOutcome::Later)
        {
            Postpone(ctx, *sender, key, *item, outcome);
            // Past the deadline, the late text replaces the reason Postpone has just stored.
            if (deadline != 0 && Now() >= deadline)
                MarkLate(ctx, key);
            return true;
        }
        Record(ctx, *sender, *item, outcome);
    }
    // Reached when no recipient is left or the user stopped, not after a deadline, a postponed
    // send or a lost claim.
    Transaction tx(ctx);
    sender->finished(ctx);
    tx.commit();
    return true;
}

} // namespace SZK_LOCAL
} // namespace

OutboxKindRegistrar::OutboxKindRegistrar(const OutboxKind& kind)
{
    // A kind registered twice keeps the later entry.
    SZK_LOCAL::Kinds()[kind.kind] = kind;
}

std::string Outbox::OwnerHere(Context& ctx)
{
    // The connection's number is what OwnerRuns looks for among the server's processes, so a new
    // connection is a new owner.
    if (ctx.db().isServer())
        return "pg:" + std::to_string(ctx.db().connectionId());
    // Made again in a process forked from this one.
    static long pid = 0;
    static std::string here;
    if (pid != static_cast<long>(::getpid()))
    {
        pid = static_cast<long>(::getpid());
        // The form host:pid:start is the one OwnerRuns takes apart; change both together.
        here = SZK_LOCAL::HostName() + ":" + std::to_string(pid) + ":" + SZK_LOCAL::ProcessStart(pid);
    }
    return here;
}

std::string Outbox::KeyOfWrite(Context& ctx, std::string_view part)
{
    // Without a write key a repeat cannot be recognised, so each call gives a new key.
    if (ctx.writeKey().empty())
        return SZK_LOCAL::RandomHex();
    // The same operator, write key and part give the same key, so a repeated write meets the row
    // Queue stored the first time. Several messages of one write need different parts.
    return Md5Hex(std::to_string(ctx.session().operatorId) + ":" + ctx.writeKey() + ":" + std::string(part));
}

bool Outbox::Queue(Context& ctx, std::string_view kind, const std::string& key, std::string_view payload,
                   const std::vector<Recipient>& recipients)
{
    // No transaction is opened here, so the caller's decides whether the rows last. A key already
    // queued inserts nothing and gives false, with its recipients left alone. The new message is
    // claimed at once, which keeps a resume elsewhere from taking it before the delivery here
    // begins.
    Query m(ctx,
            "INSERT INTO SZK_WYSYLKA (KLUCZ, RODZAJ, ID_OPERATOR, CZAS, TRESC, ZAJETE_PRZEZ, ZAJETE_CZAS) "
            "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (KLUCZ) DO NOTHING");
    m.bind(1, key).bind(2, kind).bind(3, ctx.session().operatorId).bind(4, LocalStamp()).bind(5, payload);
    m.bind(6, OwnerHere(ctx)).bind(7, SZK_LOCAL::LeaseNow(ctx)).exec();
    if (ctx.db().changes() == 0)
        return false;
    std::int64_t number = 0;
    // Numbered from 1 in the order given, which is the order Results lists them in. The state
    // comes from the caller, and only rows waiting or in sending are delivered later.
    for (const Recipient& r : recipients)
    {
        Query q(ctx, "INSERT INTO SZK_DO_WYSLANIA (KLUCZ, NR, ODBIORCA, OPIS_ODBIORCY, DANE, ID_ELEMENT, "
                     "PO_INNYCH, STAN, WYNIK) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        q.bind(1, key).bind(2, ++number).bind(3, r.recipient).bind(4, r.label).bind(5, r.data);
        q.bind(6, r.element).bind(7, r.afterOthers ? 1 : 0).bind(8, r.state).bind(9, r.result).execLater();
    }
    return true;
}

void Outbox::DeliverAfterCommit(Context& ctx, const std::string& key, int seconds)
{
    ctx.afterCommit(
        [key, seconds](Context& c, Answer& answer)
        {
            // The time runs from the moment the callback starts, not from its registration; 0 or
            // less sets no limit. Whether the message was taken does not matter: the answer shows
            // the rows as they now stand.
            SZK_LOCAL::DeliverUntil(c, key, seconds > 0 ? SZK_LOCAL::Now() + seconds : 0);
            answer = Results(c, key);
        });
}

bool Outbox::Deliver(Context& ctx, const std::string& key)
{
    return SZK_LOCAL::DeliverUntil(ctx, key, 0);
}

Outbox::Counts Outbox::CountsOf(Context& ctx, const std::string& key)
{
    Counts c;
    Transaction tx(ctx, Transaction::kReadTx);
    // Copies (PO_INNYCH not 0) are not counted, not even in all.
    Query q(ctx,
            "SELECT STAN, count(*) FROM SZK_DO_WYSLANIA WHERE KLUCZ = ? AND PO_INNYCH = 0 GROUP BY STAN");
    q.bind(1, key);
    while (q.step())
    {
        const int n = static_cast<int>(q.integer(1));
        c.all += n;
        switch (q.integer(0))
        {
        case kDelivered:
            c.delivered += n;
            break;
        case kRefused:
            c.refused += n;
            break;
        case kCancelled:
            c.cancelled += n;
            break;
        case kSkipped:
            c.skipped += n;
            break;
        // Rows waiting and rows in sending both count as waiting.
        default:
            c.waiting += n;
            break;
        }
    }
    tx.commit();
    return c;
}

Answer Outbox::Results(Context& ctx, const std::string& key)
{
    Transaction tx(ctx, Transaction::kReadTx);
    Query q(ctx, "SELECT OPIS_ODBIORCY, STAN, WYNIK FROM SZK_DO_WYSLANIA WHERE KLUCZ = ? ORDER BY NR");
    q.bind(1, key);
    std::vector<Row> rows;
    while (q.step())
    {
        std::string text = q.text(2);
        // Stays for the states the switch does not name: refused and cancelled.
        const char* word = "BŁĄD";
        switch (q.integer(1))
        {
        case kDelivered:
            word = "OK";
            break;
        case kSkipped:
            // A copy left out because nothing was sent shows no row.
            if (text.empty())
                continue;
            word = "POMINIĘTO";
            break;
        case kWaiting:
        case kSending:
            // One left waiting says why; one without a reason is another's to send.
            word = "OCZEKUJE";
            if (q.integer(1) == kSending || text.empty())
                text = "Wysyłane przez inne stanowisko";
            break;
        default:
            break;
        }
        rows.push_back({q.text(0), word, text});
    }
    tx.commit();
    return Answer::Table({{"DANE", kTypeText}, {"WYNIK", kTypeText}, {"OPIS", kTypeText}}, rows);
}

void Outbox::ResumeWaiting(Context& ctx, std::vector<std::string> kinds, int seconds)
{
    // The keys are collected and the reading closed first, since each delivery opens transactions
    // of its own and changes the rows this query reads.
    std::vector<std::string> keys;
    {
        Transaction tx(ctx, Transaction::kReadTx);
        Query q(ctx, "SELECT DISTINCT w.KLUCZ, w.RODZAJ, w.CZAS FROM SZK_WYSYLKA w JOIN SZK_DO_WYSLANIA d ON "
                     "d.KLUCZ = w.KLUCZ WHERE d.STAN IN (?, ?) ORDER BY w.CZAS, w.KLUCZ");
        q.bind(1, kWaiting).bind(2, kSending);
        while (q.step())
        {
            const std::string kind = q.text(1);
            // Only the kinds this program sends.
            if (!SZK_LOCAL::Kinds().contains(kind))
                continue;
            // An empty list of kinds means every registered kind.
            if (kinds.empty() || std::find(kinds.begin(), kinds.end(), kind) != kinds.end())
                keys.push_back(q.text(0));
        }
        tx.commit();
    }
    // One deadline serves all the messages together. At least one second is given, so a call with
    // 0 can still begin the oldest message.
    const std::int64_t deadline = SZK_LOCAL::Now() + std::max(seconds, 1);
    for (const std::string& key : keys)
    {
        if (SZK_LOCAL::Now() >= deadline || ctx.engine().stopRequested())
            break;
        try
        {
            // False, for a message another workstation delivers, is no error: the next key
            // follows.
            SZK_LOCAL::DeliverUntil(ctx, key, deadline);
        }
        catch (const EngineError& e)
        {
            // What asked for the resume answers on; the rest waits for the next one.
            EngineLog(std::string("Wysyłanie zaległych wiadomości przerwane: ") + e.what());
            break;
        }
    }
}

void Outbox::ResumeKeyedWrite(Context& ctx)
{
    // Finds only a message queued under the default part. Without a write key the key is random
    // and nothing is found.
    const std::string key = KeyOfWrite(ctx);
    Query q(ctx, "SELECT 1 FROM SZK_WYSYLKA WHERE KLUCZ = ?");
    q.bind(1, key);
    if (q.step())
        DeliverAfterCommit(ctx, key);
}

void Outbox::Purge(Context& ctx, int days)
{
    std::time_t t = std::time(nullptr) - static_cast<std::time_t>(days) * 86400;
    std::tm tm{};
    ::localtime_r(&t, &tm);
    char before[32];
    // Local time written with the year first, so that comparing it with CZAS as text compares the
    // times.
    std::strftime(before, sizeof before, "%Y-%m-%d %H:%M:%S", &tm);
    // A message with a recipient still waiting or in sending is kept, however old it is.
    static constexpr const char* kDone = "SELECT w.KLUCZ FROM SZK_WYSYLKA w WHERE w.CZAS < ? AND NOT EXISTS "
                                         "(SELECT 1 FROM SZK_DO_WYSLANIA d WHERE d.KLUCZ = w.KLUCZ AND "
                                         "d.STAN IN (?, ?))";
    // The recipients go first: the subquery starts from SZK_WYSYLKA, so once the messages were
    // deleted their recipients could no longer be found. Deleting them does not change which
    // messages the second statement picks.
    Query r(ctx, std::string("DELETE FROM SZK_DO_WYSLANIA WHERE KLUCZ IN (") + kDone + ")");
    r.bind(1, std::string(before)).bind(2, kWaiting).bind(3, kSending).exec();
    Query m(ctx, std::string("DELETE FROM SZK_WYSYLKA WHERE KLUCZ IN (") + kDone + ")");
    m.bind(1, std::string(before)).bind(2, kWaiting).bind(3, kSending).exec();
}

} // namespace szk::engine
