// The platform's face names mapped to their look-alikes, shared by the glyph
// table's maker (which asks fontconfig for them) and the run-time lookup.
#include "platform/gdi/FontNames.h"

#include <algorithm>
#include <cstddef>
#include <cctype>
#include <map>

namespace gdi {

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// The platform's sans faces look most like Arial, whose metric-compatible
// stand-in fontconfig maps; its serif and fixed faces likewise.
std::string LookAlike(const std::string& face)
{
    static const std::map<std::string, std::string> aliases = {
        {"ms sans serif", "Arial"},
        {"ms shell dlg", "Arial"},
        {"ms shell dlg 2", "Arial"},
        {"microsoft sans serif", "Arial"},
        {"helv", "Arial"},
        {"system", "Arial"},
        {"ms serif", "Times New Roman"},
        {"tms rmn", "Times New Roman"},
        {"fixedsys", "Courier New"},
        {"terminal", "Courier New"},
        {"courier", "Courier New"},
    };
    auto found = aliases.find(Lower(face));
    return found == aliases.end() ? face : found->second;
}

std::string FamilyKey(const std::string& face)
{
    return Lower(LookAlike(face));
}

std::string FaceName(const LOGFONT& font)
{
    std::size_t length = 0;
    while (length < LF_FACESIZE && font.lfFaceName[length]) ++length;
    return std::string(font.lfFaceName, length);
}

int RequestedHeight(const LOGFONT& font)
{
    constexpr int LARGEST = 256;
    if (font.lfHeight == 0) return 16;
    return std::clamp<int>(font.lfHeight, -LARGEST, LARGEST);
}

}  // namespace gdi
