// Operator records with their served books and directions, the allowed IP
// addresses, the lock after refused log-ins and the log-in history.
#include "HandlerFixture.h"
#include "core/HandlerSupport.h"

namespace szk::engine::test
{
namespace
{

// The helpers build the commands of the operator windows and send them as the operator logged in
// last. Those that create data expect a session allowed to do so, which is why the tests return to
// the administrator before using them.
class OperatorsTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        // This must come before the base SetUp, which makes the database. Were the day read
        // afterwards, a run crossing midnight could make the database on the 10th and remember the
        // 11th, and the password's date would then look a day too old.
        dayBeforeTheDatabase = LocalDay(0);
        HandlerFixture::SetUp();
    }

    // The local day read before the fixture's database was made.
    std::string dayBeforeTheDatabase;

    long long AddBook(const std::string& name)
    {
        // The name is also sent as the text value. A refusal is reported without stopping the
        // test, and the caller then gets 0 for an id.
        Reply r = Send("<PARAMETR_NOWY GRUPA=\"KS_UCZN\" NAZWA=\"" + name + "\" WARTOSC_TEKST=\"" + name +
                       "\" STATUS=\"1\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    long long AddGroup(const std::string& name)
    {
        // The group always goes under parent 1; SubGroup is the helper for choosing the parent.
        Reply r = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"" + name +
                       "\" PRZESTRZEN=\"GRUPA\" OPIS=\"\" TYP=\"7\" ILOSC=\"12\" STATUS1=\"0\"></GRUPA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    // The operator's book ids ("" when he serves all) and direction ids.
    std::vector<std::string> Books(long long op)
    {
        // It takes two steps: the operator's list is looked up first, then its entries by the
        // list's id. Id 0 means that he has no list. An empty result therefore fits both a missing
        // list and a list without entries; ListId tells the two apart.
        Reply id = Send("<PARAM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"" + std::to_string(op) +
                        "\" TYP=\"2\" STATUS=\"1\"/>");
        if (!id.ok() || id.id() == 0)
            return {};
        return Column(Send("<PARAM_LISTA TYP_AKCJI=\"LISTA_PARAMETROW\" ID_PARAM_LISTA=\"" +
                           std::to_string(id.id()) + "\"/>"),
                      "ID_PARAMETR");
    }

    std::vector<std::string> Directions(long long op)
    {
        // Unlike the books, the directions are read in one query by the operator's id, with no
        // list id needed.
        return Column(Send("<KTG_LISTA TYP_AKCJI=\"LISTA_KATEGORII\" ID_ELEMENT=\"" + std::to_string(op) +
                           "\" TYP=\"1\"/>"),
                      "ID_KATEGORIA");
    }

    // The two kinds of list name their owner by different attributes: PARAM_LISTA by ID_KLIENT
    // with type 2, KTG_LISTA by ID_ELEMENT with type 1. The result is 0 when the query is refused
    // and also when the reply gives 0 because there is no such list.
    long long ListId(const char* family, const char* owner, long long op, int type)
    {
        Reply r = Send(std::string("<") + family + " TYP_AKCJI=\"ID\" " + owner + "=\"" + std::to_string(op) +
                       "\" TYP=\"" + std::to_string(type) + "\" STATUS=\"1\"/>");
        return r.ok() ? r.id() : 0;
    }

    // Rights control on, the operator holding only the given right.
    void RightsControlWith(long long op, int right)
    {
        // Both saves need the administrator's session. A failed ASSERT in here leaves only this
        // helper, not the test that called it. The operator should log in after the call, so that
        // his session begins with the control already on.
        ASSERT_TRUE(Send("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA TYP=\"1\" ID_OPERATOR=\"" +
                         std::to_string(op) + "\"/><PRAWO ID=\"" + std::to_string(right) +
                         "\" WARTOSC=\"1\"/></PRAWA>")
                        .ok());
        ASSERT_TRUE(
            Send(
                "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
                .ok());
    }

    static std::string NewOperator(const std::string& user, const std::string& lists,
                                   const std::string& profile = "")
    {
        // The password is sent as its MD5 and is Haslo123 for each operator made here.
        // WYMUS_ZM_HASLA is set, so the new operator's other writes are refused until he changes
        // it; FirstLogIn does that. The lists become children of the command and are saved
        // together with the record.
        return "<OPERATOR_NOWY IMIE=\"Anna\" NAZWISKO=\"Nowak\" USER_NAME=\"" + user + "\" HASLO=\"" +
               Md5("Haslo123") +
               "\" E_MAIL=\"\" TEL_KOM=\"\" TYP=\"1\" ID_KATEGORIA=\"0\" PRACA_LOKALNA=\"0\" "
               "WYMUS_ZM_HASLA=\"1\" "
               "PROFIL_PRAW=\"" +
               profile + "\">" + lists + "</OPERATOR_NOWY>";
    }

    // A group of the tree under parent (0: a top one), as the tree adds it.
    static long long SubGroup(long long parent, const std::string& name)
    {
        // Comparing the description with an empty text puts the reason for a refusal into the
        // test's output. The id is 0 after a refusal, which callers can check for.
        Reply r = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + std::to_string(parent) + "\" NAZWA=\"" + name +
                       "\" PRZESTRZEN=\"GRUPA\"/>");
        EXPECT_EQ(r.desc(), "") << r.raw;
        return r.ok() ? r.id() : 0;
    }

    static Reply EditGroup(long long id, const std::string& name)
    {
        // Only the name is sent, so the parent stays as it is and the outcome depends on the right
        // to edit this group alone.
        return SendEdit("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"" + std::to_string(id) + "\" NAZWA=\"" +
                        name + "\"></GRUPA>");
    }

    static std::string ServedGroups(long long op)
    {
        // The ids come as one text, separated by commas. An empty text means that the operator is
        // not limited and serves every group, so emptying this field would widen his range, not
        // close it.
        return Send("<OPERATOR_DANE ID_OPERATOR=\"" + std::to_string(op) + "\"/>").field("OBSLUGA_GRUP");
    }

    // The served directions element of the operator dialog's save.
    static std::string DirectionsList(const std::string& items)
    {
        // KTG_LISTA_NOWA carries no owner, as the list travels inside the command of an operator
        // who has no id yet. With no items the list is made but stays empty, and such an operator
        // serves every group.
        return "<KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_NOWA TYP=\"1\"/>" + items + "</KTG_LISTA>";
    }

    // A new operator's first log-in with its forced password change.
    static void FirstLogIn(const std::string& user, long long op)
    {
        // The operator stays logged in afterwards, and his password is Haslo456 from here on. A
        // test that goes on as the administrator has to log him in again.
        ASSERT_TRUE(LogIn(user, "Haslo123").ok()) << user;
        ASSERT_TRUE(Send("<OPERATOR_HASLO_ZMIEN ID_OPERATOR=\"" + std::to_string(op) + "\" HASLO=\"" +
                         Md5("Haslo456") + "\"/>")
                        .ok());
    }

    static std::string AllowedAddress(long long op, const std::string& number, const std::string& more = "")
    {
        // The address is given as one decimal number, the first part weighing 16777216, the second
        // 65536 and the third 256. CZAS1 and CZAS2 are already written here, so the additional
        // attributes must not repeat them: an XML element may hold an attribute only once.
        return "<POLACZENIE TYP_AKCJI=\"DODAJ\" TYP=\"10\" ID_ELEMENT1=\"" + std::to_string(op) +
               "\" ID_ELEMENT2=\"" + number + "\" CZAS1=\"\" CZAS2=\"\" OPIS=\"\" " + more + "/>";
    }
};

TEST_F(OperatorsTest, NewOperatorIsSavedWithBooksAndDirectionsInOneWrite)
{
    // This book is left out of the operator's list on purpose: the list read back must hold the
    // second book alone.
    AddBook("Księga A");
    const long long book2 = AddBook("Księga B");
    const long long group = AddGroup("1A");
    EXPECT_FALSE(Send("<OPERATOR_NOWY IMIE=\"A\" NAZWISKO=\"B\" USER_NAME=\"bezhasla\" TYP=\"1\"/>").ok())
        << "a new operator never comes without a password";

    const std::string lists =
        "<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA TYP=\"2\"/><PARAMETR ID=\"" +
        std::to_string(book2) +
        "\"/></PARAM_LISTA><KTG_LISTA TYP_AKCJI=\"ZAPIS\">"
        "<KTG_LISTA_NOWA TYP=\"1\"/><KATEGORIA ID=\"" +
        std::to_string(group) + "\"/></KTG_LISTA>";
    Reply r = Send(NewOperator("anowak", lists));
    ASSERT_TRUE(r.ok()) << r.raw;
    const long long op = r.id();
    EXPECT_EQ(Books(op), std::vector<std::string>{std::to_string(book2)});
    EXPECT_EQ(Directions(op), std::vector<std::string>{std::to_string(group)});
    EXPECT_TRUE(LogIn("anowak", "Haslo123").ok());
    // The log-in just tested left the new operator's session current, and adding the next operator
    // is the administrator's work.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());

    // A bad book in the lists rolls the whole save back.
    Reply bad = Send(NewOperator("drugi", "<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA TYP=\"2\"/>"
                                          "<PARAMETR ID=\"99999\"/></PARAM_LISTA>"));
    EXPECT_FALSE(bad.ok());
    // The refused reply alone would not show that nothing was stored. That the name cannot log in
    // shows that the operator's record was not kept without its lists.
    EXPECT_FALSE(LogIn("drugi", "Haslo123").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());

    // "Wszystkie" books remove the list; directions emptied keep an empty list.
    const long long books = ListId("PARAM_LISTA", "ID_KLIENT", op, 2);
    // Both list ids are read before the edit because the edit names the lists by id, and the book
    // list is gone after it.
    const long long dirs = ListId("KTG_LISTA", "ID_ELEMENT", op, 1);
    Reply edit =
        SendEdit("<OPERATOR_EDYTUJ ID_OPERATOR=\"" + std::to_string(op) +
                 "\" IMIE=\"Anna\" NAZWISKO=\"Nowak\" USER_NAME=\"anowak\" TYP=\"1\" PROFIL_PRAW=\"\">"
                 "<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_USUN ID_PARAM_LISTA=\"" +
                 std::to_string(books) +
                 "\"/></PARAM_LISTA><KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_EDYTUJ ID_KTG_LISTA=\"" +
                 std::to_string(dirs) + "\"/></KTG_LISTA></OPERATOR_EDYTUJ>");
    ASSERT_TRUE(edit.ok()) << edit.raw;
    // Books would also be empty for a list without entries, so the ListId check at the end is the
    // one that shows the list itself was removed.
    EXPECT_TRUE(Books(op).empty());
    EXPECT_TRUE(Directions(op).empty());
    EXPECT_EQ(ListId("PARAM_LISTA", "ID_KLIENT", op, 2), 0);
}

// The served directions, as the operator dialog saves them, become the
// operator's served groups: those listed and all below them. Outside them
// the operator neither edits a group nor adds one.
TEST_F(OperatorsTest, ServedDirectionsLimitEditingAndAddingGroups)
{
    // Two separate top groups with one group below each. The operator is given A alone, so A1 has
    // to reach his range through the tree, while B and B1 stay outside it.
    const long long a = SubGroup(0, "Kierunek A"), b = SubGroup(0, "Kierunek B");
    const long long a1 = SubGroup(a, "A1"), b1 = SubGroup(b, "B1");
    Reply one =
        Send(NewOperator("kierunek_a", DirectionsList("<KATEGORIA ID=\"" + std::to_string(a) + "\"/>")));
    ASSERT_TRUE(one.ok()) << one.raw;
    Reply all = Send(NewOperator("wszystkie", DirectionsList("")));
    ASSERT_TRUE(all.ok()) << all.raw;
    // Only A was listed in the save; A1 is there because it lies below A.
    EXPECT_EQ(ServedGroups(one.id()), std::to_string(a) + "," + std::to_string(a1));
    EXPECT_EQ(ServedGroups(all.id()), "");

    const std::string editRefused = "Brak praw do edycji poza zakresem obsługiwanych kierunków i grup";
    const std::string addRefused = "Dodanie grupy na tym pozomie nie jest możliwe.\nDodana grupa znalazłaby "
                                   "się poza zakresem obsługiwanym przez operatora";
    FirstLogIn("kierunek_a", one.id());
    EXPECT_TRUE(EditGroup(a1, "A1 zmieniona").ok());
    EXPECT_EQ(EditGroup(b1, "B1 zmieniona").desc(), editRefused);
    EXPECT_EQ(EditGroup(b, "B zmieniony").desc(), editRefused);
    // The top level, parent 0, counts as outside too, since a group added there would be a new
    // direction. It is written 0LL because each element of the braced list must have the same type
    // for it to be deduced.
    for (long long parent : {b, b1, 0LL})
    {
        Reply r = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + std::to_string(parent) +
                       "\" NAZWA=\"Obca\" PRZESTRZEN=\"GRUPA\"/>");
        EXPECT_EQ(r.desc(), addRefused) << parent;
    }
    // A group added in the served range is served from then on.
    const long long a2 = SubGroup(a1, "A2");
    EXPECT_TRUE(EditGroup(a2, "A2 zmieniona").ok());
    // The new group has the highest id and stands last in the text. The operator's list was not
    // saved again in between; adding the group under A1 was enough.
    EXPECT_EQ(ServedGroups(one.id()),
              std::to_string(a) + "," + std::to_string(a1) + "," + std::to_string(a2));
    // Nor does the operator widen his own range through his record.
    EXPECT_EQ(
        SendEdit("<OPERATOR_EDYTUJ ID_OPERATOR=\"" + std::to_string(one.id()) + "\" OBSLUGA_GRUP=\"\"/>")
            .desc(),
        kMsgNoRight);

    // "Wszystkie" and the administrator without served directions: every group.
    FirstLogIn("wszystkie", all.id());
    // Both users have to pass the same checks on B1, which was refused to the first operator
    // above. The password differs because the first log-in changed the one of wszystkie, while the
    // administrator keeps his own.
    for (const char* user : {"wszystkie", "admin"})
    {
        ASSERT_TRUE(LogIn(user, user == std::string("admin") ? "tajne" : "Haslo456").ok());
        EXPECT_TRUE(EditGroup(b1, std::string("B1 ") + user).ok()) << user;
        EXPECT_NE(SubGroup(b1, std::string("B2 ") + user), 0) << user;
    }
    // The groups just added under B1 by the other two must not turn up in the range of the
    // operator who serves A.
    EXPECT_EQ(ServedGroups(one.id()),
              std::to_string(a) + "," + std::to_string(a1) + "," + std::to_string(a2));
}

// A group moved into or out of a served direction by the tree's move (both
// of its commands) is served or no longer served from then on, with what
// lies below it; an operator serving all keeps serving all.
TEST_F(OperatorsTest, MovingAGroupAcrossServedDirectionsChangesWhoEditsIt)
{
    const long long a = SubGroup(0, "Kierunek A"), b = SubGroup(0, "Kierunek B");
    const long long a1 = SubGroup(a, "A1"), b1 = SubGroup(b, "B1"), b11 = SubGroup(b1, "B11");
    // Makes an operator and puts him through his forced password change. That leaves him logged
    // in, so the administrator is logged in again at the end; without it the next call would try
    // to add an operator as the previous one.
    auto serving = [](const std::string& user, const std::string& items)
    {
        Reply r = Send(NewOperator(user, DirectionsList(items)));
        EXPECT_TRUE(r.ok()) << r.raw;
        FirstLogIn(user, r.id());
        EXPECT_TRUE(LogIn("admin", "tajne").ok());
        return r.id();
    };
    const long long opA = serving("kierunek_a", "<KATEGORIA ID=\"" + std::to_string(a) + "\"/>");
    const long long opB = serving("kierunek_b", "<KATEGORIA ID=\"" + std::to_string(b) + "\"/>");
    const long long all = serving("wszystkie", "");
    // Joins the ids in the order given, as ServedGroups returns them: 5 and 7 become 5,7. The
    // callers list them in the order in which the groups were created.
    auto ids = [](std::initializer_list<long long> list)
    {
        std::string text;
        for (long long id : list)
            text += (text.empty() ? "" : ",") + std::to_string(id);
        return text;
    };
    // Whether each operator may edit B1 and B11, the admin logged in again after.
    auto editsMoved = [&](const std::string& user)
    {
        // The edits are real and rename both groups, so the names carry the user. A range follows
        // the whole branch: B1 and B11 must give the same answer, and one result can then stand
        // for both.
        EXPECT_TRUE(LogIn(user, "Haslo456").ok()) << user;
        const bool one = EditGroup(b1, "B1 " + user).ok(), below = EditGroup(b11, "B11 " + user).ok();
        EXPECT_EQ(one, below) << user;
        EXPECT_TRUE(LogIn("admin", "tajne").ok());
        return one;
    };

    // The first of the two commands takes B1 out of B and puts it under A1. B11 is not named and
    // must go along with it.
    Reply in = Send("<KATEGORIA_PRZENIES ID_KATEGORIA=\"" + std::to_string(b1) + "\" WYZEJ=\"" +
                    std::to_string(a1) + "\"/>");
    ASSERT_TRUE(in.ok()) << in.raw;
    EXPECT_EQ(ServedGroups(opA), ids({a, a1, b1, b11}));
    EXPECT_EQ(ServedGroups(opB), ids({b}));
    // An unlimited operator must keep the empty text. A list of ids written for him here would
    // limit him to the groups in it.
    EXPECT_EQ(ServedGroups(all), "");
    EXPECT_TRUE(editsMoved("kierunek_a"));
    EXPECT_FALSE(editsMoved("kierunek_b"));
    EXPECT_TRUE(editsMoved("wszystkie"));

    // The second command brings the branch back under B, and the expected ranges are those from
    // before the first move.
    Reply out = Send("<GRUPA TYP_AKCJI=\"PRZENIES\" ID_KATEGORIA=\"" + std::to_string(b1) + "\" WYZEJ=\"" +
                     std::to_string(b) + "\"/>");
    ASSERT_TRUE(out.ok()) << out.raw;
    EXPECT_EQ(ServedGroups(opA), ids({a, a1}));
    EXPECT_EQ(ServedGroups(opB), ids({b, b1, b11}));
    EXPECT_EQ(ServedGroups(all), "");
    EXPECT_FALSE(editsMoved("kierunek_a"));
    EXPECT_TRUE(editsMoved("kierunek_b"));
    EXPECT_TRUE(editsMoved("wszystkie"));
}

// An operator with served directions moves and deletes groups only within
// them: a move takes a group he may edit under a parent he may add under.
TEST_F(OperatorsTest, ServedDirectionsLimitMovingAndDeletingGroups)
{
    // Direction A holds A1 with A2 below it, and A3 beside A1, which gives a place to move A2 to
    // inside the range. Direction B holds only B1.
    const long long a = SubGroup(0, "Kierunek A"), b = SubGroup(0, "Kierunek B");
    const long long a1 = SubGroup(a, "A1"), a2 = SubGroup(a1, "A2"), a3 = SubGroup(a, "A3");
    const long long b1 = SubGroup(b, "B1");
    Reply one =
        Send(NewOperator("kierunek_a", DirectionsList("<KATEGORIA ID=\"" + std::to_string(a) + "\"/>")));
    ASSERT_TRUE(one.ok()) << one.raw;
    FirstLogIn("kierunek_a", one.id());
    // Kept to compare with after the refusals: no refused move may change the range, not even in
    // part.
    const std::string served = ServedGroups(one.id());

    const std::string editRefused = "Brak praw do edycji poza zakresem obsługiwanych kierunków i grup";
    const std::string addRefused = "Dodanie grupy na tym pozomie nie jest możliwe.\nDodana grupa znalazłaby "
                                   "się poza zakresem obsługiwanym przez operatora";
    const auto id = [](long long n) { return std::to_string(n); };
    // The parent shows whether a group has moved, and a group that still answers with its old
    // parent was not deleted either.
    const auto parentOf = [&](long long group)
    { return Send("<KATEGORIA_DANE ID_KATEGORIA=\"" + id(group) + "\"/>").field("WYZEJ"); };
    struct Case
    {
        std::string command;
        long long group;
        std::string refused;
    };
    // The message tells which of the two checks refused. B1 lies outside the range, so moving or
    // deleting it gives the edit message even when the target A1 is served. A1 may be edited, so
    // moving it under B or to the top level fails on the target and gives the add message.
    const Case refusals[] = {
        {"<KATEGORIA_PRZENIES ID_KATEGORIA=\"" + id(b1) + "\" WYZEJ=\"" + id(a1) + "\"/>", b1, editRefused},
        {"<GRUPA TYP_AKCJI=\"PRZENIES\" ID_KATEGORIA=\"" + id(a1) + "\" WYZEJ=\"" + id(b) + "\"/>", a1,
         addRefused},
        {"<GRUPA TYP_AKCJI=\"PRZENIES\" ID_KATEGORIA=\"" + id(a1) + "\" WYZEJ=\"0\"/>", a1, addRefused},
        {"<GRUPA TYP_AKCJI=\"USUN\" ID_KATEGORIA=\"" + id(b1) + "\"/>", b1, editRefused},
        {"<KATEGORIA_USUN ID_KATEGORIA=\"" + id(b1) + "\"/>", b1, editRefused},
    };
    for (const Case& c : refusals)
    {
        // The parent is read anew for each case, so every case is compared with the state just
        // before its own command.
        const std::string before = parentOf(c.group);
        EXPECT_EQ(Send(c.command).desc(), c.refused) << c.command;
        EXPECT_EQ(parentOf(c.group), before) << c.command;
    }
    // The group data's save naming another parent is a move too.
    EXPECT_EQ(SendEdit("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"" + id(a2) + "\" WYZEJ=\"" + id(b1) +
                       "\"></GRUPA>")
                  .desc(),
              addRefused);
    // A2 must still lie under A1: the save was refused because of the parent it named, although A2
    // itself is in the range.
    EXPECT_EQ(parentOf(a2), id(a1));
    EXPECT_EQ(ServedGroups(one.id()), served);

    // Within the served directions he moves and deletes as before.
    Reply moved =
        Send("<GRUPA TYP_AKCJI=\"PRZENIES\" ID_KATEGORIA=\"" + id(a2) + "\" WYZEJ=\"" + id(a3) + "\"/>");
    EXPECT_TRUE(moved.ok()) << moved.raw;
    EXPECT_EQ(parentOf(a2), id(a3));
    Reply deleted = Send("<GRUPA TYP_AKCJI=\"USUN\" ID_KATEGORIA=\"" + id(a2) + "\"/>");
    EXPECT_TRUE(deleted.ok()) << deleted.raw;
    // The administrator serving every group moves across directions.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // This is the same command that opens the list of refusals, now sent by the administrator, so
    // only the operator's range can have been the cause there.
    Reply across = Send("<KATEGORIA_PRZENIES ID_KATEGORIA=\"" + id(b1) + "\" WYZEJ=\"" + id(a1) + "\"/>");
    EXPECT_TRUE(across.ok()) << across.raw;
}

TEST_F(OperatorsTest, OrdinaryOperatorChangesOnlyHarmlessFieldsOfHisOwnRecord)
{
    const long long book = AddBook("Księga A");
    const long long group = AddGroup("1A");
    // A second operator with a list of his own is needed for two checks: that his record cannot be
    // edited by an ordinary operator, and that his list cannot be named in someone else's record.
    const long long other = AddOperator("inny", "haslo1", 1);
    Reply made =
        Send(NewOperator("zwykly", "<KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_NOWA TYP=\"1\"/></KTG_LISTA>"));
    ASSERT_TRUE(made.ok()) << made.raw;
    const long long me = made.id();
    // The lambda runs at once: it gives the other operator a book list and returns the list's id.
    // A failed save would show up as 0, which the check below catches.
    const long long otherBooks = [&]
    {
        SendEdit("<OPERATOR_EDYTUJ ID_OPERATOR=\"" + std::to_string(other) +
                 "\"><PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA TYP=\"2\"/><PARAMETR ID=\"" +
                 std::to_string(book) + "\"/></PARAM_LISTA></OPERATOR_EDYTUJ>");
        return ListId("PARAM_LISTA", "ID_KLIENT", other, 2);
    }();
    ASSERT_NE(otherBooks, 0);
    // The operator was made with an empty direction list, so there is a list id he can send back
    // unchanged.
    const long long myDirs = ListId("KTG_LISTA", "ID_ELEMENT", me, 1);
    ASSERT_TRUE(LogIn("zwykly", "Haslo123").ok());

    // The element is left open after its id. Each command adds its attributes and closes it,
    // either at once or after its children.
    const std::string self = "<OPERATOR_EDYTUJ ID_OPERATOR=\"" + std::to_string(me) + "\" ";
    // The forced change is his first write: he cannot clear it instead.
    EXPECT_EQ(SendEdit(self + "WYMUS_ZM_HASLA=\"0\"/>").desc(), "Przed dalszą pracą należy zmienić hasło");
    ASSERT_TRUE(Send("<OPERATOR_HASLO_ZMIEN ID_OPERATOR=\"" + std::to_string(me) + "\" HASLO=\"" +
                     Md5("Haslo456") + "\"/>")
                    .ok());
    // His own direction list, named without any entry, just as it is stored. The one accepted case
    // sends it to show that a list sent back unchanged does not count as a change.
    const std::string sameDirs = "<KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_EDYTUJ ID_KTG_LISTA=\"" +
                                 std::to_string(myDirs) + "\"/></KTG_LISTA>";
    // Only the first case may pass. It also sends TYP and PROFIL_PRAW, but with the values already
    // stored, so a guarded field is refused for a new value and not for being present. The later
    // cases repeat guarded fields as POLE children and as child elements, since a check of the
    // attributes alone would miss those.
    struct Case
    {
        const char* what;
        std::string command;
        bool ok;
    } cases[] = {
        {"own name and phone",
         self + "IMIE=\"Ala\" TEL_KOM=\"600100200\" TYP=\"1\" PROFIL_PRAW=\"\">" + sameDirs +
             "</OPERATOR_EDYTUJ>",
         true},
        {"new operator", NewOperator("trzeci", ""), false},
        {"another operator", "<OPERATOR_EDYTUJ ID_OPERATOR=\"" + std::to_string(other) + "\" IMIE=\"X\"/>",
         false},
        {"own kind", self + "TYP=\"2\"/>", false},
        {"own profile", self + "PROFIL_PRAW=\"7\"/>", false},
        {"own unit", self + "ID_KATEGORIA=\"" + std::to_string(group) + "\"/>", false},
        {"own log-in name", self + "USER_NAME=\"szef\"/>", false},
        {"own service flag", self + "SERWIS=\"1\"/>", false},
        // The day of the last password change counts the password's validity.
        {"own password's day", self + "DATA_ZM_HASLA=\"2099-12-31\"/>", false},
        {"own desk account", self + "ID_RACHUNEK=\"1\"/>", false},
        {"own client", self + "ID_KLIENT=\"1\"/>", false},
        // The same fields sent as a POLE child or as a child element.
        {"own kind as a field", self + "><POLE NAZWA=\"TYP\" WARTOSC=\"2\"/></OPERATOR_EDYTUJ>", false},
        {"own desk account as a field",
         self + "><POLE NAZWA=\"ID_RACHUNEK\" WARTOSC=\"1\"/></OPERATOR_EDYTUJ>", false},
        {"own client as an element", self + "><ID_KLIENT WARTOSC=\"1\"/></OPERATOR_EDYTUJ>", false},
        {"own password's day as an element",
         self + "><DATA_ZM_HASLA>2099-12-31</DATA_ZM_HASLA></OPERATOR_EDYTUJ>", false},
        {"own served groups as an element",
         self + "><OBSLUGA_GRUP>" + std::to_string(group) + "</OBSLUGA_GRUP></OPERATOR_EDYTUJ>", false},
        {"own directions",
         self + "><KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_EDYTUJ ID_KTG_LISTA=\"" + std::to_string(myDirs) +
             "\"/><KATEGORIA ID=\"" + std::to_string(group) + "\"/></KTG_LISTA></OPERATOR_EDYTUJ>",
         false},
        {"own books",
         self + "><PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA TYP=\"2\"/><PARAMETR ID=\"" +
             std::to_string(book) + "\"/></PARAM_LISTA></OPERATOR_EDYTUJ>",
         false},
    };
    // Rights control is switched on as the administrator before the operator logs in again. His
    // forced password change is done by now, so it cannot be the cause of the refusals in the
    // loop.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    RightsControlWith(me, 1882);
    ASSERT_TRUE(LogIn("zwykly", "Haslo456").ok());
    for (const Case& c : cases)
    {
        Reply r = SendEdit(c.command);
        EXPECT_EQ(r.ok(), c.ok) << c.what << ": " << r.raw;
    }
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // The replies show only that the commands were refused; the records are now read as the
    // administrator to show that nothing was written.
    EXPECT_EQ(Books(other), std::vector<std::string>{std::to_string(book)});
    EXPECT_TRUE(Directions(me).empty());
    Reply mine = Send("<OPERATOR_DANE ID_OPERATOR=\"" + std::to_string(me) + "\"/>");
    EXPECT_EQ(mine.field("DATA_ZM_HASLA").find("2099"), std::string::npos) << mine.raw;
    // Two fields in one check: both must still be 0, and a 1 stored in either would give 10 or 01.
    EXPECT_EQ(mine.field("ID_RACHUNEK") + mine.field("ID_KLIENT"), "00");
    EXPECT_EQ(mine.field("TYP"), "1");
    EXPECT_EQ(ServedGroups(me), "");
    // A list of another operator cannot be named in one's record.
    Reply foreign =
        SendEdit(self + "><PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_EDYTUJ ID_PARAM_LISTA=\"" +
                 std::to_string(otherBooks) + "\"/></PARAM_LISTA></OPERATOR_EDYTUJ>");
    // The administrator is logged in here, so this refusal does not come from missing rights: the
    // list belongs to another operator than the record being saved.
    EXPECT_FALSE(foreign.ok());
    EXPECT_EQ(Books(other), std::vector<std::string>{std::to_string(book)});
    // The service operator is a flag only an administrator sets.
    ASSERT_TRUE(SendEdit(self + "SERWIS=\"1\"/>").ok());
    EXPECT_EQ(Send("<OPERATOR_DANE ID_OPERATOR=\"" + std::to_string(me) + "\"/>").field("SERWIS"), "1");
}

TEST_F(OperatorsTest, AllowedAddressesAreCheckedAndLimitTheLogIn)
{
    const long long op = AddOperator("ip", "haslo1", 1);
    const long long other = AddOperator("ip2", "haslo1", 1);
    // By the weights of the four parts this is 167772160 + 589824 + 2048 + 7 = 168364039.
    const std::string far = std::to_string(10LL * 16777216 + 9 * 65536 + 8 * 256 + 7); // 10.9.8.7
    const std::string local = std::to_string(127LL * 16777216 + 1);                    // 127.0.0.1
    struct Case
    {
        std::string number, more;
        bool ok;
    } cases[] = {
        {far, "", true},
        {far, "", false}, // the same address twice for one operator
        {"0", "", false},
        {"16777215", "", false},   // 0.255.255.255
        {"4294967295", "", true},  // 255.255.255.255
        {"4294967296", "", false}, // beyond 32 bits
        {"1.2.3.4", "", false},
        {"12abc", "", false},
        {"16777216", "CZAS1=\"2024-05-10\" CZAS2=\"2024-05-09\"", false},
        {"16777216", "CZAS1=\"2024-05-10\" CZAS2=\"2024-05-10\"", true},
    };
    for (const Case& c : cases)
    {
        // The command is written out here, without AllowedAddress, because some cases bring their
        // own CZAS1 and CZAS2 and that helper already has both.
        Reply r = Send("<POLACZENIE TYP_AKCJI=\"DODAJ\" TYP=\"10\" ID_ELEMENT1=\"" + std::to_string(op) +
                       "\" ID_ELEMENT2=\"" + c.number + "\" OPIS=\"\" " + c.more + "/>");
        EXPECT_EQ(r.ok(), c.ok) << c.number << " " << c.more << ": " << r.raw;
    }
    EXPECT_TRUE(Send(AllowedAddress(other, far)).ok()) << "another operator may have the same address";

    // Limited to addresses this machine does not have: refused with the right password.
    Reply refused = LogIn("ip", "haslo1");
    // By now the operator has three stored addresses, so his log-ins are limited to them.
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.desc().find("adresu IP"), std::string::npos) << refused.raw;
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // One matching address is enough: the other three stay stored, and the same password is
    // accepted after this one is added.
    ASSERT_TRUE(Send(AllowedAddress(op, local)).ok());
    EXPECT_TRUE(LogIn("ip", "haslo1").ok());

    // An ordinary operator cannot add addresses under rights control.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    RightsControlWith(op, 1882);
    ASSERT_TRUE(LogIn("ip", "haslo1").ok());
    // The number lies inside the accepted range and is new for this operator, so the missing right
    // is what is left to refuse it.
    EXPECT_FALSE(Send(AllowedAddress(op, "3232235777")).ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    Reply list = Send("<POLACZENIE TYP_AKCJI=\"LISTA\" TYP=\"10\" ID_ELEMENT1=\"" + std::to_string(op) +
                      "\" STATUS=\"1\"/>");
    // Three addresses come from the table of cases and the fourth is the local one; the refused
    // ones left no row.
    EXPECT_EQ(list.rows(), 4) << list.raw;
}

TEST_F(OperatorsTest, AStaleEditOfAnAllowedAddressIsRefused)
{
    const long long op = AddOperator("ip", "haslo1", 1);
    Reply added = Send(AllowedAddress(op, "167905287"));
    ASSERT_TRUE(added.ok()) << added.raw;
    const std::string id = std::to_string(added.id());
    // The change counter is read from the server at each call, so a caller can hold on to an old
    // value or ask for the current one.
    const auto read = [&]
    {
        return Send("<POLACZENIE TYP_AKCJI=\"DANE\" TYP=\"10\" ID_POLACZENIE=\"" + id + "\"/>")
            .field("ZMIANA_NR");
    };
    // Sent with plain Send and an explicit counter, because the counter is what is being tested
    // here.
    const auto edit = [&](const std::string& counter, const std::string& text)
    {
        return Send("<POLACZENIE TYP_AKCJI=\"EDYTUJ\" TYP=\"10\" ID_POLACZENIE=\"" + id + "\" ZMIANA_NR=\"" +
                    counter + "\" ID_ELEMENT1=\"" + std::to_string(op) +
                    "\" ID_ELEMENT2=\"167905287\" CZAS1=\"\" CZAS2=\"\" OPIS=\"" + text + "\"/>");
    };
    const std::string stale = read();
    // The other workstation reads a fresh counter and saves first, which makes the value read just
    // before it out of date. The macro stops the test if that save fails, as the refusal below
    // would then prove nothing.
    ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation([&] { return edit(read(), "Drugie").ok(); }));
    EXPECT_EQ(edit(stale, "Pierwsze").desc(), kMsgChangedByAnother);
    // A missing counter has a message of its own: it is refused as missing and not treated as a
    // stale one.
    EXPECT_EQ(edit("", "Pierwsze").desc(), kMsgNoChangeCounter);
    // Still the other workstation's text, so neither refused edit wrote anything.
    EXPECT_EQ(Scalar("SELECT OPIS FROM POLACZENIE WHERE ID_POLACZENIE = " + id), "Drugie");
    Reply again = edit(read(), "Pierwsze");
    EXPECT_TRUE(again.ok()) << again.raw;
    EXPECT_EQ(Scalar("SELECT OPIS FROM POLACZENIE WHERE ID_POLACZENIE = " + id), "Pierwsze");
}

// The administrator a new database is made with has his password dated, as
// every password the operators window sets is.
TEST_F(OperatorsTest, FirstAdministratorsPasswordCarriesTheDayTheDatabaseWasMade)
{
    Reply admin = Send("<OPERATOR_DANE_UN USER_NAME=\"admin\"/>");
    ASSERT_TRUE(admin.ok()) << admin.raw;
    // The day read before the database was made, or the next one when the
    // making crossed midnight.
    const std::string made = admin.field("DATA_ZM_HASLA");
    // The dates begin with the year, so comparing them as text puts them in order. If the day
    // before was 2024-05-10, then 2024-05-10 passes, and 2024-05-11 passes only while that is
    // today.
    EXPECT_TRUE(made == dayBeforeTheDatabase || (made > dayBeforeTheDatabase && made == LocalDay(0)))
        << made << " made, " << dayBeforeTheDatabase << " before";
}

TEST_F(OperatorsTest, RefusedLogInsLockAccessAndShowInTheHistory)
{
    AddOperator("pechowiec", "dobre1", 1);
    // Two refusals are enough to lock. The save carries the current change counter of the options.
    ASSERT_TRUE(Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE ZMIANA_NR=\"" +
                     OptionsCounter() +
                     "\" BezpIloscBlednychLogowan=\"2\" "
                     "BezpCzasBlokady=\"15\"/></OPCJE>")
                    .ok());
    EXPECT_TRUE(LogIn("pechowiec", "dobre1").ok());
    EXPECT_FALSE(LogIn("pechowiec", "zle").ok());
    // One refusal is below the limit of two. The next two follow each other with no accepted
    // log-in between them and reach it.
    EXPECT_TRUE(LogIn("pechowiec", "dobre1").ok()) << "one refusal is tolerated";
    EXPECT_FALSE(LogIn("pechowiec", "zle").ok());
    EXPECT_FALSE(LogIn("pechowiec", "zle").ok());
    Reply locked = LogIn("pechowiec", "dobre1");
    EXPECT_FALSE(locked.ok()) << "locked after two refusals, even with the right password";
    // The text is checked because a wrong password is refused as well; only this message shows
    // that the lock was the reason.
    EXPECT_NE(locked.desc().find("zablokowany"), std::string::npos) << locked.raw;

    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // With empty dates and operator 0 the history is not narrowed to a period or a person. The two
    // flags choose the kinds of entry, and the second query swaps them.
    Reply failed =
        Send("<SESJA_HISTORIA ZAKRES_DAT_OD=\"\" ZAKRES_DAT_DO=\"\" ID_OPERATOR=\"0\" BLEDNE=\"1\" "
             "PRAWIDLOWE=\"0\"/>");
    ASSERT_TRUE(failed.ok()) << failed.raw;
    EXPECT_NE(failed.raw.find("pechowiec"), std::string::npos);
    // The attempt made while locked is listed as well, with the lock as its reason.
    EXPECT_NE(failed.raw.find("zablokowany"), std::string::npos);
    EXPECT_EQ(failed.raw.find("Prawidłowe"), std::string::npos);
    Reply good = Send("<SESJA_HISTORIA ZAKRES_DAT_OD=\"\" ZAKRES_DAT_DO=\"\" ID_OPERATOR=\"0\" BLEDNE=\"0\" "
                      "PRAWIDLOWE=\"1\"/>");
    EXPECT_NE(good.raw.find("Prawidłowe"), std::string::npos);
    EXPECT_EQ(good.raw.find("Błędne"), std::string::npos);
}

