// The IP addresses an operator may log in from: links of kind 10 (operator
// in ID_ELEMENT1, the IPv4 address as a number in ID_ELEMENT2, the period in
// CZAS1 and CZAS2), and their check at log-in against the address the
// connection really comes from.
#include "admin/AllowedAddresses.h"
#include "core/HandlerSupport.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <set>

namespace szk::engine
{

namespace
{
namespace SZK_LOCAL
{
constexpr std::int64_t kAllowedAddress = 10;
constexpr std::int64_t kRightAdd = 1883;
constexpr std::int64_t kRightEdit = 1884;
constexpr std::int64_t kRightDelete = 1885;
// 1.0.0.0 .. 255.255.255.255: the first octet is never 0.
constexpr std::int64_t kLowestAddress = 1LL << 24;
constexpr std::int64_t kHighestAddress = (1LL << 32) - 1;

bool AllowedKind(const Request& req)
{
    return req.attrInt("TYP", 0) == kAllowedAddress;
}

// A period day in the operator's format (or ISO), stored as ISO; empty stays empty.
std::string StoredDay(const Request& req, const char* name)
{
    std::string text = req.attr(name);
    if (text.find_first_not_of(' ') == std::string::npos)
        return std::string();
    std::optional<std::string> iso = DayToIso(text);
    if (!iso)
        throw EngineError("Niepoprawna data");
    return *iso;
}

std::int64_t LinkOperator(Context& ctx, std::int64_t link)
{
    Query q(ctx, "SELECT ID_ELEMENT1 FROM POLACZENIE WHERE ID_POLACZENIE = ? AND TYP = ?");
    q.bind(1, link).bind(2, kAllowedAddress);
    if (!q.step())
        throw EngineError(kMsgNotFound);
    return q.integer(0);
}

// Checks and the stored values of an insert or update.
Fields CheckedRecord(Context& ctx, const Request& req, std::int64_t self)
{
    std::int64_t op = req.attrInt("ID_ELEMENT1", 0);
    Query known(ctx, "SELECT 1 FROM OPERATOR WHERE ID_OPERATOR = ?");
    known.bind(1, op);
    if (op == 0 || !known.step())
        throw EngineError("Nie znaleziono operatora");
    std::int64_t address = 0;
    if (!ParseStrictInteger(req.attr("ID_ELEMENT2"), address) || address < kLowestAddress ||
        address > kHighestAddress)
        throw EngineError("Adres IP nie jest poprawny");
    std::string from = StoredDay(req, "CZAS1");
    std::string to = StoredDay(req, "CZAS2");
    if (!from.empty() && !to.empty() && to < from)
        throw EngineError("Data końcowa nie może być wcześniejsza niż data początkowa");
    Query dup(ctx,
              "SELECT 1 FROM POLACZENIE WHERE TYP = ? AND ID_ELEMENT1 = ? AND ID_ELEMENT2 = ? AND STATUS = 1 "
              "AND ID_POLACZENIE <> ?");
    dup.bind(1, kAllowedAddress).bind(2, op).bind(3, address).bind(4, self);
    if (dup.step())
        throw EngineError("Ten adres IP jest już zapisany");
    std::string opis = req.attr("OPIS");
    if (opis.size() > 255)
        throw EngineError("Opis jest zbyt długi");
    return {{"TYP", std::to_string(kAllowedAddress)},
            {"ID_ELEMENT1", std::to_string(op)},
            {"ID_ELEMENT2", std::to_string(address)},
            {"CZAS1", from},
            {"CZAS2", to},
            {"OPIS", opis},
            {"STATUS", "1"}};
}

Answer PolaczenieDodaj(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightAdd);
    return ctx.generic(req, CheckedRecord(ctx, req, 0));
}

// An edit names the counter its dialog read: refused when the address was
// edited since.
Answer PolaczenieEdytuj(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightEdit);
    const std::int64_t id = req.attrInt("ID_POLACZENIE", 0);
    LinkOperator(ctx, id);
    if (req.attr(kChangeCounter).empty())
        throw EngineError(kMsgNoChangeCounter);
    Query stored(ctx, "SELECT ZMIANA_NR FROM POLACZENIE WHERE ID_POLACZENIE = ? AND TYP = ?");
    stored.bind(1, id).bind(2, kAllowedAddress);
    if (!stored.step() || stored.text(0) != req.attr(kChangeCounter))
        throw EngineError(kMsgChangedByAnother);
    Answer written = ctx.generic(req, CheckedRecord(ctx, req, id));
    Query counter(ctx, "UPDATE POLACZENIE SET ZMIANA_NR = ZMIANA_NR + 1 WHERE ID_POLACZENIE = ?");
    counter.bind(1, id).exec();
    return written;
}

Answer PolaczenieUsun(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightDelete);
    const std::int64_t id = req.attrInt("ID_POLACZENIE", 0);
    LinkOperator(ctx, id);
    Query q(ctx, "UPDATE POLACZENIE SET STATUS = 2 WHERE ID_POLACZENIE = ? AND TYP = ?");
    q.bind(1, id).bind(2, kAllowedAddress).exec();
    return Answer::Ok();
}

