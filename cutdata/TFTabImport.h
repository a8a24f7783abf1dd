// "Import danych": a cutting machine's log sent to the engine line by line
// (CUT_DATA TYP_AKCJI="IMPORT", the header with every line); counts of the
// new lines, of those imported before (stored once: the engine knows them)
// and of the refused ones, and the list of the refused ones. The run goes
// one line per event-loop turn, so "Przerwij" and repainting need no yield.
#pragma once
#include <vector>
#include <wx/dialog.h>

class wxButton;
class wxGauge;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class TabImportListCtrl;

class TFTabImport : public wxDialog
{
public:
    TFTabImport(wxWindow* parent, wxWindowID id = wxID_ANY);

    void SetFile(const wxString& path);
    // Reads the file; false (the reason shown) when there is nothing to run.
    bool Start();
    // Imports the next data line; false when the run has ended (its message shown).
    bool Step();
    // "Przerwij": the run stops before its next line.
    void Stop();

    // The lines stored by this run, those the engine had already, the refused.
    int GetImported() const { return imported; }
    int GetKnown() const { return known; }
    int GetErrors() const { return errors; }
    bool IsRunning() const { return running; }
    TabImportListCtrl* GetErrorList() const { return errorList; }
    wxStaticText* GetImportedLabel() const { return importedLabel; }
    wxStaticText* GetKnownLabel() const { return knownLabel; }
    wxStaticText* GetErrorsLabel() const { return errorsLabel; }

private:
    void OnIdle(wxIdleEvent& event);
    void Advance();
    void ImportLine(long lineNumber, const wxString& line);
    void Finish(bool stopped);

    wxString path;
    std::vector<wxString> lines;
    size_t next = 1;
    bool started = false;
    bool running = false;
    bool stopRequested = false;
    int imported = 0;
    int known = 0;
    int errors = 0;

    wxTextCtrl* pathField = nullptr;
    wxStaticText* importedLabel = nullptr;
    wxStaticText* knownLabel = nullptr;
    wxStaticText* errorsLabel = nullptr;
    wxGauge* gauge = nullptr;
    TabImportListCtrl* errorList = nullptr;
    wxButton* stopButton = nullptr;
};

// The module's import: asks for the file and runs its import window; false
// when the file dialog was cancelled.
bool ImportCutDataFile(wxWindow* parent);
} // namespace szk
