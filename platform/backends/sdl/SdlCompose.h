// A small compose table of our own for the input method: the dead-key and
// Compose-key sequences of the accented Latin-1 letters a name can hold.
#pragma once

#include <string>

// The table as a Compose file (UTF-8).
std::string LatinComposeTable();
// Makes the X input method read LatinComposeTable instead of the locale's
// whole table (half a megabyte, parsed at every start), unless the player has
// a compose table of their own or the locale is not UTF-8; where it cannot be
// written (a file size limit) it says so in one line on stderr and leaves the
// locale's table in use. Call before SDL_Init.
void UseLatinComposeTable();
