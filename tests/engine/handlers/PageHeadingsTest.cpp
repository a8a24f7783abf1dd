// The report and record pages the engine builds show their heading once:
// the page's own title heading, not repeated by the body below it.
#include "HandlerFixture.h"
#include "core/HandlerSupport.h"

namespace szk::engine::test
{
namespace
{
// The helpers build the few records the pages need by sending the engine's own commands, and hand
// back ids as text so that they can be joined straight into the next command.
class PageHeadingsTest : public HandlerFixture
{
protected:
    // The new group hangs under the one whose id is given in above. The text in more is pasted
    // into the tag as it is, so it must be complete attributes, such as ROK_SEMESTR="1".
    static std::string Group(const std::string& above, const char* name, const std::string& more = "")
    {
        Reply g = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + above + "\" NAZWA=\"" + name +
                       "\" PRZESTRZEN=\"GRUPA\" " + more + "/>");
        // A helper that returns a value can't use ASSERT, which returns nothing; after a failure
        // here the test goes on with whatever id the reply holds.
        EXPECT_TRUE(g.ok()) << g.raw;
        return std::to_string(g.id());
    }
    static std::string Pupil(const char* surname, const std::string& group)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + std::string(surname) +
                       "\" IMIE=\"Jan\"/><KLIENT_NOWY ID_KATEGORIA=\"" + group +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }
    // Takes the first element of that name at any depth of the reply's data; a missing element
    // gives an empty text, not a failure.
    static std::string Field(const Reply& r, const char* name)
    {
        pugi::xpath_node n = r.data().select_node((std::string(".//") + name).c_str());
        return n ? n.node().child_value() : "";
    }
    // How many times the text is in the page's body (its title aside).
    static std::size_t InBody(const std::string& page, const std::string& text)
    {
        std::size_t count = 0;
        // The search starts at the body tag, so a title in the head isn't counted. With no body
        // tag the start is npos, nothing is found and the count stays 0. Each step skips the whole
        // match: a 12-byte text found at 200 is sought again from 212. The text must not be empty,
        // or the position would never move on.
        for (std::size_t at = page.find(text, page.find("<body")); at != std::string::npos;
             at = page.find(text, at + text.size()))
            ++count;
        return count;
    }
};

