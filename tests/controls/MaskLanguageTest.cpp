/*
 * Checks the functions behind masked text entry. BuildMaskPositions turns a mask into positions
 * that carry a kind, a date or time part and a character, and the other functions work on that
 * list: they rebuild the mask, test and fold typed characters, validate and complete an entry, or
 * write a date into it. Validation changes the positions it is given, so the tests look at its
 * result, the rewritten text and the date it found. Today's date is passed in, which makes the
 * completed years predictable.
 */
#include "controls/MaskLanguage.h"
#include <gtest/gtest.h>

using namespace szk;

namespace
{
// The input positions filled in order from the text ("_" is blank).
MaskPositions MaskLanguageFilled(const wxString& mask, const wxString& input)
{
    // Literals are passed over and use up no input, so "15032026" fills "dd-mm-yyyy" as
    // 15-03-2026. Input that is too short leaves blanks at the end, and surplus characters are
    // ignored.
    MaskPositions positions = BuildMaskPositions(mask);
    size_t k = 0;
    for (auto& p : positions)
        if (p.IsInput() && k < input.length())
            p.character = input[k++];
    return positions;
}

wxString MaskLanguageShown(const MaskPositions& positions)
{
    wxString text;
    for (const auto& p : positions)
        text += p.character;
    return text;
}

// Fixed at noon on 10 June 2026: a missing year becomes 2026, and noon would show up if the time
// of day leaked into a result.
const wxDateTime MaskLanguageToday(10, wxDateTime::Jun, 2026, 12, 0, 0);
} // namespace

TEST(MaskLanguage, MaskCharactersMakeTheirKinds)
{
    // Parts number the day, month, year, hour, minute and second from 1 to 6, with 0 for positions
    // outside a date or time. Date digits share kind 4 with "#", so only the part tells them
    // apart. A backslash makes no position of its own: "\#x" has three characters but two
    // positions.
    struct Case
    {
        const char* mask;
        std::vector<int> kinds;
        std::vector<int> parts;
    };
    const Case cases[] = {
        {".,:/", {0, 1, 2, 3}, {0, 0, 0, 0}},
        {"#ABD?><&", {4, 5, 6, 7, 8, 9, 10, 11}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"\\#x", {12, 13}, {0, 0}},
        {"dd-mm-yyyy", {4, 4, 13, 4, 4, 13, 4, 4, 4, 4}, {1, 1, 0, 2, 2, 0, 3, 3, 3, 3}},
        {"hh:nn:ss", {4, 4, 2, 4, 4, 2, 4, 4}, {4, 4, 0, 5, 5, 0, 6, 6}},
        // A lone letter and the middle one of three are literals; any "y"
        // next to another is a year digit.
        {"d m", {13, 13, 13}, {0, 0, 0}},
        {"ddd", {4, 13, 4}, {1, 0, 1}},
        {"yyy", {4, 4, 4}, {3, 3, 3}},
        {"y", {13}, {0}},
    };
    for (const auto& c : cases)
    {
        const MaskPositions positions = BuildMaskPositions(c.mask);
        // The count is asserted fatally because the loop indexes the expected lists by position.
        ASSERT_EQ(c.kinds.size(), positions.size()) << c.mask;
        for (size_t i = 0; i < positions.size(); ++i)
        {
            EXPECT_EQ(c.kinds[i], positions[i].kind) << c.mask << " at " << i;
            EXPECT_EQ(c.parts[i], positions[i].part) << c.mask << " at " << i;
        }
    }
    // Separators show their characters, input positions the blank.
    EXPECT_EQ(".,:/", MaskLanguageShown(BuildMaskPositions(".,:/")));
    EXPECT_EQ("__-__", MaskLanguageShown(BuildMaskPositions("##-##")));
}

TEST(MaskLanguage, MaskTextRebuiltFromPositions)
{
    // An escaped character has a kind of its own, 12 against 13 for a plain literal. That is how
    // "\d#" can come back with its backslash while the lone "d" below comes back without one.
    for (const char* mask : {"dd-mm-yyyy", "yyyy-mm-dd", "mm-yyyy", "yyyy", "hh:nn:ss", "##-###",
                             "A#########", ">>A######", "BBBBBBBBBBBBBBB", ".,:/D?<&", "\\d#"})
        EXPECT_EQ(mask, MaskPositionsToMask(BuildMaskPositions(mask)));
    // A lone date letter comes back as the literal it is.
    EXPECT_EQ("d-##", MaskPositionsToMask(BuildMaskPositions("d-##")));
}

