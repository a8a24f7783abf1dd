// Company records: the company data family DANE_FIRMA with its dated
// versions, the company transaction that writes a company client (a school
// unit, an accommodation place, a contractor) with its company data in one
// write, and the NIP check. Every write of company data checks the NIP
// and the right of the window that keeps that kind of company.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

#include "core/PgStorage.h"
#include "core/Schema.h"
#include "training/Employers.h"

#include <cctype>

namespace szk::engine
{

// A NIP is ten digits (blanks and dashes between them are allowed) whose
// last is the sum of the first nine weighted 6 5 7 2 3 4 5 6 7, modulo 11;
// a sum giving 10 makes no valid number.
bool NipValid(std::string_view text)
{
    static constexpr int kWeights[] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
    std::string digits;
    for (char c : text)
    {
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
        else if (c != ' ' && c != '-')
            return false;
    }
    if (digits.size() != 10)
        return false;
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += (digits[i] - '0') * kWeights[i];
    return sum % 11 != 10 && sum % 11 == digits[9] - '0';
}

namespace
{

constexpr std::int64_t kHistorical = -1;
constexpr std::int64_t kUnitDatesLink = 6;
constexpr std::int64_t kContractorKind = 2;
constexpr std::int64_t kContractorCities = 5;
constexpr std::size_t kMaxCities = 2000;

constexpr const char* kMsgBadNip = "Niepoprawny numer NIP";
constexpr const char* kMsgCurrentRecord = "Usunięcie bieżącego rekordu danych nie jest możliwe";
constexpr const char* kMsgCurrentEdit = "Edycja bieżącego rekordu danych nie jest możliwa";

// Company kinds of the client records a company transaction writes.
struct TransactionKindOfCompany
{
    std::string_view typ;
    std::int64_t kind;
};
constexpr TransactionKindOfCompany kTransactionKinds[] = {
    {"JEDNOSTKA", 7},
    {"MIEJSCE_ZAKW", 15},
    {"FIRMA", 2},
};

std::int64_t KindOfTransaction(std::string_view typ)
{
    for (const auto& k : kTransactionKinds)
    {
        if (k.typ == typ)
            return k.kind;
    }
    return 0;
}

// The rule (PRAWO_POLECENIA) that guards writes of a company kind; a kind
// without its own rule is guarded by the rules of DANE_FIRMA alone.
struct KindRule
{
    std::int64_t kind;
    const char* command;
    const char* newAction;
    const char* editAction;
};
constexpr KindRule kKindRules[] = {
    {1, "DANE_FIRMA_SZKOLY", "ZAPIS", "ZAPIS"}, {3, "DANE_FIRMA_ORGANU_ZAKW", "ZAPIS", "ZAPIS"},
    {7, "JEDNOSTKA", "NOWY", "EDYTUJ"},         {15, "MIEJSCE_ZAKW", "NOWY", "EDYTUJ"},
    {2, "KONTRAHENT", "ZAPIS", "ZAPIS"},
};

namespace SZK_LOCAL
{
// Historical versions of units have a right of their own.
void RequireKindRight(Context& ctx, const Request& req, std::int64_t kind, bool isNew, bool historical)
{
    if (historical && kind == 7)
    {
        ctx.requireWrite(AccessCheck{"JEDNOSTKA_HIST", "DANE_FIRMA", Access::Write, req, "ZAPIS"});
        return;
    }
    for (const KindRule& r : kKindRules)
    {
        if (r.kind == kind)
            ctx.requireWrite(AccessCheck{r.command, "DANE_FIRMA", isNew ? Access::Insert : Access::Update,
                                         req, isNew ? r.newAction : r.editAction});
    }
}

// An empty NIP passes; any other must be valid.
void RequireNip(const Request& req)
{
    if (req.has("NIP") && req.attr("NIP").find_first_not_of(" ") != std::string::npos &&
        !NipValid(req.attr("NIP")))
        throw EngineError(kMsgBadNip);
}

struct Stored
{
    bool found = false;
    std::int64_t kind = 0, status = 0, currentId = 0;
};

Stored ReadCompany(Context& ctx, std::int64_t id)
{
    Stored s;
    Query q(ctx, "SELECT TYP, STATUS, ID_DANE_HIST FROM DANE_FIRMA WHERE ID_DANE_FIRMA = ?");
    q.bind(1, id);
    if (q.step())
    {
        s.found = true;
        s.kind = q.integer(0);
        s.status = q.integer(1);
        s.currentId = q.integer(2);
    }
    return s;
}

// The request under another element name (the family's generic command),
// with attributes set or replaced.
pugi::xml_node Renamed(pugi::xml_document& doc, const Request& req, const char* name, const Fields& set = {})
{
    pugi::xml_node n = doc.append_copy(req.node());
    n.set_name(name);
    for (const auto& [attr, value] : set)
    {
        pugi::xml_attribute a = n.attribute(attr.c_str());
        if (!a)
            a = n.append_attribute(attr.c_str());
        a.set_value(value.c_str());
    }
    return n;
}

// The enclosing company transaction, invalid when the element stands alone.
Request Transaction(const Request& req)
{
    Request parent(req.node().parent());
    if (parent.valid() && CanonicalName(parent.name()) == "TRANSAKCJA")
        return parent;
    return Request();
}

// The version of a current record as it was before a dated change: a copy
// with STATUS -1 that points at the record.
void KeepVersion(Context& ctx, std::int64_t id)
{
    std::string columns;
    std::string values;
    for (const ColumnInfo& c : ctx.table("DANE_FIRMA"))
    {
        if (c.name == "ID_DANE_FIRMA")
            continue;
        columns += (columns.empty() ? "" : ", ") + c.name;
        values += values.empty() ? "" : ", ";
        if (c.name == "STATUS")
            values += "-1";
        else if (c.name == "ID_DANE_HIST")
            values += "ID_DANE_FIRMA";
        else
            values += c.name;
    }
    Query q(ctx, "INSERT INTO DANE_FIRMA (" + columns + ") SELECT " + values +
                     " FROM DANE_FIRMA WHERE ID_DANE_FIRMA = ?");
    q.bind(1, id);
    q.exec();
}

// A historical version must belong to a current record.
void RequireCurrentOwner(Context& ctx, std::int64_t currentId)
{
    Stored owner = ReadCompany(ctx, currentId);
    if (!owner.found || owner.status == kHistorical)
        throw EngineError("Brak bieżącego rekordu danych, do którego należy zapis historyczny");
}

// The school's own data are the record with id 1: made empty before any
// other company data could take that id, and by the first save of the
// school's data.
void EnsureSchoolRecord(Context& ctx)
{
    Query check(ctx, "SELECT 1 FROM DANE_FIRMA WHERE ID_DANE_FIRMA = 1");
    if (check.step())
        return;
    Query q(ctx, "INSERT INTO DANE_FIRMA (ID_DANE_FIRMA, TYP) VALUES (1, 1)");
    q.exec();
    // The server's identity goes on past the id given.
    if (dynamic_cast<PgStorage*>(&ctx.db()))
        Query(ctx, "SELECT " + PgSequencePastKeys("pg_get_serial_sequence('dane_firma', 'id_dane_firma')",
                                                  "ID_DANE_FIRMA", "DANE_FIRMA"))
            .step();
}
} // namespace SZK_LOCAL

// NIP_SPRAWDZ NIP: 1 for a valid NIP, otherwise 0.
Answer NipSprawdz(Context&, const Request& req)
{
    return Answer::Id(NipValid(req.attr("NIP")) ? 1 : 0);
}

// FIRMA_NOWA ...: new company data. The kind is the element's TYP, else the
// transaction's; a historical version (STATUS -1) names its current record
// in ID_DANE_HIST.
Answer FirmaNowa(Context& ctx, const Request& req)
{
    Request tx = SZK_LOCAL::Transaction(req);
    std::int64_t kind =
        req.has("TYP") ? req.attrInt("TYP") : KindOfTransaction(tx.valid() ? tx.attr("TYP") : "");
    bool historical = req.attrInt("STATUS", 1) == kHistorical;
    SZK_LOCAL::RequireNip(req);
    // A company client's transaction checks the right of its subtype.
    if (!(tx.valid() && tx.attr("TYP") == "FIRMA" && kind == kContractorKind))
        SZK_LOCAL::RequireKindRight(ctx, req, kind, true, historical);
    Fields set{{"TYP", std::to_string(kind)}, {"STATUS", historical ? "-1" : "1"}};
    if (historical)
    {
        std::int64_t current = req.attrInt("ID_DANE_HIST");
        SZK_LOCAL::RequireCurrentOwner(ctx, current);
        set.emplace_back("ID_DANE_HIST", std::to_string(current));
    }
    else
        set.emplace_back("ID_DANE_HIST", "0");
    SZK_LOCAL::EnsureSchoolRecord(ctx);
    pugi::xml_document doc;
    Answer a = ctx.generic(Request(SZK_LOCAL::Renamed(doc, req, "DANE_FIRMA_NOWE")), set);
    ctx.rememberId("ID_DANE", a.id());
    return a;
}

// FIRMA_EDYTUJ ID_DANE ...: changed company data. In a transaction whose
// TYP_EDYCJI is 2 (a change from the day DATA) the current record is first
// kept as a historical version and then takes the day as its DATA_AKT.
Answer FirmaEdytuj(Context& ctx, const Request& req)
{
    std::int64_t id = ctx.resolveId(req, "ID_DANE");
    if (id == 0)
        throw EngineError("Brak identyfikatora rekordu");
    SZK_LOCAL::Stored stored = SZK_LOCAL::ReadCompany(ctx, id);
    if (!stored.found)
        throw EngineError(kMsgNotFound);
    bool historical = stored.status == kHistorical;
    bool asHistorical = req.attrInt("STATUS", stored.status) == kHistorical;
    if (asHistorical && !historical)
        throw EngineError(kMsgCurrentEdit);
    if (historical && !asHistorical)
        throw EngineError("Zapis historyczny nie może stać się bieżącym");
    SZK_LOCAL::RequireNip(req);
    const Request companyTx = SZK_LOCAL::Transaction(req);
    if (!(companyTx.valid() && companyTx.attr("TYP") == "FIRMA" && stored.kind == kContractorKind))
        SZK_LOCAL::RequireKindRight(ctx, req, stored.kind, false, historical);
    Fields set{{"ID_DANE_FIRMA", std::to_string(id)}, {"TYP", std::to_string(stored.kind)}};
    if (historical)
    {
        std::int64_t current = req.attrInt("ID_DANE_HIST", stored.currentId);
        if (current != stored.currentId)
            throw EngineError("Zapis historyczny nie może zmienić swojego rekordu bieżącego");
    }
    else
    {
        set.emplace_back("ID_DANE_HIST", "0");
        Request tx = SZK_LOCAL::Transaction(req);
        Request editKind = tx.valid() ? tx.child("TYP_EDYCJI") : Request();
        if (editKind.valid() && editKind.attrInt("WARTOSC") == 2)
        {
            std::string day = editKind.attr("DATA");
            if (!DayToIso(day))
                throw EngineError("Niepoprawna data aktualności");
            SZK_LOCAL::KeepVersion(ctx, id);
            set.emplace_back("DATA_AKT", day);
        }
    }
    pugi::xml_document doc;
    ctx.generic(Request(SZK_LOCAL::Renamed(doc, req, "DANE_FIRMA_EDYTUJ", set)), {});
    ctx.rememberId("ID_DANE", id);
    return Answer::Id(id);
}

// Writes of DANE_FIRMA through its own commands: the NIP and the right of
// the kind are checked; the school's own record (id 1) is made by its first
// save; only historical versions are purged.
Answer DaneFirmaWrite(Context& ctx, const Request& req)
{
    std::string name = CanonicalName(req.name());
    std::string action = req.action();
    auto is = [&](std::string_view word)
    { return name == "DANE_FIRMA_" + std::string(word) || (name == "DANE_FIRMA" && action == word); };
    std::int64_t id = ctx.resolveId(req, "ID_DANE_FIRMA");
    bool purge = is("SKASUJ");
    bool remove = purge || is("USUN");
    bool isNew =
        !remove && (is("NOWY") || is("NOWA") || is("NOWE") || is("DODAJ") || (is("ZAPISZ") && id == 0));
    SZK_LOCAL::Stored stored;
    if (!isNew)
    {
        stored = SZK_LOCAL::ReadCompany(ctx, id);
        if (!stored.found && !(id == 1 && req.attrInt("TYP") == 1 && !remove))
            throw EngineError(kMsgNotFound);
    }
    if (remove && id == 1)
        throw EngineError("Danych szkoły nie można usunąć");
    if (purge && stored.status != kHistorical)
        throw EngineError(kMsgCurrentRecord);
    if (!remove)
        SZK_LOCAL::RequireNip(req);
    std::int64_t kind = stored.found ? stored.kind : req.attrInt("TYP", 1);
    SZK_LOCAL::RequireKindRight(ctx, req, kind, isNew, stored.status == kHistorical);
    if (!remove)
        SZK_LOCAL::EnsureSchoolRecord(ctx);
    if (remove)
        return ctx.generic(req);
    if (isNew)
        return ctx.generic(req);
    // A change answers the record's id; the kind of a record stays.
    pugi::xml_document doc;
    ctx.generic(Request(SZK_LOCAL::Renamed(doc, req, req.name().data(),
                                           {{"TYP", std::to_string(stored.found ? stored.kind : 1)}})));
    return Answer::Id(id);
}

// DANE_FIRMA_LISTA ID_DANE_HIST: the current record and its historical
// versions; any other list is the generic one.
Answer DaneFirmaLista(Context& ctx, const Request& req)
{
    if (!req.has("ID_DANE_HIST"))
        return ctx.generic(req);
    ctx.requireRead(AccessCheck{"DANE_FIRMA_LISTA", "DANE_FIRMA", Access::Read, req});
    Query q(ctx, "SELECT * FROM DANE_FIRMA WHERE ID_DANE_FIRMA = ?1 OR (ID_DANE_HIST = ?1 AND STATUS = -1) "
                 "ORDER BY CASE WHEN STATUS = -1 THEN 1 ELSE 0 END, ID_DANE_FIRMA DESC");
    q.bind(1, req.attrInt("ID_DANE_HIST"));
    return TableWithOperatorDays(ctx, q, {"DATA_AKT", "DATA_ZALOZENIA"});
}

// The dates of a unit or place (POLACZENIE TYP 6) sent in its transaction:
// SKASUJ_LISTE and DODAJ of the transaction's own client only.
void SaveDateLinks(Context& ctx, const Request& links, std::int64_t client)
{
    if (links.action() != "ZAPIS")
        throw EngineError("Niedozwolone polecenie w transakcji");
    ctx.requireWrite(AccessCheck{"POLACZENIE", "POLACZENIE", Access::Write, links, "ZAPIS"});
    for (const Request& child : links.children())
    {
        std::int64_t owner = child.attrInt("ID_ELEMENT1");
        if (owner == 0)
            owner = client;
        if (owner != client || client == 0 || child.attrInt("TYP") != kUnitDatesLink)
            throw EngineError("Niedozwolone powiązanie w transakcji");
        std::string name = CanonicalName(child.name());
        if (name == "SKASUJ_LISTE")
        {
            Query q(ctx, "DELETE FROM POLACZENIE WHERE TYP = ? AND ID_ELEMENT1 = ?");
            q.bind(1, kUnitDatesLink).bind(2, owner);
            q.exec();
        }
        else if (name == "DODAJ")
        {
            std::string days[2];
            const char* attrs[2] = {"CZAS1", "CZAS2"};
            for (int i = 0; i < 2; ++i)
            {
                std::string t = child.attr(attrs[i]);
                if (t.empty())
                    continue;
                auto iso = DayToIso(t);
                if (!iso)
                    throw EngineError("Niepoprawna data: " + t);
                days[i] = *iso;
            }
            Query q(ctx, "INSERT INTO POLACZENIE (TYP, ID_ELEMENT1, ID_ELEMENT2, CZAS1, CZAS2, STATUS) "
                         "VALUES (?, ?, ?, ?, ?, 1)");
            q.bind(1, kUnitDatesLink).bind(2, owner).bind(3, child.attrInt("ID_ELEMENT2"));
            q.bind(4, days[0]).bind(5, days[1]);
            q.exec();
        }
        else
            throw EngineError("Niedozwolone polecenie w transakcji");
    }
}

// The cities a contractor serves (FIRMA_KTG_LISTA ZAPIS, sent in its
// transaction): the head KTG_LISTA_NOWA TYP="5" or KTG_LISTA_EDYTUJ of the
// contractor's own list, then one KATEGORIA ID per city, each a category of
// the group tree. The stored list becomes exactly these cities.
void SaveContractorCities(Context& ctx, const Request& list, std::int64_t client)
{
    if (list.action() != "ZAPIS" || client == 0)
        throw EngineError("Niedozwolone polecenie w transakcji");
    const std::int64_t id = OwnList(ctx, list, "KTG_LISTA", "ID_ELEMENT", client, kContractorCities,
                                    "Lista miast nie należy do tego kontrahenta");
    const std::vector<std::int64_t> cities = EntryIds(list, "KATEGORIA", kMaxCities);
    Query clear(ctx, "DELETE FROM KTG_LISTA_POZ WHERE ID_KTG_LISTA = ?");
    clear.bind(1, id).exec();
    for (std::int64_t city : cities)
    {
        Query check(ctx, "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ? AND PRZESTRZEN = 'GRUPA'");
        check.bind(1, city);
        if (!check.step())
            throw EngineError("Nie znaleziono miasta");
        Query add(ctx, "INSERT INTO KTG_LISTA_POZ (ID_KTG_LISTA, ID_KATEGORIA) VALUES (?, ?)");
        add.bind(1, id).bind(2, city).exec();
    }
}

// TRANSAKCJA TYP="JEDNOSTKA" | "MIEJSCE_ZAKW" | "FIRMA": [TYP_EDYCJI],
// FIRMA_NOWA or FIRMA_EDYTUJ, KLIENT_NOWY or KLIENT_EDYTUJ of a client of
// the transaction's kind, then the unit's dates (POLACZENIE) or the
// contractor's cities (FIRMA_KTG_LISTA). Answers the client's id (the
// company data's id when there is no client element).
Answer CompanyTransaction(Context& ctx, const Request& req)
{
    std::string typ = req.attr("TYP");
    std::int64_t kind = KindOfTransaction(typ);
    std::int64_t client = 0;
    std::int64_t data = 0;
    // Of a company client: 1 employer, any other a contractor; its right is
    // checked before anything is written.
    std::int64_t subtype = 0;
    if (typ == "FIRMA")
    {
        subtype = CompanyTransactionSubtype(ctx, req);
        RequireCompanySubtypeRight(ctx, subtype);
    }
    for (const Request& child : req.children())
    {
        std::string name = CanonicalName(child.name());
        if (name == "TYP_EDYCJI")
            continue;
        if (name == "FIRMA_NOWA" || name == "FIRMA_EDYTUJ")
        {
            if (typ == "FIRMA" && name == "FIRMA_NOWA")
                kind = child.attrInt("TYP", kind);
            data = ctx.run(child).id();
            if (name == "FIRMA_EDYTUJ" && typ == "FIRMA")
                kind = SZK_LOCAL::ReadCompany(ctx, data).kind;
        }
        else if (name == "KLIENT_NOWY" || name == "KLIENT_EDYTUJ")
        {
            if (data == 0)
                throw EngineError("Brak danych firmy w transakcji");
            Fields set{{"TYP", std::to_string(kind)}, {"ID_DANE", std::to_string(data)}};
            if (name == "KLIENT_NOWY")
            {
                if (typ == "FIRMA")
                    set.emplace_back("PODTYP", std::to_string(subtype));
                else
                    SZK_LOCAL::RequireKindRight(ctx, child, kind, true, false);
                set.emplace_back("STATUS", "1");
                client = ctx.generic(child, set).id();
            }
            else
            {
                client = child.attrInt("ID_KLIENT");
                Query q(ctx, "SELECT TYP, ID_DANE, PODTYP FROM KLIENT WHERE ID_KLIENT = ?");
                q.bind(1, client);
                if (!q.step())
                    throw EngineError(kMsgNotFound);
                if (q.integer(0) != kind || q.integer(1) != data)
                    throw EngineError("Dane firmy nie należą do tego rekordu");
                if (typ != "FIRMA")
                    SZK_LOCAL::RequireKindRight(ctx, child, kind, false, false);
                else
                {
                    // An employer stays an employer, a contractor a contractor.
                    set.emplace_back("PODTYP", std::to_string(q.integer(2)));
                }
                ctx.generic(child, set);
            }
            ctx.rememberId("ID_KLIENT", client);
        }
        else if (name == "POLACZENIE" && typ != "FIRMA")
            SaveDateLinks(ctx, child, client);
        else if (name == "FIRMA_KTG_LISTA" && typ == "FIRMA" && subtype == kEmployerSubtype)
            SaveEmployerDirections(ctx, child, client);
        else if (name == "FIRMA_KTG_LISTA" && typ == "FIRMA" && kind == kContractorKind)
            SaveContractorCities(ctx, child, client);
        else if (name == "PARAM_LISTA" && typ == "FIRMA" && subtype == kEmployerSubtype)
            SaveEmployerTrades(ctx, child, client);
        else
            throw EngineError("Niedozwolone polecenie w transakcji: " + name);
    }
    if (client == 0 && data == 0)
        throw EngineError("Brak danych firmy w transakcji");
    return Answer::Id(client != 0 ? client : data);
}

// The windows that keep companies: the school, units, employers,
// contractors and accommodation; the kind's right is checked on top.
constexpr AccessRule kCompanyWrite =
    RightOf(kRightSchoolData, kRightUnits, kRightEmployers, kRightContractors, kRightAccommodationPlaces,
            kRightAccommodationBodies, kRightEmployerOperations, kRightImportEmployers);

const Handler kHandlers[] = {
    {"NIP_SPRAWDZ", nullptr, &NipSprawdz, kRead | AnyOperator()},
    {"FIRMA_NOWA", nullptr, &FirmaNowa, kWrite | kCompanyWrite},
    {"FIRMA_EDYTUJ", nullptr, &FirmaEdytuj, kWrite | Counted(kCompanyWrite, "DANE_FIRMA")},
    {"DANE_FIRMA_LISTA", nullptr, &DaneFirmaLista, kRead | AnyOperator()},
    {"DANE_FIRMA_NOWY", nullptr, &DaneFirmaWrite, kWrite | kCompanyWrite},
    {"DANE_FIRMA_NOWA", nullptr, &DaneFirmaWrite, kWrite | kCompanyWrite},
    {"DANE_FIRMA_NOWE", nullptr, &DaneFirmaWrite, kWrite | kCompanyWrite},
    {"DANE_FIRMA_EDYTUJ", nullptr, &DaneFirmaWrite, kWrite | Counted(kCompanyWrite, "DANE_FIRMA")},
    {"DANE_FIRMA_ZAPISZ", nullptr, &DaneFirmaWrite, kWrite | Counted(kCompanyWrite, "DANE_FIRMA")},
    {"DANE_FIRMA_USUN", nullptr, &DaneFirmaWrite, kWrite | kCompanyWrite},
    {"DANE_FIRMA_SKASUJ", nullptr, &DaneFirmaWrite, kWrite | kCompanyWrite},
    {"DANE_FIRMA", "NOWY", &DaneFirmaWrite, kWrite | kCompanyWrite},
    {"DANE_FIRMA", "NOWA", &DaneFirmaWrite, kWrite | kCompanyWrite},
    {"DANE_FIRMA", "NOWE", &DaneFirmaWrite, kWrite | kCompanyWrite},
    {"DANE_FIRMA", "DODAJ", &DaneFirmaWrite, kWrite | kCompanyWrite},
    {"DANE_FIRMA", "EDYTUJ", &DaneFirmaWrite, kWrite | Counted(kCompanyWrite, "DANE_FIRMA")},
    {"DANE_FIRMA", "ZAPISZ", &DaneFirmaWrite, kWrite | Counted(kCompanyWrite, "DANE_FIRMA")},
    {"DANE_FIRMA", "USUN", &DaneFirmaWrite, kWrite | kCompanyWrite},
    {"DANE_FIRMA", "SKASUJ", &DaneFirmaWrite, kWrite | kCompanyWrite},
    {"TRANSAKCJA", "JEDNOSTKA", &CompanyTransaction, kWrite | RightOf(kRightUnits, kRightSchoolData)},
    {"TRANSAKCJA", "MIEJSCE_ZAKW", &CompanyTransaction, kWrite | RightOf(kRightAccommodationPlaces)},
    {"TRANSAKCJA", "FIRMA", &CompanyTransaction, kWrite | kCompanyWrite},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
