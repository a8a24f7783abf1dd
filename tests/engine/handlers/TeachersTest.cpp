// Teachers: the teacher transaction with its lists (atomic, served groups,
// rights), the reads the teacher record uses, the work plan's pivot and its
// save, and the teacher list report.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Checks teacher records by sending the client's XML commands and reading back replies, lists,
// pages and table rows. SetUp makes subjects and a small group tree, whose ids the helpers splice
// into commands. NewTeacher wraps person, client, teacher and lists in one transaction, and the
// client id it returns is the key for the later reads. Plan saves are guarded by a change counter
// that PlanHead reads while the text is built, so when a head is built decides whether its save is
// current or stale.
class TeachersTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // Three subjects; Technikum with 1A and 2A, and Liceum: made in
        // the subjects' and the group tree.
        math_ = NewSubject("Matematyka");
        physics_ = NewSubject("Fizyka");
        chemistry_ = NewSubject("Chemia");
        tech_ = AddGroup("1", "Technikum");
        a1_ = AddGroup(tech_, "1A");
        a2_ = AddGroup(tech_, "2A");
        lic_ = AddGroup("1", "Liceum");
    }

    // Ids are kept as text because they are only spliced into XML and SQL or compared with column
    // values. The classes 1A and 2A lie under Technikum, while Liceum is its sibling and has no
    // classes.
    std::string math_, physics_, chemistry_, tech_, a1_, a2_, lic_;

    static std::string Subject(const std::string& id) { return "<PRZEDMIOT ID=\"" + id + "\"/>"; }
    static std::string School(const std::string& id) { return "<KATEGORIA ID=\"" + id + "\"/>"; }

    // The teacher element names client 0 because the client is created in the same transaction and
    // has no id yet. The lists come last, so by the time one of them is refused the person, client
    // and teacher before it have already been handled. The name is not escaped here.
    static std::string NewTeacher(const std::string& lists, const std::string& name = "Kowalska")
    {
        return "<TRANSAKCJA TYP=\"NAUCZYCIEL\"><OSOBA_NOWA NAZWISKO=\"" + name +
               "\" IMIE=\"Anna\" A_MIEJSCOWOSC=\"Opole\" STATUS=\"1\" WYS_MAIL=\"1\"/><KLIENT_NOWY/>"
               "<NAUCZYCIEL_NOWY ID_KLIENT=\"0\"  ZATRUDNIENIE=\"2\" STOPIEN_AWANSU=\"3\" "
               "DODATKOWE_KWAL=\"a &lt;b&gt;\" EGZAMINATOR=\"1\" ZGODA_WIZERUNEK=\"0\"/>" +
               lists + "</TRANSAKCJA>";
    }

    static Reply PlanValues(const std::string& client)
    {
        return Send("<NAUCZYCIEL_PLAN TYP_AKCJI=\"LISTA\" ID_KL_NAUCZYCIEL=\"" + client +
                    "\" TYP=\"1\" STATUS=\"1\"/>");
    }
    // The head of the plan's save as the dialog sends it: the counter of
    // its first row read, 0 for a plan with no entries.
    static std::string PlanHead(const std::string& client)
    {
        // The counter is read when the text is built, so a head kept across another save is stale.
        // The element is left open: the caller appends the entries and the closing tag.
        const std::vector<std::string> read = Column(PlanValues(client), "ZMIANA_NR");
        return "<NAUCZYCIEL_PLAN TYP_AKCJI=\"ZAPISZ\" ID_KL_NAUCZYCIEL=\"" + client + "\" ZMIANA_NR=\"" +
               (read.empty() ? "0" : read.front()) + "\">";
    }
    // Type 1 holds the subjects taught, 2 those examined and 3 the schools or groups. An empty
    // argument still sends its list, only without entries, which is different from leaving the
    // list out.
    static std::string Lists(const std::string& taught, const std::string& examined,
                             const std::string& schools)
    {
        return "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_NOWA TYP=\"1\"/>" + taught +
               "</PRZEDM_LISTA><PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_NOWA TYP=\"2\"/>" + examined +
               "</PRZEDM_LISTA><KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_NOWA TYP=\"3\"/>" + schools +
               "</KTG_LISTA>";
    }

    // The person of a client as the record window reads it.
    static std::string PersonOf(const std::string& client)
    {
        return Send("<KLIENT_DANE ID_KLIENT=\"" + client + "\"/>").field("ID_DANE");
    }

    // The argument is pasted after FROM, so it may also carry a WHERE clause, as the check of the
    // subject lists does.
    long long Count(const char* table)
    {
        return std::stoll(Scalar(std::string("SELECT count(*) FROM ") + table));
    }
};

