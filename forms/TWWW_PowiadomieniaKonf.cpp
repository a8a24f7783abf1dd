/*
 * Lists cities in a view-only window and opens the operators of the selected one. The rows come
 * from AfterRequery, which tries the operator's own cities first and falls back to the main
 * branches. The kind is not used for the city list; it is passed on to the operators window.
 */
#include "forms/TWWW_PowiadomieniaKonf.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "forms/TWWW_PowiadomieniaKonf_Miasto.h"
#include "lists/TListaToolBar.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// KTG_LISTA: the operator's own cities and the active main branches.
constexpr int kOperatorCities = 1;
constexpr int kActiveMainBranches = 6;
} // namespace SZK_LOCAL
} // namespace

TWWW_PowiadomieniaKonf::TWWW_PowiadomieniaKonf(wxWindow* parent, int kind_, long operatorId_)
    : ILista(parent, wxID_ANY, wxEmptyString), kind(kind_), operatorId(operatorId_)
{
    // The key is the city's id, which View passes to the operators window as its branch.
    keyField = "ID_KATEGORIA";
    CreateLayout();
    GetColumns();
    toolbar->ShowAddTool(false, wxEmptyString);
    toolbar->ShowEditTool(false, wxEmptyString);
    toolbar->ShowDeleteTool(false, wxEmptyString);
    toolbar->ShowPreviewTool(true);
}

void TWWW_PowiadomieniaKonf::GetColumns()
{
    list->SetColumns("NAZWA");
    list->SetColumnWidths("NAZWA:400");
}

// No list command of its own: the cities the operator serves, else every
// active main branch.
bool TWWW_PowiadomieniaKonf::AfterRequery()
{
    if (!query.Execute(FormatCommand("<KTG_LISTA TYP_AKCJI=\"LISTA_GALEZI\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>",
                                     operatorId, SZK_LOCAL::kOperatorCities)))
        return false;
    cities.AttachQuery(query);
    // The fallback is for an empty answer only; a failed read has already returned false above.
    if (cities.GetRowCount() == 0)
    {
        if (!query.Execute(FormatCommand("<KTG_LISTA TYP_AKCJI=\"LISTA_KATEGORII\" ID_ELEMENT=\"%ld\" "
                                         "TYP=\"%d\"/>",
                                         0L, SZK_LOCAL::kActiveMainBranches)))
            return false;
        cities.AttachQuery(query);
    }
    // The list is given the address of the member, so the rows must live as long as the window; a
    // local recordset would be gone after this call.
    list->AttachTableWithKey(&cities, keyField);
    return true;
}

void TWWW_PowiadomieniaKonf::View()
{
    TWWW_PowiadomieniaKonf_Miasto operators(this, kind);
    // The operators are read before their window is shown, and a failed read opens no window.
    if (operators.SetBranch(list->GetSelectedId()))
        operators.ShowModal();
}

void ShowNotificationRecipients(wxWindow* parent, int kind, long operatorId)
{
    TWWW_PowiadomieniaKonf cities(parent, kind, operatorId);
    if (cities.Requery())
        cities.ShowModal();
}
} // namespace szk
