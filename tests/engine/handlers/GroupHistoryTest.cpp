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
        // Direction Technikum with groups 1A and 1B; a pupil admitted to 1A
        // on 2023-09-01 and a teacher, saved by their record windows.
        dir_ = AddGroup("1", "Technikum");
        a_ = AddGroup(dir_, "1A");
        b_ = AddGroup(dir_, "1B");
        const Added pupil =
            AddPerson("UCZEN", "Nowak", "Ewa",
                      "TYP=\"3\" STATUS=\"1\" ID_KATEGORIA=\"" + a_ + "\" DATA1=\"2023-09-01\"");
        pupil_ = pupil.client;
        person_ = pupil.person;
        teacher_ =
            AddPerson("NAUCZYCIEL", "Nowak", "Ewa", "STATUS=\"1\"", "<NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/>")
                .client;
    }

    std::string dir_, a_, b_, pupil_, person_, teacher_;

    static std::string Save(const std::string& child)
    {
        return "<KLIENT_KTG TYP_AKCJI=\"ZAPIS\">" + child + "</KLIENT_KTG>";
    }

    static std::string Add(const std::string& date, const std::string& client, const std::string& group,
                           int status)
    {
        return Save("<KLIENT_KTG AKCJA=\"DODAJ\" DATA=\"" + date + "\" ID_KLIENT=\"" + client +
                    "\" ID_KATEGORIA=\"" + group + "\" STATUS=\"" + std::to_string(status) + "\"/>");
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
                     const std::string& status, const std::string& date, const std::string& newGroup,
                     int newStatus, const std::string& day = "")
    {
        return Save("<KLIENT_KTG AKCJA=\"EDYTUJ\" ID_OKRES=\"" + id + "\" ID_KLIENT=\"" + client +
                    "\" ID_KATEGORIA=\"" + group + "\" STATUS=\"" + status + "\" DATA=\"" + Shown(id, day) +
                    "\" DATA_NOWA=\"" + date + "\" ID_KATEGORIA_NOWY=\"" + newGroup + "\" STATUS_NOWY=\"" +
                    std::to_string(newStatus) + "\"/>");
    }

    std::string Remove(const std::string& id, const std::string& client, const std::string& group,
                       const std::string& status, const std::string& day = "")
    {
        return Save("<KLIENT_KTG AKCJA=\"USUN\" ID_OKRES=\"" + id + "\" ID_KLIENT=\"" + client +
                    "\" ID_KATEGORIA=\"" + group + "\" STATUS=\"" + status + "\" DATA=\"" + Shown(id, day) +
                    "\"/>");
    }

    // Entries of the pupil, oldest first, as "day|group|status".
    std::string Entries()
    {
        return Scalar("SELECT group_concat(DATA_OD || '|' || ID_KATEGORIA || '|' || STATUS, ' # ') FROM "
                      "(SELECT * FROM SZK_KLIENT_KTG WHERE ID_KLIENT = " +
                      pupil_ + " ORDER BY DATA_OD, ID_OKRES)");
    }

    std::string EntryId(const std::string& day)
    {
        return Scalar("SELECT ID_OKRES FROM SZK_KLIENT_KTG WHERE ID_KLIENT = " + pupil_ + " AND DATA_OD = '" +
                      day + "'");
    }
};

