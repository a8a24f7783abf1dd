// The resident's record: person, client and additional data written in one
// transaction (the later elements take the ids written earlier), read back
// the way the record dialog reads them, changed, and refused as a whole.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Each test starts from a house with one room and an otherwise new set of records, sends the
// record dialog's XML commands, and checks the outcome twice: in the reply and by SQL on the
// tables. The SQL checks often join several columns with '|' so that one comparison covers a whole
// row; since NULL makes such a join NULL, a match also shows that no column in it is NULL.
class ResidentRecordTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        // The fixture has to be ready first, because AddPlace already sends commands through it.
        HandlerFixture::SetUp();
        // Bursa > Pokój 1 under the accommodation tree's top (3), as its structure window adds them.
        house = AddPlace("3", "Bursa");
        // The room hangs under the id returned for the house, so the two calls can't be swapped.
        room = AddPlace(house, "Pokój 1");
    }

    static std::string AddPlace(const std::string& parent, const std::string& name)
    {
        // The name goes into the attribute as it is, so it must hold no quotes or markup. The
        // failure check is an EXPECT because gtest's ASSERT macros work only in functions
        // returning void; after a failed add the test therefore runs on with whatever id the reply
        // gives.
        Reply r = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + parent + "\" NAZWA=\"" + name +
                       "\" PRZESTRZEN=\"ZAKWATER\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }
    // Ids are kept as text, since they are pasted into commands and compared with the text Scalar
    // returns.
    std::string house, room;

    // The transaction as the record dialog sends it for a new resident.
    std::string NewResident(const std::string& person, const std::string& additional)
    {
        // The client element names no person and the additional data sends ID_KLIENT 0: both ids
        // exist only once the earlier elements are written, so the order of the elements matters.
        // Both arguments are pasted in as ready attributes and must already be escaped, as
        // &lt;1&gt; is here.
        return "<TRANSAKCJA TYP=\"MIESZKANIEC\"><TYP_EDYCJI WARTOSC=\"0\" DATA=\"\" /><OSOBA_NOWA " + person +
               " STATUS=\"1\" /><KLIENT_NOWY ID_KATEGORIA=\"" + room +
               "\" DATA1=\"01-09-2025\" OPIS=\"uwaga "
               "&lt;1&gt;\"/>"
               "<DANE_DOD_NOWE  ID_KLIENT =\"0\" " +
               additional + " STATUS=\"0\" /></TRANSAKCJA>";
    }

    // The count is returned as text so that counts of several tables can be joined into one string
    // and compared at once.
    std::string Count(const char* table) { return Scalar(std::string("SELECT count(*) FROM ") + table); }
};

