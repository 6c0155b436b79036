// The floor of a start with plain Xlib: map a 523 x 382 window, put one image
// in it on its first exposure, then wait for nothing until the window closes.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int WIDTH = 523;
constexpr int HEIGHT = 382;

// Not one colour, so that the first paint is told from an empty window.
std::uint32_t PatternPixel(int x, int y)
{
    return ((x * 255 / WIDTH) << 16) | ((y * 255 / HEIGHT) << 8) | ((x ^ y) & 0xFF);
}

}  // namespace

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "floor_xlib: no display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, WIDTH, HEIGHT, 0, 0, WhitePixel(display, screen));
    XStoreName(display, window, "Floor Xlib");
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
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose && event.xexpose.count == 0) {
            XPutImage(display, window, gc, image, 0, 0, 0, 0, WIDTH, HEIGHT);
            XFlush(display);
        } else if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) {
            break;
        }
    }
    image->data = nullptr;  // the vector's
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
