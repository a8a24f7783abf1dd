#include "controls/SessionDatePicker.h"
#include "controls/SessionDatePickerPopup.h"
#include "core/DateFormat.h"
#include "core/TSessionOperator.h"
#include <algorithm>
#include <memory>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/dateevt.h>
#include <wx/intl.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace szk
{
wxIMPLEMENT_DYNAMIC_CLASS(SessionDatePicker, wxControl);

namespace
{
namespace SZK_LOCAL
{
// The look a combo field takes from the theme; read once for all pickers
// (the toolkit makes and styles a whole combo box to tell it), again after
// a change of the system's look.
std::unique_ptr<wxVisualAttributes>& ThemeLook()
{
    static auto* look = new std::unique_ptr<wxVisualAttributes>;
    return *look;
}

class ThemeSharingCombo : public wxComboCtrl
{
public:
    ThemeSharingCombo()
    {
        Bind(wxEVT_SYS_COLOUR_CHANGED,
             [](wxSysColourChangedEvent& event)
             {
                 ThemeLook().reset();
                 event.Skip();
             });
    }

protected:
    // As wxComboCtrlBase does, with the theme's look read once.
    void OnThemeChange() override
    {
        if (!ThemeLook())
            ThemeLook() = std::make_unique<wxVisualAttributes>(wxComboBox::GetClassDefaultAttributes());
        const wxVisualAttributes& look = *ThemeLook();
        if (!m_hasTcBgCol)
            m_tcBgCol = look.colBg;
        if (!m_hasFgCol)
            SetOwnForegroundColour(look.colFg);
        if (!HasTransparentBackground())
            SetOwnBackgroundColour(GetParent()->GetBackgroundColour());
    }
};
} // namespace SZK_LOCAL
} // namespace

SessionDatePicker::SessionDatePicker(wxWindow* parent, wxWindowID id, const wxDateTime& date,
                                     const wxPoint& pos, const wxSize& size, long style,
                                     const wxValidator& validator, const wxString& name)
{
    Create(parent, id, date, pos, size, style, validator, name);
}

bool SessionDatePicker::Create(wxWindow* parent, wxWindowID id, const wxDateTime& date, const wxPoint& pos,
                               const wxSize& size, long style, const wxValidator& validator,
                               const wxString& name)
{
    if (!wxControl::Create(parent, id, pos, size, style | wxBORDER_NONE | wxTAB_TRAVERSAL, validator, name))
        return false;
    combo = new SZK_LOCAL::ThemeSharingCombo;
    combo->Create(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize);
    popup = new SessionDatePickerPopup(this);
    combo->SetPopupControl(popup);
    // Digits and the separators a date is typed with.
    wxTextValidator digits(wxFILTER_INCLUDE_CHAR_LIST);
    digits.SetCharIncludes("0123456789-./");
    combo->SetValidator(digits);
    combo->Bind(wxEVT_TEXT, &SessionDatePicker::OnText, this);
    if (wxTextCtrl* text = combo->GetTextCtrl())
        text->Bind(wxEVT_KILL_FOCUS, &SessionDatePicker::OnTextKillFocus, this);
    // The focus leaving the whole picker (the toolkit may tell it of its
    // combo rather than of the field).
    Bind(wxEVT_KILL_FOCUS, &SessionDatePicker::OnTextKillFocus, this);
    Bind(wxEVT_IDLE, &SessionDatePicker::OnIdle, this);
    Bind(wxEVT_SIZE, &SessionDatePicker::OnSize, this);

    value = date.IsValid() || HasFlag(wxDP_ALLOWNONE) ? date : wxDateTime::Today();
    if (value.IsValid())
        value.ResetTime();
    ShowDate();
    SetInitialSize(size);
    return true;
}

wxWindowList SessionDatePicker::GetCompositeWindowParts() const
{
    wxWindowList parts;
    if (combo)
        parts.push_back(combo);
    return parts;
}

wxTextCtrl* SessionDatePicker::GetTextCtrl() const
{
    return combo ? combo->GetTextCtrl() : nullptr;
}

void SessionDatePicker::SetValue(const wxDateTime& date)
{
    if (!date.IsValid() && !HasFlag(wxDP_ALLOWNONE))
        return;
    ChangeDate(date, false);
}

void SessionDatePicker::ChangeDate(const wxDateTime& date, bool notify)
{
    wxDateTime day = date;
    if (day.IsValid())
    {
        day.ResetTime();
        if (lowest.IsValid() && day < lowest)
            day = lowest;
        if (highest.IsValid() && day > highest)
            day = highest;
    }
    const bool changed = day.IsValid() != value.IsValid() || (day.IsValid() && !day.IsSameDate(value));
    value = day;
    ShowDate();
    if (notify && changed)
    {
        wxDateEvent event(this, value, wxEVT_DATE_CHANGED);
        GetEventHandler()->ProcessEvent(event);
    }
}

void SessionDatePicker::SetRange(const wxDateTime& low, const wxDateTime& high)
{
    lowest = low.IsValid() ? low.GetDateOnly() : wxDateTime();
    highest = high.IsValid() ? high.GetDateOnly() : wxDateTime();
    if (popup->IsCreated())
        popup->SetDateRange(lowest, highest);
    if (value.IsValid())
        ChangeDate(value, false);
}

bool SessionDatePicker::GetRange(wxDateTime* low, wxDateTime* high) const
{
    if (low)
        *low = lowest;
    if (high)
        *high = highest;
    return lowest.IsValid() || highest.IsValid();
}

void SessionDatePicker::ShowDate()
{
    showing = true;
    combo->ChangeValue(FormatDate(value));
    showing = false;
    MarkUnread(false);
}

void SessionDatePicker::MarkUnread(bool unread)
{
    wxTextCtrl* text = combo->GetTextCtrl();
    if (!text || unread == markedUnread)
        return;
    markedUnread = unread;
    text->SetBackgroundColour(unread ? wxColour(255, 210, 210) : wxNullColour);
    text->SetToolTip(
        unread ? wxString::Format(_(L"Niepoprawna data. Wpisz datę w postaci %s."),
                                  SessionDateFormat == "dd-mm-yyyy" ? _(L"dd-mm-rrrr") : _(L"rrrr-mm-dd"))
               : wxString());
    text->Refresh();
}

void SessionDatePicker::OnText(wxCommandEvent&)
{
    if (showing)
        return;
    typedSinceRead = true;
    // A date typed to its last digit is taken at once; a shorter one
    // ("2026-12-2" on the way to "2026-12-20") when the field is left.
    wxDateTime typed;
    if (IsWholeTypedDate(combo->GetValue()) && ParseTypedDate(typed, combo->GetValue()))
    {
        const wxString text = combo->GetValue();
        const long insertion = combo->GetInsertionPoint();
        ChangeDate(typed, true);
        if (combo->GetValue() != text)
            return;
        combo->SetInsertionPoint(insertion);
    }
}

void SessionDatePicker::OnTextKillFocus(wxFocusEvent& event)
{
    event.Skip();
    LeaveField();
}

void SessionDatePicker::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!typedSinceRead)
        return;
    // The toolkit does not always tell the field that the focus left it
    // (a generic combo's field under GTK): it is read once the focus is
    // elsewhere.
    wxWindow* focus = FindFocus();
    if (focus && (focus == this || IsDescendant(focus)))
        return;
    LeaveField();
}

