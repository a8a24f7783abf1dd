/*
 * Checks the data of a group before its row in KATEGORIA is written, and derives further columns
 * from the row afterwards. CheckGroupSave lays the request over the stored or default values,
 * giving one map of values before the save and one after it. The form and reference checks read
 * the second map, and the rights check then compares the two. A check that fails throws
 * EngineError, so the caller must run CheckGroupSave before its INSERT or UPDATE.
 * StoreGroupSymbolParts belongs after that write, because it reads the saved row back.
 */
#include "school/GroupDataChecks.h"

#include "core/HandlerSupport.h"

#include <map>

namespace szk::engine
{

namespace
{

constexpr const char* kMsgNameRequired = "Pole <Nazwa> jest wymagane i musi być wypełnione";
constexpr const char* kMsgNameTooLong = "Nazwa może mieć najwyżej 60 znaków";
constexpr const char* kMsgOneLetter = "Dodanie podgrupy o nazwie jednoliterowej nie jest możliwe dla grupy "
                                      "nadrzędnej, która ma również nazwę jednoliterową";
constexpr const char* kMsgBadSymbol = "Niepoprawny symbol długości i roku/semestru nauki";
constexpr const char* kMsgLengthWithoutUnit = "Jeżeli podana jest długość nauki musi być również określona "
                                              "jednostka";
constexpr const char* kMsgBookWithoutSymbol =
    "Jeżeli zaznaczona jest automatyczna księga uczniów, to musi być "
    "również podany jej symbol";
constexpr const char* kMsgBookUnderscore = "Znak podkreślenia \"_\" nie jest dopuszczalny w symbolu "
                                           "automatycznej księgi uczniów";
constexpr const char* kMsgTargetMissingAny = "Jako sposób promocji zostało wybrane przeniesienie do innej "
                                             "grupy, ale grupa docelowa nie została określona";
constexpr const char* kMsgTargetMissingGraduate =
    "Jako sposób promocji została wybrana zmiana statusu na <Absolwent> i przeniesienie do innej grupy,\nale "
    "grupa docelowa nie została określona ";
constexpr const char* kMsgBadPromotion = "Niepoprawny sposób promocji";
constexpr const char* kMsgBadTarget = "Grupa docelowa promocji nie istnieje";
constexpr const char* kMsgTargetNotSibling = "Grupa docelowa promocji musi leżeć w tej samej gałęzi";
constexpr const char* kMsgBadCounter = "Wybrany licznik nie istnieje albo jest innego rodzaju";
constexpr const char* kMsgBadCurriculum = "Wybrany plan nauczania nie istnieje";
constexpr const char* kMsgBadProfession = "Niepoprawny zawód dla raportu SIO";
constexpr const char* kMsgBadCount = "Ilość uczniów musi być liczbą od 0 do 9999";
constexpr const char* kMsgTooLong = "Zbyt długa wartość pola";
constexpr const char* kMsgNotLastLevel = "Brak praw do dodawania grup na poziomie innym niż ostatni";
constexpr const char* kMsgParentEdit = "Brak praw do edycji gałęzi które posiadają elementy podrzędne";
constexpr const char* kMsgSchemeName = "Nazwa gałęzi na ostatnim poziomie jest nadawana wg schematu";

constexpr std::int64_t kRightEditTree = 1349;
constexpr std::int64_t kRightAddAnyLevel = 1350;
constexpr std::int64_t kRightAddLastLevel = 1471;
constexpr std::int64_t kRightEditParent = 1352;
constexpr std::int64_t kRightSchemeName = 1472;
// Symbol parts guarded by their own rights.
constexpr std::int64_t kRightLength = 1354;
constexpr std::int64_t kRightYear = 1385;

constexpr std::int64_t kMaxProfession = 350;
constexpr std::int64_t kMaxCount = 9999;

// Columns of the group data a save may carry, with their default.
struct GroupColumn
{
    const char* name;
    bool text;
    const char* dflt;
    std::size_t maxChars; // texts only; 0 unchecked here
};
// This one table drives the SELECT, the defaults and the overlay of the request in MergedValues,
// so a column added here takes part in all three. SYMBOL has no length limit here because
// ParseGroupSymbol checks its form.
constexpr GroupColumn kColumns[] = {
    {"NAZWA", true, "", 60},           {"OPIS", true, "", 200},      {"SYMBOL", true, "", 0},
    {"PARTXT1", true, "", 30},         {"PARTXT2", true, "", 10},    {"TWORZY_NAZWE", false, "0", 0},
    {"TYP_POWIAZANIA", false, "1", 0}, {"POWIAZANA", false, "0", 0}, {"TYP", false, "0", 0},
    {"ILOSC", false, "0", 0},          {"PARINT1", false, "0", 0},   {"PARINT2", false, "0", 0},
    {"PARINT3", false, "0", 0},        {"PARINT4", false, "0", 0},   {"LICZNIK1", false, "0", 0},
    {"LICZNIK2", false, "0", 0},       {"LICZNIK3", false, "0", 0},  {"LICZNIK4", false, "0", 0},
    {"STATUS1", false, "0", 0},
};

// Fields a right guards: without it (rights control on) they keep their
// value.
struct FieldRight
{
    std::int64_t right;
    // Unused places are null and CheckRights skips them. A right guarding more than four columns
    // needs a larger array.
    const char* columns[4];
};
// A column named here must also stand in kColumns, since CheckRights looks it up with at(), which
// throws for a missing key.
constexpr FieldRight kFieldRights[] = {
    {1353, {"PARINT1", "PARTXT1"}},
    {1355, {"TYP_POWIAZANIA", "POWIAZANA"}},
    {1356, {"LICZNIK1", "LICZNIK2", "LICZNIK3", "LICZNIK4"}},
    {1357, {"PARINT2"}},
    {1389, {"TWORZY_NAZWE"}},
    {1744, {"STATUS1"}},
    {1405, {"ILOSC"}},
    {1486, {"PARINT3"}},
    {1487, {"PARTXT2", "PARINT4"}},
    {1495, {"TYP"}},
};

using Values = std::map<std::string, std::string>;

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so Polish letters count once:
// "Żak" is four bytes but three characters.
std::size_t CharCount(std::string_view utf8)
{
    std::size_t n = 0;
    for (unsigned char c : utf8)
        n += (c & 0xC0) != 0x80;
    return n;
}

std::string Trimmed(std::string_view text)
{
    std::size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos)
        return {};
    std::size_t e = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(b, e - b + 1));
}

