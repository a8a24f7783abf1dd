// Rights lists sent by an operator who administers rights without being an
// administrator: levels, escalation, locks, profiles in use.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{
// One right as the tests write it; Rights() packs section and on into the single number sent as
// WARTOSC.
struct Mark
{
    long number;
    // The lowest bit has to be clear, because Rights() stores on there: section 512 is sent as 513
    // when on and 512 when off. An odd section would go out as on either way.
    int section;
    bool on;
};

std::string Rights(const std::vector<Mark>& marks)
{
    std::string out;
    for (const Mark& m : marks)
        out += "<PRAWO ID=\"" + std::to_string(m.number) + "\" WARTOSC=\"" +
               std::to_string(m.section | (m.on ? 1 : 0)) + "\"/>";
    return out;
}

// Wraps the list's head element and its marks in one ZAPIS command, head first. Empty marks send a
// list without rights. Delete() builds its own envelope, so its result is sent as it is and not
// passed through here.
std::string Save(const std::string& list, const std::vector<Mark>& marks)
{
    return "<PRAWA TYP_AKCJI=\"ZAPIS\">" + list + Rights(marks) + "</PRAWA>";
}

// The name is pasted in unescaped, so it has to be free of quotes, ampersands and angle brackets.
std::string NewProfile(const std::string& name, int level)
{
    return "<PRAWA_LISTA_NOWA TYP=\"2\" OPIS=\"" + name + "\" POZIOM_ADM=\"" + std::to_string(level) + "\"/>";
}

// counter: the ZMIANA_NR of the profile as read.
std::string EditProfile(const std::string& id, const std::string& name, int level, long long counter)
{
    return "<PRAWA_LISTA_EDYTUJ ID_PRAWA=\"" + id + "\" ZMIANA_NR=\"" + std::to_string(counter) +
           "\" TYP=\"2\" OPIS=\"" + name + "\" POZIOM_ADM=\"" + std::to_string(level) + "\"/>";
}

// As the rights dialog: counter is the list's read one, when it has one.
std::string OwnList(long long op, int level, const std::string& counter)
{
    // Here counter is not a number as in EditProfile() but a ready piece of text pasted right
    // after the closing quote of POZIOM_ADM. It has to be a whole attribute with its leading
    // space, or empty.
    return "<PRAWA_LISTA_NOWA  ID_OPERATOR=\"" + std::to_string(op) + "\" TYP=\"1\" POZIOM_ADM=\"" +
           std::to_string(level) + "\"" + counter + "/>";
}

std::string Delete(const std::string& id)
{
    return "<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_USUN  ID_PRAWA=\"" + id + "\" /></PRAWA>";
}

// Sent while the administrator is logged in. Until then the rights granted to other operators do
// not let them keep profiles, as the first test checks before it sends this.
const std::string kRightsControlOn =
    "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>";
// A counter, the write that right 1341 guards.
std::string Counter(const std::string& name)
{
    // Used as a probe: whether the reply is ok tells if the logged-in operator effectively holds
    // the right. Callers give a new name each time, so a refusal cannot be put down to a name used
    // before.
    return "<LICZNIK TYP_AKCJI=\"ZAPIS\"><LICZNIK_NOWY TYP=\"1\" OPIS=\"" + name +
           "\" FORMAT=\"U/%d\" WARTOSC=\"1\"/></LICZNIK>";
}
} // namespace

class RightsRulesTest : public HandlerFixture
{
protected:
    // A profile saved by the administrator; its id.
    std::string Profile(const std::string& name, int level, const std::vector<Mark>& marks)
    {
        // Works as whoever is logged in, so tests call it before they switch from the
        // administrator to another operator.
        Reply r = Send(Save(NewProfile(name, level), marks));
        // An ASSERT cannot stand in a function that returns a value, so a refused save is only
        // recorded here and the query below still runs.
        EXPECT_TRUE(r.ok()) << r.raw;
        // The highest id is taken, so if a name were saved twice the newer profile would be
        // returned.
        return Scalar("SELECT max(ID_PRAWA) FROM PRAWA WHERE OPIS = '" + name + "'");
    }
    std::vector<std::string> Listed(const std::string& command) { return Column(Send(command), "OPIS"); }
};

