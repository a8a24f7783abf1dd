/*
 * Edits an e-mail address together with a consent choice that is open only while the address has
 * text. Loading sets both values with the text handler held off; typing afterwards runs the
 * handler, which opens or empties the choice. An owner calls Validate before GetAttributes, since
 * the latter writes an unmade choice as a refusal.
 */
#include "forms/TPEmail.h"

#include "controls/MeasuredCaption.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlBoolComboBox.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "forms/TPOsoba.h"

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
constexpr int kAddressId = 200;
const wxColour kMarked(205, 255, 205);

// Works on a copy, so the text in the control keeps its trailing blanks; leading ones are not
// removed.
wxString TrimmedRight(wxString text)
{
    text.Trim(true);
    return text;
}
} // namespace SZK_LOCAL
} // namespace

TPEmail::TPEmail(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL)
{
    auto* box = new wxStaticBox(this, wxID_ANY, _("e-mail"));
    auto* addressLabel = NewMeasuredCaption(this, _("Adres"));
    address = new wxTextCtrl(this, SZK_LOCAL::kAddressId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "E_MAIL");
    auto* consentLabel = NewMeasuredCaption(this, _("Zgoda na otrzymywanie wiadomości e-mail"));
    consent = new wxXmlBoolComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                    nullptr, wxCB_READONLY | wxCB_DROPDOWN, wxDefaultValidator, "WYS_MAIL");
    address->SetMinSize(wxSize(300, -1));
    address->SetMaxLength(50);
    consent->SetMinSize(wxSize(100, -1));

    auto* sizer = new wxStaticBoxSizer(box, wxVERTICAL);
    auto* grid = new wxFlexGridSizer(1, 4, 0, 0);
    grid->Add(addressLabel, 0, wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(address, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 40);
    grid->Add(consentLabel, 0, wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(consent, 0, wxALIGN_CENTER_VERTICAL, 0);
    sizer->Add(grid, 1, wxEXPAND, 0);
    SetSizer(sizer);
    sizer->Fit(this);
    consent->Disable();
    // Text events travel up from the control to the panel; the id keeps those of the consent box
    // out of this handler.
    Bind(wxEVT_TEXT, &TPEmail::OnAddressChanged, this, SZK_LOCAL::kAddressId);
}

void TPEmail::MarkRequiredFields()
{
    address->SetBackgroundColour(SZK_LOCAL::kMarked);
    consent->SetBackgroundColour(SZK_LOCAL::kMarked);
    // Replaces the colour set just above when the address is mandatory; the consent box keeps the
    // ordinary mark.
    if (ReadBoolField(SystemOptions, "Adres_e_mail_kom_obowiazkowe"))
        address->SetBackgroundColour(TPOsoba::RequiredColour());
}

void TPEmail::LoadFromAnswer(const TEngineQuery& answer)
{
    LoadValues(answer.GetField("E_MAIL"), answer.GetField("WYS_MAIL"));
}

void TPEmail::LoadValues(const wxString& addressText, const wxString& consentText)
{
    // SetValue raises a text event at once, and the flag makes the handler ignore it; whether the
    // choice is open is settled at the end instead.
    loading = true;
    address->SetValue(addressText);
    consent->SetValueText(consentText);
    loading = false;
    consent->Enable(!SZK_LOCAL::TrimmedRight(address->GetValue()).empty());
}

void TPEmail::OnAddressChanged(wxCommandEvent& event)
{
    event.Skip();
    if (loading)
        return;
    // An address of blanks alone counts as empty, and the consent given for the former address is
    // dropped.
    if (SZK_LOCAL::TrimmedRight(address->GetValue()).empty())
    {
        consent->Disable();
        consent->SetValueText(wxString());
    }
    else if (!consent->IsEnabled())
    {
        // Reached only when the address changes from empty to filled. The choice starts blank, and
        // further typing leaves it alone because the box is enabled by then.
        consent->Enable();
        consent->SetValueText(wxString());
    }
}

bool TPEmail::Validate()
{
    const wxString typed = address->GetValue();
    const wxString trimmed = SZK_LOCAL::TrimmedRight(typed);
    auto fail = [this](const wxString& message)
    {
        wxMessageBox(message, _("Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    };
    // Checks the text as typed, trailing blanks included; an empty field skips the format check.
    if (!typed.empty() && !IsValidEmail(typed))
        return fail(_("Niepoprawny format adresu e-mail.\nAdres e-mail powinien mieć format *@*.*"));
    if (ReadBoolField(SystemOptions, "Adres_e_mail_kom_obowiazkowe") && trimmed.empty())
    {
        address->SetFocus();
        return fail(_("Pole <Adres e-mail> jest wymagane i musi być wypełnione"));
    }
    // A negative state means that neither answer has been chosen, which is accepted only without
    // an address.
    if (!trimmed.empty() && consent->GetState() < 0)
        return fail(_("Pole <Zgoda na otrzymywanie wiadomości e-mail> jest wymagane i musi być wypełnione"));
    return true;
}

wxString TPEmail::GetAttributes() const
{
    // Only state 1 is written as 1; a refusal and an unmade choice both give WYS_MAIL="0".
    return FormatCommand("E_MAIL=\"%s\" WYS_MAIL=\"%d\" ", SZK_LOCAL::TrimmedRight(address->GetValue()),
                         consent->GetState() == 1 ? 1 : 0);
}
} // namespace szk
