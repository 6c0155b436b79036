// What emscripten 3.1.6's C library declares but does not give: getrandom,
// here from the browser's randomness, which getentropy reaches.
#include <cstddef>  // before sys/random.h, which needs size_t and does not include it
#include <sys/random.h>

#include <algorithm>
#include <cerrno>

extern "C" ssize_t getrandom(void* buffer, std::size_t length, unsigned flags)
{
    (void)flags;  // the browser's source never blocks
    auto* bytes = static_cast<unsigned char*>(buffer);
    // getentropy gives at most 256 bytes a call.
    for (std::size_t done = 0; done < length;) {
        const std::size_t part = std::min<std::size_t>(256, length - done);
        if (getentropy(bytes + done, part) != 0) {
            errno = EIO;
            return -1;
        }
        done += part;
    }
    return static_cast<ssize_t>(length);
}
