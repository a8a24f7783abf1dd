// Two workstations edit one additional cash desk, account, booking scheme or
// numbering counter: the second save of the copy both read is refused and
// the first kept; an edit without the counter read is refused.
#include "HandlerFixture.h"

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace szk::engine::test
{
namespace
{

// Runs one stale-save scenario over a table of record kinds. Kinds supplies, for each kind, the
// functions that add a record, read it and build its save, and the test calls them in a fixed
// order with the id and counter carried between them as text. A new kind of record needs just
// another entry in the table.
class FinanceCountersTest : public HandlerFixture
{
protected:
    // One record kind: how it is made, how its dialog reads its counter and
    // its shown text, and how the dialog's save is sent.
    struct Kind
    {
        // Shown in the trace of a failure, since all kinds share one test body.
        const char* name;
        std::function<std::string()> add;
        std::function<Reply(const std::string& id)> read;
        // The reply field in which `read` shows the text that `save` wrote. It differs by kind:
        // the booking scheme shows its name, the others their description.
        const char* field;
        std::function<std::string(const std::string& id, const std::string& counter, const std::string& text)>
            save;
    };

    static std::string Counter(const std::string& counter)
    {
        // An empty counter leaves the attribute out altogether instead of sending it blank, which
        // is how the test makes a save that names no counter. The leading space is needed because
        // callers splice the result right behind a closing quote: counter 3 gives "
        // ZMIANA_NR=\"3\"".
        return counter.empty() ? std::string() : " ZMIANA_NR=\"" + counter + "\"";
    }

    // The save runs in another process with its own connection.
    void SaveElsewhere(const std::string& command)
    {
        // The callback returns whether the save was accepted. A fatal failure here leaves just
        // this function, and the calling test carries on with its next check.
        ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation([&] { return Send(command).ok(); }));
    }

    std::vector<Kind> Kinds()
    {
        // The functions that capture `this` query the database through the fixture, so the table
        // must not be kept longer than the test object. Those that capture nothing rely on Send
        // being callable without an object.
        return {
            {"desk",
             []
             {
                 return std::to_string(Send("<FINANSE TYP_AKCJI=\"KASA_DODATKOWA\"><KASA_DODATKOWA_NOWA "
                                            "OPIS=\"Kasa w holu\"/></FINANSE>")
                                           .id());
             },
             [](const std::string& id)
             { return Send("<FINANSE TYP_AKCJI=\"KASA_DODATKOWA_DANE\" ID_STAN=\"" + id + "\"/>"); },
             "OPIS",
             [](const std::string& id, const std::string& counter, const std::string& text)
             {
                 return "<FINANSE TYP_AKCJI=\"KASA_DODATKOWA\"><KASA_DODATKOWA_EDYTUJ ID_STAN=\"" + id +
                        "\"" + Counter(counter) + " OPIS=\"" + text +
                        "\"/><OPERATOR ID_OPERATOR=\"1\"/></FINANSE>";
             }},
            {"account",
             [] {
                 return std::to_string(
                     Send("<KONTO_NOWE TYP=\"0\" KONTO=\"301\" OPIS=\"Rozrachunki\"/>").id());
             },
             [](const std::string& id) { return Send("<KONTO_DANE ID_KONTO=\"" + id + "\"/>"); }, "OPIS",
             [](const std::string& id, const std::string& counter, const std::string& text)
             {
                 return "<KONTO_EDYTUJ ID_KONTO=\"" + id + "\"" + Counter(counter) +
                        " TYP=\"0\" KONTO=\"301\" OPIS=\"" + text + "\" SYNTETYCZNE=\"0\"/>";
             }},
            // The save of the account by the family's action and by ZAPISZ.
            {"account ZAPISZ",
             [] {
                 // Account 302 rather than 301, because both account entries add their record
                 // within the same test.
                 return std::to_string(
                     Send("<KONTO_NOWE TYP=\"0\" KONTO=\"302\" OPIS=\"Rozrachunki\"/>").id());
             },
             [](const std::string& id)
             { return Send("<KONTO TYP_AKCJI=\"DANE\" ID_KONTO=\"" + id + "\"/>"); },
             "OPIS",
             [](const std::string& id, const std::string& counter, const std::string& text)
             {
                 return "<KONTO TYP_AKCJI=\"ZAPISZ\" ID_KONTO=\"" + id + "\"" + Counter(counter) +
                        " KONTO=\"302\" OPIS=\"" + text + "\"/>";
             }},
            {"booking scheme",
             [this]
             {
                 Send("<SZABLON TYP_AKCJI=\"ZAPIS\"><SZABLON_NOWY NAZWA=\"Wpłaty\" OPIS=\"\"/><SZABLON_POZ "
                      "RACHUNEK=\"-3\" KONTO=\"KN_KASY\"/></SZABLON>");
                 // The new scheme's id is taken as the highest in the table, which holds as long
                 // as no other scheme is added between the two calls.
                 return Scalar("SELECT max(ID_SZABLON_KS) FROM SZK_SZABLON_KS");
             },
             [](const std::string& id)
             { return Send("<SZABLON TYP_AKCJI=\"DANE\" ID_SZABLON_KS=\"" + id + "\"/>"); },
             "NAZWA",
             [](const std::string& id, const std::string& counter, const std::string& text)
             {
                 // The edit also sends a different posting row from the one the scheme was made
                 // with, so the accepted saves change the rows along with the name.
                 return "<SZABLON TYP_AKCJI=\"ZAPIS\"><SZABLON_EDYTUJ ID_SZABLON_KS=\"" + id + "\"" +
                        Counter(counter) + " NAZWA=\"" + text +
                        "\" OPIS=\"\"/><SZABLON_POZ RACHUNEK=\"-4\" KONTO=\"KN_ROZL\"/></SZABLON>";
             }},
            // The counter dialog names its counter by the key name.
            {"numbering counter",
             [this]
             {
                 Send("<LICZNIK TYP_AKCJI=\"ZAPIS\"><LICZNIK_NOWY OPIS=\"Kasa KP\" FORMAT=\"KP/%d\" "
                      "WARTOSC=\"5\" "
                      "TYP=\"3\" OPCJE=\"0\"/></LICZNIK>");
                 return Scalar("SELECT max(ID_LICZNIK) FROM SZK_LICZNIK");
             },
             [](const std::string& id)
             { return Send("<LICZNIK TYP_AKCJI=\"DANE\" ID_LICZNIK=\"" + id + "\"/>"); },
             "OPIS",
             [](const std::string& id, const std::string& counter, const std::string& text)
             {
                 // Reading takes the bare id, but saving takes the key name built from it: id 7 is
                 // read as ID_LICZNIK 7 and saved as LICZNIK_7.
                 return "<LICZNIK TYP_AKCJI=\"ZAPIS\"><LICZNIK_EDYTUJ NAZWA=\"LICZNIK_" + id + "\"" +
                        Counter(counter) + " OPIS=\"" + text +
                        "\" FORMAT=\"KP/%d\" WARTOSC=\"5\" TYP=\"3\" OPCJE=\"0\"/></LICZNIK>";
             }},
        };
    }
};

TEST_F(FinanceCountersTest, SecondSaveOfAStaleRecordIsRefusedAndTheFirstKept)
{
    for (const Kind& kind : Kinds())
    {
        SCOPED_TRACE(kind.name);
        const std::string id = kind.add();
        ASSERT_NE(id, "0");
        // Read once and used for two saves below: this is the copy that both workstations hold.
        // Reading it again before the second save would remove the conflict under test.
        const std::string read = kind.read(id).field("ZMIANA_NR");
        ASSERT_FALSE(read.empty()) << kind.read(id).raw;

        // This refusal must also leave the counter as it was, because the next save still names
        // the value read before it and has to be accepted.
        EXPECT_EQ(Send(kind.save(id, "", "Bez numeru")).desc(), kMsgNoChangeCounter);
        SaveElsewhere(kind.save(id, read, "Pierwszy"));
        EXPECT_EQ(Send(kind.save(id, read, "Drugi")).desc(), kMsgChangedByAnother);
        // Checked after the refusal, so it shows both that the first text was stored and that the
        // refused one did not overwrite it.
        EXPECT_EQ(kind.read(id).field(kind.field), "Pierwszy");

        // Read again, the second save goes through.
        Reply again = Send(kind.save(id, kind.read(id).field("ZMIANA_NR"), "Drugi"));
        EXPECT_TRUE(again.ok()) << again.raw;
        // The same text that was refused is now stored, so the refusal depended on the stale
        // counter and not on the content.
        EXPECT_EQ(kind.read(id).field(kind.field), "Drugi");
    }
}

} // namespace
} // namespace szk::engine::test
