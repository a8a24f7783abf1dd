// Conversions and small text jobs shared by the whole client: numbers, Polish
// upper-casing and alphabetical order, cleaning of pasted text, comma lists,
// CSV quoting, links, Base64, code pages and whole files.
//
// Texts are wxString. Where a rule speaks of windows-1250 byte values, the
// character with the same meaning in Unicode is meant (165 Ą is U+0104).
// Byte-valued data (Base64 payloads, file contents) is std::string.
#pragma once
#include <string>
#include <vector>
#include <wx/string.h>

namespace szk
{
// Leading decimal number as strtol reads it (blanks, sign, digits); 0 when
// there is none; clamped to the 32-bit range.
long StrToLong(const wxString& text);
// 0 for an empty text, otherwise StrToLong.
long StrToLongOrZero(const wxString& text);
// Decimal point or decimal comma; the text unchanged, then commas turned into
// points, then points into commas; otherwise the longest leading number of the
// last form (0 when none).
double StrToDouble(const wxString& text);
// True when the whole text is a decimal number in one of StrToDouble's forms.
bool IsDecimalNumber(const wxString& text, double* value = nullptr);
// True when the whole text is [blanks][sign]digits.
bool IsWholeNumber(const wxString& text, long long* value = nullptr);
// True when the whole text is [-]digits (at most 18): the quick read of ids
// and codes taken from answers by the thousand.
bool ReadPlainDigits(const wxString& text, long& value);
// The same of n characters from t.
bool ReadPlainDigits(const wchar_t* t, size_t n, long& value);

wxString LongToStr(long n);
wxString IntToStr(int n);
// Fixed notation with the given number of decimals (locale's separator).
wxString FormatDouble(double value, int decimals);
// A number as the engine answers it ("1234.50", "-0.5") with the Polish
// decimal comma for a reader; any other text unchanged. Text only: an
// amount keeps its exact digits.
wxString DecimalForReader(const wxString& text);
// a - b for integer-array sorts (saturated, so the sign is always right).
int CompareInts(int a, int b);

// Polish small letters to capitals by the fixed table, other characters by
// the C library's toupper.
wxUniChar PolishToUpper(wxUniChar c);
wxString StrToUpper(const wxString& text);

// Mode 'N' (names, addresses): ASCII letters, digits, blank and "(),-./;
// plus the 18 Polish letters. Any other mode: 32..126 plus the Polish letters.
bool IsAllowedChar(wxUniChar c, char mode);
// Drops control characters and what IsAllowedChar refuses; no-break space
// becomes a blank.
wxString StripControlChars(const wxString& text, char mode);

// Doubles every quote inside the text, then wraps it in quotes.
wxString CsvQuote(const wxString& text, wxUniChar quote = '"');
// Removes the <a ...> and </a> tags, keeping the link texts.
wxString ExtractLinkText(const wxString& html);

// Pieces of a comma list cut at every ","; empty pieces between commas are
// kept, a trailing comma adds nothing.
std::vector<wxString> SplitCommaList(const wxString& list);
bool CommaListContains(const wxString& list, const wxString& item);
void CommaListAppend(wxString& list, const wxString& item);

// Case-insensitive Polish alphabetical order: -1, 0 or 1; a prefix first.
int PolishStrCompare(const wxString& a, const wxString& b);
// Order of two characters: letters of "aąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż"
// by their place in the alphabet, inside the band of the ASCII letters;
// every other character by its (windows-1250, signed) code. A strict weak
// order, so sorts may rely on it.
bool PolishCharLess(wxUniChar c, wxUniChar d);
// The weight behind PolishCharLess (lower sorts first).
int PolishCharWeight(wxUniChar c);
// Lower-cased weights of a whole text as bytes (three per character, most
// significant first): comparing two keys as byte strings gives
// PolishStrCompare's order. Used to sort many rows quickly.
std::string PolishSortKey(const wxString& text);
// Appends the key of the text to out.
void AppendPolishSortKey(const wxString& text, std::string& out);

// UTF-8 bytes to text; empty when the bytes are not valid UTF-8 or a
// character has no place in windows-1250.
wxString Utf8ToLocal(const std::string& bytes);
wxString Utf8ToLocal(const char* bytes);
// The same for a text whose characters are the windows-1250 reading of
// UTF-8 bytes.
wxString Utf8ToLocal(const wxString& text);

// RFC 4648 Base64 of bytes, no line breaks.
wxString Base64Encode(const std::string& bytes);
wxString Base64Encode(const void* data, size_t length);
// Tolerant decoding: stops at "=", a blank reads as "+", other foreign
// characters are skipped; a lone last character gives an empty result.
std::string Base64Decode(const wxString& text);

// The whole file as bytes; empty (and a log entry) when it cannot be read.
std::string ReadFileToString(const wxString& path);
// Creates or empties the file and writes the bytes; false (and a log entry)
// when it cannot be created. The wxString form writes windows-1250 bytes.
bool WriteStringToFile(const wxString& path, const std::string& bytes);
bool WriteStringToFile(const wxString& path, const wxString& text);
bool WriteStringToFile(const wxString& path, const char* bytes);
// Text to windows-1250 bytes and back (characters without a code become "?").
std::string ToWindows1250(const wxString& text);
wxString FromWindows1250(const std::string& bytes);
} // namespace szk
