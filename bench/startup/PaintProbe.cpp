// paint_probe PROGRAM [ARGS...]: starts PROGRAM and prints, in milliseconds
// from just before its exec, when its first top-level window was mapped and
// when that window first showed more than one colour, as seen from X damage
// events (no polling):
//   pid PID map_ms M paint_ms P
// Then it lets go of the display and waits for PROGRAM to end, with its status.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <spawn.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace {

double NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0;  // the window may go while it is looked at
}

// Whether the window's area on the screen holds more than one colour.
bool ShowsAPicture(Display* display, Window root, Window window)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
    XImage* image = XGetImage(display,
                              root,
                              attributes.x,
                              attributes.y,
                              static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height),
                              AllPlanes,
                              ZPixmap);
    if (!image) return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varied = false;
    for (int y = 0; y < image->height && !varied; ++y) {
        for (int x = 0; x < image->width; ++x) {
            if (XGetPixel(image, x, y) != first) {
                varied = true;
                break;
            }
        }
    }
    XDestroyImage(image);
    return varied;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    int eventBase = 0;
    int errorBase = 0;
    if (!display || !XDamageQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "paint_probe: no display with the DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    // On the root, damage to any window on the screen is reported.
    Damage damage = XDamageCreate(display, root, XDamageReportNonEmpty);
    XSync(display, False);

    const double start = NowMs();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
        std::fprintf(stderr, "paint_probe: cannot start %s\n", argv[1]);
        return 2;
    }
    Window window = 0;
    double mapped = -1;
    const double deadline = start + 20000;
    while (NowMs() < deadline) {
        if (XPending(display) == 0) {
            // Wake at least every 100 ms to see the deadline.
            fd_set read;
            FD_ZERO(&read);
            FD_SET(ConnectionNumber(display), &read);
            timeval wait{0, 100000};
            select(ConnectionNumber(display) + 1, &read, nullptr, nullptr, &wait);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        const double now = NowMs();
        if (event.type == MapNotify && event.xmap.event == root && window == 0 && !event.xmap.override_redirect) {
            window = event.xmap.window;
            mapped = now;
        } else if (event.type == eventBase + XDamageNotify) {
            XDamageSubtract(display, damage, None, None);
            if (window != 0 && ShowsAPicture(display, root, window)) {
                std::printf("pid %d map_ms %.2f paint_ms %.2f\n", static_cast<int>(pid), mapped - start, now - start);
                std::fflush(stdout);
                XCloseDisplay(display);
                int status = 0;
                while (waitpid(pid, &status, 0) < 0) {
                }
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
        }
    }
    std::printf("pid %d timeout\n", static_cast<int>(pid));
    return 1;
}
