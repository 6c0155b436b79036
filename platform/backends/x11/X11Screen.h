// The desktop window on X11 that shows the composed screen, at an integer zoom,
// and only the part of a frame that changed. The window's image is the record
// of what is on show, so the frame is not kept twice.
#pragma once

#include "platform/Framebuffer.h"
#include "platform/backends/sdl/SdlZoom.h"
#include "platform/backends/x11/X11WindowImage.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class X11Screen {
public:
    // windowClass: the X11 class of the window (a desktop entry's StartupWMClass).
    X11Screen(Display* display, std::string windowClass);
    X11Screen(const X11Screen&) = delete;
    X11Screen& operator=(const X11Screen&) = delete;
    ~X11Screen();

    // Shows frame in the window titled title (Windows-1252), opening the window
    // on the first call and resizing it when the frame's size changes. A frame
    // equal to the one on show costs a comparison and nothing else.
    void Show(const Framebuffer& frame, const char* title);
    // The same, when only the pixels inside changed (frame pixels) can differ
    // from the frame on show: only those are compared and copied.
    void ShowArea(const Framebuffer& frame, const char* title, int left, int top, int right, int bottom);
    // Puts the image back on the window (after an expose).
    void Refresh();
    // True once, for the expose that comes with the window's first mapping:
    // the frame was already in the image, so it is no expose "again".
    bool TakeMappingExpose()
    {
        const bool first = mappingExposePending;
        mappingExposePending = false;
        return first;
    }
    // The window's size as the server has it now (a ConfigureNotify); true
    // when it changed, and the next frame is then shown whole.
    bool Resized(int newWidth, int newHeight);
    // The window was mapped (shown) or unmapped (minimised, hidden).
    void SetViewable(bool now) { viewable = now; }
    bool Viewable() const { return viewable; }
    // Whether a frame has reached the shown window (its first expose).
    bool FrameShown() const { return frameShown; }
    // Another client destroyed the window: nothing more is drawn on it.
    void Gone() { gone = true; }
    Window Id() const { return window; }
    // Gives the window the keyboard focus when no window manager runs (which
    // would give it otherwise).
    void TakeFocusWithoutWindowManager();
    // Whether event is the server's word that it read the image's last put.
    bool TakeImageRead(const XEvent& event) { return image && image->TakeCompletion(event); }
    int Zoom() const { return zoom; }
    void SetIcon(const Framebuffer& picture);
    // Switches between the window and the whole screen, where the frame stands
    // at the largest whole zoom the screen holds, centred on black; the window
    // comes back at its size and place.
    void ToggleFullscreen();
    // Asks for a window zoom: at once when the window is open (as far as the
    // screen holds it), else when it opens; returns the zoom taken.
    int RequestZoom(int asked);
    // A mouse position in window coordinates as the frame pixel under it.
    void ToFrame(int x, int y, int& frameX, int& frameY) const;
    // The frame pixels left..right-1 of rows top..bottom-1 as the window shows
    // them now, read back from the server with XGetImage (a zoomed pixel by
    // its first real one), row by row, 0x00RRGGBB; false with reason where
    // they cannot be (for the window tests' report).
    bool ReadShown(int left, int top, int right, int bottom, std::vector<std::uint32_t>& pixels, std::string& reason) const;

private:
    void Open(const Framebuffer& frame, const char* title);
    void SetTitle(const std::string& cp1252);
    // Fixes the window's size for the window manager (no resizing), or frees it (fullscreen).
    void SetSizeHints(bool fixed);
    // Makes the window the frame's size at the zoom, fixed there.
    void ResizeToZoom();
    bool MakeImage();
    // Whether columns from..to-1 of row y of frame are in the image already;
    // when not, widens left..right to take in the pixels that differ.
    bool RowOnShow(const Framebuffer& frame, int y, int from, int to, int& left, int& right) const;
    // Copies the rows top..bottom-1 and columns left..right-1 of frame to the
    // image, zoomed, and puts that part on the window.
    void Push(const Framebuffer& frame, int left, int top, int right, int bottom, bool whole);
    // For an image in the frame's own format: writes the pixels of columns
    // from..to-1 of row y that differ into the image (zoomed), widening
    // left..right to take them in; whether any did.
    bool TakeChangedRow(const Framebuffer& frame, int y, int from, int to, int& left, int& right);
    // Puts the frame's part left..right-1, top..bottom-1 (all when whole), in the image already, on the window.
    void Send(int left, int top, int right, int bottom, bool whole);
    void ShowFirstTime();
    // The desktop's usable area (without panels) of the monitor the window is on.
    void UsableArea(int& x, int& y, int& w, int& h) const;
    bool WindowManagerRuns() const;
    bool WindowManagerDoesFullscreen() const;

    Display* display;
    std::string windowClass;
    Window window = 0;
    GC gc = nullptr;
    std::unique_ptr<X11WindowImage> image;
    int zoom = 1;
    int askedZoom = 0;
    SurfaceFit fit;
    bool fullscreen = false;
    int windowedX = 0, windowedY = 0;  // where the window stood before the whole screen (without a window manager)
    bool shownOnce = false;
    bool viewable = false;
    bool gone = false;
    bool frameShown = false;
    int width = 0, height = 0;              // the frame size the window is made for
    int windowWidth = 0, windowHeight = 0;  // the window's own size, in pixels
    bool imageLost = false;
    bool mappingExposePending = false;
    bool reportFirstFrame = false;
    std::string title;
    Framebuffer icon;
};
