// A learner's group history: the list with paths and status names, adding,
// changing and deleting entries with their checks and rights, the entries the
// learner record's changes leave, and a learner's register lists.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

class GroupHistoryTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // Direction 11 with groups 12 and 13; pupil 101 admitted to 12 on
        // 2023-09-01; a teacher (kind 0) in 12.
        Sql("INSERT INTO KATEGORIA (ID_KATEGORIA, WYZEJ, GALAZ, POZIOM, PRZESTRZEN, NAZWA) VALUES "
            "(11, 1, 1, 2, 'GRUPA', 'Technikum'), (12, 11, 1, 3, 'GRUPA', '1A'), "
            "(13, 11, 1, 3, 'GRUPA', '1B');"
            "INSERT INTO OSOBA (ID_OSOBA, NAZWISKO, IMIE) VALUES (1, 'Nowak', 'Ewa');"
            "INSERT INTO KLIENT (ID_KLIENT, ID_DANE, TYP, STATUS, ID_KATEGORIA, DATA1) VALUES "
            "(101, 1, 3, 1, 12, '2023-09-01'), (103, 1, 0, 1, 12, '')");
    }

    static std::string Save(const std::string& child)
    {
        return "<KLIENT_KTG TYP_AKCJI=\"ZAPIS\">" + child + "</KLIENT_KTG>";
    }

    static std::string Add(const std::string& date, long long client, long long group, int status)
    {
        return Save("<KLIENT_KTG AKCJA=\"DODAJ\" DATA=\"" + date + "\" ID_KLIENT=\"" +
                    std::to_string(client) + "\" ID_KATEGORIA=\"" + std::to_string(group) + "\" STATUS=\"" +
                    std::to_string(status) + "\"/>");
    }

    // The entry's day as the list showed it: the stored one unless given.
    std::string Shown(const std::string& id, const std::string& day)
    {
        if (!day.empty())
            return day;
        const std::string stored = Scalar("SELECT DATA_OD FROM SZK_KLIENT_KTG WHERE ID_OKRES = " + id);
        return stored.empty() ? "2000-01-01" : stored;
    }

    std::string Edit(const std::string& id, const std::string& client, const std::string& group,
                     const std::string& status, const std::string& date, long long newGroup, int newStatus,
                     const std::string& day = "")
    {
        return Save("<KLIENT_KTG AKCJA=\"EDYTUJ\" ID_OKRES=\"" + id + "\" ID_KLIENT=\"" + client +
                    "\" ID_KATEGORIA=\"" + group + "\" STATUS=\"" + status + "\" DATA=\"" + Shown(id, day) +
                    "\" DATA_NOWA=\"" + date + "\" ID_KATEGORIA_NOWY=\"" + std::to_string(newGroup) +
                    "\" STATUS_NOWY=\"" + std::to_string(newStatus) + "\"/>");
    }

    std::string Remove(const std::string& id, const std::string& client, const std::string& group,
                       const std::string& status, const std::string& day = "")
    {
        return Save("<KLIENT_KTG AKCJA=\"USUN\" ID_OKRES=\"" + id + "\" ID_KLIENT=\"" + client +
                    "\" ID_KATEGORIA=\"" + group + "\" STATUS=\"" + status + "\" DATA=\"" + Shown(id, day) +
                    "\"/>");
    }

    // Entries of pupil 101, oldest first, as "day|group|status".
    std::string Entries()
    {
        return Scalar("SELECT group_concat(DATA_OD || '|' || ID_KATEGORIA || '|' || STATUS, ' # ') FROM "
                      "(SELECT * FROM SZK_KLIENT_KTG WHERE ID_KLIENT = 101 ORDER BY DATA_OD, ID_OKRES)");
    }

    std::string EntryId(const std::string& day)
    {
        return Scalar("SELECT ID_OKRES FROM SZK_KLIENT_KTG WHERE ID_KLIENT = 101 AND DATA_OD = '" + day +
                      "'");
    }
};

