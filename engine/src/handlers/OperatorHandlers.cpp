// Operators: their record by id or user name and the list.
#include "HandlerSupport.h"

namespace szk::engine
{

namespace
{

// The stored password form never leaves the engine: HASLO is answered empty.
#define SZK_OPERATOR_FIELDS                                                                                  \
    "SELECT ID_OPERATOR, IMIE, NAZWISKO, USER_NAME, '' AS HASLO, E_MAIL, TEL_KOM, STATUS, TYP, ID_KLIENT, "  \
    "ID_RACHUNEK, ID_KATEGORIA, PROFIL_PRAW, PRACA_LOKALNA, DATA_ZM_HASLA, WYMUS_ZM_HASLA, OBSLUGA_GRUP, "   \
    "OBSLUGA_ZAKW FROM OPERATOR "

bool DigestShape(std::string_view digest)
{
    // The length test also rejects an empty value, which the character search alone would accept.
    // Both letter cases of hexadecimal digits pass.
    return digest.size() == 32 &&
           digest.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

// OPERATOR_NOWY / OPERATOR_EDYTUJ through the generic layer, with a password
// digest in HASLO kept only in its stored form.
Answer OperatorZapis(Context& ctx, const Request& req)
{
    // Only edits by non-administrators are compared with the stored record. For OPERATOR_NOWY the
    // refusal of such callers lies in CheckAccess, which lists that command as administrator-only.
    if (req.name() == "OPERATOR_EDYTUJ" && !IsAdministrator(ctx.session()))
    {
        // An operator keeps their own kind, rights, unit and status.
        Query q(
            ctx,
            "SELECT TYP, PROFIL_PRAW, ID_KATEGORIA, STATUS, USER_NAME FROM OPERATOR WHERE ID_OPERATOR = ?");
        // When the request carries no ID_OPERATOR, the comparison is made against the caller's own
        // record.
        q.bind(1, req.attrInt("ID_OPERATOR", ctx.session().operatorId));
        if (!q.step())
            throw EngineError(kMsgNotFound);
        for (const char* guarded : {"TYP", "PROFIL_PRAW", "ID_KATEGORIA", "STATUS"})
        {
            // A guarded field may be absent or repeat its stored value, so a form that sends the
            // whole record back is accepted; only a real change is refused.
            if (req.has(guarded) && req.attrInt(guarded) != q.integer(guarded))
                throw EngineError(kMsgNoRight);
        }
        if (req.has("USER_NAME") && req.attr("USER_NAME") != q.text("USER_NAME"))
            throw EngineError(kMsgNoRight);
    }
    Fields overrides;
    // Without HASLO the overrides stay empty. A HASLO sent empty fails the digest check, so a
    // caller keeping the password must leave the attribute out.
    if (req.has("HASLO"))
    {
        std::string digest = req.attr("HASLO");
        if (!DigestShape(digest))
            throw EngineError("Niepoprawne hasło");
        // The stored form and the change date are set together, so DATA_ZM_HASLA moves with each
        // new password.
        overrides = {{"HASLO", StoreSecret(digest)}, {"DATA_ZM_HASLA", TodayText()}};
    }
    return ctx.generic(req, overrides);
}

const Handler kHandlers[] = {
    {"OPERATOR_NOWY", nullptr, &OperatorZapis, kWrite},
    {"OPERATOR_EDYTUJ", nullptr, &OperatorZapis, kWrite},
};

// In OPERATOR_DANE the user name counts only when the id is missing or 0; a nonzero id decides
// alone. In OPERATOR_LISTA a filter left NULL lets every row through.
const NamedQuery kQueries[] = {
    {"OPERATOR_DANE", nullptr, Shape::Record,
     SZK_OPERATOR_FIELDS "WHERE ID_OPERATOR = :ID_OPERATOR OR "
                         "(coalesce(:ID_OPERATOR, 0) = 0 AND USER_NAME = :USER_NAME)",
     kRead, "OPERATOR"},
    {"OPERATOR_DANE_UN", nullptr, Shape::Record, SZK_OPERATOR_FIELDS "WHERE USER_NAME = :USER_NAME", kRead,
     "OPERATOR"},
    {"OPERATOR_LISTA", nullptr, Shape::Table,
     "SELECT ID_OPERATOR AS ID, NAZWISKO, IMIE, USER_NAME, E_MAIL, TEL_KOM, STATUS, TYP FROM OPERATOR "
     "WHERE (:STATUS IS NULL OR STATUS = :STATUS) AND (:NAZWISKO_ IS NULL OR NAZWISKO = :NAZWISKO_) "
     "AND (:IMIE_ IS NULL OR IMIE = :IMIE_) $WARUNEK $KOLEJNOSC",
     kRead, "OPERATOR", nullptr, "NAZWISKO COLLATE PL, IMIE COLLATE PL"},
};

#undef SZK_OPERATOR_FIELDS

const Registrar kRegistrar(kHandlers, kQueries);

} // namespace

} // namespace szk::engine
