// Two workstations edit one record: the save naming the change counter it
// read after another workstation wrote the record is refused, and nothing of
// the first save is lost.
#include "HandlerFixture.h"

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace szk::engine::test
{
namespace
{

// SetUp gives every test a group with one pupil. The other records are made on demand: MakeRecords
// fills the contractor, operator, contract and cost document ids, MakeElement the house and its
// room. A test must call these before it uses those ids, which are empty strings until then. The
// read helpers send a new request on each call, so a test plays the stale workstation by keeping
// an earlier answer in a variable.
class ChangeCounterTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        const GroupPupil p = AddGroupWithPupil();
        // AddGroupWithPupil returns a value, so a failure inside it does not leave SetUp by
        // itself. This check stops before unusable ids are copied into the fields.
        ASSERT_FALSE(HasFailure());
        group = p.group;
        client = p.client;
        person = p.person;
    }

    // The pupil dialog's save: the person and the client with the counters read.
    Reply SavePupil(const std::string& street, const std::string& personCounter,
                    const std::string& clientCounter, const std::string& remarks = "")
    {
        // Each element carries its own counter, so a test can make one half stale and leave the
        // other current. The street goes to the person and the remarks to the client, which lets a
        // test tell which half was written. With remarks left out the save still sends an empty
        // OPIS, so a stale save that got through would blank the client's remarks.
        return Send(
            "<TRANSAKCJA TYP=\"UCZEN\"><TYP_EDYCJI WARTOSC=\"1\" DATA=\"\"/><OSOBA_EDYTUJ ID_OSOBA=\"" +
            person + "\" NAZWISKO=\"Kowalski\" IMIE=\"Jan\" A_ULICA=\"" + street + "\" ZMIANA_NR=\"" +
            personCounter + "\"/><KLIENT_EDYTUJ ID_KLIENT=\"" + client + "\" ID_DANE=\"" + person +
            "\" OPIS=\"" + remarks + "\" ZMIANA_NR=\"" + clientCounter + "\"/></TRANSAKCJA>");
    }

    // Asks the engine afresh on every call. Keep the result in a variable, as the tests do with
    // p0, to hold the counter as it was before a later save.
    std::string PersonCounter()
    {
        return Send("<OSOBA_DANE ID_OSOBA=\"" + person + "\"/>").field("ZMIANA_NR");
    }
    std::string ClientCounter()
    {
        return Send("<KLIENT_DANE ID_KLIENT=\"" + client + "\"/>").field("ZMIANA_NR");
    }
    // Reads back the stored street, which shows whose save of the person was kept.
    std::string Street() { return Send("<OSOBA_DANE ID_OSOBA=\"" + person + "\"/>").field("A_ULICA"); }

    // A contractor company, an operator, a contract of the pupil with the
    // contractor and a cost document with its scan.
    void MakeRecords()
    {
        // The company comes first because ContractRecord and CostDocument both paste the
        // contractor's id into their requests.
        Reply company = Send("<TRANSAKCJA TYP=\"FIRMA\"><FIRMA_NOWA SKROT=\"BUD\" NAZWA1=\"Budowa\" "
                             "A_MIEJSCOWOSC=\"Kraków\" A_ULICA=\"Prosta 2\" BEZ_KONTROLI_ADRESU=\"0\" "
                             "BEZ_KONTROLI=\"1\" TYP=\"2\"/><KLIENT_NOWY PODTYP=\"2\" /></TRANSAKCJA>");
        ASSERT_TRUE(company.ok()) << company.raw;
        contractor = std::to_string(company.id());
        // The company is two records: the client, whose id the transaction returned, and the
        // company data that the client points to through ID_DANE. Both have a change counter, so
        // both ids are kept.
        data = Send("<KLIENT_DANE ID_KLIENT=\"" + contractor + "\"/>").field("ID_DANE");
        Reply op = Send("<OPERATOR_NOWY IMIE=\"Anna\" NAZWISKO=\"Nowak\" USER_NAME=\"anowak\" HASLO=\"" +
                        Md5("Haslo123") + "\" TYP=\"1\"/>");
        ASSERT_TRUE(op.ok()) << op.raw;
        oper = std::to_string(op.id());
        // Uses client from SetUp and contractor from above; sent any earlier, ID_KLIENT2 would be
        // empty.
        Reply contract = Send(ContractRecord("UMOWA_NOWA", "Warszawa"));
        ASSERT_TRUE(contract.ok()) << contract.raw;
        umowa = std::to_string(contract.id());
        // A cost document with its scan, of a type, in a main branch, borne by an organ.
        const Reply city =
            Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Kraków\" PRZESTRZEN=\"GRUPA\"/>");
        const Reply type =
            Send("<PARAMETR_NOWY GRUPA=\"DOK_KOSZT\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"Faktura\"/>");
        const Reply organ = Send("<DANE_FIRMA_NOWE TYP=\"1\" SKROT=\"ZS\" NAZWA1=\"Zespół Szkół\"/>");
        // The three replies are checked together, and all three raw answers are printed because
        // the condition does not tell which one failed.
        ASSERT_TRUE(city.ok() && type.ok() && organ.ok()) << city.raw << type.raw << organ.raw;
        costType = std::to_string(type.id());
        costCity = std::to_string(city.id());
        costOrgan = std::to_string(organ.id());
        // CostDocument leaves its element open, so the scan can be nested in it and the closing
        // tag is added here by hand. That tag must match the element name passed as head.
        Reply cost =
            Send(CostDocument("OPERACJA_NOWA", "Kreda") +
                 "<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_NOWY TYP=\"5\" TYP_INT=\"0\"><TEKST><![CDATA[/9j/4AAQ]]>"
                 "</TEKST></TEKST_NOWY></TEKST></OPERACJA_NOWA>");
        ASSERT_TRUE(cost.ok()) << cost.raw;
        operation = std::to_string(cost.id());
    }

    // The contract dialog's save (or printout) holding its record element.
    std::string ContractRecord(const std::string& head, const std::string& place,
                               const std::string& action = "ZAPIS") const
    {
        // The head is pasted straight after the opening bracket, so it may hold attributes as well
        // as the element's name: UMOWA_EDYTUJ ID_UMOWA="5" gives an edit of contract 5, followed
        // by the fixed attributes. The element closes itself, so its name is not needed again.
        return "<UMOWA TYP_AKCJI=\"" + action + "\"><" + head + " DATA_ZAWARCIA=\"01-09-2024\" ZAWARTA_W=\"" +
               place + "\" ID_KLIENT1=\"" + client + "\" ID_KLIENT2=\"" + contractor +
               "\" WZORZEC=\"PRACA\" WERSJA=\"1\"/></UMOWA>";
    }
    // The cost document's head element, left open for its scans.
    std::string CostDocument(const std::string& head, const std::string& text) const
    {
        // As in ContractRecord, the head may carry attributes after the name. The caller must
        // append the closing tag with the bare name, or the request is not well-formed XML. Of the
        // document's own data the description alone varies, so the tests recognise a save by OPIS.
        return "<" + head + " ID_PARAMETR=\"" + costType +
               "\" DATA=\"01-03-2024\" DOKUMENT_DATA=\"28-02-2024\" DOKUMENT=\"FV 1\" OPIS=\"" + text +
               "\" TYP=\"DOK_KOSZT\" ID_KATEGORIA=\"" + costCity + "\" KWOTA=\"12.50\" ID_KLIENT_WN=\"" +
               costOrgan + "\" ID_KLIENT_MA=\"" + contractor + "\">";
    }

    // A room of the accommodation tree, added as its dialog adds it.
    void MakeElement()
    {
        // WYZEJ names the parent element. The house is added with 0 and the room with the house's
        // id, so the house has to exist first. The room is what the tests edit; the house id is
        // kept because SaveElement must send it again as the parent.
        Reply top = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Bursa\" PRZESTRZEN=\"ZAKWATER\"  "
                         "OPIS=\"\" TYP=\"0\" ILOSC=\"0\" STATUS1=\"0\" ></GRUPA>");
        ASSERT_TRUE(top.ok()) << top.raw;
        house = std::to_string(top.id());
        Reply room = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + house +
                          "\" NAZWA=\"Pokój 1\" PRZESTRZEN=\"ZAKWATER\"  OPIS=\"\" TYP=\"0\" ILOSC=\"2\" "
                          "STATUS1=\"0\" ></GRUPA>");
        ASSERT_TRUE(room.ok()) << room.raw;
        element = std::to_string(room.id());
    }
    // "Dane elementu"'s save of the room; counter empty: none named.
    Reply SaveElement(const std::string& name, const std::string& counter)
    {
        // Sends ILOSC 3 where the room was made with 2; the tests follow the name, not this
        // number. An empty counter leaves the whole attribute out, which is not the same request
        // as one with an empty ZMIANA_NR.
        return Send("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"" + element + "\" WYZEJ=\"" + house +
                    "\" NAZWA=\"" + name +
                    "\" PRZESTRZEN=\"ZAKWATER\" OPIS=\"\" TYP=\"0\" ILOSC=\"3\"  STATUS1=\"0\"" +
                    (counter.empty() ? std::string() : " ZMIANA_NR=\"" + counter + "\"") + "></GRUPA>");
    }
    std::string ElementField(const char* name)
    {
        return Send("<KATEGORIA_DANE ID_KATEGORIA=\"" + element + "\"/>").field(name);
    }

    // Ids are kept as text because they are used by pasting them into requests and queries.
    std::string group, client, person, house, element;
    // contractor is the client id of the company and data is the id of its company data; the
    // requests need the right one in ID_KLIENT and ID_DANE.
    std::string contractor, data, oper, umowa, operation, costType, costCity, costOrgan;
};

