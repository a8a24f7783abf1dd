// The status change of one web enrolment or enquiry: the statuses offered by
// the record's history, a next contact proposed by the status chosen; the
// engine checks the phone-call rule, the rights and the record's change
// counter when saving.
#pragma once

#include "controls/FormWalkers.h"

#include <vector>
#include <wx/dialog.h>

class wxComboBox;
class wxStaticText;

namespace szk
{
class SessionDatePicker;
class TEngineRecordset;
struct WebHandlingKind;

class TWWW_Status : public wxDialog
{
public:
    enum
    {
        StatusChoiceId = 41
    };
    TWWW_Status(wxWindow* parent, const WebHandlingKind& kind);

    // Reads the record and its history and fills the choice from the
    // opener's statuses (kept, not owned); false when it is not to be shown.
    bool Load(long id, TEngineRecordset& statuses);
    wxString GetStatusName(long code);
    // After OK: the status saved and the next contact saved with it (in the
    // operator's format; empty when none was saved).
    long GetNewStatus() const { return newStatus; }
    wxString GetNextContactDate() const { return nextContact; }

    wxComboBox* GetStatusChoice() const { return choice; }
    SessionDatePicker* GetDatePicker() const { return picker; }
    wxStaticText* GetNameLabel() const { return nameLabel; }
    wxStaticText* GetCurrentLabel() const { return currentLabel; }

private:
    bool CheckChoice();
    void OnStatusSelected(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    std::vector<TShownValue> ShownValues() const;

    const WebHandlingKind& kind;
    long recordId = 0;
    // The record's change counter as read.
    wxString counter;
    long currentStatus = 0;
    long newStatus = -1;
    int unanswered = 0;
    wxString nextContact;
    TEngineRecordset* statuses = nullptr;

    wxStaticText* nameLabel = nullptr;
    wxStaticText* currentLabel = nullptr;
    wxComboBox* choice = nullptr;
    SessionDatePicker* picker = nullptr;
};
} // namespace szk
