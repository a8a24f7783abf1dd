/*
 * Builds a resizable notice whose HTML area stays empty until the opener fills it through
 * GetHtmlWindow.
 */
#include "admin/security/TFBrakPolaczenia.h"
#include <wx/button.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
TFBrakPolaczenia::TFBrakPolaczenia(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    // This replaces whatever title the caller passed.
    SetTitle(_(L"Brak połączenia z serwerem"));
    SetBackgroundColour(wxColour(255, 255, 255));
    auto* column = new wxBoxSizer(wxVERTICAL);
    htmlWindow = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO,
                                  wxT("htmlWindow"));
    // Proportion 1 gives this area the extra height when the dialog is enlarged.
    column->Add(htmlWindow, 1, wxEXPAND, 0);
    column->Add(new wxStaticText(this, wxID_ANY, _(L"Brak połączenia")), 0, wxALL, 5);
    // wxID_CANCEL lets wxDialog close on this button or Esc without a handler.
    column->Add(new wxButton(this, wxID_CANCEL, _(L"Zakończ")), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 10);
    SetSizer(column);
    SetSize(wxSize(400, 350));
    Layout();
    Centre(wxBOTH);
}
} // namespace szk
