/*
 * Shows stored rights lists in a report window and hands adding and editing to a TFPrawa dialog,
 * loading the rows again when that dialog ends with OK. One window serves both the profiles and
 * the city locks: the kind goes into the list command and decides which loader the dialog uses.
 * SetKind therefore has to run before LoadList. The toolbar, row activation and the keys all end
 * in OnAdd, OnEdit or OnDelete. OpenOperatorRights needs no list and opens the rights dialog
 * directly.
 */
#include "admin/rights/TFProfilePraw.h"
#include "admin/rights/RightsControlNote.h"
#include "admin/rights/TFPrawa.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"
#include "lists/TListaToolBar.h"
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int ListId = 7;
constexpr int KindAllProfiles = 100;
} // namespace SZK_LOCAL
} // namespace

TFProfilePraw::TFProfilePraw(wxWindow* parent, wxWindowID id, const wxString& /*title*/, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxDialog(parent, id, _("Profile praw"), pos, size, style)
{
    toolbar = new TListaToolBar(this);
    list = new wxXmlListCtrl(this, SZK_LOCAL::ListId, wxDefaultPosition, wxSize(640, 480),
                             wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    list->SetMinSize(wxSize(640, 480));
    // With wxID_CANCEL wxDialog closes the window itself, on the button as well as on Esc, so no
    // handler is bound for it.
    closeButton = new wxButton(this, wxID_CANCEL, _("Zamknij"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(toolbar, 0, wxEXPAND);
    AddRightsControlNote(this, sizer);
    sizer->Add(list, 1, wxEXPAND);
    sizer->Add(closeButton, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizer(sizer);
    sizer->Fit(this);
    Centre(wxBOTH);

    // Tool presses are command events and travel up from the toolbar, so binding on the dialog
    // catches them.
    Bind(wxEVT_TOOL, &TFProfilePraw::OnTool, this);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &TFProfilePraw::OnActivated, this);
    list->Bind(wxEVT_LIST_KEY_DOWN, &TFProfilePraw::OnListKey, this);
}

// Rows already loaded are not touched; ListCommand reads the new kind at the next load.
void TFProfilePraw::SetKind(int newKind)
{
    kind = newKind;
    if (kind == RightsKindCityLock)
        SetTitle(_("Blokada praw"));
}

wxString TFProfilePraw::FormatCell(const wxString& column, const wxString& text)
{
    // The aliased column carries the list's TYP: 3 becomes "T", while 2 leaves the cell empty.
    if (column == "OGRANICZONY_DOSTEP")
        return StrToLong(text) == RightsKindRestrictedProfile ? wxString("T") : wxString();
    if (column == "POZIOM_ADM")
        return text.empty() ? wxString("0") : text;
    return text;
}

wxString TFProfilePraw::ListCommand() const
{
    return FormatCommand("<PRAWA TYP_AKCJI=\"LISTA\" STATUS=\"%d\" TYP=\"%d\"/>", 1, kind);
}

bool TFProfilePraw::LoadList()
{
    list->SetCommand(wxEmptyString);
    list->SetColumnAliases("TYP:OGRANICZONY_DOSTEP");
    list->SetColumns("OPIS,OGRANICZONY_DOSTEP,POZIOM_ADM");
    list->SetColumnWidths("OPIS:300,OGRANICZONY_DOSTEP:150");
    list->SetColumnCaptions(
        _(L"OPIS:Opis,OGRANICZONY_DOSTEP:Ograniczony dostęp,POZIOM_ADM:Poziom administracyjny"));
    list->SetCellFormatter(&TFProfilePraw::FormatCell);
    // ID_PRAWA becomes the key of each row, the number OnEdit and OnDelete later get from
    // GetSelectedId.
    return list->LoadWithKey(ListCommand(), "ID_PRAWA");
}

// Uses the same command and key as LoadList but shows the description alone, so the rows can still
// be edited and deleted.
bool TFProfilePraw::LoadDescriptionList()
{
    list->SetCommand(wxEmptyString);
    list->SetColumns("OPIS");
    list->SetColumnWidths("OPIS:400");
    list->SetCellFormatter(&TFProfilePraw::FormatCell);
    return list->LoadWithKey(ListCommand(), "ID_PRAWA");
}

void TFProfilePraw::OnAdd()
{
    TFPrawa dialog(this);
    // 100 selects lists for display and is not a kind one list can have, so a new list in the
    // profiles window starts as kind 2. In the locks window -1 is passed on unchanged.
    if (!dialog.StartNew(kind == SZK_LOCAL::KindAllProfiles ? int(RightsKindProfile) : kind))
        return;
    if (dialog.ShowModal() == wxID_OK)
        list->Requery();
}

void TFProfilePraw::OnEdit()
{
    const long id = list->GetSelectedId();
    // A key of 0 means that no row is selected.
    if (id == 0)
    {
        wxMessageBox(_(L"Profil praw nie został wybrany"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return;
    }
    TFPrawa dialog(this);
    // Each loader sets the dialog up for its own kind, so the choice must follow the kind of this
    // window.
    const bool loaded = kind == SZK_LOCAL::KindAllProfiles ? dialog.LoadProfile(id) : dialog.LoadCityLock(id);
    // The order matters: a list that could not be loaded is never shown for editing.
    if (loaded && dialog.ShowModal() == wxID_OK)
        list->Requery();
}

void TFProfilePraw::OnDelete()
{
    const long id = list->GetSelectedId();
    if (id == 0)
    {
        wxMessageBox(_(L"Profil praw nie został wybrany"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return;
    }
    if (wxMessageBox(_(L"Czy usunąć wybrany profil praw?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) !=
        wxYES)
        return;
    TEngineQuery query;
    // The rows are loaded again only after a successful write, so a refused deletion leaves the
    // row in view.
    if (query.ExecuteWrite(
            FormatCommand("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_USUN  ID_PRAWA=\"%ld\" /></PRAWA>", id)))
        list->Requery();
}

void TFProfilePraw::OnTool(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case ListToolAdd:
        OnAdd();
        break;
    case ListToolEdit:
        OnEdit();
        break;
    case ListToolDelete:
        OnDelete();
        break;
    default:
        event.Skip();
    }
}

void TFProfilePraw::OnActivated(wxListEvent&)
{
    OnEdit();
}

void TFProfilePraw::OnListKey(wxListEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_RETURN:
        OnEdit();
        break;
    case WXK_DELETE:
        OnDelete();
        break;
    case WXK_INSERT:
        OnAdd();
        break;
    default:
        // Other keys, such as the arrows, must go on to the list control or it could not be moved
        // through.
        event.Skip();
    }
}

namespace
{
namespace SZK_LOCAL
{
void OpenProfileList(wxWindow* parent, int kind)
{
    TFProfilePraw window(parent);
    window.SetKind(kind);
    // The window appears only once its rows are loaded. It can live on the stack because ShowModal
    // returns after it is closed.
    if (window.LoadList())
        window.ShowModal();
}
} // namespace SZK_LOCAL
} // namespace

void OpenRightsProfiles(wxWindow* parent)
{
    SZK_LOCAL::OpenProfileList(parent, SZK_LOCAL::KindAllProfiles);
}

void OpenRightsLocks(wxWindow* parent)
{
    SZK_LOCAL::OpenProfileList(parent, RightsKindCityLock);
}

void OpenOperatorRights(wxWindow* parent, long operatorId)
{
    // 0 stands for no operator, so nothing is opened.
    if (operatorId == 0)
        return;
    TFPrawa dialog(parent);
    if (dialog.LoadOperator(operatorId))
        dialog.ShowModal();
}
} // namespace szk
