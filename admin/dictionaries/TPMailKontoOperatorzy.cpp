/*
 * Fits the shared assignment panel to operators: it passes 2 as the assignment type, where the
 * groups' panel passes 1, sets columns with the operator's log-in and names beside the account,
 * and creates the matching dialog.
 */
#include "admin/dictionaries/TPMailKontoOperatorzy.h"

#include "admin/dictionaries/TFMailKontoOperator.h"
#include "controls/wxXmlVirtListCtrl.h"

namespace szk
{
TPMailKontoOperatorzy::TPMailKontoOperatorzy(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style, const wxString& name)
    : MailAssignmentPanel(parent, id, pos, size, style, name, 2)
{
    TPMailKontoOperatorzy::GetColumns();
}

void TPMailKontoOperatorzy::GetColumns()
{
    list->SetColumns("NAZWA_KONTA,ADRES_E_MAIL,USER_NAME,IMIE,NAZWISKO");
    list->SetColumnWidths("NAZWA_KONTA:150,ADRES_E_MAIL:150,USER_NAME:150,IMIE:150,NAZWISKO:150");
    list->SetColumnCaptions(
        _(L"NAZWA_KONTA:Nazwa konta,ADRES_E_MAIL:Adres e-mail,USER_NAME:Operator,IMIE:Imię,"
          L"NAZWISKO:Nazwisko"));
}

MailAssignmentDialog* TPMailKontoOperatorzy::CreateDialog()
{
    // Allocated anew on each call and handed over as a raw pointer.
    return new TFMailKontoOperator(this);
}
} // namespace szk