TEST_F(TeachersTest, NewTeacherIsOneTransactionAndReadsBack)
{
    Reply r = Send(NewTeacher(Lists(Subject(physics_) + Subject(math_), Subject(chemistry_), School(tech_))));
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string client = std::to_string(r.id());
    EXPECT_EQ(Scalar("SELECT TYP FROM KLIENT WHERE ID_KLIENT = " + client), "0");

    Reply teacher = Send("<NAUCZYCIEL_DANE ID_KLIENT=\"" + client + "\"/>");
    ASSERT_TRUE(teacher.ok()) << teacher.raw;
    EXPECT_NE(teacher.raw.find("<ZATRUDNIENIE>2</ZATRUDNIENIE>"), std::string::npos) << teacher.raw;
    // The raw reply is searched, so this also shows that the angle brackets are escaped again on
    // the way out.
    EXPECT_NE(teacher.raw.find("a &lt;b&gt;"), std::string::npos) << teacher.raw;

    Reply taught =
        Send("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_KLIENT=\"" + client + "\" TYP=\"1\"/>");
    ASSERT_TRUE(taught.ok()) << taught.raw;
    // Matematyka was created first and so has the lower id, yet Fizyka comes first: the list is
    // not in id order.
    EXPECT_EQ(Column(taught, "NAZWA"), (std::vector<std::string>{"Fizyka", "Matematyka"}));
    // The edit below has to name the stored lists it rewrites, so their ids are asked for by
    // client and type.
    Reply listId = Send("<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"" + client + "\" TYP=\"2\"/>");
    ASSERT_TRUE(listId.ok()) << listId.raw;
    const std::string examList = std::to_string(listId.id());
    Reply schoolId = Send("<KTG_LISTA TYP_AKCJI=\"ID\" ID_ELEMENT=\"" + client + "\" TYP=\"3\"/>");
    const std::string schoolList = std::to_string(schoolId.id());
    EXPECT_NE(schoolId.id(), 0);

    // An edit writes each list whole: the examined list empties.
    const std::string person = PersonOf(client);
    const std::string teacherId = teacher.field("ID_NAUCZYCIEL");
    ASSERT_FALSE(teacherId.empty()) << teacher.raw;
    // The examined list is named without entries and the school list with Liceum alone. As a list
    // is replaced and not added to, the first ends with no rows and the second loses Technikum.
    // The reply carries the client's id again, as it did for the new teacher.
    Reply edit = SendEdit(
        "<TRANSAKCJA TYP=\"NAUCZYCIEL\"><OSOBA_EDYTUJ ID_OSOBA=\"" + person +
        "\" NAZWISKO=\"Nowak\" IMIE=\"Anna\" STATUS=\"1\"/><KLIENT_EDYTUJ ID_KLIENT=\"" + client +
        "\" ID_DANE=\"" + person + "\" STATUS=\"1\"/><NAUCZYCIEL_EDYTUJ ID_NAUCZYCIEL=\"" + teacherId +
        "\" ID_KLIENT=\"" + client +
        "\" ZATRUDNIENIE=\"1\" STOPIEN_AWANSU=\"0\" DODATKOWE_KWAL=\"\" EGZAMINATOR=\"0\" "
        "ZGODA_WIZERUNEK=\"1\"/><PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_NOWA TYP=\"1\"/>"
        "</PRZEDM_LISTA><PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_EDYTUJ ID_PRZEDM_LISTA=\"" +
        examList + "\"/></PRZEDM_LISTA><KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_EDYTUJ ID_KTG_LISTA=\"" +
        schoolList + "\"/>" + School(lic_) + "</KTG_LISTA></TRANSAKCJA>");
    ASSERT_TRUE(edit.ok()) << edit.raw;
    EXPECT_EQ(edit.id(), r.id());
    EXPECT_EQ(Scalar("SELECT count(*) FROM PRZEDM_LISTA_POZ WHERE ID_PRZEDM_LISTA = " + examList), "0");
    EXPECT_EQ(Scalar("SELECT ZATRUDNIENIE FROM NAUCZYCIEL WHERE ID_KLIENT = " + client), "1");
    EXPECT_EQ(Scalar("SELECT ID_KATEGORIA FROM KTG_LISTA_POZ WHERE ID_KTG_LISTA = " + schoolList), lic_);
    EXPECT_EQ(Scalar("SELECT NAZWISKO FROM OSOBA WHERE ID_OSOBA = " + person), "Nowak");
}

