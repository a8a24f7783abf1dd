// Messages for outside servers (mail, SMS, the web site) leave the write
// that made them: a command queues its message and one row per recipient
// in its own transaction (SZK_WYSYLKA, SZK_DO_WYSLANIA) and asks for the
// delivery after its commit (Outbox::DeliverAfterCommit). The delivery runs
// outside any transaction: each recipient is claimed in a short write of
// its own, sent, and its result recorded in another one at once, so a
// killed or stopped send leaves exactly the recipients not yet delivered.
// A message is delivered by one workstation at a time (its owner); another
// one, a later run of the same write (sent again under its write key) or
// the periodic resume (Outbox::ResumeWaiting) takes over the rest when the
// owner is gone. A recipient found claimed by a sender that is gone is sent
// again under the same message key (an e-mail's Message-ID, a gateway's
// id), so a peer that keeps them recognises the repeat; a delivered one is
// never sent again.
#pragma once

#include "core/EngineCore.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace szk::engine
{

// One recipient as a kind's delivery reads it.
struct OutboxItem
{
    std::int64_t row = 0; // SZK_DO_WYSLANIA's key
    std::int64_t number = 0;
    std::string recipient, label, data;
    std::int64_t element = 0;
    bool afterOthers = false;
    // Claimed before (its sender is gone): sent again under the same key.
    bool repeated = false;
};

struct OutboxMessage
{
    std::string key, kind, payload;
    std::int64_t operatorId = 0;
    // When this delivery run ends (seconds since the epoch; 0: none): a
    // post running then is ended and its recipient answered Later.
    std::int64_t deadline = 0;
};

// What sending one recipient came to.
struct OutboxOutcome
{
    enum Result
    {
        Delivered,
        Refused,   // the peer said no: not sent again
        Cancelled, // stopped while it was sent
        // Not sent, the peer out of reach: the recipient and the rest wait
        // again, saying its text, and the message's delivery ends until a
        // later one (a resume).
        Later,
    };
    Result result = Delivered;
    std::string text, peerId;
};

// A kind's delivery of one message, opened once per delivery run.
class OutboxSender
{
public:
    virtual ~OutboxSender() = default;
    // Sends one recipient (outside any transaction); throws nothing.
    virtual OutboxOutcome deliver(const OutboxItem& item) = 0;
    // In a short read just before the recipient is sent: why it may not go
    // now (a right lost since it was queued), empty when it may. Such a
    // recipient is refused with that text and never sent.
    virtual std::string refusal(Context&, const OutboxItem&) { return {}; }
    // In the short write that records the recipient's outcome.
    virtual void recorded(Context&, const OutboxItem&, const OutboxOutcome&) {}
    // In a short write once no recipient of the message waits any more.
    virtual void finished(Context&) {}
    // In the short write that leaves the rest waiting after a Later.
    virtual void postponed(Context&, const OutboxOutcome&) {}
};

// A kind of message: its name (SZK_WYSYLKA.RODZAJ) and the delivery's
// opening, which throws EngineError when the message cannot be sent at all
// (its account is gone: each recipient is then refused with that text, and
// `unsent`, when given, runs in the same write); registered once per kind
// (OutboxKindRegistrar).
using OutboxOpen = std::unique_ptr<OutboxSender> (*)(Context& ctx, const OutboxMessage& message);
struct OutboxKind
{
    const char* kind;
    OutboxOpen open;
    void (*unsent)(Context& ctx, const OutboxMessage& message) = nullptr;
};

struct OutboxKindRegistrar
{
    explicit OutboxKindRegistrar(const OutboxKind& kind);
};

class Outbox
{
public:
    // The states of a recipient (SZK_DO_WYSLANIA.STAN).
    enum State : std::int64_t
    {
        kWaiting = 0,
        kSending = 1,
        kDelivered = 2,
        kRefused = 3,
        kCancelled = 4,
        kSkipped = 5,
    };

    // A recipient as the command queues it (state kWaiting, or kSkipped
    // with its reason in result).
    struct Recipient
    {
        std::string recipient, label, data;
        std::int64_t element = 0;
        bool afterOthers = false;
        State state = kWaiting;
        std::string result;
    };

    // The key of the message the running write queues: made from the
    // write's key (KLUCZ_ZAPISU) when it carries one, so the same write
    // sent again names the same message; else a new one. 32 hex digits;
    // `part` tells apart several messages of one write.
    static std::string KeyOfWrite(Context& ctx, std::string_view part = {});

    // In the running write: the message and its recipients (numbered from
    // 1 in order), once per key: false when that key was queued already.
    // The running workstation owns it.
    static bool Queue(Context& ctx, std::string_view kind, const std::string& key, std::string_view payload,
                      const std::vector<Recipient>& recipients);

    // Asks for the message's delivery after the running command commits;
    // the command's answer is then the result table (Results). With
    // seconds, the delivery ends after them: the recipients not sent by
    // then wait for a later one (a resume) and say so.
    static void DeliverAfterCommit(Context& ctx, const std::string& key, int seconds = 0);

    // Delivers what of the message still waits (outside any transaction),
    // with progress per recipient and STOP (the rest is then cancelled);
    // a message another running workstation delivers is left to it. False
    // when nothing was done for that reason.
    static bool Deliver(Context& ctx, const std::string& key);

    // The result table of a message (DANE, WYNIK, OPIS), one row per
    // recipient in order, as the delivery recorded it.
    static Answer Results(Context& ctx, const std::string& key);
    // Its recipients delivered, refused or stopped, and all of them.
    struct Counts
    {
        int delivered = 0, refused = 0, cancelled = 0, skipped = 0, waiting = 0, all = 0;
    };
    static Counts CountsOf(Context& ctx, const std::string& key);

    // The messages of the kinds given (all kinds when empty) with recipients
    // waiting whose owner is gone: delivered here, for at most about
    // `seconds` (what is left waits for the next call). Outside any transaction.
    static void ResumeWaiting(Context& ctx, std::vector<std::string> kinds, int seconds);

    // A write answered from its stored key: its message, if it queued one,
    // is delivered on (what still waits) after the command.
    static void ResumeKeyedWrite(Context& ctx);

    // Drops messages of more than `days` days with nothing left to send.
    static void Purge(Context& ctx, int days);

    // Whose delivery a running workstation's is (stored in ZAJETE_PRZEZ).
    static std::string OwnerHere(Context& ctx);
};

} // namespace szk::engine
