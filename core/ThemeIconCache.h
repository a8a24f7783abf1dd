// Pictures of the toolkit's art provider (the desktop's icon theme) kept in a
// file between runs: looking them up loads the whole theme's index and reads
// and decodes each file, a good part of the main window's making. The file is
// used only while the theme, every icon theme folder it could be read from and
// the toolkit are as they were when it was written; else the pictures are
// looked up again and the file written anew.
#pragma once
#include <map>
#include <string>
#include <vector>
#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

namespace szk
{
class ThemeIconCache
{
public:
    // The pictures of ids (art ids, at size and for the toolbar) are taken
    // from path when its stamp is stamp, else made by make and written there.
    using Maker = wxBitmap (*)(const wxString& id, const wxSize& size);
    ThemeIconCache(const wxString& path, const std::string& stamp, const std::vector<wxString>& ids,
                   const wxSize& size, Maker make);

    // An id's picture; an id not among those given is made on the spot.
    wxBitmap Get(const wxString& id) const;
    // Whether the pictures came from the file.
    bool FromFile() const { return fromFile; }

    // What the pictures depend on: the toolkit, the theme's name, the scale
    // and the times of change of every icon theme folder and of the index and
    // cache file of each theme in them.
    static std::string CurrentStamp();
    // The file in the user's cache folder.
    static wxString DefaultPath();

private:
    bool Read(const wxString& path, const std::string& stamp, const std::vector<wxString>& ids);
    void Write(const wxString& path, const std::string& stamp) const;

    wxSize size;
    Maker make;
    std::map<wxString, wxBitmap> pictures;
    bool fromFile = false;
};
} // namespace szk
