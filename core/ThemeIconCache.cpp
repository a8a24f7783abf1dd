/*
 * Fills a map of bitmaps from one binary file or, when that file does not fit, by calling make for
 * each id and writing the result for the next start. The file fits only if its mark, stamp, size,
 * layout and ids all agree with what the constructor was given. Write and Read must keep the same
 * order of fields: mark, stamp, width, height, count, then for each picture its id, width, height,
 * colours, alpha and mask. CurrentStamp builds a text that changes when the theme, the scale or a
 * theme folder does; it is compared only for equality.
 */
#include "core/ThemeIconCache.h"
#include "core/AtomicFile.h"
#include "core/DisplayStamp.h"
#include "core/ProgramTempFolder.h"
#include "core/TextHelpers.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <gtk/gtk.h>
#include <sys/stat.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

namespace szk
{
namespace
{
// Written first: a file of another layout is never read as this one.
constexpr char FileMark[] = "szk-theme-icons 1\n";

// Low byte first on every machine: 258 becomes the bytes 2, 1, 0, 0.
void PutNumber(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

void PutBytes(std::string& out, const std::string& bytes)
{
    PutNumber(out, static_cast<std::uint32_t>(bytes.size()));
    out += bytes;
}

// Keeps a reference, so the text must outlive the reader. The position must start within the text
// and never passes its end, which keeps size() - at from wrapping round.
class Reader
{
public:
    Reader(const std::string& text, std::size_t at) : text(text), at(at) {}

    bool Number(std::uint32_t& value)
    {
        if (text.size() - at < 4)
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i)
            value |= std::uint32_t(static_cast<unsigned char>(text[at + i])) << (8 * i);
        at += 4;
        return true;
    }

    bool Bytes(std::string& bytes)
    {
        std::uint32_t length = 0;
        // The length is checked against what is left before anything is copied, so a cut file
        // gives false. The position then stays behind the length; Read gives up at the first
        // false.
        if (!Number(length) || text.size() - at < length)
            return false;
        bytes.assign(text, at, length);
        at += length;
        return true;
    }

    bool AtEnd() const { return at == text.size(); }

private:
    const std::string& text;
    std::size_t at;
};

// Adds the path's time of change; false when it is not there.
bool StampPath(std::string& stamp, const std::string& path)
{
    struct stat info;
    // A missing path leaves the stamp as it was, so its later appearance changes the stamp.
    if (stat(path.c_str(), &info) != 0)
        return false;
    stamp +=
        path + ' ' + std::to_string(info.st_mtim.tv_sec) + '.' + std::to_string(info.st_mtim.tv_nsec) + '\n';
    return true;
}
} // namespace

ThemeIconCache::ThemeIconCache(const wxString& path, const std::string& stamp,
                               const std::vector<wxString>& ids, const wxSize& size, Maker make)
    : size(size), make(make)
{
    // An empty path turns off both reading and writing. A failed Read leaves pictures empty for
    // the loop below.
    fromFile = !path.empty() && Read(path, stamp, ids);
    if (fromFile)
        return;
    for (const wxString& id : ids)
        pictures[id] = make(id, size);
    if (!path.empty())
        Write(path, stamp);
}

wxBitmap ThemeIconCache::Get(const wxString& id) const
{
    const auto found = pictures.find(id);
    // A stored picture that is not Ok is returned as it is; one made here is not kept.
    return found != pictures.end() ? found->second : make(id, size);
}

bool ThemeIconCache::Read(const wxString& path, const std::string& stamp, const std::vector<wxString>& ids)
{
    // No file yet is the usual first start, not a fault to report.
    if (!wxFileExists(path))
        return false;
    std::string text;
    {
        wxLogNull quiet;
        text = ReadFileToString(path);
    }
    // A file that is empty or shorter than the mark fails here too, so the reader below starts
    // within the text.
    if (text.compare(0, sizeof(FileMark) - 1, FileMark) != 0)
        return false;
    Reader reader(text, sizeof(FileMark) - 1);
    std::string written;
    std::uint32_t width = 0, height = 0, count = 0;
    if (!reader.Bytes(written) || written != stamp || !reader.Number(width) || !reader.Number(height) ||
        int(width) != size.x || int(height) != size.y || !reader.Number(count))
        return false;
    std::map<wxString, wxBitmap> read;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        std::string id, rgb, alpha, mask;
        std::uint32_t pictureWidth = 0, pictureHeight = 0;
        if (!reader.Bytes(id) || !reader.Number(pictureWidth) || !reader.Number(pictureHeight) ||
            !reader.Bytes(rgb) || !reader.Bytes(alpha) || !reader.Bytes(mask))
            return false;
        const std::size_t pixels = std::size_t(pictureWidth) * pictureHeight;
        // Write's sign for an id that had no picture. Keeping the id lets the check of ids below
        // pass, so one absent picture does not spoil the whole file.
        if (pixels == 0)
        {
            read[wxString::FromUTF8(id)] = wxBitmap();
            continue;
        }
        // The copies below rely on these sizes: 16 x 16 is 256 pixels, so 768 colour bytes, 256 or
        // no alpha bytes, and 3 or no mask bytes.
        if (rgb.size() != 3 * pixels || (!alpha.empty() && alpha.size() != pixels) ||
            (!mask.empty() && mask.size() != 3))
            return false;
        wxImage image(int(pictureWidth), int(pictureHeight), false);
        std::memcpy(image.GetData(), rgb.data(), rgb.size());
        if (!alpha.empty())
        {
            // Makes the alpha plane first; without it GetAlpha has nothing to copy into.
            image.SetAlpha();
            std::memcpy(image.GetAlpha(), alpha.data(), alpha.size());
        }
        if (!mask.empty())
            image.SetMaskColour(static_cast<unsigned char>(mask[0]), static_cast<unsigned char>(mask[1]),
                                static_cast<unsigned char>(mask[2]));
        read[wxString::FromUTF8(id)] = wxBitmap(image);
    }
    if (!reader.AtEnd())
        return false;
    // Ids beyond those asked for do no harm, but one missing means making them all anew.
    for (const wxString& id : ids)
        if (read.find(id) == read.end())
            return false;
    // Replaced only after every check, so a refused file leaves no half-read set.
    pictures = std::move(read);
    return true;
}