// Workstation A saves first; B's save of its stale copy is refused whole,
// also when only the client part is stale; a fresh read saves again.
TEST_F(ChangeCounterTest, SecondSaveOfAStaleCopyIsRefused)
{
    // Both counters are read before any save, so p0 and c0 stand for the copy that both
    // workstations hold.
    const std::string p0 = PersonCounter(), c0 = ClientCounter();
    ASSERT_FALSE(p0.empty());
    ASSERT_FALSE(c0.empty());

    ASSERT_TRUE(SavePupil("Leśna 5", p0, c0).ok());
    // Asks that the counter differs, not that it grows by one; nothing in this test relies on how
    // the next value is chosen.
    EXPECT_NE(PersonCounter(), p0);

    // The same p0 and c0 again, now behind the stored ones because of the save above.
    Reply stale = SavePupil("Polna 1", p0, c0, "B");
    EXPECT_EQ(stale.status(), "ERR");
    EXPECT_NE(stale.desc().find("Dane zostały zmienione przez innego operatora"), std::string::npos)
        << stale.raw;
    EXPECT_EQ(Street(), "Leśna 5");

    // Only the client changed meanwhile (a status change, say): still refused.
    const std::string p1 = PersonCounter(), c1 = ClientCounter();
    // Edits the client outside the pupil's transaction, so c1 goes stale while p1 stays current.
    // The refusal that follows can then come from the client part alone. The street must still be
    // the old one, which shows that the person part, valid by itself, was not written either. The
    // remark must stay too, as SavePupil would have sent an empty one.
    ASSERT_TRUE(
        Send("<KLIENT_EDYTUJ ID_KLIENT=\"" + client + "\" OPIS=\"uwaga\" ZMIANA_NR=\"" + c1 + "\"/>").ok());
    EXPECT_EQ(SavePupil("Polna 1", p1, c1).status(), "ERR");
    EXPECT_EQ(Street(), "Leśna 5");
    EXPECT_EQ(Send("<KLIENT_DANE ID_KLIENT=\"" + client + "\"/>").field("OPIS"), "uwaga");

    // With both counters read again, the same street that was refused twice is accepted: a refusal
    // does not block later saves.
    ASSERT_TRUE(SavePupil("Polna 1", PersonCounter(), ClientCounter()).ok());
    EXPECT_EQ(Street(), "Polna 1");
    // A sent counter is never stored as typed.
    EXPECT_NE(PersonCounter(), "7");
    ASSERT_TRUE(SavePupil("Polna 2", PersonCounter(), ClientCounter()).ok());
    EXPECT_EQ(Street(), "Polna 2");
}

