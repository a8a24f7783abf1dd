#include "people/TFKontrahent.h"
#include "controls/WindowHelpers.h"

#include "controls/FormWalkers.h"
#include "controls/TFXmlWybor.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/MainBranches.h"
#include "core/ProgramIcons.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include "forms/CompanyTransaction.h"
#include "forms/ConflictReload.h"
#include "forms/TPDaneFirma.h"
#include "people/TFKontrahentWystapienia.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace szk
{
namespace
{
constexpr int CitiesChoiceId = 1;
constexpr int AddCityId = 2;
constexpr int RemoveCityId = 3;
constexpr int ContractorCityList = 5;

namespace SZK_LOCAL
{
void Warn(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}

long ItemCategory(const wxListBox* list, unsigned i)
{
    auto* data = static_cast<wxStringClientData*>(list->GetClientObject(i));
    return data ? StrToLongOrZero(data->GetData()) : 0;
}

wxString Digits(const wxString& text)
{
    wxString out;
    for (wxUniChar c : text)
    {
        if (c >= '0' && c <= '9')
            out += c;
    }
    return out;
}
} // namespace SZK_LOCAL
} // namespace

TFKontrahent::TFKontrahent(wxWindow* parent, wxWindowID winid, const wxString&, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxDialog(parent, winid, _("Kontrahent"), pos, size, style)
{
    KeepValuesAsRead(this);
    auto* notebook = new wxNotebook(this, wxID_ANY);
    auto* dataPage = new wxPanel(notebook);
    companyPage = new TPDaneFirma(dataPage);
    companyPage->seatAddressOptional = noAddressCheck != 0;
    companyPage->nipRequired = true;
    auto* dataSizer = new wxBoxSizer(wxVERTICAL);
    dataSizer->Add(companyPage, 1, wxEXPAND);
    dataPage->SetSizer(dataSizer);
    notebook->AddPage(dataPage, _("Dane"));

    auto* citiesPage = new wxPanel(notebook);
    const wxString choices[] = {_("Wszystkie"), _("Wybrane")};
    citiesChoice = new wxRadioBox(citiesPage, CitiesChoiceId, _(L"Miasta związane z kontrahentem"),
                                  wxDefaultPosition, wxDefaultSize, 2, choices, 1, wxRA_SPECIFY_ROWS);
    cityPanel = new wxPanel(citiesPage);
    cityPanel->SetMinSize(wxSize(590, 232));
    auto* cityBox = new wxStaticBoxSizer(wxVERTICAL, cityPanel, _(L"Lista związanych miast"));
    auto* tools = new wxBoxSizer(wxHORIZONTAL);
    auto* add =
        new wxBitmapButton(cityBox->GetStaticBox(), AddCityId, LoadProgramIcon("pics\\add22.png", 22));
    add->SetToolTip(_("Dodaj"));
    auto* remove =
        new wxBitmapButton(cityBox->GetStaticBox(), RemoveCityId, LoadProgramIcon("pics\\delete22.png", 22));
    remove->SetToolTip(_(L"Usuń"));
    tools->Add(add, 0, wxRIGHT, 4);
    tools->Add(remove);
    cityList = new wxListBox(cityBox->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                             wxLB_SINGLE | wxLB_HSCROLL | wxLB_NEEDED_SB);
    cityBox->Add(tools, 0, wxALL, 4);
    cityBox->Add(cityList, 1, wxEXPAND | wxALL, 4);
    cityPanel->SetSizer(cityBox);
    auto* citiesSizer = new wxBoxSizer(wxVERTICAL);
    citiesSizer->Add(citiesChoice, 0, wxEXPAND | wxALL, 4);
    citiesSizer->Add(cityPanel, 1, wxEXPAND | wxALL, 4);
    citiesPage->SetSizer(citiesSizer);
    notebook->AddPage(citiesPage, _("Miasta"));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")));
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(notebook, 1, wxEXPAND | wxALL, 4);
    main->Add(buttons, 0, wxALIGN_CENTER | wxALL, 6);
    SetSizerAndFit(main);
    KeepNotebookPagesWhole(this, notebook);
    Centre();
    SetEscapeId(wxID_CANCEL);

    citiesChoice->SetSelection(0);
    cityPanel->Disable();

    Bind(wxEVT_BUTTON, &TFKontrahent::OnSave, this, wxID_OK);
    Bind(wxEVT_RADIOBOX, &TFKontrahent::OnCitiesChoice, this, CitiesChoiceId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { AddCity(); }, AddCityId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveCity(); }, RemoveCityId);
}

void TFKontrahent::SetCompanyKind(int kind)
{
    companyKind = kind;
    companyPage->SetCompanyKind(kind);
}

bool TFKontrahent::LoadClient(long id)
{
    clientId = id;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", id), true, false))
        return false;
    companyDataId = query.GetFieldLongOrZero("ID_DANE");
    clientCounter = query.GetField("ZMIANA_NR");
    LoadFormFromAnswer(this, query);
    companyPage->LoadCompanyData(companyDataId);
    LoadCities();
    return true;
}

void TFKontrahent::LoadCities()
{
    cityList->Clear();
    citiesChoice->SetSelection(0);
    cityPanel->Disable();
    TEngineQuery query;
    long listId = 0;
    if (!query.GetId(FormatCommand("<KTG_LISTA TYP_AKCJI=\"ID\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>", clientId,
                                   ContractorCityList),
                     listId, true, false))
        listId = 0;
    cityListId = listId;
    if (cityListId == 0)
        return;
    if (!query.Execute(
            FormatCommand("<KTG_LISTA TYP_AKCJI=\"LISTA_KATEGORII\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>",
                          clientId, ContractorCityList),
            true, false))
        return;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    if (rows.GetRowCount() > 0)
    {
        citiesChoice->SetSelection(1);
        cityPanel->Enable();
    }
    for (rows.First(); !rows.Eof(); rows.Next())
        AppendCity(rows.GetField("SCIEZKA"), StrToLongOrZero(rows.GetField("ID_KATEGORIA")));
}

void TFKontrahent::AppendCity(const wxString& text, long categoryId)
{
    cityList->Append(text, new wxStringClientData(wxString::Format("%ld", categoryId)));
}

void TFKontrahent::PresetCity(long categoryId)
{
    citiesChoice->SetSelection(1);
    cityPanel->Enable();
    TEngineQuery query;
    wxString name;
    long branch = 0;
    if (query.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", categoryId), true, false))
    {
        name = query.GetField("SCIEZKA").BeforeFirst('/');
        branch = query.GetFieldLongOrZero("GALAZ");
    }
    AppendCity(name, branch);
}

void TFKontrahent::OnCitiesChoice(wxCommandEvent&)
{
    if (citiesChoice->GetSelection() == 1)
    {
        cityPanel->Enable();
        return;
    }
    cityList->Clear();
    cityPanel->Disable();
}

void TFKontrahent::AddCity()
{
    TFXmlWybor picker(this);
    picker.SetColumns("NAZWA");
    picker.SetColumnWidths("NAZWA:300");
    TEngineQuery query;
    TEngineRecordset rows;
    if (!QueryOperatorCities(query, rows))
        return;
    picker.LoadFromNode(&rows, "ID_KATEGORIA");
    if (picker.ShowModal() != wxID_OK)
        return;
    const long id = picker.GetSelectedRow();
    for (unsigned i = 0; i < cityList->GetCount(); ++i)
    {
        if (SZK_LOCAL::ItemCategory(cityList, i) == id)
        {
            SZK_LOCAL::Warn(this, _(L"Wybrane miasto jest już na liście"));
            return;
        }
    }
    TEngineQuery category;
    wxString path;
    if (category.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", id), true, false))
        path = category.GetField("SCIEZKA");
    AppendCity(path, id);
}

void TFKontrahent::RemoveCity()
{
    const int at = cityList->GetSelection();
    if (at == wxNOT_FOUND)
    {
        SZK_LOCAL::Warn(this, _(L"Nie wybrano pozycji listy do usunięcia"));
        return;
    }
    if (wxMessageBox(_(L"Czy usunąć z listy wybrane miasto?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION,
                     this) == wxYES)
        cityList->Delete(unsigned(at));
}

bool TFKontrahent::CheckNipOccurrences()
{
    const wxString nip = companyPage->GetNip();
    if (nip.empty())
        return true;
    // An unchanged NIP is not looked up again.
    if (clientId != 0 && SZK_LOCAL::Digits(nip) == SZK_LOCAL::Digits(companyPage->GetAnswerField("NIP")))
        return true;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<KLIENT_LISTA_FIRM STATUS=\"%d\" TYP=\"%d\" PODTYP=\"%d\" NIP=\"%s\" "
                                     "WARUNEK_SQL=\"id_klient &lt;&gt; %ld\"/>",
                                     1, 2, 2, nip, clientId),
                       true, false))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    if (rows.GetRowCount() == 0)
        return true;
    TFKontrahentWystapienia occurrences(this);
    occurrences.SetRows(&rows);
    return occurrences.ShowModal() == wxID_OK;
}

wxString TFKontrahent::GetClientAttributes() const
{
    return FormatCommand("PODTYP=\"%d\"", 2);
}

wxString TFKontrahent::GetCitiesCommand() const
{
    wxString command = "<FIRMA_KTG_LISTA TYP_AKCJI=\"ZAPIS\">";
    command += cityListId == 0 ? FormatCommand("<KTG_LISTA_NOWA TYP=\"%d\"/>", ContractorCityList)
                               : FormatCommand("<KTG_LISTA_EDYTUJ ID_KTG_LISTA=\"%ld\"/>", cityListId);
    for (unsigned i = 0; i < cityList->GetCount(); ++i)
    {
        auto* data = static_cast<wxStringClientData*>(cityList->GetClientObject(i));
        command += FormatCommand("<KATEGORIA ID=\"%s\"/>", data ? data->GetData() : wxString());
    }
    return command + "</FIRMA_KTG_LISTA>";
}

bool TFKontrahent::Save()
{
    if (!companyPage->Validate() || !CheckNipOccurrences())
        return false;
    const wxString company = CompanyDataElement(
        clientId == 0, companyDataId,
        FormatCommand("%s BEZ_KONTROLI_ADRESU=\"%d\" BEZ_KONTROLI=\"1\" TYP=\"%d\"",
                      XmlFragment{FormToXml(companyPage, false)}, noAddressCheck, companyKind),
        companyPage->GetChangeCounter());
    const wxString clientElement =
        CompanyClientElement(clientId, companyDataId, GetClientAttributes(), clientCounter);
    const wxString command =
        FormatCommand("<TRANSAKCJA TYP=\"FIRMA\">%s%s%s</TRANSAKCJA>", XmlFragment{company},
                      XmlFragment{clientElement}, XmlFragment{GetCitiesCommand()});
    long id = clientId;
    if (!SaveEditOrOfferReload(this, command, &id, [this] { return LoadClient(clientId); }))
        return false;
    clientId = id;
    return true;
}

void TFKontrahent::OnSave(wxCommandEvent&)
{
    if (Save())
        EndModal(wxID_OK);
}

bool OpenContractor(wxWindow* parent, long clientId, long categoryId)
{
    TFKontrahent dialog(parent);
    dialog.SetCompanyKind(2);
    if (clientId != 0 && !dialog.LoadClient(clientId))
        return false;
    if (clientId == 0 && categoryId != 0)
        dialog.PresetCity(categoryId);
    return dialog.ShowModal() == wxID_OK;
}
} // namespace szk
