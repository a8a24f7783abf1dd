/*
 * Builds an HTML table of web enrolments as text: one function gives the head, the other appends
 * the rows. Each row merges the loaded list with a separate engine request for the person, so 200
 * rows cost 200 requests.
 */
#include "web/WebListExport.h"

#include "controls/ListExports.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"

#include <wx/progdlg.h>

namespace szk
{
wxString WebListExportHead()
{
    return ListExportHtmlTableHead(
        {"ID", "MIASTO", "IMIE", "NAZWISKO", "E_MAIL", "TELEFON1", "TELEFON2", "KIERUNEK"});
}

bool WriteWebListRows(TEngineRecordset& table, wxString& text, int site, wxProgressDialog* progress)
{
    for (int i = 0; i < table.GetRowCount(); ++i)
    {
        wxXmlNode* row = table.RowAt(i);
        const wxString id = table.GetFieldOfRow(row, "ID", TFieldNameKind::Original);
        TEngineQuery person;
        long number = 0;
        id.ToLong(&number);
        // The request runs before the row is appended, so a failure at the third row leaves two
        // complete rows in text.
        if (!person.ExecuteSecond(FormatCommand("<DANE ID=\"%ld\" SRW_ADRES=\"%d\"/>", number, site)))
            return false;
        if (progress)
            progress->Update(i, _(L"Przetwarzanie osoby: ") + person.GetField("NAZWISKO") + " " +
                                    person.GetField("IMIE"));
        // The cells must keep the column order of WebListExportHead.
        text += ListExportHtmlRow(
            {id, table.GetFieldOfRow(row, "MIASTO", TFieldNameKind::Original), person.GetField("IMIE"),
             person.GetField("NAZWISKO"), person.GetField("E_MAIL"), person.GetField("TELEFON1"),
             person.GetField("TELEFON2"), table.GetFieldOfRow(row, "KIERUNEK", TFieldNameKind::Original)});
    }
    return true;
}
} // namespace szk
