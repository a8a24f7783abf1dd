// Status changes of learners: a change with date and reason, a date move, the
// undo of the latest change, refusals, and the "Status" history entries.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{
// The text of a client's status reason (STAT_OPIS), empty without one.
const std::string kReasonText =
    "coalesce((SELECT r.WARTOSC_TEKST FROM PARAMETR r WHERE KLIENT.STAT_OPIS <> 0 AND r.ID_PARAMETR = "
    "KLIENT.STAT_OPIS), '')";

class StatusChangeTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // A candidate and an active pupil of group 1A, and a teacher, saved by
        // their record windows; a strike-off reason of its choice list.
        group_ = AddGroup("1", "1A");
        candidate_ = AddPerson("UCZEN", "Nowak", "Ewa",
                               "ID_KATEGORIA=\"" + group_ +
                                   "\" TYP=\"3\" STATUS=\"11\" DATA2=\"2024-06-01\" OPIS=\"z naboru\"")
                         .client;
        pupil_ = AddPerson("UCZEN", "Zając", "Jan",
                           "ID_KATEGORIA=\"" + group_ +
                               "\" TYP=\"3\" STATUS=\"1\" DATA1=\"2023-09-01\" DATA2=\"2023-09-01\"")
                     .client;
        teacher_ =
            AddPerson("NAUCZYCIEL", "Nowak", "Ewa", "STATUS=\"1\"", "<NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/>")
                .client;
        strikeOff_ = AddChoice("ST_SKRESL", "Nieobecności");
    }

    std::string group_, candidate_, pupil_, teacher_, strikeOff_;

    static std::string Change(const std::string& client, int status, const std::string& date,
                              const std::string& reason = "0")
    {
        return "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"" + client + "\" STATUS=\"" + std::to_string(status) +
               "\" DATA2=\"" + date + "\" STAT_OPIS=\"" + reason + "\"/>";
    }

    static std::string Undo(const std::string& client)
    {
        return "<KLIENT_COFNIJ_ZMIEN_STATUS ID_KLIENT=\"" + client + "\" />";
    }

    std::string State(const std::string& client)
    {
        return Scalar("SELECT STATUS || '|' || DATA2 || '|' || " + kReasonText +
                      " FROM KLIENT WHERE ID_KLIENT = " + client);
    }

    // Valid "Status" entries of a client, oldest first, as their comments.
    std::string StatusEntries(const std::string& client)
    {
        return Scalar("SELECT group_concat(OPIS_D, ' # ') FROM (SELECT OPIS_D FROM HISTORIA WHERE TABELA = "
                      "'KLIENT' AND OPIS = 'Status' AND STATUS = 1 AND ID_ELEMENT = " +
                      client + " ORDER BY ID_HISTORIA)");
    }
};

TEST_F(StatusChangeTest, ChangeSetsStatusDateAndReasonAndLeavesAnEntry)
{
    Reply r = Send(Change(pupil_, 4, "05-09-2024", strikeOff_));
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(State(pupil_), "4|2024-09-05|Nieobecności");
    EXPECT_EQ(StatusEntries(pupil_),
              "Skreślony z listy od 05-09-2024 (poprzednio: Aktywny od 01-09-2023), powód: Nieobecności");
    EXPECT_EQ(Scalar("SELECT ID_KATEGORIA || '|' || WPISAL FROM HISTORIA WHERE ID_ELEMENT = " + pupil_),
              group_ + "|1");

    // Without a reason the old reason goes; the status-history page lists both changes.
    ASSERT_TRUE(Send(Change(pupil_, 7, "2024-09-06")).ok());
    EXPECT_EQ(State(pupil_), "7|2024-09-06|");
    Reply page = Send("<HISTORIA_HLISTA_DATA TABELA=\"KLIENT\" ID_ELEMENT=\"" + pupil_ +
                      "\" TYP=\"Status\" STATUS=\"1\"/>");
    ASSERT_TRUE(page.ok()) << page.raw;
    std::string html = page.data().child_value();
    EXPECT_NE(html.find("Skreślony z listy od"), std::string::npos);
    EXPECT_NE(html.find("Absolwent od"), std::string::npos);
}

