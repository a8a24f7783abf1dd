/*
 * Chooses where the progress of long work is shown when OpenProgress is called: the current scoped
 * target, else a window from the registered factory, else nowhere. The caller owns the returned
 * object in each case, and callers need not know which one they got.
 */
#include "core/ProgressIndicator.h"

namespace szk
{
namespace
{
class SilentProgress : public ProgressIndicator
{
public:
    bool ShowStep(int, const wxString&) override { return true; }
    bool ShowActivity(const wxString&) override { return true; }
    void TakeFocus() override {}
};

namespace SZK_LOCAL
{
// Passes everything to a target that outlives it.
class ForwardedProgress : public ProgressIndicator
{
public:
    explicit ForwardedProgress(ProgressIndicator& target) : target(target) {}
    bool ShowStep(int position, const wxString& message) override
    {
        return target.ShowStep(position, message);
    }
    bool ShowActivity(const wxString& message) override { return target.ShowActivity(message); }
    void TakeFocus() override { target.TakeFocus(); }

private:
    ProgressIndicator& target;
};

// Read only when progress is opened, so an indicator already open keeps the target it started
// with.
ProgressIndicator* currentTarget = nullptr;
} // namespace SZK_LOCAL
} // namespace

ScopedProgressTarget::ScopedProgressTarget(ProgressIndicator& target) : previous(SZK_LOCAL::currentTarget)
{
    SZK_LOCAL::currentTarget = &target;
}

// Puts back the target that was current before, so nested scopes must end in reverse order of
// their creation.
ScopedProgressTarget::~ScopedProgressTarget()
{
    SZK_LOCAL::currentTarget = previous;
}

ProgressIndicatorFactory& ProgressIndicatorHook()
{
    static ProgressIndicatorFactory factory("ProgressIndicatorFactory");
    return factory;
}

std::unique_ptr<ProgressIndicator> OpenProgress(const wxString& title, const wxString& message, int maximum,
                                                bool cancellable)
{
    // The target already exists, so title, first message, maximum and cancellable are not passed
    // to it.
    if (SZK_LOCAL::currentTarget)
        return std::make_unique<SZK_LOCAL::ForwardedProgress>(*SZK_LOCAL::currentTarget);
    if (ProgressIndicatorHook().IsSet())
    {
        // A factory that returns null falls through to the silent indicator, so the result is
        // never null.
        if (std::unique_ptr<ProgressIndicator> window =
                ProgressIndicatorHook()(title, message, maximum, cancellable))
            return window;
    }
    return std::make_unique<SilentProgress>();
}
} // namespace szk
