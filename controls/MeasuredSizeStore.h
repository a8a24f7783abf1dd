// Sizes the toolkit measured (captions, labels, controls of a kind) kept in a
// file between runs: measuring them is most of a record dialog's making the
// first time in a run. The file is used only while what decides the sizes
// (the toolkit, its theme and style sheets, the font settings, the installed
// fonts and their configuration, the scale) is as it was when it was written;
// else every size is measured again and the file written anew.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <wx/gdicmn.h>
#include <wx/string.h>

namespace szk
{
class MeasuredSizeStore
{
public:
    // Reads path (when its stamp is stamp) at the first Find; an empty path
    // keeps the sizes in memory only.
    MeasuredSizeStore(const wxString& path, const std::string& stamp);
    // A write still due is done now.
    ~MeasuredSizeStore();
    MeasuredSizeStore(const MeasuredSizeStore&) = delete;
    MeasuredSizeStore& operator=(const MeasuredSizeStore&) = delete;

    // The size kept under the key; false when none is.
    bool Find(const wxString& key, wxSize& size);
    // Keeps a size measured; the file is written once the program is idle
    // again (at once when there is no program object).
    void Keep(const wxString& key, const wxSize& size);
    // Writes the sizes kept (nothing when there is no path).
    void Write();
    // Whether the sizes came from the file.
    bool FromFile() const { return fromFile; }

    // The store of the program's run, in the user's cache folder.
    static MeasuredSizeStore& Session();
    static std::string CurrentStamp();
    static wxString DefaultPath();

private:
    void Load();

    wxString path;
    std::string stamp;
    // By the digest of the key.
    std::unordered_map<std::string, wxSize> sizes;
    bool loaded = false;
    bool fromFile = false;
    bool writeDue = false;
    // Held by the write put off to the idle moment: none after the store went.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
} // namespace szk
