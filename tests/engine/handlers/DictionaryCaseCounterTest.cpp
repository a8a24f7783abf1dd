// Dictionary values, PESEL list entries, a person's cases, a learner's
// additional data and rights lists (a whole-list save) carry a change
// counter: of two workstations that read one record, the second save is
// refused and the first kept; an edit without the counter is refused; one
// added after a delete never takes a counter of the deleted one.
#include "HandlerFixture.h"

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace szk::engine::test
{
namespace
{

// Runs each kind of record through one common script of XML commands and compares the replies. A
// table row supplies lambdas that make the record and build its read and save commands, so a loop
// can treat dictionary values, cases and rights lists alike. The change counter travels through
// these lambdas as a whole attribute with its leading space, so an empty string simply leaves it
// out. The competing save runs inside SaveOnAnotherWorkstation, between this side's read and its
// own save; that order is what makes the counter held here stale.
class DictionaryCaseCounterTest : public HandlerFixture
{
protected:
    // A learner; its client id.
    std::string NewLearner()
    {
        Reply g = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\"/>");
        // EXPECT and not ASSERT: a fatal assertion needs a function returning void, and this one
        // returns the id. After a failed group the learner is still sent, and its own check fails
        // too.
        EXPECT_TRUE(g.ok()) << g.raw;
        Reply c = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Kowalski\" IMIE=\"Jan\"/>"
                       "<KLIENT_NOWY ID_KATEGORIA=\"" +
                       std::to_string(g.id()) + "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(c.ok()) << c.raw;
        return std::to_string(c.id());
    }

    // Makes a learner of its own first, because the case names a client; the id returned is the
    // case's, not the client's.
    std::string NewCase()
    {
        Reply s = Send("<SPRAWA TYP_AKCJI=\"ZAPIS\"><SPRAWA_NOWA ID_KLIENT=\"" + NewLearner() +
                       "\" TYP=\"0\" STAN=\"0\" OPIS=\"Wniosek\" TERMIN_REALIZACJI=\"\"/></SPRAWA>");
        EXPECT_TRUE(s.ok()) << s.raw;
        return std::to_string(s.id());
    }

    // A new learner each time, since a client holds at most one additional-data record and a
    // second would be refused.
    std::string NewAdditionalData()
    {
        Reply d = Send("<DANE_DOD_NOWE ID_KLIENT=\"" + NewLearner() + "\" O_IMIE=\"Jan\" STATUS=\"1\"/>");
        EXPECT_TRUE(d.ok()) << d.raw;
        return std::to_string(d.id());
    }

    // A rights list saved whole; head is its first element.
    static std::string SaveRights(const std::string& head)
    {
        // Builds the text only; the caller sends it. The head decides whether the list is new or
        // edited and carries the counter, while the single right after it stays the same in every
        // save.
        return "<PRAWA TYP_AKCJI=\"ZAPIS\">" + head + "<PRAWO ID=\"1001\" WARTOSC=\"513\"/></PRAWA>";
    }
};

TEST_F(DictionaryCaseCounterTest, SecondSaveOfAStaleRecordIsRefusedAndTheFirstKept)
{
    struct Record
    {
        // Shown by SCOPED_TRACE, so a failure inside the loop names its row.
        const char* what;
        // Makes the record; its id.
        std::function<std::string()> make;
        // The read command, the field holding the edited value.
        std::function<std::string(const std::string& id)> read;
        const char* field;
        // The edit; counter is the whole ZMIANA_NR attribute or empty.
        std::function<std::string(const std::string& id, const std::string& counter,
                                  const std::string& value)>
            save;
    };
    // Shared by the three parameter rows: they differ in the command that saves them, not in the
    // one that reads them.
    const auto parameterRead = [](const std::string& id)
    { return "<PARAMETR_DANE ID_PARAMETR=\"" + id + "\"/>"; };
    // Returns a function and sends nothing yet: the record is made when the loop reaches its row.
    const auto added = [](const std::string& command)
    {
        // The command is captured by copy, because the parameter refers to a temporary string that
        // is gone by the time the loop calls this.
        return [command]
        {
            Reply r = Send(command);
            EXPECT_TRUE(r.ok()) << r.raw;
            return std::to_string(r.id());
        };
    };
    const auto rightsRead = [](const std::string& id)
    { return "<PRAWA TYP_AKCJI=\"DANE\" ID_PRAWA=\"" + id + "\"/>"; };
    // Finds the list by its operator, so for the row using it the "id" is the operator's id and
    // not the list's.
    const auto ownRead = [](const std::string& op)
    { return "<PRAWA TYP_AKCJI=\"DANE\" ID_OPERATOR=\"" + op + "\" TYP=\"1\"/>"; };
    const Record records[] = {
        {"a choice-list value",
         added("<PARAMETR_NOWY GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"A\"/>"), parameterRead,
         "WARTOSC_TEKST",
         [](const std::string& id, const std::string& counter, const std::string& value)
         {
             // The counter follows the closing quote of the id directly and brings its own space:
             // id 7 with counter 2 gives ID_PARAMETR="7" ZMIANA_NR="2" GRUPA=..., and an empty
             // counter leaves ID_PARAMETR="7" GRUPA=....
             return "<PARAMETR_EDYTUJ ID_PARAMETR=\"" + id + "\"" + counter +
                    " GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"" + value + "\"/>";
         }},
        {"a parameter saved by its id",
         added("<PARAMETR_NOWY GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"B\"/>"), parameterRead,
         "WARTOSC_TEKST",
         [](const std::string& id, const std::string& counter, const std::string& value)
         {
             // Here the counter sits on the inner element, which names the parameter by its id
             // alone, without group or name.
             return "<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ ID_PARAMETR=\"" + id + "\"" + counter +
                    " WARTOSC_TEKST=\"" + value + "\"/></PARAMETRY_ZAPISZ>";
         }},
        {"a black-list entry",
         added("<PARAMETR_NOWY GRUPA=\"CZARNA_LST\" NAZWA=\"44051401359\" OPIS=\"A\"/>"), parameterRead,
         "OPIS",
         [](const std::string& id, const std::string& counter, const std::string& value)
         {
             // The name is the entry's number and stays fixed, so the edited value goes to the
             // description, the field this row reads back.
             return "<PARAMETR TYP_AKCJI=\"EDYTUJ\" ID_PARAMETR=\"" + id + "\"" + counter +
                    " GRUPA=\"CZARNA_LST\" NAZWA=\"44051401359\" OPIS=\"" + value + "\"/>";
         }},
        {"a case", [this] { return NewCase(); },
         [](const std::string& id) { return "<SPRAWA TYP_AKCJI=\"DANE\" ID_SPRAWA=\"" + id + "\"/>"; },
         "OPIS",
         [](const std::string& id, const std::string& counter, const std::string& value)
         {
             // Type, state and the empty date repeat what NewCase sent, so the saves differ only
             // in the description and the counter.
             return "<SPRAWA TYP_AKCJI=\"ZAPIS\"><SPRAWA_EDYTUJ ID_SPRAWA=\"" + id + "\"" + counter +
                    " TYP=\"0\" STAN=\"0\" OPIS=\"" + value + "\" TERMIN_REALIZACJI=\"\"/></SPRAWA>";
         }},
        {"additional data", [this] { return NewAdditionalData(); },
         [](const std::string& id) { return "<DANE_DOD_DANE ID_DANE_DOD=\"" + id + "\"/>"; }, "O_IMIE",
         [](const std::string& id, const std::string& counter, const std::string& value)
         {
             return "<DANE_DOD_EDYTUJ ID_DANE_DOD=\"" + id + "\"" + counter +
                    " WERSJA_DANYCH=\"1\" O_IMIE=\"" + value + "\" STATUS=\"1\"/>";
         }},
        {"a rights profile",
         []
         {
             // The reply's id is the list's own, and the row's read and edit name the profile by
             // it.
             Reply r = Send(SaveRights("<PRAWA_LISTA_NOWA TYP=\"2\" OPIS=\"Profil\" POZIOM_ADM=\"1\"/>"));
             EXPECT_TRUE(r.ok()) << r.raw;
             return std::to_string(r.id());
         },
         rightsRead, "OPIS",
         [](const std::string& id, const std::string& counter, const std::string& value)
         {
             return SaveRights("<PRAWA_LISTA_EDYTUJ ID_PRAWA=\"" + id + "\"" + counter +
                               " TYP=\"2\" OPIS=\"" + value + "\" POZIOM_ADM=\"1\"/>");
         }},
        {"an operator's own rights",
         [this]
         {
             // The operator is added only when this row runs. His id is returned in place of the
             // list's, because ownRead and the edit below both look the list up by ID_OPERATOR.
             const std::string op = std::to_string(AddOperator("jnowak", "haslo1"));
             Reply r = Send(
                 SaveRights("<PRAWA_LISTA_NOWA ID_OPERATOR=\"" + op + "\" TYP=\"1\" POZIOM_ADM=\"1\"/>"));
             EXPECT_TRUE(r.ok()) << r.raw;
             return op;
         },
         ownRead, "OPIS",
         [](const std::string& op, const std::string& counter, const std::string& value)
         {
             return SaveRights("<PRAWA_LISTA_EDYTUJ ID_OPERATOR=\"" + op + "\"" + counter +
                               " TYP=\"1\" OPIS=\"" + value + "\" POZIOM_ADM=\"1\"/>");
         }},
    };
    for (const Record& r : records)
    {
        SCOPED_TRACE(r.what);
        const std::string id = r.make();
        // Both lambdas send a new read at each call, so they show what is stored at that moment.
        const auto value = [&] { return Send(r.read(id)).field(r.field); };
        const auto counter = [&] { return " ZMIANA_NR=\"" + Send(r.read(id)).field("ZMIANA_NR") + "\""; };
        // Kept as text from before any save: this is the counter that the workstation here goes on
        // holding while the record changes under it.
        const std::string read = counter();
        // Without a counter in the read, the refusals below would come from its absence and would
        // say nothing of a stale one, so the test stops here.
        ASSERT_NE(read, " ZMIANA_NR=\"\"");

        // The message differs from the one for a stale counter, so a missing number is told apart
        // from a changed record.
        EXPECT_EQ(Send(r.save(id, "", "Bez numeru")).desc(), kMsgNoChangeCounter);
        // An empty counter is none.
        EXPECT_FALSE(Send(r.save(id, " ZMIANA_NR=\"\"", "Pusty")).ok());
        EXPECT_NE(value(), "Pusty");
        // The other workstation sends the very counter held here, which shows it was still good
        // until that save. The wrapper is needed because a fatal failure in a called function
        // leaves only that function.
        ASSERT_NO_FATAL_FAILURE(
            SaveOnAnotherWorkstation([&] { return Send(r.save(id, read, "Pierwszy")).ok(); }));
        // The same counter that was accepted a moment ago; only the save in between makes it
        // stale.
        EXPECT_EQ(Send(r.save(id, read, "Drugi")).desc(), kMsgChangedByAnother);
        EXPECT_EQ(value(), "Pierwszy");
        // Read again, the second save goes through, and moves the counter on.
        Reply again = Send(r.save(id, counter(), "Drugi"));
        EXPECT_TRUE(again.ok()) << again.raw;
        EXPECT_EQ(value(), "Drugi");
        // The held counter is now two stored saves behind ("Pierwszy" and "Drugi") and is still
        // refused.
        EXPECT_EQ(Send(r.save(id, read, "Trzeci")).desc(), kMsgChangedByAnother);
    }
}

// The rights dialog of an operator without a list of his own sends a new
// list: when another workstation stored his list meanwhile, it is refused
// and the other's kept; read again, its save names the stored list's counter.
TEST_F(DictionaryCaseCounterTest, NewOwnListAfterAnotherWorkstationStoredOneIsRefused)
{
    const std::string op = std::to_string(AddOperator("jnowak", "haslo1"));
    // The level tells the writers apart when read back: 2 is the other workstation's list, 3 the
    // one sent here.
    const auto fresh = [&](const char* level, const std::string& counter)
    {
        return SaveRights("<PRAWA_LISTA_NOWA  ID_OPERATOR=\"" + op + "\" TYP=\"1\" POZIOM_ADM=\"" + level +
                          "\"" + counter + "/>");
    };
    const std::string read = "<PRAWA TYP_AKCJI=\"DANE\" ID_OPERATOR=\"" + op + "\" TYP=\"1\"/>";
    // The starting state the test depends on: the operator has no list of his own, so its read is
    // refused.
    ASSERT_FALSE(Send(read).ok());
    ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation([&] { return Send(fresh("2", "")).ok(); }));
    // The same kind of command without a counter passed while no list existed. Now it is refused
    // as changed by another, not as lacking a counter, since the dialog had none to send.
    EXPECT_EQ(Send(fresh("3", "")).desc(), kMsgChangedByAnother);
    EXPECT_EQ(Send(read).field("POZIOM_ADM"), "2");
    // With the stored list's counter the "new list" command is accepted for an operator who
    // already has one, and its level replaces the stored 2.
    Reply again = Send(fresh("3", " ZMIANA_NR=\"" + Send(read).field("ZMIANA_NR") + "\""));
    EXPECT_TRUE(again.ok()) << again.raw;
    EXPECT_EQ(Send(read).field("POZIOM_ADM"), "3");
}

