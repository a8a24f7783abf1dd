// The ward record dialog: the ward's enrolment and personal data on the
// first page, the e-mail and remarks on the second. Everything done with
// data is TFKlient's.
#pragma once
#include "forms/TFKlient.h"

class wxNotebook;

namespace szk
{
class TFWychowanek : public TFKlient
{
public:
    TFWychowanek(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    wxNotebook* GetNotebook() const { return notebook; }

private:
    wxNotebook* notebook = nullptr;
};
} // namespace szk
