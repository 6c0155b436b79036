// The pixels of the screen in the window's own visual, for the X11 windows
// SDL's surface cannot serve (a 30-bit screen's 10 bits a channel): TrueColor
// and DirectColor visuals of any depth, by their channel masks. libX11 is reached through SDL's
// loader, so that nothing links X11 directly.
#include "platform/backends/sdl/SdlX11Image.h"

#include <SDL_syswm.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <string>
#include <vector>

struct X11Image::Library {
    void* handle = nullptr;
    decltype(&XGetWindowAttributes) getWindowAttributes = nullptr;
    decltype(&XCreateGC) createGC = nullptr;
    decltype(&XFreeGC) freeGC = nullptr;
    decltype(&XCreateImage) createImage = nullptr;
    decltype(&XPutImage) putImage = nullptr;
    decltype(&XFlush) flush = nullptr;

    bool Load()
    {
        handle = SDL_LoadObject("libX11.so.6");
        if (handle == nullptr) return false;
        auto get = [this](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_LoadFunction(handle, name));
            return function != nullptr;
        };
        return get(getWindowAttributes, "XGetWindowAttributes") && get(createGC, "XCreateGC") && get(freeGC, "XFreeGC") &&
               get(createImage, "XCreateImage") && get(putImage, "XPutImage") && get(flush, "XFlush");
    }
    ~Library()
    {
        if (handle != nullptr) SDL_UnloadObject(handle);
    }
};

struct X11Image::Visual {
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    XImage* image = nullptr;  // one row band, remade when too small
    std::vector<char> data;
    int depth = 0;
    int kind = TrueColor;
    unsigned long masks[3] = {};  // where each channel goes
};

namespace {

// The value of an 8-bit channel in a mask's bits.
unsigned long Scaled(std::uint32_t channel, unsigned long mask)
{
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    int bits = 0;
    while (((mask >> (shift + bits)) & 1) == 1) ++bits;
    const unsigned long top = (1ul << bits) - 1;
    return ((channel * top + 127) / 255) << shift;
}

}  // namespace

std::unique_ptr<X11Image> X11Image::Open(SDL_Window* window, std::string& reason)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        reason = "not an X11 window";
        return nullptr;
    }
    std::unique_ptr<X11Image> shown(new X11Image());
    shown->x = std::make_unique<Library>();
    shown->visual = std::make_unique<Visual>();
    if (!shown->x->Load()) {
        reason = "libX11 cannot be loaded";
        return nullptr;
    }
    Visual& v = *shown->visual;
    v.display = info.info.x11.display;
    v.window = info.info.x11.window;
    XWindowAttributes attributes{};
    if (shown->x->getWindowAttributes(v.display, v.window, &attributes) == 0 || attributes.visual == nullptr) {
        reason = "the window's visual cannot be read";
        return nullptr;
    }
    v.depth = attributes.depth;
    v.kind = attributes.visual->c_class;
    v.masks[0] = attributes.visual->red_mask;
    v.masks[1] = attributes.visual->green_mask;
    v.masks[2] = attributes.visual->blue_mask;
    const bool channels = (v.kind == TrueColor || v.kind == DirectColor) && v.depth <= 32 && v.masks[0] && v.masks[1] && v.masks[2];
    if (!channels) {
        reason = "no way to show pixels on a " + shown->Describe() + " visual";
        return nullptr;
    }
    // A screen whose own colours come from a colour map (an 8-bit PseudoColor
    // screen) keeps that map installed, and shows the pixels of the window's
    // visual through it: wrong colours, mostly black. SDL makes no window on
    // such a visual itself.
    const ::Visual* screenVisual = DefaultVisual(v.display, DefaultScreen(v.display));
    if (attributes.visual != screenVisual && screenVisual->c_class != TrueColor && screenVisual->c_class != DirectColor) {
        reason = "the screen's " + std::to_string(DefaultDepth(v.display, DefaultScreen(v.display))) +
                 "-bit colours come from a colour map, which SDL cannot draw with; use a screen of 15 bits or more";
        return nullptr;
    }
    v.gc = shown->x->createGC(v.display, v.window, 0, nullptr);
    if (v.gc == nullptr) {
        reason = "no graphics context for the window";
        return nullptr;
    }
    return shown;
}

X11Image::~X11Image()
{
    if (visual && visual->image != nullptr) {
        visual->image->data = nullptr;  // ours, in data
        visual->image->f.destroy_image(visual->image);
    }
    if (visual && visual->gc != nullptr && x) x->freeGC(visual->display, visual->gc);
}

std::string X11Image::Describe() const
{
    static const char* const KINDS[] = {"StaticGray", "GrayScale", "StaticColor", "PseudoColor", "TrueColor", "DirectColor"};
    const int kind = visual->kind;
    return std::to_string(visual->depth) + "-bit " + (kind >= 0 && kind <= 5 ? KINDS[kind] : "unknown");
}

unsigned long X11Image::PixelOf(std::uint32_t rgb)
{
    Visual& v = *visual;
    const std::uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return Scaled(r, v.masks[0]) | Scaled(g, v.masks[1]) | Scaled(b, v.masks[2]);
}

void X11Image::Put(const std::uint32_t* pixels, int stride, int left, int top, int right, int bottom, int zoom)
{
    Visual& v = *visual;
    const int w = (right - left) * zoom, h = (bottom - top) * zoom;
    if (w <= 0 || h <= 0) return;
    if (v.image == nullptr || v.image->width < w || v.image->height < h) {
        if (v.image != nullptr) {
            v.image->data = nullptr;
            v.image->f.destroy_image(v.image);
        }
        XWindowAttributes attributes{};
        x->getWindowAttributes(v.display, v.window, &attributes);
        const int imageW = std::max(w, v.image ? v.image->width : 0), imageH = std::max(h, v.image ? v.image->height : 0);
        v.image = x->createImage(v.display,
                                 attributes.visual,
                                 static_cast<unsigned>(v.depth),
                                 ZPixmap,
                                 0,
                                 nullptr,
                                 static_cast<unsigned>(imageW),
                                 static_cast<unsigned>(imageH),
                                 32,
                                 0);
        if (v.image == nullptr) return;
        v.data.assign(static_cast<std::size_t>(v.image->bytes_per_line) * imageH, 0);
        v.image->data = v.data.data();
    }
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * stride;
        for (int xi = left; xi < right; ++xi) {
            const unsigned long pixel = PixelOf(row[xi]);
            for (int dy = 0; dy < zoom; ++dy) {
                for (int dx = 0; dx < zoom; ++dx) {
                    v.image->f.put_pixel(v.image, (xi - left) * zoom + dx, (y - top) * zoom + dy, pixel);
                }
            }
        }
    }
    x->putImage(v.display, v.window, v.gc, v.image, 0, 0, left * zoom, top * zoom, static_cast<unsigned>(w), static_cast<unsigned>(h));
    x->flush(v.display);
}
