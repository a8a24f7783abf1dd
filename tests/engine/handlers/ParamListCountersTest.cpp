// Change counters of parameter lists (PARAM_LISTA ZAPIS): a head naming a
// stored list by its id without the counter is refused; of two workstations
// that read the same list the second save is refused and the first kept,
// whether the head names the list by id or by its owner and type; two
// workstations making the same owner's list make one.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

constexpr const char* kOwner = "500";
constexpr const char* kKind = "8";

class ParamListCountersTest : public HandlerFixture
{
protected:
    // The owner's list as its windows read it: id and counter (empty: none).
    static std::pair<std::string, std::string> Header()
    {
        Reply r = Send(std::string("<PARAM_LISTA TYP_AKCJI=\"DANE\" ID_KLIENT=\"") + kOwner + "\" TYP=\"" +
                       kKind + "\"/>");
        const std::vector<std::string> ids = Column(r, "ID_PARAM_LISTA");
        if (ids.empty())
            return {};
        return {ids.front(), Column(r, "ZMIANA_NR").front()};
    }

    static std::string Counter(const std::string& counter)
    {
        return counter.empty() ? std::string() : " ZMIANA_NR=\"" + counter + "\"";
    }

    // The whole-list save of one head with the items given.
    static Reply Save(const std::string& head, std::initializer_list<const char*> items)
    {
        std::string command = "<PARAM_LISTA TYP_AKCJI=\"ZAPIS\">" + head;
        for (const char* item : items)
            command += std::string("<PARAMETR ID=\"") + item + "\"/>";
        return Send(command + "</PARAM_LISTA>");
    }

    std::vector<std::string> Items()
    {
        return Column(Send(std::string("<PARAM_LISTA TYP_AKCJI=\"LISTA_PARAMETROW\" ID_KLIENT=\"") + kOwner +
                           "\" TYP=\"" + kKind + "\"/>"),
                      "ID_PARAMETR");
    }

    std::string ListCount()
    {
        return Scalar(std::string("SELECT count(*) FROM PARAM_LISTA WHERE ID_KLIENT = ") + kOwner +
                      " AND TYP = " + kKind);
    }
};

// The heads the windows send for a stored list: by its id (a profile's cost
// types, an operator's books) or by owner and type (a record's attributes).
struct HeadCase
{
    const char* what;
    std::string (*head)(const std::string& id, const std::string& counter);
    const char* withoutCounter;
};

const HeadCase kHeads[] = {
    {"EDYTUJ",
     [](const std::string& id, const std::string& counter)
     { return "<PARAM_LISTA_EDYTUJ ID_PARAM_LISTA=\"" + id + "\"" + counter + "/>"; },
     kMsgNoChangeCounter},
    {"ZAPISZ",
     [](const std::string&, const std::string& counter)
     {
         return std::string("<PARAM_LISTA_ZAPISZ TYP=\"") + kKind + "\" ID_KLIENT=\"" + kOwner + "\"" +
                counter + "/>";
     },
     kMsgChangedByAnother},
    {"NOWA",
     [](const std::string&, const std::string& counter)
     {
         return std::string("<PARAM_LISTA_NOWA TYP=\"") + kKind + "\" ID_KLIENT=\"" + kOwner + "\"" +
                counter + "/>";
     },
     kMsgChangedByAnother},
};

TEST_F(ParamListCountersTest, StaleSaveOfAListIsRefusedAndTheFirstKept)
{
    for (const HeadCase& c : kHeads)
    {
        SCOPED_TRACE(c.what);
        Reply made = Save(
            std::string("<PARAM_LISTA_NOWA TYP=\"") + kKind + "\" ID_KLIENT=\"" + kOwner + "\"/>", {"1"});
        ASSERT_TRUE(made.ok()) << made.raw;
        const auto [id, read] = Header();
        ASSERT_FALSE(id.empty());
        // A save that names no counter read.
        EXPECT_EQ(Save(c.head(id, ""), {"2"}).desc(), c.withoutCounter);

        ASSERT_NO_FATAL_FAILURE(
            SaveOnAnotherWorkstation([&] { return Save(c.head(id, Counter(read)), {"3"}).ok(); }));

        EXPECT_EQ(Save(c.head(id, Counter(read)), {"4"}).desc(), kMsgChangedByAnother);
        EXPECT_EQ(Items(), (std::vector<std::string>{"3"}));
        EXPECT_EQ(ListCount(), "1");
        // Read again, this workstation's save goes through and moves the counter on.
        const std::string again = Header().second;
        EXPECT_NE(again, read);
        Reply saved = Save(c.head(id, Counter(again)), {"4"});
        EXPECT_TRUE(saved.ok()) << saved.raw;
        EXPECT_EQ(Items(), (std::vector<std::string>{"4"}));
        EXPECT_NE(Header().second, again);

        Reply removed =
            Save("<PARAM_LISTA_USUN ID_PARAM_LISTA=\"" + id + "\"" + Counter(Header().second) + "/>", {});
        ASSERT_TRUE(removed.ok()) << removed.raw;
    }
}

TEST_F(ParamListCountersTest, RemovingAStaleListIsRefused)
{
    ASSERT_TRUE(
        Save(std::string("<PARAM_LISTA_NOWA TYP=\"") + kKind + "\" ID_KLIENT=\"" + kOwner + "\"/>", {"1"})
            .ok());
    const auto [id, read] = Header();
    const std::string head = "<PARAM_LISTA_USUN ID_PARAM_LISTA=\"" + id + "\"";
    EXPECT_EQ(Save(head + "/>", {}).desc(), kMsgNoChangeCounter);
    ASSERT_TRUE(Save("<PARAM_LISTA_EDYTUJ ID_PARAM_LISTA=\"" + id + "\"" + Counter(read) + "/>", {"2"}).ok());
    EXPECT_EQ(Save(head + Counter(read) + "/>", {}).desc(), kMsgChangedByAnother);
    EXPECT_EQ(Items(), (std::vector<std::string>{"2"}));
}

// Both workstations read no list of the owner; the one that saves second is
// refused as changed, and the owner keeps one list with the first one's items.
TEST_F(ParamListCountersTest, SameOwnersListMadeAtTwoWorkstationsIsMadeOnce)
{
    for (const char* head : {"PARAM_LISTA_NOWA", "PARAM_LISTA_ZAPISZ"})
    {
        SCOPED_TRACE(head);
        const std::string make =
            std::string("<") + head + " TYP=\"" + kKind + "\" ID_KLIENT=\"" + kOwner + "\"";
        ASSERT_EQ(Header().first, "");
        ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation([&] { return Save(make + "/>", {"1"}).ok(); }));
        EXPECT_EQ(Save(make + "/>", {"2"}).desc(), kMsgChangedByAnother);
        EXPECT_EQ(ListCount(), "1");
        EXPECT_EQ(Items(), (std::vector<std::string>{"1"}));
        // A list read and then removed elsewhere is not made anew either.
        const auto [id, read] = Header();
        ASSERT_TRUE(Save("<PARAM_LISTA_USUN ID_PARAM_LISTA=\"" + id + "\"" + Counter(read) + "/>", {}).ok());
        EXPECT_EQ(Save(make + Counter(read) + "/>", {"2"}).desc(), kMsgChangedByAnother);
        EXPECT_EQ(ListCount(), "0");
    }
}

} // namespace
} // namespace szk::engine::test
