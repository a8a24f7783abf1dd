// The pure rules of the promotion zone as tables: the non-promotion mark
// both ways and from the analysis, the join of several grade lists, the
// save commands, the declaration's check and its n-th ticked subject.
#include "core/TPromotionAnalysis.h"
#include "grades/maturadecl/MaturaDeclarationRules.h"
#include "grades/maturadecl/MaturaListCommands.h"
#include "grades/promotion/NonPromotionRules.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>

using namespace szk;

// Four tables, each run row by row with the input printed on failure. Together they fix the two
// texts a cell may carry, NIE for the stored mark 1 and TAK for 2, and what becomes of everything
// else.
TEST(NonPromotionRules, MarkCellsBothWaysAndFromTheAnalysis)
{
    // Marks outside 1 and 2, such as 3 or -1, show as an empty cell and are not an error.
    const struct
    {
        long mark;
        const char* cell;
    } stored[] = {{0, ""}, {1, "NIE"}, {2, "TAK"}, {3, ""}, {-1, ""}};
    for (const auto& c : stored)
        EXPECT_EQ(MarkCellText(c.mark), c.cell) << c.mark;

    // The match is exact, with case and spaces counting: "nie", "Tak" and "TAK " all give 0, the
    // same as an empty cell.
    const struct
    {
        const char* cell;
        long mark;
    } typed[] = {{"NIE", 1}, {"TAK", 2}, {"", 0}, {" ", 0}, {"nie", 0}, {"Tak", 0}, {"TAK ", 0}};
    for (const auto& c : typed)
        EXPECT_EQ(MarkOfCellText(c.cell), c.mark) << c.cell;

    // An undecided or conditional result gives one space and not an empty text. Both are stored as
    // 0, but the space tells the join below that a list was analysed and left open.
    const struct
    {
        int result;
        const char* cell;
    } analysed[] = {{kPromotionGranted, "TAK"},
                    {kPromotionRefused, "NIE"},
                    {kPromotionUndecided, " "},
                    {kPromotionConditional, " "}};
    for (const auto& c : analysed)
        EXPECT_EQ(AnalysisCellText(c.result), c.cell) << c.result;

    // A pupil on two lists: any refusal wins, then any open result.
    const struct
    {
        const char* before;
        int result;
        const char* cell;
    } joined[] = {{"NIE", kPromotionGranted, "NIE"},   {"TAK", kPromotionRefused, "NIE"},
                  {"TAK", kPromotionGranted, "TAK"},   {" ", kPromotionGranted, " "},
                  {"TAK", kPromotionConditional, " "}, {" ", kPromotionRefused, "NIE"}};
    // The cell so far is joined with the next list's result, NIE being strongest, then the space,
    // then TAK. So "TAK" with a refusal gives NIE, while a space with a grant stays a space.
    for (const auto& c : joined)
        EXPECT_EQ(CombinedMarkCell(c.before, c.result), c.cell) << c.before << " " << c.result;
}

TEST(NonPromotionRules, SaveCommandHasOneRowPerPupilInOrder)
{
    // The rows keep the order given, 12, 7, 9, 3, and are not sorted by id. A text that is no
    // mark, such as "nie", still gets its row, with the value 0.
    EXPECT_EQ(NonPromotionSaveCommand({{12, "NIE"}, {7, "TAK"}, {9, " "}, {3, "nie"}}, "41"),
              "<PROMOCJA TYP_AKCJI=\"BRAK_PROMOCJI_ZAPIS\" ZMIANA_NR=\"41\"><KLIENT ID_KLIENT=\"12\" "
              "BRAK_PROMOCJI=\"1\"/>"
              "<KLIENT ID_KLIENT=\"7\" BRAK_PROMOCJI=\"2\"/><KLIENT ID_KLIENT=\"9\" BRAK_PROMOCJI=\"0\"/>"
              "<KLIENT ID_KLIENT=\"3\" BRAK_PROMOCJI=\"0\"/></PROMOCJA>");
    EXPECT_EQ(SemesterGradeListsCommand(5, 202025),
              "<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"5\" KOLEJNOSC=\"OPIS\" TYP=\"2\" STATUS=\"1\" "
              "ID_OKRES=\"202025\" CZY_PODRZEDNE=\"1\"/>");
}

