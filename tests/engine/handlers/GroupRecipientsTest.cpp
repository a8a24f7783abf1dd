// Who a group's e-mail and SMS are offered to: the learners of every kind of
// a class and their parents, each with the learner, and the residents of an
// accommodation element with its rooms.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{
// Saves learners and residents through their own transactions and asks who would be offered a
// message. A row listed and a row offered are different things here: someone without an address or
// number may still be listed, with OFEROWANY other than 1. The tests therefore compare rows() or a
// whole Column for who is listed, and Offered for who can be written to.
class GroupRecipientsTest : public HandlerFixture
{
protected:
    // Declaring this name hides an inherited AddGroup, so calls in these tests have to give the
    // space too. EXPECT is used because an ASSERT cannot stand in a function that returns a value;
    // after a failure the caller goes on with whatever id came back.
    static std::string AddGroup(const std::string& above, const std::string& name, const char* space)
    {
        Reply g = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + above + "\" NAZWA=\"" + name +
                       "\" PRZESTRZEN=\"" + space + "\"/>");
        EXPECT_TRUE(g.ok()) << g.raw;
        return std::to_string(g.id());
    }

    // A learner saved by the transaction of the kind, with an address, a
    // number and both consents, and a mother who has them too.
    static std::string AddLearner(const std::string& group, const char* transaction, int kind,
                                  const std::string& surname)
    {
        const std::string low = surname == "Łoś" ? "los" : surname;
        // The numbers are made from the kind: adding 10 keeps the ending at two digits, so kind 3
        // gives 600100213 for the learner and 600100313 for the mother. Two learners of the same
        // kind would share their numbers. No father is filled in, which the tests on parents rely
        // on.
        Reply r =
            Send("<TRANSAKCJA TYP=\"" + std::string(transaction) + "\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                 "\" IMIE=\"Adam\" E_MAIL=\"" + low + "@dom.example\" WYS_MAIL=\"1\" TELEFON2=\"6001002" +
                 std::to_string(10 + kind) + "\" WYS_SMS=\"1\"/><KLIENT_NOWY ID_KATEGORIA=\"" + group +
                 "\" TYP=\"" + std::to_string(kind) +
                 "\" ID_DANE=\"0\" STATUS=\"1\"/><DANE_DOD_NOWE ID_KLIENT=\"0\" M_NAZWISKO=\"" + surname +
                 "\" M_IMIE=\"Ewa\" M_E_MAIL=\"matka." + low +
                 "@dom.example\" M_WYS_MAIL=\"1\" M_TEL_KOM=\"6001003" + std::to_string(10 + kind) +
                 "\" M_WYS_SMS=\"1\" STATUS=\"0\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }

    static std::vector<std::string> Offered(const Reply& r, const char* field)
    {
        std::vector<std::string> out;
        // The two columns are matched by position, row by row, so the result keeps the order of
        // the reply and leaves out those who are listed but not offered.
        const std::vector<std::string> values = Column(r, field), offered = Column(r, "OFEROWANY");
        for (std::size_t i = 0; i < values.size() && i < offered.size(); ++i)
            if (offered[i] == "1")
                out.push_back(values[i]);
        return out;
    }
};

TEST_F(GroupRecipientsTest, EveryLearnerKindOfAClassAndTheirMothersAreOffered)
{
    const std::string group = AddGroup("1", "3A", "GRUPA");
    AddLearner(group, "UCZEN", 3, "Adamski");
    AddLearner(group, "SLUCHACZ", 6, "Bartos");
    AddLearner(group, "KURSANT", 9, "Cebula");
    AddLearner(group, "SLUCHACZ_KKZ", 12, "Dudek");
    AddLearner(group, "UCZEN_SZ_B", 14, "Łoś");
    // This is the expected order of the reply as well, since the vectors are compared element by
    // element.
    const std::vector<std::string> all = {"Adamski", "Bartos", "Cebula", "Dudek", "Łoś"};

    for (const char* command : {"MAIL", "SMS"})
    {
        SCOPED_TRACE(command);
        const std::string head = std::string("<") + command +
                                 " TYP_AKCJI=\"ODBIORCY_GRUPY\" ID_KATEGORIA=\"" + group + "\" STATUS=\"1\"";
        Reply learners = Send(head + "/>");
        ASSERT_TRUE(learners.ok()) << learners.raw;
        EXPECT_EQ(Offered(learners, "NAZWISKO"), all);
        // As many rows as offered names: with an address, a number and consents saved, no learner
        // is listed without being offered.
        EXPECT_EQ(learners.rows(), 5);

        Reply parents = Send(head + " RODZICE=\"1\"/>");
        ASSERT_TRUE(parents.ok()) << parents.raw;
        // Each mother once, offered; the fathers (no data) skipped.
        EXPECT_EQ(Offered(parents, "NAZWISKO"), all);
        // Five learners with two parent rows each. The fathers are in the reply but not offered,
        // so Offered gives five names out of ten rows.
        EXPECT_EQ(parents.rows(), 10);
    }

    // The e-mail names the learner of each parent, the kursant's mother too.
    Reply parents = Send("<MAIL TYP_AKCJI=\"ODBIORCY_GRUPY\" ID_KATEGORIA=\"" + group +
                         "\" STATUS=\"1\" RODZICE=\"1\"/>");
    const std::vector<std::string> roles = Column(parents, "ROLA"), mails = Column(parents, "E_MAIL"),
                                   children = Column(parents, "UCZEN_NAZWISKO"),
                                   names = Column(parents, "UCZEN_IMIE");
    // Parents come in pairs, father then mother, in the order of the learners. Cebula is the third
    // learner, so her pair is rows 4 and 5. The size is checked first because the lines below
    // index straight into the columns.
    ASSERT_EQ(roles.size(), 10u);
    EXPECT_EQ(roles[5], "M");
    EXPECT_EQ(mails[5], "matka.Cebula@dom.example");
    EXPECT_EQ(children[5], "Cebula");
    EXPECT_EQ(children[4], "Cebula") << "the father's row names the learner too";
    EXPECT_EQ(names[5], "Adam");
}

TEST_F(GroupRecipientsTest, TheMailListIsFilteredByTheDayOfTheLastStatusChange)
{
    const std::string group = AddGroup("1", "3B", "GRUPA");
    const std::string struck = AddLearner(group, "UCZEN", 3, "Adamski");
    AddLearner(group, "KURSANT", 9, "Cebula");
    // Only Adamski gets status 4, with a known day of change; Cebula keeps status 1 and must stay
    // out of the results below.
    Reply change = Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"" + struck +
                        "\" STATUS=\"4\" DATA2=\"2024-09-05\" STAT_OPIS=\"0\"/>");
    ASSERT_TRUE(change.ok()) << change.raw;
    const std::string head =
        "<MAIL TYP_AKCJI=\"ODBIORCY_GRUPY\" ID_KATEGORIA=\"" + group + "\" STATUS=\"4\" RODZICE=\"1\"";
    struct Case
    {
        std::string attributes;
        bool ok;
        int rows;
    } const cases[] = {
        {"", true, 2},
        {" DATA_ZMIANY_STATUSU=\"2024-09-05\"", true, 2},
        {" DATA_ZMIANY_STATUSU=\"2024-09-01\" POROWNANIE=\"&gt;=\"", true, 2},
        {" DATA_ZMIANY_STATUSU=\"2024-09-05\" POROWNANIE=\"&lt;\"", true, 0},
        {" DATA_ZMIANY_STATUSU=\"2024-09-05\" POROWNANIE=\"&lt;&gt;\"", true, 0},
        {" DATA_ZMIANY_STATUSU=\"2024-09-05\" POROWNANIE=\"=1 OR 1\"", false, 0},
        {" DATA_ZMIANY_STATUSU=\"jutro\"", false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        Reply r = Send(head + c.attributes + "/>");
        ASSERT_EQ(r.ok(), c.ok) << r.raw;
        // The row count is compared only for accepted requests, since a refused one carries no
        // list.
        if (c.ok)
        {
            EXPECT_EQ(r.rows(), c.rows);
        }
    }
}

TEST_F(GroupRecipientsTest, SmsToAnAccommodationElementReachesTheResidentsOfItsRooms)
{
    // The room is placed under the building, so asking for the building has to reach one level
    // down.
    const std::string building = AddGroup("0", "Internat", "ZAKWATER"),
                      room = AddGroup(building, "Pokój 1", "ZAKWATER");
    const auto resident = [](const std::string& into, const std::string& surname, const std::string& number)
    {
        Reply r = Send(
            "<TRANSAKCJA TYP=\"MIESZKANIEC\"><TYP_EDYCJI WARTOSC=\"0\" DATA=\"\" /><OSOBA_NOWA NAZWISKO=\"" +
            surname + "\" IMIE=\"Ola\" TELEFON2=\"" + number +
            "\" WYS_SMS=\"1\" STATUS=\"1\" /><KLIENT_NOWY "
            "ID_KATEGORIA=\"" +
            into +
            "\" DATA1=\"01-09-2025\"/><DANE_DOD_NOWE ID_KLIENT=\"0\" STATUS=\"0\" />"
            "</TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
    };
    resident(room, "Lis", "600100501");
    // Kot consents to SMS but has no number: listed, yet not offered.
    resident(room, "Kot", "");
    // Sowa is placed in the building itself, not in a room, so the building gives three people and
    // the room two.
    resident(building, "Sowa", "600100503");
    for (const auto& [element, surnames] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {building, {"Kot", "Lis", "Sowa"}}, {room, {"Kot", "Lis"}}})
    {
        Reply r =
            Send("<SMS TYP_AKCJI=\"ODBIORCY_GRUPY\" ID_KATEGORIA=\"" + element + "\" MIESZKANCY=\"1\"/>");
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(Column(r, "NAZWISKO"), surnames) << element;
        Reply mail =
            Send("<MAIL TYP_AKCJI=\"ODBIORCY_MIESZKANCOW\" ID_KATEGORIA=\"" + element + "\" STATUS=\"1\"/>");
        EXPECT_EQ(Column(mail, "NAZWISKO"), surnames) << "the e-mail twin lists the same";
        // The residents' e-mail takes the status-change condition too.
        Reply changed = Send("<MAIL TYP_AKCJI=\"ODBIORCY_MIESZKANCOW\" ID_KATEGORIA=\"" + element +
                             "\" STATUS=\"1\" RODZICE=\"1\" DATA_ZMIANY_STATUSU=\"2000-01-01\" "
                             "POROWNANIE=\"&lt;&gt;\"/>");
        ASSERT_TRUE(changed.ok()) << changed.raw;
        // Nobody's status changed on 2000-01-01, so the not equal condition keeps everyone. With
        // RODZICE each resident gives two parent rows: six for the building, four for the room.
        EXPECT_EQ(changed.rows(), int(2 * surnames.size()));
    }
    Reply building_ =
        Send("<SMS TYP_AKCJI=\"ODBIORCY_GRUPY\" ID_KATEGORIA=\"" + building + "\" MIESZKANCY=\"1\"/>");
    EXPECT_EQ(Offered(building_, "NAZWISKO"), (std::vector<std::string>{"Lis", "Sowa"}));
}

// One person's recipients (she and her parents) go with the one-person
// message window of her kind: a pupil's right lists no resident, a
// resident's no pupil, and a guardian is the ward windows'.
TEST_F(GroupRecipientsTest, OnePersonsRecipientsNeedTheWindowOfHerKind)
{
    const std::string group = AddGroup("1", "3A", "GRUPA");
    const std::string pupil = AddLearner(group, "UCZEN", 3, "Adamski");
    Reply r = Send("<TRANSAKCJA TYP=\"MIESZKANIEC\"><TYP_EDYCJI WARTOSC=\"0\" DATA=\"\" /><OSOBA_NOWA "
                   "NAZWISKO=\"Lis\" IMIE=\"Ola\" STATUS=\"1\" /><KLIENT_NOWY ID_KATEGORIA=\"" +
                   AddGroup("0", "Internat", "ZAKWATER") +
                   "\" DATA1=\"01-09-2025\"/><DANE_DOD_NOWE ID_KLIENT=\"0\" STATUS=\"0\" /></TRANSAKCJA>");
    ASSERT_TRUE(r.ok()) << r.raw;
    // The id is taken now because r is reused for the next reply.
    const std::string resident = std::to_string(r.id());
    r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Zbyszkowska\" IMIE=\"Anna\"/>"
             "<KLIENT_NOWY TYP=\"11\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string guardian = std::to_string(r.id());
    struct Holder
    {
        long long op;
        std::vector<std::string> reads; // the clients whose recipients he lists
    };
    const long long pupilMail = AddOperator("poczta", "haslo"), residentSms = AddOperator("sms", "haslo"),
                    wardMail = AddOperator("wych", "haslo");
    SaveOwnRights(pupilMail, {1089, 1090});
    SaveOwnRights(residentSms, {1860, 1861});
    SaveOwnRights(wardMail, {1592, 1593});
    // Everything above is saved before the control goes on, so the setup needs no rights of its
    // own. From here on the answers depend on who is logged in.
    SwitchRightsControlOn();
    // The first field is the login, the last the clients whose recipients that operator may list.
    // The ward operator gets the pupil and the guardian but not the resident.
    const std::pair<const char*, Holder> holders[] = {
        {"poczta", {pupilMail, {pupil}}},
        {"sms", {residentSms, {resident}}},
        {"wych", {wardMail, {pupil, guardian}}},
    };
    for (const auto& [user, h] : holders)
    {
        ASSERT_TRUE(LogIn(user, "haslo").ok());
        for (const std::string& client : {pupil, resident, guardian})
        {
            const bool allowed = std::find(h.reads.begin(), h.reads.end(), client) != h.reads.end();
            // One right covers both families: the operator named sms may list the resident under
            // MAIL too, and poczta the pupil under SMS. Three operators, three clients and two
            // families make 18 requests.
            for (const char* family : {"MAIL", "SMS"})
            {
                Reply listed = Send("<" + std::string(family) + " TYP_AKCJI=\"ODBIORCY_OSOBY\" ID_KLIENT=\"" +
                                    client + "\"/>");
                EXPECT_EQ(listed.ok(), allowed) << user << " " << family << " " << client << listed.raw;
                if (!allowed)
                {
                    // The text is checked as well, so a request that fails for some other reason
                    // does not pass as a refusal for lack of rights.
                    EXPECT_EQ(listed.desc(), "Brak uprawnień do wykonania tej operacji")
                        << user << " " << family << " " << client;
                }
            }
        }
    }
}

} // namespace
} // namespace szk::engine::test
