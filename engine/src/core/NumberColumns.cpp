/*
 * Checks numbers typed into window fields and words the refusals with the field's caption.
 * WholeValue parses the text and looks up in kNumberColumns whether the column refuses negatives;
 * CountValue adds that refusal for every column. Errors leave as EngineError, so a returned value
 * has passed the checks. Columns outside the table are still parsed, with a caption made from
 * their name.
 */
#include "core/NumberColumns.h"

#include "core/EngineCore.h"

#include <cctype>

namespace szk::engine
{
namespace
{
struct NumberColumn
{
    const char* table;
    const char* column;
    const char* caption;
    bool notNegative;
};

// Number columns a window's user types, with the caption of their field
// and whether a value below zero is none (hours, copies). Hours of absence
// are kept as typed text.
constexpr NumberColumn kNumberColumns[] = {
    {"WYDRUK_UST", "ML", "Margines lewy", false},
    {"WYDRUK_UST", "MG", "Margines górny", false},
    {"WYDRUK_UST", "MP", "Margines prawy", false},
    {"WYDRUK_UST", "MD", "Margines dolny", false},
    {"WYDRUK_UST", "PAPID", "Rozmiar papieru", false},
    {"WYDRUK_UST", "PAPX", "Szerokość papieru", false},
    {"WYDRUK_UST", "PAPY", "Wysokość papieru", false},
    {"WYDRUK_UST", "PAPORIENT", "Orientacja papieru", false},
    {"WYDRUK_UST", "PAPPODAJ", "Podajnik papieru", false},
    {"WYDRUK_UST", "FONT", "Czcionka", false},
    {"WYDRUK_UST", "ILOSCKOP", "Liczba kopii", true},
    {"WZORZEC", "ILOSCKOP", "Liczba kopii", true},
    {"PRZEDM_LISTA_POZ", "LICZBA", "Liczba godzin", true},
    {"PRZEDM_LISTA_POZ", "PRZESUNIECIE", "Przesunięcie (mm)", false},
    {"SZK_OCENA_LISTA", "GODZ_OPUSZCZONE", "Liczba godzin opuszczonych", true},
    {"SZK_OCENA_LISTA", "GODZ_OPUSZONE_NIEUSPRAW", "Liczba godzin opuszczonych nieusprawiedliwionych", true},
};

// Names are compared exactly, letter case included. The pointer leads into the constant table and
// stays valid; null means the column is not listed.
const NumberColumn* Find(std::string_view table, std::string_view column)
{
    for (const NumberColumn& c : kNumberColumns)
        if (table == c.table && column == c.column)
            return &c;
    return nullptr;
}
} // namespace

std::string NumberColumnCaption(std::string_view table, std::string_view column)
{
    if (const NumberColumn* c = Find(table, column))
        return c->caption;
    // An unlisted column still needs a readable caption: "DATA_OD" becomes "Data od".
    std::string words;
    for (char ch : column)
    {
        // std::toupper and std::tolower are undefined for negative values, which a plain char may
        // hold for bytes above 127.
        const unsigned char u = static_cast<unsigned char>(ch);
        words += ch == '_'       ? ' '
                 : words.empty() ? static_cast<char>(std::toupper(u))
                                 : static_cast<char>(std::tolower(u));
    }
    return words;
}

// Does not return: both paths throw. With money set, whole is ignored.
void RefuseNumber(const std::string& caption, bool whole, bool money)
{
    if (money)
        throw EngineError("Niepoprawna kwota w polu „" + caption +
                          "”: podaj kwotę z częścią groszową po przecinku lub kropce");
    throw EngineError(
        "Niepoprawna liczba w polu „" + caption + "”: " +
        (whole ? "podaj liczbę całkowitą" : "podaj liczbę z częścią ułamkową po przecinku lub kropce"));
}

bool RefusesNegative(std::string_view table, std::string_view column)
{
    const NumberColumn* c = Find(table, column);
    // An unlisted column gives false, so its negative values pass here.
    return c && c->notNegative;
}

void RequireNotNegative(const std::string& caption, double value)
{
    if (value < 0)
        throw EngineError("Wartość w polu „" + caption + "” nie może być ujemna");
}
std::int64_t WholeValue(std::string_view table, std::string_view column, std::string_view text,
                        std::int64_t def)
{
    // Empty or blank text means nothing was typed; def is returned as it is, without the check for
    // negatives.
    if (text.find_first_not_of(' ') == std::string_view::npos)
        return def;
    std::int64_t v = 0;
    // RefuseNumber throws, so v is used below only after a successful parse.
    if (!ParseStrictInteger(text, v))
        RefuseNumber(NumberColumnCaption(table, column), true, false);
    // "-1" is accepted for ML of WYDRUK_UST, a margin, but refused for ILOSCKOP, a number of
    // copies.
    if (v < 0 && RefusesNegative(table, column))
        RequireNotNegative(NumberColumnCaption(table, column), static_cast<double>(v));
    return v;
}

std::int64_t CountValue(std::string_view table, std::string_view column, std::string_view text,
                        std::int64_t def)
{
    const std::int64_t v = WholeValue(table, column, text, def);
    // Covers what WholeValue lets through: negatives in columns that allow them or are not listed,
    // and a negative def. The cast to double may round a large value but keeps its sign, which is
    // what is tested.
    RequireNotNegative(NumberColumnCaption(table, column), static_cast<double>(v));
    return v;
}
} // namespace szk::engine
