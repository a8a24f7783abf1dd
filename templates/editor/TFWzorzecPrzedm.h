// "Dane przedmiotu": another description of one subject of a certificate
// template's list and the description's horizontal shift. It only shows and
// hands back the values; the subject list writes them into its line.
#pragma once
#include <wx/dialog.h>

class wxStaticText;
class wxTextCtrl;

namespace szk
{
class wxMaskedTextCtrl;

class TFWzorzecPrzedm : public wxDialog
{
public:
    TFWzorzecPrzedm(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);

    // A subject id of 1 or more shows the subject's path in the subject tree
    // in place of the text given.
    void SetValues(long subjectId, const wxString& subject, const wxString& description,
                   const wxString& shift);
    wxString GetDescription() const;
    wxString GetShift() const;
    wxString GetSubjectCaption() const;

private:
    void OnOk(wxCommandEvent& event);

    long subjectId = 0;
    wxStaticText* subjectCaption;
    wxTextCtrl* descriptionText;
    wxMaskedTextCtrl* shiftText;
};
} // namespace szk
