// Curricula: trade-school curricula and subject lists listed with the texts
// of their dictionary values and filtered, the subjects of a curriculum for an
// import block by block, and a curriculum taken over by a group's subject list.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

class CurriculaTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        for (const char* name : {"Polski", "Matematyka", "Rysunek", "Pracownia"})
            subjects_.push_back(Id("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"" + std::string(name) +
                                   "\" PRZESTRZEN=\"PRZEDMIOT\"/>"));
        technikum_ =
            Id("<PARAMETR_NOWY GRUPA=\"SZKOLA_TYP\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Technikum\"/>");
        podstawowa_ =
            Id("<PARAMETR_NOWY GRUPA=\"SZKOLA_TYP\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Podstawowa\"/>");
        informatyk_ = Id("<PARAMETR_NOWY GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Informatyk\"/>");
    }

    std::string Id(const std::string& command)
    {
        Reply r = Send(command);
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? std::to_string(r.id()) : "0";
    }

    static std::string Save(const std::string& body)
    {
        return "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\">" + body + "</PRZEDM_LISTA>";
    }

    static std::string Row(const std::string& id, int hours, int kind = -1)
    {
        return "<PRZEDMIOT ID=\"" + id + "\" LICZBA=\"" + std::to_string(hours) + "\"" +
               (kind < 0 ? std::string() : " TYP_ZAJEC=\"" + std::to_string(kind) + "\"") + "/>";
    }

    // The id of the list of a type with the description, 0 when none.
    std::string ListId(int type, const std::string& description)
    {
        Reply r =
            Send("<PLAN_NAUCZANIA TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"" + std::to_string(type) + "\"/>");
        const auto ids = Column(r, "ID_PRZEDM_LISTA"), names = Column(r, "OPIS");
        for (size_t i = 0; i < ids.size(); ++i)
            if (names[i] == description)
                return ids[i];
        return "0";
    }

    std::vector<std::string> subjects_;
    std::string technikum_, podstawowa_, informatyk_;
};

TEST_F(CurriculaTest, TradeSchoolListsShowTheirDictionaryTextsAndFilter)
{
    const std::string header = "ID_TYP_SZKOLY=\"" + technikum_ + "\" ID_PODBUDOWA=\"" + podstawowa_ +
                               "\" ID_ZAWOD=\"" + informatyk_ + "\" KWALIFIKACJE1=\"INF.02 &amp; INF.03\" ";
    ASSERT_TRUE(
        Send(Save("<PRZEDM_LISTA_NOWA TYP=\"11\" OPIS=\"Technik informatyk\" " + header + "/>")).ok());
    for (const char* klasa : {"1", "2"})
        ASSERT_TRUE(Send(Save("<PRZEDM_LISTA_NOWA TYP=\"12\" KLASA=\"" + std::string(klasa) +
                              "\" OPIS=\"Klasa " + klasa + "\" " + header + "/>"))
                        .ok());
    ASSERT_TRUE(Send(Save("<PRZEDM_LISTA_NOWA TYP=\"12\" KLASA=\"1\" OPIS=\"Bez zawodu\" ID_TYP_SZKOLY=\"0\" "
                          "ID_PODBUDOWA=\"0\" ID_ZAWOD=\"0\"/>"))
                    .ok());

    Reply curricula = Send("<PLAN_NAUCZANIA TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"11\"/>");
    ASSERT_TRUE(curricula.ok()) << curricula.raw;
    EXPECT_EQ(Column(curricula, "OPIS"), (std::vector<std::string>{"Technik informatyk"}));
    EXPECT_EQ(Column(curricula, "TYP_SZKOLY"), (std::vector<std::string>{"Technikum"}));
    EXPECT_EQ(Column(curricula, "PODBUDOWA"), (std::vector<std::string>{"Podstawowa"}));
    EXPECT_EQ(Column(curricula, "ZAWOD"), (std::vector<std::string>{"Informatyk"}));
    Reply stored = Send("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"" +
                        ListId(11, "Technik informatyk") + "\" />");
    EXPECT_EQ(stored.field("KWALIFIKACJE1"), "INF.02 & INF.03");

    // The filter: 0 matches every value; a value matches its own lists.
    const struct
    {
        std::string attributes;
        std::vector<std::string> descriptions;
    } cases[] = {
        {"KLASA=\"0\" ID_TYP_SZKOLY=\"0\" ID_PODBUDOWA=\"0\" ID_ZAWOD=\"0\"",
         {"Bez zawodu", "Klasa 1", "Klasa 2"}},
        {"KLASA=\"1\" ID_TYP_SZKOLY=\"0\" ID_PODBUDOWA=\"0\" ID_ZAWOD=\"0\"", {"Bez zawodu", "Klasa 1"}},
        {"KLASA=\"1\" ID_TYP_SZKOLY=\"" + technikum_ + "\" ID_PODBUDOWA=\"0\" ID_ZAWOD=\"" + informatyk_ +
             "\"",
         {"Klasa 1"}},
        {"KLASA=\"0\" ID_TYP_SZKOLY=\"0\" ID_PODBUDOWA=\"" + technikum_ + "\" ID_ZAWOD=\"0\"", {}},
    };
    for (const auto& c : cases)
    {
        Reply r = Send("<PLAN_NAUCZANIA TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"12\" " + c.attributes + " />");
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(Column(r, "OPIS"), c.descriptions) << c.attributes;
    }
    // Only curricula and trade-school lists are listed here.
    EXPECT_EQ(Send("<PLAN_NAUCZANIA TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"3\"/>").desc(),
              "Nieznany typ planu nauczania");
}

