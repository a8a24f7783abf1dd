#include "controls/TypedDateCheck.h"
#include "controls/SessionDatePicker.h"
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
SessionDatePicker* FirstUnread(wxWindow* window)
{
    if (auto* picker = wxDynamicCast(window, SessionDatePicker))
        return picker->IsShown() && picker->IsEnabled() && picker->HasUnreadText() ? picker : nullptr;
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            if (SessionDatePicker* found = FirstUnread(child))
                return found;
    return nullptr;
}

class TypedDateFilter : public wxEventFilter
{
public:
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_BUTTON)
            return Event_Skip;
        const int id = event.GetId();
        if (id == wxID_CANCEL || id == wxID_CLOSE || id == wxID_NO || id == wxID_EXIT || id == wxID_HELP)
            return Event_Skip;
        auto* source = wxDynamicCast(event.GetEventObject(), wxWindow);
        wxWindow* top = source ? wxGetTopLevelParent(source) : nullptr;
        return top && RefuseUnreadDates(top) ? Event_Processed : Event_Skip;
    }
};

TypedDateFilter* installed = nullptr;
} // namespace SZK_LOCAL
} // namespace

bool RefuseUnreadDates(wxWindow* window)
{
    SessionDatePicker* picker = window ? SZK_LOCAL::FirstUnread(window) : nullptr;
    if (!picker)
        return false;
    const wxString form = SessionDateFormat == "dd-mm-yyyy" ? _(L"dd-mm-rrrr") : _(L"rrrr-mm-dd");
    wxMessageBox(wxString::Format(_(L"Niepoprawna data: „%s”. Wpisz datę w postaci %s."),
                                  wxString(picker->GetTypedText()).Trim(true).Trim(false), form),
                 _(L"Błąd"), wxOK | wxICON_EXCLAMATION, wxGetTopLevelParent(picker));
    picker->SetFocus();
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
    wxEvtHandler::RemoveFilter(SZK_LOCAL::installed);
    delete SZK_LOCAL::installed;
    SZK_LOCAL::installed = nullptr;
}
} // namespace szk
