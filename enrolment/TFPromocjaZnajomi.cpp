/*
 * Passes the base class's SaveContract a different opening command tag and leaves the rest of the
 * work to the inherited dialog.
 */
#include "enrolment/TFPromocjaZnajomi.h"

namespace szk
{
TFPromocjaZnajomi::TFPromocjaZnajomi(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style)
    : TFPromocjaLaptop(parent, id, title, pos, size, style)
{
    // Set after the base constructor, so it replaces the title argument.
    SetTitle(wxString::FromUTF8("Promocja \"Przyprowadź znajomych\""));
}

bool TFPromocjaZnajomi::SaveAndPrint()
{
    return SaveContract("<AKCJA_PROMOCYJNA TYP_AKCJI=\"ZAPIS_ZNAJOMI\" >");
}
} // namespace szk
