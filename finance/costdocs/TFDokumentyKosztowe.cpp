/*
 * Shows cost documents in a filtered list and runs the operations on the selected row. Loading
 * takes one path: the controls and the filter members are gathered into a CostDocumentFilter,
 * CostDocumentListCommand turns that into an engine command, and the list control runs it.
 * Editing, deleting, approving, controlling and restoring first find the selected row in the
 * loaded answer and test its state, and only then open the dialog or send a write. Refresh or
 * LoadForCity has to succeed first, because they fill the cities, the types and the author filter
 * that later requeries reuse.
 */
#include "finance/costdocs/TFDokumentyKosztowe.h"

#include "controls/ListEditKeys.h"
#include "controls/TPMiastoOperatoraWybor.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/EngineExecute.h"
#include "core/PrinterSettings.h"
#include "core/PrintoutViewerHook.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "engine/src/finance/CostDocumentRights.h"
#include "finance/costdocs/TFDokumentKoszt.h"
#include "finance/costtypes/CostTypeLists.h"
#include "finance/costtypes/TFDokKosztTypLista.h"
#include "lists/TListaToolBar.h"

#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
namespace cd = costdocs;

constexpr long CityChooseButton = 20001;
// Page preset 7: A4 landscape.
constexpr int LandscapeA4 = 7;

void Refuse(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}

bool Ask(wxWindow* parent, const wxString& question)
{
    return wxMessageBox(question, _("Pytanie"), wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}

// "Not approved" and "not controlled": empty or "0".
long MarkOf(const wxString& text)
{
    return StrToLongOrZero(text);
}

// Reads the row the recordset currently stands on, so the caller must have moved it there first,
// as LocateSelected does. A row with ZATWIERDZIL "17" and STORNO "1" gives approver 17 and deleted
// true; an empty mark gives 0.
cd::CostDocumentState StateOf(TEngineRecordset& row)
{
    cd::CostDocumentState s;
    s.author = StrToLongOrZero(row.GetField("ID_OPERATOR", TFieldNameKind::Original));
    s.approver = MarkOf(row.GetField("ZATWIERDZIL", TFieldNameKind::Original));
    s.controller = MarkOf(row.GetField("SKONTROLOWAL", TFieldNameKind::Original));
    s.deleted = StrToLongOrZero(row.GetField("STORNO", TFieldNameKind::Original)) != 0;
    return s;
}

// The rule's text is UTF-8, so it is decoded before it serves as the key for the translation
// lookup.
void ShowRefusal(wxWindow* parent, cd::CostRefusal refusal)
{
    Refuse(parent, wxGetTranslation(wxString::FromUTF8(cd::CostRefusalText(refusal))));
}
} // namespace SZK_LOCAL
} // namespace

