// The window, its properties for any window manager, its image, and the copy of
// the frame's changed rows into that image.
#include "platform/backends/x11/X11Screen.h"

#include "platform/backends/sdl/ShownReport.h"
#include "platform/encoding/Cp1252.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

long long WallClockNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

// The names the window uses, asked for in one round trip instead of one each.
const char* const ATOM_NAMES[] = {"WM_DELETE_WINDOW",
                                  "_NET_WM_PING",
                                  "_NET_WM_PID",
                                  "_NET_WM_WINDOW_TYPE",
                                  "_NET_WM_WINDOW_TYPE_NORMAL",
                                  "UTF8_STRING",
                                  "_NET_WM_NAME",
                                  "_NET_WM_ICON_NAME",
                                  "_NET_WM_ICON",
                                  "_NET_WORKAREA",
                                  "_NET_SUPPORTING_WM_CHECK",
                                  "_NET_SUPPORTED",
                                  "_NET_WM_STATE",
                                  "_NET_WM_STATE_FULLSCREEN"};
constexpr int ATOM_COUNT = sizeof ATOM_NAMES / sizeof ATOM_NAMES[0];
Atom knownAtoms[ATOM_COUNT] = {};
Display* atomsOf = nullptr;

Atom AtomNamed(Display* display, const char* name)
{
    if (atomsOf != display) {
        XInternAtoms(display, const_cast<char**>(ATOM_NAMES), ATOM_COUNT, False, knownAtoms);
        atomsOf = display;
    }
    for (int i = 0; i < ATOM_COUNT; ++i) {
        if (std::strcmp(ATOM_NAMES[i], name) == 0) return knownAtoms[i];
    }
    return XInternAtom(display, name, False);
}

// A property of 32-bit items (which Xlib hands over as longs).
std::vector<long> LongProperty(Display* display, Window window, const char* name, Atom type)
{
    std::vector<long> values;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, AtomNamed(display, name), 0, 4096, False, type, &actualType, &format, &count, &after, &data) ==
            Success &&
        data != nullptr) {
        if (format == 32) values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
        XFree(data);
    }
    return values;
}

// The primary monitor (else the first) through RandR, loaded only here: the
// window is placed and zoomed for one monitor of a desk that has several.
bool PrimaryMonitor(Display* display, Window root, int& x, int& y, int& w, int& h)
{
    static void* randr = dlopen("libXrandr.so.2", RTLD_NOW | RTLD_LOCAL);
    if (randr == nullptr) return false;
    using GetMonitors = XRRMonitorInfo* (*)(Display*, Window, Bool, int*);
    using FreeMonitors = void (*)(XRRMonitorInfo*);
    auto getMonitors = reinterpret_cast<GetMonitors>(dlsym(randr, "XRRGetMonitors"));
    auto freeMonitors = reinterpret_cast<FreeMonitors>(dlsym(randr, "XRRFreeMonitors"));
    int eventBase = 0, errorBase = 0;
    using QueryExtension = Bool (*)(Display*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(dlsym(randr, "XRRQueryExtension"));
    if (getMonitors == nullptr || freeMonitors == nullptr || query == nullptr || !query(display, &eventBase, &errorBase)) return false;
    int count = 0;
    XRRMonitorInfo* monitors = getMonitors(display, root, True, &count);
    if (monitors == nullptr) return false;
    const XRRMonitorInfo* chosen = count > 0 ? &monitors[0] : nullptr;
    for (int i = 0; i < count; ++i) {
        if (monitors[i].primary) chosen = &monitors[i];
    }
    const bool found = chosen != nullptr && chosen->width > 0 && chosen->height > 0;
    if (found) {
        x = chosen->x;
        y = chosen->y;
        w = chosen->width;
        h = chosen->height;
    }
    freeMonitors(monitors);
    return found;
}

}  // namespace

X11Screen::X11Screen(Display* display, std::string windowClass) : display(display), windowClass(std::move(windowClass)) {}

X11Screen::~X11Screen()
{
    image.reset();
    if (gc != nullptr) XFreeGC(display, gc);
    if (window != 0 && !gone) XDestroyWindow(display, window);
    XFlush(display);
}

