// The reads of the promotion overview ("Raport klasyfikacji" of a group's
// branch and of a group with its subgroups) under rights control: its
// right is enough for each of them, another window's right is not.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Sends the same list of reads as three operators who hold one right each and compares the answers
// with this refusal text. Two of them hold a right to the overview and must not meet it; the third
// holds another right and must. Rights are saved before control is switched on, and each operator
// logs in afterwards.
constexpr const char* kNoRight = "Brak uprawnień do wykonania tej operacji";

class PromotionOverviewRightsTest : public HandlerFixture
{
};

TEST_F(PromotionOverviewRightsTest, TheOverviewsRightReadsWhatItShows)
{
    const GroupPupil p = AddGroupWithPupil();
    const std::string period =
        Send("<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"" + p.group + "\"/>").field("ID_OKRES");
    ASSERT_FALSE(period.empty());
    // The loops below pick reads by position, so a new one belongs at the end.
    const std::vector<std::string> reads = {
        "<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"" + p.group + "\"/>",
        "<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"" + p.group +
            "\" KOLEJNOSC=\"OPIS\" TYP=\"2\" STATUS=\"1\" ID_OKRES=\"" + period + "\" CZY_PODRZEDNE=\"1\"/>",
        "<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"1\" TYP=\"5\" ID_OKRES=\"" + period + "\"/>",
        "<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"1\"/>",
        "<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"1\"/>",
        "<OCENA_LISTA TYP_AKCJI=\"LISTA_ROZW\" ID_KL_LISTA=\"1\"/>",
        "<OCENA_LISTA TYP_AKCJI=\"OCENY\" ID_KL_LISTA=\"1\"/>",
    };
    const long long group = AddOperator("grupa", "haslo");
    const long long subgroups = AddOperator("podgrupy", "haslo");
    const long long other = AddOperator("inny", "haslo");
    SaveOwnRights(group, {1769});
    SaveOwnRights(subgroups, {1770});
    SaveOwnRights(other, {1245});
    SwitchRightsControlOn();
    for (const char* user : {"grupa", "podgrupy"})
    {
        ASSERT_TRUE(LogIn(user, "haslo").ok());
        for (const std::string& read : reads)
        {
            // Some ids may name nothing, so another error is allowed here; only the refusal of
            // rights fails.
            Reply r = Send(read);
            EXPECT_NE(r.desc(), kNoRight) << user << ": " << read;
        }
        // The group's lists must really be readable: a successful answer, empty because none were
        // made.
        Reply lists = Send(reads[1]);
        EXPECT_TRUE(lists.ok()) << lists.raw;
        EXPECT_EQ(lists.rows(), 0);
    }
    ASSERT_TRUE(LogIn("inny", "haslo").ok());
    // Reads 0, 2 and 3 are left out, so nothing is claimed about them for this operator.
    for (std::size_t i : {1u, 4u, 5u, 6u})
        EXPECT_EQ(Send(reads[i]).desc(), kNoRight) << reads[i];
}

} // namespace
} // namespace szk::engine::test
