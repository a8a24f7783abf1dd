// The frame of the two register-list windows of a group (all periods, the
// current one): the register tools above the list and "Zamknij", the tools
// and the keys Enter, Delete and Insert dispatched to the actions.
#pragma once
#include <wx/dialog.h>

class wxListEvent;

namespace szk
{
class TDziennikiToolbar;

class RegisterListsDialog : public wxDialog
{
public:
    virtual void AddList() = 0;
    virtual void EditList() = 0;
    virtual void DeleteList() = 0;
    virtual void PrintList() = 0;
    virtual void ViewList() = 0;

    TDziennikiToolbar* GetToolbar() const { return toolbar; }

protected:
    RegisterListsDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                        const wxSize& size);

    // The keys of the list: Enter runs onEnter, Delete deletes, Insert adds.
    void BindListKeys(wxWindow* list, void (RegisterListsDialog::*onEnter)());
    // A tool none of the actions is: false lets it go on.
    virtual bool OnOtherTool(int id) { return false; }

    TDziennikiToolbar* toolbar;

private:
    void OnTool(wxCommandEvent& event);
};
} // namespace szk
