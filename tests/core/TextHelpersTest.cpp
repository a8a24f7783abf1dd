/*
 * Fixes the behaviour of helpers for numbers, Polish letters and their order, character filtering,
 * lists, encodings, Base64 and whole files. Many tests run a table of inputs through one helper
 * and print the input when a case fails. The ordering tests go further and check properties over
 * all combinations of their samples, because sorting depends on them. No state is shared between
 * tests, and the file test builds its own paths from a temporary name.
 */
#include "core/TextHelpers.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filename.h>
#include <wx/log.h>

using namespace szk;

TEST(TextHelpersTest, StrToLongReadsTheLeadingNumber)
{
    // Reading skips leading blanks, takes one sign and stops at the first character that is no
    // digit. The result is a long but is held to the 32-bit range, so 99999999999 gives
    // 2147483647. In "- 5" the blank parts the sign from the digit, which leaves no number and
    // gives 0.
    const struct
    {
        const wchar_t* text;
        long value;
    } cases[] = {{L"12abc", 12},
                 {L"abc", 0},
                 {L" -7", -7},
                 {L"0012", 12},
                 {L"", 0},
                 {L"+5", 5},
                 {L"\t 42 zł", 42},
                 {L"- 5", 0},
                 {L"99999999999", INT32_MAX},
                 {L"-99999999999", INT32_MIN},
                 {L"2147483647", INT32_MAX}};
    for (const auto& c : cases)
        EXPECT_EQ(StrToLong(c.text), c.value) << wxString(c.text);
    EXPECT_EQ(StrToLongOrZero(""), 0);
    EXPECT_EQ(StrToLongOrZero("x"), 0);
    EXPECT_EQ(StrToLongOrZero("17"), 17);
}

