#include "messaging/MailRecipients.h"

#include "core/DomainCodes.h"
#include "core/EngineCore.h"

namespace szk::engine
{

namespace
{
constexpr const char* kSelect =
    "SELECT k.ID_KLIENT, o.NAZWISKO, o.IMIE, o.EMAIL, o.WYS_MAIL, d.O_NAZWISKO, d.O_IMIE, d.O_E_MAIL, "
    "d.O_WYS_MAIL, d.M_NAZWISKO, d.M_IMIE, d.M_E_MAIL, d.M_WYS_MAIL "
    "FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE "
    "LEFT JOIN DANE_DOD d ON d.ID_DANE_DOD = "
    "(SELECT min(x.ID_DANE_DOD) FROM DANE_DOD x WHERE x.ID_KLIENT = k.ID_KLIENT) ";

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
    std::string sql = std::string(kSelect) + "WHERE +k.STATUS = ?2 AND +k.TYP = ?3 AND ";
    sql += filter.residents ? "k.ID_KATEGORIA IN (WITH RECURSIVE sub(ID) AS (SELECT CAST(?1 AS BIGINT) "
                              "UNION SELECT c.ID_KATEGORIA FROM KATEGORIA c JOIN sub ON c.WYZEJ = sub.ID) "
                              "SELECT ID FROM sub)"
                            : "k.ID_KATEGORIA = ?1";
    if (filter.recruitment != 0 && !filter.residents)
        sql += " AND k.ID_OKRES = ?4";
    sql += " ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, k.ID_KLIENT";
    Query q(ctx, sql);
    q.bind(1, filter.group).bind(2, filter.status);
    q.bind(3, filter.residents ? Code(ClientKind::Resident) : Code(ClientKind::Pupil));
    if (filter.recruitment != 0 && !filter.residents)
        q.bind(4, filter.recruitment);
    std::vector<MailRecipient> out;
    while (q.step())
    {
        if (filter.parents)
        {
            out.push_back(FromRow(q, 'O'));
            out.push_back(FromRow(q, 'M'));
        }
        else
            out.push_back(FromRow(q, 'U'));
    }
    return out;
}

MailRecipient PersonRecipient(Context& ctx, std::int64_t client, char role)
{
    Query q(ctx, std::string(kSelect) + "WHERE k.ID_KLIENT = ?");
    q.bind(1, client);
    if (!q.step())
        return {};
    return FromRow(q, role);
}

} // namespace szk::engine
