// Base of the two dialogs that assign a mail account to a group or to an
// operator: the account chooser, the target's chooser made by the derived
// dialog, and the check against the opener's listed assignments that a
// group or operator has one assignment at most.
#pragma once
#include "controls/IDialog.h"

namespace szk
{
class TEngineRecordset;
class TPMailKontoWybor;

class MailAssignmentDialog : public IDialog
{
public:
    // Validates and writes the record; false leaves the dialog open.
    bool Save();
    // The opener's listed assignments (borrowed), against which a second
    // assignment of the same target is refused.
    void SetAssignmentList(TEngineRecordset* listed) { assignments = listed; }
    TPMailKontoWybor* GetAccountChooser() const { return account; }

protected:
    MailAssignmentDialog(wxWindow* parent, wxWindowID id, const wxString& title, long type);
    // Places the target's chooser under the account chooser, then the buttons.
    void CompleteLayout(wxWindow* targetChooser);

    virtual long GetTargetId() const = 0;
    virtual void SetTargetId(long id) = 0;
    // The target's field of the assignment records.
    virtual const char* TargetField() const = 0;
    virtual wxString NoTargetMessage() const = 0;
    virtual wxString DuplicateMessage() const = 0;

    void BuildInsertCommand() override;
    void BuildUpdateCommand() override;
    wxString GetRecordAttributes() override;
    bool Validate() override;
    void BuildReadCommand(long id) override;
    bool AfterLoad() override;

private:
    long type;
    TPMailKontoWybor* account = nullptr;
    TEngineRecordset* assignments = nullptr;
};
} // namespace szk
