// Counts by recruitments (the base and the compared recruitments side by
// side, limited to the day of each) and the deposited documents of a
// group's tree: which learners count, the parameters checked, texts escaped.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Drives the engine through XML requests and looks for HTML fragments in the report pages that
// come back, so a change in a report's cell markup breaks these tests as well as a wrong count.
// SetUp builds one tree before each test of the first suite: 1A holds one active learner of either
// recruitment, 1B a candidate and a withdrawn learner, both of spring. The helpers turn ids into
// request text and hand back either a new id or the reply. The second suite, at the end, starts
// from the plain fixture and builds its own groups and learners for the admissions report.
class RecruitmentAndDepositReportTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        direction = AddGroup("1", "Technikum");
        groupA = AddGroup(direction, "1A");
        // The markup in this name must reach the report as text; the counts test looks for it in
        // escaped form.
        groupB = AddGroup(direction, "1B <b>");
        // The two recruitments are entered in different date notations, day first and year first,
        // and both must be accepted. The ampersand in the second name serves the escaping check on
        // the page heading.
        autumn = AddRecruitment("Nabór 2023", "01-03-2023", "31-08-2023");
        spring = AddRecruitment("Nabór 2024 & wiosna", "2024-03-01", "2024-08-31");
        // Tests address these by position: 0 Kowalski, 1 Nowak, 2 Żak, 3 Lis. Insert new pupils at
        // the end, or the deposit test gives documents to the wrong people.
        pupils.push_back(AddPupil("Kowalski", groupA, autumn, "1"));
        pupils.push_back(AddPupil("Nowak", groupA, spring, "1"));
        pupils.push_back(AddPupil("Żak", groupB, spring, "11"));
        pupils.push_back(AddPupil("Lis", groupB, spring, "13"));
    }

    std::string AddGroup(const std::string& parent, const std::string& name)
    {
        Reply g = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + parent + "\" NAZWA=\"" + Attr(name) +
                       "\" PRZESTRZEN=\"GRUPA\"/>");
        // EXPECT and not ASSERT, here and in the other helpers that return a value: ASSERT leaves
        // by a plain return, which does not compile in a function returning a string. A refused
        // request is therefore recorded as a failure and the test goes on.
        EXPECT_TRUE(g.ok()) << g.raw;
        return std::to_string(g.id());
    }

    std::string AddRecruitment(const std::string& text, const std::string& from, const std::string& to)
    {
        Reply r = Send("<OKRES TYP_AKCJI=\"ZAPIS\"><OKRES_NOWY TYP=\"4\" OPIS=\"" + Attr(text) +
                       "\" DATA1=\"" + from + "\" DATA2=\"" + to + "\" BIEZACY=\"0\"/></OKRES>");
        EXPECT_TRUE(r.ok()) << r.raw;
        // The new id is taken as the highest in the table, so this must run right after the
        // insert, before another recruitment is added.
        return Scalar("SELECT max(ID_OKRES) FROM NABOR");
    }

    // The surname goes into the request as it stands, so pass one without markup characters or
    // quotes. With no admission day DATA1 is sent empty, and the date-limited counts then go by
    // the day the learner was entered.
    std::string AddPupil(const std::string& surname, const std::string& group, const std::string& recruitment,
                         const std::string& status, const std::string& admitted = "")
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                       "\" IMIE=\"Jan\"/><KLIENT_NOWY ID_KATEGORIA=\"" + group +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"" + status + "\" ID_OKRES=\"" + recruitment +
                       "\" DATA1=\"" + admitted + "\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        // A refused insert yields "0", so later requests built from it still have a well-formed
        // id.
        return r.ok() ? std::to_string(r.id()) : "0";
    }

    // Escapes a copy of the text for use inside a double-quoted attribute: "1B <b>" becomes "1B
    // &lt;b>". A lone > may stay in an attribute value, but a double quote is not handled and
    // would end the attribute early.
    static std::string Attr(std::string text)
    {
        // After a replacement the position moves one past the inserted ampersand; without that
        // step the search would find the same ampersand again and escape it forever.
        for (std::size_t at = 0; (at = text.find_first_of("&<", at)) != std::string::npos; ++at)
            text.replace(at, 1, text[at] == '&' ? "&amp;" : "&lt;");
        return text;
    }

    // The compared part is pasted in unescaped as the body of the request, which lets the test of
    // bad parameters send elements other than those Compare builds. A limit of "1" makes the dates
    // count, "0" leaves them out of the counting. Group "0" stands for the whole tree.
    Reply Counts(const std::string& group, const std::string& depth, const std::string& limit,
                 const std::string& compared)
    {
        return Send("<RAPORT TYP=\"ILOSCI_WG_NABOROW\" POZIOM=\"" + depth + "\" ID_KATEGORIA=\"" + group +
                    "\" OGRANICZ_DATY=\"" + limit + "\">" + compared + "</RAPORT>");
    }

    // One recruitment of the comparison. The order in which these are joined sets the columns, the
    // first being the base. The dates may stay empty when the counts are not limited to days.
    static std::string Compare(const std::string& id, const std::string& from = "",
                               const std::string& to = "")
    {
        return "<POROWNAJ ID_NABOR=\"" + id + "\" OPIS=\"\" DATA_OD=\"" + from + "\" DATA_DO=\"" + to +
               "\"/>";
    }

    // Recruitment "0" means no restriction by recruitment. Group "0", unlike in Counts, is refused
    // here. The statuses are ready-made elements, and at least one is required.
    Reply Deposits(const std::string& group, const std::string& recruitment, const std::string& statuses)
    {
        return Send("<RAPORT TYP=\"DEPONOWANE_DOKUMENTY\"><ID_KATEGORIA WARTOSC=\"" + group +
                    "\"/><ID_OKRES WARTOSC=\"" + recruitment + "\"/><STATUSY>" + statuses +
                    "</STATUSY></RAPORT>");
    }

    // Ids are kept as text because they are pasted into requests and queries.
    std::string direction, groupA, groupB, autumn, spring;
    std::vector<std::string> pupils;
};