TEST(MaturaListCommands, BothListsGoInOneWriteNewOnesAsTheSchools)
{
    // A list id of 0 makes a new list, with its kind and the owner -1; an id above 0 edits that
    // list and carries its change number. Subjects follow their list's element in the order given,
    // and an empty list writes none.
    EXPECT_EQ(
        MaturaListsSaveCommand(MaturaListSavePart(7, 0, "", {4, 2}), MaturaListSavePart(9, 15, "3", {})),
        "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_NOWA ID_KLIENT=\"-1\" TYP=\"7\"/>"
        "<PRZEDMIOT ID=\"4\" /><PRZEDMIOT ID=\"2\" />"
        "<PRZEDM_LISTA_EDYTUJ ID_PRZEDM_LISTA=\"15\" ZMIANA_NR=\"3\" /></PRZEDM_LISTA>");
    EXPECT_EQ(MaturaListIdCommand(9), "<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"-1\" TYP=\"9\"/>");
}

TEST(MaturaDeclarationRules, FirstFailingRuleIsTold)
{
    // Passes every rule. Each case below changes one thing in a copy of it, so the message that
    // comes back belongs to that change alone.
    MaturaDeclarationState valid;
    valid.oralLanguageTicked = true;
    valid.oralLanguage = 1;
    valid.oralLevel = 2;
    valid.writtenPolishTicked = true;
    valid.writtenForeignTicked = true;
    valid.additionalTicked = 3;
    // Differ from each other and from the compulsory language, 1. The names in extraText go by the
    // same index, so extra[0] is told as "niemiecki".
    valid.extra = {2, 3, 4};
    valid.extraText = {"niemiecki", "rosyjski", "francuski"};
    EXPECT_EQ(MaturaDeclarationProblem(valid), "");

    // For two equal extra languages the message names the earlier one: extra[2] set to 2 matches
    // extra[0] and tells "niemiecki", set to 3 it matches extra[1] and tells "rosyjski".
    const struct
    {
        const char* what;
        std::function<void(MaturaDeclarationState&)> change;
        const wchar_t* message;
    } cases[] = {
        {"no oral language", [](auto& s) { s.oralLanguageTicked = false; },
         L"Część ustna, przedmioty obowiązkowe: Nie ustalony język obcy"},
        {"no oral level", [](auto& s) { s.oralLevel = -1; },
         L"Część ustna, przedmioty obowiązkowe: Nie ustalony poziom dla języka obcego"},
        {"no written Polish", [](auto& s) { s.writtenPolishTicked = false; },
         L"Część pisemna: Nie ustalony poziom dla języka polskiego "},
        {"no written foreign", [](auto& s) { s.writtenForeignTicked = false; },
         L"Część pisemna: Nie ustalony poziom dla języka obcego "},
        {"four additional", [](auto& s) { s.additionalTicked = 4; },
         L"Maksymalnie można wybrać trzy przedmioty dodatkowe zdawane w cześci pisemnej"},
        {"extra 1 is the compulsory", [](auto& s) { s.extra[0] = 1; },
         L"Język niemiecki wybrany jako ustny obowiązkowy i dodatkowy"},
        {"extras 1 and 3 equal", [](auto& s) { s.extra[2] = 2; },
         L"Język niemiecki wybrany wielokrotnie jako ustny dodatkowy"},
        {"extras 2 and 3 equal", [](auto& s) { s.extra[2] = 3; },
         L"Język rosyjski wybrany wielokrotnie jako ustny dodatkowy"},
        {"extra 3 is the compulsory", [](auto& s) { s.extra[2] = 1; },
         L"Język francuski wybrany jako ustny obowiązkowy i dodatkowy"},
        {"no extras chosen",
         [](auto& s)
         {
             // -1 means not chosen, so three equal values of it are not a language chosen more
             // than once.
             s.extra = {-1, -1, -1};
             s.extraText = {};
         },
         L""},
        {"three ticked is fine", [](auto& s) { s.additionalTicked = 3; }, L""},
    };
    for (const auto& c : cases)
    {
        MaturaDeclarationState s = valid;
        c.change(s);
        EXPECT_EQ(MaturaDeclarationProblem(s), wxString(c.message)) << c.what;
    }
}

TEST(MaturaDeclarationRules, NthTickedSubjectInListOrder)
{
    // Starts with nothing ticked, and a first ticked subject that does not exist is told as 0.
    std::array<bool, kMaturaAdditionalSubjects> ticked{};
    EXPECT_EQ(NthTickedSubject(ticked, 1), 0);
    // The results count from 1 while the array counts from 0: the ticks at 1, 13 and 16 come back
    // as 2, 14 and 17. That leaves 0 free to mean "no such subject". The order is that of the
    // array, not of the ticking.
    ticked[13] = ticked[1] = ticked[16] = true;
    EXPECT_EQ(NthTickedSubject(ticked, 1), 2);
    EXPECT_EQ(NthTickedSubject(ticked, 2), 14);
    EXPECT_EQ(NthTickedSubject(ticked, 3), 17);
    EXPECT_EQ(NthTickedSubject(ticked, 4), 0);
}
