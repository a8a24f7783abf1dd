/*
 * Wraps the TPListaMiejsceZakw page in a TFAuiWybor dialog: the page is handed over first, then
 * the title, layout, fixed size and centring follow.
 */
#include "forms/TFListaMiejsceZakwDlg.h"

#include "forms/TPListaMiejsceZakw.h"

namespace szk
{
TFListaMiejsceZakwDlg::TFListaMiejsceZakwDlg(wxWindow* parent, wxWindowID id, const wxString&,
                                             const wxPoint& pos, const wxSize& size, long style)
    : TFAuiWybor(parent, id, wxEmptyString, pos, size, style)
{
    SetPage(new TPListaMiejsceZakw(this));
    SetTitle(_(L"Miejsca zakwaterowania"));
    CreateLayout();
    SetSize(1200, 600);
    Centre(wxBOTH);
}
} // namespace szk