std::int64_t Int(const Values& v, const char* name)
{
    return TextToInt(v.at(name));
}

// True for an empty text as well. ParseGroupSymbol relies on that for a missing year and rejects
// an empty length separately.
bool AllDigits(std::string_view text)
{
    return text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The stored values of an element, or the defaults of a new one, with the
// request's attributes over them (numbers in their canonical form).
Values MergedValues(Context& ctx, const Request& req, std::int64_t id)
{
    Values v;
    if (id != 0)
    {
        std::string names;
        for (const GroupColumn& c : kColumns)
            names += (names.empty() ? "" : ", ") + std::string(c.name);
        Query q(ctx, "SELECT " + names + " FROM KATEGORIA WHERE ID_KATEGORIA = ?");
        q.bind(1, id);
        if (!q.step())
            throw EngineError(kMsgNotFound);
        for (const GroupColumn& c : kColumns)
            v[c.name] = q.text(c.name);
    }
    else
    {
        for (const GroupColumn& c : kColumns)
            v[c.name] = c.dflt;
    }
    for (const GroupColumn& c : kColumns)
    {
        if (!req.has(c.name))
            continue;
        // CheckRights compares the maps as text, so a number is converted and written out again;
        // its spelling in the request alone should not look like a change.
        v[c.name] = c.text ? req.attr(c.name) : std::to_string(req.attrInt(c.name));
    }
    // Applied to the before and the after values alike, so a stored 0 saved as 1 is no change that
    // needs a right. CheckPromotion accepts only 1 to 5.
    if (Int(v, "TYP_POWIAZANIA") == 0)
        v["TYP_POWIAZANIA"] = "1";
    return v;
}

bool RightsApply(Context& ctx)
{
    return !IsAdministrator(ctx.session()) && RightsControlOn(ctx);
}

bool Holds(Context& ctx, std::int64_t right)
{
    return OperatorHasRight(ctx, ctx.session().operatorId, right);
}

// Whether the children of the parent in the group tree are all without
// children of their own (the last level).
bool IsLastLevel(Context& ctx, std::int64_t parentId)
{
    // Looks for one child that has a child itself. With children A and B, where only B has a
    // child, a row is found and the answer is false; a parent with no children at all counts as
    // the last level.
    Query q(ctx, "SELECT 1 FROM KATEGORIA c WHERE c.WYZEJ = ? AND c.PRZESTRZEN = 'GRUPA' AND EXISTS "
                 "(SELECT 1 FROM KATEGORIA d WHERE d.WYZEJ = c.ID_KATEGORIA) LIMIT 1");
    q.bind(1, parentId);
    return !q.step();
}

bool HasChildren(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT 1 FROM KATEGORIA WHERE WYZEJ = ? LIMIT 1");
    q.bind(1, id);
    return q.step();
}

// Judges the difference between the two maps. For a new element the before values are the
// defaults, so an operator without a field's right can still add a group that leaves the field at
// its default.
void CheckRights(Context& ctx, std::int64_t id, std::int64_t parentId, const Values& before,
                 const Values& after)
{
    if (!RightsApply(ctx))
        return;
    CheckGroupTreeRight(ctx, kRightEditTree);
    const bool anyLevel = Holds(ctx, kRightAddAnyLevel);
    const bool lastLevel = IsLastLevel(ctx, parentId);
    // Adding needs either the right for any level, or the last-level right together with a parent
    // whose children have no children.
    if (id == 0 && !anyLevel && !(Holds(ctx, kRightAddLastLevel) && lastLevel))
        throw EngineError(kMsgNotLastLevel);
    if (id != 0 && HasChildren(ctx, id) && !Holds(ctx, kRightEditParent))
        throw EngineError(kMsgParentEdit);
    // This right restricts its holder: a new group must take the next free letter and an edited
    // one must keep its name. The name is compared untrimmed. When A to Z are all taken the
    // expected name is empty, and as CheckGroupSave has already refused empty names, nothing more
    // can be added there.
    if (lastLevel && !anyLevel && Holds(ctx, kRightSchemeName))
    {
        const std::string expected = id == 0 ? NextSchemeName(ctx, parentId) : before.at("NAZWA");
        if (after.at("NAZWA") != expected)
            throw EngineError(kMsgSchemeName);
    }
    for (const FieldRight& f : kFieldRights)
    {
        if (Holds(ctx, f.right))
            continue;
        for (const char* column : f.columns)
        {
            // A new element's branch type is set by the naming scheme.
            if (column && (id != 0 || std::string_view(column) != "TYP") &&
                before.at(column) != after.at(column))
                throw EngineError(kMsgNoRight);
        }
    }
    // The symbol is compared by its parts because two rights share it. Going from "3_R/1" to
    // "3_R/2" changes the year alone and needs only kRightYear.
    GroupSymbol was, now;
    ParseGroupSymbol(before.at("SYMBOL"), was);
    ParseGroupSymbol(after.at("SYMBOL"), now);
    if (!Holds(ctx, kRightLength) && (was.length != now.length || was.unit != now.unit))
        throw EngineError(kMsgNoRight);
    if (!Holds(ctx, kRightYear) && was.year != now.year)
        throw EngineError(kMsgNoRight);
}

// Sets parent only when it returns true; an id from another space counts as not found.
bool ElementInGroupTree(Context& ctx, std::int64_t id, std::int64_t& parent)
{
    Query q(ctx, "SELECT WYZEJ FROM KATEGORIA WHERE ID_KATEGORIA = ? AND PRZESTRZEN = 'GRUPA'");
    q.bind(1, id);
    if (!q.step())
        return false;
    parent = q.integer("WYZEJ");
    return true;
}

void CheckPromotion(Context& ctx, Values& v, std::int64_t id, std::int64_t parentId)
{
    const std::int64_t kind = Int(v, "TYP_POWIAZANIA");
    if (kind < 1 || kind > 5)
        throw EngineError(kMsgBadPromotion);
    std::int64_t target = Int(v, "POWIAZANA");
    // Kinds 3 and 5 carry no target, so a POWIAZANA of 57 sent with kind 3 becomes 0 in the map.
    // The row is written from the request and not from this map, so StoreGroupSymbolParts has to
    // clear the column again after the save.
    if (kind == 3 || kind == 5)
        target = 0;
    if (target == 0 && kind == 2)
        throw EngineError(kMsgTargetMissingAny);
    if (target == 0 && kind == 4)
        throw EngineError(kMsgTargetMissingGraduate);
    v["POWIAZANA"] = std::to_string(target);
    if (target == 0)
        return;
    std::int64_t targetParent = 0;
    if (target == id || !ElementInGroupTree(ctx, target, targetParent))
        throw EngineError(kMsgBadTarget);
    // Kind 1 may go without a target, but a given one must share the group's parent. In an edit
    // that also moves the group, parentId is the new parent, so the target must be a sibling
    // there. Kinds 2 and 4 accept a target anywhere in the group tree.
    if (kind == 1 && targetParent != parentId)
        throw EngineError(kMsgTargetNotSibling);
}

void CheckReferences(Context& ctx, const Values& v)
{
    Query counter(ctx, "SELECT 1 FROM SZK_LICZNIK WHERE ID_LICZNIK = ? AND TYP = ?");
    for (int n = 1; n <= 4; ++n)
    {
        // The number n is both the column's suffix and the required TYP: LICZNIK2 accepts only a
        // counter of TYP 2. Zero means no counter.
        const std::int64_t counterId = Int(v, ("LICZNIK" + std::to_string(n)).c_str());
        if (counterId == 0)
            continue;
        counter.statement().reset();
        counter.bind(1, counterId).bind(2, std::int64_t(n));
        if (!counter.step())
            throw EngineError(kMsgBadCounter);
    }
    if (const std::int64_t curriculum = Int(v, "PARINT2"); curriculum != 0)
    {
        Query q(ctx, "SELECT 1 FROM PRZEDM_LISTA WHERE ID_PRZEDM_LISTA = ? AND TYP = 4");
        q.bind(1, curriculum);
        if (!q.step())
            throw EngineError(kMsgBadCurriculum);
    }
}

} // namespace

