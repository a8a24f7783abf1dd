/*
 * Decodes pictures on one worker thread and gives each out once. PreloadPictures starts the
 * thread; TakePreloadedPicture joins it and then removes the picture from the map. The map needs
 * no lock against the worker, because it is read only after that join.
 */
#include "core/PicturePreload.h"
#include "core/ProgramIcons.h"
#include <map>
#include <mutex>
#include <thread>
#include <wx/filename.h>
#include <wx/log.h>

namespace szk
{
namespace
{
struct PicturePreloadState
{
    std::mutex mutex;
    std::thread thread;
    bool started = false;
    // Written by the thread only, read once it has ended.
    std::map<wxString, wxImage> pictures;

    void Wait()
    {
        // Keeps two callers from joining the same thread. Once it is joined, joinable() is false
        // and later calls go straight on.
        std::lock_guard lock(mutex);
        if (thread.joinable())
            thread.join();
    }
    // Destroying a std::thread that is still joinable ends the program, so it is joined here in
    // case no picture was ever taken.
    ~PicturePreloadState() { Wait(); }
};

PicturePreloadState& PicturePreload()
{
    static PicturePreloadState state;
    return state;
}
} // namespace

void PreloadPictures(const std::vector<wxString>& paths)
{
    PicturePreloadState& state = PicturePreload();
    std::lock_guard lock(state.mutex);
    if (state.started)
        return;
    state.started = true;
    std::vector<wxString> files;
    // Resolved by the same function as in TakePreloadedPicture, so the map's keys match its
    // look-up.
    for (const wxString& path : paths)
        files.push_back(ProgramPicturePath(path));
    state.thread = std::thread(
        [&state, files = std::move(files)]
        {
            wxLogNull quiet;
            // An unreadable file is left out, and a repeated one keeps its first image.
            for (const wxString& file : files)
                if (wxImage image = ReadProgramPicture(file); image.IsOk())
                    state.pictures.emplace(file, image);
        });
}

wxImage TakePreloadedPicture(const wxString& path)
{
    PicturePreloadState& state = PicturePreload();
    state.Wait();
    const auto at = state.pictures.find(ProgramPicturePath(path));
    if (at == state.pictures.end())
        return wxImage();
    wxImage image = at->second;
    state.pictures.erase(at);
    return image;
}
} // namespace szk
