// Import of teachers' staff data from a spreadsheet that the engine reads:
// every row's cost centre (NAZWA_STANOWISKA_KOSZTOWEGO) decides the group the
// teacher serves; a cost centre without a group is assigned one on the spot.
// The engine's outcome of each row is listed.
#pragma once
#include <wx/dialog.h>

class wxCheckBox;
class wxTextCtrl;

namespace szk
{
class TFStanowiskoKosztowe;
class TListaToolBarBase;
class wxImportListCtrl;

class TFNauczycielImport_kadry : public wxDialog
{
public:
    explicit TFNauczycielImport_kadry(wxWindow* parent);

    void SetFile(const wxString& path);
    // "Uruchom": false when a check stopped it before any row was sent.
    bool Run();
    // Tool "Ustawienia": the list of cost centres.
    void EditCostCentres();
    // The group of the cost centre: 0 when none was chosen, -1 when the
    // look-up failed.
    long GroupForCostCentre(const wxString& name);

    TListaToolBarBase* toolbar = nullptr;
    wxTextCtrl* pathField = nullptr;
    wxCheckBox* logBox = nullptr;
    wxImportListCtrl* results = nullptr;
    TFStanowiskoKosztowe* costCentreDialog = nullptr;

protected:
    virtual bool ImportFile();
    virtual void ImportLine(const wxString& header, const wxString& line, long groupId);
    // Sends one line's import command and lists (and logs) its outcome.
    void SendLine(const wxString& command);
    // The message box of a check that stops the run; false.
    bool Refuse(const wxString& message);
    // Number of the line being imported in its file (from 1).
    long lineNumber = 0;

private:
    void ChooseFile();

    wxString logPath;
};
} // namespace szk
