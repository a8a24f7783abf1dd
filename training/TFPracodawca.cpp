#include "training/TFPracodawca.h"

#include "controls/FormWalkers.h"
#include "controls/WindowHelpers.h"
#include "controls/wxComboBoxId.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/ProgramIcons.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include "forms/CompanyTransaction.h"
#include "forms/ConflictReload.h"
#include "forms/TPDaneFirma.h"
#include "lists/TWyborGrupy.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
constexpr int DefinedTradeAddId = 1;
constexpr int PredefinedTradeAddId = 2;
constexpr int RemoveTradeId = 3;
constexpr int DirectionsChoiceId = 4;
constexpr int AddDirectionId = 5;
constexpr int RemoveDirectionId = 6;
constexpr int TradeListKind = 1;
constexpr int DirectionListKind = 5;
constexpr int EmployerSubtype = 1;

namespace SZK_LOCAL
{
void Warn(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}

long ItemId(const wxListBox* list, unsigned i)
{
    auto* data = static_cast<wxStringClientData*>(list->GetClientObject(i));
    return data ? StrToLongOrZero(data->GetData()) : 0;
}

bool Holds(const wxListBox* list, long id)
{
    for (unsigned i = 0; i < list->GetCount(); ++i)
    {
        if (ItemId(list, i) == id)
            return true;
    }
    return false;
}

void Append(wxListBox* list, const wxString& text, long id)
{
    list->Append(text, new wxStringClientData(wxString::Format("%ld", id)));
}

wxComboBoxId* TradeCombo(wxWindow* parent, const wxString& group)
{
    auto* combo = new wxComboBoxId(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 0,
                                   nullptr, wxCB_DROPDOWN | wxCB_READONLY);
    for (const wxString& item : DictionaryChoices(group))
        combo->AppendWithId(ChoiceItemText(item), StrToLongOrZero(ChoiceItemIdText(item)));
    return combo;
}

// One framed group of the trades page.
wxStaticBoxSizer* TradeGroup(wxWindow* parent, const wxString& caption, wxComboBoxId** combo,
                             const wxString& group, int addId)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, caption);
    box->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, _("Wybierz")), 0, wxALL, 4);
    *combo = TradeCombo(box->GetStaticBox(), group);
    box->Add(*combo, 0, wxEXPAND | wxALL, 4);
    box->Add(new wxButton(box->GetStaticBox(), addId, _("Dodaj do listy")), 0, wxALL, 4);
    return box;
}
} // namespace SZK_LOCAL
} // namespace

TFPracodawca::TFPracodawca(wxWindow* parent, wxWindowID winid, const wxString&, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxDialog(parent, winid, _("Pracodawca"), pos, size, style)
{
    KeepValuesAsRead(this);
    auto* notebook = new wxNotebook(this, wxID_ANY);
    auto* dataPage = new wxPanel(notebook);
    companyPage = new TPDaneFirma(dataPage);
    // An employer's seat town and street may stay empty.
    companyPage->seatAddressOptional = true;
    auto* dataSizer = new wxBoxSizer(wxVERTICAL);
    dataSizer->Add(companyPage, 1, wxEXPAND);
    dataPage->SetSizer(dataSizer);
    notebook->AddPage(dataPage, _("Dane"));

    auto* tradesPage = new wxPanel(notebook);
    auto* frame = new wxStaticBoxSizer(wxHORIZONTAL, tradesPage, wxEmptyString);
    auto* listBox = new wxStaticBoxSizer(wxVERTICAL, frame->GetStaticBox(), _(L"Lista zawodów"));
    tradeList = new wxListBox(listBox->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxSize(200, 160), 0,
                              nullptr, wxLB_SINGLE);
    listBox->Add(tradeList, 1, wxEXPAND | wxALL, 4);
    listBox->Add(new wxButton(listBox->GetStaticBox(), RemoveTradeId, _(L"Usuń")), 0, wxALL, 4);
    frame->Add(listBox, 1, wxEXPAND | wxALL, 4);
    frame->Add(SZK_LOCAL::TradeGroup(frame->GetStaticBox(), _("Zawody predefiniowane"), &predefinedTrades,
                                     "OHP_ZAW", PredefinedTradeAddId),
               0, wxALL, 4);
    frame->Add(SZK_LOCAL::TradeGroup(frame->GetStaticBox(), _("Zawody definiowane"), &definedTrades, "ZAWOD",
                                     DefinedTradeAddId),
               0, wxALL, 4);
    auto* tradesSizer = new wxBoxSizer(wxVERTICAL);
    tradesSizer->Add(frame, 1, wxEXPAND | wxALL, 4);
    tradesPage->SetSizer(tradesSizer);
    notebook->AddPage(tradesPage, _("Zawody"));

    auto* directionsPage = new wxPanel(notebook);
    const wxString choices[] = {_("Wszystkie"), _("Wybrane")};
    directionsChoice =
        new wxRadioBox(directionsPage, DirectionsChoiceId, _(L"Kierunki obsługiwane przez pracodawcę"),
                       wxDefaultPosition, wxDefaultSize, 2, choices, 1, wxRA_SPECIFY_ROWS);
    directionPanel = new wxPanel(directionsPage);
    directionPanel->SetMinSize(wxSize(590, 232));
    auto* directionBox =
        new wxStaticBoxSizer(wxVERTICAL, directionPanel, _(L"Lista obsługiwanych kierunków"));
    auto* tools = new wxBoxSizer(wxHORIZONTAL);
    auto* add = new wxBitmapButton(directionBox->GetStaticBox(), AddDirectionId,
                                   LoadProgramIcon("pics\\add22.png", 22));
    add->SetToolTip(_("Dodaj"));
    auto* remove = new wxBitmapButton(directionBox->GetStaticBox(), RemoveDirectionId,
                                      LoadProgramIcon("pics\\delete22.png", 22));
    remove->SetToolTip(_(L"Usuń"));
    tools->Add(add, 0, wxRIGHT, 4);
    tools->Add(remove);
    directionList = new wxListBox(directionBox->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                  nullptr, wxLB_SINGLE | wxLB_HSCROLL | wxLB_NEEDED_SB);
    directionBox->Add(tools, 0, wxALL, 4);
    directionBox->Add(directionList, 1, wxEXPAND | wxALL, 4);
    directionPanel->SetSizer(directionBox);
    auto* directionsSizer = new wxBoxSizer(wxVERTICAL);
    directionsSizer->Add(directionsChoice, 0, wxEXPAND | wxALL, 4);
    directionsSizer->Add(directionPanel, 1, wxEXPAND | wxALL, 4);
    directionsPage->SetSizer(directionsSizer);
    notebook->AddPage(directionsPage, _("Kierunki"));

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

    directionsChoice->SetSelection(0);
    directionPanel->Disable();

    Bind(wxEVT_BUTTON, &TFPracodawca::OnSave, this, wxID_OK);
    Bind(wxEVT_RADIOBOX, &TFPracodawca::OnDirectionsChoice, this, DirectionsChoiceId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { AddTrade(predefinedTrades); }, PredefinedTradeAddId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { AddTrade(definedTrades); }, DefinedTradeAddId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveTrade(); }, RemoveTradeId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { AddDirection(); }, AddDirectionId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveDirection(); }, RemoveDirectionId);
}