// A group's dialog save with the counter it read; the second is refused.
TEST_F(ChangeCounterTest, GroupSaveChecksItsCounter)
{
    const std::string c0 =
        Send("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"" + group + "\"/>").field("ZMIANA_NR");
    ASSERT_FALSE(c0.empty());
    // c0 is captured once and sent by both calls, so the first save is what makes the second one
    // stale.
    auto save = [&](const std::string& name)
    {
        return Send("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"" + group + "\" NAZWA=\"" + name +
                    "\" ZMIANA_NR=\"" + c0 + "\"/>");
    };
    ASSERT_TRUE(save("1A bis").ok());
    Reply stale = save("1A ter");
    EXPECT_EQ(stale.status(), "ERR");
    EXPECT_EQ(Send("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"" + group + "\"/>").field("NAZWA"), "1A bis");
}

// A record another workstation deleted after this one read it: its save
// says it was deleted (not "not found", not changed), and stores nothing.
// The group's own refusal says so already.
TEST_F(ChangeCounterTest, SaveOfARecordDeletedSinceItWasReadSaysItWasDeleted)
{
    // The counters have to be read before the records are deleted, as there is nothing to read
    // them from afterwards.
    const std::string p0 = PersonCounter(), c0 = ClientCounter();
    const std::string g0 =
        Send("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"" + group + "\"/>").field("ZMIANA_NR");
    ASSERT_TRUE(Send("<TRANSAKCJA TYP=\"USUN_DANYCH_UCZNIOW\"><LISTA><KLIENT ID_KLIENT=\"" + client +
                     "\"/></LISTA></TRANSAKCJA>")
                    .ok());
    ASSERT_TRUE(Send("<GRUPA TYP_AKCJI=\"USUN\" ID_KATEGORIA=\"" + group + "\"/>").ok());
    // Both saves are sent while this array is being filled, after the two deletions. The loop
    // below only looks at replies already received.
    const struct
    {
        const char* what;
        Reply reply;
    } cases[] = {
        {"pupil", SavePupil("Polna 1", p0, c0)},
        {"group", Send("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"" + group +
                       "\" NAZWA=\"1A bis\" ZMIANA_NR=\"" + g0 + "\"/>")},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.reply.status(), "ERR") << c.what;
        // The text looked for is the part shared by the Polish forms usunięty, usunięta and
        // usunięte, so the check holds whichever gender the record's name calls for.
        EXPECT_NE(c.reply.desc().find("usunię"), std::string::npos) << c.what << ": " << c.reply.raw;
    }
    // Counts the rows in the tables themselves, to show that the refused saves did not bring the
    // deleted records back.
    EXPECT_EQ(Scalar("SELECT count(*) FROM KLIENT WHERE ID_KLIENT = " + client), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA WHERE ID_OSOBA = " + person), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM KATEGORIA WHERE ID_KATEGORIA = " + group), "0");
}

