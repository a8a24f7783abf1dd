// The dialog of one list element kept as a parameter ("el_listy" of a
// group: an additional database, an outgoing e-mail address): the record
// read into the bound controls with its own id and change counter, OK
// saving it, an edit offered to be read again after another workstation's
// save, and the word on the saved record.
#pragma once
#include <wx/dialog.h>

class wxSizer;

namespace szk
{
class TEngineQuery;
}

namespace szk
{
class ListParameterDialog : public wxDialog
{
public:
    // A new record (0) or a stored one; false when it could not be read.
    bool LoadRecord(long id);
    // Checks and saves; true when the engine took the record.
    virtual bool SaveRecord() = 0;

protected:
    ListParameterDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                        const wxSize& size, long style);

    // The dialog fitted to its sizer and centred; a refused save lists only
    // what was typed since the read.
    void Finish(wxSizer* top);
    // Sends the edit or the new record's command (a new record keeps the id
    // it was given); then says changed or added. False when nothing was saved.
    bool SendRecord(const wxString& command, const wxString& changed, const wxString& added);
    // Called after a stored record was read into the bound controls.
    virtual void RecordRead(TEngineQuery& query);

    long recordId = 0;
    wxString ownId;
    long changeCounter = 0;

private:
    void OnOk(wxCommandEvent& event);
};
} // namespace szk
