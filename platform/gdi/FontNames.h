// Face names: the 16-bit platform's own names stand for the metric look-alikes
// that fontconfig knows, and faces are told apart by a lower-case family key.
#pragma once

#include <string>

namespace gdi {

// The family to ask fontconfig for: "MS Sans Serif" is "Arial", and so on.
std::string LookAlike(const std::string& face);
// The family a face name stands for, in lower case: the key of the glyph table.
std::string FamilyKey(const std::string& face);

}  // namespace gdi
