// A list window's record dialog made ahead, untouched and hidden, while the
// list is shown and idles with nothing above it (making its controls is most
// of a dialog's opening): taken while still made under the same settings and
// date format, else made at the opening as before.
#pragma once
#include <functional>
#include <memory>
#include <wx/dialog.h>
#include <wx/weakref.h>

class wxIdleEvent;

namespace szk
{
class DialogAhead
{
public:
    using Maker = std::function<wxDialog*()>;
    // wanted tells whether the list makes one now (none when not given: always).
    DialogAhead(wxWindow* list, Maker make, std::function<bool()> wanted = {});
    DialogAhead(const DialogAhead&) = delete;
    DialogAhead& operator=(const DialogAhead&) = delete;

    // The dialog to open: the one made ahead when it still fits, else one
    // made now; the next is made at the list's next idle moment after it
    // has closed.
    template <class D> std::unique_ptr<D> Take() { return std::unique_ptr<D>(static_cast<D*>(TakeDialog())); }
    // The dialog waiting hidden, null when none.
    wxDialog* Waiting() const { return ready.get(); }

private:
    wxDialog* TakeDialog();
    void OnIdle(wxIdleEvent& event);

    wxWindow* list;
    Maker make;
    std::function<bool()> wanted;
    wxWeakRef<wxDialog> ready;
    long generation = -1;
    wxString dateFormat;
};
} // namespace szk
