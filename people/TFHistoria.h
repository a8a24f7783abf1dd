// One entry of an operations history: who wrote it, when and what, shown
// read-only, and its comment, which the operator may change.
#pragma once
#include <wx/dialog.h>

class wxStaticText;
class wxTextCtrl;

namespace szk
{
class TFHistoria : public wxDialog
{
public:
    TFHistoria(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    bool Load(long entryId);
    // Writes the comment; false when the engine refused it.
    bool Save();
    long GetEntryId() const { return entryId; }

    wxStaticText* authorLabel = nullptr;
    wxStaticText* dateLabel = nullptr;
    wxStaticText* descriptionLabel = nullptr;
    wxTextCtrl* commentField = nullptr;

private:
    long entryId = 0;
    // The comment's change counter as read, sent with the save.
    wxString counter;
};
} // namespace szk
