// Grid table of the monthly attendance: the column WARTOSC holds hundredths
// of a per cent and is shown and typed as a percentage with two decimals.
#pragma once
#include "controls/wxXmlGridTable.h"

namespace szk
{
class wxXmlGridTable_FMG : public wxXmlGridTable
{
public:
    ~wxXmlGridTable_FMG() override = default;
    wxString GetValue(int row, int col) override;
    void SetValue(int row, int col, const wxString& value) override;
};
} // namespace szk
