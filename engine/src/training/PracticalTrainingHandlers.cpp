// The pupils' practical training with employers (PRAKTYKA): one item read
// with its pupil and employer, a pupil's items in their order, the items of
// a filter, the saves (new, changed, deleted) and the swap of two items of a
// pupil. An item printed on the grade sheet is never changed, deleted or
// moved; an item always names a pupil and an employer.
#include "core/ChangeCounters.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "training/PracticalTrainingRules.h"

#include <map>

namespace szk::engine
{
namespace
{

// Reads, lists, saves and reorders the items of PRAKTYKA, each command arriving through the
// handler table at the end. A save walks its elements in order: the right is checked first, then
// ParseTrainingItem checks the values, RequireParties the two clients, and Insert or Update
// writes. Changes to a stored item are decided on the row as read by ReadItem, whose printed flag
// and pupil outweigh what the request says. ZMIANA_NR rises with each update, so a window holding
// an older copy is refused. The lists sort by KOLEJNOSC and then by id, and Swap depends on that
// tie-break.
constexpr const char* kMsgPrintedEdit =
    "Pozycja była już wydrukowana na arkuszu ocen - edycja nie jest możliwa";
constexpr const char* kMsgPrintedDelete =
    "Pozycja była już wydrukowana na arkuszu ocen - usunięcie nie jest możliwe";
constexpr const char* kMsgPrintedMove =
    "Pozycja była już wydrukowana na arkuszu ocen - zmiana kolejności nie jest możliwa";
constexpr const char* kMsgBadElement = "Niedozwolony element zapisu zajęć praktycznych: ";

// The windows that show practical training: a pupil's list, the two group
// branches and the statement.
constexpr AccessRule kTrainingRead =
    RightOf(kRightPupilPracticalTraining, kRightGroupPracticalTraining,
            kRightGroupWithSubgroupsPracticalTraining, kRightPracticalTrainingStatement);

// Grants at the first right found. Administrators, and all operators while rights control is off,
// pass without a lookup.
bool HoldsAny(Context& ctx, std::initializer_list<std::int64_t> rights)
{
    if (IsAdministrator(ctx.session()) || !RightsControlOn(ctx))
        return true;
    for (std::int64_t r : rights)
        if (OperatorHasRight(ctx, ctx.session().operatorId, r))
            return true;
    return false;
}

void RequireAny(Context& ctx, std::initializer_list<std::int64_t> rights)
{
    if (!HoldsAny(ctx, rights))
        throw EngineError(kMsgNoRight);
}

// The columns the checks need. When found is false the numbers are plain zeros, which look like an
// unprinted item at order 0, so test found first.
struct StoredItem
{
    bool found = false;
    std::int64_t pupil = 0, printed = 0, order = 0, counter = 0;
};

StoredItem ReadItem(Context& ctx, std::int64_t id)
{
    StoredItem s;
    Query q(ctx,
            "SELECT ID_UCZEN, ARKUSZ_WYDRUKOWANA, KOLEJNOSC, ZMIANA_NR FROM PRAKTYKA WHERE ID_PRAKTYKA = ?");
    q.bind(1, id);
    if (q.step())
    {
        s.found = true;
        s.pupil = q.integer(0);
        s.printed = q.integer(1);
        s.order = q.integer(2);
        s.counter = q.integer(3);
    }
    return s;
}

// For callers that cannot go on without the row: an unknown id throws, so the result can be used
// without testing found.
StoredItem RequireItem(Context& ctx, const Request& el)
{
    StoredItem s = ReadItem(ctx, el.attrInt("ID_PRAKTYKA"));
    if (!s.found)
        throw EngineError(kMsgNotFound);
    return s;
}

// The pupil must be a person's client, the employer a company client of
// the employer subtype.
void RequireParties(Context& ctx, const TrainingItem& item)
{
    // A missing client and a company both end in the same message. The type has to be looked up
    // because ParseTrainingItem has tested no more than that the ids are positive.
    Query pupil(ctx, "SELECT TYP FROM KLIENT WHERE ID_KLIENT = ?");
    pupil.bind(1, item.pupil);
    if (!pupil.step() || pupil.integer(0) == kCompanyClientType)
        throw EngineError(kMsgNoPupil);
    // Type and subtype are both in the condition, so a contractor's id is refused like an unknown
    // one.
    Query employer(ctx, "SELECT 1 FROM KLIENT WHERE ID_KLIENT = ? AND TYP = ? AND PODTYP = ?");
    employer.bind(1, item.employer).bind(2, kCompanyClientType).bind(3, kEmployerSubtype);
    if (!employer.step())
        throw EngineError(kMsgNoEmployer);
}

void Insert(Context& ctx, const TrainingItem& item)
{
    // A new item goes to the end of its pupil's list: orders 1, 2, 5 give 6, and a pupil without
    // items gets 0 + 1 = 1 through COALESCE. Gaps left by deletions are not closed, which does no
    // harm because the order is used for sorting.
    Query last(ctx, "SELECT COALESCE(MAX(KOLEJNOSC), 0) FROM PRAKTYKA WHERE ID_UCZEN = ?");
    last.bind(1, item.pupil);
    last.step();
    const std::int64_t order = last.integer(0) + 1;
    Query q(ctx,
            "INSERT INTO PRAKTYKA (ID_UCZEN, ID_PRACODAWCA, TYP, ID_OKRES, DATA_OD, DATA_DO, LICZBA_GODZIN, "
            "SEMESTR, OCENA, ARKUSZ_POZYCJA, KOLEJNOSC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, item.pupil).bind(2, item.employer).bind(3, item.kind).bind(4, item.period);
    q.bind(5, item.from).bind(6, item.to).bind(7, item.hours).bind(8, item.semester).bind(9, item.grade);
    q.bind(10, item.sheetPosition).bind(11, order);
    q.exec();
    // Must follow the INSERT directly, while the last id is still that of this item.
    ctx.rememberId("ID_PRAKTYKA", ctx.db().lastInsertId());
}

void Update(Context& ctx, const Request& el, const TrainingItem& item)
{
    const StoredItem stored = RequireItem(ctx, el);
    // The printed flag is tested before the counter, so an item printed since the window was
    // opened is reported as printed and not as changed by another.
    if (stored.printed != 0)
        throw EngineError(kMsgPrintedEdit);
    // A missing counter gets its own message; without this test it would be reported as a change
    // by another operator.
    if (el.attr(kChangeCounter).empty())
        throw EngineError(kMsgNoChangeCounter);
    // Compared as text, so the counter must come back exactly as it was sent: for a stored 7, "7"
    // passes while "07" and "6" are refused.
    if (el.attr(kChangeCounter) != std::to_string(stored.counter))
        throw EngineError(kMsgChangedByAnother);
    // An item cannot pass to another pupil. ID_UCZEN is absent from the UPDATE below, so without
    // this test such a request would succeed with the pupil silently unchanged.
    if (stored.pupil != item.pupil)
        throw EngineError(kMsgOtherPupil);
    // KOLEJNOSC is left alone, so an edit does not move the item. Raising ZMIANA_NR makes copies
    // read earlier fail the comparison above.
    Query q(ctx, "UPDATE PRAKTYKA SET ID_PRACODAWCA = ?, TYP = ?, ID_OKRES = ?, DATA_OD = ?, DATA_DO = ?, "
                 "LICZBA_GODZIN = ?, SEMESTR = ?, OCENA = ?, ARKUSZ_POZYCJA = ?, ZMIANA_NR = ZMIANA_NR + 1 "
                 "WHERE ID_PRAKTYKA = ?");
    q.bind(1, item.employer).bind(2, item.kind).bind(3, item.period).bind(4, item.from).bind(5, item.to);
    q.bind(6, item.hours).bind(7, item.semester).bind(8, item.grade).bind(9, item.sheetPosition);
    q.bind(10, el.attrInt("ID_PRAKTYKA"));
    q.exec();
}

void Delete(Context& ctx, const Request& el)
{
    const StoredItem stored = RequireItem(ctx, el);
    // Tested on the stored row, since the element needs to carry nothing but the id.
    if (stored.printed != 0)
        throw EngineError(kMsgPrintedDelete);
    Query q(ctx, "DELETE FROM PRAKTYKA WHERE ID_PRAKTYKA = ?");
    q.bind(1, el.attrInt("ID_PRAKTYKA"));
    q.exec();
}

// PRAKTYKA TYP_AKCJI="ZAPIS" > PRAKTYKA_NOWA | PRAKTYKA_EDYTUJ ID_PRAKTYKA
// ZMIANA_NR | PRAKTYKA_USUN ID_PRAKTYKA: adding needs the page's right of
// adding, deleting its right of deleting, a change the pupil's list.
Answer Save(Context& ctx, const Request& req)
{
    const std::vector<Request> children = req.children();
    // An empty save is an error, so a request that lost its elements does not get an Ok.
    if (children.empty())
        throw EngineError(kMsgBadElement + std::string("(brak)"));
    // Elements take effect in the order sent, and that can show in the numbering. With orders 1,
    // 2, 3, deleting the last and then adding gives the new item 3; adding first gives it 4. A
    // throw at a later element follows the writes of earlier ones, so the save relies on being
    // rolled back as a whole.
    for (const Request& el : children)
    {
        const std::string name(el.name());
        if (name == "PRAKTYKA_NOWA")
        {
            RequireAny(ctx, {kRightPracticalTrainingAdd});
            const TrainingItem item = ParseTrainingItem(el);
            RequireParties(ctx, item);
            Insert(ctx, item);
        }
        else if (name == "PRAKTYKA_EDYTUJ")
        {
            // Either right is enough for a change, while adding and deleting above and below each
            // ask for one right of their own.
            RequireAny(ctx, {kRightPupilPracticalTraining, kRightPracticalTrainingAdd});
            const TrainingItem item = ParseTrainingItem(el);
            RequireParties(ctx, item);
            Update(ctx, el, item);
        }
        else if (name == "PRAKTYKA_USUN")
        {
            RequireAny(ctx, {kRightPracticalTrainingDelete});
            Delete(ctx, el);
        }
        else
            throw EngineError(kMsgBadElement + name);
    }
    return Answer::Ok();
}

// PRAKTYKA TYP_AKCJI="ZMIEN_KOLEJNOSC" ID_PRAKTYKA1 ID_PRAKTYKA2 ZMIANA_NR1
// ZMIANA_NR2: two unprinted items of one pupil change places, each under
// the change counter its list was read with.
Answer Swap(Context& ctx, const Request& req)
{
    const std::int64_t first = req.attrInt("ID_PRAKTYKA1"), second = req.attrInt("ID_PRAKTYKA2");
    const StoredItem a = ReadItem(ctx, first), b = ReadItem(ctx, second);
    // The same id given twice is refused too. It would tie with itself below, and the second
    // UPDATE would leave the item one order further on.
    if (!a.found || !b.found || first == second)
        throw EngineError(kMsgNotFound);
    // KOLEJNOSC is numbered for each pupil separately, so exchanging values between two pupils
    // would mean nothing.
    if (a.pupil != b.pupil)
        throw EngineError(kMsgOtherPupil);
    if (!SwapAllowed(a.printed != 0, b.printed != 0))
        throw EngineError(kMsgPrintedMove);
    RequireExchangedUnchanged(ctx, req, "PRAKTYKA", "ID_PRAKTYKA");
    // Items saved before an order was kept share 0: the ids order them then.
    std::int64_t orderA = a.order, orderB = b.order;
    // Exchanging equal values would change nothing, so the item that stood later by its id is
    // first treated as one order higher. For ids 7 and 9, both at 0, orderA is 0 and orderB is 1;
    // the updates then give 7 the order 1 and 9 the order 0, so 9 now comes first. Naming them as
    // 9 and 7 ends the same way.
    if (orderA == orderB)
    {
        orderA = first < second ? a.order : a.order + 1;
        orderB = first < second ? b.order + 1 : b.order;
    }
    Query q(ctx, "UPDATE PRAKTYKA SET KOLEJNOSC = ?, ZMIANA_NR = ZMIANA_NR + 1 WHERE ID_PRAKTYKA = ?");
    // Each item receives the other's order. Both values were computed before the first UPDATE, so
    // the second does not depend on what the first wrote.
    q.bind(1, orderB).bind(2, first);
    q.exec();
    // The statement runs twice, so it is reset before new values are bound.
    q.statement().reset();
    q.bind(1, orderA).bind(2, second);
    q.exec();
    return Answer::Ok();
}

// PRAKTYKA TYP_AKCJI="DANE_ROZW" ID_PRAKTYKA: the item with its pupil's and
// employer's display fields and the operator who printed it.
Answer Data(Context& ctx, const Request& req)
{
    // The aliases are part of the answer, because the loop below takes the field names from them.
    // The employer's address gets the prefix P_ so that it does not collide with the pupil's A_
    // fields. LEFT JOIN and COALESCE keep the item readable when a joined row is missing, for
    // example when no operator has printed it: those fields come out empty.
    Query q(
        ctx,
        "SELECT p.ID_PRAKTYKA AS ID_PRAKTYKA, p.TYP AS TYP, p.ID_OKRES AS ID_OKRES, p.DATA_OD AS DATA_OD, "
        "p.DATA_DO AS DATA_DO, p.LICZBA_GODZIN AS LICZBA_GODZIN, p.SEMESTR AS SEMESTR, p.OCENA AS OCENA, "
        "p.ARKUSZ_POZYCJA AS ARKUSZ_POZYCJA, p.ARKUSZ_WYDRUKOWANA AS ARKUSZ_WYDRUKOWANA, "
        "p.ARKUSZ_DATA_WYDRUKU AS ARKUSZ_DATA_WYDRUKU, p.ID_UCZEN AS ID_UCZEN, "
        "p.ID_PRACODAWCA AS ID_PRACODAWCA, p.ZMIANA_NR AS ZMIANA_NR, "
        "COALESCE(k.ID_KATEGORIA, 0) AS ID_KATEGORIA, COALESCE(o.IMIE, '') AS IMIE, "
        "COALESCE(o.NAZWISKO, '') AS NAZWISKO, COALESCE(o.A_KOD, '') AS A_KOD, "
        "COALESCE(o.A_MIEJSCOWOSC, '') AS A_MIEJSCOWOSC, COALESCE(o.A_ULICA, '') AS A_ULICA, "
        "COALESCE(o.A_NR_DOMU, '') AS A_NR_DOMU, COALESCE(o.A_NR_LOKALU, '') AS A_NR_LOKALU, "
        "COALESCE(f.NAZWA1, '') AS NAZWA1, COALESCE(f.NAZWA2, '') AS NAZWA2, "
        "COALESCE(f.NAZWA3, '') AS NAZWA3, COALESCE(f.A_ULICA, '') AS P_ULICA, "
        "COALESCE(f.A_MIEJSCOWOSC, '') AS P_MIEJSCOWOSC, COALESCE(f.A_KOD, '') AS P_KOD, "
        "COALESCE(op.IMIE, '') AS OPER_IMIE, COALESCE(op.NAZWISKO, '') AS OPER_NAZWISKO, "
        "COALESCE(op.USER_NAME, '') AS USER_NAME "
        "FROM PRAKTYKA p LEFT JOIN KLIENT k ON k.ID_KLIENT = p.ID_UCZEN "
        "LEFT JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE LEFT JOIN KLIENT e ON e.ID_KLIENT = p.ID_PRACODAWCA "
        "LEFT JOIN DANE_FIRMA f ON f.ID_DANE_FIRMA = e.ID_DANE "
        "LEFT JOIN OPERATOR op ON op.ID_OPERATOR = p.ARKUSZ_ID_OPERATOR WHERE p.ID_PRAKTYKA = ?");
    q.bind(1, req.attrInt("ID_PRAKTYKA"));
    if (!q.step())
        throw EngineError(kMsgNotFound);
    Fields fields;
    for (int i = 0; i < q.columns(); ++i)
    {
        std::string value = q.text(i);
        const std::string name = q.name(i);
        // These columns are rewritten in the operator's way of writing days; the others go out as
        // read.
        if (name == "DATA_OD" || name == "DATA_DO" || name == "ARKUSZ_DATA_WYDRUKU")
            value = DayForOperator(ctx, value);
        fields.emplace_back(name, std::move(value));
    }
    return Answer::Record(fields, "PRAKTYKA");
}

// Names must match the aliases in List, where each cell is fetched by column name.
const Column kPupilColumns[] = {
    {"ID_PRAKTYKA", kTypeInteger},
    {"TYP", kTypeInteger},
    {"ARKUSZ_WYDRUKOWANA", kTypeInteger},
    {"DATA_OD", kTypeText},
    {"DATA_DO", kTypeText},
    {"NAZWA", kTypeText},
    {"LICZBA_GODZIN", kTypeInteger},
    {"ID_OKRES", kTypeInteger},
    // The counter a move of the item names.
    {"ZMIANA_NR", kTypeInteger},
};
// Added behind the pupil columns when the list is filtered. SCIEZKA has no alias in the query:
// List builds it from ID_KATEGORIA.
const Column kFilterColumns[] = {
    {"NAZWISKO", kTypeText},      {"IMIE", kTypeText},  {"A_MIEJSCOWOSC", kTypeText}, {"A_ULICA", kTypeText},
    {"P_MIEJSCOWOSC", kTypeText}, {"OCENA", kTypeText}, {"SCIEZKA", kTypeText},
};

// The group paths of a list, each read once.
class GroupPaths
{
public:
    explicit GroupPaths(Context& ctx) : ctx_(ctx) {}
    // Many rows share a group, so a path is read on its first use and taken from the map
    // afterwards. Group 0, a pupil without one, gives an empty text with no lookup. The reference
    // stays valid while the object lives, since std::map does not move its elements.
    const std::string& of(std::int64_t group)
    {
        auto it = paths_.find(group);
        if (it == paths_.end())
            it = paths_.emplace(group, group > 0 ? CategoryPathText(ctx_, group) : std::string()).first;
        return it->second;
    }

private:
    Context& ctx_;
    std::map<std::int64_t, std::string> paths_;
};

// PRAKTYKA TYP_AKCJI="LISTA_ROZW" ID_UCZEN: a pupil's items in their order;
// with STATUS (the filter of the list page): ID_UCZEN, ID_PRACODAWCA,
// ID_OKRES, UCZEN_ID_GRUPA (with its subgroups), the ranges of the start
// and end days (an empty end is open), ARKUSZ_WYDRUKOWANA 100 unprinted or
// 101 printed, and TYPY (the kinds; an empty TYPY lists nothing).
Answer List(Context& ctx, const Request& req)
{
    // Either mark makes it the filter's list, which may leave the pupil out. Without both, a pupil
    // is required, so a bare request cannot return the whole table.
    const bool filtered = req.has("STATUS") || req.child("TYPY").valid();
    const TrainingFilter filter = ParseTrainingFilter(req);
    if (!filtered && filter.pupil == 0)
        throw EngineError(kMsgNoPupil);
    std::vector<Value> binds;
    // Ends in WHERE 1 = 1 so that each condition can be added with a leading AND, whichever comes
    // first.
    std::string sql =
        "SELECT p.ID_PRAKTYKA AS ID_PRAKTYKA, p.TYP AS TYP, p.ARKUSZ_WYDRUKOWANA AS ARKUSZ_WYDRUKOWANA, "
        "p.DATA_OD AS DATA_OD, p.DATA_DO AS DATA_DO, "
        "trim(COALESCE(f.NAZWA1, '') || ' ' || COALESCE(f.NAZWA2, '') || ' ' || COALESCE(f.NAZWA3, '')) AS "
        "NAZWA, "
        "p.LICZBA_GODZIN AS LICZBA_GODZIN, p.ID_OKRES AS ID_OKRES, COALESCE(o.NAZWISKO, '') AS NAZWISKO, "
        "COALESCE(o.IMIE, '') AS IMIE, COALESCE(o.A_MIEJSCOWOSC, '') AS A_MIEJSCOWOSC, "
        "COALESCE(o.A_ULICA, '') AS A_ULICA, COALESCE(f.A_MIEJSCOWOSC, '') AS P_MIEJSCOWOSC, p.OCENA AS "
        "OCENA, "
        "COALESCE(k.ID_KATEGORIA, 0) AS ID_KATEGORIA, p.ZMIANA_NR AS ZMIANA_NR "
        "FROM PRAKTYKA p LEFT JOIN KLIENT k ON k.ID_KLIENT = p.ID_UCZEN "
        "LEFT JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE LEFT JOIN KLIENT e ON e.ID_KLIENT = p.ID_PRACODAWCA "
        "LEFT JOIN DANE_FIRMA f ON f.ID_DANE_FIRMA = e.ID_DANE WHERE 1 = 1";
    // Stores the value and returns its numbered placeholder, so text and values stay in step: with
    // a pupil and a period set, the conditions use ?1 and ?2. Values from the request reach the
    // SQL through this path, not by being joined to its text.
    auto bind = [&](Value v)
    {
        binds.push_back(std::move(v));
        return "?" + std::to_string(binds.size());
    };
    if (filter.pupil != 0)
        sql += " AND p.ID_UCZEN = " + bind(Value(filter.pupil));
    if (filter.employer != 0)
        sql += " AND p.ID_PRACODAWCA = " + bind(Value(filter.employer));
    if (filter.period != 0)
        sql += " AND p.ID_OKRES = " + bind(Value(filter.period));
    if (filter.group != 0)
    {
        const std::string p = bind(Value(filter.group));
        // Starts from the chosen group and adds the categories whose WYZEJ is already in the set,
        // down to the lowest level. UNION drops repeated ids, so the recursion ends even if the
        // tree held a loop.
        sql += " AND k.ID_KATEGORIA IN (WITH RECURSIVE sub(ID) AS (SELECT CAST(" + p +
               " AS BIGINT) UNION SELECT c.ID_KATEGORIA FROM KATEGORIA c JOIN sub ON c.WYZEJ = sub.ID) "
               "SELECT ID FROM sub)";
    }
    // The four ends are independent and inclusive: a start range of 2024-09-01 to 2024-09-30 takes
    // items beginning on either of those days. The day members are references into filter, which
    // outlives the array.
    const struct
    {
        const std::string& day;
        const char* condition;
    } bounds[] = {{filter.startFrom, " AND p.DATA_OD >= "},
                  {filter.startTo, " AND p.DATA_OD <= "},
                  {filter.endFrom, " AND p.DATA_DO >= "},
                  {filter.endTo, " AND p.DATA_DO <= "}};
    for (const auto& b : bounds)
    {
        if (!b.day.empty())
            sql += b.condition + bind(Value(b.day));
    }
    if (filter.printed == PrintedFilter::Unprinted)
        sql += " AND p.ARKUSZ_WYDRUKOWANA = 0";
    else if (filter.printed == PrintedFilter::Printed)
        sql += " AND p.ARKUSZ_WYDRUKOWANA <> 0";
    // Without TYPY the kinds are not limited. An empty TYPY has to select nothing, and as IN () is
    // not standard SQL a false condition stands in for it. Kinds 1 and 3 after one earlier value
    // give IN (?2, ?3).
    if (filter.kinds)
    {
        if (filter.kinds->empty())
            sql += " AND 1 = 0";
        else
        {
            sql += " AND p.TYP IN (";
            for (std::size_t i = 0; i < filter.kinds->size(); ++i)
                sql += (i ? ", " : "") + bind(Value((*filter.kinds)[i]));
            sql += ")";
        }
    }
    // ID_UCZEN keeps the items of two pupils with the same name apart. The item id comes last in
    // both orders and settles equal KOLEJNOSC values, as Swap assumes.
    sql += filtered ? " ORDER BY o.NAZWISKO, o.IMIE, p.ID_UCZEN, p.KOLEJNOSC, p.ID_PRAKTYKA"
                    : " ORDER BY p.KOLEJNOSC, p.ID_PRAKTYKA";
    Query q(ctx, sql);
    q.bindAll(binds);
    std::vector<Column> columns(std::begin(kPupilColumns), std::end(kPupilColumns));
    if (filtered)
        columns.insert(columns.end(), std::begin(kFilterColumns), std::end(kFilterColumns));
    GroupPaths paths(ctx);
    // Asked once before the loop, as it is the same for every row.
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    std::vector<Row> rows;
    while (q.step())
    {
        // Checked at each row, so that a long list can be stopped midway.
        ctx.checkStop();
        Row r;
        r.reserve(columns.size());
        for (const Column& c : columns)
        {
            // Must come before the general branch, which would look for a column of this name in
            // the result.
            if (c.name == "SCIEZKA")
                r.push_back(paths.of(q.integer("ID_KATEGORIA")));
            else if (c.name == "DATA_OD" || c.name == "DATA_DO")
                r.push_back(DayText(q.textView(c.name), dayFirst));
            else
                r.push_back(q.text(c.name));
        }
        rows.push_back(std::move(r));
    }
    return Answer::Table(columns, rows);
}

// The rule of ZAPIS admits an operator holding one of three rights; a holder of the deleting right
// alone still fails in Save on a new item.
const Handler kHandlers[] = {
    {"PRAKTYKA", "DANE_ROZW", &Data, kRead | kTrainingRead},
    {"PRAKTYKA", "LISTA_ROZW", &List, kRead | kTrainingRead},
    // Each element is checked against its own right (Save).
    {"PRAKTYKA", "ZAPIS", &Save,
     kWrite | Counted(RightOf(kRightPracticalTrainingAdd, kRightPracticalTrainingDelete,
                              kRightPupilPracticalTraining),
                      "PRAKTYKA")},
    {"PRAKTYKA", "ZMIEN_KOLEJNOSC", &Swap,
     kWrite | Counted(RightOf(kRightPupilPracticalTraining), "PRAKTYKA")},
};

// The table is reached only through the commands above.
const FamilyRule kFamilies[] = {
    {"PRAKTYKA", kTrainingRead, AdminOnly()},
};

// Both registrars stand below their tables, since objects in one source file are initialised in
// order of definition.
const Registrar kRegistrar(kHandlers);
const Registrar kFamilyRegistrar(kFamilies);

} // namespace
} // namespace szk::engine