void X11Screen::UsableArea(int& x, int& y, int& w, int& h) const
{
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    x = 0;
    y = 0;
    w = DisplayWidth(display, screen);
    h = DisplayHeight(display, screen);
    PrimaryMonitor(display, root, x, y, w, h);
    // The panels' room taken out, as the window manager publishes it.
    const std::vector<long> area = LongProperty(display, root, "_NET_WORKAREA", XA_CARDINAL);
    if (area.size() >= 4 && area[2] > 0 && area[3] > 0) {
        const int left = std::max<long>(x, area[0]), top = std::max<long>(y, area[1]);
        const int right = std::min<long>(x + w, area[0] + area[2]), bottom = std::min<long>(y + h, area[1] + area[3]);
        if (right > left && bottom > top) {
            x = left;
            y = top;
            w = right - left;
            h = bottom - top;
        }
    }
}

void X11Screen::Open(const Framebuffer& frame, const char* newTitle)
{
    const int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    const int depth = DefaultDepth(display, screen);
    // A screen whose colours come from a colour map (an 8-bit PseudoColor
    // screen) would show the frame's colours wrong, mostly black.
    if ((visual->c_class != TrueColor && visual->c_class != DirectColor) || depth < 15) {
        std::fprintf(
            stderr,
            "handstack: cannot show the window on this screen (its %d-bit colours come from a colour map; use a screen of 15 bits or "
            "more)\n",
            depth);
        std::exit(1);
    }
    int usableX = 0, usableY = 0, usableW = frame.width, usableH = frame.height;
    UsableArea(usableX, usableY, usableW, usableH);
    // HANDSTACK_ZOOM first, then the zoom the player chose (the settings).
    zoom = OpeningZoom(frame.width, frame.height, usableW, usableH, askedZoom);
    width = frame.width;
    height = frame.height;
    windowWidth = width * zoom;
    windowHeight = height * zoom;
    // In the middle of the usable area (not of the whole screen, whose panels
    // would cover the menu bar), never above or left of it.
    const int x = usableX + std::max(0, (usableW - windowWidth) / 2);
    const int y = usableY + std::max(0, (usableH - windowHeight) / 2);
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;  // never a colour of its own before the frame
    attributes.bit_gravity = NorthWestGravity;
    attributes.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | ExposureMask |
                            StructureNotifyMask | FocusChangeMask;
    window = XCreateWindow(display,
                           RootWindow(display, screen),
                           x,
                           y,
                           static_cast<unsigned>(windowWidth),
                           static_cast<unsigned>(windowHeight),
                           0,
                           depth,
                           InputOutput,
                           visual,
                           CWBackPixmap | CWBitGravity | CWEventMask,
                           &attributes);
    windowedX = x;
    windowedY = y;

    // What makes it an ordinary top-level window for any window manager:
    // class, the close protocol, its process, its kind, a size of its own.
    XClassHint classHint{};
    std::string className = windowClass;
    classHint.res_name = className.data();
    classHint.res_class = className.data();
    XWMHints wmHints{};
    wmHints.flags = InputHint | StateHint;
    wmHints.input = True;
    wmHints.initial_state = NormalState;
    XSetWMProperties(display, window, nullptr, nullptr, nullptr, 0, nullptr, &wmHints, &classHint);
    Atom protocols[] = {AtomNamed(display, "WM_DELETE_WINDOW"), AtomNamed(display, "_NET_WM_PING")};
    XSetWMProtocols(display, window, protocols, 2);
    const long pid = getpid();
    XChangeProperty(display,
                    window,
                    AtomNamed(display, "_NET_WM_PID"),
                    XA_CARDINAL,
                    32,
                    PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid),
                    1);
    const long normal = static_cast<long>(AtomNamed(display, "_NET_WM_WINDOW_TYPE_NORMAL"));
    XChangeProperty(display,
                    window,
                    AtomNamed(display, "_NET_WM_WINDOW_TYPE"),
                    XA_ATOM,
                    32,
                    PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&normal),
                    1);
    SetSizeHints(true);
    SetTitle(newTitle);
    SetIcon(icon);

    XGCValues values{};
    values.graphics_exposures = False;
    gc = XCreateGC(display, window, GCGraphicsExposures, &values);
    if (!MakeImage()) std::exit(1);
    reportFirstFrame = std::getenv("HANDSTACK_REPORT_FIRST_FRAME") != nullptr;
    imageLost = true;
    mappingExposePending = true;
}

