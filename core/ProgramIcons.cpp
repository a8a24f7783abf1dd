#include "core/ProgramIcons.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

namespace szk
{
wxBitmap LoadProgramIcon(const wxString& path, int size)
{
    wxString local = path;
    local.Replace("\\", "/");
    if (wxFileName::FileExists(local))
    {
        wxLogNull quiet;
        wxImage image(local, wxBITMAP_TYPE_ANY);
        if (image.IsOk())
            return wxBitmap(image);
    }
    wxImage blank(size, size);
    blank.InitAlpha();
    memset(blank.GetAlpha(), 0, size_t(size) * size);
    return wxBitmap(blank);
}
} // namespace szk
