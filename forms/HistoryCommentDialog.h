// A comment added to the history of one record (a leaver, a web enrolment
// or enquiry): the record's name, a line of at most 100 characters.
#pragma once

#include <wx/dialog.h>

class wxStaticText;
class wxTextCtrl;

namespace szk
{
class HistoryCommentDialog : public wxDialog
{
public:
    // table: the history's TABELA of the records.
    HistoryCommentDialog(wxWindow* parent, const wxString& title, const wxString& table);
    void SetRecord(long id, const wxString& name);

    wxTextCtrl* GetCommentField() const { return comment; }
    wxStaticText* GetNameLabel() const { return nameLabel; }

private:
    void OnOk(wxCommandEvent& event);

    wxString table;
    long recordId = 0;
    wxStaticText* nameLabel = nullptr;
    wxTextCtrl* comment = nullptr;
};
} // namespace szk
