// The options kept between runs: a small text file beside the Hall of Fame
// (the page keeps it in its storage), read at start and written when one changes.
#pragma once

#include "platform/Types.h"

#include <string>

constexpr const char* SETTINGS_FILE = "Handstack.ini";
constexpr const char* SETTINGS_SECTION = "[Handstack]";

// One key of the file. get: the value now, as the file holds it. set: makes
// value the program's and returns true, or returns false for a value the key
// cannot take; with a null window it only checks.
struct SettingKey {
    const char* name;
    std::string (*get)();
    bool (*set)(HWND window, const std::string& value);
};

// The keys, in the order the file lists them.
extern const SettingKey SETTING_KEYS[];
extern const int SETTING_KEY_COUNT;

// What the file holds as the program last read or wrote it. Global like the
// options it mirrors, for one run.
struct SettingsRecord {
    bool ready = false;  // loaded: changes from now on are written
    std::string written;
};
extern SettingsRecord Settings;

// The file's text for the options as they are now.
std::string SettingsText();
// Reads the file and makes its values the program's. A missing file leaves
// the start values; a damaged or unknown one is ignored with one line on
// stderr, and the start values stay.
void LoadSettings(HWND window);
// Writes the file when an option differs from what it holds (one line on
// stderr when it cannot).
void SaveSettingsIfChanged();

// Helpers for keys: a 0/1 flag with its menu item's mark, and a whole number.
bool SetFlagSetting(HWND window, const std::string& value, UINT commandId, short& flag);
bool ParseWholeNumber(const std::string& value, int least, int most, int& number);