TEST_F(ResidentRecordTest, NewResidentIsWrittenWholeAndReadBackAsTheDialogReadsIt)
{
    Reply r = Send(NewResident("NAZWISKO=\"Lis\" IMIE=\"Ola\"",
                               "O_IMIE=\"Jan\" O_DOKUMENT=\"ABC123\" M_DOKUMENT=\"XYZ9\" M_WYS_SMS=\"1\" "
                               "M_TEL_KOM=\"600\" UBEZPIECZENIE=\"Ubezp S.A.\" POWIADOMIC=\"Babcia\""));
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string client = r.data().child_value();
    // The command sends no TYP, so the 16 comes from the transaction's kind.
    EXPECT_EQ(client, Scalar("SELECT ID_KLIENT FROM KLIENT WHERE TYP = 16")) << "the answer is the client";

    // The join through ID_DANE succeeds only if the client took the id of the person written just
    // before it. The date sent as 01-09-2025 is stored as 2025-09-01, and the escaped text comes
    // out as <1>.
    EXPECT_EQ(Scalar("SELECT k.TYP || '|' || k.ID_KATEGORIA || '|' || k.DATA1 || '|' || k.OPIS || '|' || "
                     "o.NAZWISKO FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE k.ID_KLIENT = " +
                     client),
              "16|" + room + "|2025-09-01|uwaga <1>|Lis");
    // No WHERE is needed while this table holds a single row. Its ID_KLIENT is the real client and
    // not the 0 that was sent.
    EXPECT_EQ(
        Scalar("SELECT ID_KLIENT || '|' || STATUS || '|' || O_IMIE || '|' || O_DOKUMENT || '|' || "
               "M_DOKUMENT || '|' || M_WYS_SMS || '|' || UBEZPIECZENIE || '|' || POWIADOMIC FROM DANE_DOD"),
        client + "|0|Jan|ABC123|XYZ9|1|Ubezp S.A.|Babcia");

    Reply data = Send("<KLIENT_DANE ID_KLIENT=\"" + client + "\"/>");
    ASSERT_TRUE(data.ok()) << data.raw;
    EXPECT_EQ(data.field("ID_KATEGORIA"), room);
    EXPECT_EQ(data.field("DATA1"), "2025-09-01");

    Reply id = Send("<DANE_DOD_ID ID_KLIENT=\"" + client + "\"/>");
    ASSERT_TRUE(id.ok()) << id.raw;
    // The edit below addresses the additional data by its own id, which is asked for separately
    // from its fields.
    const std::string record = id.data().child_value();
    EXPECT_EQ(record, Scalar("SELECT ID_DANE_DOD FROM DANE_DOD"));
    Reply additional = Send("<DANE_DOD_DANE ID_KLIENT=\"" + client + "\"/>");
    ASSERT_TRUE(additional.ok()) << additional.raw;
    EXPECT_EQ(additional.field("O_DOKUMENT"), "ABC123");
    EXPECT_EQ(additional.field("STATUS"), "0");

    // A changed resident: the person corrected, the client and the additional data changed.
    const std::string person = Scalar("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = " + client);
    // Here the elements carry real ids instead of zeros, and the additional data returns the
    // ZMIANA_NR just read with it.
    Reply edit =
        SendEdit("<TRANSAKCJA TYP=\"MIESZKANIEC\"><TYP_EDYCJI WARTOSC=\"1\" DATA=\"02-09-2025\" />"
                 "<OSOBA_EDYTUJ ID_OSOBA=\"" +
                 person + "\" NAZWISKO=\"Lis-Kot\" IMIE=\"Ola\" STATUS=\"1\" /><KLIENT_EDYTUJ ID_KLIENT=\"" +
                 client + "\" ID_DANE=\"" + person + "\" ID_KATEGORIA=\"" + house +
                 "\" DATA1=\"\" OPIS=\"\" /><DANE_DOD_EDYTUJ ID_DANE_DOD=\"" + record + "\" ZMIANA_NR=\"" +
                 additional.field("ZMIANA_NR") + "\" WERSJA_DANYCH=\"1\"  ID_KLIENT =\"" + client +
                 "\" O_IMIE=\"Jerzy\" O_DOKUMENT=\"\" STATUS=\"0\" /></TRANSAKCJA>");
    ASSERT_TRUE(edit.ok()) << edit.raw;
    // The empty DATA1 replaces 2025-09-01 with an empty text, not NULL, or the whole joined value
    // would be NULL.
    EXPECT_EQ(
        Scalar("SELECT k.ID_KATEGORIA || '|' || k.DATA1 || '|' || o.NAZWISKO FROM KLIENT k JOIN OSOBA o "
               "ON o.ID_OSOBA = k.ID_DANE WHERE k.ID_KLIENT = " +
               client),
        house + "||Lis-Kot");
    // The count of 1 shows that the row was changed and not added again. An attribute sent empty
    // clears its column (ABC123 is gone), while one left out keeps it (XYZ9 stays).
    EXPECT_EQ(Scalar("SELECT (SELECT count(*) FROM DANE_DOD) || '|' || O_IMIE || '|' || O_DOKUMENT || '|' || "
                     "M_DOKUMENT FROM DANE_DOD"),
              "1|Jerzy||XYZ9");
}

TEST_F(ResidentRecordTest, RefusedElementLeavesNothingBehind)
{
    // The history is counted too, so an entry left by one of the first two elements would show as
    // well.
    const std::string before =
        Count("OSOBA") + "|" + Count("KLIENT") + "|" + Count("DANE_DOD") + "|" + Count("HISTORIA");
    // The last element names an additional-data record that does not exist.
    Reply r = Send("<TRANSAKCJA TYP=\"MIESZKANIEC\"><OSOBA_NOWA NAZWISKO=\"Lis\" STATUS=\"1\" />"
                   "<KLIENT_NOWY ID_KATEGORIA=\"" +
                   room +
                   "\" DATA1=\"\" OPIS=\"\"/>"
                   "<DANE_DOD_EDYTUJ ID_DANE_DOD=\"9999\" ZMIANA_NR=\"0\" WERSJA_DANYCH=\"1\" "
                   "ID_KLIENT=\"0\" O_IMIE=\"X\" "
                   "STATUS=\"0\" /></TRANSAKCJA>");
    EXPECT_FALSE(r.ok()) << r.raw;
    // The person and client elements come before the bad one, so without a rollback their counts
    // would each be one higher.
    EXPECT_EQ(Count("OSOBA") + "|" + Count("KLIENT") + "|" + Count("DANE_DOD") + "|" + Count("HISTORIA"),
              before);
}

