// The progress of an SIO export as the operator sees it: nothing for a short
// one; once it has run longer than a blink, a dialog at once with the share
// done and "Anuluj", which stops the export before the file is replaced.
#pragma once
#include "reports/sio/SioFileWriter.h"

#include <chrono>
#include <memory>

class wxProgressDialog;
class wxWindow;

namespace szk
{
class SioExportProgress
{
public:
    static constexpr int kShowAfterMs = 40;

    explicit SioExportProgress(wxWindow* parent, int showAfterMs = kShowAfterMs);
    ~SioExportProgress();
    SioExportProgress(const SioExportProgress&) = delete;
    SioExportProgress& operator=(const SioExportProgress&) = delete;

    // What the writer is told to call.
    SioFileWriter::Progress Callback();
    // The pass over the file done: the dialog closed (a next pass starts
    // the clock anew).
    void Finish();
    // The dialog while it is shown (none before the export has run long enough).
    wxProgressDialog* GetDialog() const { return dialog.get(); }

private:
    bool Step(double done);

    wxWindow* parent;
    int showAfterMs;
    std::chrono::steady_clock::time_point start;
    bool started = false;
    std::unique_ptr<wxProgressDialog> dialog;
};
} // namespace szk
