/*
 * Edits an employer's record in a three-page dialog: company data, trades and directions. Load
 * reads the client and fills the pages, and Save validates the company page and sends everything
 * as one transaction built by BuildCommand. The trades page gets its controls only when first
 * needed, so trades wait in keptTrades until then and in tradeList afterwards; code touching
 * trades has to respect both states. The OpenEmployer functions run the dialog for a new or an
 * existing client and return the client's id, or 0.
 */
#include "training/TFPracodawca.h"

#include "controls/WindowFit.h"
#include "controls/wxComboBoxId.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include "forms/CompanyCategoryPage.h"
#include "forms/TPDaneFirma.h"
#include "lists/TWyborGrupy.h"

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
// Button events from the pages travel up to the dialog, which binds them by these ids, so the ids
// have to differ across all pages and not only within one.
constexpr int DefinedTradeAddId = 1;
constexpr int PredefinedTradeAddId = 2;
constexpr int RemoveTradeId = 3;
constexpr int DirectionsChoiceId = 4;
constexpr int AddDirectionId = 5;
constexpr int RemoveDirectionId = 6;
// Used both to look up the employer's trade list and to create a new one; the two must agree, or a
// saved list would not be found at the next load.
constexpr int TradeListKind = 1;
constexpr int EmployerSubtype = 1;

