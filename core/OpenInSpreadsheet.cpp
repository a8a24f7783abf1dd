#include "core/OpenInSpreadsheet.h"
#include "core/CommandText.h"
#include "core/LocalConfig.h"
#include "core/TEngineQuery.h"

namespace szk
{
void OpenInSpreadsheet(const wxString& filePath)
{
    const long choice = LocalSettings.spreadsheet;
    const bool first = choice == 1;
    const long autodetect = first ? LocalSettings.excelAutodetect : LocalSettings.calcAutodetect;
    const wxString programPath = first ? LocalSettings.excelPath : LocalSettings.calcPath;
    TEngineQuery query;
    query.ExecuteWrite(FormatCommand("<PROGRAM_ZEWN TYP=\"ARKUSZ\" PLIK=\"%s\" ID_PROGRAM=\"%ld\" "
                                     "AUTODETEKCJA=\"%ld\" SCIEZKA=\"%s\"/>",
                                     filePath, choice, autodetect, programPath),
                       true, false);
}
} // namespace szk
