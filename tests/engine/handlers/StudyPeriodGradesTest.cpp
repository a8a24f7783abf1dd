// OCENY: a pupil's grades of one school period (or of all), read from the
// grade lists saved for the group.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// SetUp makes one subject and one group with two pupils; SaveList then writes a grade list for the
// first pupil alone, and Grades reads it back through OCENY. The second pupil stays without
// grades, which gives the tests their empty answer.
class StudyPeriodGradesTest : public HandlerFixture
{
protected:
    long long maths = 0, group = 0;
    std::string pupil, other;

    void SetUp() override
    {
        HandlerFixture::SetUp();
        Reply s = Send("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"Matematyka\" PRZESTRZEN=\"PRZEDMIOT\"/>");
        ASSERT_TRUE(s.ok()) << s.raw;
        maths = s.id();
        Reply g = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
        ASSERT_TRUE(g.ok()) << g.raw;
        group = g.id();
        pupil = Pupil("Kowal");
        other = Pupil("Nowak");
    }

    // Returns "0" after a failure instead of stopping, because the fatal checks of GoogleTest
    // cannot be used in a function that returns a value.
    std::string Pupil(const std::string& surname)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                       "\" IMIE=\"Jan\"/><KLIENT_NOWY ID_KATEGORIA=\"" + std::to_string(group) +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? std::to_string(r.id()) : "0";
    }

    // A semester grade list of the period with the pupil's grade in maths
    // and his attendance figure in it.
    void SaveList(const std::string& period, const std::string& description, const std::string& grade)
    {
        // The subject's key is sent twice: as it is for the grade, and raised by 100000 for the
        // attendance figure, so that both can stand in one list for one subject.
        const std::string m = std::to_string(maths);
        Reply r = Send(
            "<OCENA_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA TYP=\"2\" "
            "ID_KATEGORIA=\"" +
            std::to_string(group) + "\" ID_OKRES=\"" + period + "\" NADRZEDNA=\"0\" ID_ZAWOD=\"0\" OPIS=\"" +
            description + "\"/><KLIENT ID_KLIENT=\"" + pupil +
            "\" POZYCJA=\"1\" NAZWISKO=\"Kowal\" IMIE=\"Jan\" STATUS=\"1\"/></KL_LISTA>"
            "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_NOWA TYP=\"5\" ID_OKRES=\"" +
            period + "\" PARINT1=\"1\" NADRZEDNA=\"0\" /><PRZEDMIOT ID_PRZEDMIOT=\"" + m +
            "\" TYP_ZAJEC=\"1\" TYP_OCENY=\"1\" FREKWENCJA=\"1\"/></PRZEDM_LISTA>"
            "<OCENA_LISTA_NOWA ID_KLIENT=\"" +
            pupil + "\" ID_OKRES=\"" + period + "\" TYP=\"1\" STATUS=\"1\" FREKWENCJA=\"-1\" />" +
            "<OCENA ID_PRZEDMIOT=\"" + m + "\" PRZEDM_TYP=\"1\" OCENA=\"" + grade +
            "\" TYP_OCENY=\"1\" OCENA_OPIS=\"\"/><OCENA ID_PRZEDMIOT=\"" + std::to_string(maths + 100000) +
            "\" PRZEDM_TYP=\"1\" OCENA=\"9550\" TYP_OCENY=\"5\" OCENA_OPIS=\"\"/></OCENA_LISTA>");
        ASSERT_TRUE(r.ok()) << r.raw;
    }

    static Reply Grades(const std::string& client, const std::string& period)
    {
        // Period "0" asks for all periods; any other value limits the answer to that one.
        return Send("<OCENY TYP_AKCJI=\"LISTA\" ID_KLIENT=\"" + client + "\" OKRES=\"" + period + "\" />");
    }
};

using Texts = std::vector<std::string>;

TEST_F(StudyPeriodGradesTest, GradesOfThePupilInOnePeriodOrInAll)
{
    SaveList("102025", "Semestr 1", "4");
    SaveList("202025", "Semestr 2", "101");

    Reply autumn = Grades(pupil, "102025");
    ASSERT_TRUE(autumn.ok()) << autumn.raw;
    EXPECT_EQ(Column(autumn, "OCENA"), (Texts{"4", "9550"}));
    // The second row was saved under the key raised by 100000 and still gets the subject's name,
    // so the reader has to bring that key back to the subject.
    EXPECT_EQ(Column(autumn, "NAZWA"), (Texts{"Matematyka", "Matematyka"}));
    EXPECT_EQ(Column(autumn, "TYP_OCENY"), (Texts{"1", "5"}));
    EXPECT_EQ(Column(autumn, "OPIS"), (Texts{"Semestr 1", "Semestr 1"}));

    Reply all = Grades(pupil, "0");
    // Two rows for each saved list, the grade before the attendance figure, and the earlier period
    // first.
    EXPECT_EQ(Column(all, "ID_OKRES"), (Texts{"102025", "102025", "202025", "202025"}));
    EXPECT_EQ(Column(all, "OCENA"), (Texts{"4", "9550", "101", "9550"}));

    // Another pupil and another period have none, the columns stay.
    Reply none = Grades(other, "102025");
    ASSERT_TRUE(none.ok());
    // A pupil without grades gets a successful reply with no rows; the description of the columns
    // must still be there for a table to be built from it.
    EXPECT_TRUE(Column(none, "OCENA").empty());
    EXPECT_FALSE(none.data().child("DESC").first_child().empty());
    EXPECT_TRUE(Column(Grades(pupil, "102024"), "OCENA").empty());
}

} // namespace
} // namespace szk::engine::test