// A save sent again under its write key after its answer was lost is
// answered from the key, though the counters it named have moved on; the
// same save under a new key is a stale copy.
TEST_F(ChangeCounterTest, SaveResentUnderItsKeyIsAnsweredFromTheKey)
{
    const std::string p0 = PersonCounter(), c0 = ClientCounter();
    // Every call sends the same data and the same counters p0 and c0; the write key is the one
    // thing that changes.
    auto save = [&](const std::string& key)
    {
        return Send("<TRANSAKCJA TYP=\"UCZEN\" KLUCZ_ZAPISU=\"" + key +
                    "\"><TYP_EDYCJI WARTOSC=\"1\" DATA=\"\"/><OSOBA_EDYTUJ ID_OSOBA=\"" + person +
                    "\" A_ULICA=\"Leśna 5\" ZMIANA_NR=\"" + p0 + "\"/><KLIENT_EDYTUJ ID_KLIENT=\"" + client +
                    "\" ZMIANA_NR=\"" + c0 + "\"/></TRANSAKCJA>");
    };
    Reply first = save("a1b2c3");
    ASSERT_TRUE(first.ok()) << first.raw;
    // The first save has already moved the counters on, so p0 and c0 are stale here. The answer
    // can be ok only if the key is recognised before the counters would refuse the save.
    Reply again = save("a1b2c3");
    EXPECT_TRUE(again.ok()) << again.raw;
    // The repeated answer must carry the id of the first one, so a client that lost the answer
    // gets the same result.
    EXPECT_EQ(again.id(), first.id());
    // Under a new key this is a save like any other, and its old counters get it refused.
    EXPECT_EQ(save("d4e5f6").status(), "ERR");
    EXPECT_EQ(Street(), "Leśna 5");
}

