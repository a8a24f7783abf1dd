// Every command the client's sources send must be one the engine answers: a
// registered handler or named query (with the action the text names), or a
// family of the generic layer. The command texts are the string literals of
// the client's folders that open an element ("<NAME ...").
#include "handlers/HandlerFixture.h"

#include "BuildPaths.h"
#include "core/Engine.h"
#include "core/Registry.h"

#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace szk::engine::test
{
namespace
{

// Elements the client writes only inside a command (fields, filters, rows,
// list members, the members of a ZAPIS) or reads from answers; and the
// commands of the second engine library. They are no commands of this
// engine. An entry names the element alone, or with its action as the
// check writes it ("KLIENT_KTG AKCJA=DODAJ").
const std::map<std::string, const char*> kNotCommands = {
    {"A_MIEJSCOWOSC", "search filter field"},
    {"A_ULICA", "search filter field"},
    {"ARKUSZ_ORGANIZACYJNY", "definition inside PRZEDM_LISTA ARKUSZ_ORGANIZACYJNY"},
    {"BODY", "HTML of a printout"},
    {"COL", "spreadsheet column of ARKUSZ_KALK"},
    {"COLS", "spreadsheet columns of ARKUSZ_KALK"},
    {"CURR_NAME", "spreadsheet column of ARKUSZ_KALK"},
    {"DANE", "data of a TRANSAKCJA"},
    {"DATA", "field of a command"},
    {"DATA1", "search filter field"},
    {"DATA_URODZENIA", "search filter field"},
    {"DESC", "answer element"},
    {"TABLE", "answer element"},
    {"STRONA", "answer element of a paged search"},
    {"REKORD", "answer element of a report left unparsed"},
    {"WIERSZE", "answer element of a paged search"},
    {"DODAJ", "member of PLIKI_POLACZENIE"},
    {"DOWOD_OSOBISTY", "search filter field"},
    {"DZN_OCENY_ILOSC", "second engine library"},
    {"EMAIL", "search filter field"},
    {"ENTER", "key named in a hint text"},
    {"FILTR", "filter of a TRANSAKCJA"},
    {"FIRMA_KTG_LISTA TYP_AKCJI=ZAPIS", "city list of the contractor transaction"},
    {"GRUPA", "member of PRZEDM_LISTA LISTA_PRZEDMIOTOW_GRUP"},
    {"GET_URL", "second engine library"},
    {"GRUPA_SKASUJ", "member of PARAMETRY_ZAPISZ"},
    {"ID_KATEGORIA", "field of a TRANSAKCJA"},
    {"ID_OKRES", "field of a TRANSAKCJA"},
    {"OD", "key of the next page inside STUDENT_LISTA"},
    {"OKRES", "recruitment period in the filter of WZORZEC WYDRUK_SER_LISTA"},
    {"POMOC_TEKST", "help text inside WZORZEC ZAPIS"},
    {"POMOC_TEKST_USUN", "help text inside WZORZEC ZAPIS"},
    {"TEKST", "text inside WZORZEC commands"},
    {"TRESC", "script inside WZORZEC SKRYPT"},
    {"TEKST_EDYTUJ", "member of TEKST ZAPIS"},
    {"TEKST_NOWY", "member of TEKST ZAPIS"},
    {"USTAWIENIA_WWW", "second engine library"},
    {"WZORZEC", "member of WZORZEC AKTUALIZUJ"},
    {"INDEKS1", "search filter field"},
    {"INDEKS3", "search filter field"},
    {"KASA_DODATKOWA_EDYTUJ", "member of FINANSE KASA_DODATKOWA"},
    {"KASA_DODATKOWA_NOWA", "member of FINANSE KASA_DODATKOWA"},
    {"KATEGORIA", "member of KTG_LISTA ZAPIS"},
    {"KTG_LISTA TYP_AKCJI=ZAPIS", "list of the teacher transaction"},
    {"PODPIS", "signature inside MAIL_KONTO DODAJ and EDYTUJ"},
    {"ODBIORCY", "address list inside MAIL WYSLIJ"},
    {"DO_WIADOMOSCI_UKRYTE", "address list inside MAIL WYSLIJ"},
    {"OSOBA", "person written to inside MAIL WYSLIJ"},
    {"ZALACZNIKI", "attached files inside MAIL WYSLIJ"},
    {"ZALACZNIK", "attached file inside MAIL WYSLIJ"},
    {"TRESC", "script text inside WZORZEC SKRYPT"},
    {"POZYCJA", "member of NAUCZYCIEL_PLAN ZAPISZ"},
    {"PRZEDMIOT", "member of PRZEDM_LISTA ZAPIS"},
    {"PRZEDM_LISTA", "subjects of the OCENA_LISTA final-grade fill and analysis"},
    {"PRZEDMIOT_USUN", "member of PRZEDM_LISTA ZAPIS"},
    {"ZMIEN_KOLEJNOSC", "member of PRZEDM_LISTA ZAPIS"},
    {"PRZEDM_LISTA TYP_AKCJI=ZAPIS", "list of the teacher transaction"},
    {"KLIENT", "member of a list of persons"},
    {"KLIENT_DODAJ_RACHUNEK", "member of TRANSAKCJA TERMINARZ_WPLAT"},
    {"OPERACJA", "operation of a money TRANSAKCJA"},
    {"STAN", "account state of a money TRANSAKCJA"},
    {"KASA", "cash desk of a money TRANSAKCJA"},
    {"KASA_OPERATORA", "cash desk of a money TRANSAKCJA"},
    {"WPLATA", "payment of a money TRANSAKCJA"},
    {"WYPLATA", "payout of a money TRANSAKCJA"},
    {"ZALEGLOSC", "arrears of a money TRANSAKCJA"},
    {"KL_LISTA_EDYTUJ", "member of KL_LISTA ZAPIS"},
    {"KL_LISTA_NOWA", "member of KL_LISTA ZAPIS"},
    {"KLIENT_KTG AKCJA=DODAJ", "member of KLIENT_KTG ZAPIS"},
    {"KLIENT_KTG AKCJA=EDYTUJ", "member of KLIENT_KTG ZAPIS"},
    {"KLIENT_KTG AKCJA=USUN", "member of KLIENT_KTG ZAPIS"},
    {"LICZNIK_EDYTUJ", "member of LICZNIK ZAPIS"},
    {"LICZNIK_NOWY", "member of LICZNIK ZAPIS"},
    {"LINIA", "line of IMPORT WPLATA_SPRAWDZ"},
    {"LISTA", "list member of a command"},
    {"LISTA_OCEN_EDYTUJ", "member of OCENA_LISTA ZAPIS"},
    {"LISTA_PARAMETROW", "second engine library"},
    {"NAME", "spreadsheet column of ARKUSZ_KALK"},
    {"NAZWISKO", "search filter field"},
    {"MAIL_OPERATOR", "recipients inside a ZAPIS of MONITORING or HARMONOGRAM"},
    {"NAZWISKO_PANIENSKIE", "search filter field"},
    {"NIP", "search filter field"},
    {"OCENA", "member of OCENA_LISTA ZAPIS"},
    {"OCENA_LISTA_NOWA", "member of OCENA_LISTA ZAPIS"},
    {"OPIS", "field of a command"},
    {"OPISY", "list of a command"},
    {"OPISY_D", "certificate kinds inside HISTORIA_HLISTA_KLIENT"},
    {"OPIS_D", "certificate kind inside HISTORIA_HLISTA_KLIENT"},
    {"POROWNAJ", "recruitment compared inside RAPORT ILOSCI_WG_NABOROW"},
    {"OPERATOR", "member of FINANSE KASA_DODATKOWA"},
    {"PAR", "parameters of WIDOK"},
    {"PARAMETR", "member of PARAM_LISTA ZAPIS"},
    {"PESEL", "search filter field"},
    {"POLA", "fields of a TRANSAKCJA"},
    {"POLE", "field of an edit command"},
    {"POMOC_TEKST", "help text inside WZORZEC ZAPIS"},
    {"POMOC_TEKST_USUN", "help text removed inside WZORZEC ZAPIS"},
    {"PRAWA_LISTA_EDYTUJ", "member of PRAWA ZAPIS"},
    {"PRAWA_LISTA_NOWA", "member of PRAWA ZAPIS"},
    {"PRAWO", "member of PRAWA ZAPIS"},
    {"RESULT", "answer element"},
    {"RODZAJ_LISTY", "field of a TRANSAKCJA"},
    {"ROW", "row of an answer or of ARKUSZ_KALK"},
    {"ROWS", "rows of ARKUSZ_KALK"},
    {"S1", "text of LOG_ZAPIS"},
    {"S2", "text of LOG_ZAPIS"},
    {"S3", "text of LOG_ZAPIS"},
    {"S4", "text of LOG_ZAPIS"},
    {"SDATA", "answer element"},
    {"SKASUJ_LISTE", "member of POLACZENIE ZAPIS of a unit"},
    {"STATUS", "field of a command"},
    {"STATUSY", "list of a command"},
    {"STATUS_ZMIEN", "second engine library"},
    {"STAT_OPIS", "field of a command"},
    {"STRD", "answer element"},
    {"SYSTEM_OPCJE", "member of OPCJE ZAPIS"},
    {"TAG", "field of a command"},
    {"TD", "cell of an answer or of ARKUSZ_KALK"},
    {"TELEFON", "search filter field"},
    {"TRANSLATED", "spreadsheet column of ARKUSZ_KALK"},
    {"TYP", "list member of a command"},
    {"TYPE", "spreadsheet column of ARKUSZ_KALK"},
    {"TYPY", "list of a command"},
    {"TYP_EDYCJI", "edit kind of a person TRANSAKCJA"},
    {"KL_RODZIC", "parent recipient of SMS WYSLIJ"},
    {"ODCHODZACY", "leaver recipient of SMS WYSLIJ"},
    {"DATA_WPISU_OD", "bound of a server view's control form"},
    {"DATA_WPISU_DO", "bound of a server view's control form"},
    {"MIASTO", "city of a server view's control form"},
    {"MIASTA", "cities of a server view's control form"},
    {"TYTUL", "title of SMS WYSLIJ"},
    {"USTAWIENIA", "member of OPCJE ZAPIS"},
    {"TEKST_EDYTUJ", "member of TEKST ZAPIS"},
    {"TEKST_NOWY", "member of TEKST ZAPIS"},
    {"WARUNEK", "condition of a TRANSAKCJA"},
    {"WARUNKI", "condition rows of a report filter"},
    {"FILTR_SPECJAL", "deposited-document filter of the definable report"},
    {"DEFINICJA", "text of a data grouping kept in TEKST ZAPIS"},
    {"WIERSZ", "condition row of a report filter"},
    {"OSOBA_DATA_WPISU_OD", "first-contact day of the occurrences report's filter"},
    {"OSOBA_DATA_WPISU_DO", "first-contact day of the occurrences report's filter"},
    {"WARUNEK_SQL", "condition of a search"},
    {"WSZYSCY", "search filter field"},
    {"ZACHOWANIE", "member of OPCJE ZAPIS"},
    {"ZADANIE AKCJA=DODAJ", "member of MONITORING ZAPIS"},
    {"ZADANIE AKCJA=EDYTUJ", "member of MONITORING ZAPIS"},
    {"ZADANIE AKCJA=USUN", "member of MONITORING ZAPIS"},
    {"SZABLON_NOWY", "member of SZABLON ZAPIS"},
    {"SZABLON_EDYTUJ", "member of SZABLON ZAPIS"},
    {"SZABLON_POZ", "member of SZABLON ZAPIS"},
    {"SZABLON_USUN", "member of SZABLON ZAPIS"},
    {"FILTR_POZ", "filter row of a tabular template's document"},
    {"FILTR_SQL", "condition text of a tabular template's document"},
    {"IL_ZNAKOW", "input field of a template's document"},
    {"KOLUMNA", "column of a tabular template's document"},
    {"KOLUMNY", "columns of a tabular template's document"},
    {"SZEROKOSC", "input field of a template's document"},
    {"TABELA", "table of a tabular template's document"},
    {"TYP_DANYCH", "column of a tabular template's document"},
    {"TYP_POLA_WYL", "column of a tabular template's document"},
    {"WYSOKOSC", "input field of a template's document"},
};

// Elements that are commands with an action and members of another command
// without one.
const std::map<std::string, const char*> kMembersWithoutAction = {
    {"LICZNIK", "counter link of SZABLON ZAPIS"},
};

// Top folders of the source tree that hold no client sources.
const std::set<std::string> kNotClient = {"engine", "tests", "bench", "cmake", "scripts", "pics", "data"};

// One place in the client's sources where a string literal opens an element. It keeps only what
// can be read from the literal itself; anything put in at run time is absent, so an empty action
// list can also mean an action that is not fixed.
struct Sent
{
    std::string name;
    // Keyed by attribute name, which leaves at most one value for each of the three.
    std::map<std::string, std::string> actions; // TYP_AKCJI, AKCJA, TYP given as fixed texts
    std::string where;

    std::string text() const
    {
        std::string out = name;
        // The attributes are added in this fixed order, not in the map's alphabetical one. The
        // keys of kNotCommands are compared with this text letter by letter, so an entry must use
        // the same order and spacing: KLIENT_KTG with AKCJA DODAJ gives "KLIENT_KTG AKCJA=DODAJ".
        for (const char* attr : {"TYP_AKCJI", "AKCJA", "TYP"})
        {
            if (auto it = actions.find(attr); it != actions.end())
                out += std::string(" ") + attr + "=" + it->second;
        }
        return out;
    }
};

// The source without its comment lines.
std::string WithoutCommentLines(std::istream& in)
{
    std::string out, line;
    while (std::getline(in, line))
    {
        // Only a line whose first non-blank characters are the two slashes is dropped. A comment
        // after code stays, and so does a line with slashes inside a string, since nothing past
        // the start is looked at. A blank line gives npos and is kept.
        std::size_t start = line.find_first_not_of(" \t");
        if (start != std::string::npos && line.compare(start, 2, "//") == 0)
            continue;
        // getline drops the line end, and it has to be put back: the literal pattern does not
        // cross a line feed, which keeps an unpaired quote from running on into the next line.
        out += line + "\n";
    }
    return out;
}

// Walks the client's folders and collects every literal that begins with an element name in
// capitals right after its opening quote. Closing tags and elements further inside a literal are
// not collected. The same command may appear many times, once for each place that writes it.
std::vector<Sent> ClientCommands()
{
    namespace fs = std::filesystem;
    // A literal that opens an element, and the fixed action attributes in it.
    static const std::regex literal(R"re("<([A-Z][A-Z0-9_]*)((?:[^"\\\n]|\\.)*)")re");
    // This runs over source text, where a quote inside a literal is written with a backslash.
    // AKCJA=\"DODAJ\" is taken as DODAJ. A value with a percent sign, such as %s, does not match,
    // and neither does one whose literal ends after the opening quote because a variable follows;
    // both leave the attribute out.
    static const std::regex action(R"re((TYP_AKCJI|AKCJA|TYP)=\\"([^"\\%]*)\\")re");
    std::vector<Sent> sent;
    for (const fs::directory_entry& top : fs::directory_iterator(SZK_SOURCE_DIR))
    {
        const std::string folder = top.path().filename().string();
        // Folders are left out by name, so a new top folder counts as client source until it is
        // added to kNotClient. Hidden folders and all whose name begins with "build" are skipped,
        // which keeps generated copies from being read.
        if (!top.is_directory() || folder.starts_with(".") || folder.starts_with("build") ||
            kNotClient.count(folder))
            continue;
        for (const fs::directory_entry& f : fs::recursive_directory_iterator(top.path()))
        {
            const std::string ext = f.path().extension().string();
            if (!f.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".inc"))
                continue;
            std::ifstream in(f.path());
            // The text needs a name of its own: the regex iterators and their matches point into
            // this string, so it must live unchanged until the loop below is over.
            const std::string source = WithoutCommentLines(in);
            for (std::sregex_iterator m(source.begin(), source.end(), literal), end; m != end; ++m)
            {
                // The place is given as the top folder and the file name, without the folders
                // between them; it serves only the failure message.
                Sent s{(*m)[1], {}, folder + "/" + f.path().filename().string()};
                const std::string rest = (*m)[2];
                // The default-made end iterator of the outer loop marks the end here as well.
                // emplace keeps the first value when an attribute is repeated in one literal.
                for (std::sregex_iterator a(rest.begin(), rest.end(), action); a != end; ++a)
                    s.actions.emplace((*a)[1], (*a)[2]);
                sent.push_back(std::move(s));
            }
        }
    }
    return sent;
}

class ClientCommandNames : public HandlerFixture
{
protected:
    // Tells whether the engine would find something to answer the command, without running it. The
    // element is rebuilt with its name and fixed attributes only, so a command that is told apart
    // by any other attribute is looked up without it.
    bool Known(const Sent& s)
    {
        // The document owns the node that the request is made from, so it is declared first and
        // outlives both.
        pugi::xml_document doc;
        pugi::xml_node node = doc.append_child(s.name.c_str());
        for (const auto& [attr, value] : s.actions)
            node.append_attribute(attr.c_str()) = value.c_str();
        Request req(node);
        Engine& engine = Engine::instance();
        Context ctx(engine, engine.storage());
        // The registry is asked first, and the generic layer only when no handler or named query
        // fits.
        return Registry::instance().find(req) || IsGenericCommand(ctx, req);
    }
};

TEST_F(ClientCommandNames, EveryCommandTheClientSendsIsKnownToTheEngine)
{
    const std::vector<Sent> sent = ClientCommands();
    // Without this floor the test would pass with nothing checked, for example when the source
    // folder is wrong or the pattern no longer matches. It is an ASSERT because the rest has no
    // meaning then.
    ASSERT_GT(sent.size(), 100u) << "the client's command texts were not found under " << SZK_SOURCE_DIR;
    // A set, so that a command written several times in one file is reported once and the list
    // comes out sorted.
    std::set<std::string> unknown;
    for (const Sent& s : sent)
    {
        // An entry with the name alone excuses the element whatever its action, and Known is then
        // not asked; an entry with an action excuses just that one. LICZNIK is excused only when
        // no fixed action was read: with TYP_AKCJI=ZAPIS it has to be known to the engine.
        if (kNotCommands.count(s.name) || kNotCommands.count(s.text()) ||
            (s.actions.empty() && kMembersWithoutAction.count(s.name)) || Known(s))
            continue;
        unknown.insert(s.text() + " (" + s.where + ")");
    }
    // All unknown commands go into one message, so a single run shows the whole list.
    std::string list;
    for (const std::string& u : unknown)
        list += "\n  " + u;
    EXPECT_TRUE(unknown.empty()) << "commands the engine does not know:" << list;
}

TEST_F(ClientCommandNames, TheCheckSeesAnUnknownCommand)
{
    // Guards the test above against a Known that says yes to everything. The name here is one that
    // neither the registry nor the generic layer may accept.
    EXPECT_FALSE(Known({"POLECENIE_KTOREGO_NIE_MA", {}, "test"}));
    // Here the TYP value must lead to a refusal, so the attributes have to reach the lookup along
    // with the name.
    EXPECT_FALSE(Known({"ZASWIADCZENIE", {{"TYP", "SZKOLNE_NIEZNANE"}}, "test"}));
    // The opposite check: a command with its proper action is found, so Known does not simply
    // refuse everything either.
    EXPECT_TRUE(Known({"PARAM_LISTA", {{"TYP_AKCJI", "ZAPIS"}}, "test"}));
}

} // namespace
} // namespace szk::engine::test
