// What the rest of the platform asks of the announcement service: a fresh
// start with a new backend, the few words its menus and dialogs say, and
// texts made fit to be spoken.
#pragma once

#include <string>
#include <initializer_list>
#include <string_view>

namespace speech {

void ResetAnnouncements();

// The words the menus and dialogs add to their own texts.
constexpr const char* WORD_SUBMENU = "submenu";
constexpr const char* WORD_CHECKED = "checked";
constexpr const char* WORD_GRAYED = "unavailable";
constexpr const char* WORD_DIALOG = "dialog";
constexpr const char* WORD_BUTTON = "button";
constexpr const char* WORD_DEFAULT_BUTTON = "default button";
constexpr const char* WORD_EDIT = "edit";
constexpr const char* WORD_BLANK = "blank";
constexpr const char* WORD_SPACE = "space";

// text as a voice should read it: mnemonic marks ("&") and the runs of dots
// and blanks that align a text on the screen are left out, each run made one
// blank; the ends are trimmed.
std::string Spoken(std::string_view text);
// The parts joined with ", ", empty parts left out.
std::string JoinSpoken(std::initializer_list<std::string_view> parts);

}  // namespace speech
