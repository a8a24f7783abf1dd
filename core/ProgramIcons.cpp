#include "core/ProgramIcons.h"

#include <map>
#include <utility>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
wxBitmap ReadProgramIcon(const wxString& path, int size)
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
} // namespace SZK_LOCAL
} // namespace

wxBitmap LoadProgramIcon(const wxString& path, int size)
{
    // The pictures do not change while the program runs: each file is read
    // once (windows with many tools open often). Kept to the end of the
    // process, past the toolkit's own clean-up, so never destroyed.
    static auto* loaded = new std::map<std::pair<wxString, int>, wxBitmap>;
    auto [at, added] = loaded->try_emplace({path, size});
    if (added)
        at->second = SZK_LOCAL::ReadProgramIcon(path, size);
    return at->second;
}
} // namespace szk
