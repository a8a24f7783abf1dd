/*
 * Collects the named values a printout template is filled with, and fills it. RecordFor starts
 * from the common fields, adds those of the record that the template key selects, lays the
 * caller's own values over them and adds the subjects last, because the period they are taken for
 * may have been replaced by then. FillText turns such a record and a template's text into the
 * printout. FieldsOfKind describes the same fields to whoever writes a template, from tables kept
 * by hand, so a field added to a loader needs a row there too.
 */
#include "templates/TemplateData.h"

#include "core/HandlerSupport.h"
#include "core/JoinedText.h"
#include "grades/GradeShownText.h"
#include "school/WorkingSchoolYear.h"
#include "templates/ShippedTemplates.h"

#include <pugixml.hpp>

#include <map>
#include <span>

namespace szk::engine::tpl
{

namespace
{

namespace SZK_LOCAL
{

// A final "." switches the row from comparing the whole key to comparing its beginning;
// RecordKindOf reads it that way.
struct KeyKind
{
    std::string_view prefix; // a key, or a prefix ending in "."
    RecordKind kind;
};

// Keys by the record they are printed for; a key not listed fills from the
// common fields alone.
constexpr KeyKind kKeyKinds[] = {
    {"u.uczen", RecordKind::Person},       {"u.swiadectwa", RecordKind::Person},
    {"u.arkusz_ocen", RecordKind::Person}, {"u.mieszkaniec", RecordKind::Person},
    {"s.uczen", RecordKind::Person},       {"p.uczen.", RecordKind::Person},
    {"u.grupa", RecordKind::Group},        {"s.grupa", RecordKind::Group},
    {"u.nauczyciel", RecordKind::Teacher}, {"u.operator", RecordKind::Operator},
    {"u.pracodawca", RecordKind::Company},
};

// A client whose data is a company has no person: its data id is no
// person's id.
const std::string& PersonSelect()
{
    // Built once and shared. It ends in a space, so callers append their WHERE directly. The inner
    // join drops clients of the company kinds, which is how LoadPerson comes to report them as not
    // found; the left joins keep a person without a group or a sex parameter, with an empty text
    // or 0 instead.
    static const std::string select =
        "SELECT k.ID_KLIENT AS ID_KLIENT, k.TYP AS TYP, k.STATUS AS STATUS, k.ID_KATEGORIA AS ID_KATEGORIA, "
        "k.INDEKS1 AS INDEKS1, k.INDEKS3 AS INDEKS3, k.DATA1 AS DATA1, o.NAZWISKO AS NAZWISKO, "
        "o.IMIE AS IMIE, o.IMIE2 AS IMIE2, o.NAZWISKO_PANIENSKIE AS NAZWISKO_PANIENSKIE, o.PESEL AS PESEL, "
        "o.DATA_URODZENIA AS DATA_URODZENIA, o.MIEJSCE_URODZENIA AS MIEJSCE_URODZENIA, o.PLEC AS PLEC, "
        "o.A_KOD AS A_KOD, o.A_MIEJSCOWOSC AS A_MIEJSCOWOSC, o.A_ULICA AS A_ULICA, o.A_NR_DOMU AS A_NR_DOMU, "
        "o.A_NR_LOKALU AS A_NR_LOKALU, o.EMAIL AS EMAIL, o.TELEFON AS TELEFON, o.TEL_KOM AS TEL_KOM, "
        "o.IMIE_OJCA AS IMIE_OJCA, o.IMIE_MATKI AS IMIE_MATKI, o.NIP AS NIP, "
        "o.DOWOD_OSOBISTY AS DOWOD_OSOBISTY, coalesce(g.NAZWA, '') AS GRUPA, "
        "coalesce(g.PELNA_NAZWA, '') AS GRUPA_PELNA, coalesce(ps.ID_WLASNE, 0) AS PLEC_WLASNE "
        "FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE AND k.TYP NOT IN (" +
        KindSqlList(kCompanyDataKinds) +
        ") LEFT JOIN KATEGORIA g ON g.ID_KATEGORIA = k.ID_KATEGORIA "
        "LEFT JOIN PARAMETR ps ON ps.ID_PARAMETR = o.PLEC AND ps.GRUPA = 'PLEC' ";
    return select;
}

// Columns copied to the record as they are, under the same name. A name added here must also be an
// alias in PersonSelect().
constexpr const char* kPersonTexts[] = {
    "NAZWISKO",       "IMIE",
    "IMIE2",          "NAZWISKO_PANIENSKIE",
    "PESEL",          "MIEJSCE_URODZENIA",
    "A_KOD",          "A_ULICA",
    "A_NR_DOMU",      "A_NR_LOKALU",
    "EMAIL",          "TELEFON",
    "TEL_KOM",        "IMIE_OJCA",
    "IMIE_MATKI",     "NIP",
    "DOWOD_OSOBISTY", "GRUPA",
    "GRUPA_PELNA",    "A_MIEJSCOWOSC",
};

std::string Address(std::string_view street, std::string_view house, std::string_view flat,
                    std::string_view code, std::string_view city)
{
    // With all parts given: "Lipowa", "5", "3", "00-001", "Warszawa" make "Lipowa 5/3, 00-001
    // Warszawa". Where there is no street the town takes its place before the number, as in
    // "Zalesie 12, 05-500 Zalesie".
    std::string number = std::string(house) + (flat.empty() ? "" : "/" + std::string(flat));
    std::string line = JoinFilled({street.empty() ? city : street, number}, " ");
    return JoinFilled({line, JoinFilled({code, city}, " ")}, ", ");
}

// The columns of PersonSelect() by index, resolved once per query (a lookup
// by name on every row would cost more than the row).
struct PersonColumns
{
    explicit PersonColumns(Query& q)
    {
        for (std::size_t i = 0; i < std::size(kPersonTexts); ++i)
            texts[i] = q.column(kPersonTexts[i]);
        for (std::size_t i = 0; i < std::size(kOther); ++i)
            other[i] = q.column(kOther[i]);
    }
    // Same order as the enum below: other[kAlbum] is the column of kOther[kAlbum], INDEKS1. Insert
    // or move entries in both together, or fields silently take each other's values.
    static constexpr const char* kOther[] = {"ID_KLIENT",   "DATA_URODZENIA", "DATA1",  "INDEKS1",
                                             "INDEKS3",     "PLEC_WLASNE",    "STATUS", "TYP",
                                             "ID_KATEGORIA"};
    enum
    {
        kId,
        kBirth,
        kAdmission,
        kAlbum,
        kBook,
        kSex,
        kStatus,
        kKind,
        kGroup,
    };
    int texts[std::size(kPersonTexts)] = {};
    int other[std::size(kOther)] = {};
};

// Turns rows of a PersonSelect() query into records. The column positions belong to the query
// given to the constructor, so a new query needs a new reader; read() takes the row the query
// stands on and does not step.
class PersonReader
{
public:
    PersonReader(Context& ctx, Query& q) : ctx_(ctx), dayFirst_(OperatorWritesDayFirst(ctx)), cols_(q) {}

