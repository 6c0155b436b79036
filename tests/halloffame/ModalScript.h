// Plays a list of steps into the modal loops of dialogs and message boxes: each
// time a loop waits for input, the next step runs (typing keys, looking at the
// box). What the open boxes showed is recorded for the test.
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
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // Every box seen: one entry each time a box is first found waiting.
    const std::vector<OpenBox>& Boxes() const { return boxes; }
    // Times a modal loop waited; 0 when no box ever opened.
    int Waits() const { return waits; }
    bool Finished() const { return next >= steps.size(); }

private:
    void Idle();

    std::vector<Step> steps;
    std::size_t next = 0;
    std::vector<OpenBox> boxes;
    HWND lastBox = nullptr;
    int waits = 0;
};

// The box open now (the focus window), its caption and text.
OpenBox CurrentBox();

// Keys as the real keyboard sends them, each a press and a release.
void Type(const std::string& text);
void PressTab();
void PressEnter();
void PressEscape();
