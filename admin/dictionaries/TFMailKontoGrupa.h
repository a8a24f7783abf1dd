// A mail account assigned to a group of the school tree or to an element of
// the accommodation tree (a boarding house).
#pragma once
#include "admin/dictionaries/MailAssignmentDialog.h"

class wxButton;

namespace szk
{
class TPWybGrupy;

class TFMailKontoGrupa : public MailAssignmentDialog
{
public:
    TFMailKontoGrupa(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString);

    TPWybGrupy* GetTargetChooser() const { return target; }
    wxButton* GetAccommodationButton() const { return accommodationButton; }
    // The accommodation picker's element becomes the assignment's group.
    void ChooseAccommodation();

protected:
    long GetTargetId() const override;
    void SetTargetId(long id) override;
    const char* TargetField() const override { return "ID_KATEGORIA"; }
    wxString NoTargetMessage() const override;
    wxString DuplicateMessage() const override;

private:
    TPWybGrupy* target = nullptr;
    wxButton* accommodationButton = nullptr;
};
} // namespace szk
