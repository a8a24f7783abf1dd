/*
 * Reminds the operator about a person's e-mail address and mobile number. The constructor builds
 * two panels of the same layout, one asking to fill in the data and one asking to check it;
 * FillFromAnswer writes the values into both and hides the one that does not apply. The data comes
 * either from an answer the caller already holds or from LoadForClient, which queries the engine
 * itself.
 */
#include "forms/TFStudentAlert.h"

#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Both values start with this text in both panels, and an empty field in the answer leaves it
// standing.
const wxString kMissing = "BRAK";

wxFont BoldFont()
{
    return wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
}
} // namespace SZK_LOCAL
} // namespace

// The title argument is ignored; the window is always headed by the translated "Uwaga".
TFStudentAlert::TFStudentAlert(wxWindow* parent, wxWindowID id, const wxString& /*title*/, const wxPoint& pos,
                               const wxSize& size)
    : wxDialog(parent, id, _("Uwaga"), pos, size, wxDEFAULT_DIALOG_STYLE)
{
    fillPanel = BuildPanel(_("Należy wypełnić dane komunikacyjne słuchacza!"), wxColour(255, 0, 0),
                           _(" Adres e_mail:"), fillValues);
    checkPanel = BuildPanel(_("Należy sprawdzić poprawność danych komunikacyjnych słuchacza!"),
                            wxColour(35, 142, 35), _("Adres e_mail:"), checkValues);
    auto* grid = new wxFlexGridSizer(3, 1, 0, 0);
    grid->AddGrowableRow(0);
    grid->AddGrowableRow(1);
    grid->AddGrowableCol(0);
    grid->Add(fillPanel, 1, wxEXPAND);
    grid->Add(checkPanel, 1, wxEXPAND);
    grid->Add(new wxButton(this, wxID_CANCEL, _("Ok")), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    // Kept so that FillFromAnswer can fit the window again once a panel is hidden.
    topSizer = grid;
    SetSizerAndFit(grid);
    Layout();
    CentreOnParent();
}

// Returns the panel and hands its two value labels back through values. The labels are children of
// the panel, so the pointers last only as long as it does.
wxPanel* TFStudentAlert::BuildPanel(const wxString& message, const wxColour& colour,
                                    const wxString& emailLabel, Values& values)
{
    auto* panel = new wxPanel(this, wxID_ANY);
    auto* text = new wxStaticText(panel, wxID_ANY, message);
    text->SetForegroundColour(colour);
    text->SetFont(SZK_LOCAL::BoldFont());
    values.email = new wxStaticText(panel, wxID_ANY, SZK_LOCAL::kMissing);
    values.email->SetFont(SZK_LOCAL::BoldFont());
    values.phone = new wxStaticText(panel, wxID_ANY, SZK_LOCAL::kMissing);
    values.phone->SetFont(SZK_LOCAL::BoldFont());

    auto* grid = new wxFlexGridSizer(3, 1, 0, 0);
    grid->AddGrowableCol(0);
    grid->Add(text, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 20);
    auto* emailRow = new wxBoxSizer(wxHORIZONTAL);
    emailRow->Add(new wxStaticText(panel, wxID_ANY, emailLabel), 0, wxALL, 5);
    emailRow->Add(values.email, 0, wxALL, 5);
    grid->Add(emailRow);
    auto* phoneRow = new wxBoxSizer(wxHORIZONTAL);
    phoneRow->Add(new wxStaticText(panel, wxID_ANY, _("Numer telefonu  komórkowego:")), 0, wxALL, 5);
    phoneRow->Add(values.phone, 0, wxALL, 5);
    grid->Add(phoneRow);
    panel->SetSizer(grid);
    return panel;
}

// Call it once per dialog, since a panel hidden here is not shown again by a later call.
void TFStudentAlert::FillFromAnswer(const TEngineQuery& answer)
{
    const wxString email = answer.GetField("E_MAIL");
    const wxString phone = answer.GetField("TELEFON2");
    if (!email.empty())
    {
        fillValues.email->SetLabel(email);
        checkValues.email->SetLabel(email);
    }
    if (!phone.empty())
    {
        fillValues.phone->SetLabel(phone);
        checkValues.phone->SetLabel(phone);
    }
    // Both values are needed for the check panel. With an address but an empty TELEFON2, the fill
    // panel stays and shows the address beside BRAK.
    if (!email.empty() && !phone.empty())
        fillPanel->Hide();
    else
        checkPanel->Hide();
    // The constructor measured the window with both panels visible, so its size and position are
    // worked out again.
    topSizer->Fit(this);
    Layout();
    CentreOnParent();
}

bool TFStudentAlert::LoadForClient(long clientId)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<PELNE_DANE TYP_AKCJI=\"DANE\" ID_KLIENT=\"%ld\" />", clientId)))
        return false;
    FillFromAnswer(query);
    return true;
}

wxString TFStudentAlert::GetShownEmail() const
{
    // IsShown reads the panel's own flag, so the answer is right even before the dialog is on
    // screen. Before FillFromAnswer neither panel is hidden, and the fill panel's BRAK is
    // returned.
    return (fillPanel->IsShown() ? fillValues : checkValues).email->GetLabel();
}

wxString TFStudentAlert::GetShownPhone() const
{
    return (fillPanel->IsShown() ? fillValues : checkValues).phone->GetLabel();
}

void ShowContactReminder(wxWindow* parent, const TEngineQuery& personAnswer)
{
    // The option is tested first, so no window is built when the reminder is off.
    if (!ReadBoolField(SystemOptions, "Przypomnienie_e_mail_kom"))
        return;
    TFStudentAlert alert(parent, wxID_ANY, wxEmptyString);
    alert.FillFromAnswer(personAnswer);
    alert.ShowModal();
}
} // namespace szk
