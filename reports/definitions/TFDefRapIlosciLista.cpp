/*
 * Keeps the report definitions, which are stored as parameters of the group DEF_RAP_IL, and opens
 * the groupings dialog for one of them. Adding writes the definition first and edits its groupings
 * afterwards. Renaming is the one operation here that sends a change counter, so it runs as a loop
 * that can reread the record and ask again after a conflict.
 */
#include "reports/definitions/TFDefRapIlosciLista.h"

#include "controls/TFGetText.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "forms/ConflictReload.h"
#include "lists/TListaToolBar.h"
#include "reports/definitions/TFDefRapIlosciGrupowanie.h"

#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
void Error(wxWindow* owner, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_ERROR, owner);
}
} // namespace SZK_LOCAL
} // namespace

TFDefRapIlosciLista::TFDefRapIlosciLista(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                         const wxSize& size, long style, const wxString& name)
    : IPLista(parent, id, pos, size, style, name)
{
    keyField = "ID_PARAMETR";
    CreateLayout();
    TFDefRapIlosciLista::GetColumns();
}

// The same GRUPA value is written by Add and ExtraAction; if they differed, a new or renamed
// definition would drop out of this list.
void TFDefRapIlosciLista::BuildListCommand()
{
    command = FormatCommand("<PARAMETR_LISTA STATUS=\"%d\" GRUPA=\"DEF_RAP_IL\"/>", 1);
}

void TFDefRapIlosciLista::GetColumns()
{
    toolbar->ShowAdminTool(true, _(L"Zmień nazwę definicji"));
    list->SetColumns("WARTOSC_TEKST");
    list->SetColumnWidths("WARTOSC_TEKST:500");
    list->SetColumnCaptions(_(L"WARTOSC_TEKST:Nazwa definicji"));
}

// SetDefinition runs before ShowModal, so a definition that cannot be read never brings up an
// empty dialog; that case and a cancelled dialog both give false.
bool TFDefRapIlosciLista::OpenGroupings(long definitionId)
{
    TFDefRapIlosciGrupowanie dialog(this, wxID_ANY, wxEmptyString);
    return dialog.SetDefinition(definitionId) && dialog.ShowModal() == wxID_OK;
}

// The definition exists once SetId succeeds. Leaving the groupings dialog with cancel therefore
// does not take it back; it stays in the list without groupings.
void TFDefRapIlosciLista::Add()
{
    wxString name;
    if (!AskForText(name, _(L"Podaj nazwę definicji raportu"), _(L"Definicja raportu"), wxEmptyString, this))
        return;
    long id = 0;
    if (!query.SetId(
            FormatCommand("<PARAMETR_NOWY GRUPA=\"DEF_RAP_IL\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"%s\"/>",
                          name),
            id, false, false))
    {
        SZK_LOCAL::Error(this, LastEngineMessage);
        return;
    }
    // The new row has to be in the list before SelectId can find it, hence the reread first.
    list->Requery(true, false);
    list->SelectId(id);
    OpenGroupings(id);
}

void TFDefRapIlosciLista::Edit()
{
    if (OpenGroupings(list->GetSelectedId()))
        list->Requery(true, false);
}

// The selected id is taken after the question is answered, and the list is reread only when the
// removal succeeded.
void TFDefRapIlosciLista::Delete()
{
    if (wxMessageBox(_(L"Czy usunąć wybraną definicję raportu?"), _(L"Pytanie"), wxYES_NO | wxICON_QUESTION,
                     this) != wxYES)
        return;
    if (query.ExecuteWrite(FormatCommand("<PARAMETR_USUN ID_PARAMETR=\"%ld\"/>", list->GetSelectedId()), true,
                           false))
        list->Requery(true, false);
}

void TFDefRapIlosciLista::ExtraAction()
{
    // A rename needs a definition; the name is asked only then, after the
    // definition (its name and change counter) was read.
    const long id = list->GetSelectedId();
    if (id == 0)
    {
        wxMessageBox(_(L"Żadna linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_ERROR, this);
        return;
    }
    // Declared outside the loop because every attempt takes ZMIANA_NR and ID_WLASNE from it;
    // reload refills the same object after a conflict.
    TEngineQuery read;
    const auto reload = [&]
    { return read.Execute(FormatCommand("<PARAMETR_DANE ID_PARAMETR=\"%ld\"/>", id), true, false); };
    if (!reload())
        return;
    wxString shown = read.GetField("WARTOSC_TEKST");
    // Captures shown by reference, so each call gives its value at that moment: the typed name
    // before readAgain has run, the stored name after it.
    const auto shownValues = [&]() -> std::vector<TShownValue> {
        return {{"WARTOSC_TEKST", _(L"Nazwa definicji"), shown}};
    };
    for (;;)
    {
        wxString name;
        if (!AskForText(name, _(L"Podaj nową nazwę definicji raportu"), _(L"Definicja raportu"), shown, this))
            return;
        // Keeps the typed name as the shown value while the save is tried; a successful readAgain
        // replaces it with the stored one.
        shown = name;
        const wxString rename =
            FormatCommand("<PARAMETR_EDYTUJ ID_PARAMETR=\"%ld\" ZMIANA_NR=\"%s\" "
                          "GRUPA=\"DEF_RAP_IL\" NAZWA=\"el_listy\" ID_WLASNE=\"%ld\" "
                          "WARTOSC_TEKST=\"%s\"/>",
                          id, read.GetField("ZMIANA_NR"), read.GetFieldLong("ID_WLASNE"), name);
        // Another workstation's rename since the read: read again, its name
        // shown in the list and offered for the next try.
        const auto readAgain = [&]
        {
            if (!reload())
                return false;
            shown = read.GetField("WARTOSC_TEKST");
            list->Requery(true, false);
            list->SelectId(id);
            return true;
        };
        // Say the record was read with counter 4 and another save moved it to 5: sending 4 gives
        // ChangedByAnother, readAgain fetches 5, and continue starts a new attempt that sends 5.
        // The break under Saved leaves just the switch; the one after the switch ends the loop.
        // Other results return without the success message.
        switch (EngineSaveEdit(rename))
        {
        case TEditSaveResult::Saved:
            break;
        case TEditSaveResult::ChangedByAnother:
            if (OfferReloadAfterConflict(this, readAgain, shownValues))
                continue;
            return;
        default:
            return;
        }
        break;
    }
    list->Requery(true, false);
    list->SelectId(id);
    wxMessageBox(_(L"Nazwa definicji raportu została zmieniona"), _("Informacja"), wxOK | wxICON_INFORMATION,
                 this);
}
} // namespace szk
