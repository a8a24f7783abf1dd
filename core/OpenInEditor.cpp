#include "core/OpenInEditor.h"
#include "core/CommandText.h"
#include "core/LocalConfig.h"
#include "core/TEngineQuery.h"

namespace szk
{
void OpenInEditor(const wxString& filePath)
{
    const long choice = LocalSettings.editor;
    const bool first = choice == 1;
    const long autodetect = first ? LocalSettings.wordAutodetect : LocalSettings.writerAutodetect;
    const wxString programPath = first ? LocalSettings.wordPath : LocalSettings.writerPath;
    TEngineQuery query;
    query.ExecuteWrite(FormatCommand("<PROGRAM_ZEWN TYP=\"EDYTOR\" PLIK=\"%s\" ID_PROGRAM=\"%ld\" "
                                     "AUTODETEKCJA=\"%ld\" SCIEZKA=\"%s\"/>",
                                     filePath, choice, autodetect, programPath),
                       true, false);
}
} // namespace szk
