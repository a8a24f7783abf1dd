// Progress of long engine work as the core shows it: a window with a message
// and a bar, optionally with a cancel button. The shell registers the window
// at start-up; until then progress is shown nowhere and never cancelled.
#pragma once
#include "core/LateBound.h"
#include <memory>
#include <wx/string.h>

namespace szk
{
class ProgressIndicator
{
public:
    virtual ~ProgressIndicator() = default;
    // Moves the bar to the position; false once the operator cancelled.
    virtual bool ShowStep(int position, const wxString& message) = 0;
    // Moves the bar back and forth; false once the operator cancelled.
    virtual bool ShowActivity(const wxString& message) = 0;
    // Gives the window the keyboard focus again.
    virtual void TakeFocus() = 0;
};

using ProgressIndicatorFactory = LateBound<std::unique_ptr<ProgressIndicator>(
    const wxString& title, const wxString& message, int maximum, bool cancellable)>;

ProgressIndicatorFactory& ProgressIndicatorHook();
// While one lives, the progress of long engine work is shown by its target
// (a strip inside the window that waits for the work) in place of a window of
// its own; the latest one made wins. Main thread only.
class ScopedProgressTarget
{
public:
    explicit ScopedProgressTarget(ProgressIndicator& target);
    ~ScopedProgressTarget();
    ScopedProgressTarget(const ScopedProgressTarget&) = delete;
    ScopedProgressTarget& operator=(const ScopedProgressTarget&) = delete;

private:
    ProgressIndicator* previous;
};

// The current target's stand-in, else a window from the registered factory;
// a silent one while none is registered.
std::unique_ptr<ProgressIndicator> OpenProgress(const wxString& title, const wxString& message,
                                                int maximum = 100, bool cancellable = true);
} // namespace szk
