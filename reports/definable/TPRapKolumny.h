// A column page of the definable report: one check box per column of the
// page's table, named by its field; gives the page's element with "1" for
// a ticked column and "0" for the others.
#pragma once
#include "reports/definable/ReportColumnTables.h"

#include <vector>
#include <wx/panel.h>

namespace szk
{
class wxXmlCheckBox;

class TPRapKolumny : public wxPanel
{
public:
    TPRapKolumny(wxWindow* parent, const ReportColumnPage& page);

    // <ELEMENT FIELD="1" FIELD="0" ... />, every column in table order.
    wxString GetDefinitionXml() const;
    // The box of a field; nullptr when the page has none.
    wxXmlCheckBox* GetBox(const wxString& field) const;

private:
    const ReportColumnPage& page;
    std::vector<wxXmlCheckBox*> boxes;
};
} // namespace szk
