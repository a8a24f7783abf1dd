// "Wyjściowy adres e-mail": one outgoing address of the machine-data module,
// a parameter of group MAIL named "el_listy".
#pragma once
#include "forms/ListParameterDialog.h"

namespace szk
{
class wxXmlTextCtrl;

class TFTabAdresMail : public ListParameterDialog
{
public:
    TFTabAdresMail(wxWindow* parent, wxWindowID id = wxID_ANY);

    bool Validate() override;
    // Checks and saves; true when the engine took the address.
    bool SaveRecord() override;

    wxXmlTextCtrl* address = nullptr;
};
} // namespace szk
