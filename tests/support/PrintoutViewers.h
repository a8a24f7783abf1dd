// The program's printout viewers registered for a test's scope and taken
// away after it, so that a later test meets no viewer of a window gone.
#pragma once
#include "core/PrintoutViewerHook.h"
#include "shell/TFPrint.h"

namespace szk::test
{
struct ScopedPrintoutViewers
{
    ScopedPrintoutViewers() { RegisterPrintoutViewer(); }
    ~ScopedPrintoutViewers()
    {
        PrintoutViewerHook().Set(nullptr);
        PrintoutResultViewerHook().Set(nullptr);
        PrintoutSettingsViewerHook().Set(nullptr);
        PrintoutSettingsResultViewerHook().Set(nullptr);
    }
    ScopedPrintoutViewers(const ScopedPrintoutViewers&) = delete;
    ScopedPrintoutViewers& operator=(const ScopedPrintoutViewers&) = delete;
};
} // namespace szk::test
