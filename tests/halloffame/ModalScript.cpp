// Steps played into modal loops through the headless backend's idle hook.
#include "ModalScript.h"

#include "platform/backends/headless/Headless.h"

#include <gtest/gtest.h>

#include <cstdlib>

ModalScript::ModalScript(std::vector<Step> steps) : steps(std::move(steps))
{
    headless::SetIdleHook([this] { Idle(); });
}

ModalScript::~ModalScript()
{
    headless::SetIdleHook(nullptr);
}

void ModalScript::Idle()
{
    ++waits;
    HWND box = GetFocus();
    if (box != lastBox) {
        boxes.push_back(CurrentBox());
        lastBox = box;
    }
    if (next < steps.size()) {
        steps[next++]();
        return;
    }
    // A box the script did not expect: OK it so that the test goes on, and
    // give up on one that will not close rather than hang.
    if (waits > 1000) {
        ADD_FAILURE() << "a box does not close: " << CurrentBox().caption;
        std::abort();
    }
    PressEnter();
}

OpenBox CurrentBox()
{
    OpenBox open;
    HWND box = GetFocus();
    if (box == nullptr)
        return open;
    char buffer[256] = {};
    GetWindowText(box, buffer, sizeof buffer);
    open.caption = buffer;
    buffer[0] = '\0';
    GetDlgItemText(box, -1, buffer, sizeof buffer);  // the text is the static without an id
    open.text = buffer;
    return open;
}

void Type(const std::string& text)
{
    for (char c : text) {
        const auto ch = static_cast<unsigned char>(c);
        UINT key = 0;
        if (ch >= 'a' && ch <= 'z')
            key = ch - 'a' + 'A';
        else if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))
            key = ch;
        else if (ch == ' ')
            key = VK_SPACE;
        headless::PressKey(key, ch);
    }
}

void PressTab() { headless::PressKey(VK_TAB, 0x09); }
void PressEnter() { headless::PressKey(VK_RETURN, 0x0D); }
void PressEscape() { headless::PressKey(VK_ESCAPE, 0x1B); }
