// Face names: the 16-bit platform's own names stand for the metric look-alikes
// that fontconfig knows, and faces are told apart by a lower-case family key.
#pragma once

#include "platform/Text.h"

#include <string>

namespace gdi {

// The family to ask fontconfig for: "MS Sans Serif" is "Arial", and so on.
std::string LookAlike(const std::string& face);
// The family a face name stands for, in lower case: the key of the glyph table.
std::string FamilyKey(const std::string& face);

// The face name a LOGFONT holds, up to its first zero.
std::string FaceName(const LOGFONT& font);
// The LOGFONT's height, 0 meaning the usual 16-pixel cell. Sizes are kept
// within 256 pixels, as the glyph table's maker keeps them.
int RequestedHeight(const LOGFONT& font);

}  // namespace gdi
