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
} // namespace

ProgressIndicatorFactory& ProgressIndicatorHook()
{
    static ProgressIndicatorFactory factory("ProgressIndicatorFactory");
    return factory;
}

std::unique_ptr<ProgressIndicator> OpenProgress(const wxString& title, const wxString& message, int maximum,
                                                bool cancellable)
{
    if (ProgressIndicatorHook().IsSet())
    {
        if (std::unique_ptr<ProgressIndicator> window =
                ProgressIndicatorHook()(title, message, maximum, cancellable))
            return window;
    }
    return std::make_unique<SilentProgress>();
}
} // namespace szk
