// The window, its surface, and the copy of the frame onto it.
#include "platform/backends/sdl/SdlScreen.h"

#include "platform/backends/sdl/SdlIcon.h"
#include "platform/backends/sdl/SdlX11Errors.h"
#include "platform/backends/sdl/SdlX11Readback.h"
#include "platform/backends/sdl/SdlX11Window.h"
#include "platform/backends/sdl/SdlZoom.h"
#include "platform/encoding/Cp1252.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Writes one frame pixel (0x00RRGGBB) in the surface's format.
void PutPixel(const SDL_PixelFormat* format, std::uint8_t* at, std::uint32_t rgb)
{
    const Uint32 value = SDL_MapRGB(format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb));
    switch (format->BytesPerPixel) {
    case 1:
        *at = static_cast<std::uint8_t>(value);
        break;
    case 2: {
        const auto v = static_cast<Uint16>(value);
        std::memcpy(at, &v, 2);
        break;
    }
    case 3:
        std::memcpy(at, &value, 3);
        break;  // the low three bytes, in a little-endian host's order
    default:
        std::memcpy(at, &value, 4);
        break;
    }
}

bool IsNative(const SDL_PixelFormat* format)
{
    return format->BytesPerPixel == 4 && format->Rmask == 0x00FF0000 && format->Gmask == 0x0000FF00 && format->Bmask == 0x000000FF;
}

// Nanoseconds of the calendar clock, which a script can compare with the time
// it started the program.
long long WallClockNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

SdlScreen::~SdlScreen()
{
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
}

bool SdlScreen::Open(const Framebuffer& frame, const char* newTitle)
{
    SDL_Rect usable{0, 0, frame.width, frame.height};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        SDL_GetDisplayBounds(0, &usable);
    }
    // HANDSTACK_ZOOM first, then the zoom the player chose (the settings).
    zoom = OpeningZoom(frame.width, frame.height, usable.w, usable.h, askedZoom);
    title = newTitle;
    // Hidden until the first frame is on its surface, so that the window never
    // shows uninitialised pixels.
    // In the middle of the usable area (not of the whole screen, whose panels
    // would cover the menu bar), never above or left of it.
    const int x = usable.x + std::max(0, (usable.w - frame.width * zoom) / 2);
    const int y = usable.y + std::max(0, (usable.h - frame.height * zoom) / 2);
    // High-DPI pixels where the desktop has them: the frame is then drawn at a
    // larger whole zoom (FitInSurface), never scaled by the compositor.
    window = SDL_CreateWindow(
        Cp1252ToUtf8(title).c_str(), x, y, frame.width * zoom, frame.height * zoom, SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        // No window can ever be had (a Wayland compositor with no seat, say):
        // said in one line, and the program ends.
        std::fprintf(stderr, "handstack: cannot open a window: %s\n", SDL_GetError());
        std::exit(1);
    }
    SetSdlWindowIcon(window, icon);
    WatchX11Window(window);
    if (SDL_GetWindowSurface(window) == nullptr) {
        const std::string surfaceError = SDL_GetError();
        // The X image serves only an X11 window whose visual SDL cannot draw.
        const char* driver = SDL_GetCurrentVideoDriver();
        std::string reason = "no surface for the window";
        if (driver != nullptr && std::strcmp(driver, "x11") == 0) x11Image = X11Image::Open(window, reason);
        if (!x11Image) {
            // A window that can never show anything is no window: say so and end.
            std::fprintf(stderr, "handstack: cannot show the window on this screen (SDL: %s; %s)\n", surfaceError.c_str(), reason.c_str());
            std::exit(1);
        }
    }
    reportFirstFrame = std::getenv("HANDSTACK_REPORT_FIRST_FRAME") != nullptr;
    width = frame.width;
    height = frame.height;
    surfaceLost = true;
    mappingExposePending = true;
    return true;
}

void SdlScreen::SetIcon(const Framebuffer& picture)
{
    icon = picture;
    SetSdlWindowIcon(window, icon);
}

void SdlScreen::Show(const Framebuffer& frame, const char* newTitle)
{
    ShowArea(frame, newTitle, 0, 0, frame.width, frame.height);
}

