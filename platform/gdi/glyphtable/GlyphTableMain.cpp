// glyph_table_generator OUTPUT.cpp FACE:HEIGHT:WEIGHT...: renders each
// requested face and size with FreeType from the font fontconfig finds and
// writes them as the C++ glyph table the program draws its text from.
#include "platform/gdi/glyphtable/GlyphRender.h"
#include "platform/gdi/FontNames.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Request {
    std::string faceName;
    int height = 0;
    int weight = 0;
};

bool ParseRequest(const std::string& text, Request& request)
{
    const std::size_t second = text.rfind(':');
    const std::size_t first = second == std::string::npos || second == 0 ? std::string::npos : text.rfind(':', second - 1);
    if (first == std::string::npos) return false;
    request.faceName = text.substr(0, first);
    try {
        request.height = std::stoi(text.substr(first + 1, second - first - 1));
        request.weight = std::stoi(text.substr(second + 1));
    } catch (...) {
        return false;
    }
    return request.faceName.size() < LF_FACESIZE && request.height >= -256 && request.height <= 256;
}

LOGFONT LogFontOf(const Request& request)
{
    LOGFONT font{};
    font.lfHeight = static_cast<short>(request.height);
    font.lfWeight = static_cast<short>(request.weight);
    std::strncpy(font.lfFaceName, request.faceName.c_str(), LF_FACESIZE - 1);
    return font;
}

std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// Appends the glyph's rows, whole bytes each, leftmost pixel in the high bit.
void PackBits(const glyphs::RenderedGlyph& glyph, std::vector<unsigned char>& bits)
{
    const int stride = (glyph.width + 7) / 8;
    for (int y = 0; y < glyph.rows; ++y) {
        std::vector<unsigned char> line(static_cast<std::size_t>(stride), 0);
        for (int x = 0; x < glyph.width; ++x) {
            if (glyph.bits[static_cast<std::size_t>(y) * glyph.width + x]) line[x >> 3] |= static_cast<unsigned char>(0x80 >> (x & 7));
        }
        bits.insert(bits.end(), line.begin(), line.end());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp FACE:HEIGHT:WEIGHT...\n", argv[0]);
        return 2;
    }
    std::vector<Request> requests;
    std::set<std::tuple<std::string, int, bool>> seen;
    for (int i = 2; i < argc; ++i) {
        Request request;
        if (!ParseRequest(argv[i], request)) {
            std::fprintf(stderr, "glyph_table_generator: not FACE:HEIGHT:WEIGHT: %s\n", argv[i]);
            return 2;
        }
        // Weights below 600 draw alike, as do names of one family.
        if (seen.insert({gdi::FamilyKey(request.faceName), request.height, request.weight >= 600}).second) requests.push_back(request);
    }

    std::ostringstream faces;
    std::ostringstream tables;
    std::vector<unsigned char> bits;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const Request& request = requests[i];
        std::optional<glyphs::RenderedFace> face = glyphs::RenderFace(LogFontOf(request));
        if (!face) {
            std::fprintf(
                stderr, "glyph_table_generator: no scalable font for \"%s\" (is fonts-liberation2 installed?)\n", request.faceName.c_str());
            return 1;
        }
        tables << "const Glyph FACE_" << i << "[256] = {\n";
        for (const glyphs::RenderedGlyph& glyph : face->glyphs) {
            tables << "    {" << glyph.width << ", " << glyph.rows << ", " << glyph.left << ", " << glyph.top << ", " << glyph.advance
                   << ", " << bits.size() << "},\n";
            PackBits(glyph, bits);
        }
        tables << "};\n";
        faces << "    {" << Quoted(request.faceName) << ", " << Quoted(gdi::FamilyKey(request.faceName)) << ", " << Quoted(face->file)
              << ", " << request.height << ", " << request.weight << ", " << (request.weight >= 600 ? "true" : "false") << ", "
              << face->ppem << ", {" << face->height << ", " << face->ascent << ", " << face->descent << ", " << face->internalLeading
              << ", " << face->aveCharWidth << ", " << face->maxCharWidth << "}, FACE_" << i << "},\n";
    }

    std::ostringstream out;
    out << "// The glyph table, made by glyph_table_generator from the fonts fontconfig\n"
           "// found when the program was built. Generated: do not edit.\n"
           "#include \"platform/gdi/GlyphTable.h\"\n\nnamespace gdi {\n\nnamespace {\n\n"
        << tables.str() << "\n}  // namespace\n\nconst std::uint8_t GLYPH_BITS[] = {";
    for (std::size_t i = 0; i < bits.size(); ++i) out << (i % 24 == 0 ? "\n    " : " ") << static_cast<int>(bits[i]) << ",";
    if (bits.empty()) out << "0";
    out << "\n};\n\nconst GlyphFace GLYPH_FACES[] = {\n"
        << faces.str() << "};\n\nconst int GLYPH_FACE_COUNT = " << requests.size() << ";\n\n}  // namespace gdi\n";

    const std::string text = out.str();
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
        std::fprintf(stderr, "glyph_table_generator: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
