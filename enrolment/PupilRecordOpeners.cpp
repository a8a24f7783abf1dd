#include "enrolment/PupilRecordOpeners.h"

#include "controls/WindowHelpers.h"
#include "core/MainWindowHost.h"
#include "enrolment/LearnerRecordInstance.h"
#include "enrolment/RecordMadeUnder.h"
#include "enrolment/TFStudent.h"
#include "enrolment/TFWychowanek.h"

#include <memory>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/weakref.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Shows the dialog (loaded already when it edits) and then the saved record.
void ShowAndOpenPage(TFKlient& dialog, wxWindow* parent, RecordPage page)
{
    if (dialog.ShowModal() != wxID_OK)
        return;
    if (auto* host = dynamic_cast<MainWindowHost*>(parent))
        host->ShowRecordPage(page, dialog.GetClientId());
}

// The pupil's record dialog is made ahead, untouched, once the one before
// has closed and the program is idle: the next opening only fills and
// shows it (making its controls is most of an opening's time).
struct Ahead
{
    wxWeakRef<TFStudent> dialog;
    RecordMadeUnder made;
    // One made under other values, destroyed once the opening's dialog has
    // closed (not while the user waits for it).
    wxWeakRef<TFStudent> stale;
    // The window whose idle time renews a dialog gone stale.
    wxWeakRef<wxWindow> watched;
};

Ahead& RecordAhead()
{
    static Ahead ahead;
    return ahead;
}

std::unique_ptr<TFStudent> TakeRecordDialog(wxWindow* parent)
{
    Ahead& ahead = RecordAhead();
    TFStudent* ready = ahead.dialog.get();
    ahead.dialog = nullptr;
    if (ready && !ready->IsShown() && ready->GetParent() == parent && ahead.made == RecordMadeUnder::Now())
    {
        ready->CentreOnParent(wxBOTH);
        return std::unique_ptr<TFStudent>(ready);
    }
    if (ready)
    {
        if (ahead.stale)
            ahead.stale->Destroy();
        ahead.stale = ready;
    }
    return std::make_unique<TFStudent>(parent, wxID_ANY);
}

// A dialog made ahead that a change of the values it read made stale is
// made anew while the program idles (and no other dialog is open), not at
// the next opening.
void RenewStaleDialog(wxIdleEvent& event)
{
    event.Skip();
    Ahead& ahead = RecordAhead();
    TFStudent* ready = ahead.dialog.get();
    if (!ready || ready->IsShown() || ahead.made == RecordMadeUnder::Now() || AnyModalDialogRunning())
        return;
    wxWindow* parent = ready->GetParent();
    ahead.dialog = nullptr;
    ready->Destroy();
    if (!parent || !parent->IsShown() || wxPendingDelete.Member(parent))
        return;
    ahead.made = RecordMadeUnder::Now();
    ahead.dialog = new TFStudent(parent, wxID_ANY);
}

void MakeRecordDialogAhead(wxWindow* parent)
{
    if (TFStudent* stale = RecordAhead().stale.get())
    {
        RecordAhead().stale = nullptr;
        stale->Destroy();
    }
    if (!parent)
        return;
    parent->CallAfter(
        [parent]
        {
            // Not for a window closed meanwhile.
            if (!parent->IsShown() || wxPendingDelete.Member(parent))
                return;
            Ahead& ahead = RecordAhead();
            if (ahead.dialog && ahead.dialog->GetParent() == parent && ahead.made == RecordMadeUnder::Now())
                return;
            if (ahead.dialog)
                ahead.dialog->Destroy();
            ahead.made = RecordMadeUnder::Now();
            ahead.dialog = new TFStudent(parent, wxID_ANY);
            if (ahead.watched.get() != parent)
            {
                ahead.watched = parent;
                parent->Bind(wxEVT_IDLE, &RenewStaleDialog);
            }
        });
}
} // namespace SZK_LOCAL
} // namespace

long OpenNewPupilRecord(wxWindow* parent)
{
    std::unique_ptr<TFStudent> dialog = SZK_LOCAL::TakeRecordDialog(parent);
    const long saved = dialog->ShowModal() == wxID_OK ? dialog->GetClientId() : 0;
    dialog.reset();
    SZK_LOCAL::MakeRecordDialogAhead(parent);
    return saved;
}

void EditPupilRecord(MainWindowHost& host, long clientId)
{
    if (clientId == 0 || FocusOpenLearnerRecord())
        return;
    wxWindow* parent = host.GetHostWindow();
    std::unique_ptr<TFStudent> dialog = SZK_LOCAL::TakeRecordDialog(parent);
    dialog->SetName(EditedLearnerWindowName);
    if (dialog->LoadClient(clientId))
        SZK_LOCAL::ShowAndOpenPage(*dialog, parent, RecordPage::Pupil);
    dialog.reset();
    SZK_LOCAL::MakeRecordDialogAhead(parent);
}

void OpenNewWardRecord(wxWindow* parent)
{
    TFWychowanek dialog(parent, wxID_ANY);
    SZK_LOCAL::ShowAndOpenPage(dialog, parent, RecordPage::Ward);
}

void EditWardRecord(MainWindowHost& host, long clientId)
{
    if (clientId == 0)
        return;
    TFWychowanek dialog(host.GetHostWindow(), wxID_ANY);
    if (dialog.LoadClient(clientId))
        SZK_LOCAL::ShowAndOpenPage(dialog, host.GetHostWindow(), RecordPage::Ward);
}
} // namespace szk
