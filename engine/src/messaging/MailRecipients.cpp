/*
 * Reads the people a mail can go to from the client tables, as the learner or resident, the father
 * or the mother. GroupRecipients lists a category's clients and PersonRecipient looks up one
 * client; both run the same column list and turn rows into recipients through FromRow, which also
 * has the address and consent classified. ReadStatusChangeCondition fills the optional date
 * condition of the filter, so it must run before GroupRecipients.
 */
#include "messaging/MailRecipients.h"

#include "core/DomainCodes.h"
#include "core/EngineCore.h"
#include "core/HandlerSupport.h"
#include "messaging/SmsRules.h"

#include <utility>

namespace szk::engine
{

namespace
{
// FromRow reads these columns by position, so a change of order must be made there too. The min()
// subquery keeps a client with several DANE_DOD rows to one result row, and the LEFT JOIN keeps a
// client with none, whose parent columns are then NULL.
constexpr const char* kSelect =
    "SELECT k.ID_KLIENT, o.NAZWISKO, o.IMIE, o.EMAIL, o.WYS_MAIL, d.O_NAZWISKO, d.O_IMIE, d.O_E_MAIL, "
    "d.O_WYS_MAIL, d.M_NAZWISKO, d.M_IMIE, d.M_E_MAIL, d.M_WYS_MAIL "
    "FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE "
    "LEFT JOIN DANE_DOD d ON d.ID_DANE_DOD = "
    "(SELECT min(x.ID_DANE_DOD) FROM DANE_DOD x WHERE x.ID_KLIENT = k.ID_KLIENT) ";

// Each parent's block is surname, name, address, consent: 'O' starts at 5, and 'M' at 9, so its
// address is 11 and consent 12. A role other than 'U' or 'O' reads the mother's columns.
MailRecipient FromRow(const Query& q, char role)
{
    MailRecipient r;
    r.client = q.integer(0);
    r.role = role;
    const int at = role == 'U' ? 1 : role == 'O' ? 5 : 9;
    if (role == 'U')
    {
        r.surname = q.text(1);
        r.name = q.text(2);
    }
    else
    {
        r.surname = q.isNull(at) ? std::string() : q.text(at);
        r.name = q.isNull(at + 1) ? std::string() : q.text(at + 1);
    }
    const int addr = role == 'U' ? 3 : at + 2;
    r.address = q.isNull(addr) ? std::string() : q.text(addr);
    r.consent = q.isNull(addr + 1) ? std::string() : q.text(addr + 1);
    r.reach = ClassifyRecipient(r.address, r.consent);
    r.childSurname = q.text(1);
    r.childName = q.text(2);
    return r;
}
} // namespace

std::string MailRecipient::label() const
{
    std::string who = surname;
    if (!name.empty())
        who += (who.empty() ? "" : " ") + name;
    if (role == 'O')
        who = "Ojciec " + who;
    else if (role == 'M')
        who = "Matka " + who;
    return address.empty() ? who : who + " <" + address + ">";
}

std::vector<MailRecipient> GroupRecipients(Context& ctx, const GroupFilter& filter)
{
    // Status and kind are not searched by index ("+"): the group's own
    // index finds its clients, so the cost follows the group.
    std::string sql =
        std::string(kSelect) + "WHERE +k.STATUS = ?2 AND +k.TYP IN (" +
        (filter.residents ? std::to_string(Code(ClientKind::Resident)) : KindSqlList(kLearnerKinds)) +
        ") AND ";
    // UNION drops repeated IDs, so the walk down the tree ends even if WYZEJ forms a loop.
    sql += filter.residents ? "k.ID_KATEGORIA IN (WITH RECURSIVE sub(ID) AS (SELECT CAST(?1 AS BIGINT) "
                              "UNION SELECT c.ID_KATEGORIA FROM KATEGORIA c JOIN sub ON c.WYZEJ = sub.ID) "
                              "SELECT ID FROM sub)"
                            : "k.ID_KATEGORIA = ?1";
    const bool byRecruitment = filter.recruitment != 0 && !filter.residents;
    if (byRecruitment)
        sql += " AND k.ID_OKRES = ?3";
    if (!filter.changeDay.empty())
        sql +=
            std::string(" AND substr(k.DATA2, 1, 10) ") + filter.comparison + (byRecruitment ? " ?4" : " ?3");
    sql += " ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, k.ID_KLIENT";
    Query q(ctx, sql);
    q.bind(1, filter.group).bind(2, filter.status);
    // Counts the placeholders as the SQL text numbered them: the day is ?4 after a recruitment
    // condition, otherwise ?3.
    int at = 2;
    if (byRecruitment)
        q.bind(++at, filter.recruitment);
    if (!filter.changeDay.empty())
        q.bind(++at, filter.changeDay);
    std::vector<MailRecipient> out;
    while (q.step())
    {
        if (filter.parents)
        {
            // A group's parent is offered only when named, whatever the address.
            for (const char role : {'O', 'M'})
            {
                MailRecipient parent = FromRow(q, role);
                if (NamesNobody(parent.surname, parent.name))
                    parent.reach = Reach::NoParent;
                out.push_back(std::move(parent));
            }
        }
        else
            out.push_back(FromRow(q, 'U'));
    }
    return out;
}

void ReadStatusChangeCondition(const Request& req, GroupFilter& filter)
{
    if (req.attr("DATA_ZMIANY_STATUSU").empty())
        return;
    const auto iso = DayToIso(req.attr("DATA_ZMIANY_STATUSU"));
    const char* op = DateComparison(req.attr("POROWNANIE", "="));
    // GroupRecipients joins the operator into the SQL text instead of binding it, so an
    // unrecognised one must stop here.
    if (!iso || !op)
        throw EngineError("Niepoprawny warunek daty zmiany statusu");
    filter.changeDay = *iso;
    filter.comparison = op;
}

MailRecipient PersonRecipient(Context& ctx, std::int64_t client, char role)
{
    Query q(ctx, std::string(kSelect) + "WHERE k.ID_KLIENT = ?");
    q.bind(1, client);
    // No row gives a default recipient; callers take client 0 as not found.
    if (!q.step())
        return {};
    return FromRow(q, role);
}

} // namespace szk::engine