void TFPracodawca::SetCompanyKind(int kind)
{
    companyKind = kind;
    companyPage->SetCompanyKind(kind);
}

bool TFPracodawca::Load(long id)
{
    clientId = id;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", id), true, false))
        return false;
    companyDataId = query.GetFieldLongOrZero("ID_DANE");
    clientCounter = query.GetField("ZMIANA_NR");
    LoadFormFromAnswer(this, query);
    return companyPage->LoadCompanyData(companyDataId) && LoadTrades() && LoadDirections();
}

bool TFPracodawca::LoadTrades()
{
    tradeList->Clear();
    TEngineQuery query;
    long listId = 0;
    if (!query.GetId(FormatCommand("<PARAM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"%ld\" TYP=\"%d\"/>", clientId,
                                   TradeListKind),
                     listId, true, false))
        return false;
    tradeListId = listId;
    if (tradeListId == 0)
        return true;
    if (!query.Execute(FormatCommand("<PARAM_LISTA TYP_AKCJI=\"LISTA_PARAMETROW\" ID_PARAM_LISTA=\"%ld\" />",
                                     tradeListId),
                       true, false))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    for (rows.First(); !rows.Eof(); rows.Next())
        SZK_LOCAL::Append(tradeList, rows.GetField("WARTOSC_TEKST"),
                          StrToLongOrZero(rows.GetField("ID_PARAMETR")));
    return true;
}

bool TFPracodawca::LoadDirections()
{
    directionList->Clear();
    directionsChoice->SetSelection(0);
    directionPanel->Disable();
    TEngineQuery query;
    long listId = 0;
    if (!query.GetId(FormatCommand("<KTG_LISTA TYP_AKCJI=\"ID\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>", clientId,
                                   DirectionListKind),
                     listId, true, false))
        return false;
    directionListId = listId;
    if (directionListId == 0)
        return true;
    if (!query.Execute(
            FormatCommand("<KTG_LISTA TYP_AKCJI=\"LISTA_KATEGORII\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>",
                          clientId, DirectionListKind),
            true, false))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    if (rows.GetRowCount() > 0)
    {
        directionsChoice->SetSelection(1);
        directionPanel->Enable();
    }
    for (rows.First(); !rows.Eof(); rows.Next())
        SZK_LOCAL::Append(directionList, rows.GetField("SCIEZKA"),
                          StrToLongOrZero(rows.GetField("ID_KATEGORIA")));
    return true;
}

void TFPracodawca::AddBranchDirection(long categoryId)
{
    // The pre-filled line can be removed at once.
    directionsChoice->SetSelection(1);
    directionPanel->Enable();
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", categoryId), true, false))
        return;
    const long branch = query.GetFieldLongOrZero("GALAZ");
    if (branch != 0 && !SZK_LOCAL::Holds(directionList, branch))
        SZK_LOCAL::Append(directionList, query.GetField("SCIEZKA").BeforeFirst('/'), branch);
}

