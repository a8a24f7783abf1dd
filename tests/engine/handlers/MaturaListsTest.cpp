// The school's matura lists (subjects kind 7, languages kind 9, owner -1):
// both saved in one write and read back in the saved order with their
// names; a failing part keeps both as they were; right 61 guards the write.
#include "HandlerFixture.h"

#include <map>

namespace szk::engine::test
{
namespace
{

using Names = std::vector<std::string>;

class MaturaListsTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        for (const char* name : {"Biologia", "Chemia", "Historia", "Angielski", "Niemiecki"})
        {
            Reply r = Send("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"" + std::string(name) +
                           "\" PRZESTRZEN=\"PRZEDMIOT\"/>");
            ASSERT_TRUE(r.ok()) << r.raw;
            ids_[name] = std::to_string(r.id());
        }
    }

    // The dialog's save: one list's part (the header with the counter the
    // dialog read, and its rows).
    std::string Part(int kind, long long list, const Names& names)
    {
        const std::string id = std::to_string(list);
        std::string out = list != 0
                              ? "<PRZEDM_LISTA_EDYTUJ ID_PRZEDM_LISTA=\"" + id + "\" ZMIANA_NR=\"" +
                                    Send("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"" + id + "\"/>")
                                        .field("ZMIANA_NR") +
                                    "\" />"
                              : "<PRZEDM_LISTA_NOWA ID_KLIENT=\"-1\" TYP=\"" + std::to_string(kind) + "\"/>";
        for (const std::string& n : names)
            out += "<PRZEDMIOT ID=\"" + (ids_.count(n) ? ids_[n] : n) + "\" />";
        return out;
    }

    static std::string Save(const std::string& parts)
    {
        return "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\">" + parts + "</PRZEDM_LISTA>";
    }

    long long ListId(int kind)
    {
        Reply r =
            Send("<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"-1\" TYP=\"" + std::to_string(kind) + "\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : -1;
    }

    Names Rows(long long list)
    {
        Reply r = Send("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"" +
                       std::to_string(list) + "\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return Column(r, "NAZWA");
    }

    std::map<std::string, std::string> ids_;
};

TEST_F(MaturaListsTest, BothListsAreSavedInOneWriteAndReadBackInTheirOrder)
{
    // No lists yet: the ids are 0 and list 0 answers its columns, no rows.
    EXPECT_EQ(ListId(7), 0);
    EXPECT_EQ(ListId(9), 0);
    EXPECT_EQ(Rows(0), Names{});

    Reply r = Send(Save(Part(7, 0, {"Historia", "Biologia"}) + Part(9, 0, {"Niemiecki", "Angielski"})));
    ASSERT_TRUE(r.ok()) << r.raw;
    const long long subjects = ListId(7), languages = ListId(9);
    ASSERT_GT(subjects, 0);
    ASSERT_GT(languages, 0);
    EXPECT_NE(subjects, languages);
    EXPECT_EQ(Rows(subjects), (Names{"Historia", "Biologia"}));
    EXPECT_EQ(Rows(languages), (Names{"Niemiecki", "Angielski"}));

    // Moved, one deleted, one added; a subject may stand on both lists.
    r = Send(Save(Part(7, subjects, {"Biologia", "Chemia", "Historia"}) +
                  Part(9, languages, {"Angielski", "Chemia"})));
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Rows(subjects), (Names{"Biologia", "Chemia", "Historia"}));
    EXPECT_EQ(Rows(languages), (Names{"Angielski", "Chemia"}));
    EXPECT_EQ(ListId(7), subjects);
    EXPECT_EQ(ListId(9), languages);

    // Emptied lists stay and answer no rows.
    ASSERT_TRUE(Send(Save(Part(7, subjects, {}) + Part(9, languages, {}))).ok());
    EXPECT_EQ(Rows(subjects), Names{});
    EXPECT_EQ(Rows(languages), Names{});
}

TEST_F(MaturaListsTest, AFailingPartKeepsBothListsAsTheyWere)
{
    ASSERT_TRUE(Send(Save(Part(7, 0, {"Historia"}) + Part(9, 0, {"Angielski"}))).ok());
    const long long subjects = ListId(7), languages = ListId(9);
    struct Case
    {
        const char* what;
        std::string parts;
    };
    const Case refused[] = {
        {"a language twice",
         Part(7, subjects, {"Biologia"}) + Part(9, languages, {"Angielski", "Angielski"})},
        {"not a subject", Part(7, subjects, {"Biologia"}) + Part(9, languages, {"999999"})},
        {"a second list of a kind", Part(7, subjects, {"Biologia"}) + Part(9, 0, {"Niemiecki"})},
    };
    for (const Case& c : refused)
    {
        EXPECT_FALSE(Send(Save(c.parts)).ok()) << c.what;
        EXPECT_EQ(Rows(subjects), (Names{"Historia"})) << c.what;
        EXPECT_EQ(Rows(languages), (Names{"Angielski"})) << c.what;
        EXPECT_EQ(ListId(9), languages) << c.what;
    }
}

TEST_F(MaturaListsTest, WritesNeedRight61UnderRightsControl)
{
    const long long op = AddOperator("sekretarz", "haslo");
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
            .ok());
    auto grant = [&](const char* right)
    {
        ASSERT_TRUE(Send("<PRAWA TYP_AKCJI=\"ZAPIS\">" + OwnListHead(op, " POZIOM_ADM=\"0\"") +
                         "<PRAWO ID=\"" + right + "\" WARTOSC=\"1\"/></PRAWA>")
                        .ok());
    };
    grant("1256");
    ASSERT_TRUE(LogIn("sekretarz", "haslo").ok());
    Reply r = Send(Save(Part(7, 0, {"Historia"}) + Part(9, 0, {"Angielski"})));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.desc(), "Brak uprawnień do wykonania tej operacji");
    EXPECT_EQ(ListId(7), 0);
    // Reading stays open: the matura grid reads the lists.
    EXPECT_EQ(Rows(0), Names{});

    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    grant("61");
    ASSERT_TRUE(LogIn("sekretarz", "haslo").ok());
    r = Send(Save(Part(7, 0, {"Historia"}) + Part(9, 0, {"Angielski"})));
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Rows(ListId(7)), (Names{"Historia"}));
}

} // namespace
} // namespace szk::engine::test
