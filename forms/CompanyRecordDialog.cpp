/*
 * Reads a company client into a form and builds and sends the transaction that saves it.
 * ReadClient keeps the client's id, its company data id and its change counter, and CompanyElement
 * and ClientElement put them back into the markup. A clientId of 0 means a new record throughout.
 * The derived dialog fills the notebook, arranges it with one of the two layout methods and joins
 * the elements in its Save.
 */
#include "forms/CompanyRecordDialog.h"

#include "controls/FormWalkers.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "forms/CompanyTransaction.h"
#include "forms/ConflictReload.h"
#include "forms/TPDaneFirma.h"
#include "lists/TPanelOkCancel.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

namespace szk
{
CompanyRecordDialog::CompanyRecordDialog(wxWindow* parent, wxWindowID winid, const wxString& title,
                                         const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, winid, title, pos, size, style)
{
    KeepValuesAsRead(this);
    notebook = new wxNotebook(this, wxID_ANY);
    dataPage = new wxPanel(notebook);
    companyPage = new TPDaneFirma(dataPage);
    // The handler does not skip the event, so the standard closing on OK does not happen: the
    // dialog ends only when Save returns true.
    Bind(wxEVT_BUTTON, &CompanyRecordDialog::OnOk, this, wxID_OK);
}

// The kind is held both here and in the company page, so it should be changed only through this
// method.
void CompanyRecordDialog::SetCompanyKind(int kind)
{
    companyKind = kind;
    companyPage->SetCompanyKind(kind);
}

void CompanyRecordDialog::LayOutWithButtons()
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")));
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(notebook, 1, wxEXPAND | wxALL, 4);
    main->Add(buttons, 0, wxALIGN_CENTER | wxALL, 6);
    // The fit measures the notebook with the pages it has now, so the derived dialog must add its
    // pages before calling this method.
    SetSizerAndFit(main);
    KeepNotebookPagesWhole(this, notebook);
    Centre();
    SetEscapeId(wxID_CANCEL);
}

wxSizer* CompanyRecordDialog::NotebookAndButtonPanel()
{
    auto* buttons = new TPanelOkCancel(this);
    auto* main = new wxFlexGridSizer(2, 1, 0, 0);
    main->AddGrowableCol(0);
    main->AddGrowableRow(0);
    main->Add(notebook, 1, wxEXPAND);
    main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    return main;
}

bool CompanyRecordDialog::ReadClient(long id, TEngineQuery& query)
{
    // The id is set before the read and stays changed when the read fails, so after false the
    // dialog should not go on to be edited and saved.
    clientId = id;
    if (!query.Execute(FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", id), true, false))
        return false;
    companyDataId = query.GetFieldLongOrZero("ID_DANE");
    clientCounter = query.GetField("ZMIANA_NR");
    LoadFormFromAnswer(this, query);
    return true;
}

wxString CompanyRecordDialog::CompanyElement(const wxString& attributes) const
{
    // The space is added only when attributes follow, to keep them apart from the page's last
    // field.
    return CompanyDataElement(clientId == 0, companyDataId,
                              FormToXml(companyPage, false) + (attributes.empty() ? "" : " ") + attributes,
                              companyPage->GetChangeCounter());
}

wxString CompanyRecordDialog::ClientElement(const wxString& attributes) const
{
    return CompanyClientElement(clientId, companyDataId, attributes, clientCounter);
}

bool CompanyRecordDialog::SendTransaction(const wxString& command, const std::function<bool()>& reload)
{
    // The send works on a copy, and the id is taken over only on success. A new record whose save
    // failed thus keeps id 0 and is sent as new again on the next try.
    long id = clientId;
    if (!SaveEditOrOfferReload(this, command, &id, reload))
        return false;
    clientId = id;
    return true;
}

void CompanyRecordDialog::OnOk(wxCommandEvent&)
{
    if (Save())
        EndModal(wxID_OK);
}
} // namespace szk
