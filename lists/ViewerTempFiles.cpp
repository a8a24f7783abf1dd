#include "lists/ViewerTempFiles.h"
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <wx/filename.h>

namespace szk
{
namespace
{
class ViewerTempFilesFolder
{
public:
    ~ViewerTempFilesFolder()
    {
        if (!path.empty())
            wxFileName::Rmdir(wxString::FromUTF8(path), wxPATH_RMDIR_RECURSIVE);
    }

    const std::string& Get()
    {
        if (path.empty())
        {
            std::string pattern = std::string(wxFileName::GetTempDir().utf8_str()) + "/szkview-XXXXXX";
            std::vector<char> buffer(pattern.begin(), pattern.end());
            buffer.push_back('\0');
            if (mkdtemp(buffer.data())) // mode 0700
                path = buffer.data();
        }
        return path;
    }

private:
    std::string path;
};

ViewerTempFilesFolder viewerTempFilesFolder;
} // namespace

wxString ViewerTempFolder()
{
    return wxString::FromUTF8(viewerTempFilesFolder.Get());
}

wxString ViewerTempFile(const wxString& prefix, const wxString& extension)
{
    const std::string& folder = viewerTempFilesFolder.Get();
    if (folder.empty())
        return wxString();
    const std::string suffix = extension.empty() ? std::string() : "." + std::string(extension.utf8_str());
    std::string pattern = folder + "/" + std::string(prefix.utf8_str()) + "XXXXXX" + suffix;
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = mkstemps(buffer.data(), int(suffix.size()));
    if (fd < 0)
        return wxString();
    close(fd);
    return wxString::FromUTF8(buffer.data());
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
