// Selection panel with a code entry between the caption button and the text:
// typing a code looks the record up by it.
#pragma once
#include "controls/IPanelWyboru.h"

namespace szk
{
class IPanelWyboruKod : public IPanelWyboru
{
public:
    IPanelWyboruKod(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void EnableChoice(bool enable) override;
    IKodCtrl* GetCodeField() const { return codeField; }
};
} // namespace szk