TEST_F(GroupHistoryTest, AdmissionStartsTheHistoryAndTheListShowsPathsAndNames)
{
    // The learner's insert left its first entry; the teacher has none.
    EXPECT_EQ(Entries(), "2023-09-01|12|1");
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_KLIENT_KTG WHERE ID_KLIENT = 103"), "0");

    ASSERT_TRUE(Send(Add("01-02-2024", 101, 13, 10)).ok());
    Reply list = Send("<KLIENT_KTG TYP_AKCJI=\"LISTA_ROZW\" ID_KLIENT=\"101\"/>");
    ASSERT_TRUE(list.ok()) << list.raw;
    EXPECT_EQ(Column(list, "DATA1"), (std::vector<std::string>{"01-09-2023", "01-02-2024"}));
    EXPECT_EQ(Column(list, "KL_STATUS"), (std::vector<std::string>{"Aktywny", "Urlop"}));
    EXPECT_EQ(Column(list, "SCIEZKA"),
              (std::vector<std::string>{"Szkoła/Technikum/1A", "Szkoła/Technikum/1B"}));
    EXPECT_EQ(Column(list, "ID_KATEGORIA"), (std::vector<std::string>{"12", "13"}));
    EXPECT_EQ(Column(list, "STATUS"), (std::vector<std::string>{"1", "10"}));
    EXPECT_EQ(Column(list, "ID_OKRES")[1], EntryId("2024-02-01"));

    // In the operator's year-first format.
    ASSERT_TRUE(Send("<OPCJE TYP_AKCJI=\"ZAPIS\"><USTAWIENIA FormatDat=\"2\"/></OPCJE>").ok());
    Reply yearFirst = Send("<KLIENT_KTG TYP_AKCJI=\"LISTA_ROZW\" ID_KLIENT=\"101\"/>");
    EXPECT_EQ(Column(yearFirst, "DATA1"), (std::vector<std::string>{"2023-09-01", "2024-02-01"}));
}

TEST_F(GroupHistoryTest, AddRefusesWhatIsNoEntry)
{
    struct Case
    {
        std::string command;
        const char* desc;
    };
    const Case cases[] = {
        {Add("2024-02-01", 0, 13, 1), "Nie znaleziono ucznia"},
        {Add("2024-02-01", 103, 13, 1), "Nie znaleziono ucznia"},
        {Add("2024-02-01", 101, 0, 1), "Grupa nie jest wybrana"},
        {Add("2024-02-01", 101, 11, 1), "Wybrany element nie jest grupą"},
        {Add("2024-02-01", 101, 2, 1), "Wybrany element nie jest grupą"},
        {Add("2024-02-01", 101, 999, 1), "Wybrany element nie jest grupą"},
        {Add("2024-02-01", 101, 13, 0), "Niepoprawny status"},
        {Add("2024-02-01", 101, 13, 12), "Niepoprawny status"},
        {Add("", 101, 13, 1), "Nie określona data"},
        {Add("2024-02-31", 101, 13, 1), "Niepoprawna data"},
        {Add("2023-09-01", 101, 13, 1), "Pozycja historii z tą datą już istnieje"},
        {Save(""), "Niepoprawny format polecenia"},
        {Save("<KLIENT_KTG AKCJA=\"ZMIEN\" ID_OKRES=\"1\"/>"), "Niepoprawny format polecenia"},
    };
    for (const Case& c : cases)
    {
        Reply r = Send(c.command);
        EXPECT_FALSE(r.ok()) << c.command;
        EXPECT_EQ(r.desc(), c.desc) << c.command;
    }
    EXPECT_EQ(Entries(), "2023-09-01|12|1");
}

TEST_F(GroupHistoryTest, ChangeAndDeleteNeedTheEntryAsTheListShowedIt)
{
    ASSERT_TRUE(Send(Add("2024-02-01", 101, 13, 10)).ok());
    std::string id = EntryId("2024-02-01");

    // Values that no longer match the entry (changed elsewhere: its group, status, learner, id or
    // day, in either of the day's forms) are refused; so is an entry named without its day.
    for (const std::string& command :
         {Edit(id, "101", "12", "10", "2024-03-01", 12, 1), Edit(id, "101", "13", "1", "2024-03-01", 12, 1),
          Edit(id, "102", "13", "10", "2024-03-01", 12, 1),
          Edit("999", "101", "13", "10", "2024-03-01", 12, 1), Remove(id, "101", "13", "1"),
          Edit(id, "101", "13", "10", "2024-03-01", 12, 1, "02-02-2024"),
          Remove(id, "101", "13", "10", "2024-01-02")})
    {
        Reply r = Send(command);
        EXPECT_FALSE(r.ok()) << command;
        EXPECT_EQ(r.desc(), "Pozycja historii została zmieniona lub usunięta - odśwież listę") << command;
    }
    for (const char* noDay : {"", " DATA=\"\""})
        EXPECT_EQ(Send(Save("<KLIENT_KTG AKCJA=\"USUN\" ID_OKRES=\"" + id +
                            "\" ID_KLIENT=\"101\" ID_KATEGORIA=\"13\" STATUS=\"10\"" + noDay + "/>"))
                      .desc(),
                  "Nie określona data");
    // The new values are checked like an addition's; another entry's day is taken.
    EXPECT_EQ(Send(Edit(id, "101", "13", "10", "2023-09-01", 12, 1)).desc(),
              "Pozycja historii z tą datą już istnieje");
    EXPECT_EQ(Send(Edit(id, "101", "13", "10", "2024-03-01", 11, 1)).desc(),
              "Wybrany element nie jest grupą");
    EXPECT_EQ(Entries(), "2023-09-01|12|1 # 2024-02-01|13|10");

    // Its own day may stay; the entry keeps its id; the day shown is taken in the operator's form.
    ASSERT_TRUE(Send(Edit(id, "101", "13", "10", "01-02-2024", 12, 4, "01-02-2024")).ok());
    EXPECT_EQ(Entries(), "2023-09-01|12|1 # 2024-02-01|12|4");
    ASSERT_TRUE(Send(Edit(id, "101", "12", "4", "2024-03-15", 13, 4)).ok());
    EXPECT_EQ(EntryId("2024-03-15"), id);

    ASSERT_TRUE(Send(Remove(id, "101", "13", "4")).ok());
    EXPECT_EQ(Entries(), "2023-09-01|12|1");
    // Changing the history leaves the learner record as it was.
    EXPECT_EQ(Scalar("SELECT ID_KATEGORIA || '|' || STATUS FROM KLIENT WHERE ID_KLIENT = 101"), "12|1");
}

