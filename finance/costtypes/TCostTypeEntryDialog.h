// The common dialog of one cost-document classification entry (a type or a
// group of types): a name, an additional description and, for a type, its
// group; stored as a parameter "el_listy" of the entry's parameter group.
#pragma once
#include "controls/IDialog.h"

namespace szk
{
class wxXmlComboBox;
class wxXmlTextCtrl;

// The texts and parameter group that tell the two entries apart.
struct CostTypeEntryKind
{
    const char* parameterGroup;
    const wchar_t* title;
    const wchar_t* nameCaption;
    const wchar_t* emptyName;
    const wchar_t* duplicate;
    const wchar_t* added;
    const wchar_t* changed;
    bool withGroup;
};

class TCostTypeEntryDialog : public IDialog
{
public:
    TCostTypeEntryDialog(wxWindow* parent, wxWindowID id, const CostTypeEntryKind& kind,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

    wxXmlTextCtrl* GetNameField() const { return nameField; }
    wxXmlTextCtrl* GetDescriptionField() const { return descriptionField; }
    // Null for a group of types.
    wxXmlComboBox* GetGroupChoice() const { return groupChoice; }
    long GetOwnPlace() const { return ownPlace; }
    // Validates and writes the entry, with the message after adding or
    // changing; false (the reason shown) leaves the dialog open.
    bool Save();

protected:
    void InitControls() override;
    void BuildReadCommand(long id) override;
    bool AfterLoad() override;
    void BuildInsertCommand() override;
    void BuildUpdateCommand() override;
    bool Validate() override;

private:
    bool Refuse(const wxString& message);

    const CostTypeEntryKind& kind;
    // The entry's place in the order, sent back unchanged (0 for a new one).
    long ownPlace = 0;
    long changeCounter = 0;
    wxXmlTextCtrl* nameField = nullptr;
    wxXmlTextCtrl* descriptionField = nullptr;
    wxXmlComboBox* groupChoice = nullptr;
};
} // namespace szk
