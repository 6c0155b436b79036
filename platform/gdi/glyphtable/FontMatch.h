// Which font files may serve a LOGFONT face name, best first, as fontconfig
// resolves them (the platform's own face names mapped to their look-alikes).
// Build time and tests only: the program itself draws from the glyph table.
#pragma once

#include <string>
#include <vector>

namespace gdi {

struct FontFile {
    std::string path;
    int index = 0;
    bool bold = false;  // the file's own face is bold
};

// Never throws; an empty list when fontconfig finds nothing at all.
std::vector<FontFile> MatchFontFiles(const std::string& faceName, bool bold);

}  // namespace gdi
