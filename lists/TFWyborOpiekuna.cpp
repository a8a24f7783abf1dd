/*
 * Turns the teacher search into a guardian search by replacing the window title and the command
 * text.
 */
#include "lists/TFWyborOpiekuna.h"
#include "core/CommandText.h"
#include <wx/textctrl.h>

namespace szk
{
TFWyborOpiekuna::TFWyborOpiekuna(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size, long style)
    : TFWyborNauczyciela(parent, id, title, pos, size, style)
{
    SetTitle(_("Wyszukiwanie opiekuna"));
}

wxString TFWyborOpiekuna::BuildCommand() const
{
    // Only the surname and the group vary; the status and the list kind are fixed at 1.
    return FormatCommand(
        "<TRANSAKCJA TYP=\"OPIEKUN_LISTA\" NAZWISKO=\"%s\" STATUS=\"%d\" ID_KATEGORIA=\"%ld\" "
        "RODZAJ_LISTY=\"%d\"/>",
        surnameField->GetValue(), 1, GetSelectedGroupId(), 1);
}
} // namespace szk
