/*
 * Swaps the global config for one over a temporary file and back again.
 */
#include "tests/support/TempConfigStore.h"
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>

namespace szk::test
{
void TempConfigStore::Open()
{
    Close();
    store = wxFileName::CreateTempFileName("szk-store");
    previous =
        wxConfigBase::Set(new wxFileConfig("szkola", wxString(), store, wxString(), wxCONFIG_USE_LOCAL_FILE));
    open = true;
}

void TempConfigStore::Close()
{
    if (!open)
        return;
    open = false;
    // Set returns the config it replaces, here the temporary one. It is deleted before its file,
    // because a wxFileConfig writes unsaved changes when destroyed.
    delete wxConfigBase::Set(previous);
    previous = nullptr;
    wxRemoveFile(store);
    store.clear();
}
} // namespace szk::test