TEST_F(TeachersTest, RefusedElementLeavesNothingBehind)
{
    // The counts are taken before the first attempt. In each case the refused element follows a
    // valid person, client and teacher, so equal counts afterwards mean that those three were
    // rolled back with it.
    const long long persons = Count("OSOBA"), clients = Count("KLIENT"), teachers = Count("NAUCZYCIEL");
    struct Case
    {
        const char* what;
        std::string lists;
    };
    // The first two cases use ids that exist but belong to the other tree, so a check for mere
    // existence would let them through. The third names a list that is not this teacher's, and the
    // fourth puts a command of another kind inside the transaction.
    const Case cases[] = {
        {"a group as a subject", Lists(Subject(tech_), "", "")},
        {"a subject as a school", Lists("", "", School(math_))},
        {"a foreign list",
         "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_EDYTUJ ID_PRZEDM_LISTA=\"999999999\"/>"
         "</PRZEDM_LISTA>"},
        {"a stray command", "<OPERATOR_NOWY USER_NAME=\"x\"/>"},
    };
    for (const Case& c : cases)
    {
        Reply r = Send(NewTeacher(c.lists));
        EXPECT_FALSE(r.ok()) << c.what;
    }
    EXPECT_EQ(Count("OSOBA"), persons);
    EXPECT_EQ(Count("KLIENT"), clients);
    EXPECT_EQ(Count("NAUCZYCIEL"), teachers);
    EXPECT_EQ(Count("PRZEDM_LISTA WHERE TYP <> 6"), 0); // the shipped certificate's stays
}

TEST_F(TeachersTest, ServedGroupsLimitAddingAndRemovingSchools)
{
    Reply r = Send(NewTeacher(Lists("", "", School(tech_))));
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string client = std::to_string(r.id());
    const std::string schoolList =
        std::to_string(Send("<KTG_LISTA TYP_AKCJI=\"ID\" ID_ELEMENT=\"" + client + "\" TYP=\"3\"/>").id());
    const std::string person = PersonOf(client);
    // The operator serves Liceum only, while the teacher's list holds only Technikum, so at first
    // the two have nothing in common.
    AddOperator("sekretarz", "haslo", 0, "OBSLUGA_GRUP=\"" + lic_ + "\"");
    ASSERT_TRUE(LogIn("sekretarz", "haslo").ok());
    // The list is sent whole each time, so what a save adds or removes is its difference from the
    // stored entries. Those are what the served groups are checked against, not the entries that
    // stay.
    auto save = [&](const std::string& schools)
    {
        return SendEdit("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><KLIENT_EDYTUJ ID_KLIENT=\"" + client +
                        "\" ID_DANE=\"" + person +
                        "\" STATUS=\"1\"/><KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_EDYTUJ ID_KTG_LISTA=\"" +
                        schoolList + "\"/>" + schools + "</KTG_LISTA></TRANSAKCJA>");
    };
    // The person's teachers "of the operator's groups": none until Liceum is on the list.
    auto found = [&](const std::string& groups)
    {
        // Only the number of teachers found matters: the filter fixes the person, and the
        // attribute passed in decides whether the operator's groups limit the result.
        return Column(Send("<TRANSAKCJA TYP=\"NAUCZYCIEL_LISTA_PELNA\"" + groups +
                           "><FILTR><ID_OSOBA WARTOSC=\"" + person +
                           "\"/></FILTR><POLA/><WARUNEK WARTOSC=\"\"/></TRANSAKCJA>"),
                      "ID_KLIENT")
            .size();
    };
    EXPECT_EQ(found(" DANE_GRUPY=\"1\""), 0u);
    EXPECT_EQ(found(" BEZ_LISTY_GRUP=\"1\""), 1u);
    const std::string refused = "Brak praw do edycji poza zakresem obsługiwanych kierunków i grup";
    EXPECT_EQ(save("").desc(), refused);                          // removes Technikum
    EXPECT_EQ(save(School(tech_) + School(a1_)).desc(), refused); // adds 1A
    // Technikum is not served either, but it was on the list before and stays there, so the only
    // change is the added Liceum, which is served.
    Reply served = save(School(tech_) + School(lic_));            // adds Liceum
    EXPECT_TRUE(served.ok()) << served.raw;
    EXPECT_EQ(Scalar("SELECT count(*) FROM KTG_LISTA_POZ WHERE ID_KTG_LISTA = " + schoolList), "2");
    EXPECT_EQ(found(" DANE_GRUPY=\"1\""), 1u);
}

TEST_F(TeachersTest, WritesNeedTheirRightsWhileRightsAreControlled)
{
    // The teacher is made before rights control is switched on, so that the plan save below names
    // a client that exists.
    Reply r = Send(NewTeacher(""));
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string client = std::to_string(r.id());
    long long op = AddOperator("sekretarz", "haslo");
    SwitchRightsControlOn();
    LogInWithOwnRights(op, "sekretarz", "haslo", {});
    const std::string noRight = "Brak uprawnień do wykonania tej operacji";
    EXPECT_EQ(Send(NewTeacher("", "Zieli")).desc(), noRight);
    // The head names neither teacher nor counter, which is refused in its own right elsewhere. The
    // answer here is still the missing right, so the rights are checked before the content.
    EXPECT_EQ(Send("<NAUCZYCIEL_PLAN TYP_AKCJI=\"ZAPISZ\"><POZYCJA ID_KL_NAUCZYCIEL=\"" + client +
                   "\" ID_KTG_GRUPA=\"" + a1_ + "\" ID_KTG_PRZEDMIOT=\"" + math_ +
                   "\" WARTOSC=\"1\" OPIS=\"\"/></NAUCZYCIEL_PLAN>")
                  .desc(),
              noRight);
}