bool TFPracodawca::AddTrade(wxComboBoxId* combo)
{
    const long id = combo->GetSelectedId();
    if (id == 0)
    {
        SZK_LOCAL::Warn(this, _(L"Wybierz zawód"));
        return false;
    }
    if (SZK_LOCAL::Holds(tradeList, id))
    {
        SZK_LOCAL::Warn(this, _(L"Wybrany zawód jest już na liście"));
        return false;
    }
    SZK_LOCAL::Append(tradeList, combo->GetStringSelection(), id);
    return true;
}

void TFPracodawca::RemoveTrade()
{
    const int at = tradeList->GetSelection();
    if (at == wxNOT_FOUND)
    {
        SZK_LOCAL::Warn(this, _(L"Nie wybrano pozycji listy do usunięcia"));
        return;
    }
    tradeList->Delete(unsigned(at));
}

void TFPracodawca::OnDirectionsChoice(wxCommandEvent&)
{
    if (directionsChoice->GetSelection() == 1)
    {
        directionPanel->Enable();
        return;
    }
    directionList->Clear();
    directionPanel->Disable();
}

void TFPracodawca::AddDirection()
{
    TWyborGrupy* picker = GroupPickerInstance();
    picker->SetSelectionMode(TGroupSelectionMode::Any);
    if (picker->ShowModal() != wxID_OK)
        return;
    const long id = picker->GetSelectedId();
    if (SZK_LOCAL::Holds(directionList, id))
    {
        SZK_LOCAL::Warn(this, _(L"Wybrany kierunek/grupa jest już na liście"));
        return;
    }
    // A direction whose path could not be read is not added.
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", id), true, false))
        return;
    SZK_LOCAL::Append(directionList, query.GetField("SCIEZKA"), id);
}

void TFPracodawca::RemoveDirection()
{
    const int at = directionList->GetSelection();
    if (at == wxNOT_FOUND)
    {
        SZK_LOCAL::Warn(this, _(L"Nie wybrano pozycji listy do usunięcia"));
        return;
    }
    if (wxMessageBox(_(L"Czy usunąć z listy wybrany kierunek?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION,
                     this) == wxYES)
        directionList->Delete(unsigned(at));
}

wxString TFPracodawca::BuildCommand() const
{
    const wxString company = CompanyDataElement(
        clientId == 0, companyDataId,
        FormatCommand("%s TYP=\"%d\"", XmlFragment{FormToXml(companyPage, false)}, companyKind),
        companyPage->GetChangeCounter());
    const wxString client = CompanyClientElement(
        clientId, companyDataId,
        FormatCommand("PARINT1=\"%d\" PODTYP=\"%d\"", directionsChoice->GetSelection(), EmployerSubtype),
        clientCounter);
    wxString trades = "<PARAM_LISTA TYP_AKCJI=\"ZAPIS\">";
    trades += tradeListId != 0 ? FormatCommand("<PARAM_LISTA_EDYTUJ ID_PARAM_LISTA=\"%ld\"/>", tradeListId)
                               : FormatCommand("<PARAM_LISTA_NOWA TYP=\"%d\"/>", TradeListKind);
    for (unsigned i = 0; i < tradeList->GetCount(); ++i)
        trades += FormatCommand("<PARAMETR ID=\"%ld\"/>", SZK_LOCAL::ItemId(tradeList, i));
    trades += "</PARAM_LISTA>";
    wxString directions = "<FIRMA_KTG_LISTA TYP_AKCJI=\"ZAPIS\">";
    directions += directionListId != 0
                      ? FormatCommand("<KTG_LISTA_EDYTUJ ID_KTG_LISTA=\"%ld\"/>", directionListId)
                      : FormatCommand("<KTG_LISTA_NOWA TYP=\"%d\"/>", DirectionListKind);
    for (unsigned i = 0; i < directionList->GetCount(); ++i)
        directions += FormatCommand("<KATEGORIA ID=\"%ld\"/>", SZK_LOCAL::ItemId(directionList, i));
    directions += "</FIRMA_KTG_LISTA>";
    return FormatCommand("<TRANSAKCJA TYP=\"FIRMA\">%s%s%s%s</TRANSAKCJA>", XmlFragment{company},
                         XmlFragment{client}, XmlFragment{trades}, XmlFragment{directions});
}

bool TFPracodawca::Save()
{
    if (!companyPage->Validate())
        return false;
    long id = clientId;
    if (!SaveEditOrOfferReload(this, BuildCommand(), &id, [this] { return Load(clientId); }))
        return false;
    clientId = id;
    return true;
}

void TFPracodawca::OnSave(wxCommandEvent&)
{
    if (Save())
        EndModal(wxID_OK);
}

long OpenEmployer(wxWindow* parent, long clientId, long categoryId)
{
    TFPracodawca dialog(parent);
    dialog.SetCompanyKind(2);
    if (clientId != 0 && !dialog.Load(clientId))
        return 0;
    if (clientId == 0 && categoryId > 0)
        dialog.AddBranchDirection(categoryId);
    return dialog.ShowModal() == wxID_OK ? dialog.GetClientId() : 0;
}
} // namespace szk