TEST(MaskLanguage, CharacterRulesPerKind)
{
    struct Case
    {
        const char* mask;
        wxChar typed;
        bool accepted;
        // The character after the case rule, compared only for accepted ones; the 0 of the
        // rejected rows is never looked at. Acceptance is tested on the character as typed, so "<"
        // takes 'Q' and then stores 'q'.
        wxChar stored;
    };
    const Case cases[] = {
        {"#", '7', true, '7'},   {"#", 'a', false, 0},
        {"#", '_', true, '_'}, // the blank fits every input position
        {"A", 'q', true, 'q'},   {"A", L'ą', true, L'ą'},
        {"A", '-', false, 0},    {"B", 'q', true, 'Q'},
        {"B", L'ż', true, L'Ż'}, {"B", '5', true, '5'},
        {"D", '.', true, '.'},   {"D", '3', true, '3'},
        {"D", ',', false, 0},    {"?", 'x', true, 'x'},
        {"?", '1', false, 0},    {">", L'ś', true, L'Ś'},
        {"<", L'Ł', true, L'ł'}, {"<", 'Q', true, 'q'},
        {"&", ' ', true, ' '},   {"&", L'€', true, L'€'}, // in the code page
        {"&", 0x4E2D, false, 0},                          // not in the code page
        {"&", 0x7F, false, 0},   {"-", '-', false, 0},    // literals accept nothing
    };
    for (const auto& c : cases)
    {
        // These masks make a single position each, so the front one is the position under test.
        const wxMaskData position = BuildMaskPositions(c.mask).front();
        EXPECT_EQ(c.accepted, IsMaskCharAllowed(position, c.typed, '_')) << c.mask << " " << int(c.typed);
        if (c.accepted)
        {
            EXPECT_EQ(wxUniChar(c.stored), ApplyMaskCase(position, c.typed)) << c.mask << " " << int(c.typed);
        }
    }
}

TEST(MaskLanguage, DatesAndTimesCheckedAndNormalised)
{
    struct Case
    {
        const char* mask;
        const char* input;
        bool valid;
        // The text after the check. A valid entry is rewritten in full, while a refused one stays
        // as typed, so the user's characters are not lost.
        const char* shown;
    };
    // In a started day, month, hour or minute a blank reads as 0: "_5" is 05, but "5_" is 50,
    // which no day can be. Years differ: "7___" becomes 2007 and "24__" becomes 2024. Only a
    // wholly blank year is taken from today; a blank month is 0 and fails. In "930___" the hour is
    // 93, so the entry is refused before any blank is filled.
    const Case cases[] = {
        {"dd-mm-yyyy", "15032026", true, "15-03-2026"},
        {"dd-mm-yyyy", "1503____", true, "15-03-2026"}, // no year: the current one
        {"dd-mm-yyyy", "150326__", true, "15-03-2026"}, // two digits: this millennium
        {"dd-mm-yyyy", "15037___", true, "15-03-2007"},
        {"dd-mm-yyyy", "150319", true, "15-03-2019"},
        {"dd-mm-yyyy", "________", true, "__-__-____"}, // empty is valid
        {"dd-mm-yyyy", "31022026", false, "31-02-2026"},
        {"dd-mm-yyyy", "00032026", false, "00-03-2026"},
        {"dd-mm-yyyy", "5_032026", false, "5_-03-2026"}, // reads as 50
        {"dd-mm-yyyy", "_5032026", true, "05-03-2026"},
        {"dd-mm-yyyy", "15132026", false, "15-13-2026"},
        {"dd-mm-yyyy", "29022024", true, "29-02-2024"},
        {"dd-mm-yyyy", "29022025", false, "29-02-2025"},
        {"dd-mm-yyyy", "15______", false, "15-__-____"}, // month 0
        {"yyyy-mm-dd", "20261105", true, "2026-11-05"},
        {"yyyy-mm-dd", "20241105", true, "2024-11-05"},
        {"mm-yyyy", "052024", true, "05-2024"},
        {"yyyy", "24__", true, "2024"},
        {"hh:nn", "235_", true, "23:50"},
        {"hh:nn", "2400", false, "24:00"},
        {"hh:nn", "_5_7", true, "05:07"},
        {"hh:nn:ss", "093000", true, "09:30:00"},
        {"hh:nn:ss", "930___", false, "93:0_:__"},
        {"##-###", "12345", true, "12-345"},
        {">>A######", "AB1234567", true, "AB1234567"},
    };
    for (const auto& c : cases)
    {
        // Built afresh for each case, since the check may rewrite the positions.
        MaskPositions positions = MaskLanguageFilled(c.mask, c.input);
        wxDateTime value;
        EXPECT_EQ(c.valid, ValidateMaskPositions(positions, 0, '_', MaskLanguageToday, value))
            << c.mask << " " << c.input;
        EXPECT_EQ(c.shown, MaskLanguageShown(positions)) << c.mask << " " << c.input;
    }
}

