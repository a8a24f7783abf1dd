// The definable report: columns by their flags, named by captions; the
// filter's group, kinds and statuses; condition rows turned into SQL by the
// engine with their values bound, Polish letters folded on both back ends;
// a condition text of the client refused.
#include "HandlerFixture.h"

#include <tuple>
#include <vector>

namespace szk::engine::test
{
namespace
{

// Shares one small school among the tests: two sibling groups under group 1 and four pupils whose
// groups, kinds, statuses and admission days differ, so that a filter on one of them picks out a
// known set. The helpers build requests as XML text and turn replies back into strings that can be
// compared. Changing a pupil here changes expected values in nearly every test.
class DefinableReportTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, as the requests below already need its Send.
        HandlerFixture::SetUp();
        // WYZEJ names the parent. Both groups hang under group 1, so a filter on group 1 later has
        // to find the pupils of both.
        Reply g = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\"/>");
        ASSERT_TRUE(g.ok()) << g.raw;
        group_ = std::to_string(g.id());
        Reply h = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"2B\" PRZESTRZEN=\"GRUPA\"/>");
        ASSERT_TRUE(h.ok()) << h.raw;
        other_ = std::to_string(h.id());
        // The order of these calls fixes the indexes of pupils_. The admission days are written in
        // both accepted forms, year first and day first, and the tests expect both to compare as
        // days: 2020-09-01 falls before 01-09-2021.
        AddPupil("Kowalski", "Jan", group_, "3", "1", "2020-09-01");
        AddPupil("Kowalczyk", "Anna", group_, "6", "1", "01-09-2021");
        AddPupil("Żakowski", "Piotr", other_, "3", "4", "15-02-2022");
        // The last pupil carries the awkward data: an apostrophe and double quotes in the name, no
        // admission day, and a dictionary code, 113, for PLEC.
        AddPupil("Nowak", "O'Brien \"X\"", other_, "3", "1", "", "PLEC=\"113\" ");
    }

    // Adds a person and the pupil's record in one transaction and remembers the new id. The ASSERT
    // leaves only this helper, not the calling test, so after a failure pupils_ is one short and
    // later indexes point at other pupils.
    void AddPupil(const std::string& surname, const std::string& name, const std::string& group,
                  const std::string& kind, const std::string& status, const std::string& admitted,
                  const std::string& person = "")
    {
        // Only the double quote of the name is escaped, since it would end the attribute. The
        // other arguments go in as they stand and must already be fit for an XML attribute.
        std::string escapedName;
        for (char c : name)
            escapedName += c == '"' ? std::string("&quot;") : std::string(1, c);
        // The text in person is pasted right before NAZWISKO, so it has to end with a space, as in
        // PLEC="113" followed by one.
        Reply r =
            Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA " + person + "NAZWISKO=\"" + surname + "\" IMIE=\"" +
                 escapedName + "\"/><KLIENT_NOWY ID_KATEGORIA=\"" + group + "\" TYP=\"" + kind +
                 "\" ID_DANE=\"0\" STATUS=\"" + status + "\" DATA1=\"" + admitted + "\"/></TRANSAKCJA>");
        ASSERT_TRUE(r.ok()) << r.raw;
        // This is the id that requests send as ID_KLIENT. The person's own id is another one, read
        // from KLIENT.ID_DANE where it is needed.
        pupils_.push_back(std::to_string(r.id()));
    }

    // The report's table: one line a row, cells joined by "|".
    static std::vector<std::string> Lines(const Reply& r)
    {
        std::vector<std::string> out;
        for (pugi::xml_node row : r.data().child("TABLE").children("tr"))
        {
            // The separator is added only once the line holds text, so the first column asked for
            // must never be empty. Later empty cells do show: Żakowski with two empty cells gives
            // "Żakowski||".
            std::string line;
            for (pugi::xml_node td : row.children("td"))
                line += std::string(line.empty() ? "" : "|") + td.child_value();
            out.push_back(line);
        }
        return out;
    }

    // The captions stand in DESC, apart from the rows in TABLE, in the same order as the cells, so
    // an index into one fits the other.
    static std::vector<std::string> Captions(const Reply& r)
    {
        std::vector<std::string> out;
        for (pugi::xml_node td : r.data().child("DESC").children("td"))
            out.push_back(td.child_value());
        return out;
    }

    // The report of surnames with the filter's inner elements.
    Reply Report(const std::string& filter, const std::string& columns = "<OSOBA NAZWISKO=\"1\" IMIE=\"0\"/>")
    {
        // The columns come first and the filter after them. The reply is returned unchecked,
        // because many tests expect a refusal.
        return Send("<RAPORT TYP=\"DEFINIOWANY\" FORMAT=\"XMLSTR\" >" + columns + "<FILTR>" + filter +
                    "</FILTR></RAPORT>");
    }

    // Makes one condition row. The value and operator are pasted in raw, so callers write &gt;,
    // &lt; and &quot; themselves. The joiner ties a row to the one before it, "i" for and, "lub"
    // for or; on the first row it has nothing to join.
    static std::string Row(const std::string& field, const std::string& op, const std::string& value,
                           const std::string& joiner = "i")
    {
        return "<WIERSZ POLE=\"" + field + "\" OPERATOR=\"" + op + "\" WARTOSC=\"" + value + "\" LACZNIK=\"" +
               joiner + "\"/>";
    }

    // The surnames of the answer's rows, in order.
    static std::string Surnames(const Reply& r)
    {
        // Takes the first cell of each row, so the surname must be the first column. No rows give
        // an empty string, which is what tests expect when nothing matches.
        std::string out;
        for (pugi::xml_node row : r.data().child("TABLE").children("tr"))
            out += std::string(out.empty() ? "" : ",") + row.child("td").child_value();
        return out;
    }

    // Ids of groups 1A and 2B, kept as text because they are only ever pasted into requests and
    // queries.
    std::string group_, other_;
    std::vector<std::string> pupils_; // Kowalski, Kowalczyk, Żakowski, Nowak
};

