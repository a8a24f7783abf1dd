/*
 * Decides whether the session's operator may read the data of a client or a person, judged by the
 * client's kind and by whether he is a teacher. MayReadClientOfKind turns a kind into rights;
 * MayReadStoredClient widens that by the operator's own client record and by guardian links. The
 * May functions answer, the Require functions throw, and the guards at the end apply them to
 * generic reads of five tables. Administrators, and everyone while rights control is off, pass
 * early through Unchecked. Other operators get the same refusal for a missing record as for a
 * forbidden one, unless they read every kind.
 */
#include "people/ClientKindReads.h"

#include "core/DomainCodes.h"
#include "core/HandlerSupport.h"
#include "core/PolishCollation.h"
#include "core/RightNumbers.h"
#include "people/ClientKindWrites.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace szk::engine
{
namespace
{

// One right out of the list is enough, and an empty list gives false. The exemption of Unchecked
// is not applied here, so callers that want it test it first.
bool Holds(Context& ctx, std::initializer_list<std::int64_t> rights)
{
    for (std::int64_t right : rights)
        if (OperatorHasRight(ctx, ctx.session().operatorId, right))
            return true;
    return false;
}

// True when no right has to be looked up: for an administrator, or for anyone while rights control
// is off.
bool Unchecked(Context& ctx)
{
    return IsAdministrator(ctx.session()) || !RightsControlOn(ctx);
}

// The last condition keeps an operator with no client of his own, stored as 0, from matching a
// request for client 0.
bool IsOwnClient(Context& ctx, std::int64_t client)
{
    Query q(ctx, "SELECT 1 FROM OPERATOR WHERE ID_OPERATOR = ? AND ID_KLIENT = ? AND ID_KLIENT <> 0");
    q.bind(1, ctx.session().operatorId).bind(2, client);
    return q.step();
}

// A guardian link in force joins the client to one the operator reads.
bool LinkedToReadable(Context& ctx, std::int64_t client)
{
    // The client may stand on either side of the link, and the row returned describes the other
    // side. An operator with pupil rights alone thus reads the guardian of a pupil.
    Query q(ctx, std::string(kClientKindsSql) +
                     "JOIN KL_POLACZENIE l ON (l.ID_KLIENT1 = ? AND l.ID_KLIENT2 = k.ID_KLIENT) OR "
                     "(l.ID_KLIENT2 = ? AND l.ID_KLIENT1 = k.ID_KLIENT) WHERE l.TYP = 1 AND l.STATUS = 1");
    q.bind(1, client).bind(2, client);
    // The other side is judged by its kind alone, not through MayReadStoredClient, so access
    // reaches over one link and never along a chain of them.
    while (q.step())
        if (MayReadClientOfKind(ctx, q.integer(0), q.integer(1) != 0))
            return true;
    return false;
}

// The rights of the kind come first, so the queries for the own record and the links run only when
// those rights do not suffice.
bool MayReadStoredClient(Context& ctx, std::int64_t client, std::int64_t kind, bool teacher)
{
    return MayReadClientOfKind(ctx, kind, teacher) || IsOwnClient(ctx, client) ||
           LinkedToReadable(ctx, client);
}

// Lets a number typed with separators match the stored one: "123-45" becomes "12345". The cast is
// needed because isdigit is undefined for negative char values.
std::string Digits(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)))
            out += c;
    return out;
}

