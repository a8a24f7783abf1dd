/*
 * Shows a school period as text worked out from its selected id and lets the user change it in a
 * modal dialog. With no read needed, the read command is left empty.
 */
#include "forms/TPanelOkresSzkolny.h"
#include "core/SchoolPeriod.h"
#include "forms/TFOkresSzkolny.h"

#include <wx/stattext.h>

namespace szk
{
TPanelOkresSzkolny::TPanelOkresSzkolny(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style)
    : IPanelWyboruBezKodu(parent, id, pos, size, style)
{
    SetCaption(_(L"Okres"));
}

void TPanelOkresSzkolny::BuildReadCommand(long)
{
    command.clear();
}

void TPanelOkresSzkolny::BuildDisplayText()
{
    displayText = FormatSchoolPeriod(selectedId);
    valueLabel->SetLabelText(displayText);
    if (sizer)
        sizer->Layout();
}

void TPanelOkresSzkolny::Choose(TFXmlWybor*)
{
    TFOkresSzkolny dialog(this, wxID_ANY, wxEmptyString);
    // Closing the dialog with anything but OK leaves the present value as it was.
    if (dialog.ShowModal() == wxID_OK)
        SetValue(dialog.GetPeriod());
}
} // namespace szk
