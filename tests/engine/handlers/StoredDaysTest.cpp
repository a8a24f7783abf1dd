// Days written to the records are real calendar days or empty; numbers of
// number columns are finite.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

class StoredDaysTest : public HandlerFixture
{
protected:
    // A pupil added as the pupil window adds one, with the person's and the
    // client's extra attributes; the reply.
    static Reply AddPupil(const std::string& person, const std::string& client = "")
    {
        return Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Zych\" IMIE=\"Jan\" " + person +
                    "/><KLIENT_NOWY TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\" " + client + "/></TRANSAKCJA>");
    }
    std::string Persons() { return Scalar("SELECT count(*) FROM OSOBA WHERE NAZWISKO = 'Zych'"); }
};

constexpr const char* kRefusal = "Niepoprawna data w polu „Data urodzenia”: podaj istniejący dzień w postaci "
                                 "RRRR-MM-DD lub DD-MM-RRRR (rok 1900–2999)";

TEST_F(StoredDaysTest, OnlyRealDaysAreWritten)
{
    struct Case
    {
        const char* sent;
        const char* stored; // nullptr: refused
    };
    // A person's day is kept as YYYY-MM-DD, what follows a whole day dropped.
    const Case cases[] = {
        {"2008-02-29", "2008-02-29"},
        {"29-02-2008", "2008-02-29"},
        {"", ""},
        {"2026-12-31 23:59:59", "2026-12-31"},
        {"1900-01-01", "1900-01-01"},
        {"2999-12-31", "2999-12-31"},
        {"1800-99-99", nullptr},
        {"2007-02-29", nullptr},
        {"1900-02-29", nullptr},
        {"2026-04-31", nullptr},
        {"2026-00-10", nullptr},
        {"2026-13-01", nullptr},
        {"31-11-2026", nullptr},
        {"1899-12-31", nullptr},
        {"3000-01-01", nullptr},
        {"0000-00-00", nullptr},
        {"2026-1-5", nullptr},
        {"2026/12/31", nullptr},
        {"jutro", nullptr},
        {"2026-12-3a", nullptr},
    };
    int stored = 0;
    for (const Case& c : cases)
    {
        Reply r = AddPupil(std::string("DATA_URODZENIA=\"") + c.sent + "\"");
        if (!c.stored)
        {
            EXPECT_EQ(r.desc(), kRefusal) << c.sent;
            EXPECT_EQ(Persons(), std::to_string(stored)) << c.sent;
            continue;
        }
        ASSERT_TRUE(r.ok()) << c.sent << ": " << r.raw;
        ++stored;
        EXPECT_EQ(Scalar("SELECT o.DATA_URODZENIA FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE "
                         "WHERE k.ID_KLIENT = " +
                         std::to_string(r.id())),
                  c.stored)
            << c.sent;
    }
    // A column kept as sent takes a time after the day, a real one only.
    const std::string client = std::to_string(AddPupil("").id());
    const std::string group = AddGroup("0", "1A");
    const Case moments[] = {
        {"2026-09-01 08:15", "2026-09-01 08:15"},
        {"2026-09-01T08:15:30.250", "2026-09-01T08:15:30.250"},
        {"2026-09-01 24:00", nullptr},
        {"2026-09-01 12:60", nullptr},
        {"2026-09-01 12:30:61", nullptr},
        {"2026-09-01x", nullptr},
        {"2026-09-01 ", nullptr},
    };
    for (const Case& c : moments)
    {
        Reply r = Send("<KLIENT_GRUPA_NOWY ID_KLIENT=\"" + client + "\" ID_KATEGORIA=\"" + group +
                       "\" DATA_OD=\"" + c.sent + "\"/>");
        if (!c.stored)
        {
            EXPECT_NE(r.desc().find("„Data od”"), std::string::npos) << c.sent << ": " << r.raw;
            continue;
        }
        ASSERT_TRUE(r.ok()) << c.sent << ": " << r.raw;
        EXPECT_EQ(
            Scalar("SELECT DATA_OD FROM KLIENT_GRUPA WHERE ID_KLIENT_GRUPA = " + std::to_string(r.id())),
            c.stored);
    }
    EXPECT_EQ(Scalar("SELECT count(*) FROM KLIENT_GRUPA WHERE ID_KLIENT = " + client), "2");
    EXPECT_EQ(Persons(), std::to_string(stored + 1));
}

// Every road a value takes into a write is checked, and a refusal in a later
// element of a transaction undoes the earlier ones.
TEST_F(StoredDaysTest, EveryRoadIsCheckedAndNothingIsWritten)
{
    EXPECT_NE(AddPupil("", "DATA1=\"2026-02-30\"").desc().find("„Data przyjęcia”"), std::string::npos);
    EXPECT_EQ(Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Zych\"><POLE NAZWA=\"DATA_URODZENIA\" "
                   "WARTOSC=\"2026-02-30\"/></OSOBA_NOWA></TRANSAKCJA>")
                  .ok(),
              false);
    EXPECT_NE(Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Zych\"><DOWOD_OSOB_DATA_WAZ>31-04-2030"
                   "</DOWOD_OSOB_DATA_WAZ></OSOBA_NOWA></TRANSAKCJA>")
                  .desc()
                  .find("„Data ważności dowodu osobistego”"),
              std::string::npos);
    EXPECT_EQ(Persons(), "0");

    Reply r = AddPupil("DATA_URODZENIA=\"2008-05-01\"");
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string person =
        Send("<KLIENT_DANE ID_KLIENT=\"" + std::to_string(r.id()) + "\"/>").field("ID_DANE");
    const std::string counter = Send("<OSOBA_DANE ID_OSOBA=\"" + person + "\"/>").field("ZMIANA_NR");
    r = Send("<OSOBA_EDYTUJ ID_OSOBA=\"" + person + "\" ZMIANA_NR=\"" + counter +
             "\" NAZWISKO=\"Zychowa\" DATA_URODZENIA=\"2008-05-32\"/>");
    EXPECT_FALSE(r.ok()) << r.raw;
    EXPECT_EQ(Scalar("SELECT NAZWISKO || ' ' || DATA_URODZENIA FROM OSOBA WHERE ID_OSOBA = " + person),
              "Zych 2008-05-01");
    // An empty day stays "no date".
    r = Send("<OSOBA_EDYTUJ ID_OSOBA=\"" + person + "\" ZMIANA_NR=\"" + counter + "\" DATA_URODZENIA=\"\"/>");
    EXPECT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Scalar("SELECT DATA_URODZENIA FROM OSOBA WHERE ID_OSOBA = " + person), "");
}

} // namespace
} // namespace szk::engine::test