// Builds the controls and binds the handlers but loads no data; the list stays empty until Refresh
// or LoadForCity.
TFDokumentyKosztowe::TFDokumentyKosztowe(wxWindow* parent, wxWindowID id, const wxString& title,
                                         const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    namespace cd = costdocs;
    SetTitle(_("Dokumenty kosztowe"));
    // Read once and kept for the life of the window; SetAuthorFilter depends on it at each full
    // load.
    seeAll = OperatorMayUse(cd::kRightSeeAllDocuments);

    // "Operacje specjalne": a drop-down of its own bar, hidden without 1714.
    specialBar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT | wxTB_NOICONS);
    specialMenu = new wxMenu;
    specialMenu->AppendCheckItem(CostRegisterShowDeleted, _(L"Pokaż usunięte dokumenty"),
                                 _(L"Pokaż usunięte dokumenty"));
    specialMenu->Append(CostRegisterRestore, _(L"Przywróć usunięty dokument"),
                        _(L"Przywróć usunięty dokument"));
    specialBar->AddTool(CostRegisterSpecialTool, _("Operacje specjalne"), wxNullBitmap, wxEmptyString,
                        wxITEM_DROPDOWN);
    // The tool takes over the menu and deletes it, so specialMenu is only a borrowed pointer from
    // here on and must not be deleted by the window.
    specialBar->SetDropdownMenu(CostRegisterSpecialTool, specialMenu);
    specialBar->Realize();
    specialBar->Show(OperatorMayUse(cd::kRightSpecial));

    toolbar = new TListaToolBar(this);
    toolbar->ShowPreviewTool(true);
    toolbar->ShowRefreshTool(true);
    toolbar->ShowPrintTool(true);
    toolbar->ShowAdminTool(OperatorMayUse(cd::kRightCostTypeSettings), _("Ustawienia"));
    toolbar->ShowApplyTool(OperatorMayUse(cd::kRightApprove), _("Zatwierdzenie danych"));
    toolbar->ShowDataCheckTool(OperatorMayUse(cd::kRightControl));

    cityPanel = new TPMiastoOperatoraWybor(this, wxID_ANY);
    fromPicker = new SessionDatePicker(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                       wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    // The starting range runs from the first of the current month to today: opened on 17 May, it
    // covers 1 May to 17 May.
    wxDateTime first = wxDateTime::Today();
    first.SetDay(1);
    fromPicker->SetValue(first);
    toPicker = new SessionDatePicker(this, wxID_ANY, wxDateTime::Today(), wxDefaultPosition, wxDefaultSize,
                                     wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    typeChoice = new wxXmlComboBox(this, CostRegisterTypeChoice, wxEmptyString, wxDefaultPosition,
                                   wxSize(300, -1), 0, nullptr, wxCB_READONLY | wxCB_DROPDOWN);
    list = new wxXmlVirtListCtrl(this, CostRegisterList, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
    list->SetMinSize(wxSize(1100, 500));

    auto* filters = new wxBoxSizer(wxHORIZONTAL);
    const std::pair<wxString, wxWindow*> pairs[] = {
        {_("Od dnia"), fromPicker}, {_("Do dnia"), toPicker}, {_("Typ operacji"), typeChoice}};
    for (const auto& [caption, control] : pairs)
    {
        filters->Add(new wxStaticText(this, wxID_ANY, caption), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        filters->Add(control, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    }
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(specialBar, 0, wxEXPAND);
    top->Add(toolbar, 0, wxEXPAND);
    top->Add(cityPanel, 0, wxEXPAND | wxALL, 5);
    top->Add(filters, 0);
    top->Add(list, 1, wxEXPAND | wxALL, 5);
    top->Add(new wxButton(this, wxID_CANCEL, _("Zamknij")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizerAndFit(top);
    Centre(wxBOTH);

    // Formats one cell from its raw text. For a row without a contractor it takes ZLECENIODAWCA
    // from the recordset's current row, so it relies on the recordset standing on the row being
    // drawn.
    list->SetCellFormatter(
        [this](const wxString& column, const wxString& raw)
        {
            if (column == "KONTRAHENT" && raw.empty())
                return list->GetRecordset()->GetField("ZLECENIODAWCA", TFieldNameKind::Original);
            // The engine's amount text read with the decimal comma.
            if (column == "KWOTA")
                return DecimalForReader(raw);
            return XmlUnescape(raw);
        });
    // From here on the columns go by their alias: NAZWA is addressed as MIASTO and WARTOSC_TEKST
    // as TYP_OPERACJI. The column list, the widths and the captions below use these same names, so
    // a renamed column has to change in each of them.
    list->SetColumnAliases("NAZWA:MIASTO,WARTOSC_TEKST:TYP_OPERACJI");
    list->SetColumns("DATA,KWOTA,DOKUMENT,DOKUMENT_DATA,KONTRAHENT,OPIS,MIASTO,TYP_OPERACJI,TYP_GRUPA,ORGAN,"
                     "O_WPISAL,O_ZMIENIL,O_ZATWIERDZIL,O_SKONTROLOWAL");
    list->SetColumnWidths("DATA:100,DOKUMENT:150,DOKUMENT_DATA:100,KONTRAHENT:150,OPIS:150,MIASTO:150,"
                          "ORGAN:150,TYP_OPERACJI:150,TYP_GRUPA:150");
    list->SetColumnCaptions(L"DATA:Data,KWOTA:Kwota,DOKUMENT:Numer dokumentu,DOKUMENT_DATA:Data dokumentu,"
                            L"KONTRAHENT:Kontrahent,OPIS:Opis,MIASTO:Miasto,TYP_OPERACJI:Typ operacji,"
                            L"TYP_GRUPA:Grupa typów,ORGAN:Organ,O_WPISAL:Wpisał,O_ZMIENIL:Zmienił,"
                            L"O_ZATWIERDZIL:Zatwierdził,O_SKONTROLOWAL:Skontrolował");

    const std::pair<int, void (TFDokumentyKosztowe::*)()> tools[] = {
        {ListToolAdd, &TFDokumentyKosztowe::AddDocument},
        {ListToolEdit, &TFDokumentyKosztowe::EditDocument},
        {ListToolDelete, &TFDokumentyKosztowe::DeleteDocument},
        {ListToolPreview, &TFDokumentyKosztowe::ViewDocument},
        {ListToolPrint, &TFDokumentyKosztowe::OnPrint},
        {ListToolAdmin, &TFDokumentyKosztowe::OnTypeSettings},
        {ListToolApply, &TFDokumentyKosztowe::OnApprove},
        {ListToolDataCheck, &TFDokumentyKosztowe::OnControl},
    };
    // The handler is captured by value because the table is a local array that is gone by the time
    // a tool is clicked.
    for (const auto& [tool, handler] : tools)
        toolbar->Bind(
            wxEVT_TOOL, [this, handler](wxCommandEvent&) { (this->*handler)(); }, tool);
    // The date pickers have no handler of their own, so a changed range takes effect here or with
    // the next action that rebuilds the command, such as choosing a type.
    toolbar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { ApplyFilters(); }, ListToolRefresh);
    // Bound on the dialog, not the bar: command events of a menu opened over the bar travel up to
    // its parent window.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnShowDeleted(); }, CostRegisterShowDeleted);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnRestore(); }, CostRegisterRestore);
    // A click on the tool itself opens the same menu as its drop-down arrow.
    specialBar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { specialBar->PopupMenu(specialMenu); }, CostRegisterSpecialTool);
    cityPanel->Bind(wxEVT_COMMAND_ENTER, [this](wxCommandEvent&) { OnCityChosen(); });
    typeChoice->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnTypeChosen(); });
    BindListEditKeys(
        list, [this] { ViewDocument(); }, [this] { DeleteDocument(); }, [this] { AddDocument(); });
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { ViewDocument(); });
}

bool TFDokumentyKosztowe::LoadTypes()
{
    // Loading into a copy leaves the member list and the visible choice as they were when the load
    // fails.
    wxArrayString items = typeItems;
    if (!LoadAllowedTypes(CostTypeGroupName, items, typeIdList, this))
        return false;
    typeItems = items;
    typeChoice->SetIdList(typeItems);
    // The items have just been replaced, so the selection is set again from typeFilter, which
    // outlives the reload.
    typeChoice->SelectId(typeFilter);
    return true;
}

// 0 leaves the author open; otherwise operator 12 without the right gets 12 and sees only his own
// documents.
void TFDokumentyKosztowe::SetAuthorFilter()
{
    authorFilter = seeAll ? 0 : SessionOperator.id;
}

// Takes the city from currentCity, the city of the last successful load, and not from the panel. A
// caller that needs another city changes it in the returned copy, which leaves the window's state
// alone.
CostDocumentFilter TFDokumentyKosztowe::Filter() const
{
    CostDocumentFilter f;
    f.city = currentCity;
    f.cityIdList = cityPanel->GetCityIdList();
    f.from = FormatDate(fromPicker->GetValue());
    f.to = FormatDate(toPicker->GetValue());
    f.type = typeFilter;
    f.typeIdList = typeIdList;
    f.author = authorFilter;
    f.showDeleted = showDeleted;
    return f;
}

// Loads the cities before asking the panel for its value. If a city is already chosen there,
// LoadForCity does the rest; otherwise the list is loaded with city 0 and the operator's city id
// list.
bool TFDokumentyKosztowe::Refresh()
{
    if (!cityPanel->LoadCities())
        return false;
    if (cityPanel->GetValue() != 0)
        return LoadForCity(cityPanel->GetValue());
    if (!LoadTypes())
        return false;
    // The author and the city have to be set before Filter is called, since it copies both; the
    // type id list was filled by LoadTypes above for the same reason.
    SetAuthorFilter();
    currentCity = 0;
    return list->LoadWithKey(CostDocumentListCommand(Filter()), "ID_OPERACJA", true, false);
}

// Tests the city against the operator's own cities before the panel, the types or currentCity are
// touched, so a refused city leaves the list on its former filter.
bool TFDokumentyKosztowe::LoadForCity(long cityId)
{
    if (!cityPanel->LoadCities())
        return false;
    if (!cityPanel->HasCity(cityId))
    {
        SZK_LOCAL::Refuse(this, _(L"Podane miasto nie jest obsługiwane przez operatora"));
        return false;
    }
    if (cityPanel->GetValue() != cityId)
        cityPanel->SetValue(cityId);
    if (!LoadTypes())
        return false;
    currentCity = cityId;
    SetAuthorFilter();
    return list->LoadWithKey(CostDocumentListCommand(Filter()), "ID_OPERACJA", true, false);
}

// Rebuilds the command from the present state of the filters and runs it; cities and types are not
// read again. A plain Requery elsewhere repeats the command set last.
bool TFDokumentyKosztowe::ApplyFilters()
{
    list->SetCommand(CostDocumentListCommand(Filter()));
    return list->Requery(true, false);
}

void TFDokumentyKosztowe::OnCityChosen()
{
    const long chosen = cityPanel->GetValue();
    if (chosen == 0)
        return;
    // The new city goes into a copy of the filter first. currentCity follows only when the requery
    // succeeds, so after a failed load later filters and the printout still use the former city.
    CostDocumentFilter f = Filter();
    f.city = chosen;
    list->SetCommand(CostDocumentListCommand(f));
    if (list->Requery(true, false))
        currentCity = chosen;
}

void TFDokumentyKosztowe::OnTypeChosen()
{
    // No selection counts as type 0, which means no single type was chosen.
    typeFilter = typeChoice->GetSelection() == wxNOT_FOUND ? 0 : typeChoice->GetSelectedId();
    ApplyFilters();
}

void TFDokumentyKosztowe::OnShowDeleted()
{
    showDeleted = !showDeleted;
    // The member decides and the check mark is copied from it, so the two cannot drift apart when
    // the toolkit toggles the item by itself.
    specialMenu->Check(CostRegisterShowDeleted, showDeleted);
    list->SetStrikeOutRule("STORNO", "0");
    ApplyFilters();
}

// On true the recordset stands on the selected row, and callers read its fields straight away
// without another search. A list without a recordset is answered like a row that cannot be found.
// The id is 0 when nothing is selected.
bool TFDokumentyKosztowe::LocateSelected(long& id)
{
    id = list->GetSelectedId();
    if (id == 0)
    {
        SZK_LOCAL::Refuse(this, _(L"Żadna linia nie została wybrana"));
        return false;
    }
    if (!list->GetRecordset() || !list->GetRecordset()->Locate("ID_OPERACJA", wxString::Format("%ld", id)))
    {
        SZK_LOCAL::Refuse(this, _(L"Błąd wyszukania operacji według ID"));
        return false;
    }
    return true;
}

// Guards both editing and deleting. The decision rests on the row as last loaded, so a change made
// meanwhile by another operator is not seen here. The reason for a refusal is shown before false
// is returned, so callers just stop.
bool TFDokumentyKosztowe::CanEditSelected()
{
    namespace cd = costdocs;
    long id = 0;
    if (!LocateSelected(id))
        return false;
    const cd::CostRefusal refusal =
        cd::CanEditSelected(SZK_LOCAL::StateOf(*list->GetRecordset()), SessionOperator.id,
                            OperatorMayUse(cd::kRightEditOthers), OperatorMayUse(cd::kRightEditApproved));
    if (refusal == cd::CostRefusal::None)
        return true;
    SZK_LOCAL::ShowRefusal(this, refusal);
    return false;
}

// A city must be chosen first because a new document has no stored one: the dialog gets its city
// from the panel.
void TFDokumentyKosztowe::AddDocument()
{
    if (cityPanel->GetValue() == 0)
    {
        SZK_LOCAL::Refuse(this, _("Wybierz miasto"));
        return;
    }
    TFDokumentKoszt dialog(this);
    dialog.SetCity(cityPanel->GetValue(), cityPanel->GetDisplayText());
    dialog.SetTypeList(typeItems);
    // The last command is repeated, so a new document that does not match the filters is saved
    // without appearing in the list.
    if (dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFDokumentyKosztowe::EditDocument()
{
    if (list->GetSelectedId() == 0)
    {
        SZK_LOCAL::Refuse(this, _(L"Żadna linia nie została wybrana"));
        return;
    }
    if (!CanEditSelected())
        return;
    // The dialog gets its type items before Load, so the choice is already filled when the stored
    // document is read.
    TFDokumentKoszt dialog(this);
    dialog.SetTypeList(typeItems);
    if (dialog.Load(list->GetSelectedId()) && dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

// Asks for no right and tests no state, so a deleted or approved row can be opened too. Nothing
// can be saved from here, hence no requery afterwards.
void TFDokumentyKosztowe::ViewDocument()
{
    const long id = list->GetSelectedId();
    if (id == 0)
    {
        SZK_LOCAL::Refuse(this, _(L"Żadna linia nie została wybrana"));
        return;
    }
    TFDokumentKoszt dialog(this);
    dialog.SetTypeList(typeItems);
    if (!dialog.Load(id))
        return;
    // The order matters: EnableViewing gives back page browsing and the e-mail tool after
    // SetReadOnly has locked the dialog.
    dialog.SetReadOnly();
    dialog.EnableViewing();
    dialog.ShowModal();
}

// Opens the document read-only with a single extra button, after the rule for approving or for
// controlling has passed on the loaded row. The dialog sends the mark itself; this method learns
// of it through wxID_OK and then requeries.
void TFDokumentyKosztowe::OpenForMark(bool approve)
{
    namespace cd = costdocs;
    long id = 0;
    if (!LocateSelected(id))
        return;
    const cd::CostDocumentState state = SZK_LOCAL::StateOf(*list->GetRecordset());
    const cd::CostRefusal refusal =
        approve ? cd::CanApprove(state, SessionOperator.id) : cd::CanControl(state, SessionOperator.id);
    if (refusal != cd::CostRefusal::None)
    {
        SZK_LOCAL::ShowRefusal(this, refusal);
        return;
    }
    TFDokumentKoszt dialog(this);
    dialog.SetTypeList(typeItems);
    if (!dialog.Load(id))
        return;
    dialog.SetReadOnly();
    dialog.EnableViewing();
    if (approve)
        dialog.ShowApproveButton();
    else
        dialog.ShowControlButton();
    if (dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFDokumentyKosztowe::OnApprove()
{
    OpenForMark(true);
}

void TFDokumentyKosztowe::OnControl()
{
    OpenForMark(false);
}

// Marks the document as deleted instead of removing it, which is why OnRestore can undo it. The
// question is asked only after the state and rights check has passed.
void TFDokumentyKosztowe::DeleteDocument()
{
    if (list->GetSelectedId() == 0)
    {
        SZK_LOCAL::Refuse(this, _(L"Żadna linia nie została wybrana"));
        return;
    }
    if (!CanEditSelected() || !SZK_LOCAL::Ask(this, _(L"Czy usunąć wybraną operację?")))
        return;
    if (EngineExecuteWrite(FormatCommand("<OPERACJA_STORNO ID_OPERACJA=\"%ld\"/>", list->GetSelectedId()),
                           true, false))
        list->Requery(true, false);
}

void TFDokumentyKosztowe::OnRestore()
{
    namespace cd = costdocs;
    long id = 0;
    if (!LocateSelected(id))
        return;
    // Only a row whose STORNO is exactly "1" goes on to the question; the list shows what was
    // loaded last.
    if (list->GetRecordset()->GetField("STORNO", TFieldNameKind::Original) != "1")
    {
        SZK_LOCAL::ShowRefusal(this, cd::CostRefusal::NotDeleted);
        return;
    }
    if (!SZK_LOCAL::Ask(this, _(L"Czy przywrócić wybraną operację?")))
        return;
    if (EngineExecuteWrite(FormatCommand("<OPERACJA_STORNO_COFNIJ ID_OPERACJA=\"%ld\"/>", id), true, false))
        list->Requery(true, false);
}

// Runs a query of its own instead of printing the loaded rows, so dates changed in the pickers
// since the last load already count. A city is required, although the list itself can span
// several.
void TFDokumentyKosztowe::OnPrint()
{
    if (cityPanel->GetValue() == 0)
    {
        SZK_LOCAL::Refuse(this, _("Wybierz miasto"));
        return;
    }
    CostDocumentFilter f = Filter();
    // The city on display wins over the panel: with currentCity 5 the report is for 5, and only
    // with currentCity 0 does the panel's city, say 8, go in.
    f.city = currentCity != 0 ? currentCity : cityPanel->GetValue();
    TEngineQuery report;
    if (!report.Execute(CostDocumentReportCommand(f), true, false))
        return;
    ShowPrintout(this, report.GetText(), PrinterSettings::Page(SZK_LOCAL::LandscapeA4, 10, 10, 10, 20));
}

// Types may have changed in the settings window, so the choice is read again; the rows on display
// stay as they are until the next load.
void TFDokumentyKosztowe::OnTypeSettings()
{
    OpenCostTypeList(this);
    LoadTypes();
}

// Ends without showing a window when the first load fails.
void OpenCostDocumentRegister(wxWindow* parent)
{
    TFDokumentyKosztowe window(parent);
    if (window.Refresh())
        window.ShowModal();
}
} // namespace szk
