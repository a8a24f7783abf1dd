// Cost documents through the commands of the register and the document
// dialog: writes with their scans, the checks of a document, the register's
// list with its filters, and the rights 1710-1715 on every road.
#include "HandlerFixture.h"

#include <map>

namespace szk::engine::test
{
namespace
{

// "QUJD" is base64 of "ABC"; pages only need valid base64 here.
constexpr const char* kJpeg = "/9j/4AAQ";
// Sent with kind 1, while kJpeg goes with kind 0. The two texts differ, so a test can tell which
// page came back in which place.
constexpr const char* kPdf = "JVBERi0xLjQK";

// The helpers build on each other: Attributes and NewImage make the text of a document, Add and
// Edit send it, and Simple, List and ScanCounter read the state back. Commands run as the operator
// who logged in last, so the position of a LogIn call decides whose rights a line tests.
class CostDocumentsTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // Main branches Kraków and Opole, as the group tree adds them.
        krakow = N(Id("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Kraków\" PRZESTRZEN=\"GRUPA\"/>"));
        // The contractor below is listed under Kraków only, yet a document in Opole may name it,
        // as the list test does.
        opole = N(Id("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Opole\" PRZESTRZEN=\"GRUPA\"/>"));
        type = Id("<PARAMETR_NOWY GRUPA=\"DOK_KOSZT\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"Faktura\"/>");
        // A second type, used where a filter or a rights profile must tell two documents apart.
        otherType = Id("<PARAMETR_NOWY GRUPA=\"DOK_KOSZT\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"Rachunek\"/>");
        organ = Id("<DANE_FIRMA_NOWE TYP=\"1\" SKROT=\"ZS\" NAZWA1=\"Zespół Szkół\"/>");
        contractor = Id("<TRANSAKCJA TYP=\"FIRMA\"><FIRMA_NOWA SKROT=\"BUD\" NAZWA1=\"Budowa &amp; Remont\" "
                        "TYP=\"2\" BEZ_KONTROLI=\"1\" BEZ_KONTROLI_ADRESU=\"1\"/><KLIENT_NOWY PODTYP=\"2\"/>"
                        "<FIRMA_KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_NOWA TYP=\"5\"/>"
                        "<KATEGORIA ID=\"" +
                        krakow + "\"/></FIRMA_KTG_LISTA></TRANSAKCJA>");
    }

    // On failure the command and the raw reply are printed and 0 is returned, so later lines may
    // fail as a consequence. The first message is the one to read.
    long long Id(const std::string& command)
    {
        Reply r = Send(command);
        EXPECT_TRUE(r.ok()) << command << "\n" << r.raw;
        return r.ok() ? r.id() : 0;
    }

    static std::string N(long long v) { return std::to_string(v); }

    // The attributes of a valid document; each may be replaced.
    std::string Attributes(std::map<std::string, std::string> over = {}) const
    {
        // The defaults pass the checks of the engine, so a test that replaces one attribute knows
        // that the answer is about that attribute. KWOTA 1234.56 has both grosz digits, and the
        // two dates differ so that swapping them would show.
        std::map<std::string, std::string> a = {
            {"ID_PARAMETR", N(type)},        {"DATA", "01-03-2024"}, {"DOKUMENT_DATA", "28-02-2024"},
            {"DOKUMENT", "FV 12/2024"},      {"OPIS", "Kreda"},      {"TYP", "DOK_KOSZT"},
            {"ID_KATEGORIA", krakow},        {"KWOTA", "1234.56"},   {"ID_KLIENT_WN", N(organ)},
            {"ID_KLIENT_MA", N(contractor)},
        };
        // Also adds keys that the defaults lack, such as ZLECENIODAWCA.
        for (auto& [k, v] : over)
            a[k] = v;
        std::string text;
        for (auto& [k, v] : a)
        {
            // An empty value is still sent as an empty attribute, while the value none in angle
            // brackets leaves the attribute out altogether. Values are not escaped here, so the
            // caller must pass text that is valid inside an XML attribute.
            if (v != "<none>")
                text += " " + k + "=\"" + v + "\"";
        }
        return text;
    }