// Another workstation deletes a record and adds one (under a new id): a save
// read before the delete is refused and the new record kept.
TEST_F(DictionaryCaseCounterTest, ARecordAddedAfterADeleteRefusesASaveReadBefore)
{
    struct Record
    {
        const char* what;
        // Called twice in a row's run: with "Stary" for the record to be deleted, and with "Nowy"
        // for the one added after the delete.
        std::function<std::string(const std::string& value)> make;
        std::function<std::string(const std::string& id)> read;
        const char* field;
        std::function<std::string(const std::string& id, const std::string& counter,
                                  const std::string& value)>
            save;
        // The delete; counter as in save.
        std::function<std::string(const std::string& id, const std::string& counter)> remove;
    };
    // Unlike its namesake in the first test, this one sends the command at once and returns the
    // id, as the value is known only when make is called.
    const auto added = [](const std::string& command)
    {
        Reply r = Send(command);
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    };
    const Record records[] = {
        {"a choice-list value",
         [&](const std::string& value) {
             return added("<PARAMETR_NOWY GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"" + value +
                          "\"/>");
         },
         [](const std::string& id) { return "<PARAMETR_DANE ID_PARAMETR=\"" + id + "\"/>"; }, "WARTOSC_TEKST",
         [](const std::string& id, const std::string& counter, const std::string& value)
         {
             return "<PARAMETR_EDYTUJ ID_PARAMETR=\"" + id + "\"" + counter +
                    " GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"" + value + "\"/>";
         },
         [](const std::string& id, const std::string&)
         { return "<PARAMETR_SKASUJ ID_PARAMETR=\"" + id + "\"/>"; }},
        {"a case",
         [&](const std::string& value)
         {
             // Each call brings a new learner, so the case added after the delete belongs to a
             // different client than the deleted one.
             return added("<SPRAWA TYP_AKCJI=\"ZAPIS\"><SPRAWA_NOWA ID_KLIENT=\"" + NewLearner() +
                          "\" TYP=\"0\" STAN=\"0\" OPIS=\"" + value + "\" TERMIN_REALIZACJI=\"\"/></SPRAWA>");
         },
         [](const std::string& id) { return "<SPRAWA TYP_AKCJI=\"DANE\" ID_SPRAWA=\"" + id + "\"/>"; },
         "OPIS",
         [](const std::string& id, const std::string& counter, const std::string& value)
         {
             return "<SPRAWA TYP_AKCJI=\"ZAPIS\"><SPRAWA_EDYTUJ ID_SPRAWA=\"" + id + "\"" + counter +
                    " TYP=\"0\" STAN=\"0\" OPIS=\"" + value + "\" TERMIN_REALIZACJI=\"\"/></SPRAWA>";
         },
         [](const std::string& id, const std::string&)
         { return "<SPRAWA TYP_AKCJI=\"ZAPIS\"><SPRAWA_USUN ID_SPRAWA=\"" + id + "\"/></SPRAWA>"; }},
        {"a reminder",
         [&](const std::string& value)
         {
             return added(
                 "<INFO TYP_AKCJI=\"ZAPIS\"><INFO_NOWE TYTUL=\"" + value +
                 "\" WYSWIETLANIE=\"1\" DATA_OD=\"01-12-2026\" DATA_DO=\"31-12-2026\" ID_OPERATOR=\"0\" "
                 "TYP=\"1\"/><TEKST>Tekst</TEKST></INFO>");
         },
         [](const std::string& id) { return "<INFO TYP_AKCJI=\"DANE\" ID_INFO=\"" + id + "\"/>"; }, "TYTUL",
         [](const std::string& id, const std::string& counter, const std::string& value)
         {
             // The title is the edited value; the days given when the reminder was made are not
             // sent again.
             return "<INFO TYP_AKCJI=\"ZAPIS\"><INFO_EDYTUJ ID_INFO=\"" + id + "\"" + counter + " TYTUL=\"" +
                    value + "\" WYSWIETLANIE=\"1\" TYP=\"1\"/><TEKST>Tekst</TEKST></INFO>";
         },
         [](const std::string& id, const std::string& counter)
         { return "<INFO TYP_AKCJI=\"ZAPIS\"><INFO_USUN ID_INFO=\"" + id + "\"" + counter + "/></INFO>"; }},
    };
    for (const Record& r : records)
    {
        SCOPED_TRACE(r.what);
        const std::string id = r.make("Stary");
        const auto counter = [&](const std::string& of)
        { return " ZMIANA_NR=\"" + Send(r.read(of)).field("ZMIANA_NR") + "\""; };
        // The counter of a record never edited, the value nearest to what a newly added record
        // could carry.
        const std::string fresh = counter(id);
        // Read again after two edits of its own: a counter past the start.
        ASSERT_TRUE(Send(r.save(id, fresh, "Stary 2")).ok());
        // The counter is read again, because the save just before moved it on and the first one
        // would be refused.
        ASSERT_TRUE(Send(r.save(id, counter(id), "Stary 3")).ok());
        const std::string edited = counter(id);
        ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation(
            [&]
            {
                // Read by the other workstation just before its delete, so it is current. The
                // reminder's delete sends it; the other two rows ignore it.
                if (!Send(r.remove(id, counter(id))).ok())
                    return false;
                r.make("Nowy");
                return true;
            }));
        // The child's id is not seen here; it is never the deleted one's.
        EXPECT_NE(Send(r.read(id)).field(r.field), "Nowy");
        // Tries both a counter from the record's start and one from after two edits, so the new
        // record may match neither.
        for (const std::string& read : {fresh, edited})
        {
            // Only the refusal is checked and not its text, since the record of this id is gone
            // and not merely changed.
            EXPECT_FALSE(Send(r.save(id, read, "Zapis stary")).ok()) << read;
            EXPECT_NE(Send(r.read(id)).field(r.field), "Zapis stary");
        }
    }
}

} // namespace
} // namespace szk::engine::test