// An accepted log-in of the history links to its session's page.
TEST_F(OperatorsTest, AcceptedLogInLinksToItsSession)
{
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    Reply good = Send("<SESJA_HISTORIA ZAKRES_DAT_OD=\"\" ZAKRES_DAT_DO=\"\" ID_OPERATOR=\"0\" BLEDNE=\"0\" "
                      "PRAWIDLOWE=\"1\"/>");
    ASSERT_TRUE(good.ok()) << good.raw;
    const std::string page = good.data().child_value();
    const std::size_t link = page.find("DANE_SESJI?ID=");
    ASSERT_NE(link, std::string::npos) << page;
    // The searched text is 14 characters long, so the id starts at link + 14 and ends before the
    // closing quote. With the link at 100 and the quote at 116, the length is 116 - 100 - 14 = 2.
    const std::string id = page.substr(link + 14, page.find('"', link) - link - 14);
    Reply session = Send("<SESJA_HDANE ID_SESJI=\"" + id + "\"/>");
    ASSERT_TRUE(session.ok()) << session.raw;
    const std::string data = session.data().child_value();
    // Headed once (the title aside).
    const std::size_t heading = data.find("Dane sesji", data.find("<body"));
    ASSERT_NE(heading, std::string::npos) << data;
    // The search began at the body to pass over the title, which may hold the same words. From one
    // character after the first heading nothing more may be found.
    EXPECT_EQ(data.find("Dane sesji", heading + 1), std::string::npos) << data;
    EXPECT_NE(data.find("(admin)"), std::string::npos) << data;
    // A session that does not exist is refused, not shown as an empty page.
    EXPECT_FALSE(Send("<SESJA_HDANE ID_SESJI=\"999999\"/>").ok());
}

