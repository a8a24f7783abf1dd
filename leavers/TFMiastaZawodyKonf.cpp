#include "leavers/TFMiastaZawodyKonf.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "leavers/TFMiastoZawodyKonf.h"
#include "lists/TListaToolBar.h"

namespace szk
{
TFMiastaZawodyKonf::TFMiastaZawodyKonf(wxWindow* parent) : ILista(parent, wxID_ANY, wxEmptyString)
{
    keyField = "ID_KATEGORIA";
    CreateLayout();
    GetColumns();
    toolbar->ShowAddTool(false, wxEmptyString);
    toolbar->ShowEditTool(false, wxEmptyString);
    toolbar->ShowDeleteTool(false, wxEmptyString);
    toolbar->ShowPreviewTool(true);
}

void TFMiastaZawodyKonf::BuildListCommand()
{
    command =
        FormatCommand("<KTG_LISTA TYP_AKCJI=\"LISTA_KATEGORII\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>", 0L, 6);
}

void TFMiastaZawodyKonf::GetColumns()
{
    list->SetColumns("NAZWA");
    list->SetColumnWidths("NAZWA:400");
}

void TFMiastaZawodyKonf::View()
{
    TFMiastoZawodyKonf dialog(this);
    if (dialog.Load(list->GetSelectedId(), list->GetSelectedText("NAZWA")))
        dialog.ShowModal();
}

void ShowCityProfessions(wxWindow* parent)
{
    TFMiastaZawodyKonf list(parent);
    if (list.Requery())
        list.ShowModal();
}
} // namespace szk
