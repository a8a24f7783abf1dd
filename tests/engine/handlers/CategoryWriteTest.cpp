// Writes of the category trees: adding and editing through the group family,
// moving a subtree (and the refused moves), deleting (and its refusals).
#include "HandlerFixture.h"

#include <functional>
#include <map>

namespace szk::engine::test
{
namespace
{

// Sends commands that add, edit, move and delete tree elements, then checks both the message of
// the reply and the rows left in KATEGORIA. The fixture builds a small accommodation tree and one
// school group, and the tests read an element's place back as one string. Moves and deletes of
// accommodation elements must carry the change counter last read for the element, so a test reads
// it before the write and again after a successful one. Refusals are followed by a look at the
// stored data, because a refused write must leave it as it was.
constexpr const char* kElementGone =
    "Element nie istnieje - mógł zostać usunięty na innym stanowisku. Odczytaj dane ponownie";

class CategoryWriteTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // Internat(3) > Budynek A > Piętro 1 > Pokój 101
        //             > Budynek B
        // and the school's Szkoła(1) > Kraków, as the trees add them.
        a_ = Added(Add(3, "Budynek A"));
        floor_ = Added(Add(a_, "Piętro 1"));
        room_ = Added(Add(floor_, "Pokój 101"));
        b_ = Added(Add(3, "Budynek B"));
        krakow_ = Added(Add(1, "Kraków", "GRUPA"));
    }

    static long long Added(const std::string& command)
    {
        Reply r = Send(command);
        // The failure is recorded without stopping, because a function returning a value cannot
        // use a gtest ASSERT.
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.id();
    }
    static std::string Id(long long id) { return std::to_string(id); }

    long long a_ = 0, floor_ = 0, room_ = 0, b_ = 0, krakow_ = 0;

    // WYZEJ|GALAZ|POZIOM|PRZESTRZEN of one element.
    std::string Place(long long id)
    {
        // Joining the four columns lets one comparison cover the whole position. A top element has
        // depth 1, so Piętro 1 reads as the id of Budynek A, then |3|3|ZAKWATER: branch 3, depth
        // 3.
        return Scalar("SELECT WYZEJ || '|' || GALAZ || '|' || POZIOM || '|' || PRZESTRZEN FROM KATEGORIA "
                      "WHERE ID_KATEGORIA = " +
                      std::to_string(id));
    }

    // The element's key with the change counter the structure's tree read
    // with it, as the tree's move and delete name them.
    static std::string Named(long long id)
    {
        // The tree is read anew on each call, so the counter is the current one at that moment.
        // Only ZAKWATER is listed; an id from another structure, or one already deleted, gets an
        // empty ZMIANA_NR.
        Reply tree = Send("<KATEGORIA_LISTA_SKR WYZEJ=\"-1\" STATUS=\"0\" PRZESTRZEN=\"ZAKWATER\" "
                          "KOLEJNOSC=\"GALAZ,POZIOM,NAZWA\"/>");
        const std::vector<std::string> ids = Column(tree, "ID_KATEGORIA");
        const std::vector<std::string> counters = Column(tree, "ZMIANA_NR");
        std::string counter;
        for (std::size_t i = 0; i < ids.size() && i < counters.size(); ++i)
            if (ids[i] == std::to_string(id))
                counter = counters[i];
        return "ID_KATEGORIA=\"" + std::to_string(id) + "\" ZMIANA_NR=\"" + counter + "\"";
    }

    static std::string Add(long long parent, const std::string& name, const std::string& space = "ZAKWATER")
    {
        // The name goes into the XML unescaped, so a caller writes &amp; for an ampersand. The
        // fixed values for OPIS, TYP, ILOSC and STATUS1 are the ones the add test looks for in the
        // row.
        return "<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + std::to_string(parent) + "\" NAZWA=\"" + name +
               "\" PRZESTRZEN=\"" + space +
               "\"  OPIS=\"opis\" TYP=\"7\" ILOSC=\"12\" STATUS1=\"0\" ></GRUPA>";
    }
};

