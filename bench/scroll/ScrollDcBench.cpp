// The falling card's step: a ScrollDC of a 50 x 70 block on a window-sized
// surface, with the clip reaching the card's new bottom.
#include "platform/Gdi.h"
#include "platform/gdi/GdiContexts.h"

#include <benchmark/benchmark.h>

namespace {

void ScrollCard(benchmark::State& state)
{
    const int step = static_cast<int>(state.range(0));
    Framebuffer surface(523, 402);
    DrawnParts drawn;
    HDC dc = CreateSurfaceDC(&surface, POINT{0, 20}, RECT{0, 20, 523, 402}, &drawn);
    RECT card{100, 40, 150, 110};
    RECT clip{100, 40, 150, static_cast<short>(110 + step)};
    RECT uncovered;
    for (auto _ : state) {
        ScrollDC(dc, 0, step, &card, &clip, nullptr, &uncovered);
        benchmark::DoNotOptimize(surface.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 50 * 70);
    DestroySurfaceDC(dc);
}
BENCHMARK(ScrollCard)->Arg(4)->Arg(16);

// A whole card put on the screen the way the game does it: a memory DC with
// the card bitmap, a 50 x 72 BitBlt.
void BlitCard(benchmark::State& state)
{
    Framebuffer surface(523, 402);
    DrawnParts drawn;
    HDC screen = CreateSurfaceDC(&surface, POINT{0, 20}, RECT{0, 20, 523, 402}, &drawn);
    HBITMAP card = CreateCompatibleBitmap(nullptr, 50, 70);
    for (auto _ : state) {
        HDC memory = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(memory, card);
        BitBlt(screen, 100, 40, 50, 72, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
        benchmark::ClobberMemory();
    }
    DestroySurfaceDC(screen);
}
BENCHMARK(BlitCard);

}  // namespace
