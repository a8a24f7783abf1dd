/*
 * Adds a branch and a governing body to the company record dialog. ReadRecord fills the dialog
 * through SetBranch and SetGoverningBody, and the governing body button uses the same setter.
 * SendRecord gathers the company and client elements, asks for the kind of edit when the company
 * page was changed, and sends everything as one transaction. The branch is required by Validate,
 * the governing body is not.
 */
#include "forms/BranchRecordDialog.h"

#include "controls/FormWalkers.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "forms/CompanyRecordFields.h"
#include "forms/TFTypEdycji.h"
#include "forms/TPDaneFirma.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace szk
{
BranchRecordDialog::BranchRecordDialog(wxWindow* parent, wxWindowID winid, const wxString& title,
                                       const wxPoint& pos, const wxSize& size, long style, int bodyKind,
                                       const wxString& noBranch_)
    : CompanyRecordDialog(parent, winid, title, pos, size, style), governingBodyKind(bodyKind),
      noBranch(noBranch_)
{
    Bind(wxEVT_BUTTON, &BranchRecordDialog::OnChooseGoverningBody, this, GoverningBodyButtonId);
}

void BranchRecordDialog::DoCentre(int direction)
{
    // Adds centring on the screen to whatever direction the caller asked for.
    CompanyRecordDialog::DoCentre(direction | wxCENTRE_ON_SCREEN);
}

wxSizer* BranchRecordDialog::ChooserRow(wxWindow* parent, int buttonId, const wxString& caption,
                                        wxTextCtrl*& text, long textStyle)
{
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, parent, wxEmptyString);
    auto* button = new wxButton(box->GetStaticBox(), buttonId, caption);
    // At least 160 pixels wide, more for a long caption: a best width of 120 gives 160, one of 210
    // stays 210.
    button->SetMinSize(wxSize(std::max(160, button->GetBestSize().x), -1));
    text = new wxTextCtrl(box->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxTE_READONLY | wxTE_MULTILINE | textStyle);
    text->SetMinSize(wxSize(-1, 40));
    box->Add(button, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 10);
    box->Add(text, 1, wxLEFT | wxRIGHT | wxEXPAND, 5);
    return box;
}

bool BranchRecordDialog::ReadRecord(long id)
{
    TEngineQuery query;
    if (!ReadClient(id, query))
        return false;
    // A zero field means no branch is stored; branchId then keeps its value and Validate still
    // asks for one.
    if (const long branch = query.GetFieldLongOrZero("ID_KATEGORIA"))
        SetBranch(branch);
    if (const long body = query.GetFieldLongOrZero("PARINT1"))
        SetGoverningBody(body);
    return companyPage->LoadCompanyData(companyDataId);
}

void BranchRecordDialog::SetBranch(long elementId)
{
    // The id changes only when the path could be shown, so the text and the id to be saved stay in
    // step.
    if (ShowBranchPath(elementId, branchText))
        branchId = elementId;
}

void BranchRecordDialog::SetGoverningBody(long companyId)
{
    if (ShowGoverningBody(companyId, governingBodyText))
        governingBodyId = companyId;
}

void BranchRecordDialog::OnChooseGoverningBody(wxCommandEvent&)
{
    if (const long chosen = ChooseGoverningBody(this, governingBodyKind))
        SetGoverningBody(chosen);
}

bool BranchRecordDialog::Validate()
{
    // Without a visible Ok button the dialog is not open for saving, so validation fails without a
    // message.
    wxWindow* ok = FindWindow(wxID_OK);
    if (!ok || !ok->IsShown())
        return false;
    if (!companyPage->Validate())
        return false;
    if (branchId == 0)
    {
        wxMessageBox(noBranch, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    return true;
}

bool BranchRecordDialog::SendRecord(const wxString& transactionType, const wxString& following,
                                    const std::function<bool()>& reload)
{
    const wxString company = CompanyElement(wxString());
    // A governingBodyId of 0 is sent as PARINT1="0", which ReadRecord later takes as none.
    const wxString client =
        ClientElement(FormatCommand("ID_KATEGORIA=\"%ld\" PARINT1=\"%ld\" %s ", branchId, governingBodyId,
                                    XmlFragment{FormToXml(this, false)}));
    // An unchanged company page skips the question and sends editKind and validFrom as they stand.
    // Cancelling the question returns before anything is sent.
    if (companyPage->IsModified())
    {
        TFTypEdycji question(this);
        if (question.ShowModal() != wxID_OK)
            return false;
        editKind = question.GetEditType();
        validFrom = question.GetValidFromDate();
    }
    // The three elements are already XML, so they go in as XmlFragment, company before client and
    // the caller's own part last.
    sentCommand =
        FormatCommand("<TRANSAKCJA TYP=\"%s\"><TYP_EDYCJI WARTOSC=\"%d\" DATA=\"%s\" />%s%s%s</TRANSAKCJA>",
                      transactionType, editKind, validFrom, XmlFragment{company}, XmlFragment{client},
                      XmlFragment{following});
    return SendTransaction(sentCommand, reload);
}
} // namespace szk
