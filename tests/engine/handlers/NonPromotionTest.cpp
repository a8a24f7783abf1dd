// Non-promotion marks of a group's pupils: listed with the subgroups'
// pupils, saved and read back, refused whole on a bad row, guarded by
// 1397/1401; a pupil marked "not promoted" stays behind when the group's
// promotion is saved and is then the only one left to mark; the retention
// report counts the subtree.
#include "HandlerFixture.h"

#include <optional>

namespace szk::engine::test
{
namespace
{

using Names = std::vector<std::string>;

class NonPromotionTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        target = Group(1, "2A");
        group = Group(1, "1A", "TYP_POWIAZANIA=\"2\" POWIAZANA=\"" + std::to_string(target) + "\"");
        sub = Group(group, "1A-a", "TYP_POWIAZANIA=\"2\" POWIAZANA=\"" + std::to_string(target) + "\"");
        nowak = Pupil(group, "Nowak");
        adamska = Pupil(group, "Adamska");
        zajac = Pupil(sub, "Zając");
        Pupil(target, "Obcy");
        Reply extra = Send("<DANE_DOD_NOWE ID_KLIENT=\"" + nowak +
                           "\" ZGODA_POWTARZANIE=\"1\" POWTARZA_ROK=\"0\" STATUS=\"1\" />");
        ASSERT_TRUE(extra.ok()) << extra.raw;
    }

    long long Group(long long parent, const std::string& name, const std::string& more = "")
    {
        Reply r = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + std::to_string(parent) + "\" NAZWA=\"" + name +
                       "\" PRZESTRZEN=\"GRUPA\" " + more + " ></GRUPA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    std::string Pupil(long long in, const std::string& surname)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                       "\" IMIE=\"Jan\" PESEL=\"\"/><KLIENT_NOWY ID_KATEGORIA=\"" + std::to_string(in) +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? std::to_string(r.id()) : "0";
    }

