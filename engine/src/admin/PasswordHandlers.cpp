// The operator's password: its change (OPERATOR_HASLO_ZMIEN) and the check
// of a re-entered password (OPERATOR_HASLO_SPRAWDZ). The check compares only
// the logged-in operator's own password and counts wrong answers per
// session: past the limit of "BezpIloscBlednychLogowan" the session ends.
#include "core/Crypto.h"
#include "core/Engine.h"
#include "core/HandlerSupport.h"

#include <map>
#include <mutex>
#include <utility>

namespace szk::engine
{

namespace
{

constexpr const char* kMsgWrongPassword = "Niepoprawne hasło";
constexpr const char* kMsgTooManyAttempts =
    "Ilość prób podania hasła operatora przekrocza dopuszczalną ilość";

// Wrong answers in a row, per engine and session generation.
class AttemptCounter
{
public:
    int failed(const Engine* engine, std::uint64_t generation)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return ++counts_[{engine, generation}];
    }
    void reset(const Engine* engine, std::uint64_t generation)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        counts_.erase({engine, generation});
    }

private:
    std::mutex mutex_;
    std::map<std::pair<const Engine*, std::uint64_t>, int> counts_;
};

AttemptCounter& Attempts()
{
    static AttemptCounter counter;
    return counter;
}

// OPERATOR_HASLO_ZMIEN ID_OPERATOR HASLO (the MD5 digest of the new
// password): an operator changes their own password, an administrator
// anybody's.
Answer OperatorHasloZmien(Context& ctx, const Request& req)
{
    Session& s = ctx.session();
    std::int64_t id = req.attrInt("ID_OPERATOR", s.operatorId);
    if (id != s.operatorId && !IsAdministrator(s))
        throw EngineError(kMsgNoRight);
    std::string digest = req.attr("HASLO");
    if (!IsPasswordDigest(digest))
        throw EngineError(kMsgWrongPassword);
    // The validity counts to the booking day: a change made while the day is
    // closed ahead counts from that day, or the new password would be as old.
    std::string changedOn = TodayText();
    const std::string booked = GlobalParameter(ctx, "Data_ksiegowania");
    if (const std::optional<std::string> day =
            DayToIso(booked.substr(0, std::min<std::size_t>(booked.size(), 10)));
        day && *day > changedOn)
        changedOn = *day;
    Query q(
        ctx,
        "UPDATE OPERATOR SET HASLO = ?, DATA_ZM_HASLA = ?, "
        "WYMUS_ZM_HASLA = CASE WHEN ID_OPERATOR = ? THEN 0 ELSE WYMUS_ZM_HASLA END WHERE ID_OPERATOR = ?");
    q.bind(1, StoreSecret(digest)).bind(2, changedOn).bind(3, s.operatorId).bind(4, id).exec();
    if (ctx.db().changes() == 0)
        throw EngineError(kMsgNotFound);
    // A switch to another database (a restored copy) proves the log-in
    // with the password in force now.
    if (id == s.operatorId)
    {
        s.loginDigest = digest;
        s.passwordChangeDue = false;
    }
    return Answer::Ok();
}

// OPERATOR_HASLO_SPRAWDZ [ID_OPERATOR] HASLO [TRYB].
// Without TRYB: OK when the digest is the logged-in operator's password,
// otherwise an error. TRYB="POROWNAJ" and TRYB="BLOKADA" answer OK with
// ZGODNE 1 or 0, so that a failed command is never read as a mismatch;
// BLOKADA (the access lock) ends the session at the first wrong answer past
// the limit and says so in KONIEC. The other forms end it past the limit
// only when the limit is set.
Answer OperatorHasloSprawdz(Context& ctx, const Request& req)
{
    Session& s = ctx.session();
    if (req.attrInt("ID_OPERATOR", s.operatorId) != s.operatorId)
        throw EngineError(kMsgNoRight);
    const std::string mode = req.attr("TRYB");
    const bool lock = mode == "BLOKADA";
    if (!mode.empty() && !lock && mode != "POROWNAJ")
        throw EngineError("Nieznany tryb sprawdzenia hasła");

    Query q(ctx, "SELECT HASLO FROM OPERATOR WHERE ID_OPERATOR = ? AND STATUS = 1");
    q.bind(1, s.operatorId);
    const bool match = q.step() && VerifySecret(req.attr("HASLO"), q.textView("HASLO"));
    Engine& engine = ctx.engine();
    const std::uint64_t generation = engine.sessionGeneration();
    bool ended = false;
    if (match)
    {
        Attempts().reset(&engine, generation);
    }
    else
    {
        const std::int64_t limit = TextToInt(OptionValue(ctx, 'S', 0, "BezpIloscBlednychLogowan"));
        const int failed = Attempts().failed(&engine, generation);
        if ((lock || limit > 0) && failed > limit)
        {
            Attempts().reset(&engine, generation);
            engine.endSession();
            ended = true;
        }
    }
    if (mode.empty())
    {
        if (ended)
            throw EngineError(kMsgTooManyAttempts);
        if (!match)
            throw EngineError(kMsgWrongPassword);
        return Answer::Ok();
    }
    return Answer::Record({{"ZGODNE", match ? "1" : "0"}, {"KONIEC", ended ? "1" : "0"}});
}

const Handler kHandlers[] = {
    {"OPERATOR_HASLO_ZMIEN", nullptr, &OperatorHasloZmien, kWrite | ReadsInsideWrite(OwnRecord())},
    {"OPERATOR_HASLO_SPRAWDZ", nullptr, &OperatorHasloSprawdz, kRead | AnyOperator()},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
