/*
 * Only sets the parameter group and list kind, in both constructors alike; the base class does all
 * reading, showing and saving with these two values.
 */
#include "lists/TPCheckListaTypSzkoly.h"

namespace szk
{
TPCheckListaTypSzkoly::TPCheckListaTypSzkoly(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style)
    : TPCheckLista(parent, id, pos, size, style)
{
    groupName = "SZKOLA_TYP";
    listKind = 9;
}

TPCheckListaTypSzkoly::TPCheckListaTypSzkoly(wxWindow* parent, ViewMadeLater later)
    : TPCheckLista(parent, later)
{
    groupName = "SZKOLA_TYP";
    listKind = 9;
}
} // namespace szk
