// The X11 backend: desktop input, the clocks, the window, speech; the beep and
// game pads through the SDL module, loaded only when they are needed.
//
// Implements (Backend): NowMs (the monotonic clock), CalendarSeconds, WaitInput
// (the X connection: keys with the text the input method makes of them, the
// mouse, focus, the close button, exposes; SIGINT/SIGTERM/SIGHUP; game pads),
// Present and PresentArea (X11Screen: the window's image, zoomed), Sleep, Beep
// (the SDL module's, loaded at the first beep), SetIcon, Zoom and SetZoom,
// Announce and ScreenReaderRunning (SdlSpeech: speech-dispatcher, loaded at
// first use). Keeps the default: FlashHoldMs (30 ms). For the window tests,
// ReportsShown/ReportShown: what the window shows, read back with XGetImage,
// when HANDSTACK_REPORT_SHOWN names a file.
// Reaches past Xlib for: MIT-SHM (libXext) for the image, RandR (loaded when
// the window opens) for the monitor's area, the SDL module for sound and pads.
#include "platform/backends/x11/X11Backend.h"

#include "platform/Messages.h"
#include "platform/backends/sdl/SdlCompose.h"
#include "platform/backends/sdl/SdlModule.h"
#include "platform/backends/sdl/SdlSignals.h"
#include "platform/backends/sdl/SdlSpeech.h"
#include "platform/backends/sdl/ShownReport.h"
#include "platform/backends/x11/X11Keys.h"
#include "platform/backends/x11/X11PadDevices.h"
#include "platform/backends/x11/X11Screen.h"
#include "platform/backends/x11/X11Signals.h"
#include "platform/encoding/Cp1252.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

// The program's window (0 before it is made, and once destroyed): requests
// naming it can only fail once something else has destroyed it.
XID watchedWindow = 0;
bool watchedWindowGone = false;
int (*previousErrorHandler)(Display*, XErrorEvent*) = nullptr;

int DropWindowGoneErrors(Display* display, XErrorEvent* error)
{
    if ((error->error_code == BadWindow || error->error_code == BadDrawable) && watchedWindow != 0 && error->resourceid == watchedWindow) {
        watchedWindowGone = true;
        return 0;  // drawing on, or asking about, the window destroyed from outside
    }
    return previousErrorHandler != nullptr ? previousErrorHandler(display, error) : 0;
}

std::uint64_t MonotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000 + static_cast<std::uint64_t>(now.tv_nsec) / 1000000;
}

