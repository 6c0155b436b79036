// The window's pixels on the client side: one X image the size of the window,
// in the window's own visual, in memory shared with the X server (MIT-SHM)
// where the server offers it, else an ordinary image put with XPutImage.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <string>

class X11WindowImage {
public:
    // Null, with reason set, when no image of that size can be had.
    static std::unique_ptr<X11WindowImage> Open(Display* display, Visual* visual, int depth, int width, int height, std::string& reason);
    ~X11WindowImage();
    X11WindowImage(const X11WindowImage&) = delete;
    X11WindowImage& operator=(const X11WindowImage&) = delete;

    int Width() const { return image->width; }
    int Height() const { return image->height; }
    bool Shared() const { return shmAttached; }
    // Whether a 0x00RRGGBB pixel is the image's own pixel value (32 bits a
    // pixel, 8 bits a channel in the host's order): then rows are copied as they are.
    bool Native() const { return native; }
    // The value of a 0x00RRGGBB colour in the image's visual.
    unsigned long PixelOf(std::uint32_t rgb) const;
    // Row y of a native image.
    std::uint32_t* NativeRow(int y)
    {
        return reinterpret_cast<std::uint32_t*>(image->data + static_cast<std::size_t>(y) * image->bytes_per_line);
    }
    unsigned long Get(int x, int y) const;
    void Set(int x, int y, unsigned long pixel);
    // Copies count pixels of row y from x on to the rows below it (a zoomed pixel's other rows).
    void CopyRowDown(int y, int x, int count, int rows);
    void Fill(unsigned long pixel);
    // Sends the part x, y, w, h to the window at the same place. Before the
    // image is written again, WaitUntilRead must be called.
    void Put(Window window, GC gc, int x, int y, int w, int h);
    // Until the server has read a shared image's large puts (their completion
    // events; a small one is not waited for, see Put); at once for an image
    // of our own memory.
    void WaitUntilRead();
    // Whether event is the completion of a put (which then needs no wait).
    bool TakeCompletion(const XEvent& event)
    {
        if (!shmAttached || event.type != completionEvent) return false;
        if (putsPending > 0) --putsPending;
        return true;
    }
    // A flag that says the window is gone (its puts then never complete).
    void WatchGone(const bool* windowGone) { gone = windowGone; }

private:
    X11WindowImage() = default;

    Display* display = nullptr;
    XImage* image = nullptr;
    bool shmAttached = false;
    bool native = false;
    int putsPending = 0;  // shared puts the server has not said it read
    int completionEvent = 0;
    const bool* gone = nullptr;
    unsigned long masks[3] = {};
    struct Segment;
    std::unique_ptr<Segment> segment;
};
