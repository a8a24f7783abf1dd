// The class registers of a group across all school periods, in period
// order; the special operations show deleted registers too and restore one.
#pragma once
#include "grades/registers/RegisterListsDialog.h"

class wxMenu;

namespace szk
{
class wxXmlVirtListCtrl;

class TFDzienniki : public RegisterListsDialog
{
public:
    TFDzienniki(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);
    ~TFDzienniki() override;

    bool LoadLists(long groupId);

    void AddList() override;
    void EditList() override;
    void DeleteList() override;
    void PrintList() override;
    void ViewList() override;
    void ToggleDeletedLists();
    void RestoreList();

    wxXmlVirtListCtrl* GetList() const { return list; }
    bool ShowsDeleted() const { return showDeleted; }

private:
    void ApplyRights();
    // "Operacje specjalne" shows its menu.
    bool OnOtherTool(int id) override;
    void Reload();

    long groupId = 0;
    bool showDeleted = false;
    wxXmlVirtListCtrl* list;
    wxMenu* specialMenu;
};
} // namespace szk
