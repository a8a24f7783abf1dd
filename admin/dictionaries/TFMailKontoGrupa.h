// A mail account assigned to a group of the school tree.
#pragma once
#include "admin/dictionaries/MailAssignmentDialog.h"

namespace szk
{
class TPWybGrupy;

class TFMailKontoGrupa : public MailAssignmentDialog
{
public:
    TFMailKontoGrupa(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString);

    TPWybGrupy* GetTargetChooser() const { return target; }

protected:
    long GetTargetId() const override;
    void SetTargetId(long id) override;
    const char* TargetField() const override { return "ID_KATEGORIA"; }
    wxString NoTargetMessage() const override;
    wxString DuplicateMessage() const override;

private:
    TPWybGrupy* target = nullptr;
};
} // namespace szk
