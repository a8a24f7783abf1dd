/*
 * Hands a new units page to the base chooser before the layout is made; the title passed in is
 * ignored and the size ends as 1200 by 600.
 */
#include "forms/TFListaJednostekDlg.h"

#include "forms/TPListaJednostek.h"

namespace szk
{
TFListaJednostekDlg::TFListaJednostekDlg(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                                         const wxSize& size, long style)
    : TFAuiWybor(parent, id, wxEmptyString, pos, size, style)
{
    SetPage(new TPListaJednostek(this));
    SetTitle(_(L"Jednostki"));
    CreateLayout();
    SetSize(1200, 600);
    Centre(wxBOTH);
}
} // namespace szk