TEST_F(CategoryWriteTest, AddPlacesTheElementUnderItsParent)
{
    Reply r = Send(Add(room_, "Łóżko &amp; szafa"));
    ASSERT_TRUE(r.ok()) << r.raw;
    const long long id = r.id();
    // The parent room has depth 4, so the new element gets 5 and takes over branch 3 from its
    // parent.
    EXPECT_EQ(Place(id), Id(room_) + "|3|5|ZAKWATER");
    EXPECT_EQ(Scalar("SELECT NAZWA || '|' || OPIS || '|' || TYP || '|' || ILOSC || '|' || STATUS1 FROM "
                     "KATEGORIA WHERE ID_KATEGORIA = " +
                     std::to_string(id)),
              "Łóżko & szafa|opis|7|12|0");
    // The deepest element comes last in the tree the client loads.
    Reply tree =
        Send("<KATEGORIA_LISTA_SKR WYZEJ=\"-1\" PRZESTRZEN=\"ZAKWATER\" KOLEJNOSC=\"GALAZ,POZIOM,NAZWA\"/>");
    // This has to be read before Dom studencki is added below: that one opens a branch of its own,
    // and branch is the first sort key.
    EXPECT_EQ(Column(tree, "NAZWA").back(), "Łóżko & szafa");

    // A top element is its own branch; the group tree is served the same way.
    Reply top = Send(Add(0, "Dom studencki"));
    ASSERT_TRUE(top.ok()) << top.raw;
    // With parent 0 there is no branch to inherit, so the element's own new id is stored as its
    // GALAZ.
    EXPECT_EQ(Place(top.id()), "0|" + std::to_string(top.id()) + "|1|ZAKWATER");
    Reply group = Send(Add(krakow_, "1A", "GRUPA"));
    ASSERT_TRUE(group.ok()) << group.raw;
    EXPECT_EQ(Place(group.id()), Id(krakow_) + "|1|3|GRUPA");
}

TEST_F(CategoryWriteTest, AddIsRefusedUnderAMissingParentOrAnotherSpace)
{
    // The count taken here is compared at the end, to show that none of the refused adds left a
    // row behind.
    const std::string before = Scalar("SELECT count(*) FROM KATEGORIA");
    // The unknown structure is tried with parent 0, so the refusal cannot come from a parent that
    // is missing or belongs elsewhere.
    struct Case
    {
        std::string command, desc;
    } cases[] = {
        {Add(999, "X"), "Element nadrzędny nie istnieje"},
        {Add(a_, "X", "GRUPA"), "Element nadrzędny należy do innej struktury"},
        {Add(0, "X", "OBCA"), "Nieznana struktura elementu"},
    };
    for (const Case& c : cases)
    {
        Reply r = SendEdit(c.command);
        EXPECT_FALSE(r.ok()) << c.command;
        EXPECT_EQ(r.desc(), c.desc) << c.command;
    }
    EXPECT_EQ(Scalar("SELECT count(*) FROM KATEGORIA"), before);
}

TEST_F(CategoryWriteTest, EditChangesTheDataAndKeepsThePlace)
{
    // WYZEJ names the parent the element already has, so this edit changes data only and the place
    // must stay the same.
    Reply r = SendEdit("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"" + Id(floor_) + "\" WYZEJ=\"" + Id(a_) +
                       "\" NAZWA=\"Parter\" "
                       "PRZESTRZEN=\"ZAKWATER\" OPIS=\"\" TYP=\"0\" ILOSC=\"30\"  STATUS1=\"1\"></GRUPA>");
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Scalar("SELECT NAZWA || '|' || ILOSC || '|' || STATUS1 FROM KATEGORIA WHERE ID_KATEGORIA = " +
                     Id(floor_)),
              "Parter|30|1");
    EXPECT_EQ(Place(floor_), Id(a_) + "|3|3|ZAKWATER");

    Reply missing = SendEdit("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"999\" NAZWA=\"X\"></GRUPA>");
    EXPECT_FALSE(missing.ok());
    // An edit may not carry an element over to another structure. The place read afterwards
    // includes PRZESTRZEN, so it would show such a change.
    Reply space = SendEdit("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"" + Id(floor_) +
                           "\" PRZESTRZEN=\"GRUPA\"></GRUPA>");
    EXPECT_FALSE(space.ok());
    EXPECT_EQ(Place(floor_), Id(a_) + "|3|3|ZAKWATER");
}