TEST_F(RecruitmentAndDepositReportTest, RecruitmentsCountedSideBySideUpTheTree)
{
    // Spring is named first although it is the later one, so the first number column must be
    // spring. 1A gives Nowak for spring and Kowalski for autumn, 1 and 1; 1B gives Żak alone, as
    // Lis withdrew, 1 and 0; the totals are 2 and 1.
    Reply r = Counts(direction, "1", "0", Compare(spring) + Compare(autumn));
    ASSERT_TRUE(r.ok()) << r.raw;
    // The page is one text inside the data element, with its HTML already unescaped by the XML
    // parser. What is still escaped in it was escaped by the report itself.
    const std::string page = r.data().child_value();
    // The base first; a candidate counts, one who withdrew does not.
    EXPECT_NE(page.find("1A</td><td align=\"right\">1</td><td align=\"right\">1</td>"), std::string::npos)
        << page;
    EXPECT_NE(page.find("1B &lt;b&gt;</td><td align=\"right\">1</td><td align=\"right\">0</td>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<b>Razem</b></td><td align=\"right\"><b>2</b></td><td align=\"right\"><b>1</b>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("Nabór bazowy: Nabór 2024 &amp; wiosna"), std::string::npos) << page;
    // Entered as 2024-03-01 and 2024-08-31, shown day first.
    EXPECT_NE(page.find("01-03-2024 - 31-08-2024"), std::string::npos) << page;

    // Depth 0: the totals alone; the whole tree; a group of its own.
    const std::string totals = Counts("0", "0", "0", Compare(spring)).data().child_value();
    // The cell's end is part of the search, so a group's row is what must be absent.
    EXPECT_EQ(totals.find("1A</td>"), std::string::npos) << totals;
    EXPECT_NE(totals.find("<b>Razem</b></td><td align=\"right\"><b>2</b>"), std::string::npos) << totals;
    const std::string one = Counts(groupB, "3", "0", Compare(spring)).data().child_value();
    // A group without subgroups, asked for at a depth greater than its tree has, still gives its
    // own total: Żak, 1.
    EXPECT_NE(one.find("<b>Razem</b></td><td align=\"right\"><b>1</b>"), std::string::npos) << one;

    // Limited to a day before every learner was entered: none counts; to a
    // day far ahead, all do.
    const std::string before =
        Counts(direction, "0", "1", Compare(spring, "01-03-2024", "01-04-2024")).data().child_value();
    EXPECT_NE(before.find("<b>Razem</b></td><td align=\"right\"><b>0</b>"), std::string::npos) << before;
    const std::string ahead =
        Counts(direction, "0", "1", Compare(spring, "01-03-2024", "31-12-2999")).data().child_value();
    EXPECT_NE(ahead.find("<b>Razem</b></td><td align=\"right\"><b>2</b>"), std::string::npos) << ahead;
}

// Learners of an earlier recruitment entered into the program later (or
// imported) count by the day their history starts, their admission day.
TEST_F(RecruitmentAndDepositReportTest, LimitedDatesCountEarlierLearnersByTheirAdmissionDay)
{
    // The range ends on 01-06-2023: 15 May falls within it, 1 July does not. Kowalski of the same
    // recruitment has no admission day, so he counts from the day the test enters him, long after
    // the range. That leaves 1 of the 3 that the unlimited count gives.
    AddPupil("Wcześniejszy", groupA, autumn, "1", "15-05-2023");
    AddPupil("Późniejszy", groupA, autumn, "1", "2023-07-01");
    const std::string limited =
        Counts(direction, "0", "1", Compare(autumn, "01-03-2023", "01-06-2023")).data().child_value();
    EXPECT_NE(limited.find("<b>Razem</b></td><td align=\"right\"><b>1</b>"), std::string::npos) << limited;
    const std::string whole = Counts(direction, "0", "0", Compare(autumn)).data().child_value();
    EXPECT_NE(whole.find("<b>Razem</b></td><td align=\"right\"><b>3</b>"), std::string::npos) << whole;
}

TEST_F(RecruitmentAndDepositReportTest, RecruitmentCountsRefuseBadParameters)
{
    // Rows of one request each, with the text its refusal must contain. The limit is "0" for all
    // of them, so reversed or incomplete dates are refused even when they would not narrow the
    // count. An id that is not a number gets a different message from a number that matches no
    // recruitment, which shows the form is checked apart from the lookup.
    const struct
    {
        std::string group, depth, compared, message;
    } cases[] = {
        {direction, "0", "", "Nabór bazowy nie został wybrany"},
        {direction, "0", Compare("999999"), "Nie znaleziono naboru"},
        {direction, "0", Compare(spring) + Compare(spring), "jest wybrany więcej niż raz"},
        {direction, "0", Compare(spring, "01-05-2024", "01-04-2024"), "jest wcześniejsza niż początkowa"},
        {direction, "0", Compare(spring, "01-05", "01-06-2024"), "Niepoprawna data"},
        {direction, "0", "<POROWNAJ ID_NABOR=\"1 OR 1=1\"/>", "Niepoprawny nabór"},
        {direction, "101", Compare(spring), "Poziom rozwinięcia"},
        {"999999", "0", Compare(spring), "Nie znaleziono grupy"},
        {direction, "0", "<WARUNEK_SQL>1=1</WARUNEK_SQL>", "Niepoprawne parametry"},
    };
    for (const auto& c : cases)
    {
        Reply r = Counts(c.group, c.depth, "0", c.compared);
        EXPECT_FALSE(r.ok()) << c.compared;
        EXPECT_NE(r.desc().find(c.message), std::string::npos) << c.compared << ": " << r.desc();
    }
}

TEST_F(RecruitmentAndDepositReportTest, DepositedDocumentsOfTheGroupsTree)
{
    // Two documents of Kowalski, one given back; one of Żak (a candidate);
    // one of Nowak removed.
    const auto deposit = [this](const std::string& pupil, const std::string& type, const std::string& more)
    {
        // CZAS1 is the day of the deposit; the day it was given back, CZAS2, and the note, OPIS,
        // come in through the last argument as ready attributes.
        Reply r = Send("<POLACZENIE TYP_AKCJI=\"DODAJ\" TYP=\"3\" ID_ELEMENT1=\"" + pupil +
                       "\" ID_ELEMENT2=\"" + type + "\" CZAS1=\"2024-09-02\" " + more + "/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? std::to_string(r.id()) : std::string("0");
    };
    // This text bypasses Attr, so the note is written escaped already. The page must show it
    // escaped again, not as a tag.
    deposit(pupils[0], "230", "OPIS=\"oryginał &lt;A&gt;\"");
    deposit(pupils[0], "232", "CZAS2=\"2024-10-01\"");
    deposit(pupils[2], "230", "");
    const std::string removed = deposit(pupils[1], "231", "");
    // Asserted, since without the removal the later check for the absent diploma would fail for a
    // misleading reason.
    ASSERT_TRUE(Send("<POLACZENIE TYP_AKCJI=\"USUN\" TYP=\"3\" ID_POLACZENIE=\"" + removed + "\"/>").ok());

    // Both statuses are needed: Kowalski is active, Żak a candidate.
    Reply all = Deposits(direction, "0", "<STATUS WARTOSC=\"1\"/><STATUS WARTOSC=\"11\"/>");
    ASSERT_TRUE(all.ok()) << all.raw;
    std::string page = all.data().child_value();
    EXPECT_NE(page.find("<td>Kowalski</td><td>Jan</td><td>1A</td><td>Świadectwo</td><td>02-09-2024</td>"
                        "<td>&nbsp;</td><td>oryginał &lt;A&gt;</td>"),
              std::string::npos)
        << page;
    // A document given back stays in the list with its return day; it drops out of the held totals
    // alone.
    EXPECT_NE(page.find("<td>Legitymacja</td><td>02-09-2024</td><td>01-10-2024</td>"), std::string::npos);
    EXPECT_NE(page.find("<td>Żak</td>"), std::string::npos);
    EXPECT_EQ(page.find("Dyplom"), std::string::npos) << "a removed deposit";
    // Held: two certificates; the identity card was given back.
    EXPECT_NE(page.find("<td>Świadectwo</td><td>2</td>"), std::string::npos) << page;
    // The totals have no row of 1 for the card, as its single deposit was returned.
    EXPECT_EQ(page.find("<td>Legitymacja</td><td>1</td>"), std::string::npos) << page;

    // Active only, of the spring recruitment: nobody; a group of its own.
    page = Deposits(direction, spring, "<STATUS WARTOSC=\"1\"/>").data().child_value();
    // Each filter removes someone: Kowalski belongs to autumn, Żak has status 11, and Nowak, who
    // fits both, had his one deposit removed.
    EXPECT_EQ(page.find("<td>Kowalski</td>"), std::string::npos);
    EXPECT_EQ(page.find("<td>Żak</td>"), std::string::npos);
    page = Deposits(groupB, "0", "<STATUS WARTOSC=\"11\"/>").data().child_value();
    // The group narrows the list to 1B, whose one depositor is Żak.
    EXPECT_NE(page.find("<td>Żak</td>"), std::string::npos);
    EXPECT_EQ(page.find("<td>Kowalski</td>"), std::string::npos);

    // These compare the whole message, while the injected-looking status below is checked just for
    // being refused.
    EXPECT_EQ(Deposits("0", "0", "<STATUS WARTOSC=\"1\"/>").desc(), "Grupa nie została wybrana");
    EXPECT_EQ(Deposits(direction, "0", "").desc(), "Nie zaznaczono żadnego statusu");
    EXPECT_FALSE(Deposits(direction, "0", "<STATUS WARTOSC=\"1) OR (1=1\"/>").ok());
    EXPECT_EQ(Deposits("999999", "0", "<STATUS WARTOSC=\"1\"/>").desc(), "Nie znaleziono grupy");
}

} // namespace
} // namespace szk::engine::test

namespace szk::engine::test
{
namespace
{

// Adds nothing to the fixture. A suite of its own keeps the tree and the learners of the suite
// above out of these counts.
class AdmissionsAfterSchoolTest : public HandlerFixture
{
};

// Learners admitted in the base period, and of them those who finished
// another record of theirs within the months before the admission.
TEST_F(AdmissionsAfterSchoolTest, AdmittedAndFinishedBefore)
{
    const auto group = [this](const std::string& parent, const std::string& name)
    {
        Reply g = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + parent + "\" NAZWA=\"" + name +
                       "\" PRZESTRZEN=\"GRUPA\"/>");
        EXPECT_TRUE(g.ok()) << g.raw;
        return std::to_string(g.id());
    };
    // Initialised left to right, so post already has its id when the class under it is created.
    // The finished school lies in a branch outside the one reported on.
    const std::string school = group("1", "Liceum"), post = group("1", "Policealna"), a = group(post, "1P");
    // An empty person creates a new one together with the record; an id adds a second record to a
    // person who exists, which is how one learner gets both a finished school and a later
    // admission.
    const auto learner = [this](const std::string& person, const std::string& g, const std::string& status,
                                const std::string& admitted, const std::string& statusDay)
    {
        const std::string client = "<KLIENT_NOWY ID_KATEGORIA=\"" + g + "\" TYP=\"3\" ID_DANE=\"" +
                                   (person.empty() ? "0" : person) + "\" STATUS=\"" + status + "\" DATA1=\"" +
                                   admitted + "\" DATA2=\"" + statusDay + "\"/>";
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\">" +
                       (person.empty() ? std::string("<OSOBA_NOWA NAZWISKO=\"Nowak\" IMIE=\"Jan\"/>") : "") +
                       client + "</TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        // The insert replies with the id of the record, while a second record needs the id of the
        // person, so the record is read back for its ID_DANE.
        return Send("<KLIENT_DANE ID_KLIENT=\"" + std::to_string(r.ok() ? r.id() : 0) + "\"/>")
            .field("ID_DANE");
    };
    // Finished in June, admitted in September: within six months, not two.
    const std::string first = learner("", school, "8", "2020-09-01", "2024-06-28");
    // The school ended on 28 June 2024 and this admission is on 2 September. Six months back
    // reaches 2 March, which takes June in; two months back reaches 2 July, which leaves it out.
    learner(first, a, "1", "2024-09-02", "");
    // Admitted without a finished school; one admitted outside the period.
    learner("", a, "1", "01-10-2024", "");
    // A year before the base period, so it must not raise the admitted count above 2.
    learner("", a, "1", "2023-09-01", "");

    // Depth 1 is needed for the class under the reported branch to get a row. The range is passed
    // as ready attributes so that a call can choose the date notation.
    const auto report = [this, post](const std::string& months, const std::string& range)
    {
        return Send("<RAPORT TYP=\"PRZYJECIA_PO_LICEUM\" POZIOM=\"1\" ILOSC_MIESIECY=\"" + months +
                    "\" ID_KATEGORIA=\"" + post + "\" " + range + "></RAPORT>");
    };
    Reply six = report("6", "DATA_OD=\"01-08-2024\" DATA_DO=\"31-10-2024\"");
    ASSERT_TRUE(six.ok()) << six.raw;
    std::string page = six.data().child_value();
    // Two admitted in the period, one of them after a school finished within six months.
    EXPECT_NE(page.find("1P</td><td align=\"right\">2</td><td align=\"right\">1</td>"), std::string::npos)
        << page;
    // The same period written year first. The admitted stay at 2 and just the second column falls
    // to 0: the months do not limit who counts as admitted.
    page = report("2", "DATA_OD=\"2024-08-01\" DATA_DO=\"2024-10-31\"").data().child_value();
    EXPECT_NE(page.find("1P</td><td align=\"right\">2</td><td align=\"right\">0</td>"), std::string::npos)
        << page;

    // Three refusals: a period ending before it starts, a span of no months, and a day without a
    // year.
    EXPECT_NE(report("6", "DATA_OD=\"01-11-2024\" DATA_DO=\"31-10-2024\"").desc().find("Data końcowa"),
              std::string::npos);
    EXPECT_NE(report("0", "DATA_OD=\"01-08-2024\" DATA_DO=\"31-10-2024\"").desc().find("Ilość miesięcy"),
              std::string::npos);
    EXPECT_NE(report("6", "DATA_OD=\"01-08\" DATA_DO=\"31-10-2024\"").desc().find("Niepoprawna data"),
              std::string::npos);
}

} // namespace
} // namespace szk::engine::test
