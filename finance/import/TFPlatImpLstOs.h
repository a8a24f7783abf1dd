// The learners that fit an imported line's criteria, for the operator to
// choose the payer from.
#pragma once
#include <wx/dialog.h>

class wxStaticText;

namespace szk
{
class wxXmlListCtrl;

class TFPlatImpLstOs : public wxDialog
{
public:
    explicit TFPlatImpLstOs(wxWindow* parent);

    // The search command run again through the list, keyed by ID_KLIENT.
    bool LoadCandidates(const wxString& search);
    void ShowCriteria(const wxString& surname, const wxString& firstName, const wxString& group,
                      const wxString& description);
    // The selected learner; 0 when none.
    long GetSelectedId() const;

    wxXmlListCtrl* candidates = nullptr;
    wxStaticText* descriptionValue = nullptr;
    wxStaticText* surnameValue = nullptr;
    wxStaticText* firstNameValue = nullptr;
    wxStaticText* groupValue = nullptr;

private:
    void OnOk(wxCommandEvent& event);
};
} // namespace szk
