// Printout templates written by their editor and by the bulk update:
//   WZORZEC ZAPIS holding WZORZEC_NOWY or WZORZEC_EDYTUJ ID_WZORZEC (the
//     record's attributes), the CDATA texts TEKST, POLA, WARUNEK and FILTR,
//     and the template's own lists: KTG_LISTA ZAPIS (groups, kind 2),
//     PRZEDM_LISTA ZAPIS (certificate subjects, kind 6), PARAM_LISTA ZAPIS
//     (school types, kind 9) and POMOC_TEKST (its help text) or
//     POMOC_TEKST_USUN; all in one transaction, answering the template's id;
//   WZORZEC ZAPIS holding WZORZEC_USUN ID_WZORZEC: the template withdrawn;
//   WZORZEC AKTUALIZUJ FORMAT holding TEKST?, POLA? and WZORZEC ID_WZORZEC*:
//     the same text or field definitions put into every template named.
// Every write needs the right of the template list (1245), and a template
// locked away from the operator (printout lock 20000 + id) is not touched.
#include "core/HandlerSupport.h"
#include "core/NumberColumns.h"
#include "core/RightNumbers.h"
#include "core/TextColumns.h"
#include "cutdata/TabularTemplate.h"
#include "grades/SubjectListWrite.h"
#include "templates/TextRecordWrite.h"

#include "templates/ShippedTemplates.h"
#include "templates/TemplateAccess.h"

#include <set>

