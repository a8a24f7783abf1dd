/*
 * Asks for the layout of a payment file and whether it starts with a header line. The radio
 * buttons are added in the order of the format numbers, so the selected index is itself the
 * format. The caller reads both answers after ShowModal returns wxID_OK.
 */
#include "finance/import/TFPlatImpFormat.h"

#include "finance/import/PaymentImportRules.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace szk
{
TFPlatImpFormat::TFPlatImpFormat(wxWindow* parent) : wxDialog(parent, wxID_ANY, _("Format pliku importu"))
{
    wxArrayString labels;
    for (int i = 0; i < kPaymentFileFormats; ++i)
        labels.Add(PaymentFormatDialogLabel(i));
    formats = new wxRadioBox(this, wxID_ANY, _(L"Format pliku z danymi płatności"), wxDefaultPosition,
                             wxDefaultSize, labels, 1, wxRA_SPECIFY_COLS);
    // Each opening starts at format 0 with the header box clear, whatever was chosen before.
    formats->SetSelection(0);
    auto* frame = new wxStaticBoxSizer(wxVERTICAL, this);
    // The parent is the static box, as wxWidgets expects for controls laid out by a
    // wxStaticBoxSizer.
    headerBox = new wxCheckBox(frame->GetStaticBox(), wxID_ANY, _(L"Posiada wiersz nagłówka"));
    frame->Add(headerBox, 0, wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(formats, 0, wxALL | wxEXPAND, 5);
    top->Add(frame, 0, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    Centre(wxBOTH);
}

int TFPlatImpFormat::GetFormat() const
{
    return formats->GetSelection();
}

bool TFPlatImpFormat::HasHeaderLine() const
{
    return headerBox->GetValue();
}
} // namespace szk