TEST_F(CategoryWriteTest, MoveRecomputesTheWholeSubtree)
{
    ASSERT_TRUE(Send("<KATEGORIA_PRZENIES " + Named(floor_) + " WYZEJ=\"" + Id(b_) + "\"/>").ok());
    // Both buildings have depth 2 in branch 3, so only the parent changes here. The next move is
    // the one that shifts branch and depth.
    EXPECT_EQ(Place(floor_), Id(b_) + "|3|3|ZAKWATER");
    EXPECT_EQ(Place(room_), Id(floor_) + "|3|4|ZAKWATER");

    // To the top level: the element becomes its subtree's branch.
    ASSERT_TRUE(Send("<GRUPA TYP_AKCJI=\"PRZENIES\" " + Named(floor_) + " WYZEJ=\"0\"/>").ok());
    EXPECT_EQ(Place(floor_), "0|" + Id(floor_) + "|1|ZAKWATER");
    // The floor goes from depth 3 to 1 and the room under it from 4 to 2. The room keeps its
    // parent but has to take the floor's id as its new branch.
    EXPECT_EQ(Place(room_), Id(floor_) + "|" + Id(floor_) + "|2|ZAKWATER");

    // An edit that names another parent moves as well.
    ASSERT_TRUE(SendEdit("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"" + Id(floor_) + "\" WYZEJ=\"" + Id(a_) +
                         "\" NAZWA=\"Piętro 1\"/>")
                    .ok());
    // Looking at the room instead of the moved floor shows that a move made through an edit
    // recomputes the children as well: back to branch 3 and depth 4.
    EXPECT_EQ(Place(room_), Id(floor_) + "|3|4|ZAKWATER");
}

TEST_F(CategoryWriteTest, MoveIntoItsOwnSubtreeOrElsewhereIsRefused)
{
    // The counters are read while this table is built, before any command is sent. They stay valid
    // through the loop because a refused command changes nothing. The room lies two levels below
    // Budynek A, so the check has to follow the parents further than one step.
    struct Case
    {
        std::string command, desc;
    } cases[] = {
        {"<KATEGORIA_PRZENIES " + Named(a_) + " WYZEJ=\"" + Id(a_) + "\"/>",
         "Nie można przenieść elementu do niego samego ani do jego elementu podrzędnego"},
        {"<KATEGORIA_PRZENIES " + Named(a_) + " WYZEJ=\"" + Id(room_) + "\"/>",
         "Nie można przenieść elementu do niego samego ani do jego elementu podrzędnego"},
        {"<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"" + Id(a_) + "\" WYZEJ=\"" + Id(floor_) +
             "\" NAZWA=\"Inna\"/>",
         "Nie można przenieść elementu do niego samego ani do jego elementu podrzędnego"},
        {"<KATEGORIA_PRZENIES " + Named(floor_) + " WYZEJ=\"" + Id(krakow_) + "\"/>",
         "Element nadrzędny należy do innej struktury"},
        {"<KATEGORIA_PRZENIES " + Named(floor_) + " WYZEJ=\"999\"/>", "Element nadrzędny nie istnieje"},
        {"<KATEGORIA_PRZENIES ID_KATEGORIA=\"999\" WYZEJ=\"" + Id(a_) + "\"/>", kElementGone},
    };
    for (const Case& c : cases)
    {
        Reply r = SendEdit(c.command);
        EXPECT_FALSE(r.ok()) << c.command;
        EXPECT_EQ(r.desc(), c.desc) << c.command;
    }
    EXPECT_EQ(Place(a_), "3|3|2|ZAKWATER");
    EXPECT_EQ(Place(floor_), Id(a_) + "|3|3|ZAKWATER");
    // The refused edit also carried a new name. It must be refused as a whole, with neither the
    // name nor the parent saved.
    EXPECT_EQ(Scalar("SELECT NAZWA FROM KATEGORIA WHERE ID_KATEGORIA = " + Id(a_)), "Budynek A");
}

