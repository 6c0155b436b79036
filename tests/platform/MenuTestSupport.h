// Shared by the menu, dialog and message-box tests: a headless fixture with a
// main window that carries a small menu and records its messages, and a script
// of steps that answers the modal loops' idle moments.
#pragma once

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

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace uitest {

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
    game.items = {item("Start", ID_START), item("Pause", ID_PAUSE, MF_CHECKED), item("Abort", ID_ABORT),
                  MenuItemTemplate{"", 0, MF_SEPARATOR, {}}, item("Grayed", ID_GRAYED, MF_GRAYED), item("Exit", ID_EXIT)};
    MenuItemTemplate levels{"Start Level", 0, MF_POPUP, {item("1", ID_LEVEL1, MF_CHECKED), item("2", ID_LEVEL1 + 1), item("3", ID_LEVEL1 + 2)}};
    MenuItemTemplate option{"Option", 0, MF_POPUP, {levels, item("Sound", ID_SOUND, MF_CHECKED)}};
    MenuTemplate menu;
    menu.items = {game, option};
    return menu;
}

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

inline std::vector<Received>& Log()
{
    static std::vector<Received> log;
    return log;
}

inline LRESULT MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Log().push_back(Received{message, wParam, lParam});
    if (message == WM_MENUSELECT) return 0;
    return DefWindowProc(window, message, wParam, lParam);
}

// The steps the test gives for the moments a modal loop would wait.
struct Script {
    std::deque<std::function<void()>> steps;
    int overruns = 0;
};

inline Script& TheScript()
{
    static Script script;
    return script;
}

inline void RunNextStep()
{
    Script& script = TheScript();
    if (!script.steps.empty()) {
        auto step = std::move(script.steps.front());
        script.steps.pop_front();
        step();
        return;
    }
    // The script ran out while something modal is still open: say so, then
    // press Esc and Enter to get out; give up for good when that fails.
    if (++script.overruns == 1) ADD_FAILURE() << "a modal loop is still waiting after the script's last step";
    if (script.overruns > 20) {
        std::fprintf(stderr, "modal loop never ended\n");
        std::abort();
    }
    bool enter = script.overruns % 3 == 0;
    headless::PressKey(enter ? VK_RETURN : VK_ESCAPE, enter ? 0x0D : 0x1B);
}

// Saves the screen as name in $HANDSTACK_SCREENSHOTS (else the temporary
// folder), so that the look can be checked by eye.
inline void SaveShot(const char* name)
{
    const char* dir = std::getenv("HANDSTACK_SCREENSHOTS");
    std::filesystem::path path = dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
    EXPECT_TRUE(headless::SaveScreen((path / name).string().c_str())) << (path / name);
}

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless::Install();
        Log().clear();
        TheScript() = Script{};
        resources.moduleName = "UITEST";
        resources.menus[MENU_ID] = TestMenu();
        instance = CreateModuleInstance(&resources);
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = MainProc;
        windowClass.hInstance = instance;
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszMenuName = MAKEINTRESOURCE(MENU_ID);
        windowClass.lpszClassName = "UiTest";
        ASSERT_TRUE(RegisterClass(&windowClass));
        headless::SetIdleHook(RunNextStep);
    }
    void TearDown() override { headless::Uninstall(); }

    HWND MakeMain(bool show = true)
    {
        main = CreateWindow("UiTest", "Ui Test", WS_OVERLAPPED, 30, 40, 525, 422, nullptr, nullptr, instance, nullptr);
        if (main && show) {
            ShowWindow(main, SW_SHOW);
            UpdateWindow(main);
        }
        return main;
    }

    // Steps run one per idle moment of a modal loop, in order.
    void Then(std::function<void()> step) { TheScript().steps.push_back(std::move(step)); }
    void ThenKey(UINT key, WORD character = 0)
    {
        Then([key, character] { headless::PressKey(key, character); });
    }
    static bool ScriptDone() { return TheScript().steps.empty() && TheScript().overruns == 0; }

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

    std::vector<Received> Messages(UINT message) const
    {
        std::vector<Received> found;
        for (const Received& r : Log()) {
            if (r.message == message) found.push_back(r);
        }
        return found;
    }
    int Count(UINT message) const { return static_cast<int>(Messages(message).size()); }

    ResourceTable resources;
    HINSTANCE instance = nullptr;
    HWND main = nullptr;
};

}  // namespace uitest
