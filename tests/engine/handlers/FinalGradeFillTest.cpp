// Final grades and data filled from earlier grade lists: the latest active
// list of the source row type in or before the period wins, periods in time
// order (autumn 2025 comes after spring 2024/2025 whatever the codes), only
// the sent parts are answered, and the analysis page names the source.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Stores grade lists through the engine's own commands, then asks for a fill and reads the reply
// by column. SetUp makes the group, two subjects and two pupils whose ids the other helpers write
// into their texts. SaveList stores one list, Fill only builds a request that the test still has
// to send, and Grades flattens a reply into short strings to compare.
class FinalGradeFillTest : public HandlerFixture
{
protected:
    long long maths = 0, physics = 0, group = 0;
    std::string p1, p2;

    void SetUp() override
    {
        HandlerFixture::SetUp();
        maths = AddSubject("Matematyka");
        physics = AddSubject("Fizyka");
        Reply g = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"3C\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
        ASSERT_TRUE(g.ok()) << g.raw;
        // The group id has to be known before the pupils are made, because Pupil writes it as
        // their ID_KATEGORIA.
        group = g.id();
        p1 = Pupil("Kowal");
        p2 = Pupil("Nowak");
    }

    std::string Pupil(const std::string& surname)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                       "\" IMIE=\"Jan\"/><KLIENT_NOWY ID_KATEGORIA=\"" + std::to_string(group) +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        // A function that returns a value cannot use ASSERT, so a refused save is recorded here
        // and "0" handed back. The test runs on with that id.
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? std::to_string(r.id()) : "0";
    }

    // The texts name the pupils 501 and 502: the fixture's own ids go in their place.
    std::string Ids(std::string text) const
    {
        // The quotes belong to the pattern, so 501 inside a longer number stays as it is. Each
        // search resumes behind the inserted id, which keeps the loop from matching its own
        // replacement. Other numbers, such as the 503 used below, pass through unchanged.
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"\"501\"", "\"" + p1 + "\""},
                                       {"\"502\"", "\"" + p2 + "\""}})
            for (std::size_t at = text.find(from); at != std::string::npos;
                 at = text.find(from, at + to.size()))
                text.replace(at, from.size(), to);
        return text;
    }

    long long AddSubject(const std::string& name)
    {
        Reply r = Send("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"" + name + "\" PRZESTRZEN=\"PRZEDMIOT\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    static std::string SubjectLine(long long id, const std::string& flags = "")
    {
        // The flags are spliced in front of FREKWENCJA, so a non-empty value must end with a
        // space, as "ZALICZENIE=\"1\" " does.
        return "<PRZEDMIOT ID_PRZEDMIOT=\"" + std::to_string(id) + "\" TYP_ZAJEC=\"1\" TYP_OCENY=\"1\" " +
               flags + "FREKWENCJA=\"0\"/>\n";
    }

    // A grade list of TYP `type` for period `period` with person 501's row
    // (its certificate data `data`) and grades (subject, part, grade), and an
    // empty row of 502.
    long long SaveList(int type, long long period, const std::string& data,
                       const std::vector<std::tuple<long long, int, std::string>>& grades)
    {
        const std::string p = std::to_string(period);
        // The list header carries `type`, but the persons' rows carry `type` - 1, and a fill names
        // its source by the row type. A list saved with type 2 is therefore found by source 1, and
        // one saved with type 6 by source 5.
        std::string text =
            "<OCENA_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA TYP_AKCJI=\"ZAPIS\">\n<KL_LISTA_NOWA TYP=\"" +
            std::to_string(type) + "\" ID_KATEGORIA=\"" + std::to_string(group) + "\" ID_OKRES=\"" + p +
            "\" NADRZEDNA=\"0\" ID_ZAWOD=\"0\"/>\n<KLIENT ID_KLIENT=\"501\" POZYCJA=\"1\" STATUS=\"1\"/>\n"
            "<KLIENT ID_KLIENT=\"502\" POZYCJA=\"2\" STATUS=\"1\"/>\n</KL_LISTA>\n<PRZEDM_LISTA "
            "TYP_AKCJI=\"ZAPIS\">\n"
            "<PRZEDM_LISTA_NOWA TYP=\"5\" ID_OKRES=\"" +
            p + "\" PARINT1=\"0\" NADRZEDNA=\"0\" />\n" + SubjectLine(maths) + SubjectLine(physics) +
            "</PRZEDM_LISTA>\n<OCENA_LISTA_NOWA ID_KLIENT=\"501\" ID_OKRES=\"" + p + "\" TYP=\"" +
            std::to_string(type - 1) + "\" STATUS=\"1\" FREKWENCJA=\"91.5\" " + data + "/>\n";
        // A grade element names no pupil: it belongs to the row element before it. These must stay
        // between the row of 501 and the row of 502, or the grades would go to the wrong person.
        for (const auto& [subject, part, grade] : grades)
            text += "<OCENA ID_PRZEDMIOT=\"" + std::to_string(subject) + "\" PRZEDM_TYP=\"" +
                    std::to_string(part) + "\" OCENA=\"" + grade + "\" TYP_OCENY=\"1\" OCENA_OPIS=\"\"/>\n";
        // 502 is on the list with a row but without a grade, so a fill that answers anything for
        // 502 is caught.
        text += "<OCENA_LISTA_NOWA ID_KLIENT=\"502\" ID_OKRES=\"" + p + "\" TYP=\"" +
                std::to_string(type - 1) + "\" STATUS=\"1\" FREKWENCJA=\"-1\" />\n</OCENA_LISTA>";
        Reply r = Send(Ids(text));
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    std::string Fill(const char* action, long long period, int source, const std::string& persons,
                     const std::string& subjects)
    {
        // The leading std::string is needed because two character pointers cannot be added. Ids
        // runs over the persons alone, so a subject id that happens to be 501 is left as it is.
        return std::string("<OCENA_LISTA TYP_AKCJI=\"") + action + "\" ID_OKRES=\"" + std::to_string(period) +
               "\" TYP=\"" + std::to_string(source) + "\">\n<PRZEDM_LISTA>\n" + subjects +
               "</PRZEDM_LISTA>\n<KL_LISTA>\n" + Ids(persons) + "</KL_LISTA>\n</OCENA_LISTA>";
    }

    // Person 501's "subject:part=grade" answers, in answer order.
    static std::vector<std::string> Grades(const Reply& r)
    {
        std::vector<std::string> out;
        const auto subject = Column(r, "ID_PRZEDMIOT"), part = Column(r, "PRZEDM_TYP"),
                   grade = Column(r, "OCENA");
        // The three columns are read side by side, one entry per answered grade, so they must be
        // equally long. Subject 12, part 1, grade 5 becomes "12:1=5".
        for (std::size_t i = 0; i < grade.size(); ++i)
            out.push_back(subject[i] + ":" + part[i] + "=" + grade[i]);
        return out;
    }
};

TEST_F(FinalGradeFillTest, LatestGradeOfTheSourceTypeInTimeOrder)
{
    const std::string m = std::to_string(maths), f = std::to_string(physics);
    // Autumn 2024/25, spring 2024/25 and autumn 2025/26 semester grades; a
    // semester classification of spring 2024/25.
    SaveList(2, 102024, "", {{maths, 1, "3"}, {physics, 1, "4"}, {maths, 2, "1"}});
    // The blank physics grade must not count as a grade: a fill for this period has to reach back
    // to the 4 of autumn 2024/25, while maths takes the 5 stored here.
    SaveList(2, 202024, "", {{maths, 1, "5"}, {physics, 1, " "}});
    SaveList(2, 102025, "", {{maths, 1, "2"}});
    // Saved with type 6, so its rows are of type 5. The 6 must show up for source 5 and must not
    // displace the 5 that source 1 finds in the same period.
    SaveList(6, 202024, "", {{maths, 1, "6"}});

    // ZALICZENIE on maths is what asks for part 2. The request further down that sends maths
    // without it gets part 1 alone.
    const std::string subjects = SubjectLine(maths, "ZALICZENIE=\"1\" ") + SubjectLine(physics);
    const std::string both = "<KLIENT ID_KLIENT=\"501\"/>\n<KLIENT ID_KLIENT=\"502\"/>\n";
    struct Case
    {
        long long period;
        int source;
        std::vector<std::string> grades;
    };
    // Period 0 sets no upper limit: the autumn 2025/26 grade 2 wins, although 202024 is the larger
    // number. Period 202023 is spring 2023/24, before every stored list, so nothing is answered,
    // although as a number it is above 102024 and 102025. For 202024 the maths grade comes from
    // spring, while physics and maths part 2 come from autumn, so each part is looked up by
    // itself.
    for (const Case& c : {Case{202024, 1, {m + ":1=5", m + ":2=1", f + ":1=4"}},
                          Case{102025, 1, {m + ":1=2", m + ":2=1", f + ":1=4"}},
                          Case{102024, 1, {m + ":1=3", m + ":2=1", f + ":1=4"}},
                          Case{0, 1, {m + ":1=2", m + ":2=1", f + ":1=4"}}, Case{202024, 5, {m + ":1=6"}},
                          Case{202023, 1, {}}})
    {
        SCOPED_TRACE(std::to_string(c.period) + "/" + std::to_string(c.source));
        Reply r = Send(Fill("WYPELNIJ_OCENY_KONCOWE", c.period, c.source, both, subjects));
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(Grades(r), c.grades);
        for (const std::string& person : Column(r, "ID_KLIENT"))
            EXPECT_EQ(person, p1);
    }

    // A part the sent subjects do not grade is not answered.
    Reply plain = Send(Fill("WYPELNIJ_OCENY_KONCOWE", 202024, 1, both, SubjectLine(maths)));
    EXPECT_EQ(Grades(plain), (std::vector<std::string>{m + ":1=5"}));

    // No list was saved with rows of type 3, yet the answer has to be a refusal. That differs from
    // period 202023 above, where a valid source without grades gives a good reply with no rows.
    Reply refused = Send(Fill("WYPELNIJ_OCENY_KONCOWE", 202024, 3, both, subjects));
    EXPECT_FALSE(refused.ok());
}

TEST_F(FinalGradeFillTest, DataOfTheLatestListShapedAsTheListRows)
{
    const std::string f = std::to_string(physics);
    // The older list holds other values in the same fields, so a fill that took the wrong list
    // would show 3 and "stare". Neither list has grades: the data must be found without them.
    SaveList(2, 102024, "SPRAWOWANIE=\"3\" OSIAGNIECIA1=\"stare\"", {});
    const long long latest = SaveList(2, 202024,
                                      "SPRAWOWANIE=\"1\" ID_PRZEDM_ROZSZ1=\"" + f +
                                          "\" OSIAGNIECIA1=\"&quot;olimpiada&quot; &amp; 1 &lt; 2\" "
                                          "UCHWALA_DATA=\"20-06-2025\"",
                                      {});

    // 503 is not one of the numbers Ids replaces and has no list here. The subjects are left
    // empty, since this action answers the persons' data and must manage without them.
    Reply r = Send(Fill("WYPELNIJ_DANE_KONCOWE", 202024, 1,
                        "<KLIENT ID_KLIENT=\"501\"/>\n<KLIENT ID_KLIENT=\"503\"/>\n", ""));
    ASSERT_TRUE(r.ok()) << r.raw;
    // Only the person with an earlier list gets a row.
    EXPECT_EQ(Column(r, "ID_KLIENT"), (std::vector<std::string>{p1}));
    EXPECT_EQ(Column(r, "SPRAWOWANIE"), (std::vector<std::string>{"1"}));
    // The list was saved with the subject's id in ID_PRZEDM_ROZSZ1, and the answer gives the
    // subject's name in a column of its own.
    EXPECT_EQ(Column(r, "PRZEDM_ROZSZ1"), (std::vector<std::string>{"Fizyka"}));
    EXPECT_EQ(Column(r, "OSIAGNIECIA1"), (std::vector<std::string>{"\"olimpiada\" & 1 < 2"}));
    EXPECT_EQ(Column(r, "FREKWENCJA"), (std::vector<std::string>{"91.5"}));

    // The columns stand as the list's own rows give them.
    Reply rows =
        Send("<OCENA_LISTA TYP_AKCJI=\"LISTA_ROZW\" ID_KL_LISTA=\"" + std::to_string(latest) + "\"/>");
    ASSERT_TRUE(rows.ok()) << rows.raw;
    // The column names are compared as ordered lists, so a column moved in one answer but not in
    // the other fails too.
    std::vector<std::string> ours, theirs;
    for (pugi::xml_node td : r.data().child("DESC").children("td"))
        ours.push_back(td.child_value());
    for (pugi::xml_node td : rows.data().child("DESC").children("td"))
        theirs.push_back(td.child_value());
    EXPECT_EQ(ours, theirs);
    // Two empty lists would also compare equal. The fixed count rules that out, and it has to be
    // changed along with the row's columns.
    EXPECT_EQ(ours.size(), 74u);
}

TEST_F(FinalGradeFillTest, AnalysisPageNamesTheSourceOfEveryPart)
{
    // The stored grade 100 is expected on the page as X. Physics has no grade in any list, which
    // is what must produce "brak oceny".
    SaveList(2, 202024, "", {{maths, 1, "100"}});
    Reply r = Send(Fill("ANALIZA_OCENY_KONCOWE", 202024, 1, "<KLIENT ID_KLIENT=\"501\"/>\n",
                        SubjectLine(maths) + SubjectLine(physics)));
    ASSERT_TRUE(r.ok()) << r.raw;
    // The page travels as text inside the reply's data. Reading that text undoes the XML escaping,
    // so the checks can search for plain tags such as the table cell.
    const std::string page = r.data().text().get();
    EXPECT_NE(page.find("Matematyka"), std::string::npos) << page;
    EXPECT_NE(page.find("<td>X</td>"), std::string::npos) << page;
    EXPECT_NE(page.find("Rok szkolny 2024/2025 semestr wiosenny"), std::string::npos) << page;
    EXPECT_NE(page.find("brak oceny"), std::string::npos) << page;

    // The analysis is made for one person. Two persons must be refused, even though the first of
    // them has a grade.
    Reply two = Send(Fill("ANALIZA_OCENY_KONCOWE", 202024, 1,
                          "<KLIENT ID_KLIENT=\"501\"/><KLIENT ID_KLIENT=\"502\"/>", SubjectLine(maths)));
    EXPECT_FALSE(two.ok());
}

} // namespace
} // namespace szk::engine::test