// Drops white space as well as raising the case, so "abc 123" and "ABC123" compare equal.
std::string Upper(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Cuts spaces and tabs at both ends. For "  Jan " the first kept index is 2 and the last is 4, so
// 4 - 2 + 1 = 3 characters remain. A blank text returns early, since substr would throw on npos.
std::string Trimmed(std::string_view text)
{
    const std::size_t from = text.find_first_not_of(" \t");
    if (from == std::string_view::npos)
        return {};
    return std::string(text.substr(from, text.find_last_not_of(" \t") - from + 1));
}

// Whole values without regard to case, as the duplicate search compares
// them; an empty value matches an empty one.
bool SameText(std::string_view stored, std::string_view typed)
{
    return PolishUpper(Trimmed(stored)) == PolishUpper(Trimmed(typed));
}

// The request names the person as the uniqueness search found her, from a
// window that writes persons: her own PESEL or identity card, or her name
// with her birth day or (no birth day typed) her second name and address.
bool NamesStoredIdentity(Context& ctx, std::int64_t person, const Request& req)
{
    if (!Holds(ctx,
               {kRightPupilNewMenu, kRightPupilOperations, kRightTeacherNew, kRightTeacherOperations,
                kRightWardOperations, kRightGuardianOperations, kRightResidentOperations, kRightResidentNew}))
        return false;
    Query q(ctx,
            "SELECT PESEL, DOWOD_OSOBISTY, NAZWISKO, IMIE, DATA_URODZENIA, IMIE2, A_MIEJSCOWOSC, A_ULICA, "
            "A_NR_DOMU FROM OSOBA WHERE ID_OSOBA = ?");
    q.bind(1, person);
    if (!q.step())
        return false;
    // A PESEL counts only with all 11 digits and a card only when typed; otherwise an empty
    // attribute would match a person who has none stored.
    const std::string pesel = Digits(req.attr("PESEL")), card = Upper(req.attr("DOWOD_OSOBISTY"));
    if ((pesel.size() == 11 && Digits(q.text(0)) == pesel) || (!card.empty() && Upper(q.text(1)) == card))
        return true;
    const std::string surname = Trimmed(req.attr("NAZWISKO")), name = Trimmed(req.attr("IMIE"));
    if (surname.empty() || name.empty() || !SameText(q.textView(2), surname) ||
        !SameText(q.textView(3), name))
        return false;
    // A typed birth day settles the matter alone: a day that cannot be read gives false, and the
    // stored value is cut to its first 10 characters, the ISO day.
    if (const std::string born = Trimmed(req.attr("DATA_URODZENIA")); !born.empty())
    {
        const std::optional<std::string> day = DayToIso(born);
        return day && q.text(4).substr(0, 10) == *day;
    }
    // The numbers are positions in the SELECT above and move with it. An empty attribute matches
    // only an empty column, so all four have to agree.
    for (const auto& [column, attribute] :
         {std::pair{5, "IMIE2"}, {6, "A_MIEJSCOWOSC"}, {7, "A_ULICA"}, {8, "A_NR_DOMU"}})
        if (!SameText(q.textView(column), req.attr(attribute)))
            return false;
    return true;
}

// The clients whose data the person is (a past version's: its current
// one's), in one statement: client, kind, teacher, current person.
const std::string& PersonClientsSql()
{
    // Built once, on the first call. A person row 40 whose ID_OSOBA_HIST is 12 finds the clients
    // with ID_DANE 12, while a row with 0 there finds those of its own id. Callers read the
    // columns by position, so their order is fixed.
    static const std::string sql =
        "SELECT k.ID_KLIENT, k.TYP, EXISTS (SELECT 1 FROM NAUCZYCIEL n WHERE n.ID_KLIENT = k.ID_KLIENT), "
        "k.ID_DANE FROM OSOBA o JOIN KLIENT k ON k.ID_DANE = CASE WHEN o.ID_OSOBA_HIST <> 0 THEN "
        "o.ID_OSOBA_HIST ELSE o.ID_OSOBA END WHERE o.ID_OSOBA = ? AND k.TYP NOT IN (" +
        KindSqlList(kCompanyDataKinds) + ")";
    return sql;
}

} // namespace

// The teacher flag is tested before the kind, so a client with a teacher record is judged by the
// teachers' rights whatever his kind.
bool MayReadClientOfKind(Context& ctx, std::int64_t kind, bool teacher)
{
    if (teacher)
        return Holds(ctx, {kRightTeacherOperations, kRightTeacherNew, kRightTeacherNewShort,
                           kRightTeacherDataView, kRightTeacherDataEdit, kRightTeacherList});
    if (kind == Code(ClientKind::Resident))
        return Holds(ctx, {kRightResidentOperations, kRightResidentNew, kRightResidentDataView,
                           kRightResidentDataEdit, kRightResidentDataHistory, kRightAccommodationOperations});
    if (kind == Code(ClientKind::Guardian))
        return Holds(ctx, {kRightGuardianOperations, kRightGuardianDataView, kRightGuardianDataEdit,
                           kRightGuardianDataHistory, kRightGuardianMerge});
    if (Contains(kLearnerKinds, kind))
        return Holds(ctx,
                     {kRightPupilNewMenu, kRightPupilOperations, kRightPupilNew, kRightPupilDataView,
                      kRightPupilDataEdit, kRightPupilAdditionalView, kRightPupilAdditionalEdit,
                      kRightPupilDataHistory, kRightPupilMerge, kRightWardOperations, kRightWardNew,
                      kRightWardDataView, kRightWardDataEdit, kRightWardDataHistory, kRightWardMerge,
                      kRightGroupOperations, kRightKindergartenGroupOperations, kRightResidentFromPupil});
    // A kind that none of the branches above names needs no right.
    return true;
}

