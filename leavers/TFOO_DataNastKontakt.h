// The next contact day of one leaver: today or later, saved by the dialog.
#pragma once

#include "controls/FormWalkers.h"

#include <vector>
#include <wx/dialog.h>

class wxStaticText;

namespace szk
{
class SessionDatePicker;

class TFOO_DataNastKontakt : public wxDialog
{
public:
    explicit TFOO_DataNastKontakt(wxWindow* parent);

    // False when the leaver could not be read.
    bool Load(long leaverId);
    // The day as loaded; after OK the day saved (operator's format).
    wxString GetNextContactDate() const { return kept; }

    SessionDatePicker* GetPicker() const { return picker; }
    wxStaticText* GetPersonLabel() const { return personLabel; }

private:
    bool Validate() override;
    void OnOk(wxCommandEvent& event);
    std::vector<TShownValue> ShownValues() const;

    long leaverId = 0;
    wxString kept;
    // The record's change counter as read.
    wxString counter;
    wxStaticText* personLabel = nullptr;
    SessionDatePicker* picker = nullptr;
};
} // namespace szk
