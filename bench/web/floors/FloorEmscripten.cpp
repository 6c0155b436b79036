// The floor of a page made with emscripten: a module that fills one image the
// game's size and puts it on the canvas, with the same first-frame marks the
// game's page sets (bench/web/measure.mjs reads them).
#include <emscripten.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int WIDTH = 523;
constexpr int HEIGHT = 382;

}  // namespace

EM_JS(void, PutImage, (const std::uint32_t* pixels, int width, int height), {
    var canvas = document.getElementById('screen');
    canvas.width = width;
    canvas.height = height;
    var view = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    canvas.getContext('2d', {alpha : false}).putImageData(new ImageData(view, width, height), 0, 0);
    window.handstackFirstFrame = performance.now();
    requestAnimationFrame(function() { window.handstackFirstPaint = performance.now(); });
});

int main()
{
    // Not one colour, as the desktop floors: R, G, B, A in memory.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(WIDTH) * HEIGHT);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const std::uint32_t r = x * 255 / WIDTH, g = y * 255 / HEIGHT, b = (x ^ y) & 0xFF;
            pixels[static_cast<std::size_t>(y) * WIDTH + x] = 0xFF000000u | (b << 16) | (g << 8) | r;
        }
    }
    PutImage(pixels.data(), WIDTH, HEIGHT);
    return 0;
}
