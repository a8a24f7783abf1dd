// Periods (OKRES): school periods coded as start year + 100000 (autumn) or
// + 200000 (spring), the one in force on a day for an element of the group
// tree from the school calendar in force for it (its own, else the nearest
// one above; without one the autumn semester starts on 1 September and the
// spring one on 1 February), the semester before a code, and the
// recruitment periods (kind 4, table NABOR, plain record ids below the
// school-period codes).
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "school/WorkingSchoolYear.h"

#include <set>

namespace szk::engine
{

namespace
{

constexpr std::int64_t kAutumnBase = 100000;
constexpr std::int64_t kSpringBase = 200000;
constexpr std::int64_t kLastCode = 299999;
constexpr int kMaxDepth = 1000;

// Kinds of period records (TYP).
constexpr std::int64_t kKindRecruitment = 4;

constexpr std::int64_t kOrderMarkLast = 2; // BIEZACY 0 none, 1 default, 2 next
constexpr std::size_t kDescriptionMost = 200;

constexpr const char* kMsgBadDay = "Niepoprawna data: ";
constexpr const char* kMsgBadPeriod = "Niepoprawny okres szkolny";
constexpr const char* kMsgBadKind = "Niepoprawny rodzaj okresu";
constexpr const char* kMsgBadCommand = "Niepoprawny format polecenia";
constexpr const char* kMsgEndBeforeStart =
    "Data zakończenia naboru musi być późniejsza lub taka sama jak data rozpoczęcia";
constexpr const char* kMsgNoDescription = "Określ opisu naboru";
constexpr const char* kMsgLongDescription = "Opis naboru może mieć najwyżej 200 znaków";
constexpr const char* kMsgBadOrderMark = "Niepoprawna kolejność naboru";
constexpr const char* kMsgTooManyPeriods = "Nie można dodać kolejnego naboru";
constexpr const char* kMsgPeriodInUse = "Nabór jest przypisany słuchaczom i nie może zostać usunięty";

struct SemesterStarts
{
    std::string autumn = "09-01", spring = "02-01"; // "MM-DD"
};

SemesterStarts StartsFor(Context& ctx, std::int64_t at)
{
    SemesterStarts s;
    Query own(ctx, "SELECT SEM_JESIENNY, SEM_WIOSENNY FROM SZK_KALENDARZ WHERE ID_KATEGORIA = ?");
    Query parent(ctx, "SELECT WYZEJ FROM KATEGORIA WHERE ID_KATEGORIA = ?");
    std::set<std::int64_t> seen;
    for (int depth = 0; at > 0 && depth < kMaxDepth && seen.insert(at).second; ++depth)
    {
        own.statement().reset();
        own.bind(1, at);
        if (own.step())
        {
            s.autumn = own.text("SEM_JESIENNY").substr(5, 5);
            s.spring = own.text("SEM_WIOSENNY").substr(5, 5);
            return s;
        }
        parent.statement().reset();
        parent.bind(1, at);
        at = parent.step() ? parent.integer("WYZEJ") : 0;
    }
    return s;
}

std::string PeriodText(std::int64_t startYear, int semester)
{
    return "Rok szkolny " + std::to_string(startYear) + "/" + std::to_string(startYear + 1) + " semestr " +
           (semester == 1 ? "jesienny" : "wiosenny");
}

// A day of the request in either operator format as "YYYY-MM-DD".
std::string RequireDay(const Request& req, const char* attr)
{
    const std::string text = req.attr(attr);
    std::optional<std::string> iso = text.size() == 10 ? DayToIso(text) : std::nullopt;
    if (!iso)
        throw EngineError(kMsgBadDay + text);
    return *iso;
}

// OKRES TYP_AKCJI="Z_DATY" [ID_KATEGORIA] [DATA]: ID_OKRES, OPIS, ROK,
// SEMESTR of the day (today without DATA). The semester starts are compared
// as month and day, so every day of every year falls in exactly one period:
// from the autumn start on the autumn semester of that year, from the spring
// start on the spring semester of the year before, and before the spring
// start the autumn semester of the year before.
Answer ZDaty(Context& ctx, const Request& req)
{
    const std::string day = req.has("DATA") ? RequireDay(req, "DATA") : TodayText();
    const SemesterStarts starts = StartsFor(ctx, req.attrInt("ID_KATEGORIA"));
    const std::int64_t year = std::stoll(day.substr(0, 4));
    const std::string monthDay = day.substr(5, 5);
    std::int64_t startYear = monthDay >= starts.autumn ? year : year - 1;
    int semester = (monthDay >= starts.spring && monthDay < starts.autumn) ? 2 : 1;
    // Without a day, today's period lies in the school year the session works
    // in: after a change to another year, in its first semester when it is
    // still to come, in its last when it is over (or the semester it names).
    if (!req.has("DATA"))
    {
        const std::string working = WorkingSchoolYear(ctx);
        const std::int64_t workingYear = TextToInt(WorkingStartYear(ctx));
        if (workingYear > 0 && workingYear != startYear)
        {
            semester = workingYear > startYear ? 1 : 2;
            startYear = workingYear;
        }
        if (const auto us = working.find('_'); us != std::string::npos && workingYear == startYear)
        {
            const std::int64_t named = TextToInt(working.substr(us + 1));
            if (named == 1 || named == 2)
                semester = int(named);
        }
    }
    const std::int64_t code = startYear + (semester == 1 ? kAutumnBase : kSpringBase);
    return Answer::Record({{"ID_OKRES", std::to_string(code)},
                           {"OPIS", PeriodText(startYear, semester)},
                           {"ROK", std::to_string(startYear)},
                           {"SEMESTR", std::to_string(semester)}},
                          "OKRES");
}

// OKRES TYP_AKCJI="POPRZEDNI" ID_OKRES: the semester before a school-period
// code (the spring one of the year before an autumn one, the autumn one of
// the same year before a spring one).
Answer Previous(Context&, const Request& req)
{
    const std::int64_t code = req.attrInt("ID_OKRES");
    if (code <= kAutumnBase + 1 || code > kLastCode)
        throw EngineError(kMsgBadPeriod);
    const std::int64_t previous =
        code <= kSpringBase ? code - kAutumnBase - 1 + kSpringBase : code - kSpringBase + kAutumnBase;
    return Answer::Record({{"ID_OKRES", std::to_string(previous)}}, "OKRES");
}

// OKRES TYP_AKCJI="ID" TYP DATA1: the record of the kind for the day. The
// distribution of pupils in groups for a day (kind 3) is not kept by the
// engine, so the answer is 0: none.
Answer IdOfDay(Context&, const Request& req)
{
    RequireDay(req, "DATA1");
    return Answer::Id(0);
}

const std::vector<Column> kRecruitmentColumns = {{"ID_OKRES", kTypeInteger},
                                                 {"DATA1", kTypeText},
                                                 {"DATA2", kTypeText},
                                                 {"OPIS", kTypeText},
                                                 {"BIEZACY", kTypeInteger}};

// OKRES TYP_AKCJI="LISTA" TYP [STATUS]: the recruitment periods (kind 4)
// in order of their start; another kind has no records here.
Answer List(Context& ctx, const Request& req)
{
    std::vector<Row> rows;
    if (req.attrInt("TYP") == kKindRecruitment)
    {
        const bool dayFirst = OperatorWritesDayFirst(ctx);
        Query q(ctx, "SELECT ID_OKRES, DATA_OD, DATA_DO, OPIS, BIEZACY FROM NABOR "
                     "WHERE (? = 0 OR AKTYWNY = ?) ORDER BY DATA_OD, ID_OKRES");
        const std::int64_t status = req.attrInt("STATUS");
        q.bind(1, std::int64_t(req.has("STATUS") ? 1 : 0)).bind(2, status);
        while (q.step())
            rows.push_back({std::to_string(q.integer("ID_OKRES")), DayText(q.text("DATA_OD"), dayFirst),
                            DayText(q.text("DATA_DO"), dayFirst), q.text("OPIS"),
                            std::to_string(q.integer("BIEZACY"))});
    }
    return Answer::Table(kRecruitmentColumns, rows);
}

// OKRES TYP_AKCJI="DANE" ID_OKRES: one recruitment period.
Answer Data(Context& ctx, const Request& req)
{
    Query q(
        ctx,
        "SELECT ID_OKRES, DATA_OD, DATA_DO, OPIS, BIEZACY, AKTYWNY, ZMIANA_NR FROM NABOR WHERE ID_OKRES = ?");
    q.bind(1, req.attrInt("ID_OKRES"));
    if (!q.step())
        throw EngineError(kMsgNotFound);
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    return Answer::Record({{"ID_OKRES", std::to_string(q.integer("ID_OKRES"))},
                           {"DATA1", DayText(q.text("DATA_OD"), dayFirst)},
                           {"DATA2", DayText(q.text("DATA_DO"), dayFirst)},
                           {"OPIS", q.text("OPIS")},
                           {"BIEZACY", std::to_string(q.integer("BIEZACY"))},
                           {"TYP", std::to_string(kKindRecruitment)},
                           {"STATUS", std::to_string(q.integer("AKTYWNY"))},
                           {"ZMIANA_NR", std::to_string(q.integer("ZMIANA_NR"))}},
                          "OKRES");
}

struct RecruitmentValues
{
    std::string start, end, description;
    std::int64_t orderMark = 0;
};

std::size_t CharCount(std::string_view utf8)
{
    std::size_t n = 0;
    for (unsigned char c : utf8)
        n += (c & 0xC0) != 0x80;
    return n;
}

// The values of an OKRES_NOWY or OKRES_EDYTUJ element, checked as the
// recruitment-period dialog checks them.
RecruitmentValues ReadRecruitment(const Request& req)
{
    if (req.attrInt("TYP") != kKindRecruitment)
        throw EngineError(kMsgBadKind);
    RecruitmentValues v{RequireDay(req, "DATA1"), RequireDay(req, "DATA2"), req.attr("OPIS"),
                        req.attrInt("BIEZACY")};
    if (v.end < v.start)
        throw EngineError(kMsgEndBeforeStart);
    if (v.description.find_first_not_of(" \t\r\n") == std::string::npos)
        throw EngineError(kMsgNoDescription);
    if (CharCount(v.description) > kDescriptionMost)
        throw EngineError(kMsgLongDescription);
    if (v.orderMark < 0 || v.orderMark > kOrderMarkLast)
        throw EngineError(kMsgBadOrderMark);
    return v;
}

void AddRecruitment(Context& ctx, const Request& req)
{
    ctx.requireWrite(req, "NABOR", Access::Insert);
    const RecruitmentValues v = ReadRecruitment(req);
    Query q(ctx, "INSERT INTO NABOR (OPIS, DATA_OD, DATA_DO, AKTYWNY, BIEZACY) VALUES (?, ?, ?, 1, ?)");
    q.bind(1, v.description).bind(2, v.start).bind(3, v.end).bind(4, v.orderMark).exec();
    const std::int64_t id = ctx.db().lastInsertId();
    // Recruitment ids share ID_OKRES with the school-period codes.
    if (id >= kAutumnBase)
        throw EngineError(kMsgTooManyPeriods);
    ctx.rememberId("ID_OKRES", id);
}

void EditRecruitment(Context& ctx, const Request& req)
{
    ctx.requireWrite(req, "NABOR", Access::Update);
    const RecruitmentValues v = ReadRecruitment(req);
    Query q(ctx, "UPDATE NABOR SET OPIS = ?, DATA_OD = ?, DATA_DO = ?, BIEZACY = ? WHERE ID_OKRES = ?");
    q.bind(1, v.description).bind(2, v.start).bind(3, v.end).bind(4, v.orderMark);
    q.bind(5, req.attrInt("ID_OKRES"));
    q.exec();
    if (ctx.db().changes() == 0)
        throw EngineError(kMsgNotFound);
}

void DeleteRecruitment(Context& ctx, const Request& req)
{
    ctx.requireWrite(req, "NABOR", Access::Delete);
    const std::int64_t id = req.attrInt("ID_OKRES");
    // A period learners (or their alternative-group entries) belong to stays.
    Query used(ctx, "SELECT 1 FROM KLIENT WHERE ID_OKRES = ? "
                    "UNION ALL SELECT 1 FROM GRUPA_ALTERNATYWNA WHERE NABOR = ? LIMIT 1");
    used.bind(1, id).bind(2, id);
    if (used.step())
        throw EngineError(kMsgPeriodInUse);
    Query q(ctx, "DELETE FROM NABOR WHERE ID_OKRES = ?");
    q.bind(1, id);
    q.exec();
    if (ctx.db().changes() == 0)
        throw EngineError(kMsgNotFound);
}

// OKRES TYP_AKCJI="ZAPIS" with OKRES_NOWY, OKRES_EDYTUJ and OKRES_USUN
// children (recruitment periods), all or none of them done.
Answer Save(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightRecruitmentPeriods);
    const std::vector<Request> children = req.children();
    if (children.empty())
        throw EngineError(kMsgBadCommand);
    for (const Request& child : children)
    {
        if (child.name() == "OKRES_NOWY")
            AddRecruitment(ctx, child);
        else if (child.name() == "OKRES_EDYTUJ")
            EditRecruitment(ctx, child);
        else if (child.name() == "OKRES_USUN")
            DeleteRecruitment(ctx, child);
        else
            throw EngineError(kMsgBadCommand);
    }
    return Answer::Ok();
}

const Handler kHandlers[] = {
    {"OKRES", "Z_DATY", &ZDaty, kRead | AnyOperator()},
    {"OKRES", "POPRZEDNI", &Previous, kRead | AnyOperator()},
    {"OKRES", "ID", &IdOfDay, kRead | AnyOperator()},
    {"OKRES", "LISTA", &List, kRead | AnyOperator()},
    {"OKRES", "DANE", &Data, kRead | AnyOperator()},
    {"OKRES", "ZAPIS", &Save, kWrite | Counted(RightOf(kRightRecruitmentPeriods), "NABOR")},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
