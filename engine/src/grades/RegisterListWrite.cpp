// Writing register lists: headers, persons, deletion, restoring and purging,
// with the rules of each kind (one active class register of a group and
// period, one attendance list of a group, kind and day, no deletion of a
// list whose fees were charged or whose month is locked) and the rights of
// the class registers.
#include "grades/RegisterListWrite.h"

#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "core/TextColumns.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <vector>

namespace szk::engine
{

namespace
{

constexpr const char* kMsgNoList = "Nie znaleziono listy";
constexpr const char* kMsgBadKind = "Nieznany rodzaj listy";
constexpr const char* kMsgKindChange = "Nie można zmienić rodzaju listy";
constexpr const char* kMsgNoGroup = "Nie znaleziono grupy";
constexpr const char* kMsgBadPeriod = "Niepoprawny okres szkolny";
constexpr const char* kMsgNoDescription = "Podaj opis dziennika";
constexpr const char* kMsgBadDay = "Niepoprawna data listy frekwencji";
constexpr const char* kMsgDayOutsidePeriod = "Data listy frekwencji nie należy do okresu szkolnego listy";
constexpr const char* kMsgRegisterExists = "Lista dziennikowa grupy dla tego okresu szkolnego już istnieje";
constexpr const char* kMsgDayExists = "Lista frekwencji dla wybranej daty jest już zapisana";
constexpr const char* kMsgMonthExists = "Lista frekwencji dla wybranego miesiąca jest już zapisana";
constexpr const char* kMsgFeesCharged = "Nie można usunąć listy frekwencji - naliczono już opłaty";
constexpr const char* kMsgLockedDelete = "Nie można usunąć listy frekwencji - lista jest zablokowana";
constexpr const char* kMsgLockedEdit = "Lista frekwencji jest zablokowana - edycja nie jest możliwa";
constexpr const char* kMsgHasGradeLists =
    "Nie można usunąć listy dziennikowej - są do niej przypisane listy ocen";
constexpr const char* kMsgPersonsFirst = "Lista osób musi następować po nagłówku listy";
constexpr const char* kMsgBadPerson = "Niepoprawny identyfikator osoby";
constexpr const char* kMsgNoPerson = "Nie znaleziono osoby";
constexpr const char* kMsgTwice = "Osoba występuje na liście więcej niż raz";
constexpr const char* kMsgBadPersonStatus = "Niepoprawny stan osoby na liście";
constexpr const char* kMsgBadAttendance = "Niepoprawna wartość frekwencji";
constexpr const char* kMsgSecondOnlyStruckOff = "Wcześniejsze wystąpienie osoby na liście musi być skreślone";
constexpr const char* kMsgBadStatus = "Niepoprawny stan listy";
constexpr const char* kMsgUnknownElement = "Nieznany element zapisu listy";

// Upper bound of a monthly list's STATUS, which counts in hundredths: 8750 stands for 87.50 and
// 10000 for a full 100.
constexpr std::int64_t kMaxAttendanceHundredths = 10000;

// One SZK_KL_LISTA row in memory. An id of 0 marks a list not yet inserted, which lets CheckUnique
// use the same "ID_KL_LISTA <> ?" test for new and stored lists. A fees value of 1, read from
// PARINT, blocks deletion in RequireRemovable.
struct StoredList
{
    std::int64_t id = 0, group = 0, period = 0, kind = 0, status = 0, parent = 0, vocation = 0, fees = 0;
    std::string description, day;
};

bool KnownKind(std::int64_t kind)
{
    // The first test is a range, so it leans on the numeric order of RegisterListKind: a kind
    // numbered between ClassRegister and FinalClassification is accepted without being named here.
    return (kind >= Code(RegisterListKind::ClassRegister) &&
            kind <= Code(RegisterListKind::FinalClassification)) ||
           kind == Code(RegisterListKind::DailyAttendance) ||
           kind == Code(RegisterListKind::MonthlyAttendance);
}

bool IsAttendance(std::int64_t kind)
{
    return kind == Code(RegisterListKind::DailyAttendance) ||
           kind == Code(RegisterListKind::MonthlyAttendance);
}

bool IsClassRegister(std::int64_t kind)
{
    return kind == Code(RegisterListKind::ClassRegister);
}

// A school-period code: start year plus 100000 (autumn) or 200000 (spring).
bool IsPeriodCode(std::int64_t code)
{
    // 102023 splits into year 2023 and semester 1, the autumn of the school year begun in 2023;
    // 202023 is the spring of that same school year, so its days fall in calendar year 2024. A
    // negative code gives a semester below 1 and is refused.
    const std::int64_t year = code % 100000;
    const std::int64_t semester = code / 100000;
    return (semester == 1 || semester == 2) && year >= 1900 && year <= 2999;
}

std::int64_t PeriodStartYear(std::int64_t code)
{
    return code % 100000;
}

// Reads a list whatever its STATUS, so a deleted one can still be found for restoring or purging.
// A zero or negative id is refused before the query is stepped.
StoredList LoadList(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT ID_KL_LISTA, ID_KATEGORIA, ID_OKRES, TYP, STATUS, OPIS, DATA, NADRZEDNA, ID_ZAWOD, "
                 "PARINT FROM SZK_KL_LISTA WHERE ID_KL_LISTA = ?");
    q.bind(1, id);
    if (id <= 0 || !q.step())
        throw EngineError(kMsgNoList);
    StoredList l;
    l.id = q.integer("ID_KL_LISTA");
    l.group = q.integer("ID_KATEGORIA");
    l.period = q.integer("ID_OKRES");
    l.kind = q.integer("TYP");
    l.status = q.integer("STATUS");
    l.description = q.text("OPIS");
    l.day = q.text("DATA");
    l.parent = q.integer("NADRZEDNA");
    l.vocation = q.integer("ID_ZAWOD");
    l.fees = q.integer("PARINT");
    return l;
}

// The attribute as a strict whole number; def when it is missing or empty.
std::int64_t StrictAttr(const Request& req, std::string_view name, std::int64_t def, const char* error)
{
    // Spaces alone count as empty, so in EditList a blank attribute keeps the stored value rather
    // than raising the error.
    const std::string text = req.attr(name);
    if (text.find_first_not_of(' ') == std::string::npos)
        return def;
    std::int64_t value = 0;
    if (!ParseStrictInteger(text, value))
        throw EngineError(error);
    return value;
}

// The group's school period of an ISO day, by the school calendar in force
// for it (its own or the nearest above; without one autumn starts on 1
// September and spring on 1 February), as OKRES Z_DATY reckons it.
std::int64_t PeriodOfDay(Context& ctx, std::int64_t group, const std::string& isoDay)
{
    // Month and day are kept as zero-padded "MM-DD" text, so comparing the strings compares the
    // dates.
    std::string autumn = "09-01", spring = "02-01";
    Query own(ctx, "SELECT SEM_JESIENNY, SEM_WIOSENNY FROM SZK_KALENDARZ WHERE ID_KATEGORIA = ?");
    Query parent(ctx, "SELECT WYZEJ FROM KATEGORIA WHERE ID_KATEGORIA = ?");
    // Remembers the groups already visited: if the WYZEJ links ever form a circle, the failed
    // insert ends the climb instead of looping for ever.
    std::set<std::int64_t> seen;
    for (std::int64_t at = group; at > 0 && seen.insert(at).second;)
    {
        // Both statements are reused on each level of the climb, so they are reset before the next
        // group is bound.
        own.statement().reset();
        own.bind(1, at);
        if (own.step())
        {
            // Cuts "MM-DD" out of "YYYY-MM-DD", dropping the calendar's own year so that its dates
            // serve for every year. Both columns must therefore hold full ISO dates; substr throws
            // on a text shorter than five characters.
            autumn = own.text("SEM_JESIENNY").substr(5, 5);
            spring = own.text("SEM_WIOSENNY").substr(5, 5);
            break;
        }
        parent.statement().reset();
        parent.bind(1, at);
        at = parent.step() ? parent.integer("WYZEJ") : 0;
    }
    // With the default dates, 2024-01-15 lies before autumn and before spring, so it gives start
    // year 2023 and 102023; 2024-03-10 gives 202023; 2024-09-01 gives 102024. The spring test
    // expects the spring date to come before the autumn date within a calendar year.
    const std::int64_t year = std::stoll(isoDay.substr(0, 4));
    const std::string day = isoDay.substr(5, 5);
    const std::int64_t startYear = day >= autumn ? year : year - 1;
    const bool springTerm = day >= spring && day < autumn;
    return startYear + (springTerm ? 200000 : 100000);
}

// Reckoned by the group's own calendar, so two groups can be in different current periods on the
// same day.
std::int64_t CurrentPeriod(Context& ctx, std::int64_t group)
{
    return PeriodOfDay(ctx, group, TodayText());
}

// A day's attendance list lies in its period: given a new day, the day's
// period is the list's.
void CheckDayInPeriod(Context& ctx, const StoredList& l, const std::string& storedDay)
{
    // Monthly lists are not tested here. For a daily list the day must be filled in, because
    // PeriodOfDay cuts it into year, month and day; the callers run CheckHeader first, which
    // refuses an attendance list without a day. An empty storedDay forces the test.
    if (l.kind == Code(RegisterListKind::DailyAttendance) && l.day != storedDay &&
        PeriodOfDay(ctx, l.group, l.day) != l.period)
        throw EngineError(kMsgDayOutsidePeriod);
}

// Grade lists are written by the grade-list save, which answers for its
// group; the groups of registers and attendance lists are checked here.
bool ChecksMembers(std::int64_t kind)
{
    return IsClassRegister(kind) || IsAttendance(kind);
}

// Checks the merged header before anything is written, for new and edited lists alike. The period
// is tested for every kind, the group for registers and attendance lists, the description for
// class registers and the day for attendance lists.
void CheckHeader(Context& ctx, const StoredList& l)
{
    RequireTextFits("SZK_KL_LISTA", "OPIS", l.description);
    Query group(ctx, "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ? AND PRZESTRZEN = 'GRUPA'");
    group.bind(1, l.group);
    if (ChecksMembers(l.kind) && (l.group <= 0 || !group.step()))
        throw EngineError(kMsgNoGroup);
    if (!IsPeriodCode(l.period))
        throw EngineError(kMsgBadPeriod);
    if (IsClassRegister(l.kind) && l.description.find_first_not_of(" \t\r\n") == std::string::npos)
        throw EngineError(kMsgNoDescription);
    if (IsAttendance(l.kind) && l.day.empty())
        throw EngineError(kMsgBadDay);
}

// Another list of the group that this one may not stand beside: an active
// class register of the same period, an attendance list of the same kind
// and day.
void CheckUnique(Context& ctx, const StoredList& l)
{
    // A deleted register does not hold its place, so a new one may be made for the same group and
    // period. The clash then surfaces when the old one is restored, as ChangeStatus calls this
    // check again.
    if (IsClassRegister(l.kind) && l.status == kListActive)
    {
        Query q(ctx, "SELECT 1 FROM SZK_KL_LISTA WHERE ID_KATEGORIA = ? AND ID_OKRES = ? AND TYP = ? AND "
                     "STATUS = ? AND ID_KL_LISTA <> ?");
        q.bind(1, l.group).bind(2, l.period).bind(3, l.kind).bind(4, kListActive).bind(5, l.id);
        if (q.step())
            throw EngineError(kMsgRegisterExists);
    }
    if (IsAttendance(l.kind))
    {
        // STATUS plays no part here, so a deleted attendance list still occupies its day until it
        // is purged. Monthly lists meet on equal DATA because RequestDay turns their day into the
        // first of the month.
        Query q(ctx, "SELECT 1 FROM SZK_KL_LISTA WHERE ID_KATEGORIA = ? AND TYP = ? AND DATA = ? AND "
                     "ID_KL_LISTA <> ?");
        q.bind(1, l.group).bind(2, l.kind).bind(3, l.day).bind(4, l.id);
        if (q.step())
            throw EngineError(l.kind == Code(RegisterListKind::DailyAttendance) ? kMsgDayExists
                                                                                : kMsgMonthExists);
    }
}

// DATA of a request as an ISO day; a monthly list's day is the first of
// its month. Empty when none is given (or, outside attendance, none valid).
std::string RequestDay(const Request& req, std::int64_t kind, const std::string& stored)
{
    // A missing DATA keeps the stored day. A DATA that is present but not a date is an error for
    // attendance lists and clears the day for the other kinds.
    if (!req.has("DATA"))
        return stored;
    const std::string text = req.attr("DATA");
    std::optional<std::string> iso = DayToIso(text);
    if (!iso)
    {
        if (IsAttendance(kind))
            throw EngineError(kMsgBadDay);
        return {};
    }
    // 2024-03-17 becomes "2024-03-" plus "01". Both CheckUnique and MonthlyListLocked compare
    // whole days, so they depend on this form.
    if (kind == Code(RegisterListKind::MonthlyAttendance))
        return iso->substr(0, 8) + "01";
    return *iso;
}

// A list of a class register that is not of the group's current period is
// a historical one.
void RequireEditRight(Context& ctx, const StoredList& l)
{
    // Judged on the row as stored; EditList calls this before it takes over the period from the
    // request, so a historical register cannot pass as current by being given a new period.
    if (IsClassRegister(l.kind) && l.period != CurrentPeriod(ctx, l.group))
        RequireOperatorRight(ctx, kRightEditHistoricalRegister);
}

// The conditions shared by marking as deleted, by a status change to deleted and by purging, so
// that none of these routes is looser than the others. For class registers the right is needed in
// the current period too.
void RequireRemovable(Context& ctx, const StoredList& l)
{
    if (IsClassRegister(l.kind))
        RequireOperatorRight(ctx, kRightDeleteHistoricalRegister);
    if (l.fees == 1)
        throw EngineError(kMsgFeesCharged);
    if (l.kind == Code(RegisterListKind::MonthlyAttendance) && MonthlyListLocked(ctx, l.period, l.day))
        throw EngineError(kMsgLockedDelete);
}

std::int64_t NewList(Context& ctx, const Request& req)
{
    ctx.requireWrite(req, "KL_LISTA", Access::Insert);
    StoredList l;
    l.kind = StrictAttr(req, "TYP", 0, kMsgBadKind);
    if (!KnownKind(l.kind))
        throw EngineError(kMsgBadKind);
    l.group = StrictAttr(req, "ID_KATEGORIA", 0, kMsgNoGroup);
    l.period = StrictAttr(req, "ID_OKRES", 0, kMsgBadPeriod);
    l.description = req.attr("OPIS");
    l.day = RequestDay(req, l.kind, {});
    l.parent = StrictAttr(req, "NADRZEDNA", 0, kMsgNoList);
    l.vocation = StrictAttr(req, "ID_ZAWOD", 0, kMsgBadKind);
    // Set before CheckUnique, which looks for a rival register only when this list is active.
    l.status = kListActive;
    CheckHeader(ctx, l);
    CheckDayInPeriod(ctx, l, {});
    CheckUnique(ctx, l);
    // PARINT starts at 0, so the fees test in RequireRemovable does not stop the deletion of a
    // fresh list.
    Query q(ctx, "INSERT INTO SZK_KL_LISTA (ID_KATEGORIA, ID_OKRES, TYP, STATUS, OPIS, DATA, NADRZEDNA, "
                 "ID_ZAWOD, PARINT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)");
    q.bind(1, l.group)
        .bind(2, l.period)
        .bind(3, l.kind)
        .bind(4, l.status)
        .bind(5, l.description)
        .bind(6, l.day)
        .bind(7, l.parent)
        .bind(8, l.vocation);
    q.exec();
    // Must be read straight after the insert, before another insert on the same connection
    // replaces it.
    const std::int64_t id = ctx.db().lastInsertId();
    ctx.rememberId("ID_KL_LISTA", id);
    return id;
}

std::int64_t EditList(Context& ctx, const Request& req)
{
    ctx.requireWrite(req, "KL_LISTA", Access::Update);
    StoredList l = LoadList(ctx, ctx.resolveId(req, "ID_KL_LISTA"));
    // The values of the request are merged into l below; this copy keeps the old group, period and
    // day for the test of whether the list was moved.
    const StoredList stored = l;
    // A missing TYP falls back to the stored kind and passes; a TYP that differs is refused, since
    // the rules for the persons and the day depend on the kind.
    const std::int64_t kind = StrictAttr(req, "TYP", l.kind, kMsgBadKind);
    if (kind != l.kind)
        throw EngineError(kMsgKindChange);
    RequireEditRight(ctx, l);
    // Tested with the stored period and day, before the request's are merged, so a list of a
    // locked month cannot be freed by moving it to an open one.
    if (l.kind == Code(RegisterListKind::MonthlyAttendance) && MonthlyListLocked(ctx, l.period, l.day))
        throw EngineError(kMsgLockedEdit);
    l.group = StrictAttr(req, "ID_KATEGORIA", l.group, kMsgNoGroup);
    l.period = StrictAttr(req, "ID_OKRES", l.period, kMsgBadPeriod);
    if (req.has("OPIS"))
        l.description = req.attr("OPIS");
    l.day = RequestDay(req, l.kind, l.day);
    l.parent = StrictAttr(req, "NADRZEDNA", l.parent, kMsgNoList);
    l.vocation = StrictAttr(req, "ID_ZAWOD", l.vocation, kMsgBadKind);
    CheckHeader(ctx, l);
    // A list kept where it stood keeps its day (a list of old may lie outside).
    CheckDayInPeriod(ctx, l,
                     l.group == stored.group && l.period == stored.period ? stored.day : std::string());
    CheckUnique(ctx, l);
    // TYP, STATUS and PARINT are left out: the kind is fixed, the status is changed through
    // SetStatus, and an edit does not touch the mark of charged fees.
    Query q(ctx, "UPDATE SZK_KL_LISTA SET ID_KATEGORIA = ?, ID_OKRES = ?, OPIS = ?, DATA = ?, NADRZEDNA = ?, "
                 "ID_ZAWOD = ? WHERE ID_KL_LISTA = ?");
    q.bind(1, l.group)
        .bind(2, l.period)
        .bind(3, l.description)
        .bind(4, l.day)
        .bind(5, l.parent)
        .bind(6, l.vocation)
        .bind(7, l.id);
    q.exec();
    ctx.rememberId("ID_KL_LISTA", l.id);
    return l.id;
}

// The persons of a list, replaced by the KLIENT elements in their order.
void WritePersons(Context& ctx, std::int64_t listId, const std::vector<Request>& persons)
{
    const StoredList l = LoadList(ctx, listId);
    // Negative ids stand for earlier occurrences. They must be gathered before the DELETE below,
    // or each one already on the list would look new and demand the right for a second occurrence
    // again.
    std::set<std::int64_t> earlier;
    {
        Query q(ctx, "SELECT ID_KLIENT FROM SZK_KL_LISTA_OSOBA WHERE ID_KL_LISTA = ? AND ID_KLIENT < 0");
        q.bind(1, listId);
        while (q.step())
            earlier.insert(q.integer(0));
    }
    Query clear(ctx, "DELETE FROM SZK_KL_LISTA_OSOBA WHERE ID_KL_LISTA = ?");
    clear.bind(1, listId);
    clear.exec();
    Query client(ctx, "SELECT TYP FROM KLIENT WHERE ID_KLIENT = ?");
    Query insert(ctx, "INSERT INTO SZK_KL_LISTA_OSOBA (ID_KL_LISTA, ID_KLIENT, POZYCJA, STATUS, WARTOSC) "
                      "VALUES (?, ?, ?, ?, ?)");
    std::set<std::int64_t> seen;
    std::int64_t position = 0;
    for (const Request& p : persons)
    {
        std::int64_t id = 0;
        if (!ParseStrictInteger(p.attr("ID_KLIENT"), id) || id == 0)
            throw EngineError(kMsgBadPerson);
        // The sign counts, so 57 and -57 may both stand on a list, but a second 57 or a second -57
        // is refused.
        if (!seen.insert(id).second)
            throw EngineError(kMsgTwice);
        client.statement().reset();
        // An earlier occurrence has no KLIENT row of its own: -57 is looked up as client 57.
        client.bind(1, static_cast<std::int64_t>(std::llabs(id)));
        // Every list is of learners: no other person stands on one.
        if (!client.step() || !Contains(kLearnerKinds, client.integer(0)))
            throw EngineError(kMsgNoPerson);
        const std::string statusText = p.attr("STATUS");
        std::int64_t status = 0;
        std::string value = p.attr("WARTOSC");
        // On a monthly list STATUS carries the attendance itself, and a blank one is stored as 0.
        // Without a WARTOSC the raw text is kept as the value, so a blank entry stays
        // distinguishable from a typed "0".
        if (l.kind == Code(RegisterListKind::MonthlyAttendance))
        {
            if (statusText.find_first_not_of(' ') != std::string::npos &&
                (!ParseStrictInteger(statusText, status) || status < 0 || status > kMaxAttendanceHundredths))
                throw EngineError(kMsgBadAttendance);
            if (!p.has("WARTOSC"))
                value = statusText;
        }
        else if (!ParseStrictInteger(statusText, status))
            throw EngineError(kMsgBadPersonStatus);
        else if (l.kind == Code(RegisterListKind::DailyAttendance) && status != 0 && status != 1)
            throw EngineError(kMsgBadAttendance);
        else if (IsClassRegister(l.kind) && status != kPersonOnList && status != kPersonStruckOff)
            throw EngineError(kMsgBadPersonStatus);
        // An earlier occurrence stands on a class register struck off; the
        // lists made from a register may carry it as it stands.
        if (id < 0 && IsClassRegister(l.kind))
        {
            if (status != kPersonStruckOff)
                throw EngineError(kMsgSecondOnlyStruckOff);
            // The right is asked for when an earlier occurrence is added; one that was already
            // stored can be saved again without it.
            if (!earlier.contains(id))
                RequireOperatorRight(ctx, kRightSecondOccurrence);
        }
        insert.statement().reset();
        // The id keeps its sign, and POZYCJA runs from 1 in the order of the elements.
        insert.bind(1, listId).bind(2, id).bind(3, ++position).bind(4, status).bind(5, value);
        insert.exec();
    }
}

// Writes without checking anything; callers must have run RequireRemovable before a deletion or
// CheckUnique before a restoration.
void SetStatus(Context& ctx, const StoredList& l, std::int64_t status)
{
    Query q(ctx, "UPDATE SZK_KL_LISTA SET STATUS = ? WHERE ID_KL_LISTA = ?");
    q.bind(1, status).bind(2, l.id);
    q.exec();
}

// Marks the list as deleted and leaves its row and persons in place, so ChangeStatus can bring it
// back. That is why it asks for Access::Update, whereas PurgeList asks for Access::Delete.
void DeleteList(Context& ctx, const Request& req)
{
    ctx.requireWrite(req, "KL_LISTA", Access::Update);
    const StoredList l = LoadList(ctx, ctx.resolveId(req, "ID_KL_LISTA"));
    RequireRemovable(ctx, l);
    SetStatus(ctx, l, kListDeleted);
}

void ChangeStatus(Context& ctx, const Request& req)
{
    ctx.requireWrite(req, "KL_LISTA", Access::Update);
    StoredList l = LoadList(ctx, ctx.resolveId(req, "ID_KL_LISTA"));
    const std::int64_t status = StrictAttr(req, "STATUS", 0, kMsgBadStatus);
    // Deletion by way of a status change meets the same conditions as DeleteList.
    if (status == kListDeleted)
    {
        RequireRemovable(ctx, l);
        SetStatus(ctx, l, kListDeleted);
        return;
    }
    if (status != kListActive)
        throw EngineError(kMsgBadStatus);
    if (IsClassRegister(l.kind))
        RequireOperatorRight(ctx, kRightRestoreDeletedRegister);
    // The loaded status would make CheckUnique skip a deleted register. If register A was deleted
    // and B made for the same group and period, setting A active first lets the check find B and
    // refuse.
    l.status = kListActive;
    CheckUnique(ctx, l);
    SetStatus(ctx, l, kListActive);
}

// Removes the list for good, together with its persons and grades. The list need not have been
// marked as deleted beforehand.
void PurgeList(Context& ctx, const Request& req)
{
    ctx.requireWrite(req, "KL_LISTA", Access::Delete);
    const StoredList l = LoadList(ctx, ctx.resolveId(req, "ID_KL_LISTA"));
    RequireRemovable(ctx, l);
    if (IsClassRegister(l.kind))
    {
        // Looks for lists of another kind that name this register as their parent. Their STATUS is
        // not asked, so one that is merely marked as deleted also holds the register back.
        Query under(ctx, "SELECT 1 FROM SZK_KL_LISTA WHERE NADRZEDNA = ? AND TYP <> ?");
        under.bind(1, l.id).bind(2, l.kind);
        if (under.step())
            throw EngineError(kMsgHasGradeLists);
    }
    // Order matters: the grades are found through SZK_OCENA_LISTA, so they go before its rows, and
    // the list itself goes last. Each statement has exactly one parameter, the list id, which the
    // loop below relies on.
    const char* statements[] = {
        "DELETE FROM SZK_OCENA WHERE ID_OCENA_LISTA IN "
        "(SELECT ID_OCENA_LISTA FROM SZK_OCENA_LISTA WHERE ID_KL_LISTA = ?)",
        "DELETE FROM SZK_OCENA_LISTA WHERE ID_KL_LISTA = ?",
        "DELETE FROM SZK_KL_LISTA_OSOBA WHERE ID_KL_LISTA = ?",
        "DELETE FROM SZK_KL_LISTA WHERE ID_KL_LISTA = ?",
    };
    for (const char* sql : statements)
    {
        Query q(ctx, sql);
        q.bind(1, l.id);
        q.exec();
    }
}

} // namespace

