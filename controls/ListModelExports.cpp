/*
 * Writes a whole list model out as CSV, HTML or XML text. The functions build on each other: rows
 * are made first, a table puts a head and an end around them, and a page goes around the table.
 * CSV and XML take the values of GetCell, while the HTML forms take those of GetShownCell. Cells
 * are read by row and column number, both from zero, and an empty model still gives the heading
 * parts where the format has them.
 */
#include "controls/ListModelExports.h"
#include "controls/ListExports.h"
#include "controls/TListModel.h"
#include "core/TEngineRecordset.h"
#include "core/XmlHelpers.h"
#include <vector>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Takes the cells in column order, so they line up with the headings built from the same model.
std::vector<wxString> RowCells(const TListModel& model, long row)
{
    std::vector<wxString> cells;
    for (int c = 0; c < model.GetColumnCount(); ++c)
        cells.push_back(model.GetCell(row, c));
    return cells;
}

// The row's cells as the list shows them, for the pages people read.
std::vector<wxString> ShownRowCells(const TListModel& model, long row)
{
    std::vector<wxString> cells;
    for (int c = 0; c < model.GetColumnCount(); ++c)
        cells.push_back(model.GetShownCell(row, c));
    return cells;
}
} // namespace SZK_LOCAL
} // namespace

wxString ListModelCsv(const TListModel& model)
{
    return ListExportCsvLine(model.GetCaptions()) + ListModelCsvRows(model);
}

// Gives the rows without a caption line; a model with no rows gives an empty text.
wxString ListModelCsvRows(const TListModel& model)
{
    wxString text;
    for (long r = 0; r < model.GetRowCount(); ++r)
        text << ListExportCsvLine(SZK_LOCAL::RowCells(model, r));
    return text;
}

wxString ListModelHtmlRows(const TListModel& model)
{
    wxString text;
    for (long r = 0; r < model.GetRowCount(); ++r)
        text << ListExportHtmlRow(SZK_LOCAL::ShownRowCells(model, r));
    return text;
}

wxString ListModelHtmlTable(const TListModel& model)
{
    // The head opens the font and table tags and the end closes them, so the rows must stand
    // between the two.
    return ListExportHtmlTableHead(model.GetCaptions()) + ListModelHtmlRows(model) + ListExportHtmlTableEnd();
}

wxString ListModelHtmlPage(const TListModel& model)
{
    return ListExportHtmlPage(ListModelHtmlTable(model));
}

wxString ListModelSqlResultXml(const TListModel& model)
{
    // The declaration promises windows-1250, but the result is still a wxString; whoever stores it
    // has to encode it that way.
    wxString text = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n<SQL_RESULT>\r\n";
    const std::vector<wxString> captions = model.GetCaptions();
    for (long r = 0; r < model.GetRowCount(); ++r)
    {
        text << "<ROW>\r\n";
        // The columns are counted by the captions, and the same number picks both the tag and the
        // cell.
        for (int c = 0; c < static_cast<int>(captions.size()); ++c)
            text << "  <" << captions[c] << ">" << XmlEscape(model.GetCell(r, c)) << "</" << captions[c]
                 << ">\r\n";
        text << "</ROW>\r\n";
    }
    text << "</SQL_RESULT>\r\n";
    return text;
}

