// The floor of the game's processor time at level 10 with plain Xlib: the
// same window as floor_xlib, then every 55 ms (the tick at level 10) a strip
// the size of a falling card and its 5-pixel step put with XPutImage, moving
// down a column as a card falls, and nothing else.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int WIDTH = 523;
constexpr int HEIGHT = 382;
constexpr int STRIP_WIDTH = 50;   // a card
constexpr int STRIP_HEIGHT = 75;  // a card and the step it fell
constexpr int STRIP_LEFT = 162;   // the board's first column
constexpr int STEP = 5;
constexpr auto TICK = std::chrono::milliseconds(55);

std::uint32_t PatternPixel(int x, int y)
{
    return ((x * 255 / WIDTH) << 16) | ((y * 255 / HEIGHT) << 8) | ((x ^ y) & 0xFF);
}

}  // namespace

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "floor_strip: no display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, WIDTH, HEIGHT, 0, 0, WhitePixel(display, screen));
    XStoreName(display, window, "Floor Strip");
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &deleteWindow, 1);
    XSelectInput(display, window, ExposureMask);
    XMapWindow(display, window);

    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(WIDTH) * HEIGHT);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) pixels[static_cast<std::size_t>(y) * WIDTH + x] = PatternPixel(x, y);
    }
    XImage* image =
        XCreateImage(display, DefaultVisual(display, screen), 24, ZPixmap, 0, reinterpret_cast<char*>(pixels.data()), WIDTH, HEIGHT, 32, 0);
    GC gc = DefaultGC(display, screen);
    const int connection = ConnectionNumber(display);
    auto next = std::chrono::steady_clock::now() + TICK;
    int top = 0;
    for (bool open = true; open;) {
        while (open && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == Expose && event.xexpose.count == 0) {
                XPutImage(display, window, gc, image, 0, 0, 0, 0, WIDTH, HEIGHT);
                XFlush(display);
            } else if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) {
                open = false;
            }
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= next) {
            // The strip's pixels come from a place that moves too, so that each
            // put changes what the window shows.
            XPutImage(display, window, gc, image, STRIP_LEFT + STEP * (top / STEP % 8), top, STRIP_LEFT, top, STRIP_WIDTH, STRIP_HEIGHT);
            XFlush(display);
            top = top + STEP + STRIP_HEIGHT > HEIGHT ? 0 : top + STEP;
            next += TICK;
            continue;
        }
        pollfd wait{connection, POLLIN, 0};
        poll(&wait, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(next - now).count()));
    }
    image->data = nullptr;  // the vector's
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