// Tells whether a monthly list is closed, judged by the booking date. The list of the booking
// month is open, that of the month before stays open up to and including the lock day, and the
// list of any other month is locked. isoDay must be the first of a month to match.
bool MonthlyListLocked(Context& ctx, std::int64_t period, const std::string& isoDay)
{
    // A missing, zero or negative option switches locking off altogether.
    const std::int64_t lockDay = TextToInt(OptionValue(ctx, 'S', 0, "DzienBlokadyFrekwencjiMies"), 0);
    if (lockDay <= 0 || isoDay.size() < 10)
        return false;
    // Today stands in when the booking parameter is not a valid date.
    std::string booking = DayToIso(GlobalParameter(ctx, "Data_ksiegowania")).value_or(TodayText());
    const std::int64_t day = std::stoll(booking.substr(8, 2));
    const int month = std::stoi(booking.substr(5, 2));
    auto firstOf = [period](int m)
    {
        // A school year spans two calendar years: for period 102023, month 10 gives 2023-10-01 and
        // month 2 gives 2024-02-01.
        const std::int64_t year = PeriodStartYear(period) + (m < 9 ? 1 : 0);
        char text[16];
        std::snprintf(text, sizeof text, "%04lld-%02d-01", static_cast<long long>(year), m);
        return std::string(text);
    };
    const std::string listDay = isoDay.substr(0, 10);
    if (listDay == firstOf(month))
        return false;
    // January steps back to December, which firstOf places in the start year: for 102023 the pair
    // is 2024-01-01 and 2023-12-01.
    const int previous = month == 1 ? 12 : month - 1;
    if (listDay != firstOf(previous))
        return true;
    // With lock day 5, the February list is still open at a booking date of 5 March and locked
    // from 6 March.
    return day > lockDay;
}

