/*
 * Adds, renames and removes quantity-report definitions, which are PARAMETR rows of one group, and
 * checks the XML text of their groupings. The three handlers check the operator's right before
 * they write, and editing and removing also require an active definition. Removal only marks the
 * row, then deletes the texts attached to it. The checks report failure by throwing, so a write is
 * reached only when all of them passed.
 */
#include "reports/QuantityDefinitions.h"

#include "core/Charset.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "templates/TextRecordWrite.h"

#include <pugixml.hpp>

namespace szk::engine
{
namespace
{
namespace SZK_LOCAL
{
// Stored as NAZWA of each new definition; the name the operator types goes to WARTOSC_TEKST.
constexpr const char* kElement = "el_listy";
constexpr std::size_t kMaxText = 255;
constexpr const char* kMsgNoName = "Podaj nazwę definicji raportu";
constexpr const char* kMsgLongName = "Nazwa definicji raportu jest dłuższa niż 255 znaków";
constexpr const char* kMsgOtherGroup = "Nie można przenieść parametru do innej grupy";
constexpr const char* kMsgBadDefinition = "Niepoprawna definicja grupowania danych";
constexpr const char* kMsgNoDefinition = "Definicja raportu nie istnieje";

// A name of blanks alone is refused, but spaces around other text are kept as sent. The length is
// taken with Utf8Chars, not size(), since a Polish letter takes two bytes in UTF-8.
std::string CheckedName(const Request& req)
{
    const std::string name = req.attr("WARTOSC_TEKST");
    if (name.find_first_not_of(" \t\r\n") == std::string::npos)
        throw EngineError(kMsgNoName);
    if (Utf8Chars(name) > kMaxText)
        throw EngineError(kMsgLongName);
    return name;
}

// An unknown id gives an empty group, which is not the definitions' group, so an edit of it is
// refused as one of another group.
std::string StoredGroup(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT GRUPA FROM PARAMETR WHERE ID_PARAMETR = ?");
    q.bind(1, id);
    return q.step() ? q.text(0) : std::string();
}

bool KnownCondition(std::string_view name)
{
    for (std::string_view prefix : {"ZAWIERA", "NIE_ZAWIERA"})
    {
        // The length test allows exactly one character after the prefix: ZAWIERA3 passes, ZAWIERA
        // and ZAWIERA10 do not. The digits 1 to 5 must agree with kGroupingTexts, up to which
        // ParseQuantityGrouping reads.
        if (name.size() == prefix.size() + 1 && name.starts_with(prefix) && name.back() >= '1' &&
            name.back() <= '5')
            return true;
    }
    return false;
}
} // namespace SZK_LOCAL
} // namespace

bool IsQuantityDefinitionGroup(std::string_view group)
{
    return group == kQuantityDefinitionGroup;
}

void RequireQuantityDefinitionRight(Context& ctx)
{
    const Session& s = ctx.session();
    if (!IsAdministrator(s) && RightsControlOn(ctx) &&
        !OperatorHasRight(ctx, s.operatorId, kRightQuantityDefinitions))
        throw EngineError(kMsgNoRight);
}

void RequireQuantityDefinition(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT 1 FROM PARAMETR WHERE ID_PARAMETR = ? AND GRUPA = ? AND STATUS = 1");
    q.bind(1, id).bind(2, kQuantityDefinitionGroup);
    // An id of 0 or less is refused without running the query. STATUS = 1 leaves out removed
    // definitions, so removing one twice fails.
    if (id <= 0 || !q.step())
        throw EngineError(SZK_LOCAL::kMsgNoDefinition);
}

void CheckGroupingDefinition(const std::string& text)
{
    // No document type, comments or sections of any kind.
    if (text.find("<!") != std::string::npos || text.find("<?") != std::string::npos)
        throw EngineError(SZK_LOCAL::kMsgBadDefinition);
    // The search above works on the raw text because the parser drops comments and declarations by
    // default, and the tree would not show them.
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default & ~pugi::parse_doctype,
                         pugi::encoding_utf8))
        throw EngineError(SZK_LOCAL::kMsgBadDefinition);
    pugi::xml_node root = doc.document_element();
    // A sibling after the root means a second top-level element, as in <DEFINICJA/><X/>.
    if (std::string_view(root.name()) != "DEFINICJA" || root.first_attribute() || root.next_sibling())
        throw EngineError(SZK_LOCAL::kMsgBadDefinition);
    for (pugi::xml_node child : root.children())
    {
        if (child.type() == pugi::node_pcdata &&
            std::string_view(child.value()).find_first_not_of(" \t\r\n") == std::string_view::npos)
            continue;
        // An empty condition passes, and so does a DEFINICJA with no conditions; such a grouping
        // excludes no path.
        if (child.type() != pugi::node_element || !SZK_LOCAL::KnownCondition(child.name()) ||
            child.first_attribute() ||
            child.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }) ||
            Utf8Chars(child.text().get()) > SZK_LOCAL::kMaxText)
            throw EngineError(SZK_LOCAL::kMsgBadDefinition);
    }
}