    Reply List(const char* promoted = " PROMOWANI=\"0\"")
    {
        Reply r = Send("<PROMOCJA TYP_AKCJI=\"LISTA_OSOB\" ID_KATEGORIA=\"" + std::to_string(group) + "\"" +
                       promoted + "/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r;
    }

    // The marks under the counter the group's list answers now (every mark of
    // one save shares it), or under the one given.
    std::string Marks(const std::vector<std::pair<std::string, std::string>>& marks,
                      std::optional<std::string> counter = std::nullopt)
    {
        if (!counter)
            counter = Column(List(" "), "ZMIANA_NR").at(0);
        std::string text = "<PROMOCJA TYP_AKCJI=\"BRAK_PROMOCJI_ZAPIS\"" +
                           (counter->empty() ? std::string() : " ZMIANA_NR=\"" + *counter + "\"") + ">";
        for (const auto& [client, mark] : marks)
            text += "<KLIENT ID_KLIENT=\"" + client + "\" BRAK_PROMOCJI=\"" + mark + "\"/>";
        return text + "</PROMOCJA>";
    }

    long long group = 0, sub = 0, target = 0;
    std::string nowak, adamska, zajac;
};

TEST_F(NonPromotionTest, MarksAreListedSavedAndReadBackAndABadRowRefusesTheWhole)
{
    Reply r = List();
    EXPECT_EQ(Column(r, "NAZWISKO"), (Names{"Adamska", "Nowak", "Zając"}));
    EXPECT_EQ(Column(r, "BRAK_PROMOCJI"), (Names{"0", "0", "0"}));
    EXPECT_EQ(Column(r, "ZGODA_POWTARZANIE"), (Names{"0", "1", "0"}));
    EXPECT_EQ(Column(r, "POWTARZA_ROK"), (Names{"0", "0", "0"}));
    EXPECT_EQ(Column(r, "ID_KLIENT"), (Names{adamska, nowak, zajac}));

    ASSERT_TRUE(Send(Marks({{adamska, "2"}, {nowak, "1"}, {zajac, "0"}})).ok());
    EXPECT_EQ(Column(List(), "BRAK_PROMOCJI"), (Names{"2", "1", "0"}));

    // A teacher, as the teacher's record dialog adds one.
    Reply added = Send("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><OSOBA_NOWA NAZWISKO=\"Kowalska\" IMIE=\"Anna\" "
                       "STATUS=\"1\"/><KLIENT_NOWY/><NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/></TRANSAKCJA>");
    ASSERT_TRUE(added.ok()) << added.raw;
    const std::string teacher =
        Scalar("SELECT k.ID_KLIENT FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE "
               "WHERE o.NAZWISKO = 'Kowalska'");
    struct Case
    {
        const char* what;
        std::string command;
    };
    const Case refused[] = {
        {"a teacher", Marks({{adamska, "0"}, {teacher, "1"}})},
        {"a mark out of range", Marks({{adamska, "0"}, {nowak, "3"}})},
        {"a mark that is no number", Marks({{adamska, "0"}, {nowak, "1 OR 1=1"}})},
        {"no such client", Marks({{adamska, "0"}, {"999999", "1"}})},
        {"a missing client", Marks({{adamska, "0"}, {"", "1"}})},
    };
    for (const Case& c : refused)
    {
        EXPECT_FALSE(Send(c.command).ok()) << c.what;
        EXPECT_EQ(Column(List(), "BRAK_PROMOCJI"), (Names{"2", "1", "0"})) << c.what;
    }
}

TEST_F(NonPromotionTest, MarksSavedOnAnotherWorkstationSinceTheListWasReadStay)
{
    const std::string fresh = Column(List(), "ZMIANA_NR").at(0);
    EXPECT_EQ(Send(Marks({{adamska, "1"}}, "")).desc(), kMsgNoChangeCounter);
    ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation(
        [&] {
            return Send(Marks({{adamska, "2"}, {nowak, "0"}, {zajac, "0"}}, fresh)).ok();
        }));
    EXPECT_EQ(Send(Marks({{adamska, "1"}, {nowak, "1"}, {zajac, "1"}}, fresh)).desc(), kMsgChangedByAnother);
    EXPECT_EQ(Column(List(), "BRAK_PROMOCJI"), (Names{"2", "0", "0"}));
    // Read again, the save passes; one pupil's mark saved since refuses the
    // whole list, also when that mark was taken back and saved anew.
    const std::string read = Column(List(), "ZMIANA_NR").at(0);
    ASSERT_TRUE(Send(Marks({{adamska, "2"}, {nowak, "1"}, {zajac, "0"}}, read)).ok());
    const std::string after = Column(List(), "ZMIANA_NR").at(0);
    EXPECT_NE(after, read);
    ASSERT_TRUE(Send(Marks({{zajac, "1"}}, after)).ok());
    ASSERT_TRUE(Send(Marks({{zajac, "0"}})).ok());
    EXPECT_EQ(Send(Marks({{adamska, "1"}, {nowak, "1"}, {zajac, "0"}}, after)).desc(), kMsgChangedByAnother);
    EXPECT_EQ(Column(List(), "BRAK_PROMOCJI"), (Names{"2", "1", "0"}));
}

TEST_F(NonPromotionTest, APupilMarkedNotPromotedStaysBehindWhenThePromotionIsSaved)
{
    Reply period = Send("<PROMOCJA TYP_AKCJI=\"OKRES\" RODZAJ=\"1\"/>");
    ASSERT_TRUE(period.ok()) << period.raw;
    const std::string opis = period.field("OPIS");
    ASSERT_EQ(opis.size(), 9u) << opis;
    EXPECT_EQ(period.field("ID_OKRES"), std::to_string(200000 + std::stoi(opis.substr(0, 4))));

    ASSERT_TRUE(Send(Marks({{adamska, "2"}, {nowak, "1"}})).ok());
    Reply saved = Send("<PROMOCJA TYP_AKCJI=\"ZAPIS\" ID_KATEGORIA=\"" + std::to_string(group) + "\"/>");
    ASSERT_TRUE(saved.ok()) << saved.raw;
    auto groupOf = [&](const std::string& client)
    { return Scalar("SELECT ID_KATEGORIA FROM KLIENT WHERE ID_KLIENT = " + client); };
    EXPECT_EQ(groupOf(nowak), std::to_string(group));
    EXPECT_EQ(groupOf(adamska), std::to_string(target));
    EXPECT_EQ(groupOf(zajac), std::to_string(target));
    // Only the pupil left behind may still be marked; without PROMOWANI
    // the promoted ones are listed in their new group, not here.
    EXPECT_EQ(Column(List(), "NAZWISKO"), (Names{"Nowak"}));
    EXPECT_EQ(Column(List(""), "NAZWISKO"), (Names{"Nowak"}));
}

