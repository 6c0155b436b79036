// Whether a game pad (a joystick device) is plugged in, and word when one is
// plugged in later, without SDL: the X11 backend loads SDL's game-pad support
// only then, so that a desk without pads never pays for it.
#pragma once

#include <string>

// Whether the input devices under sysInput (/sys/class/input) include a
// joystick or game pad: a js* device, or an event* device whose keys include
// the joystick or game-pad buttons.
bool JoystickPresent(const std::string& sysInput = "/sys/class/input");

// Watches devInput (/dev/input) for devices that appear (inotify).
class PadDeviceWatch {
public:
    explicit PadDeviceWatch(const std::string& devInput = "/dev/input");
    ~PadDeviceWatch();
    PadDeviceWatch(const PadDeviceWatch&) = delete;
    PadDeviceWatch& operator=(const PadDeviceWatch&) = delete;

    // Readable when something changed there; -1 when it cannot be watched.
    int Descriptor() const { return fd; }
    // Empties what arrived; true when a device appeared or changed its access.
    bool TakeChange();

private:
    int fd = -1;
};
