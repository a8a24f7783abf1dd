// System options page "Finansowe": cash-document numbering, arrears
// warnings, payment defaults and the monthly attendance fee.
#pragma once
#include <wx/panel.h>

namespace szk
{
class TEngineQuery;

class TPOpcSysFinansowe : public wxPanel
{
public:
    explicit TPOpcSysFinansowe(wxWindow* parent);

    wxString GetAttributes();
    void Load(const TEngineQuery& answer);
    bool Validate() override;
};
} // namespace szk