// Reads length_unit/year: "3_R/2" gives length 3, unit R and year 2, while "/2" gives a year
// alone. An empty text is valid and has no parts. On failure out may be partly filled, as "3R/2"
// sets the year before the missing underscore is noticed.
bool ParseGroupSymbol(std::string_view text, GroupSymbol& out)
{
    out = {};
    if (text.empty())
        return true;
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos)
        return false;
    const std::string_view head = text.substr(0, slash), year = text.substr(slash + 1);
    if (year.size() > 2 || !AllDigits(year))
        return false;
    out.year = TextToInt(year);
    if (head.empty())
        return true;
    const std::size_t bar = head.find('_');
    if (bar == std::string_view::npos)
        return false;
    const std::string_view length = head.substr(0, bar), unit = head.substr(bar + 1);
    if (length.empty() || length.size() > 2 || !AllDigits(length))
        return false;
    // An empty unit passes here, so "3_/2" parses; CheckGroupSave then refuses it with a message
    // of its own.
    if (unit.size() > 1 || (unit.size() == 1 && std::string_view("SRK").find(unit) == std::string_view::npos))
        return false;
    out.length = TextToInt(length);
    out.unit = std::string(unit);
    return true;
}

std::string StudyUnitCaption(std::string_view letter)
{
    if (letter == "S")
        return "Semestr";
    if (letter == "R")
        return "Rok";
    if (letter == "K")
        return "Klasa";
    return std::string(letter);
}