bool Named(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// The input method, for dead keys and the Compose key: the locale's (with the
// small compose table of ours), as the program's other windows would have it.
struct InputMethod {
    XIM im = nullptr;
    XIC ic = nullptr;

    void Open(Display* display, Window window)
    {
        // The input method reads the locale's character type; the program's
        // own locale is left as it was.
        const char* before = std::setlocale(LC_CTYPE, nullptr);
        const std::string saved = before != nullptr ? before : "C";
        if (std::setlocale(LC_CTYPE, "") != nullptr && XSupportsLocale()) {
            XSetLocaleModifiers("");
            im = XOpenIM(display, nullptr, nullptr, nullptr);
            if (im == nullptr) {
                // An input method server named in XMODIFIERS that is not there:
                // Xlib's own then.
                XSetLocaleModifiers("@im=none");
                im = XOpenIM(display, nullptr, nullptr, nullptr);
            }
            if (im != nullptr) {
                ic = XCreateIC(
                    im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, window, XNFocusWindow, window, nullptr);
            }
        }
        std::setlocale(LC_CTYPE, saved.c_str());
    }
    ~InputMethod()
    {
        if (ic != nullptr) XDestroyIC(ic);
        if (im != nullptr) XCloseIM(im);
    }
};

// The connection, closed after everything drawn on it is gone.
struct Connection {
    Display* display;
    ~Connection() { XCloseDisplay(display); }
};

class X11Backend final : public Backend {
public:
    X11Backend(Display* display, const char* windowClass)
        : connection{display}, display(display), screen(display, windowClass), start(MonotonicMs()), signalPipe(CatchEndSignals())
    {
        const char* names[] = {"WM_DELETE_WINDOW", "WM_PROTOCOLS", "_NET_WM_PING"};
        Atom atoms[3] = {};
        XInternAtoms(display, const_cast<char**>(names), 3, False, atoms);
        deleteWindow = atoms[0];
        protocols = atoms[1];
        ping = atoms[2];
        // Held keys repeat as presses alone, which tells a repeat from a new press.
        Bool supported = False;
        XkbSetDetectableAutoRepeat(display, True, &supported);
        // The test's pad needs SDL's game-controller support from the start;
        // a real pad, once one is plugged in.
        if (Named("HANDSTACK_TEST_PAD") || JoystickPresent()) {
            StartPads();
        } else {
            padWatch = std::make_unique<PadDeviceWatch>();
        }
    }
    ~X11Backend() override
    {
        helpers.reset();
        inputMethod.reset();
        watchedWindow = 0;
    }

    DWORD NowMs() override { return static_cast<DWORD>(MonotonicMs() - start); }
    std::int64_t CalendarSeconds() override { return static_cast<std::int64_t>(std::time(nullptr)); }

    void WaitInput(int timeoutMs, std::vector<InputEvent>& events) override
    {
        const std::size_t before = events.size();
        if (timeoutMs == 0) {
            // The program asks before every message it takes: within a
            // millisecond of the last look a new one would find nothing new.
            if (MonotonicMs() - lastLook >= 1) Look(events);
            TakeQueued(events);
            return;
        }
        Look(events);
        TakeQueued(events);
        if (events.size() != before) return;
        const std::uint64_t deadline = MonotonicMs() + static_cast<std::uint64_t>(timeoutMs < 0 ? 0 : timeoutMs);
        // Events of no use to the program (the pointer entering, a focus it
        // already had) wake the wait too: it goes on until something of ours
        // arrives or the time is up.
        for (;;) {
            int left = -1;
            if (timeoutMs > 0) {
                const std::uint64_t now = MonotonicMs();
                if (now >= deadline) return;
                left = static_cast<int>(deadline - now);
            }
            // Game pads are read when SDL looks, which no connection announces.
            const int padLook = helpers ? helpers->LookEveryMs() : -1;
            const bool cut = padLook >= 0 && (left < 0 || left > padLook);
            const int wait = cut ? padLook : left;
            pollfd watched[3] = {{ConnectionNumber(display), POLLIN, 0}, {signalPipe, POLLIN, 0}, {-1, POLLIN, 0}};
            if (padWatch) watched[2].fd = padWatch->Descriptor();
            // What the events taken asked of the server (a ping's answer, a
            // repaint) goes before the wait; the look sent the rest.
            while (NextRequest(display) != sentBefore) {
                Look(events);
                TakeQueued(events);
                if (events.size() != before) return;
            }
            const int ready = poll(watched, 3, wait);
            if (ready == 0 && !cut) {
                lastLook = MonotonicMs();
                return;
            }
            if ((watched[1].revents & POLLIN) != 0) signalPipeReadable = true;
            if (padWatch && (watched[2].revents & POLLIN) != 0 && padWatch->TakeChange() && JoystickPresent()) {
                padWatch.reset();
                StartPads();
            }
            Look(events);
            TakeQueued(events);
            if (events.size() != before) return;
        }
    }

    void Present(const Framebuffer& frame, const char* title) override
    {
        screen.Show(frame, title);
        Watch();
    }
    void PresentArea(const Framebuffer& frame, const char* title, RECT changed) override
    {
        screen.ShowArea(frame, title, changed.left, changed.top, changed.right, changed.bottom);
        Watch();
    }
    void Sleep(DWORD ms) override
    {
        XFlush(display);
        timespec pause{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
        while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
        }
    }
    void Beep() override
    {
        if (!beepTried) {
            beepTried = true;
            if (!helpers) LoadHelpers();
        }
        if (helpers) helpers->Beep();
    }
    void SetIcon(const Framebuffer& icon) override { screen.SetIcon(icon); }
    int Zoom() override { return screen.Zoom(); }
    int SetZoom(int zoom) override { return screen.RequestZoom(zoom); }
    void Announce(const char* text, bool urgent) override { speech.Say(text, urgent); }
    bool ScreenReaderRunning() override { return speech.ScreenReaderRunning(); }
    bool ReportsShown() override { return !reportPath.empty(); }
    void ReportShown(const char* label, RECT area, RECT leftOut) override
    {
        std::vector<std::uint32_t> pixels;
        std::string reason;
        const bool read = screen.ReadShown(area.left, area.top, area.right, area.bottom, pixels, reason);
        AppendShownReport(reportPath, label, area, leftOut, read ? &pixels : nullptr, reason);
    }

private:
    // Once the window exists, its errors are watched.
    void Watch()
    {
        if (watchedWindow == 0) watchedWindow = screen.Id();
    }
    // Once it has shown its first frame (opening it costs the first frame
    // a few milliseconds), the input method.
    void OpenInputMethod()
    {
        if (inputMethod || !screen.FrameShown()) return;
        inputMethod = std::make_unique<InputMethod>();
        inputMethod->Open(display, screen.Id());
        if (inputMethod->ic != nullptr && focused) XSetICFocus(inputMethod->ic);
    }
    void LoadHelpers()
    {
        std::string problem;
        helpers = LoadSdlHelpers(problem);
        if (!helpers) std::fprintf(stderr, "handstack: no sound and no game pads (%s)\n", problem.c_str());
    }
    void StartPads()
    {
        if (!helpers) LoadHelpers();
        if (helpers) helpers->WatchPads();
    }
    // Sends what is buffered, reads what arrived (one read), without
    // waiting; pads too.
    void Look(std::vector<InputEvent>& events)
    {
        // (With events queued already, Xlib's look would not flush.)
        if (QLength(display) > 0) {
            XFlush(display);
        } else {
            XEventsQueued(display, QueuedAfterFlush);
        }
        sentBefore = NextRequest(display);
        if (helpers && helpers->LookEveryMs() >= 0) helpers->TakePadEvents(events);
        lastLook = MonotonicMs();
    }
    // Translates the events read already, without looking for new ones.
    void TakeQueued(std::vector<InputEvent>& events)
    {
        const bool pipeReadable = signalPipeReadable;
        signalPipeReadable = false;
        if (TakeEndSignal(pipeReadable)) {
            InputEvent input;
            input.kind = InputEvent::Terminate;
            events.push_back(input);
        }
        // The queue's length as Xlib keeps it (only this thread uses the
        // connection): no lock taken for the many looks that find nothing.
        while (QLength(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            Translate(event, events);
            OpenInputMethod();
        }
        if (watchedWindowGone && !reportedGone) {
            reportedGone = true;
            screen.Gone();
            InputEvent input;
            input.kind = InputEvent::Terminate;
            events.push_back(input);
        }
        // Learnt by the speech thread; the program hears of it at its next look.
        if (speech.TakeScreenReaderChange()) {
            InputEvent change;
            change.kind = InputEvent::ScreenReaderChanged;
            events.push_back(change);
        }
    }
    void Translate(XEvent& event, std::vector<InputEvent>& events);
    void TranslateKeyPress(XKeyEvent& key, std::vector<InputEvent>& events);
    X11Modifiers ModifiersOf(unsigned state) const
    {
        X11Modifiers held;
        held.alt = (state & Mod1Mask) != 0;
        held.leftAlt = held.alt && leftAltDown;
        held.control = (state & ControlMask) != 0;
        held.altGr = rightAltDown || (state & Mod5Mask) != 0;
        return held;
    }

    Connection connection;
    Display* display;
    X11Screen screen;
    std::uint64_t start;
    std::uint64_t lastLook = 0;
    unsigned long sentBefore = 0;  // the request number after the last look's flush
    int signalPipe;
    bool signalPipeReadable = false;  // the last wait saw a byte in it
    Atom deleteWindow = None, protocols = None, ping = None;
    std::unique_ptr<InputMethod> inputMethod;
    std::unique_ptr<SdlHelpers> helpers;
    std::unique_ptr<PadDeviceWatch> padWatch;
    SdlSpeech speech;
    std::bitset<256> keysDown;
    bool leftAltDown = false, rightAltDown = false;
    bool focused = false;
    bool beepTried = false;
    bool reportedGone = false;
    bool mappedOnce = false;
    // The window tests' report of what the window shows, appended to; empty: none.
    std::string reportPath = ShownReportPath();
};

void X11Backend::Translate(XEvent& event, std::vector<InputEvent>& events)
{
    // The server's word that it has read the image (taken here when it came
    // before anyone waited for it).
    if (screen.TakeImageRead(event)) {
        return;
    }
    // The input method takes the keys of a sequence (a dead key and what follows).
    if (inputMethod && inputMethod->ic != nullptr && XFilterEvent(&event, None)) {
        return;
    }
    InputEvent input;
    switch (event.type) {
    case KeyPress:
        TranslateKeyPress(event.xkey, events);
        break;
    case KeyRelease: {
        keysDown.reset(event.xkey.keycode & 0xFF);
        const KeySym key = XkbKeycodeToKeysym(display, static_cast<KeyCode>(event.xkey.keycode), 0, 0);
        if (key == XK_Alt_L) leftAltDown = false;
        if (key == XK_Alt_R || key == XK_ISO_Level3_Shift || key == XK_Mode_switch) rightAltDown = false;
        input.kind = InputEvent::KeyUp;
        input.virtualKey = VirtualKeyFromX11(
            XkbKeycodeToKeysym(display, static_cast<KeyCode>(event.xkey.keycode), XkbGroupForCoreState(event.xkey.state), 0),
            event.xkey.keycode);
        if (input.virtualKey != 0) events.push_back(input);
        break;
    }
    case MotionNotify:
        input.kind = InputEvent::MouseMove;
        screen.ToFrame(event.xmotion.x, event.xmotion.y, input.x, input.y);
        events.push_back(input);
        break;
    case ButtonPress:
    case ButtonRelease:
        // 4 and 5 are the wheel's turns, which the program has no use for.
        if (event.xbutton.button < Button1 || event.xbutton.button > Button3) break;
        input.kind = event.type == ButtonPress ? InputEvent::MouseDown : InputEvent::MouseUp;
        input.button = static_cast<int>(event.xbutton.button);
        screen.ToFrame(event.xbutton.x, event.xbutton.y, input.x, input.y);
        events.push_back(input);
        break;
    case FocusIn:
    case FocusOut: {
        // A grab (a global hot key, a menu of the window manager) and the
        // pointer's own moves are no change of the keyboard's owner.
        if (event.xfocus.mode == NotifyGrab || event.xfocus.mode == NotifyUngrab || event.xfocus.detail == NotifyInferior ||
            event.xfocus.detail == NotifyPointer) {
            break;
        }
        const bool now = event.type == FocusIn;
        if (inputMethod && inputMethod->ic != nullptr) {
            if (now) {
                XSetICFocus(inputMethod->ic);
            } else {
                XUnsetICFocus(inputMethod->ic);
            }
        }
        if (now == focused) break;
        focused = now;
        // The modifiers held while away are not known: none is taken as held.
        leftAltDown = rightAltDown = false;
        input.kind = now ? InputEvent::FocusGained : InputEvent::FocusLost;
        events.push_back(input);
        break;
    }
    case MapNotify:
        screen.SetViewable(true);
        // With no window manager to give it, the window takes the keyboard
        // when it first shows, as a window of SDL's does.
        if (!mappedOnce) {
            mappedOnce = true;
            screen.TakeFocusWithoutWindowManager();
        }
        break;
    case UnmapNotify:
        // Minimised (or hidden): the player is away, as with a lost focus.
        if (screen.Viewable()) {
            screen.SetViewable(false);
            input.kind = InputEvent::FocusLost;
            events.push_back(input);
            focused = false;
        }
        break;
    case Expose:
        if (event.xexpose.count != 0) break;
        screen.SetViewable(true);
        screen.Refresh();
        if (screen.TakeMappingExpose()) break;
        input.kind = InputEvent::Exposed;
        events.push_back(input);
        break;
    case ConfigureNotify:
        if (event.xconfigure.window == screen.Id() && screen.Resized(event.xconfigure.width, event.xconfigure.height)) {
            input.kind = InputEvent::Exposed;
            events.push_back(input);
        }
        break;
    case DestroyNotify:
        // The window destroyed by another client: nothing is left to show, so
        // the program ends as it does when told to.
        if (event.xdestroywindow.window == screen.Id() && !reportedGone) {
            reportedGone = true;
            watchedWindowGone = true;
            screen.Gone();
            input.kind = InputEvent::Terminate;
            events.push_back(input);
        }
        break;
    case ClientMessage:
        if (event.xclient.message_type != protocols) break;
        if (static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) {
            input.kind = InputEvent::CloseRequest;
            events.push_back(input);
        } else if (static_cast<Atom>(event.xclient.data.l[0]) == ping) {
            // The window manager asks whether the program still answers.
            XEvent reply = event;
            reply.xclient.window = DefaultRootWindow(display);
            XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &reply);
        }
        break;
    case MappingNotify:
        if (event.xmapping.request == MappingKeyboard || event.xmapping.request == MappingModifier)
            XRefreshKeyboardMapping(&event.xmapping);
        break;
    default:
        break;
    }
}

void X11Backend::TranslateKeyPress(XKeyEvent& key, std::vector<InputEvent>& events)
{
    const KeySym levelOne = XkbKeycodeToKeysym(display, static_cast<KeyCode>(key.keycode), XkbGroupForCoreState(key.state), 0);
    if (levelOne == XK_Alt_L) leftAltDown = true;
    if (levelOne == XK_Alt_R || levelOne == XK_ISO_Level3_Shift || levelOne == XK_Mode_switch) rightAltDown = true;
    InputEvent input;
    input.kind = InputEvent::KeyDown;
    input.virtualKey = VirtualKeyFromX11(levelOne, key.keycode);
    input.repeat = keysDown.test(key.keycode & 0xFF);
    keysDown.set(key.keycode & 0xFF);
    input.character = ControlCharacterOfKey(input.virtualKey);
    const X11Modifiers held = ModifiersOf(key.state);
    // F11 and Alt+Enter switch fullscreen; the keys still go on as keys (the
    // platform keeps Alt's state from them).
    if (!input.repeat && (input.virtualKey == VK_F11 || (input.virtualKey == VK_RETURN && held.alt))) {
        screen.ToggleFullscreen();
    }
    // The text the key makes, through the input method where there is one.
    char buffer[64] = {};
    int length = 0;
    KeySym typed = NoSymbol;
    std::string utf8;
    if (inputMethod && inputMethod->ic != nullptr) {
        Status status = 0;
        length = Xutf8LookupString(inputMethod->ic, &key, buffer, sizeof buffer - 1, &typed, &status);
        if (status == XBufferOverflow || status == XLookupNone || status == XLookupKeySym) length = 0;
        utf8.assign(buffer, static_cast<std::size_t>(std::max(0, length)));
    } else {
        length = XLookupString(&key, buffer, sizeof buffer - 1, &typed, nullptr);
        // Latin-1 from Xlib without a locale.
        for (int i = 0; i < length; ++i) utf8 += Cp1252ToUtf8(std::string(1, buffer[i]));
    }
    std::vector<WORD> text;
    // Control characters are the keys' own business (Enter, Backspace above).
    if (!utf8.empty() && static_cast<unsigned char>(utf8[0]) >= 0x20 && utf8[0] != 0x7F && X11TypesText(held)) {
        text = Utf8ToCharacters(utf8);
    }
    AppendKeyDown(input, text, events);
}

}  // namespace

std::unique_ptr<Backend> CreateX11Backend(const char* windowClass, std::string& problem)
{
    // Before anything is written: under a file size limit the program starts.
    IgnoreFileSizeSignal();
    // The input method's compose table need not be the locale's whole one.
    UseLatinComposeTable();
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        problem = "X: the server refuses the connection or is not there";
        return nullptr;
    }
    previousErrorHandler = XSetErrorHandler(DropWindowGoneErrors);
    return std::make_unique<X11Backend>(display, windowClass);
}
