// Import of pupils from a file into one group: every line of a text file
// (or row of a spreadsheet) goes to the engine with the file's header, and
// the engine's outcome of each is listed; a refused line says why, with its
// line number, and the import goes on.
#pragma once
#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxCheckBox;
class wxComboBox;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class wxImportListCtrl;
class wxMaskedTextCtrl;

// What one import makes of the lines: pupils (with the group's book and the
// intake) or teachers.
struct PersonImportKind
{
    const wchar_t* title;
    bool pupils;
};

class TFOsobaImport : public wxDialog
{
public:
    TFOsobaImport(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // What choosing a file and a group do after their dialogs.
    void SetFile(const wxString& path);
    bool SetGroup(long groupId);
    // "Uruchom": false when a check stopped it before any line was sent.
    bool RunImport();

    wxTextCtrl* pathField = nullptr;
    wxCheckBox* logBox = nullptr;
    wxStaticText* groupLabel = nullptr;
    wxStaticText* bookLabel = nullptr;
    wxMaskedTextCtrl* dateField = nullptr;
    wxComboBox* intakeChoice = nullptr;
    wxImportListCtrl* results = nullptr;

protected:
    TFOsobaImport(wxWindow* parent, const PersonImportKind& kind);

private:
    void OnChooseFile(wxCommandEvent& event);
    void OnChooseGroup(wxCommandEvent& event);
    bool RunText();
    bool RunSpreadsheet();
    void ImportLine(const wxString& header, const wxString& line, long lineNumber, int format);

    const PersonImportKind& kind;
    long groupId = 0;
    long intakeId = 0;
    wxString bookSymbol;
    wxString logPath;
    wxArrayString intakes;
};
} // namespace szk
