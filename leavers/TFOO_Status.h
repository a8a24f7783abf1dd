// The status change of one leaver: the active statuses of the opener's
// table; the engine checks the phone-call rule and the record's change
// counter when saving.
#pragma once

#include "controls/FormWalkers.h"

#include <vector>
#include <wx/dialog.h>

class wxComboBox;
class wxStaticText;

namespace szk
{
class TEngineRecordset;

class TFOO_Status : public wxDialog
{
public:
    explicit TFOO_Status(wxWindow* parent);

    // Reads the leaver and offers the statuses of the table (lent, not
    // owned); false when the leaver could not be read.
    bool Load(long leaverId, TEngineRecordset& statuses);
    // After OK: the status saved.
    long GetNewStatus() const { return newStatus; }
    // The status's name by its code: "Czeka na kontakt" for 0.
    wxString StatusName(long code);

    wxComboBox* GetChoice() const { return choice; }
    wxStaticText* GetPersonLabel() const { return personLabel; }
    wxStaticText* GetCurrentLabel() const { return currentLabel; }

private:
    bool Validate() override;
    void OnOk(wxCommandEvent& event);
    std::vector<TShownValue> ShownValues() const;

    long leaverId = 0;
    // The record's change counter as read.
    wxString counter;
    long currentStatus = 0;
    long newStatus = -1;
    TEngineRecordset* statuses = nullptr;
    wxStaticText* personLabel = nullptr;
    wxStaticText* currentLabel = nullptr;
    wxComboBox* choice = nullptr;
};
} // namespace szk
