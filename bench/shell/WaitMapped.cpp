// Waits, without polling, for a top-level window whose name holds a pattern
// to be mapped; prints "ready" once it listens, then the window's id and the
// time of its mapping (ms since the epoch). Exits 1 after the timeout.
//
//   bench_wait_mapped PATTERN [TIMEOUT_MS]
//
// With no window manager (Xvfb) top-level windows are the root's children:
// their mapping is reported to a client listening on the root.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <regex>
#include <string>

namespace
{
long long WaitMappedNowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The window's name: _NET_WM_NAME (UTF-8) when set, else WM_NAME.
std::string WaitMappedName(Display* display, Window window)
{
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &items, &after,
                           &data) == Success &&
        data)
    {
        name.assign(reinterpret_cast<const char*>(data), items);
        XFree(data);
    }
    if (name.empty())
    {
        char* plain = nullptr;
        if (XFetchName(display, window, &plain) && plain)
        {
            name = plain;
            XFree(plain);
        }
    }
    return name;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s PATTERN [TIMEOUT_MS]\n", argv[0]);
        return 2;
    }
    const std::regex pattern(argv[1]);
    const long long deadline = WaitMappedNowMs() + (argc > 2 ? std::atoll(argv[2]) : 10000);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;)
    {
        while (XPending(display))
        {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify)
                continue;
            const long long at = WaitMappedNowMs();
            if (std::regex_search(WaitMappedName(display, event.xmap.window), pattern))
            {
                std::printf("%lu %lld\n", static_cast<unsigned long>(event.xmap.window), at);
                return 0;
            }
        }
        const long long left = deadline - WaitMappedNowMs();
        if (left <= 0)
        {
            std::fprintf(stderr, "no window \"%s\"\n", argv[1]);
            return 1;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
}
