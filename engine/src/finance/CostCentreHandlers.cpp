// TEKST_ID with TYP 1: cost centres, the names that come with teachers'
// staff data, each mapped to one group of the category tree. LISTA (all, or
// those of one name for the import's look-up) answers with the group's
// path; DANE, DODAJ, EDYTUJ and USUN keep one mapping, an edit under the
// change counter DANE answered. Changes need the
// staff-data import's right while rights control is on.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

namespace szk::engine
{

namespace
{
namespace SZK_LOCAL
{
constexpr std::int64_t kCostCentre = 1;
constexpr std::int64_t kRightStaffImport = 96;
constexpr std::size_t kMaxName = 255;

constexpr const char* kMsgBadType = "Nieobsługiwany rodzaj tekstu";
constexpr const char* kMsgNoName = "Wprowadź nazwę stanowiska kosztowego";
constexpr const char* kMsgLongName = "Nazwa stanowiska kosztowego jest za długa";
constexpr const char* kMsgNoGroup = "Przypisana grupa nie została wybrana";
constexpr const char* kMsgTwin = "Stanowisko kosztowe o tej nazwie jest już przypisane do grupy";

void RequireCostCentre(const Request& req)
{
    if (req.attrInt("TYP", kCostCentre) != kCostCentre)
        throw EngineError(kMsgBadType);
}

std::string Trimmed(std::string text)
{
    std::size_t b = text.find_first_not_of(" \t\r\n");
    std::size_t e = text.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
}

// The name and group sent, checked; the name must be free (but for id).
std::pair<std::string, std::int64_t> CheckedMapping(Context& ctx, const Request& req, std::int64_t id)
{
    std::string name = Trimmed(req.attr("TEKST"));
    if (name.empty())
        throw EngineError(kMsgNoName);
    std::size_t chars = 0;
    for (char c : name)
        chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (chars > kMaxName)
        throw EngineError(kMsgLongName);
    std::int64_t group = req.attrInt("ID_ELEMENT");
    Query category(ctx, "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ?");
    category.bind(1, group);
    if (group <= 0 || !category.step())
        throw EngineError(kMsgNoGroup);
    Query twin(ctx, "SELECT 1 FROM TEKST_ID WHERE TYP = ? AND TEKST = ? AND ID_TEKST_ID <> ?");
    twin.bind(1, kCostCentre).bind(2, name).bind(3, id);
    if (twin.step())
        throw EngineError(kMsgTwin);
    return {name, group};
}
} // namespace SZK_LOCAL

Answer TekstIdLista(Context& ctx, const Request& req)
{
    SZK_LOCAL::RequireCostCentre(req);
    bool byName = req.has("TEKST");
    Query q(ctx, std::string("SELECT ID_TEKST_ID, TEKST, ID_ELEMENT FROM TEKST_ID WHERE TYP = ?") +
                     (byName ? " AND TEKST = ?" : "") + " ORDER BY TEKST, ID_TEKST_ID");
    q.bind(1, SZK_LOCAL::kCostCentre);
    if (byName)
        q.bind(2, SZK_LOCAL::Trimmed(req.attr("TEKST")));
    TableWriter table({{"ID_TEKST_ID", kTypeInteger},
                       {"TEKST", kTypeText},
                       {"ID_ELEMENT", kTypeInteger},
                       {"SCIEZKA", kTypeText}});
    while (q.step())
    {
        ctx.checkStop();
        table.beginRow();
        table.cell(std::to_string(q.integer("ID_TEKST_ID")));
        table.cell(q.textView("TEKST"));
        table.cell(std::to_string(q.integer("ID_ELEMENT")));
        table.cell(CategoryPathText(ctx, q.integer("ID_ELEMENT")));
        table.endRow();
    }
    return table.finish();
}

Answer TekstIdDane(Context& ctx, const Request& req)
{
    Query q(ctx, "SELECT ID_TEKST_ID, TEKST, TYP, ID_ELEMENT, ZMIANA_NR FROM TEKST_ID WHERE ID_TEKST_ID = ? "
                 "AND TYP = ?");
    q.bind(1, req.attrInt("ID_TEKST_ID")).bind(2, SZK_LOCAL::kCostCentre);
    if (!q.step())
        throw EngineError(kMsgNotFound);
    return Answer::Record(q, "TEKST_ID");
}

Answer TekstIdDodaj(Context& ctx, const Request& req)
{
    SZK_LOCAL::RequireCostCentre(req);
    RequireOperatorRight(ctx, SZK_LOCAL::kRightStaffImport);
    auto [name, group] = SZK_LOCAL::CheckedMapping(ctx, req, 0);
    Query q(ctx, "INSERT INTO TEKST_ID (TEKST, TYP, ID_ELEMENT) VALUES (?, ?, ?)");
    q.bind(1, name).bind(2, SZK_LOCAL::kCostCentre).bind(3, group).exec();
    std::int64_t id = ctx.db().lastInsertId();
    ctx.rememberId("ID_TEKST_ID", id);
    return Answer::Id(id);
}

Answer TekstIdEdytuj(Context& ctx, const Request& req)
{
    SZK_LOCAL::RequireCostCentre(req);
    RequireOperatorRight(ctx, SZK_LOCAL::kRightStaffImport);
    std::int64_t id = req.attrInt("ID_TEKST_ID");
    auto [name, group] = SZK_LOCAL::CheckedMapping(ctx, req, id);
    Query q(ctx,
            "UPDATE TEKST_ID SET TEKST = ?, ID_ELEMENT = ?, ZMIANA_NR = ZMIANA_NR + 1 WHERE ID_TEKST_ID = ? "
            "AND TYP = ?");
    q.bind(1, name).bind(2, group).bind(3, id).bind(4, SZK_LOCAL::kCostCentre).exec();
    if (ctx.db().changes() == 0)
        throw EngineError(kMsgNotFound);
    return Answer::Id(id);
}

Answer TekstIdUsun(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, SZK_LOCAL::kRightStaffImport);
    Query q(ctx, "DELETE FROM TEKST_ID WHERE ID_TEKST_ID = ? AND TYP = ?");
    q.bind(1, req.attrInt("ID_TEKST_ID")).bind(2, SZK_LOCAL::kCostCentre).exec();
    if (ctx.db().changes() == 0)
        throw EngineError(kMsgNotFound);
    return Answer::Ok();
}

// The cost centres are kept by the import of the teachers' staff data; their
// names are read as a dictionary.
constexpr AccessRule kCostCentres = RightOf(kRightTeacherStaffImport);

const Handler kHandlers[] = {
    {"TEKST_ID", "LISTA", &TekstIdLista, kRead | AnyOperator()},
    {"TEKST_ID", "DANE", &TekstIdDane, kRead | AnyOperator()},
    {"TEKST_ID", "DODAJ", &TekstIdDodaj, kWrite | kCostCentres},
    {"TEKST_ID", "EDYTUJ", &TekstIdEdytuj, kWrite | Counted(kCostCentres, "TEKST_ID")},
    {"TEKST_ID", "USUN", &TekstIdUsun, kWrite | kCostCentres},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
