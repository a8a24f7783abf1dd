/*
 * Shows one subject's caption with an editable description and horizontal shift, and hands the two
 * texts back without storing them. The caller fills the dialog with SetValues, shows it modally
 * and, when the result is wxID_OK, reads GetDescription and GetShift while the dialog still
 * exists.
 */
#include "templates/editor/TFWzorzecPrzedm.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
TFWzorzecPrzedm::TFWzorzecPrzedm(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxDialog(parent, id, _("Dane przedmiotu"), pos, size, style)
{
    auto* grid = new wxFlexGridSizer(3, 2, 0, 0);
    const int right = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL;
    grid->Add(new wxStaticText(this, wxID_ANY, _("Przedmiot")), 0, right, 5);
    // The 44 underscores only give the caption a width until SetValues puts in the subject.
    subjectCaption = new wxStaticText(this, wxID_ANY, wxString('_', 44));
    subjectCaption->SetForegroundColour(wxColour(255, 0, 0));
    grid->Add(subjectCaption, 0, wxALL, 5);
    grid->Add(new wxStaticText(this, wxID_ANY, _("Inny opis przedmiotu")), 0, right, 5);
    descriptionText = new wxTextCtrl(this, wxID_ANY);
    descriptionText->SetMinSize(wxSize(300, -1));
    grid->Add(descriptionText, 0, wxRIGHT | wxEXPAND, 50);
    grid->Add(new wxStaticText(this, wxID_ANY, _("Przesuniecie opisu w poziomie (mm)")), 0, right, 5);
    shiftText = new wxMaskedTextCtrl(this, wxID_ANY, wxEmptyString);
    grid->Add(shiftText, 0, wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    Centre();
    Bind(wxEVT_BUTTON, &TFWzorzecPrzedm::OnOk, this, wxID_OK);
}

// The given subject text is set first and serves as the fallback: with an id below 1, or when the
// query fails, it stays in the caption. For example, id 0 shows the text as passed, while id 12
// asks the engine for category 12 and shows its SCIEZKA.
void TFWzorzecPrzedm::SetValues(long id, const wxString& subject, const wxString& description,
                                const wxString& shift)
{
    subjectId = id;
    subjectCaption->SetLabel(subject);
    descriptionText->SetValue(description);
    shiftText->SetValue(shift);
    if (subjectId >= 1)
    {
        TEngineQuery query;
        if (query.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", subjectId)))
            subjectCaption->SetLabel(query.GetField("SCIEZKA"));
    }
    // The caption may now be longer or shorter than the one the dialog was sized for, so the sizer
    // and the window are fitted again.
    Layout();
    Fit();
}

wxString TFWzorzecPrzedm::GetDescription() const
{
    return descriptionText->GetValue();
}

wxString TFWzorzecPrzedm::GetShift() const
{
    return shiftText->GetEnteredText();
}

wxString TFWzorzecPrzedm::GetSubjectCaption() const
{
    return subjectCaption->GetLabel();
}

void TFWzorzecPrzedm::OnOk(wxCommandEvent&)
{
    // As the event is not skipped, the standard wxDialog handling of OK, with its validation and
    // data transfer, does not run. EndModal requires that the dialog was opened with ShowModal.
    EndModal(wxID_OK);
}
} // namespace szk
