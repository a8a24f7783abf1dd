// Grade lists looked up: whether a register list already has a grade list of
// a type (and profession), and a pupil's grade lists of every period.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Builds a small school of a group, a class in it and one pupil, and puts lists on top of it.
// Register makes a class register, GradeList makes a grade list that names that register as its
// parent, and Unique asks whether such a list exists. The order matters, as each step needs the id
// the one before it returned.
class GradeListLookupTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        Reply g =
            Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"Liceum\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
        ASSERT_TRUE(g.ok()) << g.raw;
        // The class is placed under the group just made. Its name 1A is what the test of the
        // pupil's lists looks for in each list's path.
        Reply c = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + std::to_string(g.id()) +
                       "\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
        ASSERT_TRUE(c.ok()) << c.raw;
        group = std::to_string(c.id());
        Reply p = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Nowak\" IMIE=\"Ewa\"/><KLIENT_NOWY "
                       "ID_KATEGORIA=\"" +
                       group + "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        ASSERT_TRUE(p.ok()) << p.raw;
        pupil = std::to_string(p.id());
    }

    // Kept as text because they go straight into commands and are compared with reply columns,
    // which are text too.
    std::string group, pupil;

    static std::string Field(const Reply& r, const char* name)
    {
        pugi::xpath_node n = r.data().select_node((std::string(".//") + name).c_str());
        return n ? n.node().child_value() : "";
    }

    // A class register of group 1A for the period with the pupil; its id.
    long long Register(long long period)
    {
        Reply r = Send("<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_OKRES=\"" + std::to_string(period) +
                       "\" ID_KATEGORIA=\"" + group +
                       "\" TYP=\"1\" STATUS=\"1\" OPIS=\"1A\"/>"
                       "<KLIENT ID_KLIENT=\"" +
                       pupil +
                       "\" POZYCJA=\"1\" STATUS=\"1\" NAZWISKO=\"Nowak\" IMIE=\"Ewa\"/>"
                       "</KL_LISTA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        // Registers and grade lists share this table, so the filter on TYP 1 is needed: without it
        // a grade list made earlier could be taken for the new register.
        return std::stoll(Scalar("SELECT max(ID_KL_LISTA) FROM SZK_KL_LISTA WHERE TYP = 1"));
    }

    // A grade list of the type made from the register list, as the grade
    // sheet saves it; its id.
    long long GradeList(long long registerList, long long period, int type, long long profession = 0,
                        long long parentSubjects = 0)
    {
        // NADRZEDNA is sent twice with different meanings: in the list header it is the register,
        // in the subject list header the parent subject list. The person's row gets the list type
        // less one, so type 6 is stored with row type 5. The subject list has no subjects, which
        // the save accepts.
        const std::string p = std::to_string(period);
        Reply r = Send("<OCENA_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA TYP_AKCJI=\"ZAPIS\">\n"
                       "<KL_LISTA_NOWA TYP=\"" +
                       std::to_string(type) + "\" ID_KATEGORIA=\"" + group + "\" ID_OKRES=\"" + p +
                       "\" NADRZEDNA=\"" + std::to_string(registerList) + "\" ID_ZAWOD=\"" +
                       std::to_string(profession) + "\"/>\n<KLIENT ID_KLIENT=\"" + pupil +
                       "\" POZYCJA=\"1\" NAZWISKO=\"Nowak\" IMIE=\"Ewa\" "
                       "STATUS=\"1\"/>\n</KL_LISTA>\n<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\">\n"
                       "<PRZEDM_LISTA_NOWA TYP=\"5\" ID_OKRES=\"" +
                       p + "\" PARINT1=\"0\" NADRZEDNA=\"" + std::to_string(parentSubjects) +
                       "\" />\n</PRZEDM_LISTA>\n<OCENA_LISTA_NOWA ID_KLIENT=\"" + pupil + "\" ID_OKRES=\"" +
                       p + "\" TYP=\"" + std::to_string(type - 1) +
                       "\" STATUS=\"1\" FREKWENCJA=\"-1\" />\n"
                       "</OCENA_LISTA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    long long Unique(long long registerList, int type, long long profession)
    {
        Reply r =
            Send("<OCENA_LISTA TYP_AKCJI=\"UNIKALNOSC\" ID_KL_LISTA=\"" + std::to_string(registerList) +
                 "\" TYP=\"" + std::to_string(type) + "\" ID_ZAWOD=\"" + std::to_string(profession) + "\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        // The answer is the id of the list found, or 0 when there is none. A refused request gives
        // -1, so that it cannot pass for "none".
        return r.ok() ? r.id() : -1;
    }
};

TEST_F(GradeListLookupTest, UniquenessByTypeAndProfession)
{
    const long long reg = Register(102025);
    const long long semester = GradeList(reg, 102025, 2);
    // The certificate list is made from the same register as the semester list, so the lookups
    // below can be told apart by type and profession alone.
    const long long certificate = GradeList(reg, 102025, 5, 7);
    ASSERT_NE(semester, 0);
    ASSERT_NE(certificate, 0);

    EXPECT_EQ(Unique(reg, 2, 0), semester);
    EXPECT_EQ(Unique(reg, 6, 0), 0);
    // "Do świadectwa" is one per profession; other types ignore the profession.
    EXPECT_EQ(Unique(reg, 5, 7), certificate);
    // Profession 8 finds no list of type 5, because the stored one is for 7. The next check asks
    // with the same 8 for type 2, saved with profession 0, and must still find it.
    EXPECT_EQ(Unique(reg, 5, 8), 0);
    EXPECT_EQ(Unique(reg, 2, 8), semester);
    // Another register list has none.
    EXPECT_EQ(Unique(reg + 1000, 2, 0), 0);

    Reply gone = Send("<OCENA_LISTA TYP_AKCJI=\"ZAPIS\"><LISTA_OCEN_SKASUJ  ID_KL_LISTA=\"" +
                      std::to_string(semester) + "\" /></OCENA_LISTA>");
    ASSERT_TRUE(gone.ok()) << gone.raw;
    // A deleted list no longer blocks a new one: the lookup that gave its id before the deletion
    // now answers 0.
    EXPECT_EQ(Unique(reg, 2, 0), 0);
}

TEST_F(GradeListLookupTest, PupilGradeListsOfEveryPeriod)
{
    const long long autumn = Register(102025);
    const long long spring = Register(202025);
    GradeList(autumn, 102025, 2);
    // 77 is just a number to be carried through: the test makes no subject list with that id, and
    // expects it back as ID_PRZEDM_LISTA_NAD.
    GradeList(spring, 202025, 6, 0, 77);

    Reply r = Send("<OCENA_LISTA TYP_AKCJI=\"LISTA_DLA_UCZNIA\" ID_KLIENT=\"" + pupil + "\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    // The latest period first; the period text ends with the semester digit.
    EXPECT_EQ(Column(r, "OKRES"), (std::vector<std::string>{"2025/2026 2", "2025/2026 1"}));
    EXPECT_EQ(Column(r, "ID_OKRES"), (std::vector<std::string>{"202025", "102025"}));
    // These are the row types, one below the list types: 6 was saved for spring and 2 for autumn,
    // so 5 and 1 come back.
    EXPECT_EQ(Column(r, "TYP"), (std::vector<std::string>{"5", "1"}));
    EXPECT_EQ(Column(r, "ID_KATEGORIA"), (std::vector<std::string>{group, group}));
    EXPECT_EQ(Column(r, "ID_PRZEDM_LISTA_NAD"), (std::vector<std::string>{"77", "0"}));
    for (const std::string& path : Column(r, "SCIEZKA"))
        EXPECT_NE(path.find("1A"), std::string::npos) << path;
    // The loop above would pass with no paths at all, so the number of rows is checked separately.
    EXPECT_EQ(Column(r, "ID_OCENA_LISTA").size(), 2u);

    // Another pupil has none; the answer still has its columns.
    Reply none = Send("<OCENA_LISTA TYP_AKCJI=\"LISTA_DLA_UCZNIA\" ID_KLIENT=\"999\"/>");
    ASSERT_TRUE(none.ok()) << none.raw;
    EXPECT_TRUE(Column(none, "ID_OCENA_LISTA").empty());
    // DESC holds the column names, so a caller can set up its table even when there are no rows to
    // show.
    EXPECT_TRUE(none.data().child("DESC"));
}

} // namespace
} // namespace szk::engine::test
