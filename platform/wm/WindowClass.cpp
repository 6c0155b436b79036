// Window classes: registered once by name (case does not matter), looked up by
// CreateWindow.
#include "platform/Window.h"

#include "platform/wm/WindowTable.h"

#include <cctype>

namespace wm {
std::string ClassKey(LPCSTR name)
{
    std::string key = name ? name : "";
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a signed char gives for bytes above 127.
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}
}  // namespace wm

BOOL RegisterClass(const WNDCLASS* windowClass)
{
    if (!windowClass || !windowClass->lpfnWndProc || !windowClass->lpszClassName || !*windowClass->lpszClassName) return FALSE;
    std::string key = wm::ClassKey(windowClass->lpszClassName);
    auto& classes = wm::Wm().classes;
    // A name that differs only in case is a duplicate: the first registration stays and the second
    // fails.
    if (classes.count(key)) return FALSE;
    wm::WindowClass entry;
    entry.name = windowClass->lpszClassName;
    entry.style = windowClass->style;
    entry.procedure = windowClass->lpfnWndProc;
    entry.instance = windowClass->hInstance;
    entry.background = windowClass->hbrBackground;
    entry.icon = windowClass->hIcon;
    // A menu name can be a number in pointer form, which must not be read as text; real text is
    // copied into menuNameText instead.
    if (windowClass->lpszMenuName && !IS_INTRESOURCE(windowClass->lpszMenuName)) {
        entry.menuNameText = windowClass->lpszMenuName;
    } else {
        entry.menuName = windowClass->lpszMenuName;
    }
    classes.emplace(key, std::move(entry));
    return TRUE;
}
