// The question before saving changed versioned data: a correction of the
// current version (1) or a new version valid from a date (2).
#pragma once
#include <wx/dialog.h>

class wxRadioButton;

namespace szk
{
class SessionDatePicker;
class TFTypEdycji : public wxDialog
{
public:
    TFTypEdycji(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);

    // Shows the question; false when cancelled, otherwise the answer in
    // editType and validFrom.
    static bool Ask(wxWindow* parent, int& editType, wxString& validFrom);

    int GetEditType() const;
    // The date in the operator's date format, for both answers.
    wxString GetValidFromDate() const;

    wxRadioButton* GetCorrectionOption() const { return correctionOption; }
    wxRadioButton* GetChangeOption() const { return changeOption; }
    SessionDatePicker* GetDateField() const { return dateField; }

private:
    wxRadioButton* correctionOption;
    wxRadioButton* changeOption;
    SessionDatePicker* dateField;
};
} // namespace szk
