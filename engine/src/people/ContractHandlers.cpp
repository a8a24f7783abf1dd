// UMOWA: contracts between a learner and an employer, with their field
// templates (the shipped ones are stored on creation or upgrade of a
// database), and KLIENT_DANE with the name and address of a party.
#include "core/Charset.h"
#include "core/HandlerSupport.h"
#include "core/Money.h"
#include "core/RightNumbers.h"
#include "core/SchemaSeeds.h"
#include "core/TextColumns.h"
#include "people/ClientKindReads.h"
#include "people/ClientKindWrites.h"
#include "people/ContractDocument.h"
#include "templates/ShippedTemplates.h"

#include <pugixml.hpp>

#include <set>
#include <sstream>

namespace szk::engine
{

namespace
{

constexpr int kStatusActive = 1;
constexpr int kStatusCancelled = 2;
constexpr std::size_t kMaxFields = 200;
constexpr std::size_t kMaxValueBytes = 4000;
// The shipped field templates' folder below engine/templates.
constexpr std::string_view kContractTemplateFolder = "contracts/";

// The side-tree items that act on a contract kind; 0 where the kind has none.
struct KindRights
{
    const char* kind;
    std::int64_t create, reprint, edit, cancel, list;
};
// Kinds made by no item of their own fall under the node "Umowy".
constexpr std::int64_t kRightContracts = 1018;
constexpr std::int64_t kRightAllContracts = 1066;
constexpr std::int64_t kRightMedicalReferral = 1047;
constexpr std::int64_t kRightSafetyStatement = 1049;
constexpr KindRights kKindRights[] = {
    {"PRACA", 1052, 1053, 1054, 1055, 1057},
    {"PRAKTYKA", 1059, 1060, 1061, 1062, 1064},
    {"ZAJECIA_PRAKTYCZNE", 1067, 0, 1069, 1070, 1072},
    {"SKIEROWANIE", 1074, 1075, 1076, 1077, 1079},
    {"SKIEROWANIE_BADANIA", kRightMedicalReferral, kRightMedicalReferral, 0, 0, 0},
    {"OSWIADCZENIE_BHP", kRightSafetyStatement, kRightSafetyStatement, 0, 0, 0},
};

KindRights RightsOf(std::string_view kind)
{
    for (const KindRights& k : kKindRights)
        if (kind == k.kind)
            return k;
    return {"", kRightContracts, kRightContracts, kRightContracts, kRightContracts, kRightContracts};
}

// True when the operator holds one of the rights (0 entries skipped).
bool HoldsAny(Context& ctx, std::initializer_list<std::int64_t> rights)
{
    if (IsAdministrator(ctx.session()) || !RightsControlOn(ctx))
        return true;
    for (std::int64_t r : rights)
        if (r != 0 && OperatorHasRight(ctx, ctx.session().operatorId, r))
            return true;
    return false;
}

void RequireAny(Context& ctx, std::initializer_list<std::int64_t> rights)
{
    if (!HoldsAny(ctx, rights))
        throw EngineError(kMsgNoRight);
}

// Reading a contract of the kind: any item of the kind, or the list of all.
void RequireKindRead(Context& ctx, std::string_view kind)
{
    const KindRights r = RightsOf(kind);
    RequireAny(ctx, {r.create, r.reprint, r.edit, r.cancel, r.list, kRightAllContracts});
}

// Field names become element names of the DANE answer.
bool ValidFieldName(std::string_view name)
{
    if (name.empty() || name.size() > 64)
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
    {
        const char c = name[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        if (!letter && !(i > 0 && c >= '0' && c <= '9'))
            return false;
    }
    return true;
}

constexpr const char* kFixedNames[] = {"ID_UMOWA",   "WZORZEC",       "WERSJA",    "ID_KLIENT1",
                                       "ID_KLIENT2", "DATA_ZAWARCIA", "ZAWARTA_W", "DATA_OD",
                                       "DATA_DO",    "OPIS",          "STATUS"};

bool FixedName(std::string_view name)
{
    for (const char* f : kFixedNames)
        if (name == f)
            return true;
    return false;
}

// ---------------------------------------------------------------- field templates

struct FieldTemplate
{
    std::string name, version, description, fields, text;
};

// The stored field template; an empty version takes the highest stored one.
bool ReadFieldTemplate(Context& ctx, const std::string& name, const std::string& version, FieldTemplate& out)
{
    Query q(ctx, version.empty() ? "SELECT NAZWA, WERSJA, OPIS, POLA, TEKST FROM SZK_UMOWA_WZORZEC "
                                   "WHERE NAZWA = ? ORDER BY WERSJA DESC"
                                 : "SELECT NAZWA, WERSJA, OPIS, POLA, TEKST FROM SZK_UMOWA_WZORZEC "
                                   "WHERE NAZWA = ? AND WERSJA = ?");
    q.bind(1, name);
    if (!version.empty())
        q.bind(2, version);
    if (!q.step())
        return false;
    out = {q.text("NAZWA"), q.text("WERSJA"), q.text("OPIS"), q.text("POLA"), q.text("TEKST")};
    return true;
}

FieldTemplate RequireFieldTemplate(Context& ctx, const std::string& name, const std::string& version)
{
    FieldTemplate t;
    if (name.empty() || !ReadFieldTemplate(ctx, name, version, t))
        throw EngineError("Nie znaleziono wzorca pól umowy: " + name +
                          (version.empty() ? std::string() : " (wersja " + version + ")"));
    return t;
}

// Captions of the fields (NAZWA -> OPIS) in definition order.
std::vector<std::pair<std::string, std::string>> FieldCaptions(const std::string& definition)
{
    std::vector<std::pair<std::string, std::string>> out;
    pugi::xml_document doc;
    if (!doc.load_buffer(definition.data(), definition.size(), pugi::parse_default, pugi::encoding_utf8))
        return out;
    for (pugi::xml_node pole : doc.first_child().children("POLE"))
        out.emplace_back(pole.child("NAZWA").text().get(), pole.child("OPIS").text().get());
    return out;
}

// The fields of a definition that hold an amount (TYP KWOTA).
std::set<std::string> MoneyFields(const std::string& definition)
{
    std::set<std::string> out;
    pugi::xml_document doc;
    if (!doc.load_buffer(definition.data(), definition.size(), pugi::parse_default, pugi::encoding_utf8))
        return out;
    for (pugi::xml_node pole : doc.first_child().children("POLE"))
        if (std::string_view(pole.child("TYP").text().get()) == "KWOTA")
            out.insert(pole.child("NAZWA").text().get());
    return out;
}

// The shipped templates: each file is windows-1250, a WZORZEC_UMOWY element
// with NAZWA, WERSJA and OPIS holding POLA and TEKST.
void SeedFieldTemplates(Storage& db)
{
    for (std::size_t i = 0; i < kEmbeddedTemplateCount; ++i)
    {
        const std::string_view path = kEmbeddedTemplates[i].path;
        if (!path.starts_with(kContractTemplateFolder))
            continue;
        const std::string text =
            Cp1250ToUtf8(std::string_view(kEmbeddedTemplates[i].bytes, kEmbeddedTemplates[i].size));
        pugi::xml_document doc;
        if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8))
            throw EngineError("Uszkodzony wzorzec pól umowy: " + std::string(path));
        pugi::xml_node root = doc.child("WZORZEC_UMOWY");
        std::ostringstream fields;
        root.child("POLA").print(fields, "", pugi::format_raw);
        Query q(db, "INSERT INTO SZK_UMOWA_WZORZEC (NAZWA, WERSJA, OPIS, POLA, TEKST) VALUES (?, ?, ?, ?, ?) "
                    "ON CONFLICT DO NOTHING");
        q.bind(1, std::string(root.attribute("NAZWA").value()));
        q.bind(2, std::string(root.attribute("WERSJA").value()));
        q.bind(3, std::string(root.attribute("OPIS").value()));
        q.bind(4, fields.str());
        q.bind(5, std::string(root.child("TEKST").text().get()));
        q.exec();
    }
}

const SchemaSeedRegistrar kSeed(&SeedFieldTemplates);

// ---------------------------------------------------------------- parties

struct Party
{
    std::string name, address;
};

// Appends the parts that are not empty to out, the separator between them.
void AppendJoined(std::string& out, std::initializer_list<std::string_view> parts, std::string_view separator)
{
    bool first = true;
    for (std::string_view p : parts)
    {
        if (p.empty())
            continue;
        if (!first)
            out += separator;
        out += p;
        first = false;
    }
}

std::string Joined(std::initializer_list<std::string_view> parts, std::string_view separator)
{
    std::string out;
    AppendJoined(out, parts, separator);
    return out;
}

// A client's row with the columns of its person, or of its company for the
// kinds whose data is one, in one statement: the client's columns given,
// then kPartyColumns columns of the party. ?1 is the client.
constexpr int kPartyColumns = 13;
std::string PartySql(std::string_view clientColumns, std::string_view after = {})
{
    const std::string companies = KindSqlList(kCompanyDataKinds);
    return "SELECT " + std::string(clientColumns) +
           ", o.IMIE, o.NAZWISKO, o.A_ULICA, o.A_NR_DOMU, o.A_NR_LOKALU, o.A_KOD, o.A_MIEJSCOWOSC, "
           "f.NAZWA1, f.NAZWA2, f.NAZWA3, f.A_ULICA, f.A_KOD, f.A_MIEJSCOWOSC" +
           std::string(after) +
           " FROM KLIENT k "
           "LEFT JOIN OSOBA o ON k.TYP NOT IN (" +
           companies + ") AND o.ID_OSOBA = k.ID_DANE LEFT JOIN DANE_FIRMA f ON k.TYP IN (" + companies +
           ") AND f.ID_DANE_FIRMA = k.ID_DANE WHERE k.ID_KLIENT = ?1";
}

// The name and address of the party whose columns start at column `at`:
// the company's when its join found one (the person's columns are NULL
// then), else the person's.
Party PartyOfRow(const Query& q, int at)
{
    auto v = [&q, at](int i) { return q.textView(at + i); };
    Party p;
    if (!v(7).empty() || !v(8).empty() || !v(9).empty() || !v(10).empty() || !v(11).empty() || !v(12).empty())
    {
        AppendJoined(p.name, {v(7), v(8), v(9)}, " ");
        AppendJoined(p.address, {v(10), Joined({v(11), v(12)}, " ")}, ", ");
        return p;
    }
    std::string house(v(3));
    if (!v(4).empty())
        (house += '/') += v(4);
    AppendJoined(p.name, {v(0), v(1)}, " ");
    AppendJoined(p.address, {Joined({v(2), house}, " "), Joined({v(5), v(6)}, " ")}, ", ");
    return p;
}

Party ReadParty(Context& ctx, std::int64_t client)
{
    static const std::string sql = PartySql("k.ID_KLIENT");
    Query q(ctx, sql);
    q.bind(1, client);
    return q.step() ? PartyOfRow(q, 1) : Party{};
}

// KLIENT_DANE ID_KLIENT: the client's record with NAZWA and ADRES of its
// person or company, written from the one row that holds both. Any other
// form is the generic layer's.
Answer KlientDane(Context& ctx, const Request& req)
{
    const auto attributes = req.attributes();
    if (attributes.size() != 1 || attributes.front().first != "ID_KLIENT")
        return ctx.generic(req);
    ctx.requireRead(AccessCheck{"KLIENT_DANE", "KLIENT", Access::Read, req});
    // On a server the rights a learner's row needs are taken before it is
    // read: they are checked with its statement, in one round trip. Where
    // they are checked, whether another person is a teacher is read with
    // her row, not by a round trip of its own (a file reads it after the
    // row: taken before, the rights would cost a statement of their own).
    const bool checked = ctx.db().isServer() && !IsAdministrator(ctx.session()) && RightsControlOn(ctx);
    static const std::string sql = PartySql("k.*");
    static const std::string checkedSql = PartySql(
        "k.*", ", CASE WHEN k.TYP NOT IN (" + KindSqlList(kLearnerKinds) + ", " +
                   KindSqlList(kCompanyDataKinds) +
                   ") AND EXISTS (SELECT 1 FROM NAUCZYCIEL n WHERE n.ID_KLIENT = k.ID_KLIENT) THEN 1 "
                   "ELSE 0 END");
    Query q(ctx, checked ? checkedSql : sql);
    const std::int64_t client = req.attrInt("ID_KLIENT");
    q.bind(1, client);
    const auto holdsPupilLists = [&ctx]
    {
        return HoldsAny(ctx, {kRightsPupilLists[0], kRightsPupilLists[1], kRightsPupilLists[2],
                              kRightsPupilLists[3], kRightsPupilLists[4], kRightsPupilLists[5],
                              kRightsPupilLists[6], kRightsPupilLists[7]});
    };
    // A missing record is told only to an operator who reads every kind;
    // another is refused as for a record he may not read.
    if (!q.step())
    {
        if (client > 0 && !(holdsPupilLists() && ReadsEveryKind(ctx)))
            throw EngineError(kMsgNoRight);
        throw EngineError(kMsgNotFound);
    }
    // A learner's record is read with the rights of the pupil lists, any
    // other person's (a guardian's, a resident's, a teacher's) by the
    // windows of her kind and the roads that cross kinds, as her person
    // record is. A contract's parties are learners and companies.
    const std::int64_t kind = q.integer("TYP");
    const int clientColumns = q.columns() - kPartyColumns - (checked ? 1 : 0);
    if (Contains(kLearnerKinds, kind)
            ? !holdsPupilLists()
            : !Contains(kCompanyDataKinds, kind) &&
                  !(checked ? MayReadClientOfRecord(ctx, client, kind, q.integer(q.columns() - 1) != 0)
                            : MayReadClient(ctx, client)))
        throw EngineError(kMsgNoRight);
    const Party p = PartyOfRow(q, clientColumns);
    return Answer::Record(q, "KLIENT", clientColumns, {{"NAZWA", p.name}, {"ADRES", p.address}});
}

// ---------------------------------------------------------------- contracts

struct Contract
{
    std::int64_t id = 0, client1 = 0, client2 = 0, status = kStatusActive, changeCounter = 0;
    std::string kind, version, concluded, place, from, to, description;
    std::vector<std::pair<std::string, std::string>> fields;
};

std::string RequiredDay(const std::string& text, const char* caption)
{
    std::optional<std::string> day = DayToIso(text);
    if (!day)
        throw EngineError(std::string("Niepoprawna data: ") + caption);
    return *day;
}

std::string OptionalDay(const std::string& text, const char* caption)
{
    if (text.find_first_not_of(" -") == std::string::npos)
        return {};
    return RequiredDay(text, caption);
}

// A party is a learner or a company; another person (a guardian, a
// resident, a teacher) only to an operator who reads her kind, else she is
// refused as a missing party, so that no document gives her name.
void RequireClient(Context& ctx, std::int64_t client, const char* which)
{
    Query q(ctx, std::string(kClientKindsSql) + "WHERE k.ID_KLIENT = ?");
    q.bind(1, client);
    if (!q.step() ||
        (!Contains(kCompanyDataKinds, q.integer(0)) &&
         !(Contains(kLearnerKinds, q.integer(0)) && q.integer(1) == 0) && !MayReadClient(ctx, client)))
        throw EngineError(std::string("Nie znaleziono strony umowy: ") + which);
}

// The contract the record element (UMOWA_NOWA or UMOWA_EDYTUJ) and its
// following POLE siblings describe.
Contract ContractFromRequest(Context& ctx, const Request& record)
{
    Contract c;
    if (record.name() == "UMOWA_EDYTUJ")
    {
        c.id = record.attrInt("ID_UMOWA");
        if (c.id <= 0)
            throw EngineError("Brak identyfikatora umowy");
    }
    c.client1 = record.attrInt("ID_KLIENT1");
    c.client2 = record.attrInt("ID_KLIENT2");
    c.kind = record.attr("WZORZEC");
    c.version = record.attr("WERSJA");
    c.concluded = RequiredDay(record.attr("DATA_ZAWARCIA"), "Data zawarcia umowy");
    c.place = record.attr("ZAWARTA_W");
    c.from = OptionalDay(record.attr("DATA_OD"), "Obowiązuje od");
    c.to = OptionalDay(record.attr("DATA_DO"), "Obowiązuje do");
    c.description = record.attr("OPIS");
    if (c.place.size() > 200 || c.description.size() > 800)
        throw EngineError("Zbyt długi tekst umowy");
    if (c.client1 <= 0)
        throw EngineError("Brak pierwszej strony umowy");
    RequireClient(ctx, c.client1, "pierwsza strona");
    if (c.client2 > 0)
        RequireClient(ctx, c.client2, "druga strona");
    std::set<std::string> seen;
    for (Request pole = record.next(); pole.valid(); pole = pole.next())
    {
        if (pole.name() != "POLE")
            continue;
        std::string name = pole.attr("NAZWA");
        if (!ValidFieldName(name) || FixedName(name))
            throw EngineError("Niepoprawna nazwa pola umowy: " + name);
        std::string value = pole.attr("WARTOSC");
        if (value.size() > kMaxValueBytes)
            throw EngineError("Zbyt długa wartość pola umowy: " + name);
        if (!seen.insert(name).second)
            throw EngineError("Pole umowy podane dwa razy: " + name);
        if (c.fields.size() >= kMaxFields)
            throw EngineError("Zbyt wiele pól umowy");
        c.fields.emplace_back(std::move(name), std::move(value));
    }
    return c;
}

bool ReadContract(Context& ctx, std::int64_t id, Contract& c)
{
    Query q(ctx, "SELECT * FROM SZK_UMOWA WHERE ID_UMOWA = ?");
    q.bind(1, id);
    if (!q.step())
        return false;
    c.id = id;
    c.client1 = q.integer("ID_KLIENT1");
    c.client2 = q.integer("ID_KLIENT2");
    c.status = q.integer("STATUS");
    c.changeCounter = q.integer(kChangeCounter);
    c.kind = q.text("WZORZEC");
    c.version = q.text("WERSJA");
    c.concluded = q.text("DATA_ZAWARCIA");
    c.place = q.text("ZAWARTA_W");
    c.from = q.text("DATA_OD");
    c.to = q.text("DATA_DO");
    c.description = q.text("OPIS");
    Query f(ctx, "SELECT NAZWA, WARTOSC FROM SZK_UMOWA_POLE WHERE ID_UMOWA = ? ORDER BY POZYCJA");
    f.bind(1, id);
    while (f.step())
        c.fields.emplace_back(f.text("NAZWA"), f.text("WARTOSC"));
    return true;
}

Contract RequireContract(Context& ctx, std::int64_t id)
{
    Contract c;
    if (id <= 0 || !ReadContract(ctx, id, c))
        throw EngineError("Nie znaleziono umowy");
    return c;
}

void WriteFields(Context& ctx, const Contract& c)
{
    Query del(ctx, "DELETE FROM SZK_UMOWA_POLE WHERE ID_UMOWA = ?");
    del.bind(1, c.id);
    del.exec();
    std::int64_t position = 0;
    for (const auto& [name, value] : c.fields)
    {
        RequireTextFits("SZK_UMOWA_POLE", "NAZWA", name);
        RequireTextFits("SZK_UMOWA_POLE", "WARTOSC", value);
        Query ins(ctx, "INSERT INTO SZK_UMOWA_POLE (ID_UMOWA, POZYCJA, NAZWA, WARTOSC) VALUES (?, ?, ?, ?)");
        ins.bind(1, c.id).bind(2, ++position).bind(3, name).bind(4, value);
        ins.exec();
    }
}

std::int64_t SaveContract(Context& ctx, Contract c)
{
    const KindRights rights = RightsOf(c.kind);
    if (c.id == 0)
    {
        RequireAny(ctx, {rights.create});
        RequireFieldTemplate(ctx, c.kind, c.version);
        Query q(ctx,
                "INSERT INTO SZK_UMOWA (ID_KLIENT1, ID_KLIENT2, WZORZEC, WERSJA, DATA_ZAWARCIA, ZAWARTA_W, "
                "DATA_OD, DATA_DO, OPIS, STATUS, ID_OPERATOR, DATA_WPISU) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        q.bind(1, c.client1).bind(2, c.client2).bind(3, c.kind).bind(4, c.version).bind(5, c.concluded);
        q.bind(6, c.place).bind(7, c.from).bind(8, c.to).bind(9, c.description).bind(10, kStatusActive);
        q.bind(11, ctx.session().operatorId).bind(12, NowText());
        q.exec();
        c.id = ctx.db().lastInsertId();
    }
    else
    {
        const Contract stored = RequireContract(ctx, c.id);
        RequireAny(ctx, {RightsOf(stored.kind).edit});
        if (stored.status != kStatusActive)
            throw EngineError("Umowa została anulowana");
        if (stored.kind != c.kind)
            throw EngineError("Nie można zmienić rodzaju umowy");
        if (stored.client1 != c.client1)
            throw EngineError("Nie można zmienić pierwszej strony umowy");
        Query q(ctx, "UPDATE SZK_UMOWA SET ID_KLIENT2 = ?, WERSJA = ?, DATA_ZAWARCIA = ?, ZAWARTA_W = ?, "
                     "DATA_OD = ?, DATA_DO = ?, OPIS = ? WHERE ID_UMOWA = ?");
        q.bind(1, c.client2).bind(2, c.version).bind(3, c.concluded).bind(4, c.place).bind(5, c.from);
        q.bind(6, c.to).bind(7, c.description).bind(8, c.id);
        q.exec();
    }
    WriteFields(ctx, c);
    ctx.rememberId("ID_UMOWA", c.id);
    return c.id;
}

// UMOWA TYP_AKCJI="ZAPIS" holding UMOWA_NOWA or UMOWA_EDYTUJ with its POLE
// elements, or UMOWA_USUN ID_UMOWA (the contract is cancelled, STATUS 2).
// UMOWA_EDYTUJ names the change counter DANE answered (checked before the
// handler runs); a cancellation writes only the status.
Answer UmowaZapis(Context& ctx, const Request& req)
{
    std::int64_t id = 0;
    bool any = false;
    for (const Request& child : req.children())
    {
        if (child.name() == "UMOWA_NOWA" || child.name() == "UMOWA_EDYTUJ")
        {
            id = SaveContract(ctx, ContractFromRequest(ctx, child));
            any = true;
        }
        else if (child.name() == "UMOWA_USUN")
        {
            const Contract stored = RequireContract(ctx, child.attrInt("ID_UMOWA"));
            RequireAny(ctx, {RightsOf(stored.kind).cancel});
            Query q(ctx, "UPDATE SZK_UMOWA SET STATUS = ? WHERE ID_UMOWA = ?");
            q.bind(1, kStatusCancelled).bind(2, stored.id);
            q.exec();
            id = stored.id;
            any = true;
        }
        else if (child.name() != "POLE")
            throw EngineError("Nieznany element umowy: " + std::string(child.name()));
    }
    if (!any)
        throw EngineError("Brak danych umowy");
    return Answer::Id(id);
}

// The document of a contract: the field template's text filled, or the
// contract's particulars laid out when the template has no text.
std::string Document(Context& ctx, const Contract& c)
{
    const FieldTemplate t = RequireFieldTemplate(ctx, c.kind, c.version);
    ContractParticulars p;
    p.title = t.description.empty() ? c.kind : t.description;
    const Party first = ReadParty(ctx, c.client1), second = ReadParty(ctx, c.client2);
    p.firstName = first.name;
    p.firstAddress = first.address;
    p.secondName = second.name;
    p.secondAddress = second.address;
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    p.concluded = DayText(c.concluded, dayFirst);
    p.place = c.place;
    p.from = DayText(c.from, dayFirst);
    p.to = DayText(c.to, dayFirst);
    p.description = c.description;
    const std::set<std::string> amounts = MoneyFields(t.fields);
    for (const auto& [name, caption] : FieldCaptions(t.fields))
    {
        std::string value;
        for (const auto& [n, v] : c.fields)
            if (n == name)
                value = v;
        // An amount reads as on every printout: "1 250,50".
        if (amounts.contains(name))
            if (const std::optional<Grosze> amount = ParseMoney(value))
                value = MoneyForReader(*amount);
        p.fields.push_back({name, caption, value});
    }
    for (const auto& [n, v] : c.fields)
    {
        bool known = false;
        for (const ContractField& f : p.fields)
            known = known || f.name == n;
        if (!known)
            p.fields.push_back({n, n, v});
    }
    return ContractHtml(ctx, t.text, p);
}

// UMOWA TYP_AKCJI="TEKST": the document of the contract sent, not stored.
Answer UmowaTekst(Context& ctx, const Request& req)
{
    Request record = req.child("UMOWA_NOWA");
    if (!record.valid())
        record = req.child("UMOWA_EDYTUJ");
    if (!record.valid())
        throw EngineError("Brak danych umowy");
    Contract c = ContractFromRequest(ctx, record);
    const KindRights r = RightsOf(c.kind);
    RequireAny(ctx, {r.create, r.reprint, r.edit});
    if (c.id != 0)
    {
        const Contract stored = RequireContract(ctx, c.id);
        if (stored.kind != c.kind)
            throw EngineError("Nie można zmienić rodzaju umowy");
    }
    return Answer::Html(Document(ctx, c));
}

// UMOWA TYP_AKCJI="HDANE" ID_UMOWA: the stored contract's document.
Answer UmowaHdane(Context& ctx, const Request& req)
{
    const Contract c = RequireContract(ctx, req.attrInt("ID_UMOWA"));
    RequireKindRead(ctx, c.kind);
    return Answer::Html(Document(ctx, c));
}

// UMOWA TYP_AKCJI="DANE" ID_UMOWA: the record with each field value as an
// element named after its field.
Answer UmowaDane(Context& ctx, const Request& req)
{
    const Contract c = RequireContract(ctx, req.attrInt("ID_UMOWA"));
    RequireKindRead(ctx, c.kind);
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    Fields fields = {
        {"ID_UMOWA", std::to_string(c.id)},
        {"WZORZEC", c.kind},
        {"WERSJA", c.version},
        {"ID_KLIENT1", std::to_string(c.client1)},
        {"ID_KLIENT2", std::to_string(c.client2)},
        {"DATA_ZAWARCIA", DayText(c.concluded, dayFirst)},
        {"ZAWARTA_W", c.place},
        {"DATA_OD", DayText(c.from, dayFirst)},
        {"DATA_DO", DayText(c.to, dayFirst)},
        {"OPIS", c.description},
        {"STATUS", std::to_string(c.status)},
        {kChangeCounter, std::to_string(c.changeCounter)},
    };
    for (const auto& field : c.fields)
        fields.push_back(field);
    return Answer::Record(fields, "UMOWA");
}

// UMOWA TYP_AKCJI="WZORZEC_POL" holding WZORZEC NAZWA WERSJA: the field
// definitions, DATA's first child being their POLA.
Answer UmowaWzorzecPol(Context& ctx, const Request& req)
{
    const Request w = req.child("WZORZEC");
    const FieldTemplate t = RequireFieldTemplate(ctx, w.attr("NAZWA"), w.attr("WERSJA"));
    pugi::xml_document doc;
    if (!doc.load_buffer(t.fields.data(), t.fields.size(), pugi::parse_default, pugi::encoding_utf8) ||
        !doc.first_child())
        throw EngineError("Uszkodzony wzorzec pól umowy: " + t.name);
    std::ostringstream out;
    doc.first_child().print(out, "", pugi::format_raw);
    return Answer::Xml(out.str());
}

// UMOWA TYP_AKCJI="HLISTA" ID_KLIENT1 [WZORZEC] STATUS [NR_SZABLONU="3"]:
// the learner's contracts as a page; with template 3 the links choose a
// contract (ID_UMOWA?ID=n), otherwise they preview it (UMOWA_DANE?ID=n).
Answer UmowaHlista(Context& ctx, const Request& req)
{
    const std::string kind = req.attr("WZORZEC");
    if (kind.empty())
        RequireAny(ctx, {kRightAllContracts, RightsOf("PRACA").list, RightsOf("PRAKTYKA").list,
                         RightsOf("ZAJECIA_PRAKTYCZNE").list, RightsOf("SKIEROWANIE").list});
    else
        RequireKindRead(ctx, kind);
    std::string sql = "SELECT u.ID_UMOWA, u.WZORZEC, u.DATA_ZAWARCIA, u.DATA_OD, u.DATA_DO, u.OPIS, "
                      "u.ID_KLIENT2, u.STATUS, w.OPIS AS RODZAJ FROM SZK_UMOWA u "
                      "LEFT JOIN SZK_UMOWA_WZORZEC w ON w.NAZWA = u.WZORZEC AND w.WERSJA = u.WERSJA "
                      "WHERE u.ID_KLIENT1 = ?";
    if (!kind.empty())
        sql += " AND u.WZORZEC = ?";
    if (req.has("STATUS"))
        sql += " AND u.STATUS = ?";
    sql += " ORDER BY u.DATA_ZAWARCIA DESC, u.ID_UMOWA DESC";
    Query q(ctx, sql);
    int i = 0;
    q.bind(++i, req.attrInt("ID_KLIENT1"));
    if (!kind.empty())
        q.bind(++i, kind);
    if (req.has("STATUS"))
        q.bind(++i, req.attrInt("STATUS"));
    const bool choose = req.attrInt("NR_SZABLONU") == 3;
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    std::string rows;
    while (q.step())
    {
        const std::string id = std::to_string(q.integer("ID_UMOWA"));
        const std::string caption = q.text("RODZAJ").empty() ? q.text("WZORZEC") : q.text("RODZAJ");
        rows += "<tr><td><a href=\"" + std::string(choose ? "ID_UMOWA" : "UMOWA_DANE") + "?ID=" + id + "\">" +
                HtmlEscape(caption) + "</a></td><td>" +
                HtmlEscape(DayText(q.text("DATA_ZAWARCIA"), dayFirst)) + "</td><td>" +
                HtmlEscape(DayText(q.text("DATA_OD"), dayFirst)) + "</td><td>" +
                HtmlEscape(DayText(q.text("DATA_DO"), dayFirst)) + "</td><td>" +
                HtmlEscape(ReadParty(ctx, q.integer("ID_KLIENT2")).name) + "</td><td>" +
                HtmlEscape(q.text("OPIS")) + "</td></tr>\r\n";
    }
    std::string body;
    if (rows.empty())
        body += "<p>Brak umów.</p>\r\n";
    else
        body += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr><th>Rodzaj</th>"
                "<th>Data zawarcia</th><th>Obowiązuje od</th><th>Obowiązuje do</th><th>Druga strona</th>"
                "<th>Opis</th></tr>\r\n" +
                rows + "</table>\r\n";
    return Answer::Html(HtmlPage("Umowy", body));
}

Answer UmowaNieznana(Context& ctx, const Request& req)
{
    throw EngineError("Nieznane polecenie: UMOWA " + req.action());
}

// The node "Umowy": the side tree shows its items only below it; the kind's
// item is checked on top.
constexpr AccessRule kContractRights = RightOf(kRightContracts);

const Handler kHandlers[] = {
    {"KLIENT_DANE", nullptr, &KlientDane, kRead | AnyOperator()},
    {"UMOWA", "WZORZEC_POL", &UmowaWzorzecPol, kRead | kContractRights},
    {"UMOWA", "DANE", &UmowaDane, kRead | kContractRights},
    {"UMOWA", "ZAPIS", &UmowaZapis, kWrite | Counted(kContractRights, "SZK_UMOWA")},
    {"UMOWA", "TEKST", &UmowaTekst, kRead | kContractRights},
    {"UMOWA", "HLISTA", &UmowaHlista, kRead | kContractRights},
    {"UMOWA", "HDANE", &UmowaHdane, kRead | kContractRights},
    {"UMOWA", nullptr, &UmowaNieznana, kRead | kContractRights},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
