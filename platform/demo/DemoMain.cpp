// The platform demo's entry: the SDL backend, then the usual message loop.
#include "platform/Platform.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/demo/DemoWindow.h"

#include <cstdio>
#include <cstring>

// Option: --keep-ticking (the timer runs on while the block rests).
int main(int argc, char** argv)
{
    bool keepTicking = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--keep-ticking") == 0) {
            keepTicking = true;
        } else {
            std::fprintf(stderr, "usage: handstack_demo [--keep-ticking]\n");
            return 2;
        }
    }
    auto backend = CreateSdlBackend();
    if (!backend) {
        return 1;
    }
    UseBackend(backend.get());
    if (CreateDemoWindow(nullptr, keepTicking) == nullptr) {
        std::fprintf(stderr, "handstack_demo: cannot create the window\n");
        return 1;
    }
    MSG msg{};
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    UseBackend(nullptr);
    return static_cast<int>(msg.wParam);
}
