/*
 * Edits one company record through a page that holds its field values and change counter, and can
 * open the school's own record before it exists. LoadCompanyData or KeepRecordId has to fix the id
 * first, because Save chooses between a new record and an edit by that id alone. OK goes through
 * Save and closes the dialog only after a successful write.
 */
#include "forms/TFDaneFirma.h"

#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "forms/ConflictReload.h"
#include "forms/TPDaneFirma.h"
#include "lists/TPanelOkCancel.h"

#include <wx/sizer.h>

namespace szk
{
TFDaneFirma::TFDaneFirma(wxWindow* parent, wxWindowID winid, const wxString&, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxDialog(parent, winid, _("Dane firmy"), pos, size, style)
{
    KeepValuesAsRead(this);
    page = new TPDaneFirma(this);
    auto* buttons = new TPanelOkCancel(this);
    buttons->GetOkButton()->SetLabel(_("OK"));
    auto* main = new wxFlexGridSizer(1);
    main->AddGrowableCol(0);
    main->AddGrowableRow(0);
    main->Add(page, 1, wxEXPAND | wxALL, 5);
    main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(main);
    main->Fit(this);
    Centre(wxBOTH);
    buttons->GetOkButton()->Bind(wxEVT_BUTTON, &TFDaneFirma::OnOk, this);
}

void TFDaneFirma::SetCompanyKind(int kind)
{
    companyKind = kind;
    page->SetCompanyKind(kind);
}

bool TFDaneFirma::LoadCompanyData(long id)
{
    recordId = id;
    return page->LoadCompanyData(id);
}

bool TFDaneFirma::Save()
{
    if (!page->Validate())
        return false;
    const XmlFragment attributes{page->GetAttributes()};
    // The school's own record not made yet (nothing read): its first save
    // names the counter a new record starts with.
    const wxString counter = page->GetChangeCounter().empty() ? wxString("0") : page->GetChangeCounter();
    // Id 0 makes a new record, any other id edits one. In a new database OpenSchoolData keeps id 1
    // with nothing read, so the first save is an edit of ID_DANE_FIRMA 1 with ZMIANA_NR 0.
    const wxString command =
        recordId == 0 ? FormatCommand("<DANE_FIRMA_NOWE STATUS=\"%d\" %s/>", 1, attributes)
                      : FormatCommand("<DANE_FIRMA_EDYTUJ ID_DANE_FIRMA=\"%ld\" %s ZMIANA_NR=\"%s\"/>",
                                      recordId, attributes, counter);
    long id = recordId;
    // The call works on a local id, so a failed save leaves recordId as it was. The lambda rereads
    // that same record into the page.
    if (!SaveEditOrOfferReload(this, command, &id, [this] { return page->LoadCompanyData(recordId); }))
        return false;
    recordId = id;
    return true;
}

void TFDaneFirma::OnOk(wxCommandEvent&)
{
    if (Save())
        EndModal(wxID_OK);
}

void OpenSchoolData(wxWindow* parent)
{
    TFDaneFirma dialog(parent);
    // A new database has no record of the school yet: the empty form, whose
    // first save makes it.
    TEngineQuery own;
    // Without an answer it is unknown whether the record exists, so the dialog is not shown at
    // all.
    if (!own.Execute(FormatCommand("<DANE_FIRMA_LISTA ID_DANE_HIST=\"%d\"/>", 1)))
        return;
    TEngineRecordset rows;
    rows.AttachQuery(own);
    if (rows.GetRowCount() > 0)
        dialog.LoadCompanyData(1);
    else
        dialog.KeepRecordId(1);
    dialog.SetCompanyKind(1);
    dialog.ShowModal();
}
} // namespace szk
