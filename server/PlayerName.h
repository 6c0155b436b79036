// The names the shared boards take: what the game's name box gives, 1 to 9
// Windows-1252 characters, printable, not only blanks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// Why the name (Windows-1252 bytes) is refused; nullopt when it is good.
std::optional<std::string> NameProblem(std::string_view cp1252);
// Its UTF-8 form, for the boards.
std::string NameToUtf8(std::string_view cp1252);

}  // namespace server
