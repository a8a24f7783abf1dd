// Moving a row up or down a list exchanges two rows' places under the
// counters the list was read with: an exchange on an order another
// workstation changed since is refused and leaves that order as it stands.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

class OrderExchangeTest : public HandlerFixture
{
public:
    // Three rows of a list as their windows add them; their ids in order.
    struct Rows
    {
        std::vector<std::string> ids;
        // The list as its window reads it, its rows' key.
        std::function<Reply()> list;
        const char* key = "";
        // The ids in their shown order.
        std::vector<std::string> order() const { return Column(list(), key); }
        // The counters of two rows as the list answers them.
        std::string counters(const std::string& first, const std::string& second) const
        {
            const Reply shown = list();
            const std::vector<std::string> ids = Column(shown, key), counted = Column(shown, "ZMIANA_NR");
            const auto of = [&](const std::string& id)
            {
                for (std::size_t i = 0; i < ids.size() && i < counted.size(); ++i)
                    if (ids[i] == id)
                        return counted[i];
                return std::string();
            };
            return " ZMIANA_NR1=\"" + of(first) + "\" ZMIANA_NR2=\"" + of(second) + "\"";
        }
        // The exchange command of two rows, with counters when given.
        std::function<std::string(const std::string&, const std::string&, const std::string&)> exchange;
    };

    Rows GroupAttributes()
    {
        Rows r;
        for (const char* name : {"Profil", "Limit", "Aktywna"})
            r.ids.push_back(
                std::to_string(Send(std::string("<PARAMETR_NOWY GRUPA=\"ATRYBUT_GR\" NAZWA=\"el_listy\" "
                                                "WARTOSC_INT=\"1\" WARTOSC_TEKST=\"") +
                                    name + "\" OPIS=\"\" OPCJE=\"0\"/>")
                                   .id()));
        r.list = []
        { return Send("<PARAMETR_LISTA STATUS=\"1\" GRUPA=\"ATRYBUT_GR\" KOLEJNOSC=\"id_wlasne\"/>"); };
        r.key = "ID_PARAMETR";
        r.exchange = [](const std::string& a, const std::string& b, const std::string& counters)
        {
            return "<PARAMETR_ZMIEN_KOLEJNOSC ID_PARAMETR1=\"" + a + "\" ID_PARAMETR2=\"" + b + "\"" +
                   counters + "/>";
        };
        return r;
    }

    Rows MarketingItems()
    {
        Rows r;
        const std::string type =
            std::to_string(Send("<PARAMETR_NOWY GRUPA=\"FORMA_R_TYP\" NAZWA=\"el_listy\" "
                                "WARTOSC_TEKST=\"Reklama\" OPIS=\"Skąd wiesz\"/>")
                               .id());
        for (const char* name : {"Plakat", "Ulotka", "Radio"})
            r.ids.push_back(
                std::to_string(Send("<PARAMETR_NOWY GRUPA=\"FORMA_REKLAM\" NAZWA=\"el_listy\" "
                                    "WARTOSC_INT=\"" +
                                    type + "\" WARTOSC_TEKST=\"" + name + "\" OPIS=\"\" OPCJE=\"0\"/>")
                                   .id()));
        r.list = [type]
        { return Send("<FORMY_REKLAMY TYP_AKCJI=\"LISTA_PARAMETROW\" WARTOSC_INT=\"" + type + "\"/>"); };
        r.key = "ID_PARAMETR";
        r.exchange = [](const std::string& a, const std::string& b, const std::string& counters)
        {
            return "<FORMY_REKLAMY TYP_AKCJI=\"ZMIEN_KOLEJNOSC\" ID_PARAMETR1=\"" + a + "\" ID_PARAMETR2=\"" +
                   b + "\"" + counters + "/>";
        };
        return r;
    }