TEST_F(ResidentRecordTest, AddingAndChangingNeedTheirRightsWhileRightsAreControlled)
{
    // The resident is made before rights are controlled, so that the changes tried later have a
    // real target.
    Reply made = Send(NewResident("NAZWISKO=\"Lis\"", "O_IMIE=\"Jan\""));
    ASSERT_TRUE(made.ok()) << made.raw;
    const std::string client = made.data().child_value();
    const std::string person = Scalar("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = " + client);
    // The counter the resident's window read (an operator without the
    // window's rights reads none).
    const std::string counter =
        "ZMIANA_NR=\"" + Send("<KLIENT_DANE ID_KLIENT=\"" + client + "\"/>").field("ZMIANA_NR") + "\"";
    const long long op = AddOperator("wychowawca", "haslo");
    SwitchRightsControlOn();
    SaveOwnRights(op, {});
    ASSERT_TRUE(LogIn("wychowawca", "haslo").ok());

    // Both commands are built once and sent unchanged at each stage, so a different answer can
    // come only from the operator's rights. The counter inside the change stays current because
    // the refused attempts write nothing.
    const std::string add = NewResident("NAZWISKO=\"Kot\"", "");
    const std::string change = "<TRANSAKCJA TYP=\"MIESZKANIEC\"><KLIENT_EDYTUJ ID_KLIENT=\"" + client +
                               "\" ID_DANE=\"" + person + "\" ID_KATEGORIA=\"" + house +
                               "\" DATA1=\"\" OPIS=\"\" " + counter + "/></TRANSAKCJA>";
    const std::string noRight = "Brak uprawnień do wykonania tej operacji";
    const std::string before = Count("OSOBA") + "|" + Count("KLIENT") + "|" + Count("DANE_DOD");
    // Refused on every road: the record's transaction, another transaction
    // kind, a bare client command in either spelling.
    for (const std::string& write :
         {add, change,
          std::string("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Kot\"/><KLIENT_NOWY TYP=\"16\" "
                      "ID_DANE=\"0\"/></TRANSAKCJA>"),
          "<KLIENT TYP_AKCJI=\"DODAJ\" TYP=\"16\" ID_DANE=\"" + person + "\"/>",
          "<KLIENT_ZAPISZ TYP=\"16\" ID_DANE=\"" + person + "\"/>",
          "<KLIENT TYP_AKCJI=\"EDYTUJ\" ID_KLIENT=\"" + client + "\" OPIS=\"x\" " + counter + "/>",
          "<ZMIANA_ID_OSOBA ID_KLIENT=\"" + client + "\" POPRZEDNIE=\"" + person + "\" NOWE=\"" + person +
              "\"/>"})
        EXPECT_EQ(SendEdit(write).desc(), noRight) << write;
    // An addition let through on one of these roads would raise a count.
    EXPECT_EQ(Count("OSOBA") + "|" + Count("KLIENT") + "|" + Count("DANE_DOD"), before);

    // With 112 the add refused above passes, while the change still needs 1843.
    SaveOwnRights(op, {112});
    ASSERT_TRUE(LogIn("wychowawca", "haslo").ok());
    Reply added = Send(add);
    EXPECT_TRUE(added.ok()) << added.raw;
    EXPECT_EQ(SendEdit(change).desc(), noRight) << "adding gives no right to change";
    SaveOwnRights(op, {112, 1843});
    ASSERT_TRUE(LogIn("wychowawca", "haslo").ok());
    Reply changed = SendEdit(change);
    ASSERT_TRUE(changed.ok()) << changed.raw;
    EXPECT_EQ(std::string(changed.data().child_value()), client);
    // The client moves from the room to the house only now, after the earlier refusals of the same
    // command.
    EXPECT_EQ(Scalar("SELECT ID_KATEGORIA FROM KLIENT WHERE ID_KLIENT = " + client), house);
}

} // namespace
} // namespace szk::engine::test
