#include "core/ProgramIcons.h"
#include "core/PicturePreload.h"
#include <cstring>
#include <wx/filename.h>
#include <wx/log.h>

namespace szk
{
wxString ProgramPicturePath(const wxString& path)
{
    wxString local = path;
    local.Replace("\\", "/");
    return local;
}

wxImage ReadProgramPicture(const wxString& file)
{
    if (!wxFileName::FileExists(file))
        return wxImage();
    // A known extension spares asking every handler whether it reads the file.
    wxBitmapType type = wxBITMAP_TYPE_ANY;
    if (const wxImageHandler* handler =
            wxImage::FindHandler(wxFileName(file).GetExt().Lower(), wxBITMAP_TYPE_ANY))
        type = handler->GetType();
    wxLogNull quiet;
    wxImage image;
    if (!image.LoadFile(file, type) && type != wxBITMAP_TYPE_ANY)
        image.LoadFile(file, wxBITMAP_TYPE_ANY);
    return image;
}

wxBitmap LoadProgramIcon(const wxString& path, int size)
{
    wxImage image = TakePreloadedPicture(path);
    if (!image.IsOk())
        image = ReadProgramPicture(ProgramPicturePath(path));
    if (image.IsOk())
        return wxBitmap(image);
    wxImage blank(size, size);
    blank.InitAlpha();
    memset(blank.GetAlpha(), 0, size_t(size) * size);
    return wxBitmap(blank);
}
} // namespace szk
