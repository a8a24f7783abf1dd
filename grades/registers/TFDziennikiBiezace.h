// The class registers of a group's current school period, the period shown
// above them.
#pragma once
#include "grades/registers/RegisterListsDialog.h"

class wxTextCtrl;

namespace szk
{
class wxXmlListCtrl;

class TFDziennikiBiezace : public RegisterListsDialog
{
public:
    TFDziennikiBiezace(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxDEFAULT_DIALOG_STYLE);

    bool Load(long groupId);

    void AddList() override;
    void EditList() override;
    void DeleteList() override;
    void PrintList() override;
    void ViewList() override;

    wxXmlListCtrl* GetList() const { return list; }
    long GetPeriod() const { return periodId; }

private:
    long groupId = 0;
    long periodId = 0;
    wxTextCtrl* periodText;
    wxXmlListCtrl* list;
};

// The dialog for the group when its current period is found.
void ShowCurrentRegisterLists(wxWindow* parent, long groupId);
} // namespace szk
