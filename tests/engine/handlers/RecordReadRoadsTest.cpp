// Roads that read a record other than its own read (field scripts,
// printouts, serial lists, history) need the rights of the record they
// show, sent by an operator of few rights as any command text.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

class RecordReadRoadsTest : public HandlerFixture
{
protected:
    // A template saved as the template editor saves it; its id.
    static std::string SaveTemplate(const std::string& key, const std::string& text)
    {
        Reply r = Send("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"" + key +
                       "\" ID_KATEGORIA=\"0\" ID_OPERATOR=\"0\" OPIS=\"Karta\" FORMAT=\"1\" KOPERTA=\"0\" "
                       "PARINT1=\"0\" ID_WZORZEC_SER=\"0\"/><TEKST><![CDATA[" +
                       text + "]]></TEKST><POLA><![CDATA[]]></POLA></WZORZEC>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }

    static std::string AddCompany()
    {
        Reply company = Send("<TRANSAKCJA TYP=\"FIRMA\"><FIRMA_NOWA SKROT=\"BUD\" NAZWA1=\"Budowa\" "
                             "A_MIEJSCOWOSC=\"Kraków\" A_ULICA=\"Prosta 2\" BEZ_KONTROLI_ADRESU=\"0\" "
                             "BEZ_KONTROLI=\"1\" TYP=\"2\"/><KLIENT_NOWY PODTYP=\"2\" /></TRANSAKCJA>");
        EXPECT_TRUE(company.ok()) << company.raw;
        return std::to_string(company.id());
    }

    static Added AddTeacher(const std::string& surname)
    {
        return AddPerson("NAUCZYCIEL", surname, "Anna", "",
                         "<NAUCZYCIEL_NOWY ID_KLIENT=\"0\" ZATRUDNIENIE=\"2\"/>");
    }

    // An operator of his own rights list under rights control, logged in.
    void LogInHolding(const std::string& user, const std::vector<long>& rights)
    {
        const long long op = AddOperator(user, "haslo");
        SwitchRightsControlOn();
        ASSERT_NO_FATAL_FAILURE(LogInWithOwnRights(op, user, "haslo", rights));
    }
};

// A company's data is no person: the person whose id its data id happens to
// be never reaches a printout, an envelope or a history page of the company.
TEST_F(RecordReadRoadsTest, ACompanyIsNeverFilledWithAPersonsFields)
{
    const std::string company = AddCompany();
    const std::string data = Send("<KLIENT_DANE ID_KLIENT=\"" + company + "\"/>").field("ID_DANE");
    bool shared = false;
    for (int i = 0; i < 10 && !shared; ++i)
        shared = AddPerson("UCZEN", "Tajny", "Adam", "TYP=\"3\" STATUS=\"1\"", "", "PESEL=\"44051401359\"")
                     .person == data;
    ASSERT_TRUE(shared) << "a pupil whose person id is the company's data id " << data;
    const std::string resident = SaveTemplate("u.mieszkaniec", "[{{NAZWISKO}} {{PESEL}}]");
    const std::string fields = "<TRESC><![CDATA[[{{NAZWISKO}} {{PESEL}}]]]></TRESC>";
    const std::string history =
        "<HISTORIA_HLISTA TABELA=\"KLIENT\" ID_ELEMENT=\"" + company + "\" NR_SZABLONU=\"1\"/>";
    ASSERT_TRUE(
        Send("<HISTORIA_DODAJ TABELA=\"KLIENT\" ID_ELEMENT=\"" + company + "\" OPIS=\"Umowa\"/>").ok());
    // The company's history is headed by its own name.
    const Reply page = Send(history);
    EXPECT_NE(page.raw.find("Budowa"), std::string::npos) << page.raw;
    EXPECT_EQ(page.raw.find("Tajny"), std::string::npos) << page.raw;

    // A residents' operator prints residents and their envelopes; the
    // company is no resident.
    LogInHolding("internat", {1851, 1850});
    const std::string cases[] = {
        "<WZORZEC TYP_AKCJI=\"SKRYPT\" ID_ELEMENT=\"" + company + "\">" + fields + "</WZORZEC>",
        "<WZORZEC TYP_AKCJI=\"WYDRUK\" ID_WZORZEC=\"" + resident + "\" ID_ELEMENT=\"" + company +
            "\"><POLA/></WZORZEC>",
        "<KLIENT_KOPERTA ID_KLIENT=\"" + company + "\" TYP=\"5\"/>",
        history,
    };
    for (const std::string& command : cases)
    {
        const Reply r = Send(command);
        EXPECT_EQ(r.raw.find("Tajny"), std::string::npos) << command << "\n" << r.raw;
        EXPECT_EQ(r.raw.find("44051401359"), std::string::npos) << command << "\n" << r.raw;
    }
}

// The serial printout's list names only the persons the operator may print,
// and never a person for a company.
TEST_F(RecordReadRoadsTest, TheSerialListNamesOnlyPersonsTheOperatorMayPrint)
{
    AddPerson("UCZEN", "Uczniak", "Jan", "TYP=\"3\" STATUS=\"1\"");
    AddPerson("MIESZKANIEC", "Lokator", "Ewa", "TYP=\"16\" STATUS=\"1\"");
    AddTeacher("Belfer");
    AddCompany();
    const std::string serial = SaveTemplate("s.uczen", "{{NAZWISKO}}");
    // Kinds: 0 a teacher's client, 2 a company, 3 a pupil, 16 a resident.
    const auto listed = [&](std::initializer_list<int> kinds)
    {
        std::string types;
        for (int kind : kinds)
            types += "<TYP>" + std::to_string(kind) + "</TYP>";
        Reply r = Send("<WZORZEC TYP_AKCJI=\"WYDRUK_SER_LISTA\" ID=\"" + serial +
                       "\"><FILTR><GRUPA>0</GRUPA><TYPY>" + types + "</TYPY></FILTR></WZORZEC>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return Column(r, "NAZWISKO");
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(listed({0, 3, 16}), (Names{"Belfer", "Lokator", "Uczniak"}));
    EXPECT_EQ(listed({2}), Names{});
    LogInHolding("sekretariat", {1332});
    EXPECT_EQ(listed({0, 3, 16, 2}), Names{"Uczniak"});
}

// A teacher's history entries are read with the teachers' rights: by their
// record, by their ids, and in the list of every record's entries.
TEST_F(RecordReadRoadsTest, ATeachersHistoryNeedsTheTeachersRights)
{
    const Added teacher = AddTeacher("Belfer");
    Reply entry = Send("<HISTORIA_DODAJ TABELA=\"KLIENT\" ID_ELEMENT=\"" + teacher.client +
                       "\" OPIS=\"Notatka\" OPIS_D=\"Sekret kadr\"/>");
    ASSERT_TRUE(entry.ok()) << entry.raw;
    const std::string id = std::to_string(entry.id());
    const std::string ofRecord[] = {
        "<HISTORIA_HLISTA TABELA=\"KLIENT\" ID_ELEMENT=\"" + teacher.client + "\" NR_SZABLONU=\"1\"/>",
        "<HISTORIA_LISTA TABELA=\"KLIENT\" ID_ELEMENT=\"" + teacher.client + "\"/>",
        "<HISTORIA_DANE ID_HISTORIA=\"" + id + "\"/>",
        "<HISTORIA_TEKST ID_HISTORIA=\"" + id + "\"/>",
    };
    const std::string everyRecord =
        "<HISTORIA_HLISTA_KLIENT TABELA=\"KLIENT\" DATA_WPISU=\"" + LocalTime() + "\"/>";
    struct Holder
    {
        const char* user;
        std::vector<long> rights;
        bool reads;
    };
    const Holder holders[] = {
        // Every person's kind but the teachers'.
        {"osoby", {1004, 1526, 1576, 1842}, false},
        {"historia", {1099}, true},
        {"kadry", {1096}, true},
    };
    for (const Holder& h : holders)
    {
        LogInHolding(h.user, h.rights);
        for (const std::string& command : ofRecord)
        {
            const Reply r = Send(command);
            EXPECT_EQ(r.ok(), h.reads) << h.user << ": " << command << "\n" << r.raw;
            EXPECT_EQ(r.raw.find("Sekret") != std::string::npos || r.raw.find("Notatka") != std::string::npos,
                      h.reads)
                << h.user << ": " << command << "\n"
                << r.raw;
        }
        const Reply all = Send(everyRecord);
        ASSERT_TRUE(all.ok()) << all.raw;
        if (!h.reads)
            EXPECT_EQ(all.raw.find("Sekret"), std::string::npos) << h.user << "\n" << all.raw;
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
    }
}

// A search or printed list of one kind's window finds persons of its own
// kinds only, whatever kinds the command names.
TEST_F(RecordReadRoadsTest, ASearchFindsOnlyTheKindsOfItsWindow)
{
    AddPerson("UCZEN", "Uczniak", "Jan", "TYP=\"3\" STATUS=\"1\"");
    AddPerson("MIESZKANIEC", "Lokator", "Ewa", "TYP=\"16\" STATUS=\"1\"");
    AddPerson("OPIEKUN", "Rodzic", "Ola", "TYP=\"11\" STATUS=\"1\"");
    AddTeacher("Belfer");
    const auto kinds = [](std::initializer_list<int> codes)
    {
        std::string out = "<TYPY>";
        for (int code : codes)
            out += "<TYP WARTOSC=\"" + std::to_string(code) + "\"/>";
        return out + "</TYPY>";
    };
    const auto pupils = [](const std::string& inside, int list)
    {
        return "<TRANSAKCJA TYP=\"STUDENT_LISTA\">" + inside +
               "<STATUS WARTOSC=\"1\"/><RODZAJ_LISTY WARTOSC=\"" + std::to_string(list) + "\"/></TRANSAKCJA>";
    };
    const auto residents = [](const std::string& inside, int list)
    {
        return "<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\">" + inside +
               "<STATUS WARTOSC=\"1\"/><RODZAJ_LISTY WARTOSC=\"" + std::to_string(list) + "\"/></TRANSAKCJA>";
    };
    struct Case
    {
        long right;
        std::string command;
        const char* found; // nullptr: refused
    };
    const Case cases[] = {
        // The pupils' search and printed lists (right 2), the residents' (103).
        {2, pupils("", 3), "Uczniak"},
        {2, pupils(kinds({3, 16, 11, 0}), 3), nullptr},
        {2, pupils(kinds({16}), 7), nullptr},
        {2, pupils(kinds({11}), 2), nullptr},
        {2, pupils("<TYP WARTOSC=\"0\"/>", 5), nullptr},
        {103, residents("", 3), "Lokator"},
        {103, residents("<TYP WARTOSC=\"3\"/>", 3), nullptr},
        {103, residents("<TYP WARTOSC=\"3\"/>", 2), nullptr},
        {103, residents(kinds({11, 16}), 7), nullptr},
    };
    const long long op = AddOperator("szukajacy", "haslo");
    SwitchRightsControlOn();
    for (const Case& c : cases)
    {
        ASSERT_NO_FATAL_FAILURE(LogInWithOwnRights(op, "szukajacy", "haslo", {c.right}));
        const Reply r = Send(c.command);
        EXPECT_EQ(r.ok(), c.found != nullptr) << c.command << "\n" << r.raw;
        for (const char* name : {"Uczniak", "Lokator", "Rodzic", "Belfer"})
            EXPECT_EQ(r.raw.find(name) != std::string::npos,
                      c.found != nullptr && std::string(name) == c.found)
                << name << ": " << c.command << "\n"
                << r.raw;
    }
}

// A register list of every kind holds learners only: a resident or a teacher
// put on a grade list would be named to whoever reads the list.
TEST_F(RecordReadRoadsTest, RegisterListsOfEveryKindHoldLearnersOnly)
{
    const std::string group = AddGroup("1", "1A");
    const std::string pupil =
        AddPerson("UCZEN", "Uczniak", "Jan", "TYP=\"3\" STATUS=\"1\" ID_KATEGORIA=\"" + group + "\"").client;
    const std::string resident = AddPerson("MIESZKANIEC", "Lokator", "Ewa", "TYP=\"16\" STATUS=\"1\"").client;
    const std::string teacher = AddTeacher("Belfer").client;
    const auto save = [&](int kind, const std::string& client)
    {
        return Send("<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_OKRES=\"102026\" ID_KATEGORIA=\"" +
                    group + "\" TYP=\"" + std::to_string(kind) +
                    "\" STATUS=\"1\" OPIS=\"Lista\"/><KLIENT ID_KLIENT=\"" + client +
                    "\" POZYCJA=\"1\" STATUS=\"1\"/></KL_LISTA>");
    };
    for (int kind : {1, 2, 3, 4, 5, 6, 7})
    {
        for (const std::string& other : {resident, teacher})
        {
            const Reply r = save(kind, other);
            EXPECT_FALSE(r.ok()) << kind << ": " << r.raw;
            EXPECT_EQ(r.desc(), "Nie znaleziono osoby") << kind;
        }
        EXPECT_TRUE(save(kind, pupil).ok()) << kind;
    }
}

} // namespace
} // namespace szk::engine::test
