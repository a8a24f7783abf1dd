// Control reports of the learners: those without a group, and the persons
// active in more than one learner record (by person or PESEL), for the
// school or one group's tree.
#include "HandlerFixture.h"
#include "core/HandlerSupport.h"

namespace szk::engine::test
{
namespace
{
class LearnerControlReportsTest : public HandlerFixture
{
protected:
    // A learner of a new person (or of the person given) in the group.
    std::string Learner(const char* surname, const std::string& group, const char* pesel = "",
                        const std::string& person = "0", int status = 1)
    {
        const std::string personPart = person == "0" ? std::string("<OSOBA_NOWA NAZWISKO=\"") + surname +
                                                           "\" IMIE=\"Jan\" PESEL=\"" + pesel + "\"/>"
                                                     : std::string();
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\">" + personPart + "<KLIENT_NOWY ID_KATEGORIA=\"" + group +
                       "\" TYP=\"3\" ID_DANE=\"" + person + "\" STATUS=\"" + std::to_string(status) +
                       "\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }
    std::string PersonOf(const std::string& client)
    {
        return Send("<KLIENT_DANE ID_KLIENT=\"" + client + "\"/>").field("ID_DANE");
    }
    static std::string Page(const std::string& command)
    {
        Reply r = Send(command);
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.raw;
    }
};

TEST_F(LearnerControlReportsTest, LearnersWithoutAGroup)
{
    const std::string group = AddGroup("1", "1A");
    Learner("Przypisany", group);
    Learner("Bezgrupy", "0");
    Learner("Kandydat", "0", "", "0", 11);
    Learner("Skreslony", "0", "", "0", 4);
    Learner("Adamczyk", "0");
    const std::string page = Page("<RAPORT TYP=\"NIEPRZYPISANI\"/>");
    // In the order of the names.
    EXPECT_NE(ExpectInOrder(page, {"<td>Adamczyk", "<td>Bezgrupy", "<td>Kandydat"}), std::string::npos);
    EXPECT_EQ(page.find("Przypisany"), std::string::npos);
    EXPECT_EQ(page.find("Skreslony"), std::string::npos);
}

TEST_F(LearnerControlReportsTest, PersonsActiveMoreThanOnce)
{
    const std::string school = AddGroup("1", "Liceum");
    const std::string a = AddGroup(school, "1A");
    const std::string b = AddGroup(school, "1B");
    const std::string other = AddGroup("1", "Technikum");
    const std::string twice = Learner("Dwukrotny", a);
    Learner("Dwukrotny", b, "", PersonOf(twice));
    // Two person records of one PESEL are one person.
    Learner("Pesel", a, "44051401359");
    Learner("Pesel", other, "44051401359");
    Learner("Raz", a);
    const std::string once = Learner("Nieaktywny", a);
    Learner("Nieaktywny", b, "", PersonOf(once), 4);

    const std::string all = Page("<RAPORT TYP=\"KONTROLA_WYSTAPIEN\" ID_GRUPA=\"0\"/>");
    EXPECT_NE(all.find("Dwukrotny"), std::string::npos) << all;
    EXPECT_NE(all.find("Pesel"), std::string::npos);
    EXPECT_EQ(all.find("Raz"), std::string::npos);
    EXPECT_EQ(all.find("Nieaktywny"), std::string::npos);
    // Within the school's tree the other school's record does not count.
    const std::string tree = Page("<RAPORT TYP=\"KONTROLA_WYSTAPIEN\" ID_GRUPA=\"" + school + "\"/>");
    EXPECT_NE(tree.find("Dwukrotny"), std::string::npos) << tree;
    EXPECT_EQ(tree.find("Pesel"), std::string::npos);
}

// Of the whole school: every active record of a person counted twice, in
// the order of the names, the person's records together; a teacher or an
// inactive record of the same PESEL does not count.
TEST_F(LearnerControlReportsTest, TheSchoolsRepeatedRecordsInOrder)
{
    const std::string a = AddGroup("1", "1A");
    const std::string b = AddGroup("1", "1B");
    const std::string first = Learner("Dwa", b);
    Learner("Dwa", a, "", PersonOf(first));
    Learner("Cztery", a, "02270803628");
    Learner("Cztery", b, "02270803628", "0", 4);
    Learner("Cztery", b, "02270803628");
    Learner("Adam", a, "44051401359");
    Reply t = Send("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><OSOBA_NOWA NAZWISKO=\"Adam\" IMIE=\"Jan\" "
                   "PESEL=\"44051401359\" STATUS=\"1\"/><KLIENT_NOWY/><NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/>"
                   "</TRANSAKCJA>");
    ASSERT_TRUE(t.ok()) << t.raw;
    Learner("Bez", a, "", "0", 1);
    const std::string page = Page("<RAPORT TYP=\"KONTROLA_WYSTAPIEN\" ID_GRUPA=\"0\"/>");
    const std::vector<std::string> expected = {
        "<tr><td>Cztery</td><td>Jan</td><td>02270803628</td><td>Szkoła/1A</td></tr>",
        "<tr><td>Cztery</td><td>Jan</td><td>02270803628</td><td>Szkoła/1B</td></tr>",
        "<tr><td>Dwa</td><td>Jan</td><td>&nbsp;</td><td>Szkoła/1B</td></tr>",
        "<tr><td>Dwa</td><td>Jan</td><td>&nbsp;</td><td>Szkoła/1A</td></tr>",
    };
    const std::size_t at = ExpectInOrder(page, expected);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(page.find("<td>Cztery", at), std::string::npos) << page;
    EXPECT_EQ(page.find("<td>Adam"), std::string::npos) << page;
    EXPECT_EQ(page.find("<td>Bez"), std::string::npos) << page;
}

TEST_F(LearnerControlReportsTest, EachNeedsTheRightOfItsItem)
{
    const long long first = AddOperator("ania", "haslo1");
    const long long second = AddOperator("ola", "haslo2");
    SaveOwnRights(first, {1222});
    SaveOwnRights(second, {1424});
    SwitchRightsControlOn();
    ASSERT_TRUE(LogIn("ania", "haslo1").ok());
    EXPECT_TRUE(Send("<RAPORT TYP=\"NIEPRZYPISANI\"/>").ok());
    EXPECT_EQ(Send("<RAPORT TYP=\"KONTROLA_WYSTAPIEN\" ID_GRUPA=\"0\"/>").desc(), kMsgNoRight);
    EXPECT_EQ(Send("<RAPORT TYP=\"KONTROLA_WYSTAPIEN\" ID_GRUPA=\"0\" NAGLOWEK=\"1\"/>").desc(), kMsgNoRight);
    ASSERT_TRUE(LogIn("ola", "haslo2").ok());
    EXPECT_EQ(Send("<RAPORT TYP=\"NIEPRZYPISANI\"/>").desc(), kMsgNoRight);
    EXPECT_TRUE(Send("<RAPORT TYP=\"KONTROLA_WYSTAPIEN\" ID_GRUPA=\"0\"/>").ok());
}
} // namespace
} // namespace szk::engine::test
