// The input method's compose table: X's own for a UTF-8 locale is 512 KB and
// is parsed whole when SDL opens the input method, at every start; the name
// entry needs only the accented letters of Windows-1252, a few hundred lines.
#include "platform/backends/sdl/SdlCompose.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

struct Accent {
    const char* deadKey;  // the dead key's keysym
    const char* ascii;    // the keysym of the ASCII mark that follows the Compose key
    unsigned char alone;  // what the dead key gives before a space
    const char* letters;  // base letter, then its accented Latin-1 byte, in pairs
};

const Accent ACCENTS[] = {
    {"dead_grave",
     "grave",
     '`',
     "A\xC0"
     "E\xC8"
     "I\xCC"
     "O\xD2"
     "U\xD9"
     "a\xE0"
     "e\xE8"
     "i\xEC"
     "o\xF2"
     "u\xF9"},
    {"dead_acute",
     "apostrophe",
     '\'',
     "A\xC1"
     "E\xC9"
     "I\xCD"
     "O\xD3"
     "U\xDA"
     "Y\xDD"
     "a\xE1"
     "e\xE9"
     "i\xED"
     "o\xF3"
     "u\xFA"
     "y\xFD"},
    {"dead_circumflex",
     "asciicircum",
     '^',
     "A\xC2"
     "E\xCA"
     "I\xCE"
     "O\xD4"
     "U\xDB"
     "a\xE2"
     "e\xEA"
     "i\xEE"
     "o\xF4"
     "u\xFB"},
    {"dead_tilde",
     "asciitilde",
     '~',
     "A\xC3"
     "N\xD1"
     "O\xD5"
     "a\xE3"
     "n\xF1"
     "o\xF5"},
    {"dead_diaeresis",
     "quotedbl",
     '"',
     "A\xC4"
     "E\xCB"
     "I\xCF"
     "O\xD6"
     "U\xDC"
     "a\xE4"
     "e\xEB"
     "i\xEF"
     "o\xF6"
     "u\xFC"
     "y\xFF"},
    {"dead_cedilla",
     "comma",
     0xB8,
     "C\xC7"
     "c\xE7"},
    {"dead_abovering",
     "o",
     0xB0,
     "A\xC5"
     "a\xE5"},
};

// Two-key Compose sequences of the other Latin-1 letters and marks.
const char* const COMPOSE_PAIRS[][3] = {
    {"s", "s", "\xDF"},
    {"a", "e", "\xE6"},
    {"A", "E", "\xC6"},
    {"o", "slash", "\xF8"},
    {"O", "slash", "\xD8"},
    {"D", "minus", "\xD0"},
    {"d", "minus", "\xF0"},
    {"T", "H", "\xDE"},
    {"t", "h", "\xFE"},
    {"x", "x", "\xD7"},
    {"colon", "minus", "\xF7"},
    {"exclam", "exclam", "\xA1"},
    {"question", "question", "\xBF"},
    {"less", "less", "\xAB"},
    {"greater", "greater", "\xBB"},
};

void AppendUtf8(std::string& text, unsigned char latin1)
{
    if (latin1 < 0x80) {
        if (latin1 == '"' || latin1 == '\\') text += '\\';
        text += static_cast<char>(latin1);
        return;
    }
    text += static_cast<char>(0xC0 | (latin1 >> 6));
    text += static_cast<char>(0x80 | (latin1 & 0x3F));
}

void AppendLine(std::string& text, std::initializer_list<const char*> keys, unsigned char result)
{
    for (const char* key : keys) text += std::string("<") + key + "> ";
    text += ": \"";
    AppendUtf8(text, result);
    text += "\"\n";
}

bool UsesUtf8()
{
    const char* locale = nullptr;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    if (!locale) return false;  // the C locale: X's table is a short one
    std::string lower;
    for (const char* c = locale; *c; ++c) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

// Where X looks for the player's own table, after XCOMPOSEFILE.
bool PlayerHasComposeFile()
{
    std::error_code error;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
        if (std::filesystem::exists(std::filesystem::path(config) / "XCompose", error)) return true;
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        if (std::filesystem::exists(std::filesystem::path(home) / ".config" / "XCompose", error)) return true;
        if (std::filesystem::exists(std::filesystem::path(home) / ".XCompose", error)) return true;
    }
    return false;
}

// Writes text to a new memory file and names it in XCOMPOSEFILE; what went
// wrong otherwise. A memory file counts against the file size limit like any
// other: a table beyond it is not written at all (where SIGXFSZ is not
// ignored, the system would write part and end the program).
const char* WriteToMemoryFile(const std::string& text)
{
    struct rlimit limit {};
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < text.size()) return "file size limit";
    const int fd = memfd_create("handstack-compose", MFD_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    const ssize_t written = write(fd, text.data(), text.size());
    const int error = errno;
    if (written != static_cast<ssize_t>(text.size())) {
        close(fd);
        return written < 0 && error == EFBIG ? "file size limit" : written < 0 ? std::strerror(error) : "short write";
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    setenv("XCOMPOSEFILE", path.c_str(), 1);
    return nullptr;
}

}  // namespace

std::string LatinComposeTable()
{
    std::string text = "# The accented Latin-1 letters, by dead key and by Compose key.\n";
    for (const Accent& accent : ACCENTS) {
        for (const char* pair = accent.letters; pair[0] && pair[1]; pair += 2) {
            const char letter[2] = {pair[0], 0};
            const auto result = static_cast<unsigned char>(pair[1]);
            AppendLine(text, {accent.deadKey, letter}, result);
            AppendLine(text, {"Multi_key", accent.ascii, letter}, result);
        }
        AppendLine(text, {accent.deadKey, "space"}, accent.alone);
        AppendLine(text, {accent.deadKey, accent.deadKey}, accent.alone);
    }
    for (const auto& pair : COMPOSE_PAIRS) AppendLine(text, {"Multi_key", pair[0], pair[1]}, static_cast<unsigned char>(pair[2][0]));
    return text;
}

void UseLatinComposeTable()
{
    if (const char* own = std::getenv("XCOMPOSEFILE"); (own && *own) || PlayerHasComposeFile() || !UsesUtf8()) return;
    // An unnamed file in memory, read through its /proc name: nothing to
    // install beside the program and nothing left behind. It stays open: the
    // input method reads it again if it is opened again.
    const std::string table = LatinComposeTable();
    // Without it the input method reads the locale's whole table: dead keys
    // still give their letters, the start is a little slower.
    const char* problem = WriteToMemoryFile(table);
    if (problem == nullptr) return;
    // stderr may be a file under the same limit: the line is then lost (the
    // backend ignores SIGXFSZ), and the program goes on.
    std::fprintf(stderr, "handstack: the input method's compose table cannot be written (%s); the locale's own is used\n", problem);
}