// Anna administers rights at level 5. The administrator prepares profiles above, at and below that
// level, then her commands run from a table in a fixed order, and the database is read at the end
// to show that refusals left nothing behind.
TEST_F(RightsRulesTest, DelegatedAdministratorStaysBelowHisLevelAndWithinHisRights)
{
    // "Kierownik" (level 5) keeps profiles, operators' rights and locks, and
    // holds the pupil's "Dane" and the counters' right.
    const std::vector<Mark> manager = {{1340, 2816, true}, {1165, 1280, true}, {1719, 2816, true},
                                       {1001, 512, true},  {1341, 2816, true}, {1002, 512, false}};
    // The last mark, 1002, is sent as off, so Anna lacks that right, as she does 1004 and 1348,
    // which are not in the list. The refusals for rights she lacks rest on these three.
    const std::string kier = Profile("Kierownik", 5, manager);
    const std::string dyr = Profile("Dyrektor", 7, {{1001, 512, true}});
    const std::string rowny = Profile("Rowny", 5, {{1001, 512, true}});
    // Level 3 puts this profile within Anna's reach, while its right 1004 is one she does not
    // hold. Both are needed for the cases that keep that right and try to take it away.
    const std::string sekr = Profile("Sekretariat", 3, {{1004, 512, true}});
    const long long anna = AddOperator("anna", "haslo1", 0, "PROFIL_PRAW=\"" + kier + "\"");
    // Ewa does nothing in the test; her assignment makes Sekretariat a profile in use, so that
    // deleting it is refused.
    AddOperator("ewa", "haslo2", 0, "PROFIL_PRAW=\"" + sekr + "\"");
    const long long jan = AddOperator("jan", "haslo3");
    ASSERT_TRUE(Send(Save(OwnList(jan, 0, OwnListCounter(jan)), {{1001, 512, true}})).ok());
    // Reads the change counter an edit must carry. If the reply has no number in that field, stoll
    // throws and the test fails there.
    const auto counter = [](const std::string& id)
    { return std::stoll(Send("<PRAWA TYP_AKCJI=\"DANE\" ID_PRAWA=\"" + id + "\"/>").field("ZMIANA_NR")); };
    // Read while the administrator is still logged in. The case that edits Dyrektor needs the
    // current counter, otherwise its refusal could come from a stale one and not from the level.
    const long long dyrCounter = counter(dyr), sekrCounter = counter(sekr);

    // Without rights control nobody but an administrator keeps rights.
    ASSERT_TRUE(LogIn("anna", "haslo1").ok());
    // The same kind of save, level 1 with right 1001, is within her level and rights, so the only
    // thing standing against it is that rights control is off.
    EXPECT_FALSE(Send(Save(NewProfile("Nowy", 1), {{1001, 512, true}})).ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    ASSERT_TRUE(Send(kRightsControlOn).ok());
    ASSERT_TRUE(LogIn("anna", "haslo1").ok());

    // She sees only the profiles below her level, her own one's rights too.
    EXPECT_EQ(Listed("<PRAWA TYP_AKCJI=\"LISTA\" TYP=\"100\" STATUS=\"1\" />"),
              std::vector<std::string>{"Sekretariat"});
    // A level named in the request does not widen the answer: with 101 she still gets just the
    // profile of level 3, not those of 5 and 7.
    EXPECT_EQ(Listed("<PRAWA TYP_AKCJI=\"LISTA\" TYP=\"100\" STATUS=\"1\" POZIOM_ADM=\"101\"/>"),
              std::vector<std::string>{"Sekretariat"});

    // The commands are all built before the first is sent, so counters are those from before the
    // loop. The rows then run in order and some lean on earlier ones: the accepted edit of
    // Sekretariat raises its counter by one, hence sekrCounter + 1 in the next row, and the second
    // lock list is refused because the first was saved. Against her level 5, a new profile of
    // level 4 passes, while 5 and -1 do not.
    struct Case
    {
        const char* what;
        std::string command;
        bool ok;
    } cases[] = {
        {"rights of a higher profile", "<PRAWA TYP_AKCJI=\"LISTA_PRAW\" ID_PRAWA=\"" + dyr + "\"/>", false},
        {"rights of a profile at her level", "<PRAWA TYP_AKCJI=\"LISTA_PRAW\" ID_PRAWA=\"" + rowny + "\"/>",
         false},
        {"rows of a list read as a table", "<PRAWO_LISTA ID_PRAWA=\"" + dyr + "\"/>", false},
        {"lists read as a table", "<PRAWA_LISTA TYP=\"2\"/>", false},
        {"rights of a lower profile", "<PRAWA TYP_AKCJI=\"LISTA_PRAW\" ID_PRAWA=\"" + sekr + "\"/>", true},
        {"her own profile's rights", "<PRAWA TYP_AKCJI=\"LISTA_PRAW\" ID_PRAWA=\"" + kier + "\" TYP=\"2\"/>",
         true},
        {"new profile below her level with a right she holds",
         Save(NewProfile("Pomoc", 4), {{1001, 512, true}}), true},
        {"new profile at her level", Save(NewProfile("Wysoki", 5), {{1001, 512, true}}), false},
        {"level out of range", Save(NewProfile("Ujemny", -1), {}), false},
        {"granting a right she lacks", Save(NewProfile("Eskalacja", 1), {{1002, 512, true}}), false},
        {"granting a right she lacks on another page", Save(NewProfile("Eskalacja", 1), {{1348, 2816, true}}),
         false},
        {"editing a higher profile", Save(EditProfile(dyr, "Dyrektor", 4, dyrCounter), {{1001, 512, true}}),
         false},
        {"keeping a right she lacks",
         Save(EditProfile(sekr, "Sekretariat", 3, sekrCounter), {{1004, 512, true}, {1001, 512, true}}),
         true},
        // Read again after the save above.
        {"taking away a right she lacks",
         Save(EditProfile(sekr, "Sekretariat", 3, sekrCounter + 1), {{1004, 512, false}}), false},
        {"an operator's own rights", Save(OwnList(jan, 2, OwnListCounter(jan)), {{1001, 512, true}}), true},
        {"her own rights", Save(OwnList(anna, 2, OwnListCounter(anna)), {{1001, 512, true}}), false},
        {"the administrator's rights", Save(OwnList(1, 0, OwnListCounter(1)), {}), false},
        {"deleting a profile in use", Delete(sekr), false},
        {"deleting a higher profile", Delete(dyr), false},
        {"a city's locks",
         Save("<PRAWA_LISTA_NOWA TYP=\"-1\" ID_OPERATOR=\"20\" OPIS=\"Opole\" POZIOM_ADM=\"1\"/>",
              {{1001, 512, true}}),
         true},
        {"a second lock list of the city",
         Save("<PRAWA_LISTA_NOWA TYP=\"-1\" ID_OPERATOR=\"20\" OPIS=\"Opole\" POZIOM_ADM=\"1\"/>", {}),
         false},
    };
    for (const Case& c : cases)
    {
        Reply r = Send(c.command);
        // EXPECT lets the remaining rows run, but a wrong answer in a row that others lean on can
        // make those fail too.
        EXPECT_EQ(r.ok(), c.ok) << c.what << ": " << r.raw;
    }
    // Level 3 is below hers, so the level does not explain the refusal seen in the loop; the
    // message shows that it is the assignment.
    EXPECT_EQ(Send(Delete(sekr)).desc(), "Profil praw jest przypisany operatorom i nie może zostać usunięty");
    const std::string pomoc = Scalar("SELECT ID_PRAWA FROM PRAWA WHERE OPIS = 'Pomoc'");
    // The counterpart of the refused deletions: Pomoc has level 4 and no operator, so it may go.
    // The list read next must then be back to Sekretariat alone.
    EXPECT_TRUE(Send(Delete(pomoc)).ok());
    EXPECT_EQ(Listed("<PRAWA TYP_AKCJI=\"LISTA\" TYP=\"100\" STATUS=\"1\" />"),
              std::vector<std::string>{"Sekretariat"});
    // The kept right stayed, the refused saves changed nothing.
    EXPECT_EQ(Column(Send("<PRAWA TYP_AKCJI=\"LISTA_PRAW\" ID_PRAWA=\"" + sekr + "\"/>"), "ID_PRAWO"),
              (std::vector<std::string>{"1001", "1004"}));
    // Eskalacja had a permitted level and failed on its rights alone, so a row here would mean
    // that the list's head was written before its marks were refused.
    EXPECT_EQ(Scalar("SELECT count(*) FROM PRAWA WHERE OPIS IN ('Wysoki', 'Eskalacja', 'Ujemny')"), "0");
    // The refused edit asked for level 4, which would have brought the profile under Anna's own
    // level.
    EXPECT_EQ(Scalar("SELECT POZIOM_ADM FROM PRAWA WHERE ID_PRAWA = " + dyr), "7");
}

// The same right number is used in three roles: as a mark of another section, as a grant, and as a
// mark in a city's lock list. Creating a counter shows which of them lets the operator through.
TEST_F(RightsRulesTest, PrintoutLockNeverGrantsAndCityLockWithholds)
{
    // The counters' number stored as a printout lock (template 1341 - 10000
    // would never collide, so the number itself is used) grants nothing.
    const std::string locksOnly = Profile("Blokady", 1, {{1341, 4352, true}});
    // The number matches Blokady's; only the section differs, 2816 against 4352. Ola's refusal and
    // Ela's success below therefore turn on the section.
    const std::string counters = Profile("Liczniki", 1, {{1341, 2816, true}});
    AddOperator("ola", "haslo1", 0, "PROFIL_PRAW=\"" + locksOnly + "\"");
    // Ela works in the Kraków branch, added by the group tree.
    const std::string city = AddGroup("1", "Kraków");
    AddOperator("ela", "haslo2", 0, "PROFIL_PRAW=\"" + counters + "\" ID_KATEGORIA=\"" + city + "\"");
    ASSERT_TRUE(Send(kRightsControlOn).ok());

    ASSERT_TRUE(LogIn("ola", "haslo1").ok());
    EXPECT_FALSE(Send(Counter("Umowy1")).ok());
    ASSERT_TRUE(LogIn("ela", "haslo2").ok());
    EXPECT_TRUE(Send(Counter("Umowy2")).ok());

    // The city's lock list withholds it; deleted, it no longer does.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // In a list of TYP -1 the ID_OPERATOR field carries the group's id, not an operator's. The
    // mark is the very one that grants the right in Liczniki; the type of the list turns it into a
    // lock.
    ASSERT_TRUE(Send(Save("<PRAWA_LISTA_NOWA TYP=\"-1\" ID_OPERATOR=\"" + city +
                              "\" OPIS=\"Kraków\" POZIOM_ADM=\"0\"/>",
                          {{1341, 2816, true}}))
                    .ok());
    // No other lock list exists in this test, so the type alone finds the row.
    const std::string lock = Scalar("SELECT ID_PRAWA FROM PRAWA WHERE TYP = -1");
    ASSERT_TRUE(LogIn("ela", "haslo2").ok());
    EXPECT_FALSE(Send(Counter("Umowy3")).ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    ASSERT_TRUE(Send(Delete(lock)).ok());
    // Checked apart from the next line, so that the empty column there comes from an accepted
    // command.
    EXPECT_TRUE(Send("<PRAWA TYP_AKCJI=\"LISTA\" TYP=\"-1\" STATUS=\"1\"/>").ok());
    EXPECT_TRUE(Column(Send("<PRAWA TYP_AKCJI=\"LISTA\" TYP=\"-1\" STATUS=\"1\"/>"), "OPIS").empty());
    ASSERT_TRUE(LogIn("ela", "haslo2").ok());
    EXPECT_TRUE(Send(Counter("Umowy4")).ok());
}

// Groups kept by one window each are written only with that window's right,
// also inside a whole set and by the id of a stored value.
TEST_F(RightsRulesTest, ParameterGroupsOfAWindowNeedItsRight)
{
    // Ola gets the single right 1503, so an accepted row below rests on that right and a refused
    // one on lacking another.
    const std::string grants = Profile("Atrybuty", 1, {{1503, 2816, true}});
    AddOperator("ola", "haslo1", 0, "PROFIL_PRAW=\"" + grants + "\"");
    ASSERT_TRUE(
        Send("<PARAMETR_NOWY GRUPA=\"BAZA_DANYCH\" NAZWA=\"FOLDER_KOPII\" WARTOSC_TEKST=\"kopie\"/>").ok());
    const std::string folder =
        Scalar("SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = 'BAZA_DANYCH' AND NAZWA = 'FOLDER_KOPII'");
    // The edits by id carry this current counter, so that their refusal is not for a stale or
    // absent one.
    const std::string folderCounter =
        Send("<PARAMETR_DANE ID_PARAMETR=\"" + folder + "\"/>").field("ZMIANA_NR");
    ASSERT_TRUE(Send(kRightsControlOn).ok());
    ASSERT_TRUE(LogIn("ola", "haslo1").ok());
    // One accepted row shows that Ola can write parameters at all. The refused ones name the
    // guarded group in different ways: as an attribute, through the id of a stored row, inside a
    // set, as a child element and as a POLE field.
    const struct
    {
        const char* what;
        std::string command;
        bool ok;
    } cases[] = {
        {"an attribute of her window",
         "<PARAMETR_NOWY GRUPA=\"ATRYBUT_GR\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"Profil\" "
         "WARTOSC_INT=\"1\"/>",
         true},
        {"a database setting", "<PARAMETR_NOWY GRUPA=\"BAZA_DANYCH\" NAZWA=\"X\" WARTOSC_TEKST=\"y\"/>",
         false},
        {"a database setting by its id",
         "<PARAMETR_EDYTUJ ID_PARAMETR=\"" + folder + "\" ZMIANA_NR=\"" + folderCounter +
             "\" WARTOSC_TEKST=\"/tmp\"/>",
         false},
        {"a database setting in a set",
         "<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"FOLDER_KOPII\" "
         "WARTOSC_TEKST=\"/tmp\"/></PARAMETRY_ZAPISZ>",
         false},
        {"an e-register setting", "<PARAMETR_NOWY GRUPA=\"INT_E_DZN\" NAZWA=\"Adres\" WARTOSC_TEKST=\"x\"/>",
         false},
        // The group sent as a field or an element rather than the attribute.
        {"a database setting by an element",
         "<PARAMETR_NOWY NAZWA=\"FOLDER_KOPII\" "
         "WARTOSC_TEKST=\"/tmp\"><GRUPA>BAZA_DANYCH</GRUPA></PARAMETR_NOWY>",
         false},
        {"the booking date by a field",
         "<PARAMETR_NOWY NAZWA=\"Data_ksiegowania\" WARTOSC_TEKST=\"2020-01-01\"><POLE NAZWA=\"GRUPA\" "
         "WARTOSC=\"GLOBAL\"/></PARAMETR_NOWY>",
         false},
        {"a PESEL black list entry by an element",
         "<PARAMETR_NOWY NAZWA=\"02070803628\" OPIS=\"x\"><GRUPA>CZARNA_LST</GRUPA></PARAMETR_NOWY>", false},
        {"a database setting moved into her group",
         "<PARAMETR_EDYTUJ ID_PARAMETR=\"" + folder + "\" ZMIANA_NR=\"" + folderCounter +
             "\"><GRUPA>ATRYBUT_GR</GRUPA></PARAMETR_EDYTUJ>",
         false},
        {"a database setting in a set by an element",
         "<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ NAZWA=\"FOLDER_KOPII\" "
         "WARTOSC_TEKST=\"/tmp\"><GRUPA>BAZA_DANYCH</GRUPA>"
         "</PARAMETR_ZAPISZ></PARAMETRY_ZAPISZ>",
         false},
    };
    for (const auto& c : cases)
    {
        Reply r = Send(c.command);
        EXPECT_EQ(r.ok(), c.ok) << c.what << ": " << r.raw;
    }
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    EXPECT_EQ(Scalar("SELECT WARTOSC_TEKST FROM PARAMETR WHERE ID_PARAMETR = " + folder), "kopie");
    // One of the two is the FOLDER_KOPII row made at the start. A refused command that had added a
    // row would raise the count, and one that had moved the setting into ATRYBUT_GR would lower
    // it.
    EXPECT_EQ(
        Scalar("SELECT count(*) FROM PARAMETR WHERE GRUPA IN ('BAZA_DANYCH', 'GLOBAL', 'CZARNA_LST') AND "
               "NAZWA IN ('FOLDER_KOPII', 'Data_ksiegowania', '02070803628')"),
        "2");
}
} // namespace szk::engine::test
