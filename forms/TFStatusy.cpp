/*
 * Shows the statuses of one kind in a list and passes each change to the engine. The toolbar, the
 * list's keys and a double click all lead to the same three methods, which work on the selected
 * row and query the list again after a successful write. The switch for inactive statuses changes
 * the command itself, so it goes through Reload. The changed flag, once set, stays set for the
 * opener to read after closing.
 */
#include "forms/TFStatusy.h"

#include "controls/CloseOnEscape.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/ProgramIcons.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "forms/TFStatusDef.h"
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

TFStatusy::TFStatusy(wxWindow* parent, const StatusListKind& listKind)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      kind(listKind)
{
    SetTitle(_(L"Definicja listy statusów"));
    tools = new TListaToolBar(this);
    tools->AddSeparator();
    tools->AddCheckTool(ShowInactiveId, _(L"Pokaż nieaktywne statusy"),
                        LoadProgramIcon("pics/ustawienia_listy.png", 32), wxNullBitmap,
                        _(L"Pokaż nieaktywne statusy"));
    // Realize has to follow the last added tool, or the tools do not appear properly.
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
            // The flag is flipped rather than read from the tool, so both must start in the same
            // state: off.
            showInactive = !showInactive;
            Reload();
        },
        ShowInactiveId);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EditStatus(); });
    // Bound to the list and not the dialog, because key events go to the focused window and do not
    // travel up to its parent.
    list->Bind(wxEVT_KEY_DOWN, &TFStatusy::OnListKey, this);
    CloseOnEscape(this);
}

wxString TFStatusy::ListCommand() const
{
    // The switch swaps the two sets and does not join them: off asks for OPCJE=0, on asks for
    // OPCJE=1.
    return FormatCommand("<PARAMETR_LISTA STATUS=\"%d\" GRUPA=\"%s\" KOLEJNOSC=\"id_wlasne\" "
                         "WARUNEK_SQL=\"%s\"/>",
                         1, kind.statusGroup, showInactive ? "OPCJE=1" : "OPCJE=0");
}

bool TFStatusy::Load()
{
    // The alias gives WARTOSC_INT the name KONIECZNY_TEL, which the columns and widths below rely
    // on.
    list->SetColumnAliases("OPCJE:NIEAKTYWNY,WARTOSC_INT:KONIECZNY_TEL");
    list->SetColumns("WARTOSC_TEKST,OPIS,KONIECZNY_TEL");
    list->SetColumnWidths("WARTOSC_TEKST:300,OPIS:300,KONIECZNY_TEL:100");
    list->SetCellFormatter(
        [](const wxString& field, const wxString& value)
        {
            // The flag column is recognised under its alias or its engine name; "1" shows as T and
            // any other value as a blank cell.
            if (field != "KONIECZNY_TEL" && field != "WARTOSC_INT")
                return value;
            return wxString(value == "1" ? "T" : "");
        });
    return list->LoadWithKey(ListCommand(), "ID_PARAMETR");
}

void TFStatusy::Reload()
{
    // The new filter must be in place before the query runs. After an add, edit or delete the
    // command is still right, so those call Requery alone.
    list->SetCommand(ListCommand());
    list->Requery();
}

long TFStatusy::GetStatusCode(long parameterId)
{
    // Searches the recordset behind the list, so only statuses of the set now shown can be found.
    // A code that is not a number gives -1 as well.
    TEngineRecordset* rows = list->GetRecordset();
    if (!rows || !rows->Locate("ID_PARAMETR", wxString::Format("%ld", parameterId)))
        return -1;
    long code = -1;
    return rows->GetField("ID_WLASNE", TFieldNameKind::Original).ToLong(&code) ? code : -1;
}

void TFStatusy::AddStatus()
{
    // Load is not called, so the dialog keeps parameter id 0 and its OK inserts.
    const std::unique_ptr<TFStatusDef> definition = NewDefinition();
    definition->SetStatusList(list->GetRecordset());
    if (definition->ShowModal() != wxID_OK)
        return;
    changed = true;
    list->Requery();
}

void TFStatusy::EditStatus()
{
    const long id = list->GetSelectedId();
    if (id == 0)
        return SZK_LOCAL::Refuse(this, _(L"Żadna linia nie została wybrana"));
    const std::unique_ptr<TFStatusDef> definition = NewDefinition();
    definition->SetStatusList(list->GetRecordset());
    // A failed read ends here without opening the dialog, so a blank form cannot overwrite the
    // stored status.
    if (!definition->Load(id) || definition->ShowModal() != wxID_OK)
        return;
    changed = true;
    list->Requery();
}

// The checks run from cheap to costly: selection, predefined code, the operator's consent, then
// the engine's count of uses. The delete is sent only when all of them pass.
void TFStatusy::DeleteStatus()
{
    const long id = list->GetSelectedId();
    if (id == 0)
        return SZK_LOCAL::Refuse(this, _(L"Żadna linia nie została wybrana"));
    const long code = GetStatusCode(id);
    // The -1 of a status whose code cannot be found is also within the limit, so nothing is
    // deleted without a known code.
    if (code <= SZK_LOCAL::kLastPredefined)
        return SZK_LOCAL::Refuse(this, _(L"Statusu predefiniowanego nie można usunąć"));
    if (wxMessageBox(_(L"Czy usunąć z listy dostępnych statusów wybrany status?"), _(L"Pytanie"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    TEngineQuery count;
    // Uses are counted by the status code, while the delete below names the parameter id: for
    // parameter 57 with code 12 this sends STATUS="12" and the delete sends ID_PARAMETR="57". The
    // family becomes the element name inside the format text, so it must hold no percent sign.
    if (!count.Execute(FormatCommand(
            wxString("<") + kind.family + " TYP_AKCJI=\"STATUS_ILOSC\" STATUS=\"%ld\"/>", code)))
        return;
    if (count.GetFieldLongOrZero("ILOSC") > 0)
        return SZK_LOCAL::Refuse(this, wxGetTranslation(kind.inUse));
    TEngineQuery remove;
    if (!remove.ExecuteWrite(FormatCommand("<PARAMETR_USUN ID_PARAMETR=\"%ld\"/>", id)))
        return;
    changed = true;
    list->Requery();
}

std::unique_ptr<TFStatusDef> TFStatusy::NewDefinition()
{
    // Virtual so that a derived window can supply its own dialog; AddStatus and EditStatus both
    // get theirs here, and the returned pointer owns it.
    return std::make_unique<TFStatusDef>(this, kind);
}

void TFStatusy::OnListKey(wxKeyEvent& event)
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
        // Other keys are passed on, or the arrows would no longer move the selection. The keys
        // handled above stop here.
        event.Skip();
    }
}
} // namespace szk