void ThemeIconCache::Write(const wxString& path, const std::string& stamp) const
{
    std::string out = FileMark;
    PutBytes(out, stamp);
    PutNumber(out, static_cast<std::uint32_t>(size.x));
    PutNumber(out, static_cast<std::uint32_t>(size.y));
    PutNumber(out, static_cast<std::uint32_t>(pictures.size()));
    for (const auto& [id, bitmap] : pictures)
    {
        PutBytes(out, id.utf8_string());
        if (!bitmap.IsOk())
        {
            PutNumber(out, 0);
            PutNumber(out, 0);
            // Three empty blocks still have to be written, as Read takes all three before it looks
            // at the size.
            PutBytes(out, {});
            PutBytes(out, {});
            PutBytes(out, {});
            continue;
        }
        const wxImage image = bitmap.ConvertToImage();
        const std::size_t pixels = std::size_t(image.GetWidth()) * image.GetHeight();
        PutNumber(out, static_cast<std::uint32_t>(image.GetWidth()));
        PutNumber(out, static_cast<std::uint32_t>(image.GetHeight()));
        PutBytes(out, std::string(reinterpret_cast<const char*>(image.GetData()), 3 * pixels));
        PutBytes(out, image.HasAlpha() ? std::string(reinterpret_cast<const char*>(image.GetAlpha()), pixels)
                                       : std::string());
        std::string mask;
        if (image.HasMask())
            mask = {static_cast<char>(image.GetMaskRed()), static_cast<char>(image.GetMaskGreen()),
                    static_cast<char>(image.GetMaskBlue())};
        PutBytes(out, mask);
    }
    // A cache that cannot be written is only left unwritten, without a message.
    wxLogNull quiet;
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    WriteFileAtomically(path, out);
}

std::string ThemeIconCache::CurrentStamp()
{
    std::string stamp = ToolkitVersionStamp() + '\n';
    gchar* theme = nullptr;
    g_object_get(gtk_settings_get_default(), "gtk-icon-theme-name", &theme, nullptr);
    stamp += std::string("theme ") + (theme ? theme : "") + '\n';
    // g_object_get hands over a copy of the name, which is freed here.
    g_free(theme);
    stamp += DisplayScaleStamp();
    gchar** folders = nullptr;
    gint count = 0;
    gtk_icon_theme_get_search_path(gtk_icon_theme_get_default(), &folders, &count);
    for (gint i = 0; i < count; ++i)
    {
        const std::string folder = folders[i];
        // The program's own folders (the check marks') are made anew at every
        // start and hold none of the pictures.
        if (InProgramTempFolder(folder))
            continue;
        // Most of the folders are not there: only those that are are listed.
        DIR* dir = StampPath(stamp, folder) ? opendir(folder.c_str()) : nullptr;
        if (!dir)
            continue;
        std::vector<std::string> themes;
        while (const dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.')
                themes.emplace_back(entry->d_name);
        closedir(dir);
        // readdir promises no order; sorted, the same folders give the same stamp.
        std::sort(themes.begin(), themes.end());
        for (const std::string& name : themes)
        {
            const std::string theme = folder + '/' + name;
            // Both files are stamped before the test, as joining the calls with || would skip the
            // second time whenever the first file exists.
            const bool index = StampPath(stamp, theme + "/index.theme");
            const bool cache = StampPath(stamp, theme + "/icon-theme.cache");
            if (index || cache)
                StampPath(stamp, theme);
        }
    }
    // Frees the array together with its strings.
    g_strfreev(folders);
    return stamp;
}

wxString ThemeIconCache::DefaultPath()
{
    return wxString::FromUTF8(g_get_user_cache_dir()) + "/szkola/theme-icons";
}
} // namespace szk
