// The backend the platform uses, and a quiet stand-in for the time before
// one is installed (so that code which only reads the clock still runs).
#include "platform/Backend.h"

#include "platform/wm/WindowTable.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace {

class NoBackend final : public Backend {
public:
    DWORD NowMs() override
    {
        auto elapsed = std::chrono::steady_clock::now() - start;
        return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }
    std::int64_t CalendarSeconds() override { return static_cast<std::int64_t>(std::time(nullptr)); }
    void WaitInput(int timeoutMs, std::vector<InputEvent>&) override
    {
        if (timeoutMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    }
    void Present(const Framebuffer&, const char*) override {}
    void Sleep(DWORD ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void Beep() override {}

private:
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

}  // namespace

Backend& CurrentBackend()
{
    static NoBackend none;
    Backend* backend = wm::Wm().backend;
    return backend ? *backend : none;
}
