/*
 * Keeps measured sizes in memory under a digest of their key and mirrors them in a text file that
 * counts for one stamp only. The first Find or Keep pulls the file in through Load, and later
 * calls work on the map alone. Keep puts the writing off to the event loop, so a burst of new
 * sizes costs one Write. The stamp is plain text gathered from versions, settings, environment
 * variables and file times; a file with another stamp is passed over and replaced by the next
 * write.
 */
#include "controls/MeasuredSizeStore.h"

#include "core/AtomicFile.h"
#include "core/DisplayStamp.h"
#include "core/TextHelpers.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <gtk/gtk.h>
#include <nettle/sha2.h>
#include <sys/stat.h>
#include <vector>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Written first: a file of another layout is never read as this one.
constexpr char FileMark[] = "szk-measured-sizes 2";
// Beyond that many sizes the store starts again (texts made up at run time
// must not grow it without end).
constexpr std::size_t MostSizes = 4096;

// A key as it is kept: its digest, so that no text shown (names in a list)
// is written to the file.
std::string Digest(const wxString& key)
{
    const std::string text(key.utf8_str());
    sha256_ctx ctx;
    sha256_init(&ctx);
    sha256_update(&ctx, text.size(), reinterpret_cast<const std::uint8_t*>(text.data()));
    std::uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&ctx, sizeof digest, digest);
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (const std::uint8_t byte : digest)
    {
        // The high half goes first: byte 0x3a gives "3a", so the 32 bytes become the 64 lower-case
        // characters IsDigest asks for.
        out += hex[byte >> 4];
        out += hex[byte & 15];
    }
    return out;
}

// Load refuses the whole file when a row's key fails here, as a cut key or an upper-case digit
// does.
bool IsDigest(const std::string& text)
{
    return text.size() == 2 * SHA256_DIGEST_SIZE &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Adds the path's time of change and size; false when it is not there.
bool StampPath(std::string& stamp, const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return false;
    // The nanoseconds tell apart two changes within one second. They are not padded, as the stamp
    // is only compared as text and never parsed.
    stamp += path + ' ' + std::to_string(info.st_mtim.tv_sec) + '.' + std::to_string(info.st_mtim.tv_nsec) +
             ' ' + std::to_string(info.st_size) + '\n';
    return true;
}

// The folder and every folder under it (a font added or removed changes its
// folder's time).
void StampFolders(std::string& stamp, const std::string& folder, int depth = 0)
{
    // The folder given has depth 0, so at most eight levels below it are stamped. A missing folder
    // adds nothing, so its later appearance changes the stamp.
    if (depth > 8 || !StampPath(stamp, folder))
        return;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> names;
    // The dot test also drops "." and "..", which would recurse without getting anywhere. Some
    // file systems report DT_UNKNOWN for every entry; those are settled by the stat below.
    while (const dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.' && (entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN))
            names.emplace_back(entry->d_name);
    closedir(dir);
    // readdir promises no order; unsorted, the same folders could give another stamp and discard a
    // good file.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
    {
        const std::string path = folder + '/' + name;
        struct stat info;
        if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            StampFolders(stamp, path, depth + 1);
    }
}

std::string SettingText(GtkSettings* settings, const char* name)
{
    // A setting that cannot be read still leaves a line, so the stamp changes once it becomes
    // available.
    if (!settings || !g_object_class_find_property(G_OBJECT_GET_CLASS(settings), name))
        return std::string(name) + " -\n";
    GValue value = G_VALUE_INIT;
    g_value_init(&value, G_TYPE_STRING);
    GValue read = G_VALUE_INIT;
    GParamSpec* spec = g_object_class_find_property(G_OBJECT_GET_CLASS(settings), name);
    // Read in the property's own type and then transformed, so that numbers, booleans and strings
    // all take the same way to text.
    g_value_init(&read, spec->value_type);
    g_object_get_property(G_OBJECT(settings), name, &read);
    std::string text = std::string(name) + ' ';
    // A string property may hold null, which must not be appended to a std::string.
    if (g_value_transform(&read, &value) && g_value_get_string(&value))
        text += g_value_get_string(&value);
    g_value_unset(&read);
    g_value_unset(&value);
    return text + '\n';
}

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return std::string(name) + ' ' + (value ? value : "") + '\n';
}
} // namespace SZK_LOCAL
} // namespace

