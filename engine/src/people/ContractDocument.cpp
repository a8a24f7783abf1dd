/*
 * Builds the printed page of a contract from particulars the caller has already read and
 * formatted. ContractHtml takes one of two paths: a template text with content is filled from a
 * record of named values, otherwise a heading and a two-column table are laid out here. The table
 * path appends to a single string, so the order of the calls is the order of the rows.
 */
#include "people/ContractDocument.h"
#include "core/HandlerSupport.h"

#include "templates/TemplateFill.h"

namespace szk::engine
{

namespace
{
namespace SZK_LOCAL
{
void Row(std::string& out, std::string_view caption, std::string_view value)
{
    out += "<tr><td>";
    out += HtmlEscape(caption);
    out += "</td><td><b>";
    out += HtmlEscape(value);
    out += "</b></td></tr>\r\n";
}

void PartyRows(std::string& out, std::string_view caption, const std::string& name,
               const std::string& address)
{
    // A party with neither name nor address gives no row; one with only an address still gets its
    // caption row, with an empty value.
    if (name.empty() && address.empty())
        return;
    Row(out, caption, name);
    if (!address.empty())
        Row(out, "Adres", address);
}
} // namespace SZK_LOCAL
} // namespace

std::string ContractHtml(Context& ctx, const std::string& templateText, const ContractParticulars& p)
{
    // A text of only spaces, tabs and line breaks counts as no template.
    if (templateText.find_first_not_of(" \t\r\n") != std::string::npos)
    {
        tpl::Record data;
        data.set("TYTUL", p.title);
        data.set("STRONA1_NAZWA", p.firstName);
        data.set("STRONA1_ADRES", p.firstAddress);
        data.set("STRONA2_NAZWA", p.secondName);
        data.set("STRONA2_ADRES", p.secondAddress);
        data.set("DATA_ZAWARCIA", p.concluded);
        data.set("ZAWARTA_W", p.place);
        data.set("DATA_OD", p.from);
        data.set("DATA_DO", p.to);
        data.set("OPIS", p.description);
        for (const ContractField& f : p.fields)
            data.set(f.name, f.value);
        tpl::FillOptions options;
        options.dayFirst = OperatorWritesDayFirst(ctx);
        // The document is headed by its own text, as below by its title.
        return HtmlPage(p.title, tpl::Fill(templateText, data, tpl::Output::Html, options), false);
    }
    std::string body = "<h2 align=\"center\">" + HtmlEscape(p.title) + "</h2>\r\n";
    body += "<table cellspacing=\"0\" cellpadding=\"3\">\r\n";
    SZK_LOCAL::PartyRows(body, "Pierwsza strona", p.firstName, p.firstAddress);
    // The second party is left out only when both name and address repeat the first's; a namesake
    // at another address is still printed.
    if (p.secondName != p.firstName || p.secondAddress != p.firstAddress)
        SZK_LOCAL::PartyRows(body, "Druga strona", p.secondName, p.secondAddress);
    SZK_LOCAL::Row(body, "Data zawarcia", p.concluded);
    if (!p.place.empty())
        SZK_LOCAL::Row(body, "Zawarta w", p.place);
    // With from "A" and to "B" the value is "od A do B"; with only to it is "do B", without a
    // leading space.
    if (!p.from.empty() || !p.to.empty())
        SZK_LOCAL::Row(body, "Obowiązuje",
                       (p.from.empty() ? "" : "od " + p.from) + (p.from.empty() || p.to.empty() ? "" : " ") +
                           (p.to.empty() ? "" : "do " + p.to));
    if (!p.description.empty())
        SZK_LOCAL::Row(body, "Opis", p.description);
    // Unlike place and description, a field with an empty value keeps its row.
    for (const ContractField& f : p.fields)
        SZK_LOCAL::Row(body, f.caption.empty() ? f.name : f.caption, f.value);
    body += "</table>\r\n";
    return HtmlPage(p.title, body, false);
}

} // namespace szk::engine
