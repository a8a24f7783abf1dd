// Admission of an accommodation element's boarding-house candidates: each
// ticked candidate is admitted on the chosen date into the group it is
// assigned to, and its row then shows the result and the engine's
// description.
#pragma once
#include "forms/CandidateAdmissionDialog.h"

namespace szk
{
class TFZakwPrzyjecieKandydatow : public CandidateAdmissionDialog
{
public:
    // Admission into the given element (the candidates' own groups).
    static constexpr int kElementMode = 2;

    TFZakwPrzyjecieKandydatow(wxWindow* parent, wxWindowID id = wxID_ANY,
                              const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);
    ~TFZakwPrzyjecieKandydatow() override;

    void SetElementMode() { mode = kElementMode; }
    int GetMode() const { return mode; }
    // Keeps the element, locks the group chooser and lists the candidates;
    // false when the read fails or nobody is listed.
    bool SetElement(long elementId);

    // Admits the candidate of the row on the date; true when it succeeded.
    bool AdmitPerson(long row, const wxString& date);

    long GetElementId() const { return elementId; }

protected:
    void AdmitRow(long row, const wxString& date) override { AdmitPerson(row, date); }

    long elementId = 0;
    int mode = kElementMode;
    int rowCount = 0;
};
} // namespace szk