// Tries one kind for each group of rights; for teachers the kind passed is 0, because the flag
// decides before it is looked at. Lacking the rights of one group is enough for false.
bool ReadsEveryKind(Context& ctx)
{
    return Unchecked(ctx) ||
           (MayReadClientOfKind(ctx, Code(ClientKind::Pupil), false) &&
            MayReadClientOfKind(ctx, Code(ClientKind::Guardian), false) &&
            MayReadClientOfKind(ctx, Code(ClientKind::Resident), false) && MayReadClientOfKind(ctx, 0, true));
}

bool MayReadClient(Context& ctx, std::int64_t client)
{
    if (Unchecked(ctx))
        return true;
    Query q(ctx, std::string(kClientKindsSql) + "WHERE k.ID_KLIENT = ?");
    q.bind(1, client);
    // An id of 0 or less names no record, so there is nothing to refuse. A positive id without a
    // row passes only for an operator who reads every kind.
    if (!q.step())
        return client <= 0 || ReadsEveryKind(ctx);
    return MayReadStoredClient(ctx, client, q.integer(0), q.integer(1) != 0);
}

// For callers that already hold the kind and the teacher flag of the client, which saves the query
// MayReadClient makes.
bool MayReadClientOfRecord(Context& ctx, std::int64_t client, std::int64_t kind, bool teacher)
{
    return Unchecked(ctx) || MayReadStoredClient(ctx, client, kind, teacher);
}

// Always throws. The given message goes only to an operator who reads every kind; another gets
// kMsgNotFound, as if there were no such record.
void RefuseOtherKind(Context& ctx, const char* message)
{
    throw EngineError(ReadsEveryKind(ctx) ? message : kMsgNotFound);
}

void RequireClientKindRead(Context& ctx, std::int64_t client)
{
    if (!MayReadClient(ctx, client))
        throw EngineError(kMsgNoRight);
}

// One readable client is enough when several share the person's data. A person who belongs to no
// client gives false here, unlike in RequirePersonKindRead.
bool MayReadPerson(Context& ctx, std::int64_t person)
{
    if (Unchecked(ctx))
        return true;
    Query q(ctx, PersonClientsSql());
    q.bind(1, person);
    while (q.step())
        if (MayReadStoredClient(ctx, q.integer(0), q.integer(1), q.integer(2) != 0))
            return true;
    return false;
}

// Keeps answers, refusals included, in the caller's map, so a person repeated in a list is checked
// once. The map holds for one operator and does not notice rights changed later.
bool MayReadPerson(Context& ctx, std::int64_t person, std::map<std::int64_t, bool>& known)
{
    auto found = known.find(person);
    if (found == known.end())
        found = known.emplace(person, MayReadPerson(ctx, person)).first;
    return found->second;
}

void RequirePersonKindRead(Context& ctx, std::int64_t person, const Request& req)
{
    if (Unchecked(ctx))
        return;
    Query q(ctx, PersonClientsSql());
    q.bind(1, person);
    std::int64_t current = 0;
    while (q.step())
    {
        // The join ties each row to the same current person, so the value does not depend on which
        // row came last. It stays 0 when no client was found.
        current = q.integer(3);
        if (MayReadStoredClient(ctx, q.integer(0), q.integer(1), q.integer(2) != 0))
            return;
    }
    // Clients exist but none is readable: the request still passes if it names the current
    // person's identity as NamesStoredIdentity requires.
    if (current != 0 && !NamesStoredIdentity(ctx, current, req))
        throw EngineError(kMsgNoRight);
    // Without a client, a person who exists may be read, and only a positive id with no row is
    // refused. An operator who reads every kind is let through to learn that it is missing.
    if (current == 0 && person > 0 && !ReadsEveryKind(ctx))
    {
        Query stored(ctx, "SELECT 1 FROM OSOBA WHERE ID_OSOBA = ?");
        stored.bind(1, person);
        if (!stored.step())
            throw EngineError(kMsgNoRight);
    }
}

