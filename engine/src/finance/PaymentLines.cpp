/*
 * Turns one line of a payment file into day and amount pairs, or into a message saying why the
 * line is malformed. ParsePaymentLine cuts the line with Split, checks the number of fields
 * against the layout, and hands each day and amount to Payment, which appends to the result once
 * both are sound. A line is taken whole or not at all, and no state is kept between calls.
 */
#include "finance/PaymentLines.h"

#include "core/HandlerSupport.h"

namespace szk::engine
{
namespace
{
namespace SZK_LOCAL
{
std::string Trim(std::string_view text)
{
    const auto b = text.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos)
        return {};
    const auto e = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(b, e - b + 1));
}

// Fields at the separator; quotes only for the ";" layouts.
bool Split(std::string_view line, char separator, bool quotes, std::vector<std::string>& fields)
{
    // One empty field stands ready from the start, so fields.back() is valid throughout and an
    // empty line yields a single empty field.
    fields.assign(1, {});
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i)
    {
        const char c = line[i];
        if (quoted)
        {
            // Inside quotes the separator is plain text and a doubled quote yields one: "a""b;c"
            // is the single field a"b;c.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += line[++i];
            else if (c == '"')
                quoted = false;
            else
                fields.back() += c;
        }
        else if (quotes && c == '"' && Trim(fields.back()).empty())
        {
            // Blanks before the opening quote are dropped. A quote that follows other text does
            // not get here and stays an ordinary character.
            fields.back().clear();
            quoted = true;
        }
        else if (c == separator)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    for (std::string& f : fields)
        f = Trim(f);
    // This runs before the fields are counted: X;2024-01-05;10;; has three fields, not five.
    while (fields.size() > 1 && fields.back().empty())
        fields.pop_back();
    return !quoted;
}

bool Day(const std::string& text, std::string& day)
{
    std::string dashed = text;
    for (char& c : dashed)
        if (c == '.' || c == '/')
            c = '-';
    const std::optional<std::string> iso = ImportedDayToIso(dashed);
    if (!iso)
        return false;
    day = *iso;
    return true;
}

// Day and amount at the fields' places; the error names what is wrong.
std::string Payment(const std::string& dayText, const std::string& amountText, PaymentLine& out)
{
    LinePayment p;
    if (!Day(dayText, p.day))
        return "niepoprawna data \"" + dayText + "\" (oczekiwano " + std::string(kDayForms) + ")";
    const std::optional<Grosze> amount = ParseMoney(amountText);
    if (!amount)
        return "niepoprawna kwota \"" + amountText + "\"";
    if (*amount <= 0)
        return "kwota musi być większa od zera";
    p.amount = *amount;
    out.payments.push_back(p);
    return {};
}
} // namespace SZK_LOCAL
} // namespace

PaymentLine ParsePaymentLine(int format, std::string_view line)
{
    PaymentLine out;
    std::vector<std::string> f;
    if (format < 0 || format >= kPaymentLineFormats)
    {
        out.error = "nieznany format linii";
        return out;
    }
    if (!SZK_LOCAL::Split(line, format == 0 ? '#' : ';', format != 0, f))
    {
        out.error = "niezamknięty cudzysłów";
        return out;
    }
    switch (format)
    {
    case 0:
        if (f.size() != 3)
            out.error = "oczekiwano pól Opis#Kwota#Data";
        else if ((out.error = SZK_LOCAL::Payment(f[2], f[1], out)).empty())
            out.description = f[0];
        break;
    case 1:
        if (f.size() != 4)
            out.error = "oczekiwano pól PESEL;Opis;Data;Kwota";
        else if ((out.error = SZK_LOCAL::Payment(f[2], f[3], out)).empty())
            out.description = f[1];
        break;
    default:
    {
        const std::size_t lead = format == 2 ? 1 : 2;
        // Layout 3 with six fields leaves four after the names, so two payments; with five, one
        // day or amount lacks its pair and the line is refused.
        if (f.size() < lead + 2 || (f.size() - lead) % 2 != 0)
        {
            out.error = format == 2 ? "oczekiwano pól PESEL;Data;Kwota[;Data;Kwota...]"
                                    : "oczekiwano pól IMIE;NAZWISKO;Data;Kwota[;Data;Kwota...]";
            break;
        }
        for (std::size_t i = lead; i < f.size() && out.error.empty(); i += 2)
            out.error = SZK_LOCAL::Payment(f[i], f[i + 1], out);
        break;
    }
    }
    // An error in a later pair also discards the sound pairs before it.
    if (!out.error.empty())
        out.payments.clear();
    return out;
}
} // namespace szk::engine
