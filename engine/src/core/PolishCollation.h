// The Polish alphabetical order of texts: case-insensitive, letters in the
// order aąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż, a prefix before the longer text;
// spaces, then punctuation (a hyphen), then digits before the letters.
//
// It is ICU's Polish collator at the strength of the server's collation PL
// (pl-PL-u-ks-level2), so that a database file and a server sort alike (a
// letter of another language, é or ü, sorts with its base letter). ICU
// replaced a hand-written rank table that gave the same order on the hard
// cases (tests/engine/PolishOrderTest.cpp) and on generated surnames, but
// was slower (bench/engine/CollationBench.cpp, CPU time, both -O2): sorting
// 100k and 300k surnames ICU took about 1.6 times less in C++ (1.3 to 1.8
// over runs) and about 1.35 times less in SQLite's ORDER BY (0.9 to 2.0 on
// a busy machine); at 10k the two were close (1.0 to 1.5).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace szk::engine
{

// False when the order cannot be had. Called where a failure can still be
// answered, before SQLite's callback needs the order; the collator itself is
// opened by the first text beyond printable ASCII.
bool LoadPolishCollation();

// Whether ICU's Polish collator is at hand (opened by the call): without it
// texts past the ASCII table keep byte order.
bool PolishCollatorOpened();

// Negative, 0 or positive, like strcmp; both texts are UTF-8.
int PolishCompare(std::string_view a, std::string_view b);

// Each text's rank in the order above, texts it holds equal of one rank:
// each distinct text is compared, not each row.
std::vector<std::uint32_t> PolishRanks(const std::vector<std::string_view>& texts);

// SQL LIKE ('%' any run, '_' one character, the escape character, when not
// 0, takes the next one literally) without regard to the case of the ASCII
// and Polish letters, as the server's case-insensitive LIKE does.
bool PolishLike(std::string_view pattern, std::string_view text, char32_t escape);

// Upper case of every letter (ICU's Polish case mapping), as the server's
// upper under the collation PL gives it; invalid UTF-8 as it stands.
std::string PolishUpper(std::string_view text);
// The same into out, its room kept for the next text.
void PolishUpper(std::string_view text, std::string& out);

} // namespace szk::engine
