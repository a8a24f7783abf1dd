/*
 * Checks the table from numeric print codes to template keys, where an unknown code gives an empty
 * key.
 */
#include "core/PrintTemplateKey.h"
#include <gtest/gtest.h>

using namespace szk;

TEST(PrintTemplateKey, KnownAndUnknownCodes)
{
    const struct
    {
        int code;
        const char* key;
    } cases[] = {{9, "p.uczen.koperta.c65"},
                 {18, "l.oper.wpłata"},
                 {37, "u.swiadectwa"},
                 {41, "s.grupa"},
                 {11, ""},
                 {25, ""},
                 {42, "t.dane_maszynowe"},
                 {43, ""},
                 {1, ""}};
    // Keys such as "l.oper.wpłata" are stored as UTF-8 and must be decoded before comparing.
    for (const auto& c : cases)
        EXPECT_EQ(PrintTemplateKey(c.code), wxString::FromUTF8(c.key)) << c.code;
}
