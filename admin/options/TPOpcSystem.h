// System options page "Ogólne": register books, certificates, personal
// data, pupils' saving rules, messages and the state-system report.
#pragma once
#include <wx/arrstr.h>
#include <wx/panel.h>

namespace szk
{
class TEngineQuery;
class wxXmlComboBox;

class TPOpcSystem : public wxPanel
{
public:
    explicit TPOpcSystem(wxWindow* parent);

    wxString GetAttributes();
    void Load(const TEngineQuery& answer);
    bool Validate() override;

    wxXmlComboBox* GetBirthDateRangeList() const { return birthDateRange; }

private:
    wxArrayString birthDateRangeItems;
    wxXmlComboBox* birthDateRange = nullptr;
};
} // namespace szk
