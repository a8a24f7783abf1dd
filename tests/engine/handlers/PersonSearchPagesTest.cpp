// The pupil search read in pages: the pages joined are the whole answer in
// its order, in the table form and in the result page's rows alike.
#include "HandlerFixture.h"

#include <map>
#include <string>
#include <vector>

namespace szk::engine::test
{
namespace
{

using Ids = std::vector<std::string>;

class PersonSearchPagesTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Added as the new-pupil window adds them; equal surnames with
        // different first names, alike ones that differ in case only, and
        // the same person twice (ties by the client's id). Every third in a
        // group under a direction, places of three kinds.
        Reply direction =
            Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"Technikum\" PRZESTRZEN=\"GRUPA\"/>");
        ASSERT_TRUE(direction.ok()) << direction.raw;
        directionId = std::to_string(direction.id());
        Reply group = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + directionId +
                           "\" NAZWA=\"1T\" PRZESTRZEN=\"GRUPA\"/>");
        ASSERT_TRUE(group.ok()) << group.raw;
        const char* const places[] = {"Kraków", "krakowiec", "Krosno", ""};
        int n = 0;
        const std::pair<const char*, const char*> pupils[] = {
            {"Żak", "Piotr"},       {"Nowak", "Ewa"},    {"Łukasik", "Ewa"},    {"Lizak", "Jan"},
            {"Nowak", "Adam"},      {"Śliwa", "Olga"},   {"NOWAK", "Jan"},      {"Nowakowski", "Jan"},
            {"Nowak", "Ewa"},       {"Sikora", "Anna"},  {"Źrebiec", "Adam"},   {"Lis", "Marek"},
            {"nowak", "Zofia"},     {"Zych", "Ewa"},     {"Szulc", "Łucja"},    {"Nowak", "Łucja"},
            {"Kowalski", "Żaneta"}, {"Nowak", "Lucyna"}, {"Ślusarczyk", "Jan"}, {"Nowicki", "Adam"},
            {"Nowäk", "Adam"}, // in the server's range of "NOWAK", left out by the comparison
        };
        for (const auto& [surname, name] : pupils)
        {
            Reply r = Send(std::string("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"") + surname +
                           "\" IMIE=\"" + name + "\" A_MIEJSCOWOSC=\"" + places[n % 4] +
                           "\"/><KLIENT_NOWY ID_KATEGORIA=\"" +
                           (n % 3 == 0 ? std::to_string(group.id()) : std::string("0")) +
                           "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
            ++n;
            ASSERT_TRUE(r.ok()) << r.raw;
            ids[std::string(surname) + " " + name].push_back(std::to_string(r.id()));
        }
    }

    static std::string Command(const std::string& criteria, int kind, const std::string& page = "",
                               const std::string& from = "")
    {
        return "<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"" + std::to_string(kind) + "\"" +
               (page.empty() ? "" : " STRONA=\"" + page + "\"") + ">" + criteria + from +
               "<TYPY><TYP WARTOSC=\"3\"/></TYPY><STATUSY><STATUS WARTOSC=\"1\"/></STATUSY></TRANSAKCJA>";
    }

    // The client ids of a table answer, in order.
    static Ids TableIds(const Reply& r)
    {
        Ids out;
        for (pugi::xml_node tr : r.data().child("TABLE").children("tr"))
            out.push_back(tr.first_child().child_value());
        return out;
    }

    // The client ids of the links of an HTML text, in order, and their Lp.
    static Ids LinkIds(const std::string& html, std::vector<long>* lp = nullptr)
    {
        Ids out;
        const std::string key = "href=\"DANE_STUDENTA?ID_KLIENT=";
        for (std::size_t at = html.find(key); at != std::string::npos; at = html.find(key, at + 1))
        {
            out.push_back(html.substr(at + key.size(), html.find('"', at + key.size()) - at - key.size()));
            if (lp)
            {
                const std::size_t cell = html.rfind("<tr><td>", at) + 8;
                lp->push_back(std::stol(html.substr(cell, html.find('<', cell) - cell)));
            }
        }
        return out;
    }

    // Every page of size n of the table form, joined; the first page's columns.
    Ids TablePages(const std::string& criteria, int n, std::vector<std::string>* columns = nullptr)
    {
        Ids all;
        std::string from;
        for (int pages = 0; pages < 100; ++pages)
        {
            Reply r = Send(Command(criteria, 3, std::to_string(n), from));
            EXPECT_TRUE(r.ok()) << r.raw;
            if (columns && pages == 0)
                for (pugi::xml_node td : r.data().child("DESC").children("td"))
                    columns->push_back(td.child_value());
            const Ids page = TableIds(r);
            EXPECT_LE(page.size(), std::size_t(n));
            all.insert(all.end(), page.begin(), page.end());
            if (r.desc() != "DALEJ")
                return all;
            EXPECT_EQ(page.size(), std::size_t(n)) << "a page short of its size, more said to follow";
            pugi::xml_node last = r.data().child("TABLE").last_child();
            std::vector<std::string> cells;
            for (pugi::xml_node td : last.children())
                cells.push_back(td.child_value());
            // ID_KLIENT, NAZWISKO, IMIE lead the columns.
            from = "<OD NAZWISKO=\"" + cells[1] + "\" IMIE=\"" + cells[2] + "\" ID_KLIENT=\"" + cells[0] +
                   "\"/>";
        }
        ADD_FAILURE() << "no last page";
        return all;
    }

    // Every page of size n of the result page's rows, joined, with their Lp.
    Ids HtmlPages(const std::string& criteria, int n, std::vector<long>& lp)
    {
        Ids all;
        std::string from;
        for (int pages = 0; pages < 100; ++pages)
        {
            Reply r = Send(Command(criteria, 7, std::to_string(n), from));
            EXPECT_TRUE(r.ok()) << r.raw;
            pugi::xml_node page = r.data().child("STRONA");
            EXPECT_TRUE(std::string(page.child_value("GORA")).find("<body>") != std::string::npos);
            EXPECT_TRUE(std::string(page.child_value("TABELA")).find("<table") != std::string::npos);
            const Ids rows = LinkIds(page.child_value("WIERSZE"), &lp);
            all.insert(all.end(), rows.begin(), rows.end());
            pugi::xml_node next = page.child("DALEJ");
            if (!next)
                return all;
            from = "<OD NAZWISKO=\"" + std::string(next.attribute("NAZWISKO").value()) + "\" IMIE=\"" +
                   next.attribute("IMIE").value() + "\" ID_KLIENT=\"" + next.attribute("ID_KLIENT").value() +
                   "\" LP=\"" + next.attribute("LP").value() + "\"/>";
        }
        ADD_FAILURE() << "no last page";
        return all;
    }

    std::map<std::string, Ids> ids; // "surname name": client ids in the order added
    std::string directionId;
};

