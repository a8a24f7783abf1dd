// Writes naming a record that is not there (never made, or deleted since)
// are refused and store nothing, while a record saved with its children in
// one transaction still names them by the ids answered within it.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

class MissingRecordsTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        pupil_ = AddGroupWithPupil();
        // A group added and deleted again by the group tree: its id names nothing.
        deletedGroup_ = AddGroup("1", "2B");
        Reply gone = Send("<KATEGORIA_USUN ID_KATEGORIA=\"" + deletedGroup_ + "\"/>");
        ASSERT_TRUE(gone.ok()) << gone.raw;
        // A past version of the pupil's data, as the data history window adds it.
        Reply past = Send("<OSOBA_NOWA STATUS=\"-1\" ID_OSOBA_HIST=\"" + pupil_.person +
                          "\" NAZWISKO=\"Kowalski\" IMIE=\"Janek\" DATA_AKT=\"2020-01-01\"/>");
        ASSERT_TRUE(past.ok()) << past.raw;
        pastVersion_ = std::to_string(past.id());
    }

    // An id no record was ever given.
    static constexpr const char* kNone = "987654";
    GroupPupil pupil_;
    std::string deletedGroup_, pastVersion_;
};

TEST_F(MissingRecordsTest, WritesNamingNoRecordAreRefused)
{
    struct Case
    {
        const char* what;
        std::string command;
        std::string count; // rows the write would have stored
    };
    const std::string none = kNone;
    const Case cases[] = {
        {"additional data of no person", "<DANE_DOD_NOWE ID_KLIENT=\"" + none + "\" O_IMIE=\"Adam\"/>",
         "SELECT count(*) FROM DANE_DOD"},
        {"additional data in a person's transaction",
         "<TRANSAKCJA TYP=\"UCZEN\"><DANE_DOD_NOWE ID_KLIENT=\"" + none + "\" O_IMIE=\"Adam\"/></TRANSAKCJA>",
         "SELECT count(*) FROM DANE_DOD"},
        {"attributes of no group",
         "<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_ZAPISZ TYP=\"6\" ID_KLIENT=\"" + none +
             "\"/></PARAM_LISTA>",
         "SELECT count(*) FROM PARAM_LISTA WHERE ID_KLIENT = " + none},
        {"a reminder of no person",
         "<INFO TYP_AKCJI=\"ZAPIS\"><INFO_NOWE TYTUL=\"\" ID_KLIENT=\"" + none +
             "\" WYSWIETLANIE=\"1\" TYP=\"2\"/><TEKST>x</TEKST></INFO>",
         "SELECT count(*) FROM INFO"},
        {"a reminder for no operator",
         "<INFO TYP_AKCJI=\"ZAPIS\"><INFO_NOWE TYTUL=\"t\" ID_OPERATOR=\"" + none +
             "\" WYSWIETLANIE=\"2\" TYP=\"1\"/><TEKST>x</TEKST></INFO>",
         "SELECT count(*) FROM INFO"},
        {"a membership of no person",
         "<KLIENT_GRUPA_NOWY ID_KLIENT=\"" + none + "\" ID_KATEGORIA=\"" + pupil_.group + "\" DATA_DO=\"\"/>",
         "SELECT count(*) FROM KLIENT_GRUPA"},
        {"a membership of a deleted group",
         "<KLIENT_GRUPA_NOWY ID_KLIENT=\"" + pupil_.client + "\" ID_KATEGORIA=\"" + deletedGroup_ +
             "\" DATA_DO=\"\"/>",
         "SELECT count(*) FROM KLIENT_GRUPA"},
        {"a pupil moved to a deleted group",
         "<TRANSAKCJA TYP=\"UCZEN\"><KLIENT_EDYTUJ ID_KLIENT=\"" + pupil_.client + "\" ID_KATEGORIA=\"" +
             deletedGroup_ + "\"/></TRANSAKCJA>",
         "SELECT count(*) FROM KLIENT WHERE ID_KATEGORIA = " + deletedGroup_},
        {"a new pupil in no group",
         "<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Nowy\" IMIE=\"Adam\"/><KLIENT_NOWY "
         "ID_KATEGORIA=\"" +
             none + "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
         "SELECT count(*) FROM OSOBA WHERE NAZWISKO = 'Nowy'"},
        {"a pupil of no recruitment",
         "<TRANSAKCJA TYP=\"UCZEN\"><KLIENT_EDYTUJ ID_KLIENT=\"" + pupil_.client + "\" ID_OKRES=\"" + none +
             "\"/></TRANSAKCJA>",
         "SELECT count(*) FROM KLIENT WHERE ID_OKRES = " + none},
        {"a pupil of no person's data",
         "<TRANSAKCJA TYP=\"UCZEN\"><KLIENT_NOWY ID_KATEGORIA=\"" + pupil_.group + "\" TYP=\"3\" ID_DANE=\"" +
             none + "\" STATUS=\"1\"/></TRANSAKCJA>",
         "SELECT count(*) FROM KLIENT WHERE ID_DANE = " + none},
        {"a pupil moved to a past version of his data",
         "<TRANSAKCJA TYP=\"UCZEN\"><KLIENT_EDYTUJ ID_KLIENT=\"" + pupil_.client + "\" ID_DANE=\"" +
             pastVersion_ + "\"/></TRANSAKCJA>",
         "SELECT count(*) FROM KLIENT WHERE ID_DANE = " + pastVersion_},
        {"a group under no parent",
         "<KATEGORIA_NOWA WYZEJ=\"" + none + "\" NAZWA=\"X\" PRZESTRZEN=\"GRUPA\"/>",
         "SELECT count(*) FROM KATEGORIA WHERE NAZWA = 'X'"},
        {"a history entry of no person",
         "<HISTORIA_DODAJ TABELA=\"KLIENT\" ID_ELEMENT=\"" + none + "\" OPIS=\"x\"/>",
         "SELECT count(*) FROM HISTORIA"},
        {"a printout entry of no person",
         "<HISTORIA_DODAJ TABELA=\"KLIENT*DRUK\" ID_ELEMENT=\"" + none + "\" OPIS=\"x\" OPIS_D=\"y\"/>",
         "SELECT count(*) FROM HISTORIA"},
        {"a history entry of a deleted group",
         "<HISTORIA_DODAJ TABELA=\"GRUPA\" ID_ELEMENT=\"" + deletedGroup_ + "\" OPIS=\"x\"/>",
         "SELECT count(*) FROM HISTORIA"},
        {"a person's entry filed under a deleted group",
         "<HISTORIA_DODAJ TABELA=\"KLIENT\" ID_ELEMENT=\"" + pupil_.client + "\" ID_KATEGORIA=\"" +
             deletedGroup_ + "\" OPIS=\"x\"/>",
         "SELECT count(*) FROM HISTORIA"},
        {"a black list attempt of no entry",
         "<HISTORIA_DODAJ TABELA=\"CZARNA_LST\" ID_ELEMENT=\"" + none +
             "\" OPIS=\"Próba zapisu\" OPIS_D=\"y\"/>",
         "SELECT count(*) FROM HISTORIA"},
        {"an account of no booking scheme",
         "<KONTO_NOWE TYP=\"1\" ID_SZABLON_WPLATA=\"" + none +
             "\" ID_SZABLON_WYPLATA=\"0\" KONTO=\"130\" OPIS=\"Rozrachunki\" SYNTETYCZNE=\"0\"/>",
         "SELECT count(*) FROM KONTO WHERE KONTO = '130'"},
        {"a teacher of no person", "<NAUCZYCIEL_NOWY ID_KLIENT=\"" + none + "\" SPECJALNOSC=\"Fizyka\"/>",
         "SELECT count(*) FROM NAUCZYCIEL"},
    };
    for (const Case& c : cases)
    {
        const std::string before = Scalar(c.count);
        Reply r = SendEdit(c.command);
        EXPECT_EQ(r.status(), "ERR") << c.what << "\n" << r.raw;
        EXPECT_NE(r.raw.find("nie istnie"), std::string::npos) << c.what << "\n" << r.raw;
        EXPECT_EQ(Scalar(c.count), before) << c.what;
    }
}

TEST_F(MissingRecordsTest, RecordsOfOneTransactionNameEachOther)
{
    // A new pupil with his additional data and attributes, as the new-pupil
    // window saves them: every id 0 names the record made before it.
    Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Nowak\" IMIE=\"Ewa\"/>"
                   "<KLIENT_NOWY ID_KATEGORIA=\"" +
                   pupil_.group +
                   "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/>"
                   "<DANE_DOD_NOWE ID_KLIENT=\"0\" O_IMIE=\"Adam\"/></TRANSAKCJA>");
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string client = std::to_string(r.id());
    EXPECT_EQ(Scalar("SELECT count(*) FROM DANE_DOD WHERE ID_KLIENT = " + client), "1");
    Reply extra = Send("<DANE_DOD_ID ID_KLIENT=\"" + client + "\"/>");
    ASSERT_TRUE(extra.ok()) << extra.raw;
    EXPECT_NE(extra.id(), 0);
}

} // namespace
} // namespace szk::engine::test
