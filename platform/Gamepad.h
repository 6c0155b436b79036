// Game pads as the platform knows them: the few controls every pad has, the one
// table of what each becomes (the key a keyboard would send), and the reader
// that turns a backend's view of its pads into input events.
#pragma once

#include "platform/Backend.h"

#include <map>
#include <vector>

// The controls, by place (South is the bottom face button: A on most pads,
// Cross on others). Left..Down are the D-pad and the left stick alike.
enum class PadControl { Left, Right, Up, Down, South, East, West, North, Start, Back };
constexpr int PAD_CONTROL_COUNT = 10;

// A held direction repeats, as a held key does, after this delay and then at
// this interval.
constexpr DWORD PAD_REPEAT_DELAY_MS = 400;
constexpr DWORD PAD_REPEAT_INTERVAL_MS = 70;

struct PadKey {
    UINT virtualKey = 0;  // 0: the control does nothing there
    WORD character = 0;   // the character the key types, 0 for none
};

// What control becomes. inMenuOrDialog: a menu, dialog or message box is open
// (a modal loop runs); otherwise the game itself takes it.
PadKey PadKeyFor(PadControl control, bool inMenuOrDialog);
// Whether the control repeats while held (the directions do).
bool PadControlRepeats(PadControl control);

// One pad as a backend reads it at a moment.
struct PadSnapshot {
    bool held[PAD_CONTROL_COUNT] = {};  // buttons and D-pad, by PadControl
    float stickX = 0, stickY = 0;       // the left stick, -1 to 1, right and down positive
};

// Turns pad states into PadDown and PadUp events for the controls held on any
// pad (two pads holding Left make one press). The SDL backend and the page
// both feed it; the window manager maps the events through PadKeyFor.
class PadReader {
public:
    // Pad pad (any number the backend keys its pads by) is as state says now.
    // A pad not seen before is announced with PadConnected first.
    void Update(int pad, const PadSnapshot& state, std::vector<InputEvent>& events);
    // Pad pad is gone: what it alone held is released, then PadDisconnected.
    void Remove(int pad, std::vector<InputEvent>& events);
    // Whether any pad is known now.
    bool Any() const { return !pads.empty(); }

private:
    struct Pad {
        bool held[PAD_CONTROL_COUNT] = {};  // the snapshot's buttons
        bool stick[4] = {};                 // the stick past its threshold: left, right, up, down
    };
    void Emit(std::vector<InputEvent>& events);

    std::map<int, Pad> pads;
    bool reported[PAD_CONTROL_COUNT] = {};  // what the events have said is held
};