TEST_F(PersonSearchPagesTest, PagesJoinedAreTheWholeAnswerInItsOrder)
{
    const std::string inGroup = "<ID_KATEGORIA WARTOSC=\"" + directionId + "\"/>";
    const std::string criteria[] = {
        "",
        inGroup,
        inGroup + "<NAZWISKO WARTOSC=\"NOW\"/>",
        inGroup + "<A_MIEJSCOWOSC WARTOSC=\"kra\"/>",
        "<A_MIEJSCOWOSC WARTOSC=\"kra\"/>",
        "<A_MIEJSCOWOSC WARTOSC=\"KRAKÓW\"/>",
        "<A_MIEJSCOWOSC WARTOSC=\"k\"/>",
        "<A_MIEJSCOWOSC WARTOSC=\"kra\"/><NAZWISKO WARTOSC=\"nowak\"/>",
        "<NAZWISKO WARTOSC=\"NOW\"/>",
        "<NAZWISKO WARTOSC=\"nowak\"/>",
        "<_NAZWISKO WARTOSC=\"NOWAK\"/>",
        "<NAZWISKO WARTOSC=\"Ś\"/>",
        "<NAZWISKO WARTOSC=\"L\"/>",
        "<NAZWISKO WARTOSC=\"BRAK\"/>",
    };
    for (const std::string& c : criteria)
    {
        Reply whole = Send(Command(c, 3));
        ASSERT_TRUE(whole.ok()) << whole.raw;
        const Ids expected = TableIds(whole);
        // The group's and the places' persons, as the fixture gives them.
        const std::map<std::string, std::size_t> counts = {{inGroup, 7},
                                                           {"<A_MIEJSCOWOSC WARTOSC=\"kra\"/>", 11},
                                                           {"<A_MIEJSCOWOSC WARTOSC=\"KRAKÓW\"/>", 6},
                                                           {"<A_MIEJSCOWOSC WARTOSC=\"k\"/>", 16}};
        if (counts.count(c))
            EXPECT_EQ(expected.size(), counts.at(c)) << c;
        EXPECT_EQ(expected, LinkIds(Send(Command(c, 7)).data().child_value())) << c;
        for (int n : {1, 2, 3, 7, 100})
        {
            std::vector<std::string> columns;
            EXPECT_EQ(TablePages(c, n, &columns), expected) << c << " by " << n;
            std::vector<long> lp;
            EXPECT_EQ(HtmlPages(c, n, lp), expected) << c << " by " << n;
            for (std::size_t i = 0; i < lp.size(); ++i)
                EXPECT_EQ(lp[i], long(i + 1)) << c << " by " << n;
            // The same columns as the whole answer's, nothing more.
            std::vector<std::string> wholeColumns;
            for (pugi::xml_node td : whole.data().child("DESC").children("td"))
                wholeColumns.push_back(td.child_value());
            EXPECT_EQ(columns, wholeColumns);
        }
    }
}

