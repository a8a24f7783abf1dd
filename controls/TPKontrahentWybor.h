// Selection panel of a contractor. Its chooser is the contractor list in
// choosing mode (ContractorChooserHook); without it the caption button
// stays disabled.
#pragma once
#include "controls/IPanelWyboru.h"

namespace szk
{
class TPKontrahentWybor : public IPanelWyboruBezKodu
{
public:
    TPKontrahentWybor(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // Shows the company of the contractor client; false (previous choice
    // kept) when a read fails. The owner is not notified.
    bool SetClient(long clientId);
    void SetLabelText(const wxString& text);
    // The choice stays off while there is no contractor list to choose from.
    void EnableChoice(bool enable) override;
    // The category (a city) whose contractors the chooser lists.
    void SetListCategory(long category) { listCategory = category; }
    long GetListCategory() const { return listCategory; }

protected:
    void BuildReadCommand(long id) override;
    void BuildDisplayText() override;
    void Choose(TFXmlWybor* chooser) override;

private:
    // Contractor category handed to the contractor list; -1: every category.
    long listCategory = -1;
};
} // namespace szk
