// The desktop window that shows the composed screen, at an integer zoom, and
// only the part of a frame that changed. The window's surface is the record
// of what is on show, so the frame is not kept twice.
#pragma once

#include "platform/Framebuffer.h"
#include "platform/backends/sdl/SdlX11Image.h"
#include "platform/backends/sdl/SdlZoom.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SdlScreen {
public:
    SdlScreen() = default;
    SdlScreen(const SdlScreen&) = delete;
    SdlScreen& operator=(const SdlScreen&) = delete;
    ~SdlScreen();

    // Shows frame in the window titled title (Windows-1252), opening the window
    // on the first call and resizing it when the frame's size changes. A frame
    // equal to the one on show costs a comparison and nothing else.
    void Show(const Framebuffer& frame, const char* title);
    // The same, when only the pixels inside changed (frame pixels) can differ
    // from the frame on show: only those are compared and copied.
    void ShowArea(const Framebuffer& frame, const char* title, int left, int top, int right, int bottom);
    // Puts the surface back on the window (after an expose).
    void Refresh();
    // The window's surface was remade (the window changed size): the next
    // frame is shown whole.
    void SurfaceLost() { surfaceLost = true; }
    // True once, for the expose that comes with the window's first mapping:
    // the frame was already on the surface, so it is no expose "again" and must
    // not invalidate the program's windows (the title picture is drawn once).
    bool TakeMappingExpose()
    {
        const bool first = mappingExposePending;
        mappingExposePending = false;
        return first;
    }
    int Zoom() const { return zoom; }
    // The window, once the first frame has opened it; null before.
    SDL_Window* Window() const { return window; }
    // The window's icon, now or when the window opens.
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
    // The window was minimised: it stays so until the player brings it back.
    bool Minimised() const;
    // The frame pixels left..right-1 of rows top..bottom-1 as the display
    // shows them now, read back from the X server (a zoomed pixel by its
    // first real one), row by row; false with reason where they cannot be.
    bool ReadShown(int left, int top, int right, int bottom, std::vector<std::uint32_t>& pixels, std::string& reason) const;

private:
    bool Open(const Framebuffer& frame, const char* title);
    // Whether columns from..to-1 of row y of frame are on the surface already;
    // when not, widens left..right to take in the pixels that differ.
    bool RowOnShow(const SDL_Surface* surface, const Framebuffer& frame, int y, int from, int to, int& left, int& right) const;
    // Copies the rows top..bottom-1 and columns left..right-1 of frame to the
    // surface, zoomed, and asks for that part to be shown.
    void Push(SDL_Surface* surface, const Framebuffer& frame, int left, int top, int right, int bottom);
    // Maps the window after its first frame is drawn (the x11Image path).
    void ShowFirstTime();

    SDL_Window* window = nullptr;
    int zoom = 1;       // the window's size over the frame's, in the desktop's units
    int askedZoom = 0;  // asked for before the window opened; 0 for none
    // Where the frame lies on the surface, in real pixels: a high-DPI surface
    // and the whole screen hold it at a larger whole zoom than the window's.
    SurfaceFit fit;
    bool fullscreen = false;
    bool shownOnce = false;     // shown once: a window hidden since (minimised) is the player's to bring back
    int width = 0, height = 0;  // the frame size the window is made for
    bool surfaceLost = false;
    bool mappingExposePending = false;
    bool reportFirstFrame = false;
    std::string title;
    Framebuffer icon;
    // What is on show, kept only for a surface whose format cannot be read
    // back exactly (fewer than 8 bits a channel), and for x11Image.
    std::vector<std::uint32_t> copy;
    // Set when the window's visual is one SDL's surface cannot describe (a
    // 30-bit or an 8-bit screen): the pixels go to the window through it.
    std::unique_ptr<X11Image> x11Image;
};
