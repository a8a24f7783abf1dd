// The group's exam statistics (matura, vocational exams) and its credit
// papers (subjects, the exam protocol, the control table), read over the
// latest lists of the group and its subgroups, persons struck off left out.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Checks the exam statistics and credit paper reports end to end: pupils, subjects, lists and
// grades are saved through XML commands, then a report is requested and its HTML or columns are
// compared with figures worked out by hand. Data is saved under the subgroup but requested for its
// parent, so each report has to walk down the group tree to find it. Ids returned by the early
// saves are spliced into the later commands, so groups come first, then pupils and subjects, then
// lists with grades. The two exam tests also need a register list saved before the exam list that
// names it as its parent.
constexpr const char* kPeriod = "102025";

class GroupExamReportsTest : public HandlerFixture
{
protected:
    // Zero means not created yet. registerList stays 0 until RegisterList runs, and ExamList
    // writes it into NADRZEDNA, so the order of those two calls matters.
    long long top = 0, sub = 0, registerList = 0;

    void SetUp() override
    {
        HandlerFixture::SetUp();
        top = Group(1, "Technikum");
        sub = Group(top, "4T");
    }

    // Returns the new group's id, or 0 after recording a failure. The value-returning helpers use
    // EXPECT because GoogleTest's ASSERT macros work only in functions returning void. The name
    // goes into the XML as it stands, so it must not contain quotes or ampersands.
    long long Group(long long parent, const std::string& name)
    {
        Reply r = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + std::to_string(parent) + "\" NAZWA=\"" + name +
                       "\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    // Saves a new person and a pupil record in one transaction, placed in the subgroup. The first
    // name is fixed, which is why the report rows are searched for as "Adamski Jan" and the like.
    std::string Pupil(const std::string& surname)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                       "\" IMIE=\"Jan\"/><KLIENT_NOWY ID_KATEGORIA=\"" + std::to_string(sub) +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? std::to_string(r.id()) : "0";
    }