namespace SZK_LOCAL
{
void Warn(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}

// The static cast relies on rows having been added through Append, which attaches a
// wxStringClientData. A row without data gives 0.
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

// The id travels with the row as decimal text. The list box owns the data object and frees it when
// the row is deleted or the list cleared.
void Append(wxListBox* list, const wxString& text, long id)
{
    list->Append(text, new wxStringClientData(wxString::Format("%ld", id)));
}

wxComboBoxId* TradeCombo(wxWindow* parent, const wxString& group)
{
    auto* combo = new wxComboBoxId(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 0,
                                   nullptr, wxCB_DROPDOWN | wxCB_READONLY);
    // A choice whose id reads as 0 can't be added later, since AddTrade takes 0 for no choice.
    for (const wxString& item : DictionaryChoices(group))
        combo->AppendWithId(ChoiceItemText(item), StrToLongOrZero(ChoiceItemIdText(item)));
    return combo;
}

// One framed group of the trades page.
wxStaticBoxSizer* TradeGroup(wxWindow* parent, const wxString& caption, wxComboBoxId** combo,
                             const wxString& group, int addId)
{
    // The controls are children of the static box, not of the page, and the box's sizer lays them
    // out. The new combo is handed back through the pointer so that the dialog can read its
    // selection.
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
    : CompanyRecordDialog(parent, winid, _("Pracodawca"), pos, size, style)
{
    // An employer's seat town and street may stay empty.
    companyPage->seatAddressOptional = true;
    auto* dataSizer = new wxBoxSizer(wxVERTICAL);
    dataSizer->Add(companyPage, 1, wxEXPAND);
    dataPage->SetSizer(dataSizer);
    notebook->AddPage(dataPage, _("Dane"));

    tradesPage = new wxPanel(notebook);
    notebook->AddPage(tradesPage, _("Zawody"));
    // Page-changed events also bubble up from any notebook nested in a page, so the source is
    // compared before acting. Skip lets the other handlers see the event.
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED,
                   [this](wxBookCtrlEvent& event)
                   {
                       event.Skip();
                       if (event.GetEventObject() == notebook && notebook->GetCurrentPage() == tradesPage)
                           MakeTradesPage();
                   });

    directions = new CompanyCategoryPage(
        notebook, this, {DirectionsChoiceId, AddDirectionId, RemoveDirectionId},
        {_(L"Kierunki obsługiwane przez pracodawcę"), _(L"Lista obsługiwanych kierunków"),
         _(L"Czy usunąć z listy wybrany kierunek?")});
    notebook->AddPage(directions, _("Kierunki"));
    LayOutWithButtons();

    // The combo pointers are read when the button is pressed, not when the handler is bound. They
    // are still unset here, but these buttons are made together with the combos.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { AddTrade(predefinedTrades); }, PredefinedTradeAddId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { AddTrade(definedTrades); }, DefinedTradeAddId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveTrade(); }, RemoveTradeId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { AddDirection(); }, AddDirectionId);
}

// Builds the page once; a set tradeList marks it as built. Every later call returns at once, so
// callers can ask for the page without checking.
void TFPracodawca::MakeTradesPage()
{
    if (tradeList)
        return;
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
    // Trades loaded before the page existed move into the list, which from now on is the single
    // source for BuildCommand.
    for (const auto& [text, id] : keptTrades)
        SZK_LOCAL::Append(tradeList, text, id);
    keptTrades.clear();
    // The book was sized without the page's controls: a shown window
    // grows when they ask for more (one not shown yet is fitted when shown).
    tradesPage->InvalidateBestSize();
    // For example, with a room of 400x300 and a wanted size of 520x280 the width alone is enough
    // to refit a shown window.
    const wxSize room = tradesPage->GetSize();
    const wxSize wanted = tradesPage->GetBestSize();
    if (IsShown() && (wanted.x > room.x || wanted.y > room.y))
        FitWindowToContent(this);
    // The sizer was set on a page that already had its size, so without this call the new controls
    // could stay unplaced until the next resize.
    tradesPage->Layout();
}

// Puts the trade wherever trades are held at the moment, so LoadTrades does not force the page to
// be built.
void TFPracodawca::AppendTrade(const wxString& text, long id)
{
    if (tradeList)
        SZK_LOCAL::Append(tradeList, text, id);
    else
        keptTrades.emplace_back(text, id);
}

wxListBox* TFPracodawca::GetTradeList() const
{
    // The cast lets a const getter build the page on demand, so the caller gets a real control
    // even if the page was never opened. The two combo getters do the same.
    const_cast<TFPracodawca*>(this)->MakeTradesPage();
    return tradeList;
}

wxComboBoxId* TFPracodawca::GetPredefinedTrades() const
{
    const_cast<TFPracodawca*>(this)->MakeTradesPage();
    return predefinedTrades;
}

wxComboBoxId* TFPracodawca::GetDefinedTrades() const
{
    const_cast<TFPracodawca*>(this)->MakeTradesPage();
    return definedTrades;
}

wxRadioBox* TFPracodawca::GetDirectionsChoice() const
{
    return directions->GetChoice();
}

wxPanel* TFPracodawca::GetDirectionPanel() const
{
    return directions->GetListPanel();
}

wxListBox* TFPracodawca::GetDirectionList() const
{
    return directions->GetList();
}

// ReadClient goes first because the following steps work from companyDataId and clientId rather
// than from the id passed in. The first failure stops the chain, leaving the pages already loaded
// as they are.
bool TFPracodawca::Load(long id)
{
    TEngineQuery query;
    if (!ReadClient(id, query))
        return false;
    return companyPage->LoadCompanyData(companyDataId) && LoadTrades() && directions->Load(clientId);
}

bool TFPracodawca::LoadTrades()
{
    // Both holders are emptied before reading, so that a reload, such as the one after a save,
    // does not double the rows.
    keptTrades.clear();
    if (tradeList)
        tradeList->Clear();
    TEngineQuery query;
    long listId = 0;
    if (!query.GetId(FormatCommand("<PARAM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"%ld\" TYP=\"%d\"/>", clientId,
                                   TradeListKind),
                     listId, true, false))
        return false;
    // Zero means the employer has no list yet. That is a valid, empty result, and BuildCommand
    // then asks for a new list instead of editing one.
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
        AppendTrade(rows.GetField("WARTOSC_TEKST"), StrToLongOrZero(rows.GetField("ID_PARAMETR")));
    return true;
}

// Pre-fills a new employer's directions with the top branch of the given category, not the
// category itself. With the path "Liceum/1a" the line reads "Liceum" and carries the branch's id.
// A branch of 0 or one already listed adds nothing.
void TFPracodawca::AddBranchDirection(long categoryId)
{
    // The pre-filled line can be removed at once.
    directions->ChooseListed();
    wxString path;
    long branch = 0;
    if (!CompanyCategoryPage::ReadCategory(categoryId, path, branch))
        return;
    if (branch != 0 && !directions->Holds(branch))
        directions->Append(path.BeforeFirst('/'), branch);
}

// The combo must already exist: the argument is evaluated before MakeTradesPage runs. Both combos
// feed the same list, and duplicates are recognised by id, not by text.
bool TFPracodawca::AddTrade(wxComboBoxId* combo)
{
    MakeTradesPage();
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

// Takes the row off the list only; the change reaches the engine with the next save.
void TFPracodawca::RemoveTrade()
{
    MakeTradesPage();
    const int at = tradeList->GetSelection();
    if (at == wxNOT_FOUND)
    {
        SZK_LOCAL::Warn(this, _(L"Nie wybrano pozycji listy do usunięcia"));
        return;
    }
    tradeList->Delete(unsigned(at));
}

// The selection mode is set before each showing. Cancelling changes nothing, and a direction
// already listed is refused with a warning.
void TFPracodawca::AddDirection()
{
    TWyborGrupy* picker = GroupPickerInstance();
    picker->SetSelectionMode(TGroupSelectionMode::Any);
    if (picker->ShowModal() != wxID_OK)
        return;
    const long id = picker->GetSelectedId();
    if (directions->Holds(id))
    {
        SZK_LOCAL::Warn(this, _(L"Wybrany kierunek/grupa jest już na liście"));
        return;
    }
    // A direction whose path could not be read is not added.
    wxString path;
    long branch = 0;
    if (CompanyCategoryPage::ReadCategory(id, path, branch))
        directions->Append(path, id);
}

// Sends the full set of trades, not the changes. With tradeListId 0 and trades 12 and 15, the
// trades part holds PARAM_LISTA_NOWA with TYP 1, then PARAMETR elements with ID 12 and 15; with
// tradeListId 7 it starts with PARAM_LISTA_EDYTUJ for list 7 instead.
wxString TFPracodawca::BuildCommand() const
{
    const wxString company = CompanyElement(FormatCommand("TYP=\"%d\"", companyKind));
    const wxString client = ClientElement(
        FormatCommand("PARINT1=\"%d\" PODTYP=\"%d\"", directions->GetChosen(), EmployerSubtype));
    wxString trades = "<PARAM_LISTA TYP_AKCJI=\"ZAPIS\">";
    trades += tradeListId != 0 ? FormatCommand("<PARAM_LISTA_EDYTUJ ID_PARAM_LISTA=\"%ld\"/>", tradeListId)
                               : FormatCommand("<PARAM_LISTA_NOWA TYP=\"%d\"/>", TradeListKind);
    // A page never opened has no list box, so the kept trades are written back; skipping them
    // would send an employer's list without its trades.
    if (!tradeList)
        for (const auto& kept : keptTrades)
            trades += FormatCommand("<PARAMETR ID=\"%ld\"/>", kept.second);
    else
        for (unsigned i = 0; i < tradeList->GetCount(); ++i)
            trades += FormatCommand("<PARAMETR ID=\"%ld\"/>", SZK_LOCAL::ItemId(tradeList, i));
    trades += "</PARAM_LISTA>";
    return FormatCommand("<TRANSAKCJA TYP=\"FIRMA\">%s%s%s%s</TRANSAKCJA>", XmlFragment{company},
                         XmlFragment{client}, XmlFragment{trades}, XmlFragment{directions->SaveCommand()});
}

// Nothing is sent when the company page fails validation. The reload callback also rereads the
// trade list's id, so that a second save from the same dialog edits the list just created.
bool TFPracodawca::Save()
{
    if (!companyPage->Validate())
        return false;
    return SendTransaction(BuildCommand(), [this] { return Load(clientId); });
}

long OpenEmployer(wxWindow* parent, long clientId, long categoryId)
{
    TFPracodawca dialog(parent);
    return OpenEmployer(dialog, clientId, categoryId);
}

// Works on a dialog supplied by the caller. The kind is set before anything else, as BuildCommand
// writes companyKind into the company element. The category matters only for a new client; an
// existing one keeps its loaded directions. A failed load returns 0 without showing the dialog,
// the same result as cancelling.
long OpenEmployer(TFPracodawca& dialog, long clientId, long categoryId)
{
    dialog.SetCompanyKind(2);
    if (clientId != 0 && !dialog.Load(clientId))
        return 0;
    if (clientId == 0 && categoryId > 0)
        dialog.AddBranchDirection(categoryId);
    return dialog.ShowModal() == wxID_OK ? dialog.GetClientId() : 0;
}
} // namespace szk
