// A running modal dialog holds the lock on the program's input (its GTK
// grab). Disabling it, as a progress or busy window does while it runs,
// drops that lock and GTK never gives it back: the windows under it would
// take clicks again. Restore() gives every running modal dialog its lock
// back, the latest started on top; one of these made before the window that
// disables the others does it as it goes.
#pragma once

namespace szk
{
class ModalInputLock
{
public:
    ModalInputLock();
    ~ModalInputLock();
    ModalInputLock(const ModalInputLock&) = delete;
    ModalInputLock& operator=(const ModalInputLock&) = delete;

    // Keeps the order the modal dialogs start in from now on (the lock
    // also does it); called again, does nothing.
    static void StartTracking();
    // The running, shown and enabled modal dialogs hold the grab again, in
    // the order they were started (those started before the tracking in
    // the order they were made, under the others).
    static void Restore();
};
} // namespace szk
