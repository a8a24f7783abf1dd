// Settings of the outside electronic register's web service (parameter
// group INT_E_DZN): the service's address, the user name and the check of
// grades when a register list is deleted, with the password kept in the
// secret store for the address and user it was typed for. The password is
// never answered: the read says only whether one is stored for them.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "core/SecretStore.h"

#include <array>

namespace szk::engine
{

namespace
{

constexpr const char* kGroup = "INT_E_DZN";
constexpr const char* kSecret = "INT_E_DZN/Haslo";

struct Setting
{
    const char* attr; // of the commands
    const char* name; // PARAMETR.NAZWA
    bool number;
};

constexpr Setting kSettings[] = {
    {"KONTROLA_OCEN", "KontrolaOcenUsuwanieDziennika", true},
    {"ADRES_USLUGI", "AdresUslugi", false},
    {"UZYTKOWNIK", "Uzytkownik", false},
};

// The settings' change counter: each stored setting's id and counter, so
// that any save, or any edit of one of them, changes it ("0" before the
// first save).
std::string SettingsCounter(Context& ctx)
{
    std::string counter;
    for (const Setting& s : kSettings)
    {
        Query q(ctx, "SELECT ID_PARAMETR, ZMIANA_NR FROM PARAMETR WHERE GRUPA = ? AND NAZWA = ? "
                     "ORDER BY ID_PARAMETR");
        q.bind(1, kGroup).bind(2, s.name);
        if (q.step())
            counter += (counter.empty() ? "" : "-") + q.text(0) + "." + q.text(1);
    }
    return counter.empty() ? "0" : counter;
}

// The stored text setting of the name.
std::string StoredText(Context& ctx, const char* name)
{
    Query q(ctx, "SELECT WARTOSC_TEKST FROM PARAMETR WHERE GRUPA = ? AND NAZWA = ? ORDER BY ID_PARAMETR");
    q.bind(1, kGroup).bind(2, name);
    return q.step() ? q.text(0) : std::string();
}

// What the password is stored for: the service's address and user.
std::string StoredPeer(Context& ctx)
{
    return StoredText(ctx, "AdresUslugi") + "\n" + StoredText(ctx, "Uzytkownik");
}

// INT_E_DZN TYP_AKCJI="DANE": the settings, HASLO_ZAPISANE (1 when a
// password is stored for the address and user stored) and the settings' ZMIANA_NR.
Answer IntEDznDane(Context& ctx, const Request&)
{
    RequireOperatorRight(ctx, kRightERegister);
    Fields fields;
    for (const Setting& s : kSettings)
    {
        Query q(ctx, "SELECT WARTOSC_TEKST, WARTOSC_INT FROM PARAMETR WHERE GRUPA = ? AND NAZWA = ? "
                     "ORDER BY ID_PARAMETR");
        q.bind(1, kGroup).bind(2, s.name);
        std::string value;
        if (q.step())
            value = s.number ? std::to_string(q.integer(1)) : q.text(0);
        else if (s.number)
            value = "0";
        fields.emplace_back(s.attr, value);
    }
    bool stored = SecretStore::Has(ctx, kSecret);
    try
    {
        stored = stored && !SecretStore::GetFor(ctx, kSecret, StoredPeer(ctx)).empty();
    }
    catch (const EngineError&)
    {
        // Stored, but not to be opened with this installation's key: told as stored.
    }
    fields.emplace_back("HASLO_ZAPISANE", stored ? "1" : "0");
    fields.emplace_back(kChangeCounter, SettingsCounter(ctx));
    return Answer::Record(fields, "INT_E_DZN");
}

// INT_E_DZN TYP_AKCJI="ZAPIS" KONTROLA_OCEN ADRES_USLUGI UZYTKOWNIK [HASLO]
// ZMIANA_NR: a missing or empty HASLO keeps the stored password while the
// address and the user stay; a change of either drops it. Refused when the
// settings were saved since ZMIANA_NR was read.
Answer IntEDznZapis(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightERegister);
    if (req.attr(kChangeCounter).empty())
        throw EngineError(kMsgNoChangeCounter);
    if (req.attr(kChangeCounter) != SettingsCounter(ctx))
        throw EngineError(kMsgChangedByAnother);
    const bool check = req.attrInt("KONTROLA_OCEN") != 0;
    if (check && req.attr("ADRES_USLUGI").empty())
        throw EngineError("Podaj adres usługi internetowej");
    const bool sameLogIn = StoredText(ctx, "AdresUslugi") == req.attr("ADRES_USLUGI") &&
                           StoredText(ctx, "Uzytkownik") == req.attr("UZYTKOWNIK");
    for (const Setting& s : kSettings)
    {
        Query find(ctx,
                   "SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = ? AND NAZWA = ? ORDER BY ID_PARAMETR");
        find.bind(1, kGroup).bind(2, s.name);
        std::int64_t id = 0;
        if (find.step())
            id = find.integer(0);
        else
        {
            Query add(ctx, "INSERT INTO PARAMETR (GRUPA, NAZWA, ID_WLASNE) VALUES (?1, ?2, "
                           "(SELECT coalesce(max(ID_WLASNE), 0) + 1 FROM PARAMETR WHERE GRUPA = ?1))");
            add.bind(1, kGroup).bind(2, s.name).exec();
            id = ctx.db().lastInsertId();
        }
        Query set(ctx, "UPDATE PARAMETR SET WARTOSC_TEKST = ?, WARTOSC_INT = ? WHERE ID_PARAMETR = ?");
        if (s.number)
            set.bind(1, "").bind(2, std::int64_t(check ? 1 : 0));
        else
            set.bind(1, req.attr(s.attr)).bind(2, std::int64_t(0));
        set.bind(3, id).exec();
    }
    // A password kept as a parameter by an older program is not kept on.
    Query old(ctx, "DELETE FROM PARAMETR WHERE GRUPA = ? AND NAZWA = 'Haslo'");
    old.bind(1, kGroup).exec();
    if (const std::string password = req.attr("HASLO"); !password.empty())
        SecretStore::PutFor(ctx, kSecret, StoredPeer(ctx), password);
    else if (!sameLogIn)
        SecretStore::Remove(ctx, kSecret);
    return Answer::Ok();
}

const Handler kHandlers[] = {
    {"INT_E_DZN", "DANE", &IntEDznDane, kRead | RightOf(kRightERegister)},
    {"INT_E_DZN", "ZAPIS", &IntEDznZapis, kWrite | Counted(RightOf(kRightERegister), "PARAMETR")},
};

const Registrar kRegistrar(kHandlers);

} // namespace

// A parameter write (group, name and text before and after it): a change
// of the service's address or user drops its password; the password itself
// is never kept as a parameter's text.
void KeepERegisterPasswordWithItsService(Context& ctx, const std::array<std::string, 3>& before,
                                         const std::array<std::string, 3>& after)
{
    if (after[0] == kGroup && after[1] == "Haslo" && !after[2].empty())
        throw EngineError(
            "Hasło usługi dziennika elektronicznego zapisuje się w ustawieniach integracji z dziennikiem "
            "elektronicznym");
    const auto logIn = [](const std::array<std::string, 3>& p)
    { return p[0] == kGroup && (p[1] == "AdresUslugi" || p[1] == "Uzytkownik"); };
    if ((logIn(before) || logIn(after)) && before != after)
        SecretStore::Remove(ctx, kSecret);
}

} // namespace szk::engine