TEST(MaskLanguage, DateTimeFoundByTheCheck)
{
    wxDateTime value;
    MaskPositions date = MaskLanguageFilled("dd-mm-yyyy", "15032026");
    ASSERT_TRUE(ValidateMaskPositions(date, 0, '_', MaskLanguageToday, value));
    // A date alone means midnight, the default of this constructor, and not the noon of the date
    // passed in.
    EXPECT_EQ(wxDateTime(15, wxDateTime::Mar, 2026), value);

    // A time alone: today at that time.
    MaskPositions time = MaskLanguageFilled("hh:nn:ss", "093015");
    ASSERT_TRUE(ValidateMaskPositions(time, 0, '_', MaskLanguageToday, value));
    // The day comes from the date passed in, but its noon is replaced by all three parts of the
    // entry.
    EXPECT_EQ(wxDateTime(10, wxDateTime::Jun, 2026, 9, 30, 15), value);

    MaskPositions both = MaskLanguageFilled("dd-mm-yyyy hh:nn", "010220260745");
    ASSERT_TRUE(ValidateMaskPositions(both, 0, '_', MaskLanguageToday, value));
    EXPECT_EQ(wxDateTime(1, wxDateTime::Feb, 2026, 7, 45), value);

    MaskPositions bad = MaskLanguageFilled("dd-mm-yyyy", "31022026");
    EXPECT_FALSE(ValidateMaskPositions(bad, 0, '_', MaskLanguageToday, value));
    // The variable still held the date and time of the previous check, so a refused entry has to
    // clear it as well as return false.
    EXPECT_FALSE(value.IsValid());

    // An empty entry gives no date.
    MaskPositions empty = BuildMaskPositions("dd-mm-yyyy");
    EXPECT_TRUE(ValidateMaskPositions(empty, 0, '_', MaskLanguageToday, value));
    EXPECT_FALSE(value.IsValid());
}

TEST(MaskLanguage, MinimumLengthOfANonEmptyEntry)
{
    wxDateTime value;
    // Blanks don't count towards the length: nine digits in eleven positions fall short of 10, ten
    // reach it. An entry with nothing typed passes whatever the minimum, so a field can be left
    // empty.
    MaskPositions nine = MaskLanguageFilled("###########", "123456789__");
    EXPECT_FALSE(ValidateMaskPositions(nine, 10, '_', MaskLanguageToday, value));
    MaskPositions ten = MaskLanguageFilled("###########", "1234567890_");
    EXPECT_TRUE(ValidateMaskPositions(ten, 10, '_', MaskLanguageToday, value));
    MaskPositions none = BuildMaskPositions("###########");
    EXPECT_TRUE(ValidateMaskPositions(none, 10, '_', MaskLanguageToday, value));
}

TEST(MaskLanguage, DateTimeWrittenIntoItsParts)
{
    struct Case
    {
        const char* mask;
        const char* shown;
    };
    // Every part but the year has a single digit, which shows that the parts are padded with
    // zeros. Month 3 and minute 8 differ, so "mm" taken for minutes would give 08 instead of 03.
    const wxDateTime at(5, wxDateTime::Mar, 2026, 7, 8, 9);
    // The number of year positions decides how much of the year is written: "yyyy" takes 2026,
    // "yy" its last two digits, 26.
    const Case cases[] = {
        {"dd-mm-yyyy", "05-03-2026"}, {"yyyy-mm-dd", "2026-03-05"}, {"hh:nn:ss", "07:08:09"},
        {"yy/mm", "26/03"},           {"mm-yyyy", "03-2026"},
    };
    for (const auto& c : cases)
    {
        MaskPositions positions = BuildMaskPositions(c.mask);
        // Fills the positions in place and leaves separators alone. Parts of the date that the
        // mask lacks are dropped, as the day is for "mm-yyyy".
        WriteDateTimeToPositions(positions, at);
        EXPECT_EQ(c.shown, MaskLanguageShown(positions)) << c.mask;
    }
}
