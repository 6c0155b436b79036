// handstack_rc: compiles the resource script and the pictures it names into
// a C++ source file. Usage: handstack_rc SCRIPT OUTPUT.cpp
// Any fault is reported as "SCRIPT:LINE: error: ..." and fails the run.
#include "resources/Palette.h"
#include "resources/compiler/Emit.h"
#include "resources/compiler/ScriptError.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace {

// An icon may have clear pixels (alpha 0) beside its opaque ones; a bitmap
// has none (its alpha is dropped). A picture is kept as 4-bit palette indices,
// so an icon with clear pixels has 15 of the 16 colours at most.
Framebuffer LoadPicture(const PictureSource& source, const std::filesystem::path& folder, bool icon)
{
    std::filesystem::path path = folder / source.path;
    if (!std::filesystem::is_regular_file(path)) throw ScriptError(source.line, "picture file '" + source.path + "' not found");
    Framebuffer image;
    if (!LoadPng(path.string().c_str(), image, icon))
        throw ScriptError(source.line, "picture file '" + source.path + "' is not a readable PNG");
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t transparency = image.At(x, y) >> 24;
            if (transparency == 0xFF) continue;
            if (transparency != 0)
                throw ScriptError(source.line,
                                  "icon '" + source.path + "' is partly transparent at (" + std::to_string(x) + ", " + std::to_string(y) +
                                      "): an icon's pixels are opaque or clear");
            if (PaletteIndex(image.At(x, y)) < 0) {
                char colour[16];
                std::snprintf(colour, sizeof colour, "#%06X", static_cast<unsigned>(image.At(x, y)));
                throw ScriptError(source.line,
                                  "picture '" + source.path + "' has the colour " + colour + " at (" + std::to_string(x) + ", " +
                                      std::to_string(y) + "), which is not one of the 16 palette colours");
            }
        }
    bool used[17] = {};
    for (std::uint32_t pixel : image.pixels) used[pixel == CLEAR_PIXEL ? 16 : PaletteIndex(pixel)] = true;
    if (std::count(std::begin(used), std::end(used), true) == 17)
        throw ScriptError(
            source.line,
            "icon '" + source.path + "' has clear pixels and all 16 colours: an icon with clear pixels has 15 colours at most");
    return image;
}

// Written whole to a side file first, so that a half-written source never
// stands in the output's place.
bool WriteSource(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary);
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: handstack_rc SCRIPT OUTPUT.cpp\n";
        return 2;
    }
    const std::filesystem::path scriptPath = argv[1];
    const std::filesystem::path outputPath = argv[2];
    std::ifstream in(scriptPath, std::ios::binary);
    if (!in) {
        std::cerr << scriptPath.string() << ": error: cannot read the resource script\n";
        return 1;
    }
    std::ostringstream source;
    source << in.rdbuf();
    std::filesystem::path folder = scriptPath.parent_path();
    if (folder.empty()) folder = ".";

    try {
        Script script = ParseScript(source.str(), folder.string());
        Pictures pictures;
        for (const auto& [id, picture] : script.bitmaps) pictures.bitmaps[id] = LoadPicture(picture, folder, false);
        for (const auto& [id, picture] : script.icons) pictures.icons[id] = LoadPicture(picture, folder, true);
        if (!WriteSource(outputPath, EmitTable(script, pictures, scriptPath.filename().string()))) {
            std::cerr << outputPath.string() << ": error: cannot write the generated source\n";
            return 1;
        }
    } catch (const ScriptError& error) {
        std::cerr << scriptPath.string() << ":" << error.line << ": error: " << error.what() << "\n";
        // A stale table must not survive a failed compile.
        std::filesystem::remove(outputPath);
        return 1;
    }
    return 0;
}
