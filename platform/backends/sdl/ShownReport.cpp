// Hashing what was read back and appending its line, one whole line a write.
#include "platform/backends/sdl/ShownReport.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::uint32_t Channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const unsigned long top = mask >> shift;
    return static_cast<std::uint32_t>((((pixel & mask) >> shift) * 255 + top / 2) / top);
}

}  // namespace

std::uint32_t RgbOfPixel(unsigned long pixel, unsigned long redMask, unsigned long greenMask, unsigned long blueMask)
{
    return Channel(pixel, redMask) << 16 | Channel(pixel, greenMask) << 8 | Channel(pixel, blueMask);
}

std::string ShownReportPath()
{
    const char* path = std::getenv("HANDSTACK_REPORT_SHOWN");
    return path != nullptr ? path : "";
}

void AppendShownReport(const std::string& path, const char* label, RECT area, RECT leftOut, const std::vector<std::uint32_t>* pixels,
                       const std::string& reason)
{
    std::string line = label;
    if (pixels != nullptr) {
        std::uint64_t hash = 14695981039346656037ull;
        const int width = area.right - area.left;
        for (std::size_t i = 0; i < pixels->size(); ++i) {
            const int x = area.left + static_cast<int>(i % static_cast<std::size_t>(width));
            const int y = area.top + static_cast<int>(i / static_cast<std::size_t>(width));
            const bool out = x >= leftOut.left && x < leftOut.right && y >= leftOut.top && y < leftOut.bottom;
            const std::uint32_t rgb = out ? 0 : (*pixels)[i];
            for (const int shift : {16, 8, 0}) hash = (hash ^ ((rgb >> shift) & 0xFF)) * 1099511628211ull;
        }
        // The rectangles too, so that a reader can hash a screenshot alike.
        char text[128];
        std::snprintf(text,
                      sizeof text,
                      " %016llx %d %d %d %d without %d %d %d %d",
                      static_cast<unsigned long long>(hash),
                      area.left,
                      area.top,
                      area.right,
                      area.bottom,
                      leftOut.left,
                      leftOut.top,
                      leftOut.right,
                      leftOut.bottom);
        line += text;
    } else {
        line += " unread: " + reason;
    }
    line += "\n";
    // Opened for each line, so that a reader sees every line whole at once.
    if (std::FILE* report = std::fopen(path.c_str(), "a")) {
        std::fputs(line.c_str(), report);
        std::fclose(report);
    }
}
