// One cost centre: the name that comes with teachers' staff data and the
// group of the category tree it stands for.
#pragma once
#include "controls/IDialog.h"

class wxTextCtrl;

namespace szk
{
class TPWyborGrupy;

class TFStanowiskoKosztowe : public IDialog
{
public:
    TFStanowiskoKosztowe(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    void ReloadGroups();
    // A new mapping of the given name, which cannot be changed.
    void SetNewName(const wxString& name);
    // The group chosen (valid after the dialog ended with OK).
    long GetGroupId() const { return groupId; }
    bool Validate() override;

    wxTextCtrl* nameField = nullptr;
    TPWyborGrupy* groups = nullptr;

protected:
    void BuildInsertCommand() override;
    void BuildUpdateCommand() override;
    wxString GetRecordAttributes() override;
    void BuildReadCommand(long id) override;
    bool AfterLoad() override;

private:
    long groupId = 0;
    // The record's change counter as read, sent with an edit.
    wxString counter;
};
} // namespace szk
