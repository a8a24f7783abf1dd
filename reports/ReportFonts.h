// The font faces that print documents name, mapped to fonts installed from
// the distribution's packages (serif, sans, mono, script); one table.
#pragma once
#include <wx/font.h>
#include <wx/string.h>

namespace szk
{
struct ReportFontFace
{
    // The document's "typ" value, empty for the fallback row.
    const char* type;
    wxFontFamily family;
    // The face the documents were drawn with.
    const char* documentFace;
    // The installed face used in its place.
    const char* installedFace;
};

// Row of a "typ" value; any other value gives the fallback row.
const ReportFontFace& ReportFontByType(const wxString& type);
// The installed face for a face a document or a report file names; a face
// the table does not know is kept.
wxString InstalledFontFace(const wxString& face);
} // namespace szk
