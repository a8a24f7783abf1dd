// A person's workplace: employer, its address and telephone, the position.
// Fields of the person record itself, written into the owner's person
// element.
#pragma once
#include <wx/panel.h>

namespace szk
{
class TEngineQuery;

class TPZakladPracy : public wxPanel
{
public:
    TPZakladPracy(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize);

    bool LoadFromPerson(long personDataId);
    void LoadFromAnswer(const TEngineQuery& answer);
    // The eight fields as attributes, in panel order.
    wxString GetAttributes();
    void MarkFields();
};
} // namespace szk
