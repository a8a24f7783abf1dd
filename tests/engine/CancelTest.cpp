// "STOP" from a second thread while a command runs.
#include "EngineFixture.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace szk::engine::test
{

namespace
{

// Writes a row, then works in steps until it is stopped.
Answer LongWrite(Context& ctx, const Request&)
{
    Query(ctx, "INSERT INTO PROBA (NAZWISKO) VALUES ('w trakcie')").exec();
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int step = 1; std::chrono::steady_clock::now() < until; ++step)
    {
        ctx.progress("Krok " + std::to_string(step) + " – zapis");
        ctx.checkStop();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return Answer::Ok();
}

const Handler kHandlers[] = {{"TEST_DLUGI_ZAPIS", nullptr, &LongWrite, kWrite | RightOf(1)}};
// Endless SQL: only the interrupt ends it.
const NamedQuery kQueries[] = {
    {"TEST_DLUGIE_SQL", nullptr, Shape::Status,
     "INSERT INTO PROBA (NAZWISKO) SELECT 'x' FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
     "FROM c)"
     " SELECT x FROM c) AS w",
     kWrite | RightOf(1), nullptr},
};
const Registrar kRegistrar(kHandlers, kQueries);

} // namespace

class CancelTest : public EngineFixture
{
protected:
    // Runs the command on a worker thread, polls the progress every 10 ms and
    // sends "STOP" once the first progress text (or 200 ms) has passed.
    Reply RunAndStop(const std::string& command, std::string* seenProgress)
    {
        std::atomic<bool> done{false};
        Reply reply;
        std::thread worker(
            [&]
            {
                reply = Send(command);
                done = true;
            });
        auto start = std::chrono::steady_clock::now();
        while (!done)
        {
            std::string p = Cp1250ToUtf8(InformacjaZwrotna(""));
            if (!p.empty() && seenProgress)
                *seenProgress = p;
            if (!p.empty() || std::chrono::steady_clock::now() - start > std::chrono::milliseconds(200))
                InformacjaZwrotna("STOP");
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        worker.join();
        return reply;
    }
};

TEST_F(CancelTest, HandlerStopsAndWritesNothing)
{
    std::string before = Snapshot();
    std::string progress;
    Reply r =
        RunAndStop("<@_CMD><?xml version=\"1.0\" encoding=\"windows-1250\"?><TEST_DLUGI_ZAPIS/>", &progress);
    EXPECT_EQ(r.status(), "ERR");
    EXPECT_EQ(r.desc(), "Przerwano na żądanie użytkownika");
    EXPECT_EQ(progress.rfind("Krok ", 0), 0u) << progress;
    EXPECT_NE(progress.find("– zapis"), std::string::npos);
    EXPECT_EQ(Snapshot(), before);
    // The next command runs normally; no stop is left over.
    EXPECT_TRUE(Send("<PROBA_NOWY NAZWISKO=\"Po\"/>").ok());
    EXPECT_EQ(Cp1250ToUtf8(InformacjaZwrotna("")), "");
}

TEST_F(CancelTest, SqlIsInterrupted)
{
    std::string before = Snapshot();
    Reply r = RunAndStop("<TEST_DLUGIE_SQL/>", nullptr);
    EXPECT_EQ(r.desc(), "Przerwano na żądanie użytkownika");
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(CancelTest, StopWhileIdleIsIgnored)
{
    InformacjaZwrotna("STOP");
    EXPECT_TRUE(Send("<PROBA_NOWY NAZWISKO=\"A\"/>").ok());
}

} // namespace szk::engine::test