void RequireClientNameRead(Context& ctx, std::int64_t client)
{
    if (Unchecked(ctx))
        return;
    // These rights open the name only of a kind in kStatusHolderKinds or of a guardian. Another
    // kind, or a missing client, falls through to the full check below.
    if (Holds(ctx, {kRightPupilEdit, kRightPupilNew, kRightWardEdit, kRightWardNew, kRightGuardianEdit,
                    kRightGuardianWards, kRightResidentEdit, kRightResidentProxies}))
    {
        Query q(ctx, "SELECT TYP FROM KLIENT WHERE ID_KLIENT = ?");
        q.bind(1, client);
        if (q.step() &&
            (Contains(kStatusHolderKinds, q.integer(0)) || q.integer(0) == Code(ClientKind::Guardian)))
            return;
    }
    RequireClientKindRead(ctx, client);
}

namespace
{

// The client a generic read of a person's table names by the key it sends
// (0: the key is not sent); a key of no record is refused as the missing
// client is.
std::int64_t NamedClient(Context& ctx, const Request& req, const char* sql, const char* key)
{
    // The statement passed in has to take one parameter and give the client in its first column. A
    // returned 0 goes through RequireClientKindRead, which refuses nothing for it.
    if (!req.has(key))
        return 0;
    Query q(ctx, sql);
    q.bind(1, req.attrInt(key));
    if (q.step())
        return q.integer(0);
    if (!ReadsEveryKind(ctx))
        throw EngineError(kMsgNoRight);
    return 0;
}

// No window lists a person's tables through the generic layer; a read of
// one record names its key and follows the person's kind.
void RequireNamedRecord(bool list, bool named)
{
    if (list || !named)
        throw EngineError(kMsgNoRight);
}

void GuardClientRead(Context& ctx, const Request& req, bool list)
{
    // Tested before RequireNamedRecord, so that operators exempt from the checks can still list
    // the table.
    if (Unchecked(ctx))
        return;
    RequireNamedRecord(list, req.has("ID_KLIENT"));
    RequireClientKindRead(ctx, req.attrInt("ID_KLIENT"));
}

void GuardPersonRead(Context& ctx, const Request& req, bool list)
{
    if (Unchecked(ctx))
        return;
    RequireNamedRecord(list, req.has("ID_OSOBA"));
    RequirePersonKindRead(ctx, req.attrInt("ID_OSOBA"), req);
}

// Additional data are read by the client (as the record windows send it)
// or by the record's key.
void GuardAdditionalDataRead(Context& ctx, const Request& req, bool list)
{
    if (Unchecked(ctx))
        return;
    RequireNamedRecord(list, req.has("ID_KLIENT") || req.has("ID_DANE_DOD"));
    RequireClientKindRead(ctx, req.has("ID_KLIENT") ? req.attrInt("ID_KLIENT")
                                                    : NamedClient(ctx, req,
                                                                  "SELECT ID_KLIENT FROM DANE_DOD WHERE "
                                                                  "ID_DANE_DOD = ?",
                                                                  "ID_DANE_DOD"));
}

void GuardLinkRead(Context& ctx, const Request& req, bool list)
{
    if (Unchecked(ctx))
        return;
    RequireNamedRecord(list, req.has("ID_KL_POLACZENIE"));
    // Judged by the first client of the link. For a guardian link in force, rights to the second
    // client count too, through LinkedToReadable.
    RequireClientKindRead(ctx, NamedClient(ctx, req,
                                           "SELECT ID_KLIENT1 FROM KL_POLACZENIE WHERE ID_KL_POLACZENIE = ?",
                                           "ID_KL_POLACZENIE"));
}

// KLIENT and KLIENT_ZDJECIE share one guard, which looks at ID_KLIENT in the request.
const FamilyGuard kGuards[] = {
    {"KLIENT", &GuardClientRead},           {"KLIENT_ZDJECIE", &GuardClientRead}, {"OSOBA", &GuardPersonRead},
    {"DANE_DOD", &GuardAdditionalDataRead}, {"KL_POLACZENIE", &GuardLinkRead},
};
const Registrar kGuardRegistrar(kGuards);

} // namespace

} // namespace szk::engine
