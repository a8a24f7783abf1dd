// System options page "Ogólne": register books, certificates, personal
// data, pupils' saving rules, messages and the state-system report.
#pragma once
#include "admin/options/OptionRowsPage.h"

#include <wx/arrstr.h>

namespace szk
{
class wxXmlComboBox;

class TPOpcSystem : public OptionRowsPage
{
public:
    explicit TPOpcSystem(wxWindow* parent);

    bool Validate() override;

    wxXmlComboBox* GetBirthDateRangeList() const { return birthDateRange; }

private:
    wxArrayString birthDateRangeItems;
    wxXmlComboBox* birthDateRange = nullptr;
};
} // namespace szk
