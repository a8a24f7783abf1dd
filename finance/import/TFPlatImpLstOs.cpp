/*
 * Lets the operator pick one payer when a search found several. The caller first loads the list
 * with LoadCandidates, then fills the labels with ShowCriteria, and then shows the dialog modally.
 * OK is accepted once a row with a positive id is selected, and GetSelectedId then gives that
 * learner.
 */
#include "finance/import/TFPlatImpLstOs.h"

#include "controls/wxXmlListCtrl.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace szk
{
TFPlatImpLstOs::TFPlatImpLstOs(wxWindow* parent) : wxDialog(parent, wxID_ANY, _(L"Wybór osoby z listy"))
{
    const wxFont bold(wxFontInfo(8).Bold());
    // Makes an empty bold label for ShowCriteria to fill; the owner is passed in because the
    // labels live in two different static boxes.
    const auto value = [&](wxWindow* owner)
    {
        auto* text = new wxStaticText(owner, wxID_ANY, wxEmptyString);
        text->SetFont(bold);
        return text;
    };
    auto* descriptionFrame = new wxStaticBoxSizer(wxHORIZONTAL, this);
    descriptionFrame->Add(
        new wxStaticText(descriptionFrame->GetStaticBox(), wxID_ANY, _(L"Treść opisu płatności:")), 0, wxALL,
        5);
    descriptionValue = value(descriptionFrame->GetStaticBox());
    descriptionFrame->Add(descriptionValue, 1, wxALL, 5);

    auto* criteriaFrame = new wxStaticBoxSizer(wxVERTICAL, this);
    wxWindow* box = criteriaFrame->GetStaticBox();
    criteriaFrame->Add(
        new wxStaticText(box, wxID_ANY, _(L"Znaleziono więcej niż jedną osobę spełniającą zadane kryteria:")),
        0, wxALL, 5);
    auto* grid = new wxFlexGridSizer(2, 5, 10);
    surnameValue = value(box);
    firstNameValue = value(box);
    groupValue = value(box);
    grid->Add(new wxStaticText(box, wxID_ANY, _("Nazwisko:")));
    grid->Add(surnameValue);
    grid->Add(new wxStaticText(box, wxID_ANY, _(L"Imię:")));
    grid->Add(firstNameValue);
    grid->Add(new wxStaticText(box, wxID_ANY, _("Grupa:")));
    grid->Add(groupValue);
    criteriaFrame->Add(grid, 0, wxALL, 5);

    candidates = new wxXmlListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                   wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
    candidates->SetMinSize(wxSize(640, 300));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(descriptionFrame, 0, wxALL | wxEXPAND, 5);
    top->Add(criteriaFrame, 0, wxALL | wxEXPAND, 5);
    top->Add(candidates, 1, wxALL | wxEXPAND, 5);
    top->Add(new wxStaticLine(this), 0, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    CentreOnParent();
    // Handling OK here takes the place of the dialog's default closing, so an OK without a choice
    // can be turned down. Cancel keeps the default.
    Bind(wxEVT_BUTTON, &TFPlatImpLstOs::OnOk, this, wxID_OK);
}

// A false result means that the list could not be loaded; the caller then skips the line without
// showing the dialog.
bool TFPlatImpLstOs::LoadCandidates(const wxString& search)
{
    return candidates->LoadWithKey(search, "ID_KLIENT");
}

void TFPlatImpLstOs::ShowCriteria(const wxString& surname, const wxString& firstName, const wxString& group,
                                  const wxString& description)
{
    surnameValue->SetLabel(surname);
    firstNameValue->SetLabel(firstName);
    descriptionValue->SetLabel(description);
    // An empty group leaves the label as it was, blank in a new dialog.
    if (!group.empty())
        groupValue->SetLabel(group);
    // The labels were empty when the sizer was fitted, so they need placing again for their new
    // widths.
    Layout();
}

void TFPlatImpLstOs::OnOk(wxCommandEvent&)
{
    if (candidates->GetSelectedId() <= 0)
    {
        wxMessageBox(_(L"Osoba nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        // Returning without EndModal keeps the dialog open for another try.
        return;
    }
    EndModal(wxID_OK);
}

// Reads the list's current row even after a cancel, so the caller has to check the result of
// ShowModal first.
long TFPlatImpLstOs::GetSelectedId() const
{
    return candidates->GetSelectedId();
}
} // namespace szk