// The company, operator, contract, cost-document and accommodation-element
// records: each dialog's save names the counter it read; after another save
// it is refused and the other's text kept.
TEST_F(ChangeCounterTest, CompanyOperatorContractAndCostDocumentSavesCheckTheirCounters)
{
    // An ASSERT that fails inside a helper returns from that helper alone. Without this wrapper
    // the test would run on with empty ids and report misleading failures.
    ASSERT_NO_FATAL_FAILURE(MakeRecords());
    ASSERT_NO_FATAL_FAILURE(MakeElement());
    // The contractor's transaction writes two counted records, so their counters travel as one
    // string, such as 3/5: company data first, client second. This lets the case fit the same
    // counter function as the records with a single counter.
    const auto companyCounters = [&]
    {
        return Send("<DANE_FIRMA_DANE ID_DANE_FIRMA=\"" + data + "\"/>").field("ZMIANA_NR") + "/" +
               Send("<KLIENT_DANE ID_KLIENT=\"" + contractor + "\"/>").field("ZMIANA_NR");
    };
    // One record's round trip: counter reads the current value, save sends a text under the
    // counter it is given, and stored reads that text back. The loop passes the counter through
    // unchanged, so its form matters only to the case itself.
    struct Case
    {
        const char* what;
        std::function<std::string()> counter;
        std::function<Reply(const std::string& counter, const std::string& text)> save;
        std::function<std::string()> stored;
    };
    // The first two cases edit the same company data by different requests. The second therefore
    // starts from what the first left behind, which works because each case reads its own counter
    // when its turn comes. The lambdas capture by reference and must not outlive this test.
    const Case cases[] = {
        {"contractor's transaction", companyCounters,
         [&](const std::string& c, const std::string& text)
         {
             // Splits the joined counter at the slash. For 3/5 the slash is at position 1, so the
             // first part is 3 and the rest from position 2 is 5.
             const std::string dataCounter = c.substr(0, c.find('/')),
                               clientCounter = c.substr(c.find('/') + 1);
             return Send("<TRANSAKCJA TYP=\"FIRMA\"><FIRMA_EDYTUJ ID_DANE=\"" + data +
                         "\" SKROT=\"BUD\" NAZWA1=\"" + text +
                         "\" A_MIEJSCOWOSC=\"Kraków\" A_ULICA=\"Prosta 2\" BEZ_KONTROLI=\"1\" ZMIANA_NR=\"" +
                         dataCounter + "\"/><KLIENT_EDYTUJ ID_KLIENT=\"" + contractor + "\" ID_DANE=\"" +
                         data + "\" PODTYP=\"2\" ZMIANA_NR=\"" + clientCounter + "\"/></TRANSAKCJA>");
         },
         [&] { return Send("<DANE_FIRMA_DANE ID_DANE_FIRMA=\"" + data + "\"/>").field("NAZWA1"); }},
        {"company data",
         [&] { return Send("<DANE_FIRMA_DANE ID_DANE_FIRMA=\"" + data + "\"/>").field("ZMIANA_NR"); },
         [&](const std::string& c, const std::string& text)
         {
             return Send("<DANE_FIRMA_EDYTUJ ID_DANE_FIRMA=\"" + data + "\" SKROT=\"BUD\" NAZWA1=\"" + text +
                         "\" ZMIANA_NR=\"" + c + "\"/>");
         },
         [&] { return Send("<DANE_FIRMA_DANE ID_DANE_FIRMA=\"" + data + "\"/>").field("NAZWA1"); }},
        {"operator", [&] { return Send("<OPERATOR_DANE ID_OPERATOR=\"" + oper + "\"/>").field("ZMIANA_NR"); },
         [&](const std::string& c, const std::string& text)
         {
             return Send("<OPERATOR_EDYTUJ ID_OPERATOR=\"" + oper + "\" IMIE=\"Anna\" NAZWISKO=\"" + text +
                         "\" USER_NAME=\"anowak\" TYP=\"1\" ZMIANA_NR=\"" + c + "\"></OPERATOR_EDYTUJ>");
         },
         [&] { return Send("<OPERATOR_DANE ID_OPERATOR=\"" + oper + "\"/>").field("NAZWISKO"); }},
        {"contract",
         [&] { return Send("<UMOWA TYP_AKCJI=\"DANE\" ID_UMOWA=\"" + umowa + "\"/>").field("ZMIANA_NR"); },
         [&](const std::string& c, const std::string& text) {
             // The id and counter ride in the head, and the text becomes the place of signing,
             // which stored reads back as ZAWARTA_W.
             return Send(
                 ContractRecord("UMOWA_EDYTUJ ID_UMOWA=\"" + umowa + "\" ZMIANA_NR=\"" + c + "\"", text));
         },
         [&] { return Send("<UMOWA TYP_AKCJI=\"DANE\" ID_UMOWA=\"" + umowa + "\"/>").field("ZAWARTA_W"); }},
        {"cost document",
         [&] { return Send("<OPERACJA_DANE ID_OPERACJA=\"" + operation + "\"/>").field("ZMIANA_NR"); },
         [&](const std::string& c, const std::string& text)
         {
             return Send(
                 CostDocument("OPERACJA_EDYTUJ ID_OPERACJA=\"" + operation + "\" ZMIANA_NR=\"" + c + "\"",
                              text) +
                 "</OPERACJA_EDYTUJ>");
         },
         [&] { return Send("<OPERACJA_DANE ID_OPERACJA=\"" + operation + "\"/>").field("OPIS"); }},
        {"accommodation element", [&] { return ElementField("ZMIANA_NR"); },
         [&](const std::string& c, const std::string& text) { return SaveElement(text, c); },
         [&] { return ElementField("NAZWA"); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string read = c.counter();
        ASSERT_FALSE(read.empty());
        // Meant for the joined counter: with the client's half missing it would read 3/, which is
        // not empty and would pass the check above.
        ASSERT_NE(read.back(), '/');
        // Three saves per record: Pierwszy under the counter just read, Drugi under that same
        // counter, now stale, and Trzeci under a fresh one. The stored text after each step shows
        // which of them were written.
        Reply first = c.save(read, "Pierwszy");
        ASSERT_TRUE(first.ok()) << first.raw;
        EXPECT_NE(c.counter(), read);
        Reply stale = c.save(read, "Drugi");
        EXPECT_EQ(stale.status(), "ERR") << stale.raw;
        EXPECT_NE(stale.desc().find("Dane zostały zmienione przez innego operatora"), std::string::npos)
            << stale.raw;
        EXPECT_EQ(c.stored(), "Pierwszy");
        // The counter is read again at the moment of the call, so this also shows that the refused
        // save left the record open to further edits.
        Reply fresh = c.save(c.counter(), "Trzeci");
        EXPECT_TRUE(fresh.ok()) << fresh.raw;
        EXPECT_EQ(c.stored(), "Trzeci");
    }
}

// Each counted record's edit as its window sends it: without the counter
// (or with an empty one) it is refused and nothing written; with the
// counter just read it is saved.
TEST_F(ChangeCounterTest, EditWithoutItsCounterIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(MakeRecords());
    ASSERT_NO_FATAL_FAILURE(MakeElement());
    // The counter attribute when named, read just now.
    const auto counter = [](bool named, const std::string& read)
    { return named ? " ZMIANA_NR=\"" + read + "\"" : std::string(); };
    // Sends a read request and takes one field of the answer. The strings below whose names end in
    // Read are such requests, not answers, so every use of them fetches the present state.
    const auto field = [&](const std::string& read, const char* name) { return Send(read).field(name); };
    const std::string personRead = "<OSOBA_DANE ID_OSOBA=\"" + person + "\"/>";
    const std::string clientRead = "<KLIENT_DANE ID_KLIENT=\"" + client + "\"/>";
    const std::string groupRead = "<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"" + group + "\"/>";
    const std::string dataRead = "<DANE_FIRMA_DANE ID_DANE_FIRMA=\"" + data + "\"/>";
    const std::string contractorRead = "<KLIENT_DANE ID_KLIENT=\"" + contractor + "\"/>";
    const std::string operatorRead = "<OPERATOR_DANE ID_OPERATOR=\"" + oper + "\"/>";
    const std::string contractRead = "<UMOWA TYP_AKCJI=\"DANE\" ID_UMOWA=\"" + umowa + "\"/>";
    const std::string costRead = "<OPERACJA_DANE ID_OPERACJA=\"" + operation + "\"/>";
    // The pupil dialog's save; `which` names the element without its counter.
    const auto pupil = [&](const std::string& text, char which)
    {
        // P leaves the counter off the person, K off the client, and a space names both. The other
        // element keeps a current counter, so a refusal can only be due to the bare one. The text
        // is written to both the street and the remarks, so either pupil case can look for it in
        // its own record.
        return Send(
            "<TRANSAKCJA TYP=\"UCZEN\"><TYP_EDYCJI WARTOSC=\"1\" DATA=\"\"/><OSOBA_EDYTUJ ID_OSOBA=\"" +
            person + "\" NAZWISKO=\"Kowalski\" IMIE=\"Jan\" A_ULICA=\"" + text + "\"" +
            counter(which != 'P', field(personRead, "ZMIANA_NR")) + "/><KLIENT_EDYTUJ ID_KLIENT=\"" + client +
            "\" ID_DANE=\"" + person + "\" OPIS=\"" + text + "\"" +
            counter(which != 'K', field(clientRead, "ZMIANA_NR")) + "/></TRANSAKCJA>");
    };
    // Unlike the cases of the test above, save reads the counter itself when named is true, just
    // before sending. No stale counter comes into play here; the question is only whether one is
    // sent.
    struct Case
    {
        const char* what;
        std::function<Reply(bool named, const std::string& text)> save;
        std::function<std::string()> stored;
    };
    const Case cases[] = {
        {"pupil's person",
         [&](bool named, const std::string& text) { return pupil(text, named ? ' ' : 'P'); },
         [&] { return field(personRead, "A_ULICA"); }},
        {"pupil's client",
         [&](bool named, const std::string& text) { return pupil(text, named ? ' ' : 'K'); },
         [&] { return field(clientRead, "OPIS"); }},
        // A save naming a stored record edits it, in a transaction too.
        {"person saved in a transaction",
         [&](bool named, const std::string& text)
         {
             // The transaction holds this one element, with no client beside it, so the person's
             // counter decides the result.
             return Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_ZAPISZ ID_OSOBA=\"" + person + "\" A_ULICA=\"" +
                         text + "\"" + counter(named, field(personRead, "ZMIANA_NR")) + "/></TRANSAKCJA>");
         },
         [&] { return field(personRead, "A_ULICA"); }},
        {"client saved by its action in a transaction",
         [&](bool named, const std::string& text)
         {
             // Here the action stands in TYP_AKCJI instead of in the element's name, and the
             // transaction has no TYP; the counter is required all the same.
             return Send("<TRANSAKCJA><KLIENT TYP_AKCJI=\"ZAPISZ\" ID_KLIENT=\"" + client + "\" OPIS=\"" +
                         text + "\"" + counter(named, field(clientRead, "ZMIANA_NR")) + "/></TRANSAKCJA>");
         },
         [&] { return field(clientRead, "OPIS"); }},
        {"group",
         [&](bool named, const std::string& text)
         {
             return Send("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"" + group + "\" WYZEJ=\"1\" NAZWA=\"" +
                         text + "\" PRZESTRZEN=\"GRUPA\"" + counter(named, field(groupRead, "ZMIANA_NR")) +
                         "></GRUPA>");
         },
         [&] { return field(groupRead, "NAZWA"); }},
        {"accommodation element",
         [&](bool named, const std::string& text)
         { return SaveElement(text, named ? ElementField("ZMIANA_NR") : std::string()); },
         [&] { return ElementField("NAZWA"); }},
        {"company data",
         [&](bool named, const std::string& text)
         {
             return Send("<DANE_FIRMA_EDYTUJ ID_DANE_FIRMA=\"" + data + "\" SKROT=\"BUD\" NAZWA1=\"" + text +
                         "\"" + counter(named, field(dataRead, "ZMIANA_NR")) + "/>");
         },
         [&] { return field(dataRead, "NAZWA1"); }},
        {"contractor's transaction",
         [&](bool named, const std::string& text)
         {
             // Only the company data's counter is left out. The client part always carries the
             // contractor's current one, so the refusal belongs to FIRMA_EDYTUJ.
             return Send("<TRANSAKCJA TYP=\"FIRMA\"><FIRMA_EDYTUJ ID_DANE=\"" + data +
                         "\" SKROT=\"BUD\" NAZWA1=\"" + text +
                         "\" A_MIEJSCOWOSC=\"Kraków\" A_ULICA=\"Prosta 2\" BEZ_KONTROLI=\"1\"" +
                         counter(named, field(dataRead, "ZMIANA_NR")) + "/><KLIENT_EDYTUJ ID_KLIENT=\"" +
                         contractor + "\" ID_DANE=\"" + data + "\" PODTYP=\"2\" ZMIANA_NR=\"" +
                         field(contractorRead, "ZMIANA_NR") + "\"/></TRANSAKCJA>");
         },
         [&] { return field(dataRead, "NAZWA1"); }},
        {"operator",
         [&](bool named, const std::string& text)
         {
             return Send("<OPERATOR_EDYTUJ ID_OPERATOR=\"" + oper + "\" IMIE=\"Anna\" NAZWISKO=\"" + text +
                         "\" USER_NAME=\"anowak\" TYP=\"1\"" +
                         counter(named, field(operatorRead, "ZMIANA_NR")) + "></OPERATOR_EDYTUJ>");
         },
         [&] { return field(operatorRead, "NAZWISKO"); }},
        {"contract",
         [&](bool named, const std::string& text)
         {
             return Send(ContractRecord("UMOWA_EDYTUJ ID_UMOWA=\"" + umowa + "\"" +
                                            counter(named, field(contractRead, "ZMIANA_NR")),
                                        text));
         },
         [&] { return field(contractRead, "ZAWARTA_W"); }},
        {"cost document",
         [&](bool named, const std::string& text)
         {
             return Send(CostDocument("OPERACJA_EDYTUJ ID_OPERACJA=\"" + operation + "\"" +
                                          counter(named, field(costRead, "ZMIANA_NR")),
                                      text) +
                         "</OPERACJA_EDYTUJ>");
         },
         [&] { return field(costRead, "OPIS"); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The bare save goes first, and its text must not turn up in the record. The named save
        // follows with a different text, so the two outcomes cannot be mistaken for each other.
        Reply bare = c.save(false, "Bez licznika");
        EXPECT_EQ(bare.status(), "ERR") << bare.raw;
        EXPECT_NE(bare.desc().find("Brak numeru zmiany rekordu: odczytaj dane ponownie"), std::string::npos)
            << bare.raw;
        EXPECT_NE(c.stored(), "Bez licznika");
        Reply named = c.save(true, "Z licznikiem");
        EXPECT_TRUE(named.ok()) << named.raw;
        EXPECT_EQ(c.stored(), "Z licznikiem");
    }
    // An empty counter is none.
    Reply empty = SaveElement("Pusty", "");
    EXPECT_EQ(empty.status(), "ERR") << empty.raw;
    EXPECT_NE(empty.desc().find("Brak numeru zmiany rekordu"), std::string::npos) << empty.raw;
    // This request does send ZMIANA_NR, with nothing in it, while SaveElement above leaves the
    // attribute out when given an empty counter. Both forms must be refused.
    EXPECT_EQ(
        Send("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"" + group + "\" NAZWA=\"Pusty\" ZMIANA_NR=\"\"/>")
            .status(),
        "ERR");
    // The name is still the one the group's case stored in the loop, so the refused save wrote
    // nothing.
    EXPECT_EQ(field(groupRead, "NAZWA"), "Z licznikiem");

    // The contract's printout names its record by the counter read too.
    Reply printout = Send(ContractRecord("UMOWA_EDYTUJ ID_UMOWA=\"" + umowa + "\"" +
                                             counter(true, field(contractRead, "ZMIANA_NR")),
                                         "Wydruk", "TEKST"));
    // The action is TEKST instead of ZAPIS. The request carries the place Wydruk, yet the stored
    // contract must keep its earlier place: printing uses the sent data without saving it.
    EXPECT_TRUE(printout.ok()) << printout.raw;
    EXPECT_EQ(field(contractRead, "ZAWARTA_W"), "Z licznikiem");
}

// A group's bulk status change names the status it listed the pupil with:
// after another workstation changed that status, a date change or an undo
// is refused instead of setting the listed status back or undoing the
// other's change.
TEST_F(ChangeCounterTest, BulkStatusChangeActsOnTheListedStatusOnly)
{
    auto status = [&] { return Send("<KLIENT_DANE ID_KLIENT=\"" + client + "\"/>").field("STATUS"); };
    // With an empty listed status STATUS_POPRZ is left out, and the change is made whatever the
    // present status is. Naming it makes the change depend on the pupil still having that status.
    auto change = [&](const std::string& to, const std::string& listed)
    {
        return Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"" + client + "\" STATUS=\"" + to +
                    "\" DATA2=\"2024-09-05\" STAT_OPIS=\"0\"" +
                    (listed.empty() ? std::string() : " STATUS_POPRZ=\"" + listed + "\"") + "/>");
    };
    // The steps below count on the pupil starting in status 1, so the test stops here if the
    // fixture ever changes that.
    ASSERT_EQ(status(), "1");
    // The other workstation strikes the pupil off.
    ASSERT_TRUE(change("4", "").ok());

    // The listed and the new status are both 1, as when only the date is to change. The stored
    // status is 4 by now, so letting this through would silently turn 4 back into 1.
    Reply dateChange = change("1", "1");
    EXPECT_EQ(dateChange.status(), "ERR") << dateChange.raw;
    EXPECT_NE(dateChange.desc().find("Dane zostały zmienione przez innego operatora"), std::string::npos);
    EXPECT_EQ(status(), "4");
    // An undo takes back the latest change, which is now the other workstation's. The request
    // still names status 1, so it is refused and 4 stays.
    Reply undo = Send("<KLIENT_COFNIJ_ZMIEN_STATUS ID_KLIENT=\"" + client + "\" STATUS_POPRZ=\"1\"/>");
    EXPECT_EQ(undo.status(), "ERR") << undo.raw;
    EXPECT_EQ(status(), "4");

    // Listed with the status it has, the change goes through.
    EXPECT_TRUE(change("5", "4").ok());
    EXPECT_EQ(status(), "5");
    EXPECT_TRUE(Send("<KLIENT_COFNIJ_ZMIEN_STATUS ID_KLIENT=\"" + client + "\" STATUS_POPRZ=\"5\"/>").ok());
    EXPECT_EQ(status(), "4");
}

// Two connections (processes of their own): the other workstation saves
// the pupil and an accommodation element between this one's read and save.
TEST_F(ChangeCounterTest, AnotherConnectionsSaveIsKept)
{
    ASSERT_NO_FATAL_FAILURE(MakeElement());
    // All three counters are read before the other workstation saves, and the same values are used
    // on both sides: first by the other's saves, then by the late ones here.
    const std::string p0 = PersonCounter(), c0 = ClientCounter(), e0 = ElementField("ZMIANA_NR");
    // The callback gives true only if both saves are accepted; when the pupil's is refused, the
    // element's is not sent at all.
    ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation(
        [&] { return SavePupil("Leśna 5", p0, c0).ok() && SaveElement("Pokój A", e0).ok(); }));
    // No save has gone through this connection, yet p0 and c0 are stale. The refusal therefore has
    // to rest on the counters in the shared database, not on anything this process remembers.
    EXPECT_EQ(SavePupil("Polna 9", p0, c0).status(), "ERR");
    EXPECT_EQ(Street(), "Leśna 5");
    Reply element = SaveElement("Pokój B", e0);
    EXPECT_EQ(element.status(), "ERR") << element.raw;
    EXPECT_NE(element.desc().find("Dane zostały zmienione przez innego operatora"), std::string::npos)
        << element.raw;
    // The room keeps the other workstation's name, so the late save was refused without writing
    // any of its text.
    EXPECT_EQ(ElementField("NAZWA"), "Pokój A");
}

} // namespace
} // namespace szk::engine::test