    // The kind goes into TYP_INT: 0 for a picture, 1 for a PDF. The result is a complete element,
    // so several results joined together make a document with several pages.
    static std::string NewImage(const std::string& base64, int kind)
    {
        return "<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_NOWY TYP=\"5\" TYP_INT=\"" + std::to_string(kind) +
               "\"><TEKST><![CDATA[" + base64 + "]]></TEKST></TEKST_NOWY></TEKST>";
    }
    // The scan's counter as the window reads it with the document's scans.
    std::string ScanCounter(long long operation, const std::string& id)
    {
        // Reads the page list of the given document and matches the two columns by position. A
        // page that is not in that list, or a list the operator may not read, gives "0".
        Reply pages = Send("<TEKST TYP_AKCJI=\"LISTA\" ID_ELEMENT=\"" + N(operation) + "\" TYP=\"5\"/>");
        const std::vector<std::string> ids = Column(pages, "ID_TEKST"), counters = Column(pages, "ZMIANA_NR");
        for (std::size_t i = 0; i < ids.size() && i < counters.size(); ++i)
            if (ids[i] == id)
                return counters[i];
        return "0";
    }
    // A page edit must carry the page's current counter. When the page belongs to a document other
    // than the one being saved, readFrom names its real owner. Otherwise the counter would come
    // back as "0", and a refusal could be put down to a stale counter instead of the wrong
    // document.
    std::string EditImage(const std::string& id, long long operation, const std::string& base64, int kind,
                          long long readFrom = 0)
    {
        return "<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_EDYTUJ ID_TEKST=\"" + id + "\" ZMIANA_NR=\"" +
               ScanCounter(readFrom != 0 ? readFrom : operation, id) + "\" TYP=\"5\" ID_ELEMENT=\"" +
               N(operation) + "\" STATUS=\"1\" TYP_INT=\"" + std::to_string(kind) + "\"><TEKST><![CDATA[" +
               base64 + "]]></TEKST></TEKST_EDYTUJ></TEKST>";
    }

