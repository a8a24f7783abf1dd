/*
 * Edits one dated past version of a person's data, with the person panel holding the fields and
 * this dialog adding the chain id and the date of validity. LoadRecord or InitNew must run before
 * ShowModal, since they set the chain and fill the controls that ShowModal then takes as unchanged
 * input. OK checks the panel and the date, sends the text from BuildSaveCommand and closes only
 * when the engine accepted it.
 */
#include "forms/TFDaneHist.h"

#include "controls/SessionDatePicker.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/DllCom.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"
#include "forms/TFOsoba.h"

#include <wx/button.h>

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Sent as STATUS with every save from this dialog, so what it writes is a historical version and
// not the current record.
constexpr int kPastVersion = -1;
} // namespace SZK_LOCAL
} // namespace

TFDaneHist::TFDaneHist(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                       const wxSize& size, long style)
    : wxDialog(parent, id, _("Dane historyczne"), pos, size, style)
{
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    box->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, _(L"Data aktualności")), 0,
             wxALL | wxALIGN_CENTER_VERTICAL, 5);
    dateField = new SessionDatePicker(box->GetStaticBox(), wxID_ANY, wxDateTime::Today(), wxDefaultPosition,
                                      wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY, wxDefaultValidator,
                                      "datectrl");
    box->Add(dateField, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    personPanel = new TFOsoba(this, wxID_ANY);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* grid = new wxFlexGridSizer(1, 0, 0);
    grid->AddGrowableCol(0);
    grid->Add(box, 0, wxEXPAND);
    grid->Add(personPanel, 1, wxEXPAND);
    grid->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizerAndFit(grid);
    Centre(wxBOTH);
    // This handler does not skip the event, so the standard wxDialog handling of wxID_OK does not
    // run and a failed check leaves the dialog open.
    Bind(wxEVT_BUTTON, &TFDaneHist::OnOk, this, wxID_OK);
}

int TFDaneHist::ShowModal()
{
    // Taken here and not in the constructor, because the record is loaded between the two.
    unsavedInput.TakeSnapshot();
    return wxDialog::ShowModal();
}

bool TFDaneHist::LoadRecord(long personId)
{
    recordId = personId;
    if (!personPanel->LoadPerson(personId, 0))
        return false;
    chainId = StrToLongOrZero(personPanel->GetAnswerField("ID_OSOBA_HIST"));
    const wxDateTime valid = ParseDate(personPanel->GetAnswerField("DATA_AKT"));
    // A DATA_AKT that does not parse leaves the picker on the date it already shows, and the load
    // still succeeds.
    if (valid.IsValid())
        dateField->SetValue(valid);
    return true;
}

bool TFDaneHist::InitNew(long chain)
{
    chainId = chain;
    recordId = 0;
    // Today at the opening, also in a dialog made ahead.
    dateField->SetValue(wxDateTime::Today());
    return personPanel->LoadPersonAsNew(chain);
}

// GetSaveElement has to give the element's name and attributes without the brackets, which are
// added here. For chain 57 the text ends with ID_OSOBA_HIST="57" STATUS="-1", the date and the
// closing bracket. This class's recordId is not added, so only the panel's part can name the
// record.
wxString TFDaneHist::BuildSaveCommand() const
{
    // The save element carries the panel's own escaped attributes.
    return "<" + personPanel->GetSaveElement() +
           FormatCommand(" ID_OSOBA_HIST=\"%ld\" STATUS=\"%d\" DATA_AKT=\"%s\"/>", chainId,
                         SZK_LOCAL::kPastVersion, FormatDate(dateField->GetValue()));
}

void TFDaneHist::OnOk(wxCommandEvent&)
{
    // Comes before the checks so that they and the command both see the final spelling.
    personPanel->CapitaliseIfRequired();
    if (!personPanel->ValidatePersonData())
        return;
    // Now carries the time of day, so today's date at midnight passes and tomorrow's is refused.
    if (dateField->GetValue().IsLaterThan(wxDateTime::Now()))
    {
        wxMessageBox(_(L"Data aktualności nie może być późniejsza niż data bieżąca"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    TEngineQuery query;
    if (!query.ExecuteWrite(BuildSaveCommand(), false))
    {
        wxMessageBox(LastEngineMessage, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    wxMessageBox(_(L"Dane zostały zapisane"), _("Informacja"), wxOK | wxICON_INFORMATION, this);
    // EndModal may be called only on a modal dialog; when shown otherwise, the same result is left
    // in the return code and the window is hidden.
    if (IsModal())
        EndModal(wxID_OK);
    else
    {
        SetReturnCode(wxID_OK);
        Hide();
    }
}
} // namespace szk
