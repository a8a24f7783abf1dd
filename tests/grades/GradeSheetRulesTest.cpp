// The grade-sheet rules as tables: the section table and its reading from
// a template, the group run's check of a section (page, half, instruction,
// refusal), the pupil dialog's offer and its placement of a chosen section.
#include "grades/gradesheet/GradeSheetRules.h"
#include "grades/gradesheet/TGradeSheetPages.h"
#include "grades/gradesheet/TGradeSheetSections.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace szk;

namespace gradesheet_rules_test
{
constexpr long kTemplate = 7;
constexpr long kAutumn = 102024;
constexpr long kSpring = 202024;
constexpr long kAutumnNext = 102025;

const char* const kNames[kGradeSheetSectionCount] = {"StronaTytulowa",
                                                     "IndywidualnyProgram",
                                                     "Innowacje",
                                                     "SprostowanieIndeksu",
                                                     "WydanoSwiadectwo",
                                                     "WydanoDuplikat",
                                                     "SporzadzonoOdpis",
                                                     "DataOpuszczeniaSzkoly",
                                                     "PrzedluzenieOkresuNauki",
                                                     "NaukaPozaSzkola",
                                                     "SprostowanieSwiadectwa",
                                                     "WynikiKlasyfikacjiSemestralnejPelnaStrona",
                                                     "WynikiKlasyfikacjiSemestralnej",
                                                     "WynikiKlasyfikacjiSemestralnejDopelnienie",
                                                     "WynikiKlasyfikacjiKoncowej",
                                                     "WynikiKlasyfikacjiKoncowejDopelnienie",
                                                     "WynikiKlasyfikacjiKoncowejPelnaStrona",
                                                     "ListaZajecPraktycznychPozycje",
                                                     "ListaZajecPraktycznychPelna",
                                                     "WynikiEgzaminowSemestralnych",
                                                     "WynikiEgzaminowSemestralnychKoncowe",
                                                     "EgzaminPotwierdzajacyKwalifikacje"};

// Every section defined; section 11 on the next page unless told.
wxString AllSections(const wxString& extra = wxString())
{
    wxString text;
    for (const char* name : kNames)
        text += wxString::Format(
            "<SEKCJA NAZWA=\"%s\"%s><POLE/></SEKCJA>", name,
            wxString(name) == "WynikiKlasyfikacjiSemestralnejPelnaStrona" ? " STRONA=\"-1\"" : "");
    return text + extra;
}

void ReadAll(TGradeSheetSections& sections, const wxString& extra = wxString())
{
    wxString error;
    ASSERT_TRUE(sections.Read(AllSections(extra), true, error)) << error;
}

TGradeSheetElement E(const char* name, int page, long period = 0, int pageCount = 0,
                     long templateId = kTemplate)
{
    TGradeSheetElement e;
    e.name = wxString::FromUTF8(name);
    e.page = page;
    e.period = period;
    e.pageCount = pageCount;
    e.templateId = templateId;
    return e;
}

const TGradeSheetElement kTitle = E("StronaTytulowa", 1);

TEST(GradeSheetRulesTest, SectionTableFindsByNameBeforeTheHalf)
{
    TGradeSheetSections t;
    EXPECT_EQ(t.Find("WynikiKlasyfikacjiSemestralnej#1"), kSectionSemesterHalf);
    EXPECT_EQ(t.Find("WynikiKlasyfikacjiKoncowej#2"), kSectionFinalHalf);
    EXPECT_EQ(t.Find("WynikiKlasyfikacjiKoncowej"), kSectionFinalHalf);
    EXPECT_EQ(t.Find("Nieznana"), -1);
    EXPECT_EQ(t.Label("WynikiKlasyfikacjiKoncowej#2"),
              wxString::FromUTF8("Wyniki klasyfikacji końcowej - połowa strony"));
    EXPECT_EQ(t.Label("Nieznana"), "");
    EXPECT_EQ(t[kSectionLastNote].label,
              wxString::FromUTF8(" Dokonano sprostowania świadectwa szkolnego promocyjnego"));
    EXPECT_EQ(t[kSectionSemesterFullPage].page, 2);
    EXPECT_EQ(t[kSectionSemesterHalf].page, -1);
    EXPECT_FALSE(t.Defines(kSectionTitlePage));
}

TEST(GradeSheetRulesTest, TemplateReadingFillsTheSections)
{
    struct Case
    {
        const char* definitions;
        bool ok;
        const char* error;
    } cases[] = {
        {"", false, "Błąd definicji wzorca wydruku - brak pól"},
        {"<SEKCJA", false, "Błąd w formacie XML zadanego ciągu"},
        {"tekst", false, "Błąd definicji wzorca wydruku - brak sekcji"},
        {"<SEKCJA NAZWA=\"Nieznana\"/>", true, ""},
    };
    for (const Case& c : cases)
    {
        TGradeSheetSections t;
        wxString error;
        EXPECT_EQ(t.Read(wxString::FromUTF8(c.definitions), true, error), c.ok) << c.definitions;
        EXPECT_EQ(error, wxString::FromUTF8(c.error)) << c.definitions;
    }

    TGradeSheetSections t;
    wxString error;
    ASSERT_TRUE(t.Read("<SEKCJA NAZWA=\"StronaTytulowa\" STRONA=\"0\"/>"
                       "<SEKCJA NAZWA=\"WynikiKlasyfikacjiSemestralnej#1\" STRONA=\"3\" ILOSC_STRON=\"2\"/>"
                       "<SEKCJA NAZWA=\"WynikiKlasyfikacjiKoncowej\" STRONA=\"\" ID=\"1\"/>"
                       "<SEKCJA NAZWA=\"WynikiKlasyfikacjiKoncowej\" STRONA=\"\" ID=\"2\"/>",
                       true, error));
    // STRONA 0 keeps the default; 3 makes a next-page section a fixed one.
    EXPECT_TRUE(t.Defines(kSectionTitlePage));
    EXPECT_EQ(t[kSectionTitlePage].page, 1);
    EXPECT_TRUE(t.Defines(kSectionSemesterHalf));
    EXPECT_EQ(t[kSectionSemesterHalf].page, 3);
    EXPECT_EQ(t[kSectionSemesterHalf].pageCount, 2);
    EXPECT_EQ(t.ChoiceText(kSectionSemesterHalf),
              wxString::FromUTF8("(Strona 3) Wyniki klasyfikacji semestralnej - połowa strona"));
    // A later child of the same section replaces the earlier.
    EXPECT_EQ(t[kSectionFinalHalf].fields->GetAttribute("ID"), "2");
    EXPECT_EQ(t.ChoiceText(kSectionFinalHalf),
              wxString::FromUTF8("(Strona kolejna) Wyniki klasyfikacji końcowej - połowa strony"));
    EXPECT_FALSE(t.Defines(kSectionFinalFullPage));
    // The group run does not read page counts.
    ASSERT_TRUE(t.Read("<SEKCJA NAZWA=\"WynikiKlasyfikacjiSemestralnej\" ILOSC_STRON=\"2\"/>", false, error));
    EXPECT_EQ(t[kSectionSemesterHalf].pageCount, 0);
}

TEST(GradeSheetRulesTest, PageModelComparesPagesAsNumbers)
{
    EXPECT_EQ(TGradeSheetPages::PageNumber("02"), 2);
    EXPECT_EQ(TGradeSheetPages::PageNumber(""), 0);
    EXPECT_EQ(TGradeSheetPages::PageNumber("x"), 0);
    const TGradeSheetPages pages({kTitle, E("WynikiKlasyfikacjiSemestralnejPelnaStrona", 2, kAutumn, 3),
                                  E("WynikiKlasyfikacjiSemestralnej#1", 5, kSpring),
                                  E("WynikiKlasyfikacjiSemestralnej#2", 5, kAutumnNext)});
    EXPECT_EQ(pages.LastPageOf("WynikiKlasyfikacjiSemestralnejPelnaStrona"), 4);
    EXPECT_EQ(pages.LastPageOf("WynikiKlasyfikacjiSemestralnej"), 5);
    EXPECT_EQ(pages.LastPageOf("WynikiKlasyfikacjiKoncowej"), 0);
    EXPECT_EQ(pages.CountOnPage(5), 2);
    EXPECT_EQ(pages.CountOnPage(3), 0);
    EXPECT_EQ(pages.LastPage(), 5);
    EXPECT_TRUE(pages.IsPrinted("WynikiKlasyfikacjiSemestralnej", kSpring));
    EXPECT_FALSE(pages.IsPrinted("WynikiKlasyfikacjiSemestralnej", kAutumn));
    EXPECT_TRUE(pages.IsPrinted("WynikiKlasyfikacjiSemestralnej"));
}

TEST(GradeSheetRulesTest, GroupCheckPlacesEachSection)
{
    TGradeSheetSections sections;
    ReadAll(sections);
    const char* blank = "Włóż pustą kartkę";
    struct Case
    {
        const char* what;
        std::vector<TGradeSheetElement> elements;
        int section;
        long period;
        bool allowed;
        const char* message;
        const char* name;
        int page;
    } cases[] = {
        {"title page first", {}, kSectionTitlePage, 0, true, blank, "", 0},
        {"title page twice",
         {kTitle},
         kSectionTitlePage,
         0,
         false,
         "Strona tytułowa już była wydrukowana",
         "",
         0},
        {"no title page", {}, kSectionSemesterHalf, kAutumn, false, "Brak strony tytułowej", "", 0},
        {"another template",
         {E("StronaTytulowa", 1, 0, 0, 99)},
         kSectionSemesterHalf,
         kAutumn,
         false,
         "Inny typ arkusza ocen",
         "",
         0},
        {"note", {kTitle}, 3, 0, true, "Włóż stronę tytułową", "", 0},
        {"note twice",
         {kTitle, E("SprostowanieIndeksu", 1)},
         3,
         0,
         false,
         "Sekcja \"Dokonano sprostowania indeksu\" była już wydrukowana",
         "",
         0},
        {"first half",
         {kTitle},
         kSectionSemesterHalf,
         kAutumn,
         true,
         blank,
         "WynikiKlasyfikacjiSemestralnej#1",
         2},
        {"second half",
         {kTitle, E("WynikiKlasyfikacjiSemestralnej#1", 2, kAutumn)},
         kSectionSemesterHalf,
         kSpring,
         true,
         "Włóż strone nr 2",
         "WynikiKlasyfikacjiSemestralnej#2",
         2},
        {"half for the same period",
         {kTitle, E("WynikiKlasyfikacjiSemestralnej#1", 2, kAutumn)},
         kSectionSemesterHalf,
         kAutumn,
         false,
         "Sekcja \"Wyniki klasyfikacji semestralnej - połowa strona\" była już wydrukowana dla podanego "
         "okresu "
         "szkolnego",
         "",
         0},
        {"page full",
         {kTitle, E("WynikiKlasyfikacjiSemestralnej#1", 2, kAutumn),
          E("WynikiKlasyfikacjiSemestralnej#2", 2, kSpring)},
         kSectionSemesterHalf,
         kAutumnNext,
         true,
         blank,
         "WynikiKlasyfikacjiSemestralnej#1",
         3},
        {"half after full pages",
         {kTitle, E("WynikiKlasyfikacjiSemestralnejPelnaStrona", 2, kAutumn, 3)},
         kSectionSemesterHalf,
         kSpring,
         true,
         blank,
         "WynikiKlasyfikacjiSemestralnej#1",
         5},
        {"complement of full halves",
         {kTitle, E("WynikiKlasyfikacjiSemestralnej#1", 2, kAutumn),
          E("WynikiKlasyfikacjiSemestralnej#2", 2, kSpring)},
         kSectionSemesterComplement,
         kAutumnNext,
         false,
         "Dopełnienie nie może być wydrukowane - strony są pełne",
         "",
         0},
        {"complement of one half",
         {kTitle, E("WynikiKlasyfikacjiSemestralnej#1", 2, kAutumn)},
         kSectionSemesterComplement,
         kSpring,
         true,
         "Włóż stronę nr 2",
         "WynikiKlasyfikacjiSemestralnejDopelnienie",
         2},
        {"complement without halves",
         {kTitle},
         kSectionSemesterComplement,
         kSpring,
         false,
         "Dopełnienie nie może być wydrukowane - wyniki klasyfikacji semestralnej nie były drukowane",
         "",
         0},
        // Without a half page the final results follow every full page.
        {"final after one full page",
         {kTitle, E("WynikiKlasyfikacjiSemestralnejPelnaStrona", 2, kAutumn)},
         kSectionFinalHalf,
         kSpring,
         true,
         blank,
         "WynikiKlasyfikacjiKoncowej#1",
         3},
        {"final after three full pages",
         {kTitle, E("WynikiKlasyfikacjiSemestralnejPelnaStrona", 2, kAutumn, 3)},
         kSectionFinalHalf,
         kSpring,
         true,
         blank,
         "WynikiKlasyfikacjiKoncowej#1",
         5},
        {"final without results",
         {kTitle},
         kSectionFinalHalf,
         kSpring,
         true,
         blank,
         "WynikiKlasyfikacjiKoncowej#1",
         2},
        {"final beside one half",
         {kTitle, E("WynikiKlasyfikacjiSemestralnej#1", 2, kAutumn)},
         kSectionFinalHalf,
         kSpring,
         true,
         "Włóż stronę nr 2",
         "WynikiKlasyfikacjiKoncowej#2",
         2},
        {"final after the practical list beside one half",
         {kTitle, E("WynikiKlasyfikacjiSemestralnej#1", 2, kAutumn),
          E("WynikiKlasyfikacjiSemestralnej#2", 2, kSpring),
          E("WynikiKlasyfikacjiSemestralnej#1", 3, kAutumnNext), E("ListaZajecPraktycznychPelna#1", 4)},
         kSectionFinalHalf,
         kSpring,
         true,
         "Włóż stronę nr 3",
         "WynikiKlasyfikacjiKoncowej#2",
         3},
        {"final after the practical list, page full",
         {kTitle, E("WynikiKlasyfikacjiSemestralnej#1", 2, kAutumn),
          E("WynikiKlasyfikacjiSemestralnej#2", 2, kSpring), E("ListaZajecPraktycznychPelna#1", 3)},
         kSectionFinalHalf,
         kSpring,
         false,
         "Sekcja \"Lista zajęć praktycznych - pełna\" była już wydrukowana",
         "",
         0},
        {"final twice",
         {kTitle, E("WynikiKlasyfikacjiKoncowej#1", 2, kAutumn)},
         kSectionFinalHalf,
         kSpring,
         false,
         "Sekcja \"Wyniki klasyfikacji końcowej - połowa strony\" była już wydrukowana",
         "",
         0},
        {"final complement",
         {kTitle, E("WynikiKlasyfikacjiKoncowej#1", 2, kAutumn)},
         kSectionFinalComplement,
         kSpring,
         true,
         "Włóż stronę nr 2",
         "WynikiKlasyfikacjiKoncowejDopelnienie",
         2},
        {"final complement of a full page",
         {kTitle, E("WynikiKlasyfikacjiSemestralnej#1", 2, kAutumn),
          E("WynikiKlasyfikacjiKoncowej#2", 2, kSpring)},
         kSectionFinalComplement,
         kSpring,
         false,
         "Dopełnienie nie może być wydrukowane - strony są pełne",
         "",
         0},
        {"final full page",
         {kTitle, E("WynikiKlasyfikacjiSemestralnej#1", 2, kAutumn)},
         kSectionFinalFullPage,
         kSpring,
         true,
         "Włóż pustą kartę",
         "WynikiKlasyfikacjiKoncowejPelnaStrona",
         3},
        {"final full page after the practical list, page complete",
         {kTitle, E("WynikiKlasyfikacjiSemestralnejPelnaStrona", 2, kAutumn),
          E("WynikiKlasyfikacjiSemestralnej#1", 3, kSpring),
          E("WynikiKlasyfikacjiSemestralnej#2", 3, kAutumnNext), E("ListaZajecPraktycznychPelna#1", 4)},
         kSectionFinalFullPage,
         kSpring,
         true,
         blank,
         "WynikiKlasyfikacjiKoncowejPelnaStrona",
         4},
        {"final full page after the practical list, page incomplete",
         {kTitle, E("WynikiKlasyfikacjiSemestralnejPelnaStrona", 2, kAutumn),
          E("WynikiKlasyfikacjiSemestralnej#1", 3, kSpring), E("ListaZajecPraktycznychPelna#1", 4)},
         kSectionFinalFullPage,
         kSpring,
         false,
         "Ostatnia strona dla klasyfikacji semestralnej nie jest dopełniona",
         "",
         0},
        {"final full page without results",
         {kTitle},
         kSectionFinalFullPage,
         kSpring,
         false,
         "Sekcja <Wyniki klasyfikacji semestralnej> nie była drukowana, nie można drukować klasyfikacji "
         "końcowej",
         "",
         0},
        {"practical positions",
         {kTitle},
         kSectionPracticePositions,
         0,
         true,
         blank,
         "ListaZajecPraktycznychPozycje#1",
         0},
        {"practical list after positions",
         {kTitle, E("ListaZajecPraktycznychPozycje#1", 0)},
         kSectionPracticeFull,
         0,
         true,
         "Włóż stronę: lista praktyk",
         "ListaZajecPraktycznychPelna#2",
         2},
        {"positions after the full list",
         {kTitle, E("ListaZajecPraktycznychPelna#1", 2)},
         kSectionPracticePositions,
         0,
         false,
         "Sekcja \"Lista zajęć praktycznych - pełna\" była już wydrukowana",
         "",
         0},
        {"semestral exams",
         {kTitle, E("WynikiKlasyfikacjiSemestralnej#1", 2, kAutumn)},
         kSectionSemesterExams,
         kAutumn,
         true,
         blank,
         "WynikiEgzaminowSemestralnych",
         3},
        {"qualification exam on a right half",
         {kTitle, E("WynikiKlasyfikacjiSemestralnej#1", 4, kAutumn),
          E("WynikiKlasyfikacjiSemestralnej#2", 4, kSpring)},
         kSectionQualificationExam,
         kSpring,
         true,
         "Włóż stronę dla dodruku egzaminu potwierdzającego kwalifikacje (nr: 4)",
         "EgzaminPotwierdzajacyKwalifikacje",
         4},
        {"qualification exam without results for the period",
         {kTitle, E("WynikiKlasyfikacjiSemestralnej#1", 4, kAutumn)},
         kSectionQualificationExam,
         kSpring,
         false,
         "Wyniki klasyfikacji semestralnej nie były drukowane dla wybranego semestru",
         "",
         0},
    };
    for (const Case& c : cases)
    {
        const TGradeSheetPages pages(c.elements);
        const TGradeSheetPlacement p =
            CheckGradeSheetSection(pages, sections, c.section, kTemplate, c.period);
        EXPECT_EQ(p.allowed, c.allowed) << c.what;
        EXPECT_EQ(p.message, wxString::FromUTF8(c.message)) << c.what;
        if (c.allowed)
        {
            EXPECT_EQ(p.elementName, wxString::FromUTF8(c.name)) << c.what;
            EXPECT_EQ(p.page, c.page) << c.what;
        }
    }
    const TGradeSheetPages right({kTitle, E("WynikiKlasyfikacjiSemestralnej#1", 4, kAutumn),
                                  E("WynikiKlasyfikacjiSemestralnej#2", 4, kSpring)});
    EXPECT_EQ(
        CheckGradeSheetSection(right, sections, kSectionQualificationExam, kTemplate, kSpring).extraFields,
        wxString::FromUTF8("<POLE NAZWA=\"TYP_MIEJSCA\" WARTOSC=\"Prawa połowa strony\"/>"));
    EXPECT_EQ(
        CheckGradeSheetSection(right, sections, kSectionQualificationExam, kTemplate, kAutumn).extraFields,
        wxString::FromUTF8("<POLE NAZWA=\"TYP_MIEJSCA\" WARTOSC=\"Lewa połowa strony\"/>"));
}

bool Offered(const std::vector<int>& offer, int section)
{
    return std::find(offer.begin(), offer.end(), section) != offer.end();
}

TEST(GradeSheetRulesTest, PupilChoiceOffersWhatMayStillBePrinted)
{
    TGradeSheetSections sections;
    ReadAll(sections);
    const TGradeSheetElement autumnHalf = E("WynikiKlasyfikacjiSemestralnej#1", 2, kAutumn);
    struct Case
    {
        const char* what;
        std::vector<TGradeSheetElement> elements;
        long current;
        int section;
        bool offered;
    } cases[] = {
        {"half printed for the current period", {kTitle, autumnHalf}, kAutumn, kSectionSemesterHalf, false},
        {"half printed for the previous period", {kTitle, autumnHalf}, kSpring, kSectionSemesterHalf, true},
        {"complement beside one half", {kTitle, autumnHalf}, kSpring, kSectionSemesterComplement, true},
        {"complement of a full page",
         {kTitle, autumnHalf, E("WynikiKlasyfikacjiSemestralnej#2", 2, kSpring)},
         kSpring,
         kSectionSemesterComplement,
         false},
        {"complement without halves", {kTitle}, kSpring, kSectionSemesterComplement, false},
        {"title page printed", {kTitle}, kSpring, kSectionTitlePage, false},
        {"note not yet printed", {kTitle}, kSpring, 4, true},
        {"full page withheld after the final",
         {kTitle, E("WynikiKlasyfikacjiKoncowej#1", 2, kAutumn)},
         kSpring,
         kSectionSemesterFullPage,
         false},
        {"final complement beside one final half",
         {kTitle, E("WynikiKlasyfikacjiKoncowej#1", 2, kAutumn)},
         kSpring,
         kSectionFinalComplement,
         true},
        {"practical list once",
         {kTitle, E("ListaZajecPraktycznychPelna#1", 2)},
         kSpring,
         kSectionPracticeFull,
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            Offered(OfferedGradeSheetSections(TGradeSheetPages(c.elements), sections, c.current), c.section),
            c.offered)
            << c.what;

    // A template giving section 12 a fixed page offers it only until printed.
    TGradeSheetSections fixed;
    ReadAll(fixed, "<SEKCJA NAZWA=\"WynikiKlasyfikacjiSemestralnej\" STRONA=\"2\"><POLE/></SEKCJA>");
    EXPECT_TRUE(
        Offered(OfferedGradeSheetSections(TGradeSheetPages({kTitle}), fixed, kAutumn), kSectionSemesterHalf));
    EXPECT_FALSE(Offered(OfferedGradeSheetSections(TGradeSheetPages({kTitle, autumnHalf}), fixed, kSpring),
                         kSectionSemesterHalf));
}

TEST(GradeSheetRulesTest, PupilChoicePlacesTheChosenSection)
{
    TGradeSheetSections sections;
    ReadAll(sections);
    const TGradeSheetElement autumnHalf = E("WynikiKlasyfikacjiSemestralnej#1", 2, kAutumn);
    const wxString question2 = wxString::FromUTF8("Dodruk na wcześniej wydrukowanej stronie. \nCzy "
                                                  "odpowiednia strona (nr: 2) została włożona do drukarki?");
    struct Case
    {
        const char* what;
        std::vector<TGradeSheetElement> elements;
        int section;
        long period;
        bool allowed;
        const char* error;
        const char* name;
        int page;
        bool asks;
    } cases[] = {
        {"second half",
         {kTitle, autumnHalf},
         kSectionSemesterHalf,
         kSpring,
         true,
         "",
         "WynikiKlasyfikacjiSemestralnej#2",
         2,
         true},
        {"first half",
         {kTitle},
         kSectionSemesterHalf,
         kSpring,
         true,
         "",
         "WynikiKlasyfikacjiSemestralnej#1",
         2,
         false},
        // Section 11 always goes after its own last page.
        {"full page",
         {kTitle, E("WynikiKlasyfikacjiSemestralnejPelnaStrona", 2, kAutumn)},
         kSectionSemesterFullPage,
         kSpring,
         true,
         "",
         "WynikiKlasyfikacjiSemestralnejPelnaStrona",
         3,
         false},
        {"full page for the same period",
         {kTitle, E("WynikiKlasyfikacjiSemestralnejPelnaStrona", 2, kAutumn)},
         kSectionSemesterFullPage,
         kAutumn,
         false,
         "Wyniki klasyfikacji semestralnej były już drukowane dla wybranego semestru",
         "",
         0,
         false},
        {"final after three full pages",
         {kTitle, E("WynikiKlasyfikacjiSemestralnejPelnaStrona", 2, kAutumn, 3)},
         kSectionFinalHalf,
         kSpring,
         true,
         "",
         "WynikiKlasyfikacjiKoncowej#1",
         5,
         false},
        {"complement of a full page",
         {kTitle, autumnHalf, E("WynikiKlasyfikacjiSemestralnej#2", 2, kSpring)},
         kSectionSemesterComplement,
         kSpring,
         false,
         "Strona jest pełna - nie można drukować dopełnienia wykreskowaniem",
         "",
         0,
         false},
        {"final complement without a final half",
         {kTitle},
         kSectionFinalComplement,
         kSpring,
         false,
         "Sekcja <Wyniki klasyfikacji końcowej> nie była drukowana, nie można drukować dopełnienia "
         "wykreskowaniem",
         "",
         0,
         false},
        {"note", {kTitle}, 5, 0, true, "", "WydanoDuplikat", 1, true},
        {"positions again",
         {kTitle, E("ListaZajecPraktycznychPozycje#1", 0)},
         kSectionPracticePositions,
         0,
         true,
         "",
         "ListaZajecPraktycznychPozycje#2",
         0,
         true},
    };
    for (const Case& c : cases)
    {
        const TGradeSheetPupilPlan plan =
            PlanPupilGradeSheetSection(TGradeSheetPages(c.elements), sections, c.section, c.period);
        EXPECT_EQ(plan.allowed, c.allowed) << c.what;
        EXPECT_EQ(plan.error, wxString::FromUTF8(c.error)) << c.what;
        if (!c.allowed)
            continue;
        EXPECT_EQ(plan.entry.name, wxString::FromUTF8(c.name)) << c.what;
        EXPECT_EQ(plan.entry.page, c.page) << c.what;
        EXPECT_EQ(!plan.question.empty(), c.asks) << c.what;
    }
    const TGradeSheetPupilPlan second = PlanPupilGradeSheetSection(TGradeSheetPages({kTitle, autumnHalf}),
                                                                   sections, kSectionSemesterHalf, kSpring);
    EXPECT_EQ(second.question, question2);
    EXPECT_EQ(second.entry.extraFields, "<POLE NAZWA=\"STRONA\" WARTOSC=\"2\"/>");
    EXPECT_EQ(second.entry.label, wxString::FromUTF8("Wyniki klasyfikacji semestralnej - połowa strona"));
    EXPECT_TRUE(GradeSheetSectionAsksPeriod(kSectionSemesterHalf));
    EXPECT_TRUE(GradeSheetSectionAsksPeriod(kSectionQualificationExam));
    EXPECT_FALSE(GradeSheetSectionAsksPeriod(kSectionPracticeFull));
    EXPECT_FALSE(GradeSheetSectionAsksPeriod(3));
}
} // namespace gradesheet_rules_test
