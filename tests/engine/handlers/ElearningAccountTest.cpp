// Accounts of the e-learning platform for learners and teachers: the names
// made of the person's name, the check of an unchanged name and the rights
// of the two items.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

class ElearningAccountTest : public HandlerFixture
{
protected:
    static Reply Account(const std::string& client, const char* action)
    {
        return Send(std::string("<TRANSAKCJA TYP=\"STUDENT_NOWE_KONTO\" AKCJA=\"") + action +
                    "\" ID_KLIENT=\"" + client + "\"/>");
    }
    static std::string AddPupil(const std::string& group, const std::string& surname, const std::string& name)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname + "\" IMIE=\"" + name +
                       "\"/><KLIENT_NOWY ID_KATEGORIA=\"" + group +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }
};

// Names in plain Latin letters, unique; the check says when the last
// account was made under the name the person has now.
TEST_F(ElearningAccountTest, NamesArePlainUniqueAndTheCheckFollowsTheName)
{
    const GroupPupil p = AddGroupWithPupil();
    const std::string twin = AddPupil(p.group, "Kowalski", "Jan");
    const std::string polish = AddPupil(p.group, "Żółć-Łęcka", "Ślęża Anna");
    const std::string nameless = AddPupil(p.group, "", "");

    EXPECT_EQ(Account(p.client, "SPRAWDZ").field("WYNIK"), "0") << "no account yet";
    Reply first = Account(p.client, "GENERUJ");
    ASSERT_TRUE(first.ok()) << first.raw;
    EXPECT_EQ(first.field("KONTO"), "jan.kowalski");
    EXPECT_EQ(Account(p.client, "SPRAWDZ").field("WYNIK"), "1");
    EXPECT_EQ(Account(p.client, "GENERUJ").field("KONTO"), "jan.kowalski2");
    EXPECT_EQ(Account(twin, "GENERUJ").field("KONTO"), "jan.kowalski3");
    EXPECT_EQ(Account(polish, "GENERUJ").field("KONTO"), "slezaanna.zolclecka");
    Reply none = Account(nameless, "GENERUJ");
    EXPECT_FALSE(none.ok()) << none.raw;

    // A changed surname: the check no longer matches.
    ASSERT_TRUE(SendEdit("<TRANSAKCJA TYP=\"UCZEN\"><TYP_EDYCJI WARTOSC=\"1\" DATA=\"\"/><OSOBA_EDYTUJ "
                         "ID_OSOBA=\"" +
                         p.person + "\" NAZWISKO=\"Nowak\" STATUS=\"1\"/></TRANSAKCJA>")
                    .ok());
    EXPECT_EQ(Account(p.client, "SPRAWDZ").field("WYNIK"), "0");
    EXPECT_EQ(Account(p.client, "GENERUJ").field("KONTO"), "jan.nowak");

    EXPECT_FALSE(Account("999", "SPRAWDZ").ok());
}

// Under rights control the pupil's item does not make a teacher's account,
// nor the teacher's a pupil's; a company is no person with an account.
TEST_F(ElearningAccountTest, EachItemsRightCoversItsOwnKindOfPerson)
{
    const GroupPupil p = AddGroupWithPupil();
    Reply teacher = Send("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><OSOBA_NOWA NAZWISKO=\"Zięba\" IMIE=\"Olga\" "
                         "STATUS=\"1\"/><KLIENT_NOWY/><NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/></TRANSAKCJA>");
    ASSERT_TRUE(teacher.ok()) << teacher.raw;
    const std::string teacherId = std::to_string(teacher.id());
    const long long anna = AddOperator("anna", "haslo1");
    SaveOwnRights(anna, {1777});
    SwitchRightsControlOn();
    ASSERT_TRUE(LogIn("anna", "haslo1").ok());
    EXPECT_TRUE(Account(p.client, "GENERUJ").ok());
    // The other item's person answers as an id of no one.
    EXPECT_FALSE(Account(teacherId, "GENERUJ").ok());
    EXPECT_EQ(Account(teacherId, "SPRAWDZ").desc(), Account("90000", "SPRAWDZ").desc());
    SaveOwnRights(anna, {1778});
    ASSERT_TRUE(LogIn("anna", "haslo1").ok());
    EXPECT_FALSE(Account(p.client, "SPRAWDZ").ok());
    Reply made = Account(teacherId, "GENERUJ");
    ASSERT_TRUE(made.ok()) << made.raw;
    EXPECT_EQ(made.field("KONTO"), "olga.zieba");
}

} // namespace
} // namespace szk::engine::test
