#include "core/ProgressIndicator.h"

namespace szk
{
namespace
{
ProgressIndicatorFactory& RegisteredFactory()
{
    static ProgressIndicatorFactory factory;
    return factory;
}

class SilentProgress : public ProgressIndicator
{
public:
    bool ShowStep(int, const wxString&) override { return true; }
    bool ShowActivity(const wxString&) override { return true; }
    void TakeFocus() override {}
};
} // namespace

void SetProgressIndicatorFactory(ProgressIndicatorFactory factory)
{
    RegisteredFactory() = std::move(factory);
}

std::unique_ptr<ProgressIndicator> OpenProgress(const wxString& title, const wxString& message, int maximum,
                                                bool cancellable)
{
    if (RegisteredFactory())
    {
        if (std::unique_ptr<ProgressIndicator> window =
                RegisteredFactory()(title, message, maximum, cancellable))
            return window;
    }
    return std::make_unique<SilentProgress>();
}
} // namespace szk
