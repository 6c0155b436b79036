// The game running in the headless backend for tests: the real window, menu
// and engine, driven by injected input and the test's own clock.
#pragma once

#include "platform/Framebuffer.h"
#include "platform/Platform.h"
#include "platform/backends/headless/Headless.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

// A fresh empty directory made the current one for the object's life: the
// Hall of Fame file lies in the current directory.
class TestDirectory {
public:
    TestDirectory();
    ~TestDirectory();
    TestDirectory(const TestDirectory&) = delete;
    TestDirectory& operator=(const TestDirectory&) = delete;
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path previous;
    std::filesystem::path path;
};

// Sets every global of the program back to its state at program start.
void ClearProgramGlobals();

class GameHarness {
public:
    // Installs the headless backend with the calendar clock at calendarStart
    // (ResetGame seeds the deal with its low 16 bits), makes a fresh empty
    // current directory for the Hall of Fame file, and creates and shows the
    // main window as the program does at entry. beforeWindow runs once the
    // backend and appInstance are there, before the class and window are made
    // (to limit timers, set an idle hook, or swap appInstance for other
    // resources).
    explicit GameHarness(std::int64_t calendarStart = 1000, std::function<void()> beforeWindow = {});
    // Destroys the window, dispatches what remains and removes the backend.
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    HWND Window() const { return window; }
    const std::filesystem::path& Directory() const { return directory.Path(); }

    // F1 pressed and released: starts a game when none runs.
    void PressF1();
    // The menu command, as choosing it sends it.
    void Command(UINT commandId);
    // Dispatches what is ready without advancing the clock.
    void Pump();
    // n timer ticks: each advances the clock by the game timer's interval
    // (at least the timer's granularity) and dispatches what is ready.
    void Tick(int n = 1);
    // Advances the clock by ms in small steps, dispatching as it goes.
    void RunFor(DWORD ms);
    DWORD TickMs() const;
    // The client area's top-left corner on the composed screen (below the menu bar).
    POINT ClientOrigin() const;

    // Client-area pixel, 0x00RRGGBB.
    std::uint32_t Pixel(int x, int y) const;
    Framebuffer Client() const;
    // PNG of the composed screen (frame, title bar, menu bar and client area);
    // give an absolute path, the current directory is the harness's own.
    bool SaveScreenshot(const char* path) const;

private:
    TestDirectory directory;
    HWND window = nullptr;
};

// A test-case name made of a table row's description (letters, digits, '_').
std::string RowTestName(const char* what);

// A colour as the client pixels hold it (0x00RRGGBB).
constexpr std::uint32_t Rgb(int red, int green, int blue)
{
    return (static_cast<std::uint32_t>(red) << 16) | (static_cast<std::uint32_t>(green) << 8) | static_cast<std::uint32_t>(blue);
}
