// The definable list of a group's learners: statuses, typed criteria, the
// list type and the day the list is valid for; on "Ok" the engine makes the
// printout, which the opener shows in the main window's current page.
#pragma once
#include "lists/StatusSetCommand.h"
#include <vector>
#include <wx/dialog.h>

class wxCheckBox;
class wxFlexGridSizer;
class wxRadioBox;
class wxTextCtrl;

namespace szk
{
class SessionDatePicker;
class wxMaskedTextCtrl;

class TFGrupaLista : public wxDialog
{
public:
    TFGrupaLista(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE);

    void InitControls();
    void SetGroupId(long id) { groupId = id; }
    long GetGroupId() const { return groupId; }
    // The list type stays "Łącznie".
    void DisableListType();
    const wxString& GetAnswer() const { return answer; }

    // Sends the list command; true (the printout kept) when the engine made it.
    virtual bool BuildListCommand();
    // "<STATUSY>" of the ticked shown statuses; empty for "Wszyscy" or none.
    wxString BuildStatusFilter() const;
    // 2 for "Łącznie", 5 for "Z podziałem na grupy".
    int GetListKind() const;

    std::vector<StatusCheckBox> statusBoxes; // in the order of the status table
    wxCheckBox* allBox = nullptr;
    wxMaskedTextCtrl* peselField = nullptr;
    wxTextCtrl* surnameField = nullptr;
    wxMaskedTextCtrl* birthDateField = nullptr;
    wxMaskedTextCtrl* admissionDateField = nullptr;
    wxTextCtrl* streetField = nullptr;
    wxTextCtrl* cityField = nullptr;
    wxTextCtrl* bookNumberField = nullptr;
    wxTextCtrl* albumField = nullptr;
    wxTextCtrl* maidenNameField = nullptr;
    wxRadioBox* listType = nullptr;
    SessionDatePicker* datePicker = nullptr;

protected:
    // The command for the given person kinds.
    wxString ListCommand(const std::vector<int>& kinds) const;
    bool RunListCommand(const wxString& command);
    wxCheckBox* StatusBoxOf(int code) const;

    void OnOk(wxCommandEvent& event);
    void OnInitDialog(wxInitDialogEvent& event);

    wxFlexGridSizer* statusGrid = nullptr;

private:
    long groupId = 0;
    wxString answer;
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