TEST_F(NonPromotionTest, MarksNeedRight1397Or1401UnderRightsControl)
{
    const long long op = AddOperator("wychowawca", "haslo");
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
            .ok());
    for (const char* right : {"1256", "1401", "1397"})
    {
        SCOPED_TRACE(right);
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        ASSERT_TRUE(Send("<PRAWA TYP_AKCJI=\"ZAPIS\">" + OwnListHead(op, " POZIOM_ADM=\"0\"") +
                         "<PRAWO ID=\"" + right + "\" WARTOSC=\"1\"/></PRAWA>")
                        .ok());
        const std::string counter = Column(List(" "), "ZMIANA_NR").at(0);
        ASSERT_TRUE(LogIn("wychowawca", "haslo").ok());
        Reply r = Send(Marks({{nowak, "1"}}, counter));
        if (std::string(right) == "1256")
        {
            EXPECT_FALSE(r.ok());
            EXPECT_EQ(r.desc(), "Brak uprawnień do wykonania tej operacji");
            // The marks stay as they were (read by the administrator: the
            // list is the non-promotion window's too).
            ASSERT_TRUE(LogIn("admin", "tajne").ok());
            EXPECT_EQ(Column(List(), "BRAK_PROMOCJI"), (Names{"0", "0", "0"}));
        }
        else
        {
            EXPECT_TRUE(r.ok()) << r.raw;
        }
    }
}

TEST_F(NonPromotionTest, RetentionReportCountsTheSubtreeAtThePeriodStart)
{
    // A spring period whose start lies after today sees everyone admitted.
    const int year = std::stoi(Scalar("SELECT substr(max(DATA_OD), 1, 4) FROM SZK_KLIENT_KTG"));
    auto report = [&](long long code, int depth)
    {
        return Send("<PROMOCJA TYP_AKCJI=\"RAPORT_PRZEZYWALNOSC\" ID_KATEGORIA=\"" + std::to_string(group) +
                    "\" ID_OKRES=\"" + std::to_string(code) + "\" POZIOM_ROZW=\"" + std::to_string(depth) +
                    "\"/>");
    };
    Reply r = report(200000 + year, 1);
    ASSERT_TRUE(r.ok()) << r.raw;
    std::string page = r.data().text().get();
    // 1A with its subgroup: three at the start, all still learning; 1A-a one.
    EXPECT_NE(page.find("1A</td><td>3</td><td>3</td><td>100%</td>"), std::string::npos) << page;
    EXPECT_NE(page.find("1A-a</td><td>1</td><td>1</td><td>100%</td>"), std::string::npos) << page;
    r = report(200000 + year, 0);
    ASSERT_TRUE(r.ok()) << r.raw;
    page = r.data().text().get();
    EXPECT_EQ(page.find("1A-a"), std::string::npos) << page;
    EXPECT_NE(page.find("<td>3</td><td>3</td><td>100%</td>"), std::string::npos) << page;
    EXPECT_FALSE(report(99, 1).ok());
    EXPECT_FALSE(report(300000 + year, 1).ok());
    // A year not of four digits names no school year.
    EXPECT_EQ(report(100020, 1).desc(), "Niepoprawny okres szkolny");
}

} // namespace
} // namespace szk::engine::test
