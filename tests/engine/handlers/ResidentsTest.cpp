// Boarding-house residents: admission of candidates into their group, the
// residents' status changes and the undo of an admission, and refusals.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{
// The text of a client's status reason (STAT_OPIS), empty without one.
const std::string kReasonText =
    "coalesce((SELECT r.WARTOSC_TEKST FROM PARAMETR r WHERE KLIENT.STAT_OPIS <> 0 AND r.ID_PARAMETR = "
    "KLIENT.STAT_OPIS), '')";

// SetUp builds people who differ in one respect each (kind, status or place), so a test can show
// which of these a command looks at. Tests then send admissions, status changes and undos, and
// compare State, a one-line picture of the client's row, before and after. StatusEntries gives the
// matching history texts.
class ResidentsTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // A house with rooms 1 and 2, as the accommodation places' tree adds
        // them; a school group 1A. Resident candidates Ewa (in room 1) and
        // Jan (no group); active resident Adam; a pupil candidate Iza; a
        // strike-off reason. Saved by their record windows.
        house_ = Place("0", "Bursa");
        room1_ = Place(house_, "Pokój 1");
        room2_ = Place(house_, "Pokój 2");
        // This is a real group but not an accommodation place, which one of the refused admissions
        // relies on.
        group_ = AddGroup("1", "1A");
        // The book number, both dates and the room are all filled in, so that an undo has a
        // distinct earlier value to bring back for each.
        ewa_ = AddPerson("MIESZKANIEC", "Nowak", "Ewa",
                         "STATUS=\"11\" ID_KATEGORIA=\"" + room1_ +
                             "\" DATA1=\"2024-05-01\" DATA2=\"2024-05-01\" INDEKS3=\"K/1\" OPIS=\"z naboru\"")
                   .client;
        // Without a place of his own, Jan can't be admitted unless the command names one.
        jan_ = AddPerson("MIESZKANIEC", "Zając", "Jan", "STATUS=\"11\" ID_KATEGORIA=\"0\"").client;
        // Adam shares Ewa's room but is already active, so a list of candidates has to leave him
        // out by status alone.
        adam_ = AddPerson("MIESZKANIEC", "Kos", "Adam",
                          "STATUS=\"1\" ID_KATEGORIA=\"" + room1_ +
                              "\" DATA1=\"2023-09-01\" DATA2=\"2023-09-01\"")
                    .client;
        // Iza has the same candidate status as Ewa and differs in kind, which is what her refusal
        // tests.
        iza_ = AddPerson("UCZEN", "Wrona", "Iza", "TYP=\"3\" STATUS=\"11\" ID_KATEGORIA=\"" + group_ + "\"")
                   .client;
        strikeOff_ = AddChoice("ST_SKRESL", "Nieobecności");
    }

    // An accommodation place below the parent (0: a house); its id.
    static std::string Place(const std::string& parent, const std::string& name)
    {
        Reply r = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + parent + "\" NAZWA=\"" + name +
                       "\" PRZESTRZEN=\"ZAKWATER\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }

    std::string house_, room1_, group_, room2_, ewa_, jan_, adam_, iza_, strikeOff_;

    // The defaults stand for "keep what the candidate has": an empty book leaves K/1 and category
    // 0 leaves the candidate's own room, while given values replace them.
    static std::string Admit(const std::string& client, const std::string& date, const std::string& book = "",
                             const std::string& category = "0")
    {
        return "<TRANSAKCJA TYP=\"MIESZKANIEC_PRZYJECIE\" ID_KLIENT=\"" + client + "\" DATA2=\"" + date +
               "\" INDEKS3=\"" + book + "\" ID_KATEGORIA=\"" + category + "\"/>";
    }

    // STATUS|DATA1|DATA2|OPIS|INDEKS3|ID_KATEGORIA
    std::string State(const std::string& client)
    {
        // The fourth part is the text of the status reason, looked up through STAT_OPIS, and not
        // the client's own OPIS; Ewa's "z naboru" therefore never appears in it.
        return Scalar("SELECT STATUS || '|' || DATA1 || '|' || DATA2 || '|' || " + kReasonText +
                      " || '|' || INDEKS3 || '|' || "
                      "ID_KATEGORIA FROM KLIENT WHERE ID_KLIENT = " +
                      client);
    }

    std::string StatusEntries(const std::string& client)
    {
        // The inner query sorts by id so that the texts are joined oldest first. Only entries with
        // STATUS 1 are taken.
        return Scalar("SELECT group_concat(OPIS_D, ' # ') FROM (SELECT OPIS_D FROM HISTORIA WHERE TABELA = "
                      "'KLIENT' AND OPIS = 'Status' AND STATUS = 1 AND ID_ELEMENT = " +
                      client + " ORDER BY ID_HISTORIA)");
    }
};

