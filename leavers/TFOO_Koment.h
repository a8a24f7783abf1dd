// A comment in the history of one leaver.
#pragma once

#include <wx/dialog.h>

class wxStaticText;
class wxTextCtrl;

namespace szk
{
class TFOO_Koment : public wxDialog
{
public:
    explicit TFOO_Koment(wxWindow* parent);
    void Init(long leaverId, const wxString& surname, const wxString& givenName);

    wxTextCtrl* GetCommentField() const { return comment; }
    wxStaticText* GetNameLabel() const { return nameLabel; }

private:
    void OnOk(wxCommandEvent& event);

    long leaverId = 0;
    wxStaticText* nameLabel = nullptr;
    wxTextCtrl* comment = nullptr;
};
} // namespace szk
