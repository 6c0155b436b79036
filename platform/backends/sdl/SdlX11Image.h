// Showing the screen on an X11 window whose pixel format SDL's window surface
// cannot describe (a 30-bit screen): the pixels are converted to the window's
// own visual and put with XPutImage.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

class X11Image {
public:
    // Null, with reason set, when window is not an X11 window, its visual is
    // of a kind this cannot serve, or the screen would not show its colours.
    static std::unique_ptr<X11Image> Open(SDL_Window* window, std::string& reason);
    ~X11Image();
    X11Image(const X11Image&) = delete;
    X11Image& operator=(const X11Image&) = delete;

    // Puts columns left..right-1 of rows top..bottom-1 of pixels (0x00RRGGBB,
    // stride pixels a row) on the window, each pixel zoom x zoom.
    void Put(const std::uint32_t* pixels, int stride, int left, int top, int right, int bottom, int zoom);
    // "8-bit PseudoColor" and the like, for messages.
    std::string Describe() const;

    struct Library;
    struct Visual;

private:
    X11Image() = default;
    unsigned long PixelOf(std::uint32_t rgb);

    std::unique_ptr<Library> x;
    std::unique_ptr<Visual> visual;
};
