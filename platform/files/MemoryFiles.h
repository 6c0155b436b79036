// A file service in memory, for tests and fuzzers: fast enough to run a save
// and a load for every fuzz input, and able to make any one operation fail to
// show that a failed save leaves the old file alone. Folders are made with
// makeFolder; the current one ("") is always there.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace memoryfiles {

using Bytes = std::vector<std::uint8_t>;

// Installs the memory file service, emptied; Uninstall puts back the service
// installed before.
void Install();
void Uninstall();

// The files there now, by path.
std::map<std::string, Bytes>& Files();

// The operations that can be made to fail.
enum class Operation { OpenRead, Read, OpenWrite, CreateNew, Write, Flush, Close, Rename, Remove, COUNT };
// The countdown-th call (1 = the next) of operation fails; 0 clears it. A
// failing Write may first store part of its data (partialBytes of it). Only
// the closes of files written to count (no other close can fail a save).
void FailAt(Operation operation, int countdown, long partialBytes = 0);
// Every write call stores at most this many bytes (0: no limit), as a busy
// disk may.
void LimitWrites(long bytes);
// Whether a planned failure has happened.
bool FailureHappened();

}  // namespace memoryfiles
