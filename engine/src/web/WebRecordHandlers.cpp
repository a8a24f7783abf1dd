// One web enrolment or enquiry: its data (the contact fields only with
// their right) and its status change, checked here whatever the client
// offered: an enrolment taken in stays, the inactive status needs its
// right, a status asking for a call needs the record's newest call within
// the hour, the next contact is not in the past.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "leavers/Leavers.h"
#include "web/PhoneCallRule.h"
#include "web/WebRecords.h"

namespace szk::engine
{
namespace
{
// What differs between enrolments and enquiries, so that Data, SaveStatus and SaveCalls run the
// same code for both. The names are pasted into SQL text as they are, which works because they
// come from the constants in kKinds and not from a request.
struct RecordKind
{
    const char* table;
    const char* key;
    const char* statusGroup;
    const char* statusElement;
    // Doubles as the SELECT list and as the list of answer names: Data splits it at the commas, so
    // each separator must be exactly a comma and one space, and an expression holding a comma of
    // its own would shift the names.
    const char* columns; // the record's own columns
    std::vector<const char*> contact;
    std::int64_t right;
    std::int64_t contactRight;
    std::int64_t inactiveRight;
    std::int64_t callRight;
    std::int64_t callType; // TYP of its calls in TEL_POLACZENIE
    bool takenInStays;     // status 2 (taken in as a learner) is never left
};

// The handlers below pick a kind by its position, 0 for ZAPIS and 1 for KONTAKT, so a new kind
// goes at the end.
const RecordKind kKinds[] = {
    {"ZAPIS",
     "ID_ZAPIS",
     "ZAPIS_STAT",
     "ZAPIS_STATUS",
     "ID_ZAPIS, ID_WWW, IMIE, NAZWISKO, MIASTO, KIERUNEK, SEMESTR, E_MAIL, TELEFON1, TELEFON2, "
     "ZRODLO_POZYSKANIA, STATUS, DATA, DATA_NAST_KONTAKT, DATA_WPISU, ZAREJESTROWANY_STATUS, ZMIANA_NR",
     {"E_MAIL", "TELEFON1", "TELEFON2"},
     kRightWebEnrolments,
     kRightWebEnrolmentContactData,
     kRightWebEnrolmentInactive,
     kRightWebEnrolmentCall,
     1,
     true},
    {"KONTAKT",
     "ID_KONTAKT",
     "KONTAKT_STAT",
     "KONTAKT_STATUS",
     "ID_KONTAKT, ID_WWW, NAZWISKO_IMIE, MIASTO, KIERUNEK, KIERUNEK_NAZWA, ZAWOD, E_MAIL, TELEFON, TRESC, "
     "STATUS, DATA, DATA_NAST_KONTAKT, DATA_WPISU, ZMIANA_NR",
     {"E_MAIL", "TELEFON"},
     kRightWebContacts,
     kRightWebContactContactData,
     kRightWebContactInactive,
     kRightWebContactCall,
     3,
     false},
};

constexpr std::int64_t kTakenIn = Code(WebRecordStatus::TakenIn);
// TYP of a leaver's calls (ID_ELEMENT its record, ID_KLIENT its person).
constexpr std::int64_t kLeaverCallType = 2;
constexpr std::int64_t kInactive = Code(WebRecordStatus::Inactive);

// Gives nullptr for a table that is not a web record's; the two Require functions at the end take
// that as nothing to check.
const RecordKind* Find(std::string_view table)
{
    for (const RecordKind& k : kKinds)
    {
        if (table == k.table)
            return &k;
    }
    return nullptr;
}

// True for an administrator and, while rights control is off, for everyone; the right itself is
// looked up only when neither applies.
bool Holds(Context& ctx, std::int64_t right)
{
    const Session& s = ctx.session();
    return IsAdministrator(s) || !RightsControlOn(ctx) || OperatorHasRight(ctx, s.operatorId, right);
}

// ZAPIS/KONTAKT TYP_AKCJI="DANE" ID_ZAPIS|ID_KONTAKT: the record.
Answer Data(Context& ctx, const Request& req, const RecordKind& k)
{
    Query q(ctx, std::string("SELECT ") + k.columns + " FROM " + k.table + " WHERE " + k.key + " = ?");
    q.bind(1, req.attrInt(k.key));
    if (!q.step())
        throw EngineError(kMsgNotFound);
    const bool contact = Holds(ctx, k.contactRight);
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    Fields fields;
    std::vector<std::string> names;
    // Cuts the names out of the column list. For "ID_ZAPIS, ID_WWW" the comma is at 8, the name is
    // "ID_ZAPIS" and 10 characters go; at the last name no comma is left, so both bounds fall back
    // to the length, the rest becomes empty and the loop ends.
    for (std::string_view rest = k.columns; !rest.empty();)
    {
        const std::size_t comma = std::min(rest.find(','), rest.size());
        names.emplace_back(rest.substr(0, comma));
        rest.remove_prefix(std::min(comma + 2, rest.size()));
    }
    for (int i = 0; i < q.columns(); ++i)
    {
        const std::string& name = names.at(static_cast<std::size_t>(i));
        bool hidden = false;
        // Without the contact right the field is left out of the answer altogether, so the client
        // gets neither its name nor an empty value.
        for (const char* c : k.contact)
            hidden = hidden || (!contact && name == c);
        if (!hidden)
            fields.push_back({name, IsWebRecordDay(name) ? StampText(q.text(i), dayFirst) : q.text(i)});
    }
    return Answer::Record(fields);
}

// The newest call of the record (its history's "VoIP" entries by time).
web::CallCheck CallBefore(Context& ctx, const RecordKind& k, std::int64_t id)
{
    // Whether the record has any active history entry is passed on beside the call time, so
    // CheckCall can tell a record with no history from one with entries but no call.
    Query any(ctx, "SELECT 1 FROM HISTORIA WHERE TABELA = ? AND ID_ELEMENT = ? AND STATUS = 1");
    any.bind(1, k.table).bind(2, id);
    const bool history = any.step();
    Query call(ctx, "SELECT max(DATA_WPISU) FROM HISTORIA WHERE TABELA = ? AND ID_ELEMENT = ? AND STATUS = 1 "
                    "AND OPIS = 'VoIP'");
    call.bind(1, k.table).bind(2, id);
    std::string newest;
    // In SQL max() over no rows still returns one row, holding NULL, so the null test is what
    // leaves newest empty when there was no call.
    if (call.step() && !call.isNull(0))
        newest = call.text(0);
    return web::CheckCall(history, newest, NowText());
}

// The change in the record's history ("Zmiana statusu" with the new
// status's name, what the unanswered-call count of the status dialog reads)
// and in the log the status-change control reads.
void LogStatusChange(Context& ctx, const RecordKind& k, std::int64_t id, std::int64_t from, std::int64_t to,
                     const std::string& name)
{
    // One reading of the clock serves both rows, so the history entry and the log entry carry the
    // same time.
    const std::string now = NowText();
    Query entry(ctx, "INSERT INTO HISTORIA (TABELA, ID_ELEMENT, DATA_WPISU, WPISAL, OPIS, OPIS_D) "
                     "VALUES (?, ?, ?, ?, 'Zmiana statusu', ?)");
    entry.bind(1, k.table).bind(2, id).bind(3, now).bind(4, ctx.session().operatorId).bind(5, name).exec();
    // Must be read before the next INSERT, which would replace it: the log row keeps this id in
    // ID_HISTORIA, and the control joins the history texts through it.
    const std::int64_t history = ctx.db().lastInsertId();
    Query log(ctx, "INSERT INTO WWW_ZMIANA_STATUSU (TABELA, ID_ELEMENT, STATUS_POPRZ, STATUS, ID_HISTORIA, "
                   "DATA_WPISU, WPISAL) VALUES (?, ?, ?, ?, ?, ?, ?)");
    log.bind(1, k.table)
        .bind(2, id)
        .bind(3, from)
        .bind(4, to)
        .bind(5, history)
        .bind(6, now)
        .bind(7, ctx.session().operatorId)
        .exec();
}

// DATA_NAST_KONTAKT ID_ZAPIS|ID_KONTAKT WARTOSC ZMIANA_NR: the next contact
// alone, today or later, on the record as it was read.
void SaveNextContact(Context& ctx, const Request& child, const RecordKind& k)
{
    const std::int64_t id = child.attrInt(k.key);
    Query current(ctx, std::string("SELECT ZMIANA_NR FROM ") + k.table + " WHERE " + k.key + " = ?");
    current.bind(1, id);
    if (!current.step())
        throw EngineError(kMsgNotFound);
    std::int64_t counter = 0;
    if (!ParseStrictInteger(child.attr("ZMIANA_NR"), counter))
        throw EngineError(kMsgNoChangeCounter);
    // The sent counter has to equal the stored one. If two windows both read 4, the first save
    // makes it 5, and the second, still sending 4, is refused.
    if (counter != current.integer(0))
        throw EngineError(kMsgChangedByAnother);
    const auto day = DayToIso(child.attr("WARTOSC"));
    if (!day)
        throw EngineError("Podaj datę następnego kontaktu");
    // ISO days compare correctly as plain text, so "2025-03-09" comes before "2025-03-10"; today's
    // own date is not smaller and passes.
    if (*day < TodayText())
        throw EngineError("Data następnego kontaktu musi być późniejsza niż data bieżąca");
    Query u(ctx, std::string("UPDATE ") + k.table +
                     " SET DATA_NAST_KONTAKT = ?, ZMIANA_NR = ZMIANA_NR + 1 WHERE " + k.key + " = ?");
    u.bind(1, *day).bind(2, id).exec();
}

// ZAPIS/KONTAKT TYP_AKCJI="ZAPIS" with ZAPIS_STATUS / KONTAKT_STATUS
// elements ID STATUS ZMIANA_NR [DATA_NAST_KONTAKT], or DATA_NAST_KONTAKT
// elements: each record's new status or next contact, on the record as it
// was read (the dispatcher compares the counters).
Answer SaveStatus(Context& ctx, const Request& req, const RecordKind& k)
{
    const std::vector<Request> children = req.children();
    if (children.empty())
        throw EngineError("Brak zapisywanych danych");
    // The commit comes after the last child, so an error thrown for the third one leaves the first
    // two uncommitted as well.
    Transaction tx(ctx);
    for (const Request& child : children)
    {
        if (child.name() == "DATA_NAST_KONTAKT")
        {
            SaveNextContact(ctx, child, k);
            continue;
        }
        if (child.name() != k.statusElement)
            throw EngineError("Niepoprawny element zapisu: " + std::string(child.name()));
        const std::int64_t id = child.attrInt(k.key);
        Query current(ctx, std::string("SELECT STATUS FROM ") + k.table + " WHERE " + k.key + " = ?");
        current.bind(1, id);
        if (!current.step())
            throw EngineError(kMsgNotFound);
        const std::int64_t from = current.integer(0);
        if (k.takenInStays && from == kTakenIn)
            throw EngineError("Statusu <Zapisany do szkoły> nie można zmienić");
        const std::int64_t to = child.attrInt("STATUS");
        Query status(ctx, "SELECT OPCJE, WARTOSC_INT, WARTOSC_TEKST FROM PARAMETR WHERE GRUPA = ? AND "
                          "ID_WLASNE = ? AND STATUS = 1");
        status.bind(1, k.statusGroup).bind(2, to);
        // Three things refuse a status here: it is not in the kind's group, its own STATUS is not
        // 1, or its OPCJE is not 0.
        if (!status.step() || status.integer(0) != 0)
            throw EngineError("Nieznany lub nieaktywny status");
        // For an enrolment this status comes with the learner and cannot be chosen by hand; for an
        // enquiry takenInStays is false, so the same code is handled like its other statuses.
        if (to == kTakenIn && k.takenInStays)
            throw EngineError("Status <Zapisany do szkoły> nadaje przyjęcie zapisu jako słuchacza");
        if (to == kInactive && !Holds(ctx, k.inactiveRight))
            throw EngineError(kMsgNoRight);
        // A non-zero WARTOSC_INT marks a status that asks for a call. CallRefusal gives the
        // message to show, or an empty text when the change may go on.
        if (status.integer(1) != 0)
        {
            const std::string refusal = web::CallRefusal(CallBefore(ctx, k, id));
            if (!refusal.empty())
                throw EngineError(refusal);
        }
        // Stays empty when no date is sent, and the update writes it either way: a status change
        // without DATA_NAST_KONTAKT clears the next contact kept before.
        std::string next;
        if (!child.attr("DATA_NAST_KONTAKT").empty())
        {
            const auto day = DayToIso(child.attr("DATA_NAST_KONTAKT"));
            if (!day)
                throw EngineError("Niepoprawna data następnego kontaktu");
            if (*day < TodayText())
                throw EngineError("Data następnego kontaktu nie może być wcześniejsza niż data bieżąca");
            next = *day;
        }
        Query u(ctx, std::string("UPDATE ") + k.table +
                         " SET STATUS = ?, DATA_NAST_KONTAKT = ?, ZMIANA_NR = ZMIANA_NR + 1 WHERE " + k.key +
                         " = ?");
        u.bind(1, to).bind(2, next).bind(3, id).exec();
        LogStatusChange(ctx, k, id, from, to, status.text(2));
    }
    tx.commit();
    return Answer::Ok();
}

// Covers types 1 and 3; type 2, a leaver's call, gives nullptr, and SaveCalls tests for it apart.
const RecordKind* FindCallType(std::int64_t type)
{
    for (const RecordKind& k : kKinds)
    {
        if (type == k.callType)
            return &k;
    }
    return nullptr;
}

// The number as the softphone dialled it: digits, an optional leading "+".
bool IsDialledNumber(std::string_view number)
{
    // The plus is taken off before the length is checked, so a number may have 20 digits besides
    // it, while "+" alone is left empty and refused.
    if (number.starts_with('+'))
        number.remove_prefix(1);
    if (number.empty() || number.size() > 20)
        return false;
    for (char c : number)
    {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// TEL_POLACZENIE TYP_AKCJI="ZAPIS" with TEL_POLACZENIE AKCJA="DODAJ"
// ID_ELEMENT ID_HISTORIA NR_TEL TYP [ID_KLIENT]: the call tied to the "VoIP" entry the
// same operator has just written in the record's history, once.
Answer SaveCalls(Context& ctx, const Request& req)
{
    const std::vector<Request> children = req.children();
    if (children.empty())
        throw EngineError("Brak zapisywanych danych");
    Transaction tx(ctx);
    for (const Request& child : children)
    {
        if (child.name() != "TEL_POLACZENIE" || child.attr("AKCJA") != "DODAJ")
            throw EngineError("Niepoprawny element zapisu: " + std::string(child.name()));
        const std::int64_t type = child.attrInt("TYP");
        const RecordKind* k = FindCallType(type);
        const bool leaver = type == kLeaverCallType;
        // Past this test k is null only for a leaver, which is why the code below looks at leaver
        // before it uses k.
        if (!k && !leaver)
            throw EngineError("Nieznany rodzaj połączenia");
        const std::int64_t element = child.attrInt("ID_ELEMENT");
        const char* table = leaver ? kLeaverTable : k->table;
        std::int64_t client = 0;
        if (leaver)
        {
            RequireLeaverRecord(ctx, element);
            if (!Holds(ctx, kRightLeaverCall))
                throw EngineError(kMsgNoRight);
            Query person(ctx, "SELECT ID_KLIENT FROM ODCHODZACY WHERE ID_HISTORIA = ?");
            person.bind(1, element);
            // The person is taken from the leaver's own record; an ID_KLIENT in the request only
            // has to agree with it. Calls of enrolments and enquiries are stored with 0.
            client = person.step() ? person.integer(0) : 0;
            if (child.has("ID_KLIENT") && child.attrInt("ID_KLIENT") != client)
                throw EngineError("Osoba nie odpowiada zapisowi");
        }
        else if (!Holds(ctx, k->right) || !Holds(ctx, k->callRight))
            throw EngineError(kMsgNoRight);
        const std::int64_t history = child.attrInt("ID_HISTORIA");
        const std::string number = child.attr("NR_TEL");
        if (!IsDialledNumber(number))
            throw EngineError("Niepoprawny numer telefonu");
        // All parts have to match at once: entry number, table, record, "VoIP" text, author and
        // active state. An entry written by another operator, or for another record, does not
        // count.
        Query entry(ctx, "SELECT 1 FROM HISTORIA WHERE ID_HISTORIA = ? AND TABELA = ? AND ID_ELEMENT = ? "
                         "AND OPIS = 'VoIP' AND WPISAL = ? AND STATUS = 1");
        entry.bind(1, history).bind(2, table).bind(3, element).bind(4, ctx.session().operatorId);
        if (!entry.step())
            throw EngineError("Połączenie nie odpowiada wpisowi historii zapisu");
        // Sees the rows this transaction has already added, so the same ID_HISTORIA twice in one
        // request is refused too, and with it the whole request.
        Query taken(ctx, "SELECT 1 FROM TEL_POLACZENIE WHERE ID_HISTORIA = ?");
        taken.bind(1, history);
        if (taken.step())
            throw EngineError("Połączenie tego wpisu historii jest już zapisane");
        Query q(ctx,
                "INSERT INTO TEL_POLACZENIE (TYP, ID_ELEMENT, ID_HISTORIA, NR_TEL, DATA_WPISU, ID_OPERATOR, "
                "ID_KLIENT) VALUES (?, ?, ?, ?, ?, ?, ?)");
        q.bind(1, type)
            .bind(2, element)
            .bind(3, history)
            .bind(4, number)
            .bind(5, NowText())
            .bind(6, ctx.session().operatorId)
            .bind(7, client)
            .exec();
    }
    tx.commit();
    return Answer::Ok();
}

Answer ZapisDane(Context& ctx, const Request& req)
{
    return Data(ctx, req, kKinds[0]);
}
Answer KontaktDane(Context& ctx, const Request& req)
{
    return Data(ctx, req, kKinds[1]);
}
Answer ZapisStatus(Context& ctx, const Request& req)
{
    return SaveStatus(ctx, req, kKinds[0]);
}
Answer KontaktStatus(Context& ctx, const Request& req)
{
    return SaveStatus(ctx, req, kKinds[1]);
}

const Handler kHandlers[] = {
    {"ZAPIS", "DANE", &ZapisDane, kRead | RightOf(kRightWebEnrolments)},
    {"KONTAKT", "DANE", &KontaktDane, kRead | RightOf(kRightWebContacts)},
    {"ZAPIS", "ZAPIS", &ZapisStatus, kWrite | CountedInElements(RightOf(kRightWebEnrolments), "ZAPIS")},
    {"KONTAKT", "ZAPIS", &KontaktStatus, kWrite | CountedInElements(RightOf(kRightWebContacts), "KONTAKT")},
    {"TEL_POLACZENIE", "ZAPIS", &SaveCalls,
     kWrite | ReadsInsideWrite(RightOf(kRightWebEnrolmentCall, kRightWebContactCall))},
};

// The calls and status changes are written only through the commands above.
const FamilyRule kFamilies[] = {
    {"TEL_POLACZENIE", AdminOnly(), AdminOnly()},
    {"WWW_ZMIANA_STATUSU", AdminOnly(), AdminOnly()},
};

const Registrar kRegistrar(kHandlers);
const Registrar kFamilyRegistrar(kFamilies);
} // namespace

bool IsWebRecordTable(std::string_view table)
{
    return Find(table) != nullptr;
}

// Decides which values Data and the list of web records pass through StampText; a day column not
// named here would be sent as stored.
bool IsWebRecordDay(std::string_view column)
{
    return column == "DATA" || column == "DATA_NAST_KONTAKT" || column == "DATA_WPISU";
}

// Throws unless the operator may write to this record; a table outside kKinds passes at once. The
// right is tested before the record is looked up, so an operator without it gets the same refusal
// whether or not the id exists.
void RequireWebRecordWrite(Context& ctx, std::string_view table, std::int64_t id,
                           std::string_view description)
{
    const RecordKind* k = Find(table);
    if (!k)
        return;
    if (!Holds(ctx, k->right))
        throw EngineError(kMsgNoRight);
    Query q(ctx, std::string("SELECT 1 FROM ") + k->table + " WHERE " + k->key + " = ?");
    q.bind(1, id);
    if (!q.step())
        throw EngineError(kMsgNotFound);
    // A call's entry is what the phone-call rule looks for: only a caller's.
    if (description == "VoIP" && !Holds(ctx, k->callRight))
        throw EngineError(kMsgNoRight);
}

void RequireWebRecordRead(Context& ctx, std::string_view table)
{
    const RecordKind* k = Find(table);
    if (k && !Holds(ctx, k->right))
        throw EngineError(kMsgNoRight);
}
} // namespace szk::engine
