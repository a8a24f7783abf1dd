// Change of a monitored task's status: the one operation its status offers
// (switching off, switching on, confirming an alarm).
#pragma once
#include "controls/IDialog.h"

class wxStaticText;

namespace szk
{
class TFMonZadanieStatus : public IDialog
{
public:
    explicit TFMonZadanieStatus(wxWindow* parent, wxWindowID id = wxID_ANY,
                                const wxString& title = wxEmptyString);

    wxString GetStatusText() const;
    wxString GetOperationText() const;
    long GetTargetStatus() const { return target; }

protected:
    void BuildReadCommand(long id) override;
    bool AfterLoad() override;
    bool Validate() override;
    void BuildUpdateCommand() override;

private:
    wxStaticText* statusText;
    wxStaticText* operationText;
    long target = 0;
};
} // namespace szk