// DANE of an address: the period in the operator's date format.
Answer PolaczenieDane(Context& ctx, const Request& req)
{
    if (!IsAdministrator(ctx.session()) &&
        LinkOperator(ctx, req.attrInt("ID_POLACZENIE", 0)) != ctx.session().operatorId)
        RequireOperatorRight(ctx, kRightEdit);
    Query q(ctx,
            "SELECT ID_POLACZENIE, TYP, ID_ELEMENT1, ID_ELEMENT2, CZAS1, CZAS2, OPIS, STATUS, ZMIANA_NR FROM "
            "POLACZENIE WHERE ID_POLACZENIE = ? AND TYP = ?");
    q.bind(1, req.attrInt("ID_POLACZENIE", 0)).bind(2, kAllowedAddress);
    if (!q.step())
        throw EngineError(kMsgNotFound);
    Fields f;
    for (int i = 0; i < q.columns(); ++i)
    {
        std::string name = q.name(i);
        std::string v = q.text(i);
        f.emplace_back(name, name == "CZAS1" || name == "CZAS2" ? DayForOperator(ctx, v) : v);
    }
    return Answer::Record(f, "POLACZENIE");
}

std::int64_t AddressNumber(const char* dotted)
{
    in_addr a{};
    if (inet_pton(AF_INET, dotted, &a) != 1)
        return -1;
    return static_cast<std::int64_t>(ntohl(a.s_addr));
}

// Where the connection comes from: the server's view of its client on a
// database server; the local machine for a file (or a server reached through
// its local socket).
std::set<std::int64_t> PeerAddresses(Context& ctx)
{
    std::set<std::int64_t> out;
    if (ctx.db().isServer())
    {
        Query q(ctx, "SELECT coalesce(host(inet_client_addr()), '') AS ADRES");
        if (q.step())
        {
            std::string peer = q.text(0);
            if (!peer.empty())
            {
                // An IPv4 client seen through an IPv6 socket.
                if (peer.rfind("::ffff:", 0) == 0)
                    peer = peer.substr(7);
                out.insert(AddressNumber(peer.c_str()));
                return out;
            }
        }
    }
    out.insert(AddressNumber("127.0.0.1"));
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) == 0)
    {
        for (ifaddrs* a = list; a; a = a->ifa_next)
        {
            if (a->ifa_addr && a->ifa_addr->sa_family == AF_INET)
                out.insert(static_cast<std::int64_t>(
                    ntohl(reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr)));
        }
        freeifaddrs(list);
    }
    return out;
}
} // namespace SZK_LOCAL

} // namespace

// POLACZENIE DODAJ, EDYTUJ, USUN and DANE of a kind other than the deposits
// (whose handlers hand the rest here).
Answer OtherLinkCommand(Context& ctx, const Request& req)
{
    if (!SZK_LOCAL::AllowedKind(req))
        return ctx.generic(req, {});
    const std::string action = req.action();
    if (action == "DODAJ")
        return SZK_LOCAL::PolaczenieDodaj(ctx, req);
    if (action == "EDYTUJ")
        return SZK_LOCAL::PolaczenieEdytuj(ctx, req);
    if (action == "USUN")
        return SZK_LOCAL::PolaczenieUsun(ctx, req);
    return SZK_LOCAL::PolaczenieDane(ctx, req);
}

bool AddressAllowed(Context& ctx, std::int64_t operatorId)
{
    Query q(
        ctx,
        "SELECT ID_ELEMENT2, CZAS1, CZAS2 FROM POLACZENIE WHERE TYP = ? AND ID_ELEMENT1 = ? AND STATUS = 1");
    q.bind(1, SZK_LOCAL::kAllowedAddress).bind(2, operatorId);
    bool limited = false;
    std::set<std::int64_t> allowed;
    const std::string today = TodayText();
    while (q.step())
    {
        std::string from = q.text("CZAS1"), to = q.text("CZAS2");
        // An address outside its period limits nothing.
        if ((!from.empty() && today < from.substr(0, 10)) || (!to.empty() && today > to.substr(0, 10)))
            continue;
        limited = true;
        allowed.insert(q.integer("ID_ELEMENT2"));
    }
    if (!limited)
        return true;
    for (std::int64_t peer : SZK_LOCAL::PeerAddresses(ctx))
    {
        if (allowed.contains(peer))
            return true;
    }
    return false;
}

} // namespace szk::engine
