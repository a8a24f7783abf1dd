// Import of employers from a text file: the file's header goes to the engine
// with every further line, and the engine's outcome of each line is listed.
#pragma once
#include <wx/dialog.h>

class wxTextCtrl;

namespace szk
{
class wxImportListCtrl;

class TFFirmaImport : public wxDialog
{
public:
    TFFirmaImport(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // "Uruchom": false when a check stopped it before any line was sent.
    bool Run();
    void ImportLine(const wxString& header, const wxString& line);

    wxTextCtrl* pathField = nullptr;
    wxImportListCtrl* results = nullptr;

private:
    void ChooseFile(wxCommandEvent& event);
};
} // namespace szk
