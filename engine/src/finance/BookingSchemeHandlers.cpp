// Accounting schemes (SZABLON): the list and a scheme's name for everyone
// (the accounts name their schemes), the positions, counter and cash-desk
// links and every write for an administrator only. A save carries the
// whole scheme: its child lists replace the stored ones in one transaction.
// The lists of scheme 0 answer their columns with no rows.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "core/TextColumns.h"

#include <set>

namespace szk::engine
{

namespace
{

// Each refusal in these handlers is an EngineError carrying one of these texts. An unknown scheme
// and one that is no longer active share kMsgNoScheme. kMsgBadElement is only a beginning, and the
// name of the refused element is appended to it.
constexpr const char* kMsgAdministratorOnly = "Tylko Administrator może wykonać taką operację";
constexpr const char* kMsgNoScheme = "Nie znaleziono szablonu księgowego";
constexpr const char* kMsgNoHead = "Brak określenia zapisywanego schematu księgowego";
constexpr const char* kMsgName = "Podaj nazwę schematu księgowego";
constexpr const char* kMsgNameLength = "Nazwa schematu księgowego może mieć najwyżej 30 znaków";
constexpr const char* kMsgDescriptionLength = "Opis schematu księgowego może mieć najwyżej 100 znaków";
constexpr const char* kMsgNoPositions = "Lista pozycji schematu księgowego jest pusta";
constexpr const char* kMsgAccount = "Podaj rachunek\nRachunek musi być liczbą lub jedną ze stałych do wyboru";
constexpr const char* kMsgKonto = "Podaj konto";
constexpr const char* kMsgSide = "Strona pozycji schematu to WN, MA lub pusta";
constexpr const char* kMsgNoGroup = "Nie znaleziono grupy o podanym identyfikatorze";
constexpr const char* kMsgNoCounter = "Nie znaleziono licznika dokumentów KP lub KW";
constexpr const char* kMsgNoDesk = "Nie znaleziono kasy dodatkowej";
constexpr const char* kMsgCounterTwice = "Do wybranej grupy jest już przypisany licznik";
constexpr const char* kMsgDeskTwice = "Do wybranej grupy jest już przypisana kasa";
constexpr const char* kMsgBadElement = "Niepoprawny element schematu księgowego: ";

// kActive is compared with the STATUS of schemes, counters and desks alike. The 2 appears twice
// with different uses: kDeleted is a STATUS, kAdditionalDesk a TYP, so neither can stand in for
// the other.
constexpr std::int64_t kActive = 1;
constexpr std::int64_t kDeleted = 2;
constexpr std::int64_t kCounterReceipts = 3;
constexpr std::int64_t kCounterPayouts = 4;
constexpr std::int64_t kAdditionalDesk = 2;

namespace SZK_LOCAL
{
// Called first in the handlers that use it, before anything is read from the request or the
// tables.
void RequireAdministrator(Context& ctx)
{
    if (!IsAdministrator(ctx.session()))
        throw EngineError(kMsgAdministratorOnly);
}

// Characters, not bytes, of a UTF-8 text.
std::size_t Characters(const std::string& text)
{
    // Bytes of the form 10xxxxxx continue a character begun earlier, so only the others are
    // counted: "łan" is C5 82 61 6E, four bytes but three characters.
    std::size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

// Refuses text that is no integer and negative numbers, but lets 0 through. Callers for whom 0 is
// no valid id must find that out by their own lookup.
std::int64_t StrictId(const Request& req, std::string_view name)
{
    std::int64_t id = 0;
    if (!ParseStrictInteger(req.attr(name), id) || id < 0)
        throw EngineError("Niepoprawna wartość " + std::string(name));
    return id;
}

// The scheme named by ID_SZABLON_KS; 0 allowed only where a new scheme's
// empty lists are asked for.
std::int64_t SchemeId(const Request& req)
{
    // Nothing here refuses 0 or looks for the row. A handler that needs a stored scheme has to
    // check for it, as SzablonDane does by its query and SzablonZapis by RequireScheme.
    return StrictId(req, "ID_SZABLON_KS");
}

void RequireScheme(Context& ctx, std::int64_t id, bool activeOnly)
{
    Query q(ctx, "SELECT STATUS FROM SZK_SZABLON_KS WHERE ID_SZABLON_KS = ?");
    q.bind(1, id);
    // The step must succeed before the status is read, and the order of the conditions ensures it.
    // With activeOnly a deleted scheme is reported like an unknown one, so it can be neither
    // edited nor deleted a second time.
    if (!q.step() || (activeOnly && q.integer(0) != kActive))
        throw EngineError(kMsgNoScheme);
}

void CheckHeader(const Request& head)
{
    const std::string name = head.attr("NAZWA");
    // An empty name and one made only of spaces and tabs both give npos. The name is not trimmed:
    // blanks around it are stored and count towards the 30 characters.
    if (name.find_first_not_of(" \t") == std::string::npos)
        throw EngineError(kMsgName);
    // The limit is in characters: thirty letters "ą" take 60 bytes and still pass.
    if (Characters(name) > 30)
        throw EngineError(kMsgNameLength);
    if (Characters(head.attr("OPIS")) > 100)
        throw EngineError(kMsgDescriptionLength);
}

// One SZABLON_POZ as checked by ReadPosition, ready to be bound. The account is a number and never
// 0 once it has been read; the other columns are kept as text just as they were sent.
struct Position
{
    std::int64_t account = 0;
    std::string konto, uwaga, tresc, kwota, strona, opis, wsp;
};

// Checks and copies a single item without touching the scheme or its numbering; the place in the
// list is given by SzablonZapis. The first check that fails ends the whole save.
Position ReadPosition(const Request& item)
{
    Position p;
    // Only 0 and text that is not an integer are refused here; a negative number passes.
    if (!ParseStrictInteger(item.attr("RACHUNEK"), p.account) || p.account == 0)
        throw EngineError(kMsgAccount);
    p.konto = item.attr("KONTO");
    if (p.konto.empty())
        throw EngineError(kMsgKonto);
    p.strona = item.attr("STRONA");
    // The comparison is exact, so "wn" is refused, while an empty side is accepted and stored
    // empty.
    if (!p.strona.empty() && p.strona != "WN" && p.strona != "MA")
        throw EngineError(kMsgSide);
    p.uwaga = item.attr("UWAGA");
    p.tresc = item.attr("TRESC");
    p.kwota = item.attr("KWOTA");
    p.opis = item.attr("OPIS");
    p.wsp = item.attr("WSP");
    // STRONA needs no place in this list, since the check above already limits it to two letters
    // or nothing.
    RequireSentTextsFit("SZK_SZABLON_KS_POZ", item, {"KONTO", "UWAGA", "TRESC", "KWOTA", "OPIS", "WSP"});
    return p;
}

void RequireGroup(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ?");
    q.bind(1, id);
    // An id of 0, which StrictId lets through, is refused before the query is even run.
    if (id <= 0 || !q.step())
        throw EngineError(kMsgNoGroup);
}

// A counter must be active and of one of the two types to be linked. The list of links does not
// test STATUS, so a link stored earlier stays visible after its counter is deactivated, but
// sending it again in a save is refused.
void RequireCounter(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT 1 FROM SZK_LICZNIK WHERE ID_LICZNIK = ? AND STATUS = ? AND TYP IN (?, ?)");
    q.bind(1, id).bind(2, kActive).bind(3, kCounterReceipts).bind(4, kCounterPayouts);
    if (!q.step())
        throw EngineError(kMsgNoCounter);
}

// A desk is identified by its ID_STAN, the same value the link table stores. A desk of another TYP
// is refused as if it did not exist.
void RequireDesk(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT 1 FROM SZK_KASA WHERE ID_STAN = ? AND STATUS = ? AND TYP = ?");
    q.bind(1, id).bind(2, kActive).bind(3, kAdditionalDesk);
    if (!q.step())
        throw EngineError(kMsgNoDesk);
}

// Runs inside the transaction of SzablonZapis, before the new rows are inserted. A further child
// table would need its DELETE here, or an edited scheme would keep its old rows beside the new
// ones.
void ClearChildren(Context& ctx, std::int64_t scheme)
{
    for (const char* sql : {"DELETE FROM SZK_SZABLON_KS_POZ WHERE ID_SZABLON_KS = ?",
                            "DELETE FROM SZK_SZABLON_KS_LICZNIK WHERE ID_SZABLON_KS = ?",
                            "DELETE FROM SZK_SZABLON_KS_KASA WHERE ID_SZABLON_KS = ?"})
    {
        Query q(ctx, sql);
        q.bind(1, scheme).exec();
    }
}

// The scheme's id and its rows, "GRUPA" as the group's path.
std::vector<Row> LinkRows(Context& ctx, const char* sql, std::int64_t scheme)
{
    // The query must take the scheme as its one parameter and give the group's id as its first
    // column. That column yields two cells, the id and the path, and the scheme's id goes in
    // front, so a query of four columns makes rows of six cells. The caller's headings must match
    // that.
    std::vector<Row> rows;
    Query q(ctx, sql);
    q.bind(1, scheme);
    while (q.step())
    {
        Row row;
        row.push_back(std::to_string(scheme));
        row.push_back(std::to_string(q.integer(0)));
        row.push_back(CategoryPathText(ctx, q.integer(0)));
        // Starts at 1 because column 0 has already been written as the id and the path.
        for (int c = 1; c < q.columns(); ++c)
            row.push_back(q.text(c));
        rows.push_back(std::move(row));
    }
    return rows;
}
} // namespace SZK_LOCAL

// SZABLON LISTA STATUS: active schemes by name (STATUS 0 or missing: all).
Answer SzablonLista(Context& ctx, const Request& req)
{
    const std::int64_t status = req.attrInt("STATUS", 0);
    // The condition and its bind below depend on the same test and must change together. A
    // negative STATUS lists all schemes, as 0 does. The id settles the order of schemes with equal
    // names.
    Query q(ctx, std::string("SELECT ID_SZABLON_KS, NAZWA, OPIS, STATUS FROM SZK_SZABLON_KS") +
                     (status > 0 ? " WHERE STATUS = ?" : "") + " ORDER BY NAZWA, ID_SZABLON_KS");
    if (status > 0)
        q.bind(1, status);
    std::vector<Row> rows;
    while (q.step())
        rows.push_back({std::to_string(q.integer(0)), q.text(1), q.text(2), std::to_string(q.integer(3))});
    return Answer::Table({{"ID_SZABLON_KS", kTypeInteger}, {"NAZWA"}, {"OPIS"}, {"STATUS", kTypeInteger}},
                         rows);
}

// SZABLON DANE ID_SZABLON_KS: a deleted scheme too, for the accounts naming it;
// ZMIANA_NR counts the saves of the whole scheme.
Answer SzablonDane(Context& ctx, const Request& req)
{
    Query q(ctx, "SELECT ID_SZABLON_KS, NAZWA, OPIS, STATUS, ZMIANA_NR FROM SZK_SZABLON_KS WHERE "
                 "ID_SZABLON_KS = ?");
    q.bind(1, SZK_LOCAL::SchemeId(req));
    // The step also places the query on the row from which the record is then made.
    if (!q.step())
        throw EngineError(kMsgNoScheme);
    return Answer::Record(q, "REKORD");
}

Answer SzablonListaPozycji(Context& ctx, const Request& req)
{
    SZK_LOCAL::RequireAdministrator(ctx);
    const std::int64_t scheme = SZK_LOCAL::SchemeId(req);
    Query q(ctx,
            "SELECT POZ, RACHUNEK, KONTO, UWAGA, TRESC, KWOTA, STRONA, OPIS, WSP FROM SZK_SZABLON_KS_POZ "
            "WHERE ID_SZABLON_KS = ? ORDER BY POZ");
    q.bind(1, scheme);
    std::vector<Row> rows;
    while (q.step())
    {
        Row row{std::to_string(scheme), std::to_string(q.integer(0)), std::to_string(q.integer(1))};
        // Columns 2 to 8 are the seven texts; with the three numbers before them they fill the ten
        // headings below. A column added to the SELECT must move this bound and the headings too.
        for (int c = 2; c < 9; ++c)
            row.push_back(q.text(c));
        rows.push_back(std::move(row));
    }
    return Answer::Table({{"ID_SZABLON_KS", kTypeInteger},
                          {"POZ", kTypeInteger},
                          {"RACHUNEK", kTypeInteger},
                          {"KONTO"},
                          {"UWAGA"},
                          {"TRESC"},
                          {"KWOTA"},
                          {"STRONA"},
                          {"OPIS"},
                          {"WSP"}},
                         rows);
}

Answer SzablonListaLicznikow(Context& ctx, const Request& req)
{
    SZK_LOCAL::RequireAdministrator(ctx);
    // KOLEJNOSC brings the links back in the order in which they were saved. The join gives the
    // counter's current description and type, not a copy made at the time of the save.
    return Answer::Table(
        {{"ID_SZABLON_KS", kTypeInteger},
         {"ID_KATEGORIA", kTypeInteger},
         {"GRUPA"},
         {"ID_LICZNIK", kTypeInteger},
         {"LICZNIK_OPIS"},
         {"LICZNIK_TYP", kTypeInteger}},
        SZK_LOCAL::LinkRows(
            ctx,
            "SELECT s.ID_KATEGORIA, s.ID_LICZNIK, l.OPIS, l.TYP FROM SZK_SZABLON_KS_LICZNIK s "
            "JOIN SZK_LICZNIK l ON l.ID_LICZNIK = s.ID_LICZNIK WHERE s.ID_SZABLON_KS = ? "
            "ORDER BY s.KOLEJNOSC",
            SZK_LOCAL::SchemeId(req)));
}

Answer SzablonListaKas(Context& ctx, const Request& req)
{
    SZK_LOCAL::RequireAdministrator(ctx);
    // The desk query has three columns, which LinkRows turns into the five cells named here.
    return Answer::Table(
        {{"ID_SZABLON_KS", kTypeInteger},
         {"ID_KATEGORIA", kTypeInteger},
         {"GRUPA"},
         {"ID_STAN", kTypeInteger},
         {"KASA_OPIS"}},
        SZK_LOCAL::LinkRows(ctx,
                            "SELECT s.ID_KATEGORIA, s.ID_STAN, k.OPIS FROM SZK_SZABLON_KS_KASA s "
                            "JOIN SZK_KASA k ON k.ID_STAN = s.ID_STAN WHERE s.ID_SZABLON_KS = ? "
                            "ORDER BY s.KOLEJNOSC",
                            SZK_LOCAL::SchemeId(req)));
}

// SZABLON ZAPIS: SZABLON_NOWY | SZABLON_EDYTUJ (with the ZMIANA_NR read)
// with SZABLON_POZ*, LICZNIK* and KASA* after it, or SZABLON_USUN alone. The
// header's update moves its counter on with every save of its lists.
Answer SzablonZapis(Context& ctx, const Request& req)
{
    SZK_LOCAL::RequireAdministrator(ctx);
    // The vector must stay unchanged until the end: head is a reference into it, and kind is a
    // view of the head's name.
    std::vector<Request> children = req.children();
    if (children.empty())
        throw EngineError(kMsgNoHead);
    const Request& head = children.front();
    const std::string_view kind = head.name();
    // Opened before the first lookup, so that the checks and the writes they allow belong
    // together. A refusal further down throws before either commit is reached.
    Transaction tx(ctx);
    if (kind == "SZABLON_USUN")
    {
        // The vector is not empty at this point, so a size other than 1 means that children[1]
        // exists and can be named in the message.
        if (children.size() != 1)
            throw EngineError(kMsgBadElement + std::string(children[1].name()));
        const std::int64_t id = SZK_LOCAL::SchemeId(head);
        SZK_LOCAL::RequireScheme(ctx, id, true);
        // Only the status changes. The row and its child lists stay, which is why SzablonDane can
        // still show the scheme.
        Query q(ctx, "UPDATE SZK_SZABLON_KS SET STATUS = ? WHERE ID_SZABLON_KS = ?");
        q.bind(1, kDeleted).bind(2, id).exec();
        tx.commit();
        return Answer::Ok();
    }
    if (kind != "SZABLON_NOWY" && kind != "SZABLON_EDYTUJ")
        throw EngineError(kMsgNoHead);
    SZK_LOCAL::CheckHeader(head);
    std::int64_t id = 0;
    if (kind == "SZABLON_NOWY")
    {
        Query q(ctx, "INSERT INTO SZK_SZABLON_KS (NAZWA, OPIS, STATUS) VALUES (?, ?, ?)");
        q.bind(1, head.attr("NAZWA")).bind(2, head.attr("OPIS")).bind(3, kActive).exec();
        // Must be read before the positions and links are inserted, since each of those inserts
        // would replace the value.
        id = ctx.db().lastInsertId();
    }
    else
    {
        id = SZK_LOCAL::SchemeId(head);
        // Without this check an UPDATE of an unknown id would change no row and raise no error,
        // and the child rows would then be stored for a scheme that does not exist.
        SZK_LOCAL::RequireScheme(ctx, id, true);
        Query q(ctx, "UPDATE SZK_SZABLON_KS SET NAZWA = ?, OPIS = ? WHERE ID_SZABLON_KS = ?");
        q.bind(1, head.attr("NAZWA")).bind(2, head.attr("OPIS")).bind(3, id).exec();
        SZK_LOCAL::ClearChildren(ctx, id);
    }
    // Positions are stored 1, 2, 3 ... in the order sent, whatever POZ says.
    std::int64_t position = 0, counterOrder = 0, deskOrder = 0;
    // One set for each kind of link: group 7 may have a counter and also a desk, but a second
    // LICZNIK for group 7 is refused.
    std::set<std::int64_t> counterGroups, deskGroups;
    // Starts at 1 because the head is element 0. Positions, counters and desks may come mixed, as
    // each kind keeps its own numbering.
    for (std::size_t i = 1; i < children.size(); ++i)
    {
        const Request& item = children[i];
        const std::string_view name = item.name();
        if (name == "SZABLON_POZ")
        {
            const SZK_LOCAL::Position p = SZK_LOCAL::ReadPosition(item);
            Query q(ctx, "INSERT INTO SZK_SZABLON_KS_POZ (ID_SZABLON_KS, POZ, RACHUNEK, KONTO, UWAGA, TRESC, "
                         "KWOTA, STRONA, OPIS, WSP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            q.bind(1, id).bind(2, ++position).bind(3, p.account).bind(4, p.konto).bind(5, p.uwaga);
            q.bind(6, p.tresc).bind(7, p.kwota).bind(8, p.strona).bind(9, p.opis).bind(10, p.wsp).exec();
        }
        else if (name == "LICZNIK" || name == "KASA")
        {
            // This flag chooses the attribute, the check, the set, the table and the order
            // counter, so the two kinds of link must keep the same four columns in the same order.
            const bool counter = name == "LICZNIK";
            const std::int64_t group = SZK_LOCAL::StrictId(item, "ID_KATEGORIA");
            const std::int64_t target = SZK_LOCAL::StrictId(item, counter ? "ID_LICZNIK" : "ID_STAN");
            SZK_LOCAL::RequireGroup(ctx, group);
            if (counter)
                SZK_LOCAL::RequireCounter(ctx, target);
            else
                SZK_LOCAL::RequireDesk(ctx, target);
            // insert reports false in second when the group is already in the set.
            if (!(counter ? counterGroups : deskGroups).insert(group).second)
                throw EngineError(counter ? kMsgCounterTwice : kMsgDeskTwice);
            Query q(ctx, counter ? "INSERT INTO SZK_SZABLON_KS_LICZNIK (ID_SZABLON_KS, ID_KATEGORIA, "
                                   "ID_LICZNIK, KOLEJNOSC) VALUES (?, ?, ?, ?)"
                                 : "INSERT INTO SZK_SZABLON_KS_KASA (ID_SZABLON_KS, ID_KATEGORIA, ID_STAN, "
                                   "KOLEJNOSC) VALUES (?, ?, ?, ?)");
            // Only the counter of the chosen kind moves on: KASA, LICZNIK, KASA are stored with
            // the orders 1, 1 and 2.
            q.bind(1, id)
                .bind(2, group)
                .bind(3, target)
                .bind(4, counter ? ++counterOrder : ++deskOrder)
                .exec();
        }
        else
            throw EngineError(kMsgBadElement + std::string(name));
    }
    // Can be decided only after the loop, since a position may follow the links. The rows inserted
    // until then are not committed.
    if (position == 0)
        throw EngineError(kMsgNoPositions);
    tx.commit();
    return Answer::Ok();
}

// The chart of accounts and its account dialog name the schemes of an account.
constexpr AccessRule kSchemeNames = RightOf(kRightBookingSchemes, kRightChartOfAccounts);

// The list and the record open with either of two rights, the rest with the booking schemes right
// alone, and those handlers also demand an administrator themselves. Counted names the table that
// holds ZMIANA_NR.
const Handler kBookingSchemeHandlers[] = {
    {"SZABLON", "LISTA", &SzablonLista, kRead | kSchemeNames},
    {"SZABLON", "DANE", &SzablonDane, kRead | kSchemeNames},
    {"SZABLON", "LISTA_POZYCJI", &SzablonListaPozycji, kRead | RightOf(kRightBookingSchemes)},
    {"SZABLON", "LISTA_LICZNIKOW", &SzablonListaLicznikow, kRead | RightOf(kRightBookingSchemes)},
    {"SZABLON", "LISTA_KAS", &SzablonListaKas, kRead | RightOf(kRightBookingSchemes)},
    {"SZABLON", "ZAPIS", &SzablonZapis, kWrite | Counted(RightOf(kRightBookingSchemes), "SZK_SZABLON_KS")},
};

// Has to stand below the table: objects in one source file are initialised in the order of their
// definitions.
const Registrar kBookingSchemeRegistrar(kBookingSchemeHandlers);

} // namespace

} // namespace szk::engine
