#include "school/TFJednostka.h"

#include "controls/FormWalkers.h"
#include "controls/MyDatePicker.h"
#include "controls/TFXmlWybor.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "forms/CompanyRecordFields.h"
#include "forms/CompanyTransaction.h"
#include "forms/ConflictReload.h"
#include "forms/TFTypEdycji.h"
#include "forms/TPDaneFirma.h"
#include "lists/TPanelOkCancel.h"
#include "lists/TWyborGrupy.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
constexpr int BranchButtonId = 1;
constexpr int GoverningBodyButtonId = 2;
constexpr long UnitDatesLink = 6;

namespace SZK_LOCAL
{
wxSizer* ChooserRow(wxWindow* parent, int buttonId, const wxString& caption, wxTextCtrl*& text)
{
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, parent, wxEmptyString);
    auto* button = new wxButton(box->GetStaticBox(), buttonId, caption);
    button->SetMinSize(wxSize(std::max(160, button->GetBestSize().x), -1));
    text = new wxTextCtrl(box->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxTE_READONLY | wxTE_MULTILINE | wxTE_CHARWRAP);
    text->SetMinSize(wxSize(-1, 40));
    box->Add(button, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 10);
    box->Add(text, 1, wxLEFT | wxRIGHT | wxEXPAND, 5);
    return box;
}
} // namespace SZK_LOCAL
} // namespace

