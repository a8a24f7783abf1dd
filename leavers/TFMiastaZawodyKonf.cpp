/*
 * Lists the cities and opens the profession grid of the selected one. ShowCityProfessions loads
 * the list before showing it; when it is empty, it offers the command that opens the main
 * branches' window and then queries again. The other methods supply the list command, the single
 * column and the view action to the ILista base.
 */
#include "leavers/TFMiastaZawodyKonf.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandRegistry.h"
#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "leavers/TFMiastoZawodyKonf.h"
#include "lists/TListaToolBar.h"

#include <wx/msgdlg.h>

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
    // The grid dialog appears only after a complete load.
    if (dialog.Load(list->GetSelectedId(), list->GetSelectedText("NAZWA")))
        dialog.ShowModal();
}

void ShowCityProfessions(MainWindowHost& host)
{
    TFMiastaZawodyKonf list(host.GetHostWindow());
    if (!list.Requery())
        return;
    // The cities are the active main branches, kept in a window of their own.
    if (list.GetList()->GetItemCount() == 0)
    {
        if (wxMessageBox(_(L"Nie określono żadnego miasta. Miasta to aktywne gałęzie główne, określane w "
                           L"oknie \"Grupa/Lista aktywnych gałęzi głównych\".\nCzy otworzyć to okno?"),
                         _(L"Pytanie"), wxYES_NO | wxICON_QUESTION, host.GetHostWindow()) != wxYES)
            return;
        // The handler pointer is null when nothing is registered for the command; the second query
        // below then decides alone whether there is a city to show.
        if (const CommandRegistry::Handler* open =
                MainCommandRegistry().FindMenuHandler(CmdActiveMainBranches))
            (*open)(host);
        if (!list.Requery() || list.GetList()->GetItemCount() == 0)
            return;
    }
    list.ShowModal();
}
} // namespace szk
