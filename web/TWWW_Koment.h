// A comment in the history of one web enrolment or enquiry.
#pragma once

#include <wx/dialog.h>

class wxStaticText;
class wxTextCtrl;

namespace szk
{
struct WebHandlingKind;

class TWWW_Koment : public wxDialog
{
public:
    TWWW_Koment(wxWindow* parent, const WebHandlingKind& kind);
    void SetRecord(long id, const wxString& name);

    wxTextCtrl* GetCommentField() const { return comment; }
    wxStaticText* GetNameLabel() const { return nameLabel; }

private:
    void OnOk(wxCommandEvent& event);

    const WebHandlingKind& kind;
    long recordId = 0;
    wxStaticText* nameLabel = nullptr;
    wxTextCtrl* comment = nullptr;
};
} // namespace szk
