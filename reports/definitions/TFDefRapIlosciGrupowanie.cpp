/*
 * Lists the groupings that belong to one definition and passes adding and editing to the
 * TFDefRapIlosciPoz dialog. SetDefinition has to come first, because the list command and new
 * groupings both use the id it stores. After a successful change the list is read again instead of
 * being patched in place.
 */
#include "reports/definitions/TFDefRapIlosciGrupowanie.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "reports/definitions/TFDefRapIlosciPoz.h"

#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The kind of text record a grouping is.
constexpr int kGroupingText = 6;
} // namespace SZK_LOCAL
} // namespace

TFDefRapIlosciGrupowanie::TFDefRapIlosciGrupowanie(wxWindow* parent, wxWindowID id, const wxString& title,
                                                   const wxPoint& pos, const wxSize& size, long style)
    : ILista(parent, id, title, pos, size, style)
{
    keyField = "ID_TEKST";
    CreateLayout();
    TFDefRapIlosciGrupowanie::GetColumns();
}

bool TFDefRapIlosciGrupowanie::SetDefinition(long id)
{
    // Stored before Requery, since BuildListCommand puts it into the command as ID_ELEMENT.
    definitionId = id;
    TEngineQuery read;
    if (!read.Execute(FormatCommand("<PARAMETR_DANE ID_PARAMETR=\"%ld\"/>", id), true, false))
        return false;
    SetTitle(wxString::Format(_(L"Definicja raportu: %s"), read.GetField("WARTOSC_TEKST")));
    return Requery();
}

// Filters by text kind as well as by definition, so other kinds of text kept under the same
// element stay out of the list.
void TFDefRapIlosciGrupowanie::BuildListCommand()
{
    command = FormatCommand("<TEKST TYP_AKCJI=\"LISTA\" STATUS=\"%d\" TYP=\"%d\" ID_ELEMENT=\"%ld\"/>", 1,
                            SZK_LOCAL::kGroupingText, definitionId);
}

void TFDefRapIlosciGrupowanie::GetColumns()
{
    list->SetColumns("OPIS");
    list->SetColumnWidths("OPIS:300");
    list->SetColumnCaptions(_(L"OPIS:Nazwa grupowania"));
}

// A new grouping has no record to take its definition from, so the id is handed over before the
// dialog opens.
void TFDefRapIlosciGrupowanie::Add()
{
    TFDefRapIlosciPoz editor(this, wxID_ANY, wxEmptyString);
    editor.SetDefinitionId(definitionId);
    if (editor.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

// No SetDefinitionId here: the editor takes ID_ELEMENT from the loaded record. If Load fails, the
// dialog is not shown and the list stays as it was.
void TFDefRapIlosciGrupowanie::Edit()
{
    TFDefRapIlosciPoz editor(this, wxID_ANY, wxEmptyString);
    if (editor.Load(list->GetSelectedId(), wxEmptyString) && editor.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFDefRapIlosciGrupowanie::Delete()
{
    if (wxMessageBox(_(L"Czy usunąć wybraną definicję raportu?"), _(L"Pytanie"), wxYES_NO | wxICON_QUESTION,
                     this) != wxYES)
        return;
    const wxString remove = FormatCommand("<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_USUN ID_TEKST=\"%ld\"/></TEKST>",
                                          list->GetSelectedId());
    // On failure the engine's message is shown here and the list is left unread.
    if (!query.ExecuteWrite(remove, false, false))
    {
        wxMessageBox(LastEngineMessage, _(L"Błąd"), wxOK | wxICON_ERROR, this);
        return;
    }
    wxMessageBox(_(L"Grupowanie danych zostało usunięte"), _("Informacja"), wxOK | wxICON_INFORMATION, this);
    list->Requery(true, false);
}
} // namespace szk
