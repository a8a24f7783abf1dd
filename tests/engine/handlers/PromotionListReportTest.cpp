// The lists of repeaters and of session extensions over a group's subtree
// or the whole school, and their items' rights.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Builds a small tree of groups with pupils, asks for the report pages and looks for names and
// totals in their text. Group and Pupil create the data through the same requests that handlers
// serve and return ids for later calls, while Page and Has read the result. A second test uses the
// same groups to check which rights let an operator carry a group's balance.
class PromotionListReportTest : public HandlerFixture
{
protected:
    long long Group(long long parent, const std::string& name)
    {
        Reply r = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + std::to_string(parent) + "\" NAZWA=\"" + name +
                       "\" PRZESTRZEN=\"GRUPA\"></GRUPA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }
    // Takes two requests: the pupil first, then the additional data under the id just returned.
    // With an empty extra no such record is made, so the pupil carries no marks.
    std::string Pupil(long long in, const std::string& surname, const std::string& extra)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                       "\" IMIE=\"Jan\" PESEL=\"\"/><KLIENT_NOWY ID_KATEGORIA=\"" + std::to_string(in) +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        const std::string id = std::to_string(r.id());
        if (!extra.empty())
        {
            Reply d = Send("<DANE_DOD_NOWE ID_KLIENT=\"" + id + "\" STATUS=\"1\" " + extra + "/>");
            EXPECT_TRUE(d.ok()) << d.raw;
        }
        return id;
    }
    static std::string Page(const char* kind, long long group)
    {
        Reply r = Send(std::string("<RAPORT TYP=\"") + kind + "\" ID_KATEGORIA=\"" + std::to_string(group) +
                       "\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.data().child_value();
    }
    static bool Has(const std::string& page, const std::string& text)
    {
        return page.find(text) != std::string::npos;
    }
};

TEST_F(PromotionListReportTest, RepeatersAndSessionExtensionsOfASubtreeOrTheSchool)
{
    const long long group = Group(1, "1A");
    const long long sub = Group(group, "1A-a");
    const long long other = Group(1, "2B");
    // Each pupil stands for one case: a repeater in the group, an extension in the subgroup, both
    // marks in the other group, and one with neither.
    Pupil(group, "Nowak", "POWTARZA_ROK=\"1\" POWTARZA_ROK_OPIS=\"choroba\"");
    const std::string zajac = Pupil(sub, "Zając", "");
    Pupil(sub, "Wilk",
          "PRZEDLUZENIE_SESJI=\"1\" DATA_PRZEDL_SESJI=\"2026-06-01\" "
          "DATA_PRZEDL_SESJI_DO=\"2026-09-15\"");
    Pupil(other, "Obcy", "POWTARZA_ROK=\"1\" PRZEDLUZENIE_SESJI=\"1\"");
    Pupil(group, "Zwykły", "");
    // Zając has no additional data, so he can reach the repeaters' list only through this refusal
    // of promotion.
    ASSERT_TRUE(Send("<PROMOCJA TYP_AKCJI=\"BRAK_PROMOCJI_ZAPIS\" ZMIANA_NR=\"0\"><KLIENT ID_KLIENT=\"" +
                     zajac + "\" BRAK_PROMOCJI=\"1\"/></PROMOCJA>")
                    .ok());

    const std::string repeaters = Page("POWTARZAJACY", group);
    EXPECT_TRUE(Has(repeaters, "Powtarza semestr/rok: choroba")) << repeaters;
    EXPECT_TRUE(Has(repeaters, "Zając Jan"));
    EXPECT_TRUE(Has(repeaters, "Brak promocji"));
    // Nowak from the group and Zając from its subgroup make 2. Group 0 stands for the whole school
    // and adds Obcy, which gives 3.
    EXPECT_TRUE(Has(repeaters, "Razem: 2"));
    EXPECT_FALSE(Has(repeaters, "Obcy"));
    EXPECT_FALSE(Has(repeaters, "Zwykły"));
    EXPECT_TRUE(Has(Page("POWTARZAJACY", 0), "Razem: 3"));

    const std::string extensions = Page("PRZEDLUZENIE_SESJI", group);
    EXPECT_TRUE(Has(extensions, "Wilk Jan")) << extensions;
    // Either way of writing the date passes.
    EXPECT_TRUE(Has(extensions, "15-09-2026") || Has(extensions, "2026-09-15")) << extensions;
    EXPECT_TRUE(Has(extensions, "Razem: 1"));
    // Wilk and Obcy. The latter has an extension without dates and is counted all the same.
    EXPECT_TRUE(Has(Page("PRZEDLUZENIE_SESJI", 0), "Razem: 2"));
    EXPECT_TRUE(Has(Page("PRZEDLUZENIE_SESJI", other), "Obcy"));
}

// The group's balance carry is guarded by the group branches' items, a
// pupil's by the pupil's item.
TEST_F(PromotionListReportTest, GroupBalanceCarryNeedsTheGroupItemsRight)
{
    const long long group = Group(1, "1A");
    const long long anna = AddOperator("anna", "haslo1");
    SaveOwnRights(anna, {1044});
    SwitchRightsControlOn();
    ASSERT_TRUE(LogIn("anna", "haslo1").ok());
    const std::string carry = "<TRANSAKCJA TYP=\"PRZEPISZ_SALDO\" KONTO=\"200\"><GRUPA ID_GRUPA=\"" +
                              std::to_string(group) + "\"/></TRANSAKCJA>";
    Reply refused = Send(carry);
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(Has(refused.desc(), "Brak uprawnień")) << refused.raw;
    SaveOwnRights(anna, {1320});
    // She logs in again after the change of rights, so that the new session works with them.
    ASSERT_TRUE(LogIn("anna", "haslo1").ok());
    Reply allowed = Send(carry);
    // Only the refusal for lack of rights is ruled out; the carry itself may still answer
    // something else.
    EXPECT_FALSE(Has(allowed.desc(), "Brak uprawnień")) << allowed.raw;
}

} // namespace
} // namespace szk::engine::test
