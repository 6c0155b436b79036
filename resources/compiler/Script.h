// What a resource script says: the module's names, menus and dialogs as the
// platform's templates, and the pictures by file, each with its script line.
#pragma once

#include "platform/Resources.h"

#include <map>
#include <string>

struct PictureSource {
    std::string path;  // as written, relative to the script's folder
    int line = 0;
};

struct Script {
    std::string moduleName;
    std::string description;
    std::map<int, MenuTemplate> menus;
    std::map<int, DialogTemplate> dialogs;
    std::map<int, PictureSource> bitmaps;
    std::map<int, PictureSource> icons;
};

// Parses the script's text; folder is where INCLUDE looks for its headers.
// Throws ScriptError at the first fault.
Script ParseScript(const std::string& source, const std::string& folder);
