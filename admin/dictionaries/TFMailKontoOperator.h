// A mail account assigned to an operator.
#pragma once
#include "admin/dictionaries/MailAssignmentDialog.h"

namespace szk
{
class TPWyborOperatora;

// Fills in what MailAssignmentDialog leaves open for an operator: the target's id, its field name
// and the two messages.
class TFMailKontoOperator : public MailAssignmentDialog
{
public:
    TFMailKontoOperator(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString);

    TPWyborOperatora* GetTargetChooser() const { return target; }

protected:
    long GetTargetId() const override;
    void SetTargetId(long id) override;
    const char* TargetField() const override { return "ID_OPERATOR"; }
    wxString NoTargetMessage() const override;
    wxString DuplicateMessage() const override;

private:
    // A child window of the dialog, which destroys it; it is not deleted here.
    TPWyborOperatora* target = nullptr;
};
} // namespace szk