TEST_F(CurriculaTest, SubjectsOfACurriculumComeBlockByBlockForAnImport)
{
    const std::string &polski = subjects_[0], &matma = subjects_[1], &rysunek = subjects_[2],
                      &pracownia = subjects_[3];
    // Blocks sent 6, 1, 5: answered in the kinds' order, each block as sent.
    ASSERT_TRUE(Send(Save("<PRZEDM_LISTA_NOWA TYP=\"11\" OPIS=\"Technik\"/>" + Row(pracownia, 200, 6) +
                          Row(matma, 120, 1) + Row(polski, 90, 1) + Row(rysunek, 40, 5)))
                    .ok());
    const std::string trade = ListId(11, "Technik");
    Reply rows = Send("<PLAN_NAUCZANIA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"" + trade + "\"/>");
    ASSERT_TRUE(rows.ok()) << rows.raw;
    EXPECT_EQ(Column(rows, "ID_PRZEDMIOT"), (std::vector<std::string>{matma, polski, rysunek, pracownia}));
    EXPECT_EQ(Column(rows, "NAZWA"),
              (std::vector<std::string>{"Matematyka", "Polski", "Rysunek", "Pracownia"}));
    EXPECT_EQ(Column(rows, "TYP_ZAJEC"), (std::vector<std::string>{"1", "1", "5", "6"}));
    EXPECT_EQ(Column(rows, "LICZBA"), (std::vector<std::string>{"120", "90", "40", "200"}));

    // A cancelled chooser's 0 and a group's own list give no rows, with the columns.
    const long long group =
        Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\" ></GRUPA>").id();
    ASSERT_TRUE(Send(Save("<GRUPA ID_GRUPA=\"" + std::to_string(group) +
                          "\"/><PRZEDM_LISTA_NOWA TYP=\"3\" ID_OKRES=\"102025\"/>" + Row(polski, 1)))
                    .ok());
    const long long groupList =
        Send("<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"" + std::to_string(group) + "\" TYP=\"3\"/>").id();
    ASSERT_NE(groupList, 0);
    for (const std::string& id : {std::string("0"), std::to_string(groupList)})
    {
        Reply none = Send("<PLAN_NAUCZANIA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"" + id + "\"/>");
        ASSERT_TRUE(none.ok()) << none.raw;
        EXPECT_TRUE(Column(none, "ID_PRZEDMIOT").empty()) << id;
        EXPECT_EQ(none.data().child("PAR").attribute("COLS").as_int(), 5) << id;
    }
}

TEST_F(CurriculaTest, CurriculumSavedInOrderIsImportedIntoAGroupList)
{
    const std::string &polski = subjects_[0], &matma = subjects_[1];
    ASSERT_TRUE(Send(Save("<PRZEDM_LISTA_NOWA TYP=\"4\" OPIS=\"Liceum &quot;A&quot;\"/>" + Row(matma, 4) +
                          Row(polski, 5)))
                    .ok());
    Reply list = Send("<PRZEDM_LISTA TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"4\"/>");
    ASSERT_EQ(Column(list, "OPIS"), (std::vector<std::string>{"Liceum \"A\""}));
    const std::string plan = Column(list, "ID_PRZEDM_LISTA").front();

    // Edited: the rows sent replace the stored ones in the order sent.
    ASSERT_TRUE(Send(Save("<PRZEDM_LISTA_EDYTUJ ID_PRZEDM_LISTA=\"" + plan + "\" ZMIANA_NR=\"" +
                          Send("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"" + plan + "\"/>")
                              .field("ZMIANA_NR") +
                          "\" OPIS=\"Liceum\"/>" + Row(polski, 6) + Row(matma, 4)))
                    .ok());
    Reply stored = Send("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"" + plan +
                        "\" KOLEJNOSC=\"p.typ_zajec,p.pozycja\"/>");
    ASSERT_TRUE(stored.ok()) << stored.raw;
    EXPECT_EQ(Column(stored, "ID_PRZEDMIOT"), (std::vector<std::string>{polski, matma}));
    EXPECT_EQ(Column(stored, "LICZBA"), (std::vector<std::string>{"6", "4"}));

    // A group following the curriculum takes its subjects into its list.
    const long long group = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\" "
                                 "PARINT2=\"" +
                                 plan + "\" ></GRUPA>")
                                .id();
    ASSERT_NE(group, 0);
    ASSERT_TRUE(Send(Save("<PRZEDM_LISTA_IMPORT ID_GRUPA=\"" + std::to_string(group) +
                          "\" ID_PRZEDM_LISTA_IMPORTOWANA=\"" + plan + "\" TYP=\"3\" ID_OKRES=\"102025\"/>"))
                    .ok());
    const long long groupList =
        Send("<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"" + std::to_string(group) + "\" TYP=\"3\"/>").id();
    Reply rows = Send("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"" +
                      std::to_string(groupList) + "\"/>");
    EXPECT_EQ(Column(rows, "NAZWA"), (std::vector<std::string>{"Polski", "Matematyka"}));
    EXPECT_EQ(Column(rows, "LICZBA"), (std::vector<std::string>{"6", "4"}));

    // Deleted, it leaves the curricula offered.
    ASSERT_TRUE(Send(Save("<PRZEDM_LISTA_USUN  ID_PRZEDM_LISTA=\"" + plan + "\" />")).ok());
    EXPECT_TRUE(Column(Send("<PRZEDM_LISTA TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"4\"/>"), "OPIS").empty());
}
} // namespace
} // namespace szk::engine::test