TEST_F(CategoryWriteTest, DeleteRefusesSubElementsAndPlacedPeople)
{
    // A resident of Budynek B, deleted, is still placed there; a template
    // is offered for Pokój 101. Saved by their windows.
    const std::string resident =
        AddPerson("MIESZKANIEC", "Zięba", "Olga", "STATUS=\"1\" ID_KATEGORIA=\"" + Id(b_) + "\"").client;
    // Status 2 marks the resident as deleted but keeps the record and its place in the building,
    // which is what must still block the delete below.
    Reply deleted = Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"" + resident +
                         "\" STATUS=\"2\" DATA2=\"2024-09-05\" STAT_OPIS=\"0\"/>");
    ASSERT_TRUE(deleted.ok()) << deleted.raw;
    Reply offered =
        Send("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.uczen\" OPIS=\"Karta\" "
             "FORMAT=\"1\"/><TEKST><![CDATA[x]]></TEKST><KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_NOWA "
             "TYP=\"2\"/><KATEGORIA ID=\"" +
             Id(room_) + "\"/></KTG_LISTA></WZORZEC>");
    ASSERT_TRUE(offered.ok()) << offered.raw;
    // Making sure the list entry exists gives meaning to the later check that it is gone.
    ASSERT_EQ(Scalar("SELECT count(*) FROM KTG_LISTA_POZ WHERE ID_KATEGORIA = " + Id(room_)), "1");
    Reply parent = Send("<KATEGORIA_USUN " + Named(floor_) + "/>");
    EXPECT_FALSE(parent.ok());
    EXPECT_EQ(parent.desc(), "Istnieją elementy podrzędne - usunięcie niemożliwe");
    Reply people = Send("<KATEGORIA_USUN " + Named(b_) + "/>");
    EXPECT_FALSE(people.ok());
    EXPECT_EQ(people.desc(), "Do elementu są przypisane osoby - usunięcie niemożliwe");
    EXPECT_FALSE(Send("<KATEGORIA_USUN ID_KATEGORIA=\"999\"/>").ok());
    // Both refused elements must still be there, so the count over the two ids is 2.
    EXPECT_EQ(
        Scalar("SELECT count(*) FROM KATEGORIA WHERE ID_KATEGORIA IN (" + Id(floor_) + ", " + Id(b_) + ")"),
        "2");

    // An entry in an owner's list does not block a delete the way a placed person does; it is
    // removed together with the element.
    ASSERT_TRUE(Send("<KATEGORIA_USUN " + Named(room_) + "/>").ok());
    EXPECT_EQ(Scalar("SELECT count(*) FROM KATEGORIA WHERE ID_KATEGORIA = " + Id(room_)), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM KTG_LISTA_POZ WHERE ID_KATEGORIA = " + Id(room_)), "0");
    // The floor was refused while it held the room and is now free of sub-elements, so the same
    // delete goes through, this time by the group family's command.
    ASSERT_TRUE(Send("<GRUPA TYP_AKCJI=\"USUN\" " + Named(floor_) + "/>").ok());
    EXPECT_EQ(Scalar("SELECT count(*) FROM KATEGORIA WHERE ID_KATEGORIA = " + Id(floor_)), "0");
}

