// Steps played into the program's waits through the headless backend's idle hook.
#include "tests/support/ModalScript.h"

#include "platform/BackendTesting.h"
#include "platform/backends/headless/Headless.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Waits on one box after which a box that will not close ends the run rather
// than hang it.
constexpr int GIVE_UP = 1000;

}  // namespace

ModalScript::ModalScript(std::vector<Step> steps) : steps(std::move(steps)), fallback(PressEnter)
{
    previousHook = headless::SetIdleHook([this] { Idle(); });
}

ModalScript::ModalScript(std::vector<Step> steps, Step whenDone) : ModalScript(std::move(steps))
{
    WhenDone(std::move(whenDone));
}

ModalScript::~ModalScript()
{
    // A backend removed meanwhile took the hook with it.
    if (headless::Installed()) headless::SetIdleHook(std::move(previousHook));
}

void ModalScript::Then(Step step)
{
    steps.push_back(std::move(step));
}

void ModalScript::ThenKey(UINT virtualKey, WORD character)
{
    Then([virtualKey, character] { headless::PressKey(virtualKey, character); });
}

void ModalScript::ThenClick(POINT screen)
{
    Then([screen] { headless::Click(screen.x, screen.y); });
}

void ModalScript::WhenDone(Step done)
{
    fallback = std::move(done);
    ownFallback = true;
}

void ModalScript::FailWhenDone()
{
    failWhenDone = true;
    ownFallback = false;
    fallback = [this] { LeaveOpen(overruns); };
}

void ModalScript::Idle()
{
    ++waits;
    HWND box = GetFocus();
    newBox = box != lastBox;
    if (newBox) {
        boxes.push_back(CurrentBox());
        lastBox = box;
        boxWaits = 0;
        // A box that takes no typing at first is answered as a player would,
        // once it does.
        if (const DWORD wait = DialogTypingWaitMs(box); wait > 0) headless::AdvanceTime(wait);
    }
    // A fallback of the test's own keeps its own count.
    if (!ownFallback && ++boxWaits > GIVE_UP) {
        std::fprintf(stderr, "a box does not close: \"%s\"\n", CurrentBox().caption.c_str());
        std::abort();
    }
    if (next < steps.size()) {
        // Moved out first: a step may add steps.
        Step step = std::move(steps[next++]);
        step();
        return;
    }
    ++overruns;
    if (failWhenDone && overruns == 1) ADD_FAILURE() << "the program still waits after the script's last step";
    if (fallback) fallback();
}

OpenBox CurrentBox()
{
    OpenBox open;
    HWND box = GetFocus();
    if (box == nullptr) return open;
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

void PressTab()
{
    headless::PressKey(VK_TAB, 0x09);
}
void PressEnter()
{
    headless::PressKey(VK_RETURN, 0x0D);
}
void PressEscape()
{
    headless::PressKey(VK_ESCAPE, 0x1B);
}

void LeaveOpen(int n)
{
    if (n % 3 == 0)
        PressEnter();
    else
        PressEscape();
}
