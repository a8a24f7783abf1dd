/*
 * Shows a contractor's company name and lets a hook pick another contractor. SetClient makes two
 * reads through the same query, first the client for its company id, then the company for its
 * names, and a choice goes through it.
 */
#include "controls/TPKontrahentWybor.h"

#include "controls/ContractorChooserHook.h"
#include "core/CommandText.h"

#include <wx/button.h>
#include <wx/stattext.h>

namespace szk
{
TPKontrahentWybor::TPKontrahentWybor(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : IPanelWyboruBezKodu(parent, id, pos, size, style)
{
    keyField = "ID_DANE_FIRMA";
    SetCaption(_("Kontrahent"));
    EnableChoice(true);
}

void TPKontrahentWybor::EnableChoice(bool enable)
{
    IPanelWyboru::EnableChoice(enable && ContractorChooserHook());
}

bool TPKontrahentWybor::SetClient(long clientId)
{
    if (!query.Execute(FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", clientId), true, false))
        return false;
    // Taken before the second Execute, which puts the company's answer in the query.
    const long companyId = query.GetFieldLong("ID_DANE");
    if (!query.Execute(FormatCommand("<DANE_FIRMA_DANE ID_DANE_FIRMA=\"%ld\"/>", companyId), true, false))
        return false;
    // Set only after both reads succeed, so a failure keeps the old id and label. The client's id
    // is kept, not the company's.
    selectedId = clientId;
    BuildDisplayText();
    return true;
}

void TPKontrahentWybor::SetLabelText(const wxString& text)
{
    valueLabel->SetLabelText(text);
}

void TPKontrahentWybor::BuildReadCommand(long id)
{
    command = FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", id);
}

void TPKontrahentWybor::BuildDisplayText()
{
    displayText = query.GetField("NAZWA1") + " " + query.GetField("NAZWA2") + " " + query.GetField("NAZWA3");
    valueLabel->SetLabelText(displayText);
}

void TPKontrahentWybor::Choose(TFXmlWybor*)
{
    if (!ContractorChooserHook())
        return;
    // Zero means no choice was made.
    if (const long chosen = ContractorChooserHook()(this, listCategory); chosen != 0)
        SetClient(chosen);
}
} // namespace szk
