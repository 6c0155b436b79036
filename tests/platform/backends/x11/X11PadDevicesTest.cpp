// Joystick devices are told from the other input devices by sysfs alone.
#include "platform/backends/x11/X11PadDevices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class JoystickPresentTest : public testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("handstack-sysinput-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    // An event device whose key capabilities are bitmap (as sysfs writes it).
    void AddEventDevice(const std::string& name, const std::string& bitmap)
    {
        fs::create_directories(root / name / "device" / "capabilities");
        std::ofstream(root / name / "device" / "capabilities" / "key") << bitmap << "\n";
    }
    fs::path root;
};

TEST_F(JoystickPresentTest, TellsPadsFromKeyboardsAndMice)
{
    struct Case {
        const char* what;
        const char* bitmap;
        bool pad;
    };
    const Case cases[] = {
        // A keyboard: keys in the first words, nothing at 0x120 or above.
        {"keyboard", "402000000 3803078f800d001 feffffdfffefffff fffffffffffffffe", false},
        // A mouse: BTN_LEFT.. (0x110..) only.
        {"mouse", "1f0000 0 0 0 0", false},
        // A game pad: BTN_SOUTH (0x130) and its neighbours, in the fifth word from the end.
        {"game pad", "7fdb000000000000 0 0 0 0", true},
        // A joystick: BTN_TRIGGER (0x120).
        {"joystick", "ffff00000000 0 0 0 0", true},
        {"empty", "", false},
        {"unreadable", "not hex", false},
    };
    for (const Case& c : cases) {
        SetUp();
        AddEventDevice("event3", c.bitmap);
        EXPECT_EQ(JoystickPresent(root.string()), c.pad) << c.what;
    }
}

TEST_F(JoystickPresentTest, AJoystickDeviceOrNothing)
{
    EXPECT_FALSE(JoystickPresent(root.string()));
    EXPECT_FALSE(JoystickPresent((root / "missing").string()));
    fs::create_directories(root / "js0");
    EXPECT_TRUE(JoystickPresent(root.string()));
}

TEST(PadDeviceWatchTest, ADeviceAppearing)
{
    const fs::path dev = fs::temp_directory_path() / ("handstack-devinput-" + std::to_string(getpid()));
    fs::create_directories(dev);
    PadDeviceWatch watch(dev.string());
    ASSERT_GE(watch.Descriptor(), 0);
    EXPECT_FALSE(watch.TakeChange());
    std::ofstream(dev / "event7") << "";
    EXPECT_TRUE(watch.TakeChange());
    EXPECT_FALSE(watch.TakeChange());
    fs::remove_all(dev);
    EXPECT_LT(PadDeviceWatch((dev / "missing").string()).Descriptor(), 0);
}

}  // namespace
