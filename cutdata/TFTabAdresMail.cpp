/*
 * Edits one outgoing mail address in a small dialog: a single text field, checked and then sent to
 * the engine as one parameter command. SaveRecord runs Validate first, trims the text again and
 * chooses between inserting and changing by recordId. The record's number, its change counter and
 * the sending itself come from the base class.
 */
#include "cutdata/TFTabAdresMail.h"

#include "controls/FormWalkers.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/DllCom.h"
#include "core/TEngineQuery.h"
#include "forms/ConflictReload.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kMaxAddressLength = 100;
} // namespace SZK_LOCAL
} // namespace

TFTabAdresMail::TFTabAdresMail(wxWindow* parent, wxWindowID id)
    : ListParameterDialog(parent, id, _(L"Wyjściowy adres e-mail"), wxDefaultPosition, wxDefaultSize,
                          wxDEFAULT_DIALOG_STYLE)
{
    address = new wxXmlTextCtrl(this, wxID_ANY);
    address->SetName("WARTOSC_TEKST");
    address->SetMaxLength(SZK_LOCAL::kMaxAddressLength);
    address->SetMinSize(wxSize(350, -1));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, _(L"Adres e-mail")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    row->Add(address, 0, wxALIGN_CENTER_VERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(row, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 20);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    Finish(top);
}

// Checks a trimmed copy and leaves the control as it was typed, so code that uses the address
// afterwards has to trim it again. The empty text is tested before the format to get a message of
// its own.
bool TFTabAdresMail::Validate()
{
    // Blanks around the address are not part of it.
    const wxString text = wxString(address->GetValue()).Trim(false).Trim(true);
    if (text.empty())
    {
        address->SetFocus();
        wxMessageBox(_(L"Podaj adres e-mail"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    if (!IsValidEmail(text))
    {
        address->SetFocus();
        wxMessageBox(_(L"Adres e-mail nie jest prawidłowy"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    return true;
}

bool TFTabAdresMail::SaveRecord()
{
    if (!Validate())
        return false;
    // The same trimming as in Validate, so what is sent is exactly the text that passed the check.
    const wxString typed = wxString(address->GetValue()).Trim(false).Trim(true);
    // A recordId of 0 inserts a new parameter; any other value changes that record and carries
    // changeCounter along. ID_WLASNE is written only when ownId holds something, so a record
    // without one is sent with the attribute left out, not empty.
    const wxString command =
        recordId != 0
            ? (ownId.empty()
                   ? FormatCommand("<PARAMETR_EDYTUJ ID_PARAMETR=\"%ld\" ZMIANA_NR=\"%ld\" GRUPA=\"MAIL\" "
                                   "NAZWA=\"el_listy\" WARTOSC_TEKST=\"%s\"/>",
                                   recordId, changeCounter, typed)
                   : FormatCommand("<PARAMETR_EDYTUJ ID_PARAMETR=\"%ld\" ZMIANA_NR=\"%ld\" GRUPA=\"MAIL\" "
                                   "NAZWA=\"el_listy\" ID_WLASNE=\"%s\" WARTOSC_TEKST=\"%s\"/>",
                                   recordId, changeCounter, ownId, typed))
            : FormatCommand("<PARAMETR_NOWY GRUPA=\"MAIL\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"%s\"/>", typed);
    return SendRecord(command, _(L"Adres e-mail został zmieniony"), _(L"Adres e-mail został dodany"));
}
} // namespace szk