TEST(TextHelpersTest, StrToDoubleTakesPointOrComma)
{
    const struct
    {
        const wchar_t* text;
        double value;
    } cases[] = {{L"12,5", 12.5}, {L"12.5", 12.5}, {L"12 zł", 12}, {L"abc", 0}, {L"-0,25", -0.25},
                 {L" 3", 3},      {L",5", 0.5},    {L"7.", 7},     {L"", 0},    {L"1e3", 1000}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(StrToDouble(c.text), c.value) << wxString(c.text);
}

// Only a whole text of digits takes the quick read; the rest is left to the
// general conversions (blanks, a plus sign, more digits than a long holds).
TEST(TextHelpersTest, PlainDigitsReadOnlyWhole)
{
    long value = 7;
    EXPECT_TRUE(ReadPlainDigits("0", value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(ReadPlainDigits("-1203", value));
    EXPECT_EQ(value, -1203);
    EXPECT_TRUE(ReadPlainDigits("999999999999999999", value));
    EXPECT_EQ(value, 999999999999999999L);
    // The marker 7 is set again so that the last check can show that a refused text leaves the
    // caller's value alone. The final sample has 19 digits and is refused although its value would
    // fit a 64-bit long.
    value = 7;
    for (const wchar_t* notPlain : {L"", L"-", L"+5", L" 5", L"5 ", L"1a", L"1.0", L"1234567890123456789"})
        EXPECT_FALSE(ReadPlainDigits(notPlain, value)) << wxString(notPlain);
    EXPECT_EQ(value, 7);
}

TEST(TextHelpersTest, NumberRecognitionForSorting)
{
    long long whole = 0;
    EXPECT_TRUE(IsWholeNumber(" -12", &whole));
    EXPECT_EQ(whole, -12);
    // Unlike StrToLong, this needs the text to be a number up to its very end: a leading blank
    // passes, as in " -12", but the trailing one in "12 " does not. The output pointer may be left
    // out.
    for (const wchar_t* notWhole : {L"12 ", L"1a", L"", L"-", L"1.5", L" "})
        EXPECT_FALSE(IsWholeNumber(notWhole)) << wxString(notWhole);

    double d = 0;
    EXPECT_TRUE(IsDecimalNumber("2,5", &d));
    EXPECT_DOUBLE_EQ(d, 2.5);
    EXPECT_TRUE(IsDecimalNumber("10.25", &d));
    EXPECT_DOUBLE_EQ(d, 10.25);
    // Two separators make the text no number, even where a reader would see a thousands mark.
    EXPECT_FALSE(IsDecimalNumber("1.234,5"));
    EXPECT_FALSE(IsDecimalNumber("abc"));
    EXPECT_FALSE(IsDecimalNumber("0x10"));
}

TEST(TextHelpersTest, NumbersToText)
{
    EXPECT_EQ(LongToStr(-123456), "-123456");
    EXPECT_EQ(IntToStr(42), "42");
    EXPECT_EQ(FormatDouble(2.5, 2), "2.50");
    EXPECT_EQ(FormatDouble(2.0, 0), "2");
    EXPECT_LT(CompareInts(1, 2), 0);
    EXPECT_EQ(CompareInts(5, 5), 0);
    // The result is the difference itself where it fits, here 9 - 2 = 7, and not merely a sign.
    EXPECT_EQ(CompareInts(9, 2), 7);
    // The difference overflows an int; the sign must still be right.
    EXPECT_LT(CompareInts(INT_MIN, 1), 0);
    EXPECT_GT(CompareInts(INT_MAX, -1), 0);
}

TEST(TextHelpersTest, DecimalForReaderTakesTheComma)
{
    // The point turns into a comma only when the whole text is an optional minus, digits, one
    // point and digits. Anything else, such as "1.", ".5" or "v1.2", comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"1234.50", "1234,50"}, {"-0.05", "-0,05"},     {"95", "95"},       {"", ""},
        {"1.", "1."},           {".5", ".5"},           {"1.2.3", "1.2.3"}, {"12,50", "12,50"},
        {"v1.2", "v1.2"},       {"1 234.5", "1 234.5"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(DecimalForReader(in), out) << in;
}

TEST(TextHelpersTest, PolishUpperCase)
{
    EXPECT_EQ(StrToUpper(L"zażółć gęślą jaźń"), L"ZAŻÓŁĆ GĘŚLĄ JAŹŃ");
    EXPECT_EQ(PolishToUpper(L'ą'), wxUniChar(L'Ą'));
    EXPECT_EQ(PolishToUpper('1'), wxUniChar('1'));
}

TEST(TextHelpersTest, StripControlCharsAndAllowedChars)
{
    EXPECT_EQ(StripControlChars("Kowalska-Nowak", 'N'), "Kowalska-Nowak");
    // A no-break space becomes an ordinary one; dropping it would join the words into "JanNowak".
    EXPECT_EQ(StripControlChars(L"Jan\u00a0Nowak", 'N'), "Jan Nowak");
    EXPECT_EQ(StripControlChars(L"Zé\u0105\tb", 'N'), L"Ząb");
    EXPECT_EQ(StripControlChars(L"ul. \"Długa\" 5/7; (m)", 'N'), L"ul. \"Długa\" 5/7; (m)");
    EXPECT_EQ(StripControlChars(L"a!b@c", 'N'), "abc");
    // The 'X' set keeps "!" and "~", which 'N' would not do for "!", yet it still drops é and the
    // control characters.
    EXPECT_EQ(StripControlChars(L"a!b~\u0081é\u0007", 'X'), "a!b~");

    EXPECT_TRUE(IsAllowedChar(L'Ż', 'N'));
    EXPECT_TRUE(IsAllowedChar(L'ź', 'X'));
    EXPECT_FALSE(IsAllowedChar('@', 'N'));
    EXPECT_TRUE(IsAllowedChar('@', 'X'));
    EXPECT_FALSE(IsAllowedChar(L'é', 'X'));
}

TEST(TextHelpersTest, CsvLinksAndCommaLists)
{
    EXPECT_EQ(CsvQuote("O'Neil", '\''), "'O''Neil'");
    // The quote mark defaults to the double quote, and one inside the text is doubled.
    EXPECT_EQ(CsvQuote("a\"b"), "\"a\"\"b\"");

    EXPECT_EQ(ExtractLinkText(L"Uczeń <a href=\"x?id=5\">Kowalski</a> (3a)"), L"Uczeń Kowalski (3a)");
    EXPECT_EQ(ExtractLinkText("<a href=1>A</a>, <a href=2>B</a>"), "A, B");
    // A tag that never closes is left in the text as it stands.
    EXPECT_EQ(ExtractLinkText("x <a href"), "x <a href");

    // Only a whole item counts: "NAZWISKO2" and "XNAZWISKO" contain the name but do not match.
    // Letter case matters too.
    const struct
    {
        const char* list;
        const char* item;
        bool expected;
    } cases[] = {{"ID,NAZWISKO", "NAZWISKO", true},  {"ID,NAZWISKO2", "NAZWISKO", false},
                 {"NAZWISKO", "NAZWISKO", true},     {"NAZWISKO,ID", "NAZWISKO", true},
                 {"A,NAZWISKO,B", "NAZWISKO", true}, {"A,nazwisko,B", "NAZWISKO", false},
                 {"XNAZWISKO,B", "NAZWISKO", false}};
    for (const auto& c : cases)
        EXPECT_EQ(CommaListContains(c.list, c.item), c.expected) << c.list << " / " << c.item;

    wxString list;
    CommaListAppend(list, "A");
    CommaListAppend(list, "B");
    EXPECT_EQ(list, "A,B");
}

TEST(TextHelpersTest, PolishStringOrder)
{
    // Ł is a letter of its own after L. If it were treated as L, "Łódź" would come before
    // "Lublin", because o precedes u.
    EXPECT_GT(PolishStrCompare(L"Łódź", L"Lublin"), 0);
    EXPECT_GT(PolishStrCompare(L"Łódź", L"Lwów"), 0);
    EXPECT_EQ(PolishStrCompare("ABC", "abc"), 0);
    EXPECT_LT(PolishStrCompare("Nowak", "Nowakowski"), 0);
    EXPECT_GT(PolishStrCompare(L"Ćma", L"Czapla"), 0);
    EXPECT_LT(PolishStrCompare(L"ąb", L"b"), 0);
    EXPECT_LT(PolishStrCompare(L"z", L"ź"), 0);
    EXPECT_LT(PolishStrCompare(L"ź", L"ż"), 0);
    EXPECT_EQ(PolishStrCompare(L"ŻÓŁW", L"żółw"), 0);
    EXPECT_LT(PolishStrCompare(L"1", L"a"), 0);
    EXPECT_LT(PolishStrCompare(L"Jan Kowalski", L"Jan-Kowalski"), 0);

    EXPECT_TRUE(PolishCharLess('a', L'ą'));
    EXPECT_TRUE(PolishCharLess(L'ą', 'b'));
    EXPECT_TRUE(PolishCharLess(L'ł', 'm'));
    EXPECT_TRUE(PolishCharLess(' ', '0'));
    EXPECT_TRUE(PolishCharLess('9', 'a'));
}

// Mixed letters, digits, punctuation and other characters: the order must be
// a strict weak order, so sorting any permutation gives the same result.
TEST(TextHelpersTest, PolishOrderIsConsistent)
{
    const std::vector<wxString> chars = {"a",  L"ą", "1",  "b", " ", "-",  L"é",  L"ü", "Z", L"Ł",
                                         L"ż", "z",  L"ź", "{", "~", L"§", L"漢", "_",  "A", L"ó"};
    // Twenty samples give 8000 triples. If x < y and y < z did not imply x < z, std::sort would
    // have undefined behaviour with this order.
    for (const wxString& x : chars)
    {
        EXPECT_FALSE(PolishCharLess(x[0], x[0]));
        for (const wxString& y : chars)
            for (const wxString& z : chars)
            {
                if (PolishCharLess(x[0], y[0]) && PolishCharLess(y[0], z[0]))
                {
                    EXPECT_TRUE(PolishCharLess(x[0], z[0])) << x << " " << y << " " << z;
                }
            }
    }

    std::vector<wxString> words = {L"ąa",     L"1a",  L"a",     L"Ąb",         L"a1",     L"éa",
                                   L"",       L" x",  L"Łódź",  L"Lublin",     L"lwów",   L"Ćma",
                                   L"czapla", L"10",  L"9",     L"-5",         L"zz",     L"źdźbło",
                                   L"Żuk",    L"ŻUK", L"nowak", L"Nowakowski", L"O'Neil", L"o neil"};
    for (const wxString& a : words)
        for (const wxString& b : words)
        {
            const int c = PolishStrCompare(a, b);
            EXPECT_EQ(c, -PolishStrCompare(b, a)) << a << " " << b;
            // Comparing two sort keys plainly must give the same answer as PolishStrCompare, so
            // either may be used to sort. The next check also requires the comparison to return
            // exactly -1, 0 or 1.
            const int k = PolishSortKey(a).compare(PolishSortKey(b));
            EXPECT_EQ(c, k < 0 ? -1 : (k > 0 ? 1 : 0)) << a << " " << b;
        }

    auto less = [](const wxString& a, const wxString& b) { return PolishStrCompare(a, b) < 0; };
    std::vector<wxString> reference = words;
    std::stable_sort(reference.begin(), reference.end(), less);
    // A fixed seed repeats the same shuffles on each run, so a failure can be reproduced.
    std::mt19937 rng(12345);
    for (int round = 0; round < 50; ++round)
    {
        std::vector<wxString> shuffled = words;
        std::shuffle(shuffled.begin(), shuffled.end(), rng);
        std::sort(shuffled.begin(), shuffled.end(), less);
        // Equality is judged by the comparison, not by the text: "Żuk" and "ŻUK" compare equal,
        // and std::sort may leave them in either order.
        for (size_t i = 0; i < words.size(); ++i)
            EXPECT_EQ(PolishStrCompare(shuffled[i], reference[i]), 0) << i;
    }
}

TEST(TextHelpersTest, Utf8ToLocal)
{
    EXPECT_EQ(Utf8ToLocal(std::string("Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87")), L"Zażółć");
    // One malformed byte empties the whole result, including the good text before it.
    EXPECT_EQ(Utf8ToLocal(std::string("bad \xff")), "");
    EXPECT_EQ(Utf8ToLocal(std::string("\xe6\xbc\xa2")), ""); // no place in windows-1250
    // Text holding the windows-1250 reading of UTF-8 bytes.
    EXPECT_EQ(Utf8ToLocal(FromWindows1250("\xc5\x82\x61")), L"ła");
}

TEST(TextHelpersTest, Base64)
{
    EXPECT_EQ(Base64Encode(std::string("abc")), "YWJj");
    EXPECT_EQ(Base64Encode(std::string("ab")), "YWI=");
    EXPECT_EQ(Base64Encode(std::string("a")), "YQ==");
    EXPECT_EQ(Base64Encode(std::string()), "");
    EXPECT_EQ(Base64Decode("YWI="), std::string("ab"));
    EXPECT_EQ(Base64Decode("YWJj"), std::string("abc"));
    EXPECT_EQ(Base64Decode("YW\r\nJj"), std::string("abc"));
    // A blank is read as a plus sign, while the line breaks in the case above are skipped.
    EXPECT_EQ(Base64Decode("a b/"), Base64Decode("a+b/"));
    EXPECT_EQ(Base64Decode("YWJjZ="), std::string()); // a lone last character before "="
    // Without the "=" the stray Z is dropped and the full group before it still decodes; its six
    // bits cannot make a byte.
    EXPECT_EQ(Base64Decode("YWJjZ"), std::string("abc"));

    std::string all;
    // Covers each byte value, zero included. As 256 leaves a remainder of 1 when divided by 3, the
    // padded ending is exercised as well.
    for (int i = 0; i < 256; ++i)
        all += char(i);
    EXPECT_EQ(Base64Decode(Base64Encode(all)), all);
}

TEST(TextHelpersTest, FilesRoundTripBytes)
{
    const wxString path = wxFileName::CreateTempFileName("szkth");
    // The length is given because the constructor would otherwise stop at the zero byte. The CR LF
    // at the end shows that line ends are not translated.
    std::string bytes("a\0b\xb9\r\n", 6);
    ASSERT_TRUE(WriteStringToFile(path, bytes));
    EXPECT_EQ(ReadFileToString(path), bytes);

    // A wxString is written as windows-1250, one byte for each of these letters, whereas the
    // std::string above went out byte for byte.
    ASSERT_TRUE(WriteStringToFile(path, wxString(L"ąź")));
    EXPECT_EQ(ReadFileToString(path), std::string("\xb9\x9f"));
    wxRemoveFile(path);

    // Silences wxWidgets log messages until the end of the test, as the failures below are
    // expected.
    wxLogNull quiet;
    EXPECT_EQ(ReadFileToString(path + "-missing"), std::string());
    EXPECT_FALSE(WriteStringToFile("/nonexistent-dir/x.txt", std::string("x")));

    // A FIFO, a device behind a link and a file beyond 256 MiB read as nothing, at once.
    const std::string fifo = path.ToStdString() + "-fifo", linked = path.ToStdString() + "-zero",
                      huge = path.ToStdString() + "-huge";
    // Opening a FIFO for reading normally blocks until a writer appears, so a reader that did not
    // refuse it would hang the test here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", linked.c_str()), 0);
    ASSERT_TRUE(WriteStringToFile(huge, std::string("x")));
    // Stretches the one-byte file to 268435457 bytes, one past the limit, without writing that
    // much data.
    ASSERT_EQ(::truncate(huge.c_str(), (256 << 20) + 1), 0);
    for (const std::string& refused : {fifo, linked, huge})
    {
        EXPECT_EQ(ReadFileToString(refused), std::string()) << refused;
        ::unlink(refused.c_str());
    }
}
