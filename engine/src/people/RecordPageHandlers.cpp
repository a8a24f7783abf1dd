// Record pages of the main window: a client's (person's or company's) page
// and its short panel, an operator's page and panel, and the page and panel
// of a group or an accommodation element with links to its persons.
// Every value from the database is HTML-escaped; the operator's password
// (in any form) is never read here.
#include "core/BookNumber.h"
#include "core/HandlerSupport.h"
#include "core/JoinedText.h"
#include "core/RightNumbers.h"
#include "leavers/MarketingInformation.h"
#include "people/ClientKindReads.h"
#include "school/GroupDataChecks.h"

namespace szk::engine
{

namespace
{

// The handlers throw these texts as EngineError when the lookup by id finds no row, so an unknown
// id ends in a message and not in an empty page.
constexpr const char* kMsgNoClient = "Nie znaleziono klienta o podanym identyfikatorze";
constexpr const char* kMsgNoOperator = "Nie znaleziono operatora o podanym identyfikatorze";
constexpr const char* kMsgNoCategory = "Nie znaleziono kategorii o podanym identyfikatorze";

// A two-column table of labels and values; rows with an empty value are left
// out.
class LabelTable
{
public:
    // For plain text: the value is escaped here and then handed to html(), which does the rest.
    void text(std::string_view label, std::string_view value) { html(label, HtmlEscape(value)); }
    // The value goes into the cell as it stands, so the caller must have escaped every part that
    // came from the database. Only the label is escaped here.
    void html(std::string_view label, std::string_view valueHtml)
    {
        // Dropping empty values here lets the handlers add each field without testing it first. A
        // caller that adds fixed text to a value, as the teacher's groups row does, therefore
        // always gets its row.
        if (valueHtml.empty())
            return;
        rows_ += "<tr><th align=\"left\" valign=\"top\">";
        rows_ += HtmlEscape(label);
        rows_ += "</th><td>";
        rows_ += valueHtml;
        rows_ += "</td></tr>\r\n";
    }
    // With no rows the result is an empty string and not an empty table, so the page then holds
    // only its heading.
    std::string str() const
    {
        return rows_.empty()
                   ? std::string()
                   : "<table border=\"0\" cellspacing=\"0\" cellpadding=\"3\">\r\n" + rows_ + "</table>";
    }

private:
    // Finished rows in the order of the calls, so the order of text() and html() calls in a
    // handler is the order on the page. The table tags are added only in str().
    std::string rows_;
};

// "ulica nr/lokal, kod miejscowość".
std::string AddressText(const std::string& street, const std::string& house, const std::string& flat,
                        const std::string& code, const std::string& city)
{
    // The slash is written only after a house number: house 5 with flat 3 gives "5/3", while flat
    // 3 alone gives "3".
    std::string number = house;
    if (!flat.empty())
        number += (number.empty() ? "" : "/") + flat;
    // The inner joins build the street part and the town part, the outer one sets the comma
    // between them. Street Polna, house 5, flat 3, code 00-001 and city Warszawa give "Polna 5/3,
    // 00-001 Warszawa".
    return JoinFilled({JoinFilled({street, number}, " "), JoinFilled({code, city}, " ")}, ", ");
}

// Link name of the record opener of a client kind.
const char* PersonLink(std::int64_t kind)
{
    // Only wards and residents have an opener of their own here. Every other kind falls through to
    // DANE_STUDENTA, so the result is never null and can go straight into Link().
    if (kind == Code(ClientKind::Ward))
        return "DANE_WYCHOWANKA";
    if (kind == Code(ClientKind::Resident))
        return "DANE_MIESZKANIEC";
    return "DANE_STUDENTA";
}

// Neither the name nor the text is escaped: callers pass a constant name and text that is already
// HTML. The name DANE_ANKIETY with id 7 gives the target "DANE_ANKIETY?ID=7".
std::string Link(std::string_view name, std::int64_t id, std::string_view textHtml)
{
    return "<a href=\"" + std::string(name) + "?ID=" + std::to_string(id) + "\">" + std::string(textHtml) +
           "</a>";
}

// ---------------------------------------------------------------- clients

struct Client
{
    // The field data holds ID_DANE, whose meaning depends on the kind: a key of DANE_FIRMA on the
    // company page, a key of OSOBA for a person. A category of 0 means none is set.
    std::int64_t id = 0, kind = 0, status = 0, category = 0, data = 0;
    std::string album, registerNo, admitted, remarks, statusReason, leftOn;
    // True only when an OSOBA row was joined. The handlers choose between the person's page and
    // CompanyPage by this flag, not by the kind.
    bool person = false;
    std::string surname, name, name2, maidenName, pesel, born, birthPlace;
    std::string street, house, flat, code, city, email, phone, mobile;
    // Set when the client has a NAUCZYCIEL row, whatever the kind says. It overrides the kind's
    // name in ClientKindText and adds the teacher's rows to the page.
    bool teacher = false;
    std::string education, speciality, employed;
    std::string space; // PRZESTRZEN of the category
};

// Reads everything both client pages need in one query. The result is nullopt only when the KLIENT
// row itself is missing; a missing person, teacher, category or status reason leaves the matching
// fields empty.
std::optional<Client> LoadClient(Context& ctx, std::int64_t id)
{
    // The kind test belongs in the OSOBA join: a company's ID_DANE points into another table, and
    // the same number could match an unrelated person. The teacher is joined through
    // min(ID_NAUCZYCIEL), so a client with several teacher rows still gives one row. All joins are
    // LEFT, so none of them can lose the client, and coalesce turns the NULLs of an unmatched join
    // into empty text.
    Query q(
        ctx,
        "SELECT k.ID_KLIENT AS ID_KLIENT, k.TYP AS TYP, k.STATUS AS STATUS, k.ID_KATEGORIA AS ID_KATEGORIA, "
        "k.ID_DANE AS ID_DANE, k.INDEKS1 AS INDEKS1, k.INDEKS3 AS INDEKS3, k.DATA1 AS DATA1, k.OPIS AS OPIS, "
        "k.DATA2 AS DATA2, coalesce(r.WARTOSC_TEKST, '') AS POWOD, o.ID_OSOBA IS NOT NULL AS JEST_OSOBA, "
        "coalesce(o.NAZWISKO, '') AS NAZWISKO, "
        "coalesce(o.IMIE, '') AS IMIE, coalesce(o.IMIE2, '') AS IMIE2, "
        "coalesce(o.NAZWISKO_PANIENSKIE, '') AS NAZWISKO_PANIENSKIE, coalesce(o.PESEL, '') AS PESEL, "
        "coalesce(o.DATA_URODZENIA, '') AS DATA_URODZENIA, "
        "coalesce(o.MIEJSCE_URODZENIA, '') AS MIEJSCE_URODZENIA, coalesce(o.A_ULICA, '') AS A_ULICA, "
        "coalesce(o.A_NR_DOMU, '') AS A_NR_DOMU, coalesce(o.A_NR_LOKALU, '') AS A_NR_LOKALU, "
        "coalesce(o.A_KOD, '') AS A_KOD, coalesce(o.A_MIEJSCOWOSC, '') AS A_MIEJSCOWOSC, "
        "coalesce(o.EMAIL, '') AS EMAIL, coalesce(o.TELEFON, '') AS TELEFON, "
        "coalesce(o.TEL_KOM, '') AS TEL_KOM, n.ID_NAUCZYCIEL IS NOT NULL AS JEST_NAUCZYCIEL, "
        "coalesce(n.WYKSZTALCENIE, '') AS WYKSZTALCENIE, coalesce(n.SPECJALNOSC, '') AS SPECJALNOSC, "
        "coalesce(n.DATA_ZATRUDNIENIA, '') AS DATA_ZATRUDNIENIA, coalesce(g.PRZESTRZEN, '') AS PRZESTRZEN "
        "FROM KLIENT k LEFT JOIN OSOBA o ON k.TYP NOT IN (" +
            KindSqlList(kCompanyDataKinds) +
            ") AND o.ID_OSOBA = k.ID_DANE "
            "LEFT JOIN NAUCZYCIEL n ON n.ID_NAUCZYCIEL = (SELECT min(ID_NAUCZYCIEL) FROM NAUCZYCIEL x WHERE "
            "x.ID_KLIENT = k.ID_KLIENT) "
            "LEFT JOIN KATEGORIA g ON g.ID_KATEGORIA = k.ID_KATEGORIA "
            "LEFT JOIN PARAMETR r ON k.STAT_OPIS <> 0 AND r.ID_PARAMETR = k.STAT_OPIS WHERE k.ID_KLIENT = ?");
    q.bind(1, id);
    if (!q.step())
        return std::nullopt;
    Client c;
    c.id = q.integer("ID_KLIENT");
    c.kind = q.integer("TYP");
    c.status = q.integer("STATUS");
    c.category = q.integer("ID_KATEGORIA");
    c.data = q.integer("ID_DANE");
    c.album = q.text("INDEKS1");
    c.registerNo = q.text("INDEKS3");
    c.admitted = q.text("DATA1");
    c.remarks = q.text("OPIS");
    c.statusReason = q.text("POWOD");
    c.leftOn = q.text("DATA2");
    // The column is an IS NOT NULL test, so it arrives as 0 or 1 and not as the person's id.
    c.person = q.integer("JEST_OSOBA") != 0;
    c.surname = q.text("NAZWISKO");
    c.name = q.text("IMIE");
    c.name2 = q.text("IMIE2");
    c.maidenName = q.text("NAZWISKO_PANIENSKIE");
    c.pesel = q.text("PESEL");
    c.born = q.text("DATA_URODZENIA");
    c.birthPlace = q.text("MIEJSCE_URODZENIA");
    c.street = q.text("A_ULICA");
    c.house = q.text("A_NR_DOMU");
    c.flat = q.text("A_NR_LOKALU");
    c.code = q.text("A_KOD");
    c.city = q.text("A_MIEJSCOWOSC");
    c.email = q.text("EMAIL");
    c.phone = q.text("TELEFON");
    c.mobile = q.text("TEL_KOM");
    c.teacher = q.integer("JEST_NAUCZYCIEL") != 0;
    c.education = q.text("WYKSZTALCENIE");
    c.speciality = q.text("SPECJALNOSC");
    c.employed = q.text("DATA_ZATRUDNIENIA");
    c.space = q.text("PRZESTRZEN");
    return c;
}

// The teacher flag is tested first and wins over the kind. A kind without a name is shown as
// "Osoba", so the text is never empty.
std::string ClientKindText(const Client& c)
{
    if (c.teacher)
        return "Nauczyciel";
    std::string kind = ClientKindName(c.kind);
    return kind.empty() ? std::string("Osoba") : kind;
}

// Surname first, then both given names. The result is plain text, and the handlers escape it when
// they put it into the page body.
std::string FullName(const Client& c)
{
    return JoinFilled({c.surname, c.name, c.name2}, " ");
}

// Adds the reason in brackets after the status name when one is recorded. The reason is raw
// database text, so the result still has to be escaped.
std::string StatusText(const Client& c)
{
    std::string s = LearnerStatusName(c.status);
    if (!c.statusReason.empty())
        s += " (" + c.statusReason + ")";
    return s;
}

// Either condition is enough: a category of the accommodation tree, or a resident whatever tree
// the category is in. The page uses the result as a row label, the panel as a prefix before the
// path.
const char* CategoryLabel(const Client& c)
{
    return c.space == "ZAKWATER" || c.kind == Code(ClientKind::Resident) ? "Miejsce zakwaterowania" : "Grupa";
}

// A company client (a firm, a unit, a place) with its company data; the
// telephone is the first one the record dialogs keep, else the older field.
Answer CompanyPage(Context& ctx, const Client& c, bool panel)
{
    Query q(ctx, "SELECT SKROT, NAZWA1, NAZWA2, NAZWA3, NIP, REGON, A_KOD, A_MIEJSCOWOSC, A_ULICA, "
                 "CASE WHEN TELEFON1 <> '' THEN TELEFON1 ELSE TELEFON END AS TELEFON, E_MAIL "
                 "FROM DANE_FIRMA WHERE ID_DANE_FIRMA = ?");
    // For a company the client's ID_DANE is the key of DANE_FIRMA.
    q.bind(1, c.data);
    // Every field empty when the company record is missing.
    const bool found = q.step();
    // The lambda reads from the query's current row, which it holds by reference, so q must not be
    // stepped again while field() is still in use.
    auto field = [&q, found](const char* name) { return found ? q.text(name) : std::string(); };
    const std::string shortName = field("SKROT");
    // The three name columns are parts of one long name. The short name stands in only when all
    // three are empty.
    std::string name = JoinFilled({field("NAZWA1"), field("NAZWA2"), field("NAZWA3")}, " ");
    if (name.empty())
        name = shortName;
    std::string kind = ClientKindName(c.kind);
    // A company's status has just two words here: 1 is active, any other value is shown as
    // removed. The person's page uses StatusText with its reason instead.
    std::string state = c.status == 1 ? "Aktywny" : "Usunięty";
    // The panel needs only the name, kind and state, so it returns before the table is built. The
    // joined line is escaped once, as a whole.
    if (panel)
        return Answer::Html(HtmlPanelPage(name, "<b>" + HtmlEscape(name) + "</b><br>\r\n" +
                                                    HtmlEscape(JoinFilled({kind, state}, ", "))));
    LabelTable t;
    t.text("Rodzaj", kind);
    t.text("Skrót", shortName);
    t.text("NIP", field("NIP"));
    t.text("REGON", field("REGON"));
    // Only A_ULICA is read for the street, so the house and flat numbers are passed empty and
    // AddressText adds no number.
    t.text("Adres", AddressText(field("A_ULICA"), "", "", field("A_KOD"), field("A_MIEJSCOWOSC")));
    t.text("Telefon", field("TELEFON"));
    t.text("E-mail", field("E_MAIL"));
    if (c.category != 0)
        t.text("Związana gałąź", CategoryPathText(ctx, c.category));
    t.text("Status", state);
    return Answer::Html(HtmlPage("Dane firmy", "<h2>" + HtmlEscape(name) + "</h2>\r\n" + t.str()));
}

// Where a teacher's groups are set, said on the teacher's and the group's page.
constexpr const char* kTeacherGroupsKeptText =
    "Grupy nauczyciela przypisuje się w jego danych: Nauczyciel, Edycja, zakładka \"Szkoły\".";

// The groups a teacher belongs to now and the directions and groups of the
// teacher's school list.
std::string TeacherGroups(Context& ctx, std::int64_t clientId)
{
    // UNION, unlike UNION ALL, drops an id found in both sources, so a group is shown once. An
    // empty DATA_DO marks a membership that has not ended. Both halves use ?1, so a single bind
    // serves them.
    Query q(ctx,
            "SELECT ID_KATEGORIA FROM KLIENT_GRUPA WHERE ID_KLIENT = ?1 AND DATA_DO = '' UNION "
            "SELECT p.ID_KATEGORIA FROM KTG_LISTA l JOIN KTG_LISTA_POZ p ON p.ID_KTG_LISTA = l.ID_KTG_LISTA "
            "WHERE l.ID_ELEMENT = ?1 AND l.TYP = 3 ORDER BY 1");
    q.bind(1, clientId);
    std::vector<std::int64_t> ids;
    while (q.step())
        ids.push_back(q.integer("ID_KATEGORIA"));
    std::string out;
    for (std::int64_t id : ids)
    {
        // An id without a path is left out here, unlike in CategoryListHtml, which shows the bare
        // number.
        std::string path = CategoryPathText(ctx, id);
        if (!path.empty())
            out += (out.empty() ? "" : "<br>") + HtmlEscape(path);
    }
    return out;
}

// KLIENT_HDANE ID_KLIENT: the page of a client.
Answer KlientHdane(Context& ctx, const Request& req)
{
    // Called for its effect alone, with no result to test. Keep it ahead of LoadClient, so that
    // the check on the client's kind comes before the personal fields are read.
    RequireClientKindRead(ctx, req.attrInt("ID_KLIENT"));
    std::optional<Client> c = LoadClient(ctx, req.attrInt("ID_KLIENT"));
    if (!c)
        throw EngineError(kMsgNoClient);
    if (!c->person)
        return CompanyPage(ctx, *c, false);
    LabelTable t;
    t.text("Rodzaj", ClientKindText(*c));
    t.text("Status", StatusText(*c));
    // For a client of status 1 the date is not shown even if DATA2 still holds one.
    if (c->status != 1 && !c->leftOn.empty())
        t.text("Data zmiany statusu", DayForOperator(ctx, c->leftOn));
    t.text("PESEL", c->pesel);
    t.text("Data urodzenia", DayForOperator(ctx, c->born));
    t.text("Miejsce urodzenia", c->birthPlace);
    t.text("Nazwisko rodowe", c->maidenName);
    t.text("Adres", AddressText(c->street, c->house, c->flat, c->code, c->city));
    t.text("E-mail", c->email);
    t.text("Telefon", JoinFilled({c->phone, c->mobile}, ", "));
    // The path is escaped before it may be wrapped in a link, because html() takes it as it is.
    // Only a category of the GRUPA space gets the link to the group view; others stay plain text.
    // If no path is found the value stays empty and the row drops out.
    if (c->category != 0)
    {
        std::string path = HtmlEscape(CategoryPathText(ctx, c->category));
        if (!path.empty() && c->space == "GRUPA")
            path = Link("GRUPA_PRZEGLAD", c->category, path);
        t.html(CategoryLabel(*c), path);
    }
    t.text("Numer albumu", c->album);
    // INDEKS3 holds the book's symbol and the number in it as one text; they are split to stand in
    // two rows.
    const BookNumber book = SplitBookNumber(c->registerNo);
    t.text("Księga uczniów", book.symbol);
    t.text("Numer w księdze uczniów", book.number);
    t.text("Data przyjęcia", DayForOperator(ctx, c->admitted));
    t.text("Uwagi", c->remarks);
    // The person's marketing survey answers (lists of kinds 4 and 5).
    Query survey(
        ctx, "SELECT ID_PARAM_LISTA FROM PARAM_LISTA WHERE ID_KLIENT = ? AND TYP IN (?, ?) AND STATUS = 1 "
             "ORDER BY ID_PARAM_LISTA DESC");
    survey.bind(1, c->id).bind(2, kSurveyAnswerListKind).bind(3, kTakenAnswerListKind);
    // The query sorts by id from the highest, and only the first row is read, so just the list
    // with the highest id is linked. Without an active list the row is not added.
    if (survey.step())
        t.html("Informacje marketingowe", Link("DANE_ANKIETY", survey.integer(0), "Ankieta"));
    if (c->teacher)
    {
        t.text("Wykształcenie", c->education);
        t.text("Specjalność", c->speciality);
        t.text("Data zatrudnienia", DayForOperator(ctx, c->employed));
        // The note on where groups are set is added to whatever TeacherGroups returns, so this row
        // is present for a teacher without groups too.
        t.html("Grupy", TeacherGroups(ctx, c->id) + "<br><i>" + kTeacherGroupsKeptText + "</i>");
        // This link carries ID_DANE, the person's id, and not the client's id that the survey
        // query and TeacherGroups use.
        t.html("Wystąpienia", Link("DANE_OSOBY_NAUCZYCIEL", c->data, "Lista wystąpień nauczyciela"));
    }
    return Answer::Html(HtmlPage("Dane osoby", "<h2>" + HtmlEscape(FullName(*c)) + "</h2>\r\n" + t.str()));
}

// KLIENT_HDANE_P ID_KLIENT: the name in bold and one line of kind, group and
// status.
Answer KlientHdaneP(Context& ctx, const Request& req)
{
    // The same order as on the full page: the check on the kind first, then the record. Keep the
    // two handlers alike, since both show personal data.
    RequireClientKindRead(ctx, req.attrInt("ID_KLIENT"));
    std::optional<Client> c = LoadClient(ctx, req.attrInt("ID_KLIENT"));
    if (!c)
        throw EngineError(kMsgNoClient);
    if (!c->person)
        return CompanyPage(ctx, *c, true);
    // The group stays empty when no category is set or its path is not found, so the label never
    // stands without a path.
    std::string group = c->category != 0 ? CategoryPathText(ctx, c->category) : std::string();
    if (!group.empty())
        group = std::string(CategoryLabel(*c)) + ": " + group;
    // Built as plain text and escaped as a whole below. CategoryLabel and the path must therefore
    // not be escaped before this point.
    std::string line = JoinFilled({ClientKindText(*c), group, "Status: " + StatusText(*c)}, ", ");
    return Answer::Html(
        HtmlPanelPage(FullName(*c), "<b>" + HtmlEscape(FullName(*c)) + "</b><br>\r\n" + HtmlEscape(line)));
}

// ---------------------------------------------------------------- operators

struct Operator
{
    // groups and places are comma lists of category ids as stored, not names; an empty list means
    // that the operator serves all. passwordChanged and lastLogin are stored dates, still to be
    // put into the operator's format.
    std::string name, user, email, mobile, passwordChanged, groups, places, profile, lastLogin;
    // type is a set of bits, of which only the administrator bit is read here. unit is a category
    // id, 0 for none; forceChange and local count as yes for any value but 0.
    std::int64_t status = 0, type = 0, unit = 0, forceChange = 0, local = 0;
};

// Gives nullopt when there is no such operator. The last login is the largest DATA_OD of his
// sessions, which works on text because moments are stored year first; with no session it is
// empty. The rights profile is joined only for a PROFIL_PRAW other than 0.
std::optional<Operator> LoadOperator(Context& ctx, std::int64_t id)
{
    // Never HASLO.
    Query q(
        ctx,
        "SELECT trim(o.IMIE || ' ' || o.NAZWISKO) AS NAZWA, o.USER_NAME AS USER_NAME, o.E_MAIL AS E_MAIL, "
        "o.TEL_KOM AS TEL_KOM, o.DATA_ZM_HASLA AS DATA_ZM_HASLA, o.OBSLUGA_GRUP AS OBSLUGA_GRUP, "
        "o.OBSLUGA_ZAKW AS OBSLUGA_ZAKW, coalesce(p.OPIS, '') AS PROFIL, "
        "coalesce((SELECT max(s.DATA_OD) FROM SESJA s WHERE s.ID_OPERATOR = o.ID_OPERATOR), '') AS "
        "OSTATNIE_LOGOWANIE, o.STATUS AS STATUS, o.TYP AS TYP, o.ID_KATEGORIA AS ID_KATEGORIA, "
        "o.WYMUS_ZM_HASLA AS WYMUS_ZM_HASLA, o.PRACA_LOKALNA AS PRACA_LOKALNA "
        "FROM OPERATOR o LEFT JOIN PRAWA p ON o.PROFIL_PRAW <> 0 AND p.ID_PRAWA = o.PROFIL_PRAW "
        "WHERE o.ID_OPERATOR = ?");
    q.bind(1, id);
    if (!q.step())
        return std::nullopt;
    Operator o;
    o.name = q.text("NAZWA");
    o.user = q.text("USER_NAME");
    o.email = q.text("E_MAIL");
    o.mobile = q.text("TEL_KOM");
    o.passwordChanged = q.text("DATA_ZM_HASLA");
    o.groups = q.text("OBSLUGA_GRUP");
    o.places = q.text("OBSLUGA_ZAKW");
    o.profile = q.text("PROFIL");
    o.lastLogin = q.text("OSTATNIE_LOGOWANIE");
    o.status = q.integer("STATUS");
    o.type = q.integer("TYP");
    o.unit = q.integer("ID_KATEGORIA");
    o.forceChange = q.integer("WYMUS_ZM_HASLA");
    o.local = q.integer("PRACA_LOKALNA");
    return o;
}

// Tests one bit, so other bits set in the type do not change the answer.
std::string OperatorKind(const Operator& o)
{
    return (o.type & kAdministratorBit) != 0 ? "Administrator" : "Operator";
}

// Every status other than 1 is shown as removed.
std::string OperatorState(const Operator& o)
{
    return o.status == 1 ? "Aktywny" : "Usunięty";
}

// The paths of a comma list of category ids; allText when the list is empty.
std::string CategoryListHtml(Context& ctx, const std::string& list, std::string_view allText)
{
    std::string out;
    std::size_t at = 0;
    // The loop also runs when at equals the size, which covers an empty list and one ending in a
    // comma; the piece is then empty. For "12,,7" the pieces are "12", "" and "7", and those that
    // read as 0 are skipped.
    while (at <= list.size())
    {
        std::size_t comma = list.find(',', at);
        if (comma == std::string::npos)
            comma = list.size();
        std::int64_t id = TextToInt(std::string_view(list).substr(at, comma - at));
        if (id != 0)
        {
            // A category without a path is shown by its number, so an entry of the operator's
            // record does not vanish from the page.
            std::string path = CategoryPathText(ctx, id);
            out += (out.empty() ? "" : "<br>") + HtmlEscape(path.empty() ? std::to_string(id) : path);
        }
        at = comma + 1;
    }
    // The fallback depends on the output and not on the list, so a list of nothing but zeros also
    // gives allText.
    return out.empty() ? HtmlEscape(allText) : out;
}

// The directions an operator serves: those of his record's directions list
// (KTG_LISTA kind 1, the operator dialog's "Obsługiwane kierunki"), then the
// groups of his record that lie outside them (the record keeps every group
// below the chosen directions as well); a comma list, empty for all.
std::string ServedDirections(Context& ctx, std::int64_t operatorId, const std::string& groups)
{
    std::vector<std::int64_t> directions;
    {
        // The inner block ends this query before CategorySubtree is called in the loop below.
        Query q(ctx, "SELECT p.ID_KATEGORIA FROM KTG_LISTA l JOIN KTG_LISTA_POZ p ON p.ID_KTG_LISTA = "
                     "l.ID_KTG_LISTA WHERE l.ID_ELEMENT = ? AND l.TYP = 1 ORDER BY p.ID_KATEGORIA");
        q.bind(1, operatorId);
        while (q.step())
            directions.push_back(q.integer(0));
    }
    // Holds every category already represented in the result: the directions written out and all
    // that lies below them. With directions 3 and 8, where 8 lies below 3, and groups "8,20", the
    // result is "3,20".
    std::set<std::int64_t> covered;
    std::string out;
    for (std::int64_t id : directions)
    {
        if (covered.count(id) != 0)
            continue;
        out += (out.empty() ? "" : ",") + std::to_string(id);
        for (std::int64_t below : CategorySubtree(ctx, id))
            covered.insert(below);
        // The direction itself is added explicitly, so the test does not depend on whether
        // CategorySubtree includes the category it starts from.
        covered.insert(id);
    }
    std::size_t at = 0;
    while (at < groups.size())
    {
        std::size_t comma = groups.find(',', at);
        if (comma == std::string::npos)
            comma = groups.size();
        const std::int64_t id = TextToInt(std::string_view(groups).substr(at, comma - at));
        // insert().second is true only for an id not yet in the set. One step thus drops groups
        // below a served direction and ids repeated in the list.
        if (id != 0 && covered.insert(id).second)
            out += (out.empty() ? "" : ",") + std::to_string(id);
        at = comma + 1;
    }
    // An empty result has a meaning: CategoryListHtml turns it into the "all" text.
    return out;
}

// A stored moment ("2026-12-15 16:10:06") with its day in the operator's format.
std::string MomentForOperator(Context& ctx, std::string_view stored)
{
    // Ten characters are a day without a time, so a text of that length or shorter goes to the day
    // formatter whole. This also keeps substr(10) below within the text.
    if (stored.size() <= 10)
        return DayForOperator(ctx, stored);
    // Only the first ten characters are reformatted. From "2026-12-15 16:10:06" the rest, "
    // 16:10:06" with its leading space, is appended unchanged.
    return DayForOperator(ctx, stored.substr(0, 10)) + std::string(stored.substr(10));
}

// OPERATOR_HDANE ID_OPERATOR.
Answer OperatorHdane(Context& ctx, const Request& req)
{
    // No check on the operator is made in this function; access rests on the rule beside its name
    // in kHandlers.
    std::optional<Operator> o = LoadOperator(ctx, req.attrInt("ID_OPERATOR"));
    if (!o)
        throw EngineError(kMsgNoOperator);
    LabelTable t;
    t.text("Nazwa użytkownika", o->user);
    t.text("Rodzaj", OperatorKind(*o));
    t.text("Status", OperatorState(*o));
    t.text("E-mail", o->email);
    t.text("Telefon komórkowy", o->mobile);
    if (o->unit != 0)
        t.text("Jednostka", CategoryPathText(ctx, o->unit));
    t.text("Profil praw", o->profile);
    // Both lists go through html() because CategoryListHtml has already escaped the paths and put
    // line breaks between them; text() would show those breaks as characters.
    t.html("Obsługiwane kierunki i grupy",
           CategoryListHtml(ctx, ServedDirections(ctx, req.attrInt("ID_OPERATOR"), o->groups), "wszystkie"));
    t.html("Obsługiwane miejsca zakwaterowania", CategoryListHtml(ctx, o->places, "wszystkie"));
    t.text("Data zmiany hasła", DayForOperator(ctx, o->passwordChanged));
    t.text("Wymuszona zmiana hasła", o->forceChange != 0 ? "Tak" : "Nie");
    t.text("Praca lokalna", o->local != 0 ? "Tak" : "Nie");
    t.text("Ostatnie logowanie", MomentForOperator(ctx, o->lastLogin));
    // The stored name is trimmed in the query, so an operator with both name fields blank gets
    // here with an empty text and is shown under the user name.
    std::string name = o->name.empty() ? o->user : o->name;
    return Answer::Html(HtmlPage("Dane operatora", "<h2>" + HtmlEscape(name) + "</h2>\r\n" + t.str()));
}

// OPERATOR_HDANE_P ID_OPERATOR.
Answer OperatorHdaneP(Context& ctx, const Request& req)
{
    std::optional<Operator> o = LoadOperator(ctx, req.attrInt("ID_OPERATOR"));
    if (!o)
        throw EngineError(kMsgNoOperator);
    std::string name = o->name.empty() ? o->user : o->name;
    // Plain text until the whole line is escaped below, so the user name is escaped there and not
    // here.
    std::string line =
        JoinFilled({OperatorKind(*o), "użytkownik: " + o->user, "Status: " + OperatorState(*o)}, ", ");
    return Answer::Html(HtmlPanelPage(name, "<b>" + HtmlEscape(name) + "</b><br>\r\n" + HtmlEscape(line)));
}

// ---------------------------------------------------------------- categories

// The persons counted in a category: learners in the group tree, residents
// in the accommodation tree.
std::string PersonKinds(bool accommodation)
{
    // The result is text for the brackets of an IN clause. It is built from constant kind codes
    // and from nothing in the request, which is why the queries join it in and do not bind it.
    return accommodation ? std::to_string(Code(ClientKind::Resident)) : KindSqlList(kLearnerKinds);
}

// Active persons of a category and of everything below it, read through
// the categories' index: the subtree's categories as values, and the kinds'
// "+" keeps a planner from walking every active person of the kinds
// instead, whatever the size of the tree.
std::int64_t SubtreeCount(Context& ctx, std::int64_t id, bool accommodation)
{
    // The subtree is read first because its size decides how many parameter marks the query needs.
    const std::vector<std::int64_t> subtree = CategorySubtree(ctx, id);
    Query q(ctx, "SELECT count(*) AS ILE FROM KLIENT c WHERE c.ID_KATEGORIA IN (" +
                     CategoryMarks(subtree.size()) + ") AND c.STATUS = 1 AND +c.TYP IN (" +
                     PersonKinds(accommodation) + ")");
    // Parameters count from 1 and the vector from 0, hence the shift: three categories fill
    // parameters 1 to 3. The number of marks and of binds must both come from subtree.size().
    for (std::size_t i = 0; i < subtree.size(); ++i)
        q.bind(static_cast<int>(i) + 1, subtree[i]);
    return q.step() ? q.integer("ILE") : 0;
}

// KATEGORIA_HDANE ID_KATEGORIA [NR_SZABLONU]: 0 (or none) and 2 the page of
// a group or an accommodation element, 1 and 3 the short panel. The tree of
// the category decides whether learners or residents are listed.
// The active teachers whose list of directions and groups (KTG_LISTA TYP 3)
// names the group, linked to their pages, and where that list is kept.
std::string GroupTeachers(Context& ctx, std::int64_t group)
{
    constexpr std::int64_t kTeacherGroupList = 3;
    // EXISTS only tests for a teacher row, so a client with several of them is still listed once.
    // The LEFT JOIN keeps a teacher whose person row is missing, then with an empty name.
    Query q(ctx, "SELECT c.ID_KLIENT, trim(coalesce(o.NAZWISKO, '') || ' ' || coalesce(o.IMIE, '')) "
                 "FROM KTG_LISTA l JOIN KTG_LISTA_POZ p ON p.ID_KTG_LISTA = l.ID_KTG_LISTA "
                 "JOIN KLIENT c ON c.ID_KLIENT = l.ID_ELEMENT LEFT JOIN OSOBA o ON o.ID_OSOBA = c.ID_DANE "
                 "WHERE l.TYP = ? AND p.ID_KATEGORIA = ? AND c.STATUS = 1 "
                 "AND EXISTS (SELECT 1 FROM NAUCZYCIEL n WHERE n.ID_KLIENT = c.ID_KLIENT) "
                 "ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, c.ID_KLIENT");
    q.bind(1, kTeacherGroupList).bind(2, group);
    std::string list;
    // The columns have no aliases and are read by position, so their order in the SELECT must
    // stay: the client id, then the name.
    while (q.step())
        list += "<li>" + Link("DANE_NAUCZYCIELA", q.integer(0), HtmlEscape(q.text(1))) + "</li>\r\n";
    // The section is never empty: without teachers a sentence says so, and the note on where the
    // groups are set closes it in both cases.
    return "<h3>Nauczyciele</h3>\r\n" +
           (list.empty() ? "<p>Brak nauczycieli przypisanych do grupy.</p>" : "<ul>\r\n" + list + "</ul>") +
           "\r\n<p>" + std::string(kTeacherGroupsKeptText) + "</p>\r\n";
}

// Loads the category, applies the extra rights check for the full page, and counts the persons of
// the subtree. The panel returns at that point; the full page goes on to read the sub-categories
// and the category's own persons before it puts the HTML together.
Answer KategoriaHdane(Context& ctx, const Request& req)
{
    std::int64_t id = req.attrInt("ID_KATEGORIA");
    std::int64_t layout = req.attrInt("NR_SZABLONU");
    // Every other number, also one not listed for the request, gives the full page and with it the
    // stricter rights check below.
    bool panel = layout == 1 || layout == 3;
    Query q(ctx, "SELECT NAZWA, PELNA_NAZWA, SYMBOL, OPIS, PRZESTRZEN, STATUS, STATUS1, DLUGOSC_NAUKI, "
                 "JEDNOSTKA_NAUKI, ILOSC FROM KATEGORIA WHERE ID_KATEGORIA = ?");
    q.bind(1, id);
    if (!q.step())
        throw EngineError(kMsgNoCategory);
    std::string name = q.text("NAZWA"), fullName = q.text("PELNA_NAZWA"), symbol = q.text("SYMBOL"),
                note = q.text("OPIS");
    // This flag steers the rest of the function: the rights asked for, the kinds of person counted
    // and listed, the wording, and whether sub-categories are links. Any space other than ZAKWATER
    // is treated as a group.
    bool accommodation = q.text("PRZESTRZEN") == "ZAKWATER";
    // The page with its persons is its tree's window's: an accommodation
    // element's the boarding house's, a group's the groups'.
    if (!panel && (q.text("PRZESTRZEN") == "GRUPA" || accommodation) && !IsAdministrator(ctx.session()) &&
        RightsControlOn(ctx) &&
        !(accommodation
              ? OperatorHoldsAnyRight(ctx, {kRightAccommodationOperations})
              : OperatorHoldsAnyRight(ctx, {kRightGroupOperations, kRightKindergartenGroupOperations})))
        throw EngineError(kMsgNoRight);
    // STATUS1 is the "Nieaktywny" flag the element and group dialogs save.
    const bool active = q.integer("STATUS") == 1 && q.integer("STATUS1") == 0;
    std::int64_t length = q.integer("DLUGOSC_NAUKI"), places = q.integer("ILOSC");
    std::string lengthUnit = q.text("JEDNOSTKA_NAUKI");
    std::string path = CategoryPathText(ctx, id);
    // Counts the whole subtree, while the list of persons further down holds only those directly
    // in the category. A group with 4 pupils of its own and 20 in subgroups shows 24 above a list
    // of 4.
    std::int64_t total = SubtreeCount(ctx, id, accommodation);
    const char* countLabel = accommodation ? "Liczba mieszkańców" : "Liczba aktywnych uczniów";

    if (panel)
    {
        std::string line =
            path + (accommodation ? ", mieszkańców: " : ", aktywnych uczniów: ") + std::to_string(total);
        // A number of places of 0 means that none is set, so it is left out and not shown as zero.
        if (accommodation && places > 0)
            line += ", liczba miejsc: " + std::to_string(places);
        return Answer::Html(
            HtmlPanelPage(name, "<b>" + HtmlEscape(name) + "</b><br>\r\n" + HtmlEscape(line)));
    }

    // The sub-categories with their counts.
    Query sub(ctx, "SELECT ID_KATEGORIA, NAZWA FROM KATEGORIA WHERE WYZEJ = ? AND ID_KATEGORIA <> WYZEJ "
                   "ORDER BY NAZWA COLLATE PL, ID_KATEGORIA");
    // The condition ID_KATEGORIA <> WYZEJ keeps a category stored as its own parent from appearing
    // among its own sub-categories.
    sub.bind(1, id);
    std::vector<std::pair<std::int64_t, std::string>> children;
    while (sub.step())
        children.emplace_back(sub.integer("ID_KATEGORIA"), sub.text("NAZWA"));

    // The category's own active persons.
    Query persons(ctx, "SELECT c.ID_KLIENT AS ID_KLIENT, c.TYP AS TYP, "
                       "trim(coalesce(o.NAZWISKO, '') || ' ' || coalesce(o.IMIE, '')) AS OSOBA, "
                       "coalesce(o.PESEL, '') AS PESEL, coalesce(o.DATA_URODZENIA, '') AS DATA_URODZENIA, "
                       "c.INDEKS1 AS INDEKS1 "
                       "FROM KLIENT c LEFT JOIN OSOBA o ON o.ID_OSOBA = c.ID_DANE "
                       "WHERE c.ID_KATEGORIA = ? AND c.STATUS = 1 AND c.TYP IN (" +
                           PersonKinds(accommodation) +
                           ") ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, c.ID_KLIENT");
    persons.bind(1, id);
    std::string list;
    // Numbers the rows and later also tells whether the list is empty, so it must grow only when a
    // row is added.
    std::size_t lp = 0;
    // The operator's day format read once for the whole list.
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    while (persons.step())
    {
        ctx.checkStop();
        std::string who = HtmlEscape(persons.text("OSOBA"));
        if (who.empty())
            who = "(bez nazwiska)";
        list += "<tr><td>" + std::to_string(++lp) + "</td><td>" +
                Link(PersonLink(persons.integer("TYP")), persons.integer("ID_KLIENT"), who) + "</td>";
        // Each value is taken as a copy, since it is escaped in place in the loop. The order must
        // match the last three column headings of the table below.
        for (std::string v : {persons.text("PESEL"), DayText(persons.textView("DATA_URODZENIA"), dayFirst),
                              persons.text("INDEKS1")})
        {
            // Escape first, then put in the non-breaking space for an empty cell; the other way
            // round its entity would show as text.
            v = HtmlEscape(v);
            list += "<td>" + (v.empty() ? std::string("&nbsp;") : v) + "</td>";
        }
        list += "</tr>\r\n";
    }

    LabelTable t;
    t.text("Ścieżka", path);
    t.text("Pełna nazwa", fullName);
    t.text("Symbol", symbol);
    t.text("Opis", note);
    // A length of 0 or less counts as not set. The unit is added in brackets only when one is
    // stored.
    if (length > 0)
        t.text("Okres nauki", std::to_string(length) +
                                  (lengthUnit.empty() ? "" : " (" + StudyUnitCaption(lengthUnit) + ")"));
    if (places > 0)
        t.text(accommodation ? "Liczba miejsc" : "Limit uczniów", std::to_string(places));
    t.text("Status", active ? "Aktywna" : "Nieaktywna");
    t.text(countLabel, std::to_string(total));
    // Free places are worked out from the subtree's count and never fall below zero: 30 places
    // with 27 residents give 3, with 32 residents 0.
    if (accommodation && places > 0)
        t.text("Wolne miejsca", std::to_string(places > total ? places - total : 0));

    std::string body = "<h2>" + HtmlEscape(name) + "</h2>\r\n" + t.str() + "\r\n";
    if (!children.empty())
    {
        body +=
            "<h3>" + std::string(accommodation ? "Elementy podrzędne" : "Podgrupy") +
            "</h3>\r\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n<tr><th>Nazwa</th><th>" +
            countLabel + "</th></tr>\r\n";
        // Each sub-category runs its own SubtreeCount, so the number of queries grows with the
        // number of children. The counts cover everything below each child.
        for (const auto& [childId, childName] : children)
        {
            std::string n = HtmlEscape(childName);
            // Only groups are linked, as GRUPA_PRZEGLAD is the view of a group; an accommodation
            // element is shown as its name alone.
            body += "<tr><td>" + (accommodation ? n : Link("GRUPA_PRZEGLAD", childId, n)) + "</td><td>" +
                    std::to_string(SubtreeCount(ctx, childId, accommodation)) + "</td></tr>\r\n";
        }
        body += "</table>\r\n";
    }
    if (!accommodation)
        body += GroupTeachers(ctx, id);
    // A category that only groups others ends here, without a heading over an empty list. One with
    // neither sub-categories nor persons goes on, and says that there are none.
    if (lp == 0 && !children.empty())
        return Answer::Html(HtmlPage(accommodation ? "Miejsce zakwaterowania" : "Dane grupy", body));
    body += "<h3>" + std::string(accommodation ? "Mieszkańcy" : "Uczniowie") + "</h3>\r\n";
    if (lp == 0)
        body +=
            std::string("<p>") + (accommodation ? "Brak mieszkańców." : "Brak aktywnych uczniów.") + "</p>";
    else
        body += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n<tr><th>Lp.</th><th>Nazwisko i "
                "imię</th><th>PESEL</th><th>Data urodzenia</th><th>Numer albumu</th></tr>\r\n" +
                list + "</table>";
    return Answer::Html(HtmlPage(accommodation ? "Miejsce zakwaterowania" : "Dane grupy", body));
}

// Reads of a person's record: the choosers that reach the persons' windows.
constexpr AccessRule kPersonRead =
    RightOf(kRightPupilOperations, kRightWardOperations, kRightGuardianOperations, kRightResidentOperations,
            kRightTeacherOperations, kRightEmployerOperations, kRightEmployerNew, kRightEmployerTreeNew,
            kRightEmployerOverview, kRightEmployerTreeEdit, kRightEmployerHistory, kRightGroupOperations,
            kRightKindergartenGroupOperations);

// Ties each request name to its handler and to the rights it needs. The full and the panel form of
// a record carry the same rule, so change both entries together; otherwise one form would show
// what the other refuses.
const Handler kHandlers[] = {
    {"KLIENT_HDANE", nullptr, &KlientHdane, kRead | kPersonRead},
    {"KLIENT_HDANE_P", nullptr, &KlientHdaneP, kRead | kPersonRead},
    {"OPERATOR_HDANE", nullptr, &OperatorHdane,
     kRead | OwnRecord(kRightOperatorOperations, kRightOperatorOverview, kRightOperatorDataNode,
                       kRightOperatorEdit, kRightOperatorOwnRights)},
    {"OPERATOR_HDANE_P", nullptr, &OperatorHdaneP,
     kRead | OwnRecord(kRightOperatorOperations, kRightOperatorOverview, kRightOperatorDataNode,
                       kRightOperatorEdit, kRightOperatorOwnRights)},
    // The group page lists its pupils: the windows that show it (the group
    // tree's editor and the active main branches' list show none).
    {"KATEGORIA_HDANE", nullptr, &KategoriaHdane, kRead | RightOf(kRightsGroupWindows)},
};

// Hands the table over during static initialization, so no other call in this file is needed. It
// must stay below kHandlers, which it takes as its argument.
const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