// Works through the children in order and returns the id of the list last created or edited, or 0
// when there was none. KLIENT elements are gathered and written together once the next other
// element, or the end, shows that the list is complete, because WritePersons replaces all rows at
// once.
std::int64_t WriteRegisterList(Context& ctx, const Request& zapis)
{
    std::int64_t current = 0, last = 0;
    std::vector<Request> persons;
    bool open = false;
    auto flush = [&]()
    {
        // A header without KLIENT elements leaves the stored persons untouched, so a header can be
        // edited alone; it also means that sending no persons does not empty a list.
        if (open && !persons.empty())
            WritePersons(ctx, current, persons);
        persons.clear();
        open = false;
    };
    for (const Request& child : zapis.children())
    {
        const std::string_view name = child.name();
        if (name == "KLIENT")
        {
            // Deleting, changing status and purging leave open false, so persons may follow only a
            // new or edited header.
            if (!open)
                throw EngineError(kMsgPersonsFirst);
            persons.push_back(child);
            continue;
        }
        // Runs before the next element is handled, so the persons gathered so far are stored
        // before a later element can edit, delete or purge the same list.
        flush();
        if (name == "KL_LISTA_NOWA")
        {
            current = last = NewList(ctx, child);
            open = true;
        }
        else if (name == "KL_LISTA_EDYTUJ")
        {
            current = last = EditList(ctx, child);
            open = true;
        }
        else if (name == "KL_LISTA_USUN")
            DeleteList(ctx, child);
        else if (name == "KL_LISTA_STATUS_ZMIEN")
            ChangeStatus(ctx, child);
        else if (name == "KL_LISTA_SKASUJ")
            PurgeList(ctx, child);
        else
            throw EngineError(kMsgUnknownElement);
    }
    // The persons of the last list have no element after them to trigger the write.
    flush();
    return last;
}

} // namespace szk::engine