// A symbol whose parts are all empty or zero, such as "0_/0", is kept as an empty text. One that
// does not parse comes back unchanged; in a save CheckGroupSave has refused it earlier.
std::string StoredGroupSymbol(std::string_view text)
{
    GroupSymbol parts;
    if (ParseGroupSymbol(text, parts) && parts.length == 0 && parts.unit.empty() && parts.year == 0)
        return {};
    return std::string(text);
}

// The tree right is required together with the given one; neither is enough alone.
void CheckGroupTreeRight(Context& ctx, std::int64_t right)
{
    if (RightsApply(ctx) && (!Holds(ctx, kRightEditTree) || !Holds(ctx, right)))
        throw EngineError(kMsgNoRight);
}

// For a new group id is 0; parentId is the parent the group will have after the save. Nothing is
// written to the database.
void CheckGroupSave(Context& ctx, const Request& req, std::int64_t id, std::int64_t parentId)
{
    // An empty request leaves just the stored values or the defaults, the baseline for
    // CheckRights.
    const Values before = MergedValues(ctx, Request(), id);
    Values v = MergedValues(ctx, req, id);

    const std::string name = Trimmed(v["NAZWA"]);
    if (name.empty())
        throw EngineError(kMsgNameRequired);
    // Limits apply to the merged values, so a stored text that is too long stops a save that does
    // not send it. The name is measured untrimmed.
    for (const GroupColumn& c : kColumns)
    {
        if (c.maxChars != 0 && CharCount(v[c.name]) > c.maxChars)
            throw EngineError(c.name == std::string_view("NAZWA") ? kMsgNameTooLong : kMsgTooLong);
    }
    // Applies to adding only, not to renaming: under a parent "A" a new "B" is refused and "1A"
    // passes.
    if (id == 0 && parentId != 0 && CharCount(name) == 1)
    {
        Query q(ctx, "SELECT NAZWA FROM KATEGORIA WHERE ID_KATEGORIA = ?");
        q.bind(1, parentId);
        if (q.step() && CharCount(Trimmed(q.text("NAZWA"))) == 1)
            throw EngineError(kMsgOneLetter);
    }
    // A stored symbol of another form stays as it is until a save sends one.
    GroupSymbol parts;
    if (req.has("SYMBOL") && !ParseGroupSymbol(v["SYMBOL"], parts))
        throw EngineError(kMsgBadSymbol);
    if (parts.length != 0 && parts.unit.empty())
        throw EngineError(kMsgLengthWithoutUnit);
    if (Int(v, "PARINT1") != 0 && Trimmed(v["PARTXT1"]).empty())
        throw EngineError(kMsgBookWithoutSymbol);
    if (v["PARTXT1"].find('_') != std::string::npos)
        throw EngineError(kMsgBookUnderscore);
    CheckPromotion(ctx, v, id, parentId);
    const std::int64_t count = Int(v, "ILOSC");
    if (count < 0 || count > kMaxCount)
        throw EngineError(kMsgBadCount);
    const std::int64_t profession = Int(v, "PARINT3");
    if (profession < 0 || profession > kMaxProfession)
        throw EngineError(kMsgBadProfession);
    CheckReferences(ctx, v);
    // Has to follow CheckPromotion, which may change POWIAZANA in v before the values are
    // compared.
    CheckRights(ctx, id, parentId, before, v);
}

