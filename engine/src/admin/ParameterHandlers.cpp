// Parameters and dictionaries: single parameters, parameter lists of a group,
// saving a parameter, the parameter lists of owners and the recruitment
// periods.
#include "admin/ParameterBounds.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "core/TextColumns.h"
#include "finance/CostDocumentTypes.h"
#include "reports/QuantityDefinitions.h"
#include "web/WebStatuses.h"

#include <array>
#include <map>

namespace szk::engine
{

// PeselListHandlers.cpp: groups whose entries only their own writes keep.
bool IsPeselListGroup(std::string_view group);
// DatabaseBackupHandlers.cpp: a change of the FTP server or user (a
// parameter's group, name and text) drops its password.
void KeepFtpPasswordWithItsServer(Context& ctx, const std::array<std::string, 3>& before,
                                  const std::array<std::string, 3>& after);
// ERegisterHandlers.cpp: the same for the e-register service's address and user.
void KeepERegisterPasswordWithItsService(Context& ctx, const std::array<std::string, 3>& before,
                                         const std::array<std::string, 3>& after);

namespace
{

// PARAMETR_ZAPISZ GRUPA NAZWA [WARTOSC_TEKST] [WARTOSC_INT] [OPIS] [OPCJE]
// [ID_WLASNE]: stores the values given into the parameter of that group and
// name (or of ID_PARAMETR when it is not 0), creating it when there is none.
// ID_PARAMETR="0" given asks for a new parameter whatever its name; a stored
// one by its id needs the ZMIANA_NR read with it (inside PARAMETRY_ZAPISZ too).
// What it stores stays within the parameters' bounds.
Answer ParametrZapisz(Context& ctx, const Request& req)
{
    RequireSentTextsFit("PARAMETR", req, {"GRUPA", "NAZWA", "OPIS"});
    Transaction tx(ctx);
    std::int64_t id = req.attrInt("ID_PARAMETR");
    const bool forceNew = req.has("ID_PARAMETR") && id == 0;
    std::string group = req.attr("GRUPA");
    std::string name = req.attr("NAZWA");
    if (id != 0)
    {
        // An empty counter is none: the check of the counters passes it by.
        if (req.attr(kChangeCounter).empty())
            throw EngineError(kMsgNoChangeCounter);
        Query stored(ctx, "SELECT GRUPA FROM PARAMETR WHERE ID_PARAMETR = ?");
        stored.bind(1, id);
        if (stored.step() && (IsPeselListGroup(stored.text(0)) || IsCostTypeParameterGroup(stored.text(0)) ||
                              IsWebStatusGroup(stored.text(0)) || IsQuantityDefinitionGroup(stored.text(0))))
            group = stored.text(0);
    }
    if (IsCostTypeParameterGroup(group))
        RequireCostTypeSettingsRight(ctx);
    if (IsPeselListGroup(group) || IsWebStatusGroup(group) || IsQuantityDefinitionGroup(group))
        throw EngineError("Parametry tej grupy zapisuje się poleceniem PARAMETR_NOWY lub PARAMETR_EDYTUJ");
    if (id == 0)
    {
        if (group.empty())
            throw EngineError("Brak grupy parametru");
        Query find(ctx,
                   "SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = ? AND NAZWA = ? ORDER BY ID_PARAMETR");
        find.bind(1, group).bind(2, name);
        if (!forceNew && find.step())
            id = find.integer("ID_PARAMETR");
        else
        {
            Query add(
                ctx,
                "INSERT INTO PARAMETR (GRUPA, NAZWA, ID_WLASNE) VALUES (?1, ?2, "
                "coalesce(?3, (SELECT coalesce(max(ID_WLASNE), 0) + 1 FROM PARAMETR WHERE GRUPA = ?1)))");
            add.bind(1, group).bind(2, name);
            if (req.has("ID_WLASNE"))
                add.bind(3, req.attrInt("ID_WLASNE"));
            else
                add.bindNull(3);
            add.exec();
            id = ctx.db().lastInsertId();
        }
    }
    const auto stored = [&ctx, id]
    {
        Query q(ctx, "SELECT GRUPA, NAZWA, WARTOSC_TEKST FROM PARAMETR WHERE ID_PARAMETR = ?");
        q.bind(1, id);
        return q.step() ? std::array<std::string, 3>{q.text(0), q.text(1), q.text(2)}
                        : std::array<std::string, 3>{};
    };
    const std::array<std::string, 3> before = stored();
    static constexpr struct
    {
        const char* attr;
        bool number;
    } kColumns[] = {{"GRUPA", false},         {"NAZWA", false},      {"ID_WLASNE", true}, {"OPIS", false},
                    {"WARTOSC_TEKST", false}, {"WARTOSC_INT", true}, {"OPCJE", true},     {"STATUS", true}};
    for (const auto& c : kColumns)
    {
        if (!req.has(c.attr))
            continue;
        Query u(ctx, std::string("UPDATE PARAMETR SET ") + c.attr + " = ? WHERE ID_PARAMETR = ?");
        if (c.number)
            u.bind(1, req.attrInt(c.attr));
        else
            u.bind(1, req.attr(c.attr));
        u.bind(2, id).exec();
        if (ctx.db().changes() == 0)
            throw EngineError(kMsgNotFound);
    }
    KeepFtpPasswordWithItsServer(ctx, before, stored());
    KeepERegisterPasswordWithItsService(ctx, before, stored());
    CheckStoredParameter(ctx, id);
    tx.commit();
    ctx.rememberId("ID_PARAMETR", id);
    return Answer::Ok();
}

// GRUPA_SKASUJ GRUPA: every active parameter of the group set deleted.
void GrupaSkasuj(Context& ctx, const Request& req)
{
    const std::string group = req.attr("GRUPA");
    if (group.empty())
        throw EngineError("Brak grupy parametru");
    if (IsPeselListGroup(group) || IsWebStatusGroup(group) || IsQuantityDefinitionGroup(group))
        throw EngineError("Parametry tej grupy zapisuje się poleceniem PARAMETR_NOWY lub PARAMETR_EDYTUJ");
    if (IsCostTypeParameterGroup(group))
        RequireCostTypeSettingsRight(ctx);
    ctx.requireWrite(req, "PARAMETR", Access::Delete);
    Query q(ctx, "UPDATE PARAMETR SET STATUS = 2 WHERE GRUPA = ? AND STATUS = 1");
    q.bind(1, group).exec();
}

// A group's change counter: stored, moved on by every write of one of its
// parameters (the schema's triggers), 0 for a group never written.
std::string GroupCounter(Context& ctx, const std::string& group, bool forWrite)
{
    // A save of the group by another workstation that is still running is
    // waited for.
    Query q(ctx, std::string("SELECT ZMIANA_NR FROM SZK_PARAMETR_GRUPA WHERE GRUPA = ?") +
                     (forWrite && ctx.db().isServer() ? " FOR UPDATE" : ""));
    q.bind(1, group);
    return q.step() ? std::to_string(q.integer(0)) : std::string("0");
}

// PARAMETRY_DANE GRUPA: the group's ZMIANA_NR, named by a save of the group.
Answer ParametryDane(Context& ctx, const Request& req)
{
    const std::string group = req.attr("GRUPA");
    if (group.empty())
        throw EngineError("Brak grupy parametru");
    return Answer::Record(Fields{{"GRUPA", group}, {kChangeCounter, GroupCounter(ctx, group, false)}},
                          "PARAMETRY");
}

// The settings groups their windows save whole (the SMS application, the
// quick notifications, the database's folders and backups).
bool IsWholeSettingsGroup(std::string_view group)
{
    return group == "SMS_APP" || group == "WWW_OPCJE" || group == "KONTAKT_OPC" || group == "BAZA_DANYCH";
}

// A save naming GRUPA and ZMIANA_NR writes that group alone and is refused
// when the group was saved since; one that empties a group (GRUPA_SKASUJ)
// or writes more than one parameter of a whole settings group must name
// them. One parameter saved by its name needs none.
void RequireUnchangedGroup(Context& ctx, const Request& req, const std::vector<Request>& children)
{
    const std::string group = req.attr("GRUPA");
    const bool named = !req.attr(kChangeCounter).empty();
    bool replaces = false;
    std::map<std::string, int> settings;
    for (const Request& child : children)
    {
        replaces = replaces || child.name() == "GRUPA_SKASUJ";
        if (named && child.attr("GRUPA") != group)
            throw EngineError("Zapis parametrów grupy " + group + " obejmuje parametr innej grupy");
        if (IsWholeSettingsGroup(child.attr("GRUPA")) && ++settings[child.attr("GRUPA")] > 1)
            replaces = true;
    }
    if (replaces && (!named || group.empty()))
        throw EngineError(kMsgNoChangeCounter);
    if (named && req.attr(kChangeCounter) != GroupCounter(ctx, group, true))
        throw EngineError(kMsgChangedByAnother);
}

// PARAMETRY_ZAPISZ [GRUPA ZMIANA_NR]: GRUPA_SKASUJ and PARAMETR_ZAPISZ
// elements in their order, stored together or not at all.
Answer ParametryZapisz(Context& ctx, const Request& req)
{
    const std::vector<Request> children = req.children();
    if (children.empty())
        throw EngineError("Brak zapisywanych parametrów");
    if (children.size() > static_cast<std::size_t>(kMaxGroupParameters) + 1)
        throw EngineError("Jeden zapis może mieć najwyżej " + std::to_string(kMaxGroupParameters) +
                          " parametrów");
    Transaction tx(ctx);
    RequireUnchangedGroup(ctx, req, children);
    for (const Request& child : children)
    {
        ctx.checkStop();
        if (child.name() == "GRUPA_SKASUJ")
            GrupaSkasuj(ctx, child);
        else if (child.name() == "PARAMETR_ZAPISZ")
        {
            ctx.requireWrite(child, "PARAMETR", Access::Update);
            ParametrZapisz(ctx, child);
        }
        else
            throw EngineError("Niepoprawny element zapisu parametrów: " + std::string(child.name()));
    }
    tx.commit();
    return Answer::Ok();
}

constexpr AccessRule kParameterWindows = RightOf(
    kRightParameterLists, kRightDatabaseSettings, kRightAdditionalDatabases, kRightGroupAttributes,
    kRightERegister, kRightSemesterSettlements, kRightCostTypeSettings, kRightCutDataFolders,
    kRightCutDataFieldSettings, kRightCutDataFieldDisplay, kRightCutDataFieldDictionary, kRightSmsAppSettings,
    kRightLeaverNotifications, kRightWebEnrolmentNotifyOptions, kRightWebContactNotifyOptions);

const Handler kHandlers[] = {
    // The windows that save parameters; a group kept by one window also
    // needs that window's right (the rights hook).
    {"PARAMETR_ZAPISZ", nullptr, &ParametrZapisz, kWrite | Counted(kParameterWindows, "PARAMETR")},
    {"PARAMETRY_ZAPISZ", nullptr, &ParametryZapisz, kWrite | Counted(kParameterWindows, "PARAMETR")},
    {"PARAMETRY_DANE", nullptr, &ParametryDane, kRead | AnyOperator()},
};

#define SZK_PARAMETR_FIELDS                                                                                  \
    "SELECT ID_PARAMETR, GRUPA, ID_WLASNE, NAZWA, OPIS, WARTOSC_TEKST, WARTOSC_INT, OPCJE, STATUS, "         \
    "ZMIANA_NR "                                                                                             \
    "FROM "                                                                                                  \
    "PARAMETR "

const NamedQuery kQueries[] = {
    // By id, or the active parameter of a group and name; ID repeats the id.
    {"PARAMETR_DANE", nullptr, Shape::Record,
     "SELECT ID_PARAMETR, GRUPA, ID_WLASNE, NAZWA, OPIS, WARTOSC_TEKST, WARTOSC_INT, OPCJE, STATUS, "
     "ZMIANA_NR, ID_PARAMETR AS ID FROM PARAMETR WHERE ID_PARAMETR = :ID_PARAMETR OR "
     "(:ID_PARAMETR IS NULL AND GRUPA = :GRUPA AND NAZWA = :NAZWA AND STATUS = 1) ORDER BY ID_PARAMETR",
     kRead | AnyOperator(), "PARAMETR"},
    // Parameter dictionaries; the database settings and the PESEL lists
    // only when named, and then with a right of their windows (the rights
    // hook).
    {"PARAMETR_LISTA", nullptr, Shape::Table,
     SZK_PARAMETR_FIELDS "WHERE (:GRUPA IS NULL OR GRUPA = :GRUPA) AND (:STATUS IS NULL OR STATUS = :STATUS) "
                         "AND (GRUPA NOT IN (" SZK_NAMED_ONLY_PARAMETER_GROUPS ") OR :GRUPA = GRUPA) "
                         "$WARUNEK $KOLEJNOSC",
     kRead | AnyOperator(), "PARAMETR", "PARAMETR", "GRUPA, ID_WLASNE, ID_PARAMETR"},
    // The id of an owner's parameter list; 0 when it has none.
    {"PARAM_LISTA", "ID", Shape::Id,
     "SELECT ID_PARAM_LISTA FROM PARAM_LISTA WHERE ID_KLIENT = :ID_KLIENT AND TYP = :TYP "
     "AND (:STATUS IS NULL OR STATUS = :STATUS) ORDER BY ID_PARAM_LISTA",
     kRead | AnyOperator(), "PARAM_LISTA"},
    // A list's header with the change counter its save names: by
    // ID_PARAM_LISTA, or the owner's first of a type (of a status when given);
    // no row when there is none.
    {"PARAM_LISTA", "DANE", Shape::Table,
     "SELECT ID_PARAM_LISTA, ID_KLIENT, TYP, STATUS, OPIS, ZMIANA_NR FROM PARAM_LISTA WHERE "
     "CASE WHEN :ID_PARAM_LISTA IS NOT NULL THEN ID_PARAM_LISTA = :ID_PARAM_LISTA ELSE ID_KLIENT = "
     ":ID_KLIENT AND TYP = :TYP AND (:STATUS IS NULL OR STATUS = :STATUS) END ORDER BY ID_PARAM_LISTA "
     "LIMIT 1",
     kRead | AnyOperator(), "PARAM_LISTA"},
    // The items of a list, by ID_PARAM_LISTA or by owner and type.
    {"PARAM_LISTA", "LISTA_PARAMETROW", Shape::Table,
     "SELECT l.ID_PARAM_LISTA AS ID_PARAM_LISTA, a.ID_PARAMETR AS ID_PARAMETR, a.WARTOSC_TEKST AS "
     "WARTOSC_TEKST, i.PAR_WARTOSC_INT AS "
     "PAR_WARTOSC_INT, "
     "i.PAR_WARTOSC_TEKST AS PAR_WARTOSC_TEKST, a.ID_WLASNE AS ID_WLASNE, a.GRUPA AS GRUPA FROM "
     "PARAM_LISTA_POZ i "
     "JOIN PARAM_LISTA l ON l.ID_PARAM_LISTA = i.ID_PARAM_LISTA JOIN PARAMETR a ON a.ID_PARAMETR = "
     "i.ID_PARAMETR "
     "WHERE ((:ID_PARAM_LISTA IS NOT NULL AND l.ID_PARAM_LISTA = :ID_PARAM_LISTA) OR "
     "(:ID_PARAM_LISTA IS NULL AND l.ID_KLIENT = :ID_KLIENT AND l.TYP = :TYP)) $KOLEJNOSC",
     kRead | AnyOperator(), "PARAM_LISTA", nullptr, "ID_WLASNE, ID_PARAMETR"},
    // Recruitment periods, active (AKTYWNE 1) or not (0).
    {"TRANSAKCJA", "NABORY", Shape::Table,
     "SELECT ID_OKRES, OPIS, BIEZACY FROM NABOR WHERE (:AKTYWNE IS NULL OR AKTYWNY = :AKTYWNE) "
     "ORDER BY DATA_OD DESC, ID_OKRES DESC",
     kRead | AnyOperator(), "NABOR"},
};

#undef SZK_PARAMETR_FIELDS

const Registrar kRegistrar(kHandlers, kQueries);

} // namespace

} // namespace szk::engine
