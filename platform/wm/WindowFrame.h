// The frame metrics of our windows: what an outer size leaves as client area.
#pragma once

// Rows of the menu bar between the top of a window's surface and its client area.
constexpr int MENU_BAR_HEIGHT = 20;

namespace wm {

// An overlapped window: a one-pixel border left, right and below; the caption
// row band (drawn by the desktop, not by us) takes 19 rows including the top
// border; the menu bar, when there is one, the MENU_BAR_HEIGHT rows under it.
constexpr int FRAME_BORDER = 1;
constexpr int CAPTION_ROWS = 19;

// The screen surface when no overlapped window exists yet.
constexpr int DEFAULT_SCREEN_WIDTH = 523;
constexpr int DEFAULT_SCREEN_HEIGHT = 402;
// RGB(0, 128, 128) as a framebuffer pixel.
constexpr unsigned DESKTOP_PIXEL = 0x00008080;

}  // namespace wm
