// Quick messages between operators: stored here, handed out by PING.
#include "core/Charset.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

namespace szk::engine
{

namespace
{

// Counted in characters, not bytes, so a Polish letter counts as one. The refusal in ImDodaj
// spells the number out and has to change with it.
constexpr std::size_t kQuickMessageMaxChars = 140;

// IM TYP_AKCJI="DODAJ" ID_OPERATOR KOMUNIKAT: a message for an active operator.
Answer ImDodaj(Context& ctx, const Request& req)
{
    const std::int64_t to = req.attrInt("ID_OPERATOR");
    const std::string text = req.attr("KOMUNIKAT");
    if (to == 0)
        throw EngineError("Operator nie został wybrany");
    if (text.empty())
        throw EngineError("Podaj treść wiadomości");
    if (Utf8Chars(text) > kQuickMessageMaxChars)
        throw EngineError("Wiadomość może mieć najwyżej 140 znaków");
    // An operator whose STATUS is not 1 is refused like one that does not exist.
    Query op(ctx, "SELECT 1 FROM OPERATOR WHERE ID_OPERATOR = ? AND STATUS = 1");
    op.bind(1, to);
    if (!op.step())
        throw EngineError(kMsgNotFound);
    Query q(
        ctx,
        "INSERT INTO SZYBKA_WIADOMOSC (ID_OPERATOR, ID_OPERATOR_OD, TEKST, DATA_WPISU) VALUES (?, ?, ?, ?)");
    // The sender is taken from the session, not from the request, so a message carries the
    // operator who is logged in.
    q.bind(1, to).bind(2, ctx.session().operatorId).bind(3, text).bind(4, NowText()).exec();
    return Answer::Ok();
}

// A write, open to holders of the quick message right.
const Handler kHandlers[] = {
    {"IM", "DODAJ", &ImDodaj, kWrite | RightOf(kRightQuickMessage)},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
