// The operating system's files (POSIX), for an entry to install with UseFiles:
// locks with flock, saves flushed with fsync, links and pipes handled with care.
#pragma once

#include "platform/Files.h"

FileService PosixFiles();
