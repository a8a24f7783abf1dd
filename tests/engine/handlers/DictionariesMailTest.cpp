// Word declensions, the order of group attribute definitions, the
// e-register settings and the mail accounts: their commands, their rights,
// and passwords that no read answers.
#include "HandlerFixture.h"

#include <sys/stat.h>
#include <unistd.h>

namespace szk::engine::test
{
namespace
{

// Sends the commands for declensions, group attributes, e-register settings and mail accounts. The
// static helpers build command texts or read change counters, and the tests combine them: read a
// counter, save with it, then try the same save with a stale counter or none. A configuration
// folder of the test's own keeps any key written there apart from the user's.
class DictionariesMailTest : public HandlerFixture
{
protected:
    // The e-register settings' counter as the settings window reads it, as
    // the attribute its save carries.
    static std::string ERegisterCounter()
    {
        // Begins with a space so that it can follow another attribute directly. Each call reads
        // the settings anew, so a test of a stale save must keep an earlier result.
        return " ZMIANA_NR=\"" + Send("<INT_E_DZN TYP_AKCJI=\"DANE\"/>").field("ZMIANA_NR") + "\"";
    }
    void SetUp() override
    {
        // A server database without a files folder keeps its key in the user's configuration.
        config_ = std::filesystem::temp_directory_path() / ("szk-dict-config-" + std::to_string(::getpid()));
        ::setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
        // The variable is set before the base runs, so whatever the base opens already finds the
        // test's folder. The process id in its name keeps test programs running side by side
        // apart.
        HandlerFixture::SetUp();
    }
    void TearDown() override
    {
        // The fixture is taken down first, while its configuration folder still exists. The
        // removal below takes an error_code so that a failure there does not throw out of
        // TearDown.
        HandlerFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(config_, ec);
        ::unsetenv("XDG_CONFIG_HOME");
    }

