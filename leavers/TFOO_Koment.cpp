#include "leavers/TFOO_Koment.h"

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

TFOO_Koment::TFOO_Koment(wxWindow* parent) : wxDialog(parent, wxID_ANY, wxEmptyString)
{
    SetTitle(_(L"Komentarz"));
    auto* nameBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Zapis "));
    auto* commentBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Komentarz"));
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
    SetSizerAndFit(top);
    CentreOnParent();
    SetSearchAccelerator(this);
    Bind(wxEVT_BUTTON, &TFOO_Koment::OnOk, this, wxID_OK);
}

void TFOO_Koment::Init(long id, const wxString& surname, const wxString& givenName)
{
    leaverId = id;
    nameLabel->SetLabel(surname + " " + givenName);
}

void TFOO_Koment::OnOk(wxCommandEvent&)
{
    if (comment->GetValue().empty())
    {
        wxMessageBox(_(L"Komentarz jest pusty"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return;
    }
    TEngineQuery save;
    if (!save.ExecuteWrite(FormatCommand("<HISTORIA_DODAJ TABELA=\"ODCHODZACY\" ID_ELEMENT=\"%ld\" "
                                         "OPIS=\"Komentarz\" OPIS_D=\"%s\"/>",
                                         leaverId, comment->GetValue())))
        return;
    EndDialogWith(*this, wxID_OK);
}
} // namespace szk
