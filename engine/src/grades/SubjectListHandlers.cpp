// Subject lists (PRZEDM_LISTA): the lists of a group per school period, of
// grade lists, curricula, certificate templates and the matura choices, with
// their ordered subject rows and each subject's assessment settings; and the
// group's list found up the tree of groups (GRUPA ID_LISTA_PRZEDMIOTOW).
#include "core/HandlerSupport.h"
#include "core/NumberColumns.h"
#include "grades/SubjectListWrite.h"

#include "core/RightNumbers.h"

#include <optional>
#include <set>

namespace szk::engine
{

namespace
{

constexpr const char* kMsgNoList = "Nie znaleziono listy przedmiotów";
constexpr const char* kMsgDuplicate = "Wybrany przedmiot jest już na liście";
constexpr const char* kMsgNotOnList = "Wybranego przedmiotu nie ma na liście";
constexpr const char* kMsgNotSubject = "Nie znaleziono przedmiotu";
constexpr const char* kMsgListExists = "Istnieje już lista przedmiotów dla podanego okresu szkolnego";
constexpr const char* kMsgNoGroup = "Nie określono grupy listy przedmiotów";
constexpr const char* kMsgTeacherList = "Listy przedmiotów nauczyciela zapisuje się w danych nauczyciela";
constexpr const char* kMsgBadType = "Niepoprawny typ listy przedmiotów";
// ReplaceRows tests this before it deletes anything: 2000 rows pass, 2001 are refused and the
// stored rows stay as they were.
constexpr std::size_t kMaxRows = 2000;
// Bounds the walk up the tree of groups in GroupCurriculum and GroupListId. A loop in WYZEJ is
// already ended by their sets of visited ids, so this limit only matters for a very long chain.
constexpr int kMaxDepth = 1000;

// Assessment settings of a subject row with the value a row takes when the
// command leaves them out.
struct Setting
{
    // The column in PRZEDM_LISTA_POZ and also the attribute read from the row element, except for
    // a template's shift (see RowValues).
    const char* name;
    // Written for an attribute left out of a new row, and also for one that is present but blank,
    // even in an edit: TYP_OCENY="" stores 1.
    std::int64_t def;
};
// One table feeds RowValues, the copy in AppendRowsFrom and the select list of RowColumns, so an
// entry added here reaches reading, writing and copying together. The names are joined into SQL
// text and must be real columns of PRZEDM_LISTA_POZ.
constexpr Setting kSettings[] = {
    {"LICZBA", 0},          {"TYP_ZAJEC", 0},         {"TYP_OCENY", 1},
    {"OCENA_PROMOCJA", 0},  {"ANALIZA_EGZ_ZAWOD", 0}, {"FREKWENCJA", 0},
    {"ZALICZENIE", 0},      {"ZAL_OCENA", 1},         {"ZAL_PROMOCJA", 0},
    {"EGZAMIN", 0},         {"EGZAMIN_OCENA", 1},     {"EGZAMIN_PROMOCJA", 0},
    {"EGZAMIN_PISEMNY", 0}, {"EGZ_PISEMNY_OCENA", 1}, {"EGZ_PISEMNY_PROMOCJA", 0},
    {"EGZAMIN_LACZNA", 0},  {"EGZ_LACZNA_OCENA", 1},  {"EGZ_LACZNA_PROMOCJA", 0},
    {"PRACA_KONCOWA", 0},   {"PRACA_OCENA", 1},       {"PRACA_PROMOCJA", 0},
    {"PRZESUNIECIE", 0},
};

// Header columns a NOWA or EDYTUJ element may set.
constexpr const char* kHeaderNumbers[] = {"ID_OKRES", "PARINT1",       "NADRZEDNA",   "KLASA",
                                          "ID_ZAWOD", "ID_TYP_SZKOLY", "ID_PODBUDOWA"};
// Stored as given, while the columns of kHeaderNumbers go through StrictNumber. Only names from
// these two tables get into the UPDATE of SetHeaderValues; other attributes of the element are
// ignored there.
constexpr const char* kHeaderTexts[] = {"OPIS", "KWALIFIKACJE1", "KWALIFIKACJE2"};

namespace SZK_LOCAL
{

// Current and final lists of a group share their rules: the owner must be a GRUPA category,
// bringing in subjects by hand needs a right of its own, and only these two kinds can be the
// target of a copy or an import.
bool IsGroupList(std::int64_t type)
{
    return type == kSubjectListGroup || type == kSubjectListFinal;
}

// Lists that stand once per owner and period.
bool OnePerPeriod(std::int64_t type)
{
    // Matura and language lists are missing here because NewList holds them to one current list
    // per type whatever the period.
    return IsGroupList(type) || type == kSubjectListGradeList || type == kSubjectListExam;
}

// These kinds are refused by NewList, EditList, RemoveList and the envelope in WriteList, so a new
// path that writes lists needs the same test.
bool IsTeacherList(std::int64_t type)
{
    return type == kSubjectListTeacher || type == kSubjectListTeacherExams;
}

// Reads a whole number strictly: blank text gives `def`, anything else must parse or the command
// is refused with the field's name. A typing error therefore never turns silently into 0.
std::int64_t StrictNumber(const Request& e, const char* name, std::int64_t def)
{
    const std::string text = e.attr(name);
    // Only spaces count as blank; text holding any other character goes on to the parser.
    if (text.find_first_not_of(' ') == std::string::npos)
        return def;
    std::int64_t v = 0;
    if (!ParseStrictInteger(text, v))
        throw EngineError(std::string("Niepoprawna wartość pola ") + name);
    return v;
}

// A snapshot of the header taken when it was loaded. It is not refreshed by later writes: EditList
// returns the values from before its update, so after an edit `period` may be the old one.
// ReplaceRows relies only on `id` and `type`.
struct ListHeader
{
    std::int64_t id = 0, type = 0, owner = 0, period = 0, status = 0;
};

// STATUS is read but not tested, so a list already taken out of use loads as well; a caller that
// needs a current one has to look at `status` or use FindCurrent.
ListHeader LoadHeader(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT TYP, ID_KLIENT, ID_OKRES, STATUS FROM PRZEDM_LISTA WHERE ID_PRZEDM_LISTA = ?");
    q.bind(1, id);
    // Id 0 is what StrictNumber gives for a blank attribute, so it ends in the same message as an
    // unknown list.
    if (id == 0 || !q.step())
        throw EngineError(kMsgNoList);
    // The values follow the order of both the SELECT and the fields of ListHeader; changing one of
    // the three means changing the others.
    return {id, q.integer(0), q.integer(1), q.integer(2), q.integer(3)};
}

// The current list of an owner, type and period other than `except`; 0 when none.
std::int64_t FindCurrent(Context& ctx, std::int64_t owner, std::int64_t type, std::int64_t period,
                         std::int64_t except = 0)
{
    // With several matches the lowest id wins, which keeps the answer stable. An `except` of 0
    // excludes no list, as 0 stands for "no list" throughout.
    Query q(ctx, "SELECT ID_PRZEDM_LISTA FROM PRZEDM_LISTA WHERE ID_KLIENT = ? AND TYP = ? AND ID_OKRES = ? "
                 "AND STATUS = 1 AND ID_PRZEDM_LISTA <> ? ORDER BY ID_PRZEDM_LISTA");
    q.bind(1, owner).bind(2, type).bind(3, period).bind(4, except);
    return q.step() ? q.integer(0) : 0;
}

// Groups and subjects sit in the same table, so an id that exists is not enough: the space must
// match too, or a subject's id would pass for a group's.
bool IsCategoryOf(Context& ctx, std::int64_t id, const char* space)
{
    Query q(ctx, "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ? AND PRZESTRZEN = ?");
    q.bind(1, id).bind(2, space);
    return q.step();
}

// The curriculum in force for a group: its own, else the nearest above.
std::int64_t GroupCurriculum(Context& ctx, std::int64_t group)
{
    // PARINT2 holds the curriculum of a group and 0 means "look above". With group 30 under 20
    // under 10 and PARINT2 of 0, 0 and 7, the walk reads all three and returns 7. A missing group
    // or the end of the chain gives 0.
    Query q(ctx, "SELECT WYZEJ, PARINT2 FROM KATEGORIA WHERE ID_KATEGORIA = ?");
    std::set<std::int64_t> seen;
    // The insert fails for a group already visited, which ends the walk when WYZEJ leads back into
    // itself.
    for (int depth = 0; group > 0 && depth < kMaxDepth && seen.insert(group).second; ++depth)
    {
        q.statement().reset();
        q.bind(1, group);
        if (!q.step())
            return 0;
        if (q.integer(1) != 0)
            return q.integer(1);
        group = q.integer(0);
    }
    return 0;
}

// Positions 1, 2, 3 ... in the stored order.
void Renumber(Context& ctx, std::int64_t list)
{
    // The ids are collected and the reading query closed before the first update, because the
    // updates change the very column the query sorts by.
    std::vector<std::int64_t> subjects;
    {
        // Equal positions are settled by the subject's id, so repeated runs give the same order.
        // Rows at 1, 2, 2 and 5 become 1, 2, 3 and 4.
        Query q(ctx, "SELECT ID_PRZEDMIOT FROM PRZEDM_LISTA_POZ WHERE ID_PRZEDM_LISTA = ? "
                     "ORDER BY KOLEJNOSC, ID_PRZEDMIOT");
        q.bind(1, list);
        while (q.step())
            subjects.push_back(q.integer(0));
    }
    Query set(ctx,
              "UPDATE PRZEDM_LISTA_POZ SET KOLEJNOSC = ? WHERE ID_PRZEDM_LISTA = ? AND ID_PRZEDMIOT = ?");
    std::int64_t position = 0;
    for (std::int64_t s : subjects)
    {
        set.statement().reset();
        set.bind(1, ++position).bind(2, list).bind(3, s).exec();
    }
}

// A row is addressed by list and subject together. The same test serves as the duplicate check
// before an insert and as the existence check before an edit, a removal or a swap.
bool OnList(Context& ctx, std::int64_t list, std::int64_t subject)
{
    Query q(ctx, "SELECT 1 FROM PRZEDM_LISTA_POZ WHERE ID_PRZEDM_LISTA = ? AND ID_PRZEDMIOT = ?");
    q.bind(1, list).bind(2, subject);
    return q.step();
}

// The subject a row element names: ID_PRZEDMIOT, or ID in the short shapes.
std::int64_t RowSubject(const Request& row)
{
    // The choice goes by presence, not by content: a blank ID_PRZEDMIOT gives 0 and does not fall
    // back to ID.
    return row.has("ID_PRZEDMIOT") ? StrictNumber(row, "ID_PRZEDMIOT", 0) : StrictNumber(row, "ID", 0);
}

// Zero is refused and a positive id must be a category of PRZEDMIOT. A negative id passes without
// a lookup, since it marks a blank line and has no category behind it.
void RequireSubject(Context& ctx, std::int64_t subject)
{
    if (subject == 0 || (subject > 0 && !IsCategoryOf(ctx, subject, "PRZEDMIOT")))
        throw EngineError(kMsgNotSubject);
}

// The settings a row element gives, as (column, value); a template's rows
// give their shift as LICZBA and their text as PRZEDM_OPIS.
std::vector<std::pair<std::string, Value>> RowValues(const Request& row, std::int64_t type, bool withDefaults)
{
    // With defaults the result suits an insert: each setting that applies to the type gets a
    // value. Without them it holds only what the element names, so an edit leaves the other
    // columns of the row alone.
    std::vector<std::pair<std::string, Value>> out;
    for (const Setting& s : kSettings)
    {
        // `from` is the attribute to read and `s.name` the column to write. For a template
        // LICZBA="3" yields the pair (PRZESUNIECIE, 3), while the LICZBA column is skipped and not
        // even given its default.
        const char* from = s.name;
        if (type == kSubjectListTemplate && std::string_view(s.name) == "PRZESUNIECIE")
            from = "LICZBA";
        else if (type == kSubjectListTemplate && std::string_view(s.name) == "LICZBA")
            continue;
        // The branches test the column, not the attribute, so a template's LICZBA is converted by
        // WholeValue as a shift and not by CountValue as a count.
        if (row.has(from) && std::string_view(s.name) == "LICZBA")
            out.emplace_back(s.name, Value(CountValue("PRZEDM_LISTA_POZ", s.name, row.attr(from), s.def)));
        else if (row.has(from) && std::string_view(s.name) == "PRZESUNIECIE")
            out.emplace_back(s.name, Value(WholeValue("PRZEDM_LISTA_POZ", s.name, row.attr(from), s.def)));
        else if (row.has(from))
            out.emplace_back(s.name, Value(StrictNumber(row, from, s.def)));
        else if (withDefaults)
            out.emplace_back(s.name, Value(s.def));
    }
    // PRZEDM_OPIS wins when an element has both; either way the text lands in the OPIS column.
    const char* text = row.has("PRZEDM_OPIS") ? "PRZEDM_OPIS" : "OPIS";
    if (row.has(text))
        out.emplace_back("OPIS", Value(row.attr(text)));
    else if (withDefaults)
        out.emplace_back("OPIS", Value(std::string()));
    return out;
}

// Column names are joined into the statement and values are bound. The names passed in come from
// kSettings and the fixed "OPIS"; a name taken from a request must not be handed in here.
void InsertRow(Context& ctx, std::int64_t list, std::int64_t subject, std::int64_t position,
               const std::vector<std::pair<std::string, Value>>& values)
{
    std::string cols = "ID_PRZEDM_LISTA, ID_PRZEDMIOT, KOLEJNOSC", marks = "?, ?, ?";
    for (const auto& [name, value] : values)
    {
        cols += ", " + name;
        marks += ", ?";
    }
    Query q(ctx, "INSERT INTO PRZEDM_LISTA_POZ (" + cols + ") VALUES (" + marks + ")");
    q.bind(1, list).bind(2, subject).bind(3, position);
    // Placeholders 1 to 3 are the fixed columns, so the settings start at 4 and follow the order
    // in which `cols` was built.
    int i = 4;
    for (const auto& [name, value] : values)
        q.bind(i++, value);
    q.exec();
}

// An empty list gives 0, so the next row gets position 1. CopyList also reads 0 as "no rows". The
// aggregate yields one row even for an empty list, hence the unchecked step.
std::int64_t LastPosition(Context& ctx, std::int64_t list)
{
    Query q(ctx, "SELECT coalesce(max(KOLEJNOSC), 0) FROM PRZEDM_LISTA_POZ WHERE ID_PRZEDM_LISTA = ?");
    q.bind(1, list);
    q.step();
    return q.integer(0);
}

// A header followed by rows: the rows become the list's whole set, in order.
void ReplaceRows(Context& ctx, const ListHeader& list, const std::vector<Request>& rows)
{
    // The limit and the right are tested ahead of the DELETE, so a refusal here comes before any
    // row is touched.
    if (rows.size() > kMaxRows)
        throw EngineError("Zbyt wiele pozycji listy");
    // The right is asked for only when there are rows to put in; a header without rows empties the
    // list without it.
    if (IsGroupList(list.type) && !rows.empty())
        RequireOperatorRight(ctx, kRightSubjectOutsideCurriculum);
    // The rows are deleted and inserted anew with defaults, not merged. A setting the element
    // leaves out goes back to its default and does not keep the stored value, so a sender has to
    // give the full rows.
    Query clear(ctx, "DELETE FROM PRZEDM_LISTA_POZ WHERE ID_PRZEDM_LISTA = ?");
    clear.bind(1, list.id).exec();
    std::set<std::int64_t> seen;
    std::int64_t position = 0;
    for (const Request& row : rows)
    {
        std::int64_t subject = RowSubject(row);
        RequireSubject(ctx, subject);
        // Blank lines use up a position as well. Subjects 15, -1, 22, -1 are stored as 15, -2, 22,
        // -4 at positions 1 to 4, which keeps the blank ones distinct within the list; only
        // positive ids go through the duplicate check.
        ++position;
        // Blank lines of a certificate template: one negative id per position.
        if (subject < 0)
            subject = -position;
        else if (!seen.insert(subject).second)
            throw EngineError(kMsgDuplicate);
        InsertRow(ctx, list.id, subject, position, RowValues(row, list.type, true));
    }
}

// Changes just the header columns the element carries: a column left out keeps its value, while a
// number given as blank becomes 0. No rule is checked here, so the tests on period and owner have
// to run in the callers first.
void SetHeaderValues(Context& ctx, std::int64_t id, const Request& e)
{
    std::string set;
    std::vector<Value> binds;
    for (const char* name : kHeaderNumbers)
        if (e.has(name))
        {
            set += std::string(set.empty() ? "" : ", ") + name + " = ?";
            binds.emplace_back(StrictNumber(e, name, 0));
        }
    for (const char* name : kHeaderTexts)
        if (e.has(name))
        {
            set += std::string(set.empty() ? "" : ", ") + name + " = ?";
            binds.emplace_back(e.attr(name));
        }
    // An UPDATE with an empty SET would not be valid SQL.
    if (set.empty())
        return;
    // Bound last because the placeholder of the WHERE clause follows those of the SET list.
    binds.emplace_back(id);
    Query q(ctx, "UPDATE PRZEDM_LISTA SET " + set + " WHERE ID_PRZEDM_LISTA = ?");
    q.bindAll(binds);
    q.exec();
}

// The new list is current at once (STATUS 1) and is found by FindCurrent from then on. Its id is
// also remembered in the context under ID_PRZEDM_LISTA.
std::int64_t InsertHeader(Context& ctx, std::int64_t type, std::int64_t owner, std::int64_t period)
{
    const std::string now = NowText();
    Query q(ctx, "INSERT INTO PRZEDM_LISTA (TYP, STATUS, ID_KLIENT, ID_OKRES, DATA_WPISU, CZAS_WPISU) "
                 "VALUES (?, 1, ?, ?, ?, ?)");
    // The first ten characters of the time text are the day; one separator is skipped and the rest
    // is the time of day.
    q.bind(1, type).bind(2, owner).bind(3, period).bind(4, now.substr(0, 10)).bind(5, now.substr(11)).exec();
    const std::int64_t id = ctx.db().lastInsertId();
    ctx.rememberId("ID_PRZEDM_LISTA", id);
    return id;
}

// PRZEDM_LISTA_NOWA: a new list of its type; the owner by the type.
ListHeader NewList(Context& ctx, const Request& e, std::int64_t group, std::int64_t owner)
{
    // The range test relies on the order of the type constants: a new kind must lie between
    // kSubjectListTeacher and kSubjectListTradeList or it is refused.
    const std::int64_t type = StrictNumber(e, "TYP", 0);
    if (type < kSubjectListTeacher || type > kSubjectListTradeList)
        throw EngineError(kMsgBadType);
    if (IsTeacherList(type))
        throw EngineError(kMsgTeacherList);
    // Stays 0 for the kinds without a branch below, such as the curricula.
    std::int64_t who = 0;
    if (IsGroupList(type))
    {
        // The group named by a GRUPA element earlier in the same command goes before the ID_KLIENT
        // of the list itself.
        who = group != 0 ? group : StrictNumber(e, "ID_KLIENT", 0);
        if (who <= 0 || !IsCategoryOf(ctx, who, "GRUPA"))
            throw EngineError(kMsgNoGroup);
    }
    else if (type == kSubjectListGradeList || type == kSubjectListExam)
    {
        // The owner is looked for in three places: a positive ID_KLIENT, then the owner handed in
        // by the calling save, then the id the context holds under ID_KL_LISTA. The last lets a
        // list be written along with an owner that has only just been created.
        who = StrictNumber(e, "ID_KLIENT", 0);
        if (who <= 0)
            who = owner != 0 ? owner : ctx.createdId("ID_KL_LISTA");
        if (who <= 0)
            throw EngineError("Nie określono listy ocen listy przedmiotów");
    }
    else if (type == kSubjectListTemplate)
    {
        who = StrictNumber(e, "ID_KLIENT", 0);
        if (who <= 0)
            who = owner != 0 ? owner : ctx.createdId("ID_WZORZEC");
    }
    else if (type == kSubjectListMatura || type == kSubjectListLanguages)
    {
        // These lists belong to no group or grade list and carry the fixed owner -1. The lookup
        // leaves the period out, so one current list per type blocks a second one for any period.
        who = -1;
        Query q(ctx, "SELECT 1 FROM PRZEDM_LISTA WHERE ID_KLIENT = -1 AND TYP = ? AND STATUS = 1");
        q.bind(1, type);
        if (q.step())
            throw EngineError("Lista przedmiotów tego rodzaju już istnieje");
    }
    const std::int64_t period = StrictNumber(e, "ID_OKRES", 0);
    // Must run before InsertHeader, as the new header would otherwise be found as its own rival.
    if (OnePerPeriod(type) && FindCurrent(ctx, who, type, period) != 0)
        throw EngineError(kMsgListExists);
    const std::int64_t id = InsertHeader(ctx, type, who, period);
    SetHeaderValues(ctx, id, e);
    // Read back from the table, because SetHeaderValues may have changed what InsertHeader stored.
    return LoadHeader(ctx, id);
}

// A change of a group list's period: right 1758 and no other list there.
void CheckPeriodChange(Context& ctx, const ListHeader& list, std::int64_t period)
{
    // An unchanged period passes at once, so a command that merely repeats the stored ID_OKRES
    // needs no extra right.
    if (period == list.period)
        return;
    if (IsGroupList(list.type))
        RequireOperatorRight(ctx, kRightSubjectListPeriodChange);
    if (OnePerPeriod(list.type) && FindCurrent(ctx, list.owner, list.type, period, list.id) != 0)
        throw EngineError(kMsgListExists);
}

// PRZEDM_LISTA_EDYTUJ: the list keeps its type and owner.
ListHeader EditList(Context& ctx, const Request& e)
{
    // The tests all come before SetHeaderValues, and the header returned is the one loaded here.
    // WriteList then gives it to ReplaceRows, so an edit that carries no rows leaves the list
    // empty.
    const ListHeader list = LoadHeader(ctx, StrictNumber(e, "ID_PRZEDM_LISTA", 0));
    if (IsTeacherList(list.type))
        throw EngineError(kMsgTeacherList);
    if (e.has("TYP") && StrictNumber(e, "TYP", 0) != list.type)
        throw EngineError(kMsgBadType);
    // A list with owner 0 accepts any ID_KLIENT. The value is only compared: ID_KLIENT is not
    // among the header columns, so an edit does not store it.
    if (e.has("ID_KLIENT") && list.owner != 0 && StrictNumber(e, "ID_KLIENT", 0) != list.owner)
        throw EngineError("Lista przedmiotów należy do innego właściciela");
    // Has to precede SetHeaderValues, which writes ID_OKRES without asking.
    if (e.has("ID_OKRES"))
        CheckPeriodChange(ctx, list, StrictNumber(e, "ID_OKRES", 0));
    SetHeaderValues(ctx, list.id, e);
    return list;
}

// PRZEDM_LISTA_DANE_EDYTUJ: only the attendance flag and the period.
ListHeader EditListData(Context& ctx, const Request& e)
{
    // Unlike EditList, this command leaves the rows alone, since WriteList keeps no header open
    // for it.
    const ListHeader list = LoadHeader(ctx, StrictNumber(e, "ID_PRZEDM_LISTA", 0));
    if (!IsGroupList(list.type))
        throw EngineError(kMsgBadType);
    const std::int64_t period = e.has("ID_OKRES") ? StrictNumber(e, "ID_OKRES", 0) : list.period;
    CheckPeriodChange(ctx, list, period);
    Query q(ctx, "UPDATE PRZEDM_LISTA SET PARINT1 = ?, ID_OKRES = ? WHERE ID_PRZEDM_LISTA = ?");
    // Any number other than 0 is stored as 1. PARINT1 is written every time, so a blank one clears
    // the flag, whereas a missing ID_OKRES keeps the stored period.
    q.bind(1, StrictNumber(e, "PARINT1", 0) != 0 ? 1 : 0).bind(2, period).bind(3, list.id).exec();
    return list;
}

// Curricula are changed only under the right of their menu command.
void RequireKindRight(Context& ctx, std::int64_t type)
{
    // Kinds not named here pass without a check, the group lists among them; for those the rights
    // are asked where a subject or a period changes.
    if (type == kSubjectListCurriculum)
        RequireOperatorRight(ctx, kRightCurricula);
    else if (type == kSubjectListTradeCurriculum)
        RequireOperatorRight(ctx, kRightTradeCurricula);
    else if (type == kSubjectListTradeList)
        RequireOperatorRight(ctx, kRightTradeSubjectLists);
    else if (type == kSubjectListMatura || type == kSubjectListLanguages)
        RequireOperatorRight(ctx, kRightMaturaSubjects);
}

// PRZEDM_LISTA_USUN: the list is no longer current; PRZEDM_LISTA_SKASUJ
// erases it with its rows.
void RemoveList(Context& ctx, const Request& e, bool erase)
{
    const ListHeader list = LoadHeader(ctx, StrictNumber(e, "ID_PRZEDM_LISTA", 0));
    if (IsTeacherList(list.type))
        throw EngineError(kMsgTeacherList);
    RequireKindRight(ctx, list.type);
    if (!erase && IsGroupList(list.type))
        RequireOperatorRight(ctx, kRightHistoricalSubjectListDelete);
    if (erase)
    {
        // Rows go before the header, so no row is left pointing at a list that is gone.
        Query rows(ctx, "DELETE FROM PRZEDM_LISTA_POZ WHERE ID_PRZEDM_LISTA = ?");
        rows.bind(1, list.id).exec();
        Query head(ctx, "DELETE FROM PRZEDM_LISTA WHERE ID_PRZEDM_LISTA = ?");
        head.bind(1, list.id).exec();
    }
    else
    {
        // Header and rows stay in the tables and can still be read by id. Since FindCurrent looks
        // only at STATUS 1, the owner and period become free for a new list.
        Query q(ctx, "UPDATE PRZEDM_LISTA SET STATUS = 2 WHERE ID_PRZEDM_LISTA = ?");
        q.bind(1, list.id).exec();
    }
}

// Appends the subjects of `source` not yet on `target`, in the source's order.
void AppendRowsFrom(Context& ctx, std::int64_t source, std::int64_t target, bool fromCurriculum)
{
    // The source is read to its end before the first insert, because the inserts go into the same
    // table the query runs over.
    std::vector<std::pair<std::int64_t, std::vector<std::pair<std::string, Value>>>> rows;
    {
        std::string cols;
        for (const Setting& s : kSettings)
            cols += std::string(", ") + s.name;
        // The subject and OPIS are read by index 0 and 1 and the settings by name, so only the
        // first two columns depend on their place.
        Query q(ctx, "SELECT ID_PRZEDMIOT, OPIS" + cols +
                         " FROM PRZEDM_LISTA_POZ WHERE ID_PRZEDM_LISTA = ? ORDER BY KOLEJNOSC, ID_PRZEDMIOT");
        q.bind(1, source);
        while (q.step())
        {
            std::vector<std::pair<std::string, Value>> values{{"OPIS", Value(q.text(1))}};
            for (const Setting& s : kSettings)
                values.emplace_back(s.name, Value(q.integer(s.name)));
            if (fromCurriculum)
            {
                // A curriculum keeps hours and a block: the group's row is
                // an obligatory subject with a grade that counts.
                for (auto& [name, value] : values)
                    if (name == "TYP_ZAJEC")
                        value = Value(std::int64_t(1));
                    else if (name == "OCENA_PROMOCJA")
                        value = Value(std::int64_t(1));
            }
            rows.emplace_back(q.integer(0), std::move(values));
        }
    }
    // New rows go behind the existing ones and a skipped subject uses no number. If the target
    // ends at 4 and already holds 9, a source of 5, 9, 12 adds 5 at position 5 and 12 at position
    // 6.
    std::int64_t position = LastPosition(ctx, target);
    for (const auto& [subject, values] : rows)
    {
        // Ids of 0 or below are blank lines and are not carried over.
        if (subject <= 0 || OnList(ctx, target, subject))
            continue;
        InsertRow(ctx, target, subject, ++position, values);
    }
}

// PRZEDM_LISTA_SKOPIUJ: a group list copied to another group (ID_KLIENT1)
// under the type and period given; the source must have rows and, unless
// the operator may copy across curricula, both groups follow the same one.
// Answers the copy.
std::int64_t CopyList(Context& ctx, const Request& e)
{
    const ListHeader source = LoadHeader(ctx, StrictNumber(e, "ID_PRZEDM_LISTA", 0));
    // The type defaults to that of the source but may differ, so a group's current list can be
    // copied as another group's final one.
    const std::int64_t type = StrictNumber(e, "TYP", source.type);
    if (!IsGroupList(source.type) || !IsGroupList(type))
        throw EngineError(kMsgBadType);
    const std::int64_t target = StrictNumber(e, "ID_KLIENT1", 0);
    if (target <= 0 || !IsCategoryOf(ctx, target, "GRUPA"))
        throw EngineError(kMsgNoGroup);
    if (target == source.owner)
        throw EngineError("Grupa docelowa jest właścicielem kopiowanej listy");
    // Positions start at 1, so a last position of 0 means there are no rows.
    if (LastPosition(ctx, source.id) == 0)
        throw EngineError("Lista przedmiotów jest pusta, skopiowanie jest niemożliwe");
    const Session& s = ctx.session();
    // Comparing the curricula is skipped for an administrator, when rights control is off, or when
    // the operator holds the right to copy across them; then neither group needs to have a
    // curriculum.
    if (!IsAdministrator(s) && RightsControlOn(ctx) &&
        !OperatorHasRight(ctx, s.operatorId, kRightCopyAcrossCurricula))
    {
        const std::int64_t plan = GroupCurriculum(ctx, source.owner);
        // Each 0 is refused before the two are compared, since two groups without a curriculum
        // would otherwise count as having the same one.
        if (plan == 0)
            throw EngineError("Plan nauczania dla grupy nie jest określony");
        const std::int64_t other = GroupCurriculum(ctx, target);
        if (other == 0)
            throw EngineError("Plan nauczania dla grupy docelowej nie jest określony");
        if (other != plan)
            throw EngineError("Do grupy docelowej przypisany jest inny plan nauczania - skopiowanie listy "
                              "przedmiotów nie jest możliwe");
    }
    const std::int64_t period = StrictNumber(e, "ID_OKRES", source.period);
    // An existing list of the target is used when it is empty and refused when it has rows, so a
    // copy never mixes with subjects already there.
    std::int64_t copy = FindCurrent(ctx, target, type, period);
    if (copy != 0 && LastPosition(ctx, copy) != 0)
        throw EngineError("Grupa docelowa ma już listę przedmiotów dla tego okresu szkolnego");
    // The PARINT1 flag comes from the source only for a header made here; an empty list that was
    // reused keeps its own.
    if (copy == 0)
    {
        copy = InsertHeader(ctx, type, target, period);
        Query flag(ctx, "UPDATE PRZEDM_LISTA SET PARINT1 = (SELECT PARINT1 FROM PRZEDM_LISTA WHERE "
                        "ID_PRZEDM_LISTA = ?) WHERE ID_PRZEDM_LISTA = ?");
        flag.bind(1, source.id).bind(2, copy).exec();
    }
    // The last argument is false, so the rows keep the settings they have in the source.
    AppendRowsFrom(ctx, source.id, copy, false);
    return copy;
}

// PRZEDM_LISTA_IMPORT: the group's list of a type and period filled from a
// curriculum (made when the group has none); subjects already on it stay.
std::int64_t ImportList(Context& ctx, const Request& e)
{
    const std::int64_t group = StrictNumber(e, "ID_GRUPA", 0);
    if (group <= 0 || !IsCategoryOf(ctx, group, "GRUPA"))
        throw EngineError(kMsgNoGroup);
    const std::int64_t type = StrictNumber(e, "TYP", kSubjectListGroup);
    if (!IsGroupList(type))
        throw EngineError(kMsgBadType);
    const ListHeader plan = LoadHeader(ctx, StrictNumber(e, "ID_PRZEDM_LISTA_IMPORTOWANA", 0));
    if (plan.type != kSubjectListCurriculum && plan.type != kSubjectListTradeCurriculum)
        throw EngineError("Importowana lista nie jest planem nauczania");
    const std::int64_t period = StrictNumber(e, "ID_OKRES", 0);
    // In contrast to CopyList, a list that already has rows is accepted and topped up. Running the
    // same import twice adds nothing the second time, as AppendRowsFrom skips subjects already
    // present.
    std::int64_t list = FindCurrent(ctx, group, type, period);
    if (list == 0)
        list = InsertHeader(ctx, type, group, period);
    // The curriculum's rows are taken with TYP_ZAJEC and OCENA_PROMOCJA both set to 1, whatever
    // the curriculum holds in them.
    AppendRowsFrom(ctx, plan.id, list, true);
    return list;
}

// A lone PRZEDMIOT adds one subject to the list of the envelope;
// PRZEDMIOT_EDYTUJ changes the settings of one (ID_PRZEDMIOT_POPRZ, when
// given, names the subject the row held before).
void WriteOneRow(Context& ctx, const ListHeader& list, const Request& row, bool edit)
{
    const std::int64_t subject = RowSubject(row);
    RequireSubject(ctx, subject);
    if (!edit)
    {
        if (IsGroupList(list.type))
            RequireOperatorRight(ctx, kRightSubjectOutsideCurriculum);
        if (OnList(ctx, list.id, subject))
            throw EngineError(kMsgDuplicate);
        // The row goes behind the highest position and takes defaults for the settings it does not
        // give.
        InsertRow(ctx, list.id, subject, LastPosition(ctx, list.id) + 1, RowValues(row, list.type, true));
        return;
    }
    // With ID_PRZEDMIOT_POPRZ 12 and ID_PRZEDMIOT 15 the row of 12 becomes the row of 15 and keeps
    // its position; the settings are then written to 15. Without the former attribute the subject
    // stays the same.
    std::int64_t held = row.has("ID_PRZEDMIOT_POPRZ") ? StrictNumber(row, "ID_PRZEDMIOT_POPRZ", 0) : subject;
    if (!OnList(ctx, list.id, held))
        throw EngineError(kMsgNotOnList);
    // Replacing the subject brings a new one onto the list, so it meets the same right and
    // duplicate check as an addition. Changing settings alone needs neither.
    if (held != subject)
    {
        if (IsGroupList(list.type))
            RequireOperatorRight(ctx, kRightSubjectOutsideCurriculum);
        if (OnList(ctx, list.id, subject))
            throw EngineError(kMsgDuplicate);
        Query q(
            ctx,
            "UPDATE PRZEDM_LISTA_POZ SET ID_PRZEDMIOT = ? WHERE ID_PRZEDM_LISTA = ? AND ID_PRZEDMIOT = ?");
        q.bind(1, subject).bind(2, list.id).bind(3, held).exec();
    }
    // Taken without defaults, so settings the element does not name keep their stored values.
    const auto values = RowValues(row, list.type, false);
    if (values.empty())
        return;
    std::string set;
    for (const auto& [name, value] : values)
        set += (set.empty() ? "" : ", ") + name + " = ?";
    Query q(ctx, "UPDATE PRZEDM_LISTA_POZ SET " + set + " WHERE ID_PRZEDM_LISTA = ? AND ID_PRZEDMIOT = ?");
    int i = 1;
    for (const auto& [name, value] : values)
        q.bind(i++, value);
    // After the loop `i` is the next free placeholder: with two settings they take 1 and 2, the
    // list 3 and the subject 4. The row is addressed by the new subject, as any replacement has
    // already been written.
    q.bind(i, list.id);
    q.bind(i + 1, subject).exec();
}

void RemoveRow(Context& ctx, const ListHeader& list, const Request& row)
{
    // Only ID_PRZEDMIOT is read here, not the short ID that RowSubject accepts. A blank line can
    // be removed too, by its negative id.
    const std::int64_t subject = StrictNumber(row, "ID_PRZEDMIOT", 0);
    if (!OnList(ctx, list.id, subject))
        throw EngineError(kMsgNotOnList);
    Query q(ctx, "DELETE FROM PRZEDM_LISTA_POZ WHERE ID_PRZEDM_LISTA = ? AND ID_PRZEDMIOT = ?");
    q.bind(1, list.id).bind(2, subject).exec();
    // Closes the gap, so that positions run from 1 without holes again.
    Renumber(ctx, list.id);
}

// ZMIEN_KOLEJNOSC: two subjects of the list trade places.
void SwapRows(Context& ctx, const ListHeader& list, const Request& e)
{
    const std::int64_t a = StrictNumber(e, "ID_PRZEDMIOT1", 0), b = StrictNumber(e, "ID_PRZEDMIOT2", 0);
    if (!OnList(ctx, list.id, a) || !OnList(ctx, list.id, b))
        throw EngineError(kMsgNotOnList);
    // Gives each row a position of its own first. Two rows that both stood at 0 would swap 0 for 0
    // and nothing would move; after renumbering they hold 1 and 2 and really change places.
    Renumber(ctx, list.id);
    Query pos(ctx, "SELECT KOLEJNOSC FROM PRZEDM_LISTA_POZ WHERE ID_PRZEDM_LISTA = ? AND ID_PRZEDMIOT = ?");
    pos.bind(1, list.id).bind(2, a);
    pos.step();
    // Kept in a variable because the statement is reset and used again for the second subject.
    const std::int64_t pa = pos.integer(0);
    pos.statement().reset();
    pos.bind(1, list.id).bind(2, b);
    pos.step();
    const std::int64_t pb = pos.integer(0);
    Query set(ctx,
              "UPDATE PRZEDM_LISTA_POZ SET KOLEJNOSC = ? WHERE ID_PRZEDM_LISTA = ? AND ID_PRZEDMIOT = ?");
    set.bind(1, pb).bind(2, list.id).bind(3, a).exec();
    set.statement().reset();
    set.bind(1, pa).bind(2, list.id).bind(3, b).exec();
}

// Compares the counter an element names with the stored one of its list.
// An edit must name one, unless the list is written by its owner's save (a
// grade list's, a certificate template's), which names the owner's counter.
void CheckCounter(Context& ctx, const Request& e, bool edit, bool byOwner)
{
    // With no list id there is nothing to compare, as for a new list. An id that matches no list
    // passes as well; LoadHeader refuses it when the command is carried out.
    const std::int64_t id = e.attrInt("ID_PRZEDM_LISTA", 0);
    if (id <= 0)
        return;
    Query q(ctx, "SELECT ZMIANA_NR FROM PRZEDM_LISTA WHERE ID_PRZEDM_LISTA = ?");
    q.bind(1, id);
    if (!q.step())
        return;
    const std::string named = e.attr(kChangeCounter);
    if (named.empty())
    {
        if (edit && !byOwner)
            throw EngineError(kMsgNoChangeCounter);
        return;
    }
    // Compared as text, so the number must be sent back exactly as it was read: "07" does not
    // match a stored 7.
    if (named != std::to_string(q.integer(0)))
        throw EngineError(kMsgChangedByAnother);
}

// Before anything is written: the header edits and the envelope of single
// row changes against the lists' counters.
void CheckCounters(Context& ctx, const Request& zapis, bool byOwner)
{
    // Sorts the children the way WriteList will: rows after a header belong to that header's list,
    // other row changes to the list of the envelope. The two loops have to agree, or a change
    // could be made without its counter being asked for.
    bool header = false, rowChange = false;
    for (const Request& c : zapis.children())
    {
        const std::string name = CanonicalName(c.name());
        const bool isRow = name == "PRZEDMIOT" || name == "PRZEDMIOT_EDYTUJ";
        if (isRow || name == "PRZEDMIOT_USUN" || name == "ZMIEN_KOLEJNOSC")
        {
            // Removing or swapping always concerns the envelope; a PRZEDMIOT does so only with no
            // header open. `header` stays set after a removal, but by then `rowChange` is already
            // true and cannot go back.
            rowChange = rowChange || !(isRow && header);
            continue;
        }
        header = name == "PRZEDM_LISTA_NOWA" || name == "PRZEDM_LISTA_EDYTUJ";
        // Every list command has a counter compared if it names one; just the two edits are
        // obliged to name it.
        if (name.starts_with("PRZEDM_LISTA"))
            CheckCounter(ctx, c, name == "PRZEDM_LISTA_EDYTUJ" || name == "PRZEDM_LISTA_DANE_EDYTUJ",
                         byOwner);
    }
    // The envelope must name its counter only if single rows change. One that is named is compared
    // in any case.
    CheckCounter(ctx, zapis, rowChange, byOwner);
}

// The children of one ZAPIS element in order: a header with the rows after
// it, or single changes to the list the envelope names. Every list whose
// rows change has its counter moved on.
std::int64_t WriteList(Context& ctx, const Request& zapis, std::int64_t owner)
{
    // Runs over all children before the first write, so a stale counter stops the command with
    // nothing changed.
    CheckCounters(ctx, zapis, owner != 0);
    // A set, so a list touched by several children has its counter moved by one and not once per
    // child.
    std::set<std::int64_t> changed;
    std::int64_t group = 0, answered = 0;
    std::optional<ListHeader> header;
    std::vector<Request> rows;
    std::optional<ListHeader> envelope;
    // Loads the envelope's list at the first single change and keeps it. A command made up only of
    // headers therefore needs no ID_PRZEDM_LISTA on the envelope, and the right for the kind of
    // list is checked once.
    auto envelopeList = [&]() -> const ListHeader&
    {
        if (!envelope)
        {
            envelope = LoadHeader(ctx, StrictNumber(zapis, "ID_PRZEDM_LISTA", 0));
            if (IsTeacherList(envelope->type))
                throw EngineError(kMsgTeacherList);
            RequireKindRight(ctx, envelope->type);
        }
        return *envelope;
    };
    // Writes out the open header with the rows gathered so far. The rows are held back until then
    // because ReplaceRows needs the whole set at once.
    auto flush = [&]()
    {
        if (header)
        {
            ReplaceRows(ctx, *header, rows);
            changed.insert(header->id);
        }
        header.reset();
        rows.clear();
    };
    for (const Request& c : zapis.children())
    {
        ctx.checkStop();
        const std::string name = CanonicalName(c.name());
        const bool isRow = name == "PRZEDMIOT" || name == "PRZEDMIOT_EDYTUJ";
        if (isRow && header)
        {
            rows.push_back(c);
            continue;
        }
        // Any element that is not a row of the open header closes it. This keeps the writes in
        // document order: a copy that follows a header already sees its rows.
        flush();
        // Remembered for the headers that come after it in this command, where NewList takes it as
        // the owner of group lists.
        if (name == "GRUPA")
            group = StrictNumber(c, "ID_GRUPA", 0);
        else if (name == "PRZEDM_LISTA_NOWA")
        {
            header = NewList(ctx, c, group, owner);
            RequireKindRight(ctx, header->type);
            answered = header->id;
        }
        else if (name == "PRZEDM_LISTA_EDYTUJ")
        {
            header = EditList(ctx, c);
            RequireKindRight(ctx, header->type);
            answered = header->id;
        }
        else if (name == "PRZEDM_LISTA_DANE_EDYTUJ")
            answered = EditListData(ctx, c).id;
        else if (name == "PRZEDM_LISTA_USUN" || name == "PRZEDM_LISTA_SKASUJ")
            RemoveList(ctx, c, name == "PRZEDM_LISTA_SKASUJ");
        else if (name == "PRZEDM_LISTA_SKOPIUJ")
            changed.insert(CopyList(ctx, c));
        else if (name == "PRZEDM_LISTA_IMPORT")
            changed.insert(answered = ImportList(ctx, c));
        else if (isRow)
            WriteOneRow(ctx, envelopeList(), c, name == "PRZEDMIOT_EDYTUJ");
        else if (name == "PRZEDMIOT_USUN")
            RemoveRow(ctx, envelopeList(), c);
        else if (name == "ZMIEN_KOLEJNOSC")
            SwapRows(ctx, envelopeList(), c);
        else
            throw EngineError("Niedozwolony element listy przedmiotów: " + name);
        // Once a single change has used the envelope its list is recorded; repeating this for
        // later children has no effect on the set.
        if (envelope)
            changed.insert(envelope->id);
    }
    // The last header has no element after it to close it, so without this call its rows would be
    // lost.
    flush();
    // Counters move only after all the work, once per changed list, so the next writer has to read
    // the list again.
    Query moved(ctx, "UPDATE PRZEDM_LISTA SET ZMIANA_NR = ZMIANA_NR + 1 WHERE ID_PRZEDM_LISTA = ?");
    for (std::int64_t id : changed)
    {
        moved.statement().reset();
        moved.bind(1, id).exec();
    }
    return answered;
}

} // namespace SZK_LOCAL

// ---------------------------------------------------------------- reads

std::string RowColumns()
{
    // The name may be missing because blank lines have negative ids and no category; coalesce
    // turns that into empty text.
    std::string cols = "p.ID_PRZEDMIOT AS ID_PRZEDMIOT, coalesce(k.NAZWA, '') AS NAZWA";
    for (const Setting& s : kSettings)
        cols += std::string(", p.") + s.name + " AS " + s.name;
    // Name, text and position are given a second time under other names, so readers of either
    // shape find their fields.
    cols += ", p.OPIS AS OPIS, coalesce(k.NAZWA, '') AS PRZEDMIOT, p.OPIS AS PRZEDM_OPIS, "
            "p.KOLEJNOSC AS POZYCJA, l.ID_PRZEDM_LISTA AS ID_PRZEDM_LISTA, l.TYP AS TYP";
    return cols;
}

// Sets up the aliases p, l and k that RowColumns and RowOrderColumns rely on. The LEFT JOIN keeps
// rows without a category, which an inner join would drop.
constexpr const char* kRowsFrom =
    " FROM PRZEDM_LISTA_POZ p JOIN PRZEDM_LISTA l ON l.ID_PRZEDM_LISTA = "
    "p.ID_PRZEDM_LISTA LEFT JOIN KATEGORIA k ON k.ID_KATEGORIA = p.ID_PRZEDMIOT";

// The current list of an owner and type: of the period given, else of the
// latest period.
std::int64_t ListOfOwner(Context& ctx, const Request& req)
{
    std::string sql =
        "SELECT ID_PRZEDM_LISTA FROM PRZEDM_LISTA WHERE ID_KLIENT = ? AND TYP = ? AND STATUS = ?";
    if (req.has("ID_OKRES"))
        sql += " AND ID_OKRES = ?";
    // The last five digits of the period are compared first: 120115 comes ahead of 320110, because
    // 20115 is greater than 20110 although the whole number is smaller. The full value and then
    // the id settle ties.
    sql += " ORDER BY ID_OKRES % 100000 DESC, ID_OKRES DESC, ID_PRZEDM_LISTA DESC";
    Query q(ctx, sql);
    q.bind(1, req.attrInt("ID_KLIENT")).bind(2, req.attrInt("TYP")).bind(3, req.attrInt("STATUS", 1));
    // The fourth placeholder exists under the same condition as above; the two tests must stay
    // alike.
    if (req.has("ID_OKRES"))
        q.bind(4, req.attrInt("ID_OKRES"));
    return q.step() ? q.integer(0) : 0;
}

// The orders a reader may ask for by KOLEJNOSC.
ColumnSet RowOrderColumns()
{
    // The fixed list of names that may reach ORDER BY. POZYCJA and KOLEJNOSC both mean the stored
    // position.
    ColumnSet cols;
    cols.add("TYP_ZAJEC", "p.TYP_ZAJEC");
    cols.add("POZYCJA", "p.KOLEJNOSC");
    cols.add("KOLEJNOSC", "p.KOLEJNOSC");
    cols.add("ID_PRZEDMIOT", "p.ID_PRZEDMIOT");
    cols.add("LICZBA", "p.LICZBA");
    cols.add("NAZWA", "k.NAZWA", true);
    cols.addQualifier("p");
    cols.addQualifier("k");
    return cols;
}

} // namespace

// The ORDER BY list of a KOLEJNOSC text of the subject rows; EngineError for
// anything but the known columns.
std::string SubjectRowOrder(std::string_view text, std::string_view collation)
{
    return ParseOrder(text, RowOrderColumns(), collation);
}

namespace
{

// LISTA_PRZEDMIOTOW by ID_PRZEDM_LISTA or by owner and type [period,
// status], only one class type (TYP_ZAJEC other than 0) or the subjects of
// the vocational-exam analysis, in the stored order or by KOLEJNOSC.
Answer ListaPrzedmiotow(Context& ctx, const Request& req)
{
    // When the owner has no list the id is 0, so the query finds no rows and the answer is an
    // empty table, not an error.
    const std::int64_t list =
        req.has("ID_PRZEDM_LISTA") ? req.attrInt("ID_PRZEDM_LISTA") : ListOfOwner(ctx, req);
    std::string sql = "SELECT " + RowColumns() + kRowsFrom + " WHERE p.ID_PRZEDM_LISTA = ?";
    // Values are added in the order their conditions join the text, which is what matches them to
    // the placeholders.
    std::vector<Value> binds{Value(list)};
    if (req.attrInt("TYP_ZAJEC") != 0)
    {
        sql += " AND p.TYP_ZAJEC = ?";
        binds.emplace_back(req.attrInt("TYP_ZAJEC"));
    }
    if (req.attr("ANALIZA_EGZ_ZAWOD") == "1")
        sql += " AND p.ANALIZA_EGZ_ZAWOD = 1";
    sql += " ORDER BY ";
    const std::string order = req.attr("KOLEJNOSC");
    // The order asked for comes first and the stored position follows, so rows equal in the chosen
    // column still come out in list order.
    if (!order.empty())
        sql += SubjectRowOrder(order, ctx.db().textCollation()) + ", ";
    sql += "p.KOLEJNOSC, p.ID_PRZEDMIOT";
    Query q(ctx, sql);
    q.bindAll(binds);
    return TableFromQuery(q);
}

// PRZEDMIOT_DANE ID_PRZEDM_LISTA ID_PRZEDMIOT: one row with its list's
// change counter.
Answer PrzedmiotDane(Context& ctx, const Request& req)
{
    // ZMIANA_NR is sent along so that a later edit of the row can name it, as CheckCounter
    // demands.
    Query q(ctx, "SELECT " + RowColumns() + ", l.ZMIANA_NR AS ZMIANA_NR" + kRowsFrom +
                     " WHERE p.ID_PRZEDM_LISTA = ? AND p.ID_PRZEDMIOT = ?");
    q.bind(1, req.attrInt("ID_PRZEDM_LISTA")).bind(2, req.attrInt("ID_PRZEDMIOT"));
    return RecordFromQuery(q, "PRZEDMIOT");
}

// ID by ID_KLIENT and TYP [ID_OKRES] [STATUS, 1 by default].
Answer ListId(Context& ctx, const Request& req)
{
    // Answers 0 when the owner has no such list; the caller has to test for it.
    return Answer::Id(ListOfOwner(ctx, req));
}

constexpr const char* kHeaderColumns =
    "ID_PRZEDM_LISTA AS ID, ID_PRZEDM_LISTA, TYP, STATUS, OPIS, ID_KLIENT, ID_OKRES, PARINT1, NADRZEDNA, "
    "KLASA, ID_ZAWOD, ID_TYP_SZKOLY, ID_PODBUDOWA, KWALIFIKACJE1, KWALIFIKACJE2, DATA_WPISU, CZAS_WPISU, "
    "ZMIANA_NR";

// DANE ID_PRZEDM_LISTA: the header, its day in the operator's format.
Answer ListDane(Context& ctx, const Request& req)
{
    Query q(ctx, std::string("SELECT ") + kHeaderColumns + " FROM PRZEDM_LISTA WHERE ID_PRZEDM_LISTA = ?");
    q.bind(1, req.attrInt("ID_PRZEDM_LISTA"));
    if (!q.step())
        throw EngineError(kMsgNotFound);
    Fields f;
    for (int i = 0; i < q.columns(); ++i)
        f.emplace_back(CanonicalName(q.name(i)), q.text(i));
    // The day is converted only after all columns are read, so the record keeps the column order
    // of the query.
    for (auto& [name, value] : f)
        if (name == "DATA_WPISU")
            value = DayForOperator(ctx, value);
    return Answer::Record(f, "PRZEDM_LISTA");
}

// LISTA STATUS TYP [ID_KLIENT]: curricula by description, a group's lists
// by period.
Answer ListLista(Context& ctx, const Request& req)
{
    std::string sql =
        std::string("SELECT ") + kHeaderColumns + " FROM PRZEDM_LISTA WHERE TYP = ? AND STATUS = ?";
    // Without TYP the curricula are listed, and without STATUS only the current lists.
    std::vector<Value> binds{Value(req.attrInt("TYP", kSubjectListCurriculum)),
                             Value(req.attrInt("STATUS", 1))};
    if (req.has("ID_KLIENT"))
    {
        sql += " AND ID_KLIENT = ?";
        binds.emplace_back(req.attrInt("ID_KLIENT"));
    }
    // Description first, then period with its last five digits leading as in ListOfOwner, but
    // ascending.
    sql += " ORDER BY OPIS COLLATE PL, ID_OKRES % 100000, ID_OKRES, ID_PRZEDM_LISTA";
    Query q(ctx, sql);
    q.bindAll(binds);
    return TableWithOperatorDays(ctx, q, {"DATA_WPISU"});
}

// GRUPA ID_LISTA_PRZEDMIOTOW ID_KATEGORIA [TYP_LISTY, 3] [ID_OKRES]: the
// current list of the group, else of the nearest group above that has one.
Answer GroupListId(Context& ctx, const Request& req)
{
    std::int64_t group = req.attrInt("ID_KATEGORIA");
    const std::int64_t type = req.attrInt("TYP_LISTY", kSubjectListGroup);
    std::string sql =
        "SELECT ID_PRZEDM_LISTA FROM PRZEDM_LISTA WHERE ID_KLIENT = ? AND TYP = ? AND STATUS = 1";
    if (req.has("ID_OKRES"))
        sql += " AND ID_OKRES = ?";
    sql += " ORDER BY ID_OKRES % 100000 DESC, ID_OKRES DESC, ID_PRZEDM_LISTA DESC";
    Query list(ctx, sql);
    Query parent(ctx, "SELECT WYZEJ FROM KATEGORIA WHERE ID_KATEGORIA = ?");
    std::set<std::int64_t> seen;
    // Type and period stay the same at each level; only the group changes. If group 30 has no
    // fitting list and its parent 20 has one, the parent's id is the answer.
    for (int depth = 0; group > 0 && depth < kMaxDepth && seen.insert(group).second; ++depth)
    {
        list.statement().reset();
        list.bind(1, group).bind(2, type);
        if (req.has("ID_OKRES"))
            list.bind(3, req.attrInt("ID_OKRES"));
        if (list.step())
            return Answer::Id(list.integer(0));
        parent.statement().reset();
        parent.bind(1, group);
        // A group with no row of its own gives 0, which ends the walk.
        group = parent.step() ? parent.integer(0) : 0;
    }
    return Answer::Id(0);
}

// ---------------------------------------------------------------- writes

Answer Zapis(Context& ctx, const Request& req)
{
    // Owner 0 means the command stands on its own: edits must name the list's change counter, and
    // a grade list or template must be named otherwise.
    const std::int64_t id = SZK_LOCAL::WriteList(ctx, req, 0);
    // An id is answered for a new or edited header, an edit of its data or an import; the other
    // changes answer plain success.
    return id != 0 ? Answer::Id(id) : Answer::Ok();
}

// Subject lists are written by the curricula, the trade schools' lists, the
// school's matura subjects and a group's current and final lists of both
// branches. (The historical lists' deletion also needs one of these: a rule
// holds at most eight rights.)
constexpr AccessRule kSubjectListWrites =
    RightOf(kRightCurricula, kRightTradeCurricula, kRightTradeSubjectLists, kRightMaturaSubjects,
            kRightGroupSubjectListCurrent, kRightSubgroupsSubjectListCurrent, kRightGroupSubjectListFinal,
            kRightSubgroupsSubjectListFinal);

// The rule on ZAPIS is the outer gate, met by any one of the listed rights; the functions below
// WriteList then ask for the right that fits the kind of list and change.
const Handler kHandlers[] = {
    {"PRZEDM_LISTA", "ID", &ListId, kRead | AnyOperator()},
    {"PRZEDM_LISTA", "DANE", &ListDane, kRead | AnyOperator()},
    {"PRZEDM_LISTA", "LISTA", &ListLista, kRead | AnyOperator()},
    {"PRZEDM_LISTA", "LISTA_PRZEDMIOTOW", &ListaPrzedmiotow, kRead | AnyOperator()},
    {"PRZEDM_LISTA", "PRZEDMIOT_DANE", &PrzedmiotDane, kRead | AnyOperator()},
    {"PRZEDM_LISTA", "ZAPIS", &Zapis, kWrite | Counted(kSubjectListWrites, "PRZEDM_LISTA")},
    {"GRUPA", "ID_LISTA_PRZEDMIOTOW", &GroupListId, kRead | AnyOperator()},
};

const Registrar kRegistrar(kHandlers);

} // namespace

// Lets the save of an owner, such as a grade list or a template, write its list as part of its own
// command. A nonzero `owner` fills in a missing ID_KLIENT and frees edits from naming the list's
// counter. The access rule of ZAPIS is tied to its handler entry, so the caller's own command has
// to carry a fitting one.
std::int64_t WriteSubjectList(Context& ctx, const Request& zapis, std::int64_t owner)
{
    return SZK_LOCAL::WriteList(ctx, zapis, owner);
}

} // namespace szk::engine
