// Texts written to the records fit their columns alike on both back ends: a
// key column (one an index holds) keeps 250 letters, a typed text 65535;
// a longer one is refused naming the field, and nothing is stored.
#include "HandlerFixture.h"
#include "core/TextColumns.h"

namespace szk::engine::test
{
namespace
{

class TextLengthsTest : public HandlerFixture
{
protected:
    // A pupil added as the pupil window adds one, the person's field (or, for
    // "KLIENT.name", the client's) sent with that value, as an attribute or
    // as a POLE child; the reply.
    static Reply AddPupil(const std::string& field, const std::string& value, bool child = false)
    {
        std::string person = field == "NAZWISKO" ? "" : "NAZWISKO=\"Zych\" ";
        person += field == "IMIE" ? "" : "IMIE=\"Jan\" ";
        std::string client, children;
        if (field.starts_with("KLIENT."))
            client = field.substr(7) + "=\"" + value + "\"";
        else if (child)
            children = "<POLE NAZWA=\"" + field + "\" WARTOSC=\"" + value + "\"/>";
        else if (!field.empty())
            person += field + "=\"" + value + "\"";
        return Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA " + person + ">" + children +
                    "</OSOBA_NOWA><KLIENT_NOWY TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\" " + client +
                    "/></TRANSAKCJA>");
    }
};

// Letters that hardly compress: a key that long breaks the server's index.
std::string Letters(std::size_t n)
{
    std::string text;
    for (std::size_t i = 0; i < n; ++i)
        text += static_cast<char>('a' + (i * 7919 % 26));
    return text;
}

std::string Repeated(const std::string& letter, std::size_t n)
{
    std::string text;
    for (std::size_t i = 0; i < n; ++i)
        text += letter;
    return text;
}

std::string Refusal(const std::string& caption, int most)
{
    return "Pole „" + caption + "” może mieć najwyżej " + std::to_string(most) + " znaków";
}

TEST_F(TextLengthsTest, RecordTextsFitTheirColumns)
{
    struct Case
    {
        const char* field;
        std::string value;
        bool child;
        std::string refusal; // empty: stored
    };
    const Case cases[] = {
        {"NAZWISKO", Repeated("ż", 250), false, ""},
        {"NAZWISKO", Repeated("ż", 251), false, Refusal("Nazwisko", 250)},
        {"NAZWISKO", Letters(3000), false, Refusal("Nazwisko", 250)},
        {"NAZWISKO", Letters(3000), true, Refusal("Nazwisko", 250)},
        {"IMIE", Letters(3000), false, Refusal("Imię", 250)},
        {"DOWOD_OSOBISTY", Letters(3000), false, Refusal("Dowód osobisty", 250)},
        {"A_MIEJSCOWOSC", Letters(3000), false, Refusal("Miejscowość", 250)},
        {"A_ULICA", Letters(3000), false, ""},
        {"KLIENT.OPIS", Repeated("ą", 65535), false, ""},
        {"KLIENT.OPIS", Letters(65536), false, Refusal("Uwagi", 65535)},
    };
    int stored = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.field) + " of " + std::to_string(c.value.size()) + " bytes" +
                     (c.child ? " in a POLE child" : ""));
        const Reply r = AddPupil(c.field, c.value, c.child);
        if (!c.refusal.empty())
            EXPECT_EQ(r.desc(), c.refusal) << r.raw.substr(0, 300);
        else
            EXPECT_TRUE(r.ok()) << r.raw.substr(0, 300);
        stored += c.refusal.empty() ? 1 : 0;
        EXPECT_EQ(Scalar("SELECT count(*) FROM KLIENT"), std::to_string(stored));
    }
    // An edit is held to the same bound.
    const Reply pupil = AddPupil("", "");
    ASSERT_TRUE(pupil.ok()) << pupil.raw;
    const std::string person =
        Scalar("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = " + std::to_string(pupil.id()));
    const std::string counter = Send("<OSOBA_DANE ID_OSOBA=\"" + person + "\"/>").field("ZMIANA_NR");
    const Reply edit =
        Send("<TRANSAKCJA TYP=\"UCZEN\"><TYP_EDYCJI WARTOSC=\"1\" DATA=\"\"/><OSOBA_EDYTUJ "
             "ID_OSOBA=\"" +
             person + "\" NAZWISKO=\"" + Letters(3000) + "\" ZMIANA_NR=\"" + counter + "\"/></TRANSAKCJA>");
    EXPECT_EQ(edit.desc(), Refusal("Nazwisko", 250)) << edit.raw.substr(0, 300);
    EXPECT_EQ(Scalar("SELECT NAZWISKO FROM OSOBA WHERE ID_OSOBA = " + person), "Zych");
}

