// The person-kind boxes of the statistical reports: six boxes, all ticked
// at first, sent as <TYPY><TYP ID="n"/>...</TYPY>.
#pragma once
#include <wx/panel.h>

class wxCheckBox;

namespace szk
{
class TPRapTypy : public wxPanel
{
public:
    static constexpr int kKinds = 6;

    explicit TPRapTypy(wxWindow* parent);

    wxString GetTypesXml() const;
    wxCheckBox* GetBox(int index) const { return boxes[index]; }

private:
    wxCheckBox* boxes[kKinds] = {};
};
} // namespace szk