    Record read(Query& q)
    {
        Record r;
        const int* o = cols_.other;
        // Plain columns go in first, because the joined names and the address below are built from
        // the record itself.
        r.set("ID_KLIENT", std::to_string(q.integer(o[PersonColumns::kId])));
        for (std::size_t i = 0; i < std::size(kPersonTexts); ++i)
            r.set(kPersonTexts[i], q.text(cols_.texts[i]));
        // Some fields are renamed on the way: DATA1 becomes DATA_PRZYJECIA, INDEKS1 becomes
        // NR_ALBUMU and INDEKS3 becomes NR_KSIEGI.
        r.set("DATA_URODZENIA", DayText(q.textView(o[PersonColumns::kBirth]), dayFirst_));
        r.set("DATA_PRZYJECIA", DayText(q.textView(o[PersonColumns::kAdmission]), dayFirst_));
        r.set("NR_ALBUMU", q.text(o[PersonColumns::kAlbum]));
        r.set("NR_KSIEGI", q.text(o[PersonColumns::kBook]));
        // OSOBA.PLEC names a PLEC parameter: own id 1 "Kobieta", 2 "Mężczyzna".
        const std::int64_t sex = q.integer(o[PersonColumns::kSex]);
        // Any other own id, and the 0 of a person without the parameter, gives an empty text.
        r.set("PLEC", sex == 1 ? "K" : sex == 2 ? "M" : "");
        const std::int64_t status = q.integer(o[PersonColumns::kStatus]);
        r.set("STATUS", std::to_string(status));
        r.set("STATUS_NAZWA", LearnerStatusName(status));
        const std::int64_t kind = q.integer(o[PersonColumns::kKind]);
        r.set("TYP", std::to_string(kind));
        r.set("TYP_NAZWA", ClientKindName(kind));
        const std::int64_t group = q.integer(o[PersonColumns::kGroup]);
        r.set("ID_KATEGORIA", std::to_string(group));
        r.set("GRUPA_SCIEZKA", path(group));
        // Both pointers are used without a test because the loop over kPersonTexts has set these
        // fields. They are read again after a set, which relies on the record keeping its values
        // in place when a field is added.
        const std::string* name = r.get("IMIE");
        const std::string* surname = r.get("NAZWISKO");
        r.set("IMIE_NAZWISKO", JoinFilled({*name, *surname}, " "));
        r.set("NAZWISKO_IMIE", JoinFilled({*surname, *name}, " "));
        // These get calls also depend on the names staying in kPersonTexts; removing one there
        // would leave a null pointer here.
        r.set("ADRES", Address(*r.get("A_ULICA"), *r.get("A_NR_DOMU"), *r.get("A_NR_LOKALU"), *r.get("A_KOD"),
                               *r.get("A_MIEJSCOWOSC")));
        return r;
    }

private:
    Context& ctx_;
    bool dayFirst_;
    PersonColumns cols_;
    // Group paths already built, so pupils of one group share a single lookup. LoadPersons makes a
    // reader per chunk, and the paths start afresh with it.
    std::map<std::int64_t, std::string> paths_;