MeasuredSizeStore::MeasuredSizeStore(const wxString& path, const std::string& stamp)
    : path(path), stamp(stamp)
{
}

MeasuredSizeStore::~MeasuredSizeStore()
{
    if (writeDue)
        Write();
}

void MeasuredSizeStore::Load()
{
    // Set before reading, so that a missing or refused file is not tried again at each Find.
    loaded = true;
    // No file yet is the usual first run, not a fault to report.
    if (path.empty() || !wxFileExists(path))
        return;
    std::string text;
    {
        wxLogNull quiet;
        text = ReadFileToString(path);
    }
    // The mark, the stamp's length in lines, the stamp, then one size a line.
    std::size_t at = 0;
    // Takes the next line without its newline. A last line that lacks the newline counts as
    // missing, so a file cut short is refused.
    const auto line = [&](std::string& out)
    {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            return false;
        out.assign(text, at, end - at);
        at = end + 1;
        return true;
    };
    std::string mark, count;
    if (!line(mark) || mark != SZK_LOCAL::FileMark || !line(count))
        return;
    // The second line counts the stamp's bytes, because the stamp holds newlines itself and could
    // not be read as one line.
    const std::size_t stampEnd = at + std::size_t(StrToLongOrZero(wxString(count)));
    if (stampEnd > text.size() || text.compare(at, stampEnd - at, stamp) != 0 ||
        stampEnd - at != stamp.size())
        return;
    at = stampEnd;
    // Rows are gathered apart, so a bad row leaves sizes empty instead of half filled.
    std::unordered_map<std::string, wxSize> read;
    std::string row;
    while (at < text.size())
    {
        if (!line(row))
            return;
        // For "120 17 " and a digest, first is 3 and second is 6: the width is the 3 characters
        // from 0, the height the 2 from 4, and the key starts at 7. With fewer than two spaces the
        // key stays empty and the row is refused before its numbers are cut out.
        const std::size_t first = row.find(' ');
        const std::size_t second = first == std::string::npos ? first : row.find(' ', first + 1);
        const std::string key = second == std::string::npos ? std::string() : row.substr(second + 1);
        if (!SZK_LOCAL::IsDigest(key))
            return;
        read[key] = wxSize(int(StrToLongOrZero(wxString(row.substr(0, first)))),
                           int(StrToLongOrZero(wxString(row.substr(first + 1, second - first - 1)))));
    }
    if (read.size() > SZK_LOCAL::MostSizes)
        return;
    sizes = std::move(read);
    fromFile = true;
}

bool MeasuredSizeStore::Find(const wxString& key, wxSize& size)
{
    if (!loaded)
        Load();
    const auto found = sizes.find(SZK_LOCAL::Digest(key));
    if (found == sizes.end())
        return false;
    size = found->second;
    return true;
}

void MeasuredSizeStore::Keep(const wxString& key, const wxSize& size)
{
    // Without loading first, the next Find would replace the map and lose this size.
    if (!loaded)
        Load();
    // A full store is emptied, not trimmed: with 4096 sizes held, the next Keep leaves just its
    // own.
    if (sizes.size() >= SZK_LOCAL::MostSizes)
        sizes.clear();
    sizes[SZK_LOCAL::Digest(key)] = size;
    // One write put off covers all sizes kept until it runs, since Write takes the map as it is
    // then.
    if (path.empty() || writeDue)
        return;
    if (!wxTheApp)
    {
        Write();
        return;
    }
    writeDue = true;
    wxTheApp->CallAfter(
        [this, alive = std::weak_ptr<bool>(alive)]
        {
            // The lambda holds a bare this, so alive is tested before any member is touched.
            // writeDue is false when Write ran in between.
            if (alive.lock() && writeDue)
                Write();
        });
}

