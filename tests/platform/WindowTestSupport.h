// Shared by the window-manager tests: a headless fixture and a window procedure
// that records every message it gets.
#pragma once

#include "platform/Clock.h"
#include "platform/Menu.h"
#include "platform/Messages.h"
#include "platform/Resources.h"
#include "platform/Timer.h"
#include "platform/Window.h"
#include "platform/backends/headless/Headless.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace wmtest {

struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// What the recording procedure saw, and what it should answer; reset by the fixture.
struct Recorder {
    std::vector<Received> messages;
    LRESULT createResult = 0;
    bool ownPaint = false;  // onMessage paints: no default processing of WM_PAINT
    // Called for every message before the default processing.
    std::function<void(HWND, UINT, WPARAM, LPARAM)> onMessage;

    std::vector<UINT> Kinds(UINT filterA = 0, UINT filterB = 0, UINT filterC = 0) const
    {
        std::vector<UINT> kinds;
        for (const Received& r : messages) {
            if (filterA == 0 || r.message == filterA || r.message == filterB || r.message == filterC) kinds.push_back(r.message);
        }
        return kinds;
    }
    int Count(UINT message) const
    {
        int n = 0;
        for (const Received& r : messages) n += r.message == message;
        return n;
    }
};

inline Recorder& Record()
{
    static Recorder recorder;
    return recorder;
}

inline LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Record().messages.push_back(Received{window, message, wParam, lParam});
    if (Record().onMessage) Record().onMessage(window, message, wParam, lParam);
    if (message == WM_CREATE) return Record().createResult;
    if (message == WM_PAINT && Record().ownPaint) return 0;
    return DefWindowProc(window, message, wParam, lParam);
}

constexpr const char* TEST_CLASS = "WmTest";
constexpr int TEST_MENU = 155;

// A module whose only resource is a small menu bar, for windows with a class menu.
inline const ResourceTable& TestResources()
{
    static const ResourceTable table = [] {
        ResourceTable t;
        t.moduleName = "WMTEST";
        MenuItemTemplate game{"&Game", 0, MF_POPUP, {MenuItemTemplate{"&Start", 100, 0, {}}}};
        t.menus[TEST_MENU].items.push_back(game);
        return t;
    }();
    return table;
}

constexpr const char* TEST_MENU_CLASS = "WmTestMenu";

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless::Install();
        Record() = Recorder{};
        WNDCLASS plain{};
        plain.style = CS_HREDRAW | CS_VREDRAW;
        plain.lpfnWndProc = RecordingProc;
        plain.lpszClassName = TEST_CLASS;
        ASSERT_TRUE(RegisterClass(&plain));
        WNDCLASS withMenu = plain;
        withMenu.lpszClassName = TEST_MENU_CLASS;
        withMenu.hInstance = CreateModuleInstance(&TestResources());
        withMenu.lpszMenuName = MAKEINTRESOURCE(TEST_MENU);
        ASSERT_TRUE(RegisterClass(&withMenu));
    }
    void TearDown() override { headless::Uninstall(); }

    // An overlapped window as the game makes it, without a menu.
    HWND MakeMain(bool show = true, const char* className = TEST_CLASS)
    {
        HWND window = CreateWindow(className, "Test", WS_OVERLAPPED, 30, 40, 525, 422, nullptr, nullptr, nullptr, nullptr);
        if (window && show) ShowWindow(window, SW_SHOW);
        return window;
    }
    HWND MakePopup(HWND owner, int x, int y, int w, int h)
    {
        HWND popup = CreateWindow(TEST_CLASS, "Popup", WS_POPUP, x, y, w, h, owner, nullptr, nullptr, nullptr);
        if (popup) ShowWindow(popup, SW_SHOW);
        return popup;
    }
    // Dispatches what is ready, as the program's message loop would.
    static void Pump() { headless::PumpMessages(); }
};

}  // namespace wmtest
