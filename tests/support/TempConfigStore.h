// A throwaway settings file that stands in for the program's settings
// while a test runs.
#pragma once
#include <wx/string.h>

class wxConfigBase;

namespace szk::test
{
class TempConfigStore
{
public:
    TempConfigStore() = default;
    ~TempConfigStore() { Close(); }
    TempConfigStore(const TempConfigStore&) = delete;
    TempConfigStore& operator=(const TempConfigStore&) = delete;

    // Makes a fresh file and sets a config over it as the global one.
    void Open();
    // Puts the previous config back and removes the file; nothing when not open.
    void Close();
    bool IsOpen() const { return open; }

private:
    wxString store;
    wxConfigBase* previous = nullptr;
    bool open = false;
};
} // namespace szk::test
