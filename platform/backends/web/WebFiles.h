// The page's file service: files in the module's memory, each file put in
// place also kept in the page's storage, so that it is there again at the
// next visit.
#pragma once

#include "platform/Files.h"

// Copies every file the page's storage keeps into the module's memory
// (folders made as needed); call once, before the program looks at its
// files. Storage names are the files' paths, from the current directory.
void RestoreStoredFiles();
// The service to install: renaming a file into place stores it (a storage that
// refuses fails the rename, as a full disk fails it on the desktop); removing
// one removes it from the storage too. A stored file's lock is shared by every
// tab of the page (the Web Locks API), and opening or locking one reads what
// the storage holds now, which another tab may have changed.
FileService WebFiles();