TEST_F(ResidentsTest, CandidatesAreListedAndAdmittedIntoTheirGroup)
{
    // The house is asked for, yet Ewa sits in a room below it, so the list has to search the whole
    // branch. Adam drops out by status, Jan and Iza by place.
    Reply list = Send("<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\" WARIANT=\"KTG\" RODZAJ_LISTY=\"3\" >"
                      "<ID_KATEGORIA WARTOSC=\"" +
                      house_ + "\"/><STATUS WARTOSC=\"11\"/></TRANSAKCJA>");
    ASSERT_TRUE(list.ok()) << list.raw;
    EXPECT_EQ(Column(list, "ID_KLIENT"), std::vector<std::string>{ewa_}) << "candidates under the house only";
    EXPECT_EQ(Column(list, "KTG_NAZWA"), std::vector<std::string>{"Pokój 1"});

    // The date is sent day first here and year first in other tests; both forms are accepted and
    // stored as 2024-09-05.
    Reply r = Send(Admit(ewa_, "05-09-2024"));
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(r.desc(), "Przyjęto do: Bursa/Pokój 1");
    // Admission sets both dates, so the candidate's 2024-05-01 is gone from the row and survives
    // only in the history text.
    EXPECT_EQ(State(ewa_), "1|2024-09-05|2024-09-05||K/1|" + room1_);
    // The entry writes dates day first and keeps the earlier status with its date. A second entry
    // would show up after a " # ".
    EXPECT_EQ(StatusEntries(ewa_),
              "Aktywny od 05-09-2024 (poprzednio: Kandydat od 01-05-2024), przyjęcie do: Bursa/Pokój 1");
    EXPECT_EQ(Scalar("SELECT ID_KATEGORIA FROM HISTORIA WHERE ID_ELEMENT = " + ewa_), room1_);

    // A second admission is refused: the person is a resident now.
    Reply again = Send(Admit(ewa_, "2024-09-06"));
    EXPECT_FALSE(again.ok());
    EXPECT_EQ(again.desc(), "Osoba nie jest kandydatem");
}

