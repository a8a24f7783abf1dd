// A window's time as the user waits for it: from the user's event to the
// last paint anything on the screen gets (the display server's damage
// reports, read on a connection and a thread of their own, so a busy toolkit
// thread does not delay them), and the same for one start of the minimal
// frame (bench_minimal_frame), the yardstick of every window benchmark.
#pragma once

#include "BuildPaths.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtk/gtk.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

extern char** environ;

namespace szk::bench
{

class PaintWatch
{
public:
    using Clock = std::chrono::steady_clock;

    PaintWatch()
    {
        display = XOpenDisplay(nullptr);
        int error = 0;
        if (!display || !XDamageQueryExtension(display, &damageEvent, &error))
            return;
        damage = XDamageCreate(display, DefaultRootWindow(display), XDamageReportRawRectangles);
        XSync(display, False);
        watcher = std::thread([this] { Watch(); });
        // A blinking cursor paints for ever, and the theme's transitions
        // (a focused button's glow) paint after the window is filled.
        g_object_set(gtk_settings_get_default(), "gtk-cursor-blink", FALSE, "gtk-enable-animations", FALSE,
                     nullptr);
    }
    ~PaintWatch()
    {
        stop = true;
        if (watcher.joinable())
            watcher.join();
        if (display)
            XCloseDisplay(display);
    }
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    bool IsWatching() const { return damage != 0; }

    // The time of the last paint seen (on the steady clock, in its ticks).
    Clock::time_point LastPaint() const { return Clock::time_point(Clock::duration(last.load())); }

    // From t0 on the first paint is kept (FirstPaintSince); Clock's end:
    // none until armed again.
    void WatchFirstPaint(Clock::time_point t0) const
    {
        first = 0;
        firstAfter = t0.time_since_epoch().count();
    }
    // The ms from t0 to the first paint after it, -1 before any.
    double FirstPaintSince(Clock::time_point t0) const
    {
        const Clock::rep at = first.load();
        return at ? std::chrono::duration<double, std::milli>(Clock::time_point(Clock::duration(at)) - t0)
                        .count()
                  : -1;
    }

    // Whether the screen has been still for quietMs since a paint after t0.
    bool StillSince(Clock::time_point t0, int quietMs) const
    {
        const Clock::time_point paint = LastPaint();
        return paint > t0 && Clock::now() - paint >= std::chrono::milliseconds(quietMs);
    }