TEST_F(GroupHistoryTest, AdmissionStartsTheHistoryAndTheListShowsPathsAndNames)
{
    // The learner's insert left its first entry; the teacher has none.
    EXPECT_EQ(Entries(), "2023-09-01|" + a_ + "|1");
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_KLIENT_KTG WHERE ID_KLIENT = " + teacher_), "0");

    ASSERT_TRUE(Send(Add("01-02-2024", pupil_, b_, 10)).ok());
    Reply list = Send("<KLIENT_KTG TYP_AKCJI=\"LISTA_ROZW\" ID_KLIENT=\"" + pupil_ + "\"/>");
    ASSERT_TRUE(list.ok()) << list.raw;
    EXPECT_EQ(Column(list, "DATA1"), (std::vector<std::string>{"01-09-2023", "01-02-2024"}));
    EXPECT_EQ(Column(list, "KL_STATUS"), (std::vector<std::string>{"Aktywny", "Urlop"}));
    EXPECT_EQ(Column(list, "SCIEZKA"),
              (std::vector<std::string>{"Szkoła/Technikum/1A", "Szkoła/Technikum/1B"}));
    EXPECT_EQ(Column(list, "ID_KATEGORIA"), (std::vector<std::string>{a_, b_}));
    EXPECT_EQ(Column(list, "STATUS"), (std::vector<std::string>{"1", "10"}));
    EXPECT_EQ(Column(list, "ID_OKRES")[1], EntryId("2024-02-01"));

    // In the operator's year-first format.
    ASSERT_TRUE(Send("<OPCJE TYP_AKCJI=\"ZAPIS\"><USTAWIENIA FormatDat=\"2\"/></OPCJE>").ok());
    Reply yearFirst = Send("<KLIENT_KTG TYP_AKCJI=\"LISTA_ROZW\" ID_KLIENT=\"" + pupil_ + "\"/>");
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
        {Add("2024-02-01", "0", b_, 1), "Nie znaleziono ucznia"},
        {Add("2024-02-01", teacher_, b_, 1), "Nie znaleziono ucznia"},
        {Add("2024-02-01", pupil_, "0", 1), "Grupa nie jest wybrana"},
        {Add("2024-02-01", pupil_, dir_, 1), "Wybrany element nie jest grupą"},
        {Add("2024-02-01", pupil_, "2", 1), "Wybrany element nie jest grupą"},
        {Add("2024-02-01", pupil_, "999999", 1), "Wybrany element nie jest grupą"},
        {Add("2024-02-01", pupil_, b_, 0), "Niepoprawny status"},
        {Add("2024-02-01", pupil_, b_, 12), "Niepoprawny status"},
        {Add("", pupil_, b_, 1), "Nie określona data"},
        {Add("2024-02-31", pupil_, b_, 1), "Niepoprawna data"},
        {Add("2023-09-01", pupil_, b_, 1), "Pozycja historii z tą datą już istnieje"},
        {Save(""), "Niepoprawny format polecenia"},
        {Save("<KLIENT_KTG AKCJA=\"ZMIEN\" ID_OKRES=\"1\"/>"), "Niepoprawny format polecenia"},
    };
    for (const Case& c : cases)
    {
        Reply r = Send(c.command);
        EXPECT_FALSE(r.ok()) << c.command;
        EXPECT_EQ(r.desc(), c.desc) << c.command;
    }
    EXPECT_EQ(Entries(), "2023-09-01|" + a_ + "|1");
}

TEST_F(GroupHistoryTest, ChangeAndDeleteNeedTheEntryAsTheListShowedIt)
{
    ASSERT_TRUE(Send(Add("2024-02-01", pupil_, b_, 10)).ok());
    std::string id = EntryId("2024-02-01");

    // Values that no longer match the entry (changed elsewhere: its group, status, learner, id or
    // day, in either of the day's forms) are refused; so is an entry named without its day.
    for (const std::string& command :
         {Edit(id, pupil_, a_, "10", "2024-03-01", a_, 1), Edit(id, pupil_, b_, "1", "2024-03-01", a_, 1),
          Edit(id, teacher_, b_, "10", "2024-03-01", a_, 1),
          Edit("999", pupil_, b_, "10", "2024-03-01", a_, 1), Remove(id, pupil_, b_, "1"),
          Edit(id, pupil_, b_, "10", "2024-03-01", a_, 1, "02-02-2024"),
          Remove(id, pupil_, b_, "10", "2024-01-02")})
    {
        Reply r = Send(command);
        EXPECT_FALSE(r.ok()) << command;
        EXPECT_EQ(r.desc(), "Pozycja historii została zmieniona lub usunięta - odśwież listę") << command;
    }
    for (const char* noDay : {"", " DATA=\"\""})
        EXPECT_EQ(Send(Save("<KLIENT_KTG AKCJA=\"USUN\" ID_OKRES=\"" + id + "\" ID_KLIENT=\"" + pupil_ +
                            "\" ID_KATEGORIA=\"" + b_ + "\" STATUS=\"10\"" + noDay + "/>"))
                      .desc(),
                  "Nie określona data");
    // The new values are checked like an addition's; another entry's day is taken.
    EXPECT_EQ(Send(Edit(id, pupil_, b_, "10", "2023-09-01", a_, 1)).desc(),
              "Pozycja historii z tą datą już istnieje");
    EXPECT_EQ(Send(Edit(id, pupil_, b_, "10", "2024-03-01", dir_, 1)).desc(),
              "Wybrany element nie jest grupą");
    EXPECT_EQ(Entries(), "2023-09-01|" + a_ + "|1 # 2024-02-01|" + b_ + "|10");

    // Its own day may stay; the entry keeps its id; the day shown is taken in the operator's form.
    ASSERT_TRUE(Send(Edit(id, pupil_, b_, "10", "01-02-2024", a_, 4, "01-02-2024")).ok());
    EXPECT_EQ(Entries(), "2023-09-01|" + a_ + "|1 # 2024-02-01|" + a_ + "|4");
    ASSERT_TRUE(Send(Edit(id, pupil_, a_, "4", "2024-03-15", b_, 4)).ok());
    EXPECT_EQ(EntryId("2024-03-15"), id);

    ASSERT_TRUE(Send(Remove(id, pupil_, b_, "4")).ok());
    EXPECT_EQ(Entries(), "2023-09-01|" + a_ + "|1");
    // Changing the history leaves the learner record as it was.
    EXPECT_EQ(Scalar("SELECT ID_KATEGORIA || '|' || STATUS FROM KLIENT WHERE ID_KLIENT = " + pupil_),
              a_ + "|1");
}

