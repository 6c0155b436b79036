// The platform tests' fixture: the headless backend installed fresh, window
// classes whose procedure records every message, a plain one and two with a
// menu bar, and the drivers for the modal loops of menus, dialogs and boxes.
#pragma once

#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"
#include "platform/Menu.h"
#include "platform/Messages.h"
#include "platform/Resources.h"
#include "platform/Timer.h"
#include "platform/Window.h"
#include "platform/backends/headless/Headless.h"
#include "platform/menus/MenuPaint.h"
#include "platform/wm/WindowFrame.h"
#include "tests/support/ModalScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace platformtest {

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
    std::vector<Received> Of(UINT message) const
    {
        std::vector<Received> found;
        for (const Received& r : messages) {
            if (r.message == message) found.push_back(r);
        }
        return found;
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
// A small menu bar: "&Game" with "&Start".
constexpr const char* TEST_MENU_CLASS = "WmTestMenu";
constexpr int TEST_MENU = 155;
// The game's kind of menu bar (TestMenu), on a white client area.
constexpr const char* UI_CLASS = "UiTest";
constexpr int MENU_ID = 155;

constexpr UINT ID_START = 40001;
constexpr UINT ID_PAUSE = 40002;
constexpr UINT ID_ABORT = 0;
constexpr UINT ID_GRAYED = 40003;
constexpr UINT ID_EXIT = 40027;
constexpr UINT ID_LEVEL1 = 40006;
constexpr UINT ID_SOUND = 40005;

// "Game": Start, Pause (checked), Abort (id 0), separator, Grayed, Exit.
// "Option": Start Level (1 checked, 2, 3), Sound (checked).
inline MenuTemplate TestMenu()
{
    auto item = [](const char* text, UINT id, UINT flags = 0) { return MenuItemTemplate{text, id, flags, {}}; };
    MenuItemTemplate game{"Game", 0, MF_POPUP, {}};
    game.items = {item("Start", ID_START),
                  item("Pause", ID_PAUSE, MF_CHECKED),
                  item("Abort", ID_ABORT),
                  MenuItemTemplate{"", 0, MF_SEPARATOR, {}},
                  item("Grayed", ID_GRAYED, MF_GRAYED),
                  item("Exit", ID_EXIT)};
    MenuItemTemplate levels{
        "Start Level", 0, MF_POPUP, {item("1", ID_LEVEL1, MF_CHECKED), item("2", ID_LEVEL1 + 1), item("3", ID_LEVEL1 + 2)}};
    MenuItemTemplate option{"Option", 0, MF_POPUP, {levels, item("Sound", ID_SOUND, MF_CHECKED)}};
    MenuTemplate menu;
    menu.items = {game, option};
    return menu;
}

// A module whose only resource is the small menu bar, for TEST_MENU_CLASS.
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

// Saves the screen as name in $HANDSTACK_SCREENSHOTS (else the temporary
// folder), so that the look can be checked by eye.
inline void SaveShot(const char* name)
{
    const char* dir = std::getenv("HANDSTACK_SCREENSHOTS");
    std::filesystem::path path = dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
    EXPECT_TRUE(headless::SaveScreen((path / name).string().c_str())) << (path / name);
}

class PlatformFixture : public ::testing::Test {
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

        resources.moduleName = "UITEST";
        resources.menus[MENU_ID] = TestMenu();
        instance = CreateModuleInstance(&resources);
        WNDCLASS ui{};
        ui.lpfnWndProc = RecordingProc;
        ui.hInstance = instance;
        ui.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        ui.lpszMenuName = MAKEINTRESOURCE(MENU_ID);
        ui.lpszClassName = UI_CLASS;
        ASSERT_TRUE(RegisterClass(&ui));
    }
    void TearDown() override
    {
        script.reset();
        headless::Uninstall();
    }

    // An overlapped window as the game makes it, without a menu unless its class has one.
    HWND MakeMain(bool show = true, const char* className = TEST_CLASS)
    {
        main = CreateWindow(className, "Test", WS_OVERLAPPED, 30, 40, 525, 422, nullptr, nullptr, nullptr, nullptr);
        if (main && show) ShowWindow(main, SW_SHOW);
        return main;
    }
    // The main window with the game's kind of menu bar, shown and painted.
    HWND MakeMenuMain(bool show = true)
    {
        main = CreateWindow(UI_CLASS, "Ui Test", WS_OVERLAPPED, 30, 40, 525, 422, nullptr, nullptr, instance, nullptr);
        if (main && show) {
            ShowWindow(main, SW_SHOW);
            UpdateWindow(main);
        }
        return main;
    }
    HWND MakePopup(HWND owner, int x, int y, int w, int h)
    {
        HWND popup = CreateWindow(TEST_CLASS, "Popup", WS_POPUP, x, y, w, h, owner, nullptr, nullptr, nullptr);
        if (popup) ShowWindow(popup, SW_SHOW);
        return popup;
    }
    // Dispatches what is ready, as the program's message loop would.
    static void Pump() { headless::PumpMessages(); }

    // Steps run one per wait of a modal loop, in order; a wait after the last
    // is a test failure.
    void Then(ModalScript::Step step) { Script().Then(std::move(step)); }
    void ThenKey(UINT key, WORD character = 0) { Script().ThenKey(key, character); }
    bool ScriptDone() const { return !script || (script->Finished() && script->Overruns() == 0); }

    // Where the menu's items lie on the screen, from the same layout the menu uses.
    RECT BarItem(int index)
    {
        HDC dc = GetDC(main);
        std::vector<RECT> rects = menus::LayoutBar(dc, *menus::Find(GetMenu(main)));
        ReleaseDC(main, dc);
        return rects.at(index);
    }
    POINT BarItemCentre(int index)
    {
        RECT r = BarItem(index);
        return POINT{static_cast<short>((r.left + r.right) / 2), static_cast<short>((r.top + r.bottom) / 2)};
    }
    // The centre of item of the drop-down under bar item barIndex.
    POINT DropDownItemCentre(int barIndex, int item)
    {
        HMENU popup = menus::Find(GetMenu(main))->items.at(barIndex).popup;
        HDC dc = GetDC(main);
        menus::PopupLayout layout = menus::LayoutPopup(dc, *menus::Find(popup));
        ReleaseDC(main, dc);
        RECT r = layout.items.at(item);
        int x = BarItem(barIndex).left + (r.left + r.right) / 2;
        int y = MENU_BAR_HEIGHT - 1 + (r.top + r.bottom) / 2;
        return POINT{static_cast<short>(x), static_cast<short>(y)};
    }

    std::vector<Received> Messages(UINT message) const { return Record().Of(message); }
    int Count(UINT message) const { return Record().Count(message); }

    ResourceTable resources;
    HINSTANCE instance = nullptr;
    HWND main = nullptr;

private:
    ModalScript& Script()
    {
        if (!script) {
            script.emplace();
            script->FailWhenDone();
        }
        return *script;
    }
    std::optional<ModalScript> script;
};

}  // namespace platformtest