bool X11Screen::MakeImage()
{
    image.reset();
    std::string reason;
    const int screen = DefaultScreen(display);
    image = X11WindowImage::Open(display,
                                 DefaultVisual(display, screen),
                                 DefaultDepth(display, screen),
                                 std::max(1, windowWidth),
                                 std::max(1, windowHeight),
                                 reason);
    if (!image) {
        std::fprintf(stderr, "handstack: cannot show the window on this screen (%s)\n", reason.c_str());
        return false;
    }
    image->WatchGone(&gone);
    return true;
}

void X11Screen::ResizeToZoom()
{
    windowWidth = width * zoom;
    windowHeight = height * zoom;
    SetSizeHints(true);
    XResizeWindow(display, window, static_cast<unsigned>(windowWidth), static_cast<unsigned>(windowHeight));
}

void X11Screen::SetSizeHints(bool fixed)
{
    XSizeHints* hints = XAllocSizeHints();
    hints->flags = PPosition | PSize;
    hints->x = windowedX;
    hints->y = windowedY;
    hints->width = width * zoom;
    hints->height = height * zoom;
    if (fixed) {
        hints->flags |= PMinSize | PMaxSize;
        hints->min_width = hints->max_width = width * zoom;
        hints->min_height = hints->max_height = height * zoom;
    }
    XSetWMNormalHints(display, window, hints);
    XFree(hints);
}

void X11Screen::SetTitle(const std::string& cp1252)
{
    title = cp1252;
    const std::string utf8 = Cp1252ToUtf8(title);
    const Atom utf8String = AtomNamed(display, "UTF8_STRING");
    for (const char* name : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"}) {
        XChangeProperty(display,
                        window,
                        AtomNamed(display, name),
                        utf8String,
                        8,
                        PropModeReplace,
                        reinterpret_cast<const unsigned char*>(utf8.data()),
                        static_cast<int>(utf8.size()));
    }
    // The old properties are Latin-1: Windows-1252's own letters become '?'.
    std::string latin1 = title;
    for (char& c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && byte < 0xA0) c = '?';
    }
    for (Atom name : {XA_WM_NAME, XA_WM_ICON_NAME}) {
        XChangeProperty(display,
                        window,
                        name,
                        XA_STRING,
                        8,
                        PropModeReplace,
                        reinterpret_cast<const unsigned char*>(latin1.data()),
                        static_cast<int>(latin1.size()));
    }
}