void SdlScreen::ShowArea(const Framebuffer& frame, const char* newTitle, int areaLeft, int areaTop, int areaRight, int areaBottom)
{
    if (frame.width <= 0 || frame.height <= 0 || frame.pixels.size() != static_cast<std::size_t>(frame.width) * frame.height) {
        return;
    }
    if (newTitle == nullptr) {
        newTitle = "";
    }
    if (window == nullptr && !Open(frame, newTitle)) {
        return;
    }
    if (title != newTitle) {
        title = newTitle;
        SDL_SetWindowTitle(window, Cp1252ToUtf8(title).c_str());
    }
    if (frame.width != width || frame.height != height) {
        width = frame.width;
        height = frame.height;
        if (!fullscreen) SDL_SetWindowSize(window, width * zoom, height * zoom);
        surfaceLost = true;
    }
    SDL_Surface* surface = x11Image ? nullptr : SDL_GetWindowSurface(window);
    if (!x11Image && surface == nullptr) {
        std::fprintf(stderr, "handstack: the window has no surface: %s\n", SDL_GetError());
        return;
    }
    if (surfaceLost) {
        surfaceLost = false;
        if (surface != nullptr) {
            fit = FitInSurface(width, height, surface->w, surface->h);
            // Black around a frame that does not fill the surface (fullscreen).
            if (fit.left > 0 || fit.top > 0) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        } else {
            fit = SurfaceFit{zoom, 0, 0};
        }
        Push(surface, frame, 0, 0, width, height);
        return;
    }
    const int surfaceWidth = surface ? surface->w - fit.left : width * zoom;
    const int surfaceHeight = surface ? surface->h - fit.top : height * zoom;
    // The bounding box of what differs from the frame on show.
    int top = -1, bottom = -1, left = width, right = 0;
    const int rows = std::min({height, surfaceHeight / fit.zoom, areaBottom});
    const int from = std::max(0, areaLeft);
    const int to = std::min({width, surfaceWidth / fit.zoom, areaRight});
    if (from >= to) {
        return;
    }
    for (int y = std::max(0, areaTop); y < rows; ++y) {
        if (!RowOnShow(surface, frame, y, from, to, left, right)) {
            if (top < 0) {
                top = y;
            }
            bottom = y + 1;
        }
    }
    if (top >= 0) {
        Push(surface, frame, left, top, right, bottom);
    }
}

void SdlScreen::Refresh()
{
    // A lost surface holds nothing worth showing; the repaint that follows an
    // expose brings the next frame, which is then shown whole.
    if (window != nullptr && !surfaceLost && (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN)) {
        if (!x11Image) {
            SDL_UpdateWindowSurface(window);
        } else if (copy.size() == static_cast<std::size_t>(width) * height) {
            x11Image->Put(copy.data(), width, 0, 0, width, height, zoom);
        }
    }
}

bool SdlScreen::RowOnShow(const SDL_Surface* surface, const Framebuffer& frame, int y, int from, int to, int& left, int& right) const
{
    const int columns = to;
    const std::uint32_t* now = &frame.pixels[static_cast<std::size_t>(y) * width];
    auto differs = [&](int x) {
        if (!copy.empty()) {
            return copy[static_cast<std::size_t>(y) * width + x] != now[x];
        }
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                 static_cast<std::size_t>(fit.top + y * fit.zoom) * surface->pitch);
        return row[static_cast<std::size_t>(fit.left + x * fit.zoom)] != (now[x] | surface->format->Amask);
    };
    int first = from;
    while (first < columns && !differs(first)) {
        ++first;
    }
    if (first == columns) {
        return true;
    }
    int last = columns - 1;
    while (last > first && !differs(last)) {
        --last;
    }
    left = std::min(left, first);
    right = std::max(right, last + 1);
    return false;
}

void SdlScreen::Push(SDL_Surface* surface, const Framebuffer& frame, int left, int top, int right, int bottom)
{
    if (x11Image) {
        copy.resize(static_cast<std::size_t>(width) * height);
        for (int y = top; y < bottom; ++y) {
            const std::uint32_t* source = &frame.pixels[static_cast<std::size_t>(y) * width];
            std::copy(source + left, source + right, &copy[static_cast<std::size_t>(y) * width + left]);
        }
        x11Image->Put(frame.pixels.data(), width, left, top, right, bottom, zoom);
        ShowFirstTime();
        return;
    }
    // A surface smaller than asked for (a desktop that refused the size) gets what fits.
    const int z = fit.zoom;
    right = std::min(right, (surface->w - fit.left) / z);
    bottom = std::min(bottom, (surface->h - fit.top) / z);
    if (left >= right || top >= bottom) {
        return;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return;
    }
    const SDL_PixelFormat* format = surface->format;
    const int bytes = format->BytesPerPixel;
    const bool native = IsNative(format);
    if (native) {
        copy.clear();
    } else {
        copy.resize(static_cast<std::size_t>(width) * height);
    }
    const Uint32 alpha = format->Amask;
    auto* base = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* source = &frame.pixels[static_cast<std::size_t>(y) * width];
        std::uint8_t* row =
            base + static_cast<std::size_t>(fit.top + y * z) * surface->pitch + static_cast<std::size_t>(fit.left + left * z) * bytes;
        if (native) {
            auto* out = reinterpret_cast<std::uint32_t*>(row);
            for (int x = left; x < right; ++x) {
                for (int k = 0; k < z; ++k) {
                    *out++ = source[x] | alpha;
                }
            }
        } else {
            std::uint8_t* out = row;
            for (int x = left; x < right; ++x) {
                for (int k = 0; k < z; ++k) {
                    PutPixel(format, out, source[x]);
                    out += bytes;
                }
            }
            std::copy(source + left, source + right, &copy[static_cast<std::size_t>(y) * width + left]);
        }
        // The other rows of a zoomed pixel are copies of the first.
        const std::size_t span = static_cast<std::size_t>(right - left) * z * bytes;
        for (int k = 1; k < z; ++k) {
            std::memcpy(row + static_cast<std::size_t>(k) * surface->pitch, row, span);
        }
    }
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    // Shown once, with the first frame; a window the player minimised since
    // (SDL then clears its "shown" flag) stays minimised.
    const bool first = !shownOnce;
    if (first) {
        shownOnce = true;
        SDL_ShowWindow(window);
        MakeOrdinaryTopLevel(window);
    }
    // With a full push (a new surface) the black around the frame goes too.
    const SDL_Rect changed = left == 0 && top == 0 && right == width && bottom == height
                                 ? SDL_Rect{0, 0, surface->w, surface->h}
                                 : SDL_Rect{fit.left + left * z, fit.top + top * z, (right - left) * z, (bottom - top) * z};
    SDL_UpdateWindowSurfaceRects(window, &changed, 1);
    if (first && reportFirstFrame) {
        std::fprintf(stderr, "handstack: first frame shown at %lld ns\n", WallClockNs());
        std::fflush(stderr);
    }
}

