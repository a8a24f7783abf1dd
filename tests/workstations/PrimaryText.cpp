// Prints the text that the primary selection of the X display DISPLAY holds
// (a message's text, selected when its label takes the focus), as UTF-8.
// Exit 1 when nothing is selected or no answer comes within two seconds.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <thread>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        std::fputs("no X display\n", stderr);
        return 2;
    }
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom property = XInternAtom(display, "SZK_PRIMARY", False);
    XConvertSelection(display, XA_PRIMARY, utf8, property, window, CurrentTime);
    XFlush(display);
    int rc = 1;
    XEvent event;
    for (int i = 0; i < 200; ++i)
    {
        if (!XCheckTypedWindowEvent(display, window, SelectionNotify, &event))
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (event.xselection.property == None)
            break;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, property, 0, 1 << 20, False, AnyPropertyType, &type, &format,
                               &count, &after, &data) == Success &&
            data)
        {
            if (format == 8 && count > 0)
            {
                std::fwrite(data, 1, count, stdout);
                rc = 0;
            }
            XFree(data);
        }
        break;
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return rc;
}
