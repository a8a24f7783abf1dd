// Marketing information as its windows keep it: types and items, a group's
// restriction, a new person's survey saved with the person, the reports and
// the professions of a city; the rights of the windows that send them.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Drives the marketing definitions through the commands their windows send and checks the replies
// and, where a reply does not show enough, the tables. Types and their items are both rows of
// PARAMETR, lists of chosen items are PARAM_LISTA rows told apart by TYP, and the helpers build
// one from the other: a type's id goes into its items, item ids into a group's restriction or a
// pupil's survey. Surveys then feed the reports. Tests of rights prepare their data first and only
// then switch rights control on and log in as an operator with a short list of rights.
class MarketingInformationTest : public HandlerFixture
{
protected:
    // Puts text into the XML as it stands, so a caller writes special characters as entities.
    // OPCJE="1" makes a type hidden, and the survey text in OPIS is the same text with a question
    // mark, since a type with an empty OPIS is refused. The id returned is the highest of the
    // group, which is the new row as long as ids grow and nothing else adds a type in between.
    std::string NewType(const std::string& text, const std::string& hidden = "0")
    {
        Reply r = Send("<PARAMETR_NOWY GRUPA=\"FORMA_R_TYP\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"" + text +
                       "\" OPIS=\"" + text + "?\" OPCJE=\"" + hidden + "\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return Scalar("SELECT max(ID_PARAMETR) FROM PARAMETR WHERE GRUPA = 'FORMA_R_TYP'");
    }
    // An item points at its type through WARTOSC_INT, so the type must be saved first. OPCJE,
    // which hides a type, has another meaning here: "1" restricts the item in the statistics. The
    // id is again the highest in the group, so it has to be read before the next item is added.
    std::string NewItem(const std::string& type, const std::string& text, const std::string& restricted = "0")
    {
        Reply r = Send("<PARAMETR_NOWY GRUPA=\"FORMA_REKLAM\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"" + text +
                       "\" WARTOSC_INT=\"" + type + "\" OPCJE=\"" + restricted + "\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return Scalar("SELECT max(ID_PARAMETR) FROM PARAMETR WHERE GRUPA = 'FORMA_REKLAM'");
    }
    // The parent "0" is used by the tests for a city at the top; a group inside it passes the
    // city's id. A refused save is reported by the EXPECT, but the id is still returned, so later
    // failures may only follow from this one.
    static std::string NewGroup(const std::string& parent, const std::string& name)
    {
        Reply g = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + parent + "\" NAZWA=\"" + name +
                       "\" PRZESTRZEN=\"GRUPA\"/>");
        EXPECT_TRUE(g.ok()) << g.raw;
        return std::to_string(g.id());
    }
    // Gives the items in the order of the vector and an empty string for none; the caller closes
    // them in a PARAM_LISTA after the element that names the list.
    static std::string Members(const std::vector<std::string>& items)
    {
        std::string out;
        for (const std::string& id : items)
            out += "<PARAMETR ID=\"" + id + "\"/>";
        return out;
    }
    // A new pupil of the group saved with the survey's answers, as the
    // new-person windows send it.
    static Reply NewPupilWithSurvey(const std::string& group, const std::string& surname,
                                    const std::vector<std::string>& answers, const char* kind = "4")
    {
        // The order inside the transaction matters: person, client, then the list. ID_KLIENT="0"
        // stands for the client inserted just before, whose id the sender cannot know yet. The
        // reply's id is that client's id, and kind becomes the list's TYP: "4" for a survey filled
        // in here, "5" for one taken over from the web.
        return Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                    "\" IMIE=\"Ewa\"/><KLIENT_NOWY ID_KATEGORIA=\"" + group +
                    "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\" OPIS=\"\"/><PARAM_LISTA TYP_AKCJI=\"ZAPIS\">"
                    "<PARAM_LISTA_NOWA TYP=\"" +
                    kind + "\" ID_KLIENT=\"0\"/>" + Members(answers) + "</PARAM_LISTA></TRANSAKCJA>");
    }
};