// Two workstations read the accommodation tree at the same counters; the
// other changes, moves or deletes an element first: this one's move or
// delete of it is refused and the other's change kept; read again, it goes
// through. Without the counter both are refused.
TEST_F(CategoryWriteTest, StaleMoveOrDeleteOfAnElementIsRefusedAndTheOtherKept)
{
    Reply added = Send(Add(3, "Budynek C"));
    ASSERT_TRUE(added.ok()) << added.raw;
    const long long c = added.id();
    const std::string name = "SELECT NAZWA FROM KATEGORIA WHERE ID_KATEGORIA = ";
    // One row per conflict. The command is a function of the element's attributes, so the same
    // write can be sent without a counter, with an old one and with a fresh one.
    struct Case
    {
        const char* what;
        long long id;
        std::string other; // the other workstation's write, the counter read by it then
        std::function<std::string(const std::string& named)> mine;
        // kept is a query that gives keptValue once the other workstation has written, and
        // something else after this one's write goes through.
        std::string kept, keptValue, desc;
        bool again; // read again, this workstation's write goes through
    } cases[] = {
        {"a move of an element renamed meanwhile", room_,
         "<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"" + Id(room_) + "\" NAZWA=\"Pokój 102\"></GRUPA>",
         [this](const std::string& named)
         { return "<KATEGORIA_PRZENIES " + named + " WYZEJ=\"" + Id(a_) + "\"/>"; },
         "SELECT WYZEJ || '|' || NAZWA FROM KATEGORIA WHERE ID_KATEGORIA = " + Id(room_),
         Id(floor_) + "|Pokój 102", kMsgChangedByAnother, true},
        {"a delete of an element moved meanwhile", b_,
         "<KATEGORIA_PRZENIES " + Named(b_) + " WYZEJ=\"" + Id(a_) + "\"/>",
         [](const std::string& named) { return "<KATEGORIA_USUN " + named + "/>"; },
         name + Id(b_) + " AND WYZEJ = " + Id(a_), "Budynek B", kMsgChangedByAnother, true},
        {"a delete of an element deleted meanwhile", c, "<KATEGORIA_USUN " + Named(c) + "/>",
         [](const std::string& named) { return "<GRUPA TYP_AKCJI=\"USUN\" " + named + "/>"; },
         "SELECT count(*) FROM KATEGORIA WHERE ID_KATEGORIA = " + std::to_string(c), "0", kElementGone,
         false},
    };
    // Counters read before the other workstation writes are stored here by case index, to be sent
    // later when they are out of date.
    std::vector<std::string> read;
    for (const Case& k : cases)
    {
        read.push_back(Named(k.id));
        // Sent with the key alone, the write is refused before anything changes, so the counters
        // already placed in the table remain usable.
        Reply r = Send(k.mine("ID_KATEGORIA=\"" + std::to_string(k.id) + "\""));
        EXPECT_EQ(r.desc(), kMsgNoChangeCounter) << k.what;
    }
    // The other writes run between the reading of the counters and their use. A fatal failure
    // inside the helper would not stop this test without the wrapper.
    ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation(
        [&]
        {
            // After the first refused write the rest are not sent, and the helper is given false.
            bool ok = true;
            for (const Case& k : cases)
                ok = ok && SendEdit(k.other).ok();
            return ok;
        }));
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& k = cases[i];
        Reply r = Send(k.mine(read[i]));
        EXPECT_FALSE(r.ok()) << k.what;
        EXPECT_EQ(r.desc(), k.desc) << k.what;
        EXPECT_EQ(Scalar(k.kept), k.keptValue) << k.what;
        // For the room, kept gives the parent's id with "Pokój 102" before the repeated move and
        // another parent after it; for Budynek B the row is gone. The element already deleted has
        // no counter to read again, so it is not retried.
        if (k.again)
        {
            EXPECT_TRUE(Send(k.mine(Named(k.id))).ok()) << k.what;
            EXPECT_NE(Scalar(k.kept), k.keptValue) << k.what;
        }
    }
}

TEST_F(CategoryWriteTest, WritesFollowTheWriteSwitchAndRights)
{
    ASSERT_TRUE(Send("<BAZA_BLOKUJ_ZAPIS/>").ok());
    // The delete and the move carry no change counter, yet the answer is about the blocked
    // database, so the write switch is checked before the counter.
    for (const std::string& command :
         {Add(a_, "X"), std::string("<KATEGORIA_USUN ID_KATEGORIA=\"" + Id(room_) + "\"/>"),
          std::string("<KATEGORIA_PRZENIES ID_KATEGORIA=\"" + Id(room_) + "\" WYZEJ=\"" + Id(b_) + "\"/>")})
    {
        Reply r = Send(command);
        EXPECT_EQ(r.desc(), "Zapis do bazy danych nie jest możliwy") << command;
    }
    // Writing has to be possible again before the operator and the rule can be saved.
    ASSERT_TRUE(Send("<BAZA_ODBLOKUJ_ZAPIS/>").ok());

    const long long op = AddOperator("jnowak", "haslo1");
    AddCommandRule("KATEGORIA_USUN", 1876);
    SwitchRightsControlOn();
    // The operator logs in with an empty set of rights, so the right 1876 that the rule asks for
    // is missing.
    LogInWithOwnRights(op, "jnowak", "haslo1", {});
    // The counter sent is current and the room has no sub-elements, which leaves the missing right
    // as the reason for the refusal.
    Reply refused = Send("<KATEGORIA_USUN " + Named(room_) + "/>");
    EXPECT_EQ(refused.desc(), "Brak uprawnień do wykonania tej operacji");
    EXPECT_EQ(Scalar("SELECT count(*) FROM KATEGORIA WHERE ID_KATEGORIA = " + Id(room_)), "1");
}

