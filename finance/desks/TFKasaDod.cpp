/*
 * Edits one additional cash desk, its description and its linked operators, and sends them in a
 * single write. LoadDesk fills the members and controls for an existing desk; without it deskState
 * stays 0 and the save creates a new one. Adding or removing an operator changes only the links
 * vector, from which ShowLinks redraws the list. SaveDesk validates, builds the command from the
 * current state and closes the dialog once the save has succeeded.
 */
#include "finance/desks/TFKasaDod.h"

#include "controls/TFXmlWybor.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "forms/ConflictReload.h"
#include "lists/TListaToolBar.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
constexpr int TFKasaDodListId = 7;
constexpr int TFKasaDodDescriptionLength = 100;
} // namespace

TFKasaDod::TFKasaDod(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Kasa dodatkowa"), wxDefaultPosition, wxSize(472, 295))
{
    notebook = new wxNotebook(this, wxID_ANY);

    auto* dataPage = new wxPanel(notebook, wxID_ANY);
    auto* dataSizer = new wxFlexGridSizer(2, 5, 5);
    dataSizer->Add(new wxStaticText(dataPage, wxID_ANY, _("Opis")), 0, wxALIGN_CENTER_VERTICAL);
    description = new wxTextCtrl(dataPage, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, -1));
    description->SetMaxLength(TFKasaDodDescriptionLength);
    description->SetMinSize(wxSize(300, -1));
    dataSizer->Add(description, 1, wxEXPAND);
    auto* dataBorder = new wxBoxSizer(wxVERTICAL);
    dataBorder->Add(dataSizer, 0, wxALL, 10);
    dataPage->SetSizer(dataBorder);
    notebook->AddPage(dataPage, _("Dane"));

    auto* operatorsPage = new wxPanel(notebook, wxID_ANY);
    toolbar = new TListaToolBar(operatorsPage);
    toolbar->ShowEditTool(false, wxEmptyString);
    operatorList = new wxListView(operatorsPage, TFKasaDodListId, wxDefaultPosition, wxDefaultSize,
                                  wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    operatorList->AppendColumn(_("Nazwisko"), wxLIST_FORMAT_LEFT, 150);
    operatorList->AppendColumn(_(L"Imię"), wxLIST_FORMAT_LEFT, 150);
    operatorList->AppendColumn(_(L"Użytkownik"), wxLIST_FORMAT_LEFT, 100);
    auto* operatorsSizer = new wxBoxSizer(wxVERTICAL);
    operatorsSizer->Add(toolbar, 0, wxEXPAND);
    operatorsSizer->Add(operatorList, 1, wxEXPAND);
    operatorsPage->SetSizer(operatorsSizer);
    notebook->AddPage(operatorsPage, _("Operatorzy"));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(notebook, 1, wxEXPAND | wxALL, 5);
    sizer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(sizer);
    Layout();
    Centre(wxBOTH);
    SetSearchAccelerator(this);
    // The lambda reads description and links, so it is set up only after the controls exist.
    KeepValuesAsRead(this, [this] { return ShownValues(); });

    toolbar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { AddOperator(); }, ListToolAdd);
    toolbar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { RemoveOperator(); }, ListToolDelete);
    operatorList->Bind(wxEVT_LIST_KEY_DOWN, &TFKasaDod::OnListKey, this);
    // This handler runs before the dialog's own OK handling and does not skip the event, so
    // pressing "Ok" closes nothing by itself; SaveDesk decides. The same id arriving as a menu
    // event is treated alike.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { SaveDesk(); }, wxID_OK);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { SaveDesk(); }, wxID_OK);
}

bool TFKasaDod::LoadDesk(long state)
{
    // Both queries run before any member changes. If the desk or its operators cannot be read, the
    // form keeps what it showed.
    TEngineQuery desk;
    if (!desk.Execute(FormatCommand("<FINANSE TYP_AKCJI=\"KASA_DODATKOWA_DANE\" ID_STAN=\"%ld\"/>", state)))
        return false;
    TEngineQuery operators;
    if (!operators.Execute(FormatCommand("<FINANSE TYP_AKCJI=\"KASA_OPERATOR\" ID_STAN=\"%ld\"/>", state)))
        return false;
    deskState = state;
    // Kept as text and sent back unchanged in SaveCommand, so it must come from the same answer as
    // the description.
    changeCounter = desk.GetField("ZMIANA_NR");
    description->ChangeValue(desk.GetField("OPIS"));
    // The links are replaced, not merged, because this method also reads the desk again from
    // SaveDesk; unsaved additions and removals are dropped then.
    links.clear();
    TEngineRecordset rows;
    rows.AttachQuery(operators);
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        Link link;
        rows.GetField("ID_OPERATOR").ToLong(&link.operatorId);
        link.surname = rows.GetField("NAZWISKO");
        link.firstName = rows.GetField("IMIE");
        link.userName = rows.GetField("USER_NAME");
        links.push_back(link);
    }
    ShowLinks();
    return true;
}

