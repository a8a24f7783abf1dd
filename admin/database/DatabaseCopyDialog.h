// The dialog of a database copy the engine makes (a backup, a restore): the
// page "Dane" with the files' names over a help text, the page
// "Zaawansowane" with the engine's options, the folder of the database
// settings read in and the engine's report shown after the command.
#pragma once
#include <wx/dialog.h>

class wxNotebook;
class wxPanel;
class wxSizer;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class DatabaseCopyDialog : public wxDialog
{
public:
    // Reads the folder of the database settings into its field; false when
    // it could not be read.
    bool LoadDefaults();

    wxTextCtrl* options = nullptr;

protected:
    // folderKey: the setting of "Baza danych" the folder comes from.
    DatabaseCopyDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style, const char* folderKey);

    // The pages filled (the grid of names over the help text; the advanced
    // page's sizer) under the notebook, above OK and Cancel.
    void LayOut(wxSizer* grid, const wxString& help, wxSizer* advancedSizer);
    // Sends the command; true when the engine made the copy (its report shown).
    bool RunCommand(const wxString& command);
    static void Refuse(wxWindow* parent, const wxString& text);
    // Sends the copy; true when the engine made it.
    virtual bool Run() = 0;

    wxNotebook* book;
    wxPanel* dataPage;
    wxPanel* advancedPage;
    // "Opcje" before the options on the advanced page.
    wxStaticText* optionsLabel;
    // The field LoadDefaults fills.
    wxTextCtrl* folderField = nullptr;

private:
    void OnOk(wxCommandEvent& event);

    const char* folderKey;
};
} // namespace szk