// The commands writing columns of their own: a long key is refused before
// anything is stored (on the server it broke the index), as is a long text.
TEST_F(TextLengthsTest, CommandsOfTheirOwnKeepTheKeysBounded)
{
    const std::string key = Letters(3000);
    const struct
    {
        std::string command, refusal, table, column;
    } cases[] = {
        {"<HISTORIA_DODAJ TABELA=\"" + key + "\" ID_ELEMENT=\"1\" OPIS=\"x\" OPIS_D=\"x\"/>",
         Refusal("Tabela", 250), "HISTORIA", "TABELA"},
        {"<PARAMETR_ZAPISZ GRUPA=\"ZAWOD\" NAZWA=\"" + key + "\"/>", Refusal("Nazwa", 250), "PARAMETR",
         "NAZWA"},
        {"<PARAMETR_ZAPISZ GRUPA=\"" + key + "\" NAZWA=\"x\"/>", Refusal("Grupa", 250), "PARAMETR", "GRUPA"},
        {"<OPCJE TYP_AKCJI=\"ZAPIS\"><USTAWIENIA " + key + "=\"1\"/></OPCJE>", Refusal("Nazwa opcji", 250),
         "OPCJA", "NAZWA"},
        {"<LOG_ZAPIS><PLIK>" + key + "</PLIK><S1>1</S1></LOG_ZAPIS>", Refusal("Plik", 800), "LOG_ZAPIS",
         "PLIK"},
        {"<SESJA_LOGIN USER_NAME=\"admin\" HASLO=\"" + Md5("tajne") +
             "\" KONTROLER=\"\" NUMER_MAC=\"\" "
             "NUMER_IP_WEWN=\"\" KOMP_NAZWA=\"" +
             key + "\"/>",
         Refusal("Nazwa komputera", 250), "SESJA", "KOMP_NAZWA"},
        {"<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"1A\" PELNA_NAZWA=\"" + Letters(65536) +
             "\" PRZESTRZEN=\"GRUPA\"/>",
         Refusal("Pełna nazwa", 65535), "KATEGORIA", "PELNA_NAZWA"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.table + "." + c.column);
        const Reply r = Send(c.command);
        EXPECT_EQ(r.desc(), c.refusal) << r.raw.substr(0, 300);
        EXPECT_EQ(Scalar("SELECT count(*) FROM " + c.table + " WHERE length(" + c.column + ") > 250"), "0");
    }
    // A path up to its bound is kept.
    const std::string path = "/" + Repeated("ścieżka/", 98) + "plik.csv";
    ASSERT_TRUE(Send("<LOG_ZAPIS><PLIK>" + path + "</PLIK><S1>1</S1></LOG_ZAPIS>").ok());
    EXPECT_EQ(Scalar("SELECT count(*) FROM LOG_ZAPIS WHERE length(PLIK) > 250"), "1");
}