    // Runs the toolkit's events (when pump) until the screen has been still
    // for quietMs after a paint later than t0; the ms from t0 to that last
    // paint, -1 when nothing was painted within the timeout.
    double UntilStill(Clock::time_point t0, bool pump, int quietMs = kQuietMs, int timeoutMs = 30000) const
    {
        const auto deadline = t0 + std::chrono::milliseconds(timeoutMs);
        while (!StillSince(t0, quietMs))
        {
            if (Clock::now() > deadline)
                return -1;
            if (pump)
            {
                wxTheApp->ProcessPendingEvents();
                while (gtk_events_pending())
                    gtk_main_iteration_do(FALSE);
                wxTheApp->ProcessIdle();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return std::chrono::duration<double, std::milli>(LastPaint() - t0).count();
    }

    // Runs the toolkit's events until neither a paint nor the toolkit's own
    // work (events taking more than a few ms, idle work more than 50 ms) has come for quietMs since
    // t0; the ms from t0 to the last paint, -1 when nothing was painted (an
    // event that opened nothing, told within quietMs rather than a timeout).
    // The wait itself counts as busy at its start: an event that ran longer
    // than quietMs before it (a window built in the event) has its paint,
    // which comes only once the events run, waited for.
    double UntilQuiet(Clock::time_point t0, int quietMs = kQuietMs, int timeoutMs = 30000) const
    {
        const auto deadline = std::max(t0, Clock::now()) + std::chrono::milliseconds(timeoutMs);
        Clock::time_point busy = std::max(t0, Clock::now());
        while (Clock::now() - std::max(std::max(LastPaint(), busy), t0) <
                   std::chrono::milliseconds(quietMs) &&
               Clock::now() < deadline)
        {
            const auto start = Clock::now();
            wxTheApp->ProcessPendingEvents();
            while (gtk_events_pending())
                gtk_main_iteration_do(FALSE);
            const auto idle = Clock::now();
            wxTheApp->ProcessIdle();
            // The idle updates of a window's tools (a paste tool asking the
            // clipboard) run at every turn: only long idle work counts.
            if (idle - start > std::chrono::milliseconds(5) ||
                Clock::now() - idle > std::chrono::milliseconds(50))
                busy = Clock::now();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        const Clock::time_point paint = LastPaint();
        return paint > t0 ? std::chrono::duration<double, std::milli>(paint - t0).count() : -1;
    }

    // Waits for the screen to be still (what earlier steps painted is done).
    void Settle(bool pump = true) const
    {
        const auto t0 = Clock::now();
        while (Clock::now() - std::max(LastPaint(), t0) < std::chrono::milliseconds(kQuietMs))
        {
            if (pump)
            {
                wxTheApp->ProcessPendingEvents();
                while (gtk_events_pending())
                    gtk_main_iteration_do(FALSE);
                wxTheApp->ProcessIdle();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    static constexpr int kQuietMs = 250;

private:
    void Watch()
    {
        const int fd = ConnectionNumber(display);
        while (!stop)
        {
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, 20);
            bool painted = false;
            while (XPending(display))
            {
                XEvent event;
                XNextEvent(display, &event);
                painted |= event.type == damageEvent + XDamageNotify;
            }
            if (painted)
            {
                last = Clock::now().time_since_epoch().count();
                if (!first && last > firstAfter)
                    first = last.load();
                if (trace)
                    std::fprintf(
                        stderr, "paint at %.1f ms\n",
                        std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count());
            }
        }
    }

    Display* display = nullptr;
    int damageEvent = 0;
    Damage damage = 0;
    std::thread watcher;
    std::atomic<bool> stop{false};
    std::atomic<Clock::rep> last{0};
    mutable std::atomic<Clock::rep> first{0};
    mutable std::atomic<Clock::rep> firstAfter{0};
    // SZK_BENCH_PAINT_TRACE=1: every paint's time on stderr.
    const bool trace = std::getenv("SZK_BENCH_PAINT_TRACE") != nullptr;
};

// One start of bench_minimal_frame: from its launch to its last paint, ms
// (-1 when it failed); the program is ended and the screen left still.
inline double MinimalFrameStartMs(const PaintWatch& watch)
{
    const std::string program = std::string(SZK_BUILD_DIR) + "/bench/shell/bench_minimal_frame";
    char* args[] = {const_cast<char*>(program.c_str()), nullptr};
    watch.Settle();
    const auto t0 = PaintWatch::Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, args, environ) != 0)
    {
        std::fprintf(stderr, "cannot start %s\n", program.c_str());
        return -1;
    }
    const double ms = watch.UntilStill(t0, true);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    watch.Settle();
    return ms;
}

// A modal dialog opened by the user's event is let run; once the screen is
// still after it the time is taken and the dialog cancelled, or filled as
// the user fills it and its OK pressed. Message boxes and the dialogs a timed
// one opens are answered without showing.
class LastPaintDialogHook : public wxModalDialogHook
{
public:
    explicit LastPaintDialogHook(const PaintWatch& watch) : watch(watch) {}

    // The user's event (a menu command, a side-tree click, a button) and
    // what it opens, to its last paint, ms (-1 when nothing was painted);
    // the screen left still.
    double Time(const std::function<void()>& event) { return Run(event, nullptr).opened; }

    struct OpenedAndOk
    {
        // okFirst: from the press to the first paint after the watch was
        // armed (WatchFirstPaint) by what OK opens, -1 when it was not.
        double opened = -1, ok = -1, okFirst = -1;
    };
    // As Time, and then the dialog filled by fill (untimed) and its OK
    // pressed: from the press to the last paint of what OK opens.
    OpenedAndOk TimeOk(const std::function<void()>& event, const std::function<void(wxDialog&)>& fill)
    {
        return Run(event, fill);
    }
    // The title of the last dialog timed.
    wxString lastTitle;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (!timing || dynamic_cast<wxMessageDialogBase*>(dialog) || dialogSeen)
        {
            wxString text = dialog->GetTitle();
            if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
                text << ": " << box->GetMessage();
            std::fprintf(stderr, "dialog dismissed: %s\n", text.utf8_str().data());
            return wxID_CANCEL;
        }
        dialogSeen = true;
        lastTitle = dialog->GetTitle();
        if (std::getenv("SZK_BENCH_PAINT_TRACE"))
            std::fprintf(stderr, "dialog \"%s\"\n", lastTitle.utf8_str().data());
        auto* timer = new wxTimer;
        timer->Bind(wxEVT_TIMER, [this, dialog, timer](wxTimerEvent&) { Step(dialog, timer); });
        timer->Start(5);
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    using Clock = PaintWatch::Clock;

    OpenedAndOk Run(const std::function<void()>& event, const std::function<void(wxDialog&)>& fill)
    {
        watch.Settle();
        result = {};
        dialogSeen = false;
        filled = false;
        okPressed = false;
        timing = true;
        filler = fill;
        t0 = Clock::now();
        if (std::getenv("SZK_BENCH_PAINT_TRACE"))
            std::fprintf(stderr, "event at %.1f ms\n",
                         std::chrono::duration<double, std::milli>(t0.time_since_epoch()).count());
        event();
        if (!dialogSeen)
            result.opened = watch.UntilStill(t0, true);
        else if (okPressed)
        {
            result.ok = watch.UntilStill(okAt, true);
            result.okFirst = watch.FirstPaintSince(okAt);
        }
        timing = false;
        watch.Settle();
        return result;
    }

    void Step(wxDialog* dialog, wxTimer* timer)
    {
        const auto now = Clock::now();
        const bool late = now - t0 > std::chrono::seconds(30);
        if (!filled)
        {
            if (!watch.StillSince(t0, PaintWatch::kQuietMs) && !late)
                return;
            if (!late)
                result.opened = std::chrono::duration<double, std::milli>(watch.LastPaint() - t0).count();
            if (filler && !late)
            {
                filler(*dialog);
                filled = true;
                filledAt = Clock::now();
                return;
            }
        }
        else if (now - std::max(watch.LastPaint(), filledAt) <
                     std::chrono::milliseconds(PaintWatch::kQuietMs) &&
                 !late)
            return;
        timer->Stop();
        wxTheApp->CallAfter([timer] { delete timer; });
        if (filled && !late)
        {
            if (wxWindow* ok = dialog->FindWindow(wxID_OK))
            {
                okPressed = true;
                okAt = Clock::now();
                watch.WatchFirstPaint(Clock::time_point::max());
                wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
                press.SetEventObject(ok);
                ok->GetEventHandler()->ProcessEvent(press);
            }
            if (dialog->IsModal())
            {
                std::fprintf(stderr, "OK did not close \"%s\"\n", dialog->GetTitle().utf8_str().data());
                okPressed = false;
                dialog->EndModal(wxID_CANCEL);
            }
            return;
        }
        dialog->EndModal(wxID_CANCEL);
    }

    const PaintWatch& watch;
    Clock::time_point t0, filledAt, okAt;
    OpenedAndOk result;
    std::function<void(wxDialog&)> filler;
    bool dialogSeen = false, timing = false, filled = false, okPressed = false;
};

} // namespace szk::bench