TEST_F(MarketingInformationTest, TypesAndItemsAreCheckedListedAndReordered)
{
    // Quotes, an ampersand and angle brackets travel as entities and must be stored as the plain
    // characters, neither dropped nor escaped a second time.
    const std::string hard = "Skąd &quot;wiesz&quot; &amp; &lt;to&gt;";
    const std::string type = NewType(hard);
    const std::string other = NewType("Powód wyboru");
    EXPECT_EQ(Scalar("SELECT WARTOSC_TEKST FROM PARAMETR WHERE ID_PARAMETR = " + type),
              "Skąd \"wiesz\" & <to>");

    struct Case
    {
        // Printed when the command is wrongly accepted, as the commands alone look much alike.
        const char* what;
        std::string command;
    };
    // Each command breaks one rule. The blank description is a single space, so a check for an
    // empty string alone would let it through; 101 letters are one over the limit of 100; and
    // WARTOSC_INT="100" names a parameter that is not a marketing type, so finding a row by that
    // id is not enough.
    const Case refused[] = {
        {"a type without a description",
         "<PARAMETR_NOWY GRUPA=\"FORMA_R_TYP\" NAZWA=\"el_listy\" WARTOSC_TEKST=\" \" OPIS=\"x\"/>"},
        {"a type without its survey text",
         "<PARAMETR_NOWY GRUPA=\"FORMA_R_TYP\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"x\" OPIS=\"\"/>"},
        {"a description over 100 characters",
         "<PARAMETR_NOWY GRUPA=\"FORMA_R_TYP\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"" + std::string(101, 'a') +
             "\" OPIS=\"x\"/>"},
        {"an item of no type", "<PARAMETR_NOWY GRUPA=\"FORMA_REKLAM\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"x\" "
                               "WARTOSC_INT=\"99999\"/>"},
        {"an item of a type from another group", "<PARAMETR_NOWY GRUPA=\"FORMA_REKLAM\" NAZWA=\"EL_LISTY\" "
                                                 "WARTOSC_TEKST=\"x\" WARTOSC_INT=\"100\"/>"},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(Send(c.command).ok()) << c.what;

    const std::string poster = NewItem(type, "Plakat");
    const std::string friendItem = NewItem(type, "Znajomi", "1");
    // An item of the second type, so that the lists read below for the first type show that items
    // of other types are left out.
    NewItem(other, "Cena");
    // Each new type and item numbered after its group's last, whatever it sent.
    ASSERT_TRUE(Send("<PARAMETR_NOWY GRUPA=\"FORMA_REKLAM\" NAZWA=\"EL_LISTY\" ID_WLASNE=\"0\" "
                     "WARTOSC_TEKST=\"Radio\" WARTOSC_INT=\"" +
                     other + "\" OPCJE=\"0\"/>")
                    .ok());
    // The result reads as distinct numbers, lowest, highest. Two types give "2|1|2"; the four
    // items Plakat, Znajomi, Cena and Radio give "4|1|4", although they belong to two types, as
    // numbering runs through the whole group. Radio sent ID_WLASNE="0" and still got a number of
    // its own. The refused commands above must have left no row, or the counts would be higher.
    for (const std::string group : {"FORMA_R_TYP", "FORMA_REKLAM"})
        EXPECT_EQ(Scalar("SELECT count(DISTINCT ID_WLASNE) || '|' || min(ID_WLASNE) || '|' || max(ID_WLASNE) "
                         "FROM PARAMETR WHERE GRUPA = '" +
                         group + "'"),
                  group == "FORMA_R_TYP" ? "2|1|2" : "4|1|4")
            << group;
    Reply list = Send("<FORMY_REKLAMY TYP_AKCJI=\"LISTA_PARAMETROW\" WARTOSC_INT=\"" + type + "\"/>");
    ASSERT_TRUE(list.ok()) << list.raw;
    EXPECT_EQ(Column(list, "WARTOSC_TEKST"), (std::vector<std::string>{"Plakat", "Znajomi"}));
    // The item's OPCJE comes back under this name: Plakat was saved with "0" and Znajomi with "1".
    EXPECT_EQ(Column(list, "OGR_WIDOK_STATYSTYK"), (std::vector<std::string>{"0", "1"}));

    // The two rows trade places, so Plakat, Znajomi becomes Znajomi, Plakat. ExchangeCounters adds
    // the attributes for both rows, and its ids are given in the same order as ID_PARAMETR1 and
    // ID_PARAMETR2.
    Reply swap =
        Send("<FORMY_REKLAMY TYP_AKCJI=\"ZMIEN_KOLEJNOSC\" ID_PARAMETR1=\"" + friendItem +
             "\" ID_PARAMETR2=\"" + poster + "\"" + ExchangeCounters("PARAMETR", friendItem, poster) + "/>");
    ASSERT_TRUE(swap.ok()) << swap.raw;
    list = Send("<FORMY_REKLAMY TYP_AKCJI=\"LISTA_PARAMETROW\" WARTOSC_INT=\"" + type + "\"/>");
    EXPECT_EQ(Column(list, "WARTOSC_TEKST"), (std::vector<std::string>{"Znajomi", "Plakat"}));
    EXPECT_FALSE(Send("<FORMY_REKLAMY TYP_AKCJI=\"ZMIEN_KOLEJNOSC\" ID_PARAMETR1=\"" + type +
                      "\" ID_PARAMETR2=\"" + poster + "\"/>")
                     .ok())
        << "a type and an item";
    EXPECT_FALSE(
        Send("<FORMY_REKLAMY TYP_AKCJI=\"ZMIEN_KOLEJNOSC\" ID_PARAMETR1=\"100\" ID_PARAMETR2=\"101\"/>").ok())
        << "parameters of another group";

    // An edit keeps its place and needs the counter it read.
    Reply read = Send("<PARAMETR_DANE ID_PARAMETR=\"" + poster + "\"/>");
    const std::string order = read.field("ID_WLASNE");
    // This save uses up the counter held in read. The next command sends the same value again and
    // has to be refused, or the text "Stary" would overwrite a change its sender never saw.
    Reply edit = Send("<PARAMETR_EDYTUJ ID_PARAMETR=\"" + poster + "\" ZMIANA_NR=\"" +
                      read.field("ZMIANA_NR") + "\" GRUPA=\"FORMA_REKLAM\" ID_WLASNE=\"" + order +
                      "\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Plakat w mieście\" WARTOSC_INT=\"" + type +
                      "\" OPCJE=\"1\"/>");
    ASSERT_TRUE(edit.ok()) << edit.raw;
    EXPECT_FALSE(Send("<PARAMETR_EDYTUJ ID_PARAMETR=\"" + poster + "\" ZMIANA_NR=\"" +
                      read.field("ZMIANA_NR") +
                      "\" GRUPA=\"FORMA_REKLAM\" WARTOSC_TEKST=\"Stary\" WARTOSC_INT=\"" + type + "\"/>")
                     .ok())
        << "a counter read before another's save";
    // The counter is read afresh inside the command, so the refusal comes from the changed GRUPA
    // and not from a stale counter.
    EXPECT_FALSE(Send("<PARAMETR_EDYTUJ ID_PARAMETR=\"" + poster + "\" ZMIANA_NR=\"" +
                      Send("<PARAMETR_DANE ID_PARAMETR=\"" + poster + "\"/>").field("ZMIANA_NR") +
                      "\" GRUPA=\"FORMA_R_TYP\" WARTOSC_TEKST=\"x\" OPIS=\"x\"/>")
                     .ok())
        << "moved to another group";
    // Of the three edits only the first may leave a trace: the place is the one read before it and
    // OPCJE went from 0 to 1.
    EXPECT_EQ(Scalar("SELECT ID_WLASNE || '/' || OPCJE FROM PARAMETR WHERE ID_PARAMETR = " + poster),
              order + "/1");

    // A type is removed only after its items.
    EXPECT_FALSE(Send("<PARAMETR_USUN ID_PARAMETR=\"" + type + "\"/>").ok());
    // Both items of the type have to go before the type can. Cena and Radio stay in the table, but
    // under the other type, so they do not hold this one back.
    ASSERT_TRUE(Send("<PARAMETR_USUN ID_PARAMETR=\"" + poster + "\"/>").ok());
    ASSERT_TRUE(Send("<PARAMETR_USUN ID_PARAMETR=\"" + friendItem + "\"/>").ok());
    Reply removed = Send("<PARAMETR_USUN ID_PARAMETR=\"" + type + "\"/>");
    EXPECT_TRUE(removed.ok()) << removed.raw;
}

TEST_F(MarketingInformationTest, GroupRestrictionDecidesWhatANewPersonIsAskedAndTheSurveyIsSavedWithThePerson)
{
    const std::string type = NewType("Skąd wiesz");
    const std::string hidden = NewType("Ukryty", "1");
    const std::string poster = NewItem(type, "Plakat");
    const std::string radio = NewItem(type, "Radio");
    const std::string secret = NewItem(hidden, "Tajne");
    const std::string city = NewGroup("0", "Łódź");
    const std::string group = NewGroup(city, "1A");

    // Without a restriction every item of the shown types is asked.
    Reply asked = Send("<FORMY_REKLAMY TYP_AKCJI=\"LISTA_PAR_GRUPA\" ID_KLIENT=\"" + group + "\" />");
    ASSERT_TRUE(asked.ok()) << asked.raw;
    // Plakat and Radio are asked, in their order; Tajne is missing because its type was saved as
    // hidden, even though no restriction exists yet.
    EXPECT_EQ(Column(asked, "ID_PARAMETR"), (std::vector<std::string>{poster, radio}));

    // The city's restriction reaches its groups; hidden types stay out.
    Reply saved =
        Send("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA TYP=\"3\" OPIS=\"Opis &quot;1&quot;\" "
             "ID_KLIENT=\"" +
             city + "\"/>" + Members({radio, secret}) + "</PARAM_LISTA>");
    ASSERT_TRUE(saved.ok()) << saved.raw;
    const std::string restriction = Scalar("SELECT max(ID_PARAM_LISTA) FROM PARAM_LISTA WHERE TYP = 3");
    asked = Send("<FORMY_REKLAMY TYP_AKCJI=\"LISTA_PAR_GRUPA\" ID_KLIENT=\"" + group + "\"/>");
    EXPECT_EQ(Column(asked, "ID_PARAMETR"), (std::vector<std::string>{radio}));
    Reply listed = Send("<FORMY_REKLAMY TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"3\"/>");
    ASSERT_TRUE(listed.ok()) << listed.raw;
    EXPECT_EQ(Column(listed, "OPIS"), (std::vector<std::string>{"Opis \"1\""}));
    EXPECT_EQ(Column(listed, "SCIEZKA").size(), 1u);
    EXPECT_EQ(Send("<FORMY_REKLAMY TYP_AKCJI=\"ID\" ID_KLIENT=\"" + city + "\"/>").id(),
              std::stoll(restriction));
    // The printout shows what the restriction holds, not what a person would be asked: Tajne is on
    // it in spite of its hidden type, while Plakat, which the list lacks, is not.
    Reply printed = Send("<FORMY_REKLAMY TYP_AKCJI=\"WYDRUK\" ID_PARAM_LISTA=\"" + restriction + "\" />");
    ASSERT_TRUE(printed.ok()) << printed.raw;
    EXPECT_NE(printed.raw.find("Tajne"), std::string::npos);
    EXPECT_EQ(printed.raw.find("Plakat"), std::string::npos);

    // Only hidden types asked: nothing to ask.
    const std::string other = NewGroup(city, "1B");
    ASSERT_TRUE(Send("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA TYP=\"3\" OPIS=\"\" ID_KLIENT=\"" +
                     other + "\"/>" + Members({secret}) + "</PARAM_LISTA>")
                    .ok());
    EXPECT_TRUE(Column(Send("<FORMY_REKLAMY TYP_AKCJI=\"LISTA_PAR_GRUPA\" ID_KLIENT=\"" + other + "\"/>"),
                       "ID_PARAMETR")
                    .empty());

    // The survey's list of a new person is tied to the person inserted in
    // the same transaction, with the day it was stored.
    Reply pupil = NewPupilWithSurvey(group, "Ankietowana", {radio});
    ASSERT_TRUE(pupil.ok()) << pupil.raw;
    const std::string client = std::to_string(pupil.id());
    EXPECT_EQ(Scalar("SELECT count(*) FROM PARAM_LISTA WHERE TYP = 4 AND ID_KLIENT = " + client), "1");
    // Read without the client's id, which is enough only because this is the first survey of TYP 4
    // in the test; the line above has shown that it belongs to the new pupil.
    const std::string answers = Scalar("SELECT ID_PARAM_LISTA FROM PARAM_LISTA WHERE TYP = 4");
    EXPECT_EQ(Scalar("SELECT count(*) FROM ANKIETA_DZIEN WHERE ID_PARAM_LISTA = " + answers), "1");
    EXPECT_NE(Send("<KLIENT_HDANE ID_KLIENT=\"" + client + "\"/>").raw.find("DANE_ANKIETY?ID=" + answers),
              std::string::npos)
        << "the person's page links the survey";
    Reply survey = Send("<FORMY_REKLAMY TYP_AKCJI=\"ANKIETA\" ID_PARAM_LISTA=\"" + answers + "\" />");
    ASSERT_TRUE(survey.ok()) << survey.raw;
    EXPECT_NE(survey.raw.find("Ankietowana"), std::string::npos);
    EXPECT_NE(survey.raw.find("Radio"), std::string::npos);

    // Answers taken over from a web enrolment are stored the same way.
    Reply taken = NewPupilWithSurvey(group, "Zapisana", {radio}, "5");
    // The day and the page are not checked again for this kind; what matters is that the list has
    // TYP 5 and is tied to the new client in place of the 0 that was sent.
    ASSERT_TRUE(taken.ok()) << taken.raw;
    EXPECT_EQ(Scalar("SELECT count(*) FROM PARAM_LISTA WHERE TYP = 5 AND ID_KLIENT = " +
                     std::to_string(taken.id())),
              "1");

    // A survey naming no stored item fails the whole save: no person either.
    const std::string persons = Scalar("SELECT count(*) FROM OSOBA");
    EXPECT_FALSE(NewPupilWithSurvey(group, "Bez", {"99999"}).ok());
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA"), persons);
    // Outside a person's save the list names a person, never 0.
    EXPECT_FALSE(Send("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA TYP=\"4\" ID_KLIENT=\"0\"/>" +
                      Members({radio}) + "</PARAM_LISTA>")
                     .ok());
    EXPECT_FALSE(Send("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA TYP=\"3\" ID_KLIENT=\"999999\"/>" +
                      Members({radio}) + "</PARAM_LISTA>")
                     .ok())
        << "a restriction of no group";
}

TEST_F(MarketingInformationTest, ReportsCountAnswersAndKeepRestrictedItemsForThoseWhoSeeAllStatistics)
{
    const std::string type = NewType("Skąd wiesz");
    const std::string poster = NewItem(type, "Plakat");
    const std::string friends = NewItem(type, "Znajomi", "1");
    const std::string group = NewGroup("1", "2B");
    // Two surveys with three answers: Plakat is chosen in both, Znajomi in one. The numbers differ
    // on purpose, so a report that counted answers in place of surveys would show 3 where 2 is
    // expected.
    ASSERT_TRUE(NewPupilWithSurvey(group, "Pierwsza", {poster, friends}).ok());
    ASSERT_TRUE(NewPupilWithSurvey(group, "Druga", {poster}).ok());

    // Sends the vote report for this one group and one type. WSZYSTKIE carries the wish to see
    // restricted items too, and whether it is granted depends on the operator, as the end of the
    // test shows. Empty dates leave the surveys saved above within the report.
    auto votes = [&](const std::string& all, const std::string& more = "")
    {
        return Send("<FORMY_REKLAMY TYP_AKCJI=\"RAPORT\" ID_GRUPA=\"" + group +
                    "\" ZAKRES_DAT_OD=\"\" ZAKRES_DAT_DO=\"\" WSZYSTKIE=\"" + all + "\" PODZIAL=\"1\"" +
                    more + "><TYPY><TYP ID_PARAMETR=\"" + type + "\" /></TYPY></FORMY_REKLAMY>");
    };
    Reply report = votes("1");
    ASSERT_TRUE(report.ok()) << report.raw;
    EXPECT_NE(report.raw.find("Liczba ankiet: 2"), std::string::npos);
    EXPECT_NE(report.raw.find("100,0%"), std::string::npos);
    EXPECT_NE(report.raw.find("Znajomi"), std::string::npos);
    // Nothing about the operator has changed since the report above; leaving out the wish for all
    // items is enough to drop Znajomi.
    EXPECT_EQ(votes("0").raw.find("Znajomi"), std::string::npos);
    EXPECT_FALSE(votes("1", " ZAKRES_DAT_OD=\"2026-13-45\"").ok()) << "an impossible day";

    Reply surveys = Send("<FORMY_REKLAMY TYP_AKCJI=\"LISTA_ANKIET\" ID_GRUPA=\"" + group +
                         "\" ZAKRES_DAT_OD=\"\" ZAKRES_DAT_DO=\"\"/>");
    ASSERT_TRUE(surveys.ok()) << surveys.raw;
    EXPECT_NE(surveys.raw.find("Druga"), std::string::npos);
    EXPECT_NE(surveys.raw.find("DANE_ANKIETY?ID="), std::string::npos);

    // The report on a single item lists the people who chose it. ID_GRUPA="0" names no group, and
    // the surveys of group 2B are still found.
    auto chosen = [&](const std::string& item, const std::string& all)
    {
        return Send("<FORMY_REKLAMY TYP_AKCJI=\"RAPORT_WYBRANA\" ID_GRUPA=\"0\" ZAKRES_DAT_OD=\"\" "
                    "ZAKRES_DAT_DO=\"\" "
                    "WSZYSTKIE=\"" +
                    all + "\" ID_PARAMETR=\"" + item + "\" />");
    };
    Reply one = chosen(poster, "0");
    ASSERT_TRUE(one.ok()) << one.raw;
    EXPECT_NE(one.raw.find("Pierwsza"), std::string::npos);
    // Both pupils chose Plakat, so the total is 2. WSZYSTKIE is "0" here, which does not matter
    // for an item that is not restricted.
    EXPECT_NE(one.raw.find("Razem: 2"), std::string::npos);

    // An operator without right 1409 under rights control: the restricted
    // item stays out of the votes and its own report is refused.
    const long long op = AddOperator("ankieter", "haslo1");
    SwitchRightsControlOn();
    // 1373 and 1413 are enough for the reports themselves: Plakat's own report is accepted below.
    // WSZYSTKIE="1" is sent as before, so the missing Znajomi shows that the attribute cannot
    // stand in for the right.
    SaveOwnRights(op, {1373, 1413});
    ASSERT_TRUE(LogIn("ankieter", "haslo1").ok());
    EXPECT_EQ(votes("1").raw.find("Znajomi"), std::string::npos);
    EXPECT_FALSE(chosen(friends, "1").ok());
    EXPECT_TRUE(chosen(poster, "1").ok());
    // The whole list is given again with 1409 added, and the operator logs in anew before the same
    // two requests are repeated. Now the item is in the votes and its own report is accepted.
    SaveOwnRights(op, {1373, 1413, 1409});
    ASSERT_TRUE(LogIn("ankieter", "haslo1").ok());
    EXPECT_NE(votes("1").raw.find("Znajomi"), std::string::npos);
    EXPECT_TRUE(chosen(friends, "1").ok());
}

TEST_F(MarketingInformationTest, WindowsRightsGuardTheDefinitionsAndTheProfessionsOfACity)
{
    const std::string type = NewType("Skąd wiesz");
    const std::string item = NewItem(type, "Plakat");
    const std::string city = NewGroup("0", "Kraków");
    // A profession is a PARAMETR row as well, in the group ZAWOD. It is added before rights
    // control is switched on, like the type, the item and the city, so the operator under test
    // needs no right for the preparation.
    ASSERT_TRUE(Send("<PARAMETR_NOWY GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Kucharz\"/>").ok());
    const std::string cook = Scalar("SELECT max(ID_PARAMETR) FROM PARAMETR WHERE GRUPA = 'ZAWOD'");
    const long long op = AddOperator("biuro", "haslo2");
    SwitchRightsControlOn();
    SaveOwnRights(op, {1004});
    ASSERT_TRUE(LogIn("biuro", "haslo2").ok());

    // TYP="8" marks a city's list of professions. Unlike a restriction, each of its entries
    // carries a value, PAR_WARTOSC_INT, besides the id.
    const std::string professions =
        "<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA TYP=\"8\" ID_KLIENT=\"" + city +
        "\"/><PARAMETR ID=\"" + cook + "\" PAR_WARTOSC_INT=\"4\"/></PARAM_LISTA>";
    // The same texts are sent in both rounds, so the refused round must change nothing: the swap's
    // counters are taken here, once, and the professions are saved as a new list. The order counts
    // in the second round, where the removal comes last because the swap and the restriction
    // before it still need the item. The swap names one item twice, which is enough to reach the
    // check of rights.
    const std::string writes[] = {
        "<PARAMETR_NOWY GRUPA=\"FORMA_R_TYP\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"x\" OPIS=\"x\"/>",
        "<FORMY_REKLAMY TYP_AKCJI=\"ZMIEN_KOLEJNOSC\" ID_PARAMETR1=\"" + item + "\" ID_PARAMETR2=\"" + item +
            "\"" + ExchangeCounters("PARAMETR", item, item) + "/>",
        "<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA TYP=\"3\" ID_KLIENT=\"" + city +
            "\"/><PARAMETR ID=\"" + item + "\"/></PARAM_LISTA>",
        professions,
        "<PARAMETR_USUN ID_PARAMETR=\"" + item + "\"/>",
    };
    for (const std::string& w : writes)
        EXPECT_FALSE(Send(w).ok()) << w;
    // Reading is guarded too: with 1004 alone neither the list of restrictions nor the report of
    // an item opens.
    EXPECT_FALSE(Send("<FORMY_REKLAMY TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"3\"/>").ok());
    EXPECT_FALSE(Send("<FORMY_REKLAMY TYP_AKCJI=\"RAPORT_WYBRANA\" ID_PARAMETR=\"" + item + "\"/>").ok());

    // 54 and 87 are added together, so the test shows that the pair opens all five writes but not
    // which of the two opens which.
    SaveOwnRights(op, {1004, 54, 87});
    ASSERT_TRUE(LogIn("biuro", "haslo2").ok());
    for (const std::string& w : writes)
    {
        Reply r = Send(w);
        EXPECT_TRUE(r.ok()) << w << r.raw;
    }
    // The city's professions with their school-type bits; a second save
    // edits the list by its id and counter, never makes another.
    Reply bits = Send("<PARAM_LISTA TYP_AKCJI=\"LISTA_PARAMETROW\" ID_KLIENT=\"" + city + "\" TYP=\"8\"/>");
    ASSERT_TRUE(bits.ok()) << bits.raw;
    EXPECT_EQ(Column(bits, "PAR_WARTOSC_INT"), (std::vector<std::string>{"4"}));
    // The id of the list comes from the reply that read it, as a window would take it; front()
    // relies on the check above having found one row.
    const std::string list = Column(bits, "ID_PARAM_LISTA").front();
    Reply edited = Send("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_EDYTUJ ID_PARAM_LISTA=\"" + list +
                        "\"" + ParamListCounter(list) + "/><PARAMETR ID=\"" + cook +
                        "\" PAR_WARTOSC_INT=\"7\"/></PARAM_LISTA>");
    ASSERT_TRUE(edited.ok()) << edited.raw;
    EXPECT_EQ(Scalar("SELECT count(*) FROM PARAM_LISTA WHERE TYP = 8"), "1");
    // The 4 saved first is replaced by 7, that is, one bit grows to three (4 + 2 + 1). Reading a
    // single value for the list also fits one row per profession, not a second one beside the old.
    EXPECT_EQ(Scalar("SELECT PAR_WARTOSC_INT FROM PARAM_LISTA_POZ WHERE ID_PARAM_LISTA = " + list), "7");
    EXPECT_FALSE(Send(professions).ok()) << "a second new list of the city without the counter read";
}

TEST_F(MarketingInformationTest, GroupCountAndTheLimitCarriedFromAGroupAbove)
{
    ASSERT_TRUE(
        Send("<OKRES TYP_AKCJI=\"ZAPIS\"><OKRES_NOWY DATA1=\"2026-03-01\" DATA2=\"2026-08-31\" OPIS=\"A\" "
             "BIEZACY=\"0\" TYP=\"4\"/></OKRES>")
            .ok());
    // The new period's id is read from NABOR at once; after the next period is saved the same
    // query gives that one.
    const std::string spring = Scalar("SELECT max(ID_OKRES) FROM NABOR");
    ASSERT_TRUE(
        Send("<OKRES TYP_AKCJI=\"ZAPIS\"><OKRES_NOWY DATA1=\"2026-09-01\" DATA2=\"2027-01-31\" OPIS=\"B\" "
             "BIEZACY=\"0\" TYP=\"4\"/></OKRES>")
            .ok());
    const std::string autumn = Scalar("SELECT max(ID_OKRES) FROM NABOR");
    const std::string top = NewGroup("0", "Gdańsk");
    const std::string left = NewGroup(top, "1A"), right = NewGroup(top, "1B");
    // The limit of 1 is set only on the top group. Group 1A has none of its own and reports the
    // one above it in ILOSC_NADRZEDNE.
    Reply limit = SendEdit("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"" + top + "\" ILOSC=\"1\"></GRUPA>");
    ASSERT_TRUE(limit.ok()) << limit.raw;
    ASSERT_EQ(Send("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"" + left + "\"/>").field("ILOSC_NADRZEDNE"),
              "1");
    auto pupil = [&](const std::string& group, const std::string& period)
    {
        Reply r = Send(
            "<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"N\" IMIE=\"J\"/><KLIENT_NOWY ID_KATEGORIA=\"" +
            group + "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\" ID_OKRES=\"" + period + "\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    };
    // One pupil in 1A in spring, another in 1B in autumn. The top group thus has two pupils in all
    // but one in each period, which is exactly its limit.
    const std::string moved = pupil(left, spring);
    pupil(right, autumn);
    // The number of pupils comes back as the reply's id. The pupils are saved with status 1, one
    // of the two statuses asked for.
    auto count = [&](const std::string& group, const std::string& period)
    {
        return Send("<GRUPA TYP_AKCJI=\"ILOSC_UCZNIOW\" ID_KATEGORIA=\"" + group + "\" ID_OKRES=\"" + period +
                    "\"><STATUS WARTOSC=\"11\"/><STATUS WARTOSC=\"1\"/></GRUPA>")
            .id();
    };
    // The top group has no pupil directly; its 1 is the pupil of 1B, so the count goes down into
    // the groups below. 1A gives 0, as its pupil belongs to spring.
    EXPECT_EQ(count(top, autumn), 1);
    EXPECT_EQ(count(left, autumn), 0);
    // The control of numbers is switched on only now, after the pupils are in place, so that it is
    // tested on the move alone.
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"0\"><SYSTEM_OPCJE KontrolaIlosciKandydatow=\"1\"/>"
             "</OPCJE>")
            .ok());
    // 1A has no pupil in autumn, so a check of that group alone would let the move pass. Under the
    // top group it would make 1 + 1 = 2 against a limit of 1, and the message has to name that
    // limit.
    Reply over = Send("<KLIENT_ZMIEN_OKRES ID_KLIENT=\"" + moved + "\" ID_OKRES=\"" + autumn + "\"/>");
    EXPECT_FALSE(over.ok()) << "the group above holds its limit of 1 in autumn";
    EXPECT_NE(over.desc().find("Maksymalna ilość: 1"), std::string::npos) << over.desc();
}

TEST_F(MarketingInformationTest, DefinitionsExportedAsWellFormedTextWithTheRestrictions)
{
    const std::string type = NewType("Skąd &lt;wiesz&gt; &amp; &quot;co&quot;");
    const std::string poster = NewItem(type, "Plakat &amp; ulotka"), radio = NewItem(type, "Radio", "1");
    const std::string city = NewGroup("1", "Opole");
    ASSERT_TRUE(Send("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA TYP=\"3\" OPIS=\"Tylko radio\" "
                     "ID_KLIENT=\"" +
                     city + "\"/>" + Members({radio}) + "</PARAM_LISTA>")
                    .ok());
    Reply r = Send("<FORMY_REKLAMY TYP_AKCJI=\"EKSPORT_DEFINICJI\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    // Taken from the parsed reply and not from raw, where the exported document is itself escaped
    // once more as the reply's text.
    const std::string text = r.data().text().get();
    // The type was stored with plain characters, so the entities found here were written by the
    // export. Without them the quotes in the name would end the attribute early.
    EXPECT_NE(text.find("<TYP ID=\"" + type + "\" NAZWA=\"Skąd &lt;wiesz&gt; &amp; &quot;co&quot;\""),
              std::string::npos)
        << text;
    EXPECT_NE(
        text.find("<POZYCJA ID=\"" + poster + "\" NAZWA=\"Plakat &amp; ulotka\" OGR_WIDOK_STATYSTYK=\"0\"/>"),
        std::string::npos)
        << text;
    // The path is asked from the group's own data and not written out, so the test does not depend
    // on how paths are put together.
    const std::string path =
        Send("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"" + city + "\"/>").field("SCIEZKA");
    EXPECT_NE(
        text.find("<OGRANICZENIE ID_GRUPA=\"" + city + "\" GRUPA=\"" + path + "\" OPIS=\"Tylko radio\">"),
        std::string::npos)
        << text;
    // The searches below start at the first restriction, past the definitions, where both items
    // are listed anyway. Only Radio may follow. An entry of a restriction has just the ID, while
    // one in the definitions goes on with NAZWA.
    const std::size_t restriction = text.find("<OGRANICZENIE");
    EXPECT_NE(text.find("<POZYCJA ID=\"" + radio + "\"/>", restriction), std::string::npos) << text;
    EXPECT_EQ(text.find("<POZYCJA ID=\"" + poster + "\"/>", restriction), std::string::npos) << text;
    EXPECT_NE(text.find("</INFORMACJE_MARKETINGOWE>"), std::string::npos) << text;
}

} // namespace
} // namespace szk::engine::test
