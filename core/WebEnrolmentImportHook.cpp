/*
 * Holds the program's single importer slot, constructed on first call.
 */
#include "core/WebEnrolmentImportHook.h"

namespace szk
{
WebEnrolmentImporter& WebEnrolmentImportHook()
{
    static WebEnrolmentImporter importer("WebEnrolmentImport");
    return importer;
}
} // namespace szk
