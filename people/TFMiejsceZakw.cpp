#include "people/TFMiejsceZakw.h"

#include "controls/FormWalkers.h"
#include "controls/TFXmlWybor.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "forms/CompanyRecordFields.h"
#include "forms/CompanyTransaction.h"
#include "forms/ConflictReload.h"
#include "forms/TFTypEdycji.h"
#include "forms/TPDaneFirma.h"
#include "lists/TPanelOkCancel.h"
#include "lists/TWyborZakwStruktura.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
constexpr int BranchButtonId = 1;
constexpr int GoverningBodyButtonId = 2;

namespace SZK_LOCAL
{
wxSizer* ChooserRow(wxWindow* parent, int buttonId, const wxString& caption, wxTextCtrl*& text)
{
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, parent, wxEmptyString);
    auto* button = new wxButton(box->GetStaticBox(), buttonId, caption);
    button->SetMinSize(wxSize(std::max(160, button->GetBestSize().x), -1));
    text = new wxTextCtrl(box->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxTE_READONLY | wxTE_MULTILINE);
    text->SetMinSize(wxSize(-1, 40));
    box->Add(button, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 10);
    box->Add(text, 1, wxLEFT | wxRIGHT | wxEXPAND, 5);
    return box;
}
} // namespace SZK_LOCAL
} // namespace

TFMiejsceZakw::TFMiejsceZakw(wxWindow* parent, wxWindowID winid, const wxString&, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxDialog(parent, winid, _("Miejsce zakwaterowania"), pos, size, style)
{
    KeepValuesAsRead(this);
    auto* notebook = new wxNotebook(this, wxID_ANY);
    auto* page = new wxPanel(notebook);
    companyPage = new TPDaneFirma(page);
    auto* column = new wxFlexGridSizer(3, 1, 0, 0);
    column->AddGrowableCol(0);
    column->AddGrowableRow(0);
    column->Add(companyPage, 1, wxEXPAND);
    column->Add(SZK_LOCAL::ChooserRow(page, BranchButtonId, _(L"Związana gałąź drzewa"), branchText), 0,
                wxEXPAND);
    column->Add(SZK_LOCAL::ChooserRow(page, GoverningBodyButtonId, _(L"Organ prowadzący"), governingBodyText),
                0, wxEXPAND);
    governingBodyText->Disable();
    page->SetSizer(column);
    notebook->AddPage(page, _("Dane"));
    auto* buttons = new TPanelOkCancel(this);
    auto* main = new wxFlexGridSizer(2, 1, 0, 0);
    main->AddGrowableCol(0);
    main->AddGrowableRow(0);
    main->Add(notebook, 1, wxEXPAND);
    main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizerAndFit(main);
    KeepNotebookPagesWhole(this, notebook);
    Centre(wxBOTH);
    Bind(wxEVT_BUTTON, &TFMiejsceZakw::OnOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &TFMiejsceZakw::OnChooseBranch, this, BranchButtonId);
    Bind(wxEVT_BUTTON, &TFMiejsceZakw::OnChooseGoverningBody, this, GoverningBodyButtonId);
    SetSearchAccelerator(this);
}

void TFMiejsceZakw::SetCompanyKind(int kind)
{
    companyPage->SetCompanyKind(kind);
}

bool TFMiejsceZakw::LoadPlace(long id)
{
    clientId = id;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", id), true, false))
        return false;
    clientCounter = query.GetField("ZMIANA_NR");
    LoadFormFromAnswer(this, query);
    if (const long branch = query.GetFieldLongOrZero("ID_KATEGORIA"))
        SetBranch(branch);
    if (const long body = query.GetFieldLongOrZero("PARINT1"))
        SetGoverningBody(body);
    companyDataId = query.GetFieldLongOrZero("ID_DANE");
    return companyPage->LoadCompanyData(companyDataId);
}

void TFMiejsceZakw::SetBranch(long elementId)
{
    if (ShowBranchPath(elementId, branchText))
        branchId = elementId;
}

void TFMiejsceZakw::SetGoverningBody(long companyId)
{
    if (ShowGoverningBody(companyId, governingBodyText))
        governingBodyId = companyId;
}

void TFMiejsceZakw::OnChooseBranch(wxCommandEvent&)
{
    TWyborZakwStruktura* picker = AccommodationPickerInstance();
    if (!picker)
        return;
    picker->PrepareReuse();
    if (branchId != 0)
        picker->SelectItem(branchId);
    picker->SetSelectionMode(TGroupSelectionMode::Any);
    if (picker->ShowModal() == wxID_OK)
        SetBranch(picker->GetSelectedId());
}

void TFMiejsceZakw::OnChooseGoverningBody(wxCommandEvent&)
{
    if (const long chosen = ChooseGoverningBody(this, 3))
        SetGoverningBody(chosen);
}

bool TFMiejsceZakw::Validate()
{
    wxWindow* ok = FindWindow(wxID_OK);
    if (!ok || !ok->IsShown())
        return false;
    if (!companyPage->Validate())
        return false;
    if (branchId == 0)
    {
        wxMessageBox(_(L"Brak określenia związanej gałęzi drzewa"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION,
                     this);
        return false;
    }
    return true;
}

bool TFMiejsceZakw::Save()
{
    if (!Validate())
        return false;
    const wxString company = CompanyDataElement(clientId == 0, companyDataId, FormToXml(companyPage, false),
                                                companyPage->GetChangeCounter());
    const wxString client =
        CompanyClientElement(clientId, companyDataId,
                             FormatCommand("ID_KATEGORIA=\"%ld\" PARINT1=\"%ld\" %s ", branchId,
                                           governingBodyId, XmlFragment{FormToXml(this, false)}),
                             clientCounter);
    if (companyPage->IsModified())
    {
        TFTypEdycji question(this);
        if (question.ShowModal() != wxID_OK)
            return false;
        editKind = question.GetEditType();
        validFrom = question.GetValidFromDate();
    }
    sentCommand = FormatCommand(
        "<TRANSAKCJA TYP=\"MIEJSCE_ZAKW\"><TYP_EDYCJI WARTOSC=\"%d\" DATA=\"%s\" />%s%s</TRANSAKCJA>",
        editKind, validFrom, XmlFragment{company}, XmlFragment{client});
    long id = clientId;
    if (!SaveEditOrOfferReload(this, sentCommand, &id, [this] { return LoadPlace(clientId); }))
        return false;
    clientId = id;
    return true;
}

void TFMiejsceZakw::OnOk(wxCommandEvent&)
{
    if (Save())
        EndModal(wxID_OK);
}

bool OpenAccommodationPlace(wxWindow* parent, long clientId, bool readOnly)
{
    TFMiejsceZakw dialog(parent);
    if (readOnly)
        MakeWindowReadOnly(&dialog);
    dialog.SetCompanyKind(15);
    if (clientId != 0 && !dialog.LoadPlace(clientId))
        return false;
    return dialog.ShowModal() == wxID_OK;
}
} // namespace szk