namespace szk::engine
{

namespace
{

namespace SZK_LOCAL
{

// Stores, withdraws and bulk-updates printout templates. Zapis takes the first child of the
// request as the head, has WriteRecord check and store the record, then passes the later children
// to the writers of lists and help text, which need the id WriteRecord returned. Those writers
// also copy their result (joined ids, a list id or a text id) back into the WZORZEC row, so the
// row and the side tables must change together. Aktualizuj goes round the record logic and puts
// one text or field definition into a set of ids. Both open a Transaction before the first write
// and commit after the last, and a refusal throws before the commit.
constexpr std::int64_t kGroupListKind = 2;
constexpr std::int64_t kSchoolTypeListKind = 9;
// Counts distinct entries of one list, not elements sent: repeats are dropped before the limit is
// tested.
constexpr std::size_t kMaxListEntries = 10000;
constexpr std::size_t kMaxUpdated = 10000;
constexpr int kStatusCurrent = 1;
// Withdrawing changes STATUS alone and the row stays. StoredKind looks for kStatusCurrent, so a
// withdrawn template can no longer be edited, withdrawn again or named as ID_WZORZEC_SER.
constexpr int kStatusWithdrawn = 2;

constexpr const char* kMsgNoTemplate = "Nie znaleziono wzorca wydruku";
constexpr const char* kMsgBadKind = "Nie określony typ wydruku";
constexpr const char* kMsgBadFormat = "Niepoprawny format wzorca wydruku";
constexpr const char* kMsgNoHead = "Brak danych zapisywanego wzorca wydruku";
constexpr const char* kMsgForeignList = "Lista nie należy do wzorca wydruku";
constexpr const char* kMsgLocked = "Brak uprawnień do wzorca wydruku";

// The kind keys a template may be filed under (WZORZEC.NAZWA).
constexpr const char* kKindKeys[] = {
    "p.uczen.zasw",
    "p.uczen.zasw.zus",
    "p.uczen.zasw.wku",
    "p.uczen.potw_wplaty",
    "p.uczen.potw_wyplaty",
    "p.uczen.przegl.platn",
    "p.uczen.koperta.c6",
    "p.uczen.koperta.c65",
    "p.uczen.koperta.a4",
    "l.oper",
    "l.oper.okres",
    "l.oper.wpłata",
    "l.oper.wpłata.przelew",
    "l.oper.okres.wpłata",
    "l.oper.okres.wpłata.przelew",
    "l.oper.wypłata",
    "l.oper.okres.wypłata",
    "p.raport.zov_marketingowe",
    "rap.kasowy",
    "ekran.powitalny",
    "u.uczen",
    "u.grupa",
    "u.nauczyciel",
    "u.operator",
    "u.pracodawca",
    "u.raport",
    "u.kasa",
    "u.nauczanie",
    "u.swiadectwa",
    "u.arkusz_ocen",
    "u.mieszkaniec",
    "s.uczen",
    "s.grupa",
    "t.dane_maszynowe",
};

// Formats: 1 HTML, 4 form, 5 text, 6 a report's own layout.
constexpr std::int64_t kFormats[] = {1, 4, 5, 6};
// Format 6 is left out because the bulk update does not run the document checks a tabular report
// gets in RequireTabularDocuments.
constexpr std::int64_t kBulkFormats[] = {1, 4, 5};

// Numbers of the record an editor sets, with their columns.
constexpr const char* kNumberColumns[] = {
    "ID_KATEGORIA", "ID_OPERATOR", "HISTORIA", "KOPERTA",         "PARINT1", "ID_WZORZEC_SER", "ML",
    "MP",           "MG",          "MD",       "PAPID",           "PAPX",    "PAPY",           "PAPORIENT",
    "PAPPODAJ",     "ILOSCKOP",    "FONT",     "UST_UZYT_BLOKUJ", "ID_ZAWOD"};
// Attributes of the head element, checked against the column's size before they are stored. These
// names and those of the other column arrays are joined into SQL as they stand, so the arrays must
// hold nothing but literal column names.
constexpr const char* kTextColumns[] = {"NAZWA", "OPIS", "DRUKARKA"};
// Child elements of the save rather than attributes of the head; WriteRecord fetches them by name,
// wherever they stand among the children.
constexpr const char* kCdataColumns[] = {"TEKST", "POLA", "WARUNEK", "FILTR"};

// Compares whole keys byte for byte, so case and Polish letters must match the table and a mere
// prefix such as "p.uczen" is refused.
bool KnownKind(std::string_view key)
{
    for (const char* k : kKindKeys)
        if (key == k)
            return true;
    return false;
}

// The array's length is deduced, so the four-entry kFormats and the three-entry kBulkFormats can
// be passed without a separate count.
template <std::size_t N> bool OneOf(std::int64_t value, const std::int64_t (&set)[N])
{
    for (std::int64_t v : set)
        if (v == value)
            return true;
    return false;
}

// Reads an integer attribute. A missing and an empty attribute both give def, while text that does
// not parse throws with the attribute's name. So a caller that has tested has() can still get the
// default: ID_KATEGORIA="" is present, reads as 0 and is stored as 0.
std::int64_t Number(const Request& e, const char* name, std::int64_t def)
{
    if (!e.has(name) || e.attr(name).empty())
        return def;
    std::int64_t v = 0;
    if (!ParseStrictInteger(e.attr(name), v))
        throw EngineError(std::string("Niepoprawna wartość liczbowa: ") + name);
    return v;
}

// Refuses a template locked away from the operator while rights control
// is on.
void RequireUnlocked(Context& ctx, std::int64_t id)
{
    if (IsAdministrator(ctx.session()) || !RightsControlOn(ctx))
        return;
    if (TemplateLocked(ctx, ctx.session().operatorId, id))
        throw EngineError(kMsgLocked);
}

// A tabular report of the machine-data module is written with the right of
// its list too; every other kind only with the template editor's.
void RequireKindWrite(Context& ctx, std::string_view key)
{
    // An extra way in, not a replacement: if one of these conditions fails, control falls to the
    // template editor's right below, which is enough for a tabular report as well.
    if (key == kTabularKindKey && !IsAdministrator(ctx.session()) && RightsControlOn(ctx) &&
        OperatorHasRight(ctx, ctx.session().operatorId, kRightCutDataReports))
        return;
    RequireOperatorRight(ctx, kRightTemplateEditor);
}

// The stored, current template's kind key; refuses one that is missing.
std::string StoredKind(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT NAZWA FROM WZORZEC WHERE ID_WZORZEC = ? AND STATUS = ?");
    q.bind(1, id).bind(2, kStatusCurrent);
    // Ids of 0 or less, such as the 0 that Number gives for a missing attribute, are refused
    // before the query is stepped.
    if (id <= 0 || !q.step())
        throw EngineError(kMsgNoTemplate);
    return q.text(0);
}

// Has no exception for 0. WriteRecord skips the call when the group is 0, but WriteGroups calls it
// for each entry, so an entry without ID is looked up as category 0.
void RequireCategory(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ? AND PRZESTRZEN IN ('GRUPA', 'ZAKWATER')");
    q.bind(1, id);
    if (!q.step())
        throw EngineError("Nie znaleziono kierunku lub grupy");
}

void RequireOperator(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT 1 FROM OPERATOR WHERE ID_OPERATOR = ?");
    q.bind(1, id);
    if (!q.step())
        throw EngineError("Nie znaleziono operatora");
}

// A tabular report of the machine-data module is of format 6; its
// documents (as they will be stored) are checked.
void RequireTabularDocuments(Context& ctx, const Request& head, const Request& zapis, std::int64_t id,
                             const std::string& key)
{
    // Builds the state the row will have after the save: first the stored values, then whatever
    // the request sends over them. An edit that sends only FILTR is thus checked with the stored
    // TEKST and POLA, and a change of kind to a tabular report is checked against the stored
    // format unless FORMAT is sent too.
    std::int64_t format = Number(head, "FORMAT", 1);
    std::string text, fields, filter;
    if (id != 0)
    {
        Query q(ctx, "SELECT FORMAT, TEKST, POLA, FILTR FROM WZORZEC WHERE ID_WZORZEC = ?");
        q.bind(1, id);
        if (q.step())
        {
            // The format sent wins over the stored one; without either, as for a new template with
            // no FORMAT, the default 1 stands and is refused below for the tabular kind.
            if (!head.has("FORMAT"))
                format = q.integer("FORMAT");
            text = q.text("TEKST");
            fields = q.text("POLA");
            filter = q.text("FILTR");
        }
    }
    if (key != kTabularKindKey)
        return;
    if (format != kTabularFormat)
        throw EngineError(kMsgBadFormat);
    // valid() tells an absent element from an empty one: an empty TEKST replaces the stored text
    // in the check, just as it will in the row.
    if (Request r = zapis.child("TEKST"); r.valid())
        text = r.text();
    if (Request r = zapis.child("POLA"); r.valid())
        fields = r.text();
    if (Request r = zapis.child("FILTR"); r.valid())
        filter = r.text();
    // The parsed template is not kept; the call is made so that malformed documents are refused
    // before anything is written.
    ReadTabularTemplate(text, fields, filter);
}

// The record's columns the head element gives; a new template takes the
// table's defaults for the rest.
std::int64_t WriteRecord(Context& ctx, const Request& head, const Request& zapis, bool isNew)
{
    std::int64_t id = 0;
    // The kind the record will have after the save: the one sent, or for an edit without NAZWA the
    // stored one. It decides which right is needed and whether the tabular checks apply.
    std::string key = head.attr("NAZWA");
    if (!isNew)
    {
        id = Number(head, "ID_WZORZEC", 0);
        const std::string stored = StoredKind(ctx, id);
        // An edit needs the right for the stored kind here and, when NAZWA is sent, for the new
        // kind below. An operator holding only the tabular reports' right who edits a
        // "t.dane_maszynowe" template and sends NAZWA="u.uczen" passes this check and is refused
        // by the second.
        RequireKindWrite(ctx, stored);
        RequireUnlocked(ctx, id);
        if (!head.has("NAZWA"))
            key = stored;
    }
    if (isNew || head.has("NAZWA"))
    {
        if (!KnownKind(head.attr("NAZWA")))
            throw EngineError(kMsgBadKind);
        RequireKindWrite(ctx, key);
    }
    // A new template without FORMAT passes, as Number gives 1; the column is then left out of the
    // INSERT and the table's default applies.
    if (isNew || head.has("FORMAT"))
    {
        if (!OneOf(Number(head, "FORMAT", 1), kFormats))
            throw EngineError(kMsgBadFormat);
    }
    RequireTabularDocuments(ctx, head, zapis, id, key);
    // In the next three checks 0 means no group, every operator or no source template, so only
    // other values must name an existing row.
    if (const std::int64_t group = Number(head, "ID_KATEGORIA", 0); group != 0)
        RequireCategory(ctx, group);
    if (const std::int64_t op = Number(head, "ID_OPERATOR", 0); op != 0)
        RequireOperator(ctx, op);
    // Called for its refusal alone: the source must exist and be current, and the kind it returns
    // is not used.
    if (const std::int64_t source = Number(head, "ID_WZORZEC_SER", 0); source != 0)
        StoredKind(ctx, source);

    // Two parallel lists: columns[n] belongs to values[n]. Each step below must push to both or to
    // neither, since the SQL is built from the first and its parameters are bound from the second
    // in the same order.
    std::vector<std::string> columns;
    std::vector<Value> values;
    if (head.has("FORMAT"))
    {
        columns.push_back("FORMAT");
        values.emplace_back(Number(head, "FORMAT", 1));
    }
    for (const char* c : kNumberColumns)
        if (head.has(c))
        {
            columns.push_back(c);
            values.emplace_back(std::string_view(c) == "ILOSCKOP" ? CountValue("WZORZEC", c, head.attr(c), 0)
                                                                  : Number(head, c, 0));
        }
    for (const char* c : kTextColumns)
        if (head.has(c))
        {
            RequireTextFits("WZORZEC", c, head.attr(c));
            columns.push_back(c);
            values.emplace_back(head.attr(c));
        }
    // An element that is sent but empty is still written and so clears its column; leaving the
    // element out keeps the stored text.
    for (const char* c : kCdataColumns)
        if (Request text = zapis.child(c); text.valid())
        {
            columns.push_back(c);
            values.emplace_back(text.text());
        }

    if (isNew)
    {
        // STATUS is added by hand as the first column, so the collected values start at parameter
        // 2. With FORMAT and NAZWA sent the statement reads "INSERT INTO WZORZEC (STATUS, FORMAT,
        // NAZWA) VALUES (?, ?, ?)".
        std::string cols = "STATUS", marks = "?";
        for (const std::string& c : columns)
        {
            cols += ", " + c;
            marks += ", ?";
        }
        Query q(ctx, "INSERT INTO WZORZEC (" + cols + ") VALUES (" + marks + ")");
        q.bind(1, kStatusCurrent);
        int i = 2;
        for (const Value& v : values)
            q.bind(i++, v);
        q.exec();
        id = ctx.db().lastInsertId();
    }
    else if (!columns.empty())
    {
        // Reached only with at least one column. An edit that carries just the id and some lists
        // has none, and an UPDATE with an empty SET would not be valid SQL.
        std::string set;
        for (const std::string& c : columns)
            set += (set.empty() ? "" : ", ") + c + " = ?";
        Query q(ctx, "UPDATE WZORZEC SET " + set + " WHERE ID_WZORZEC = ?");
        int i = 1;
        for (const Value& v : values)
            q.bind(i++, v);
        // After the loop i stands one past the last column, which is the mark in the WHERE clause:
        // with two columns the id is parameter 3.
        q.bind(i, id).exec();
    }
    ctx.rememberId("ID_WZORZEC", id);
    return id;
}

// Finds the list of the given kind owned by the template, 0 when there is none and the lowest id
// when there are several. The table and owner names are joined into the SQL, so callers must pass
// literals, as with "KTG_LISTA" and "ID_ELEMENT"; the id and kind are bound.
std::int64_t OwnedList(Context& ctx, const char* table, const char* owner, std::int64_t id, std::int64_t kind)
{
    Query q(ctx, std::string("SELECT ID_") + table + " FROM " + table + " WHERE " + owner +
                     " = ? AND TYP = ? ORDER BY ID_" + table);
    q.bind(1, id).bind(2, kind);
    return q.step() ? q.integer(0) : 0;
}

// Gives the comma-separated form kept in the WZORZEC row: 5 and 12 become "5,12", and no ids an
// empty string.
std::string JoinIds(const std::vector<std::int64_t>& ids)
{
    std::string out;
    for (std::int64_t v : ids)
        out += (out.empty() ? "" : ",") + std::to_string(v);
    return out;
}

// A head naming a list must name the template's own; a new list of an
// owner that has one already takes that one, so a list is never doubled.
std::int64_t ListOfHead(Context& ctx, const Request& head, const char* table, const char* owner,
                        std::int64_t id, std::int64_t kind)
{
    const std::int64_t stored = OwnedList(ctx, table, owner, id, kind);
    const std::string name(head.name());
    if (name == std::string(table) + "_EDYTUJ")
    {
        // The test for 0 is needed beside the comparison: with no stored list and no id in the
        // head both sides would be 0 and count as equal.
        if (stored == 0 || Number(head, (std::string("ID_") + table).c_str(), 0) != stored)
            throw EngineError(kMsgForeignList);
        return stored;
    }
    if (name == std::string(table) + "_NOWA")
    {
        // TYP may be left out, as it defaults to the expected kind; only a different value is
        // refused.
        if (Number(head, "TYP", kind) != kind)
            throw EngineError("Niepoprawny typ listy");
        if (stored != 0)
            return stored;
        // PARAM_LISTA also gets STATUS 1 and an empty OPIS, written as constants. Both forms
        // therefore have the same two parameters, owner and kind, and share one bind.
        Query add(ctx, std::string("INSERT INTO ") + table + " (" + owner + ", TYP" +
                           (std::string_view(table) == "PARAM_LISTA" ? ", STATUS, OPIS) VALUES (?, ?, 1, '')"
                                                                     : ") VALUES (?, ?)"));
        add.bind(1, id).bind(2, kind).exec();
        return ctx.db().lastInsertId();
    }
    throw EngineError(kMsgForeignList);
}

// The groups a template is offered for, in the order sent.
void WriteGroups(Context& ctx, const Request& save, std::int64_t id)
{
    // The first child is the list's head and the rest are its entries, which is why the loop below
    // starts at 1.
    std::vector<Request> children = save.children();
    if (children.empty())
        throw EngineError(kMsgForeignList);
    const std::int64_t list =
        ListOfHead(ctx, children.front(), "KTG_LISTA", "ID_ELEMENT", id, kGroupListKind);
    // A save replaces the whole list. The old entries go first, so a head sent without entries
    // leaves the list empty and KATEGORIE an empty string.
    Query clear(ctx, "DELETE FROM KTG_LISTA_POZ WHERE ID_KTG_LISTA = ?");
    clear.bind(1, list).exec();
    std::vector<std::int64_t> ids;
    std::set<std::int64_t> seen;
    for (std::size_t i = 1; i < children.size(); ++i)
    {
        if (children[i].name() != "KATEGORIA")
            throw EngineError("Niepoprawny element listy grup");
        const std::int64_t group = Number(children[i], "ID", 0);
        RequireCategory(ctx, group);
        // A repeated group is skipped and keeps its first place: 7, 3, 7 stores two rows and gives
        // KATEGORIE "7,3".
        if (!seen.insert(group).second)
            continue;
        // Tested after the insert into seen, so the 10000th distinct group is still accepted and
        // the next one throws.
        if (seen.size() > kMaxListEntries)
            throw EngineError("Zbyt wiele pozycji listy");
        Query add(ctx, "INSERT INTO KTG_LISTA_POZ (ID_KTG_LISTA, ID_KATEGORIA) VALUES (?, ?)");
        add.bind(1, list).bind(2, group).exec();
        ids.push_back(group);
    }
    // KATEGORIE repeats the entries of KTG_LISTA_POZ in the template's own row; code that changes
    // one must change the other.
    Query mark(ctx, "UPDATE WZORZEC SET KATEGORIE = ? WHERE ID_WZORZEC = ?");
    mark.bind(1, JoinIds(ids)).bind(2, id).exec();
}

// The school types a template is offered for.
void WriteSchoolTypes(Context& ctx, const Request& save, std::int64_t id)
{
    // Works like WriteGroups, with the owner in ID_KLIENT and the joined ids in TYP_SZKOLY.
    std::vector<Request> children = save.children();
    if (children.empty())
        throw EngineError(kMsgForeignList);
    const std::int64_t list =
        ListOfHead(ctx, children.front(), "PARAM_LISTA", "ID_KLIENT", id, kSchoolTypeListKind);
    Query clear(ctx, "DELETE FROM PARAM_LISTA_POZ WHERE ID_PARAM_LISTA = ?");
    clear.bind(1, list).exec();
    // The change number rises on each save of the list, including the one that has just created it
    // and one that sends the same entries again.
    Query moved(ctx, "UPDATE PARAM_LISTA SET ZMIANA_NR = ZMIANA_NR + 1 WHERE ID_PARAM_LISTA = ?");
    moved.bind(1, list).exec();
    std::vector<std::int64_t> ids;
    std::set<std::int64_t> seen;
    for (std::size_t i = 1; i < children.size(); ++i)
    {
        if (children[i].name() != "PARAMETR")
            throw EngineError("Niepoprawny element listy typów szkół");
        const std::int64_t type = Number(children[i], "ID", 0);
        Query known(ctx, "SELECT 1 FROM PARAMETR WHERE ID_PARAMETR = ?");
        known.bind(1, type);
        if (!known.step())
            throw EngineError("Nie znaleziono parametru o podanym identyfikatorze");
        // Comes after the lookup, so a repeated entry is queried again but stored once.
        if (!seen.insert(type).second)
            continue;
        if (seen.size() > kMaxListEntries)
            throw EngineError("Zbyt wiele pozycji listy");
        Query add(ctx, "INSERT INTO PARAM_LISTA_POZ (ID_PARAM_LISTA, ID_PARAMETR, PAR_WARTOSC_TEKST, "
                       "PAR_WARTOSC_INT) VALUES (?, ?, '', 0)");
        add.bind(1, list).bind(2, type).exec();
        ids.push_back(type);
    }
    Query mark(ctx, "UPDATE WZORZEC SET TYP_SZKOLY = ? WHERE ID_WZORZEC = ?");
    mark.bind(1, JoinIds(ids)).bind(2, id).exec();
}

// The certificate subjects: a new list where the template has one already
// replaces that one, so the template keeps a single list.
void WriteSubjects(Context& ctx, const Request& save, std::int64_t id)
{
    ReleaseShippedSubjectList(ctx, id);
    for (const Request& c : save.children())
    {
        const std::string name(c.name());
        if (name == "PRZEDM_LISTA_EDYTUJ")
        {
            // The id comes from the client, so it must match this template and this kind of list
            // together; otherwise a save could rewrite the subjects of another owner.
            Query own(ctx,
                      "SELECT 1 FROM PRZEDM_LISTA WHERE ID_PRZEDM_LISTA = ? AND ID_KLIENT = ? AND TYP = ?");
            own.bind(1, Number(c, "ID_PRZEDM_LISTA", 0)).bind(2, id).bind(3, kSubjectListTemplate);
            if (!own.step())
                throw EngineError(kMsgForeignList);
        }
        else if (name == "PRZEDM_LISTA_NOWA")
        {
            // The default here is 0, not the expected kind, so unlike in ListOfHead a new subject
            // list must state its TYP.
            if (Number(c, "TYP", 0) != kSubjectListTemplate)
                throw EngineError("Niepoprawny typ listy");
            // ID_KLIENT may be left out, as for a new template whose id was made earlier in this
            // same save; if sent it must name this template.
            if (Number(c, "ID_KLIENT", id) != id)
                throw EngineError(kMsgForeignList);
            Query old(ctx, "SELECT ID_PRZEDM_LISTA FROM PRZEDM_LISTA WHERE ID_KLIENT = ? AND TYP = ?");
            old.bind(1, id).bind(2, kSubjectListTemplate);
            // The ids are read to the end before anything is deleted, so the query is not stepping
            // through a table whose rows are being removed.
            std::vector<std::int64_t> lists;
            while (old.step())
                lists.push_back(old.integer(0));
            // Entries are deleted before the list that holds them, so no entry is left pointing to
            // a missing list.
            for (std::int64_t list : lists)
                for (const char* sql : {"DELETE FROM PRZEDM_LISTA_POZ WHERE ID_PRZEDM_LISTA = ?",
                                        "DELETE FROM PRZEDM_LISTA WHERE ID_PRZEDM_LISTA = ?"})
                {
                    Query q(ctx, sql);
                    q.bind(1, list).exec();
                }
        }
        else if (name != "PRZEDMIOT")
            throw EngineError("Niedozwolony element listy przedmiotów wzorca: " + name);
    }
    // Runs after the loop, once each child has been checked and the old lists are gone, so the new
    // list does not end up beside an old one. It reads the same save element and returns the
    // list's id for the template's row.
    const std::int64_t list = WriteSubjectList(ctx, save, id);
    Query mark(ctx, "UPDATE WZORZEC SET ID_PRZEDM_LISTA = ? WHERE ID_WZORZEC = ?");
    mark.bind(1, list).bind(2, id).exec();
}

// The template's current help text, 0 when none.
std::int64_t StoredHelp(Context& ctx, std::int64_t id)
{
    // Only active texts count; if there were several, the lowest id would be taken.
    Query q(ctx, "SELECT ID_TEKST FROM SZK_TEKST WHERE ID_ELEMENT = ? AND TYP = ? AND STATUS = ? "
                 "ORDER BY ID_TEKST");
    q.bind(1, id).bind(2, kTextTemplateHelp).bind(3, kTextActive);
    return q.step() ? q.integer(0) : 0;
}

// POMOC_TEKST holding one TEKST ZAPIS of kind 7, written for this template;
// a template keeps a single help text, so a new one where the template has
// one already (written by another workstation since) is refused.
void WriteHelp(Context& ctx, const Request& help, std::int64_t id)
{
    // Checks the nested save before it is passed on: exactly one child, which must create or edit
    // a text. An absent TYP is taken as the help kind, another value is refused.
    const Request save = help.child("TEKST");
    if (!save.valid() || save.action() != "ZAPIS" || save.children().size() != 1)
        throw EngineError("Niepoprawny tekst pomocy wzorca wydruku");
    const Request head = save.firstChild();
    if (head.name() != "TEKST_NOWY" && head.name() != "TEKST_EDYTUJ")
        throw EngineError("Niepoprawny tekst pomocy wzorca wydruku");
    if (Number(head, "TYP", kTextTemplateHelp) != kTextTemplateHelp)
        throw EngineError("Niepoprawny rodzaj tekstu pomocy");
    WriteTextRecord(ctx, save, id);
    Query mark(ctx, "UPDATE WZORZEC SET ID_TEKST = ? WHERE ID_WZORZEC = ?");
    // The id is looked up again after the write rather than taken from the request, so the row
    // points to the text that is active now, or holds 0 if there is none.
    mark.bind(1, StoredHelp(ctx, id)).bind(2, id).exec();
}

void RemoveHelp(Context& ctx, std::int64_t id)
{
    DeleteElementTexts(ctx, kTextTemplateHelp, id);
    // 0 is the same "no help text" value StoredHelp gives; without this step the row would still
    // name the removed text.
    Query mark(ctx, "UPDATE WZORZEC SET ID_TEKST = 0 WHERE ID_WZORZEC = ?");
    mark.bind(1, id).exec();
}

void Withdraw(Context& ctx, const Request& head)
{
    const std::int64_t id = Number(head, "ID_WZORZEC", 0);
    // The kind must be read first, as it decides which right is required; the same call refuses a
    // template that is missing or already withdrawn.
    RequireKindWrite(ctx, StoredKind(ctx, id));
    RequireUnlocked(ctx, id);
    Query q(ctx, "UPDATE WZORZEC SET STATUS = ? WHERE ID_WZORZEC = ?");
    q.bind(1, kStatusWithdrawn).bind(2, id).exec();
}

Answer Zapis(Context& ctx, const Request& req)
{
    std::vector<Request> children = req.children();
    if (children.empty())
        throw EngineError(kMsgNoHead);
    // A reference into children, like c in the loop below, so the vector must not be changed while
    // they are in use.
    const Request& head = children.front();
    const std::string headName(head.name());
    // Opened before the checks, so that ownership, rights and locks are read in the same
    // transaction as the writes that rely on them.
    Transaction tx(ctx);
    if (headName == "WZORZEC_USUN")
    {
        // A withdrawal must stand alone: further children would otherwise be dropped without a
        // word.
        if (children.size() != 1)
            throw EngineError(kMsgNoHead);
        Withdraw(ctx, head);
        tx.commit();
        return Answer::Ok();
    }
    if (headName != "WZORZEC_NOWY" && headName != "WZORZEC_EDYTUJ")
        throw EngineError(kMsgNoHead);
    // The record goes first because a new template has no id until its row is inserted, and the
    // writers below store that id as the owner of their lists.
    const std::int64_t id = WriteRecord(ctx, head, req, headName == "WZORZEC_NOWY");
    for (std::size_t i = 1; i < children.size(); ++i)
    {
        const Request& c = children[i];
        const std::string name(c.name());
        ctx.checkStop();
        // WriteRecord has already stored these four, so here they are only let through; without
        // this line they would reach the refusal at the end of the chain.
        if (name == "TEKST" || name == "POLA" || name == "WARUNEK" || name == "FILTR")
            continue;
        // Name and action must both match. A KTG_LISTA with another action falls through the chain
        // and is refused like an unknown element.
        if (name == "KTG_LISTA" && c.action() == "ZAPIS")
            WriteGroups(ctx, c, id);
        else if (name == "PARAM_LISTA" && c.action() == "ZAPIS")
            WriteSchoolTypes(ctx, c, id);
        else if (name == "PRZEDM_LISTA" && c.action() == "ZAPIS")
            WriteSubjects(ctx, c, id);
        else if (name == "POMOC_TEKST")
            WriteHelp(ctx, c, id);
        else if (name == "POMOC_TEKST_USUN")
            RemoveHelp(ctx, id);
        else
            throw EngineError("Niedozwolony element zapisu wzorca wydruku: " + name);
    }
    // Reached only when each child has been written; an exception from one of the writers leaves
    // before it, with the record's own change uncommitted too.
    tx.commit();
    return Answer::Id(id);
}

Answer Aktualizuj(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightTemplateEditor);
    const std::int64_t format = Number(req, "FORMAT", 0);
    // Number gives 0 for a missing FORMAT and 0 is not in the set, so the format must be sent even
    // when only POLA is updated.
    if (!OneOf(format, kBulkFormats))
        throw EngineError(kMsgBadFormat);
    const Request text = req.child("TEKST");
    const Request fields = req.child("POLA");
    if (!text.valid() && !fields.valid())
        throw EngineError("Nie podano tekstu ani pól wzorca wydruku");
    // Stricter than a single save, where an empty element clears the column: here one empty
    // element would blank the text of all the templates named.
    if (text.valid() && text.text().empty())
        throw EngineError("Tekst wzorca wydruku jest pusty");
    if (fields.valid() && fields.text().empty())
        throw EngineError("Definicja pól wzorca wydruku jest pusta");
    // ids keeps the order sent and seen drops repeats, so a template named twice is written and
    // counted once. A missing id becomes 0, passes here and is refused by StoredKind in the loop
    // below.
    std::vector<std::int64_t> ids;
    std::set<std::int64_t> seen;
    for (const Request& c : req.children("WZORZEC"))
    {
        const std::int64_t id = Number(c, "ID_WZORZEC", 0);
        if (seen.insert(id).second)
            ids.push_back(id);
        if (ids.size() > kMaxUpdated)
            throw EngineError("Zbyt wiele wzorców wydruku");
    }
    if (ids.empty())
        throw EngineError("Nie wybrano żadnego wzorca wydruku do aktualizacji");
    // The update is all or nothing: a template that is missing, withdrawn, tabular or locked stops
    // the whole batch before the commit, including those already handled.
    Transaction tx(ctx);
    for (std::int64_t id : ids)
    {
        if (StoredKind(ctx, id) == kTabularKindKey)
            throw EngineError(kMsgBadFormat);
        RequireUnlocked(ctx, id);
        if (text.valid())
        {
            // The format goes with the text, as it says how that text is to be read. An update of
            // POLA alone leaves each template's stored FORMAT as it is.
            Query q(ctx, "UPDATE WZORZEC SET TEKST = ?, FORMAT = ? WHERE ID_WZORZEC = ?");
            q.bind(1, text.text()).bind(2, format).bind(3, id).exec();
        }
        if (fields.valid())
        {
            Query q(ctx, "UPDATE WZORZEC SET POLA = ? WHERE ID_WZORZEC = ?");
            q.bind(1, fields.text()).bind(2, id).exec();
        }
    }
    tx.commit();
    return Answer::Info("Zaktualizowano wzorców wydruku: " + std::to_string(ids.size()));
}

} // namespace SZK_LOCAL

// The rights named here are the outer check. For ZAPIS it lets in holders of either right, so
// RequireKindWrite must still decide by the template's kind.
const Handler kHandlers[] = {
    // A tabular report of the machine-data module also with the right of
    // its list (RequireKindWrite).
    {"WZORZEC", "ZAPIS", &SZK_LOCAL::Zapis,
     kWrite | Counted(RightOf(kRightPrintTemplates, kRightCutDataReports), "WZORZEC")},
    {"WZORZEC", "AKTUALIZUJ", &SZK_LOCAL::Aktualizuj, kWrite | RightOf(kRightPrintTemplates)},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
