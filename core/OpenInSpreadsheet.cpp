/*
 * Hands the file over as kind "ARKUSZ" with the spreadsheet settings as LocalSettings holds them
 * at the call.
 */
#include "core/OpenInSpreadsheet.h"
#include "core/LocalConfig.h"
#include "core/OutsideProgramHandOff.h"

namespace szk
{
void OpenInSpreadsheet(const wxString& filePath)
{
    // Filled by position: the choice, both flags, then both paths, excel before calc.
    HandFileToOutsideProgram("ARKUSZ", filePath,
                             {LocalSettings.spreadsheet, LocalSettings.excelAutodetect,
                              LocalSettings.calcAutodetect, LocalSettings.excelPath, LocalSettings.calcPath});
}
} // namespace szk
