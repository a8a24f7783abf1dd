/*
 * Runs a piece of work inside one blocking call while the strip reports progress and can ask for a
 * stop. Run installs an event filter, makes the strip the progress target and calls the work. The
 * progress calls update the text and gauge, and their false result is how the work learns of a
 * stop. The strip becomes visible only from within such a call, so work that reports nothing never
 * shows it.
 */
#include "lists/TProgressStrip.h"

#include "core/DllCom.h"

#include <wx/button.h>
#include <wx/event.h>
#include <wx/gauge.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
// Holds back the user's input to every window but the strip while it runs.
class TProgressStrip::InputHold : public wxEventFilter
{
public:
    explicit InputHold(TProgressStrip& strip) : strip(strip) {}

    // Event_Skip lets an event go on as usual, while Event_Ignore drops it before any handler sees
    // it.
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        const bool input = event.GetEventCategory() == wxEVT_CATEGORY_USER_INPUT;
        // Close and end-of-session events are not in the user input category, so they are matched
        // by type.
        if (!input && type != wxEVT_CLOSE_WINDOW && type != wxEVT_QUERY_END_SESSION)
            return Event_Skip;
        // Climbs from the source window through its parents, so a click on the stop button, a
        // child of the strip, gets through. Input from an object that is no window is held back.
        for (auto* w = wxDynamicCast(event.GetEventObject(), wxWindow); w; w = w->GetParent())
            if (w == &strip)
                return Event_Skip;
        // The veto tells the sender that the close was refused; dropping the event alone would
        // not.
        if (auto* close = dynamic_cast<wxCloseEvent*>(&event); close && close->CanVeto())
            close->Veto();
        return Event_Ignore;
    }

private:
    TProgressStrip& strip;
};

TProgressStrip::TProgressStrip(wxWindow* parent, bool alongBottom)
    : wxPanel(parent, wxID_ANY), alongBottom(alongBottom)
{
    message = new wxStaticText(this, wxID_ANY, _(L"Przygotowywanie danych..."));
    gauge = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, FromDIP(wxSize(200, -1)));
    stopButton = new wxButton(this, wxID_ANY, _("Przerwij"));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(message, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(gauge, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(stopButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    SetSizer(row);
    stopButton->Bind(wxEVT_BUTTON,
                     [this](wxCommandEvent&)
                     {
                         // Only sets the flag: the work goes on until its next progress call
                         // returns false.
                         cancelled = true;
                         stopButton->Disable();
                         message->SetLabel(_(L"Przerywanie..."));
                     });
    Hide();
}

TProgressStrip::~TProgressStrip()
{
    // The filter list keeps a bare pointer, so a filter still installed must leave it before hold
    // frees the object.
    if (hold)
        wxEvtHandler::RemoveFilter(hold.get());
}

TProgressStrip::Outcome TProgressStrip::Run(const std::function<bool()>& work)
{
    running = true;
    cancelled = false;
    started = std::chrono::steady_clock::now();
    stopButton->Enable();
    message->SetLabel(_(L"Przygotowywanie danych..."));
    gauge->SetValue(0);
    hold = std::make_unique<InputHold>(*this);
    wxEvtHandler::AddFilter(hold.get());
    bool ok = false;
    {
        ScopedProgressTarget target(*this);
        // Cleared so that a message left by earlier work is not shown as this one's failure.
        LastEngineMessage.clear();
        ok = work();
    }
    wxEvtHandler::RemoveFilter(hold.get());
    hold.reset();
    running = false;
    if (IsShown())
    {
        Hide();
        // Gives the freed space back to the siblings when a sizer holds the strip.
        Place();
    }
    // Success is tested before the flag, so a stop pressed too late to matter still counts as
    // Done.
    if (ok)
        return Outcome::Done;
    if (cancelled)
        return Outcome::Cancelled;
    // As the engine's refusals are shown elsewhere (a lost connection is
    // the re-attach's to tell).
    if (!LastEngineMessage.empty() && !LastEngineMessage.StartsWith("TCP:"))
        wxMessageBox(LastEngineMessage, _(L"Błąd"), wxOK | wxICON_ERROR);
    return Outcome::Failed;
}

void TProgressStrip::Place()
{
    // Laid out by its parent's sizer, else along the top (bottom) of its parent.
    if (GetContainingSizer())
        GetParent()->Layout();
    else if (IsShown())
    {
        const wxSize room = GetParent()->GetClientSize();
        const int height = GetBestSize().y;
        // With a 400 pixel high parent and a 34 pixel strip, the bottom position is y = 366; a
        // parent lower than the strip gives 0.
        SetSize(0, alongBottom ? std::max(0, room.y - height) : 0, room.x, height);
    }
}

void TProgressStrip::ShowText(const wxString& text)
{
    const auto elapsed = std::chrono::steady_clock::now() - started;
    // Work done within the blink of an eye fills its window without it.
    if (!IsShown() && elapsed >= std::chrono::milliseconds(kShownAfterMs))
    {
        Show();
        Place();
    }
    // Keeps the stopping notice from being overwritten by progress that still arrives.
    if (cancelled)
        return;
    // Whole seconds, cut down: 2900 ms reads "(2 s)". An unchanged text therefore gives a new
    // label once a second at most, and the comparison below skips the repeats.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
    const wxString label = (text.empty() ? _(L"Przygotowywanie danych...") : text) +
                           wxString::Format(" (%lld s)", static_cast<long long>(seconds));
    if (message->GetLabel() != label)
        message->SetLabel(label);
}

bool TProgressStrip::ShowStep(int position, const wxString& text)
{
    // The gauge runs from 0 to 100, so a position of 130 is shown as 100 and -5 as 0.
    gauge->SetValue(std::clamp(position, 0, gauge->GetRange()));
    ShowText(text);
    return !cancelled;
}

bool TProgressStrip::ShowActivity(const wxString& text)
{
    gauge->Pulse();
    ShowText(text);
    return !cancelled;
}
} // namespace szk
