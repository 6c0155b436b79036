// The dialog's system menu, opened from the box at the caption's left: Move
// (which these fixed boxes cannot do) and Close.
#include "platform/dialogs/DialogSystemMenu.h"

#include "platform/dialogs/DialogRun.h"

#include "platform/menus/MenuTable.h"
#include "platform/menus/MenuTracker.h"

namespace dialogs {

void OpenSystemMenu(Running& dialog)
{
    menus::Menu menu;
    menu.items.push_back(menus::Item{"Move", 0xF010, MF_GRAYED, nullptr});
    menu.items.push_back(menus::Item{"", 0, MF_SEPARATOR, nullptr});
    menu.items.push_back(menus::Item{"Close", SC_CLOSE, 0, nullptr});
    HMENU handle = menus::Create(std::move(menu));
    const RECT& place = dialog.layout.window;
    HWND window = dialog.window;
    std::optional<UINT> choice = menus::TrackPopup(window, handle, place.left + FRAME, place.top + FRAME + CAPTION);
    DestroyMenu(handle);
    if (choice && IsWindow(window)) SendMessage(window, WM_SYSCOMMAND, *choice, 0);
}

}  // namespace dialogs
