// The engine's state: the open database, the session, the write block, the
// running command's progress and stop request; and the dispatch of commands.
#pragma once

#include "core/EngineCore.h"
#include "core/PgStorage.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace szk::engine
{

class Engine
{
public:
    static Engine& instance();

    // Answers one command text (UTF-8, declaration and "<@_CMD>" allowed):
    // the envelope without the XML declaration. Serialised by a mutex.
    std::string execute(std::string_view text);
    Answer run(std::string_view text); // the same, as an answer
    // Progress of the running command; "STOP" asks it to end.
    std::string progressText();
    void requestStop();

    // Used by handlers through the context.
    Session& session() { return session_; }
    // Ends the session for good: a re-attach (POLACZENIE_PONOW) of a session
    // logged in before needs the generation it was logged in under.
    void endSession();
    std::uint64_t sessionGeneration() const { return sessionGeneration_; }
    // The logged-in operator's rights as read last (see OperatorHasRight).
    RightsMemo& rightsMemo() { return rightsMemo_; }
    // The database file open (or named and not created yet); empty when none.
    std::string currentPath() const;
    bool writesBlocked() const { return writesBlocked_; }
    void setWritesBlocked(bool blocked);
    // Whether a database file is read through a map of it (the default):
    // the file open takes it now, or at the next command while one runs; a
    // file opened later at its opening. Any thread.
    void setFileMapped(bool mapped);
    void setProgress(std::string text);
    bool stopRequested() const
    {
        return stop_.load(std::memory_order_relaxed) || heldStop_.load(std::memory_order_relaxed);
    }
    // While shielded, a STOP is only noted for stopRequested(): the
    // statements run on (a delivery records what it sent, then ends).
    // Shields nest; lifting the last drops the stop it held.
    void shieldStop(bool on);
    // The stop flag itself, for a transfer that polls it (an outside
    // server's); a shielded stop is not in it.
    const std::atomic<bool>& stopFlag() const { return stop_; }

    Storage* storage() { return storage_.get(); }
    bool hasSchema() const { return hasSchema_; }
    // Opens the file (nothing is created when it does not exist yet). The
    // session ends unless the same file is opened again.
    void open(const std::string& path);
    // Creates the schema in the file (opened or named) and the first administrator.
    void create(const std::string& path, const std::string& adminUser, const std::string& adminDigest);
    // The same on a database server (PostgreSQL): the database must exist;
    // creating makes the schema and the first administrator in an empty one.
    void openServer(const PgLocation& location);
    void createServer(const PgLocation& location, const std::string& adminUser,
                      const std::string& adminDigest);
    // The server location open now, when a server database is open.
    const std::optional<PgLocation>& serverLocation() const { return server_; }
    // The folder of the server's files: the one configured for a server
    // database (absolute paths only), else "pliki" beside the database
    // file; empty when there is none.
    std::string filesFolder() const;
    void close();
    const std::string& pendingPath() const { return pendingPath_; }

    // Dispatch of one element through the three layers; nested runs share
    // the running transaction.
    Answer dispatch(Context& ctx, const Request& req, bool nested);

private:
    Engine() = default;
    Answer answer(const Request& req);
    // Whether the command may run again after its write lost a conflict on
    // the server (the writes' order left to the server, see kOneWriter).
    bool rerunnable(const Request& req) const;
    // Runs again while both last: a server under load may take long to
    // commit what won.
    static constexpr int kMaxRuns = 64;
    static constexpr std::chrono::seconds kRerunTime{10};
    // A command carrying KLUCZ_ZAPISU: answered from its stored key, or run
    // with the key stored in the same transaction.
    Answer answerKeyed(Context& ctx, const Request& req);
    // After every few keys kept, the operator's oldest keys beyond the bound
    // give up their answers, in a short write of its own.
    void thinKeysNowAndThen(Context& ctx);
    Answer runNamedQuery(Context& ctx, const NamedQuery& q, const Request& req);

    std::mutex runMutex_;
    // The command's text as the parser leaves it, kept for the next one.
    std::string parsed_;
    std::mutex progressMutex_;
    std::string progress_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> running_{false};
    std::mutex stopMutex_;
    int shields_ = 0;
    std::atomic<bool> heldStop_{false};
    // When the running command was first asked to stop (under stopMutex_).
    std::optional<std::chrono::steady_clock::time_point> stopAskedAt_;
    // The server connection's socket while a command runs, else -1.
    std::atomic<int> runningSocket_{-1};

    std::unique_ptr<Storage> storage_;
    std::optional<PgLocation> server_;
    std::string pendingPath_; // file named by BAZA_OTWORZ that does not exist yet
    std::string serverTried_; // the server database opened last, also when that failed
    std::string folderTried_; // and its files folder
    bool opened_ = false;
    bool hasSchema_ = false;
    bool writesBlocked_ = false;
    std::atomic<bool> fileMapped_{true};
    Session session_;
    int keysSinceThinning_ = 0;
    RightsMemo rightsMemo_;
    std::uint64_t sessionGeneration_ = 1;
};

// The attribute of a write command's root element naming the write, made by
// the workstation: a write sent again under the same key (after a lost
// connection) is answered from the stored key instead of running twice.
inline constexpr const char* kWriteKeyAttr = "KLUCZ_ZAPISU";
inline constexpr std::size_t kMaxWriteKeyLength = 64;
// Drops stored write keys older than two days, and sent messages older than
// kSentMessageDays with nothing left to send (at log-in).
inline constexpr int kSentMessageDays = 30;
void PurgeWriteKeys(Context& ctx);
// Removes the temporary copies that backups and restores killed part-way
// left in the folders of the database settings (at opening).
void SweepStaleCopies(Context& ctx);

// The generic layer (by the naming convention); nullopt-like ERR answer with
// "Nieznane polecenie" when the name fits no family table. A command a
// handler hands on (handedOn) skips the table's rule: its row's rule was
// checked.
Answer GenericCommand(Context& ctx, const Request& req, const Fields& overrides, bool handedOn = false,
                      bool sentRead = false);
bool IsGenericCommand(Context& ctx, const Request& req);
// Columns kept from every answer, filter and order (OPERATOR.HASLO).
bool IsHiddenColumn(std::string_view table, std::string_view column);

} // namespace szk::engine