// "Zapisywanie historii logowań operatorów": while it is off no log-in,
// accepted or refused, enters the log-in history; refusals still lock.
TEST_F(OperatorsTest, LogInHistoryIsRecordedOnlyWhileItsOptionIsOn)
{
    AddOperator("jan", "jan1", 1);
    AddOperator("ola", "ola1", 1);
    // The administrator logs in before the change, so that log-in is still treated by the old
    // setting. A failed ASSERT ends only this lambda, which is why the callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    const auto options = [&](const std::string& attrs)
    {
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        Reply r = Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE ZMIANA_NR=\"" +
                       OptionsCounter() + "\" " + attrs + "/></OPCJE>");
        ASSERT_TRUE(r.ok()) << r.raw;
    };
    // Both kinds of entry are asked for, and the whole page is returned so that two states of the
    // history can be compared as text.
    const auto history = [&]
    {
        Reply r = Send("<SESJA_HISTORIA ZAKRES_DAT_OD=\"\" ZAKRES_DAT_DO=\"\" ID_OPERATOR=\"0\" BLEDNE=\"1\" "
                       "PRAWIDLOWE=\"1\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::string(r.data().child_value());
    };
    // Each search starts one character after the previous hit, so every place where the text
    // begins is counted.
    const auto count = [](const std::string& page, const std::string& what)
    {
        int n = 0;
        for (std::size_t at = page.find(what); at != std::string::npos; at = page.find(what, at + 1))
            ++n;
        return n;
    };
    // Recorded in a new database, as its options read.
    EXPECT_EQ(Send("<OPCJE TYP_AKCJI=\"DANE_SYSTEM\" ID_OPERATOR=\"1\"/>").field("TworzHistorieLogowan"),
              "1");
    ASSERT_TRUE(LogIn("jan", "jan1").ok());
    EXPECT_FALSE(LogIn("jan", "zle").ok());

    ASSERT_NO_FATAL_FAILURE(
        options("TworzHistorieLogowan=\"0\" BezpIloscBlednychLogowan=\"2\" BezpCzasBlokady=\"15\""));
    const std::string before = history();
    // jan has logged in once and been refused once. The two searches count his accepted and his
    // refused entry separately, and each must be there once.
    EXPECT_EQ(count(before, "(jan)"), 1) << before;
    EXPECT_EQ(count(before, ">jan<"), 1) << before;
    ASSERT_TRUE(LogIn("jan", "jan1").ok());
    // The row id must be taken while jan's session is the current one. It is used below to ask for
    // the page of a log-in that was not recorded.
    const std::int64_t unrecorded = Engine::instance().session().sessionRow;
    EXPECT_FALSE(LogIn("ola", "zle").ok());
    EXPECT_FALSE(LogIn("ola", "zle").ok());
    // The refusals still have to be counted with the history off, or the lock would never come and
    // the right password would be accepted.
    EXPECT_NE(LogIn("ola", "ola1").desc().find("zablokowany"), std::string::npos);
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // The page must match to the letter, so this covers jan's log-in, the three refusals of ola
    // and the administrator's log-in just before.
    EXPECT_EQ(history(), before);
    EXPECT_FALSE(Send("<SESJA_HDANE ID_SESJI=\"" + std::to_string(unrecorded) + "\"/>").ok());

    ASSERT_NO_FATAL_FAILURE(options("TworzHistorieLogowan=\"1\""));
    ASSERT_TRUE(LogIn("jan", "jan1").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // The first log-in and the latest one. The one made while the option was off is not added
    // afterwards.
    EXPECT_EQ(count(history(), "(jan)"), 2);
}

// Refused log-ins are read under the log-in history's right alone, and no
// command but the log-in writes them.
TEST_F(OperatorsTest, RefusedLogInsAreReadUnderTheLogInHistoryRight)
{
    const long long reader = AddOperator("czytelnik", "haslo1", 1);
    const long long auditor = AddOperator("audytor", "haslo2", 1);
    // No operator has this name, yet the attempt is recorded. It is the only refused log-in of the
    // test, so the query for its id below finds a single row.
    EXPECT_FALSE(LogIn("ktos", "haslo-w-nazwie").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    const std::string entry = Scalar("SELECT ID_HISTORIA FROM HISTORIA WHERE TABELA = 'LOGOWANIE'");
    const std::string list = "<HISTORIA_LISTA TABELA=\"LOGOWANIE\" ID_ELEMENT=\"0\"/>";
    const std::string one = "<HISTORIA_DANE ID_HISTORIA=\"" + entry + "\"/>";
    // This is still the administrator, and rights control is not on yet: adding or editing such an
    // entry is refused to him as well.
    EXPECT_EQ(
        Send("<HISTORIA_DODAJ TABELA=\"LOGOWANIE\" ID_ELEMENT=\"0\" OPIS=\"jan\" OPIS_D=\"x\"/>").desc(),
        kMsgNoRight);
    EXPECT_EQ(Send("<HISTORIA_EDYTUJ ID_HISTORIA=\"" + entry + "\" OPIS_D1=\"x\" ZMIANA_NR=\"0\"/>").desc(),
              kMsgNoRight);
    SwitchRightsControlOn();
    // These two rights are not enough for the list or for the single entry, so neither command may
    // serve as a way round the other. The auditor below gets both with 1342 alone.
    ASSERT_NO_FATAL_FAILURE(LogInWithOwnRights(reader, "czytelnik", "haslo1", {1010, 1164}));
    EXPECT_EQ(Send(list).desc(), kMsgNoRight);
    EXPECT_EQ(Send(one).desc(), kMsgNoRight);
    ASSERT_NO_FATAL_FAILURE(LogInWithOwnRights(auditor, "audytor", "haslo2", {1342}));
    Reply listed = Send(list);
    EXPECT_TRUE(listed.ok()) << listed.raw;
    EXPECT_NE(listed.raw.find("ktos"), std::string::npos) << listed.raw;
    EXPECT_TRUE(Send(one).ok());
    // Still the one entry from the start: the refused HISTORIA_DODAJ stored nothing, and the
    // accepted log-ins since then do not belong here.
    EXPECT_EQ(Scalar("SELECT count(*) FROM HISTORIA WHERE TABELA = 'LOGOWANIE'"), "1");
}

TEST_F(OperatorsTest, RefusedLogInKeepsSixtyFourCharactersOfTheTypedName)
{
    ASSERT_TRUE(Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE ZMIANA_NR=\"" +
                     OptionsCounter() +
                     "\" BezpIloscBlednychLogowan=\"2\" "
                     "BezpCzasBlokady=\"15\"/></OPCJE>")
                    .ok());
    // The 64th character is a two-byte one: it is kept whole.
    const std::string kept = std::string(63, 'a') + "ż";
    // The kept part is 63 letters and one two-byte character, 64 characters in 65 bytes, so a cut
    // after 64 bytes would split the last one. More than two million characters follow it to show
    // that the length typed does not matter.
    const std::string typed = kept + "ółw" + std::string(2 << 20, 'x');
    EXPECT_FALSE(LogIn(typed, "zle").ok());
    EXPECT_FALSE(LogIn(typed, "zle").ok());
    // The lock counts the refusals under the name as kept.
    Reply locked = LogIn(typed, "zle");
    EXPECT_NE(locked.desc().find("zablokowany"), std::string::npos) << locked.desc();
    // One text carries three results: the number of entries, the longest name in characters and
    // how many names equal the kept part. The two refusals and the locked attempt make three
    // entries, hence 3:64:3.
    EXPECT_EQ(Scalar("SELECT count(*) || ':' || max(length(OPIS)) || ':' || sum(CASE WHEN OPIS = '" + kept +
                     "' THEN 1 ELSE 0 END) FROM HISTORIA WHERE TABELA = 'LOGOWANIE'"),
              "3:64:3");
}

TEST_F(OperatorsTest, AdministratorGivesOnlyProfilesBelowHisOwnLevel)
{
    // Makes a rights profile with the given administrator level and returns its id, or 0 when the
    // save is refused.
    auto profile = [&](const char* name, int level)
    {
        Reply r = Send(std::string("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA TYP=\"2\" OPIS=\"") + name +
                       "\" POZIOM_ADM=\"" + std::to_string(level) + "\"/></PRAWA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    };
    // The levels lie on either side of the 50 that the chief gets below: 30 he may give, 70 he may
    // not.
    const long long low = profile("Sekretariat", 30), high = profile("Dyrekcja", 70);
    const long long chief = AddOperator("kierownik", "haslo1", 2);
    ASSERT_TRUE(Send("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA TYP=\"1\" ID_OPERATOR=\"" +
                     std::to_string(chief) + "\" POZIOM_ADM=\"50\"/></PRAWA>")
                    .ok());
    // He is of the ordinary type 1, but his profile has level 70. That puts him above the chief,
    // who is of type 2 with level 50, so the level and not the type decides who may edit whom.
    const long long boss =
        AddOperator("dyrektor", "haslo1", 1, "PROFIL_PRAW=\"" + std::to_string(high) + "\"");
    // Switched on last, once the administrator has set up the profiles and both operators.
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
            .ok());
    ASSERT_TRUE(LogIn("kierownik", "haslo1").ok());

    auto withProfile = [](const std::string& user, long long p)
    { return NewOperator(user, "", std::to_string(p)); };
    // A profile above him is tried as an attribute, as a POLE child and as a child element, on a
    // new operator and on himself. The last case shows that he may still save his own record when
    // his level is not touched.
    struct Case
    {
        const char* what;
        std::string command;
        bool ok;
    } cases[] = {
        {"a profile below his level", withProfile("nowy1", low), true},
        {"a profile above his level", withProfile("nowy2", high), false},
        {"an unknown profile", withProfile("nowy3", 9999), false},
        {"the record of an operator above him",
         "<OPERATOR_EDYTUJ ID_OPERATOR=\"" + std::to_string(boss) + "\" E_MAIL=\"x@y.pl\"/>", false},
        {"himself raised",
         "<OPERATOR_EDYTUJ ID_OPERATOR=\"" + std::to_string(chief) + "\" PROFIL_PRAW=\"" +
             std::to_string(high) + "\"/>",
         false},
        {"himself raised by a field",
         "<OPERATOR_EDYTUJ ID_OPERATOR=\"" + std::to_string(chief) +
             "\"><POLE NAZWA=\"PROFIL_PRAW\" WARTOSC=\"" + std::to_string(high) + "\"/></OPERATOR_EDYTUJ>",
         false},
        {"a new operator given a profile above him by an element",
         "<OPERATOR_NOWY IMIE=\"Anna\" NAZWISKO=\"Nowak\" USER_NAME=\"nowy4\" HASLO=\"" + Md5("Haslo123") +
             "\" TYP=\"1\" STATUS=\"1\"><PROFIL_PRAW>" + std::to_string(high) +
             "</PROFIL_PRAW></OPERATOR_NOWY>",
         false},
        {"his own e-mail",
         "<OPERATOR_EDYTUJ ID_OPERATOR=\"" + std::to_string(chief) + "\" E_MAIL=\"k@y.pl\"/>", true},
    };
    for (const Case& c : cases)
    {
        Reply r = SendEdit(c.command);
        EXPECT_EQ(r.ok(), c.ok) << c.what << ": " << r.raw;
    }
}

// However an operator's record is written, the database keeps an active
// administrator, a status changes only by removal or return, and an
// ordinary operator's own record keeps what only an administrator sets.
TEST_F(OperatorsTest, EveryWriteOfAnOperatorKeepsAnActiveAdministrator)
{
    // The order of creation matters: the administrator is operator 1, this one becomes 2 and the
    // next 3, and the query below expects them so.
    const long long other = AddOperator("inny", "haslo1", 1);
    const long long me = AddOperator("zwykly", "haslo2", 1);
    const std::string self = std::to_string(me);
    ASSERT_TRUE(LogIn("zwykly", "haslo2").ok());
    // He sets a new password first, so that a pending forced change cannot be the reason for the
    // refusals that follow.
    ASSERT_TRUE(
        Send("<OPERATOR_HASLO_ZMIEN ID_OPERATOR=\"" + self + "\" HASLO=\"" + Md5("Haslo456") + "\"/>").ok());
    // The same record can be written through several commands, and each must keep the same rules.
    // The list goes through them with a guarded field, a removal of himself and a new operator of
    // type 2.
    for (const std::string& c : {
             "<OPERATOR TYP_AKCJI=\"EDYTUJ\" ID_OPERATOR=\"" + self + "\" ID_RACHUNEK=\"1\"/>",
             "<OPERATOR TYP_AKCJI=\"ZAPISZ\" ID_OPERATOR=\"" + self + "\" DATA_ZM_HASLA=\"2099-01-01\"/>",
             "<OPERATOR_ZAPISZ ID_OPERATOR=\"" + self + "\" TYP=\"2\"/>",
             "<OPERATOR TYP_AKCJI=\"USUN\" ID_OPERATOR=\"" + self + "\"/>",
             "<OPERATOR TYP_AKCJI=\"DODAJ\" USER_NAME=\"nowy\" HASLO=\"" + Md5("x") + "\" TYP=\"2\"/>",
         })
        EXPECT_FALSE(SendEdit(c).ok()) << c;

    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // Now as the administrator, the only one there is. He may not change his own type, removal
    // through the status or deletion is refused, and another operator's status cannot be set by an
    // edit. The plain texts are wrapped in std::string so that all elements have one type.
    for (const std::string& c : {
             std::string("<OPERATOR_EDYTUJ ID_OPERATOR=\"1\" TYP=\"1\"/>"),
             std::string("<OPERATOR TYP_AKCJI=\"EDYTUJ\" ID_OPERATOR=\"1\" TYP=\"0\"/>"),
             std::string("<OPERATOR_EDYTUJ ID_OPERATOR=\"1\" STATUS=\"2\"/>"),
             std::string("<OPERATOR_SKASUJ ID_OPERATOR=\"1\"/>"),
             "<OPERATOR_EDYTUJ ID_OPERATOR=\"" + std::to_string(other) + "\" STATUS=\"2\"/>",
         })
    {
        Reply r = SendEdit(c);
        EXPECT_FALSE(r.ok()) << c;
    }
    // Each operator reads as id, type, status, account and password day. Any write that got
    // through would show: the refused TYP 2 would turn 3:1:1 into 3:2:1, and the refused new
    // operator would add a fourth entry.
    EXPECT_EQ(
        Scalar("SELECT group_concat(ID_OPERATOR || ':' || TYP || ':' || STATUS || ':' || ID_RACHUNEK || ':' "
               "|| DATA_ZM_HASLA) FROM (SELECT * FROM OPERATOR ORDER BY ID_OPERATOR)"),
        "1:2:1:0:" + dayBeforeTheDatabase + ",2:1:1:0:" + LocalDay(0) + ",3:1:1:0:" + LocalDay(0));
    // With another administrator he may step down, and that one then stays.
    const long long second = AddOperator("zastepca", "haslo3", 2);
    // The same command was refused above; it passes now because a second active administrator
    // remains.
    EXPECT_TRUE(SendEdit("<OPERATOR_EDYTUJ ID_OPERATOR=\"1\" TYP=\"1\"/>").ok());
    // Operator 1 is no longer an administrator, so the last check has to run as the one who is
    // left.
    ASSERT_TRUE(LogIn("zastepca", "haslo3").ok());
    Send("<OPERATOR_HASLO_ZMIEN ID_OPERATOR=\"" + std::to_string(second) + "\" HASLO=\"" + Md5("Haslo789") +
         "\"/>");
    EXPECT_FALSE(
        SendEdit("<OPERATOR_EDYTUJ ID_OPERATOR=\"" + std::to_string(second) + "\" TYP=\"1\"/>").ok());
    // One active administrator remains, which shows that the refused edit did not change the type.
    EXPECT_EQ(Scalar("SELECT count(*) FROM OPERATOR WHERE STATUS = 1 AND TYP = 2"), "1");
}

} // namespace
} // namespace szk::engine::test