    Rows TrainingItems()
    {
        Rows r;
        const GroupPupil pupil = AddGroupWithPupil();
        const std::string trade = AddChoice("OHP_ZAW", "Mechanik");
        Reply employer = Send(
            "<TRANSAKCJA TYP=\"FIRMA\"><FIRMA_NOWA SKROT=\"Warsztat\" NAZWA1=\"Warsztat\" NAZWA2=\"\" "
            "NAZWA3=\"\" "
            "A_KOD=\"00-950\" A_MIEJSCOWOSC=\"Radom\" A_ULICA=\"\" TYP=\"2\" BEZ_KONTROLI_ADRESU=\"1\"/>"
            "<KLIENT_NOWY PARINT1=\"1\" PODTYP=\"1\" /><PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA "
            "TYP=\"1\"/><PARAMETR ID=\"" +
            trade + "\"/></PARAM_LISTA></TRANSAKCJA>");
        EXPECT_TRUE(employer.ok()) << employer.raw;
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(Send("<PRAKTYKA TYP_AKCJI=\"ZAPIS\"><PRAKTYKA_NOWA TYP=\"2\" DATA_OD=\"01-09-2025\" "
                             "DATA_DO=\"30-09-2025\" ID_OKRES=\"102025\" LICZBA_GODZIN=\"40\" SEMESTR=\"\" "
                             "OCENA=\"101\" ARKUSZ_POZYCJA=\"0\" ID_UCZEN=\"" +
                             pupil.client + "\" ID_PRACODAWCA=\"" + std::to_string(employer.id()) +
                             "\" /></PRAKTYKA>")
                            .ok());
        r.list = [client = pupil.client]
        { return Send("<PRAKTYKA TYP_AKCJI=\"LISTA_ROZW\" ID_UCZEN=\"" + client + "\" />"); };
        r.key = "ID_PRAKTYKA";
        r.ids = r.order();
        r.exchange = [](const std::string& a, const std::string& b, const std::string& counters)
        {
            return "<PRAKTYKA TYP_AKCJI=\"ZMIEN_KOLEJNOSC\" ID_PRAKTYKA1=\"" + a + "\" ID_PRAKTYKA2=\"" + b +
                   "\"" + counters + "/>";
        };
        return r;
    }
};

TEST_F(OrderExchangeTest, AnExchangeOnAnOrderChangedElsewhereIsRefused)
{
    const struct
    {
        const char* list;
        Rows (OrderExchangeTest::*rows)();
    } cases[] = {
        {"group attributes", &OrderExchangeTest::GroupAttributes},
        {"marketing items", &OrderExchangeTest::MarketingItems},
        {"practical training items", &OrderExchangeTest::TrainingItems},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.list);
        const Rows r = (this->*c.rows)();
        ASSERT_EQ(r.ids.size(), 3u);
        ASSERT_EQ(r.order(), r.ids);
        const std::string& a = r.ids[0];
        const std::string& b = r.ids[1];
        const std::string& z = r.ids[2];
        // This workstation shows a, b, z and reads its counters; another
        // moves z above b meanwhile.
        const std::string read = r.counters(b, a);
        ASSERT_EQ(OtherWorkstation(r.exchange(z, b, r.counters(z, b))), 0);
        ASSERT_EQ(r.order(), (std::vector<std::string>{a, z, b}));
        // Moving b up, as shown here, would put b above a, past z.
        EXPECT_EQ(Send(r.exchange(b, a, read)).desc(), kMsgChangedByAnother);
        EXPECT_EQ(Send(r.exchange(b, a, "")).desc(), kMsgNoChangeCounter);
        EXPECT_EQ(r.order(), (std::vector<std::string>{a, z, b}));
        // Read again, the move goes as shown.
        ASSERT_TRUE(Send(r.exchange(z, a, r.counters(z, a))).ok());
        EXPECT_EQ(r.order(), (std::vector<std::string>{z, a, b}));
    }
}

} // namespace
} // namespace szk::engine::test
