// Face names to font files through fontconfig, for the glyph table's maker.
// The 16-bit platform's own face names are asked for by their look-alikes.
#include "platform/gdi/glyphtable/FontMatch.h"

#include "platform/gdi/FontNames.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>

namespace gdi {

namespace {

FcConfig* Config()
{
    // Loaded once; fontconfig's own cache makes later matches cheap.
    static FcConfig* config = FcInitLoadConfigAndFonts();
    return config;
}

// Fontconfig answers with its nearest font, so success doesn't mean the family itself is
// installed. The file argument is written only on success.
bool MatchOne(const std::string& family, bool bold, FontFile& file)
{
    FcConfig* config = Config();
    if (!config) return false;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must come before FcFontMatch, which expects a pattern with the
    // configuration's rules and the defaults already applied.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    FcChar8* path = nullptr;
    int index = 0;
    int weight = FC_WEIGHT_REGULAR;
    bool found = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path;
    if (found) {
        // Index and weight keep their defaults, 0 and regular, if the match lacks them.
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        // The path belongs to the match, so it is copied here before the match is destroyed below.
        file.path = reinterpret_cast<const char*>(path);
        file.index = index;
        // Taken from the font found, not the one requested: RenderFace thickens the glyphs itself
        // when bold was wanted and this is false.
        file.bold = weight >= FC_WEIGHT_DEMIBOLD;
    }
    FcPatternDestroy(match);
    return found;
}

// One file can hold several faces, so path and index must both agree. The earlier entry stays,
// keeping the best-first order.
void AddUnique(std::vector<FontFile>& files, FontFile file)
{
    for (const FontFile& known : files) {
        if (known.path == file.path && known.index == file.index) return;
    }
    files.push_back(std::move(file));
}

}  // namespace

std::vector<FontFile> MatchFontFiles(const std::string& faceName, bool bold)
{
    static std::map<std::pair<std::string, bool>, std::vector<FontFile>> known;
    // Names with one family key share an entry, while bold and regular are kept apart. Empty
    // results are remembered too.
    auto key = std::make_pair(FamilyKey(faceName), bold);
    auto cached = known.find(key);
    if (cached != known.end()) return cached->second;

    std::vector<FontFile> files;
    FontFile file;
    if (!faceName.empty() && MatchOne(LookAlike(faceName), bold, file)) AddUnique(files, file);
    if (MatchOne("sans-serif", bold, file)) AddUnique(files, file);
    // Without a working fontconfig, the usual places of the sans faces.
    static const char* const wellKnown[] = {
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    // These come last, after whatever fontconfig gave. The error_code overload makes a path that
    // can't be examined count as absent instead of throwing.
    for (const char* path : wellKnown) {
        std::error_code error;
        if (std::filesystem::exists(path, error)) AddUnique(files, FontFile{path, 0, false});
    }
    known.emplace(key, files);
    return files;
}

}  // namespace gdi
