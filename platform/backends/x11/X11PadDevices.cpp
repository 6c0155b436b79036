// Joystick devices seen through sysfs (readable by everyone, unlike the devices
// themselves) and /dev/input watched with inotify.
#include "platform/backends/x11/X11PadDevices.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

constexpr unsigned BTN_JOYSTICK_CODE = 0x120;  // BTN_TRIGGER: a joystick's first button
constexpr unsigned BTN_GAMEPAD_CODE = 0x130;   // BTN_SOUTH: a game pad's first button

// The "capabilities/key" bitmap: words in hexadecimal, the highest first, each
// of the kernel's long (64 bits here).
bool HasKey(const std::string& bitmap, unsigned code)
{
    std::istringstream words(bitmap);
    std::vector<unsigned long long> values;
    std::string word;
    while (words >> word) {
        try {
            values.push_back(std::stoull(word, nullptr, 16));
        } catch (...) {
            return false;
        }
    }
    const std::size_t index = code / 64;
    if (index >= values.size()) return false;
    return ((values[values.size() - 1 - index] >> (code % 64)) & 1) != 0;
}

}  // namespace

bool JoystickPresent(const std::string& sysInput)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(sysInput, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("js", 0) == 0) return true;
        if (name.rfind("event", 0) != 0) continue;
        std::ifstream keys(entry.path() / "device" / "capabilities" / "key");
        std::string bitmap;
        std::getline(keys, bitmap);
        if (HasKey(bitmap, BTN_JOYSTICK_CODE) || HasKey(bitmap, BTN_GAMEPAD_CODE)) return true;
    }
    return false;
}

PadDeviceWatch::PadDeviceWatch(const std::string& devInput)
{
    fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd >= 0 && inotify_add_watch(fd, devInput.c_str(), IN_CREATE | IN_ATTRIB | IN_MOVED_TO) < 0) {
        close(fd);
        fd = -1;
    }
}

PadDeviceWatch::~PadDeviceWatch()
{
    if (fd >= 0) close(fd);
}

bool PadDeviceWatch::TakeChange()
{
    if (fd < 0) return false;
    bool changed = false;
    alignas(inotify_event) char buffer[4096];
    while (read(fd, buffer, sizeof buffer) > 0) changed = true;
    return changed;
}
