// The definable report: columns by their flags, named by captions; the
// filter's group, kinds and statuses; condition rows turned into SQL by the
// engine with their values bound, Polish letters folded on both back ends;
// a condition text of the client refused.
#include "HandlerFixture.h"

#include <vector>

namespace szk::engine::test
{
namespace
{

class DefinableReportTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        Reply g = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\"/>");
        ASSERT_TRUE(g.ok()) << g.raw;
        group_ = std::to_string(g.id());
        Reply h = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"2B\" PRZESTRZEN=\"GRUPA\"/>");
        ASSERT_TRUE(h.ok()) << h.raw;
        other_ = std::to_string(h.id());
        AddPupil("Kowalski", "Jan", group_, "3", "1", "2020-09-01");
        AddPupil("Kowalczyk", "Anna", group_, "6", "1", "01-09-2021");
        AddPupil("Żakowski", "Piotr", other_, "3", "4", "15-02-2022");
        AddPupil("Nowak", "O'Brien \"X\"", other_, "3", "1", "");
    }

    void AddPupil(const std::string& surname, const std::string& name, const std::string& group,
                  const std::string& kind, const std::string& status, const std::string& admitted)
    {
        std::string escapedName;
        for (char c : name)
            escapedName += c == '"' ? std::string("&quot;") : std::string(1, c);
        Reply r =
            Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname + "\" IMIE=\"" + escapedName +
                 "\"/><KLIENT_NOWY ID_KATEGORIA=\"" + group + "\" TYP=\"" + kind +
                 "\" ID_DANE=\"0\" STATUS=\"" + status + "\" DATA1=\"" + admitted + "\"/></TRANSAKCJA>");
        ASSERT_TRUE(r.ok()) << r.raw;
    }

    // The report of surnames with the filter's inner elements.
    Reply Report(const std::string& filter, const std::string& columns = "<OSOBA NAZWISKO=\"1\" IMIE=\"0\"/>")
    {
        return Send("<RAPORT TYP=\"DEFINIOWANY\" FORMAT=\"XMLSTR\" >" + columns + "<FILTR>" + filter +
                    "</FILTR></RAPORT>");
    }

    static std::string Row(const std::string& field, const std::string& op, const std::string& value,
                           const std::string& joiner = "i")
    {
        return "<WIERSZ POLE=\"" + field + "\" OPERATOR=\"" + op + "\" WARTOSC=\"" + value + "\" LACZNIK=\"" +
               joiner + "\"/>";
    }

    // The surnames of the answer's rows, in order.
    static std::string Surnames(const Reply& r)
    {
        std::string out;
        for (pugi::xml_node row : r.data().child("TABLE").children("tr"))
            out += std::string(out.empty() ? "" : ",") + row.child("td").child_value();
        return out;
    }

    std::string group_, other_;
};

TEST_F(DefinableReportTest, ConditionRowsSelectThePupils)
{
    const struct
    {
        const char* what;
        std::string rows;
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
        SCOPED_TRACE(c.what);
        Reply r = Report("<WARUNKI>" + c.rows + "</WARUNKI>");
        if (!c.surnames)
        {
            EXPECT_FALSE(r.ok()) << r.raw;
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(Surnames(r), c.surnames);
    }
}

TEST_F(DefinableReportTest, ConditionTextOfTheClientIsRefused)
{
    for (const std::string& filter :
         {std::string("<WARUNEK_SQL WARTOSC=\"(UPPER(NAZWISKO) LIKE &quot;KOW%&quot;)\"/>"),
          std::string("<WARUNEK_SQL WARTOSC=\"\"/>"), std::string("<WARUNEK WARTOSC=\"1=1\"/>")})
    {
        Reply r = Report(filter);
        EXPECT_FALSE(r.ok()) << filter;
        EXPECT_EQ(r.raw.find("Kowalski"), std::string::npos);
    }
}

TEST_F(DefinableReportTest, FilterAndColumns)
{
    // Kinds, statuses and the group with its subgroups.
    Reply kinds = Report("<TYPY><TYP WARTOSC=\"6\"/></TYPY>");
    ASSERT_TRUE(kinds.ok()) << kinds.raw;
    EXPECT_EQ(Surnames(kinds), "Kowalczyk");
    Reply active = Report("<STATUSY><STATUS WARTOSC=\"1\"/></STATUSY>");
    EXPECT_EQ(Surnames(active), "Kowalczyk,Kowalski,Nowak");
    Reply group = Report("<GRUPA WARTOSC=\"" + other_ + "\"/><TYPY></TYPY><STATUSY></STATUSY>");
    EXPECT_EQ(Surnames(group), "Nowak,Żakowski");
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
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Nazwisko", "Imię", "Data przyjęcia", "Status", "Typ", "Ścieżka"}));
    pugi::xml_node first = columns.data().child("TABLE").child("tr");
    std::vector<std::string> cells;
    for (pugi::xml_node td : first.children("td"))
        cells.push_back(td.child_value());
    ASSERT_EQ(cells.size(), 6u) << columns.raw;
    EXPECT_EQ(cells[0], "Kowalczyk");
    EXPECT_EQ(cells[2], "01-09-2021");
    EXPECT_EQ(cells[3], "Aktywny");
    EXPECT_NE(cells[5].find("1A"), std::string::npos) << cells[5];

    // Unknown columns, values other than 0 and 1, and no column at all.
    EXPECT_FALSE(Report("", "<OSOBA HASLO=\"1\"/>").ok());
    EXPECT_FALSE(Report("", "<KLIENT NAZWISKO=\"1\"/>").ok());
    EXPECT_FALSE(Report("", "<OSOBA NAZWISKO=\"2\"/>").ok());
    EXPECT_FALSE(Report("", "<OSOBA NAZWISKO=\"0\"/>").ok());
}

} // namespace
} // namespace szk::engine::test
