/*
 * Turns the condition rows of a report request into an SQL condition in two passes.
 * ConditionRowsOf reads the request's elements into rows, and ConditionGrammarText writes those
 * rows as one text of bare field names and literals. ConditionSql hands that text to
 * ParseCondition with a column set that maps each bare name to its SQL expression. The field table
 * passed in must be the same for both passes, because it supplies the names, the kinds and the
 * expressions. Input that does not fit ends in an EngineError, so no row is dropped for a bad
 * value.
 */
#include "reports/ReportConditions.h"

#include "core/HandlerSupport.h"
#include "core/PolishCollation.h"

#include <algorithm>

namespace szk::engine
{

namespace
{

constexpr auto kText = ConditionKind::Text;
constexpr auto kDay = ConditionKind::Day;
constexpr auto kDayTime = ConditionKind::DayTime;

// The first history entry of the client: when its data were entered.
#define SZK_ENTERED                                                                                          \
    "(SELECT MIN(h.DATA_WPISU) FROM HISTORIA h WHERE h.TABELA = 'KLIENT' AND h.ID_ELEMENT = k.ID_KLIENT)"

// A field naming an entry of a dictionary: compared by the entry's text, as
// the forms show it.
#define SZK_CAPTION(x) "coalesce((SELECT p.WARTOSC_TEKST FROM PARAMETR p WHERE p.ID_PARAMETR = " x "), '')"

// The first column is the key a row must match exactly, and the last goes into the statement as
// SQL, so the query around it must use the aliases k, o, d and g. Names must stay distinct once
// their prefix is cut, since the column set is keyed by the short form. Numeric columns declared
// as text are cast so that they compare as text. ROK_NAUKI halves semesters rounding up: semesters
// 3 and 4 both give year 2.
const ConditionField kPupilFields[] = {
    {"DATA1", "Data przyjęcia", kDay, "k.DATA1"},
    {"DATA2", "Data zm.statusu", kDay, "k.DATA2"},
    {"INDEKS3", "Numer ks.uczniów", kText, "k.INDEKS3"},
    {"INDEKS1", "Nr albumu", kText, "k.INDEKS1"},
    {"STAT_OPIS", "Opis statusu", kText, "k.OPIS"},
    {"INDEKS2", "Nr legitymacji", kText, "k.INDEKS2"},
    {"s.DATA_WPISU", "Data wpisu danych", kDayTime, SZK_ENTERED},
    {"NAZWISKO", "Nazwisko", kText, "o.NAZWISKO"},
    {"DATA_URODZENIA", "Data urodzenia", kDay, "o.DATA_URODZENIA"},
    {"MIEJSCE_URODZENIA", "Miejsce urodzenia", kText, "o.MIEJSCE_URODZENIA"},
    {"WOJ_URODZENIA", "Województwo urodzenia", kText, SZK_CAPTION("o.WOJ_URODZENIA")},
    {"DOWOD_OSOBISTY", "Dowód osobisty", kText, "o.DOWOD_OSOBISTY"},
    {"INNY_DOKUMENT_TYP", "Inny dok.typ", kText, SZK_CAPTION("o.INNY_DOKUMENT_TYP")},
    {"STAN_CYWILNY", "Stan cywilny", kText, SZK_CAPTION("o.STAN_CYWILNY")},
    {"PLEC", "Płeć", kText, SZK_CAPTION("o.PLEC")},
    {"PESEL", "Pesel", kText, "o.PESEL"},
    {"OBYWATELSTWO", "Obywatelstwo", kText, SZK_CAPTION("o.OBYWATELSTWO")},
    {"TELEFON1", "Telefon1", kText, "o.TELEFON"},
    {"TELEFON2", "Telefon2", kText, "o.TEL_KOM"},
    {"TELEFON3", "Telefon3", kText, "o.TELEFON3"},
    {"A_KOD", "Kod pocztowy", kText, "o.A_KOD"},
    {"A_MIEJSCOWOSC", "Miejscowość", kText, "o.A_MIEJSCOWOSC"},
    {"A_ULICA", "Ulica", kText, "o.A_ULICA"},
    {"A_INNE", "Adres_inne", kText, "o.A_INNE"},
    {"A_WOJEWODZTWO", "Województwo", kText, SZK_CAPTION("o.A_WOJEWODZTWO")},
    {"AK_KOD", "AK Kod", kText, "o.AK_KOD"},
    {"AK_MIEJSCOWOSC", "AK Miejscowość", kText, "o.AK_MIEJSCOWOSC"},
    {"AK_ULICA", "AK Ulica", kText, "o.AK_ULICA"},
    {"AK_INNE", "AK Inne", kText, "o.AK_INNE"},
    {"AK_WOJEWODZTWO", "AK Województwo", kText, SZK_CAPTION("o.AK_WOJEWODZTWO")},
    {"E_MAIL", "E-mail", kText, "o.EMAIL"},
    {"WYS_MAIL", "Wysyłać maile", kText, "o.WYS_MAIL"},
    {"WYS_SMS", "Wysyłać sms-y", kText, "o.WYS_SMS"},
    {"WYS_TELEFON", "Zgoda na kontakt tel.", kText, "o.WYS_TELEFON"},
    {"DATA_ZLOZENIA_DOK", "Data złożenia dok.", kDay, "d.DATA_ZLOZENIA_DOK"},
    {"DATA_ODEBRANIA_DOK", "Data odebrania dok.", kDay, "d.DATA_ODEBRANIA_DOK"},
    {"POWTARZA_ROK", "Czy powtarza rok", kText, "CAST(d.POWTARZA_ROK AS TEXT)"},
    {"PLAN_TERMIN_ZAK", "Plan.term zak.nauki", kDay, "d.PLAN_TERMIN_ZAK"},
    {"ZAMIESZKANIE", "Zamieszkanie", kText, SZK_CAPTION("d.ZAMIESZKANIE")},
    {"SW_STOSUNEK", "Stosunek do służby woj.", kText, SZK_CAPTION("d.SW_STOSUNEK")},
    {"SW_PRZEN_DO_REZERWY", "Data przen.do rezerwy", kDay, "d.SW_PRZEN_DO_REZERWY"},
    {"SW_ODROCZENIE_DO", "SW-Odroczenie do", kDay, "d.SW_ODROCZENIE_DO"},
    {"SW_WKU", "WKU", kText, "d.SW_WKU"},
    {"PRZEDLUZENIE_SESJI", "Czy przedł.sesji", kText, "CAST(d.PRZEDLUZENIE_SESJI AS TEXT)"},
    {"DATA_PRZEDL_SESJI", "Data przedł.sesji", kDay, "d.DATA_PRZEDL_SESJI"},
    {"DATA_PRZEDL_SESJI_DO", "Termin przedł.sesji", kDay, "d.DATA_PRZEDL_SESJI_DO"},
    {"SZKOLA_NIZEJ_DATA", "Szk.n.sz.-data uk.", kDay, "d.SZKOLA_NIZEJ_DATA"},
    {"MA_ZAL_PROGRAMOWE", "Czy ma zal.programowe", kText, "CAST(d.MA_ZAL_PROGRAMOWE AS TEXT)"},
    {"ZWOLNIONY_PODST_PRZEDS", "Czy zwolniony z podst.przeds.", kText,
     "CAST(d.ZWOLNIONY_PODST_PRZEDS AS TEXT)"},
    {"ZASW_LEKARZ", "Czy dostarczył zasw.od lekarza", kText, "CAST(d.ZASW_LEKARZ AS TEXT)"},
    {"DATA_ROZPOCZECIA_PRAKTYK", "Data rozpoczęcia praktyk", kDay, "d.DATA_ROZPOCZECIA_PRAKTYK"},
    {"DATA_WNIOSEK_NFZ", "Wniosek zgłoszenia do ubezpieczenia NFZ", kDay, "d.DATA_WNIOSEK_NFZ"},
    {"GRUPA_NAZWA", "Nazwa grupy", kText, "g.NAZWA"},
    {"JEDNOSTKA_NAUKI", "Jednostka nauki", kText, "g.JEDNOSTKA_NAUKI"},
    {"DLUGOSC_NAUKI", "Długość nauki", kText, "CAST(g.DLUGOSC_NAUKI AS TEXT)"},
    {"ROK_SEMESTR", "Rok/semestr nauki", kText, "CAST(g.ROK_SEMESTR AS TEXT)"},
    {"ROK_NAUKI", "Rok nauki", kText,
     "CAST(CASE WHEN g.JEDNOSTKA_NAUKI LIKE 'sem%' THEN (g.ROK_SEMESTR + 1) / 2 ELSE g.ROK_SEMESTR END AS "
     "TEXT)"},
    {"KSIEGA_UCZNIOW", "Symbol księgi uczniów", kText, "g.PARTXT1"},
};

#undef SZK_ENTERED
#undef SZK_CAPTION

// The field's name in the grammar: its name without a table prefix.
std::string GrammarName(std::string_view name)
{
    // Cuts after the last dot: "s.DATA_WPISU" becomes "DATA_WPISU", and a name without a dot stays
    // whole.
    const std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(dot + 1));
}

// Makes a literal for the condition text. An apostrophe in the value is doubled so that it does
// not end the literal early: O'Neil becomes 'O''Neil'.
std::string Quoted(std::string_view value)
{
    std::string out = "'";
    for (char c : value)
    {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

enum class Op
{
    Eq,
    Gt,
    Lt,
    Ge,
    Le,
    Ne,
    Like,
    NotLike,
};

// The match is exact, so an empty word or one with extra spaces is refused like an unknown one.
Op OperatorOf(std::string_view word)
{
    static const std::pair<std::string_view, Op> kWords[] = {
        {"=", Op::Eq},  {">", Op::Gt},  {"<", Op::Lt},          {">=", Op::Ge},
        {"<=", Op::Le}, {"<>", Op::Ne}, {"zgodne z", Op::Like}, {"niezgodne z", Op::NotLike},
    };
    for (const auto& [w, op] : kWords)
    {
        if (w == word)
            return op;
    }
    throw EngineError("Nieznany operator warunku: " + std::string(word));
}

const char* SqlWord(Op op)
{
    switch (op)
    {
    case Op::Eq:
        return "=";
    case Op::Gt:
        return ">";
    case Op::Lt:
        return "<";
    case Op::Ge:
        return ">=";
    case Op::Le:
        return "<=";
    case Op::Ne:
        return "<>";
    case Op::Like:
        return "LIKE";
    case Op::NotLike:
        return "NOT LIKE";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "=";
}

std::string TextComparison(const std::string& f, Op op, std::string value)
{
    // The caller passes the field already wrapped in UPPER, so the value must be raised too or
    // lower-case input would not match.
    value = PolishUpper(value);
    const bool like = op == Op::Like || op == Op::NotLike;
    // The star is a wildcard only for the two pattern operators: "kow*" becomes 'KOW%' there,
    // while under "=" it stays an ordinary character.
    if (like)
        std::replace(value.begin(), value.end(), '*', '%');
    // A column never filled in may hold NULL, which = '' does not match, so both forms of blank
    // are tested.
    if (value.empty() && op == Op::Eq)
        return "(" + f + " = '' OR " + f + " IS NULL)";
    if (like && value == "%")
        return op == Op::Like ? "(" + f + " = '' OR " + f + " IS NULL)" : "(" + f + " <> '')";
    return "(" + f + " " + SqlWord(op) + " " + Quoted(value) + ")";
}

// A date compared as a day; a date of the form with a time as the whole
// day. An empty date stands for a date not given.
std::string DayComparison(const std::string& f, Op op, const std::string& value, bool withTime,
                          const char* label)
{
    // Patterns have no meaning for a date, so the two pattern words fall back to equal and not
    // equal. The switches below therefore meet six operators at most.
    if (op == Op::Like)
        op = Op::Eq;
    else if (op == Op::NotLike)
        op = Op::Ne;
    if (value.empty())
    {
        switch (op)
        {
        case Op::Eq:
            return "(" + f + " = '' OR " + f + " IS NULL)";
        // A missing date counts as the lowest value: nothing lies before it, and every row, even
        // one holding NULL, lies at or after it.
        case Op::Lt:
            return "(1 = 0)";
        case Op::Ge:
            return "(1 = 1)";
        default:
            return "(" + f + " <> '')";
        }
    }
    // The length test comes first, so a short day such as "1-9-2023" or a day followed by a time
    // is refused before conversion.
    const std::optional<std::string> day = value.size() == 10 ? DayToIso(value) : std::nullopt;
    if (!day)
        throw EngineError("Niepełna lub niepoprawna data w warunku \"" + std::string(label) + "\"");
    // The two bounds differ only for fields with a time: 2024-03-05 gives 00:00:00 and 23:59:59 of
    // that day. Without a time both are the plain day. ISO texts sort in date order, which the
    // comparisons below rely on.
    const std::string start = Quoted(withTime ? *day + " 00:00:00" : *day);
    const std::string end = Quoted(withTime ? *day + " 23:59:59" : *day);
    switch (op)
    {
    case Op::Eq:
        return withTime ? "(" + f + " >= " + start + " AND " + f + " <= " + end + ")"
                        : "(" + f + " = " + start + ")";
    case Op::Ne:
        return withTime ? "(" + f + " < " + start + " OR " + f + " > " + end + ")"
                        : "(" + f + " <> " + start + ")";
    // Later than a day means after its last second, so this compares with the end, while "<" below
    // compares with the start.
    case Op::Gt:
        return "(" + f + " > " + end + ")";
    case Op::Lt:
        // An empty text sorts before every date and would pass as earlier, so blanks are excluded
        // here and in the last case.
        return "(" + f + " <> '' AND " + f + " < " + start + ")";
    case Op::Ge:
        return "(" + f + " >= " + start + ")";
    // Only "<=" is left at this point.
    default:
        return "(" + f + " <> '' AND " + f + " <= " + end + ")";
    }
}

// A whole number of at most nine digits; an empty value stands for 0.
std::string NumberComparison(const std::string& f, Op op, const std::string& value, const char* label)
{
    if (op == Op::Like || op == Op::NotLike)
        throw EngineError("Pole \"" + std::string(label) + "\" porównuje się tylko jako liczbę");
    const std::string number = value.empty() ? "0" : value;
    // Digits alone are accepted, so a sign, a space or a decimal point is refused. This is what
    // allows the number to be written below without quotes, and nine digits also fit a 32-bit
    // integer.
    if (number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos)
        throw EngineError("Niepoprawna liczba w warunku \"" + std::string(label) + "\"");
    return "(" + f + " " + SqlWord(op) + " " + number + ")";
}

} // namespace

std::span<const ConditionField> PupilConditionFields()
{
    // The span views a static array, so it stays valid as long as the program runs.
    return kPupilFields;
}

std::vector<ConditionRow> ConditionRowsOf(const Request& list, std::size_t most)
{
    std::vector<ConditionRow> rows;
    // A request without the list means no conditions and is not an error.
    if (!list.valid())
        return rows;
    for (const Request& row : list.children())
    {
        if (row.name() != "WIERSZ")
            throw EngineError("Nieznany element warunków: " + std::string(row.name()));
        // Tested before adding, so with a limit of 5 the sixth row throws. Rows with an empty
        // field count towards the limit.
        if (rows.size() == most)
            throw EngineError("Zbyt wiele wierszy warunków (najwyżej " + std::to_string(most) + ")");
        // A row giving just a field and a value tests equality and joins with "and".
        rows.push_back(
            {row.attr("POLE"), row.attr("OPERATOR", "="), row.attr("WARTOSC"), row.attr("LACZNIK", "i")});
    }
    return rows;
}

std::string ConditionGrammarText(std::span<const ConditionRow> rows, std::span<const ConditionField> fields)
{
    std::string out;
    for (const ConditionRow& row : rows)
    {
        // A blank row is skipped before its operator and joining word are looked at, so neither
        // can cause an error.
        if (row.field.empty())
            continue;
        // Compared with the full name including its prefix: the client must send "s.DATA_WPISU",
        // not "DATA_WPISU".
        const auto field = std::find_if(fields.begin(), fields.end(),
                                        [&](const ConditionField& f) { return row.field == f.name; });
        if (field == fields.end())
            throw EngineError("Nieznane pole warunku: " + row.field);
        const Op op = OperatorOf(row.op);
        const std::string name = GrammarName(field->name);
        // Each comparison comes back in its own brackets, so an OR inside it cannot mix with the
        // joining words. NAZWISKO "zgodne z" "kow*" followed by DATA1 ">=" "01-09-2023" gives
        // (UPPER(NAZWISKO) LIKE 'KOW%') AND (DATA1 >= '2023-09-01').
        const std::string comparison =
            field->kind == ConditionKind::Text ? TextComparison("UPPER(" + name + ")", op, row.value)
            : field->kind == ConditionKind::Number
                ? NumberComparison(name, op, row.value, field->label)
                : DayComparison(name, op, row.value, field->kind == ConditionKind::DayTime, field->label);
        // The joining word is read only when a comparison already stands before it, so the first
        // row that names a field has its word ignored even if blank rows precede it. Rows are
        // joined flat, which leaves the precedence of AND and OR to ParseCondition.
        if (!out.empty())
        {
            if (row.joiner == "i")
                out += " AND ";
            else if (row.joiner == "lub")
                out += " OR ";
            else
                throw EngineError("Nieznane słowo łączące warunki: " + row.joiner);
        }
        out += comparison;
    }
    return out;
}

std::string IsoDaySql(const std::string& e)
{
    // A dash in third place marks a day-first text: '05-03-2024' is reassembled as '2024-03-05'.
    // Otherwise the first ten characters are kept, which drops a time. An empty text stays empty,
    // as the blank tests of DayComparison need. The expression is repeated five times in the
    // result, so a costly one is best avoided here.
    return "(CASE WHEN substr(" + e + ", 3, 1) = '-' THEN substr(" + e + ", 7, 4) || '-' || substr(" + e +
           ", 4, 2) || '-' || substr(" + e + ", 1, 2) ELSE substr(" + e + ", 1, 10) END)";
}

SqlFragment ConditionSql(std::span<const ConditionRow> rows, std::span<const ConditionField> fields)
{
    const std::string text = ConditionGrammarText(rows, fields);
    // Without this return an empty text would go to the parser; the caller gets an empty fragment
    // instead.
    if (text.empty())
        return {};
    ColumnSet columns;
    // Every field is registered, used or not, under the same short name ConditionGrammarText
    // wrote.
    for (const ConditionField& f : fields)
    {
        // Texts compare by the upper case of the collation PL on both back
        // ends; days stored as typed ("dd-mm-yyyy" or "yyyy-mm-dd") as ISO days.
        const std::string e = f.sql;
        // Numbers and day-times go in unchanged, so a day-time column must already hold text that
        // sorts like "yyyy-mm-dd hh:mm:ss".
        const std::string sql = f.kind == ConditionKind::Text  ? "(" + e + " COLLATE PL)"
                                : f.kind == ConditionKind::Day ? IsoDaySql(e)
                                                               : e;
        columns.add(GrammarName(f.name), sql, f.kind == ConditionKind::Text);
    }
    return ParseCondition(text, columns);
}

} // namespace szk::engine