TEST_F(StatusChangeTest, SameStatusOnlyMovesTheDate)
{
    ASSERT_TRUE(Send(Change(candidate_, 1, "2024-09-01")).ok());
    Reply r = Send(Change(candidate_, 1, "2024-09-02"));
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(State(candidate_), "1|2024-09-02|");
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_ZMIANA_STATUSU WHERE ID_KLIENT = " + candidate_), "1");
    EXPECT_EQ(Scalar("SELECT DATA2 FROM SZK_ZMIANA_STATUSU WHERE ID_KLIENT = " + candidate_), "2024-09-02");
    EXPECT_NE(StatusEntries(candidate_).find("Zmiana daty statusu Aktywny: 01-09-2024 na 02-09-2024"),
              std::string::npos);

    // The same date again changes nothing and writes no entry.
    std::string entries = StatusEntries(candidate_);
    ASSERT_TRUE(Send(Change(candidate_, 1, "02-09-2024")).ok());
    EXPECT_EQ(StatusEntries(candidate_), entries);

    // After the date move the undo still puts back the state before the admission.
    ASSERT_TRUE(Send(Undo(candidate_)).ok());
    EXPECT_EQ(State(candidate_), "11|2024-06-01|");
}

TEST_F(StatusChangeTest, UndoPutsBackTheStateBeforeTheLatestChange)
{
    ASSERT_TRUE(Send(Change(candidate_, 1, "2024-09-01")).ok());
    ASSERT_TRUE(Send(Change(candidate_, 4, "2024-10-01", strikeOff_)).ok());

    ASSERT_TRUE(Send(Undo(candidate_)).ok());
    EXPECT_EQ(State(candidate_), "1|2024-09-01|");
    ASSERT_TRUE(Send(Undo(candidate_)).ok());
    EXPECT_EQ(State(candidate_), "11|2024-06-01|");
    // The remarks of the record are never a status's: kept through them all.
    EXPECT_EQ(Scalar("SELECT OPIS FROM KLIENT WHERE ID_KLIENT = " + candidate_), "z naboru");

    // History comments show days in the operator's format (day first by default).
    // The undone changes' entries are taken back; the undos leave entries of their own.
    EXPECT_EQ(Scalar("SELECT count(*) FROM HISTORIA WHERE ID_ELEMENT = " + candidate_ + " AND STATUS = 2"),
              "2");
    EXPECT_EQ(StatusEntries(candidate_),
              "Cofnięcie zmiany statusu na Skreślony z listy od 01-10-2024, przywrócono: "
              "Aktywny od 01-09-2024 # Cofnięcie zmiany statusu na Aktywny od 01-09-2024, "
              "przywrócono: Kandydat od 01-06-2024");

    // The status-history page lists the changes themselves with their undos.
    Reply page = Send("<HISTORIA_HLISTA_DATA TABELA=\"KLIENT\" ID_ELEMENT=\"" + candidate_ +
                      "\" TYP=\"Status\" STATUS=\"1\"/>");
    ASSERT_TRUE(page.ok()) << page.raw;
    const std::string html = page.data().child_value();
    EXPECT_NE(html.find("Skreślony z listy od 01-10-2024 (poprzednio"), std::string::npos) << html;
    EXPECT_NE(html.find("Cofnięcie zmiany statusu na Skreślony z listy"), std::string::npos);

    Reply none = Send(Undo(candidate_));
    EXPECT_FALSE(none.ok());
    EXPECT_EQ(none.desc(), "Brak zmiany statusu do cofnięcia");
    EXPECT_EQ(State(candidate_), "11|2024-06-01|");
}

TEST_F(StatusChangeTest, UndoPutsTheGroupHistoryBackExactly)
{
    // The pupil is active in 1A since 2023-09-01; a strike-off from a later
    // day adds a period, one from that very day changes the period itself.
    auto history = [&]
    {
        return Scalar(
            "SELECT group_concat(p, ' ') FROM (SELECT ID_OKRES || ':' || ID_KATEGORIA || ':' || STATUS "
            "|| ':' || DATA_OD AS p FROM SZK_KLIENT_KTG WHERE ID_KLIENT = " +
            pupil_ + " ORDER BY DATA_OD)");
    };
    const std::string before = history();
    ASSERT_NE(before.find(":" + group_ + ":1:2023-09-01"), std::string::npos) << before;
    for (const char* day : {"2024-10-01", "2023-09-01"})
    {
        ASSERT_TRUE(Send(Change(pupil_, 4, day, strikeOff_)).ok());
        EXPECT_NE(history().find(":" + group_ + ":4:" + day), std::string::npos) << history();
        ASSERT_TRUE(Send(Undo(pupil_)).ok());
        EXPECT_EQ(history(), before) << "no second active period after undoing the change of " << day;
        EXPECT_EQ(State(pupil_), "1|2023-09-01|");
    }
}

