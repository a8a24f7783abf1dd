#include "controls/wxMoneyCtrl.h"

#include "controls/WindowHelpers.h"
#include "core/TextHelpers.h"

#include <cmath>

namespace szk
{
wxBEGIN_EVENT_TABLE(wxMoneyCtrl, wxTextCtrl)
    EVT_CHAR(wxMoneyCtrl::OnChar)
    EVT_KILL_FOCUS(wxMoneyCtrl::OnKillFocus)
wxEND_EVENT_TABLE();

wxMoneyCtrl::wxMoneyCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxTextCtrl(parent, id, value, pos, size, style, wxDefaultValidator, wxTextCtrlNameStr)
{
}

bool wxMoneyCtrl::Validate()
{
    const wxString text = GetValue();
    if (text.empty())
        return true;
    // Typed with either separator; shown with the comma whatever the locale.
    wxString pointed = text;
    pointed.Replace(",", ".");
    double value = 0;
    const bool read = pointed.ToCDouble(&value) && std::isfinite(value);
    if (read)
    {
        wxString shown = pointed;
        shown.Replace(".", ",");
        if (shown != text)
            SetValue(shown);
    }
    Grosze grosze = 0;
    isValid = read && ParseGrosze(GetValue(), grosze) && value >= minValue && value <= maxValue;
    return isValid;
}

double wxMoneyCtrl::GetAmount() const
{
    const wxString text = GetValue();
    return text.empty() ? 0.0 : StrToDouble(text);
}

bool wxMoneyCtrl::GetGrosze(Grosze& out) const
{
    const wxString text = GetValue();
    if (text.find_first_not_of(' ') == wxString::npos)
    {
        out = 0;
        return true;
    }
    return ParseGrosze(text, out);
}

void wxMoneyCtrl::SetGrosze(Grosze amount)
{
    // With the decimal comma, as the field shows an amount typed.
    wxString text = GroszeForCommand(amount);
    text.Replace(".", ",");
    ChangeValue(text);
    isValid = true;
}

void wxMoneyCtrl::OnChar(wxKeyEvent& event)
{
    if (!isValid)
    {
        SetBackgroundColour(*wxWHITE);
        Refresh();
    }
    switch (event.GetKeyCode())
    {
    case WXK_BACK:
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
    // Dialog keys reach the control's character handler under GTK; they
    // must still move the focus and close the dialog.
    case WXK_TAB:
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_ESCAPE:
        event.Skip();
        return;
    default:
        break;
    }
    // Shortcuts (select all, copy, paste) are no typing: a field holding
    // two decimals must still let its amount be selected and replaced.
    if (event.ControlDown())
    {
        event.Skip();
        return;
    }
    long from = 0, to = 0;
    GetSelection(&from, &to);
    if (from == to)
    {
        wxString text = GetValue();
        text.Replace(",", ".");
        const int point = text.Find('.');
        if (point != wxNOT_FOUND && static_cast<int>(text.length()) - point - 1 >= decimals)
            return;
    }
    event.Skip();
}

void wxMoneyCtrl::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    if (Validate())
    {
        SetBackgroundColour(*wxWHITE);
    }
    else
    {
        SetBackgroundColour(*wxRED);
        TakeFocusBack(this);
    }
    Refresh();
}
} // namespace szk
