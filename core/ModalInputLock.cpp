#include "core/ModalInputLock.h"

#include <algorithm>
#include <gtk/gtk.h>
#include <vector>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>

namespace szk
{
namespace
{
// Modal dialogs in the order they started (one whose start a later hook
// preempted stays listed, not modal, and is skipped).
class StartOrder : public wxModalDialogHook
{
public:
    std::vector<wxWeakRef<wxDialog>> started;

protected:
    int Enter(wxDialog* dialog) override
    {
        Forget(dialog);
        started.emplace_back(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override { Forget(dialog); }

private:
    void Forget(const wxDialog* dialog)
    {
        std::erase_if(started, [dialog](const wxWeakRef<wxDialog>& at) { return !at || at.get() == dialog; });
    }
};

StartOrder& Tracker()
{
    static StartOrder tracker;
    return tracker;
}

bool HoldsInput(const wxDialog* dialog)
{
    return dialog->IsModal() && dialog->IsShown() && dialog->IsEnabled() && dialog->GetHandle();
}
} // namespace

ModalInputLock::ModalInputLock()
{
    StartTracking();
}

ModalInputLock::~ModalInputLock()
{
    Restore();
}

void ModalInputLock::StartTracking()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    Tracker().Register();
}

void ModalInputLock::Restore()
{
    std::vector<wxDialog*> running;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && HoldsInput(dialog))
            running.push_back(dialog);
    if (running.empty())
        return;
    // Stable: those the tracker never saw start keep the order they were made in.
    std::vector<wxDialog*> ordered;
    for (wxDialog* dialog : running)
        if (std::none_of(Tracker().started.begin(), Tracker().started.end(),
                         [dialog](const wxWeakRef<wxDialog>& at) { return at.get() == dialog; }))
            ordered.push_back(dialog);
    for (const wxWeakRef<wxDialog>& at : Tracker().started)
        if (at && std::find(running.begin(), running.end(), at.get()) != running.end())
            ordered.push_back(at.get());
    // GTK keeps grabs as a stack: from the lowest dialog that lost its grab
    // up, each one's grab is taken again so the latest ends on top.
    auto lost = std::find_if(ordered.begin(), ordered.end(),
                             [](wxDialog* dialog) { return !gtk_widget_has_grab(dialog->GetHandle()); });
    for (; lost != ordered.end(); ++lost)
    {
        GtkWidget* widget = (*lost)->GetHandle();
        if (gtk_widget_has_grab(widget))
            gtk_grab_remove(widget);
        gtk_grab_add(widget);
    }
}
} // namespace szk