// Two workstations show the same entry: the later change or deletion of
// what it showed is refused and the other's change kept.
TEST_F(GroupHistoryTest, AnEntryChangedOnAnotherWorkstationSinceIsNotOverwritten)
{
    ASSERT_TRUE(Send(Add("2024-02-01", pupil_, b_, 10)).ok());
    const std::string id = EntryId("2024-02-01");
    const std::string shown = Edit(id, pupil_, b_, "10", "2024-03-01", b_, 1, "2024-02-01");
    ASSERT_NO_FATAL_FAILURE(
        SaveOnAnotherWorkstation([&] { return Send(Edit(id, pupil_, b_, "10", "2024-02-01", a_, 4)).ok(); }));
    for (const std::string& command : {shown, Remove(id, pupil_, b_, "10", "2024-02-01")})
        EXPECT_EQ(Send(command).desc(), "Pozycja historii została zmieniona lub usunięta - odśwież listę")
            << command;
    EXPECT_EQ(Entries(), "2023-09-01|" + a_ + "|1 # 2024-02-01|" + a_ + "|4");
}

TEST_F(GroupHistoryTest, LearnerRecordChangesLeaveEntries)
{
    // A status change from its day, a move to another group today; a
    // second move of the same day keeps the first one's period, a status
    // change of that day is the newest entry's.
    const auto move = [this](const std::string& group)
    {
        return Send("<TRANSAKCJA TYP=\"KLIENT_ZMIANA_KATEGORII\"><KLIENT_ZMIANA_KATEGORII ID_KLIENT=\"" +
                    pupil_ + "\" ID_KATEGORIA=\"" + group + "\" PROMUJ=\"0\"/></TRANSAKCJA>");
    };
    ASSERT_TRUE(
        Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"" + pupil_ + "\" STATUS=\"10\" DATA2=\"2024-01-10\"/>").ok());
    ASSERT_TRUE(move(b_).ok());
    std::string today = Scalar("SELECT date('now', 'localtime')");
    EXPECT_EQ(Entries(), "2023-09-01|" + a_ + "|1 # 2024-01-10|" + a_ + "|10 # " + today + "|" + b_ + "|10");
    ASSERT_TRUE(move(a_).ok());
    EXPECT_EQ(Entries(), "2023-09-01|" + a_ + "|1 # 2024-01-10|" + a_ + "|10 # " + today + "|" + b_ +
                             "|10 # " + today + "|" + a_ + "|10");
    ASSERT_TRUE(
        Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"" + pupil_ + "\" STATUS=\"1\" DATA2=\"" + today + "\"/>")
            .ok());
    EXPECT_EQ(Entries(), "2023-09-01|" + a_ + "|1 # 2024-01-10|" + a_ + "|10 # " + today + "|" + b_ +
                             "|10 # " + today + "|" + a_ + "|1");
    // Nothing new while the newest entry already shows the record's state:
    // the record dialog saves only a remark.
    Reply remark = SendEdit("<TRANSAKCJA TYP=\"UCZEN\"><KLIENT_EDYTUJ ID_KLIENT=\"" + pupil_ +
                            "\" OPIS=\"x\"/></TRANSAKCJA>");
    ASSERT_TRUE(remark.ok()) << remark.raw;
    EXPECT_EQ(Scalar("SELECT OPIS FROM KLIENT WHERE ID_KLIENT = " + pupil_), "x");
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_KLIENT_KTG WHERE ID_KLIENT = " + pupil_), "4");
    // A record removed for good leaves no entries behind.
    Reply removed = Send("<TRANSAKCJA TYP=\"USUN_DANYCH_UCZNIOW\"><LISTA><KLIENT ID_KLIENT=\"" + pupil_ +
                         "\"/></LISTA></TRANSAKCJA>");
    ASSERT_TRUE(removed.ok()) << removed.raw;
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
        // A new pupil record of the same person (Nowak Ewa).
        Reply saved =
            Send("<TRANSAKCJA TYP=\"UCZEN\"><KLIENT_NOWY TYP=\"3\" ID_DANE=\"" + person_ +
                 "\" STATUS=\"1\" ID_KATEGORIA=\"" + a_ + "\" DATA1=\"" + admitted + "\"/></TRANSAKCJA>");
        ASSERT_TRUE(saved.ok()) << saved.raw;
        const std::string pupil = saved.data().child_value();
        ASSERT_TRUE(Send("<TRANSAKCJA TYP=\"KLIENT_ZMIANA_KATEGORII\"><KLIENT_ZMIANA_KATEGORII ID_KLIENT=\"" +
                         pupil + "\" ID_KATEGORIA=\"" + b_ + "\" PROMUJ=\"0\"/></TRANSAKCJA>")
                        .ok());
        Reply list = Send("<KLIENT_KTG TYP_AKCJI=\"LISTA_ROZW\" ID_KLIENT=\"" + pupil + "\"/>");
        ASSERT_TRUE(list.ok()) << list.raw;
        EXPECT_EQ(Column(list, "DATA1"), (std::vector<std::string>{shown, today}));
        EXPECT_EQ(Column(list, "ID_KATEGORIA"), (std::vector<std::string>{a_, b_}));
        // Either entry of a day can still be changed without moving it.
        const std::vector<std::string> ids = Column(list, "ID_OKRES");
        ASSERT_TRUE(Send(Edit(ids[0], pupil, a_, "1", shown, a_, 10)).ok());
    }
}