    const std::string& path(std::int64_t group)
    {
        auto it = paths_.find(group);
        // Group 0 means no group: its path is empty and is stored without asking CategoryPathText.
        // The returned reference stays valid because a map does not move its entries.
        if (it == paths_.end())
            it = paths_.emplace(group, group == 0 ? std::string() : CategoryPathText(ctx_, group)).first;
        return it->second;
    }
};

// Builds the period number from the starting year and a semester offset, and expects today as
// YYYY-MM-DD. With no year set, 2026-10-05 gives 102026, 2027-01-15 still gives 102026, and
// 2027-03-01 gives 202026.
std::string CurrentPeriod(Context& ctx, const std::string& today)
{
    std::int64_t year = TextToInt(GlobalParameter(ctx, "Rok_szkolny"));
    const int month = int(TextToInt(today.substr(5, 2)));
    // A parameter below 1900 is not taken as a year; the date decides, and before September the
    // school year is the one that began the year before. When the parameter does hold a year, the
    // date still picks the semester.
    if (year < 1900)
        year = TextToInt(today.substr(0, 4)) - (month < 9 ? 1 : 0);
    // September to January the autumn semester, then the spring one.
    const bool autumn = month >= 9 || month == 1;
    return std::to_string(year + (autumn ? 100000 : 200000));
}

// A certificate's grade: its description when it has one, else the grade as
// the grade grid shows it ("NK", not the stored 101); no grade stays empty.
std::string ShownGrade(const std::string& description, std::int64_t typeOfGrade, const std::string& stored)
{
    // The description is printed as it stands; the type of grade matters only for the stored
    // value.
    if (!description.empty())
        return description;
    return stored.empty() ? stored : GradeShownText(typeOfGrade, stored);
}
} // namespace SZK_LOCAL

} // namespace

RecordKind RecordKindOf(std::string_view key)
{
    // The first matching row wins. "p.uczen.zasw" is a Person by the prefix "p.uczen.", while
    // "u.uczen" has to match whole, so a longer key beginning with it gives None.
    for (const SZK_LOCAL::KeyKind& k : SZK_LOCAL::kKeyKinds)
        if (k.prefix.ends_with('.') ? key.starts_with(k.prefix) : key == k.prefix)
            return k.kind;
    return RecordKind::None;
}

FillOptions OptionsFor(Context& ctx)
{
    FillOptions o;
    o.dayFirst = OperatorWritesDayFirst(ctx);
    o.today = TodayText();
    return o;
}

// Fields that do not depend on the printed record. ROK_SZKOLNY follows the session's working year,
// while ID_OKRES is worked out from the global parameter and today's date.
void AddCommonFields(Context& ctx, Record& record)
{
    const std::string today = TodayText();
    record.set("DZIS", DayText(today, OperatorWritesDayFirst(ctx)));
    // The session's school year, as the windows take it after a year change.
    const std::string year = WorkingStartYear(ctx);
    record.set("ROK_SZKOLNY", year);
    // "2026" becomes "2026/2027"; the test for an empty year avoids a name made of a lone slash
    // and number.
    record.set("ROK_SZKOLNY_NAZWA",
               year.empty() ? std::string() : year + "/" + std::to_string(TextToInt(year) + 1));
    record.set("ID_OKRES", SZK_LOCAL::CurrentPeriod(ctx, today));
    record.set("OPERATOR", OperatorName(ctx, ctx.session().operatorId));
}

// On false the record is left as it was. The reader is made before the first step because it needs
// just the query's columns, not a row.
bool LoadPerson(Context& ctx, std::int64_t client, Record& record)
{
    Query q(ctx, SZK_LOCAL::PersonSelect() + "WHERE k.ID_KLIENT = ?");
    q.bind(1, client);
    SZK_LOCAL::PersonReader reader(ctx, q);
    if (!q.step())
        return false;
    record.merge(reader.read(q));
    return true;
}

// Gives the persons in the order of the ids asked for. Ids that give no person are dropped, so the
// result can be shorter than the list and must not be matched to it by position.
std::vector<Record> LoadPersons(Context& ctx, const std::vector<std::int64_t>& clients)
{
    // Rows of an IN query come in no promised order, so they are gathered by id first.
    std::map<std::int64_t, Record> found;
    constexpr std::size_t kChunk = 400;
    for (std::size_t at = 0; at < clients.size(); at += kChunk)
    {
        // Lets a long run be stopped between chunks.
        ctx.checkStop();
        const std::size_t n = std::min(kChunk, clients.size() - at);
        std::string marks;
        for (std::size_t i = 0; i < n; ++i)
            marks += i ? ", ?" : "?";
        Query q(ctx, SZK_LOCAL::PersonSelect() + "WHERE k.ID_KLIENT IN (" + marks + ")");
        for (std::size_t i = 0; i < n; ++i)
            q.bind(int(i + 1), clients[at + i]);
        SZK_LOCAL::PersonReader reader(ctx, q);
        while (q.step())
            found.emplace(q.integer("ID_KLIENT"), reader.read(q));
    }
    std::vector<Record> out;
    out.reserve(clients.size());
    // Copies instead of moving, since an id may be listed twice: {7, 3, 7} with no person 3 gives
    // two full records of 7.
    for (std::int64_t id : clients)
        if (auto it = found.find(id); it != found.end())
            out.push_back(it->second);
    return out;
}

bool LoadGroup(Context& ctx, std::int64_t group, Record& record)
{
    Query g(ctx, "SELECT NAZWA, PELNA_NAZWA, SYMBOL, OPIS FROM KATEGORIA WHERE ID_KATEGORIA = ?");
    g.bind(1, group);
    // Nothing has been set yet, so a missing group leaves the record unchanged.
    if (!g.step())
        return false;
    record.set("ID_KATEGORIA", std::to_string(group));
    record.set("NAZWA", g.text("NAZWA"));
    record.set("PELNA_NAZWA", g.text("PELNA_NAZWA"));
    record.set("SYMBOL", g.text("SYMBOL"));
    record.set("OPIS", g.text("OPIS"));
    record.set("SCIEZKA", CategoryPathText(ctx, group));
    // Takes active learners placed directly in this group; those of its subgroups are not
    // included. The id closes the sort, so people of the same name keep a fixed order between
    // printouts.
    Query q(ctx, SZK_LOCAL::PersonSelect() + "WHERE k.ID_KATEGORIA = ? AND k.TYP IN (" +
                     KindSqlList(kLearnerKinds) +
                     ") AND k.STATUS = " + std::to_string(Code(LearnerStatus::Active)) +
                     " ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, k.ID_KLIENT");
    q.bind(1, group);
    SZK_LOCAL::PersonReader reader(ctx, q);
    // The reference points into the record, so the loop sets no field on the record while adding
    // to the list.
    std::vector<Record>& pupils = record.list("UCZNIOWIE");
    while (q.step())
    {
        ctx.checkStop();
        pupils.push_back(reader.read(q));
    }
    // Counts the pupils listed, so the number agrees with the printed list.
    record.set("LICZBA_UCZNIOW", std::to_string(pupils.size()));
    return true;
}

bool LoadTeacher(Context& ctx, std::int64_t client, Record& record)
{
    // A teacher is a person first: the person's fields come from here, and without a person there
    // is no teacher.
    if (!LoadPerson(ctx, client, record))
        return false;
    Query q(ctx, "SELECT WYKSZTALCENIE, SPECJALNOSC, DATA_ZATRUDNIENIA FROM NAUCZYCIEL WHERE ID_KLIENT = ?");
    q.bind(1, client);
    // A missing NAUCZYCIEL row is no failure. The three fields are then set empty, so the record
    // has the same fields for every person printed this way.
    const bool any = q.step();
    record.set("WYKSZTALCENIE", any ? q.text("WYKSZTALCENIE") : "");
    record.set("SPECJALNOSC", any ? q.text("SPECJALNOSC") : "");
    record.set("DATA_ZATRUDNIENIA", any ? DayForOperator(ctx, q.text("DATA_ZATRUDNIENIA")) : "");
    return true;
}

bool LoadOperator(Context& ctx, std::int64_t operatorId, Record& record)
{
    Query q(ctx, "SELECT IMIE, NAZWISKO, USER_NAME, E_MAIL, TEL_KOM FROM OPERATOR WHERE ID_OPERATOR = ?");
    q.bind(1, operatorId);
    if (!q.step())
        return false;
    // Describes the operator being printed; the common field OPERATOR names the one logged in, and
    // the two can differ.
    record.set("ID_OPERATOR", std::to_string(operatorId));
    for (const char* f : {"IMIE", "NAZWISKO", "USER_NAME", "E_MAIL", "TEL_KOM"})
        record.set(f, q.text(f));
    record.set("IMIE_NAZWISKO", JoinFilled({q.textView("IMIE"), q.textView("NAZWISKO")}, " "));
    return true;
}

bool LoadCompany(Context& ctx, std::int64_t client, Record& record)
{
    // The counterpart of PersonSelect(): ID_DANE is an id in DANE_FIRMA for the company kinds
    // alone. Without the test of TYP, a person's data id could hit a company with the same number.
    Query q(
        ctx,
        "SELECT f.NAZWA1 AS NAZWA1, f.NAZWA2 AS NAZWA2, f.SKROT AS SKROT, f.NIP AS NIP, f.REGON AS REGON, "
        "f.A_KOD AS A_KOD, f.A_MIEJSCOWOSC AS A_MIEJSCOWOSC, f.A_ULICA AS A_ULICA, f.TELEFON AS TELEFON, "
        "f.E_MAIL AS E_MAIL, f.REPREZENTANT AS REPREZENTANT FROM KLIENT k "
        "JOIN DANE_FIRMA f ON f.ID_DANE_FIRMA = k.ID_DANE WHERE k.ID_KLIENT = ? AND k.TYP IN (" +
            KindSqlList(kCompanyDataKinds) + ")");
    q.bind(1, client);
    if (!q.step())
        return false;
    record.set("ID_KLIENT", std::to_string(client));
    for (const char* f : {"NAZWA1", "NAZWA2", "SKROT", "NIP", "REGON", "A_KOD", "A_MIEJSCOWOSC", "A_ULICA",
                          "TELEFON", "E_MAIL", "REPREZENTANT"})
        record.set(f, q.text(f));
    record.set("NAZWA", JoinFilled({q.textView("NAZWA1"), q.textView("NAZWA2")}, " "));
    // House and flat are passed empty because no such columns are read for a company.
    record.set("ADRES", SZK_LOCAL::Address(q.textView("A_ULICA"), "", "", q.textView("A_KOD"),
                                           q.textView("A_MIEJSCOWOSC")));
    return true;
}

// The same two keys are named in TemplateSubjectList, which finds the list for them; change both
// together.
bool HasSubjects(std::string_view templateKey)
{
    return templateKey == "u.swiadectwa" || templateKey == "u.arkusz_ocen";
}

// Finds the person's grade row first, then fills PRZEDMIOTY in one of two ways. Without a subject
// list the grades decide which subjects appear; with one, its positions decide and a missing grade
// stays empty.
void AddSubjects(Context& ctx, std::int64_t subjectList, std::int64_t client, std::int64_t period,
                 Record& record, std::int64_t gradeList)
{
    // The person's row of the grade list, else of the period, or his latest.
    std::int64_t row = 0;
    // A row missing from the given grade list leaves row at 0, and no other row is looked for.
    if (gradeList > 0)
    {
        Query q(ctx, "SELECT ID_OCENA_LISTA FROM SZK_OCENA_LISTA WHERE ID_KL_LISTA = ? AND ID_KLIENT = ?");
        q.bind(1, gradeList).bind(2, client);
        if (q.step())
            row = q.integer("ID_OCENA_LISTA");
    }
    // Two tries: the wanted period, then 0, which the query reads as any period. A person with no
    // row in the wanted period is therefore printed with grades of another one.
    for (std::int64_t p : {period, std::int64_t(0)})
    {
        // A given grade list is final, so the search by period is skipped.
        if (gradeList > 0)
            break;
        // The remainder by 100000 is the year, so years are compared before semesters. 102026
        // comes ahead of 202025, although its number is smaller; within 2026 the spring 202026
        // comes ahead of 102026.
        Query q(
            ctx,
            "SELECT ID_OCENA_LISTA FROM SZK_OCENA_LISTA WHERE ID_KLIENT = ?1 AND STATUS = 1 AND "
            "(?2 = 0 OR ID_OKRES = ?2) ORDER BY ID_OKRES % 100000 DESC, ID_OKRES DESC, ID_OCENA_LISTA DESC");
        q.bind(1, client).bind(2, p);
        if (q.step())
        {
            row = q.integer("ID_OCENA_LISTA");
            break;
        }
    }
    std::vector<Record>& subjects = record.list("PRZEDMIOTY");
    if (subjectList == 0)
    {
        // No subject list: the subjects graded on the person's row, in the
        // order they were entered.
        Query g(ctx, "SELECT o.ID_PRZEDMIOT AS ID_PRZEDMIOT, coalesce(s.NAZWA, '') AS NAZWA, "
                     "o.OCENA_OPIS AS OCENA_OPIS, o.OCENA AS OCENA, o.TYP_OCENY AS TYP_OCENY "
                     "FROM SZK_OCENA o LEFT JOIN KATEGORIA s ON s.ID_KATEGORIA = o.ID_PRZEDMIOT "
                     "WHERE o.ID_OCENA_LISTA = ?1 AND o.PRZEDM_TYP = 1 AND o.ID_PRZEDMIOT > 0 "
                     "AND o.ID_PRZEDMIOT < 100000 AND o.ID_OCENA = (SELECT min(x.ID_OCENA) FROM SZK_OCENA x "
                     "WHERE x.ID_OCENA_LISTA = ?1 AND x.ID_PRZEDMIOT = o.ID_PRZEDMIOT AND x.PRZEDM_TYP = 1) "
                     "ORDER BY o.ID_OCENA");
        // The subquery keeps one grade for each subject, the one with the lowest id, so a subject
        // graded twice appears once. Subjects whose KATEGORIA row is gone stay, with an empty
        // name.
        g.bind(1, row);
        while (g.step())
        {
            Record s;
            s.set("ID_PRZEDMIOT", std::to_string(g.integer("ID_PRZEDMIOT")));
            s.set("NAZWA", g.text("NAZWA"));
            // The grade row has no such data. Fixed values keep the same set of fields as the
            // branch with a list, so one template can serve both.
            s.set("OPIS", std::string());
            s.set("TYP_ZAJEC", "1");
            s.set("LICZBA", "0");
            s.set("OCENA",
                  SZK_LOCAL::ShownGrade(g.text("OCENA_OPIS"), g.integer("TYP_OCENY"), g.text("OCENA")));
            subjects.push_back(std::move(s));
        }
        return;
    }
    // The left join keeps positions that have no grade. Taking the lowest ID_OCENA stops a second
    // grade from repeating the position. Rows are ordered by kind of classes, then by their place
    // in the list.
    Query q(ctx, "SELECT p.ID_PRZEDMIOT AS ID_PRZEDMIOT, coalesce(s.NAZWA, '') AS NAZWA, p.OPIS AS OPIS, "
                 "p.TYP_ZAJEC AS TYP_ZAJEC, p.LICZBA AS LICZBA, "
                 "o.OCENA_OPIS AS OCENA_OPIS, o.OCENA AS OCENA, o.TYP_OCENY AS TYP_OCENY "
                 "FROM PRZEDM_LISTA_POZ p LEFT JOIN SZK_OCENA o ON o.ID_OCENA = (SELECT min(x.ID_OCENA) FROM "
                 "SZK_OCENA x "
                 "WHERE x.ID_OCENA_LISTA = ?2 AND x.ID_PRZEDMIOT = p.ID_PRZEDMIOT AND x.PRZEDM_TYP = 1) LEFT "
                 "JOIN KATEGORIA s ON s.ID_KATEGORIA = p.ID_PRZEDMIOT "
                 "WHERE p.ID_PRZEDM_LISTA = ?1 ORDER BY p.TYP_ZAJEC, p.KOLEJNOSC, p.ID_PRZEDMIOT");
    q.bind(1, subjectList).bind(2, row);
    while (q.step())
    {
        Record s;
        // A negative subject id marks a spacing row: the name is emptied, but the id, the
        // description and the other fields are still passed on.
        const bool blank = q.integer("ID_PRZEDMIOT") < 0;
        s.set("ID_PRZEDMIOT", std::to_string(q.integer("ID_PRZEDMIOT")));
        s.set("NAZWA", blank ? std::string() : q.text("NAZWA"));
        s.set("OPIS", q.text("OPIS"));
        s.set("TYP_ZAJEC", std::to_string(q.integer("TYP_ZAJEC")));
        s.set("LICZBA", std::to_string(q.integer("LICZBA")));
        s.set("OCENA", SZK_LOCAL::ShownGrade(q.text("OCENA_OPIS"), q.integer("TYP_OCENY"), q.text("OCENA")));
        subjects.push_back(std::move(s));
    }
}

// Adds the values sent with the request, replacing loaded fields of the same name.
void AddValues(const Request& values, Record& record)
{
    // No element with values means nothing to add, not an error.
    if (!values.valid())
        return;
    for (const Request& p : values.children("POLE"))
    {
        std::string name = p.attr("NAZWA");
        bool valid = !name.empty();
        // Letters, digits and "_" are allowed: "NR_2" passes, "A.B" does not. The cast is needed
        // because std::isalnum is undefined for negative char values, which bytes of UTF-8 letters
        // can be.
        for (char c : name)
            valid = valid && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
        // The first bad name ends the whole fill; the message shows at most 40 bytes of it.
        if (!valid)
            throw EngineError("Niepoprawna nazwa pola: " + name.substr(0, 40));
        record.set(name, p.attr("WARTOSC"));
    }
}

Record RecordFor(Context& ctx, std::string_view templateKey, std::int64_t element, const Request& values,
                 std::int64_t subjectList)
{
    Record r;
    AddCommonFields(ctx, r);
    bool found = true;
    // Element 0 or below means filling without a record: no loader runs, found stays true and just
    // the common and given values are present.
    if (element > 0)
        switch (RecordKindOf(templateKey))
        {
        case RecordKind::Person:
            found = LoadPerson(ctx, element, r);
            break;
        case RecordKind::Group:
            found = LoadGroup(ctx, element, r);
            break;
        case RecordKind::Teacher:
            found = LoadTeacher(ctx, element, r);
            break;
        case RecordKind::Operator:
            found = LoadOperator(ctx, element, r);
            break;
        case RecordKind::Company:
            found = LoadCompany(ctx, element, r);
            break;
        case RecordKind::None:
            break;
        }
    if (!found)
        throw EngineError(kMsgNotFound);
    // Set after the loaders and before the caller's values, so a caller can replace it but a
    // loader cannot.
    r.set("ID_ELEMENT", std::to_string(element));
    AddValues(values, r);
    // A list given explicitly adds subjects to a template of any kind; the two kinds of
    // HasSubjects get them even with list 0, from the grades. The element is used as the client's
    // id here.
    if ((subjectList != 0 || HasSubjects(templateKey)) && element > 0)
    {
        // Read after AddValues on purpose: a caller that sends ID_OKRES as 102025 gets the grades
        // of that period instead of the current one.
        const std::string* period = r.get("ID_OKRES");
        AddSubjects(ctx, subjectList, element, period != nullptr ? TextToInt(*period) : 0, r);
    }
    return r;
}

std::string FillText(Context& ctx, std::string_view text, int format, const Record& record,
                     std::string_view section)
{
    const Output out = OutputOfFormat(format);
    std::string filled = Fill(text, record, out, OptionsFor(ctx), section);
    // The parse is a check alone: the document is thrown away and the unwrapped text is returned.
    // The added root gives the parser the document element it demands, so an empty or text-only
    // fill is accepted too. Values that break the markup surface here as an error instead of in
    // the finished form.
    if (out == Output::Form)
    {
        pugi::xml_document doc;
        std::string wrapped = "<DATA>" + filled + "</DATA>";
        pugi::xml_parse_result ok =
            doc.load_buffer(wrapped.data(), wrapped.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!ok)
            throw EngineError(std::string("Wypełniony formularz nie jest poprawnym XML: ") +
                              ok.description());
    }
    return filled;
}

std::string FillSystemTemplate(Context& ctx, std::string_view key, const Record& record, int* format)
{
    const SystemTemplate t = SystemTemplateFor(ctx, key);
    // Pass null when the format is of no interest. It is set before the fill, from the template
    // that was found.
    if (format != nullptr)
        *format = t.format;
    return FillText(ctx, t.text, t.format, record);
}

namespace
{
namespace SZK_LOCAL
{
struct FieldText
{
    const char* name;
    const char* description;
};

// What AddCommonFields sets, with ID_ELEMENT, which RecordFor adds.
constexpr FieldText kCommonFields[] = {
    {"DZIS", "dzisiejsza data"},
    {"ROK_SZKOLNY", "bieżący rok szkolny (rok jego początku)"},
    {"ROK_SZKOLNY_NAZWA", "bieżący rok szkolny, np. 2026/2027"},
    {"ID_OKRES", "bieżący okres szkolny (rok + 100000 semestr I, + 200000 semestr II)"},
    {"OPERATOR", "zalogowany operator"},
    {"ID_ELEMENT", "identyfikator drukowanego rekordu"},
};

// Follows PersonReader::read. The same table describes a single person, a teacher and the pupils
// in a group's list, because all three are read there.
constexpr FieldText kPersonFields[] = {
    {"ID_KLIENT", "identyfikator osoby"},
    {"NAZWISKO", "nazwisko"},
    {"IMIE", "imię"},
    {"IMIE2", "drugie imię"},
    {"NAZWISKO_PANIENSKIE", "nazwisko panieńskie"},
    {"IMIE_NAZWISKO", "imię i nazwisko"},
    {"NAZWISKO_IMIE", "nazwisko i imię"},
    {"PESEL", "numer PESEL"},
    {"DATA_URODZENIA", "data urodzenia"},
    {"MIEJSCE_URODZENIA", "miejsce urodzenia"},
    {"PLEC", "płeć: M, K lub pusta"},
    {"A_ULICA", "ulica"},
    {"A_NR_DOMU", "numer domu"},
    {"A_NR_LOKALU", "numer lokalu"},
    {"A_KOD", "kod pocztowy"},
    {"A_MIEJSCOWOSC", "miejscowość"},
    {"ADRES", "adres w jednym wierszu"},
    {"EMAIL", "adres e-mail"},
    {"TELEFON", "telefon"},
    {"TEL_KOM", "telefon komórkowy"},
    {"IMIE_OJCA", "imię ojca"},
    {"IMIE_MATKI", "imię matki"},
    {"NIP", "NIP"},
    {"DOWOD_OSOBISTY", "dowód osobisty"},
    {"NR_ALBUMU", "numer albumu"},
    {"NR_KSIEGI", "numer w księdze uczniów"},
    {"DATA_PRZYJECIA", "data przyjęcia"},
    {"STATUS", "kod statusu"},
    {"STATUS_NAZWA", "status"},
    {"TYP", "kod rodzaju osoby"},
    {"TYP_NAZWA", "rodzaj osoby"},
    {"ID_KATEGORIA", "identyfikator grupy"},
    {"GRUPA", "nazwa grupy"},
    {"GRUPA_PELNA", "pełna nazwa grupy"},
    {"GRUPA_SCIEZKA", "ścieżka grupy"},
};

// The fields LoadTeacher adds to those of the person.
constexpr FieldText kTeacherFields[] = {
    {"WYKSZTALCENIE", "wykształcenie"},
    {"SPECJALNOSC", "specjalność"},
    {"DATA_ZATRUDNIENIA", "data zatrudnienia"},
};

// The group's own fields; its pupils are described separately by AddList.
constexpr FieldText kGroupFields[] = {
    {"ID_KATEGORIA", "identyfikator grupy"},
    {"NAZWA", "nazwa grupy"},
    {"PELNA_NAZWA", "pełna nazwa grupy"},
    {"SYMBOL", "symbol"},
    {"OPIS", "opis"},
    {"SCIEZKA", "ścieżka grupy"},
    {"LICZBA_UCZNIOW", "liczba uczniów"},
};

// Here the mail field is E_MAIL, as in LoadOperator and LoadCompany, but it is EMAIL for a person.
constexpr FieldText kOperatorFields[] = {
    {"ID_OPERATOR", "identyfikator operatora"},
    {"IMIE", "imię"},
    {"NAZWISKO", "nazwisko"},
    {"IMIE_NAZWISKO", "imię i nazwisko"},
    {"USER_NAME", "nazwa użytkownika"},
    {"E_MAIL", "adres e-mail"},
    {"TEL_KOM", "telefon komórkowy"},
};

constexpr FieldText kCompanyFields[] = {
    {"ID_KLIENT", "identyfikator pracodawcy"},
    {"NAZWA", "nazwa"},
    {"NAZWA1", "nazwa, pierwszy wiersz"},
    {"NAZWA2", "nazwa, drugi wiersz"},
    {"SKROT", "skrót"},
    {"NIP", "NIP"},
    {"REGON", "REGON"},
    {"A_ULICA", "ulica"},
    {"A_KOD", "kod pocztowy"},
    {"A_MIEJSCOWOSC", "miejscowość"},
    {"ADRES", "adres w jednym wierszu"},
    {"TELEFON", "telefon"},
    {"E_MAIL", "adres e-mail"},
    {"REPREZENTANT", "reprezentant"},
};

// The fields of one PRZEDMIOTY entry; both branches of AddSubjects set this same set.
constexpr FieldText kSubjectFields[] = {
    {"ID_PRZEDMIOT", "identyfikator przedmiotu"},
    {"NAZWA", "nazwa przedmiotu (pusta dla wiersza odstępu)"},
    {"OPIS", "opis pozycji listy"},
    {"TYP_ZAJEC", "rodzaj zajęć: 1 obowiązkowe, 2 uzupełniające"},
    {"LICZBA", "liczba godzin"},
    {"OCENA", "ocena osoby"},
};

// Unlike the tables above, the grade-sheet, certificate and voucher fields are set by none of the
// loaders here; their values have to come from the caller.
constexpr FieldText kGradeSheetFields[] = {
    {"STRONA", "numer strony arkusza"},
    {"POLOWA", "połowa strony: 1 górna, 2 dolna"},
    {"SEKCJA", "drukowana sekcja"},
};

constexpr FieldText kCertificateFields[] = {
    {"NUMER", "numer zaświadczenia"},
    {"UWAGI", "uwagi"},
};

constexpr FieldText kVoucherFields[] = {
    {"DOKUMENT", "rodzaj dokumentu"},
    {"NUMER", "numer dokumentu"},
    {"DATA", "data operacji"},
    {"KWOTA", "kwota"},
    {"KWOTA_SLOWNIE", "kwota słownie"},
    {"SLOWNIE", "kwota słownie"},
    {"OPIS", "tytuł operacji"},
    {"OSOBA", "wpłacający lub odbiorca"},
    {"WPLACAJACY", "wpłacający (KP)"},
    {"ODBIORCA", "odbiorca (KW)"},
    {"SZKOLA", "nazwa szkoły"},
    {"KASA", "kasa"},
    {"UWAGI", "uwagi"},
};

// With inside given, the name shows where a field belongs while the placeholder stays short: PESEL
// in UCZNIOWIE is listed as "UCZNIOWIE.PESEL" but written {{PESEL}}, as it is used within the
// list's block.
void AddFields(std::vector<FieldHelp>& out, std::span<const FieldText> fields, std::string_view inside = {})
{
    for (const FieldText& f : fields)
    {
        std::string name = inside.empty() ? std::string(f.name) : std::string(inside) + "." + f.name;
        out.push_back({std::move(name), f.description, std::string("{{") + f.name + "}}"});
    }
}

void AddList(std::vector<FieldHelp>& out, const char* list, const char* description,
             std::span<const FieldText> fields)
{
    // The list's own entry comes before its fields, and its sample is a whole block ready to
    // paste: {{#lista UCZNIOWIE}}{{LP}}. {{/lista}}.
    out.push_back({list, description, std::string("{{#lista ") + list + "}}{{LP}}. {{/lista}}"});
    AddFields(out, fields, list);
    // LP is added by hand because it is in no field table: the loaders do not set a position
    // number.
    out.push_back({std::string(list) + ".LP", "numer pozycji listy od 1", "{{LP}}"});
}
} // namespace SZK_LOCAL
} // namespace

// Mirrors the choices of RecordFor by key alone, without touching the database. A new RecordKind
// needs a case in both switches.
std::vector<FieldHelp> FieldsOfKind(std::string_view templateKey)
{
    std::vector<FieldHelp> out;
    SZK_LOCAL::AddFields(out, SZK_LOCAL::kCommonFields);
    switch (RecordKindOf(templateKey))
    {
    case RecordKind::Person:
        SZK_LOCAL::AddFields(out, SZK_LOCAL::kPersonFields);
        break;
    case RecordKind::Teacher:
        // Person fields first, then the teacher's, as LoadTeacher fills them.
        SZK_LOCAL::AddFields(out, SZK_LOCAL::kPersonFields);
        SZK_LOCAL::AddFields(out, SZK_LOCAL::kTeacherFields);
        break;
    case RecordKind::Group:
        SZK_LOCAL::AddFields(out, SZK_LOCAL::kGroupFields);
        SZK_LOCAL::AddList(out, "UCZNIOWIE", "lista uczniów grupy", SZK_LOCAL::kPersonFields);
        break;
    case RecordKind::Operator:
        SZK_LOCAL::AddFields(out, SZK_LOCAL::kOperatorFields);
        break;
    case RecordKind::Company:
        SZK_LOCAL::AddFields(out, SZK_LOCAL::kCompanyFields);
        break;
    case RecordKind::None:
        break;
    }
    // Follows the key only; subjects that RecordFor adds to another kind because of an explicit
    // list are not described.
    if (HasSubjects(templateKey))
        SZK_LOCAL::AddList(out, "PRZEDMIOTY", "lista przedmiotów z ocenami", SZK_LOCAL::kSubjectFields);
    if (templateKey == "u.arkusz_ocen")
        SZK_LOCAL::AddFields(out, SZK_LOCAL::kGradeSheetFields);
    // These keys already count as Person by the prefix "p.uczen.", so the fields are added to the
    // person's. The match is by beginning, so a longer key starting with "p.uczen.zasw" gets them
    // as well.
    if (templateKey.starts_with("p.uczen.zasw"))
        SZK_LOCAL::AddFields(out, SZK_LOCAL::kCertificateFields);
    if (templateKey.starts_with("p.uczen.potw_"))
        SZK_LOCAL::AddFields(out, SZK_LOCAL::kVoucherFields);
    return out;
}

} // namespace szk::engine::tpl