    // Rights control on and an ordinary operator logged in, holding the rights given.
    void LogInOrdinary(const std::string& user, std::initializer_list<int> rights)
    {
        // Needs a session that may add operators and save options. It leaves the new operator
        // logged in, so a test that calls it again logs admin in first.
        SaveOwnRights(AddOperator(user, "haslo"), std::vector<long>(rights.begin(), rights.end()));
        ASSERT_TRUE(
            Send(
                "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
                .ok());
        ASSERT_TRUE(LogIn(user, "haslo").ok());
    }

    // The element says whether the word is added or edited, and more carries the edit's counter.
    // The texts are pasted in as they are, so a caller escapes markup itself; the four forms not
    // given are sent empty.
    static std::string Word(const char* element, const std::string& nominative, const std::string& genitive,
                            const std::string& more = "")
    {
        return std::string("<ODMIANA TYP_AKCJI=\"ZAPIS\"><") + element + " MIANOWNIK=\"" + nominative +
               "\" DOPELNIACZ=\"" + genitive +
               "\" CELOWNIK=\"\" BIERNIK=\"\" NARZEDNIK=\"\" MIEJSCOWNIK=\"\"" + more + "/></ODMIANA>";
    }
    // An edit as the entry dialog sends it: with the counter it read.
    static std::string Edit(const std::string& nominative, const std::string& genitive,
                            const std::string& counter)
    {
        return Word("ODMIANA_ZAPIS", nominative, genitive, " ZMIANA_NR=\"" + counter + "\"");
    }
    // The nominative is the word's key, so it is passed just as escaped as in the saves.
    static std::string Counter(const std::string& nominative)
    {
        return Send("<ODMIANA TYP_AKCJI=\"DANE\" MIANOWNIK=\"" + nominative + "\"/>").field("ZMIANA_NR");
    }

    // Gives the attributes only, so that adding and editing share them. The password is left to
    // more, because what an empty one means differs: refused on adding, the stored one kept on
    // editing.
    static std::string Account(const std::string& more, const std::string& name = "Sekretariat")
    {
        return "ADRES_E_MAIL=\"szkola@example.org\" NAZWA_KONTA=\"" + name +
               "\" ADRES_SERWERA=\"smtp.example.org\" "
               "PORT=\"587\" SZYFROWANIE=\"2\" UZYTKOWNIK=\"szkola\" DO_WIADOMOSCI=\"\" "
               "DO_WIADOMOSCI_UKRYTE=\"\" " +
               more;
    }

    std::filesystem::path config_;
};

TEST_F(DictionariesMailTest, DeclensionsAreKeptByTheirNominative)
{
    // Written as it must stand inside an attribute; the list below must answer it with real
    // quotes, an ampersand and angle brackets. The same text then serves as the key for the edit
    // and the removal.
    const std::string hard = "Jan &quot;Mały&quot; &amp; &lt;syn&gt;";
    ASSERT_TRUE(Send(Word("ODMIANA_DODAJ", hard, "Jana")).ok());
    ASSERT_TRUE(Send(Word("ODMIANA_DODAJ", "szkoła", "szkoły")).ok());
    EXPECT_EQ(Send(Word("ODMIANA_DODAJ", "szkoła", "x")).desc(),
              "Odmiana wyrazu o podanym mianowniku już istnieje");
    EXPECT_EQ(Send(Word("ODMIANA_DODAJ", "", "x")).desc(), "Pole <Mianownik> jest wymagane");

    Reply list = Send("<ODMIANA TYP_AKCJI=\"LISTA\" TYP=\"0\" STATUS=\"1\"/>");
    ASSERT_TRUE(list.ok()) << list.raw;
    EXPECT_EQ(Column(list, "MIANOWNIK"), (std::vector<std::string>{"Jan \"Mały\" & <syn>", "szkoła"}));

    // An edit names its record by the nominative and changes the other forms.
    ASSERT_TRUE(Send(Edit(hard, "Janka", Counter(hard))).ok());
    Reply one = Send("<ODMIANA TYP_AKCJI=\"DANE\" MIANOWNIK=\"" + hard + "\"/>");
    ASSERT_TRUE(one.ok()) << one.raw;
    EXPECT_EQ(one.field("DOPELNIACZ"), "Janka");
    // No word "brak" was added, and an edit does not create one.
    EXPECT_FALSE(Send(Edit("brak", "x", "0")).ok());

    ASSERT_TRUE(
        Send("<ODMIANA TYP_AKCJI=\"ZAPIS\" ><ODMIANA_USUN MIANOWNIK=\"" + hard + "\"/></ODMIANA>").ok());
    EXPECT_EQ(Column(Send("<ODMIANA TYP_AKCJI=\"LISTA\" TYP=\"0\" STATUS=\"1\"/>"), "MIANOWNIK"),
              (std::vector<std::string>{"szkoła"}));
    // No other road writes the dictionary.
    EXPECT_FALSE(Send("<ODMIANA_NOWY MIANOWNIK=\"dom\"/>").ok());
    EXPECT_FALSE(Send("<ODMIANA_USUN MIANOWNIK=\"szkoła\"/>").ok());
}

// Two workstations edit one word: an edit names the counter it read and is
// refused, changing nothing, when the other saved the word since; a form
// keeps 100 characters, a save 1000 words.
TEST_F(DictionariesMailTest, ADeclensionSavedMeanwhileIsNotOverwritten)
{
    // Right 62 is enough for every write to the dictionary here, so the refusals below come from
    // the counter and the limits.
    LogInOrdinary("sekretarz", {62});
    ASSERT_TRUE(Send(Word("ODMIANA_DODAJ", "szkoła", "szkoły")).ok());
    const std::string read = Counter("szkoła");
    // The other workstation reads its own counter inside the lambda, so its save is up to date and
    // leaves the one in read stale.
    SaveOnAnotherWorkstation([&] { return Send(Edit("szkoła", "szkole", Counter("szkoła"))).ok(); });
    // Logs in again so that the edits below run as sekretarz, whatever session the other save left
    // behind.
    ASSERT_TRUE(LogIn("sekretarz", "haslo").ok());
    // A stale counter and a missing one are refused with different messages, and neither may
    // replace the other workstation's "szkole".
    EXPECT_EQ(Send(Edit("szkoła", "szkołę", read)).desc(), kMsgChangedByAnother);
    EXPECT_EQ(Send(Word("ODMIANA_ZAPIS", "szkoła", "szkołę")).desc(), kMsgNoChangeCounter);
    EXPECT_EQ(Scalar("SELECT DOPELNIACZ FROM ODMIANA WHERE MIANOWNIK = 'szkoła'"), "szkole");
    EXPECT_TRUE(Send(Edit("szkoła", "szkołę", Counter("szkoła"))).ok());

    std::string many;
    for (int i = 0; i < 1001; ++i)
        many += "<ODMIANA_DODAJ MIANOWNIK=\"w" + std::to_string(i) + "\"/>";
    // One step over each limit: a form of 101 characters when adding, the same in an edit, and
    // 1001 words in one save. The edit carries a current counter, so only the length can stop it.
    const std::string refused[] = {
        Word("ODMIANA_DODAJ", "dom", std::string(101, 'x')),
        Edit("szkoła", std::string(101, 'x'), Counter("szkoła")),
        "<ODMIANA TYP_AKCJI=\"ZAPIS\">" + many + "</ODMIANA>",
    };
    // The messages differ, but each contains "najwyżej". A failure prints just the first 80
    // characters, as the last command holds 1001 elements.
    for (const std::string& command : refused)
        EXPECT_NE(Send(command).desc().find("najwyżej"), std::string::npos) << command.substr(0, 80);
    // The save of 1001 words is refused as a whole: not even its first 1000 are kept.
    EXPECT_EQ(Scalar("SELECT count(*) FROM ODMIANA"), "1");
    EXPECT_EQ(Scalar("SELECT DOPELNIACZ FROM ODMIANA"), "szkołę");
}

TEST_F(DictionariesMailTest, WritesFollowTheRightsOfTheirWindows)
{
    LogInOrdinary("sekretarz", {62});
    EXPECT_TRUE(Send(Word("ODMIANA_DODAJ", "dom", "domu")).ok());
    // The right to the dictionary, 62, opens neither the e-register settings, not even for
    // reading, nor the mail accounts.
    struct Case
    {
        std::string command;
    } refused[] = {
        {"<INT_E_DZN TYP_AKCJI=\"DANE\"/>"},
        {"<INT_E_DZN TYP_AKCJI=\"ZAPIS\" KONTROLA_OCEN=\"0\" ADRES_USLUGI=\"\" UZYTKOWNIK=\"\"/>"},
        {"<MAIL_KONTO TYP_AKCJI=\"DODAJ\" " + Account("HASLO=\"x\"") + "/>"},
        {"<MAIL_KONTO TYP_AKCJI=\"PRZYPISANIE_NOWE\" TYP=\"2\" ID_MAIL_KONTO=\"1\" ID_OPERATOR=\"1\"/>"},
        {"<MAIL_KONTO TYP_AKCJI=\"USUN\" ID_MAIL_KONTO=\"1\"/>"},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(Send(c.command).ok()) << c.command;

    // Back to admin, because sekretarz could not add the next operator or save the options.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    LogInOrdinary("portier", {});
    EXPECT_EQ(Send(Word("ODMIANA_DODAJ", "las", "lasu")).desc(), "Brak uprawnień do wykonania tej operacji");
}

TEST_F(DictionariesMailTest, GroupAttributesTakeTheNextPlaceAndExchangeThem)
{
    // Filled in the order of adding, so ids[0] is Profil, ids[1] Limit and ids[2] Aktywna.
    std::vector<long long> ids;
    for (const char* name : {"Profil", "Limit", "Aktywna"})
    {
        Reply r = Send(std::string("<PARAMETR_NOWY GRUPA=\"ATRYBUT_GR\" NAZWA=\"el_listy\" WARTOSC_INT=\"1\" "
                                   "WARTOSC_TEKST=\"") +
                       name + "\" OPIS=\"\" OPCJE=\"0\"/>");
        ASSERT_TRUE(r.ok()) << r.raw;
        // The attribute was added a moment ago, so the highest id in the table is its own.
        ids.push_back(std::stoll(Scalar("SELECT max(ID_PARAMETR) FROM PARAMETR")));
    }
    // Asks the engine for the list by KOLEJNOSC="id_wlasne", so the tests see the places as a
    // window would, not the order of rows in the table.
    const auto order = []
    {
        return Column(Send("<PARAMETR_LISTA STATUS=\"1\" GRUPA=\"ATRYBUT_GR\" KOLEJNOSC=\"id_wlasne\"/>"),
                      "WARTOSC_TEKST");
    };
    EXPECT_EQ(order(), (std::vector<std::string>{"Profil", "Limit", "Aktywna"}));
    // Aktywna and Limit change places while Profil keeps the first. The exchange carries the
    // counters of both records.
    ASSERT_TRUE(Send("<PARAMETR_ZMIEN_KOLEJNOSC ID_PARAMETR1=\"" + std::to_string(ids[2]) +
                     "\" ID_PARAMETR2=\"" + std::to_string(ids[1]) + "\"" +
                     ExchangeCounters("PARAMETR", std::to_string(ids[2]), std::to_string(ids[1])) + "/>")
                    .ok());
    EXPECT_EQ(order(), (std::vector<std::string>{"Profil", "Aktywna", "Limit"}));
    // Sent without counters and still answered with the message about groups; the parameter with
    // id 100 belongs to another group than Profil.
    EXPECT_EQ(Send("<PARAMETR_ZMIEN_KOLEJNOSC ID_PARAMETR1=\"" + std::to_string(ids[0]) +
                   "\" ID_PARAMETR2=\"100\"/>")
                  .desc(),
              "Parametry należą do różnych grup");
    EXPECT_FALSE(Send("<PARAMETR_ZMIEN_KOLEJNOSC ID_PARAMETR1=\"" + std::to_string(ids[0]) +
                      "\" ID_PARAMETR2=\"999999\"/>")
                     .ok());
}

// The e-register's address and log-in name are read by its settings window
// and by the register lists' windows that delete a list (they ask the
// service first), in every form of the parameters' reads; by nobody else.
TEST_F(DictionariesMailTest, ERegisterSettingsAreReadOnlyByTheWindowsThatUseThem)
{
    ASSERT_TRUE(
        Send("<INT_E_DZN TYP_AKCJI=\"ZAPIS\" KONTROLA_OCEN=\"1\" ADRES_USLUGI=\"https://e.example/ws\" "
             "UZYTKOWNIK=\"szkola-login\"" +
             ERegisterCounter() + "/>")
            .ok());
    // The id of the log-in name's own parameter, for the read that names neither the group nor the
    // setting.
    const std::string id =
        Scalar("SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = 'INT_E_DZN' AND NAZWA = 'Uzytkownik'");
    // Four roads to the same value: the whole group, the group with a name, the id alone and the
    // name alone.
    const std::string reads[] = {
        "<PARAMETR_LISTA GRUPA=\"INT_E_DZN\"/>",
        "<PARAMETR_DANE GRUPA=\"INT_E_DZN\" NAZWA=\"Uzytkownik\"/>",
        "<PARAMETR_DANE ID_PARAMETR=\"" + id + "\"/>",
        "<PARAMETR_LISTA NAZWA=\"Uzytkownik\"/>",
    };
    const struct
    {
        const char* user;
        std::initializer_list<int> rights;
        bool reads;
    } cases[] = {{"portier", {2}, false}, {"ustawienia", {1889}, true}, {"dziennik", {1435}, true}};
    for (const auto& c : cases)
    {
        // LogInOrdinary left the previous operator logged in, and adding the next one needs admin.
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        LogInOrdinary(c.user, c.rights);
        for (const std::string& read : reads)
        {
            Reply r = Send(read);
            // True for the first three reads. The last names neither the group nor the id, so the
            // log-in name must be missing from its answer even for an operator who may read the
            // settings.
            const bool named = read.find("GRUPA=") != std::string::npos || read.find(id) != std::string::npos;
            // Checked in both directions: dziennik with right 1435 must find the name in the first
            // three answers and not in the fourth, portier in none. The whole raw reply is
            // searched, so it does not matter in which field the name would appear.
            EXPECT_EQ(r.raw.find("szkola-login") != std::string::npos, c.reads && named) << c.user << read;
        }
    }
}

TEST_F(DictionariesMailTest, ERegisterPasswordIsStoredSealedAndNeverAnswered)
{
    // Before anything is saved, the settings can already be read, with the check switched off and
    // no password.
    Reply empty = Send("<INT_E_DZN TYP_AKCJI=\"DANE\"/>");
    ASSERT_TRUE(empty.ok()) << empty.raw;
    EXPECT_EQ(empty.field("HASLO_ZAPISANE"), "0");
    EXPECT_EQ(empty.field("KONTROLA_OCEN"), "0");

    // With the check switched on, an address is required.
    EXPECT_EQ(Send("<INT_E_DZN TYP_AKCJI=\"ZAPIS\" KONTROLA_OCEN=\"1\" ADRES_USLUGI=\"\" UZYTKOWNIK=\"u\"" +
                   ERegisterCounter() + "/>")
                  .desc(),
              "Podaj adres usługi internetowej");
    ASSERT_TRUE(Send("<INT_E_DZN TYP_AKCJI=\"ZAPIS\" KONTROLA_OCEN=\"1\" "
                     "ADRES_USLUGI=\"https://e.example/?a=1&amp;b=&quot;2&quot;\" "
                     "UZYTKOWNIK=\"szkola\" HASLO=\"Tajne-haslo-1\"" +
                     ERegisterCounter() + "/>")
                    .ok());
    // A save without a password keeps the stored one while the address and
    // the user stay; another user (or address) drops it.
    const auto save = [](const std::string& user, const std::string& check)
    {
        return Send("<INT_E_DZN TYP_AKCJI=\"ZAPIS\" KONTROLA_OCEN=\"" + check +
                    "\" ADRES_USLUGI=\"https://e.example/?a=1&amp;b=&quot;2&quot;\" UZYTKOWNIK=\"" + user +
                    "\"" + ERegisterCounter() + "/>");
    };
    // The address and the user are the same and only the check changes, from 1 to 0, so the
    // password must survive, as HASLO_ZAPISANE shows below.
    ASSERT_TRUE(save("szkola", "0").ok());
    Reply stored = Send("<INT_E_DZN TYP_AKCJI=\"DANE\"/>");
    EXPECT_EQ(stored.field("ADRES_USLUGI"), "https://e.example/?a=1&b=\"2\"");
    EXPECT_EQ(stored.field("KONTROLA_OCEN"), "0");
    EXPECT_EQ(stored.field("HASLO_ZAPISANE"), "1");
    const std::string sealed = Scalar("SELECT WARTOSC FROM SZK_SEKRET WHERE NAZWA = 'INT_E_DZN/Haslo'");
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(sealed.rfind("peer:v1:", 0), 0u) << "sealed with the address and user it is for";
    EXPECT_EQ(sealed.find("Tajne"), std::string::npos);
    // The replies are searched in whole, including those that are refusals or cover far more than
    // these settings.
    for (const char* read : {"<INT_E_DZN TYP_AKCJI=\"DANE\"/>", "<PARAMETR_LISTA GRUPA=\"INT_E_DZN\"/>",
                             "<SZK_SEKRET_LISTA/>", "<PARAMETR_LISTA/>"})
        EXPECT_EQ(Send(read).raw.find("Tajne-haslo-1"), std::string::npos) << read;
    EXPECT_FALSE(Send("<SZK_SEKRET_LISTA/>").ok());
    // Another user with no password typed: the save is accepted, and the password kept for the old
    // user goes.
    ASSERT_TRUE(save("szkola2", "1").ok());
    EXPECT_EQ(Send("<INT_E_DZN TYP_AKCJI=\"DANE\"/>").field("UZYTKOWNIK"), "szkola2");
    EXPECT_EQ(Send("<INT_E_DZN TYP_AKCJI=\"DANE\"/>").field("HASLO_ZAPISANE"), "0");
}

// The service's address or user changed by the parameters' own writes
// drops the password as the window's save does; the group's password is
// never kept as a parameter's text.
TEST_F(DictionariesMailTest, TheERegisterPasswordGoesWithItsAddressWhateverRoadChangesIt)
{
    // Saves a full set with a password. It is called at the start of each round because the write
    // before has changed the address or the user and so dropped the password.
    const auto saved = []
    {
        return Send(
                   "<INT_E_DZN TYP_AKCJI=\"ZAPIS\" KONTROLA_OCEN=\"1\" ADRES_USLUGI=\"https://e.example/ws\" "
                   "UZYTKOWNIK=\"szkola\" HASLO=\"Tajne-haslo-1\"" +
                   ERegisterCounter() + "/>")
            .ok();
    };
    const auto stored = [] { return Send("<INT_E_DZN TYP_AKCJI=\"DANE\"/>").field("HASLO_ZAPISANE"); };
    // The first changes the address by a single parameter write, the second the user by a write
    // inside a batch; both must have the same effect.
    const std::string writes[] = {
        "<PARAMETR_ZAPISZ GRUPA=\"INT_E_DZN\" NAZWA=\"AdresUslugi\" "
        "WARTOSC_TEKST=\"https://inny.example/\"/>",
        "<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ GRUPA=\"INT_E_DZN\" NAZWA=\"Uzytkownik\" "
        "WARTOSC_TEKST=\"ktos\"/></PARAMETRY_ZAPISZ>",
    };
    for (const std::string& write : writes)
    {
        ASSERT_TRUE(saved());
        ASSERT_EQ(stored(), "1");
        ASSERT_TRUE(Send(write).ok()) << write;
        EXPECT_EQ(stored(), "0") << write;
    }
    // The password as a parameter's text, as an older program kept it.
    Reply plain =
        Send("<PARAMETR_ZAPISZ GRUPA=\"INT_E_DZN\" NAZWA=\"Haslo\" WARTOSC_TEKST=\"Jawne-haslo-2\"/>");
    // The text is refused, not stored and hidden: the message must begin with the words about the
    // service's password, and the list must not show the text either.
    EXPECT_FALSE(plain.ok());
    EXPECT_EQ(plain.desc().rfind("Hasło usługi dziennika elektronicznego", 0), 0u) << plain.raw;
    EXPECT_EQ(Send("<PARAMETR_LISTA GRUPA=\"INT_E_DZN\"/>").raw.find("Jawne-haslo-2"), std::string::npos);
    // Back on its address and user, a password typed for them is kept.
    ASSERT_TRUE(saved());
    EXPECT_EQ(stored(), "1");
}

// Two workstations' settings windows read the settings; the later save of
// the two is refused whole, its password included.
TEST_F(DictionariesMailTest, AStaleSaveOfTheERegisterSettingsIsRefused)
{
    // The counter comes as a whole attribute from ERegisterCounter, or empty to send none. An
    // empty password leaves HASLO out altogether.
    const auto save = [](const std::string& address, const std::string& counter, const std::string& password)
    {
        return Send("<INT_E_DZN TYP_AKCJI=\"ZAPIS\" KONTROLA_OCEN=\"1\" ADRES_USLUGI=\"" + address +
                    "\" UZYTKOWNIK=\"szkola\"" + (password.empty() ? "" : " HASLO=\"" + password + "\"") +
                    counter + "/>");
    };
    const auto stored = [] { return Send("<INT_E_DZN TYP_AKCJI=\"DANE\"/>").field("ADRES_USLUGI"); };
    // Before the first save, and after one.
    for (const char* first : {"https://a.example/", "https://b.example/"})
    {
        // Adds the round's address to any failure message, as both rounds share the same lines.
        SCOPED_TRACE(first);
        // Read before the other workstation saves. In the first round nothing has been saved yet,
        // so two windows opened on empty settings collide just as later ones do.
        const std::string read = ERegisterCounter();
        ASSERT_NO_FATAL_FAILURE(
            SaveOnAnotherWorkstation([&] { return save(first, ERegisterCounter(), "haslo-a").ok(); }));
        // The refused save carried its own address and password, and the address stored is still
        // that of the other workstation.
        EXPECT_EQ(save("https://stale.example/", read, "haslo-b").desc(), kMsgChangedByAnother);
        EXPECT_EQ(stored(), first);
    }
    EXPECT_EQ(Send("<INT_E_DZN TYP_AKCJI=\"DANE\"/>").field("HASLO_ZAPISANE"), "1");
    EXPECT_EQ(save("https://c.example/", "", "").desc(), kMsgNoChangeCounter);
    // Read again, it saves.
    EXPECT_TRUE(save("https://c.example/", ERegisterCounter(), "haslo-c").ok());
    EXPECT_EQ(stored(), "https://c.example/");
}

TEST_F(DictionariesMailTest, MailAccountsAndTheirAssignments)
{
    // A new account has no stored password to fall back on, so an empty one is refused here,
    // though an edit may send it.
    EXPECT_EQ(Send("<MAIL_KONTO TYP_AKCJI=\"DODAJ\" " + Account("HASLO=\"\"") +
                   "><PODPIS>YQ==</PODPIS></MAIL_KONTO>")
                  .desc(),
              "Podaj hasło");
    Reply added = Send("<MAIL_KONTO TYP_AKCJI=\"DODAJ\" " + Account("HASLO=\"smtp-sekret\"") +
                       "><PODPIS>YQ==</PODPIS></MAIL_KONTO>");
    ASSERT_TRUE(added.ok()) << added.raw;
    const std::string account = std::to_string(added.id());
    Reply read = Send("<MAIL_KONTO TYP_AKCJI=\"DANE\" ID_MAIL_KONTO=\"" + account + "\"/>");
    ASSERT_TRUE(read.ok()) << read.raw;
    // The signature comes back exactly as sent, while the password is told only by the flag
    // HASLO_ZAPISANE.
    EXPECT_EQ(read.field("PODPIS"), "YQ==");
    EXPECT_EQ(read.field("PORT"), "587");
    EXPECT_EQ(read.field("HASLO_ZAPISANE"), "1");
    EXPECT_EQ(read.raw.find("smtp-sekret"), std::string::npos);
    EXPECT_EQ(Send("<MAIL_KONTO_LISTA/>").raw.find("smtp-sekret"), std::string::npos);

    // An edit without a password keeps it.
    ASSERT_TRUE(Send("<MAIL_KONTO TYP_AKCJI=\"EDYTUJ\" ID_MAIL_KONTO=\"" + account + "\" ZMIANA_NR=\"" +
                     read.field("ZMIANA_NR") + "\" " + Account("HASLO=\"\"", "Nowe") +
                     "><PODPIS></PODPIS></MAIL_KONTO>")
                    .ok());
    // The edit sent HASLO="" and a new name; the flag still says 1, and the new name shows in the
    // list of assignments below.
    EXPECT_EQ(
        Send("<MAIL_KONTO TYP_AKCJI=\"DANE\" ID_MAIL_KONTO=\"" + account + "\"/>").field("HASLO_ZAPISANE"),
        "1");

    Reply group = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\"/>");
    ASSERT_TRUE(group.ok()) << group.raw;
    const std::string assign = "<MAIL_KONTO TYP_AKCJI=\"PRZYPISANIE_NOWE\" TYP=\"1\" ID_MAIL_KONTO=\"" +
                               account + "\" ID_KATEGORIA=\"" + std::to_string(group.id()) + "\"/>";
    // The same command is sent twice: the first makes the assignment, the second must be refused
    // because the group already has one to this account.
    Reply link = Send(assign);
    ASSERT_TRUE(link.ok()) << link.raw;
    EXPECT_EQ(Send(assign).desc(), "Istnieje już przypisanie do konta mail dla wybranej grupy");
    Reply groups = Send("<MAIL_KONTO TYP_AKCJI=\"PRZYPISANIE_LISTA_ROZW\" TYP=\"1\"/>");
    EXPECT_EQ(Column(groups, "NAZWA_KONTA"), (std::vector<std::string>{"Nowe"}));
    EXPECT_EQ(Column(groups, "SCIEZKA").size(), 1u);

    // An edit of the assignment names the counter its read answered; another
    // workstation's edit between the read and the save stays, and the counter
    // of an assignment deleted and added again is new.
    Reply second = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"1B\" PRZESTRZEN=\"GRUPA\"/>");
    ASSERT_TRUE(second.ok()) << second.raw;
    const auto assignment = [&](long long id)
    {
        return Send("<MAIL_KONTO TYP_AKCJI=\"PRZYPISANIE_DANE\" ID_MAIL_KONTO_POLACZENIE=\"" +
                    std::to_string(id) + "\"/>");
    };
    // An empty counter leaves the attribute out, which is how the case of no counter is sent.
    const auto edit = [&](long long id, long long target, const std::string& counter)
    {
        return Send("<MAIL_KONTO TYP_AKCJI=\"PRZYPISANIE_EDYTUJ\" ID_MAIL_KONTO_POLACZENIE=\"" +
                    std::to_string(id) + "\" TYP=\"1\" ID_MAIL_KONTO=\"" + account + "\" ID_KATEGORIA=\"" +
                    std::to_string(target) + "\"" +
                    (counter.empty() ? "" : " ZMIANA_NR=\"" + counter + "\"") + "/>");
    };
    const std::string before = assignment(link.id()).field("ZMIANA_NR");
    EXPECT_EQ(edit(link.id(), second.id(), "").desc(), kMsgNoChangeCounter);
    // Moves the assignment from the first group to the second, using the counter in before, which
    // is stale from then on.
    ASSERT_NO_FATAL_FAILURE(
        SaveOnAnotherWorkstation([&] { return edit(link.id(), second.id(), before).ok(); }));
    // Tries to move the assignment back with the old counter; the read after it shows that the
    // second group stayed.
    EXPECT_EQ(edit(link.id(), group.id(), before).desc(), kMsgChangedByAnother);
    EXPECT_EQ(assignment(link.id()).field("ID_KATEGORIA"), std::to_string(second.id()));
    const std::string moved = assignment(link.id()).field("ZMIANA_NR");
    // The same move with the counter read after the other save goes through and changes the
    // counter once more.
    ASSERT_TRUE(edit(link.id(), group.id(), moved).ok());
    const std::string last = assignment(link.id()).field("ZMIANA_NR");
    EXPECT_NE(last, moved);
    ASSERT_TRUE(Send("<MAIL_KONTO TYP_AKCJI=\"PRZYPISANIE_USUN\" ID_MAIL_KONTO_POLACZENIE=\"" +
                     std::to_string(link.id()) + "\"/>")
                    .ok());
    // The variable link is used again, so from here link.id() means the new assignment. The
    // refused edit below names that new id with the last counter of the deleted one, so an old
    // window cannot change it even if the id came back.
    link = Send(assign);
    ASSERT_TRUE(link.ok()) << link.raw;
    EXPECT_NE(assignment(link.id()).field("ZMIANA_NR"), last);
    EXPECT_EQ(edit(link.id(), second.id(), last).desc(), kMsgChangedByAnother);