TEST_F(ResidentsTest, AdmissionIntoAGivenPlaceWithABookNumberIsUndoneWhole)
{
    ASSERT_TRUE(Send(Admit(ewa_, "2024-09-05", "M/7", room2_)).ok());
    // The given room and book number win over the saved room 1 and K/1.
    EXPECT_EQ(State(ewa_), "1|2024-09-05|2024-09-05||M/7|" + room2_);

    // The residents' window takes the admission back as the latest status change.
    Reply undo = Send("<KLIENT_COFNIJ_ZMIEN_STATUS ID_KLIENT=\"" + ewa_ + "\" />");
    ASSERT_TRUE(undo.ok()) << undo.raw;
    // Status, both dates, book number and room all return to what SetUp saved.
    EXPECT_EQ(State(ewa_), "11|2024-05-01|2024-05-01||K/1|" + room1_);
    EXPECT_EQ(Scalar("SELECT count(*) FROM HISTORIA WHERE ID_ELEMENT = " + ewa_ + " AND STATUS = 2"), "1");

    // Admitted again after the undo, and then struck off; undoing the
    // strike-off leaves the admission's data alone.
    ASSERT_TRUE(Send(Admit(ewa_, "2024-09-06")).ok());
    ASSERT_TRUE(Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"" + ewa_ +
                     "\" STATUS=\"4\" DATA2=\"2024-10-01\" "
                     "STAT_OPIS=\"" +
                     strikeOff_ + "\"/>")
                    .ok());
    // The strike-off moves DATA2 only; DATA1 keeps the admission date. K/1 shows that nothing of
    // the undone M/7 came back.
    EXPECT_EQ(State(ewa_), "4|2024-09-06|2024-10-01|Nieobecności|K/1|" + room1_);
    ASSERT_TRUE(Send("<KLIENT_COFNIJ_ZMIEN_STATUS ID_KLIENT=\"" + ewa_ + "\" />").ok());
    // Just one step is taken back: the reason empties and DATA2 returns to 2024-09-06, but Ewa
    // stays a resident and does not become a candidate again.
    EXPECT_EQ(State(ewa_), "1|2024-09-06|2024-09-06||K/1|" + room1_);
}

TEST_F(ResidentsTest, ResidentsChangeStatusAndDateLikeLearners)
{
    // The status stays 1 and only the date moves by a day, which still counts as a change of its
    // own.
    ASSERT_TRUE(Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"" + adam_ +
                     "\" STATUS=\"1\" DATA2=\"2023-09-02\" STAT_OPIS=\"0\"/>")
                    .ok());
    ASSERT_TRUE(Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"" + adam_ +
                     "\" STATUS=\"6\" DATA2=\"2024-09-02\" STAT_OPIS=\"0\"/>")
                    .ok());
    EXPECT_EQ(State(adam_), "6|2023-09-01|2024-09-02|||" + room1_);
    ASSERT_TRUE(Send("<KLIENT_COFNIJ_ZMIEN_STATUS ID_KLIENT=\"" + adam_ + "\" />").ok());
    // The undo returns to 2023-09-02, set by the first change, and not to the 2023-09-01 saved in
    // SetUp.
    EXPECT_EQ(State(adam_), "1|2023-09-01|2023-09-02|||" + room1_);
}

TEST_F(ResidentsTest, ChangesReportFindsAdmissionsAndStatusChangesByKind)
{
    ASSERT_TRUE(Send(Admit(ewa_, "2024-09-05")).ok());
    ASSERT_TRUE(Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"" + adam_ +
                     "\" STATUS=\"4\" DATA2=\"2024-10-01\" STAT_OPIS=\"" + strikeOff_ + "\"/>")
                    .ok());
    // The day is cut from the first ten characters of a written entry, so the report asks for the
    // date the engine itself recorded.
    const std::string today =
        Scalar("SELECT substr(DATA_WPISU, 1, 10) FROM HISTORIA ORDER BY ID_HISTORIA LIMIT 1");
    // The residents whose entries a report of one kind lists.
    const auto found = [&](const std::string& kind)
    {
        // The reply is a temporary, so its text is copied into a string before the statement ends.
        // An empty kind sends an empty OPISY, which filters nothing out.
        const std::string page =
            Send("<HISTORIA_HLISTA_KLIENT TABELA=\"KLIENT\" DATA_WPISU=\"" + today + "\" ID_KATEGORIA=\"" +
                 house_ + "\" WPISAL=\"0\" NR_SZABLONU=\"1\"><OPISY>" +
                 (kind.empty() ? "" : "<OPIS WARTOSC=\"" + kind + "\" />") +
                 "</OPISY><TYPY><TYP ID=\"16\"/></TYPY>"
                 "</HISTORIA_HLISTA_KLIENT>")
                .data()
                .child_value();
        // The letters come in a fixed order whatever the order on the page, so "NK" means only
        // that both names were found.
        return std::string(page.find("Nowak") != std::string::npos ? "N" : "") +
               (page.find("Kos") != std::string::npos ? "K" : "");
    };
    EXPECT_EQ(found("Przyjęcie - status początkowy: AKTYWNY"), "N");
    EXPECT_EQ(found("Zmiana statusu: SKREŚLONY"), "K");
    // Ewa did become active, but by admission, which is reported under its own kind and not as a
    // status change.
    EXPECT_EQ(found("Zmiana statusu: AKTYWNY"), "");
    EXPECT_EQ(found(""), "NK");
}