TEST_F(StatusChangeTest, UndoRefusesAStatusSetSomeOtherWay)
{
    ASSERT_TRUE(Send(Change(pupil_, 4, "2024-09-05")).ok());
    // The status set in the pupil's record.
    Reply edited = SendEdit("<TRANSAKCJA TYP=\"UCZEN\"><KLIENT_EDYTUJ ID_KLIENT=\"" + pupil_ +
                            "\" STATUS=\"6\"/></TRANSAKCJA>");
    ASSERT_TRUE(edited.ok()) << edited.raw;
    Reply r = Send(Undo(pupil_));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.desc(), "Status osoby zmieniono poza zmianą statusu - cofnięcie nie jest możliwe");
    EXPECT_EQ(State(pupil_), "6|2024-09-05|");
}

TEST_F(StatusChangeTest, BadRequestsAreRefusedWithoutWriting)
{
    struct Case
    {
        std::string command;
        const char* desc;
    };
    const Case cases[] = {
        {Change(pupil_, 4, ""), "Nie określona data"},
        {Change(pupil_, 4, "2024-02-30"), "Niepoprawna data"},
        {Change(pupil_, 12, "2024-09-05"), "Niepoprawny status"},
        {"<KLIENT_ZMIEN_STATUS ID_KLIENT=\"" + pupil_ + "\" DATA2=\"2024-09-05\"/>", "Niepoprawny status"},
        // A parameter of another group is no status reason.
        {Change(pupil_, 4, "2024-09-05", AddChoice("ZAMIESZKANIE", "Miasto")), "Niepoprawny opis statusu"},
        {Change("999999", 4, "2024-09-05"), "Nie znaleziono danych"},
        {Undo("999999"), "Nie znaleziono danych"},
        {Undo(pupil_), "Brak zmiany statusu do cofnięcia"},
        {Change(teacher_, 4, "2024-09-05"),
         "Zmiana statusu dotyczy tylko uczniów, wychowanków i mieszkańców"},
        {Undo(teacher_), "Zmiana statusu dotyczy tylko uczniów, wychowanków i mieszkańców"},
    };
    for (const Case& c : cases)
    {
        Reply r = Send(c.command);
        EXPECT_FALSE(r.ok()) << c.command;
        EXPECT_EQ(r.desc(), c.desc) << c.command;
    }
    EXPECT_EQ(State(pupil_), "1|2023-09-01|");
    EXPECT_EQ(State(teacher_), "1||");
    EXPECT_EQ(Scalar("SELECT count(*) FROM HISTORIA"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_ZMIANA_STATUSU"), "0");
}

TEST_F(StatusChangeTest, WritesOffAndMissingRightsRefuse)
{
    ASSERT_TRUE(Send("<BAZA_BLOKUJ_ZAPIS/>").ok());
    Reply blocked = Send(Change(pupil_, 4, "2024-09-05"));
    EXPECT_FALSE(blocked.ok());
    EXPECT_EQ(blocked.desc(), "Zapis do bazy danych nie jest możliwy");
    ASSERT_TRUE(Send("<BAZA_ODBLOKUJ_ZAPIS/>").ok());

    long long id = AddOperator("jnowak", "haslo1");
    AddCommandRule("KLIENT_ZMIEN_STATUS", 1363);
    AddCommandRule("KLIENT_COFNIJ_ZMIEN_STATUS", 1363);
    SwitchRightsControlOn();
    LogInWithOwnRights(id, "jnowak", "haslo1", {});
    for (const std::string& command : {Change(pupil_, 4, "2024-09-05"), Undo(pupil_)})
    {
        Reply refused = Send(command);
        EXPECT_FALSE(refused.ok()) << command;
        EXPECT_EQ(refused.desc(), "Brak uprawnień do wykonania tej operacji");
    }
    EXPECT_EQ(State(pupil_), "1|2023-09-01|");

    LogInWithOwnRights(id, "jnowak", "haslo1", {1363});
    EXPECT_TRUE(Send(Change(pupil_, 4, "2024-09-05")).ok());
    EXPECT_EQ(Scalar("SELECT WPISAL FROM HISTORIA WHERE ID_ELEMENT = " + pupil_), std::to_string(id));
}

} // namespace
} // namespace szk::engine::test
