// A monitored task's settings, state and alarm, read only.
#pragma once
#include "controls/IDialog.h"

class wxTextCtrl;

namespace szk
{
class TFMonZadanieStan : public IDialog
{
public:
    explicit TFMonZadanieStan(wxWindow* parent, wxWindowID id = wxID_ANY,
                              const wxString& title = wxEmptyString);

    wxString GetShown(const wxString& field) const;

protected:
    void BuildReadCommand(long id) override;
    bool AfterLoad() override;

private:
    wxTextCtrl* idle;
    wxTextCtrl* status;
};
} // namespace szk
