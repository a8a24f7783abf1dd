// A gateway assigned to a group.
#pragma once
#include <wx/dialog.h>

class wxStaticText;

namespace szk
{
class TPWybGrupy;

class TFSmsIntfGrupa : public wxDialog
{
public:
    explicit TFSmsIntfGrupa(wxWindow* parent);

    bool Validate() override;
    // Writes the assignment; false leaves the dialog open.
    bool Save();
    void ChooseGateway();

    TPWybGrupy* GetGroup() const { return group; }
    long GetGatewayId() const { return gatewayId; }
    wxStaticText* GetGatewayName() const { return gatewayName; }

    enum
    {
        ID_CHOOSE = 1,
    };

private:
    long gatewayId = 0;
    TPWybGrupy* group;
    wxStaticText* gatewayName;
};
} // namespace szk
