// The window tests' report of what the desktop window shows: both desktop
// backends append a line for each ReportShown when HANDSTACK_REPORT_SHOWN
// names a file (free of SDL, like the zoom rule beside it).
#pragma once

#include "platform/Types.h"

#include <cstdint>
#include <string>
#include <vector>

// The 0x00RRGGBB of an X image's pixel by its channel masks (each channel
// scaled to 8 bits).
std::uint32_t RgbOfPixel(unsigned long pixel, unsigned long redMask, unsigned long greenMask, unsigned long blueMask);
// The file the environment names; empty for none.
std::string ShownReportPath();
// Appends "label HASH L T R B without L T R B" for pixels (area's, row by row,
// 0x00RRGGBB, as read back from the display; those inside leftOut taken for
// black), or "label unread: reason" when pixels is null. HASH: FNV-1a 64 over
// the red, green and blue bytes.
void AppendShownReport(const std::string& path, const char* label, RECT area, RECT leftOut, const std::vector<std::uint32_t>* pixels,
                       const std::string& reason);
