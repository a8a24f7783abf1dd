// The pupil record dialog: the enrolment and personal data on the first
// page, the workplace, e-mail and remarks on the second. Everything done
// with data is TFKlient's.
#pragma once
#include "forms/TFKlient.h"

class wxNotebook;
class wxPanel;
class wxScrolledWindow;

namespace szk
{
class TFStudent : public TFKlient
{
public:
    TFStudent(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    wxNotebook* GetNotebook() const { return notebook; }

private:
    wxNotebook* notebook = nullptr;
    wxScrolledWindow* basicPage = nullptr;
    wxPanel* otherPage = nullptr;
};
} // namespace szk