TFJednostka::TFJednostka(wxWindow* parent, wxWindowID winid, const wxString&, const wxPoint& pos,
                         const wxSize& size, long)
    : wxDialog(parent, winid, _("Jednostka"), pos, size, wxDEFAULT_DIALOG_STYLE)
{
    KeepValuesAsRead(this);
    auto* notebook = new wxNotebook(this, wxID_ANY);

    // Page "Dane"
    auto* dataPage = new wxPanel(notebook);
    companyPage = new TPDaneFirma(dataPage);
    auto* dataGrid = new wxFlexGridSizer(3, 1, 0, 0);
    dataGrid->AddGrowableCol(0);
    dataGrid->AddGrowableRow(0);
    dataGrid->Add(companyPage, 1, wxEXPAND);
    dataGrid->Add(
        SZK_LOCAL::ChooserRow(dataPage, BranchButtonId, _(L"Związana gałąź listy kierunków"), branchText), 1,
        wxEXPAND);
    auto* bodyPanel = new wxPanel(dataPage);
    auto* bodySizer = new wxBoxSizer(wxVERTICAL);
    bodySizer->Add(SZK_LOCAL::ChooserRow(bodyPanel, GoverningBodyButtonId, _(L"Organ prowadzący szkołę"),
                                         governingBodyText),
                   1, wxEXPAND);
    bodyPanel->SetSizer(bodySizer);
    governingBodyText->Disable();
    dataGrid->Add(bodyPanel, 1, wxEXPAND);
    bodyPanel->Show(ReadBoolField(SystemOptions, "WiecejOrgProwadzacych"));
    dataPage->SetSizer(dataGrid);

    // Page "Ewidencja"
    auto* registerPage = new wxPanel(notebook);
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    auto label = [&](const wxString& caption, int flags)
    { grid->Add(new wxStaticText(registerPage, wxID_ANY, caption), 0, wxALIGN_RIGHT | flags); };
    auto text = [&](const char* field, int length, int width, bool margin)
    {
        auto* c = new wxXmlTextCtrl(registerPage, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                    wxSize(width, -1), 0, wxDefaultValidator, field);
        c->SetMaxLength(length);
        grid->Add(c, 0, margin ? wxTOP : 0, 10);
    };
    label(_(L"Typ szkoły"), wxALIGN_BOTTOM);
    schoolType = new wxXmlComboBox(registerPage, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, -1),
                                   0, nullptr, wxCB_READONLY | wxCB_DROPDOWN, wxDefaultValidator, "PARINT2");
    schoolType->SetIdList(DictionaryChoices("SZKOLA_TYP"));
    grid->Add(schoolType);
    label(_(L"Organ prowadzący ewidencję szkół"), wxALIGN_BOTTOM);
    text("PARTXT4", 200, 400, true);
    label(_("Numer ewidencyjny"), wxALIGN_CENTER_VERTICAL);
    text("PARTXT1", 100, 200, false);
    label(_(L"Uprawnienia szkoły publicznej nadał"), wxALIGN_BOTTOM);
    text("PARTXT5", 200, 400, true);
    label(_("Nr decyzji"), wxALIGN_CENTER_VERTICAL);
    text("PARTXT2", 100, 200, false);
    label(_("Data decyzji"), wxALIGN_CENTER_VERTICAL);
    auto* decisionDate = new wxXmlMaskedTextCtrl(registerPage, wxID_ANY, SessionDateFormat, wxEmptyString,
                                                 wxDefaultPosition, wxSize(150, -1));
    decisionDate->SetName("PARDT1");
    grid->Add(decisionDate);
    grid->Add(20, 20);
    grid->Add(20, 20);
    const wxString dateCaptions[4] = {_("Data otwarcia"), _(L"Data zamknięcia"),
                                      _(L"Data rozpoczęcia dziennika elektronicznego"),
                                      _("Data generacji dziennika elektronicznego")};
    for (int i = 0; i < 4; ++i)
    {
        label(dateCaptions[i], wxALIGN_CENTER_VERTICAL);
        dates[i] = new MyDatePicker(registerPage, wxID_ANY, wxDefaultDateTime, wxDefaultPosition,
                                    wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY | wxDP_ALLOWNONE);
        grid->Add(dates[i]);
    }
    auto* registerSizer = new wxBoxSizer(wxVERTICAL);
    registerSizer->Add(grid, 0, wxALL, 10);
    registerPage->SetSizer(registerSizer);

    notebook->AddPage(dataPage, _("Dane"));
    notebook->AddPage(registerPage, _("Ewidencja"));
    auto* buttons = new TPanelOkCancel(this);
    auto* main = new wxFlexGridSizer(2, 1, 0, 0);
    main->AddGrowableCol(0);
    main->AddGrowableRow(0);
    main->Add(notebook, 1, wxEXPAND);
    main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    WidenChoicesToItems(this);
    SetSizer(main);
    main->Fit(this);
    KeepNotebookPagesWhole(this, notebook);
    Layout();
    Centre(wxBOTH);

    Bind(wxEVT_BUTTON, &TFJednostka::OnOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &TFJednostka::ChooseBranch, this, BranchButtonId);
    Bind(wxEVT_BUTTON, &TFJednostka::ChooseGoverningBody, this, GoverningBodyButtonId);
    SetSearchAccelerator(this);
}

void TFJednostka::SetCompanyKind(int kind)
{
    companyPage->SetCompanyKind(kind);
}

bool TFJednostka::LoadUnit(long id)
{
    unitId = id;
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
    if (!companyPage->LoadCompanyData(companyDataId))
        return false;
    TEngineQuery links;
    if (!links.Execute(
            FormatCommand("<POLACZENIE TYP_AKCJI=\"LISTA\" TYP=\"%ld\" ID_ELEMENT1=\"%ld\" STATUS=\"%d\"/>",
                          UnitDatesLink, unitId, 1),
            true, false))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(links);
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        long element = 0;
        rows.GetField("ID_ELEMENT2").ToLong(&element);
        if (element != 1 && element != 2)
            continue;
        MyDatePicker* first = dates[element == 1 ? 0 : 2];
        MyDatePicker* second = dates[element == 1 ? 1 : 3];
        first->SetValue(ParseDate(rows.GetField("CZAS1")));
        second->SetValue(ParseDate(rows.GetField("CZAS2")));
    }
    return true;
}

void TFJednostka::SetBranch(long elementId)
{
    if (ShowBranchPath(elementId, branchText))
        branchId = elementId;
}

