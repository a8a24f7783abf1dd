/*
 * Turns stored leaver values into the text shown in the list, and a filter into a condition for
 * the engine. FormatLeaverCell picks the conversion by field name and passes other fields through.
 * The two condition builders read the same filter in the same order (days, status, cities), one
 * writing SQL text and the other XML elements, so a change of the filter's meaning has to be made
 * in both.
 */
#include "leavers/LeaverRules.h"

#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/TEngineRecordset.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
struct NoteLabel
{
    const wchar_t* note;
    const wchar_t* label;
};
// Compared with the whole note, letter case included: a note with one more word finds no label and
// is shown as it stands.
constexpr NoteLabel kNotes[] = {
    {L"Zmiana statusu: USUNIĘTY", L"Usunięty ze szkoły"},
    {L"Zmiana statusu: SKREŚLONY", L"Skreślony"},
    {L"Zmiana statusu: WYDALONY", L"Wydalony ze szkoły"},
    {L"Zmiana statusu: ZREZYGNOWAŁ", L"Zrezygnował"},
    {L"Zmiana statusu: ABSOLWENT", L"Absolwent"},
    {L"Zmiana statusu: ZAKOŃCZYŁ_NAUKĘ", L"Zakończył naukę"},
};
// Wide, as the field names are: compared without a conversion per cell.
constexpr const wchar_t* kFlags[] = {L"OSOBA_STATUS", L"KANDYDAT_STATUS", L"WYS_TELEFON", L"WYS_MAIL",
                                     L"WYS_SMS"};
} // namespace SZK_LOCAL
} // namespace

wxString LeaverStatusChangeLabel(const wxString& note)
{
    for (const SZK_LOCAL::NoteLabel& n : SZK_LOCAL::kNotes)
    {
        if (note == n.note)
            return wxGetTranslation(n.label);
    }
    return note;
}

wxString LeaverStatusName(TEngineRecordset& statuses, const wxString& code)
{
    // Answered before the table is searched, so a row with code 0 in the table would not be used.
    if (code.empty() || code == "0")
        return _(L"Czeka na kontakt");
    // The search moves the recordset's current row and leaves it on the match, or at the end
    // without one. Code sharing this recordset cannot count on its position after a cell is
    // formatted.
    for (statuses.First(); !statuses.Eof(); statuses.Next())
    {
        if (statuses.GetField("ID_WLASNE", TFieldNameKind::Original) == code)
            return statuses.GetField("WARTOSC_TEKST", TFieldNameKind::Original);
    }
    return _(L"NIEZNANY STATUS");
}

bool LeaverFlagSet(const wxString& value)
{
    return !value.empty() && value != "0";
}

wxString FormatLeaverCell(TEngineRecordset& statuses, const wxString& field, const wxString& value)
{
    if (field == L"STATUS")
        return LeaverStatusName(statuses, value);
    if (field == L"OPIS")
        return LeaverStatusChangeLabel(value);
    for (const wchar_t* flag : SZK_LOCAL::kFlags)
    {
        if (field == flag)
            return LeaverFlagSet(value) ? "T" : "N";
    }
    // Days as the operator writes them, a time after the day kept.
    if (field == L"DATA_NAST_KONTAKT" || field == L"DATA_WPISU")
        return FormatDayText(value);
    return value;
}

// For example a'b becomes 'a''b', so a quote inside the text does not end the literal.
wxString LeaverSqlLiteral(const wxString& text)
{
    wxString quoted = text;
    quoted.Replace("'", "''");
    return "'" + quoted + "'";
}

// The start must be a valid date, as it is formatted without a test; an invalid end means no upper
// limit. The condition always begins with the days, so each later part can simply be joined with
// "and".
wxString BuildLeaverCondition(const wxDateTime& start, const wxDateTime& end, const wxString& city,
                              long status, const std::vector<wxString>& operatorCities)
{
    wxString condition;
    if (!end.IsValid())
        condition = "(DATA_WPISU>=" + LeaverSqlLiteral(start.FormatISODate()) + ")";
    else
        condition = "((DATA_WPISU>=" + LeaverSqlLiteral(start.FormatISODate()) +
                    ") and (DATA_WPISU<=" + LeaverSqlLiteral(end.FormatISODate() + " 23:59:59") + "))";
    // Zero and negative values add nothing; status 7 adds " and (STATUS=7)".
    if (status > 0)
        condition += wxString::Format(" and (STATUS=%ld)", status);
    wxString cities;
    // A chosen city wins over the operator's own cities, which count only when none is chosen.
    if (!city.empty())
        cities = "(MIASTO=" + LeaverSqlLiteral(city) + ")";
    else if (operatorCities.size() == 1)
        cities = "(MIASTO=" + LeaverSqlLiteral(operatorCities.front()) + ")";
    else if (!operatorCities.empty())
    {
        // The outer brackets are needed because "and" binds tighter than "or": without them,
        // entries of the second city would pass whatever their day or status.
        cities = "(";
        for (std::size_t i = 0; i < operatorCities.size(); ++i)
            cities +=
                (i == 0 ? "" : " or ") + wxString("(MIASTO=") + LeaverSqlLiteral(operatorCities[i]) + ")";
        cities += ")";
    }
    if (!cities.empty())
        condition += " and " + cities;
    return condition;
}

wxString BuildLeaverControlCondition(const wxDateTime& start, const wxDateTime& end, const wxString& city,
                                     long status, const std::vector<wxString>& operatorCities)
{
    wxString condition = FormatCommand("<DATA_WPISU_OD>%s</DATA_WPISU_OD>", start.FormatISODate());
    if (end.IsValid())
        condition += FormatCommand("<DATA_WPISU_DO>%s</DATA_WPISU_DO>", end.FormatISODate() + " 23:59:59");
    if (status > 0)
        condition += FormatCommand("<STATUS>%ld</STATUS>", status);
    if (!city.empty())
        condition += FormatCommand("<MIASTO>%s</MIASTO>", city);
    else if (operatorCities.size() == 1)
        condition += FormatCommand("<MIASTO>%s</MIASTO>", operatorCities.front());
    else if (!operatorCities.empty())
    {
        // Several cities are wrapped in one MIASTA element, while a single one stands as a bare
        // MIASTO.
        condition += "<MIASTA>";
        for (const wxString& c : operatorCities)
            condition += FormatCommand("<MIASTO>%s</MIASTO>", c);
        condition += "</MIASTA>";
    }
    return condition;
}
} // namespace szk