// Two workstations show the same entry: the later change or deletion of
// what it showed is refused and the other's change kept.
TEST_F(GroupHistoryTest, AnEntryChangedOnAnotherWorkstationSinceIsNotOverwritten)
{
    ASSERT_TRUE(Send(Add("2024-02-01", 101, 13, 10)).ok());
    const std::string id = EntryId("2024-02-01");
    const std::string shown = Edit(id, "101", "13", "10", "2024-03-01", 13, 1, "2024-02-01");
    ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation(
        [&] { return Send(Edit(id, "101", "13", "10", "2024-02-01", 12, 4)).ok(); }));
    for (const std::string& command : {shown, Remove(id, "101", "13", "10", "2024-02-01")})
        EXPECT_EQ(Send(command).desc(), "Pozycja historii została zmieniona lub usunięta - odśwież listę")
            << command;
    EXPECT_EQ(Entries(), "2023-09-01|12|1 # 2024-02-01|12|4");
}

TEST_F(GroupHistoryTest, LearnerRecordChangesLeaveEntries)
{
    // A status change from its day, a move to another group today; a
    // second move of the same day keeps the first one's period, a status
    // change of that day is the newest entry's.
    const auto move = [this](const char* group)
    {
        return Send(std::string("<TRANSAKCJA TYP=\"KLIENT_ZMIANA_KATEGORII\"><KLIENT_ZMIANA_KATEGORII "
                                "ID_KLIENT=\"101\" ID_KATEGORIA=\"") +
                    group + "\" PROMUJ=\"0\"/></TRANSAKCJA>");
    };
    ASSERT_TRUE(Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"101\" STATUS=\"10\" DATA2=\"2024-01-10\"/>").ok());
    ASSERT_TRUE(move("13").ok());
    std::string today = Scalar("SELECT date('now', 'localtime')");
    EXPECT_EQ(Entries(), "2023-09-01|12|1 # 2024-01-10|12|10 # " + today + "|13|10");
    ASSERT_TRUE(move("12").ok());
    EXPECT_EQ(Entries(), "2023-09-01|12|1 # 2024-01-10|12|10 # " + today + "|13|10 # " + today + "|12|10");
    ASSERT_TRUE(Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"101\" STATUS=\"1\" DATA2=\"" + today + "\"/>").ok());
    EXPECT_EQ(Entries(), "2023-09-01|12|1 # 2024-01-10|12|10 # " + today + "|13|10 # " + today + "|12|1");
    // Nothing new while the newest entry already shows the record's state:
    // the record dialog saves only a remark.
    Reply remark =
        SendEdit("<TRANSAKCJA TYP=\"UCZEN\"><KLIENT_EDYTUJ ID_KLIENT=\"101\" OPIS=\"x\"/></TRANSAKCJA>");
    ASSERT_TRUE(remark.ok()) << remark.raw;
    EXPECT_EQ(Scalar("SELECT OPIS FROM KLIENT WHERE ID_KLIENT = 101"), "x");
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_KLIENT_KTG WHERE ID_KLIENT = 101"), "4");
    // A record removed for good leaves no entries behind.
    Sql("DELETE FROM KLIENT WHERE ID_KLIENT = 101");
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_KLIENT_KTG"), "0");
}