// PARAMETR_NOWY GRUPA="DEF_RAP_IL" WARTOSC_TEKST: the next own number of the
// group.
Answer QuantityDefinitionNew(Context& ctx, const Request& req)
{
    RequireQuantityDefinitionRight(ctx);
    const std::string name = SZK_LOCAL::CheckedName(req);
    // The number is taken within the insert itself. The first definition gets 1, and removed rows
    // still count: with 1, 2 and a removed 3 the next is 4, so numbers are not reused.
    Query q(ctx, "INSERT INTO PARAMETR (GRUPA, NAZWA, ID_WLASNE, WARTOSC_TEKST, STATUS) VALUES (?1, ?2, "
                 "(SELECT coalesce(max(ID_WLASNE), 0) + 1 FROM PARAMETR WHERE GRUPA = ?1), ?3, 1)");
    q.bind(1, kQuantityDefinitionGroup).bind(2, SZK_LOCAL::kElement).bind(3, name).exec();
    // Read before any other insert, which would replace the value.
    const std::int64_t id = ctx.db().lastInsertId();
    ctx.rememberId("ID_PARAMETR", id);
    return Answer::Id(id);
}

// PARAMETR_EDYTUJ ID_PARAMETR ZMIANA_NR WARTOSC_TEKST: only the name
// changes; the group, element and own number stay.
Answer QuantityDefinitionEdit(Context& ctx, const Request& req)
{
    const std::int64_t id = req.attrInt("ID_PARAMETR");
    // The stored group must match, and GRUPA may be omitted but not name another group.
    // StoredGroup ignores the status, so a removed definition passes here and is stopped by
    // RequireQuantityDefinition.
    if (!IsQuantityDefinitionGroup(SZK_LOCAL::StoredGroup(ctx, id)) ||
        (req.has("GRUPA") && !IsQuantityDefinitionGroup(req.attr("GRUPA"))))
        throw EngineError(SZK_LOCAL::kMsgOtherGroup);
    RequireQuantityDefinitionRight(ctx);
    RequireQuantityDefinition(ctx, id);
    const std::string name = SZK_LOCAL::CheckedName(req);
    Query q(ctx, "UPDATE PARAMETR SET WARTOSC_TEKST = ?, ZMIANA_NR = ZMIANA_NR + 1 WHERE ID_PARAMETR = ?");
    q.bind(1, name).bind(2, id).exec();
    ctx.rememberId("ID_PARAMETR", id);
    return Answer::Ok();
}

Answer QuantityDefinitionRemove(Context& ctx, const Request& req)
{
    const std::int64_t id = req.attrInt("ID_PARAMETR");
    RequireQuantityDefinitionRight(ctx);
    // This also confirms the group, so an id of some other parameter cannot be removed here.
    RequireQuantityDefinition(ctx, id);
    // The row stays with STATUS 2, which keeps its own number taken.
    Query q(ctx, "UPDATE PARAMETR SET STATUS = 2 WHERE ID_PARAMETR = ?");
    q.bind(1, id).exec();
    DeleteElementTexts(ctx, kTextQuantityGrouping, id);
    return Answer::Ok();
}
} // namespace szk::engine
