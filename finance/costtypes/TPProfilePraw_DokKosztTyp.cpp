/*
 * Lists the active rights profiles and opens the dialog of allowed cost-document types for the
 * selected one. Load fills the list with ID_PRAWA as the row key, and that key is what
 * EditProfileTypes hands to TFDokKosztTypProfil. The edit tool and the activation of a row lead to
 * the same method.
 */
#include "finance/costtypes/TPProfilePraw_DokKosztTyp.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "finance/costtypes/TFDokKosztTypProfil.h"
#include "lists/TListaToolBar.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int ListId = 7;
// PRAWA LISTA: the rights profiles.
constexpr int ProfileKinds = 100;
} // namespace SZK_LOCAL
} // namespace

TPProfilePraw_DokKosztTyp::TPProfilePraw_DokKosztTyp(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                     const wxSize& size, long)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL)
{
    toolbar = new TListaToolBar(this);
    // Adding and deleting have no handler in this panel, so their tools are hidden.
    toolbar->ShowAddTool(false, wxEmptyString);
    toolbar->ShowDeleteTool(false, wxEmptyString);
    list = new wxXmlVirtListCtrl(this, SZK_LOCAL::ListId, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_VIRTUAL | wxSUNKEN_BORDER);
    // The alias is the name used from here on: the column, its width and GetSelectedText in
    // EditProfileTypes all ask for PROFIL_PRAW and must change together.
    list->SetColumnAliases("OPIS:PROFIL_PRAW");
    list->SetColumns("PROFIL_PRAW");
    list->SetColumnWidths("PROFIL_PRAW:300");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(toolbar, 0, wxEXPAND);
    sizer->Add(list, 1, wxEXPAND);
    SetSizer(sizer);

    // Only "Edytuj": the panel's tools and list keep their events here.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { EditProfileTypes(); }, ListToolEdit);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED,
               [this](wxListEvent& event)
               {
                   event.StopPropagation();
                   EditProfileTypes();
               });
    list->Bind(wxEVT_LIST_KEY_DOWN,
               [](wxListEvent& event)
               {
                   event.StopPropagation();
                   event.Skip();
               });
}

bool TPProfilePraw_DokKosztTyp::Load()
{
    return list->LoadWithKey(
        FormatCommand("<PRAWA TYP_AKCJI=\"LISTA\" STATUS=\"%d\" TYP=\"%d\"/>", 1, SZK_LOCAL::ProfileKinds),
        "ID_PRAWA", true, false);
}

void TPProfilePraw_DokKosztTyp::EditProfileTypes()
{
    if (list->GetSelectedId() == 0)
    {
        wxMessageBox(_(L"Żadna linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return;
    }
    TFDokKosztTypProfil dialog(this, wxID_ANY, wxEmptyString);
    // The dialog opens only when its types were read. Its result is not needed, since this list
    // shows just the profile names.
    if (dialog.FillTypes(list->GetSelectedId(), list->GetSelectedText("PROFIL_PRAW")))
        dialog.ShowModal();
}
} // namespace szk
