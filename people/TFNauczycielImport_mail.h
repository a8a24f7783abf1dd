// Import of teachers' work e-mail addresses from a spreadsheet (or a text
// file): every row names a teacher by PESEL, or by surname and first name,
// and the address; the engine's outcome of each row is listed.
#pragma once
#include <wx/dialog.h>

class wxCheckBox;
class wxTextCtrl;

namespace szk
{
class TListaToolBarBase;
class wxImportListCtrl;

class TFNauczycielImport_mail : public wxDialog
{
public:
    explicit TFNauczycielImport_mail(wxWindow* parent);

    void SetFile(const wxString& path);
    // "Uruchom": false when a check stopped it before any row was sent.
    bool Run();

    TListaToolBarBase* toolbar = nullptr;
    wxTextCtrl* pathField = nullptr;
    wxCheckBox* logBox = nullptr;
    wxImportListCtrl* results = nullptr;

private:
    void ChooseFile();
    void ImportLine(const wxString& header, const wxString& line, long lineNumber);

    wxString logPath;
};
} // namespace szk
