// A strip a window shows while its engine work runs in the background: what
// the engine is doing, a moving bar, the time so far and "Przerwij", which
// stops the work. The window is shown and painted first and filled when the
// work is done; the strip appears once the work has taken kShownAfterMs.
// Meanwhile the program's windows go on painting and only the strip takes
// input.
#pragma once
#include "core/ProgressIndicator.h"

#include <chrono>
#include <functional>
#include <memory>
#include <wx/panel.h>

class wxButton;
class wxGauge;
class wxStaticText;

namespace szk
{
class TProgressStrip : public wxPanel, public ProgressIndicator
{
public:
    enum class Outcome
    {
        Done,
        Failed,
        Cancelled,
    };

    static constexpr int kShownAfterMs = 60;

    // Made hidden, for its parent's sizer (or along its parent's top, or
    // its bottom when alongBottom: below a page's heading).
    explicit TProgressStrip(wxWindow* parent, bool alongBottom = false);
    ~TProgressStrip() override;

    // Runs work, which sends its engine command in the background with its
    // messages left out (the strip shows the engine's refusal); the strip is
    // shown while it runs long and hidden again after.
    Outcome Run(const std::function<bool()>& work);
    bool IsRunning() const { return running; }
    wxButton* GetStopButton() const { return stopButton; }
    wxStaticText* GetMessage() const { return message; }

    bool ShowStep(int position, const wxString& text) override;
    bool ShowActivity(const wxString& text) override;
    void TakeFocus() override {}

private:
    class InputHold;
    void Place();
    void ShowText(const wxString& text);

    wxStaticText* message = nullptr;
    wxGauge* gauge = nullptr;
    wxButton* stopButton = nullptr;
    std::unique_ptr<InputHold> hold;
    std::chrono::steady_clock::time_point started;
    bool running = false;
    bool cancelled = false;
    bool alongBottom = false;
};
} // namespace szk
