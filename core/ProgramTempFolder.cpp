#include "core/ProgramTempFolder.h"
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>
#include <wx/filename.h>
#include <wx/module.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Plain values only: nothing here is left for the static destructors, which
// run after the toolkit has shut down.
std::mutex& FolderMutex()
{
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

std::string& FolderPath()
{
    static std::string* path = new std::string;
    return *path;
}

std::string MadeFolder()
{
    std::lock_guard<std::mutex> lock(FolderMutex());
    std::string& path = FolderPath();
    if (path.empty())
    {
        std::string pattern = std::string(wxFileName::GetTempDir().utf8_str()) + "/szk-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data())) // mode 0700
            path = buffer.data();
    }
    return path;
}

// Removes the folder when the toolkit cleans up its modules, after the
// application's own exit and before the static destructors.
class ProgramTempFolderModule : public wxModule
{
public:
    bool OnInit() override { return true; }
    void OnExit() override { RemoveProgramTempFolder(); }

private:
    wxDECLARE_DYNAMIC_CLASS(ProgramTempFolderModule);
};
wxIMPLEMENT_DYNAMIC_CLASS(ProgramTempFolderModule, wxModule);
} // namespace SZK_LOCAL
} // namespace

wxString ProgramTempFolder()
{
    return wxString::FromUTF8(SZK_LOCAL::MadeFolder());
}

wxString ProgramTempFile(const wxString& prefix, const wxString& extension)
{
    const std::string folder = SZK_LOCAL::MadeFolder();
    if (folder.empty())
        return wxString();
    const std::string suffix = extension.empty() ? std::string() : "." + std::string(extension.utf8_str());
    std::string pattern = folder + "/" + std::string(prefix.utf8_str()) + "XXXXXX" + suffix;
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = mkstemps(buffer.data(), static_cast<int>(suffix.size()));
    if (fd < 0)
        return wxString();
    close(fd);
    return wxString::FromUTF8(buffer.data());
}

void RemoveProgramTempFolder()
{
    std::lock_guard<std::mutex> lock(SZK_LOCAL::FolderMutex());
    std::string& path = SZK_LOCAL::FolderPath();
    if (path.empty())
        return;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    path.clear();
}

wxString ViewerSafeExtension(const wxString& extension)
{
    static const char* const known[] = {"jpg", "jpeg", "png", "gif",  "tif", "tiff", "pcx",  "bmp", "pdf",
                                        "txt", "rtf",  "doc", "docx", "odt", "xls",  "xlsx", "ods", "csv"};
    const wxString lower = extension.Lower();
    for (const char* one : known)
        if (lower == one)
            return lower;
    return wxString();
}
} // namespace szk
