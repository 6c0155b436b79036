// Breaking a static text into the lines of its rectangle.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace dialogs {

// Breaks text into lines no wider than width (as measure says), at blanks.
// Runs of blanks stay as they stand inside a line; the run where a line breaks
// is dropped. A word wider than a whole line is broken between characters.
// "\n" (with or without "\r") breaks a line too.
std::vector<std::string> WrapText(const std::string& text, int width, const std::function<int(const std::string&)>& measure);

}  // namespace dialogs