TEST_F(PageHeadingsTest, EachPageShowsItsHeadingOnce)
{
    const std::string year = Group("1", "Klasa 1", "ROK_SEMESTR=\"1\"");
    // The class lies under the year, so reports can be asked for either level.
    const std::string a = Group(year, "1A");
    const std::string pupil = Pupil("Nowak", a);
    const std::string period =
        Field(Send("<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"" + a + "\"/>"), "ID_OKRES");
    // A register list saved as its window saves it, found as its list finds it.
    Reply saved =
        Send("<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_OKRES=\"" + period + "\" ID_KATEGORIA=\"" + a +
             "\" TYP=\"1\" STATUS=\"1\" OPIS=\"Dziennik\"/><KLIENT ID_KLIENT=\"" + pupil +
             "\" POZYCJA=\"1\" STATUS=\"1\" NAZWISKO=\"\" IMIE=\"\"/></KL_LISTA>");
    ASSERT_TRUE(saved.ok()) << saved.raw;
    const std::vector<std::string> lists =
        Column(Send("<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"" + a + "\"/>"), "ID_KL_LISTA");
    // Must stop the test here, since front() on an empty vector is undefined.
    ASSERT_EQ(lists.size(), 1u);
    const std::string& list = lists.front();

    // Starts with a space because it is appended right after another attribute's closing quote.
    const std::string today = " DATA_OD=\"" + TodayText() + "\" DATA_DO=\"" + TodayText() + "\"";
    const struct
    {
        std::string command;
        // Sought as a part of the page's text, so the constant beginning of a longer heading is
        // enough.
        const char* heading;
    } pages[] = {
        {"<KL_LISTA TYP_AKCJI=\"WYDRUK\" ID_KL_LISTA=\"" + list + "\"/>", "Lista dziennikowa"},
        {"<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" NADRZEDNA=\"" + year + "\" ID_OKRES=\"" + period +
             "\" TYP=\"1\" STATUS=\"1\" FORMAT=\"9\"/>",
         "Osoby na listach dziennikowych"},
        {"<SMS TYP_AKCJI=\"HISTORIA\"/>", "Historia SMS"},
        {"<SMS TYP_AKCJI=\"RAPORT_SUMY\" POZIOM_ROZW=\"1\"/>", "Raport sumujący SMS"},
        {"<RAPORT TYP=\"NIEPRZYPISANI\"/>", "Uczniowie nieprzypisani do grupy"},
        {"<RAPORT TYP=\"SIO_BRAK_INFO_PROMOCJA\" ID_GRUPA=\"" + year + "\"/>", "Brak informacji o promocji"},
        {"<RAPORT TYP=\"PROSTY\" RODZAJ=\"KONTROLA_SIO\" ID_GRUPA=\"0\"/>", "Niepełne dane dla raportu SIO"},
        {"<RAPORT TYP=\"KONTROLA_WYSTAPIEN\" ID_GRUPA=\"0\"/>", "Wielokrotne wystąpienia aktywnych uczniów"},
        {"<RAPORT TYP=\"ANALIZA_WYSTAPIEN\" FORMAT=\"HTML\"><STATUS WARTOSC=\"1\"/><ID_KATEGORIA WARTOSC=\"" +
             year + "\"/></RAPORT>",
         "Analiza wystąpień"},
        {"<RAPORT TYP=\"ILOSCI_UCZNIOW_ROK_UR\"><STATUSY><STATUS ID=\"1\"/></STATUSY></RAPORT>",
         "Ilości uczniów wg roku urodzenia"},
        {"<RAPORT TYP=\"ZAWODY\" ID_GRUPA=\"0\"/>", "Uczniowie według zawodów"},
        {"<RAPORT TYP=\"TAB_PROMOCJI\" ID_KATEGORIA=\"0\"/>", "Tabela przejść między grupami"},
        {"<RAPORT TYP=\"PRZYJECIA_PO_LICEUM\" POZIOM=\"1\" ILOSC_MIESIECY=\"6\" DATA_OD=\"01-08-2024\" "
         "DATA_DO=\"31-10-2024\"/>",
         "Przyjęcia po liceum"},
        {"<RAPORT TYP=\"DEPONOWANE_DOKUMENTY\"><ID_KATEGORIA WARTOSC=\"1\"/><ID_OKRES "
         "WARTOSC=\"0\"/><STATUSY><STATUS "
         "WARTOSC=\"1\"/></STATUSY></RAPORT>",
         "Deponowane dokumenty"},
        {"<RAPORT TYP=\"PLATNOSCI_PLAN_OG\" ROK_SZKOLNY=\"2024\" ZAKRES=\"0\"/>", "Plan wpłat czesnego"},
        {"<DEKL_MATURA_HLISTA ID_KATEGORIA=\"0\"/>", "Deklaracje maturalne"},
        {"<FREKWENCJA TYP_AKCJI=\"RAPORT_GRUPY\" ID_KATEGORIA=\"" + year + "\" ID_OKRES=\"" + period +
             "\" POZIOM_ROZW=\"1\"/>",
         "Raport frekwencji"},
        {"<ZAPIS TYP_AKCJI=\"RAPORT_AKTYWNOSC\"" + today + "/>",
         "Obsługa zapisów WWW - aktywność operatorów"},
        {"<ZAPIS TYP_AKCJI=\"RAPORT_EFEKTYWNOSC\"" + today + "/>", "Obsługa zapisów WWW - efektywność"},
        // Its heading names the operator as well.
        {"<ZAPIS TYP_AKCJI=\"RAPORT_OPERATOR\" ID_OPERATOR=\"1\"" + today + "/>",
         "Obsługa zapisów WWW - raport dla operatora"},
    };
    for (const auto& p : pages)
    {
        Reply r = Send(p.command);
        // EXPECT lets the remaining pages be checked after one fails; the command printed tells
        // which it was.
        EXPECT_TRUE(r.ok()) << p.command << "\n" << r.raw;
        // The page travels as text inside the reply's data, so it is searched as a plain string,
        // its tags included.
        const std::string page = r.data().text().as_string();
        // Both faults fail here: 0 means the heading is missing from the body, 2 that it is
        // repeated.
        EXPECT_EQ(InBody(page, p.heading), 1u) << p.command << "\n" << page;
    }
}
} // namespace
} // namespace szk::engine::test
