/*
 * Checks a file extension against a fixed list, ignoring case.
 */
#include "lists/ViewerTempFiles.h"

namespace szk
{
wxString ViewerSafeExtension(const wxString& extension)
{
    static const char* const known[] = {"jpg", "jpeg", "png", "gif",  "tif", "tiff", "pcx",  "bmp", "pdf",
                                        "txt", "rtf",  "doc", "docx", "odt", "xls",  "xlsx", "ods", "csv"};
    // "PDF" gives "pdf", while "exe" and ".pdf" give an empty string, since a leading dot is not
    // removed.
    const wxString lower = extension.Lower();
    for (const char* one : known)
        if (lower == one)
            return lower;
    return wxString();
}
} // namespace szk
