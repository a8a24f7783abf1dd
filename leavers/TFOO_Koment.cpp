/*
 * Fixes the shared comment dialog to ODCHODZACY and passes it the record id and full name.
 */
#include "leavers/TFOO_Koment.h"

namespace szk
{
TFOO_Koment::TFOO_Koment(wxWindow* parent) : HistoryCommentDialog(parent, _(L"Komentarz"), "ODCHODZACY") {}

void TFOO_Koment::Init(long id, const wxString& surname, const wxString& givenName)
{
    SetRecord(id, surname + " " + givenName);
}
} // namespace szk