void MeasuredSizeStore::Write()
{
    // Cleared before the attempt, so a failed write is tried again only after another Keep.
    writeDue = false;
    if (path.empty())
        return;
    std::vector<std::string> rows;
    rows.reserve(sizes.size());
    for (const auto& [key, size] : sizes)
        rows.push_back(std::to_string(size.x) + ' ' + std::to_string(size.y) + ' ' + key + '\n');
    // In one order: the same sizes write the same file.
    std::sort(rows.begin(), rows.end());
    std::string out = std::string(SZK_LOCAL::FileMark) + '\n' + std::to_string(stamp.size()) + '\n' + stamp;
    for (const std::string& row : rows)
        out += row;
    // A store that cannot be written is only left unwritten, without a message.
    wxLogNull quiet;
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    WriteFileAtomically(path, out);
}

MeasuredSizeStore& MeasuredSizeStore::Session()
{
    // The stamp is taken once, at the first call; a theme or font changed during the run counts
    // from the next start. GTK must have its display open by then, or the settings are stamped as
    // absent.
    static MeasuredSizeStore store(DefaultPath(), CurrentStamp());
    return store;
}

std::string MeasuredSizeStore::CurrentStamp()
{
    std::string stamp = ToolkitVersionStamp();
    stamp += std::string(" pango ") + pango_version_string() + '\n';
    GtkSettings* settings = gtk_settings_get_default();
    for (const char* name :
         {"gtk-theme-name", "gtk-application-prefer-dark-theme", "gtk-font-name", "gtk-xft-dpi",
          "gtk-xft-antialias", "gtk-xft-hinting", "gtk-xft-hintstyle", "gtk-xft-rgba"})
        stamp += SZK_LOCAL::SettingText(settings, name);
    for (const char* name : {"GTK_THEME", "GDK_SCALE", "GDK_DPI_SCALE", "FONTCONFIG_FILE", "FONTCONFIG_PATH"})
        stamp += SZK_LOCAL::Environment(name);
    stamp += DisplayScaleStamp();
    // The style sheets of the theme and the user's own.
    gchar* theme = nullptr;
    if (settings)
        g_object_get(settings, "gtk-theme-name", &theme, nullptr);
    const std::string themeName = theme ? theme : "";
    g_free(theme);
    const std::string config = g_get_user_config_dir();
    const std::string data = g_get_user_data_dir();
    const std::string home = g_get_home_dir();
    for (const std::string& file :
         {config + "/gtk-3.0/gtk.css", config + "/gtk-3.0/settings.ini",
          std::string("/etc/gtk-3.0/settings.ini"), "/usr/share/themes/" + themeName + "/gtk-3.0/gtk.css",
          data + "/themes/" + themeName + "/gtk-3.0/gtk.css",
          home + "/.themes/" + themeName + "/gtk-3.0/gtk.css"})
        SZK_LOCAL::StampPath(stamp, file);
    // The fonts and their configuration.
    for (const std::string& folder : {std::string("/etc/fonts"), config + "/fontconfig"})
    {
        SZK_LOCAL::StampFolders(stamp, folder);
        // Editing a file in place leaves its folder's time alone, so the configuration file is
        // stamped by itself.
        SZK_LOCAL::StampPath(stamp, folder + "/fonts.conf");
    }
    for (const std::string& folder : {std::string("/usr/share/fonts"), std::string("/usr/local/share/fonts"),
                                      data + "/fonts", home + "/.fonts"})
        SZK_LOCAL::StampFolders(stamp, folder);
    return stamp;
}

wxString MeasuredSizeStore::DefaultPath()
{
    return wxString::FromUTF8(g_get_user_cache_dir()) + "/szkola/measured-sizes";
}
} // namespace szk