void SdlScreen::ShowFirstTime()
{
    if (shownOnce) {
        return;
    }
    shownOnce = true;
    // The pixels put before the window maps are not kept by the server: the
    // expose of the mapping puts them again (Refresh).
    SDL_ShowWindow(window);
    MakeOrdinaryTopLevel(window);
    if (reportFirstFrame) {
        std::fprintf(stderr, "handstack: first frame shown at %lld ns\n", WallClockNs());
        std::fflush(stderr);
    }
}

void SdlScreen::ToggleFullscreen()
{
    // The X image path draws at the window's zoom only.
    if (window == nullptr || x11Image) {
        return;
    }
    fullscreen = !fullscreen;
    if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::fprintf(stderr, "handstack: cannot switch to %s: %s\n", fullscreen ? "fullscreen" : "the window", SDL_GetError());
        fullscreen = !fullscreen;
        return;
    }
    surfaceLost = true;
}

int SdlScreen::RequestZoom(int asked)
{
    if (window == nullptr) {
        askedZoom = asked;
        return asked;
    }
    SDL_Rect usable{0, 0, width * asked, height * asked};
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) != 0) {
        SDL_GetDisplayBounds(0, &usable);
    }
    zoom = ChooseZoom(width, height, usable.w, usable.h, std::to_string(asked).c_str()).zoom;
    if (!fullscreen) {
        SDL_SetWindowSize(window, width * zoom, height * zoom);
        surfaceLost = true;
    }
    return zoom;
}

void SdlScreen::ToFrame(int x, int y, int& frameX, int& frameY) const
{
    auto floorDiv = [](int value, int by) { return value >= 0 ? value / by : -((-value + by - 1) / by); };
    if (window == nullptr || x11Image) {
        frameX = floorDiv(x, zoom);
        frameY = floorDiv(y, zoom);
        return;
    }
    // Window coordinates are the desktop's units; the surface has real pixels.
    int pointsW = 1, pointsH = 1, pixelsW = 1, pixelsH = 1;
    SDL_GetWindowSize(window, &pointsW, &pointsH);
    SDL_GetWindowSizeInPixels(window, &pixelsW, &pixelsH);
    const int px = pointsW > 0 ? static_cast<int>(static_cast<long long>(x) * pixelsW / pointsW) : x;
    const int py = pointsH > 0 ? static_cast<int>(static_cast<long long>(y) * pixelsH / pointsH) : y;
    frameX = floorDiv(px - fit.left, fit.zoom);
    frameY = floorDiv(py - fit.top, fit.zoom);
}

bool SdlScreen::Minimised() const
{
    return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
}

bool SdlScreen::ReadShown(int left, int top, int right, int bottom, std::vector<std::uint32_t>& pixels, std::string& reason) const
{
    if (window == nullptr || !shownOnce) {
        reason = "no window shown";
        return false;
    }
    if (left < 0 || top < 0 || right > width || bottom > height || left >= right || top >= bottom) {
        reason = "the area is not inside the frame";
        return false;
    }
    const int z = fit.zoom;
    std::vector<std::uint32_t> shown;
    if (!ReadX11WindowPixels(window, fit.left + left * z, fit.top + top * z, (right - left) * z, (bottom - top) * z, shown, reason))
        return false;
    const int stride = (right - left) * z;
    pixels.resize(static_cast<std::size_t>(right - left) * (bottom - top));
    for (int y = 0; y < bottom - top; ++y) {
        for (int x = 0; x < right - left; ++x)
            pixels[static_cast<std::size_t>(y) * (right - left) + x] =
                shown[static_cast<std::size_t>(y) * z * stride + static_cast<std::size_t>(x) * z];
    }
    return true;
}