void TFJednostka::SetGoverningBody(long companyId)
{
    if (ShowGoverningBody(companyId, governingBodyText))
        governingBodyId = companyId;
}

void TFJednostka::ChooseBranch(wxCommandEvent&)
{
    TWyborGrupy* picker = GroupPickerInstance();
    if (!picker)
        return;
    picker->PrepareReuse();
    if (branchId != 0)
        picker->SelectGroup(branchId);
    picker->SetSelectionMode(TGroupSelectionMode::Any);
    if (picker->ShowModal() == wxID_OK)
        SetBranch(picker->GetSelectedId());
}

void TFJednostka::ChooseGoverningBody(wxCommandEvent&)
{
    if (const long chosen = szk::ChooseGoverningBody(this, 1))
        SetGoverningBody(chosen);
}

bool TFJednostka::Validate()
{
    wxWindow* ok = FindWindow(wxID_OK);
    if (!ok || !ok->IsShown())
        return false;
    if (!companyPage->Validate())
        return false;
    if (branchId == 0)
    {
        wxMessageBox(_(L"Brak określenia związanej gałęzi drzewa kierunków i grup"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    if (schoolType->GetSelectedId() == 0)
    {
        wxMessageBox(_(L"Brak określienia typu szkoły"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    return true;
}

bool TFJednostka::AskEditType()
{
    TFTypEdycji question(this);
    if (question.ShowModal() != wxID_OK)
        return false;
    editKind = question.GetEditType();
    validFrom = question.GetValidFromDate();
    return true;
}

wxString TFJednostka::BuildLinks() const
{
    wxString links = "<POLACZENIE TYP_AKCJI=\"ZAPIS\">";
    if (unitId != 0)
        links += FormatCommand("<SKASUJ_LISTE ID_ELEMENT1=\"%ld\" TYP=\"%ld\"/>", unitId, UnitDatesLink);
    for (int element = 1; element <= 2; ++element)
        links += FormatCommand(
            "<DODAJ ID_ELEMENT1=\"%ld\" ID_ELEMENT2=\"%ld\" TYP=\"%ld\" CZAS1=\"%s\" CZAS2=\"%s\" />", unitId,
            static_cast<long>(element), UnitDatesLink, dates[element == 1 ? 0 : 2]->GetValueText(),
            dates[element == 1 ? 1 : 3]->GetValueText());
    return links + "</POLACZENIE>";
}

bool TFJednostka::Save()
{
    if (!Validate())
        return false;
    const wxString company = CompanyDataElement(unitId == 0, companyDataId, FormToXml(companyPage, false),
                                                companyPage->GetChangeCounter());
    const wxString client =
        CompanyClientElement(unitId, companyDataId,
                             FormatCommand("ID_KATEGORIA=\"%ld\" PARINT1=\"%ld\" %s ", branchId,
                                           governingBodyId, XmlFragment{FormToXml(this, false)}),
                             clientCounter);
    if (companyPage->IsModified() && !AskEditType())
        return false;
    sentCommand = FormatCommand(
        "<TRANSAKCJA TYP=\"JEDNOSTKA\"><TYP_EDYCJI WARTOSC=\"%d\" DATA=\"%s\" />%s%s%s</TRANSAKCJA>",
        editKind, validFrom, XmlFragment{company}, XmlFragment{client}, XmlFragment{BuildLinks()});
    long id = unitId;
    if (!SaveEditOrOfferReload(this, sentCommand, &id, [this] { return LoadUnit(unitId); }))
        return false;
    unitId = id;
    return true;
}

void TFJednostka::OnOk(wxCommandEvent&)
{
    if (Save())
        EndModal(wxID_OK);
}

bool OpenUnitRecord(wxWindow* parent, long unitId, bool readOnly)
{
    TFJednostka dialog(parent);
    if (readOnly)
        MakeWindowReadOnly(&dialog);
    dialog.SetCompanyKind(7);
    if (unitId != 0 && !dialog.LoadUnit(unitId))
        return false;
    return dialog.ShowModal() == wxID_OK;
}
} // namespace szk