TEST_F(ResidentsTest, BadAdmissionsAreRefusedWithoutWriting)
{
    struct Case
    {
        std::string command;
        const char* desc;
    };
    // Most cases spoil one thing in an otherwise good admission. February 2024 has 29 days, so the
    // 30th is well formed but doesn't exist; group_ exists but is no accommodation place, while
    // 999999 doesn't exist at all.
    const Case cases[] = {
        {Admit(ewa_, ""), "Nie określona data"},
        {Admit(ewa_, "2024-02-30"), "Niepoprawna data"},
        {Admit(ewa_, "2024-09-05", "", group_), "Nie znaleziono miejsca zakwaterowania"},
        {Admit(ewa_, "2024-09-05", "", "999999"), "Nie znaleziono miejsca zakwaterowania"},
        {Admit(jan_, "2024-09-05"), "Kandydat nie jest przypisany do grupy"},
        {Admit(adam_, "2024-09-05"), "Osoba nie jest kandydatem"},
        {Admit(iza_, "2024-09-05"), "Przyjęcie dotyczy tylko kandydatów do internatu"},
        {Admit("999999", "2024-09-05"), "Nie znaleziono danych"},
    };
    for (const Case& c : cases)
    {
        // The checks don't stop the loop, and each prints its command, so one run shows every case
        // that fails.
        Reply r = Send(c.command);
        EXPECT_FALSE(r.ok()) << c.command;
        EXPECT_EQ(r.desc(), c.desc) << c.command;
    }
    EXPECT_EQ(State(ewa_), "11|2024-05-01|2024-05-01||K/1|" + room1_);
    // Zero holds only because the saves in SetUp leave no history entries either.
    EXPECT_EQ(Scalar("SELECT count(*) FROM HISTORIA"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_ZMIANA_STATUSU"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_PRZYJECIE_MIESZKANCA"), "0");
}

TEST_F(ResidentsTest, WritesOffAndMissingRightsRefuseTheAdmission)
{
    ASSERT_TRUE(Send("<BAZA_BLOKUJ_ZAPIS/>").ok());
    Reply blocked = Send(Admit(ewa_, "2024-09-05"));
    EXPECT_FALSE(blocked.ok());
    EXPECT_EQ(blocked.desc(), "Zapis do bazy danych nie jest możliwy");
    // Writing is turned on again before the operator is added, so that the next refusal can come
    // from rights alone.
    ASSERT_TRUE(Send("<BAZA_ODBLOKUJ_ZAPIS/>").ok());

    long long id = AddOperator("jnowak", "haslo1");
    SwitchRightsControlOn();
    LogInWithOwnRights(id, "jnowak", "haslo1", {});
    Reply refused = Send(Admit(ewa_, "2024-09-05"));
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.desc(), "Brak uprawnień do wykonania tej operacji");
    // One comparison covers both refusals, as neither may touch the candidate.
    EXPECT_EQ(State(ewa_), "11|2024-05-01|2024-05-01||K/1|" + room1_);

    LogInWithOwnRights(id, "jnowak", "haslo1", {1815});
    EXPECT_TRUE(Send(Admit(ewa_, "2024-09-05")).ok());
    // The refused attempts left no entries, so the single one found is the admission's, signed
    // with the operator's id.
    EXPECT_EQ(Scalar("SELECT WPISAL FROM HISTORIA WHERE ID_ELEMENT = " + ewa_), std::to_string(id));
}

} // namespace
} // namespace szk::engine::test
