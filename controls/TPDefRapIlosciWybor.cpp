/*
 * Shows the text of the definition read by id and lets a hook pick another. The hook may be empty,
 * so EnableChoice keeps the button off without one and Choose tests it again before calling.
 */
#include "controls/TPDefRapIlosciWybor.h"

#include "controls/QuantityDefinitionChooserHook.h"

#include "core/CommandText.h"

#include <wx/stattext.h>

namespace szk
{
TPDefRapIlosciWybor::TPDefRapIlosciWybor(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                         const wxSize& size, long style)
    : IPanelWyboruBezKodu(parent, id, pos, size, style)
{
    keyField = "ID_PARAMETR";
    SetCaption(_("Definicja raportu"));
    SetCaptionSize(150, 25);
    // The hook is tested now; one installed later takes effect at the next EnableChoice call.
    EnableChoice(true);
}

void TPDefRapIlosciWybor::EnableChoice(bool enable)
{
    IPanelWyboru::EnableChoice(enable && QuantityDefinitionChooserHook());
}

void TPDefRapIlosciWybor::BuildReadCommand(long id)
{
    command = FormatCommand("<PARAMETR_DANE ID_PARAMETR=\"%ld\" />", id);
}

void TPDefRapIlosciWybor::BuildDisplayText()
{
    // Only the label shows the name; the display text is left as it was.
    valueLabel->SetLabelText(query.GetField("WARTOSC_TEKST"));
}

void TPDefRapIlosciWybor::Choose(TFXmlWybor*)
{
    if (!QuantityDefinitionChooserHook())
        return;
    // Zero means nothing was chosen, and the present value stays.
    if (const long chosen = QuantityDefinitionChooserHook()(this); chosen != 0)
        SetValue(chosen);
}
} // namespace szk