// The table's own spellings of a teacher's data run the record's checks:
// only a teacher's client gets them, an edit never moves them to another
// person however the client is sent, and they are never deleted alone.
TEST_F(TeachersTest, TheTablesSpellingsOfATeachersDataRunItsChecks)
{
    Reply r = Send(NewTeacher(""));
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string teacher = std::to_string(r.id());
    const std::string record =
        Send("<NAUCZYCIEL_DANE ID_KLIENT=\"" + teacher + "\"/>").field("ID_NAUCZYCIEL");
    Reply other = Send(NewTeacher("", "Zielińska"));
    ASSERT_TRUE(other.ok()) << other.raw;
    const std::string second = std::to_string(other.id());
    // A client of another kind, with a person of his own. He serves both as a wrong owner for new
    // teacher data and as a wrong target for moving existing data.
    const std::string pupil = AddPerson("UCZEN", "Nowak", "Jan").client;
    const long long op = AddOperator("sekretarz", "haslo");
    SwitchRightsControlOn();
    LogInWithOwnRights(op, "sekretarz", "haslo", {7, 1098});

    const std::string notTeacher = "Klient nie jest nauczycielem";
    const std::string moved = "Danych nauczyciela nie można przenieść do innej osoby";
    const std::string noRight = "Brak uprawnień do wykonania tej operacji";
    const std::string key = " ID_NAUCZYCIEL=\"" + record + "\"";
    // An empty refusal means that the command must succeed. The client is given in turn as an
    // attribute, as a child element and as a named field, because a check that looked at one form
    // only would let the others past. The two accepted rows come last, so the refusals before them
    // run against an unchanged record.
    const struct
    {
        std::string command, refusal;
    } cases[] = {
        {"<NAUCZYCIEL_NOWY ID_KLIENT=\"" + pupil + "\"/>", notTeacher},
        {"<NAUCZYCIEL TYP_AKCJI=\"DODAJ\" ID_KLIENT=\"" + pupil + "\"/>", notTeacher},
        {"<NAUCZYCIEL TYP_AKCJI=\"ZAPISZ\"><POLE NAZWA=\"ID_KLIENT\" WARTOSC=\"" + pupil +
             "\"/></NAUCZYCIEL>",
         notTeacher},
        {"<NAUCZYCIEL_EDYTUJ" + key + " ID_KLIENT=\"" + second + "\"/>", moved},
        {"<NAUCZYCIEL TYP_AKCJI=\"EDYTUJ\"" + key + "><ID_KLIENT>" + pupil + "</ID_KLIENT></NAUCZYCIEL>",
         moved},
        {"<NAUCZYCIEL_ZAPISZ" + key + "><POLE NAZWA=\"ID_KLIENT\" WARTOSC=\"" + second +
             "\"/></NAUCZYCIEL_ZAPISZ>",
         moved},
        {"<NAUCZYCIEL_USUN" + key + "/>", noRight},
        {"<NAUCZYCIEL TYP_AKCJI=\"SKASUJ\"" + key + "/>", noRight},
        {"<NAUCZYCIEL_EDYTUJ" + key + " ID_KLIENT=\"" + teacher + "\" UWAGI=\"Wychowawca\"/>", ""},
        {"<NAUCZYCIEL TYP_AKCJI=\"ZAPISZ\" ID_KLIENT=\"" + second + "\" UWAGI=\"Druga\"/>", ""},
    };
    for (const auto& c : cases)
    {
        const Reply reply = Send(c.command);
        EXPECT_EQ(reply.ok() ? "" : reply.desc(), c.refusal) << c.command;
    }
    // The record still belongs to its first teacher after the three attempts to move it, and it
    // carries the note of the one accepted edit.
    EXPECT_EQ(Scalar("SELECT ID_KLIENT || ':' || UWAGI FROM NAUCZYCIEL WHERE ID_NAUCZYCIEL = " + record),
              teacher + ":Wychowawca");
    EXPECT_EQ(Scalar("SELECT count(*) FROM NAUCZYCIEL WHERE ID_KLIENT = " + pupil), "0");
    // The accepted save named a client but no record, so it added a second record beside the one
    // made with the teacher.
    EXPECT_EQ(Scalar("SELECT count(*) FROM NAUCZYCIEL WHERE ID_KLIENT = " + second), "2");
    // The refusal does not come from this operator's few rights: the administrator gets the same
    // answer, here with a third spelling of the deletion.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    EXPECT_EQ(Send("<NAUCZYCIEL_SKASUJ" + key + "/>").desc(), noRight);
}

