// The statuses of web enrolments and enquiries: a code the engine gives
// (above the predefined 1..3), a name unique among the group's statuses,
// active and inactive alike, whatever the case of its letters; the
// predefined ones are never changed nor deleted; the window of the
// statuses' records needs its right.
#include "core/Charset.h"
#include "core/HandlerSupport.h"
#include "core/PolishCollation.h"
#include "core/RightNumbers.h"
#include "web/WebStatuses.h"

namespace szk::engine
{
namespace
{
struct StatusGroup
{
    const char* group;
    const char* table; // the records holding the code in STATUS
    std::int64_t right;
    const char* inUse;
    bool predefinedFixed; // the predefined ones are not changed either
    bool fixedNames;      // the status dialog gives some names a meaning
};

constexpr const char* kMsgInUse = "Statusu nie można usunąć - istnieją zapisy z tym statusem";

// The leavers' statuses (ODCH_STAT) share the rules; their predefined ones
// may be renamed.
constexpr StatusGroup kGroups[] = {
    {"ZAPIS_STAT", "ZAPIS", kRightWebEnrolments, kMsgInUse, true, true},
    {"KONTAKT_STAT", "KONTAKT", kRightWebContacts, kMsgInUse, true, true},
    {"ODCH_STAT", "ODCHODZACY", kRightLeaverStatuses,
     "Statusu nie można usunąć - istnieją pozycje z tym statusem", false, false},
};

constexpr std::int64_t kLastPredefined = 3;
constexpr std::size_t kMaxName = 100;
constexpr const char* kElement = "EL_LISTY";
constexpr const char* kMsgNoName = "Podaj nazwę statusu";
constexpr const char* kMsgDuplicate = "Istnieje już inny status z podaną nazwą";
constexpr const char* kMsgPredefined = "Statusu predefiniowanego nie można zmienić ani usunąć";
constexpr const char* kMsgOtherGroup = "Nie można przenieść statusu do innej grupy";
constexpr const char* kMsgCode = "Kodu statusu nie można zmienić";
constexpr const char* kMsgLongName = "Nazwa statusu jest dłuższa niż 100 znaków";

const StatusGroup* Find(std::string_view group)
{
    for (const StatusGroup& g : kGroups)
    {
        if (group == g.group)
            return &g;
    }
    return nullptr;
}

const StatusGroup& FindOrRefuse(std::string_view group)
{
    const StatusGroup* g = Find(group);
    if (!g)
        throw EngineError("Nieznana grupa statusów");
    return *g;
}

void RequireRight(Context& ctx, const StatusGroup& g)
{
    const Session& s = ctx.session();
    if (!IsAdministrator(s) && RightsControlOn(ctx) && !OperatorHasRight(ctx, s.operatorId, g.right))
        throw EngineError(kMsgNoRight);
}

struct Stored
{
    std::string group;
    std::int64_t code = 0;
};

Stored StoredStatus(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT GRUPA, ID_WLASNE FROM PARAMETR WHERE ID_PARAMETR = ? AND STATUS = 1");
    q.bind(1, id);
    if (!q.step())
        throw EngineError(kMsgNotFound);
    return {q.text(0), q.integer(1)};
}

// The names the status dialog of web records recognises by their exact
// text; the last one as the beginning of a name.
constexpr std::string_view kFixedNames[] = {"Nie odbiera",      "Zainteresowany - kontakt w innym terminie",
                                            "Wysłany e-mail",   "Czeka na kontakt",
                                            "Kandydat/Aktywny", "Niezainteresowany",
                                            "Zainteresowany"};
constexpr std::string_view kFixedPrefix = "Brak kontaktu";

// A name that differs from a fixed one only in case would lose its meaning.
void CheckFixedSpelling(const std::string& name, const std::string& folded)
{
    const auto refuse = [](std::string_view fixed)
    {
        throw EngineError("Nazwa statusu o stałym znaczeniu musi być zapisana dokładnie tak: " +
                          std::string(fixed));
    };
    for (std::string_view fixed : kFixedNames)
    {
        if (name != fixed && folded == PolishUpper(fixed))
            refuse(fixed);
    }
    const std::string prefix = PolishUpper(kFixedPrefix);
    if (!name.starts_with(kFixedPrefix) && folded.starts_with(prefix))
        refuse(kFixedPrefix);
}

// The name as given (blanks count), once among the group's statuses whatever
// the case of its letters.
void CheckName(Context& ctx, const StatusGroup& g, const std::string& name, std::int64_t self)
{
    if (name.empty())
        throw EngineError(kMsgNoName);
    if (Utf8Chars(name) > kMaxName)
        throw EngineError(kMsgLongName);
    const std::string folded = PolishUpper(name);
    if (g.fixedNames)
        CheckFixedSpelling(name, folded);
    Query q(ctx, "SELECT WARTOSC_TEKST FROM PARAMETR WHERE GRUPA = ? AND STATUS = 1 AND ID_PARAMETR <> ?");
    q.bind(1, g.group).bind(2, self);
    while (q.step())
    {
        if (PolishUpper(q.text(0)) == folded)
            throw EngineError(kMsgDuplicate);
    }
}

std::int64_t Flag(const Request& req, const char* name)
{
    return req.attrInt(name, 0) != 0 ? 1 : 0;
}

// ZAPIS/KONTAKT TYP_AKCJI="STATUS_ILOSC" STATUS: how many records hold the
// code (ILOSC).
Answer CountOf(Context& ctx, const Request& req, const StatusGroup& g)
{
    Query q(ctx, std::string("SELECT count(*) FROM ") + g.table + " WHERE STATUS = ?");
    q.bind(1, req.attrInt("STATUS", 0));
    q.step();
    return Answer::Record({{"ILOSC", std::to_string(q.integer(0))}});
}

Answer ZapisStatusIlosc(Context& ctx, const Request& req)
{
    return CountOf(ctx, req, kGroups[0]);
}
Answer KontaktStatusIlosc(Context& ctx, const Request& req)
{
    return CountOf(ctx, req, kGroups[1]);
}

const Handler kHandlers[] = {
    {"ZAPIS", "STATUS_ILOSC", &ZapisStatusIlosc, kRead | RightOf(kRightWebEnrolments)},
    {"KONTAKT", "STATUS_ILOSC", &KontaktStatusIlosc, kRead | RightOf(kRightWebContacts)},
};

const Registrar kRegistrar(kHandlers);

} // namespace

bool IsWebStatusGroup(std::string_view group)
{
    return Find(group) != nullptr;
}

// PARAMETR_NOWY GRUPA WARTOSC_TEKST [OPIS] [OPCJE] [WARTOSC_INT]: the code is
// the next above the group's highest and the predefined ones.
Answer WebStatusNew(Context& ctx, const Request& req)
{
    const StatusGroup& g = FindOrRefuse(req.attr("GRUPA"));
    RequireRight(ctx, g);
    const std::string name = req.attr("WARTOSC_TEKST");
    CheckName(ctx, g, name, 0);
    Query code(ctx, "SELECT max(ID_WLASNE) FROM PARAMETR WHERE GRUPA = ?");
    code.bind(1, g.group);
    std::int64_t next = kLastPredefined + 1;
    if (code.step() && !code.isNull(0))
        next = std::max(next, code.integer(0) + 1);
    Query q(ctx,
            "INSERT INTO PARAMETR (GRUPA, NAZWA, ID_WLASNE, WARTOSC_TEKST, OPIS, OPCJE, WARTOSC_INT, STATUS) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, 1)");
    q.bind(1, g.group)
        .bind(2, kElement)
        .bind(3, next)
        .bind(4, name)
        .bind(5, req.attr("OPIS"))
        .bind(6, Flag(req, "OPCJE"))
        .bind(7, Flag(req, "WARTOSC_INT"));
    q.exec();
    const std::int64_t id = ctx.db().lastInsertId();
    ctx.rememberId("ID_PARAMETR", id);
    return Answer::Id(id);
}

// PARAMETR_EDYTUJ ID_PARAMETR ZMIANA_NR [GRUPA] [ID_WLASNE] WARTOSC_TEKST OPIS
// OPCJE WARTOSC_INT: a status of the group keeps its group and code.
Answer WebStatusEdit(Context& ctx, const Request& req)
{
    const std::int64_t id = req.attrInt("ID_PARAMETR");
    const Stored stored = StoredStatus(ctx, id);
    const StatusGroup* g = Find(stored.group);
    if (!g || (req.has("GRUPA") && req.attr("GRUPA") != stored.group))
        throw EngineError(kMsgOtherGroup);
    RequireRight(ctx, *g);
    if (stored.code <= kLastPredefined && g->predefinedFixed)
        throw EngineError(kMsgPredefined);
    if (req.has("ID_WLASNE") && req.attrInt("ID_WLASNE") != stored.code)
        throw EngineError(kMsgCode);
    if (req.has("NAZWA") && req.attr("NAZWA") != kElement)
        throw EngineError("Niepoprawna nazwa parametru statusu");
    if (req.has("STATUS") && req.attrInt("STATUS") != 1)
        throw EngineError("Status usuwa się poleceniem PARAMETR_USUN");
    const std::string name = req.attr("WARTOSC_TEKST");
    CheckName(ctx, *g, name, id);
    return ctx.generic(req, {{"GRUPA", g->group},
                             {"NAZWA", kElement},
                             {"ID_WLASNE", std::to_string(stored.code)},
                             {"WARTOSC_TEKST", name},
                             {"OPIS", req.attr("OPIS")},
                             {"OPCJE", std::to_string(Flag(req, "OPCJE"))},
                             {"WARTOSC_INT", std::to_string(Flag(req, "WARTOSC_INT"))}});
}

// PARAMETR_USUN ID_PARAMETR: neither a predefined status nor one that
// records hold.
Answer WebStatusRemove(Context& ctx, const Request& req)
{
    const Stored stored = StoredStatus(ctx, req.attrInt("ID_PARAMETR"));
    const StatusGroup& g = FindOrRefuse(stored.group);
    RequireRight(ctx, g);
    if (stored.code <= kLastPredefined)
        throw EngineError(kMsgPredefined);
    Query used(ctx, std::string("SELECT 1 FROM ") + g.table + " WHERE STATUS = ?");
    used.bind(1, stored.code);
    if (used.step())
        throw EngineError(g.inUse);
    return ctx.generic(req);
}

} // namespace szk::engine