void SessionDatePicker::LeaveField()
{
    typedSinceRead = false;
    const wxString text = combo->GetValue();
    wxDateTime typed;
    if (wxString(text).Trim(true).Trim(false).empty())
    {
        if (HasFlag(wxDP_ALLOWNONE))
            ChangeDate(wxInvalidDateTime, true);
        else
            ShowDate();
    }
    else if (ParseTypedDate(typed, text))
        ChangeDate(typed, true);
    else
        // An unreadable text stays as typed, marked: the window's buttons
        // refuse it (TypedDateCheck) rather than going on without it.
        MarkUnread(true);
}

bool SessionDatePicker::HasUnreadText() const
{
    const wxString text = wxString(combo->GetValue()).Trim(true).Trim(false);
    wxDateTime typed;
    return !text.empty() && !ParseTypedDate(typed, text);
}

wxString SessionDatePicker::GetTypedText() const
{
    return combo->GetValue();
}

void SessionDatePicker::OnSize(wxSizeEvent& event)
{
    if (combo)
        combo->SetSize(GetClientSize());
    event.Skip();
}

wxSize SessionDatePicker::DoGetBestSize() const
{
    wxSize size = combo->GetButtonSize();
    const wxTextCtrl* text = combo->GetTextCtrl();
    const wxWindow* measure = text ? static_cast<const wxWindow*>(text) : combo;
    size.x += measure->GetTextExtent("00-00-00000").x + 2 * measure->GetCharWidth();
    size.y = std::max(size.y, combo->GetBestSize().y);
    return size;
}
} // namespace szk
