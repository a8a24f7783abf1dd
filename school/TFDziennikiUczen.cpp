/*
 * Shows the register lists of one client in a grid that offers preview but no adding, editing or
 * deleting. The constructor sets up the layout and columns, BuildListCommand puts the client id
 * into the engine query, and FormatCell turns raw values into cell text. SetClientId must come
 * before the list is read, because the id starts at 0.
 */
#include "school/TFDziennikiUczen.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/RegisterListBrowserHook.h"
#include "lists/TListaToolBar.h"

#include <wx/msgdlg.h>

namespace szk
{
TFDziennikiUczen::TFDziennikiUczen(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
    : ILista(parent, id, title, pos, size, style)
{
    SetDefaultSize(1000, 600);
    keyField = "ID_KL_LISTA";
    CreateLayout();
    SetTitle(_("Listy dziennikowe"));
    // Comes after CreateLayout, because the column setup works on the toolbar and the list.
    TFDziennikiUczen::GetColumns();
}

wxString TFDziennikiUczen::FormatCell(const wxString& field, const wxString& value)
{
    long number = 0;
    // A value of 2023 gives "2023 / 2024". Text that is not a whole number falls through to the
    // last return and is shown unchanged.
    if (field == "ROK" && value.ToLong(&number))
        return wxString::Format("%ld / %ld", number, number + 1);
    if (field == "SEMESTR" && value == "1")
        return _(" jesienny");
    if (field == "SEMESTR" && value == "2")
        return _(" wiosenny");
    return value;
}

void TFDziennikiUczen::BuildListCommand()
{
    command =
        FormatCommand("<KL_LISTA WARIANT=\"DZIENNIK\" TYP_AKCJI=\"LISTA\" ID_KLIENT=\"%ld\"/>", clientId);
}

void TFDziennikiUczen::GetColumns()
{
    toolbar->ShowAddTool(false, wxEmptyString);
    toolbar->ShowEditTool(false, wxEmptyString);
    toolbar->ShowDeleteTool(false, wxEmptyString);
    toolbar->ShowPreviewTool(true);
    toolbar->EnableTool(ListToolPreview, RegisterListBrowserHook().IsSet());
    list->SetColumnCaptions(
        L"ROK:Rok szkolny,SEMESTR:Semestr,OPIS:Lista dziennikowa,POZYCJA:Pozycja,SCIEZKA:Grupa");
    list->SetColumns("ROK,SEMESTR,OPIS,POZYCJA,SCIEZKA");
    list->SetColumnWidths("OPIS:200,SCIEZKA:400");
    list->SetCellFormatter(&TFDziennikiUczen::FormatCell);
}

void TFDziennikiUczen::View()
{
    if (list->GetSelectedId() == 0)
    {
        wxMessageBox(_(L"Linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // The hook is tested here as well as for the tool, because activating a row also calls View.
    // Without a hook nothing opens.
    if (RegisterListBrowserHook().IsSet())
        RegisterListBrowserHook()(this, list->GetSelectedId());
}
} // namespace szk
