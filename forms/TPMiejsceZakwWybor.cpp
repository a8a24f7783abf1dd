/*
 * Reuses the unit panel's reading, display and choosing; only the caption and the dialog supplied
 * by MakeChooser differ.
 */
#include "forms/TPMiejsceZakwWybor.h"

#include "forms/TFListaMiejsceZakwDlg.h"

namespace szk
{
TPMiejsceZakwWybor::TPMiejsceZakwWybor(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style)
    : TPJednostkaWybor(parent, id, pos, size, style)
{
    SetCaption(_("Miejsce zakwaterowania"));
}

TFAuiWybor* TPMiejsceZakwWybor::MakeChooser()
{
    return new TFListaMiejsceZakwDlg(this);
}
} // namespace szk