TEST_F(TeachersTest, WorkPlanPivotsTheGroupsSubjectsAndKeepsEntries)
{
    // Group 201 follows a curriculum of Matematyka and Fizyka, 202 of Chemia.
    // Saved as the curriculum editor and the group data dialog save them.
    const auto counted = [](const std::string& subject)
    { return "<PRZEDMIOT ID=\"" + subject + "\" LICZBA=\"1\"/>"; };
    // Each class gets a curriculum in two steps: a subject list of type 4 is saved first, then its
    // id is stored in the group's PARINT2. The order matters because the id is known only from the
    // first reply.
    for (const auto& [group, subjects] :
         {std::pair{a1_, counted(math_) + counted(physics_)}, std::pair{a2_, counted(chemistry_)}})
    {
        const Reply plan =
            Send("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_NOWA TYP=\"4\" OPIS=\"Plan\"/>" + subjects +
                 "</PRZEDM_LISTA>");
        ASSERT_TRUE(plan.ok()) << plan.raw;
        const Reply kept = SendEdit("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"" + group + "\" PARINT2=\"" +
                                    std::to_string(plan.id()) + "\"></GRUPA>");
        ASSERT_TRUE(kept.ok()) << kept.raw;
    }
    Reply r = Send(NewTeacher(Lists("", "", School(tech_))));
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string client = std::to_string(r.id());

    Reply groups = Send("<NAUCZYCIEL_PLAN TYP_AKCJI=\"LISTA_GRUP\" ID_NAUCZYCEL=\"" + client + "\"/>");
    ASSERT_TRUE(groups.ok()) << groups.raw;
    // The teacher's list holds Technikum alone, but the plan offers its classes too. Levels count
    // from the listed group, so Technikum is 0 and the classes are 1, and only Technikum is marked
    // as having children.
    EXPECT_EQ(Column(groups, "ID_KATEGORIA"), (std::vector<std::string>{tech_, a1_, a2_}));
    EXPECT_EQ(Column(groups, "POZIOM"), (std::vector<std::string>{"0", "1", "1"}));
    EXPECT_EQ(Column(groups, "MA_POTOMKA"), (std::vector<std::string>{"1", "0", "0"}));

    Reply pivot = Send("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW_GRUP\" ><GRUPA ID_KATEGORIA=\"" + a1_ +
                       "\"/><GRUPA ID_KATEGORIA=\"" + a2_ + "\"/></PRZEDM_LISTA>");
    ASSERT_TRUE(pivot.ok()) << pivot.raw;
    // The first two rows are headings, with no group id: one carries the subject ids, the other
    // their names. One row for each requested group follows.
    EXPECT_EQ(Column(pivot, "ID_GRUPA"), (std::vector<std::string>{"", "", a1_, a2_}));
    // Each subject is a column named P and its id. Read downwards, Matematyka gives its id, its
    // name, then 1 for 1A, whose curriculum has it, and 0 for 2A, whose curriculum does not.
    EXPECT_EQ(Column(pivot, ("P" + math_).c_str()),
              (std::vector<std::string>{math_, "Matematyka", "1", "0"}));
    EXPECT_EQ(Column(pivot, ("P" + chemistry_).c_str()),
              (std::vector<std::string>{chemistry_, "Chemia", "0", "1"}));
    Reply none = Send("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW_GRUP\" ><GRUPA ID_KATEGORIA=\"" + lic_ +
                      "\"/></PRZEDM_LISTA>");
    // Searching backwards from position 0 can match only at the start, so this compares the
    // beginning of the message and leaves its ending open.
    EXPECT_EQ(none.desc().rfind("Nie znaleziono przedm", 0), 0u) << none.raw;

    // The group and subject are fixed, so repeated saves write to the same cell of the plan, and
    // the later one has to replace the earlier.
    auto entry = [&](const char* value, const char* description)
    {
        return "<POZYCJA ID_KL_NAUCZYCIEL=\"" + client + "\" ID_KTG_GRUPA=\"" + a1_ +
               "\" ID_KTG_PRZEDMIOT=\"" + math_ + "\" WARTOSC=\"" + value + "\" OPIS=\"" + description +
               "\"/>";
    };
    ASSERT_TRUE(Send(PlanHead(client) + entry("1", "x") + "</NAUCZYCIEL_PLAN>").ok());
    Reply saved = Send(PlanHead(client) + entry("", "O&apos;Hara &lt;b&gt;") + "</NAUCZYCIEL_PLAN>");
    ASSERT_TRUE(saved.ok()) << saved.raw;
    Reply values = Send("<NAUCZYCIEL_PLAN TYP_AKCJI=\"LISTA\" ID_KL_NAUCZYCIEL=\"" + client +
                        "\" TYP=\"1\" STATUS=\"1\"/>");
    ASSERT_TRUE(values.ok()) << values.raw;
    EXPECT_EQ(Column(values, "OPIS"), (std::vector<std::string>{"O'Hara <b>"}));
    // An entry with an empty value but a description is still stored. There is one row, not two,
    // so the second save replaced the first.
    EXPECT_EQ(Column(values, "WARTOSC"), (std::vector<std::string>{""}));

    // An entry naming another kind of record, or none, is refused whole.
    const auto row = [&](const std::string& group, const std::string& subject)
    {
        return "<POZYCJA ID_KL_NAUCZYCIEL=\"" + client + "\" ID_KTG_GRUPA=\"" + group +
               "\" ID_KTG_PRZEDMIOT=\"" + subject + "\" WARTOSC=\"1\" OPIS=\"z\"/>";
    };
    // In turn: a subject in place of the group, a group in place of the subject, a negative id, an
    // id that no record has, and text that is no number.
    for (const auto& [group, subject] : std::vector<std::pair<std::string, std::string>>{
             {math_, physics_}, {a1_, a2_}, {"-5", math_}, {a1_, "999999999999"}, {a1_, "abc"}})
    {
        SCOPED_TRACE(group + "/" + subject);
        // The valid entry for 2A goes first. If a save stored entries up to the wrong one, 2A
        // would show up in the plan read after the loop.
        Reply wrong =
            Send(PlanHead(client) + row(a2_, chemistry_) + row(group, subject) + "</NAUCZYCIEL_PLAN>");
        EXPECT_FALSE(wrong.ok()) << wrong.raw;
    }
    EXPECT_EQ(Column(Send("<NAUCZYCIEL_PLAN TYP_AKCJI=\"LISTA\" ID_KL_NAUCZYCIEL=\"" + client +
                          "\" TYP=\"1\" STATUS=\"1\"/>"),
                     "ID_KTG_GRUPA"),
              (std::vector<std::string>{a1_}));

    // The texts and the number of entries are bounded; a refused save keeps the stored plan.
    const std::string value(100, '7'), note = std::string(999, 'a') + "ż";
    ASSERT_TRUE(Send(PlanHead(client) + entry(value.c_str(), note.c_str()) + "</NAUCZYCIEL_PLAN>").ok());
    std::string many;
    for (int i = 0; i < 20001; ++i)
        many += entry("1", "");
    // Each body is one over its limit: 101 characters of value, 1001 of description and 20001
    // entries. The head is read anew for each, so a stale counter cannot be the cause of the
    // refusal.
    for (const std::string& body : {entry((value + "7").c_str(), ""), entry("1", (note + "a").c_str()), many})
    {
        const Reply refused = Send(PlanHead(client) + body + "</NAUCZYCIEL_PLAN>");
        EXPECT_FALSE(refused.ok());
        EXPECT_TRUE(refused.desc().starts_with("Wartość planu jest za długa") ||
                    refused.desc().starts_with("Opis planu jest za długi") ||
                    refused.desc() == "Zbyt wiele pozycji listy")
            << refused.desc();
    }
    // The note at the limit is still there, so none of the three refused saves replaced it.
    EXPECT_EQ(Column(PlanValues(client), "OPIS"), (std::vector<std::string>{note}));
}

