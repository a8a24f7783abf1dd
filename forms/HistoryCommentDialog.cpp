/*
 * Asks for a one-line comment and writes it to the history of one record. The caller makes the
 * dialog with the history's table, names the record through SetRecord and then shows it. OnOk
 * joins the table, the record id and the text into one command, and closes the dialog only when
 * the write succeeded.
 */
#include "forms/HistoryCommentDialog.h"

#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr unsigned long kMaxComment = 100;
} // namespace SZK_LOCAL
} // namespace

HistoryCommentDialog::HistoryCommentDialog(wxWindow* parent, const wxString& title, const wxString& table_)
    : wxDialog(parent, wxID_ANY, wxEmptyString), table(table_)
{
    SetTitle(title);
    auto* nameBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Zapis "));
    auto* commentBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Komentarz"));
    // The 44 underscores hold the width for a name while the dialog is fitted; SetRecord puts the
    // real name in later without fitting again.
    nameLabel = new wxStaticText(nameBox->GetStaticBox(), wxID_ANY, wxString('_', 44));
    comment = new wxTextCtrl(commentBox->GetStaticBox(), wxID_ANY);
    comment->SetMinSize(wxSize(400, -1));
    comment->SetMaxLength(SZK_LOCAL::kMaxComment);
    nameBox->Add(nameLabel, 0, wxALL, 5);
    commentBox->Add(comment, 0, wxALL | wxEXPAND, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(nameBox, 0, wxALL | wxEXPAND, 5);
    top->Add(commentBox, 0, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    // Fitting comes before centring, which depends on the final size.
    SetSizerAndFit(top);
    CentreOnParent();
    SetSearchAccelerator(this);
    Bind(wxEVT_BUTTON, &HistoryCommentDialog::OnOk, this, wxID_OK);
}

// Must be called before OK is pressed, as the id stays 0 until then and would go out in the
// command.
void HistoryCommentDialog::SetRecord(long id, const wxString& name)
{
    recordId = id;
    nameLabel->SetLabel(name);
}

void HistoryCommentDialog::OnOk(wxCommandEvent&)
{
    if (comment->GetValue().empty())
    {
        // The dialog stays open, so the comment can still be typed.
        wxMessageBox(_(L"Komentarz jest pusty"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    TEngineQuery save;
    // A refused write also leaves the dialog open with the text kept for another try.
    if (!save.ExecuteWrite(
            FormatCommand("<HISTORIA_DODAJ TABELA=\"%s\" ID_ELEMENT=\"%ld\" OPIS=\"Komentarz\" "
                          "OPIS_D=\"%s\"/>",
                          table, recordId, comment->GetValue())))
        return;
    EndDialogWith(*this, wxID_OK);
}
} // namespace szk