// Each text column an index holds, on either back end, keeps a key's bound:
// an index made on a text column wants its entry in the engine's list.
// Tables only the engine itself writes are left out.
TEST_F(TextLengthsTest, EveryIndexedTextColumnIsBounded)
{
    const std::string indexed = Scalar(
        OnServer()
            ? "SELECT string_agg(DISTINCT upper(c.relname) || '.' || upper(a.attname), ',') FROM pg_index i "
              "JOIN pg_class c ON c.oid = i.indrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
              "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = ANY (i.indkey) "
              "WHERE n.nspname = current_schema() AND a.atttypid IN ('text'::regtype, 'varchar'::regtype)"
            : "SELECT group_concat(DISTINCT upper(m.name) || '.' || upper(ii.name)) FROM sqlite_schema m, "
              "pragma_index_list(m.name) il, pragma_index_info(il.name) ii, pragma_table_info(m.name) ti "
              "WHERE m.type = 'table' AND ti.name = ii.name AND upper(ti.type) = 'TEXT'");
    ASSERT_NE(indexed.find("OSOBA.NAZWISKO"), std::string::npos) << indexed;
    const std::vector<std::string> engineOwn = {"SZK_", "CUT_DATA.", "WERSJA.", "PRAWO_POLECENIA.",
                                                "WIDOK_USUNIETE."};
    std::size_t at = 0;
    while (at < indexed.size())
    {
        const std::size_t end = std::min(indexed.find(',', at), indexed.size());
        const std::string name = indexed.substr(at, end - at);
        at = end + 1;
        if (std::any_of(engineOwn.begin(), engineOwn.end(),
                        [&](const std::string& p) { return name.starts_with(p); }))
            continue;
        const std::size_t dot = name.find('.');
        const std::size_t most = MostTextChars(name.substr(0, dot), name.substr(dot + 1));
        EXPECT_TRUE(most > 0 && most <= 800) << name << " keeps " << most;
    }
}

// A subject's name, new or changed, keeps a typed text's bound.
TEST_F(TextLengthsTest, ASubjectsNameIsBounded)
{
    const Reply made = Send("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"Fizyka\" PRZESTRZEN=\"PRZEDMIOT\"/>");
    ASSERT_TRUE(made.ok()) << made.raw;
    const std::string id = std::to_string(made.id());
    const std::string long_ = Letters(65536);
    // The rename as the list sends it, with the counter it read.
    const auto rename = [&](const std::string& name)
    {
        const std::string counter = Send("<KATEGORIA_DANE ID_KATEGORIA=\"" + id + "\"/>").field("ZMIANA_NR");
        return "<PRZEDMIOT_EDYTUJ ID_KATEGORIA=\"" + id + "\" NAZWA=\"" + name + "\" ZMIANA_NR=\"" + counter +
               "\"/>";
    };
    const std::string subjects = Scalar("SELECT count(*) FROM KATEGORIA WHERE PRZESTRZEN = 'PRZEDMIOT'");
    const struct
    {
        std::string command, refusal;
    } cases[] = {
        {"<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"" + long_ + "\" PRZESTRZEN=\"PRZEDMIOT\"/>",
         Refusal("Nazwa", 65535)},
        {rename(long_), Refusal("Nazwa", 65535)},
        {rename(Repeated("ż", 65535)), ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.command.substr(0, 20) + (c.refusal.empty() ? " at the bound" : " over it"));
        const Reply r = Send(c.command);
        if (c.refusal.empty())
            EXPECT_TRUE(r.ok()) << r.raw.substr(0, 300);
        else
            EXPECT_EQ(r.desc(), c.refusal) << r.raw.substr(0, 300);
    }
    EXPECT_EQ(Scalar("SELECT count(*) FROM KATEGORIA WHERE length(NAZWA) > 65535"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM KATEGORIA WHERE PRZESTRZEN = 'PRZEDMIOT'"), subjects);
}

// An account's description in the chart of accounts keeps a typed text's bound.
TEST_F(TextLengthsTest, AnAccountsDescriptionIsBounded)
{
    const Reply over = Send("<KONTO TYP_AKCJI=\"DODAJ\" KONTO=\"301\" OPIS=\"" + Letters(65536) + "\"/>");
    EXPECT_EQ(over.desc(), Refusal("Opis", 65535)) << over.raw.substr(0, 300);
    EXPECT_EQ(Scalar("SELECT count(*) FROM KONTO WHERE KONTO = '301'"), "0");
    const Reply at = Send("<KONTO TYP_AKCJI=\"DODAJ\" KONTO=\"301\" OPIS=\"" + Repeated("ł", 65535) + "\"/>");
    EXPECT_TRUE(at.ok()) << at.raw.substr(0, 300);
}

} // namespace
} // namespace szk::engine::test