// Runs each set of condition rows against the same four pupils. The cases pin the matching rules:
// a star works only with "zgodne z" and its negation, case is folded for Polish letters too, and
// quotes or SQL in a value are plain characters that match nobody. Unknown fields, operators and
// joiners, incomplete or impossible days and a sixth row are refused.
TEST_F(DefinableReportTest, ConditionRowsSelectThePupils)
{
    // Days have rules of their own. An empty admission day is found by "=" with an empty value
    // (Nowak), yet is left out by "<" with a real day. A dictionary field is compared by its text,
    // so "kobieta" finds Nowak while her code 113 finds nobody.
    const struct
    {
        const char* what;
        // Example of precedence: now*, then "lub" kowalc*, then "i" a day after 01-01-2030. Read
        // as now* or (kowalc* and the day), it leaves Nowak; read from left to right it would
        // leave nobody, as no pupil was admitted that late.
        std::string rows;
        // An empty string differs from nullptr: the request is accepted and simply finds no pupil.
        const char* surnames; // nullptr: refused
    } cases[] = {
        {"no rows", "", "Kowalczyk,Kowalski,Nowak,Żakowski"},
        {"prefix", Row("NAZWISKO", "zgodne z", "kow*"), "Kowalczyk,Kowalski"},
        {"prefix of a Polish capital", Row("NAZWISKO", "zgodne z", "żak*"), "Żakowski"},
        {"equal, case folded", Row("NAZWISKO", "=", "żakowski"), "Żakowski"},
        {"star stays under =", Row("NAZWISKO", "=", "kow*"), ""},
        {"not like", Row("NAZWISKO", "niezgodne z", "kow*"), "Nowak,Żakowski"},
        {"empty value under =", Row("NAZWISKO", "=", ""), ""},
        {"a lone star is an empty text", Row("NAZWISKO", "zgodne z", "*"), ""},
        {"a lone star negated is any text", Row("NAZWISKO", "niezgodne z", "*"),
         "Kowalczyk,Kowalski,Nowak,Żakowski"},
        {"a quote is a character", Row("NAZWISKO", "zgodne z", "now'*"), ""},
        {"quote in a known field", Row("NAZWISKO", "=", "X' OR '1'='1"), ""},
        {"double quotes", Row("NAZWISKO", "=", "X&quot; OR 1=1 OR &quot;"), ""},
        {"CDATA end", Row("NAZWISKO", "=", "]]&gt;"), ""},
        {"day from", Row("DATA1", "&gt;=", "01-09-2021"), "Kowalczyk,Żakowski"},
        {"day before, empty days left out", Row("DATA1", "&lt;", "2021-09-01"), "Kowalski"},
        {"empty day", Row("DATA1", "=", ""), "Nowak"},
        {"empty day under >=", Row("DATA1", "&gt;=", ""), "Kowalczyk,Kowalski,Nowak,Żakowski"},
        {"empty day under <", Row("DATA1", "&lt;", ""), ""},
        {"incomplete day", Row("DATA1", "=", "01-09-20"), nullptr},
        {"invalid day", Row("DATA1", "=", "31-02-2021"), nullptr},
        {"day and time, no entry", Row("s.DATA_WPISU", "=", ""), "Kowalczyk,Kowalski,Nowak,Żakowski"},
        {"day and time", Row("s.DATA_WPISU", "&gt;=", "01-01-2020"), ""},
        {"or binds looser than and",
         Row("NAZWISKO", "zgodne z", "now*") + Row("NAZWISKO", "zgodne z", "kowalc*", "lub") +
             Row("DATA1", "&gt;", "01-01-2030"),
         "Nowak"},
        {"or", Row("NAZWISKO", "zgodne z", "now*") + Row("NAZWISKO", "zgodne z", "kowalc*", "lub"),
         "Kowalczyk,Nowak"},
        {"field of the group", Row("GRUPA_NAZWA", "=", "2b"), "Nowak,Żakowski"},
        {"dictionary field by its text", Row("PLEC", "=", "kobieta"), "Nowak"},
        {"dictionary field not by its code", Row("PLEC", "=", "113"), ""},
        {"unknown field", Row("HASLO", "=", "x"), nullptr},
        {"field as SQL", Row("NAZWISKO) OR (1", "=", "x"), nullptr},
        {"unknown operator", Row("NAZWISKO", "LIKE", "x"), nullptr},
        {"unknown joiner", Row("NAZWISKO", "=", "x") + Row("NAZWISKO", "=", "y", "OR 1=1 OR"), nullptr},
        {"six rows",
         Row("NAZWISKO", "=", "a") + Row("NAZWISKO", "=", "a") + Row("NAZWISKO", "=", "a") +
             Row("NAZWISKO", "=", "a") + Row("NAZWISKO", "=", "a") + Row("NAZWISKO", "=", "a"),
         nullptr},
    };
    for (const auto& c : cases)
    {
        // All cases share the same assertions, so a failure can be told apart only by this text.
        SCOPED_TRACE(c.what);
        Reply r = Report("<WARUNKI>" + c.rows + "</WARUNKI>");
        // A refused request has no rows to compare, so the loop goes on to the next case.
        if (!c.surnames)
        {
            EXPECT_FALSE(r.ok()) << r.raw;
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.raw;
        // The left side is a std::string, so the texts are compared and not the pointers.
        EXPECT_EQ(Surnames(r), c.surnames);
    }
}

// Rows by surname and name in the Polish order, texts alike but for case in
// byte order, the same full names by the pupil's id; one order on both back
// ends.
TEST_F(DefinableReportTest, RowsInThePolishOrderOfSurnameNameAndId)
{
    // Added out of order on purpose, so that the order of adding cannot pass for the sorted one.
    // Two entries are the same "Nowak", "Jan", which only the id can put in order.
    const std::pair<const char*, const char*> added[] = {
        {"Nowak", "Żaneta"},   {"NOWAK", "Jan"},      {"Nowak", "Zofia"},
        {"Nowak", "Łucja"},    {"nowak", "Jan"},      {"Nowak", "Lucyna"},
        {"Nowak", "Jan"},      {"Nowak", "Jan"},      {"Nowak-Jeziorańska", "Ewa"},
        {"Dąbrowski", "Adam"}, {"Dabrowski", "Adam"}, {"Dąbek", "Ola"},
    };
    // Each pupil's index in pupils_ is four more than the position in added: "Żaneta" at 0 becomes
    // 4 and "Ola" at 11 becomes 15.
    for (const auto& [surname, name] : added)
        AddPupil(surname, name, group_, "3", "1", "2020-09-01");
    // The pupils by the index of their adding (the fixture's four first).
    const auto line = [this](const char* surname, const char* name, std::size_t pupil)
    { return std::string(surname) + "|" + name + "|" + pupils_.at(pupil); };
    // Polish letters are letters of their own: Dabrowski stands before Dąbek, Lucyna before Łucja,
    // Zofia before Żaneta. The byte order of surnames that differ only in case is settled before
    // the name is looked at, so NOWAK comes first, then all of Nowak, and "nowak Jan" only after
    // "Nowak Żaneta". The longer Nowak-Jeziorańska follows them all.
    const std::vector<std::string> expected = {
        line("Dabrowski", "Adam", 14),
        line("Dąbek", "Ola", 15),
        line("Dąbrowski", "Adam", 13),
        line("Kowalczyk", "Anna", 1),
        line("Kowalski", "Jan", 0),
        line("NOWAK", "Jan", 5),
        line("Nowak", "Jan", 10),
        line("Nowak", "Jan", 11),
        line("Nowak", "Lucyna", 9),
        line("Nowak", "Łucja", 7),
        line("Nowak", "O'Brien \"X\"", 3),
        line("Nowak", "Zofia", 6),
        line("Nowak", "Żaneta", 4),
        line("nowak", "Jan", 8),
        line("Nowak-Jeziorańska", "Ewa", 12),
        line("Żakowski", "Piotr", 2),
    };
    // The id column is needed to tell the two rows of Nowak Jan apart; without it their order
    // could not be checked.
    Reply r = Report("", "<OSOBA NAZWISKO=\"1\" IMIE=\"1\"/><KLIENT ID_KLIENT=\"1\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Lines(r), expected);
    // A condition's rows keep the order.
    Reply named = Report("<WARUNKI>" + Row("NAZWISKO", "zgodne z", "now*") + "</WARUNKI>",
                         "<OSOBA NAZWISKO=\"1\" IMIE=\"1\"/><KLIENT ID_KLIENT=\"1\"/>");
    ASSERT_TRUE(named.ok()) << named.raw;
    // The condition now* drops the five rows before NOWAK and the final Żakowski, leaving ten of
    // the sixteen.
    EXPECT_EQ(Lines(named), std::vector<std::string>(expected.begin() + 5, expected.end() - 1));
}

// Conditions may come only as rows of field, operator and value. An element that carries condition
// text is refused whatever it holds, even when its text is empty.
TEST_F(DefinableReportTest, ConditionTextOfTheClientIsRefused)
{
    for (const std::string& filter :
         {std::string("<WARUNEK_SQL WARTOSC=\"(UPPER(NAZWISKO) LIKE &quot;KOW%&quot;)\"/>"),
          std::string("<WARUNEK_SQL WARTOSC=\"\"/>"), std::string("<WARUNEK WARTOSC=\"1=1\"/>")})
    {
        Reply r = Report(filter);
        EXPECT_FALSE(r.ok()) << filter;
        // The reply is searched as raw text, so a refusal that still carried a pupil's row would
        // fail here.
        EXPECT_EQ(r.raw.find("Kowalski"), std::string::npos);
    }
}

// Checks the parts of the filter one at a time, then how columns are chosen, named and filled, and
// last the column requests that are refused.
TEST_F(DefinableReportTest, FilterAndColumns)
{
    // Kinds, statuses and the group with its subgroups.
    Reply kinds = Report("<TYPY><TYP WARTOSC=\"6\"/></TYPY>");
    ASSERT_TRUE(kinds.ok()) << kinds.raw;
    EXPECT_EQ(Surnames(kinds), "Kowalczyk");
    // Żakowski has status 4 and drops out; the other three have status 1.
    Reply active = Report("<STATUSY><STATUS WARTOSC=\"1\"/></STATUSY>");
    EXPECT_EQ(Surnames(active), "Kowalczyk,Kowalski,Nowak");
    // Empty TYPY and STATUSY elements do not narrow the report: Żakowski stays although his status
    // is 4.
    Reply group = Report("<GRUPA WARTOSC=\"" + other_ + "\"/><TYPY></TYPY><STATUSY></STATUSY>");
    EXPECT_EQ(Surnames(group), "Nowak,Żakowski");
    // No pupil is in group 1 itself. All four are found through its subgroups.
    Reply school = Report("<GRUPA WARTOSC=\"1\"/>");
    EXPECT_EQ(Surnames(school), "Kowalczyk,Kowalski,Nowak,Żakowski");
    EXPECT_FALSE(Report("<TYPY><TYP WARTOSC=\"16\"/></TYPY>").ok()) << "a kind the report does not cover";

    // Columns in the order of the elements, named by their captions, days
    // in the operator's format.
    Reply columns =
        Report("<GRUPA WARTOSC=\"" + group_ + "\"/>",
               "<OSOBA  NAZWISKO=\"1\" IMIE=\"1\" /><KLIENT  DATA1=\"1\" STATUS=\"1\" TYP=\"1\" />"
               "<GRUPA  SCIEZKA=\"1\" GRUPA_NAZWA=\"0\" />");
    ASSERT_TRUE(columns.ok()) << columns.raw;
    std::vector<std::string> captions;
    for (pugi::xml_node td : columns.data().child("DESC").children("td"))
        captions.push_back(td.child_value());
    // Six captions for seven attributes: GRUPA_NAZWA is sent as 0 and so makes no column.
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Nazwisko", "Imię", "Data przyjęcia", "Status", "Typ", "Ścieżka"}));
    // Rows are sorted by surname, so the first row of group 1A is Kowalczyk's.
    pugi::xml_node first = columns.data().child("TABLE").child("tr");
    std::vector<std::string> cells;
    for (pugi::xml_node td : first.children("td"))
        cells.push_back(td.child_value());
    // Must stop the test on failure, since the cells are read by index below.
    ASSERT_EQ(cells.size(), 6u) << columns.raw;
    EXPECT_EQ(cells[0], "Kowalczyk");
    EXPECT_EQ(cells[2], "01-09-2021");
    EXPECT_EQ(cells[3], "Aktywny");
    // Only the group's name is looked for, so the test does not depend on how the rest of the path
    // is written.
    EXPECT_NE(cells[5].find("1A"), std::string::npos) << cells[5];

    // Dictionary codes by their entries' texts, the same code twice alike; a
    // code of no entry (0) empty.
    AddPupil("Nowakowska", "Ewa", other_, "3", "1", "", "PLEC=\"113\" ");
    Reply dictionary = Report("<GRUPA WARTOSC=\"" + other_ + "\"/>",
                              "<OSOBA NAZWISKO=\"1\" PLEC=\"1\" WOJ_URODZENIA=\"1\"/>");
    ASSERT_TRUE(dictionary.ok()) << dictionary.raw;
    // The expected text is read from the dictionary itself, so the test does not depend on its
    // wording.
    const std::string woman = Scalar("SELECT WARTOSC_TEKST FROM PARAMETR WHERE ID_PARAMETR = 113");
    // With an empty text the expected row would be "Nowak||", which a report that never looked the
    // code up would give as well.
    ASSERT_FALSE(woman.empty());
    // Nowak and Nowakowska share code 113 and must show the same text. Żakowski was added with no
    // PLEC, and no pupil has a WOJ_URODZENIA, so those cells are empty.
    EXPECT_EQ(Lines(dictionary),
              (std::vector<std::string>{"Nowak|" + woman + "|", "Nowakowska|" + woman + "|", "Żakowski||"}));

    // Unknown columns, values other than 0 and 1, and no column at all.
    EXPECT_FALSE(Report("", "<OSOBA HASLO=\"1\"/>").ok());
    // A column is known only within its own element: NAZWISKO belongs to OSOBA and is refused
    // under KLIENT.
    EXPECT_FALSE(Report("", "<KLIENT NAZWISKO=\"1\"/>").ok());
    EXPECT_FALSE(Report("", "<OSOBA NAZWISKO=\"2\"/>").ok());
    EXPECT_FALSE(Report("", "<OSOBA NAZWISKO=\"0\"/>").ok());
}

// The group's teaching plan and register number, the money figures, the
// latest survey and the practical-training items, each made as its window
// saves it.
TEST_F(DefinableReportTest, GroupMoneyMarketingAndTrainingColumns)
{
    const std::string kowalski = pupils_[0];
    Reply plan =
        Send("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_NOWA TYP=\"4\" OPIS=\"Plan technikum\"/>"
             "</PRZEDM_LISTA>");
    ASSERT_TRUE(plan.ok()) << plan.raw;
    // The highest id is taken as the plan just saved, so nothing else may add a plan between the
    // two steps.
    const std::string planId = Scalar("SELECT max(ID_PRZEDM_LISTA) FROM PRZEDM_LISTA");
    // Attaches the plan to group 1A through PARINT2. The group's current ZMIANA_NR is read just
    // before and sent along with the edit.
    Reply planned =
        Send("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"" + group_ + "\" PARINT2=\"" + planId +
             "\" ZMIANA_NR=\"" + Scalar("SELECT ZMIANA_NR FROM KATEGORIA WHERE ID_KATEGORIA = " + group_) +
             "\"></GRUPA>");
    ASSERT_TRUE(planned.ok()) << planned.raw;
    Reply sub =
        Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + group_ + "\" NAZWA=\"1A-a\" PRZESTRZEN=\"GRUPA\"/>");
    ASSERT_TRUE(sub.ok()) << sub.raw;
    // This pupil belongs to the subgroup only and is in no register, which makes the third row of
    // the reports below.
    AddPupil("Podgrupowy", "Adam", std::to_string(sub.id()), "3", "1", "2020-09-01");
    // The register lists Kowalczyk first and Kowalski second, the reverse of the order they were
    // added in, so the numbers must come from POZYCJA.
    Reply book =
        Send("<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_OKRES=\"102025\" ID_KATEGORIA=\"" + group_ +
             "\" TYP=\"1\" STATUS=\"1\" OPIS=\"Dziennik 1A\" DATA=\"\"/><KLIENT ID_KLIENT=\"" + pupils_[1] +
             "\" POZYCJA=\"1\" STATUS=\"1\" NAZWISKO=\"\" IMIE=\"\"/><KLIENT ID_KLIENT=\"" + kowalski +
             "\" POZYCJA=\"2\" STATUS=\"1\" NAZWISKO=\"\" IMIE=\"\"/></KL_LISTA>");
    ASSERT_TRUE(book.ok()) << book.raw;
    Reply groupColumns =
        Report("<GRUPA WARTOSC=\"" + group_ + "\"/>",
               "<OSOBA  NAZWISKO=\"1\" /><GRUPA  PLAN_NAUCZANIA=\"1\" NUMER_W_DZIENNIKU=\"1\" />");
    ASSERT_TRUE(groupColumns.ok()) << groupColumns.raw;
    // Podgrupowy shows the plan set on the parent group 1A, but no register number.
    EXPECT_EQ(Lines(groupColumns),
              (std::vector<std::string>{"Kowalczyk|Plan technikum|1", "Kowalski|Plan technikum|2",
                                        "Podgrupowy|Plan technikum|"}));

    // A schedule of three instalments, one not yet due; paid in cash and by
    // transfer.
    Reply schedule = Send("<TRANSAKCJA TYP=\"TERMINARZ_WPLAT\"><KLIENT_DODAJ_RACHUNEK ID_KLIENT=\"" +
                          kowalski + "\"/><STAN_NOWY KONTO=\"200\" UWAGA=\"" +
                          Scalar("SELECT WARTOSC_TEKST FROM PARAMETR WHERE NAZWA = 'Rok_szkolny'") +
                          "\"/><OPERACJA DATA=\"01-09-2020\" OPIS=\"Terminarz\"/>"
                          "<TERMINARZ_NOWY TYP=\"1\" DATA=\"01-10-2020\" KWOTA=\"33,33\"/>"
                          "<TERMINARZ_NOWY TYP=\"1\" DATA=\"01-11-2020\" KWOTA=\"33,33\"/>"
                          "<TERMINARZ_NOWY TYP=\"1\" DATA=\"01-12-2999\" KWOTA=\"33,33\"/></TRANSAKCJA>");
    ASSERT_TRUE(schedule.ok()) << schedule.raw;
    // Both payments have to name the account that the schedule opened.
    const std::string state = schedule.field("ID_STAN");
    // RODZAJ 3 is the cash payment and 2 the transfer. They differ in amount, so the sums in their
    // two columns cannot be mixed up unnoticed.
    for (const auto& [kind, amount, day] :
         {std::tuple{"3", "40,00", "02-10-2020"}, {"2", "10,00", "05-11-2020"}})
    {
        Reply paid = Send("<TRANSAKCJA TYP=\"STUDENT_WPLATA\"><KLIENT ID_KLIENT=\"" + kowalski +
                          "\"/><STAN ID_STAN=\"" + state + "\"/><WPLATA RODZAJ=\"" + kind + "\" KWOTA=\"" +
                          amount + "\" DATA=\"" + day + "\" OPIS=\"Czesne\" INFO1=\"\" /></TRANSAKCJA>");
        ASSERT_TRUE(paid.ok()) << paid.raw;
    }
    const std::string money =
        "<OSOBA  NAZWISKO=\"1\" /><FINANSOWE  SALDO=\"1\" OBROTY_WN=\"1\" OBROTY_MA=\"1\" "
        "ZALEGLOSC=\"1\" DATA_ZALEGL=\"1\" NADPLATA=\"1\" SUMA_TERMINARZA=\"1\" "
        "SUMA_WPLAT=\"1\" SUMA_PRZELEWOW=\"1\" SUMA_PRZENIES_ZALEGL=\"0\" "
        "SUMA_WPIS_ZALEGL=\"0\" SUMA_UMORZ_ZALEGL=\"0\" />";
    Reply today = Report("<GRUPA WARTOSC=\"" + group_ + "\"/>", money);
    ASSERT_TRUE(today.ok()) << today.raw;
    // Kowalczyk, Kowalski and Podgrupowy; the rows are read by index below.
    ASSERT_EQ(Lines(today).size(), 3u) << today.raw;
    EXPECT_EQ(Captions(today)[1], "Saldo bieżące");
    // Two instalments are due: 2 x 33.33 = 66.66. Paid are 40.00 + 10.00 = 50.00, so the balance
    // is -16.66 and the arrears 16.66. The first 33.33 is covered in full and 16.67 is left for
    // the second, hence the arrears date 01-11-2020. The schedule's sum also counts the instalment
    // of 2999: 99.99.
    EXPECT_EQ(Lines(today)[1], "Kowalski|-16.66|66.66|50.00|16.66|01-11-2020|0.00|99.99|40.00|10.00");
    // A pupil with no account still gets a row, with zeros for the amounts and an empty arrears
    // date.
    EXPECT_EQ(Lines(today)[0], "Kowalczyk|0.00|0.00|0.00|0.00||0.00|0.00|0.00|0.00") << "no account";

    // The survey of the pupil, stored by this operator today.
    Reply type = Send("<PARAMETR_NOWY GRUPA=\"FORMA_R_TYP\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"Skąd wiesz\" "
                      "OPIS=\"Skąd?\" OPCJE=\"0\"/>");
    ASSERT_TRUE(type.ok()) << type.raw;
    // Read before the loop, because every answer points to its type through WARTOSC_INT.
    const std::string typeId = Scalar("SELECT max(ID_PARAMETR) FROM PARAMETR WHERE GRUPA = 'FORMA_R_TYP'");
    std::string members;
    for (const char* text : {"Radio", "Plakat"})
    {
        Reply item =
            Send(std::string("<PARAMETR_NOWY GRUPA=\"FORMA_REKLAM\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"") +
                 text + "\" WARTOSC_INT=\"" + typeId + "\" OPCJE=\"0\"/>");
        ASSERT_TRUE(item.ok()) << item.raw;
        // Collects the answers in the order of their making, which is also the order the report
        // lists them in: "Radio, Plakat".
        members += "<PARAMETR ID=\"" +
                   Scalar("SELECT max(ID_PARAMETR) FROM PARAMETR WHERE GRUPA = 'FORMA_REKLAM'") + "\"/>";
    }
    Reply survey =
        Send("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_NOWA TYP=\"4\" OPIS=\"\" ID_KLIENT=\"" +
             kowalski + "\"/>" + members + "</PARAM_LISTA>");
    ASSERT_TRUE(survey.ok()) << survey.raw;
    Reply marketing =
        Report("<GRUPA WARTOSC=\"" + group_ + "\"/>",
               "<OSOBA  NAZWISKO=\"1\" /><MARKETINGOWE  ZRODLO=\"1\" DATA_WPISU=\"0\" WPISAL=\"1\" "
               "LISTA_ODPOWIEDZI=\"1\" LISTA_TYPOW=\"1\" />");
    ASSERT_TRUE(marketing.ok()) << marketing.raw;
    const std::string operatorName = Scalar("SELECT USER_NAME FROM OPERATOR WHERE ID_OPERATOR = 1");
    const std::vector<std::string> surveyed = Lines(marketing);
    ASSERT_EQ(surveyed.size(), 3u) << marketing.raw;
    // No survey gives four empty cells after the surname, and the pupil still stays in the report.
    EXPECT_EQ(surveyed[0], "Kowalczyk||||");
    // A search backwards from position 0 can only match at the very start, so this tests the
    // prefix.
    EXPECT_EQ(surveyed[1].rfind("Kowalski|ankieta|", 0), 0u) << surveyed[1];
    EXPECT_NE(surveyed[1].find("|Radio, Plakat|Skąd wiesz"), std::string::npos) << surveyed[1];
    // The other cells of this row are known to hold text, so two separators side by side would
    // mean an empty cell for the operator.
    EXPECT_EQ(surveyed[1].find("||"), std::string::npos) << "the operator named: " << surveyed[1];

    // Practical training: one row an item, in the pupil's order.
    Reply employer =
        Send("<TRANSAKCJA TYP=\"FIRMA\"><FIRMA_NOWA SKROT=\"Auto\" NAZWA1=\"Auto sp. z o.o.\" NAZWA2=\"\" "
             "NAZWA3=\"\" A_KOD=\"00-950\" A_MIEJSCOWOSC=\"Radom\" A_ULICA=\"Polna 1\" TYP=\"2\" "
             "BEZ_KONTROLI_ADRESU=\"1\"/><KLIENT_NOWY PARINT1=\"1\" PODTYP=\"1\" /></TRANSAKCJA>");
    ASSERT_TRUE(employer.ok()) << employer.raw;
    // The two items differ in type, days and mark. The mark 101 must come out as "NK", while 5
    // stays "5".
    for (const char* item : {"TYP=\"1\" DATA_OD=\"01-09-2025\" DATA_DO=\"30-09-2025\" OCENA=\"5\"",
                             "TYP=\"3\" DATA_OD=\"01-02-2026\" DATA_DO=\"28-02-2026\" OCENA=\"101\""})
    {
        // Both items name the same ID_OKRES, so the February one is also shown under "2025/2026
        // semestr jesienny": the period column follows this id and not the days.
        Reply saved =
            Send(std::string("<PRAKTYKA TYP_AKCJI=\"ZAPIS\"><PRAKTYKA_NOWA ") + item +
                 " ID_OKRES=\"102025\" LICZBA_GODZIN=\"40\" SEMESTR=\"3\" ARKUSZ_POZYCJA=\"0\" ID_UCZEN=\"" +
                 kowalski + "\" ID_PRACODAWCA=\"" + std::to_string(employer.id()) + "\" /></PRAKTYKA>");
        ASSERT_TRUE(saved.ok()) << saved.raw;
    }
    Reply training =
        Report("<GRUPA WARTOSC=\"" + group_ + "\"/>",
               "<OSOBA  NAZWISKO=\"1\" /><PRAKTYKI  TYP=\"1\" DATA_OD=\"1\" DATA_DO=\"0\" OPIS=\"1\" "
               "LICZBA_GODZIN=\"1\" OCENA=\"1\" OKRES=\"1\" SEMESTR=\"1\" NAZWA=\"1\" "
               "P_MIEJSCOWOSC=\"1\" P_KOD=\"0\" P_ULICA=\"1\" ARKUSZ_WYDRUKOWANA=\"1\" "
               "ARKUSZ_DATA_WYDRUKU=\"0\" />");
    ASSERT_TRUE(training.ok()) << training.raw;
    // Kowalski has a row for each item and repeats his surname; pupils with no item keep one row
    // with eleven empty cells. The description is put together from type, days, hours and
    // employer. The last cell of Kowalski's rows, ARKUSZ_WYDRUKOWANA, is empty.
    EXPECT_EQ(Lines(training), (std::vector<std::string>{
                                   "Kowalczyk|||||||||||",
                                   "Kowalski|Praktyka zawodowa|01-09-2025|Praktyka zawodowa 01-09-2025 - "
                                   "30-09-2025, 40 godz., Auto sp. "
                                   "z o.o.|40|5|2025/2026 semestr jesienny|3|Auto sp. z o.o.|Radom|Polna 1|",
                                   "Kowalski|Staż uczniowski|01-02-2026|Staż uczniowski 01-02-2026 - "
                                   "28-02-2026, 40 godz., Auto sp. z "
                                   "o.o.|40|NK|2025/2026 semestr jesienny|3|Auto sp. z o.o.|Radom|Polna 1|",
                                   "Podgrupowy|||||||||||"}));
}

// Under rights control the marketing, money and practical-training columns
// each need a right beside the report's: 1421, a right that reads
// settlement accounts (1038 "Przegląd" here), one that reads practical
// training (1516 here).
TEST_F(DefinableReportTest, MarketingMoneyAndTrainingColumnsNeedTheirRights)
{
    // Saves a rights profile, finds its id by its description and adds an operator who uses it.
    // The description is "P" and the operator's name, so each name may be used only once.
    auto operatorWith = [this](const std::string& name, const std::vector<int>& rights)
    {
        std::string held;
        for (int right : rights)
            held += "<PRAWO ID=\"" + std::to_string(right) + "\" WARTOSC=\"513\"/>";
        Reply r = Send("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA TYP=\"2\" OPIS=\"P" + name +
                       "\" POZIOM_ADM=\"0\"/>" + held + "</PRAWA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        AddOperator(name, "haslo", 0,
                    "PROFIL_PRAW=\"" +
                        Scalar("SELECT max(ID_PRAWA) FROM PRAWA WHERE OPIS = 'P" + name + "'") + "\"");
    };
    // All four hold 1217, the report's own right, and three of them one right more. A refusal
    // below can therefore come only from the page's columns.
    operatorWith("raport", {1217});
    operatorWith("marketing", {1217, 1421});
    operatorWith("finanse", {1217, 1038});
    operatorWith("praktyki", {1217, 1516});
    // Rights control is switched on after the profiles and operators have been saved.
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
            .ok());
    // Each page is paired with the one operator who may read it. FINANSOWE appears twice, so that
    // the right is shown to guard more than the balance column.
    const struct
    {
        const char* page;
        const char* holder;
    } pages[] = {
        {"<MARKETINGOWE ZRODLO=\"1\"/>", "marketing"},
        {"<FINANSOWE SALDO=\"1\"/>", "finanse"},
        {"<FINANSOWE OBROTY_MA=\"1\"/>", "finanse"},
        {"<PRAKTYKI TYP=\"1\"/>", "praktyki"},
    };
    for (const auto& p : pages)
    {
        SCOPED_TRACE(p.page);
        // The surname alone needs no further right, so the outcome depends on the added page.
        const std::string columns = std::string("<OSOBA NAZWISKO=\"1\"/>") + p.page;
        // The holders of the other pages are tried too: a right to one page must not open another.
        for (const char* op : {"raport", "marketing", "finanse", "praktyki"})
        {
            // Logging in changes the operator for the report that follows.
            ASSERT_TRUE(LogIn(op, "haslo").ok());
            Reply r = Report("", columns);
            // One side is made a std::string so that the texts are compared rather than two
            // pointers.
            if (std::string(op) == p.holder)
                EXPECT_TRUE(r.ok()) << op << ": " << r.raw;
            else
                EXPECT_EQ(r.desc(), "Brak uprawnień do wykonania tej operacji") << op;
        }
    }
    // A page sent with no column ticked asks for no right.
    ASSERT_TRUE(LogIn("raport", "haslo").ok());
    // The operator here holds only the report's right, and all three guarded pages are present
    // with their columns at 0.
    EXPECT_TRUE(Report("", "<OSOBA NAZWISKO=\"1\"/><MARKETINGOWE ZRODLO=\"0\"/><FINANSOWE SALDO=\"0\"/>"
                           "<PRAKTYKI TYP=\"0\"/>")
                    .ok());
}

// The report as it stood at the end of the date of currency: learners
// admitted later left out, the group and status of that day, the person's
// data then, the money counted by then.
TEST_F(DefinableReportTest, DateOfCurrencyGivesTheDataOfThatDay)
{
    const std::string kowalski = pupils_[0];
    Reply schedule = Send("<TRANSAKCJA TYP=\"TERMINARZ_WPLAT\"><KLIENT_DODAJ_RACHUNEK ID_KLIENT=\"" +
                          kowalski + "\"/><STAN_NOWY KONTO=\"200\" UWAGA=\"" +
                          Scalar("SELECT WARTOSC_TEKST FROM PARAMETR WHERE NAZWA = 'Rok_szkolny'") +
                          "\"/><OPERACJA DATA=\"01-09-2020\" OPIS=\"Terminarz\"/>"
                          "<TERMINARZ_NOWY TYP=\"1\" DATA=\"01-10-2020\" KWOTA=\"33,33\"/>"
                          "<TERMINARZ_NOWY TYP=\"1\" DATA=\"01-11-2020\" KWOTA=\"33,33\"/></TRANSAKCJA>");
    ASSERT_TRUE(schedule.ok()) << schedule.raw;
    // Both payments are of kind 3 here, so both count in SUMA_WPLAT.
    for (const auto& [amount, day] : {std::pair{"40,00", "02-10-2020"}, {"10,00", "05-11-2020"}})
    {
        Reply paid =
            Send("<TRANSAKCJA TYP=\"STUDENT_WPLATA\"><KLIENT ID_KLIENT=\"" + kowalski +
                 "\"/><STAN ID_STAN=\"" + schedule.field("ID_STAN") + "\"/><WPLATA RODZAJ=\"3\" KWOTA=\"" +
                 amount + "\" DATA=\"" + day + "\" OPIS=\"Czesne\" INFO1=\"\" /></TRANSAKCJA>");
        ASSERT_TRUE(paid.ok()) << paid.raw;
    }
    // Kowalski changed his name in 2021 (a dated change of his data) and
    // finished school in 2022.
    const std::string person = Scalar("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = " + kowalski);
    // The name belongs to the person, so this edit goes by ID_OSOBA and not by the pupil's id.
    // TYP_EDYCJI carries the day from which the change holds.
    Reply renamed =
        Send("<TRANSAKCJA TYP=\"UCZEN\"><TYP_EDYCJI WARTOSC=\"2\" DATA=\"01-07-2021\"/><OSOBA_EDYTUJ "
             "ID_OSOBA=\"" +
             person + "\" NAZWISKO=\"Kowalski-Nowy\" IMIE=\"Jan\" ZMIANA_NR=\"" +
             Scalar("SELECT ZMIANA_NR FROM OSOBA WHERE ID_OSOBA = " + person) + "\"/></TRANSAKCJA>");
    ASSERT_TRUE(renamed.ok()) << renamed.raw;
    // The new status takes effect on DATA2, 30-06-2022; reports of earlier days must still say
    // "Aktywny".
    Reply finished = Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"" + kowalski +
                          "\" STATUS=\"7\" DATA2=\"30-06-2022\" STAT_OPIS=\"0\"/>");
    ASSERT_TRUE(finished.ok()) << finished.raw;
    // The stored person already bears the new name, so the old one in the autumn report can come
    // only from the history.
    ASSERT_EQ(Scalar("SELECT NAZWISKO FROM OSOBA WHERE ID_OSOBA = " + person), "Kowalski-Nowy");

    const std::string columns =
        "<OSOBA  NAZWISKO=\"1\" /><KLIENT  STATUS=\"1\" /><GRUPA  GRUPA_NAZWA=\"1\" />"
        "<FINANSOWE  SALDO=\"1\" OBROTY_WN=\"1\" OBROTY_MA=\"1\" ZALEGLOSC=\"1\" "
        "NADPLATA=\"1\" SUMA_WPLAT=\"1\" />";
    // The same request as Report sends, with DATA_AKT added. The day may be written day first or
    // year first, as both forms are used below.
    auto asOf = [&](const std::string& day, const std::string& filter = "")
    {
        return Send("<RAPORT TYP=\"DEFINIOWANY\" FORMAT=\"XMLSTR\" DATA_AKT=\"" + day + "\">" + columns +
                    "<FILTR>" + filter + "</FILTR></RAPORT>");
    };
    Reply autumn = asOf("15-10-2020");
    ASSERT_TRUE(autumn.ok()) << autumn.raw;
    // On 15-10-2020 one instalment of 33.33 is due and 40.00 has been paid, so the balance is
    // 6.67, while NADPLATA stays 0.00. Only Kowalski was admitted by then; Nowak, who has no
    // admission day, is left out too.
    EXPECT_EQ(Lines(autumn),
              (std::vector<std::string>{"Kowalski|Aktywny|1A|6.67|33.33|40.00|0.00|0.00|40.00"}));
    Reply now = Report("", columns);
    ASSERT_TRUE(now.ok()) << now.raw;
    ASSERT_EQ(Lines(now).size(), 4u) << now.raw;
    // Without a date the row shows today's name and status. Both instalments and both payments
    // count: 50.00 - 66.66 = -16.66. Kowalczyk comes first, so this row has index 1.
    EXPECT_EQ(Lines(now)[1], "Kowalski-Nowy|Absolwent|1A|-16.66|66.66|50.00|16.66|0.00|50.00");
    // Before Kowalczyk's admission, after the change of name, before the end.
    EXPECT_EQ(Lines(asOf("2021-08-01")),
              (std::vector<std::string>{"Kowalski-Nowy|Aktywny|1A|-16.66|66.66|50.00|16.66|0.00|50.00"}));

    // A group and a status filter read the day's group and status.
    EXPECT_EQ(Surnames(asOf("15-10-2020", "<GRUPA WARTOSC=\"" + other_ + "\"/>")), "");
    // Kowalski's status is 7 by now, so a filter reading the current status would not find him.
    EXPECT_EQ(Surnames(asOf("15-10-2020", "<STATUSY><STATUS WARTOSC=\"1\"/></STATUSY>")), "Kowalski");

    // An impossible month, an incomplete day and a word are refused rather than read as no date,
    // which would quietly give today's data.
    for (const char* bad : {"2020-13-01", "01-09", "wczoraj"})
        EXPECT_FALSE(asOf(bad).ok()) << bad;
}

} // namespace
} // namespace szk::engine::test