wxString ListModelTableXml(const TListModel& model)
{
    wxString text = "<COLS>\n";
    // Writes one column description; all its texts are escaped, and the type goes out as a plain
    // number.
    auto describe = [&text](const wxString& name, const wxString& current, const wxString& caption, long type)
    {
        text << "<COL>\n"
             << "<NAME>" << XmlEscape(name) << "</NAME>\n"
             << "<CURR_NAME>" << XmlEscape(current) << "</CURR_NAME>\n"
             << "<TRANSLATED>" << XmlEscape(caption) << "</TRANSLATED>\n"
             << "<TYPE>" << wxString::Format("%ld", type) << "</TYPE>\n"
             << "</COL>\n";
    };
    // Without a recordset the COLS part stays empty, and the rows are still written.
    if (TEngineRecordset* recordset = model.GetRecordset())
    {
        if (model.columnFields.empty())
        {
            // The hidden key column is not described, so that every row has
            // as many cells as there are descriptions.
            for (int m = 1; m <= recordset->GetColumnCount(); ++m)
            {
                const wxString name = recordset->GetColumnName(m, TFieldNameKind::Mapped);
                if (name == model.keyField)
                    continue;
                describe(name, name, recordset->GetColumnCaption(m), recordset->GetColumnTypeAt(m));
            }
        }
        else
        {
            int i = 0;
            for (const wxString& listed : model.columnFields)
            {
                ++i;
                // An index of zero or less means that the recordset lacks the listed field. Such a
                // column is still described, to keep the descriptions in step with the list: the
                // third one gets the name "P3" and type 0.
                const int j = recordset->GetColumnIndex(listed, TFieldNameKind::Mapped);
                const wxString name = j > 0 ? recordset->GetColumnName(j, TFieldNameKind::Original)
                                            : wxString::Format("P%d", i);
                // A listed column gives its original name as NAME and the listed one as CURR_NAME;
                // without a list both are the mapped name.
                describe(name, listed, recordset->AliasOf(listed), j > 0 ? recordset->GetColumnTypeAt(j) : 0);
            }
        }
    }
    text << "</COLS>\n<ROWS>";
    for (long r = 0; r < model.GetRowCount(); ++r)
    {
        text << "<ROW>\n";
        for (int c = 0; c < model.GetColumnCount(); ++c)
            text << "<TD>" << XmlEscape(model.GetCell(r, c)) << "</TD>\n";
        text << "</ROW>\n";
    }
    text << "</ROWS>";
    return text;
}

wxString ListModelFieldCsv(const TListModel& model)
{
    // Lines end in "\n" here, while ListExportCsvLine ends them in "\r\n", so the fields are
    // joined separately. The quoting and guarding of each field are the same.
    auto line = [](const std::vector<wxString>& cells)
    {
        wxString text;
        for (size_t i = 0; i < cells.size(); ++i)
        {
            if (i)
                text << ";";
            text << ListExportCsvField(cells[i]);
        }
        return text + "\n";
    };
    std::vector<wxString> fields;
    // The heading holds the field names instead of the captions.
    for (const TListColumn& column : model.GetColumns())
        fields.push_back(column.field);
    wxString text = line(fields);
    for (long r = 0; r < model.GetRowCount(); ++r)
        text << line(SZK_LOCAL::RowCells(model, r));
    return text;
}

// Builds its own page, with a full-width table and two leading columns before the model's.
wxString ListModelNumberedHtmlPage(const TListModel& model)
{
    wxString text = "<!doctype html public \"-//w3c//dtd html 4.0 transitional//en\"> <html><head>   "
                    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">   "
                    "<title>_raport</title></head><body>&nbsp;<table BORDER CELLSPACING=0  WIDTH=\"100%\" >";
    // The "L.p." column of the grid has no cells of its own.
    text << "<tr><th NOWRAP>Dane</th><th>L.p.</th>";
    for (const TListColumn& column : model.GetColumns())
        text << "<th>" << ListExportHtmlText(column.field) << "</th>";
    text << "</tr>\n";
    for (long r = 0; r < model.GetRowCount(); ++r)
    {
        // Rows count from zero, so the first one is shown as 1. The number stands under "Dane" and
        // an empty cell under "L.p."; both are needed to keep the model's cells below their
        // headings.
        text << "<tr><td NOWRAP>" << (r + 1) << "</td><td NOWRAP></td>";
        for (const wxString& cell : SZK_LOCAL::ShownRowCells(model, r))
            text << "<td NOWRAP>" << ListExportHtmlText(cell) << "</td>";
        text << "</tr>\n";
    }
    text << "</table></body></html>";
    return text;
}

void OpenListModelInSpreadsheet(const TListModel& model)
{
    // The page carries the shown texts, and the spreadsheet marks for days, amounts and text are
    // worked out from those.
    ListExportOpenInSpreadsheet(ListModelHtmlPage(model));
}
} // namespace szk
