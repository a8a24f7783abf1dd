// The second page of the SMS settings: the gateway of the whole school
// ("Wybierz") above the groups' assignments.
#pragma once
#include <wx/panel.h>

class wxStaticText;

namespace szk
{
class TPSmsIntfGrupy;

class TPSmsIntfJedn : public wxPanel
{
public:
    TPSmsIntfJedn(wxWindow* parent, wxWindowID id = wxID_ANY);

    bool Load();
    bool LoadSchoolGateway();
    void ChooseSchoolGateway();

    long GetSchoolGateway() const { return schoolGateway; }
    wxStaticText* GetSchoolName() const { return schoolName; }
    TPSmsIntfGrupy* GetGroups() const { return groups; }

    enum
    {
        ID_CHOOSE = 3,
    };

private:
    long schoolGateway = 0;
    // The school assignment's change counter as read, sent with its edit.
    wxString schoolCounter;
    wxStaticText* schoolName;
    TPSmsIntfGrupy* groups;
};
} // namespace szk
