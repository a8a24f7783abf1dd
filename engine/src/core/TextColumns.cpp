/*
 * Keeps one table of text columns with their captions and letter limits, and checks texts against
 * it before they are stored. A check finds the column's limit, compares the text with it and, when
 * the text is too long, builds a Polish message naming the caption. TextFitRefusal hands that
 * message back, while the RequireTextFits overloads and RequireSentTextsFit throw it as an
 * EngineError. A column the table doesn't list is still checked, against the typed-text limit. The
 * table is constant, so the functions share no changing state and need no order of calls.
 */
#include "core/TextColumns.h"

#include "core/Charset.h"
#include "core/EngineCore.h"
#include "core/NumberColumns.h"

namespace szk::engine
{
namespace
{
// One row of the table: a column named by its table and its own name, since the same column name
// recurs with other limits. INFO.TEKST has no bound, for example, while TEKST_ID.TEKST takes 250
// letters.
struct TextColumn
{
    const char* table;
    const char* column;
    const char* caption;
    // Counted in letters, not bytes; 0 means no bound, so it can't be used to forbid text.
    std::size_t most;
};

// Columns an index holds (on either back end), the print settings' printer
// kept as short as their title, captions of typed texts, and the documents
// without a bound.
constexpr TextColumn kTextColumns[] = {
    {"OSOBA", "NAZWISKO", "Nazwisko", kMostKeyTextChars},
    {"OSOBA", "IMIE", "Imię", kMostKeyTextChars},
    {"OSOBA", "PESEL", "PESEL", kMostKeyTextChars},
    {"OSOBA", "DOWOD_OSOBISTY", "Dowód osobisty", kMostKeyTextChars},
    {"OSOBA", "A_MIEJSCOWOSC", "Miejscowość", kMostKeyTextChars},
    {"DANE_FIRMA", "NIP", "NIP", kMostKeyTextChars},
    {"PARAMETR", "GRUPA", "Grupa", kMostKeyTextChars},
    {"PARAMETR", "NAZWA", "Nazwa", kMostKeyTextChars},
    {"OPCJA", "ZAKRES", "Zakres", kMostKeyTextChars},
    {"OPCJA", "NAZWA", "Nazwa opcji", kMostKeyTextChars},
    {"OPCJA_DOMYSLNA", "ZAKRES", "Zakres", kMostKeyTextChars},
    {"OPCJA_DOMYSLNA", "NAZWA", "Nazwa opcji", kMostKeyTextChars},
    {"ODMIANA", "MIANOWNIK", "Mianownik", kMostKeyTextChars},
    {"OPERATOR", "USER_NAME", "Nazwa użytkownika", kMostKeyTextChars},
    {"KONTO_ELEARNING", "KONTO", "Konto", kMostKeyTextChars},
    {"KATEGORIA", "PRZESTRZEN", "Przestrzeń", kMostKeyTextChars},
    {"HISTORIA", "TABELA", "Tabela", kMostKeyTextChars},
    {"HISTORIA", "DATA_WPISU", "Data wpisu", kMostKeyTextChars},
    {"TEKST_ID", "TEKST", "Tekst", kMostKeyTextChars},
    {"RACHUNEK", "RACHUNEK", "Numer rachunku", kMostKeyTextChars},
    {"STAN", "RACHUNEK", "Numer rachunku", kMostKeyTextChars},
    {"STAN", "KONTO", "Konto", kMostKeyTextChars},
    {"STAN", "UWAGA", "Uwagi", kMostKeyTextChars},
    {"KONTO", "KONTO", "Numer konta", kMostKeyTextChars},
    {"OPERACJA", "DOKUMENT", "Dokument", kMostKeyTextChars},
    {"OPERACJA", "TYP", "Typ operacji", kMostKeyTextChars},
    {"OPERACJA", "DATA", "Data operacji", kMostKeyTextChars},
    {"TERMINARZ", "TERMIN", "Termin płatności", kMostKeyTextChars},
    {"SZK_LICZNIK", "NAZWA", "Nazwa licznika", kMostKeyTextChars},
    {"WZORZEC", "NAZWA", "Rodzaj wzorca", kMostKeyTextChars},
    {"WYDRUK_UST", "WYDRUK", "Tytuł wydruku", kMostKeyTextChars},
    {"WYDRUK_UST", "DRUKARKA", "Drukarka", kMostKeyTextChars},
    // A path: the index holds it alone.
    {"LOG_ZAPIS", "PLIK", "Plik", 800},
    {"INFO", "DATA_OD", "Data od", kMostKeyTextChars},
    {"KONTAKT", "DATA", "Data kontaktu", kMostKeyTextChars},
    {"ZAPIS", "DATA", "Data kontaktu", kMostKeyTextChars},
    {"ODCHODZACY", "MODTIME", "Czas zmiany", kMostKeyTextChars},
    {"SMS_WYSLANY", "DATA", "Data wysłania", kMostKeyTextChars},
    {"HARMONOGRAM", "CZAS_WYKONANIA", "Czas wykonania", kMostKeyTextChars},
    {"SZK_KLIENT_KTG", "DATA_OD", "Data od", kMostKeyTextChars},
    {"SZK_UMOWA_POLE", "NAZWA", "Nazwa pola", kMostKeyTextChars},
    {"SZK_UMOWA_WZORZEC", "NAZWA", "Nazwa wzorca", kMostKeyTextChars},
    {"SZK_UMOWA_WZORZEC", "WERSJA", "Wersja wzorca", kMostKeyTextChars},
    {"SZK_WZORZEC_DOMYSLNY", "NAZWA", "Rodzaj wzorca", kMostKeyTextChars},
    {"WWW_ZMIANA_STATUSU", "TABELA", "Tabela", kMostKeyTextChars},
    {"WWW_ZMIANA_STATUSU", "DATA_WPISU", "Data wpisu", kMostKeyTextChars},
    {"SESJA", "NUMER_MAC", "Adres MAC", kMostKeyTextChars},
    {"SESJA", "NUMER_IP_WEWN", "Adres IP", kMostKeyTextChars},
    {"SESJA", "KOMP_NAZWA", "Nazwa komputera", kMostKeyTextChars},
    {"INFO", "TYTUL", "Tytuł", kMostTypedTextChars},
    {"KLIENT", "OPIS", "Uwagi", kMostTypedTextChars},
    {"KATEGORIA", "PELNA_NAZWA", "Pełna nazwa", kMostTypedTextChars},
    {"SZK_SZABLON_KS_POZ", "TRESC", "Treść", kMostTypedTextChars},
    {"SZK_SZABLON_KS_POZ", "WSP", "Współczynnik", kMostTypedTextChars},
    {"SZK_OCENA", "OCENA_OPIS", "Opis oceny", kMostTypedTextChars},
    {"SZK_WWW_ZAPIS_IMPORT", "IMIE", "Imię", kMostTypedTextChars},
    {"OPERACJA", "INFO1", "Numer dokumentu", kMostTypedTextChars},
    {"SZK_WWW_ZAPIS_IMPORT", "E_MAIL", "E-mail", kMostTypedTextChars},
    {"SZK_WWW_ZAPIS_IMPORT", "TELEFON1", "Telefon", kMostTypedTextChars},
    {"SZK_WWW_ZAPIS_IMPORT", "TELEFON2", "Telefon 2", kMostTypedTextChars},
    {"TERYT_SIMC", "NAZWA", "Nazwa miejscowości", kMostTypedTextChars},
    {"TERYT_TERC", "NAZWA", "Nazwa jednostki", kMostTypedTextChars},
    {"TERYT_TERC", "NAZDOD", "Określenie jednostki", kMostTypedTextChars},
    {"TERYT_ULIC", "CECHA", "Cecha ulicy", kMostTypedTextChars},
    {"TERYT_ULIC", "NAZWA_1", "Nazwa ulicy", kMostTypedTextChars},
    {"TERYT_ULIC", "NAZWA_2", "Część nazwy ulicy", kMostTypedTextChars},
    {"TERYT_WMRODZ", "NAZWA_RM", "Nazwa rodzaju miejscowości", kMostTypedTextChars},
    {"WZORZEC", "TEKST", "Tekst wzorca", 0},
    {"WZORZEC", "POLA", "Pola wzorca", 0},
    {"WZORZEC", "WARUNEK", "Warunek wzorca", 0},
    {"SZK_UMOWA_WZORZEC", "TEKST", "Tekst wzorca", 0},
    {"SZK_UMOWA_WZORZEC", "POLA", "Pola wzorca", 0},
    {"SZK_UMOWA", "WZORZEC", "Wzorzec umowy", 0},
    {"SZK_TEKST", "TEKST", "Tekst", 0},
    {"SZK_TEKST", "TEKST_HTML", "Tekst", 0},
    {"INFO", "TEKST", "Tekst", 0},
    {"INFO", "TEKST_HTML", "Tekst", 0},
    {"HISTORIA", "TEKST", "Tekst", 0},
    {"SZK_ARKUSZ_OCEN", "TEKST", "Tekst", 0},
    {"KLIENT_ZDJECIE", "ZDJECIE", "Zdjęcie", 0},
    {"OPCJA", "WARTOSC", "Wartość opcji", 0},
    {"OPCJA_DOMYSLNA", "WARTOSC", "Wartość opcji", 0},
    {"PARAMETR", "WARTOSC_TEKST", "Wartość", 0},
    {"PARAM_LISTA_POZ", "PAR_WARTOSC_TEKST", "Wartość", 0},
    {"SZK_KL_LISTA_OSOBA", "WARTOSC", "Wartość", 0},
    {"HARMONOGRAM", "MAIL_TRESC", "Treść", 0},
};

// Compares both names exactly, case included, and the first matching row wins, so a second row for
// the same pair would have no effect. The pointer leads into the constant table and stays valid
// for the whole run; null means the pair isn't listed.
const TextColumn* Find(std::string_view table, std::string_view column)
{
    for (const TextColumn& c : kTextColumns)
        if (table == c.table && column == c.column)
            return &c;
    return nullptr;
}
} // namespace

// An unlisted column gets the typed-text limit, so a new column that an index holds needs its own
// row to be kept shorter. Thus OSOBA.IMIE gives 250, LOG_ZAPIS.PLIK 800, WZORZEC.TEKST 0 and a
// pair not in the table 65535.
std::size_t MostTextChars(std::string_view table, std::string_view column)
{
    const TextColumn* c = Find(table, column);
    return c ? c->most : kMostTypedTextChars;
}

// A pair missing here is passed on to the number columns' captions, so a refusal for an unlisted
// column takes its caption from there.
std::string TextColumnCaption(std::string_view table, std::string_view column)
{
    if (const TextColumn* c = Find(table, column))
        return c->caption;
    return NumberColumnCaption(table, column);
}

namespace
{
// The tests run from cheapest to dearest, and the letters are counted only when the byte size
// exceeds the limit. With a limit of 250, 200 letters "ą" take 400 bytes, fail the byte test and
// pass on the count of 200. The zero test must stay, or a document without a bound would be
// refused as soon as it held one letter.
bool Fits(std::string_view text, std::size_t most)
{
    // A letter takes a byte at least: a text no longer in bytes fits.
    return most == 0 || text.size() <= most || Utf8Chars(text) <= most;
}

// Only words the message; the callers have already found the text too long. A limit of 0 never
// gets here, because Fits accepts every text for it.
std::string Refusal(const std::string& caption, std::size_t most)
{
    return "Pole „" + caption + "” może mieć najwyżej " + std::to_string(most) + " znaków";
}
} // namespace

// The caption is looked up only for a text that doesn't fit, so the usual case costs one search of
// the table.
std::string TextFitRefusal(std::string_view table, std::string_view column, std::string_view text)
{
    const std::size_t most = MostTextChars(table, column);
    return Fits(text, most) ? std::string() : Refusal(TextColumnCaption(table, column), most);
}

// For a caller with its own caption and limit; the table isn't consulted. A limit of 0 lets any
// text through here too.
void RequireTextFits(const std::string& caption, std::string_view text, std::size_t most)
{
    if (!Fits(text, most))
        throw EngineError(Refusal(caption, most));
}

// Throws the very message TextFitRefusal returns, so a caller that reports and one that throws
// word the refusal alike.
void RequireTextFits(std::string_view table, std::string_view column, std::string_view text)
{
    if (std::string refusal = TextFitRefusal(table, column, text); !refusal.empty())
        throw EngineError(refusal);
}

// The names serve both as request attributes and as columns of the table. A column the request
// doesn't send is skipped, so a partial update passes, and the first text that is too long ends
// the check, in the order the caller lists the columns.
void RequireSentTextsFit(std::string_view table, const Request& req,
                         std::initializer_list<const char*> columns)
{
    for (const char* column : columns)
        if (req.has(column))
            RequireTextFits(table, column, req.attr(column));
}
} // namespace szk::engine