    // An account still assigned cannot be removed, so the assignment has to go first, as the next
    // steps do.
    EXPECT_EQ(Send("<MAIL_KONTO TYP_AKCJI=\"USUN\" ID_MAIL_KONTO=\"" + account + "\"/>").desc(),
              "Konta nie można usunąć - jest przypisane do grupy lub operatora");
    Reply unlinked = Send("<MAIL_KONTO TYP_AKCJI=\"PRZYPISANIE_USUN\"  ID_MAIL_KONTO_POLACZENIE=\"" +
                          std::to_string(link.id()) + "\"/>");
    ASSERT_TRUE(unlinked.ok()) << unlinked.raw;
    ASSERT_TRUE(Send("<MAIL_KONTO TYP_AKCJI=\"USUN\" ID_MAIL_KONTO=\"" + account + "\"/>").ok());
    // The stored password goes with its account; no other secret was saved in this test, so the
    // table must be empty.
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_SEKRET"), "0");

    // An account made for an operator is assigned to him in the same write.
    const long long op = AddOperator("nauczyciel", "haslo");
    Reply own = Send("<MAIL_KONTO TYP_AKCJI=\"DODAJ\" " +
                     Account("HASLO=\"p\" PRZYPISANIE_ID_OPERATOR=\"" + std::to_string(op) + "\"") +
                     "><PODPIS></PODPIS></MAIL_KONTO>");
    ASSERT_TRUE(own.ok()) << own.raw;
    // The operator's list shows the new account although no command for an assignment was sent.
    Reply mine =
        Send("<MAIL_KONTO TYP_AKCJI=\"PRZYPISANIE_LISTA\" ID_OPERATOR=\"" + std::to_string(op) + "\" />");
    EXPECT_EQ(Column(mine, "ID_MAIL_KONTO"), (std::vector<std::string>{std::to_string(own.id())}));
    // An account can be added only through MAIL_KONTO, not by a plain record command.
    EXPECT_FALSE(Send("<MAIL_KONTO_NOWY NAZWA_KONTA=\"x\"/>").ok());
}

// An account deleted and another added (under a new id): an edit read
// before the delete is refused.
TEST_F(DictionariesMailTest, AnAccountAddedAfterADeleteHasACounterNeverHeldBefore)
{
    // Checks with EXPECT because a lambda that returns a value cannot use ASSERT, which returns
    // without one.
    const auto add = [&](const std::string& name)
    {
        Reply r = Send("<MAIL_KONTO TYP_AKCJI=\"DODAJ\" " + Account("HASLO=\"p\"", name) +
                       "><PODPIS></PODPIS></MAIL_KONTO>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    };
    const auto counter = [&](const std::string& id)
    { return Send("<MAIL_KONTO TYP_AKCJI=\"DANE\" ID_MAIL_KONTO=\"" + id + "\"/>").field("ZMIANA_NR"); };
    const auto edit = [&](const std::string& id, const std::string& read, const std::string& name)
    {
        return Send("<MAIL_KONTO TYP_AKCJI=\"EDYTUJ\" ID_MAIL_KONTO=\"" + id + "\" ZMIANA_NR=\"" + read +
                    "\" " + Account("HASLO=\"\"", name) + "><PODPIS></PODPIS></MAIL_KONTO>");
    };
    // Another workstation read the account when it was new and after edits.
    const std::string old = add("Stare");
    // Two counters are kept, that of the new account and that after one edit, because another
    // window may hold either.
    const std::string first = counter(old);
    ASSERT_TRUE(edit(old, first, "Stare 2").ok());
    const std::string last = counter(old);
    ASSERT_TRUE(Send("<MAIL_KONTO TYP_AKCJI=\"USUN\" ID_MAIL_KONTO=\"" + old + "\"/>").ok());
    const std::string fresh = add("Nowe");
    // Neither back end hands the deleted id out again.
    EXPECT_NE(fresh, old);
    for (const std::string& read : {first, last})
    {
        if (fresh == old)
            EXPECT_NE(counter(fresh), read);
        // Both old counters are tried against the deleted id. The last check then shows that the
        // new account kept its name.
        EXPECT_FALSE(edit(old, read, "Stare 3").ok()) << read;
    }
    EXPECT_EQ(Send("<MAIL_KONTO TYP_AKCJI=\"DANE\" ID_MAIL_KONTO=\"" + fresh + "\"/>").field("NAZWA_KONTA"),
              "Nowe");
}

// A signature's formatted text is bounded (1 MiB), on adding and on editing.
TEST_F(DictionariesMailTest, ASignatureIsBounded)
{
    const auto add = [&](const std::string& signature)
    {
        return Send("<MAIL_KONTO TYP_AKCJI=\"DODAJ\" " + Account("HASLO=\"p\"") + "><PODPIS>" + signature +
                    "</PODPIS></MAIL_KONTO>");
    };
    // 1 shifted by 20 is 1,048,576 one-byte characters, the largest signature accepted; one more
    // "Q" is refused on adding.
    const std::string most(std::size_t(1) << 20, 'Q');
    EXPECT_EQ(add(most + "Q").desc(), "Podpis jest za duży (najwyżej 1 MB)");
    Reply added = add(most);
    ASSERT_TRUE(added.ok()) << added.desc();
    const std::string account = std::to_string(added.id());
    Reply read = Send("<MAIL_KONTO TYP_AKCJI=\"DANE\" ID_MAIL_KONTO=\"" + account + "\"/>");
    // Two characters over the limit, with a current counter, so the size alone is the reason to
    // refuse.
    EXPECT_EQ(Send("<MAIL_KONTO TYP_AKCJI=\"EDYTUJ\" ID_MAIL_KONTO=\"" + account + "\" ZMIANA_NR=\"" +
                   read.field("ZMIANA_NR") + "\" " + Account("HASLO=\"\"") + "><PODPIS>" + most +
                   "QQ</PODPIS></MAIL_KONTO>")
                  .desc(),
              "Podpis jest za duży (najwyżej 1 MB)");
    // The refused edit left the stored signature at its full 1,048,576 characters.
    EXPECT_EQ(Scalar("SELECT length(PODPIS) FROM MAIL_KONTO WHERE ID_MAIL_KONTO = " + account),
              std::to_string(most.size()));
}

// The accounts offered to an operator are his own and the school's: another
// operator's account is neither listed nor offered to one without a mail right.
TEST_F(DictionariesMailTest, AnOperatorIsOfferedHisOwnAndTheSchoolsAccounts)
{
    // A failed adding gives an empty id instead of a meaningless number; the test goes on, and the
    // list comparisons would fail too.
    const auto add = [&](const std::string& name, const std::string& more)
    {
        Reply r = Send("<MAIL_KONTO TYP_AKCJI=\"DODAJ\" " + Account("HASLO=\"p\" " + more, name) +
                       "><PODPIS></PODPIS></MAIL_KONTO>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? std::to_string(r.id()) : std::string();
    };
    const long long anna = AddOperator("anna", "haslo");
    // Belongs to the school because it is added without an operator's assignment; the next one is
    // tied to Anna in the same command.
    const std::string school = add("Szkoła", "");
    const std::string hers = add("Anny", "PRZYPISANIE_ID_OPERATOR=\"" + std::to_string(anna) + "\"");
    const std::string list = "<MAIL_KONTO TYP_AKCJI=\"LISTA_DLA_OPERATORA\" STATUS=\"1\"/>";
    // Rights control is not yet on, so Anna's account is listed beside the school's. This shows
    // that it exists before bartek's list is checked for leaving it out.
    EXPECT_EQ(Column(Send(list), "ID_MAIL_KONTO"), (std::vector<std::string>{hers, school}));

    // Right 1096 alone does not open the list, while 1733, held by the next operator, does.
    LogInOrdinary("pusty", {1096});
    EXPECT_EQ(Send(list).desc(), "Brak uprawnień do wykonania tej operacji");
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    LogInOrdinary("bartek", {1733});
    // Bartek must exist before an account can name him, so admin adds it afterwards, looking up
    // his id, and then bartek logs in again. The lambda is called on the spot so that his can be
    // const.
    const std::string his = [&]
    {
        EXPECT_TRUE(LogIn("admin", "tajne").ok());
        const std::string bartek = Scalar("SELECT ID_OPERATOR FROM OPERATOR WHERE USER_NAME = 'bartek'");
        const std::string id = add("Bartka", "PRZYPISANIE_ID_OPERATOR=\"" + bartek + "\"");
        EXPECT_TRUE(LogIn("bartek", "haslo").ok());
        return id;
    }();
    Reply offered = Send(list);
    ASSERT_TRUE(offered.ok()) << offered.raw;
    // Only his own account and the school's are offered. The raw reply is also searched for Anna's
    // account name, in case it came in another field.
    EXPECT_EQ(Column(offered, "ID_MAIL_KONTO"), (std::vector<std::string>{his, school}));
    EXPECT_EQ(offered.raw.find("Anny"), std::string::npos) << offered.raw;
}

TEST_F(DictionariesMailTest, InstallationKeyIsPrivateToTheProgramsUser)
{
    // Saves a password even with the check switched off, because the key file is looked for after
    // a secret has been stored.
    ASSERT_TRUE(Send("<INT_E_DZN TYP_AKCJI=\"ZAPIS\" KONTROLA_OCEN=\"0\" ADRES_USLUGI=\"\" UZYTKOWNIK=\"\" "
                     "HASLO=\"x\"" +
                     ERegisterCounter() + "/>")
                    .ok());
    std::vector<std::filesystem::path> keys;
    // Both places where the key may lie are searched, the folder beside the database and the
    // test's configuration folder, so the test holds for either kind of database.
    for (const auto& root : {std::filesystem::path(OwnPath()).parent_path() / "pliki", config_})
    {
        // A folder that does not exist sets ec instead of throwing, and the loop is then skipped.
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); ++it)
            if (it->is_regular_file())
                keys.push_back(it->path());
    }
    // Exactly one file in the two places together, so it must be the key. The check is fatal
    // because keys[0] is used next.
    ASSERT_EQ(keys.size(), 1u);
    // The word struct is needed: the function stat has the same name and hides the type.
    struct stat st
    {
    };
    ASSERT_EQ(::stat(keys[0].c_str(), &st), 0);
    // The mask drops the bits for the file's type and keeps the permissions: 0600 lets the owner
    // read and write, and nobody else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
}

} // namespace
} // namespace szk::engine::test