TEST_F(GroupHistoryTest, WritesOffAndRightsRefuseEachChange)
{
    ASSERT_TRUE(Send("<BAZA_BLOKUJ_ZAPIS/>").ok());
    EXPECT_EQ(Send(Add("2024-02-01", pupil_, b_, 1)).desc(), "Zapis do bazy danych nie jest możliwy");
    ASSERT_TRUE(Send("<BAZA_ODBLOKUJ_ZAPIS/>").ok());

    long long op = AddOperator("jnowak", "haslo1");
    SwitchRightsControlOn();
    LogInWithOwnRights(op, "jnowak", "haslo1", {1780, 1781});
    ASSERT_TRUE(Send(Add("2024-02-01", pupil_, b_, 1)).ok());
    std::string id = EntryId("2024-02-01");
    for (const std::string& command :
         {Edit(id, pupil_, b_, "1", "2024-02-02", a_, 1), Remove(id, pupil_, b_, "1")})
    {
        Reply r = Send(command);
        EXPECT_EQ(r.desc(), "Brak uprawnień do wykonania tej operacji") << command;
    }
    EXPECT_EQ(Scalar("SELECT WPISAL FROM SZK_KLIENT_KTG WHERE ID_OKRES = " + id), std::to_string(op));

    LogInWithOwnRights(op, "jnowak", "haslo1", {1780, 1781, 1783});
    EXPECT_TRUE(Send(Remove(id, pupil_, b_, "1")).ok());
}

TEST_F(GroupHistoryTest, RegisterListsOfALearnerAnswerTheirColumns)
{
    Reply r = Send("<KL_LISTA WARIANT=\"DZIENNIK\" TYP_AKCJI=\"LISTA\" ID_KLIENT=\"" + pupil_ + "\"/>");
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
