// SMS gateways (SMS_INTF) and their assignments to the whole school
// (ID_KATEGORIA 0) and to groups: written by an administrator. The
// gateway's password is kept in the secret store and never answered; an
// edit without a password keeps it while the address and the user stay,
// and a change of either drops it.
#include "messaging/SmsGateway.h"

#include "core/ChangeCounters.h"
#include "core/Engine.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "core/SecretStore.h"

#include <algorithm>
#include <map>

namespace szk::engine
{

namespace
{

std::string SecretName(std::int64_t gateway)
{
    return "SMS_INTF/" + std::to_string(gateway);
}

std::size_t Utf8Length(std::string_view text)
{
    std::size_t n = 0;
    for (char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

struct TextField
{
    const char* name;
    std::size_t most;
    const char* missing; // required when not null
    bool formField = false;
    const char* standard = ""; // a form field's name when none is stored
};

constexpr TextField kTexts[] = {
    {"NAZWA", 50, "Podaj opis interfejsu"},
    {"NADAWCA", 30, nullptr},
    {"UZYTKOWNIK", 22, "Podaj nazwę użytkownika dla interfejsu"},
    {"ADRES", 300, "Podaj adres bramki SMS"},
    {"POLE_UZYTKOWNIK", 40, "Podaj nazwy pól formularza bramki", true, "user"},
    {"POLE_HASLO", 40, "Podaj nazwy pól formularza bramki", true, "password"},
    {"POLE_NADAWCA", 40, "Podaj nazwy pól formularza bramki", true, "from"},
    {"POLE_NUMER", 40, "Podaj nazwy pól formularza bramki", true, "to"},
    {"POLE_TRESC", 40, "Podaj nazwy pól formularza bramki", true, "message"},
    // Sent only with a message for the application; empty: not sent.
    {"POLE_PRIORYTET", 40, nullptr, true},
    {"POLE_TYTUL", 40, nullptr, true},
    {"CA_PLIK", 300, nullptr},
};

// The gateway's own certificates (empty: the system's): read and checked as
// every post reads them.
void CheckCaFile(const std::string& path)
{
    std::string pem;
    if (!path.empty() && !ReadGatewayCertificates(path, pem))
        throw EngineError(kMsgBadGatewayCertificates);
}

struct GatewayValues
{
    std::vector<std::pair<std::string, Value>> columns;
    SmsGatewayAccount account;
};

// The form field names a gateway has stored (its own, else the defaults).
std::map<std::string, std::string> StoredFormFields(Context& ctx, std::int64_t id)
{
    std::map<std::string, std::string> out;
    for (const TextField& f : kTexts)
        if (f.formField)
            out[f.name] = f.standard;
    Query q(ctx, "SELECT POLE_UZYTKOWNIK, POLE_HASLO, POLE_NADAWCA, POLE_NUMER, POLE_TRESC, POLE_PRIORYTET, "
                 "POLE_TYTUL FROM SMS_INTF WHERE ID_SMS_INTF = ?");
    q.bind(1, id);
    if (q.step())
        for (int c = 0; c < q.columns(); ++c)
            out[q.name(c)] = q.text(c);
    return out;
}

// The values as they will be stored, checked; the password as given. A
// form field not given keeps its stored name, checked with the others.
GatewayValues CheckGateway(const Request& req, bool passwordRequired,
                           const std::map<std::string, std::string>& stored)
{
    GatewayValues v;
    std::vector<std::string> formFields;
    for (const TextField& f : kTexts)
    {
        std::string text = req.attr(f.name);
        if (!req.has(f.name) && f.formField)
        {
            const auto kept = stored.find(f.name);
            if (kept != stored.end() && !kept->second.empty())
                formFields.push_back(kept->second);
            continue; // the stored (or default) field name
        }
        if (f.missing && text.empty())
            throw EngineError(f.missing);
        if (Utf8Length(text) > f.most)
            throw EngineError("Wartość pola " + std::string(f.name) + " jest za długa");
        if (f.formField && !text.empty())
        {
            // One field of the form carries one value.
            formFields.push_back(text);
        }
        v.columns.emplace_back(f.name, Value(text));
    }
    // One field of the form carries one value.
    std::sort(formFields.begin(), formFields.end());
    if (const auto twice = std::adjacent_find(formFields.begin(), formFields.end());
        twice != formFields.end())
        throw EngineError("Nazwy pól formularza bramki powtarzają się: " + *twice);
    v.columns.emplace_back("WYS_APLIKACJA", Value(std::int64_t(req.attrInt("WYS_APLIKACJA") != 0)));
    v.account.address = req.attr("ADRES");
    v.account.user = req.attr("UZYTKOWNIK");
    v.account.sender = req.attr("NADAWCA");
    v.account.password = req.attr("HASLO");
    v.account.caFile = req.attr("CA_PLIK");
    CheckCaFile(v.account.caFile);
    if (Utf8Length(v.account.password) > 40)
        throw EngineError("Hasło interfejsu jest za długie");
    if (passwordRequired && v.account.password.empty())
        throw EngineError("Podaj hasło dla interfejsu");
    SmsGateway check(v.account); // refuses an address that is not allowed
    return v;
}

// The address and user a gateway's password was stored with.
std::pair<std::string, std::string> StoredLogIn(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT ADRES, UZYTKOWNIK FROM SMS_INTF WHERE ID_SMS_INTF = ?");
    q.bind(1, id);
    if (!q.step())
        return {};
    return {q.text(0), q.text(1)};
}

// Whether a send goes through the gateway: assigned to the school or a group.
bool GatewayAssigned(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT 1 FROM SMS_INTF_POLACZENIE WHERE ID_SMS_INTF = ?");
    q.bind(1, id);
    return q.step();
}

constexpr const char* kMsgNotAssigned =
    "Interfejs nie jest przypisany do szkoły ani do żadnej grupy: żaden SMS nie zostanie przez niego "
    "wysłany, dopóki nie zostanie przypisany (Przypisanie interfejsów SMS)";

bool GatewayExists(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT 1 FROM SMS_INTF WHERE ID_SMS_INTF = ? AND STATUS = 1");
    q.bind(1, id);
    return q.step();
}

// SMS TYP_AKCJI="INTERFEJS_NOWY" NAZWA NADAWCA UZYTKOWNIK HASLO WYS_APLIKACJA ADRES [POLE_*]
// [CA_PLIK].
Answer InterfejsNowy(Context& ctx, const Request& req)
{
    const GatewayValues v = CheckGateway(req, true, StoredFormFields(ctx, 0));
    std::string names, marks;
    for (const auto& [column, value] : v.columns)
    {
        names += (names.empty() ? "" : ", ") + column;
        marks += marks.empty() ? "?" : ", ?";
    }
    Query add(ctx, "INSERT INTO SMS_INTF (" + names + ") VALUES (" + marks + ")");
    int i = 0;
    for (const auto& c : v.columns)
        add.bind(++i, c.second);
    add.exec();
    const std::int64_t id = ctx.db().lastInsertId();
    SecretStore::PutFor(ctx, SecretName(id), SmsPasswordPeer(v.account.address, v.account.user),
                        v.account.password);
    ctx.rememberId("ID_SMS_INTF", id);
    return Answer::Id(id);
}

// SMS TYP_AKCJI="INTERFEJS_EDYTUJ" ID_SMS_INTF ZMIANA_NR ...: an empty HASLO
// keeps the stored password.
Answer InterfejsEdytuj(Context& ctx, const Request& req)
{
    const std::int64_t id = req.attrInt("ID_SMS_INTF");
    if (!GatewayExists(ctx, id))
        throw EngineError(kMsgNotFound);
    const GatewayValues v = CheckGateway(req, false, StoredFormFields(ctx, id));
    const auto was = StoredLogIn(ctx, id);
    std::string sets;
    for (const auto& c : v.columns)
        sets += (sets.empty() ? "" : ", ") + c.first + " = ?";
    Query u(ctx, "UPDATE SMS_INTF SET " + sets + " WHERE ID_SMS_INTF = ?");
    int i = 0;
    for (const auto& c : v.columns)
        u.bind(++i, c.second);
    u.bind(++i, id).exec();
    if (!v.account.password.empty())
        SecretStore::PutFor(ctx, SecretName(id), SmsPasswordPeer(v.account.address, v.account.user),
                            v.account.password);
    else if (was.first != v.account.address || was.second != v.account.user)
        SecretStore::Remove(ctx, SecretName(id)); // never given to another address or user
    ctx.rememberId("ID_SMS_INTF", id);
    return Answer::Id(id);
}

// SMS TYP_AKCJI="INTERFEJS_USUN" ID_SMS_INTF: the gateway leaves the lists
// (its sent messages keep naming it); not while it is assigned.
Answer InterfejsUsun(Context& ctx, const Request& req)
{
    const std::int64_t id = req.attrInt("ID_SMS_INTF");
    Query used(ctx, "SELECT 1 FROM SMS_INTF_POLACZENIE WHERE ID_SMS_INTF = ?");
    used.bind(1, id);
    if (used.step())
        throw EngineError("Interfejsu nie można usunąć - jest przypisany do szkoły lub grupy");
    Query q(ctx, "UPDATE SMS_INTF SET STATUS = 2 WHERE ID_SMS_INTF = ? AND STATUS = 1");
    q.bind(1, id).exec();
    if (ctx.db().changes() == 0)
        throw EngineError(kMsgNotFound);
    SecretStore::Remove(ctx, SecretName(id));
    return Answer::Ok();
}

// SMS TYP_AKCJI="INTERFEJS_DANE" ID_SMS_INTF: without the password;
// HASLO_ZAPISANE tells whether one is stored, PRZYPISANY whether the school
// or a group sends through it.
Answer InterfejsDane(Context& ctx, const Request& req)
{
    const std::int64_t id = req.attrInt("ID_SMS_INTF");
    Query q(ctx, "SELECT ID_SMS_INTF, NAZWA, NADAWCA, UZYTKOWNIK, WYS_APLIKACJA, ADRES, POLE_UZYTKOWNIK, "
                 "POLE_HASLO, POLE_NADAWCA, POLE_NUMER, POLE_TRESC, POLE_PRIORYTET, POLE_TYTUL, CA_PLIK, "
                 "STATUS, ZMIANA_NR FROM SMS_INTF WHERE ID_SMS_INTF = ?");
    q.bind(1, id);
    if (!q.step())
        throw EngineError(kMsgNotFound);
    Fields fields;
    for (int c = 0; c < q.columns(); ++c)
        fields.emplace_back(q.name(c), q.text(c));
    fields.emplace_back("HASLO_ZAPISANE", SecretStore::Has(ctx, SecretName(id)) ? "1" : "0");
    fields.emplace_back("PRZYPISANY", GatewayAssigned(ctx, id) ? "1" : "0");
    return Answer::Record(fields, "SMS");
}

// SMS TYP_AKCJI="INTERFEJS_TEST" ...: the gateway's address is reached and
// the log-in posted without a number or a text; nothing is sent or stored.
// A gateway no send goes through (not assigned) is told so.
// An administrator tests typed values (the stored password of ID_SMS_INTF
// when none is typed, only for the address and user it was stored with).
Answer InterfejsTest(Context& ctx, const Request& req)
{
    const std::int64_t id = req.attrInt("ID_SMS_INTF");
    // What is stored is read in a short read; the gateway is asked with
    // nothing of the database held (the command fetches first).
    Transaction read(ctx, Transaction::kReadTx);
    GatewayValues v = CheckGateway(req, false, StoredFormFields(ctx, id));
    if (v.account.password.empty() && id != 0 &&
        StoredLogIn(ctx, id) == std::make_pair(v.account.address, v.account.user))
        v.account.password =
            SecretStore::GetFor(ctx, SecretName(id), SmsPasswordPeer(v.account.address, v.account.user));
    const bool assigned = id != 0 && GatewayAssigned(ctx, id);
    read.commit();
    if (v.account.password.empty())
        throw EngineError("Podaj hasło dla interfejsu");
    if (req.has("POLE_UZYTKOWNIK"))
        v.account.userField = req.attr("POLE_UZYTKOWNIK");
    if (req.has("POLE_HASLO"))
        v.account.passwordField = req.attr("POLE_HASLO");
    Engine& engine = ctx.engine();
    SmsGateway gateway(v.account, [&engine] { return engine.stopRequested(); });
    if (const std::string why = gateway.check(); !why.empty())
        throw EngineError(gateway.stopped() ? "Test bramki SMS przerwany" : why);
    std::string info = "Połączenie z bramką SMS działa";
    if (!assigned)
        info += std::string(".\n") + kMsgNotAssigned;
    return Answer::Info(info);
}

// SMS TYP_AKCJI="PRZYPISANIE_NOWE" ID_KATEGORIA (0 the school) ID_SMS_INTF.
Answer PrzypisanieNowe(Context& ctx, const Request& req)
{
    const std::int64_t group = req.attrInt("ID_KATEGORIA", -1);
    const std::int64_t gateway = req.attrInt("ID_SMS_INTF");
    if (!GatewayExists(ctx, gateway))
        throw EngineError("Interfejs nie został wybrany");
    if (group < 0)
        throw EngineError("Grupa nie została wybrana");
    if (group > 0)
    {
        Query g(ctx, "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ?");
        g.bind(1, group);
        if (!g.step())
            throw EngineError("Grupa nie została wybrana");
    }
    Query has(ctx, "SELECT 1 FROM SMS_INTF_POLACZENIE WHERE ID_KATEGORIA = ?");
    has.bind(1, group);
    if (has.step())
        throw EngineError(group == 0 ? "Interfejs dla całej szkoły jest już przypisany"
                                     : "Istnieje już przypisanie interfejsu SMS dla wybranej grupy");
    Query q(ctx, "INSERT INTO SMS_INTF_POLACZENIE (ID_KATEGORIA, ID_SMS_INTF, ZMIANA_NR) VALUES (?, ?, ?)");
    q.bind(1, group).bind(2, gateway).bind(3, NextChangeNumber(ctx, "SMS_INTF_POLACZENIE")).exec();
    return Answer::Id(ctx.db().lastInsertId());
}

// SMS TYP_AKCJI="PRZYPISANIE_EDYTUJ" ID_KATEGORIA ID_SMS_INTF ZMIANA_NR: the
// gateway of an existing assignment replaced, refused when the assignment was
// changed, or deleted and added again, since it was read.
Answer PrzypisanieEdytuj(Context& ctx, const Request& req)
{
    const std::int64_t gateway = req.attrInt("ID_SMS_INTF");
    const std::int64_t group = req.attrInt("ID_KATEGORIA", -1);
    RequireStoredCounter(ctx, "SELECT ZMIANA_NR FROM SMS_INTF_POLACZENIE WHERE ID_KATEGORIA = ?", group, req);
    if (!GatewayExists(ctx, gateway))
        throw EngineError("Interfejs nie został wybrany");
    Query q(ctx, "UPDATE SMS_INTF_POLACZENIE SET ID_SMS_INTF = ?, ZMIANA_NR = ? WHERE ID_KATEGORIA = ?");
    q.bind(1, gateway).bind(2, NextChangeNumber(ctx, "SMS_INTF_POLACZENIE")).bind(3, group).exec();
    return Answer::Ok();
}

// SMS TYP_AKCJI="PRZYPISANIE_USUN" ID_KATEGORIA: a group's assignment.
Answer PrzypisanieUsun(Context& ctx, const Request& req)
{
    const std::int64_t group = req.attrInt("ID_KATEGORIA");
    if (group <= 0)
        throw EngineError("Przypisanie nie zostało wybrane");
    Query q(ctx, "DELETE FROM SMS_INTF_POLACZENIE WHERE ID_KATEGORIA = ?");
    q.bind(1, group).exec();
    if (ctx.db().changes() == 0)
        throw EngineError(kMsgNotFound);
    return Answer::Ok();
}

// SMS TYP_AKCJI="PRZYPISANIE_LISTA" ID_KATEGORIA: -2 the groups' assignments
// (ID_KATEGORIA, GRUPA the group's path, INTERFEJS), -1 the school's (one
// row of ID_SMS_INTF and INTERFEJS, none when unset); each with the
// ZMIANA_NR its edit names.
Answer PrzypisanieLista(Context& ctx, const Request& req)
{
    const bool school = req.attrInt("ID_KATEGORIA") == -1;
    Query q(
        ctx,
        std::string("SELECT p.ID_KATEGORIA, p.ID_SMS_INTF, i.NAZWA, p.ZMIANA_NR FROM SMS_INTF_POLACZENIE p "
                    "JOIN SMS_INTF i ON i.ID_SMS_INTF = p.ID_SMS_INTF WHERE ") +
            (school ? "p.ID_KATEGORIA = 0" : "p.ID_KATEGORIA > 0") + " ORDER BY p.ID_SMS_INTF_POLACZENIE");
    std::vector<Row> rows;
    while (q.step())
    {
        if (school)
            rows.push_back({q.text(1), q.text(2), q.text(3)});
        else
            rows.push_back({q.text(0), CategoryPathText(ctx, q.integer(0)), q.text(1), q.text(2), q.text(3)});
    }
    if (school)
        return Answer::Table(
            {{"ID_SMS_INTF", kTypeInteger}, {"INTERFEJS", kTypeText}, {kChangeCounter, kTypeInteger}}, rows);
    return Answer::Table({{"ID_KATEGORIA", kTypeInteger},
                          {"GRUPA", kTypeText},
                          {"ID_SMS_INTF", kTypeInteger},
                          {"INTERFEJS", kTypeText},
                          {kChangeCounter, kTypeInteger}},
                         rows);
}

// Who reads the gateways: their window and every window that chooses one.
constexpr AccessRule kGatewayReaders =
    RightOf(kRightSmsInterfaces, kRightSmsHistory, kRightSmsSummary, kRightGroupSmsHistory,
            kRightGroupSmsHistory2, kRightElementSmsHistory, kRightRoomSmsHistory);

const Handler kHandlers[] = {
    {"SMS", "INTERFEJS_NOWY", &InterfejsNowy, kWrite | AdminOnly()},
    {"SMS", "INTERFEJS_EDYTUJ", &InterfejsEdytuj, kWrite | Counted(AdminOnly(), "SMS_INTF")},
    {"SMS", "INTERFEJS_USUN", &InterfejsUsun, kWrite | AdminOnly()},
    {"SMS", "INTERFEJS_DANE", &InterfejsDane, kRead | kGatewayReaders},
    {"SMS", "INTERFEJS_TEST", &InterfejsTest, kRead | kFetchesFirst | AdminOnly()},
    {"SMS", "PRZYPISANIE_NOWE", &PrzypisanieNowe, kWrite | AdminOnly()},
    {"SMS", "PRZYPISANIE_EDYTUJ", &PrzypisanieEdytuj, kWrite | Counted(AdminOnly(), "SMS_INTF_POLACZENIE")},
    {"SMS", "PRZYPISANIE_USUN", &PrzypisanieUsun, kWrite | AdminOnly()},
    {"SMS", "PRZYPISANIE_LISTA", &PrzypisanieLista, kRead | RightOf(kRightSmsInterfaces)},
};

const NamedQuery kQueries[] = {
    {"SMS", "INTERFEJS_LISTA", Shape::Table,
     "SELECT ID_SMS_INTF, NAZWA, UZYTKOWNIK, WYS_APLIKACJA, ADRES FROM SMS_INTF "
     "WHERE (:STATUS IS NULL OR STATUS = :STATUS) ORDER BY NAZWA COLLATE PL, ID_SMS_INTF",
     kRead | kGatewayReaders, "SMS_INTF"},
};

const Registrar kRegistrar(kHandlers, kQueries);

// Gateways and assignments only through the commands above.
const FamilyRule kFamilies[] = {
    {"SMS_INTF", AdminOnly(), AdminOnly()},
    {"SMS_INTF_POLACZENIE", AdminOnly(), AdminOnly()},
};
const Registrar kFamilyRegistrar(kFamilies);

} // namespace

} // namespace szk::engine
