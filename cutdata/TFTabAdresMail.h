// "Wyjściowy adres e-mail": one outgoing address of the machine-data module,
// a parameter of group MAIL named "el_listy".
#pragma once
#include <wx/dialog.h>

namespace szk
{
class wxXmlTextCtrl;

class TFTabAdresMail : public wxDialog
{
public:
    TFTabAdresMail(wxWindow* parent, wxWindowID id = wxID_ANY);

    // A new address (0) or a stored one; false when it could not be read.
    bool LoadRecord(long id);
    bool Validate() override;
    // Checks and saves; true when the engine took the address.
    bool SaveRecord();

    wxXmlTextCtrl* address = nullptr;

private:
    void OnOk(wxCommandEvent& event);

    long recordId = 0;
    wxString ownId;
    long changeCounter = 0;
};
} // namespace szk
