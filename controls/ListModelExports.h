// Exports of what a list model shows (its columns and arranged rows): CSV
// text, HTML rows, table and page, the two XML forms and the spreadsheet
// hand-off. Every view of a model (list, virtual list, grid) exports
// through these.
#pragma once
#include <wx/string.h>

namespace szk
{
class TListModel;

// Captions line and rows, ";"-separated with "\r\n" line ends.
wxString ListModelCsv(const TListModel& model);
wxString ListModelCsvRows(const TListModel& model);
// "<tr><td NOWRAP>...</td></tr>\r\n" rows; the table with the captions as
// header; the whole page.
wxString ListModelHtmlRows(const TListModel& model);
wxString ListModelHtmlTable(const TListModel& model);
wxString ListModelHtmlPage(const TListModel& model);
// <SQL_RESULT> of <ROW> elements named after the captions.
wxString ListModelSqlResultXml(const TListModel& model);
// <COLS> (name, current name, caption, type of each shown column) and <ROWS>.
wxString ListModelTableXml(const TListModel& model);
// The self-contained grid's forms: field names as the header, ";"-separated
// with "\n" line ends; a page with a "Dane" ordinal column before the
// "L.p." column and the fields.
wxString ListModelFieldCsv(const TListModel& model);
wxString ListModelNumberedHtmlPage(const TListModel& model);
// The page written to a temporary file and handed to the spreadsheet program.
void OpenListModelInSpreadsheet(const TListModel& model);
} // namespace szk
