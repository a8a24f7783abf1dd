// The choice between the operator's own cash desk and the additional desks
// he is linked to.
#pragma once
#include <wx/dialog.h>

class wxCheckBox;

namespace szk
{
class TEngineRecordset;
class wxXmlListCtrl;

class TFKasaWybor : public wxDialog
{
public:
    explicit TFKasaWybor(wxWindow* parent);

    // Shows the desks of the answer (OPIS, keyed by ID_STAN); not owned.
    void ShowDesks(TEngineRecordset* desks);
    // 0 for the own desk, else the chosen desk's ID_STAN.
    long GetChosenDesk() const { return chosen; }
    wxXmlListCtrl* GetList() const { return list; }
    wxCheckBox* GetOwnDesk() const { return ownDesk; }

private:
    void OnOk(wxCommandEvent& event);

    long chosen = 0;
    wxXmlListCtrl* list = nullptr;
    wxCheckBox* ownDesk = nullptr;
};
} // namespace szk
