// The bring-a-friend entries of one learner (the friends he brought): an
// entry's certificate printed again, or the entry removed.
#pragma once
#include "lists/ILista.h"

namespace szk
{
class TFAkcjaPromLista : public ILista
{
public:
    TFAkcjaPromLista(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // The learner whose entries the list loads (Requery reads them).
    void SetPupilId(long clientId) { pupilId = clientId; }

protected:
    void BuildListCommand() override;
    void GetColumns() override;
    void BuildPrintCommand() override;
    void OnActivate() override {}
    void Delete() override;

private:
    long pupilId = 0;
};
} // namespace szk
