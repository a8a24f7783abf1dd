/*
 * Builds the common frame of the database copy dialogs and runs their command. A derived class
 * puts its controls on the two pages, sets folderField and calls LayOut. OK leads through OnOk to
 * the derived Run, which can use RunCommand to send the command and show the report.
 */
#include "admin/database/DatabaseCopyDialog.h"

#include "admin/database/DatabaseFolders.h"
#include "controls/TFDLog.h"
#include "core/TEngineQuery.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
// The key is kept as a pointer, not copied, so its text must outlive the dialog, as a string
// literal does.
DatabaseCopyDialog::DatabaseCopyDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                       const wxPoint& pos, const wxSize& size, long style, const char* key)
    : wxDialog(parent, id, title, pos, size, style), folderKey(key)
{
    book = new wxNotebook(this, wxID_ANY);
    dataPage = new wxPanel(book);
    advancedPage = new wxPanel(book);
    optionsLabel = new wxStaticText(advancedPage, wxID_ANY, _("Opcje"));
    options = new wxTextCtrl(advancedPage, wxID_ANY);
    options->SetMinSize(wxSize(200, -1));
    Bind(wxEVT_BUTTON, &DatabaseCopyDialog::OnOk, this, wxID_OK);
}

// The controls in grid must be children of dataPage and those in advancedSizer children of
// advancedPage, since each sizer is set on its page.
void DatabaseCopyDialog::LayOut(wxSizer* grid, const wxString& helpText, wxSizer* advancedSizer)
{
    auto* help = new wxStaticBoxSizer(wxVERTICAL, dataPage, wxEmptyString);
    help->Add(new wxStaticText(help->GetStaticBox(), wxID_ANY, helpText), 0, wxALL, 5);
    auto* dataSizer = new wxBoxSizer(wxVERTICAL);
    dataSizer->Add(grid, 0, wxALL | wxEXPAND, 5);
    dataSizer->Add(help, 0, wxALL | wxEXPAND, 5);
    dataPage->SetSizer(dataSizer);
    book->AddPage(dataPage, _("Dane"), true);
    advancedPage->SetSizer(advancedSizer);
    book->AddPage(advancedPage, _("Zaawansowane"));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, _("Ok"));
    // Return in a field presses "Ok".
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(book, 1, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    // Fitting comes last, when both pages are filled, so that the window is sized for them.
    SetSizerAndFit(top);
    Centre(wxBOTH);
}

bool DatabaseCopyDialog::LoadDefaults()
{
    wxString value;
    if (!ReadDatabaseFolder(folderKey, value))
        return false;
    // folderField starts as null, so the derived class must have set it before this call.
    folderField->ChangeValue(value);
    return true;
}

void DatabaseCopyDialog::Refuse(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}

bool DatabaseCopyDialog::RunCommand(const wxString& command)
{
    TEngineQuery query;
    if (!query.ExecuteWrite(command, true, true))
        return false;
    TFDLog log(this, wxID_ANY, _("Log"));
    log.AppendMessages(query.GetText());
    log.ShowModal();
    return true;
}

void DatabaseCopyDialog::OnOk(wxCommandEvent&)
{
    // The event is not skipped, so the toolkit's own OK handling does not close the dialog: when
    // Run returns false, it stays open with the input kept.
    if (Run())
        EndModal(wxID_OK);
}
} // namespace szk
