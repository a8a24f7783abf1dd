// Cost-document types and type groups, their order, the settings right and
// the types a rights profile may use.
#include "HandlerFixture.h"

#include <functional>

#include "finance/CostDocumentTypes.h"

namespace szk::engine::test
{

class CostTypesTest : public HandlerFixture
{
protected:
    static std::string Str(long long n) { return std::to_string(n); }

    // A new entry of the group; its id.
    long long AddEntry(const std::string& group, const std::string& name, long long typeGroup = 0)
    {
        std::string cmd = "<PARAMETR_NOWY GRUPA=\"" + group + "\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"" +
                          name + "\" OPIS=\"opis " + name + "\"";
        if (group == "DOK_KOSZT")
            cmd += " WARTOSC_INT=\"" + Str(typeGroup) + "\"";
        Reply r = Send(cmd + "/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::stoll(Scalar("SELECT max(ID_PARAMETR) FROM PARAMETR WHERE GRUPA = '" + group + "'"));
    }

    Reply TypeList()
    {
        return Send(
            "<FINANSE TYP_AKCJI=\"LISTA_TYPOW\" STATUS=\"1\" GRUPA=\"DOK_KOSZT\" KOLEJNOSC=\"id_wlasne\"/>");
    }

    std::vector<std::string> Names(const std::string& group)
    {
        return Column(Send("<PARAMETR_LISTA STATUS=\"1\" GRUPA=\"" + group + "\" KOLEJNOSC=\"id_wlasne\"/>"),
                      "WARTOSC_TEKST");
    }

    Reply Swap(long long a, long long b)
    {
        return Send("<PARAMETR_ZMIEN_KOLEJNOSC ID_PARAMETR1=\"" + Str(a) + "\" ID_PARAMETR2=\"" + Str(b) +
                    "\"" + ExchangeCounters("PARAMETR", Str(a), Str(b)) + "/>");
    }

    long long AddProfile(const std::string& name)
    {
        Reply r = Send("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA TYP=\"2\" OPIS=\"" + name +
                       "\" POZIOM_ADM=\"10\"/></PRAWA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    static std::vector<long long> Allowed(long long op)
    {
        Engine& e = Engine::instance();
        Context ctx(e, e.storage());
        std::vector<long long> out;
        for (std::int64_t id : AllowedCostDocumentTypes(ctx, op))
            out.push_back(id);
        return out;
    }

    static bool IsAllowed(long long op, long long type)
    {
        Engine& e = Engine::instance();
        Context ctx(e, e.storage());
        return CostDocumentTypeAllowed(ctx, op, type);
    }
};

TEST_F(CostTypesTest, TypesAndGroupsAddedReorderedDeleted)
{
    const long long media = AddEntry("DOK_KOSZT_GR", "Media");
    const long long pay = AddEntry("DOK_KOSZT_GR", "Wynagrodzenia");
    const long long power = AddEntry("DOK_KOSZT", "Prąd", media);
    const long long water = AddEntry("DOK_KOSZT", "Woda", media);
    const long long wages = AddEntry("DOK_KOSZT", "Pensje", pay);

    Reply list = TypeList();
    ASSERT_TRUE(list.ok()) << list.raw;
    EXPECT_EQ(Column(list, "WARTOSC_TEKST"), (std::vector<std::string>{"Prąd", "Woda", "Pensje"}));
    EXPECT_EQ(Column(list, "TYP_GRUPA"), (std::vector<std::string>{"Media", "Media", "Wynagrodzenia"}));
    EXPECT_EQ(Column(list, "OPIS"), (std::vector<std::string>{"opis Prąd", "opis Woda", "opis Pensje"}));

    // The chosen entry and its neighbour exchange places, groups alike.
    ASSERT_TRUE(Swap(wages, water).ok());
    EXPECT_EQ(Names("DOK_KOSZT"), (std::vector<std::string>{"Prąd", "Pensje", "Woda"}));
    ASSERT_TRUE(Swap(pay, media).ok());
    EXPECT_EQ(Names("DOK_KOSZT_GR"), (std::vector<std::string>{"Wynagrodzenia", "Media"}));
    EXPECT_FALSE(Swap(wages, media).ok()) << "two groups";

    // Editing sends the loaded place back: the entry keeps it.
    Reply read = Send("<PARAMETR_DANE ID_PARAMETR=\"" + Str(water) + "\"/>");
    ASSERT_TRUE(read.ok()) << read.raw;
    EXPECT_EQ(read.field("WARTOSC_INT"), Str(media));
    Reply edited =
        Send("<PARAMETR_EDYTUJ ID_PARAMETR=\"" + Str(water) + "\" ZMIANA_NR=\"" + read.field("ZMIANA_NR") +
             "\" GRUPA=\"DOK_KOSZT\" NAZWA=\"el_listy\" ID_WLASNE=\"" + read.field("ID_WLASNE") +
             "\" WARTOSC_TEKST=\"Woda &amp; ścieki\" OPIS=\"\" WARTOSC_INT=\"" + Str(pay) + "\"/>");
    ASSERT_TRUE(edited.ok()) << edited.raw;
    list = TypeList();
    EXPECT_EQ(Column(list, "WARTOSC_TEKST"), (std::vector<std::string>{"Prąd", "Pensje", "Woda & ścieki"}));
    EXPECT_EQ(Column(list, "TYP_GRUPA"),
              (std::vector<std::string>{"Media", "Wynagrodzenia", "Wynagrodzenia"}));
    // An entry stays in its group.
    EXPECT_FALSE(Send("<PARAMETR_EDYTUJ ID_PARAMETR=\"" + Str(water) + "\" ZMIANA_NR=\"" +
                      Send("<PARAMETR_DANE ID_PARAMETR=\"" + Str(water) + "\"/>").field("ZMIANA_NR") +
                      "\" GRUPA=\"ST_SKRESL\"/>")
                     .ok());

    // A deleted entry leaves the lists of active entries; a new one comes last.
    ASSERT_TRUE(Send("<PARAMETR_USUN ID_PARAMETR=\"" + Str(power) + "\"/>").ok());
    const long long rent = AddEntry("DOK_KOSZT", "Czynsz", media);
    EXPECT_EQ(Names("DOK_KOSZT"), (std::vector<std::string>{"Pensje", "Woda & ścieki", "Czynsz"}));
    EXPECT_EQ(Column(TypeList(), "ID_PARAMETR"),
              (std::vector<std::string>{Str(wages), Str(water), Str(rent)}));
    EXPECT_EQ(Column(Send("<FINANSE TYP_AKCJI=\"LISTA_TYPOW\" GRUPA=\"DOK_KOSZT\"/>"), "ID_PARAMETR").size(),
              4u);

    // The order is one of the list's own, never pasted.
    EXPECT_FALSE(Send("<FINANSE TYP_AKCJI=\"LISTA_TYPOW\" STATUS=\"1\" GRUPA=\"DOK_KOSZT\" "
                      "KOLEJNOSC=\"1; DELETE FROM PARAMETR\"/>")
                     .ok());
    EXPECT_FALSE(Send("<FINANSE TYP_AKCJI=\"LISTA_TYPOW\" STATUS=\"1\" GRUPA=\"ST_SKRESL\"/>").ok());
}

// Under rights control every write of the type settings needs right 1709.
TEST_F(CostTypesTest, SettingsNeedTheirRight)
{
    const long long group = AddEntry("DOK_KOSZT_GR", "Media");
    const long long a = AddEntry("DOK_KOSZT", "Prąd", group);
    const long long b = AddEntry("DOK_KOSZT", "Woda", group);
    const long long profile = AddProfile("Księgowość");
    const long long op = AddOperator("ksiegowa", "haslo1");
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
            .ok());
    auto grant = [&](const char* right)
    {
        Reply r = Send("<PRAWA TYP_AKCJI=\"ZAPIS\">" + OwnListHead(op) + "<PRAWO ID=\"" + right +
                       "\" WARTOSC=\"1\"/></PRAWA>");
        ASSERT_TRUE(r.ok()) << r.raw;
    };
    grant("1710");
    grant("83"); // the cost documents' window, which reads the types
    // An edit names the counter of the entry as stored when it is sent.
    const auto counted = [&](const std::string& head, const std::string& rest)
    {
        return [this, a, head, rest]
        {
            return head + " ID_PARAMETR=\"" + Str(a) + "\" ZMIANA_NR=\"" +
                   Send("<PARAMETR_DANE ID_PARAMETR=\"" + Str(a) + "\"/>").field("ZMIANA_NR") + "\" " + rest;
        };
    };
    const auto fixed = [](const std::string& command) { return [command] { return command; }; };
    const std::function<std::string()> writes[] = {
        fixed("<PARAMETR_NOWY GRUPA=\"DOK_KOSZT\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"Gaz\" WARTOSC_INT=\"" +
              Str(group) + "\"/>"),
        fixed("<PARAMETR_NOWY GRUPA=\"DOK_KOSZT_GR\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"Inne\"/>"),
        counted("<PARAMETR_EDYTUJ", "GRUPA=\"DOK_KOSZT\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"Prąd i gaz\"/>"),
        counted("<PARAMETR_ZAPISZ", "WARTOSC_TEKST=\"Prąd\"/>"),
        [&]
        {
            return "<PARAMETR_ZMIEN_KOLEJNOSC ID_PARAMETR1=\"" + Str(a) + "\" ID_PARAMETR2=\"" + Str(b) +
                   "\"" + ExchangeCounters("PARAMETR", Str(a), Str(b)) + "/>";
        },
        fixed("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA TYP=\"7\" ID_KLIENT=\"" + Str(profile) +
              "\"/><PARAMETR ID=\"" + Str(a) + "\"/></PARAM_LISTA>"),
        fixed("<PARAMETR_USUN ID_PARAMETR=\"" + Str(b) + "\"/>"),
    };
    ASSERT_TRUE(LogIn("ksiegowa", "haslo1").ok());
    for (const auto& write : writes)
    {
        const std::string w = write();
        Reply r = Send(w);
        EXPECT_EQ(r.desc(), "Brak uprawnień do wykonania tej operacji") << w;
    }
    EXPECT_EQ(Names("DOK_KOSZT"), (std::vector<std::string>{"Prąd", "Woda"}));
    EXPECT_TRUE(TypeList().ok()) << "reading needs no right";

    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    grant("1709");
    ASSERT_TRUE(LogIn("ksiegowa", "haslo1").ok());
    for (const auto& write : writes)
    {
        const std::string w = write();
        Reply r = Send(w);
        EXPECT_TRUE(r.ok()) << w << "\n" << r.raw;
    }
}

TEST_F(CostTypesTest, ProfileLimitedToTwoTypes)
{
    const long long group = AddEntry("DOK_KOSZT_GR", "Media");
    const long long a = AddEntry("DOK_KOSZT", "Prąd", group);
    const long long b = AddEntry("DOK_KOSZT", "Woda", group);
    const long long c = AddEntry("DOK_KOSZT", "Gaz", group);
    const long long profile = AddProfile("Księgowość");
    const long long limited = AddOperator("ksiegowa", "haslo1", 0, "PROFIL_PRAW=\"" + Str(profile) + "\"");
    const long long free = AddOperator("kasjer", "haslo1");
    auto members = [&]
    {
        return Send("<PARAM_LISTA TYP_AKCJI=\"LISTA_PARAMETROW\" ID_KLIENT=\"" + Str(profile) +
                    "\" TYP=\"7\"/>");
    };

    // The profile's page lists it; with no list yet, the profile allows nothing.
    Reply profiles = Send("<PRAWA TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"100\"/>");
    EXPECT_EQ(Column(profiles, "OPIS"), std::vector<std::string>{"Księgowość"});
    EXPECT_EQ(members().rows(), 0);
    EXPECT_TRUE(Allowed(limited).empty());

    Reply saved =
        Send("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA TYP=\"7\" ID_KLIENT=\"" + Str(profile) +
             "\"/><PARAMETR ID=\"" + Str(a) + "\"/><PARAMETR ID=\"" + Str(c) + "\"/></PARAM_LISTA>");
    ASSERT_TRUE(saved.ok()) << saved.raw;
    Reply list = members();
    EXPECT_EQ(Column(list, "ID_PARAMETR"), (std::vector<std::string>{Str(a), Str(c)}));
    const std::vector<std::string> listIds = Column(list, "ID_PARAM_LISTA");
    ASSERT_EQ(listIds.size(), 2u);
    EXPECT_EQ(listIds[0], listIds[1]);

    EXPECT_EQ(Allowed(limited), (std::vector<long long>{a, c}));
    EXPECT_EQ(Allowed(free), (std::vector<long long>{a, b, c}));
    EXPECT_EQ(Allowed(1), (std::vector<long long>{a, b, c})) << "the administrator";
    const struct
    {
        long long op, type;
        bool allowed;
    } cases[] = {{limited, a, true}, {limited, b, false},     {limited, c, true},   {free, b, true},
                 {1, b, true},       {limited, group, false}, {free, group, false}, {999, a, false}};
    for (const auto& k : cases)
        EXPECT_EQ(IsAllowed(k.op, k.type), k.allowed) << k.op << " " << k.type;

    // The list edited holds the new set; an inactive type is allowed to nobody.
    ASSERT_TRUE(Send("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_EDYTUJ ID_PARAM_LISTA=\"" + listIds[0] +
                     "\"" + ParamListCounter(listIds[0]) + "/><PARAMETR ID=\"" + Str(b) +
                     "\"/><PARAMETR ID=\"" + Str(c) + "\"/></PARAM_LISTA>")
                    .ok());
    EXPECT_EQ(Allowed(limited), (std::vector<long long>{b, c}));
    ASSERT_TRUE(Send("<PARAMETR_USUN ID_PARAMETR=\"" + Str(c) + "\"/>").ok());
    EXPECT_EQ(Allowed(limited), std::vector<long long>{b});
    EXPECT_FALSE(IsAllowed(free, c));

    // A list of kind 7 belongs to a rights profile and holds cost-document types only.
    EXPECT_FALSE(Send("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA TYP=\"7\" ID_KLIENT=\"" +
                      Str(free) + "\"/><PARAMETR ID=\"" + Str(a) + "\"/></PARAM_LISTA>")
                     .ok());
    EXPECT_FALSE(Send("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_EDYTUJ ID_PARAM_LISTA=\"" + listIds[0] +
                      "\"" + ParamListCounter(listIds[0]) + "/><PARAMETR ID=\"" + Str(group) +
                      "\"/></PARAM_LISTA>")
                     .ok());
    EXPECT_EQ(Allowed(limited), std::vector<long long>{b});
}

} // namespace szk::engine::test
