// Operator options page "Zachowanie": three behaviour flags.
#pragma once
#include <wx/panel.h>

class wxCheckBox;

namespace szk
{
class TEngineQuery;
class wxXmlCheckBox;

class TPOpcZachowanie : public wxPanel
{
public:
    explicit TPOpcZachowanie(wxWindow* parent);

    void Load(const TEngineQuery& answer);
    // The ZACHOWANIE element, naming the option set's change counter.
    wxString BuildXml(const wxString& counter);

    wxCheckBox* GetGroupEditingBox() const { return groupEditing; }

private:
    // Names the boxes by their options; the group-editing box carries none
    // (a plain box) while the system option of the same name is on.
    void BindOptionNames();

    wxXmlCheckBox* printouts = nullptr;
    wxCheckBox* groupEditing = nullptr;
    wxXmlCheckBox* thousands = nullptr;
};
} // namespace szk