    std::string Subject(const std::string& name)
    {
        Reply r = Send("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"" + name + "\" PRZESTRZEN=\"PRZEDMIOT\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? std::to_string(r.id()) : "0";
    }

    // Saves the pupils in the given order as positions 1, 2, 3 and so on. The new list's id is
    // then read back as the highest one of TYP 1, which relies on this list being the latest of
    // that type.
    void RegisterList(const std::vector<std::string>& pupils)
    {
        std::string text = "<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_OKRES=\"" + std::string(kPeriod) +
                           "\" ID_KATEGORIA=\"" + std::to_string(sub) +
                           "\" TYP=\"1\" STATUS=\"1\" OPIS=\"4T\"/>";
        int position = 0;
        for (const std::string& p : pupils)
            text += "<KLIENT ID_KLIENT=\"" + p + "\" POZYCJA=\"" + std::to_string(++position) +
                    "\" STATUS=\"1\"/>";
        Reply r = Send(text + "</KL_LISTA>");
        ASSERT_TRUE(r.ok()) << r.raw;
        registerList = std::stoll(Scalar("SELECT max(ID_KL_LISTA) FROM SZK_KL_LISTA WHERE TYP = 1"));
    }

    // A pupil's results: (code, stored value) pairs.
    struct Results
    {
        // The status goes into the pupil's grade row, not into the list entry, where ExamList
        // writes 1 for each pupil. Status 2 is how a test marks someone the statistics must leave
        // out.
        std::string pupil, status;
        std::vector<std::pair<std::string, std::string>> grades;
    };

    // Saves an exam list of the kind (3 matura, 4 vocational) as its grid does.
    void ExamList(const std::string& kind, const std::vector<Results>& rows, const std::string& subjects = "")
    {
        std::string text =
            "<OCENA_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA TYP_AKCJI=\"ZAPIS\">\n<KL_LISTA_NOWA TYP=\"" + kind +
            "\" ID_KATEGORIA=\"" + std::to_string(sub) + "\" ID_OKRES=\"" + kPeriod + "\" NADRZEDNA=\"" +
            std::to_string(registerList) + "\"/>\n";
        // The list of pupils comes first in the command, then the optional subject list, then the
        // grades.
        int position = 0;
        for (const Results& r : rows)
            text += "<KLIENT ID_KLIENT=\"" + r.pupil + "\" POZYCJA=\"" + std::to_string(++position) +
                    "\" NAZWISKO=\"x\" IMIE=\"y\" STATUS=\"1\"/>\n";
        text += "</KL_LISTA>\n" + subjects;
        // Grade rows carry a type one lower than their list: a matura list of kind 3 has rows of
        // type 2, a vocational list of kind 4 has rows of type 3.
        const std::string rowKind = std::to_string(std::stoi(kind) - 1);
        for (const Results& r : rows)
        {
            // The OCENA elements are siblings of this row, not its children, so position alone
            // ties a grade to its pupil. Moving the grades away from their row would lose that
            // link.
            text += "<OCENA_LISTA_NOWA ID_KLIENT=\"" + r.pupil + "\" ID_OKRES=\"" + kPeriod + "\" TYP=\"" +
                    rowKind + "\" STATUS=\"" + r.status + "\"/>\n";
            for (const auto& [code, value] : r.grades)
                text += "<OCENA ID_PRZEDMIOT=\"" + code + "\" PRZEDM_TYP=\"1\" OCENA=\"" + value +
                        "\" TYP_OCENY=\"1\"/>\n";
        }
        Reply saved = Send(text + "</OCENA_LISTA>");
        ASSERT_TRUE(saved.ok()) << saved.raw;
    }

    // Copies the text into a string, since the Reply it is read from ends with this function. A
    // failed command gives an empty string, so later searches for a fragment fail as well.
    std::string Html(const std::string& command)
    {
        Reply r = Send(command);
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? std::string(r.data().text().get()) : std::string();
    }

    // Asks for the parent group although the lists belong to the subgroup, so the figures appear
    // only if subgroups are included.
    std::string Analysis(const char* kind)
    {
        return Html("<OCENA_LISTA TYP_AKCJI=\"" + std::string(kind) + "\" ID_KATEGORIA=\"" +
                    std::to_string(top) + "\" />");
    }

    // Builds a whole table row, from its opening to its closing tag, so a match proves that the
    // row has exactly these cells in this order. The first cell is the label and must be present;
    // the others are right-aligned.
    static std::string Row(const std::vector<std::string>& cells)
    {
        std::string row = "<tr><td>" + cells.front() + "</td>";
        for (std::size_t i = 1; i < cells.size(); ++i)
            row += "<td align=\"right\">" + cells[i] + "</td>";
        return row + "</tr>";
    }
};

TEST_F(GroupExamReportsTest, MaturaStatisticsPerPartChoiceAndWholeExam)
{
    const std::string a = Pupil("Adamski"), b = Pupil("Bielak"), c = Pupil("Cichy"), gone = Pupil("Dudek");
    const std::string english = Subject("Język angielski"), biology = Subject("Biologia");
    RegisterList({a, b, c, gone});
    // Codes 3, 11 and 26 hold hundredths of a percent, so 5550 is shown as 55,50, while code 2
    // holds whole percents, so 60 is shown as 60,00. Codes 35 and 25 hold a subject's id instead
    // of a result; they put the language and chosen subject results under Język angielski and
    // Biologia.
    ExamList("3", {{a,
                    "1",
                    {{"1", "1"},
                     {"2", "60"},
                     {"3", "5550"},
                     {"10", "40"},
                     {"11", "2900"},
                     {"18", "8000"},
                     {"35", english},
                     {"25", biology},
                     {"26", "4500"}}},
                   {b,
                    "1",
                    {{"1", "1"},
                     {"2", "30"},
                     {"3", "3000"},
                     {"10", "50"},
                     {"11", "7000"},
                     {"18", "3000"},
                     {"35", english}}},
                   {c, "1", {{"1", "0"}}},
                   {gone, "2", {{"1", "1"}, {"3", "0"}}}});

    const std::string html = Analysis("ANALIZA_MATUR");
    // The heading is worked out from kPeriod, so changing that constant means changing this text
    // too.
    EXPECT_NE(html.find("Rok szkolny 2025/2026 semestr jesienny"), std::string::npos) << html;
    // Four pupils are on the list, but Dudek's status 2 removes him from both counts. Cichy is
    // counted as a person, yet his code 1 is 0, so only Adamski and Bielak are registered.
    EXPECT_NE(html.find("Osób na listach: 3<br>Zgłoszonych do egzaminu: 2"), std::string::npos) << html;
    // Cells after the label: sat, passed, pass rate, average, lowest, highest. Written Polish
    // averages (55,50 + 30,00) / 2 = 42,75; Dudek's 0 would have pulled the minimum down to 0,00.
    // The values sit on both sides of the pass mark: 30,00 passes and 29,00 in the language fails,
    // giving 1 of 2, or 50,00%.
    for (const std::string& row :
         {Row({"Język polski - ustny", "2", "2", "100,00%", "45,00", "30,00", "60,00"}),
          Row({"Język polski - pisemny", "2", "2", "100,00%", "42,75", "30,00", "55,50"}),
          Row({"Język obcy - pisemny", "2", "1", "50,00%", "49,50", "29,00", "70,00"}),
          Row({"Przedmiot wybrany - pisemny", "1", "1", "100,00%", "45,00", "45,00", "45,00"}),
          Row({"Język angielski", "2", "1", "50,00%", "49,50", "29,00", "70,00"}),
          Row({"Biologia", "1", "1", "100,00%", "45,00", "45,00", "45,00"})})
        EXPECT_NE(html.find(row), std::string::npos) << row << "\n" << html;
    // Adamski's 29,00 in the written language fails the whole exam for him despite his other
    // results, so one of the two passes.
    EXPECT_NE(html.find("Przystąpiło do wszystkich części obowiązkowych: 2<br>Zdało wszystkie części "
                        "obowiązkowe: 1<br>Zdawalność: 50,00%"),
              std::string::npos)
        << html;

    // A group without lists answers its empty statistics; no group, an error.
    EXPECT_NE(Html("<OCENA_LISTA TYP_AKCJI=\"ANALIZA_MATUR\" ID_KATEGORIA=\"" +
                   std::to_string(Group(1, "Inna")) + "\"/>")
                  .find("Osób na listach: 0"),
              std::string::npos);
    // A subject's id is sent where a group's is expected; the command must fail rather than answer
    // with empty tables.
    EXPECT_FALSE(Send("<OCENA_LISTA TYP_AKCJI=\"ANALIZA_MATUR\" ID_KATEGORIA=\"" + english + "\"/>").ok());
}

TEST_F(GroupExamReportsTest, VocationalStatisticsCountBothExamsAndSubjectsByTheirColumns)
{
    const std::string a = Pupil("Adamski"), b = Pupil("Bielak");
    const std::string welding = Subject("Spawalnictwo"), drawing = Subject("Rysunek techniczny");
    RegisterList({a, b});
    // Describes one subject of the exam's subject list. Order matters to the caller: the first
    // subject takes its grades from codes 1 and 11, the second from code 2.
    auto line = [](const std::string& id)
    {
        return "<PRZEDMIOT ID_PRZEDMIOT=\"" + id +
               "\" TYP_ZAJEC=\"1\" TYP_OCENY=\"1\" OCENA_PROMOCJA=\"1\" ANALIZA_EGZ_ZAWOD=\"1\"/>\n";
    };
    // Codes 41 and 42 are the written and practical exam grades, and code 45 set to 1 marks the
    // pupil as registered. The low codes are subject grades: Adamski has 4 and 5 in the first
    // subject and 3 in the second, Bielak has 2 in the first.
    ExamList("4",
             {{a, "1", {{"45", "1"}, {"41", "5"}, {"42", "2"}, {"1", "4"}, {"11", "5"}, {"2", "3"}}},
              {b, "1", {{"45", "1"}, {"41", "1"}, {"42", "4"}, {"1", "2"}}}},
             "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\">\n<PRZEDM_LISTA_NOWA TYP=\"8\" ID_OKRES=\"102025\"/>\n" +
                 line(welding) + line(drawing) + "</PRZEDM_LISTA>\n");

    const std::string html = Analysis("ANALIZA_EGZ_ZAWODOWYCH");
    EXPECT_NE(html.find("Osób na listach: 2<br>Zgłoszonych do egzaminu: 2"), std::string::npos) << html;
    // Exam rows give the number who sat, the counts of grades 6 down to 1, the number passed, the
    // rate and the average. Written grades 5 and 1 give one pass and 3,00; practical 2 and 4 both
    // pass. A subject's last cell averages its single grades, not its column averages: (4 + 2 + 5)
    // / 3 = 3,67, where averaging 3,00 and 5,00 would give 4,00.
    for (const std::string& row :
         {Row({"Pisemny", "2", "0", "1", "0", "0", "0", "1", "1", "50,00%", "3,00"}),
          Row({"Praktyczny", "2", "0", "0", "1", "0", "1", "0", "2", "100,00%", "3,00"}),
          Row({"Spawalnictwo", "3,00", "5,00", "&nbsp;", "&nbsp;", "3,67"}),
          Row({"Rysunek techniczny", "3,00", "&nbsp;", "&nbsp;", "&nbsp;", "3,00"})})
        EXPECT_NE(html.find(row), std::string::npos) << row << "\n" << html;
    // Adamski passes with 5 and 2; Bielak's written 1 fails him although his practical grade is 4.
    EXPECT_NE(html.find("Przystąpiło do obu egzaminów: 2<br>Zdało oba egzaminy: 1"), std::string::npos)
        << html;
}

TEST_F(GroupExamReportsTest, CreditPapersListProtocolAndControl)
{
    const std::string a = Pupil("Adamski"), b = Pupil("Bielak"), c = Pupil("Cichy"), d = Pupil("Dudek");
    const std::string maths = Subject("Matematyka"), physics = Subject("Fizyka"),
                      chemistry = Subject("Chemia");
    // Built by hand because ExamList always names the register list as parent and writes a single
    // grade part and type, while this list has no parent and needs several of both.
    std::string text =
        "<OCENA_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA TYP=\"2\" "
        "ID_KATEGORIA=\"" +
        std::to_string(sub) + "\" ID_OKRES=\"" + kPeriod + "\" NADRZEDNA=\"0\" ID_ZAWOD=\"0\"/>";
    for (const std::string& p : {a, b, c, d})
        text += "<KLIENT ID_KLIENT=\"" + p + "\" POZYCJA=\"1\" STATUS=\"1\"/>";
    text += "</KL_LISTA><PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_NOWA TYP=\"5\" ID_OKRES=\"" +
            std::string(kPeriod) + "\" PARINT1=\"1\" NADRZEDNA=\"0\" /><PRZEDMIOT ID_PRZEDMIOT=\"" + maths +
            "\" TYP_ZAJEC=\"1\" TYP_OCENY=\"1\" ZALICZENIE=\"1\"/><PRZEDMIOT ID_PRZEDMIOT=\"" + physics +
            "\" TYP_ZAJEC=\"1\" TYP_OCENY=\"1\"/><PRZEDMIOT ID_PRZEDMIOT=\"" + chemistry +
            "\" TYP_ZAJEC=\"1\" TYP_OCENY=\"1\"/></PRZEDM_LISTA>";
    // The part decides the protocol column: part 2 is the paper's grade, part 3 the next grade
    // shown and part 1 the final one. The type decides how the value reads: 1 in type 2 is a pass
    // shown as "zal.", while 1 in type 1 is a failing grade.
    auto grade = [](const std::string& subject, const char* part, const char* value, const char* type)
    {
        return "<OCENA ID_PRZEDMIOT=\"" + subject + "\" PRZEDM_TYP=\"" + part + "\" OCENA=\"" + value +
               "\" TYP_OCENY=\"" + type + "\"/>";
    };
    auto row = [&](const std::string& p) {
        return "<OCENA_LISTA_NOWA ID_KLIENT=\"" + p + "\" ID_OKRES=\"" + kPeriod +
               "\" TYP=\"1\" STATUS=\"1\"/>";
    };
    text += row(a) + grade(maths, "2", "4", "1") + grade(maths, "3", "5", "1") + grade(maths, "1", "5", "1") +
            grade(physics, "2", "1", "2");
    // Bielak has a failing paper grade and Cichy no paper grade at all, so the reports must treat
    // a failed paper and an absent one alike when counting what is missing.
    text += row(b) + grade(maths, "2", "1", "1");
    text += row(c) + grade(chemistry, "1", "3", "1");
    // Exempt (X) from the paper and the subject: passed, shown by its name.
    text += row(d) + grade(maths, "2", "100", "1") + grade(maths, "1", "100", "1");
    Reply saved = Send(text + "</OCENA_LISTA>");
    ASSERT_TRUE(saved.ok()) << saved.raw;

    const std::string group = std::to_string(top);
    Reply list = Send("<OCENA_LISTA TYP_AKCJI=\"PRACE_ZAL_LISTA\" ID_KATEGORIA=\"" + group + "\"/>");
    ASSERT_TRUE(list.ok()) << list.raw;
    // Chemia is left out, as it has neither the ZALICZENIE mark nor a part 2 grade. Fizyka lacks
    // the mark but has such a grade. Matematyka was created first, so this order shows sorting by
    // name.
    EXPECT_EQ(Column(list, "NAZWA"), (std::vector<std::string>{"Fizyka", "Matematyka"}));
    EXPECT_EQ(Column(list, "ID_PRZEDMIOT"), (std::vector<std::string>{physics, maths}));

    const std::string protocol = Html("<OCENA_LISTA TYP_AKCJI=\"PRACE_ZAL_PROTOKOL\" ID_KATEGORIA=\"" +
                                      group + "\" ID_PRZEDMIOT=\"" + maths + "\"/>");
    EXPECT_NE(protocol.find("Przedmiot: Matematyka"), std::string::npos) << protocol;
    EXPECT_NE(protocol.find(
                  "<td>Adamski Jan</td><td align=\"center\">4</td><td align=\"center\">tak</td><td "
                  "align=\"center\">5</td><td align=\"center\">&nbsp;</td><td align=\"center\">&nbsp;</td>"
                  "<td align=\"center\">5</td>"),
              std::string::npos)
        << protocol;
    EXPECT_NE(protocol.find("<td>Bielak Jan</td><td align=\"center\">1</td><td align=\"center\">nie</td>"),
              std::string::npos)
        << protocol;
    EXPECT_NE(protocol.find("<td>Dudek Jan</td><td align=\"center\">X</td><td align=\"center\">tak</td><td "
                            "align=\"center\">&nbsp;</td><td align=\"center\">&nbsp;</td><td "
                            "align=\"center\">&nbsp;</td><td align=\"center\">X</td>"),
              std::string::npos)
        << protocol;
    // The stored 100 must not reach the page as a number.
    EXPECT_EQ(protocol.find(">100<"), std::string::npos) << protocol;
    // Adamski with 4 and Dudek with X are admitted; Bielak's 1 and Cichy's missing grade are not.
    EXPECT_NE(protocol.find("Osób: 4<br>Dopuszczonych do egzaminu: 2"), std::string::npos) << protocol;
    Reply none = Send("<OCENA_LISTA TYP_AKCJI=\"PRACE_ZAL_PROTOKOL\" ID_KATEGORIA=\"" + group +
                      "\" ID_PRZEDMIOT=\"0\"/>");
    EXPECT_FALSE(none.ok());
    EXPECT_NE(none.raw.find("Nie wybrano przedmiotu"), std::string::npos) << none.raw;

    const std::string control =
        Html("<OCENA_LISTA TYP_AKCJI=\"PRACE_ZAL_KONTROLA\" ID_KATEGORIA=\"" + group + "\"/>");
    EXPECT_NE(control.find("<th>Fizyka</th><th>Matematyka</th>"), std::string::npos) << control;
    EXPECT_NE(control.find("<td>Adamski Jan</td><td align=\"center\">zal.</td><td align=\"center\">4</td><td "
                           "align=\"right\">0</td>"),
              std::string::npos)
        << control;
    EXPECT_NE(
        control.find("<td>Cichy Jan</td><td align=\"center\">brak</td><td align=\"center\">brak</td><td "
                     "align=\"right\">2</td>"),
        std::string::npos)
        << control;
    EXPECT_NE(control.find("<td>Dudek Jan</td><td align=\"center\">brak</td><td align=\"center\">X</td><td "
                           "align=\"right\">1</td>"),
              std::string::npos)
        << control;
    // Fizyka is missing for Bielak, Cichy and Dudek, which makes 3. Matematyka is missing for
    // Cichy and, because his 1 does not count as a pass, for Bielak, which makes 2.
    EXPECT_NE(control.find("<td>Brak zaliczenia</td><td align=\"right\">3</td><td align=\"right\">2</td>"),
              std::string::npos)
        << control;
    // This is Adamski, whose row shows 0 missing; Dudek's exemption covers Matematyka but not
    // Fizyka.
    EXPECT_NE(control.find("Z zaliczonymi wszystkimi pracami: 1"), std::string::npos) << control;
}

} // namespace
} // namespace szk::engine::test