TEST_F(TeachersTest, WorkPlanSavedOnAnotherWorkstationMeanwhileIsRefusedWhole)
{
    Reply r = Send(NewTeacher(Lists("", "", School(tech_))));
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string client = std::to_string(r.id());
    const auto entry = [&](const std::string& group, const char* value, const char* description)
    {
        return "<POZYCJA ID_KL_NAUCZYCIEL=\"" + client + "\" ID_KTG_GRUPA=\"" + group +
               "\" ID_KTG_PRZEDMIOT=\"" + math_ + "\" WARTOSC=\"" + value + "\" OPIS=\"" + description +
               "\"/>";
    };
    // Joins each stored entry into one string, so that an entry of 1A with value 1 and the text
    // first reads as its group id, then :1:first, and the whole plan can be compared at once.
    const auto values = [&]
    {
        const Reply v = PlanValues(client);
        const std::vector<std::string> groups = Column(v, "ID_KTG_GRUPA"), marks = Column(v, "WARTOSC"),
                                       texts = Column(v, "OPIS");
        std::vector<std::string> out;
        for (std::size_t i = 0; i < groups.size(); ++i)
            out.push_back(groups[i] + ":" + marks.at(i) + ":" + texts.at(i));
        return out;
    };
    // Both workstations read the plan before it had entries, then once more
    // after a save.
    for (const char* round : {"first", "second"})
    {
        SCOPED_TRACE(round);
        // Read before the other workstation saves. In the first round the plan has no entries, so
        // the counter is 0; in the second it is that of a stored entry. Both have to be recognised
        // as stale.
        const std::string read = PlanHead(client);
        // The other save builds its own head inside the lambda and is therefore current. The
        // wrapper ends this test if the helper fails fatally, as such a failure would otherwise
        // leave only the helper.
        ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation(
            [&] { return Send(PlanHead(client) + entry(a1_, "1", round) + "</NAUCZYCIEL_PLAN>").ok(); }));
        const Reply late =
            Send(read + entry(a1_, "", "late") + entry(a2_, "1", "late") + "</NAUCZYCIEL_PLAN>");
        EXPECT_EQ(late.desc(), kMsgChangedByAnother);
        // The late save also brought an entry for 2A, which nobody else had touched. It is missing
        // as well, so the refusal covers the whole save and not just the cell in conflict.
        EXPECT_EQ(values(), (std::vector<std::string>{a1_ + ":1:" + round}));
    }
    // A save naming no counter, or no teacher, or entries of another teacher
    // under its head, changes nothing.
    const std::string other = std::to_string(Send(NewTeacher("", "Zieli")).id());
    // Read before the refused saves and used after them. That it is still accepted shows that
    // those saves did not move the counter.
    const std::string head = PlanHead(client);
    for (const std::string& wrong : std::vector<std::string>{
             "<NAUCZYCIEL_PLAN TYP_AKCJI=\"ZAPISZ\" ID_KL_NAUCZYCIEL=\"" + client + "\">",
             "<NAUCZYCIEL_PLAN TYP_AKCJI=\"ZAPISZ\">",
             "<NAUCZYCIEL_PLAN TYP_AKCJI=\"ZAPISZ\" ZMIANA_NR=\"2\">", PlanHead(other)})
    {
        SCOPED_TRACE(wrong);
        EXPECT_FALSE(Send(wrong + entry(a2_, "1", "x") + "</NAUCZYCIEL_PLAN>").ok());
    }
    EXPECT_EQ(values(), (std::vector<std::string>{a1_ + ":1:second"}));
    EXPECT_TRUE(Column(PlanValues(other), "ID_KTG_GRUPA").empty());
    // Read again, the save goes through and keeps the other's entry.
    EXPECT_TRUE(Send(head + entry(a2_, "1", "again") + "</NAUCZYCIEL_PLAN>").ok());
    // Only an entry for 2A was sent, and that of 1A is still there. Unlike the lists of the
    // teacher transaction, a plan save leaves the entries it does not name.
    EXPECT_EQ(values(), (std::vector<std::string>{a1_ + ":1:second", a2_ + ":1:again"}));
}

