// The two PESEL lists kept as parameters: the black list (group CZARNA_LST,
// numbers whose persons may not be saved; OPIS the person's name) and the
// exceptions (group PESEL, numbers the person checks accept as they stand;
// OPIS the case). Their writes hold an eleven-digit number, once among the
// group's active entries, and need the right of the list's window while
// rights control is on. Writes to other groups go on as the generic layer
// does them.
#include "admin/ParameterBounds.h"
#include "core/Charset.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "finance/CostDocumentTypes.h"
#include "leavers/MarketingInformation.h"
#include "leavers/PupilLimitParameters.h"
#include "reports/QuantityDefinitions.h"
#include "web/WebStatuses.h"
#include <algorithm>

namespace szk::engine
{

namespace
{

struct PeselList
{
    const char* group;
    std::int64_t right;
    const char* duplicate;
};

constexpr PeselList kLists[] = {
    {"CZARNA_LST", 1752, "Istnieje już inna pozycja czarnej listy z tym samym numerem Pesel"},
    {"PESEL", 1513, "Istnieje już inny wyjątek numeru PESEL z tą samą wartością"},
};

constexpr std::size_t kMaxDescription = 100;

const PeselList* FindList(std::string_view group)
{
    for (const PeselList& l : kLists)
    {
        if (group == l.group)
            return &l;
    }
    return nullptr;
}

// The group of a stored parameter, empty when there is none.
std::string StoredGroup(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT GRUPA FROM PARAMETR WHERE ID_PARAMETR = ?");
    q.bind(1, id);
    return q.step() ? q.text(0) : std::string();
}

void RequireRight(Context& ctx, const PeselList& list)
{
    const Session& s = ctx.session();
    if (!IsAdministrator(s) && RightsControlOn(ctx) && !OperatorHasRight(ctx, s.operatorId, list.right))
        throw EngineError(kMsgNoRight);
}

// The entry as it will be stored: the number, its uniqueness and the text.
void CheckEntry(Context& ctx, const PeselList& list, const std::string& number, const std::string& text,
                std::int64_t self)
{
    if (number.size() != 11 || number.find_first_not_of("0123456789") != std::string::npos)
        throw EngineError("Numer PESEL musi składać się z 11 cyfr");
    if (Utf8Chars(text) > kMaxDescription)
        throw EngineError("Opis jest dłuższy niż 100 znaków");
    Query q(ctx, "SELECT 1 FROM PARAMETR WHERE GRUPA = ? AND NAZWA = ? AND STATUS = 1 AND ID_PARAMETR <> ?");
    q.bind(1, list.group).bind(2, number).bind(3, self);
    if (q.step())
        throw EngineError(list.duplicate);
}

// The right of the definitions' dialog opens only its own group: a write the
// generic layer does needs one of the other windows' rights.
void RequireGenericParameterRight(Context& ctx)
{
    const Session& s = ctx.session();
    if (IsAdministrator(s) || !RightsControlOn(ctx))
        return;
    for (std::int64_t right :
         {kRightParameterLists, kRightGroupAttributes, kRightAdditionalDatabases, kRightDatabaseSettings,
          kRightPeselExceptions, kRightPeselBlackList, kRightCostTypeSettings, kRightCutDataMail,
          kRightWebEnrolments, kRightWebContacts})
    {
        if (OperatorHasRight(ctx, s.operatorId, right))
            return;
    }
    throw EngineError(kMsgNoRight);
}

// The order number (ID_WLASNE) after the group's last: the lists ordered
// by it put a new entry at their end, whatever order number was sent.
std::string NextOrder(Context& ctx, const std::string& group)
{
    Query q(ctx, "SELECT max(ID_WLASNE) FROM PARAMETR WHERE GRUPA = ?");
    q.bind(1, group);
    const std::int64_t last = q.step() && !q.isNull(0) ? q.integer(0) : 0;
    return std::to_string(std::max<std::int64_t>(last, 0) + 1);
}

// A write the generic layer does, the parameter it wrote within its bounds
// before it is kept (a new one by the id it was given, else the one named).
Answer Bounded(Context& ctx, const Request& req, bool insert, const Fields& overrides = {},
               std::size_t textMost = kMaxParameterTextChars)
{
    Transaction tx(ctx);
    Answer answer = ctx.generic(req, overrides);
    CheckStoredParameter(ctx, insert ? ctx.createdId("ID_PARAMETR") : ctx.resolveId(req, "ID_PARAMETR"),
                         textMost);
    tx.commit();
    return answer;
}

Answer Generic(Context& ctx, const Request& req, bool insert)
{
    RequireGenericParameterRight(ctx);
    return Bounded(ctx, req, insert);
}

// The group a parameter's write names is its attribute: the checks of its
// group read that one, so a group sent only as a field is refused.
void RequireGroupAttribute(const Request& req)
{
    if (const std::optional<std::string> sent = SentColumnValue(req, "GRUPA");
        sent && *sent != req.attr("GRUPA"))
        throw EngineError("Niepoprawna grupa parametru");
}

// PARAMETR_NOWY GRUPA NAZWA OPIS: for the PESEL lists an active entry.
Answer ParametrNowy(Context& ctx, const Request& req)
{
    RequireGroupAttribute(req);
    if (IsCostTypeParameterGroup(req.attr("GRUPA")))
        return CostTypeParameterNew(ctx, req);
    if (IsWebStatusGroup(req.attr("GRUPA")))
        return WebStatusNew(ctx, req);
    if (IsQuantityDefinitionGroup(req.attr("GRUPA")))
        return QuantityDefinitionNew(ctx, req);
    if (IsMarketingGroup(req.attr("GRUPA")))
    {
        CheckMarketingParameter(ctx, req, req.attr("GRUPA"), 0);
        return Bounded(ctx, req, true, {{"ID_WLASNE", NextOrder(ctx, req.attr("GRUPA"))}});
    }
    if (IsPupilLimitGroup(req.attr("GRUPA")))
    {
        CheckPupilLimitParameter(ctx, req, 0);
        return Bounded(ctx, req, true, {{"ID_WLASNE", NextOrder(ctx, req.attr("GRUPA"))}},
                       kMaxPupilLimitText);
    }
    const PeselList* list = FindList(req.attr("GRUPA"));
    if (!list)
        return Generic(ctx, req, true);
    RequireRight(ctx, *list);
    std::string number = req.attr("NAZWA");
    std::string text = req.attr("OPIS");
    CheckEntry(ctx, *list, number, text, 0);
    Query q(ctx, "INSERT INTO PARAMETR (GRUPA, NAZWA, OPIS, STATUS) VALUES (?, ?, ?, 1)");
    q.bind(1, list->group).bind(2, number).bind(3, text).exec();
    std::int64_t id = ctx.db().lastInsertId();
    ctx.rememberId("ID_PARAMETR", id);
    return Answer::Id(id);
}

// PARAMETR_EDYTUJ ID_PARAMETR GRUPA NAZWA OPIS: an entry of a PESEL list
// stays in its list.
Answer ParametrEdytuj(Context& ctx, const Request& req)
{
    RequireGroupAttribute(req);
    std::int64_t id = req.attrInt("ID_PARAMETR");
    std::string stored = StoredGroup(ctx, id);
    if (IsCostTypeParameterGroup(stored) || IsCostTypeParameterGroup(req.attr("GRUPA")))
        return CostTypeParameterEdit(ctx, req);
    if (IsWebStatusGroup(stored) || IsWebStatusGroup(req.attr("GRUPA")))
        return WebStatusEdit(ctx, req);
    if (IsQuantityDefinitionGroup(stored) || IsQuantityDefinitionGroup(req.attr("GRUPA")))
        return QuantityDefinitionEdit(ctx, req);
    if (IsMarketingGroup(stored) || IsMarketingGroup(req.attr("GRUPA")))
    {
        CheckMarketingParameter(ctx, req, stored, id);
        return Bounded(ctx, req, false);
    }
    if (IsPupilLimitGroup(stored) || IsPupilLimitGroup(req.attr("GRUPA")))
    {
        CheckPupilLimitParameter(ctx, req, id);
        return Bounded(ctx, req, false, {}, kMaxPupilLimitText);
    }
    const PeselList* list = FindList(stored);
    if (!list && !FindList(req.attr("GRUPA")))
        return Generic(ctx, req, false);
    if (!list || (req.has("GRUPA") && req.attr("GRUPA") != stored))
        throw EngineError("Nie można przenieść parametru do innej grupy");
    RequireRight(ctx, *list);
    Query old(ctx, "SELECT NAZWA, OPIS FROM PARAMETR WHERE ID_PARAMETR = ? AND STATUS = 1");
    old.bind(1, id);
    if (!old.step())
        throw EngineError(kMsgNotFound);
    std::string number = req.has("NAZWA") ? req.attr("NAZWA") : old.text("NAZWA");
    std::string text = req.has("OPIS") ? req.attr("OPIS") : old.text("OPIS");
    CheckEntry(ctx, *list, number, text, id);
    Query q(ctx, "UPDATE PARAMETR SET NAZWA = ?, OPIS = ? WHERE ID_PARAMETR = ?");
    q.bind(1, number).bind(2, text).bind(3, id).exec();
    ctx.rememberId("ID_PARAMETR", id);
    return Answer::Ok();
}

// PARAMETR_USUN and PARAMETR_SKASUJ ID_PARAMETR: an entry of a PESEL list
// needs the list's right.
Answer ParametrRemove(Context& ctx, const Request& req)
{
    RequireGroupAttribute(req);
    if (IsCostTypeParameterGroup(StoredGroup(ctx, req.attrInt("ID_PARAMETR"))))
        return CostTypeParameterRemove(ctx, req);
    if (IsWebStatusGroup(StoredGroup(ctx, req.attrInt("ID_PARAMETR"))))
        return WebStatusRemove(ctx, req);
    if (IsQuantityDefinitionGroup(StoredGroup(ctx, req.attrInt("ID_PARAMETR"))))
        return QuantityDefinitionRemove(ctx, req);
    if (IsMarketingGroup(StoredGroup(ctx, req.attrInt("ID_PARAMETR"))))
    {
        if (StoredGroup(ctx, req.attrInt("ID_PARAMETR")) == kMarketingTypeGroup)
            CheckMarketingRemoval(ctx, req.attrInt("ID_PARAMETR"));
        return ctx.generic(req);
    }
    if (IsPupilLimitGroup(StoredGroup(ctx, req.attrInt("ID_PARAMETR"))))
    {
        RequireOperatorRight(ctx, kRightMaxPupilsPerPath);
        return ctx.generic(req);
    }
    if (const PeselList* list = FindList(StoredGroup(ctx, req.attrInt("ID_PARAMETR"))))
        RequireRight(ctx, *list);
    else if (req.attrInt("ID_PARAMETR") == 0 && FindList(req.attr("GRUPA")))
        throw EngineError("Brak identyfikatora usuwanego rekordu");
    else
        RequireGenericParameterRight(ctx);
    return ctx.generic(req);
}

// PARAMETR TYP_AKCJI="ZAPISZ": an update with an id, an insert without.
Answer ParametrSave(Context& ctx, const Request& req)
{
    return req.attrInt("ID_PARAMETR") != 0 ? ParametrEdytuj(ctx, req) : ParametrNowy(ctx, req);
}

// Every spelling of the writes reaches the checks.
// The windows that keep parameters; a group's own right is checked on top.
constexpr AccessRule kParameterWrite =
    RightOf(kRightParameterLists, kRightGroupAttributes, kRightAdditionalDatabases, kRightDatabaseSettings,
            kRightPeselExceptions, kRightPeselBlackList, kRightCostTypeSettings, kRightCutDataMail,
            kRightWebEnrolments, kRightWebContacts, kRightQuantityDefinitions, kRightLeaverStatuses,
            kRightMarketingInfo, kRightMaxPupilsPerPath);

const Handler kHandlers[] = {
    {"PARAMETR_NOWY", nullptr, &ParametrNowy, kWrite | kParameterWrite},
    {"PARAMETR_NOWA", nullptr, &ParametrNowy, kWrite | kParameterWrite},
    {"PARAMETR_NOWE", nullptr, &ParametrNowy, kWrite | kParameterWrite},
    {"PARAMETR", "NOWY", &ParametrNowy, kWrite | kParameterWrite},
    {"PARAMETR", "NOWA", &ParametrNowy, kWrite | kParameterWrite},
    {"PARAMETR", "NOWE", &ParametrNowy, kWrite | kParameterWrite},
    {"PARAMETR", "DODAJ", &ParametrNowy, kWrite | kParameterWrite},
    {"PARAMETR_EDYTUJ", nullptr, &ParametrEdytuj, kWrite | Counted(kParameterWrite, "PARAMETR")},
    {"PARAMETR", "EDYTUJ", &ParametrEdytuj, kWrite | Counted(kParameterWrite, "PARAMETR")},
    {"PARAMETR", "ZAPISZ", &ParametrSave, kWrite | Counted(kParameterWrite, "PARAMETR")},
    {"PARAMETR_USUN", nullptr, &ParametrRemove, kWrite | kParameterWrite},
    {"PARAMETR", "USUN", &ParametrRemove, kWrite | kParameterWrite},
    {"PARAMETR_SKASUJ", nullptr, &ParametrRemove, kWrite | kParameterWrite},
    {"PARAMETR", "SKASUJ", &ParametrRemove, kWrite | kParameterWrite},
};

const Registrar kRegistrar(kHandlers);

} // namespace

bool IsPeselListGroup(std::string_view group)
{
    return FindList(group) != nullptr;
}

} // namespace szk::engine
