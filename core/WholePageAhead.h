// The whole text of a page shown by its first rows: its command goes to the
// engine in the background at once, while the user reads and scrolls the
// first rows, and the page takes the answer once it has come. Asked for
// before (printing, saving, copying), it is waited for with its progress
// shown. Another command sent meanwhile drops it: it is sent again once the
// engine is free. Dropped before its answer came, it stops the command.
#pragma once
#include <wx/string.h>

namespace szk
{
class WholePageAhead
{
public:
    // Sends command (a read) ahead.
    explicit WholePageAhead(const wxString& command);
    ~WholePageAhead();
    WholePageAhead(const WholePageAhead&) = delete;
    WholePageAhead& operator=(const WholePageAhead&) = delete;

    // True once the answer can be taken without waiting.
    bool IsAnswered() const;
    // Sends the command again when another one dropped it and the engine
    // is free (and has no other one sent ahead).
    void KeepSent();
    // The whole page, waited for when it has not come yet (sent again when
    // it was dropped); false when it was refused or stopped. Taken once.
    bool Take(wxString& page);

private:
    wxString command;
    bool taken = false;
};
} // namespace szk
