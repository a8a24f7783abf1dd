/*
 * Maintains the links between operators and one city for one kind of notification. SetBranch has
 * to come first, since the city it stores goes into both the list command and the command that
 * adds a link. Adding and deleting write to the engine at once and then read the list again.
 */
#include "forms/TWWW_PowiadomieniaKonf_Miasto.h"

#include "controls/TFXmlWybor.h"
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "lists/TListaToolBar.h"

#include <wx/msgdlg.h>

namespace szk
{
TWWW_PowiadomieniaKonf_Miasto::TWWW_PowiadomieniaKonf_Miasto(wxWindow* parent, int kind_)
    : ILista(parent, wxID_ANY, wxEmptyString), kind(kind_)
{
    // Rows are keyed by the link, not by the operator, so Delete removes the link by the selected
    // id, while the search for an operator has to read ID_OPERATOR.
    keyField = "ID_OPERATOR_KTG";
    CreateLayout();
    GetColumns();
    toolbar->ShowEditTool(false, wxEmptyString);
}

void TWWW_PowiadomieniaKonf_Miasto::GetColumns()
{
    list->SetColumns("NAZWISKO,IMIE,USER_NAME");
    list->SetColumnWidths("NAZWISKO:200,IMIE:200,USER_NAME:200");
}

void TWWW_PowiadomieniaKonf_Miasto::BuildListCommand()
{
    command =
        FormatCommand("<OPERATOR_KTG TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"%ld\" TYP=\"%d\"/>", cityId, kind);
}

bool TWWW_PowiadomieniaKonf_Miasto::SetBranch(long city)
{
    // The city is stored before the requery because BuildListCommand puts it into the command.
    cityId = city;
    return Requery();
}

bool TWWW_PowiadomieniaKonf_Miasto::IsOperatorListed(long operatorId) const
{
    const TListModel& rows = list->GetModel();
    // The id is compared as whole text: 12 becomes "12", which matches a field "12" but not "120".
    // The rows already loaded are searched, without asking the engine.
    const wxString wanted = wxString::Format("%ld", operatorId);
    for (long row = 0; row < rows.GetRowCount(); ++row)
    {
        if (rows.GetFieldOfRow(row, "ID_OPERATOR") == wanted)
            return true;
    }
    return false;
}

void TWWW_PowiadomieniaKonf_Miasto::Add()
{
    TFXmlWybor picker(this);
    picker.SetColumns("NAZWISKO,IMIE,USER_NAME");
    picker.SetColumnWidths("NAZWISKO:150,IMIE:150,USER_NAME:100");
    picker.LoadList(FormatCommand("<OPERATOR_LISTA STATUS=\"%d\" />", 1), "ID");
    if (picker.ShowModal() != wxID_OK)
        return;
    // The chooser's key is the operator's id.
    const long chosen = picker.GetList()->GetSelectedId();
    // Zero means that no row was selected, so there is nothing to add.
    if (chosen == 0)
        return;
    // A duplicate is caught before any write is sent.
    if (IsOperatorListed(chosen))
    {
        wxMessageBox(_(L"Wybrany operator jest już na liście"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return;
    }
    TEngineQuery add;
    if (!add.ExecuteWrite(FormatCommand("<OPERATOR_KTG TYP_AKCJI=\"DODAJ\" ID_OPERATOR=\"%ld\" "
                                        "ID_KATEGORIA=\"%ld\" TYP=\"%d\"/>",
                                        chosen, cityId, kind),
                          false))
    {
        // The engine's own description tells the user why the link was not added, and the list is
        // left as it was.
        wxMessageBox(add.GetDescription(), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return;
    }
    list->Requery(true, false);
}

void TWWW_PowiadomieniaKonf_Miasto::Delete()
{
    const long link = list->GetSelectedId();
    if (link == 0)
        return;
    // Any answer other than Yes keeps the link.
    if (wxMessageBox(_(L"Czy usunąć powiązanie z wybranym operatorem?"), _(L"Pytanie"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    TEngineQuery remove;
    if (remove.ExecuteWrite(
            FormatCommand("<OPERATOR_KTG TYP_AKCJI=\"SKASUJ\" ID_OPERATOR_KTG=\"%ld\"/>", link)))
        list->Requery(true, false);
}
} // namespace szk