TEST_F(TeachersTest, OccurrencesOfAPersonAndItsPageLink)
{
    Reply r = Send(NewTeacher(Lists("", "", School(a1_))));
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string client = std::to_string(r.id());
    const std::string person = PersonOf(client);
    // A second teacher record of the same person, as the teacher window
    // saves one for a person already in the database, then removed (status
    // 2) in that window.
    Reply second = Send("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><KLIENT_NOWY ID_DANE=\"" + person +
                        "\" STATUS=\"1\"/><NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/></TRANSAKCJA>");
    ASSERT_TRUE(second.ok()) << second.raw;
    Reply removed =
        SendEdit("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><KLIENT_EDYTUJ ID_KLIENT=\"" + std::to_string(second.id()) +
                 "\" ID_DANE=\"" + person + "\" STATUS=\"2\"/></TRANSAKCJA>");
    ASSERT_TRUE(removed.ok()) << removed.raw;
    auto list = [&](const std::string& filter)
    {
        return Send(
            "<TRANSAKCJA TYP=\"NAUCZYCIEL_LISTA_PELNA\" DANE_GRUPY=\"1\"><FILTR><ID_OSOBA WARTOSC=\"" +
            person + "\"/>" + filter + "</FILTR><POLA/><WARUNEK WARTOSC=\"\"/></TRANSAKCJA>");
    };
    Reply all = list("");
    ASSERT_TRUE(all.ok()) << all.raw;
    // The removed record is listed too, after the active one, and it appears under the operator's
    // groups although it was saved without any list.
    EXPECT_EQ(Column(all, "STATUS"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Column(all, "SCIEZKA")[0], "Szkoła/Technikum/1A");
    // The status filter leaves the active record only, so this is how a caller gets rid of the
    // removed ones.
    EXPECT_EQ(Column(list("<WSZYSCY WARTOSC=\"1\"/><STATUS WARTOSC=\"1\"/>"), "ID_KLIENT"),
              (std::vector<std::string>{client}));

    Reply page = Send("<KLIENT_HDANE ID_KLIENT=\"" + client + "\"/>");
    ASSERT_TRUE(page.ok()) << page.raw;
    // The link carries the person's id, not the client's, as it leads to a page about the person
    // and not about one teacher record.
    EXPECT_NE(page.raw.find("DANE_OSOBY_NAUCZYCIEL?ID=" + person), std::string::npos);
    EXPECT_NE(page.raw.find("Szkoła/Technikum/1A"), std::string::npos);
}

TEST_F(TeachersTest, ListReportFiltersByEntryDateAndBranch)
{
    // A second main branch with a class; the teachers' home town names no branch.
    Reply branch = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Filia\" PRZESTRZEN=\"GRUPA\"/>");
    ASSERT_TRUE(branch.ok()) << branch.raw;
    const std::string filia = std::to_string(branch.id());
    Reply group =
        Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + filia + "\" NAZWA=\"1F\" PRZESTRZEN=\"GRUPA\"/>");
    ASSERT_TRUE(group.ok()) << group.raw;
    const std::string inFilia = "<KATEGORIA ID=\"" + std::to_string(group.id()) + "\"/>";
    ASSERT_TRUE(Send(NewTeacher(Lists("", "", School(a1_)), "Kowalska")).ok());
    ASSERT_TRUE(Send(NewTeacher(Lists("", "", inFilia), "Nowak")).ok());
    ASSERT_TRUE(Send(NewTeacher(Lists("", "", ""), "Zieliński")).ok());

    const auto surnames = [&](const std::string& attributes)
    {
        Reply r =
            Send("<NAUCZYCIEL_PELNE_DANE TYP_AKCJI=\"RAPORT\" GRUPUJ_MIASTO=\"1\" " + attributes + "/>");
        // A check that does not stop is used because the lambda returns a value, while the
        // stopping kind works only in functions returning nothing.
        EXPECT_TRUE(r.ok()) << r.raw;
        return Column(r, "NAZWISKO");
    };
    // The day is taken from a stored client and not from the clock, so it has the database's own
    // date and format, day first, as the range of the year 2000 below also has.
    const std::string today = Scalar("SELECT substr(DATA1, 1, 10) FROM KLIENT WHERE TYP = 0 LIMIT 1");
    const std::string todayRange = "DATA_WPISU_OD=\"" + today + "\" DATA_WPISU_DO=\"" + today + "\" ";
    using Names = std::vector<std::string>;
    // The dialog's defaults: entered today, the operator's one branch (the school).
    EXPECT_EQ(surnames(todayRange + "ID_MIASTO=\"1\" "), (Names{"Kowalska", "Zieliński"}));
    // Zieliński has no groups and so belongs to no branch. He is listed under both, while Kowalska
    // and Nowak appear only under the branch that holds their class.
    EXPECT_EQ(surnames(todayRange + "ID_MIASTO=\"" + filia + "\" "), (Names{"Nowak", "Zieliński"}));
    EXPECT_EQ(surnames(""), (Names{"Kowalska", "Nowak", "Zieliński"}));
    // ID_MIASTO selects a branch, while the MIASTO column shows the teacher's home town, so Opole
    // is printed although no branch has that name.
    EXPECT_EQ(
        Column(Send("<NAUCZYCIEL_PELNE_DANE TYP_AKCJI=\"RAPORT\" GRUPUJ_MIASTO=\"1\" ID_MIASTO=\"1\" />"),
               "MIASTO"),
        (Names{"Opole", "Opole"}));
    EXPECT_TRUE(surnames("DATA_WPISU_OD=\"01-01-2000\" DATA_WPISU_DO=\"31-12-2000\" ").empty());
}

