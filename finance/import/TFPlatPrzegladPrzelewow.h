// Review of a decoded bank statement's transfers before they are imported:
// a transfer marked to be skipped is struck out. The marks are written into
// the decoded table itself (its field Status), which the caller owns.
#pragma once
#include <wx/dialog.h>

class wxToolBar;

namespace szk
{
class TEngineRecordset;
class wxXmlVirtListCtrl;

class TFPlatPrzegladPrzelewow : public wxDialog
{
public:
    explicit TFPlatPrzegladPrzelewow(wxWindow* parent);

    // Shows the table; the engine's marks stand ("0": booked before).
    void SetTransfers(TEngineRecordset* transfers);
    void SkipTransfer();
    void RestoreTransfer();

    wxToolBar* toolbar = nullptr;
    wxXmlVirtListCtrl* list = nullptr;

private:
    void Mark(const wxString& status);
    void OnListKey(wxKeyEvent& event);

    TEngineRecordset* table = nullptr;
};
} // namespace szk