void X11Screen::SetIcon(const Framebuffer& picture)
{
    icon = picture;
    if (window == 0 || icon.width <= 0 || icon.height <= 0 || icon.pixels.size() != static_cast<std::size_t>(icon.width) * icon.height) {
        return;
    }
    // Width, height, then one ARGB value a pixel (each in a long, as Xlib has
    // 32-bit items); an icon's top byte is its transparency, ARGB's its opacity.
    std::vector<long> data;
    data.reserve(2 + icon.pixels.size());
    data.push_back(icon.width);
    data.push_back(icon.height);
    for (const std::uint32_t pixel : icon.pixels) {
        data.push_back(static_cast<long>(((0xFFu - (pixel >> 24)) << 24) | (pixel & 0x00FFFFFFu)));
    }
    XChangeProperty(display,
                    window,
                    AtomNamed(display, "_NET_WM_ICON"),
                    XA_CARDINAL,
                    32,
                    PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
}

namespace {
// The largest part of a frame put without comparing it with the image.
constexpr long SMALL_AREA_PIXELS = 16 * 1024;
}  // namespace

void X11Screen::Show(const Framebuffer& frame, const char* newTitle)
{
    ShowArea(frame, newTitle, 0, 0, frame.width, frame.height);
}

void X11Screen::ShowArea(const Framebuffer& frame, const char* newTitle, int areaLeft, int areaTop, int areaRight, int areaBottom)
{
    if (gone || frame.width <= 0 || frame.height <= 0 || frame.pixels.size() != static_cast<std::size_t>(frame.width) * frame.height) {
        return;
    }
    if (newTitle == nullptr) {
        newTitle = "";
    }
    if (window == 0) {
        Open(frame, newTitle);
    }
    if (title != newTitle) {
        SetTitle(newTitle);
    }
    if (frame.width != width || frame.height != height) {
        width = frame.width;
        height = frame.height;
        if (!fullscreen) ResizeToZoom();
        imageLost = true;
    }
    if (imageLost) {
        imageLost = false;
        if (!image || image->Width() != windowWidth || image->Height() != windowHeight) {
            if (!MakeImage()) return;
        }
        fit = FitInSurface(width, height, image->Width(), image->Height());
        // Black around a frame that does not fill the window (fullscreen).
        if (fit.left > 0 || fit.top > 0) image->Fill(image->PixelOf(0));
        Push(frame, 0, 0, width, height, true);
        return;
    }
    // The bounding box of what differs from the frame on show.
    int top = -1, bottom = -1, left = width, right = 0;
    const int rows = std::min({height, (image->Height() - fit.top) / fit.zoom, areaBottom});
    const int from = std::max(0, areaLeft);
    const int to = std::min({width, (image->Width() - fit.left) / fit.zoom, areaRight});
    if (from >= to) {
        return;
    }
    const bool native = image->Native();
    if (native && fit.zoom == 1 && static_cast<long>(to - from) * (rows - std::max(0, areaTop)) <= SMALL_AREA_PIXELS) {
        // A small part (a falling card) is copied and put as it is: reading
        // the image back to compare costs more than the few rows it would spare.
        const int first = std::max(0, areaTop);
        if (first >= rows) return;
        image->WaitUntilRead();
        for (int y = first; y < rows; ++y) {
            const std::uint32_t* now = &frame.pixels[static_cast<std::size_t>(y) * width];
            std::uint32_t* shown = image->NativeRow(fit.top + y) + fit.left;
            for (int x = from; x < to; ++x) shown[x] = now[x] & 0x00FFFFFF;
        }
        Send(from, first, to, rows, false);
        return;
    }
    // The server may still be reading the last frame from shared memory.
    image->WaitUntilRead();
    // An image in the frame's own format takes the changed pixels as the rows
    // are compared: one pass over memory the tick has not touched yet.
    for (int y = std::max(0, areaTop); y < rows; ++y) {
        if (native ? TakeChangedRow(frame, y, from, to, left, right) : !RowOnShow(frame, y, from, to, left, right)) {
            top = top < 0 ? y : std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    }
    if (top >= 0) {
        if (native) {
            Send(left, top, right, bottom, false);
        } else {
            Push(frame, left, top, right, bottom, false);
        }
    }
}

void X11Screen::Refresh()
{
    if (window != 0 && !gone && viewable && !imageLost && image) {
        image->WaitUntilRead();
        image->Put(window, gc, 0, 0, image->Width(), image->Height());
        frameShown = true;
        if (reportFirstFrame) {
            reportFirstFrame = false;
            std::fprintf(stderr, "handstack: first frame shown at %lld ns\n", WallClockNs());
            std::fflush(stderr);
        }
    }
}

bool X11Screen::RowOnShow(const Framebuffer& frame, int y, int from, int to, int& left, int& right) const
{
    const std::uint32_t* now = &frame.pixels[static_cast<std::size_t>(y) * width];
    const int imageY = fit.top + y * fit.zoom;
    // The image holds each frame pixel in the visual's format: compared there,
    // two colours the screen shows alike are alike (a 16-bit screen).
    auto differs = [&](int x) { return image->Get(fit.left + x * fit.zoom, imageY) != image->PixelOf(now[x]); };
    int first = from;
    while (first < to && !differs(first)) ++first;
    if (first == to) {
        return true;
    }
    int last = to - 1;
    while (last > first && !differs(last)) --last;
    left = std::min(left, first);
    right = std::max(right, last + 1);
    return false;
}

bool X11Screen::TakeChangedRow(const Framebuffer& frame, int y, int from, int to, int& left, int& right)
{
    const std::uint32_t* now = &frame.pixels[static_cast<std::size_t>(y) * width];
    const int imageY = fit.top + y * fit.zoom;
    const int z = fit.zoom;
    std::uint32_t* shown = image->NativeRow(imageY) + fit.left;
    // Most rows of a large part are as shown: a whole-row comparison (wide
    // loads) tells those first. Pixels equal but for the top byte (which the
    // image never holds) fall through to the pixel by pixel one below.
    if (z == 1 && std::memcmp(now + from, shown + from, static_cast<std::size_t>(to - from) * sizeof *now) == 0) return false;
    int first = -1, last = -1;
    for (int x = from; x < to; ++x) {
        const std::uint32_t pixel = now[x] & 0x00FFFFFF;
        if (shown[x * z] == pixel) continue;
        if (first < 0) first = x;
        last = x;
        for (int k = 0; k < z; ++k) shown[x * z + k] = pixel;
    }
    if (first < 0) {
        return false;
    }
    // The other rows of a zoomed pixel are copies of the first.
    if (z > 1) image->CopyRowDown(imageY, fit.left + first * z, (last + 1 - first) * z, z - 1);
    left = std::min(left, first);
    right = std::max(right, last + 1);
    return true;
}

void X11Screen::Push(const Framebuffer& frame, int left, int top, int right, int bottom, bool whole)
{
    const int z = fit.zoom;
    // An image smaller than asked for (a window manager that refused the size) gets what fits.
    right = std::min(right, (image->Width() - fit.left) / z);
    bottom = std::min(bottom, (image->Height() - fit.top) / z);
    if (left >= right || top >= bottom) {
        return;
    }
    image->WaitUntilRead();
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* source = &frame.pixels[static_cast<std::size_t>(y) * width];
        const int imageY = fit.top + y * z;
        if (image->Native()) {
            std::uint32_t* out = image->NativeRow(imageY) + fit.left + left * z;
            for (int x = left; x < right; ++x) {
                const std::uint32_t pixel = source[x] & 0x00FFFFFF;
                for (int k = 0; k < z; ++k) *out++ = pixel;
            }
        } else {
            for (int x = left; x < right; ++x) {
                const unsigned long pixel = image->PixelOf(source[x]);
                for (int k = 0; k < z; ++k) image->Set(fit.left + x * z + k, imageY, pixel);
            }
        }
        // The other rows of a zoomed pixel are copies of the first.
        if (z > 1) image->CopyRowDown(imageY, fit.left + left * z, (right - left) * z, z - 1);
    }
    Send(left, top, right, bottom, whole);
}

void X11Screen::Send(int left, int top, int right, int bottom, bool whole)
{
    const int z = fit.zoom;
    if (!shownOnce) {
        ShowFirstTime();
        return;
    }
    if (!viewable) {
        return;  // put whole when it shows again (its expose)
    }
    if (whole) {
        image->Put(window, gc, 0, 0, image->Width(), image->Height());
    } else {
        image->Put(window, gc, fit.left + left * z, fit.top + top * z, (right - left) * z, (bottom - top) * z);
    }
}

void X11Screen::ShowFirstTime()
{
    shownOnce = true;
    // The pixels put before the window maps are not kept by the server: the
    // expose of the mapping puts them (Refresh).
    XMapWindow(display, window);
    XFlush(display);
}

bool X11Screen::Resized(int newWidth, int newHeight)
{
    if (newWidth == windowWidth && newHeight == windowHeight) return false;
    windowWidth = newWidth;
    windowHeight = newHeight;
    imageLost = true;
    return true;
}

bool X11Screen::WindowManagerRuns() const
{
    const std::vector<long> check = LongProperty(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return !check.empty() && check[0] != 0;
}

void X11Screen::TakeFocusWithoutWindowManager()
{
    if (window != 0 && !gone && !WindowManagerRuns()) XSetInputFocus(display, window, RevertToParent, CurrentTime);
}

bool X11Screen::WindowManagerDoesFullscreen() const
{
    const Window root = DefaultRootWindow(display);
    if (!WindowManagerRuns()) return false;
    const Atom wanted = AtomNamed(display, "_NET_WM_STATE_FULLSCREEN");
    for (const long atom : LongProperty(display, root, "_NET_SUPPORTED", XA_ATOM)) {
        if (static_cast<Atom>(atom) == wanted) return true;
    }
    return false;
}

void X11Screen::ToggleFullscreen()
{
    if (window == 0 || gone) {
        return;
    }
    fullscreen = !fullscreen;
    if (WindowManagerDoesFullscreen()) {
        // The window manager makes it the whole screen (its ConfigureNotify
        // brings the size), and puts it back where it was.
        if (fullscreen) SetSizeHints(false);
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = AtomNamed(display, "_NET_WM_STATE");
        event.xclient.format = 32;
        event.xclient.data.l[0] = fullscreen ? 1 : 0;  // _NET_WM_STATE_ADD, _REMOVE
        event.xclient.data.l[1] = static_cast<long>(AtomNamed(display, "_NET_WM_STATE_FULLSCREEN"));
        event.xclient.data.l[3] = 1;  // from an application
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        if (!fullscreen) SetSizeHints(true);
    } else {
        // No window manager: the window itself covers the monitor, then goes back.
        if (fullscreen) {
            Window child = 0;
            XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &windowedX, &windowedY, &child);
            int x = 0, y = 0, w = DisplayWidth(display, DefaultScreen(display)), h = DisplayHeight(display, DefaultScreen(display));
            PrimaryMonitor(display, DefaultRootWindow(display), x, y, w, h);
            SetSizeHints(false);
            XMoveResizeWindow(display, window, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
            XRaiseWindow(display, window);
        } else {
            SetSizeHints(true);
            XMoveResizeWindow(
                display, window, windowedX, windowedY, static_cast<unsigned>(width * zoom), static_cast<unsigned>(height * zoom));
        }
    }
    XFlush(display);
}

int X11Screen::RequestZoom(int asked)
{
    if (window == 0) {
        askedZoom = asked;
        return asked;
    }
    int x = 0, y = 0, w = width * asked, h = height * asked;
    UsableArea(x, y, w, h);
    zoom = ChooseZoom(width, height, w, h, std::to_string(asked).c_str()).zoom;
    if (!fullscreen) {
        ResizeToZoom();
        imageLost = true;
    }
    return zoom;
}

void X11Screen::ToFrame(int x, int y, int& frameX, int& frameY) const
{
    auto floorDiv = [](int value, int by) { return value >= 0 ? value / by : -((-value + by - 1) / by); };
    frameX = floorDiv(x - fit.left, fit.zoom);
    frameY = floorDiv(y - fit.top, fit.zoom);
}

bool X11Screen::ReadShown(int left, int top, int right, int bottom, std::vector<std::uint32_t>& pixels, std::string& reason) const
{
    if (window == 0 || gone || !frameShown) {
        reason = "no window shown";
        return false;
    }
    if (left < 0 || top < 0 || right > width || bottom > height || left >= right || top >= bottom) {
        reason = "the area is not inside the frame";
        return false;
    }
    // Whatever was put on the window before is on it once the server has
    // answered; an unmapped window has no pixels to give.
    XSync(display, False);
    XWindowAttributes shown{};
    if (XGetWindowAttributes(display, window, &shown) == 0 || shown.map_state != IsViewable) {
        reason = "the window is not shown";
        return false;
    }
    const int z = fit.zoom;
    const int x = fit.left + left * z, y = fit.top + top * z, w = (right - left) * z, h = (bottom - top) * z;
    if (x + w > shown.width || y + h > shown.height) {
        reason = "the area is not inside the window";
        return false;
    }
    XImage* read = XGetImage(display, window, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (read == nullptr) {
        reason = "the server gave no image";
        return false;
    }
    const bool trueColour = read->red_mask != 0 && read->green_mask != 0 && read->blue_mask != 0;
    if (trueColour) {
        pixels.resize(static_cast<std::size_t>(right - left) * (bottom - top));
        for (int row = 0; row < bottom - top; ++row) {
            for (int column = 0; column < right - left; ++column)
                pixels[static_cast<std::size_t>(row) * (right - left) + column] =
                    RgbOfPixel(XGetPixel(read, column * z, row * z), read->red_mask, read->green_mask, read->blue_mask);
        }
    } else {
        reason = "the window's image is not true colour";
    }
    XDestroyImage(read);
    return trueColour;
}
