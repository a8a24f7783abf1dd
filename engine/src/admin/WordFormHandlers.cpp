// Word declensions (ODMIANA): the forms of a word or phrase in the six
// cases, named by the nominative. Writes need the right of the declensions'
// window; the generic layer's writes of the family are refused, so that no
// other road skips it.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

namespace szk::engine
{

namespace
{

// The order matches the column list of the INSERT in AddWord. Index 0 is the nominative, the key
// of a record, so UpdateWord starts at index 1.
constexpr const char* kCases[] = {"MIANOWNIK", "DOPELNIACZ", "CELOWNIK",
                                  "BIERNIK",   "NARZEDNIK",  "MIEJSCOWNIK"};
constexpr const char* kMsgNoNominative = "Pole <Mianownik> jest wymagane";
constexpr const char* kMsgDuplicate = "Odmiana wyrazu o podanym mianowniku już istnieje";
constexpr const char* kMsgBadElement = "Niepoprawny element zapisu odmiany: ";

// Answers 0 when no record has this nominative; AddWord and UpdateWord both read 0 as "not there".
std::int64_t FindWord(Context& ctx, const std::string& nominative)
{
    Query q(ctx, "SELECT ID_ODMIANA FROM ODMIANA WHERE MIANOWNIK = ?");
    q.bind(1, nominative);
    return q.step() ? q.integer(0) : 0;
}

void AddWord(Context& ctx, const Request& item)
{
    const std::string nominative = item.attr("MIANOWNIK");
    if (nominative.empty())
        throw EngineError(kMsgNoNominative);
    // Looked up before the insert so that a repeated word gets its own message. Elements of a
    // request run in order, so a word added by an earlier element counts as well.
    if (FindWord(ctx, nominative) != 0)
        throw EngineError(kMsgDuplicate);
    Query q(ctx, "INSERT INTO ODMIANA (MIANOWNIK, DOPELNIACZ, CELOWNIK, BIERNIK, NARZEDNIK, MIEJSCOWNIK) "
                 "VALUES (?, ?, ?, ?, ?, ?)");
    // Parameters are numbered from 1: kCases[0] goes to parameter 1 and kCases[5] to parameter 6.
    for (int i = 0; i < 6; ++i)
        q.bind(i + 1, item.attr(kCases[i]));
    q.exec();
    ctx.rememberId("ID_ODMIANA", ctx.db().lastInsertId());
}

// The record of the nominative takes the other five forms sent; refused
// when it was edited since its ZMIANA_NR was read.
void UpdateWord(Context& ctx, const Request& item)
{
    // The nominative only finds the record and is not rewritten here, so another nominative takes
    // a removal and an addition.
    const std::int64_t id = FindWord(ctx, item.attr("MIANOWNIK"));
    if (id == 0)
        throw EngineError(kMsgNotFound);
    if (item.attr(kChangeCounter).empty())
        throw EngineError(kMsgNoChangeCounter);
    std::int64_t read = 0;
    // A counter that is not a number cannot match a stored one, so it gets the same answer as an
    // outdated one.
    if (!ParseStrictInteger(item.attr(kChangeCounter), read))
        throw EngineError(kMsgChangedByAnother);
    // The comparison and the increment are one statement. With 7 read and 7 stored, the record
    // moves to 8; a second save still sending 7 matches no row and is refused.
    Query counter(ctx, "UPDATE ODMIANA SET ZMIANA_NR = ZMIANA_NR + 1 WHERE ID_ODMIANA = ? AND ZMIANA_NR = ?");
    counter.bind(1, id).bind(2, read).exec();
    // Must be asked before the form updates below, which would replace the count of changed rows.
    if (ctx.db().changes() == 0)
        throw EngineError(kMsgChangedByAnother);
    for (int i = 1; i < 6; ++i)
    {
        // A form that was not sent keeps its stored text.
        if (!item.has(kCases[i]))
            continue;
        // The column name comes from kCases, not from the request; the text itself is bound.
        Query q(ctx, std::string("UPDATE ODMIANA SET ") + kCases[i] + " = ? WHERE ID_ODMIANA = ?");
        q.bind(1, item.attr(kCases[i])).bind(2, id).exec();
    }
    ctx.rememberId("ID_ODMIANA", id);
}

// Deletes without a prior lookup: no changed row means the word was not there. No change counter
// is asked for, unlike in UpdateWord.
void RemoveWord(Context& ctx, const Request& item)
{
    Query q(ctx, "DELETE FROM ODMIANA WHERE MIANOWNIK = ?");
    q.bind(1, item.attr("MIANOWNIK"));
    q.exec();
    if (ctx.db().changes() == 0)
        throw EngineError(kMsgNotFound);
}

// ODMIANA TYP_AKCJI="ZAPIS" holding ODMIANA_DODAJ, ODMIANA_ZAPIS or
// ODMIANA_USUN elements, all or nothing.
Answer OdmianaZapis(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightWordForms);
    const std::vector<Request> items = req.children();
    if (items.empty())
        throw EngineError("Brak odmiany do zapisania");
    // Order matters: removing a word and then adding it again works within one request. An error
    // in a later element comes after the earlier ones have run, and nothing here undoes them, so
    // that rests with the caller.
    for (const Request& item : items)
    {
        const std::string_view name = item.name();
        if (name == "ODMIANA_DODAJ")
            AddWord(ctx, item);
        else if (name == "ODMIANA_ZAPIS")
            UpdateWord(ctx, item);
        else if (name == "ODMIANA_USUN")
            RemoveWord(ctx, item);
        else
            throw EngineError(kMsgBadElement + std::string(name));
    }
    return Answer::Ok();
}

Answer OdmianaRefused(Context&, const Request&)
{
    throw EngineError("Odmiany zapisuje się poleceniem ODMIANA TYP_AKCJI=\"ZAPIS\"");
}

// ODMIANA_USUN is refused as a request of its own, though the same name is accepted as an element
// inside ZAPIS.
const Handler kHandlers[] = {
    {"ODMIANA", "ZAPIS", &OdmianaZapis, kWrite | Counted(RightOf(kRightWordForms), "ODMIANA")},
    {"ODMIANA_NOWY", nullptr, &OdmianaRefused, kWrite | RightOf(kRightWordForms)},
    {"ODMIANA_NOWA", nullptr, &OdmianaRefused, kWrite | RightOf(kRightWordForms)},
    {"ODMIANA_NOWE", nullptr, &OdmianaRefused, kWrite | RightOf(kRightWordForms)},
    {"ODMIANA_EDYTUJ", nullptr, &OdmianaRefused, kWrite | RightOf(kRightWordForms)},
    {"ODMIANA_USUN", nullptr, &OdmianaRefused, kWrite | RightOf(kRightWordForms)},
    {"ODMIANA_SKASUJ", nullptr, &OdmianaRefused, kWrite | RightOf(kRightWordForms)},
    {"ODMIANA", nullptr, &OdmianaRefused, kWrite | RightOf(kRightWordForms)},
};

// The closing space separates the table name from the clause joined to this literal.
#define SZK_ODMIANA_FIELDS                                                                                   \
    "SELECT MIANOWNIK, DOPELNIACZ, CELOWNIK, BIERNIK, NARZEDNIK, MIEJSCOWNIK FROM ODMIANA "

// DANE also gives ZMIANA_NR, which UpdateWord requires back; LISTA does not, so a word is read
// through DANE before it is edited.
const NamedQuery kQueries[] = {
    // The whole dictionary; TYP and STATUS select nothing.
    {"ODMIANA", "LISTA", Shape::Table, SZK_ODMIANA_FIELDS "ORDER BY MIANOWNIK COLLATE PL, ID_ODMIANA",
     kRead | AnyOperator(), "ODMIANA"},
    {"ODMIANA", "DANE", Shape::Record,
     "SELECT MIANOWNIK, DOPELNIACZ, CELOWNIK, BIERNIK, NARZEDNIK, MIEJSCOWNIK, ZMIANA_NR FROM ODMIANA "
     "WHERE MIANOWNIK = :MIANOWNIK",
     kRead | AnyOperator(), "ODMIANA"},
};

#undef SZK_ODMIANA_FIELDS

const Registrar kRegistrar(kHandlers, kQueries);

} // namespace

} // namespace szk::engine
