// The reminder shown when a person's record is opened: fill in the missing
// e-mail address or mobile number, or check the two when both are present.
// It only informs; every way out ends it with wxID_CANCEL.
#pragma once
#include <wx/dialog.h>

class wxPanel;
class wxStaticText;
class wxSizer;

namespace szk
{
class TEngineQuery;

class TFStudentAlert : public wxDialog
{
public:
    TFStudentAlert(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // E_MAIL and TELEFON2 of a person answer.
    void FillFromAnswer(const TEngineQuery& answer);
    // Reads the client's full data; false (message shown) when the read fails.
    bool LoadForClient(long clientId);

    wxPanel* GetFillPanel() const { return fillPanel; }
    wxPanel* GetCheckPanel() const { return checkPanel; }
    wxString GetShownEmail() const;
    wxString GetShownPhone() const;

private:
    struct Values
    {
        wxStaticText* email = nullptr;
        wxStaticText* phone = nullptr;
    };
    wxPanel* BuildPanel(const wxString& message, const wxColour& colour, const wxString& emailLabel,
                        Values& values);

    wxPanel* fillPanel = nullptr;
    wxPanel* checkPanel = nullptr;
    Values fillValues;
    Values checkValues;
    wxSizer* topSizer = nullptr;
};

// Shown when the system option "Przypomnienie_e_mail_kom" is on: the
// reminder filled from a person answer, modal over the parent.
void ShowContactReminder(wxWindow* parent, const TEngineQuery& personAnswer);
} // namespace szk
