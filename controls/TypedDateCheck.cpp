/*
 * Stops button events before their handlers run while a date field in the same top-level window
 * holds unreadable text. The filter gets from the button to its window, a depth-first search
 * returns the first such field with its text, and the refusal shows the message and moves the
 * focus. One filter object serves the whole process, held by a pointer that is null while nothing
 * is installed.
 */
#include "controls/TypedDateCheck.h"
#include "controls/SessionDatePicker.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/DateFormat.h"
#include "core/TSessionOperator.h"

#include <wx/event.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// A date field whose text reads as no date, and that text.
struct Unread
{
    wxWindow* field = nullptr;
    wxString text;
};

// A whole date typed in the operator's form that names no day (31-02): the
// field turns red and, like a picker, stops the button.
bool IsUnreadDate(wxMaskedTextCtrl& field)
{
    // An empty field passes, so a date may be left out.
    if (field.GetMask() != SessionDateFormat || !field.IsEditable() || field.GetEnteredText().empty())
        return false;
    wxDateTime day;
    // Text that Validate refuses is not parsed at all; either failure makes the date unread.
    return !(field.Validate() && ParseSessionDate(day, field.GetEnteredText()));
}

Unread FirstUnread(wxWindow* window)
{
    if (auto* picker = wxDynamicCast(window, SessionDatePicker))
    {
        if (picker->IsShown() && picker->IsEnabled() && picker->HasUnreadText())
            return {picker, picker->GetTypedText()};
        // Ends the search here, so the picker's own child windows are not judged separately.
        return {};
    }
    if (auto* masked = wxDynamicCast(window, wxMaskedTextCtrl))
    {
        if (masked->IsShown() && masked->IsEnabled() && IsUnreadDate(*masked))
            return {masked, masked->GetValue()};
        return {};
    }
    // Windows owned by this one, such as dialogs, are left to their own buttons.
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            if (Unread found = FirstUnread(child); found.field)
                return found;
    return {};
}

class TypedDateFilter : public wxEventFilter
{
public:
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_BUTTON)
            return Event_Skip;
        const int id = event.GetId();
        // Leaving the window must stay possible with a bad date in it.
        if (id == wxID_CANCEL || id == wxID_CLOSE || id == wxID_NO || id == wxID_EXIT || id == wxID_HELP)
            return Event_Skip;
        auto* source = wxDynamicCast(event.GetEventObject(), wxWindow);
        wxWindow* top = source ? wxGetTopLevelParent(source) : nullptr;
        // Event_Processed ends the handling, so the button's command does not run.
        return top && RefuseUnreadDates(top) ? Event_Processed : Event_Skip;
    }
};

TypedDateFilter* installed = nullptr;
} // namespace SZK_LOCAL
} // namespace

bool RefuseUnreadDates(wxWindow* window)
{
    const SZK_LOCAL::Unread unread = window ? SZK_LOCAL::FirstUnread(window) : SZK_LOCAL::Unread{};
    if (!unread.field)
        return false;
    const wxString form = SessionDateFormat == "dd-mm-yyyy" ? _(L"dd-mm-rrrr") : _(L"rrrr-mm-dd");
    wxMessageBox(wxString::Format(_(L"Niepoprawna data: „%s”. Wpisz datę w postaci %s."),
                                  wxString(unread.text).Trim(true).Trim(false), form),
                 _(L"Błąd"), wxOK | wxICON_EXCLAMATION, wxGetTopLevelParent(unread.field));
    // The qualified call goes straight to the base class, past any override in wxMaskedTextCtrl; a
    // picker fails the cast and is not coloured here.
    if (auto* masked = wxDynamicCast(unread.field, wxMaskedTextCtrl))
        masked->wxTextCtrl::SetBackgroundColour(*wxRED);
    unread.field->SetFocus();
    return true;
}

void InstallTypedDateCheck()
{
    if (SZK_LOCAL::installed)
        return;
    SZK_LOCAL::installed = new SZK_LOCAL::TypedDateFilter;
    wxEvtHandler::AddFilter(SZK_LOCAL::installed);
}

void RemoveTypedDateCheck()
{
    if (!SZK_LOCAL::installed)
        return;
    // Unhooked before deletion, because wxWidgets keeps only the pointer and would call a dead
    // object.
    wxEvtHandler::RemoveFilter(SZK_LOCAL::installed);
    delete SZK_LOCAL::installed;
    SZK_LOCAL::installed = nullptr;
}
} // namespace szk
