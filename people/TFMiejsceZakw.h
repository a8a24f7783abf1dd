// One accommodation place: its company data, the linked element of the
// accommodation tree and its governing body.
#pragma once
#include "forms/BranchRecordDialog.h"

namespace szk
{
class TFMiejsceZakw : public BranchRecordDialog
{
public:
    TFMiejsceZakw(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE);

    bool LoadPlace(long clientId);
    // Validates, asks the kind of a change and sends the place; false when
    // it was not saved.
    bool Save() override;

private:
    void OnChooseBranch(wxCommandEvent& event);
};

// Shows the place dialog (place 0: a new one); true when it was saved.
bool OpenAccommodationPlace(wxWindow* parent, long clientId, bool readOnly);
// Makes the dialog ahead for the list page once it idles shown.
void WantAccommodationPlaceAhead(wxWindow* list);
} // namespace szk
