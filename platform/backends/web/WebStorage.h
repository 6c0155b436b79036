// Files kept in the page's persistent storage, whole, under their names: a
// save is written at once and either kept or refused on the spot.
#pragma once

#include <string>
#include <vector>

namespace web {

// True once the bytes are stored under name; false when the storage refuses.
bool StoreFile(const std::string& name, const std::vector<unsigned char>& bytes);
// The stored bytes of name, or false when none are stored.
bool LoadStoredFile(const std::string& name, std::vector<unsigned char>& bytes);
// Forgets name; nothing happens when none is stored.
void RemoveStoredFile(const std::string& name);
// The names of every stored file.
std::vector<std::string> StoredFileNames();
// Takes the lock on name that every tab of the page shares, at once or (wait)
// within 2 s; 1 once held, 0 when another tab holds it.
int LockStoredFile(const std::string& name, bool exclusive, bool wait);
void UnlockStoredFile(const std::string& name);

}  // namespace web
