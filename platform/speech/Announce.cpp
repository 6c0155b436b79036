// The announcement service: texts go to the backend while announcements are
// on; the screen reader's state comes from the backend.
#include "platform/Announce.h"

#include "platform/Backend.h"
#include "platform/speech/Announcements.h"

namespace {

// Off until the program turns it on; a new backend starts it off again.
bool enabled = false;

}  // namespace

BOOL Announce(LPCSTR text, UINT kind)
{
    if (!enabled || text == nullptr || *text == '\0') return FALSE;
    CurrentBackend().Announce(text, kind == ANNOUNCE_URGENT);
    return TRUE;
}

void EnableAnnouncements(BOOL on)
{
    enabled = on != FALSE;
}

BOOL AnnouncementsEnabled()
{
    return enabled ? TRUE : FALSE;
}

BOOL SystemParametersInfo(UINT action, UINT /*parameter*/, void* value, UINT /*iniFlags*/)
{
    if (action != SPI_GETSCREENREADER || value == nullptr) return FALSE;
    *static_cast<BOOL*>(value) = CurrentBackend().ScreenReaderRunning() ? TRUE : FALSE;
    return TRUE;
}

namespace speech {

void ResetAnnouncements()
{
    enabled = false;
}

std::string Spoken(std::string_view text)
{
    std::string out;
    bool gap = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '&') {
            // A mnemonic's mark goes; "&&" stands for the ampersand itself.
            if (i + 1 >= text.size() || text[i + 1] != '&') continue;
            ++i;
        }
        const bool dotRun = c == '.' && ((i + 1 < text.size() && text[i + 1] == '.') || (i > 0 && text[i - 1] == '.'));
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || dotRun) {
            gap = true;
            continue;
        }
        if (gap && !out.empty()) out += ' ';
        gap = false;
        out += c;
    }
    return out;
}

std::string JoinSpoken(std::initializer_list<std::string_view> parts)
{
    std::string out;
    for (std::string_view part : parts) {
        if (part.empty()) continue;
        if (!out.empty()) out += ", ";
        out += part;
    }
    return out;
}

}  // namespace speech
