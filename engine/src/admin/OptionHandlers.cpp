// Options: an operator's options and the system options, one element per
// option, and their saving.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "core/TextColumns.h"

namespace szk::engine
{

namespace
{

Answer OptionsRecord(Query& q)
{
    Fields fields;
    while (q.step())
        fields.emplace_back(q.text("NAZWA"), q.text("WARTOSC"));
    return Answer::Record(fields, "OPCJE");
}

// OPCJE TYP_AKCJI="DANE" ID_OPERATOR: the operator's options over their
// defaults (ID_OPERATOR 0: the logged-in operator).
Answer OpcjeDane(Context& ctx, const Request& req)
{
    std::int64_t id = req.attrInt("ID_OPERATOR");
    if (id == 0)
        id = ctx.session().operatorId;
    Query q(ctx, "SELECT d.NAZWA AS NAZWA, coalesce(o.WARTOSC, d.WARTOSC) AS WARTOSC FROM OPCJA_DOMYSLNA d "
                 "LEFT JOIN OPCJA o ON o.ZAKRES = 'O' AND o.ID_OPERATOR = ?1 AND o.NAZWA = d.NAZWA "
                 "WHERE d.ZAKRES = 'O' "
                 "UNION ALL SELECT o.NAZWA AS NAZWA, o.WARTOSC AS WARTOSC FROM OPCJA o WHERE o.ZAKRES = 'O' "
                 "AND o.ID_OPERATOR = ?1 "
                 "AND NOT EXISTS (SELECT 1 FROM OPCJA_DOMYSLNA d WHERE d.ZAKRES = 'O' AND d.NAZWA = o.NAZWA) "
                 "ORDER BY 1");
    q.bind(1, id);
    return OptionsRecord(q);
}

// OPCJE TYP_AKCJI="DANE_SYSTEM": the system options.
Answer OpcjeDaneSystem(Context& ctx, const Request&)
{
    Query q(ctx, "SELECT d.NAZWA AS NAZWA, coalesce(o.WARTOSC, d.WARTOSC) AS WARTOSC FROM OPCJA_DOMYSLNA d "
                 "LEFT JOIN OPCJA o ON o.ZAKRES = 'S' AND o.ID_OPERATOR = 0 AND o.NAZWA = d.NAZWA "
                 "WHERE d.ZAKRES = 'S' "
                 "UNION ALL SELECT o.NAZWA AS NAZWA, o.WARTOSC AS WARTOSC FROM OPCJA o WHERE o.ZAKRES = 'S' "
                 "AND o.ID_OPERATOR = 0 "
                 "AND NOT EXISTS (SELECT 1 FROM OPCJA_DOMYSLNA d WHERE d.ZAKRES = 'S' AND d.NAZWA = o.NAZWA) "
                 "ORDER BY 1");
    return OptionsRecord(q);
}

void StoreOption(Context& ctx, char scope, std::int64_t id, const std::string& name, const std::string& value)
{
    RequireTextFits("OPCJA", "NAZWA", name);
    Query q(ctx, "INSERT INTO OPCJA (ZAKRES, ID_OPERATOR, NAZWA, WARTOSC) VALUES (?, ?, ?, ?) "
                 "ON CONFLICT (ZAKRES, ID_OPERATOR, NAZWA) DO UPDATE SET WARTOSC = excluded.WARTOSC");
    q.bind(1, std::string(1, scope)).bind(2, id).bind(3, name).bind(4, value).exec();
}

// The system options, switching off rights control, the log-in history or
// the lock-outs included: an administrator, or under rights control the
// holder of their right.
void CheckSystemOptions(Context& ctx, const Request&)
{
    const Session& s = ctx.session();
    if (IsAdministrator(s))
        return;
    if (!RightsControlOn(ctx) || !OperatorHasRight(ctx, s.operatorId, kRightSystemOptions))
        throw EngineError(kMsgNoRight);
}

// The operator's date format changes only with its right, under whichever
// element the save names it.
void CheckOperatorOptions(Context& ctx, const Request& part, std::int64_t id)
{
    if (!part.has("FormatDat"))
        return;
    if (part.attr("FormatDat") != OptionValue(ctx, 'O', id, "FormatDat"))
        RequireOperatorRight(ctx, kRightDateFormatChange);
}

// The change counter of the system options, kept as one of them: answered
// by DANE_SYSTEM, moved on by every save of system options. An operator's
// options keep one of their own the same way (one operator may have his
// options page open on two workstations), answered by DANE.
constexpr const char* kSystemCounter = kChangeCounter;

std::int64_t StoredCounter(Context& ctx, char scope, std::int64_t id)
{
    std::int64_t counter = 0;
    if (!ParseStrictInteger(OptionValue(ctx, scope, id, kChangeCounter), counter))
        counter = 0;
    return counter;
}

// OPCJE TYP_AKCJI="ZAPIS" ID_OPERATOR holding ZACHOWANIE and USTAWIENIA (the
// operator's options as attributes) or SYSTEM_OPCJE (the system options).
// Options a save does not name keep their stored values. An element naming
// ZMIANA_NR (the options pages send the one they read, as they save every
// option they show) is refused when its set was saved since; a save of more
// than one option of a set must name it.
Answer OpcjeZapis(Context& ctx, const Request& req)
{
    const Session& s = ctx.session();
    std::int64_t id = req.attrInt("ID_OPERATOR");
    if (id == 0)
        id = s.operatorId;
    bool anySystem = false;
    for (const Request& part : req.children())
    {
        const bool system = part.name() == "SYSTEM_OPCJE";
        if (system)
        {
            CheckSystemOptions(ctx, part);
            anySystem = true;
        }
        else if (id != s.operatorId && !IsAdministrator(s))
            throw EngineError(kMsgNoRight);
        else
            CheckOperatorOptions(ctx, part, id);
    }
    const std::int64_t counter = StoredCounter(ctx, 'S', 0);
    const std::int64_t own = StoredCounter(ctx, 'O', id);
    bool anyOwn = false;
    // Per set (the system's, the operator's): the options written and
    // whether an element names the set's counter.
    int written[2] = {0, 0};
    bool named[2] = {false, false};
    for (const Request& part : req.children())
    {
        const bool system = part.name() == "SYSTEM_OPCJE";
        anyOwn = anyOwn || !system;
        if (part.has(kChangeCounter) && part.attr(kChangeCounter) != std::to_string(system ? counter : own))
            throw EngineError(kMsgChangedByAnother);
        named[system] = named[system] || !part.attr(kChangeCounter).empty();
        for (const auto& [name, value] : part.attributes())
            written[system] += name != "ID_OPERATOR" && name != kChangeCounter;
    }
    // A page's save writes the whole set as it was read: it names the
    // counter. One option saved on its own needs none.
    for (int set = 0; set < 2; ++set)
        if (written[set] > 1 && !named[set])
            throw EngineError(kMsgNoChangeCounter);
    for (const Request& part : req.children())
    {
        const bool system = part.name() == "SYSTEM_OPCJE";
        for (const auto& [name, value] : part.attributes())
        {
            if (name == "ID_OPERATOR" || name == kChangeCounter)
                continue;
            StoreOption(ctx, system ? 'S' : 'O', system ? 0 : id, name, value);
        }
    }
    if (anySystem)
        StoreOption(ctx, 'S', 0, kSystemCounter, std::to_string(counter + 1));
    if (anyOwn)
        StoreOption(ctx, 'O', id, kChangeCounter, std::to_string(own + 1));
    return Answer::Ok();
}

const Handler kHandlers[] = {
    // An operator reads and saves his own options; another's only an administrator.
    {"OPCJE", "DANE", &OpcjeDane, kRead | OwnRecord()},
    // Every workstation reads them after log-in and works by them (password
    // rules, idle lock, the rights control, the behaviour of its windows):
    // they hold flags and limits only, no secret.
    {"OPCJE", "DANE_SYSTEM", &OpcjeDaneSystem, kRead | AnyOperator()},
    // The system options need their right (checked in the handler).
    {"OPCJE", "ZAPIS", &OpcjeZapis, kWrite | OwnRecord()},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
