// Grade lists of a group: the persons' rows of a grade list with their
// certificate data (SZK_OCENA_LISTA), their grades (SZK_OCENA), and the
// compound save that writes the grade list (a register list of TYP 2-7), its
// own subject list (PRZEDM_LISTA of TYP 5 owned by the grade list), and every
// person's row with the grades that follow it, all in one transaction.
#include "GradeListCertificateColumns.h"
#include "core/HandlerSupport.h"
#include "core/NumberColumns.h"
#include "core/RightNumbers.h"
#include "core/TextColumns.h"
#include "grades/GradeRowColumns.h"
#include "grades/RegisterListWrite.h"
#include "grades/SubjectListWrite.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

namespace szk::engine
{

namespace
{

constexpr std::int64_t kFirstGradeListType = 2;
constexpr std::int64_t kLastGradeListType = 7;

constexpr const char* kMsgNoGradeList = "Nie znaleziono listy ocen";
constexpr const char* kMsgNoListInCommand = "Brak listy ocen w poleceniu zapisu";
constexpr const char* kMsgNoPersonRow = "Ocena nie należy do żadnej osoby listy";
constexpr const char* kMsgNotOnList = "Osoba nie należy do listy ocen";
constexpr const char* kMsgUnexcusedAboveTotal =
    "Liczba godzin opuszczonych nieusprawiedliwionych nie może być "
    "większa niż łączna ilość godzin opuszczonych";
constexpr const char* kMsgBadGradeListType = "Niepoprawny typ listy ocen";
constexpr const char* kMsgNoRegister = "Nie znaleziono listy dziennikowej grupy";
constexpr const char* kMsgNoGroup = "Nie znaleziono grupy";
constexpr const char* kMsgUnknownPerson = "Nie znaleziono osoby listy ocen";
constexpr const char* kMsgNotOnRegister = "Osoba nie należy do listy dziennikowej";
constexpr const char* kMsgForeignSubjectList = "Lista przedmiotów nie należy do tej listy ocen";
constexpr const char* kMsgUnknownElement = "Niedozwolony element polecenia zapisu listy ocen: ";

constexpr const auto& kCertificateColumns = wire::kGradeListCertificateColumns;

using RowColumn = GradeRowColumn;
constexpr const auto& kRowColumns = kGradeRowColumns;

namespace SZK_LOCAL
{
bool IsGradeListType(std::int64_t type)
{
    return type >= kFirstGradeListType && type <= kLastGradeListType;
}

// The TYP of a stored grade list; refuses any other register list.
std::int64_t RequireGradeList(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT TYP FROM SZK_KL_LISTA WHERE ID_KL_LISTA = ?");
    q.bind(1, id);
    if (!q.step() || !IsGradeListType(q.integer(0)))
        throw EngineError(kMsgNoGradeList);
    return q.integer(0);
}

void DeletePersonRows(Context& ctx, std::int64_t list)
{
    Query grades(ctx, "DELETE FROM SZK_OCENA WHERE ID_OCENA_LISTA IN "
                      "(SELECT ID_OCENA_LISTA FROM SZK_OCENA_LISTA WHERE ID_KL_LISTA = ?)");
    grades.bind(1, list).exec();
    Query rows(ctx, "DELETE FROM SZK_OCENA_LISTA WHERE ID_KL_LISTA = ?");
    rows.bind(1, list).exec();
}

// The grade list's own subject list (PRZEDM_LISTA ZAPIS with a new list,
// which the grade list comes to own, or one the grade list owns already,
// and its subjects).
void WriteOwnSubjectList(Context& ctx, const Request& save, std::int64_t gradeList)
{
    if (gradeList == 0)
        throw EngineError(kMsgNoListInCommand);
    for (const Request& c : save.children())
    {
        const std::string name = CanonicalName(c.name());
        if (name == "PRZEDM_LISTA_EDYTUJ")
        {
            Query own(ctx, "SELECT 1 FROM PRZEDM_LISTA WHERE ID_PRZEDM_LISTA = ? AND ID_KLIENT = ? AND "
                           "TYP IN (?, ?)");
            own.bind(1, c.attrInt("ID_PRZEDM_LISTA"))
                .bind(2, gradeList)
                .bind(3, kSubjectListGradeList)
                .bind(4, kSubjectListExam);
            if (!own.step())
                throw EngineError(kMsgForeignSubjectList);
        }
        else if (name == "PRZEDM_LISTA_NOWA")
        {
            const std::int64_t type = c.attrInt("TYP");
            if (type != kSubjectListGradeList && type != kSubjectListExam)
                throw EngineError(kMsgForeignSubjectList);
        }
        else if (name != "PRZEDMIOT")
            throw EngineError(kMsgUnknownElement + name);
    }
    if (WriteSubjectList(ctx, save, gradeList) == 0)
        throw EngineError(kMsgForeignSubjectList);
}

// The grade list's header and persons (KL_LISTA ZAPIS with KL_LISTA_NOWA or
// KL_LISTA_EDYTUJ of a grade list and the KLIENT lines); the list's id.
std::int64_t WriteGradeRegisterList(Context& ctx, const Request& save)
{
    std::int64_t parent = 0;
    for (const Request& c : save.children())
    {
        const std::string name = CanonicalName(c.name());
        if (name == "KL_LISTA_NOWA" || name == "KL_LISTA_EDYTUJ")
        {
            if (!IsGradeListType(c.attrInt("TYP")))
                throw EngineError(kMsgBadGradeListType);
            Query group(ctx, "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ? AND PRZESTRZEN = 'GRUPA'");
            group.bind(1, c.attrInt("ID_KATEGORIA"));
            if (!group.step())
                throw EngineError(kMsgNoGroup);
            parent = c.attrInt("NADRZEDNA");
            if (parent != 0)
            {
                Query q(ctx,
                        "SELECT 1 FROM SZK_KL_LISTA WHERE ID_KL_LISTA = ? AND TYP = ? AND ID_KATEGORIA = ?");
                q.bind(1, parent)
                    .bind(2, Code(RegisterListKind::ClassRegister))
                    .bind(3, c.attrInt("ID_KATEGORIA"));
                if (!q.step())
                    throw EngineError(kMsgNoRegister);
            }
        }
        else if (name == "KLIENT")
        {
            // A person of the grade list: a person of the register it is made from.
            const std::int64_t person = c.attrInt("ID_KLIENT");
            Query known(ctx, "SELECT 1 FROM KLIENT WHERE ID_KLIENT = ?");
            known.bind(1, person < 0 ? -person : person);
            if (person == 0 || !known.step())
                throw EngineError(kMsgUnknownPerson);
            if (parent != 0)
            {
                Query member(ctx, "SELECT 1 FROM SZK_KL_LISTA_OSOBA WHERE ID_KL_LISTA = ? AND ID_KLIENT = ?");
                member.bind(1, parent).bind(2, person);
                if (!member.step())
                    throw EngineError(kMsgNotOnRegister);
            }
        }
        else
            throw EngineError(kMsgUnknownElement + name);
    }
    const std::int64_t list = WriteRegisterList(ctx, save);
    if (list == 0)
        throw EngineError(kMsgNoListInCommand);
    RequireGradeList(ctx, list);
    return list;
}

// Deletes a grade list with its persons' rows, grades and own subject list.
void DeleteGradeList(Context& ctx, std::int64_t list)
{
    RequireGradeList(ctx, list);
    DeletePersonRows(ctx, list);
    Query subjects(ctx, "DELETE FROM PRZEDM_LISTA_POZ WHERE ID_PRZEDM_LISTA IN "
                        "(SELECT ID_PRZEDM_LISTA FROM PRZEDM_LISTA WHERE ID_KLIENT = ? AND TYP IN (?, ?))");
    subjects.bind(1, list).bind(2, kSubjectListGradeList).bind(3, kSubjectListExam).exec();
    Query own(ctx, "DELETE FROM PRZEDM_LISTA WHERE ID_KLIENT = ? AND TYP IN (?, ?)");
    own.bind(1, list).bind(2, kSubjectListGradeList).bind(3, kSubjectListExam).exec();
    Query persons(ctx, "DELETE FROM SZK_KL_LISTA_OSOBA WHERE ID_KL_LISTA = ?");
    persons.bind(1, list).exec();
    Query header(ctx, "DELETE FROM SZK_KL_LISTA WHERE ID_KL_LISTA = ?");
    header.bind(1, list).exec();
}

std::int64_t AddPersonRow(Context& ctx, const Request& row, std::int64_t list)
{
    const std::int64_t client = row.attrInt("ID_KLIENT");
    Query member(ctx, "SELECT 1 FROM SZK_KL_LISTA_OSOBA WHERE ID_KL_LISTA = ? AND ID_KLIENT = ?");
    member.bind(1, list).bind(2, client);
    if (!member.step())
        throw EngineError(kMsgNotOnList);
    // A second row of the same person replaces the first.
    Query old(ctx, "SELECT ID_OCENA_LISTA FROM SZK_OCENA_LISTA WHERE ID_KL_LISTA = ? AND ID_KLIENT = ?");
    old.bind(1, list).bind(2, client);
    if (old.step())
    {
        const std::int64_t id = old.integer(0);
        Query grades(ctx, "DELETE FROM SZK_OCENA WHERE ID_OCENA_LISTA = ?");
        grades.bind(1, id).exec();
        Query drop(ctx, "DELETE FROM SZK_OCENA_LISTA WHERE ID_OCENA_LISTA = ?");
        drop.bind(1, id).exec();
    }
    std::string sql =
        "INSERT INTO SZK_OCENA_LISTA (ID_KL_LISTA, ID_KLIENT, ID_OKRES, TYP, STATUS, FREKWENCJA";
    std::string marks = "?, ?, ?, ?, ?, ?";
    for (const char* col : kCertificateColumns)
    {
        sql += std::string(", ") + col;
        marks += ", ?";
    }
    sql += ") VALUES (" + marks + ")";
    // Numbers are kept in one form, with a decimal point ("90,00" was
    // written by older clients and is still read as it is).
    std::string attendance = row.attr("FREKWENCJA", "-1");
    std::replace(attendance.begin(), attendance.end(), ',', '.');
    Query add(ctx, sql);
    add.bind(1, list)
        .bind(2, client)
        .bind(3, row.attrInt("ID_OKRES"))
        .bind(4, row.attrInt("TYP", 1))
        .bind(5, row.attrInt("STATUS", 1))
        .bind(6, attendance);
    int index = 7;
    for (const char* col : kCertificateColumns)
    {
        // An exam's or a resolution's day is one that exists ("31-02-2026"
        // is none), in either date format.
        const std::string value = row.attr(col);
        const std::string_view name(col);
        if ((name.starts_with("EGZAMIN_DATA") || name == "UCHWALA_DATA") && !value.empty() &&
            !DayToIso(value))
            throw EngineError("Niepoprawna data w danych dodatkowych świadectwa: " + value);
        // Hours of absence are whole and never below zero (kept as typed).
        if (RefusesNegative("SZK_OCENA_LISTA", name))
            CountValue("SZK_OCENA_LISTA", name, value, 0);
        add.bind(index++, value);
    }
    // The unexcused hours are a part of all hours of absence (an empty text
    // counts as none).
    if (CountValue("SZK_OCENA_LISTA", "GODZ_OPUSZONE_NIEUSPRAW", row.attr("GODZ_OPUSZONE_NIEUSPRAW"), 0) >
        CountValue("SZK_OCENA_LISTA", "GODZ_OPUSZCZONE", row.attr("GODZ_OPUSZCZONE"), 0))
        throw EngineError(kMsgUnexcusedAboveTotal);
    add.exec();
    return ctx.db().lastInsertId();
}

void AddGrade(Context& ctx, const Request& grade, std::int64_t personRow)
{
    if (personRow == 0)
        throw EngineError(kMsgNoPersonRow);
    const std::string value = grade.attr("OCENA");
    const std::string description = grade.attr("OCENA_OPIS");
    // An empty cell is no grade.
    if (value.empty() && description.empty())
        return;
    RequireTextFits("SZK_OCENA", "OCENA", value);
    RequireTextFits("SZK_OCENA", "OCENA_OPIS", description);
    Query add(
        ctx, "INSERT INTO SZK_OCENA (ID_OCENA_LISTA, ID_PRZEDMIOT, PRZEDM_TYP, TYP_OCENY, OCENA, OCENA_OPIS) "
             "VALUES (?, ?, ?, ?, ?, ?)");
    add.bind(1, personRow)
        .bind(2, grade.attrInt("ID_PRZEDMIOT"))
        .bind(3, grade.attrInt("PRZEDM_TYP", 1))
        .bind(4, grade.attrInt("TYP_OCENY", 1))
        .bind(5, value)
        .bind(6, description)
        .exec();
}

std::string RowColumnsSql()
{
    std::string sql = "o.ID_KLIENT AS ID_KLIENT, o.FREKWENCJA AS FREKWENCJA";
    for (const RowColumn& c : kRowColumns)
    {
        if (c.nameOf)
            sql += std::string(", coalesce((SELECT k.NAZWA FROM KATEGORIA k WHERE CAST(k.ID_KATEGORIA AS "
                               "TEXT) = o.") +
                   c.nameOf + "), '') AS " + c.name;
        else
            sql += std::string(", o.") + c.name + " AS " + c.name;
    }
    return sql;
}
} // namespace SZK_LOCAL

// OCENA_LISTA OCENY ID_KL_LISTA | ID_OCENA_LISTA: the grades of a grade list
// (or of one person's row) in the order they were written; -1 gives the
// columns alone.
Answer Oceny(Context& ctx, const Request& req)
{
    const bool byPerson = req.has("ID_OCENA_LISTA") && !req.has("ID_KL_LISTA");
    Query q(ctx, std::string("SELECT o.ID_KLIENT AS ID_KLIENT, g.ID_PRZEDMIOT AS ID_PRZEDMIOT, "
                             "g.PRZEDM_TYP AS PRZEDM_TYP, g.TYP_OCENY AS TYP_OCENY, g.OCENA AS OCENA, "
                             "g.OCENA_OPIS AS OCENA_OPIS, g.ID_OCENA_LISTA AS ID_OCENA_LISTA "
                             "FROM SZK_OCENA g JOIN SZK_OCENA_LISTA o ON o.ID_OCENA_LISTA = g.ID_OCENA_LISTA "
                             "WHERE ") +
                     (byPerson ? "o.ID_OCENA_LISTA = ?" : "o.ID_KL_LISTA = ?") +
                     " ORDER BY o.ID_OCENA_LISTA, g.ID_OCENA");
    q.bind(1, byPerson ? req.attrInt("ID_OCENA_LISTA") : req.attrInt("ID_KL_LISTA"));
    return TableFromQuery(q);
}

// OCENA_LISTA LISTA_ROZW ID_KL_LISTA: one row per person of a grade list with
// the overall attendance and the certificate data, subject names included.
Answer ListaRozw(Context& ctx, const Request& req)
{
    Query q(ctx, "SELECT " + SZK_LOCAL::RowColumnsSql() +
                     " FROM SZK_OCENA_LISTA o WHERE o.ID_KL_LISTA = ? ORDER BY o.ID_OCENA_LISTA");
    q.bind(1, req.attrInt("ID_KL_LISTA"));
    return TableFromQuery(q);
}

// OCENA_LISTA DANE ID_OCENA_LISTA: one person's row of a grade list with its
// grade list, its subject list and the certificate data (ids only).
Answer Dane(Context& ctx, const Request& req)
{
    std::string sql =
        "SELECT o.ID_OCENA_LISTA AS ID_OCENA_LISTA, o.ID_KLIENT AS ID_KLIENT, o.ID_KL_LISTA AS "
        "ID_KL_LISTA, "
        "o.ID_OKRES AS ID_OKRES, o.TYP AS TYP, o.STATUS AS STATUS, o.FREKWENCJA AS FREKWENCJA, "
        "coalesce((SELECT min(p.ID_PRZEDM_LISTA) FROM PRZEDM_LISTA p WHERE p.ID_KLIENT = o.ID_KL_LISTA "
        "AND p.TYP = 5), 0) AS ID_PRZEDM_LISTA";
    for (const char* col : kCertificateColumns)
        sql += std::string(", o.") + col + " AS " + col;
    sql += " FROM SZK_OCENA_LISTA o WHERE o.ID_OCENA_LISTA = ?";
    Query q(ctx, sql);
    q.bind(1, req.attrInt("ID_OCENA_LISTA"));
    return RecordFromQuery(q, "OCENA_LISTA");
}

// OCENA_LISTA ZAPIS: the grade list (KL_LISTA ZAPIS), its own subject list
// (PRZEDM_LISTA ZAPIS), LISTA_OCEN_EDYTUJ (the named persons' rows are replaced),
// then per person OCENA_LISTA_NOWA followed by its OCENA elements; or
// LISTA_OCEN_SKASUJ, which deletes a grade list with everything of it.
// Answers the grade list's id.
Answer Zapis(Context& ctx, const Request& req)
{
    // Grade lists are written from the windows of either grade-list command.
    const Session& s = ctx.session();
    if (!IsAdministrator(s) && RightsControlOn(ctx) &&
        !OperatorHasRight(ctx, s.operatorId, kRightCurrentGradeLists) &&
        !OperatorHasRight(ctx, s.operatorId, kRightHistoricalGradeLists))
        throw EngineError(kMsgNoRight);
    std::int64_t list = 0;
    std::int64_t personRow = 0;
    for (const Request& c : req.children())
    {
        const std::string name = CanonicalName(c.name());
        if (name == "KL_LISTA")
        {
            list = SZK_LOCAL::WriteGradeRegisterList(ctx, c);
            personRow = 0;
        }
        else if (name == "PRZEDM_LISTA")
            SZK_LOCAL::WriteOwnSubjectList(ctx, c, list);
        else if (name == "LISTA_OCEN_EDYTUJ")
        {
            const std::int64_t id = c.attrInt("ID_KL_LISTA");
            if (list != 0 && id != list)
                throw EngineError(kMsgNoGradeList);
            SZK_LOCAL::RequireGradeList(ctx, id);
            list = id;
            // Each OCENA_LISTA_NOWA replaces its own person's row; the rows of
            // persons the command does not name (who left the list) stay.
            personRow = 0;
        }
        else if (name == "OCENA_LISTA_NOWA")
        {
            if (list == 0)
                throw EngineError(kMsgNoListInCommand);
            personRow = SZK_LOCAL::AddPersonRow(ctx, c, list);
        }
        else if (name == "OCENA")
            SZK_LOCAL::AddGrade(ctx, c, personRow);
        else if (name == "LISTA_OCEN_SKASUJ")
        {
            SZK_LOCAL::DeleteGradeList(ctx, c.attrInt("ID_KL_LISTA"));
            personRow = 0;
        }
        else
            throw EngineError(kMsgUnknownElement + name);
    }
    // Rows and grades are the list's too: a workstation holding the list as
    // read before this save is refused its own.
    if (list != 0)
    {
        Query moved(ctx, "UPDATE SZK_KL_LISTA SET ZMIANA_NR = ZMIANA_NR + 1 WHERE ID_KL_LISTA = ?");
        moved.bind(1, list).exec();
    }
    return list != 0 ? Answer::Id(list) : Answer::Ok();
}

// A grade list's grades are read by the grade-list windows, the results
// sheets, a pupil's learning results history and the non-promotion marks.
constexpr AccessRule kGradeReads =
    RightOf(kRightCurrentGradeLists, kRightHistoricalGradeLists, kRightGroupResultsSheet,
            kRightSubgroupsResultsSheet, kRightPupilLearningResultsHistory, kRightsNonPromotion[0],
            kRightsNonPromotion[1], kRightGroupPromotionOverview, kRightSubgroupsPromotionOverview);

const Handler kHandlers[] = {
    {"OCENA_LISTA", "OCENY", &Oceny, kRead | kGradeReads},
    {"OCENA_LISTA", "LISTA_ROZW", &ListaRozw, kRead | kGradeReads},
    {"OCENA_LISTA", "DANE", &Dane, kRead | kGradeReads},
    // A stored list's KL_LISTA_EDYTUJ and LISTA_OCEN_EDYTUJ name the counter
    // the window read it with.
    {"OCENA_LISTA", "ZAPIS", &Zapis,
     kWrite | Counted(RightOf(kRightCurrentGradeLists, kRightHistoricalGradeLists), "SZK_KL_LISTA")},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
