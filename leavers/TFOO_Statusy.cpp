#include "leavers/TFOO_Statusy.h"

#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/ProgramIcons.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "leavers/TFOO_StatusDef.h"
#include "lists/TListaToolBar.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr long kLastPredefined = 3;

void Refuse(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}
} // namespace SZK_LOCAL
} // namespace

TFOO_Statusy::TFOO_Statusy(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    SetTitle(_(L"Definicja listy statusów"));
    tools = new TListaToolBar(this);
    tools->AddSeparator();
    tools->AddCheckTool(ShowInactiveId, _(L"Pokaż nieaktywne statusy"),
                        LoadProgramIcon("pics/ustawienia_listy.png", 32), wxNullBitmap,
                        _(L"Pokaż nieaktywne statusy"));
    tools->Realize();
    list = new wxXmlListCtrl(this, ListId, wxDefaultPosition, wxDefaultSize,
                             wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(tools, 0, wxEXPAND);
    top->Add(list, 1, wxEXPAND);
    SetSizer(top);
    SetSize(wxSize(800, 400));
    CentreOnParent();

    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { AddStatus(); }, ListToolAdd);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { EditStatus(); }, ListToolEdit);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { DeleteStatus(); }, ListToolDelete);
    Bind(
        wxEVT_TOOL,
        [this](wxCommandEvent&)
        {
            showInactive = !showInactive;
            Reload();
        },
        ShowInactiveId);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EditStatus(); });
    list->Bind(wxEVT_KEY_DOWN, &TFOO_Statusy::OnListKey, this);
}

wxString TFOO_Statusy::ListCommand() const
{
    return FormatCommand("<PARAMETR_LISTA STATUS=\"%d\" GRUPA=\"%s\" KOLEJNOSC=\"id_wlasne\" "
                         "WARUNEK_SQL=\"%s\"/>",
                         1, "ODCH_STAT", showInactive ? "OPCJE=1" : "OPCJE=0");
}

bool TFOO_Statusy::LoadList()
{
    list->SetColumnAliases("OPCJE:NIEAKTYWNY,WARTOSC_INT:KONIECZNY_TEL");
    list->SetColumns("WARTOSC_TEKST,OPIS,KONIECZNY_TEL");
    list->SetColumnWidths("WARTOSC_TEKST:300,OPIS:300,KONIECZNY_TEL:100");
    list->SetCellFormatter(
        [](const wxString& field, const wxString& value)
        {
            if (field != "KONIECZNY_TEL" && field != "WARTOSC_INT")
                return value;
            return wxString(value == "1" ? "T" : "");
        });
    return list->LoadWithKey(ListCommand(), "ID_PARAMETR");
}

void TFOO_Statusy::Reload()
{
    list->SetCommand(ListCommand());
    list->Requery();
}

long TFOO_Statusy::GetStatusCode(long parameterId)
{
    TEngineRecordset* rows = list->GetRecordset();
    if (!rows || !rows->Locate("ID_PARAMETR", wxString::Format("%ld", parameterId)))
        return -1;
    long code = -1;
    return rows->GetField("ID_WLASNE", TFieldNameKind::Original).ToLong(&code) ? code : -1;
}

void TFOO_Statusy::AddStatus()
{
    TFOO_StatusDef definition(this);
    definition.SetStatusList(list->GetRecordset());
    if (definition.ShowModal() != wxID_OK)
        return;
    changed = true;
    list->Requery();
}

void TFOO_Statusy::EditStatus()
{
    const long id = list->GetSelectedId();
    if (id == 0)
        return SZK_LOCAL::Refuse(this, _(L"Żadna linia nie została wybrana"));
    TFOO_StatusDef definition(this);
    definition.SetStatusList(list->GetRecordset());
    if (!definition.Load(id) || definition.ShowModal() != wxID_OK)
        return;
    changed = true;
    list->Requery();
}

void TFOO_Statusy::DeleteStatus()
{
    const long id = list->GetSelectedId();
    if (id == 0)
        return SZK_LOCAL::Refuse(this, _(L"Żadna linia nie została wybrana"));
    const long code = GetStatusCode(id);
    if (code <= SZK_LOCAL::kLastPredefined)
        return SZK_LOCAL::Refuse(this, _(L"Statusu predefiniowanego nie można usunąć"));
    if (wxMessageBox(_(L"Czy usunąć z listy dostępnych statusów wybrany status?"), _(L"Pytanie"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    TEngineQuery count;
    if (!count.Execute(FormatCommand("<ODCHODZACY TYP_AKCJI=\"STATUS_ILOSC\" STATUS=\"%ld\"/>", code)))
        return;
    if (count.GetFieldLongOrZero("ILOSC") > 0)
        return SZK_LOCAL::Refuse(this, _(L"Statusu nie można usunąć - istnieją pozycje z tym statusem"));
    TEngineQuery remove;
    if (!remove.ExecuteWrite(FormatCommand("<PARAMETR_USUN ID_PARAMETR=\"%ld\"/>", id)))
        return;
    list->Requery();
}

void TFOO_Statusy::OnListKey(wxKeyEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        return EditStatus();
    case WXK_DELETE:
        return DeleteStatus();
    case WXK_INSERT:
        return AddStatus();
    default:
        event.Skip();
    }
}
} // namespace szk
