/*
 * Turns the writer's calls with the share done into a dialog that is created once showAfterMs has
 * passed, and returns the operator's choice to go on or stop.
 */
#include "reports/sio/SioExportProgress.h"

#include "core/ModalSafeProgressDialog.h"
#include <wx/intl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kSteps = 1000;
} // namespace SZK_LOCAL
} // namespace

SioExportProgress::SioExportProgress(wxWindow* parent, int showAfterMs)
    : parent(parent), showAfterMs(showAfterMs)
{
}

SioExportProgress::~SioExportProgress() = default;

SioFileWriter::Progress SioExportProgress::Callback()
{
    // The callback holds a pointer to this object, which must therefore outlive the writer's use
    // of it.
    return [this](double done) { return Step(done); };
}

void SioExportProgress::Finish()
{
    dialog.reset();
    started = false;
}

bool SioExportProgress::Step(double done)
{
    // Each pass over the file starts the clock anew (the operator may have
    // been choosing a profession in between).
    if (!dialog && (!started || done == 0))
    {
        start = std::chrono::steady_clock::now();
        started = true;
    }
    if (!dialog)
    {
        if (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(showAfterMs))
            return true;
        dialog = std::make_unique<ModalSafeProgressDialog>(
            _("Eksport SIO"), _(L"Zapisywanie pliku SIO..."), SZK_LOCAL::kSteps, parent,
            wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE | wxPD_SMOOTH);
    }
    // A share of 0.25 gives step 250 of 1000. Update returns false after cancelling, and the
    // writer then stops.
    return dialog->Update(std::min(SZK_LOCAL::kSteps, int(done * SZK_LOCAL::kSteps)));
}
} // namespace szk
