// The transfer errors users read are Polish: no code of the library falls
// through to its own English text.
#include "messaging/CurlLibrary.h"

#include <gtest/gtest.h>

namespace szk::engine::test
{
namespace
{
TEST(CurlErrorText, EveryCodeHasAPolishText)
{
    const CurlApi& api = CurlLibrary();
    EXPECT_EQ(CurlErrorText(CURLE_OK), "");
    for (int n = 1; n < CURL_LAST; ++n)
    {
        const auto code = static_cast<CURLcode>(n);
        const std::string text = CurlErrorText(code);
        EXPECT_FALSE(text.empty()) << n;
        EXPECT_NE(text, api.curl_easy_strerror(code)) << n;
    }
    EXPECT_EQ(CurlErrorText(CURLE_COULDNT_CONNECT), "nie można nawiązać połączenia z serwerem");
    EXPECT_EQ(CurlErrorText(CURLE_PEER_FAILED_VERIFICATION), "nie potwierdzono certyfikatu serwera");
}
} // namespace
} // namespace szk::engine::test
