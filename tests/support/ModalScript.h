// The tests' one owner of the headless backend's idle hook: each time the
// program would wait for input (in a dialog's, a message box's or a menu's
// modal loop, or in its own loop), the next step runs; once the steps are
// spent, the fallback does. The hook there was before comes back at the end.
#pragma once

#include "platform/Platform.h"

#include <functional>
#include <string>
#include <vector>

// The window that has the focus while a box is open is the box.
struct OpenBox {
    std::string caption;
    std::string text;  // a message box's text
};

class ModalScript {
public:
    using Step = std::function<void()>;
    explicit ModalScript(std::vector<Step> steps = {});
    // whenDone: as WhenDone.
    ModalScript(std::vector<Step> steps, Step whenDone);
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // Steps run one per wait, in order.
    void Then(Step step);
    void ThenKey(UINT virtualKey, WORD character = 0);
    void ThenClick(POINT screen);
    // What each wait does once the steps are spent; Enter (the box's default
    // button) unless told otherwise. With Enter or FailWhenDone a box that
    // stays open through 1000 waits ends the run; a fallback given here keeps
    // its own count.
    void WhenDone(Step fallback);
    // A wait once the steps are spent is a test failure; the script then
    // gets out of whatever is open (LeaveOpen).
    void FailWhenDone();

    // Every box seen: one entry each time a box is first found waiting.
    const std::vector<OpenBox>& Boxes() const { return boxes; }
    // Times the program waited; 0 when nothing ever waited.
    int Waits() const { return waits; }
    // Waits since the steps were spent.
    int Overruns() const { return overruns; }
    bool Finished() const { return next >= steps.size(); }
    // During a step or the fallback: whether this is the first wait of the box
    // that has the focus now.
    bool NewBox() const { return newBox; }

private:
    void Idle();

    std::vector<Step> steps;
    std::size_t next = 0;
    Step fallback;
    bool ownFallback = false;  // given by WhenDone: it keeps its own count of waits
    bool failWhenDone = false;
    std::vector<OpenBox> boxes;
    HWND lastBox = nullptr;
    bool newBox = false;
    int boxWaits = 0;  // waits since the box in focus was first seen
    int waits = 0;
    int overruns = 0;
    std::function<void()> previousHook;
};

// The box open now (the focus window), its caption and text.
OpenBox CurrentBox();

// Keys as the real keyboard sends them, each a press and a release.
void Type(const std::string& text);
void PressTab();
void PressEnter();
void PressEscape();
// One key of the way out of any modal loop, for the nth wait on it: Escape
// twice leaves a submenu, its drop-down and the bar; then Enter closes the
// boxes that ignore Escape (Enter right after one Escape would only open the
// drop-down again).
void LeaveOpen(int n);
