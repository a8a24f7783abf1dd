/*
 * Gives the client list page its accommodation settings: the list command, the delete question and
 * the record hooks, passed to the base constructor.
 */
#include "forms/TPListaMiejsceZakw.h"

namespace szk
{
namespace
{
const TPCompanyClientList::Kind MiejsceZakwKind = {
    15600,
    "<JEDNOSTKA_ZAKW_LISTA STATUS=\"%d\" TYP=\"%d\"/>",
    15,
    false,
    L"Czy usunąć wybrane miejsce zakwaterowania?",
    &CompanyRecordHooks::accommodationPlace,
    &CompanyRecordHooks::accommodationPlaceAhead,
};
} // namespace

wxIMPLEMENT_CLASS(TPListaMiejsceZakw, TPCompanyClientList);

TPListaMiejsceZakw::TPListaMiejsceZakw(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size)
    : TPCompanyClientList(parent, id, MiejsceZakwKind)
{
    // The base constructor gets no position or size, so given ones are applied afterwards.
    if (pos != wxDefaultPosition)
        Move(pos);
    if (size != wxDefaultSize)
        SetSize(size);
}
} // namespace szk