// Each tree is written by the rights of its own windows: the accommodation
// items change no school group, the group items no accommodation element or
// subject, the subject lists no accommodation element, the accommodation
// structure no subject.
TEST_F(CategoryWriteTest, EachTreeIsWrittenByTheRightsOfItsOwnWindows)
{
    const long long subject = Added(Add(2, "Fizyka", "PRZEDMIOT"));
    // Named reads the accommodation tree only, so the school group's counter is taken from its own
    // record. The leading space lets the text be appended after another attribute.
    const std::string groupCounter =
        " ZMIANA_NR=\"" + Send("<KATEGORIA_DANE ID_KATEGORIA=\"" + Id(krakow_) + "\"/>").field("ZMIANA_NR") +
        "\"";
    // The new name is Obca, the same one the refused adds use, so one count of that name later
    // shows whether any of them got through.
    const auto edit = [](long long id, const std::string& named, const char* space)
    {
        return "<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"" + Id(id) + "\" NAZWA=\"Obca\" PRZESTRZEN=\"" +
               space + "\"" + named + "></GRUPA>";
    };
    // Cuts the key off and keeps the counter with its leading space, because the edit command
    // writes ID_KATEGORIA itself.
    const std::string roomCounter = Named(room_).substr(Named(room_).find(" ZMIANA_NR"));
    // Refused cases come before the allowed ones, since the check after a refusal expects no
    // element named Obca and the room still on its floor, and an allowed edit renames the room. It
    // also keeps the counters read here valid. The subject is deleted without a counter, which
    // accommodation elements do not allow.
    const struct
    {
        long right;
        std::string command;
        bool ok;
    } cases[] = {
        {1811, edit(krakow_, groupCounter, "GRUPA"), false},
        {14, edit(room_, roomCounter, "ZAKWATER"), false},
        {14, Add(a_, "Obca"), false},
        {14, Add(2, "Obca", "PRZEDMIOT"), false},
        {111, "<KATEGORIA_USUN ID_KATEGORIA=\"" + Id(subject) + "\"/>", false},
        {15, "<KATEGORIA_PRZENIES " + Named(room_) + " WYZEJ=\"" + Id(b_) + "\"/>", false},
        {15, "<KATEGORIA_USUN " + Named(room_) + "/>", false},
        {111, "<KATEGORIA_PRZENIES " + Named(b_) + " WYZEJ=\"" + Id(a_) + "\"/>", true},
        {1811, edit(room_, roomCounter, "ZAKWATER"), true},
        {15, "<KATEGORIA_USUN ID_KATEGORIA=\"" + Id(subject) + "\"/>", true},
    };
    std::map<long, long long> holders;
    // A right may appear in several cases, but its operator is added once: the ten cases need four
    // operators, for 1811, 14, 111 and 15.
    for (const auto& c : cases)
        if (!holders.count(c.right))
            holders[c.right] = AddOperator("op" + std::to_string(c.right), "haslo1");
    // The rights are saved while rights control is still off, and it is switched on only after the
    // last operator has them.
    for (const auto& [right, op] : holders)
        ASSERT_NO_FATAL_FAILURE(SaveOwnRights(op, {right}));
    SwitchRightsControlOn();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.command);
        // Rights belong to the operator logged in, so each case begins with a login as the holder
        // of its right.
        ASSERT_TRUE(LogIn("op" + std::to_string(c.right), "haslo1").ok());
        Reply r = Send(c.command);
        if (c.ok)
        {
            EXPECT_TRUE(r.ok()) << r.raw;
            continue;
        }
        EXPECT_EQ(r.desc(), "Brak uprawnień do wykonania tej operacji") << r.raw;
        // Two checks in one string: the number of elements named Obca, then the room's parent id
        // cut from its place at the first |. With a floor of id 12 the expected text is "012".
        EXPECT_EQ(Scalar("SELECT count(*) FROM KATEGORIA WHERE NAZWA = 'Obca'") +
                      Place(room_).substr(0, Place(room_).find('|')),
                  "0" + Id(floor_));
    }
    // The last case deletes the subject with right 15, after the same delete was refused with
    // right 111.
    EXPECT_EQ(Scalar("SELECT count(*) FROM KATEGORIA WHERE ID_KATEGORIA = " + Id(subject)), "0");
}

} // namespace
} // namespace szk::engine::test
