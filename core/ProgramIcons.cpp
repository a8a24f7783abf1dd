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
        // A known extension spares asking every handler whether it reads the file.
        wxBitmapType type = wxBITMAP_TYPE_ANY;
        if (const wxImageHandler* handler = wxImage::FindHandler(wxFileName(local).GetExt().Lower(), type))
            type = handler->GetType();
        wxLogNull quiet;
        wxImage image;
        if (image.LoadFile(local, type) ||
            (type != wxBITMAP_TYPE_ANY && image.LoadFile(local, wxBITMAP_TYPE_ANY)))
            return wxBitmap(image);
    }
    wxImage blank(size, size);
    blank.InitAlpha();
    memset(blank.GetAlpha(), 0, size_t(size) * size);
    return wxBitmap(blank);
}
} // namespace szk
