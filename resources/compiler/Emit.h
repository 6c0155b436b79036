// Writes the C++ source that defines HandstackResources() from a parsed
// script and its pictures (each already checked against the palette).
#pragma once

#include "platform/Framebuffer.h"
#include "resources/compiler/Script.h"

#include <map>
#include <string>

struct Pictures {
    std::map<int, Framebuffer> bitmaps;
    std::map<int, Framebuffer> icons;
};

std::string EmitTable(const Script& script, const Pictures& pictures, const std::string& scriptName);