// The pupil dialog writes the admission day in the operator's format; the
// first period starts on it, and a move on the save day starts the next.
TEST_F(GroupHistoryTest, AdmittedPupilMovedOnTheSaveDayKeepsBothPeriods)
{
    const std::string iso = Scalar("SELECT date('now', 'localtime')");
    const std::string today = iso.substr(8, 2) + "-" + iso.substr(5, 2) + "-" + iso.substr(0, 4);
    // Admission day as written, as the list shows it.
    const std::pair<std::string, std::string> days[] = {
        {"01-09-2025", "01-09-2025"}, {"2025-09-01", "01-09-2025"}, {today, today}};
    for (const auto& [admitted, shown] : days)
    {
        SCOPED_TRACE(admitted);
        // A new pupil record of person 1 (Nowak Ewa).
        Reply saved = Send("<TRANSAKCJA TYP=\"UCZEN\"><KLIENT_NOWY TYP=\"3\" ID_DANE=\"1\" "
                           "STATUS=\"1\" ID_KATEGORIA=\"12\" DATA1=\"" +
                           admitted + "\"/></TRANSAKCJA>");
        ASSERT_TRUE(saved.ok()) << saved.raw;
        const std::string pupil = saved.data().child_value();
        ASSERT_TRUE(Send("<TRANSAKCJA TYP=\"KLIENT_ZMIANA_KATEGORII\"><KLIENT_ZMIANA_KATEGORII ID_KLIENT=\"" +
                         pupil + "\" ID_KATEGORIA=\"13\" PROMUJ=\"0\"/></TRANSAKCJA>")
                        .ok());
        Reply list = Send("<KLIENT_KTG TYP_AKCJI=\"LISTA_ROZW\" ID_KLIENT=\"" + pupil + "\"/>");
        ASSERT_TRUE(list.ok()) << list.raw;
        EXPECT_EQ(Column(list, "DATA1"), (std::vector<std::string>{shown, today}));
        EXPECT_EQ(Column(list, "ID_KATEGORIA"), (std::vector<std::string>{"12", "13"}));
        // Either entry of a day can still be changed without moving it.
        const std::vector<std::string> ids = Column(list, "ID_OKRES");
        ASSERT_TRUE(Send(Edit(ids[0], pupil, "12", "1", shown, 12, 10)).ok());
    }
}

TEST_F(GroupHistoryTest, WritesOffAndRightsRefuseEachChange)
{
    ASSERT_TRUE(Send("<BAZA_BLOKUJ_ZAPIS/>").ok());
    EXPECT_EQ(Send(Add("2024-02-01", 101, 13, 1)).desc(), "Zapis do bazy danych nie jest możliwy");
    ASSERT_TRUE(Send("<BAZA_ODBLOKUJ_ZAPIS/>").ok());

    long long op = AddOperator("jnowak", "haslo1");
    SwitchRightsControlOn();
    LogInWithOwnRights(op, "jnowak", "haslo1", {1780, 1781});
    ASSERT_TRUE(Send(Add("2024-02-01", 101, 13, 1)).ok());
    std::string id = EntryId("2024-02-01");
    for (const std::string& command :
         {Edit(id, "101", "13", "1", "2024-02-02", 12, 1), Remove(id, "101", "13", "1")})
    {
        Reply r = Send(command);
        EXPECT_EQ(r.desc(), "Brak uprawnień do wykonania tej operacji") << command;
    }
    EXPECT_EQ(Scalar("SELECT WPISAL FROM SZK_KLIENT_KTG WHERE ID_OKRES = " + id), std::to_string(op));

    LogInWithOwnRights(op, "jnowak", "haslo1", {1780, 1781, 1783});
    EXPECT_TRUE(Send(Remove(id, "101", "13", "1")).ok());
}

TEST_F(GroupHistoryTest, RegisterListsOfALearnerAnswerTheirColumns)
{
    Reply r = Send("<KL_LISTA WARIANT=\"DZIENNIK\" TYP_AKCJI=\"LISTA\" ID_KLIENT=\"101\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    std::vector<std::string> names;
    for (pugi::xml_node td : r.data().child("DESC").children("td"))
        names.push_back(td.child_value());
    EXPECT_EQ(names,
              (std::vector<std::string>{"ID_KL_LISTA", "ROK", "SEMESTR", "OPIS", "POZYCJA", "SCIEZKA"}));
    EXPECT_TRUE(Column(r, "ID_KL_LISTA").empty());
}

} // namespace
} // namespace szk::engine::test
