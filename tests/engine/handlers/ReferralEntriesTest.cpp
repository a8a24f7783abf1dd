// The bring-a-friend entries of one learner: listed with the friend, his
// group and who wrote the entry; removed one at a time under the removal's
// own right, which does not let an operator add entries.
#include "HandlerFixture.h"
#include "core/HandlerSupport.h"

namespace szk::engine::test
{
namespace
{
// Saves, lists, removes, reports and prints entries of two promotions that share the table
// UMOWA_PROMOCYJNA. The request kind keeps them apart: ZAPIS writes a laptop entry, ZAPIS_ZNAJOMI
// a bring-a-friend one. An entry joins two learners, the friend first and the participant second,
// and the list is asked for by the participant. The tests make entries of both kinds where it
// matters, to show that one promotion's requests leave the other's entries alone.
class ReferralEntriesTest : public HandlerFixture
{
protected:
    std::string AddPerson(const char* surname, const std::string& group)
    {
        Reply r = Send(std::string("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"") + surname +
                       "\" IMIE=\"Jan\"/><KLIENT_NOWY ID_KATEGORIA=\"" + group +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }
    // The order of the two ids matters: the first returns as NAZWISKO1 and is the one named in the
    // reports and printouts, the second is the learner whose list holds the entry.
    static Reply Save(const std::string& friendId, const std::string& participant, const char* kind)
    {
        return Send(std::string("<AKCJA_PROMOCYJNA TYP_AKCJI=\"") + kind + "\" ><UMOWA_NOWA ID_KLIENT1=\"" +
                    friendId + "\" ID_KLIENT2=\"" + participant + "\" /></AKCJA_PROMOCYJNA>");
    }
    static Reply List(const std::string& participant)
    {
        return Send("<AKCJA_PROMOCYJNA TYP_AKCJI=\"LISTA_UCZEN_ZNAJOMI\" ID_UCZEN=\"" + participant +
                    "\" FORMAT=\"3\"/>");
    }
    // Shares its action kind with saving; the child element tells the two apart, SKASUJ_DANE here
    // and UMOWA_NOWA in Save. The id is that of the entry, not of a learner.
    static Reply Remove(const std::string& entry)
    {
        return Send("<AKCJA_PROMOCYJNA TYP_AKCJI=\"ZAPIS_ZNAJOMI\" ><SKASUJ_DANE ID_UMOWA=\"" + entry +
                    "\" /></AKCJA_PROMOCYJNA>");
    }
};

TEST_F(ReferralEntriesTest, ListedAndRemovedOneAtATime)
{
    const GroupPupil p = AddGroupWithPupil();
    const std::string first = AddPerson("Lis", p.group);
    const std::string second = AddPerson("Wilk", p.group);
    const std::string laptopFriend = AddPerson("Sowa", p.group);
    const Reply a = Save(first, p.client, "ZAPIS_ZNAJOMI");
    const Reply b = Save(second, p.client, "ZAPIS_ZNAJOMI");
    const Reply laptop = Save(laptopFriend, p.client, "ZAPIS");
    ASSERT_TRUE(a.ok() && b.ok() && laptop.ok()) << a.raw << b.raw << laptop.raw;

    Reply list = List(p.client);
    ASSERT_TRUE(list.ok()) << list.raw;
    // The laptop promotion's entry is not one of them; the newest first.
    EXPECT_EQ(Column(list, "ID_UMOWA"),
              (std::vector<std::string>{std::to_string(b.id()), std::to_string(a.id())}));
    // Wilk was saved after Lis, so he leads. The second name is the participant's and repeats.
    EXPECT_EQ(Column(list, "NAZWISKO1"), (std::vector<std::string>{"Wilk", "Lis"}));
    EXPECT_EQ(Column(list, "NAZWISKO2"), (std::vector<std::string>{"Kowalski", "Kowalski"}));
    // The expected path is asked of the engine, so the test does not depend on how paths are
    // spelled.
    EXPECT_EQ(Column(list, "SCIEZKA").front(),
              Send("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"" + p.group + "\"/>").field("SCIEZKA"));
    EXPECT_EQ(Column(list, "USER_NAME").front(), "admin");
    EXPECT_TRUE(List(first).ok());
    // Lis takes part in an entry as the friend, and his own list is still empty: the list goes by
    // the participant. An empty list is a success, not a refusal.
    EXPECT_TRUE(Column(List(first), "ID_UMOWA").empty());

    const Reply removed = Remove(std::to_string(a.id()));
    ASSERT_TRUE(removed.ok()) << removed.raw;
    EXPECT_EQ(Column(List(p.client), "ID_UMOWA"), std::vector<std::string>{std::to_string(b.id())});
    // Gone already, or an entry of the other promotion: refused, nothing removed.
    EXPECT_FALSE(Remove(std::to_string(a.id())).ok());
    EXPECT_FALSE(Remove(std::to_string(laptop.id())).ok());
    // Three were saved and one removed; Wilk's and the laptop entry are left.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM UMOWA_PROMOCYJNA"), "2");
}

TEST_F(ReferralEntriesTest, RemovalHasItsOwnRight)
{
    const GroupPupil p = AddGroupWithPupil();
    const std::string other = AddPerson("Lis", p.group);
    // Written before rights are enforced, so that there is something to list and remove.
    const Reply entry = Save(other, p.client, "ZAPIS_ZNAJOMI");
    ASSERT_TRUE(entry.ok()) << entry.raw;
    const long long remover = AddOperator("usuwa", "haslo1");
    const long long saver = AddOperator("zapisuje", "haslo2");
    // One right for each operator, so a request that passes or fails can be put down to that
    // right.
    SaveOwnRights(remover, {1779});
    SaveOwnRights(saver, {1520});
    SwitchRightsControlOn();

    ASSERT_TRUE(LogIn("zapisuje", "haslo2").ok());
    // Listing goes with the right to remove, and the operator holding just 1520 is refused both.
    EXPECT_EQ(List(p.client).desc(), kMsgNoRight);
    EXPECT_EQ(Remove(std::to_string(entry.id())).desc(), kMsgNoRight);
    ASSERT_TRUE(LogIn("usuwa", "haslo1").ok());
    // The pair is turned round, so this asks for a new entry and not for a repeat of the one that
    // exists. The refusal must be for the missing right.
    EXPECT_EQ(Save(p.client, other, "ZAPIS_ZNAJOMI").desc(), kMsgNoRight);
    EXPECT_TRUE(List(p.client).ok());
    // The list previews an entry's document.
    const Reply document =
        Send("<AKCJA_PROMOCYJNA TYP_AKCJI=\"WYDRUK\" ID_UMOWA=\"" + std::to_string(entry.id()) + "\"/>");
    EXPECT_TRUE(document.ok()) << document.raw;
    const Reply removed = Remove(std::to_string(entry.id()));
    EXPECT_TRUE(removed.ok()) << removed.raw;
    // Zero also shows that the refused save above stored nothing.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM UMOWA_PROMOCYJNA"), "0");
}
// One entry of each promotion is saved on the same day, so a report that mixed them up would show
// the other friend's name.
TEST_F(ReferralEntriesTest, ControlReportsListEachPromotionsCertificatesWithinTheDays)
{
    const GroupPupil p = AddGroupWithPupil();
    const std::string friendId = AddPerson("Lis", p.group), laptopFriend = AddPerson("Sowa", p.group);
    ASSERT_TRUE(Save(friendId, p.client, "ZAPIS_ZNAJOMI").ok());
    ASSERT_TRUE(Save(laptopFriend, p.client, "ZAPIS").ok());
    // The day comes from the stored entry and not from the clock, so the ranges below fit whatever
    // day the engine wrote. The first 10 characters are the date without the time.
    const std::string today = Scalar("SELECT substr(max(DATA_WPISU), 1, 10) FROM UMOWA_PROMOCYJNA");
    const auto report = [](const char* kind, const std::string& from, const std::string& to)
    {
        return Send(std::string("<AKCJA_PROMOCYJNA TYP_AKCJI=\"") + kind + "\" ZAKRES_DAT_OD=\"" + from +
                    "\" ZAKRES_DAT_DO=\"" + to + "\"/>");
    };
    // A range that starts and ends on the same day still covers that day's entries.
    Reply laptop = report("RAPORT", today, today);
    ASSERT_TRUE(laptop.ok()) << laptop.raw;
    std::string html = laptop.data().text().get();
    EXPECT_NE(html.find("<td>Sowa Jan</td>"), std::string::npos) << html;
    EXPECT_EQ(html.find("Lis Jan"), std::string::npos) << html;
    EXPECT_NE(html.find("Razem: 1"), std::string::npos) << html;
    Reply friends = report("RAPORT_ZNAJOMI", "2000-01-01", today);
    ASSERT_TRUE(friends.ok()) << friends.raw;
    html = friends.data().text().get();
    EXPECT_NE(html.find("<td>Lis Jan</td>"), std::string::npos) << html;
    EXPECT_NE(html.find("Przyprowadź znajomych"), std::string::npos) << html;
    // Days before any entry give none; a day that is none is refused.
    html = report("RAPORT", "2000-01-01", "2000-01-31").data().text().get();
    EXPECT_NE(html.find("Brak zaświadczeń w podanym okresie"), std::string::npos) << html;
    // Well formed, but February has no 31st day.
    EXPECT_FALSE(report("RAPORT", "31-02-2024", today).ok());
}

// The certificate and the statement name what the person has: no dangling
// separator or empty PESEL for a missing house number or PESEL.
TEST_F(ReferralEntriesTest, PrintoutsLeaveOutTheParticularsAPersonLacks)
{
    const GroupPupil p = AddGroupWithPupil();
    const auto person = [&](const char* surname, const char* particulars)
    {
        Reply r = Send(std::string("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"") + surname +
                       "\" IMIE=\"Jan\" " + particulars + "/><KLIENT_NOWY ID_KATEGORIA=\"" + p.group +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    };
    // Lis lacks the house number and PESEL, Wilk the postcode, Sowa everything but the name. The
    // expected text runs up to the closing tag, so a separator left at the end would break the
    // match.
    const struct
    {
        const char* surname;
        const char* particulars;
        const char* shown;
        bool hasPesel;
    } cases[] = {
        {"Lis", R"(A_KOD="26-600" A_MIEJSCOWOSC="Radom" A_ULICA="Polna")",
         "Jan Lis</b>, 26-600 Radom, Polna</p>", false},
        {"Wilk", R"(A_MIEJSCOWOSC="Radom" A_ULICA="Polna" A_NR_DOMU="5" PESEL="44051401359")",
         "Jan Wilk</b>, Radom, Polna 5, PESEL 44051401359</p>", true},
        {"Sowa", "", "Jan Sowa</b></p>", false},
    };
    for (const auto& c : cases)
    {
        // A new friend for each row, with one participant throughout.
        const std::string friendId = person(c.surname, c.particulars);
        const Reply saved = Save(friendId, p.client, "ZAPIS_ZNAJOMI");
        ASSERT_TRUE(saved.ok()) << saved.raw;
        Reply printout =
            Send("<AKCJA_PROMOCYJNA TYP_AKCJI=\"WYDRUK\" ID_UMOWA=\"" + std::to_string(saved.id()) + "\"/>");
        ASSERT_TRUE(printout.ok()) << printout.raw;
        const std::string html = printout.data().text().get();
        EXPECT_NE(html.find(c.shown), std::string::npos) << html;
        // A space before a comma is the trace of an empty part that was joined all the same.
        EXPECT_EQ(html.find(" ,"), std::string::npos) << html;
        // Checked both ways: the label must be there when the number is, and absent when it is
        // not.
        EXPECT_EQ(html.find("PESEL") != std::string::npos, c.hasPesel) << html;
        // The statement is asked for by the friend's learner id, where the certificate above takes
        // the entry's id. It must leave out the same missing particulars.
        Reply statement = Send("<AKCJA_PROMOCYJNA TYP_AKCJI=\"WYDRUK_OSWIADCZENIA\" ID_KLIENT=\"" + friendId +
                               "\" URZAD_SKARBOWY=\"US Radom\" NIP=\"\" RACHUNEK_BANKOWY=\"12 3456\" "
                               "ZGODA=\"1\" KWOTA=\"100\"/>");
        ASSERT_TRUE(statement.ok()) << statement.raw;
        const std::string kept = statement.data().text().get();
        EXPECT_NE(kept.find(std::string("<p>Jan ") + c.surname), std::string::npos) << kept;
        EXPECT_EQ(kept.find(" ,"), std::string::npos) << kept;
        EXPECT_EQ(kept.find("PESEL") != std::string::npos, c.hasPesel) << kept;
    }
}

} // namespace
} // namespace szk::engine::test
