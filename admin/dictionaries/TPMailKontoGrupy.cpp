/*
 * Fits the shared assignment panel to groups: it passes 1 as the assignment type, where the
 * operators' panel passes 2, sets columns that end with the group's path, and creates the matching
 * dialog.
 */
#include "admin/dictionaries/TPMailKontoGrupy.h"

#include "admin/dictionaries/TFMailKontoGrupa.h"
#include "controls/wxXmlVirtListCtrl.h"

namespace szk
{
TPMailKontoGrupy::TPMailKontoGrupy(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style, const wxString& name)
    : MailAssignmentPanel(parent, id, pos, size, style, name, 1)
{
    TPMailKontoGrupy::GetColumns();
}

void TPMailKontoGrupy::GetColumns()
{
    list->SetColumns("NAZWA_KONTA,ADRES_E_MAIL,SCIEZKA");
    list->SetColumnWidths("NAZWA_KONTA:200,ADRES_E_MAIL:200,SCIEZKA:300");
    list->SetColumnCaptions(_(L"NAZWA_KONTA:Nazwa konta,ADRES_E_MAIL:Adres e-mail,SCIEZKA:Grupa"));
}

MailAssignmentDialog* TPMailKontoGrupy::CreateDialog()
{
    // Allocated anew on each call and handed over as a raw pointer.
    return new TFMailKontoGrupa(this);
}
} // namespace szk
