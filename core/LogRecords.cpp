/*
 * Records an import outcome twice, as an engine command and as a line of a text file.
 * WriteImportLog calls WriteLogRecord first and appends its line whatever the engine answered.
 */
#include "core/LogRecords.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include <wx/ffile.h>
#include <wx/log.h>

namespace szk
{
bool WriteLogRecord(const wxString& file, const wxString& value1, const wxString& value2,
                    const wxString& value3, const wxString& value4)
{
    // Values are escaped: imported text must not turn into markup.
    const wxString command = FormatCommand("<LOG_ZAPIS><PLIK>%s</PLIK><S1>%s</S1><S2>%s</S2><S3>%s</S3>"
                                           "<S4>%s</S4></LOG_ZAPIS>",
                                           file, value1, value2, value3, value4);
    TEngineQuery query;
    return query.ExecuteWrite(command, true, false);
}

bool WriteImportLog(const wxString& logPath, const wxString& value1, const wxString& value2,
                    const wxString& value3, const wxString& value4)
{
    const bool recorded = WriteLogRecord(logPath, value1, value2, value3, value4);
    wxFFile file;
    {
        // Silences wx's own message for a failed open only; the scope ends before the write.
        wxLogNull quiet;
        if (!file.Open(logPath, "ab"))
            return false;
    }
    const wxString text = value1 + ";" + value2 + ";" + value3 + ";" + value4 + "\n";
    const std::string line = text.ToStdString(wxConvUTF8);
    // Close is checked because buffered bytes may fail only then, and recorded comes last so an
    // engine refusal does not skip the write.
    return file.Write(line.data(), line.size()) == line.size() && file.Close() && recorded;
}
} // namespace szk
