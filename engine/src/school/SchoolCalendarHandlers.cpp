// School calendars of the group tree: finding the calendar in force for an
// element (its own, else the nearest one above it) and the changes of an
// element's own calendar, which travel inside the element's save (GRUPA
// DODAJ / EDYTUJ) and so belong to the element just written.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

#include <set>

namespace szk::engine
{

namespace
{

constexpr const char* kMsgAllDates = "Wszystkie daty w kalendarzu muszą być określone.\n\n";
constexpr const char* kMsgNoAutumn = "Nie została podana data rozpoczęcia semestru jesiennego.";
constexpr const char* kMsgNoSpring = "Nie została podana data rozpoczęcia semestru wiosennego.";
constexpr const char* kMsgNoEnd = "Nie została podana data zakończenia roku szkolnego.";
constexpr const char* kMsgBadDate = "Niepoprawna data w kalendarzu: ";
constexpr const char* kMsgSpringOrder =
    "Data rozpoczęcia semestru wiosennego musi być późniejsza niż data rozpoczęcia semestru jesiennego";
constexpr const char* kMsgEndOrder =
    "Data końca roku szkolnego wiosennego musi być późniejsza niż data rozpoczęcia semestru wiosennego";
constexpr const char* kMsgOnlyWithElement = "Kalendarz zapisuje się wyłącznie razem z danymi kierunku/grupy";
constexpr const char* kMsgHasCalendar = "Element ma już własny kalendarz";
constexpr const char* kMsgOtherElement = "Kalendarz należy do innego elementu";

// Deepest walk up the tree (a guard against loops of parents).
constexpr int kMaxDepth = 1000;

struct Dates
{
    std::string autumn, spring, end;
};

// One date of the request as "YYYY-MM-DD": exactly a day in the operator's
// form ("dd-mm-yyyy" or "yyyy-mm-dd"), a real one (29 February only in a
// leap year).
std::string RequireDay(const Request& req, const char* attr, const char* missing)
{
    std::string text = req.attr(attr);
    const auto first = text.find_first_not_of(' ');
    text = first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (text.empty())
        throw EngineError(std::string(kMsgAllDates) + missing);
    std::optional<std::string> iso = text.size() == 10 ? DayToIso(text) : std::nullopt;
    if (!iso)
        throw EngineError(kMsgBadDate + text);
    return *iso;
}

// The three dates, all set and ordered; days compare in their ISO form, so
// a school year running over the change of year orders as it should.
Dates RequireDates(const Request& req)
{
    Dates d{RequireDay(req, "SEM_JESIENNY", kMsgNoAutumn), RequireDay(req, "SEM_WIOSENNY", kMsgNoSpring),
            RequireDay(req, "KONIEC_ROKU", kMsgNoEnd)};
    if (d.spring <= d.autumn)
        throw EngineError(kMsgSpringOrder);
    if (d.end <= d.spring)
        throw EngineError(kMsgEndOrder);
    return d;
}

// The element whose save carries the command; refused outside a save.
std::int64_t SavedElement(Context& ctx)
{
    const std::int64_t id = ctx.createdId("ID_KATEGORIA");
    if (id <= 0)
        throw EngineError(kMsgOnlyWithElement);
    return id;
}

// The owner of an existing calendar, which must be the element being saved.
std::int64_t RequireOwnCalendar(Context& ctx, const Request& req)
{
    const std::int64_t element = SavedElement(ctx);
    Query q(ctx, "SELECT ID_KATEGORIA FROM SZK_KALENDARZ WHERE ID_KALENDARZ_SZK = ?");
    q.bind(1, req.attrInt("ID_KALENDARZ_SZK"));
    if (!q.step())
        throw EngineError(kMsgNotFound);
    if (q.integer("ID_KATEGORIA") != element)
        throw EngineError(kMsgOtherElement);
    return element;
}

// KALENDARZ_SZK TYP_AKCJI="ZNAJDZ" ID_KATEGORIA: the calendar in force for
// the element; owner 0 and empty fields when no element on its path has one.
Answer Find(Context& ctx, const Request& req)
{
    std::int64_t at = req.attrInt("ID_KATEGORIA");
    Query parent(ctx, "SELECT WYZEJ FROM KATEGORIA WHERE ID_KATEGORIA = ?");
    if (at > 0)
    {
        parent.bind(1, at);
        if (!parent.step())
            throw EngineError(kMsgNotFound);
    }
    Query own(ctx, "SELECT ID_KALENDARZ_SZK, SEM_JESIENNY, SEM_WIOSENNY, KONIEC_ROKU FROM SZK_KALENDARZ "
                   "WHERE ID_KATEGORIA = ?");
    std::set<std::int64_t> seen;
    for (int depth = 0; at > 0 && depth < kMaxDepth && seen.insert(at).second; ++depth)
    {
        own.statement().reset();
        own.bind(1, at);
        if (own.step())
        {
            const bool dayFirst = OperatorWritesDayFirst(ctx);
            return Answer::Record({{"ID_KATEGORIA", std::to_string(at)},
                                   {"ID_KALENDARZ_SZK", std::to_string(own.integer("ID_KALENDARZ_SZK"))},
                                   {"SEM_JESIENNY", DayText(own.text("SEM_JESIENNY"), dayFirst)},
                                   {"SEM_WIOSENNY", DayText(own.text("SEM_WIOSENNY"), dayFirst)},
                                   {"KONIEC_ROKU", DayText(own.text("KONIEC_ROKU"), dayFirst)},
                                   {"SCIEZKA", CategoryPathText(ctx, at)}},
                                  "KALENDARZ_SZK");
        }
        parent.statement().reset();
        parent.bind(1, at);
        at = parent.step() ? parent.integer("WYZEJ") : 0;
    }
    return Answer::Record({{"ID_KATEGORIA", "0"},
                           {"ID_KALENDARZ_SZK", "0"},
                           {"SEM_JESIENNY", ""},
                           {"SEM_WIOSENNY", ""},
                           {"KONIEC_ROKU", ""},
                           {"SCIEZKA", ""}},
                          "KALENDARZ_SZK");
}

// KALENDARZ_SZK TYP_AKCJI="DODAJ" SEM_JESIENNY SEM_WIOSENNY KONIEC_ROKU,
// inside the save of the element that is to own it.
Answer Add(Context& ctx, const Request& req)
{
    const std::int64_t element = SavedElement(ctx);
    const Dates d = RequireDates(req);
    Query has(ctx, "SELECT 1 FROM SZK_KALENDARZ WHERE ID_KATEGORIA = ?");
    has.bind(1, element);
    if (has.step())
        throw EngineError(kMsgHasCalendar);
    Query q(ctx, "INSERT INTO SZK_KALENDARZ (ID_KATEGORIA, SEM_JESIENNY, SEM_WIOSENNY, KONIEC_ROKU) "
                 "VALUES (?, ?, ?, ?)");
    q.bind(1, element).bind(2, d.autumn).bind(3, d.spring).bind(4, d.end);
    q.exec();
    return Answer::Id(ctx.db().lastInsertId());
}

// KALENDARZ_SZK TYP_AKCJI="EDYTUJ" ID_KALENDARZ_SZK and the three dates.
Answer Edit(Context& ctx, const Request& req)
{
    RequireOwnCalendar(ctx, req);
    const Dates d = RequireDates(req);
    Query q(ctx, "UPDATE SZK_KALENDARZ SET SEM_JESIENNY = ?, SEM_WIOSENNY = ?, KONIEC_ROKU = ? "
                 "WHERE ID_KALENDARZ_SZK = ?");
    q.bind(1, d.autumn).bind(2, d.spring).bind(3, d.end).bind(4, req.attrInt("ID_KALENDARZ_SZK"));
    q.exec();
    return Answer::Ok();
}

// KALENDARZ_SZK TYP_AKCJI="USUN" ID_KALENDARZ_SZK: the element falls back to
// the calendar above it.
Answer Remove(Context& ctx, const Request& req)
{
    RequireOwnCalendar(ctx, req);
    Query q(ctx, "DELETE FROM SZK_KALENDARZ WHERE ID_KALENDARZ_SZK = ?");
    q.bind(1, req.attrInt("ID_KALENDARZ_SZK"));
    q.exec();
    return Answer::Ok();
}

// Written inside an element's save: the rights of the windows that save
// elements.
constexpr AccessRule kCalendarWrites = RightOf(
    kRightGroupTree, kRightGroupEdit, kRightSubgroupsEdit, kRightWardGroupEdit, kRightWardSubgroupsEdit,
    kRightAccommodationStructure, kRightAccommodationElementEdit, kRightAccommodationRoomEdit);

const Handler kHandlers[] = {
    {"KALENDARZ_SZK", "ZNAJDZ", &Find, kRead | AnyOperator()},
    {"KALENDARZ_SZK", "DODAJ", &Add, kWrite | kCalendarWrites},
    {"KALENDARZ_SZK", "EDYTUJ", &Edit, kWrite | kCalendarWrites},
    {"KALENDARZ_SZK", "USUN", &Remove, kWrite | kCalendarWrites},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