    // One JPEG page goes along by default, because a new document without an image is refused.
    // Pass an empty string to test exactly that.
    Reply Add(std::map<std::string, std::string> over = {}, const std::string& images = NewImage(kJpeg, 0))
    {
        return Send("<OPERACJA_NOWA" + Attributes(std::move(over)) + ">" + images + "</OPERACJA_NOWA>");
    }
    long long AddId(std::map<std::string, std::string> over = {})
    {
        Reply r = Add(std::move(over));
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }
    // The dialog's save with the document's counter as the dialog reads it
    // (none when the operator may not read the document).
    Reply Edit(long long id, std::map<std::string, std::string> over = {}, const std::string& images = "")
    {
        // Read anew on each call, so several edits in a row don't fail on an outdated counter. It
        // also means that one Edit sends two commands.
        const std::string counter = Simple("OPERACJA_DANE", id).field("ZMIANA_NR");
        // Sends the whole attribute set, not only the changes: an edit that doesn't name KWOTA
        // sends 1234.56 again, even if an earlier edit stored 10.05. Pages work the other way
        // round, and those not sent stay as they are.
        return Send("<OPERACJA_EDYTUJ ID_OPERACJA=\"" + N(id) + "\"" +
                    (counter.empty() ? std::string() : " ZMIANA_NR=\"" + counter + "\"") +
                    Attributes(std::move(over)) + ">" + images + "</OPERACJA_EDYTUJ>");
    }
    // For the commands that need nothing but the document's id: reading, approval, control,
    // deletion and its undoing.
    static Reply Simple(const char* command, long long id)
    {
        return Send("<" + std::string(command) + " ID_OPERACJA=\"" + N(id) + "\"/>");
    }
    Reply List(const std::string& tail = "")
    {
        // Covers the whole of 2024 and both cities. The tail is joined directly to KOLEJNOSC, so a
        // tail that isn't empty must end with a space or the XML breaks.
        return Send(
            "<FINANSE TYP_AKCJI=\"DOKUMENTY_KOSZTOWE_LISTA\"  TYP=\"DOK_KOSZT\" ZAKRES_DAT_OD=\"01-01-2024\" "
            "ZAKRES_DAT_DO=\"31-12-2024\" LISTA_KATEGORII=\"" +
            krakow + "," + opole + "\" LISTA_PARAMETROW=\"\" " + tail + "KOLEJNOSC=\"DATA\" />");
    }
    // A void function, so it can use ASSERT. A failure leaves only this helper, and the test that
    // called it goes on.
    static void RightsControlOn()
    {
        ASSERT_TRUE(
            Send(
                "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
                .ok());
    }
    // Beside the rights, the right of the menu item that opens the documents.
    static void Grant(long long op, const std::vector<int>& rights)
    {
        // What is sent becomes the operator's whole list, not an addition to it: after
        // Grant(piotr, {}) he no longer holds the rights of an earlier call. The rights test
        // relies on this from case to case.
        std::string text =
            "<PRAWA TYP_AKCJI=\"ZAPIS\">" + OwnListHead(op) + "<PRAWO ID=\"83\" WARTOSC=\"1\"/>";
        for (int r : rights)
            text += "<PRAWO ID=\"" + std::to_string(r) + "\" WARTOSC=\"1\"/>";
        Reply reply = Send(text + "</PRAWA>");
        ASSERT_TRUE(reply.ok()) << reply.raw;
    }

    long long type = 0, otherType = 0, organ = 0, contractor = 0;
    // Kept as text, because the city ids are only pasted into commands or compared with reply
    // fields.
    std::string krakow, opole;
};

TEST_F(CostDocumentsTest, DocumentWithJpegAndPdfIsSavedReopenedAndOnePageReplaced)
{
    Reply added = Add({}, NewImage(kJpeg, 0) + NewImage(kPdf, 1));
    ASSERT_TRUE(added.ok()) << added.raw;
    const long long id = added.id();

    Reply data = Simple("OPERACJA_DANE", id);
    ASSERT_TRUE(data.ok()) << data.raw;
    EXPECT_EQ(data.field("KWOTA"), "1234.56");
    EXPECT_EQ(data.field("DATA"), "01-03-2024");
    EXPECT_EQ(data.field("DOKUMENT_DATA"), "28-02-2024");
    EXPECT_EQ(data.field("ID_KATEGORIA"), krakow);
    // The author is taken from the session, as the command names no operator.
    EXPECT_EQ(data.field("ID_OPERATOR"), "1");
    EXPECT_EQ(data.field("ZATWIERDZIL"), "");
    EXPECT_EQ(data.field("SKONTROLOWAL"), "");
    EXPECT_EQ(data.field("STORNO"), "0");
    // Amounts are stored as whole grosze, so 1234.56 becomes 123456, and the reply turns it back
    // into the text that was sent.
    EXPECT_EQ(Scalar("SELECT KWOTA FROM OPERACJA WHERE ID_OPERACJA = " + N(id)), "123456");
    // Dates are stored year first, though commands and replies carry day-month-year.
    EXPECT_EQ(Scalar("SELECT DATA FROM OPERACJA WHERE ID_OPERACJA = " + N(id)), "2024-03-01");

    const std::string images = "<TEKST TYP_AKCJI=\"LISTA\" ID_ELEMENT=\"" + N(id) + "\" TYP=\"5\"/>";
    Reply pages = Send(images);
    ASSERT_TRUE(pages.ok()) << pages.raw;
    EXPECT_EQ(Column(pages, "TYP_INT"), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(Column(pages, "TEKST"), (std::vector<std::string>{kJpeg, kPdf}));
    const std::vector<std::string> texts = Column(pages, "ID_TEKST");
    // An ASSERT, because texts[0] and texts[1] are read below.
    ASSERT_EQ(texts.size(), 2u);

    // The second page replaced by a picture, the first left unsent, a third added.
    Reply edited = Edit(id, {{"KWOTA", "10.05"}}, EditImage(texts[1], id, "QUJD", 0) + NewImage(kPdf, 1));
    ASSERT_TRUE(edited.ok()) << edited.raw;
    pages = Send(images);
    // Replacing a page keeps its id and its place in the order.
    EXPECT_EQ(Column(pages, "ID_TEKST")[1], texts[1]);
    // Two pages, one replaced and one added, make three. The first was not sent with the edit and
    // is unchanged.
    EXPECT_EQ(Column(pages, "TEKST"), (std::vector<std::string>{kJpeg, "QUJD", kPdf}));
    EXPECT_EQ(Column(pages, "TYP_INT"), (std::vector<std::string>{"0", "0", "1"}));
    EXPECT_EQ(Simple("OPERACJA_DANE", id).field("KWOTA"), "10.05");
    // Holds the id of the operator who made the last edit.
    EXPECT_EQ(Simple("OPERACJA_DANE", id).field("ZMIENIL"), "1");

    // A page of another document is not replaced through this one; standalone kind-5 writes are refused.
    const long long other = AddId();
    // The counter is read through the page's real owner, so it is current and the refusal comes
    // from the page belonging to another document.
    EXPECT_FALSE(Edit(other, {}, EditImage(texts[0], other, "QUJD", 0, id)).ok());
    // The counter is current here as well. What is refused is changing a document's scan outside
    // the save of its document.
    EXPECT_FALSE(Send("<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_EDYTUJ ID_TEKST=\"" + texts[0] + "\" ZMIANA_NR=\"" +
                      ScanCounter(id, texts[0]) + "\" TYP=\"5\"><TEKST>QUJD</TEKST></TEKST_EDYTUJ></TEKST>")
                     .ok());
    // Neither refused write has touched the page.
    EXPECT_EQ(Column(Send(images), "TEKST")[0], kJpeg);

    // A page taken off with the document's save: never another document's, never the last, never alone.
    const auto removal = [](const std::string& text)
    { return "<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_USUN ID_TEKST=\"" + text + "\" TYP=\"5\"/></TEKST>"; };
    EXPECT_FALSE(Send(removal(texts[0])).ok());
    // Leaving out TYP makes no difference: the page is still refused as a scan.
    EXPECT_FALSE(Send("<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_USUN ID_TEKST=\"" + texts[0] + "\"/></TEKST>").ok());
    EXPECT_FALSE(Edit(other, {}, removal(texts[0])).ok());
    // Allowed, since the page belongs to this document and two of its three pages remain.
    Reply removed = Edit(id, {}, removal(texts[1]));
    ASSERT_TRUE(removed.ok()) << removed.raw;
    const std::vector<std::string> left = Column(Send(images), "ID_TEKST");
    EXPECT_EQ(Column(Send(images), "TEKST"), (std::vector<std::string>{kJpeg, kPdf}));
    ASSERT_EQ(left.size(), 2u);
    // Either removal alone would leave one page, but both together would leave none, so the save
    // as a whole is refused.
    EXPECT_FALSE(Edit(id, {}, removal(left[0]) + removal(left[1])).ok());
    // Both pages are still there: a refused save doesn't keep the removals that came before the
    // refusal.
    EXPECT_EQ(Column(Send(images), "ID_TEKST"), left);
}

TEST_F(CostDocumentsTest, DocumentChecksRefuseWhatTheDialogRefuses)
{
    struct Case
    {
        // What differs from the valid document of Attributes. One attribute per case keeps the
        // expected message unambiguous.
        std::map<std::string, std::string> over;
        const char* message;
    };
    // Several cases sit just past a limit: 101 characters against 100 for the description, 31
    // against 30 for the number, three decimals against two for the amount. A description of one
    // space counts as empty. The id 0 means not chosen, while 999 is a city the operator doesn't
    // serve and gets its own message. The date 2999-01-01 is written year first and is still
    // understood, as the answer is about its being in the future.
    const Case cases[] = {
        {{{"ID_KATEGORIA", "0"}}, "Miasto nie jest określone"},
        {{{"ID_KATEGORIA", "999"}}, "Podane miasto nie jest obsługiwane przez operatora"},
        {{{"ID_KLIENT_WN", "0"}}, "Organ nie jest określony"},
        {{{"DATA", ""}}, "Podaj datę operacji"},
        {{{"KWOTA", "0"}}, "Podaj kwotę operacji"},
        {{{"KWOTA", "-5"}}, "Podaj kwotę operacji"},
        {{{"KWOTA", "12.345"}}, "Niepoprawna kwota operacji"},
        {{{"OPIS", " "}}, "Podaj opis operacji"},
        {{{"OPIS", std::string(101, 'x')}}, "Opis operacji jest dłuższy niż 100 znaków"},
        {{{"ID_PARAMETR", "0"}}, "Podaj typ operacji"},
        {{{"DATA", "01-01-2999"}}, "Data operacji późniejsza niż data bieżąca"},
        {{{"DOKUMENT_DATA", "2999-01-01"}}, "Data dokumentu późniejsza niż data bieżąca"},
        {{{"DOKUMENT_DATA", ""}}, "Podaj datę dokumentu"},
        {{{"DOKUMENT", ""}}, "Podaj numer dokumentu"},
        {{{"DOKUMENT", std::string(31, '1')}}, "Numer dokumentu jest dłuższy niż 30 znaków"},
        {{{"ID_KLIENT_MA", "0"}}, "Kontrahent nie jest określony"},
        {{{"TYP", "Wpłata"}}, "Operacja nie jest dokumentem kosztowym"},
    };
    for (const Case& c : cases)
    {
        Reply r = Add(c.over);
        // The attributes are printed on failure, because the loop gives no other hint of which
        // case it was.
        EXPECT_EQ(r.desc(), c.message) << Attributes(c.over);
    }
    EXPECT_EQ(Add({}, "").desc(), "Obraz dokumentu nie został wczytany");
    EXPECT_EQ(Add({}, NewImage("not base64!", 0)).desc(), "Niepoprawny obraz dokumentu");
    // No document has been accepted so far in this test, so any row would come from a refused one.
    // The scans are counted separately, as a page could be left behind without its document.
    EXPECT_EQ(Scalar("SELECT count(*) FROM OPERACJA"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_TEKST WHERE TYP = 5"), "0");

    // Today passes; a stored document naming only its orderer is saved without a contractor.
    Reply today = Add({{"DATA", Scalar("SELECT date('now', 'localtime')")}});
    EXPECT_TRUE(today.ok()) << today.raw;
    // This document has never named an orderer, so the contractor is still required.
    EXPECT_EQ(Edit(today.id(), {{"ID_KLIENT_MA", "0"}}).desc(), "Kontrahent nie jest określony");
    // With ZLECENIODAWCA given, the contractor may be missing.
    Reply kept = Edit(today.id(), {{"ID_KLIENT_MA", "0"}, {"ZLECENIODAWCA", "Jan Kowalski"}});
    EXPECT_TRUE(kept.ok()) << kept.raw;
    // The orderer isn't sent this time, and the one already stored is enough.
    EXPECT_TRUE(Edit(today.id(), {{"ID_KLIENT_MA", "0"}}).ok());
    // An attribute left out of the edit keeps its stored value, which is what the previous save
    // depended on.
    EXPECT_EQ(Simple("OPERACJA_DANE", today.id()).field("ZLECENIODAWCA"), "Jan Kowalski");
}

TEST_F(CostDocumentsTest, ListFiltersByCityTypeDatesAndDeletion)
{
    // The three documents differ so that each filter has something to drop: a is later deleted, b
    // has another city and type, and c is from 2023.
    const long long a = AddId({{"DATA", "05-03-2024"}});
    const long long b =
        AddId({{"DATA", "01-02-2024"}, {"ID_KATEGORIA", opole}, {"ID_PARAMETR", N(otherType)}});
    const long long c = AddId({{"DATA", "01-02-2023"}});
    ASSERT_TRUE(Simple("OPERACJA_STORNO", a).ok());

    Reply all = List();
    ASSERT_TRUE(all.ok()) << all.raw;
    // Only b is left: a is deleted, and deleted documents are hidden by default, while c lies
    // outside 2024.
    EXPECT_EQ(Column(all, "ID_OPERACJA"), std::vector<std::string>{N(b)});
    // The ampersand is plain here, since the XML parser has already resolved the entity.
    EXPECT_EQ(Column(all, "KONTRAHENT"), std::vector<std::string>{"Budowa & Remont"});
    EXPECT_EQ(Column(all, "ORGAN"), std::vector<std::string>{"Zespół Szkół"});
    EXPECT_EQ(Column(all, "NAZWA"), std::vector<std::string>{"Opole"});
    EXPECT_EQ(Column(all, "WARTOSC_TEKST"), std::vector<std::string>{"Rachunek"});
    EXPECT_EQ(Column(all, "KWOTA"), std::vector<std::string>{"1234.56"});
    EXPECT_EQ(Column(all, "ZATWIERDZIL"), std::vector<std::string>{""});

    // STORNO -1 asks for deleted documents along with those in force. February's b comes before
    // March's a although a was entered first, so the order really follows the date.
    Reply withDeleted = List("STORNO=\"-1\" ");
    EXPECT_EQ(Column(withDeleted, "ID_OPERACJA"), (std::vector<std::string>{N(b), N(a)}));
    EXPECT_EQ(Column(withDeleted, "STORNO"), (std::vector<std::string>{"0", "1"}));
    // Filters combine: b has the other type and c the wrong year, which leaves the deleted a.
    EXPECT_EQ(Column(List("STORNO=\"-1\" ID_PARAMETR=\"" + N(type) + "\" "), "ID_OPERACJA"),
              std::vector<std::string>{N(a)});
    // Empty dates set no limit, so the document of 2023 appears. One city is given through
    // ID_KATEGORIA instead of the list, which drops b, and a is missing because it is deleted.
    EXPECT_EQ(
        Column(Send("<FINANSE TYP_AKCJI=\"DOKUMENTY_KOSZTOWE_LISTA\" TYP=\"DOK_KOSZT\" ZAKRES_DAT_OD=\"\" "
                    "ZAKRES_DAT_DO=\"\" ID_KATEGORIA=\"" +
                    krakow + "\" LISTA_PARAMETROW=\"" + N(type) + "," + N(otherType) +
                    "\" KOLEJNOSC=\"DATA\"/>"),
               "ID_OPERACJA"),
        std::vector<std::string>{N(c)});
    // By entry date every document of today.
    EXPECT_EQ(List("TRYB=\"1\" ").rows(), 0);

    // Lists and orders are parsed, never pasted.
    for (const char* bad : {"LISTA_KATEGORII=\"20) OR (1=1\" ", "LISTA_PARAMETROW=\"1;DROP\" "})
        EXPECT_EQ(Send("<FINANSE TYP_AKCJI=\"DOKUMENTY_KOSZTOWE_LISTA\" TYP=\"DOK_KOSZT\" " +
                       std::string(bad) + "KOLEJNOSC=\"DATA\"/>")
                      .desc(),
                  "Niepoprawna lista identyfikatorów");
    // The city list is valid here, so the answer can only be about the sort order.
    EXPECT_EQ(Send("<FINANSE TYP_AKCJI=\"DOKUMENTY_KOSZTOWE_LISTA\" TYP=\"DOK_KOSZT\" LISTA_KATEGORII=\"" +
                   krakow +
                   "\" "
                   "KOLEJNOSC=\"OPIS; DELETE FROM OPERACJA\"/>")
                  .desc(),
              "Niepoprawna kolejność");
    // The generic layer does not reach the operations.
    EXPECT_FALSE(Send("<OPERACJA_LISTA/>").ok());
    // Deletion goes through OPERACJA_STORNO, which marks the row and keeps it. The commands that
    // would remove a row are refused, even for a document in force.
    EXPECT_FALSE(Simple("OPERACJA_USUN", b).ok());
    EXPECT_FALSE(Send("<OPERACJA_SKASUJ ID_OPERACJA=\"" + N(b) + "\"/>").ok());
    // All three rows are still there, including the deleted a.
    EXPECT_EQ(Scalar("SELECT count(*) FROM OPERACJA"), "3");
}

// The rights table sent straight to the engine: an operator (piotr) with
// rights control on, against anna's documents in force, approved,
// controlled and deleted, and his own.
TEST_F(CostDocumentsTest, RightsHoldOnEveryCommand)
{
    const long long anna = AddOperator("anna", "haslo1");
    const long long piotr = AddOperator("piotr", "haslo2");
    RightsControlOn();
    // She gets the rights to approve and to control, so that the refusals below come from the
    // document being her own and not from a missing right.
    Grant(anna, {1711, 1715});
    ASSERT_TRUE(LogIn("anna", "haslo1").ok());
    const long long plain = AddId(), approved = AddId(), controlled = AddId(), deleted = AddId();
    // An author may delete her own document without any of the rights 1712 to 1714.
    ASSERT_TRUE(Simple("OPERACJA_STORNO", deleted).ok());
    // Her own document: neither approved nor controlled by herself.
    EXPECT_EQ(Simple("OPERACJA_ZATWIERDZ", plain).desc(),
              "Nie można zatwierdzić operacji wpisanej przez siebie");
    EXPECT_EQ(Simple("OPERACJA_KONTROLA", plain).desc(),
              "Nie można zapisać kontroli operacji wpisanej przez siebie");
    // Approval and control need an operator other than the author, so admin does both.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    ASSERT_TRUE(Simple("OPERACJA_ZATWIERDZ", approved).ok());
    EXPECT_EQ(Simple("OPERACJA_ZATWIERDZ", approved).desc(), "Wybrana operacja jest już zatwierdzona");
    ASSERT_TRUE(Simple("OPERACJA_KONTROLA", controlled).ok());
    EXPECT_EQ(Simple("OPERACJA_KONTROLA", controlled).desc(),
              "Kontrola wybranej operacji została już zapisana");
    // Deletion blocks approval for admin too.
    EXPECT_EQ(Simple("OPERACJA_ZATWIERDZ", deleted).desc(), "Brak możliwości edycji: operacja jest usunięta");
    // The approval and the control keep their own times; the documents were never edited.
    {
        const Reply a = Simple("OPERACJA_DANE", approved), c = Simple("OPERACJA_DANE", controlled);
        // Approval must not pass for an edit: the time of change stays empty and only the
        // approval's own time is set. The document that was only controlled shows the reverse
        // pair.
        EXPECT_EQ(a.field("DATA_ZMIANY"), "");
        EXPECT_NE(a.field("CZAS_ZATWIERDZENIA"), "");
        EXPECT_EQ(a.field("CZAS_KONTROLI"), "");
        EXPECT_EQ(c.field("CZAS_ZATWIERDZENIA"), "");
        EXPECT_NE(c.field("CZAS_KONTROLI"), "");
    }

    struct Case
    {
        // Held in addition to 83, which Grant puts in by itself.
        std::vector<int> rights;
        std::string command;
        long long document;
        const char* answer; // "" for OK
    };
    const char* noRight = "Brak uprawnień do wykonania tej operacji";
    // The order of the cases matters, because the successful ones change the documents that later
    // ones use. The refused deletion of controlled must come before its approval, or the answer
    // could speak of approval instead of control. Undoing the deletion comes last, as the cases
    // before it need that document deleted.
    const Case cases[] = {
        {{}, "OPERACJA_DANE", plain, noRight},
        {{1710}, "OPERACJA_DANE", plain, ""},
        {{1710},
         "OPERACJA_EDYTUJ",
         plain,
         "Operacja została wpisana przez innego operatora. Nie możesz jej edytować"},
        {{1710, 1712}, "OPERACJA_EDYTUJ", plain, ""},
        {{1710, 1712},
         "OPERACJA_EDYTUJ",
         approved,
         "Nie możesz edytować tej operacji. Wybrana operacja jest zatwierdzona"},
        {{1710, 1712},
         "OPERACJA_STORNO",
         controlled,
         "Nie możesz edytować tej operacji. Wybrana operacja jest skontrolowana"},
        {{1710, 1712, 1713}, "OPERACJA_EDYTUJ", approved, ""},
        {{1710, 1712, 1713}, "OPERACJA_EDYTUJ", deleted, "Brak możliwości edycji: operacja jest usunięta"},
        {{1710, 1712, 1713}, "OPERACJA_STORNO", deleted, "Brak możliwości edycji: operacja jest usunięta"},
        {{1710}, "OPERACJA_ZATWIERDZ", plain, noRight},
        {{1710, 1711}, "OPERACJA_ZATWIERDZ", controlled, ""},
        {{1710, 1711}, "OPERACJA_ZATWIERDZ", deleted, "Brak możliwości edycji: operacja jest usunięta"},
        {{1710}, "OPERACJA_KONTROLA", plain, noRight},
        {{1710, 1715}, "OPERACJA_KONTROLA", approved, ""},
        {{1710, 1715}, "OPERACJA_KONTROLA", controlled, "Kontrola wybranej operacji została już zapisana"},
        {{1710, 1712}, "OPERACJA_STORNO_COFNIJ", deleted, noRight},
        {{1710, 1714}, "OPERACJA_STORNO_COFNIJ", plain, "Wybrana operacja nie jest usunięta"},
        {{1710, 1714}, "OPERACJA_STORNO_COFNIJ", deleted, ""},
    };
    for (const Case& c : cases)
    {
        // Rights are given by admin and used by piotr, so each case switches sessions twice.
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        Grant(piotr, c.rights);
        ASSERT_TRUE(LogIn("piotr", "haslo2").ok());
        // The three marks and the last editor in one string, so a single comparison shows whether
        // a refused command changed any of them.
        const std::string before =
            Scalar("SELECT ZATWIERDZIL || '/' || SKONTROLOWAL || '/' || STORNO || '/' || "
                   "ZMIENIL FROM OPERACJA WHERE ID_OPERACJA = " +
                   N(c.document));
        // An edit needs the counter and the full attributes, which Simple doesn't send.
        Reply r = c.command == "OPERACJA_EDYTUJ" ? Edit(c.document, {{"OPIS", "Zmiana"}})
                                                 : Simple(c.command.c_str(), c.document);
        // Added to each failure message below it: the command, the document and how many rights
        // were given.
        SCOPED_TRACE(c.command + " " + N(c.document) + " " + N(static_cast<long long>(c.rights.size())));
        EXPECT_EQ(r.desc(), c.answer) << r.raw;
        EXPECT_EQ(r.ok(), std::string(c.answer).empty());
        // A refusal must also leave the row as it was, not merely answer with an error.
        if (!r.ok())
        {
            EXPECT_EQ(Scalar("SELECT ZATWIERDZIL || '/' || SKONTROLOWAL || '/' || STORNO || '/' || ZMIENIL "
                             "FROM OPERACJA WHERE ID_OPERACJA = " +
                             N(c.document)),
                      before);
        }
    }
    // Approved by piotr in the table and controlled by admin before it: the later approval has not
    // overwritten the earlier mark.
    EXPECT_EQ(Scalar("SELECT ZATWIERDZIL || '/' || SKONTROLOWAL FROM OPERACJA WHERE ID_OPERACJA = " +
                     N(controlled)),
              N(piotr) + "/1");

    // The list: without 1710 only his own documents, whatever ID_OPERATOR says; deleted ones need 1714.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // Takes away 1710 and 1714, which the last case of the table had given him.
    Grant(piotr, {});
    ASSERT_TRUE(LogIn("piotr", "haslo2").ok());
    const long long own = AddId();
    // He asks for anna's documents and gets his own: the filter is replaced, not answered with an
    // error.
    EXPECT_EQ(Column(List("ID_OPERATOR=\"" + N(anna) + "\" "), "ID_OPERACJA"),
              std::vector<std::string>{N(own)});
    EXPECT_EQ(List("STORNO=\"-1\" ").desc(), noRight);
    // The scans are guarded like the document itself, so they can't be read by asking for the
    // pages directly.
    EXPECT_EQ(Send("<TEKST TYP_AKCJI=\"LISTA\" ID_ELEMENT=\"" + N(plain) + "\" TYP=\"5\"/>").desc(), noRight);
    // Another's document and a missing one answer alike.
    const long long missing = own + 1000;
    // Were the two answers different, trying ids would reveal which documents exist.
    EXPECT_EQ(Simple("OPERACJA_DANE", plain).desc(), noRight);
    EXPECT_EQ(Simple("OPERACJA_DANE", missing).desc(), noRight);
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    Grant(piotr, {1710});
    ASSERT_TRUE(LogIn("piotr", "haslo2").ok());
    // Anna's four documents and his own. The one that was deleted counts again, because the last
    // case of the table restored it.
    EXPECT_EQ(List().rows(), 5);
    // With 1710 the operator filter is honoured: five documents less his own.
    EXPECT_EQ(Column(List("ID_OPERATOR=\"" + N(anna) + "\" "), "ID_OPERACJA").size(), 4u);
    // A city he does not serve is neither listed nor written.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // The operator's counter is read first and sent along with the edit. The new list names Opole
    // only, while all the documents of this test are in Kraków.
    Reply cities =
        Send("<OPERATOR_EDYTUJ ID_OPERATOR=\"" + N(piotr) + "\" ZMIANA_NR=\"" +
             Send("<OPERATOR_DANE ID_OPERATOR=\"" + N(piotr) + "\"/>").field("ZMIANA_NR") +
             "\"><KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_NOWA TYP=\"1\"/><KATEGORIA ID=\"" + opole +
             "\"/>"
             "</KTG_LISTA></OPERATOR_EDYTUJ>");
    ASSERT_TRUE(cities.ok()) << cities.raw;
    ASSERT_TRUE(LogIn("piotr", "haslo2").ok());
    // The query still asks for both cities, so the operator's own list narrows it down.
    EXPECT_EQ(List().rows(), 0);
    EXPECT_EQ(Add().desc(), "Podane miasto nie jest obsługiwane przez operatora");
    // His own document is refused with the reason, since he knows that it exists.
    EXPECT_EQ(Simple("OPERACJA_DANE", own).desc(), "Podane miasto nie jest obsługiwane przez operatora");
    // For another operator's document in a city he doesn't serve, the answer is the same as for an
    // id that isn't there.
    EXPECT_EQ(Simple("OPERACJA_DANE", plain).desc(), "Nie znaleziono danych");
    EXPECT_EQ(Simple("OPERACJA_DANE", missing).desc(), "Nie znaleziono danych");
}

// An operator under a rights profile writes and lists only the profile's types.
TEST_F(CostDocumentsTest, ProfileLimitsTheTypes)
{
    // Entered before the limited operator exists, with the type that her profile will not allow.
    const long long inForce = AddId({{"ID_PARAMETR", N(otherType)}});
    Reply profile = Send("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA TYP=\"2\" OPIS=\"Księgowość\" "
                         "POZIOM_ADM=\"10\"/></PRAWA>");
    ASSERT_TRUE(profile.ok()) << profile.raw;
    // Ties the permitted types to the profile, whose id travels in ID_KLIENT. Only the default
    // type is named, so the other one is shut out.
    ASSERT_TRUE(Send("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA TYP=\"7\" ID_KLIENT=\"" +
                     N(profile.id()) + "\"/><PARAMETR ID=\"" + N(type) + "\"/></PARAM_LISTA>")
                    .ok());
    // This test doesn't call RightsControlOn, so the limit on types comes from the profile alone.
    AddOperator("ksiegowa", "haslo1", 0, "PROFIL_PRAW=\"" + N(profile.id()) + "\"");
    ASSERT_TRUE(LogIn("ksiegowa", "haslo1").ok());
    EXPECT_EQ(Add({{"ID_PARAMETR", N(otherType)}}).desc(),
              "Typ dokumentu kosztowego nie jest dozwolony dla operatora");
    // The same document with the default type is accepted, so the refusal above was about the
    // type.
    const long long own = AddId();
    // The earlier document also lies in 2024 and in Kraków, and is left out although the query
    // names no type.
    EXPECT_EQ(Column(List(), "ID_OPERACJA"), std::vector<std::string>{N(own)});
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // Both documents have the same DATA, 1 March 2024, and come in the order of entry.
    EXPECT_EQ(Column(List(), "ID_OPERACJA"), (std::vector<std::string>{N(inForce), N(own)}));
}

} // namespace
} // namespace szk::engine::test
