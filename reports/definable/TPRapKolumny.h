// A column page of the definable report: one check box per column of the
// page's table, named by its field; gives the page's element with "1" for
// a ticked column and "0" for the others. The boxes are made when the page
// is first shown or a box is asked for (a dialog opens with its filter page).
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
    // The scrolled page holding the panel scrolls by this many pixels a line,
    // once it has boxes.
    static constexpr int kScrollStep = 10;

    TPRapKolumny(wxWindow* parent, const ReportColumnPage& page);

    // <ELEMENT FIELD="1" FIELD="0" ... />, every column in table order.
    wxString GetDefinitionXml() const;
    // The box of a field (the boxes made first); nullptr when the page has none.
    wxXmlCheckBox* GetBox(const wxString& field);
    // Makes the boxes once; false when they were there already.
    bool MakeBoxes();
    bool HasBoxes() const { return made; }

private:
    const ReportColumnPage& page;
    std::vector<wxXmlCheckBox*> boxes;
    bool made = false;
};
} // namespace szk