// The order itself, the same on both back ends: Polish letters after their
// plain ones, equal surnames by first name, surnames alike but for the case
// in byte order, the same name by the client's id.
TEST_F(PersonSearchPagesTest, PolishOrderWithTiesByNameThenId)
{
    auto id = [this](const std::string& who, std::size_t k = 0) { return ids[who].at(k); };
    const Ids nowak = {id("NOWAK Jan"),      id("Nowak Adam"),  id("Nowak Ewa", 0), id("Nowak Ewa", 1),
                       id("Nowak Lucyna"),   id("Nowak Łucja"), id("nowak Zofia"),  id("Nowäk Adam"),
                       id("Nowakowski Jan"), id("Nowicki Adam")};
    EXPECT_EQ(TablePages("<NAZWISKO WARTOSC=\"NOW\"/>", 2), nowak);
    const Ids all = {id("Kowalski Żaneta"), id("Lis Marek"),      id("Lizak Jan"),    id("Łukasik Ewa"),
                     id("NOWAK Jan"),       id("Nowak Adam"),     id("Nowak Ewa", 0), id("Nowak Ewa", 1),
                     id("Nowak Lucyna"),    id("Nowak Łucja"),    id("nowak Zofia"),  id("Nowäk Adam"),
                     id("Nowakowski Jan"),  id("Nowicki Adam"),   id("Sikora Anna"),  id("Szulc Łucja"),
                     id("Śliwa Olga"),      id("Ślusarczyk Jan"), id("Zych Ewa"),     id("Źrebiec Adam"),
                     id("Żak Piotr")};
    EXPECT_EQ(TablePages("", 3), all);
    // A Polish letter is a letter of its own in a prefix.
    EXPECT_EQ(TablePages("<NAZWISKO WARTOSC=\"L\"/>", 1), (Ids{id("Lis Marek"), id("Lizak Jan")}));
    EXPECT_EQ(TablePages("<NAZWISKO WARTOSC=\"Ś\"/>", 1), (Ids{id("Śliwa Olga"), id("Ślusarczyk Jan")}));
    EXPECT_TRUE(TablePages("<NAZWISKO WARTOSC=\"QQ\"/>", 2).empty());
}

// The key of the next page is a value, never SQL; its other attributes and
// a key past the end change nothing.
TEST_F(PersonSearchPagesTest, TheKeyIsOnlyAValue)
{
    const std::string criteria = "<NAZWISKO WARTOSC=\"NOW\"/>";
    const std::string key = "NAZWISKO=\"Nowak\" IMIE=\"Ewa\" ID_KLIENT=\"" + ids["Nowak Ewa"][0] + "\"";
    Reply plain = Send(Command(criteria, 3, "3", "<OD " + key + "/>"));
    ASSERT_TRUE(plain.ok()) << plain.raw;
    EXPECT_EQ(TableIds(plain), (Ids{ids["Nowak Ewa"][1], ids["Nowak Lucyna"][0], ids["Nowak Łucja"][0]}));
    Reply more =
        Send(Command(criteria, 3, "3", "<OD " + key + " PESEL=\"1\" KOLEJNOSC=\"PESEL\" HASLO=\"x\"/>"));
    EXPECT_EQ(TableIds(more), TableIds(plain));
    Reply injected =
        Send(Command(criteria, 3, "3", "<OD NAZWISKO=\"' OR 1=1 --\" IMIE=\"\" ID_KLIENT=\"0\"/>"));
    ASSERT_TRUE(injected.ok()) << injected.raw;
    EXPECT_EQ(TableIds(injected).size(), 3u); // after the quote in the order: from the first
    Reply past = Send(Command(criteria, 7, "3", "<OD NAZWISKO=\"ŻŻŻ\" IMIE=\"\" ID_KLIENT=\"0\"/>"));
    ASSERT_TRUE(past.ok()) << past.raw;
    EXPECT_TRUE(LinkIds(past.data().child("STRONA").child_value("WIERSZE")).empty());
    EXPECT_FALSE(past.data().child("STRONA").child("DALEJ"));
}

// With writes blocked (a read-only additional database) the search still reads.
TEST_F(PersonSearchPagesTest, SearchReadsWithWritesBlocked)
{
    ASSERT_TRUE(Send("<BAZA_BLOKUJ_ZAPIS/>").ok());
    for (const std::string& page : {std::string(), std::string("5")})
        for (int kind : {1, 3, 7})
        {
            Reply r = Send(Command("<NAZWISKO WARTOSC=\"NOW\"/>", kind, page));
            EXPECT_TRUE(r.ok()) << kind << " " << page << " " << r.raw;
        }
    ASSERT_TRUE(Send("<BAZA_ODBLOKUJ_ZAPIS/>").ok());
}

} // namespace
} // namespace szk::engine::test
