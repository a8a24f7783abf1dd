// The SMS gateways of status 1 to choose from.
#pragma once
#include <wx/string.h>

class wxWindow;

namespace szk
{
// The chosen gateway's id and name (read again from the engine); false when
// none was chosen or it cannot be read.
bool ChooseSmsGateway(wxWindow* parent, long& id, wxString& name);
} // namespace szk
