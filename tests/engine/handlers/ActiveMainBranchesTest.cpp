// The system's list of active main branches: stored as a whole new
// membership, read back with the list's id and change counter, only main
// branches of the group tree taken, an edit refused when another
// workstation saved the list since it was read, and the right of its menu
// command required.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

class ActiveMainBranchesTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // Main branches Kraków, Opole; Technikum below Kraków; a subject tree's top.
        krakow = AddGroup("0", "Kraków");
        opole = AddGroup("0", "Opole");
        technikum = AddGroup(krakow, "Technikum");
        Reply top = Send("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"Przedmioty\"/>");
        ASSERT_TRUE(top.ok()) << top.raw;
        subjects = std::to_string(top.id());
    }
    // A member of the list as the dialog sends it.
    static std::string Member(const std::string& id) { return "<KATEGORIA ID=\"" + id + "\"/>"; }
    std::string krakow, opole, technikum, subjects;
    static Reply Members()
    {
        return Send("<KTG_LISTA TYP_AKCJI=\"LISTA_KATEGORII\" ID_ELEMENT=\"0\" TYP=\"6\"/>");
    }
    // The head of an edit of the stored list as the dialog builds it from
    // the list it read.
    static std::string EditHead()
    {
        const Reply read = Members();
        return "<KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_EDYTUJ ID_KTG_LISTA=\"" +
               Column(read, "ID_KTG_LISTA").at(0) + "\" ZMIANA_NR=\"" + Column(read, "ZMIANA_NR").at(0) +
               "\"/>";
    }
};

TEST_F(ActiveMainBranchesTest, NewListThenWholeMembershipReplaced)
{
    Reply created = Send("<KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_NOWA TYP=\"6\" ID_ELEMENT=\"0\"/>" +
                         Member(krakow) + Member(opole) + "</KTG_LISTA>");
    ASSERT_TRUE(created.ok()) << created.raw;
    Reply first = Members();
    EXPECT_EQ(Column(first, "ID_KATEGORIA"), (std::vector<std::string>{krakow, opole}));
    const std::vector<std::string> listIds = Column(first, "ID_KTG_LISTA");
    ASSERT_EQ(listIds.size(), 2u);
    EXPECT_EQ(listIds[0], listIds[1]);

    // A second new list is refused; editing the stored one keeps only what it names.
    EXPECT_FALSE(Send("<KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_NOWA TYP=\"6\" ID_ELEMENT=\"0\"/>" +
                      Member(opole) + "</KTG_LISTA>")
                     .ok());
    ASSERT_TRUE(Send(EditHead() + Member(opole) + "</KTG_LISTA>").ok());
    EXPECT_EQ(Column(Members(), "ID_KATEGORIA"), (std::vector<std::string>{opole}));
    const std::string edit = EditHead();

    // Not a main branch of the group tree, no member, another kind of list, another list id, no
    // counter: nothing changes.
    for (const std::string& refused :
         {edit + Member(technikum) + "</KTG_LISTA>", edit + Member(subjects) + "</KTG_LISTA>",
          edit + "<KATEGORIA ID=\"999\"/></KTG_LISTA>", edit + "</KTG_LISTA>",
          "<KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_EDYTUJ ID_KTG_LISTA=\"" + listIds[0] + "\"/>" +
              Member(krakow) + "</KTG_LISTA>",
          std::string("<KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_NOWA TYP=\"1\" ID_ELEMENT=\"5\"/>" +
                      Member(krakow) + "</KTG_LISTA>"),
          std::string("<KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_EDYTUJ ID_KTG_LISTA=\"9999\"/></KTG_LISTA>"),
          std::string("<KTG_LISTA TYP_AKCJI=\"ZAPIS\"></KTG_LISTA>")})
        EXPECT_FALSE(Send(refused).ok()) << refused;
    EXPECT_EQ(Column(Members(), "ID_KATEGORIA"), (std::vector<std::string>{opole}));

    // Under rights control an operator needs the menu command's right.
    const long long op = AddOperator("jnowak", "haslo1");
    SwitchRightsControlOn();
    LogInWithOwnRights(op, "jnowak", "haslo1", {});
    EXPECT_FALSE(Send(EditHead() + Member(krakow) + "</KTG_LISTA>").ok());
    LogInWithOwnRights(op, "jnowak", "haslo1", {82});
    EXPECT_TRUE(Send(EditHead() + Member(krakow) + "</KTG_LISTA>").ok());
    EXPECT_EQ(Column(Members(), "ID_KATEGORIA"), (std::vector<std::string>{krakow}));
}

TEST_F(ActiveMainBranchesTest, SaveOfAListAnotherWorkstationSavedMeanwhileIsRefused)
{
    ASSERT_TRUE(Send("<KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_NOWA TYP=\"6\" ID_ELEMENT=\"0\"/>" +
                     Member(krakow) + "</KTG_LISTA>")
                    .ok());
    const std::string read = EditHead();
    ASSERT_NO_FATAL_FAILURE(
        SaveOnAnotherWorkstation([this] { return Send(EditHead() + Member(opole) + "</KTG_LISTA>").ok(); }));
    const Reply late = Send(read + Member(krakow) + Member(opole) + "</KTG_LISTA>");
    EXPECT_EQ(late.desc(), kMsgChangedByAnother);
    EXPECT_EQ(Column(Members(), "ID_KATEGORIA"), (std::vector<std::string>{opole}));
    // Read again, the save goes through.
    EXPECT_TRUE(Send(EditHead() + Member(krakow) + Member(opole) + "</KTG_LISTA>").ok());
    EXPECT_EQ(Column(Members(), "ID_KATEGORIA"), (std::vector<std::string>{krakow, opole}));
}

} // namespace
} // namespace szk::engine::test
