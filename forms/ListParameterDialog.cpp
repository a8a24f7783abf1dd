/*
 * Reads, saves and reports one parameter record for the dialogs derived from it. A derived class
 * builds its controls, passes its sizer to Finish, and in SaveRecord makes the command that it
 * gives to SendRecord. A recordId of 0 means a new record throughout, and it decides between
 * adding and editing.
 */
#include "forms/ListParameterDialog.h"

#include "controls/FormWalkers.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/DllCom.h"
#include "core/TEngineQuery.h"
#include "forms/ConflictReload.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
ListParameterDialog::ListParameterDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                         const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
}

// Called last in a derived constructor: the controls must exist for their values to be noted as
// read.
void ListParameterDialog::Finish(wxSizer* top)
{
    SetSizerAndFit(top);
    Centre(wxBOTH);
    KeepValuesAsRead(this);
    SetSearchAccelerator(this);
    Bind(wxEVT_BUTTON, &ListParameterDialog::OnOk, this, wxID_OK);
    // The search key comes as a menu command.
    Bind(wxEVT_MENU, &ListParameterDialog::OnOk, this, wxID_OK);
}

bool ListParameterDialog::LoadRecord(long id)
{
    recordId = id;
    // A new record needs no query; the controls keep what they already hold.
    if (id == 0)
        return true;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<PARAMETR_DANE ID_PARAMETR=\"%ld\"/>", id)))
        return false;
    // The controls are filled and the id and counter stored before RecordRead, so an override can
    // rely on them.
    LoadFormFromAnswer(this, query);
    ownId = query.GetField("ID_WLASNE");
    changeCounter = query.GetFieldLongOrZero("ZMIANA_NR");
    RecordRead(query);
    return true;
}

// Does nothing by default; a derived class overrides it when it needs more from the answer.
void ListParameterDialog::RecordRead(TEngineQuery&) {}

bool ListParameterDialog::SendRecord(const wxString& command, const wxString& changed, const wxString& added)
{
    // Noted before sending, because SetId puts the new id into recordId and the choice of message
    // below would then go wrong.
    const bool isNew = recordId == 0;
    if (!isNew)
    {
        // The reload goes through LoadRecord, so the change counter is renewed along with the
        // fields.
        if (!SaveEditOrOfferReload(this, command, nullptr, [this] { return LoadRecord(recordId); }))
            return false;
    }
    else if (TEngineQuery query; !query.SetId(command, recordId, false))
    {
        // Back to 0, so that the next OK sends the record as new again and not as an edit.
        recordId = 0;
        wxMessageBox(LastEngineMessage, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    wxMessageBox(isNew ? added : changed, _("Informacja"), wxOK | wxICON_INFORMATION, this);
    return true;
}

void ListParameterDialog::OnOk(wxCommandEvent&)
{
    if (SaveRecord())
        EndModal(wxID_OK);
}
} // namespace szk