void TFKasaDod::ShowLinks()
{
    // Rows are rebuilt in the order of links, so a row's index is also its index in the vector.
    // RemoveOperator relies on this, and sorting the list alone would make it remove the wrong
    // link.
    operatorList->DeleteAllItems();
    for (const Link& link : links)
    {
        const long row = operatorList->InsertItem(operatorList->GetItemCount(), link.surname);
        operatorList->SetItem(row, 1, link.firstName);
        operatorList->SetItem(row, 2, link.userName);
    }
}

bool TFKasaDod::IsOperatorLinked(long operatorId) const
{
    return std::any_of(links.begin(), links.end(),
                       [operatorId](const Link& link) { return link.operatorId == operatorId; });
}

void TFKasaDod::AddOperator()
{
    // The choice is copied out inside the inner block, so the picker is already destroyed when a
    // message below appears.
    Link chosen;
    {
        TFXmlWybor picker(this, wxID_ANY, _(L"Wybór"));
        picker.SetColumns("NAZWISKO,IMIE,USER_NAME");
        picker.SetColumnWidths("NAZWISKO:150,IMIE:150,USER_NAME:100");
        if (!picker.LoadList("<OPERATOR_LISTA STATUS=\"1\" />", "ID") || picker.ShowModal() != wxID_OK)
            return;
        chosen.operatorId = picker.GetSelectedRow();
        chosen.surname = picker.GetSelectedField("NAZWISKO");
        chosen.firstName = picker.GetSelectedField("IMIE");
        chosen.userName = picker.GetSelectedField("USER_NAME");
    }
    // An OK without a usable row gives id 0, which is not linked.
    if (chosen.operatorId == 0)
        return;
    // The comparison is by id, so two operators with the same name can both be linked.
    if (IsOperatorLinked(chosen.operatorId))
    {
        wxMessageBox(_(L"Istnieje już powiązanie z wybranym operatorem"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    links.push_back(chosen);
    ShowLinks();
}

void TFKasaDod::RemoveOperator()
{
    const long row = operatorList->GetFirstSelected();
    // GetFirstSelected gives -1 when nothing is selected. With three links only rows 0 to 2 pass,
    // which keeps the erase below inside the vector.
    if (row < 0 || row >= static_cast<long>(links.size()))
    {
        wxMessageBox(_(L"Żadna linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    if (wxMessageBox(_(L"Czy usunąć powiązanie z wybranym operatorem?"), _("Pytanie"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    links.erase(links.begin() + row);
    ShowLinks();
}

bool TFKasaDod::Validate()
{
    // SaveDesk calls this itself, since its handler takes the place of the dialog's standard OK
    // handling. An empty operator list is accepted.
    if (!description->GetValue().empty())
        return true;
    wxMessageBox(_("Podaj opis kasy dodatkowej"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

wxString TFKasaDod::SaveCommand() const
{
    wxString command = "<FINANSE TYP_AKCJI=\"KASA_DODATKOWA\">";
    // State 0 means a desk not stored yet, so the command carries neither an id nor a change
    // counter.
    if (deskState != 0)
        command += FormatCommand("<KASA_DODATKOWA_EDYTUJ ID_STAN=\"%ld\" ZMIANA_NR=\"%s\" OPIS=\"%s\"/>",
                                 deskState, changeCounter, description->GetValue());
    else
        command += FormatCommand("<KASA_DODATKOWA_NOWA OPIS=\"%s\"/>", description->GetValue());
    // The whole set of links is sent, not the differences. Links to operators 4 and 9 add two
    // OPERATOR elements after the desk's element; a removed operator is simply absent.
    for (const Link& link : links)
        command += FormatCommand("<OPERATOR ID_OPERATOR=\"%ld\"/>", link.operatorId);
    return command + "</FINANSE>";
}

void TFKasaDod::SaveDesk()
{
    if (!Validate())
        return;
    // The reload callback reads the stored desk again. A new desk has nothing to read, so the
    // callback reports success without a query. When the call returns false the dialog stays open.
    if (SaveEditOrOfferReload(
            this, SaveCommand(), nullptr, [this] { return deskState == 0 || LoadDesk(deskState); },
            [this] { return ShownValues(); }))
        EndDialogWith(*this, wxID_OK);
}

std::vector<TShownValue> TFKasaDod::ShownValues() const
{
    wxString names;
    // The separator is put only before the second and later names, so no links give an empty text
    // and one link gives no comma.
    for (const Link& link : links)
        names += (names.empty() ? "" : ", ") + link.surname + " " + link.firstName;
    return {{"OPIS", _("Opis"), description->GetValue()}, {"OPERATORZY", _("Operatorzy"), names}};
}

void TFKasaDod::OnListKey(wxListEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_INSERT:
        AddOperator();
        break;
    case WXK_DELETE:
        RemoveOperator();
        break;
    default:
        // Other keys are passed on, so the list keeps its own keyboard navigation.
        event.Skip();
    }
}
} // namespace szk
