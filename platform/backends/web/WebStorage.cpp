// The page's persistent storage, through the page half of the backend.
#include "platform/backends/web/WebStorage.h"

extern "C" {
int web_StorageWrite(const char* name, const unsigned char* bytes, int length);
int web_StorageRead(const char* name, unsigned char* buffer, int size);
void web_StorageRemove(const char* name);
int web_StorageNames(char* buffer, int size);
int web_StorageLock(const char* name, int exclusive, int wait);
void web_StorageUnlock(const char* name);
}

namespace web {

bool StoreFile(const std::string& name, const std::vector<unsigned char>& bytes)
{
    return web_StorageWrite(name.c_str(), bytes.data(), static_cast<int>(bytes.size())) == 1;
}

bool LoadStoredFile(const std::string& name, std::vector<unsigned char>& bytes)
{
    // A file larger than the first guess is read again at its full length.
    bytes.resize(1024);
    int length = web_StorageRead(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    if (length < 0) return false;
    if (static_cast<std::size_t>(length) > bytes.size()) {
        bytes.resize(static_cast<std::size_t>(length));
        length = web_StorageRead(name.c_str(), bytes.data(), length);
        if (length < 0) return false;
    }
    bytes.resize(static_cast<std::size_t>(length));
    return true;
}

void RemoveStoredFile(const std::string& name)
{
    web_StorageRemove(name.c_str());
}

std::vector<std::string> StoredFileNames()
{
    // The names come as one text, each followed by a zero byte.
    std::vector<char> text(1024);
    int length = web_StorageNames(text.data(), static_cast<int>(text.size()));
    if (static_cast<std::size_t>(length) > text.size()) {
        text.resize(static_cast<std::size_t>(length));
        length = web_StorageNames(text.data(), length);
    }
    std::vector<std::string> names;
    std::size_t start = 0;
    for (std::size_t k = 0; k < static_cast<std::size_t>(length) && k < text.size(); ++k) {
        if (text[k] != '\0') continue;
        names.emplace_back(text.data() + start, k - start);
        start = k + 1;
    }
    return names;
}

int LockStoredFile(const std::string& name, bool exclusive, bool wait)
{
    return web_StorageLock(name.c_str(), exclusive ? 1 : 0, wait ? 1 : 0);
}

void UnlockStoredFile(const std::string& name)
{
    web_StorageUnlock(name.c_str());
}

}  // namespace web
