// The history of certificates issued, by their kinds: the kinds ticked
// narrow the list, none lists every kind, an unknown kind is refused.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Adds nothing to HandlerFixture; the empty class gives these tests a suite name of their own.
class CertificateHistoryReportTest : public HandlerFixture
{
};

TEST_F(CertificateHistoryReportTest, KindsNarrowTheList)
{
    const GroupPupil p = AddGroupWithPupil();
    // One ZWYKLE and two WKU certificates, so the filters below give different counts: ZWYKLE
    // alone 1, both kinds 3, no filter 3.
    for (const char* kind : {"ZWYKLE", "WKU", "WKU"})
    {
        Reply r = Send("<ZASWIADCZENIE TYP=\"" + std::string(kind) + "_ZATW\" ID_KLIENT=\"" + p.client +
                       "\"><TEKST>&lt;p&gt;tekst&lt;/p&gt;</TEKST></ZASWIADCZENIE>");
        ASSERT_TRUE(r.ok()) << r.raw;
    }
    const auto rows = [this, &p](const std::string& kinds)
    {
        // The date range runs from 2000 to 2999 so that dates do not narrow the list; what changes
        // between calls is the kinds put inside OPISY_D.
        Reply r = Send("<HISTORIA_HLISTA_KLIENT TABELA=\"KLIENT*ZASW\" ZAKRES_DAT_OD=\"2000-01-01\" "
                       "ZAKRES_DAT_DO=\"2999-12-31\" ID_KATEGORIA=\"" +
                       p.group + "\" WPISAL=\"0\" NABOR=\"0\" NR_SZABLONU=\"2\"><OPISY_D>" + kinds +
                       "</OPISY_D><TYPY></TYPY></HISTORIA_HLISTA_KLIENT>");
        EXPECT_TRUE(r.ok()) << r.raw;
        const std::string page = r.data().child_value();
        std::size_t n = 0;
        // Counts the history links in the returned page. The ++at steps past the hit just found;
        // without it find would return the same position for ever.
        for (std::size_t at = 0; (at = page.find("HISTORIA?ID=", at)) != std::string::npos; ++at)
            ++n;
        return n;
    };
    EXPECT_EQ(rows(""), 3u);
    EXPECT_EQ(rows("<OPIS_D WARTOSC=\"ZWYKLE\" />"), 1u);
    EXPECT_EQ(rows("<OPIS_D WARTOSC=\"ZWYKLE\" /><OPIS_D WARTOSC=\"WKU\" />"), 3u);
    // A known kind with no certificates is an accepted request with no rows, unlike the unknown
    // kind below, which is refused with a message.
    EXPECT_EQ(rows("<OPIS_D WARTOSC=\"ZUS\" />"), 0u);
    Reply bad = Send("<HISTORIA_HLISTA_KLIENT TABELA=\"KLIENT*ZASW\" DATA_WPISU=\"2024-01-01\"><OPISY_D>"
                     "<OPIS_D WARTOSC=\"X' OR '1'='1\" /></OPISY_D></HISTORIA_HLISTA_KLIENT>");
    EXPECT_EQ(bad.desc(), "Nieznany rodzaj zaświadczenia");
}

} // namespace
} // namespace szk::engine::test
