/*
 * Gives the client list page its unit settings: the list command, the delete question and the
 * record hooks.
 */
#include "forms/TPListaJednostek.h"

namespace szk
{
namespace
{
const TPCompanyClientList::Kind JednostekKind = {
    15000,
    "<JEDNOSTKA_LISTA STATUS=\"%d\" TYP=\"%d\"/>",
    7,
    true,
    L"Czy usunąć wybraną jednostkę?",
    &CompanyRecordHooks::unit,
    &CompanyRecordHooks::unitAhead,
};
} // namespace

wxIMPLEMENT_CLASS(TPListaJednostek, TPCompanyClientList);

TPListaJednostek::TPListaJednostek(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : TPCompanyClientList(parent, id, JednostekKind)
{
    // The base constructor is not given these, so they are applied afterwards.
    if (pos != wxDefaultPosition)
        Move(pos);
    if (size != wxDefaultSize)
        SetSize(size);
}
} // namespace szk
