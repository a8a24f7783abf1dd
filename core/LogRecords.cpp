#include "core/LogRecords.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"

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
} // namespace szk