// A group's page names the teachers whose list holds the group, linked to
// their pages, and says where that list is kept.
TEST_F(TeachersTest, GroupPageNamesItsTeachers)
{
    Reply r = Send(NewTeacher(Lists("", "", School(tech_))));
    ASSERT_TRUE(r.ok()) << r.raw;
    Reply page = Send("<KATEGORIA_HDANE ID_KATEGORIA=\"" + tech_ + "\"/>");
    ASSERT_TRUE(page.ok()) << page.raw;
    // The page is carried as the text of the data element. Taken from there its escapes are
    // decoded, so the link can be searched for with plain quotes and brackets.
    const std::string html = page.data().child_value();
    EXPECT_NE(html.find("DANE_NAUCZYCIELA?ID=" + std::to_string(r.id()) + "\">Kowalska Anna"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("zakładka"), std::string::npos);
    Reply other = Send("<KATEGORIA_HDANE ID_KATEGORIA=\"" + a2_ + "\"/>");
    ASSERT_TRUE(other.ok()) << other.raw;
    const std::string none = other.data().child_value();
    // The class 2A lies under Technikum, which the teacher's list holds, yet its page names
    // nobody: a page counts only lists holding that very group, not one above it.
    EXPECT_EQ(none.find("DANE_NAUCZYCIELA"), std::string::npos);
    EXPECT_NE(none.find("Brak nauczycieli przypisanych do grupy"), std::string::npos) << none;
    // The teacher's own page lists the group and says the same.
    Reply own = Send("<KLIENT_HDANE ID_KLIENT=\"" + std::to_string(r.id()) + "\"/>");
    ASSERT_TRUE(own.ok()) << own.raw;
    const std::string teacher = own.data().child_value();
    EXPECT_NE(teacher.find("zakładka"), std::string::npos) << teacher;
}

} // namespace
} // namespace szk::engine::test