void StoreGroupSymbolParts(Context& ctx, std::int64_t id, bool symbolSent)
{
    Query read(ctx, "SELECT SYMBOL, TYP_POWIAZANIA FROM KATEGORIA WHERE ID_KATEGORIA = ?");
    read.bind(1, id);
    if (!read.step())
        return;
    const std::int64_t kind = read.integer("TYP_POWIAZANIA");
    // Kinds without a target keep none; kind 0 is the same-branch rule.
    Query promotion(ctx,
                    "UPDATE KATEGORIA SET TYP_POWIAZANIA = ?, "
                    "POWIAZANA = CASE WHEN ? IN (3, 5) THEN 0 ELSE POWIAZANA END WHERE ID_KATEGORIA = ?");
    // Runs even when no symbol was sent, so each save settles the promotion columns. SYMBOL is
    // still taken from read below, so read must stay on its row.
    promotion.bind(1, kind == 0 ? std::int64_t(1) : kind).bind(2, kind).bind(3, id);
    promotion.exec();
    GroupSymbol parts;
    // Without a sent symbol the three part columns keep their values. An emptied symbol parses as
    // valid and resets them.
    if (!symbolSent || !ParseGroupSymbol(read.text("SYMBOL"), parts))
        return;
    Query q(ctx, "UPDATE KATEGORIA SET DLUGOSC_NAUKI = ?, JEDNOSTKA_NAUKI = ?, ROK_SEMESTR = ? "
                 "WHERE ID_KATEGORIA = ?");
    q.bind(1, parts.length).bind(2, parts.unit).bind(3, parts.year).bind(4, id);
    q.exec();
}

// Gives the first letter no sibling bears: with A, B and D taken the answer is C. The result is
// empty once all 26 are in use.
std::string NextSchemeName(Context& ctx, std::int64_t parentId)
{
    Query q(ctx, "SELECT 1 FROM KATEGORIA WHERE WYZEJ = ? AND PRZESTRZEN = 'GRUPA' AND NAZWA = ?");
    for (char letter = 'A'; letter <= 'Z'; ++letter)
    {
        q.statement().reset();
        q.bind(1, parentId).bind(2, std::string(1, letter));
        if (!q.step())
            return std::string(1, letter);
    }
    return {};
}

} // namespace szk::engine
