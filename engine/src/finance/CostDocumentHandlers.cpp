// Cost documents: operations of kind DOK_KOSZT with their scans (text
// records of kind 5). OPERACJA_NOWA/_EDYTUJ write one with the nested TEKST
// ZAPIS of its scans, OPERACJA_DANE reads it, _ZATWIERDZ and _KONTROLA
// approve and control it, _STORNO and _STORNO_COFNIJ delete and restore it;
// FINANSE DOKUMENTY_KOSZTOWE_LISTA is the register's list. The rights of
// CostDocumentRights.h hold on every road; the generic layer never reaches
// the operations.
#include "core/HandlerSupport.h"
#include "core/Money.h"
#include "core/RightNumbers.h"
#include "finance/CostDocumentTypes.h"
#include "finance/CostDocuments.h"

#include <algorithm>

namespace szk::engine
{

namespace
{
namespace SZK_LOCAL
{
namespace cd = costdocs;

// Most ids a list attribute (LISTA_KATEGORII, LISTA_PARAMETROW) may name.
constexpr std::size_t kMostListIds = 1000;
// Both limits count characters through Utf8Length, not bytes. kMsgLongNumber and
// kMsgLongDescription spell the same 30 and 100 out in words, so a limit and its message have to
// change together.
constexpr std::size_t kMostNumberChars = 30;
constexpr std::size_t kMostDescriptionChars = 100;
// The cities an operator serves: his own category list of this kind.
constexpr std::int64_t kOperatorCityList = 1;

constexpr const char* kMsgBadList = "Niepoprawna lista identyfikatorów";
// Shared by the operation day, the document day and the day range of the register's filter.
constexpr const char* kMsgBadDay = "Niepoprawna data";
constexpr const char* kMsgBadOrder = "Niepoprawna kolejność";
constexpr const char* kMsgNoCity = "Miasto nie jest określone";
constexpr const char* kMsgCityNotServed = "Podane miasto nie jest obsługiwane przez operatora";
constexpr const char* kMsgNoOrgan = "Organ nie jest określony";
constexpr const char* kMsgNoDay = "Podaj datę operacji";
constexpr const char* kMsgNoAmount = "Podaj kwotę operacji";
constexpr const char* kMsgBadAmount = "Niepoprawna kwota operacji";
constexpr const char* kMsgNoDescription = "Podaj opis operacji";
constexpr const char* kMsgLongDescription = "Opis operacji jest dłuższy niż 100 znaków";
constexpr const char* kMsgNoType = "Podaj typ operacji";
constexpr const char* kMsgTypeNotAllowed = "Typ dokumentu kosztowego nie jest dozwolony dla operatora";
constexpr const char* kMsgFutureDay = "Data operacji późniejsza niż data bieżąca";
constexpr const char* kMsgFutureDocumentDay = "Data dokumentu późniejsza niż data bieżąca";
constexpr const char* kMsgNoDocumentDay = "Podaj datę dokumentu";
constexpr const char* kMsgNoNumber = "Podaj numer dokumentu";
constexpr const char* kMsgLongNumber = "Numer dokumentu jest dłuższy niż 30 znaków";
constexpr const char* kMsgNoContractor = "Kontrahent nie jest określony";
constexpr const char* kMsgNoImage = "Obraz dokumentu nie został wczytany";
constexpr const char* kMsgBadImage = "Niepoprawny obraz dokumentu";
constexpr const char* kMsgOtherImage = "Obraz należy do innego dokumentu";
constexpr const char* kMsgNotCostDocument = "Operacja nie jest dokumentem kosztowym";

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which gives one per
// character. "żółć" takes 8 bytes and counts as 4, so Polish letters do not use up the limits
// twice as fast.
std::size_t Utf8Length(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Narrows the view from both ends and copies only what is left. Text made of blanks alone comes
// back empty, which lets the callers test for a missing value with empty().
std::string Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// Administrators and everyone while rights control is off hold every right.
bool Held(Context& ctx, std::int64_t right)
{
    const Session& s = ctx.session();
    // The operator's own right is looked up last, only when neither of the two general exemptions
    // applies.
    return IsAdministrator(s) || !RightsControlOn(ctx) || OperatorHasRight(ctx, s.operatorId, right);
}

// The throwing form of Held, for handlers where one right decides alone. Where a right only widens
// what is allowed, as in an edit, the result of Held is passed on instead.
void Require(Context& ctx, std::int64_t right)
{
    if (!Held(ctx, right))
        throw EngineError(kMsgNoRight);
}

// "12,7, 3": ids above 0 (or the one "-1" of an empty list when allowed),
// each once, at most kMostListIds; anything else is refused.
std::vector<std::int64_t> IdList(std::string_view text, bool minusOneIsEmpty)
{
    std::vector<std::int64_t> ids;
    if (Trimmed(text).empty())
        return ids;
    std::size_t start = 0;
    // The bound is <= so that the piece after the last comma is parsed too. With "5," the second
    // pass starts at 2, equal to the size, and hands an empty piece to the parser instead of
    // dropping it silently.
    while (start <= text.size())
    {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos)
            comma = text.size();
        std::int64_t id = 0;
        if (!ParseStrictInteger(text.substr(start, comma - start), id))
            throw EngineError(kMsgBadList);
        // A -1 adds nothing to the list, so "-1" alone gives an empty result. CostDocumentFilter
        // passes true for cities, where an empty set means no rows, and false for types, where -1
        // is refused.
        if (id == -1 && minusOneIsEmpty)
        {
        }
        else if (id <= 0)
            throw EngineError(kMsgBadList);
        else if (std::find(ids.begin(), ids.end(), id) == ids.end())
        {
            // Checked after the search for duplicates, so repeated ids do not count: 1000
            // different ids pass however often they recur, and the 1001st different one is
            // refused.
            if (ids.size() == kMostListIds)
                throw EngineError(kMsgBadList);
            ids.push_back(id);
        }
        start = comma + 1;
    }
    return ids;
}

// The operator's own cities, or without a list of his own every main branch
// of the group tree (as his city panel offers them).
std::vector<std::int64_t> ServedCities(Context& ctx)
{
    std::vector<std::int64_t> cities;
    Query own(ctx, "SELECT p.ID_KATEGORIA FROM KTG_LISTA l JOIN KTG_LISTA_POZ p ON p.ID_KTG_LISTA = "
                   "l.ID_KTG_LISTA WHERE l.ID_ELEMENT = ? AND l.TYP = ? ORDER BY p.ID_KATEGORIA");
    own.bind(1, ctx.session().operatorId).bind(2, kOperatorCityList);
    while (own.step())
        cities.push_back(own.integer(0));
    // One city in his own list is enough to switch the fallback off; the two sources are never
    // mixed. The result can still be empty when the tree has no main branch, and then no city
    // counts as served.
    if (!cities.empty())
        return cities;
    Query main(ctx, "SELECT ID_KATEGORIA FROM KATEGORIA WHERE WYZEJ = 0 AND PRZESTRZEN = 'GRUPA' "
                    "ORDER BY ID_KATEGORIA");
    while (main.step())
        cities.push_back(main.integer(0));
    return cities;
}

bool Contains(const std::vector<std::int64_t>& ids, std::int64_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The types whose documents the operator may list: those of his rights
// profile; nullopt (every type) for an administrator or without a profile.
std::optional<std::vector<std::int64_t>> AllowedTypes(Context& ctx)
{
    // nullopt and an empty vector mean opposite things to the caller: nullopt adds no condition on
    // the type, while an empty vector ends in AppendIn's condition that no row meets.
    const Session& s = ctx.session();
    if (IsAdministrator(s))
        return std::nullopt;
    Query op(ctx, "SELECT PROFIL_PRAW FROM OPERATOR WHERE ID_OPERATOR = ?");
    op.bind(1, s.operatorId);
    // A missing operator row and a profile of 0 are treated alike, as no profile, and leave the
    // types unlimited.
    if (!op.step() || op.integer(0) == 0)
        return std::nullopt;
    return AllowedCostDocumentTypes(ctx, s.operatorId);
}

// A type a document is written with: active and allowed to the operator.
bool TypeAllowed(Context& ctx, std::int64_t type)
{
    return CostDocumentTypeAllowed(ctx, ctx.session().operatorId, type);
}

// " AND column IN (?, ...)" with the ids bound; a condition no row meets
// for an empty set.
void AppendIn(SqlFragment& f, std::string_view column, const std::vector<std::int64_t>& ids)
{
    // The empty set needs its own branch, since leaving the condition out would widen the list to
    // every row instead of none.
    if (ids.empty())
    {
        f.sql += " AND 1 = 0";
        return;
    }
    // The column name is pasted into the statement, so it must come from the code; only the ids
    // travel as binds. For ids 4 and 9 the text grows by " AND o.ID_KATEGORIA IN (?, ?)" and binds
    // by 4, 9, which keeps placeholders and values in step.
    f.sql += " AND " + std::string(column) + " IN (";
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        f.sql += i == 0 ? "?" : ", ?";
        f.binds.emplace_back(ids[i]);
    }
    f.sql += ")";
}

// Keeps the order of wanted. An id that is not allowed drops out without an error, so a list
// request for a foreign city or type answers with fewer rows, or none, rather than a refusal.
std::vector<std::int64_t> Intersection(const std::vector<std::int64_t>& wanted,
                                       const std::vector<std::int64_t>& allowed)
{
    std::vector<std::int64_t> out;
    for (std::int64_t id : wanted)
    {
        if (Contains(allowed, id))
            out.push_back(id);
    }
    return out;
}

// The values of a cost document as a write sends them, checked.
struct DocumentValues
{
    // ReadValues fills these only with checked values. The days are held in the form DayToIso
    // gives and the texts are trimmed; contractor 0 means that none was named.
    std::int64_t type = 0, city = 0, organ = 0, contractor = 0;
    std::string day, documentDay, number, description, orderer;
    // Tells an orderer sent empty, which clears the stored one, from one not sent at all, which
    // keeps it.
    bool ordererSent = false;
    Grosze amount = 0;
};

// storedOrderer also tells the two writes apart: nullptr for a new document, a pointer, even to an
// empty text, for an edit. The checks run one after another and the first that fails decides the
// message, so their order is what the operator sees.
DocumentValues ReadValues(Context& ctx, const Request& req, const std::string* storedOrderer)
{
    // A request without TYP is accepted, because both writes work on this kind alone.
    if (req.has("TYP") && req.attr("TYP") != cd::kCostDocumentKind)
        throw EngineError(kMsgNotCostDocument);
    DocumentValues v;
    v.city = req.attrInt("ID_KATEGORIA");
    if (v.city <= 0)
        throw EngineError(kMsgNoCity);
    if (!Contains(ServedCities(ctx), v.city))
        throw EngineError(kMsgCityNotServed);
    v.organ = req.attrInt("ID_KLIENT_WN");
    {
        Query q(ctx, "SELECT 1 FROM DANE_FIRMA WHERE ID_DANE_FIRMA = ?");
        q.bind(1, v.organ);
        // The sign is tested first, so the query is not run for an id of 0 or below.
        if (v.organ <= 0 || !q.step())
            throw EngineError(kMsgNoOrgan);
    }
    const std::string dayText = Trimmed(req.attr("DATA"));
    const std::optional<std::string> day = DayToIso(dayText);
    // Emptiness is tested before the result of the conversion, so that a missing day and a
    // malformed one get different messages.
    if (dayText.empty())
        throw EngineError(kMsgNoDay);
    if (!day)
        throw EngineError(kMsgBadDay);
    v.day = *day;
    const std::optional<Grosze> amount = ParseMoney(req.attr("KWOTA"));
    // Unreadable text is a bad amount and an empty attribute a missing one. A readable amount of
    // zero or less falls to the next check and is reported as missing as well.
    if (!amount)
        throw EngineError(req.attr("KWOTA").empty() ? kMsgNoAmount : kMsgBadAmount);
    if (*amount <= 0)
        throw EngineError(kMsgNoAmount);
    v.amount = *amount;
    v.description = Trimmed(req.attr("OPIS"));
    if (v.description.empty())
        throw EngineError(kMsgNoDescription);
    if (Utf8Length(v.description) > kMostDescriptionChars)
        throw EngineError(kMsgLongDescription);
    v.type = req.attrInt("ID_PARAMETR");
    if (v.type <= 0)
        throw EngineError(kMsgNoType);
    if (!TypeAllowed(ctx, v.type))
        throw EngineError(kMsgTypeNotAllowed);
    // Read once, so both days are measured against the same today. The comparison is of texts and
    // gives calendar order only because the days are in year-first form. A day equal to today
    // passes.
    const std::string today = TodayText();
    if (v.day > today)
        throw EngineError(kMsgFutureDay);
    const std::string documentDayText = Trimmed(req.attr("DOKUMENT_DATA"));
    if (documentDayText.empty())
        throw EngineError(kMsgNoDocumentDay);
    const std::optional<std::string> documentDay = DayToIso(documentDayText);
    if (!documentDay)
        throw EngineError(kMsgBadDay);
    if (*documentDay > today)
        throw EngineError(kMsgFutureDocumentDay);
    v.documentDay = *documentDay;
    v.number = Trimmed(req.attr("DOKUMENT"));
    if (v.number.empty())
        throw EngineError(kMsgNoNumber);
    if (Utf8Length(v.number) > kMostNumberChars)
        throw EngineError(kMsgLongNumber);
    v.contractor = req.attrInt("ID_KLIENT_MA");
    // Zero skips the look-up and is judged further down together with the orderer; a negative id
    // is refused here like an unknown one.
    if (v.contractor != 0)
    {
        Query q(ctx, "SELECT 1 FROM KLIENT WHERE ID_KLIENT = ?");
        q.bind(1, v.contractor);
        if (v.contractor < 0 || !q.step())
            throw EngineError(kMsgNoContractor);
    }
    v.ordererSent = req.has("ZLECENIODAWCA");
    // On an edit that leaves the attribute out, the stored orderer is taken over and written back
    // by BindValues; without this the update would blank it. It also counts in the next check:
    // with contractor 0 and a stored orderer the edit passes, while a new document with the same
    // values is refused.
    v.orderer = v.ordererSent ? Trimmed(req.attr("ZLECENIODAWCA")) : (storedOrderer ? *storedOrderer : "");
    // A stored document may name only its orderer; a new one names a contractor.
    if (v.contractor == 0 && (storedOrderer == nullptr || v.orderer.empty()))
        throw EngineError(kMsgNoContractor);
    return v;
}

// Tests the alphabet and the length without decoding. Blanks and line breaks are skipped and not
// counted, so eight characters split over two lines pass, six are refused, and a body with no
// characters at all is refused too.
bool IsBase64(std::string_view text)
{
    std::size_t chars = 0;
    for (char c : text)
    {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '+' || c == '/' || c == '=';
        if (letter)
            ++chars;
        else if (c != '\r' && c != '\n' && c != ' ' && c != '\t')
            return false;
    }
    return chars > 0 && chars % 4 == 0;
}

// The TEKST ZAPIS children of an operation write: new scans attached to
// it, stored scans of this document replaced.
void WriteImages(Context& ctx, const Request& req, std::int64_t operation)
{
    for (const Request& zapis : req.children())
    {
        // Any other child of the operation is an error rather than ignored, so a misspelt command
        // cannot lose a scan unnoticed.
        if (zapis.name() != "TEKST" || zapis.action() != "ZAPIS")
            throw EngineError("Nieznane polecenie: " + std::string(zapis.name()));
        for (const Request& item : zapis.children())
        {
            const std::string_view name = item.name();
            if (item.has("TYP") && item.attrInt("TYP") != cd::kCostDocumentImageText)
                throw EngineError(kMsgBadImage);
            // Handled before the body is read, since a removal carries no image and would fail the
            // base64 test below.
            if (name == "TEKST_USUN")
            {
                // A scan taken off the document: one of its own.
                Query owner(ctx,
                            "SELECT ID_ELEMENT FROM SZK_TEKST WHERE ID_TEKST = ? AND TYP = ? AND STATUS = 1");
                owner.bind(1, item.attrInt("ID_TEKST")).bind(2, cd::kCostDocumentImageText);
                // One refusal covers an unknown scan, one that is not active, one of another text
                // kind and one of another document, so the answer does not tell which it was.
                if (!owner.step() || owner.integer(0) != operation)
                    throw EngineError(kMsgOtherImage);
                Query q(ctx, "DELETE FROM SZK_TEKST WHERE ID_TEKST = ?");
                q.bind(1, item.attrInt("ID_TEKST")).exec();
                continue;
            }
            const std::string body = item.childValue("TEKST");
            if (!IsBase64(body))
                throw EngineError(kMsgBadImage);
            // Only the PDF value is taken from the request as it stands; anything else, a missing
            // TYP_INT included, is stored as a picture.
            const std::int64_t kind =
                item.attrInt("TYP_INT") == cd::kImagePdf ? cd::kImagePdf : cd::kImagePicture;
            if (name == "TEKST_NOWY")
            {
                Query q(ctx, "INSERT INTO SZK_TEKST (TYP, TYP_INT, ID_ELEMENT, TEKST, STATUS, ID_OPERATOR, "
                             "DATA_WPISU) VALUES (?, ?, ?, ?, 1, ?, ?)");
                q.bind(1, cd::kCostDocumentImageText)
                    .bind(2, kind)
                    .bind(3, operation)
                    .bind(4, body)
                    .bind(5, ctx.session().operatorId)
                    .bind(6, NowText())
                    .exec();
                // Runs for each new scan, straight after its insert, because lastInsertId would
                // change with the next one.
                ctx.rememberId("ID_TEKST", ctx.db().lastInsertId());
            }
            else if (name == "TEKST_EDYTUJ")
            {
                // The owner is checked before the update because the update itself goes by
                // ID_TEKST alone and would reach a scan of any document.
                const std::int64_t id = item.attrInt("ID_TEKST");
                Query owner(ctx,
                            "SELECT ID_ELEMENT FROM SZK_TEKST WHERE ID_TEKST = ? AND TYP = ? AND STATUS = 1");
                owner.bind(1, id).bind(2, cd::kCostDocumentImageText);
                if (!owner.step() || owner.integer(0) != operation)
                    throw EngineError(kMsgOtherImage);
                Query q(ctx, "UPDATE SZK_TEKST SET TEKST = ?, TYP_INT = ?, ID_OPERATOR = ?, DATA_WPISU = ? "
                             "WHERE ID_TEKST = ?");
                q.bind(1, body)
                    .bind(2, kind)
                    .bind(3, ctx.session().operatorId)
                    .bind(4, NowText())
                    .bind(5, id)
                    .exec();
            }
            else
                throw EngineError("Nieznane polecenie: " + std::string(name));
        }
    }
    // Counts what the document holds after all items, not what this request sent. An edit without
    // scans passes while a stored one remains, and removing the only scan passes when the same
    // request adds another; removing it alone is refused.
    Query count(ctx, "SELECT count(*) FROM SZK_TEKST WHERE TYP = ? AND ID_ELEMENT = ? AND STATUS = 1");
    count.bind(1, cd::kCostDocumentImageText).bind(2, operation);
    if (!count.step() || count.integer(0) == 0)
        throw EngineError(kMsgNoImage);
}

// Fills placeholders 1 to 10, which the INSERT of OperacjaNowa and the UPDATE of OperacjaEdytuj
// both list in this column order. Each statement binds its own extras from 11 on, so a new value
// here means renumbering in both.
void BindValues(Query& q, const DocumentValues& v)
{
    q.bind(1, v.type)
        .bind(2, v.day)
        .bind(3, v.documentDay)
        .bind(4, v.number)
        .bind(5, v.description)
        .bind(6, v.city)
        .bind(7, v.amount)
        .bind(8, v.organ)
        .bind(9, v.contractor)
        .bind(10, v.orderer);
}

// Ids of zero or below are answered as not found before any query runs.
std::int64_t OperationId(const Request& req)
{
    const std::int64_t id = req.attrInt("ID_OPERACJA");
    if (id <= 0)
        throw EngineError(kMsgNotFound);
    return id;
}

// Turns the verdict of the CostDocumentRights rules into an error with its own text; None lets the
// handler go on. Callers put it before their UPDATE, which carries no such conditions itself.
void Refuse(cd::CostRefusal refusal)
{
    if (refusal != cd::CostRefusal::None)
        throw EngineError(cd::CostRefusalText(refusal));
}

// An operator as the register shows him: "Nazwisko Imię".
std::string OperatorColumn(std::string_view alias, std::string_view name)
{
    // In SQL a NULL in any joined part makes the whole text NULL, so coalesce gives '' both when
    // the LEFT JOIN found no operator and when one of his names is NULL.
    const std::string a(alias);
    return "coalesce(" + a + ".NAZWISKO || ' ' || " + a + ".IMIE, '') AS " + std::string(name);
}

// An approver or controller: "" while there is none.
std::string MarkColumn(std::string_view column)
{
    const std::string c(column);
    // The CAST keeps both branches text, so the column has one type whether or not there is a
    // mark.
    return "CASE WHEN o." + c + " = 0 THEN '' ELSE CAST(o." + c + " AS TEXT) END AS " + c;
}

std::string OperatorTime(Context& ctx, std::string_view stored)
{
    // Ten characters or fewer are a bare day or an empty value. In longer text the first ten
    // characters are the day, put into the operator's form, and the rest, separator included, is
    // appended unchanged.
    if (stored.size() <= 10)
        return DayForOperator(ctx, stored);
    return DayForOperator(ctx, stored.substr(0, 10)) + std::string(stored.substr(10));
}
} // namespace SZK_LOCAL

// All values are checked before the first write. The row has to come before the scans, because
// WriteImages stores its id in each of them and then requires that at least one exists.
Answer OperacjaNowa(Context& ctx, const Request& req)
{
    const SZK_LOCAL::DocumentValues v = SZK_LOCAL::ReadValues(ctx, req, nullptr);
    Query q(ctx,
            "INSERT INTO OPERACJA (ID_PARAMETR, DATA, DOKUMENT_DATA, DOKUMENT, OPIS, ID_KATEGORIA, KWOTA, "
            "ID_KLIENT_WN, ID_KLIENT_MA, ZLECENIODAWCA, TYP, ID_OPERATOR, CZAS_WPISU, STORNO) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
    SZK_LOCAL::BindValues(q, v);
    q.bind(11, costdocs::kCostDocumentKind).bind(12, ctx.session().operatorId).bind(13, NowText()).exec();
    const std::int64_t id = ctx.db().lastInsertId();
    ctx.rememberId("ID_OPERACJA", id);
    SZK_LOCAL::WriteImages(ctx, req, id);
    return Answer::Id(id);
}

// The order matters: first whether he may see the document, then whether he may change it, and
// only then the values sent. Somebody without access therefore learns nothing from the messages
// about the values.
Answer OperacjaEdytuj(Context& ctx, const Request& req)
{
    const std::int64_t id = SZK_LOCAL::OperationId(req);
    RequireCostDocumentRead(ctx, id);
    const costdocs::CostDocumentState facts = CostDocumentFacts(ctx, id);
    // The two rights are passed as flags and not demanded, since they matter only for another
    // operator's document or an approved one.
    SZK_LOCAL::Refuse(costdocs::CanEditSelected(facts, ctx.session().operatorId,
                                                SZK_LOCAL::Held(ctx, costdocs::kRightEditOthers),
                                                SZK_LOCAL::Held(ctx, costdocs::kRightEditApproved)));
    Query stored(ctx, "SELECT ZLECENIODAWCA FROM OPERACJA WHERE ID_OPERACJA = ?");
    stored.bind(1, id);
    const std::string orderer = stored.step() ? stored.text(0) : std::string();
    const SZK_LOCAL::DocumentValues v = SZK_LOCAL::ReadValues(ctx, req, &orderer);
    // ID_OPERATOR, CZAS_WPISU and the approval and control marks are not set here, so the author
    // stays and an edit does not withdraw an approval; the editor goes to ZMIENIL.
    Query q(ctx, "UPDATE OPERACJA SET ID_PARAMETR = ?, DATA = ?, DOKUMENT_DATA = ?, DOKUMENT = ?, OPIS = ?, "
                 "ID_KATEGORIA = ?, KWOTA = ?, ID_KLIENT_WN = ?, ID_KLIENT_MA = ?, ZLECENIODAWCA = ?, "
                 "ZMIENIL = ?, DATA_ZMIANY = ? WHERE ID_OPERACJA = ?");
    SZK_LOCAL::BindValues(q, v);
    q.bind(11, ctx.session().operatorId).bind(12, NowText()).bind(13, id).exec();
    ctx.rememberId("ID_OPERACJA", id);
    SZK_LOCAL::WriteImages(ctx, req, id);
    return Answer::Id(id);
}

Answer OperacjaDane(Context& ctx, const Request& req)
{
    const std::int64_t id = SZK_LOCAL::OperationId(req);
    RequireCostDocumentRead(ctx, id);
    Query q(ctx,
            "SELECT ID_OPERACJA, TYP, ID_KATEGORIA, ID_PARAMETR, DATA, KWOTA, DOKUMENT_DATA, DOKUMENT, OPIS, "
            "ID_KLIENT_WN, ID_KLIENT_MA, ZLECENIODAWCA, ID_OPERATOR, CZAS_WPISU, ZMIENIL, DATA_ZMIANY, "
            "ZATWIERDZIL, SKONTROLOWAL, CZAS_ZATWIERDZENIA, CZAS_KONTROLI, STORNO, ZMIANA_NR FROM OPERACJA "
            "WHERE ID_OPERACJA = ?");
    q.bind(1, id);
    if (!q.step())
        throw EngineError(kMsgNotFound);
    // Zero stands for nobody, and the client gets an empty text for it, as MarkColumn gives in the
    // list.
    const auto mark = [](std::int64_t v) { return v == 0 ? std::string() : std::to_string(v); };
    // The record is built by hand because days, times, the amount and the marks have to be
    // converted from their stored form. The change counter goes along for the edit, which is
    // registered as Counted.
    const Fields fields = {
        {"ID_OPERACJA", q.text("ID_OPERACJA")},
        {"TYP", q.text("TYP")},
        {"ID_KATEGORIA", q.text("ID_KATEGORIA")},
        {"ID_PARAMETR", q.text("ID_PARAMETR")},
        {"DATA", DayForOperator(ctx, q.text("DATA"))},
        {"KWOTA", MoneyToText(q.integer("KWOTA"))},
        {"DOKUMENT_DATA", DayForOperator(ctx, q.text("DOKUMENT_DATA"))},
        {"DOKUMENT", q.text("DOKUMENT")},
        {"OPIS", q.text("OPIS")},
        {"ID_KLIENT_WN", q.text("ID_KLIENT_WN")},
        {"ID_KLIENT_MA", q.text("ID_KLIENT_MA")},
        {"ZLECENIODAWCA", q.text("ZLECENIODAWCA")},
        {"ID_OPERATOR", q.text("ID_OPERATOR")},
        {"CZAS_WPISU", SZK_LOCAL::OperatorTime(ctx, q.text("CZAS_WPISU"))},
        {"ZMIENIL", q.text("ZMIENIL")},
        {"DATA_ZMIANY", SZK_LOCAL::OperatorTime(ctx, q.text("DATA_ZMIANY"))},
        {"ZATWIERDZIL", mark(q.integer("ZATWIERDZIL"))},
        {"SKONTROLOWAL", mark(q.integer("SKONTROLOWAL"))},
        {"CZAS_ZATWIERDZENIA", SZK_LOCAL::OperatorTime(ctx, q.text("CZAS_ZATWIERDZENIA"))},
        {"CZAS_KONTROLI", SZK_LOCAL::OperatorTime(ctx, q.text("CZAS_KONTROLI"))},
        {"STORNO", q.integer("STORNO") != 0 ? "1" : "0"},
        {kChangeCounter, std::to_string(q.integer(kChangeCounter))},
    };
    return Answer::Record(fields, "OPERACJA");
}

// The general right comes first and needs no look at the document, then access to this one, then
// its state and author through CanApprove. The mark and its time are written together; ZMIENIL
// stays untouched, as an approval is not an edit.
Answer OperacjaZatwierdz(Context& ctx, const Request& req)
{
    const std::int64_t id = SZK_LOCAL::OperationId(req);
    SZK_LOCAL::Require(ctx, costdocs::kRightApprove);
    RequireCostDocumentRead(ctx, id);
    SZK_LOCAL::Refuse(costdocs::CanApprove(CostDocumentFacts(ctx, id), ctx.session().operatorId));
    Query q(ctx, "UPDATE OPERACJA SET ZATWIERDZIL = ?, CZAS_ZATWIERDZENIA = ? WHERE ID_OPERACJA = ?");
    q.bind(1, ctx.session().operatorId).bind(2, NowText()).bind(3, id).exec();
    return Answer::Ok();
}

// Follows the steps of OperacjaZatwierdz with the control right, CanControl and the control
// columns.
Answer OperacjaKontrola(Context& ctx, const Request& req)
{
    const std::int64_t id = SZK_LOCAL::OperationId(req);
    SZK_LOCAL::Require(ctx, costdocs::kRightControl);
    RequireCostDocumentRead(ctx, id);
    SZK_LOCAL::Refuse(costdocs::CanControl(CostDocumentFacts(ctx, id), ctx.session().operatorId));
    Query q(ctx, "UPDATE OPERACJA SET SKONTROLOWAL = ?, CZAS_KONTROLI = ? WHERE ID_OPERACJA = ?");
    q.bind(1, ctx.session().operatorId).bind(2, NowText()).bind(3, id).exec();
    return Answer::Ok();
}

// Deleting only sets a flag, so the row and its scans stay and can be restored. It is allowed on
// the same terms as an edit, and the operator who did it is recorded in ZMIENIL.
Answer OperacjaStorno(Context& ctx, const Request& req)
{
    const std::int64_t id = SZK_LOCAL::OperationId(req);
    RequireCostDocumentRead(ctx, id);
    SZK_LOCAL::Refuse(costdocs::CanEditSelected(CostDocumentFacts(ctx, id), ctx.session().operatorId,
                                                SZK_LOCAL::Held(ctx, costdocs::kRightEditOthers),
                                                SZK_LOCAL::Held(ctx, costdocs::kRightEditApproved)));
    Query q(ctx, "UPDATE OPERACJA SET STORNO = 1, ZMIENIL = ?, DATA_ZMIANY = ? WHERE ID_OPERACJA = ?");
    q.bind(1, ctx.session().operatorId).bind(2, NowText()).bind(3, id).exec();
    return Answer::Ok();
}

// Restoring asks for the special right, the one that also lets the list show deleted documents.
// The read check works here because it does not look at STORNO; CanRestore judges the state.
Answer OperacjaStornoCofnij(Context& ctx, const Request& req)
{
    const std::int64_t id = SZK_LOCAL::OperationId(req);
    SZK_LOCAL::Require(ctx, costdocs::kRightSpecial);
    RequireCostDocumentRead(ctx, id);
    SZK_LOCAL::Refuse(costdocs::CanRestore(CostDocumentFacts(ctx, id)));
    Query q(ctx, "UPDATE OPERACJA SET STORNO = 0, ZMIENIL = ?, DATA_ZMIANY = ? WHERE ID_OPERACJA = ?");
    q.bind(1, ctx.session().operatorId).bind(2, NowText()).bind(3, id).exec();
    return Answer::Ok();
}

Answer DokumentyKosztoweLista(Context& ctx, const Request& req)
{
    // Built first, so a bad filter is refused before the statement is put together. Its conditions
    // and CostDocumentOrder both name the operations table o, an alias that has to stay. The LEFT
    // JOINs keep a document in the list when it has no contractor, editor, approver or controller.
    const SqlFragment filter = CostDocumentFilter(ctx, req);
    const std::string sql =
        "SELECT o.ID_OPERACJA AS ID_OPERACJA, o.DATA AS DATA, " + MoneySql("o.KWOTA") +
        " AS KWOTA, o.DOKUMENT AS DOKUMENT, o.DOKUMENT_DATA AS DOKUMENT_DATA, "
        "coalesce(fk.NAZWA1, '') AS KONTRAHENT, o.ZLECENIODAWCA AS ZLECENIODAWCA, o.OPIS AS OPIS, "
        "coalesce(k.NAZWA, '') AS NAZWA, coalesce(t.WARTOSC_TEKST, '') AS WARTOSC_TEKST, "
        "coalesce(g.WARTOSC_TEKST, '') AS TYP_GRUPA, coalesce(fo.NAZWA1, '') AS ORGAN, " +
        SZK_LOCAL::OperatorColumn("ow", "O_WPISAL") + ", " + SZK_LOCAL::OperatorColumn("oz", "O_ZMIENIL") +
        ", " + SZK_LOCAL::OperatorColumn("oa", "O_ZATWIERDZIL") + ", " +
        SZK_LOCAL::OperatorColumn("os", "O_SKONTROLOWAL") + ", o.ID_OPERATOR AS ID_OPERATOR, " +
        SZK_LOCAL::MarkColumn("ZATWIERDZIL") + ", " + SZK_LOCAL::MarkColumn("SKONTROLOWAL") +
        ", CASE WHEN o.STORNO = 0 THEN 0 ELSE 1 END AS STORNO "
        "FROM OPERACJA o "
        "LEFT JOIN KLIENT kl ON kl.ID_KLIENT = o.ID_KLIENT_MA AND o.ID_KLIENT_MA <> 0 "
        "LEFT JOIN DANE_FIRMA fk ON fk.ID_DANE_FIRMA = kl.ID_DANE "
        "LEFT JOIN DANE_FIRMA fo ON fo.ID_DANE_FIRMA = o.ID_KLIENT_WN "
        "LEFT JOIN KATEGORIA k ON k.ID_KATEGORIA = o.ID_KATEGORIA "
        "LEFT JOIN PARAMETR t ON t.ID_PARAMETR = o.ID_PARAMETR "
        "LEFT JOIN PARAMETR g ON g.ID_PARAMETR = t.WARTOSC_INT AND g.GRUPA = 'DOK_KOSZT_GR' "
        "LEFT JOIN OPERATOR ow ON ow.ID_OPERATOR = o.ID_OPERATOR "
        "LEFT JOIN OPERATOR oz ON oz.ID_OPERATOR = o.ZMIENIL "
        "LEFT JOIN OPERATOR oa ON oa.ID_OPERATOR = o.ZATWIERDZIL "
        "LEFT JOIN OPERATOR os ON os.ID_OPERATOR = o.SKONTROLOWAL "
        "WHERE " +
        filter.sql + " ORDER BY " + CostDocumentOrder(req);
    Query q(ctx, sql);
    // The binds go in by position, so every placeholder of the statement has to come from the
    // filter. One added to the select list or a join would shift them all.
    q.bindAll(filter.binds);
    return TableWithOperatorDays(ctx, q, {"DATA", "DOKUMENT_DATA"});
}

// The generic layer would read and write operations past these rules.
Answer OperacjaRefused(Context&, const Request& req)
{
    throw EngineError("Nieobsługiwane polecenie: " + std::string(req.name()));
}

// Three spellings lead to the same new-document handler. The rule given here is only the entry
// condition; the handlers still check the single document. The bare OPERACJA names at the end are
// claimed in order to be refused.
const Handler kHandlers[] = {
    {"OPERACJA_NOWA", nullptr, &OperacjaNowa, kWrite | RightOf(kRightCostDocuments)},
    {"OPERACJA_NOWY", nullptr, &OperacjaNowa, kWrite | RightOf(kRightCostDocuments)},
    {"OPERACJA_NOWE", nullptr, &OperacjaNowa, kWrite | RightOf(kRightCostDocuments)},
    {"OPERACJA_EDYTUJ", nullptr, &OperacjaEdytuj, kWrite | Counted(RightOf(kRightCostDocuments), "OPERACJA")},
    {"OPERACJA_DANE", nullptr, &OperacjaDane, kRead | RightOf(kRightCostDocuments)},
    {"OPERACJA_ZATWIERDZ", nullptr, &OperacjaZatwierdz,
     kWrite | ReadsInsideWrite(RightOf(kRightCostDocuments))},
    {"OPERACJA_KONTROLA", nullptr, &OperacjaKontrola,
     kWrite | ReadsInsideWrite(RightOf(kRightCostDocuments))},
    {"OPERACJA_STORNO", nullptr, &OperacjaStorno, kWrite | ReadsInsideWrite(RightOf(kRightCostDocuments))},
    {"OPERACJA_STORNO_COFNIJ", nullptr, &OperacjaStornoCofnij,
     kWrite | ReadsInsideWrite(RightOf(kRightCostDocuments))},
    {"FINANSE", "DOKUMENTY_KOSZTOWE_LISTA", &DokumentyKosztoweLista, kRead | RightOf(kRightCostDocuments)},
    {"OPERACJA", nullptr, &OperacjaRefused, kWrite | AdminOnly()},
    {"OPERACJA_LISTA", nullptr, &OperacjaRefused, kRead | AdminOnly()},
    {"OPERACJA_ID", nullptr, &OperacjaRefused, kRead | AdminOnly()},
    {"OPERACJA_USUN", nullptr, &OperacjaRefused, kWrite | AdminOnly()},
    {"OPERACJA_SKASUJ", nullptr, &OperacjaRefused, kWrite | AdminOnly()},
    {"OPERACJA_ZAPISZ", nullptr, &OperacjaRefused, kWrite | AdminOnly()},
};

// Answers the report's command with a plain message that it is not available.
Answer ReportMissing(Context&, const Request&)
{
    throw EngineError("Raport dokumentów kosztowych nie jest dostępny");
}

// The statements are opened by the items of the "Zestawienia" nodes.
constexpr AccessRule kOperationStatementsRule =
    RightOf(kRightOperatorStatements, kRightSchoolFinanceStatements, kRightGroupFinanceStatements,
            kRightSubgroupFinanceStatements, kRightKindergartenFinanceStatements,
            kRightKindergartenSubgroupFinanceStatements);

// Refused unless the statements' and the report's own handlers answer them.
const Handler kFallbacks[] = {
    {"OPERACJA_HDANE", nullptr, &OperacjaRefused, kRead | RightOf(kRightDocumentReversal)},
    {"OPERACJA_HLISTA", nullptr, &OperacjaRefused, kRead | kOperationStatementsRule},
    {"FINANSE", "DOKUMENTY_KOSZTOWE_RAPORT", &ReportMissing,
     kRead | RightOf(kRightCostDocuments, kRightCostDocumentsReport)},
};

// Objects in one source file are initialised from top to bottom, so the tables have to stay above
// the registrars that take them.
const Registrar kRegistrar(kHandlers);
const Registrar kFallbackRegistrar(kFallbacks, 0);

} // namespace

// Builds the WHERE part for a query that names OPERACJA o. Each piece of text is added together
// with its value, so the binds stay in placeholder order. What the request asks for can only
// narrow what the operator may see.
SqlFragment CostDocumentFilter(Context& ctx, const Request& req)
{
    namespace cd = costdocs;
    SqlFragment f;
    f.sql = "o.TYP = ?";
    f.binds.emplace_back(std::string(cd::kCostDocumentKind));
    std::string from, to;
    if (!RequestDayRange(req, from, to))
        throw EngineError(SZK_LOCAL::kMsgBadDay);
    // TRYB 1 filters by the day of entry, anything else by the operation's day. The time has to be
    // cut off the entry stamp: as text, a day followed by an hour is greater than the day alone,
    // so entries made on the last day would fail the <= test.
    const std::string day = req.attrInt("TRYB", 2) == 1 ? "substr(o.CZAS_WPISU, 1, 10)" : "o.DATA";
    if (!from.empty())
    {
        f.sql += " AND " + day + " >= ?";
        f.binds.emplace_back(from);
    }
    if (!to.empty())
    {
        f.sql += " AND " + day + " <= ?";
        f.binds.emplace_back(to);
    }
    const std::vector<std::int64_t> served = SZK_LOCAL::ServedCities(ctx);
    // A single city takes precedence over a list, and without either all served cities apply. A
    // list sent empty or as "-1" selects no city and so gives no rows.
    std::vector<std::int64_t> cities = served;
    if (req.has("ID_KATEGORIA"))
        cities = SZK_LOCAL::Intersection({req.attrInt("ID_KATEGORIA")}, served);
    else if (req.has("LISTA_KATEGORII"))
        cities = SZK_LOCAL::Intersection(SZK_LOCAL::IdList(req.attr("LISTA_KATEGORII"), true), served);
    SZK_LOCAL::AppendIn(f, "o.ID_KATEGORIA", cities);
    // Unlike the cities, an empty list of types means no wish, not an empty choice. A single
    // ID_PARAMETR again goes before the list.
    std::optional<std::vector<std::int64_t>> types;
    if (req.attrInt("ID_PARAMETR") != 0)
        types = std::vector<std::int64_t>{req.attrInt("ID_PARAMETR")};
    else if (!SZK_LOCAL::Trimmed(req.attr("LISTA_PARAMETROW")).empty())
        types = SZK_LOCAL::IdList(req.attr("LISTA_PARAMETROW"), false);
    // Asked for 3 and 8 with 8 and 11 allowed, the list shows type 8. Without a wish it shows all
    // allowed types, and without a limit the wish stands as it is.
    if (const std::optional<std::vector<std::int64_t>> allowed = SZK_LOCAL::AllowedTypes(ctx))
        types = SZK_LOCAL::Intersection(types ? *types : *allowed, *allowed);
    if (types)
        SZK_LOCAL::AppendIn(f, "o.ID_PARAMETR", *types);
    // Without the right to see every document the condition is his own id, and an ID_OPERATOR sent
    // is ignored instead of refused.
    if (!SZK_LOCAL::Held(ctx, cd::kRightSeeAllDocuments))
    {
        f.sql += " AND o.ID_OPERATOR = ?";
        f.binds.emplace_back(ctx.session().operatorId);
    }
    else if (req.attrInt("ID_OPERATOR") != 0)
    {
        f.sql += " AND o.ID_OPERATOR = ?";
        f.binds.emplace_back(req.attrInt("ID_OPERATOR"));
    }
    // With -1 no condition on STORNO is added, so deleted documents appear beside the live ones.
    // Any other value, or none, keeps to the live ones.
    if (req.attr("STORNO") == "-1")
        SZK_LOCAL::Require(ctx, cd::kRightSpecial);
    else
        f.sql += " AND o.STORNO = 0";
    return f;
}

// The request's word is only compared with the table and never enters the SQL; the text returned
// is one of the constants. Each order ends with the id, so rows with equal days or amounts keep a
// fixed sequence. KWOTA sorts by the stored number, not by the formatted column.
std::string CostDocumentOrder(const Request& req)
{
    static constexpr std::pair<std::string_view, std::string_view> kOrders[] = {
        {"DATA", "o.DATA, o.ID_OPERACJA"},
        {"DATA_WPISU", "o.CZAS_WPISU, o.ID_OPERACJA"},
        {"KWOTA", "o.KWOTA, o.ID_OPERACJA"},
        {"DOKUMENT", "o.DOKUMENT, o.ID_OPERACJA"},
        {"DOKUMENT_DATA", "o.DOKUMENT_DATA, o.ID_OPERACJA"},
    };
    const std::string wanted = CanonicalName(SZK_LOCAL::Trimmed(req.attr("KOLEJNOSC", "DATA")));
    for (const auto& [name, order] : kOrders)
    {
        if (wanted == name || (wanted.empty() && name == "DATA"))
            return std::string(order);
    }
    throw EngineError(SZK_LOCAL::kMsgBadOrder);
}

// The condition on TYP makes an operation of another kind count as not found, so the rules are
// never applied to one. A deleted document is still returned, with its flag set. The values have
// to follow the member order of CostDocumentState.
costdocs::CostDocumentState CostDocumentFacts(Context& ctx, std::int64_t operation)
{
    Query q(ctx, "SELECT ID_OPERATOR, ZATWIERDZIL, SKONTROLOWAL, STORNO FROM OPERACJA "
                 "WHERE ID_OPERACJA = ? AND TYP = ?");
    q.bind(1, operation).bind(2, costdocs::kCostDocumentKind);
    if (!q.step())
        throw EngineError(kMsgNotFound);
    return {q.integer("ID_OPERATOR"), q.integer("ZATWIERDZIL"), q.integer("SKONTROLOWAL"),
            q.integer("STORNO") != 0};
}

// The check shared by every handler that works on one document, and by the list of scans. It
// returns quietly or throws, and its two conditions both have to hold: the document is his own or
// he may see all, and he serves its city.
void RequireCostDocumentRead(Context& ctx, std::int64_t operation)
{
    Query q(ctx, "SELECT ID_OPERATOR, ID_KATEGORIA FROM OPERACJA WHERE ID_OPERACJA = ? AND TYP = ?");
    q.bind(1, operation).bind(2, costdocs::kCostDocumentKind);
    // Worked out before the row is fetched, because the message for a missing document depends on
    // them.
    const bool admin = IsAdministrator(ctx.session());
    const bool everyones = admin || SZK_LOCAL::Held(ctx, costdocs::kRightSeeAllDocuments);
    // Another's document the operator may not read and a missing one answer
    // alike: refused without the right to see every document, not found
    // in a city he does not serve; his own names its city.
    if (!q.step())
        throw EngineError(everyones || operation <= 0 ? kMsgNotFound : kMsgNoRight);
    // An administrator is not bound to cities, but a missing document was still reported to him
    // above.
    if (admin)
        return;
    const bool own = q.integer("ID_OPERATOR") == ctx.session().operatorId;
    if (!own && !everyones)
        throw EngineError(kMsgNoRight);
    // Authorship does not replace the city: an operator whose city list has changed loses access
    // to his earlier documents there as well.
    if (!SZK_LOCAL::Contains(SZK_LOCAL::ServedCities(ctx), q.integer("ID_KATEGORIA")))
        throw EngineError(own ? SZK_LOCAL::kMsgCityNotServed : kMsgNotFound);
}

// Returns the active scans with their full content, in id order, after the same read check as the
// document itself. The empty braces say that no column is a day to convert. A document without
// active scans gives a table with no rows.
Answer CostDocumentImageList(Context& ctx, std::int64_t operation)
{
    RequireCostDocumentRead(ctx, operation);
    Query q(ctx,
            "SELECT ID_TEKST, TYP_INT, TEKST, ZMIANA_NR FROM SZK_TEKST WHERE TYP = ? AND ID_ELEMENT = ? AND "
            "STATUS = 1 "
            "ORDER BY ID_TEKST");
    q.bind(1, costdocs::kCostDocumentImageText).bind(2, operation);
    return TableWithOperatorDays(ctx, q, {});
}

} // namespace szk::engine
