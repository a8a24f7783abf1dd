/*
 * Hands the file over as kind "EDYTOR" with the editor settings as LocalSettings holds them at the
 * call.
 */
#include "core/OpenInEditor.h"
#include "core/LocalConfig.h"
#include "core/OutsideProgramHandOff.h"

namespace szk
{
void OpenInEditor(const wxString& filePath)
{
    // Filled by position: the choice, both flags, then both paths, word before writer.
    HandFileToOutsideProgram("EDYTOR", filePath,
                             {LocalSettings.editor, LocalSettings.wordAutodetect,
                              LocalSettings.writerAutodetect, LocalSettings.wordPath,
                              LocalSettings.writerPath});
}
} // namespace szk
