// The game pad's one mapping table, and the reader that makes pad events from
// what a backend sees of its pads.
#include "platform/Gamepad.h"

#include "platform/Messages.h"

namespace {

// A stick counts as pushed past this much of its travel, and as back once it
// is under the smaller value, so that a stick resting near the threshold does
// not chatter.
constexpr float STICK_PRESS = 0.5f;
constexpr float STICK_RELEASE = 0.35f;

struct PadRow {
    PadControl control;
    PadKey inPlay;
    PadKey inMenuOrDialog;
};

// In play the pad is the game's keys (the arrows, P, F1, F10 that opens the
// menu); in a menu or dialog it moves, confirms (Return) and cancels (Esc).
constexpr PadRow PAD_TABLE[PAD_CONTROL_COUNT] = {
    {PadControl::Left, {VK_LEFT, 0}, {VK_LEFT, 0}},
    {PadControl::Right, {VK_RIGHT, 0}, {VK_RIGHT, 0}},
    {PadControl::Up, {VK_UP, 0}, {VK_UP, 0}},
    {PadControl::Down, {VK_DOWN, 0}, {VK_DOWN, 0}},
    {PadControl::South, {VK_DOWN, 0}, {VK_RETURN, 0x0D}},
    {PadControl::East, {0, 0}, {VK_ESCAPE, 0x1B}},
    {PadControl::West, {VK_F1, 0}, {0, 0}},
    {PadControl::North, {VK_UP, 0}, {0, 0}},
    {PadControl::Start, {'P', 'p'}, {VK_RETURN, 0x0D}},
    {PadControl::Back, {VK_F10, 0}, {VK_ESCAPE, 0x1B}},
};

}  // namespace

PadKey PadKeyFor(PadControl control, bool inMenuOrDialog)
{
    const int index = static_cast<int>(control);
    if (index < 0 || index >= PAD_CONTROL_COUNT) return PadKey{};
    const PadRow& row = PAD_TABLE[index];
    return inMenuOrDialog ? row.inMenuOrDialog : row.inPlay;
}

bool PadControlRepeats(PadControl control)
{
    return control == PadControl::Left || control == PadControl::Right || control == PadControl::Up || control == PadControl::Down;
}

void PadReader::Update(int pad, const PadSnapshot& state, std::vector<InputEvent>& events)
{
    auto [it, added] = pads.try_emplace(pad);
    if (added) {
        InputEvent connected;
        connected.kind = InputEvent::PadConnected;
        events.push_back(connected);
    }
    Pad& p = it->second;
    for (int c = 0; c < PAD_CONTROL_COUNT; ++c) p.held[c] = state.held[c];
    const float values[4] = {-state.stickX, state.stickX, -state.stickY, state.stickY};
    for (int d = 0; d < 4; ++d) p.stick[d] = values[d] >= (p.stick[d] ? STICK_RELEASE : STICK_PRESS);
    Emit(events);
}

void PadReader::Remove(int pad, std::vector<InputEvent>& events)
{
    if (pads.erase(pad) == 0) return;
    Emit(events);
    InputEvent gone;
    gone.kind = InputEvent::PadDisconnected;
    events.push_back(gone);
}

void PadReader::Emit(std::vector<InputEvent>& events)
{
    bool now[PAD_CONTROL_COUNT] = {};
    for (const auto& [id, p] : pads) {
        for (int c = 0; c < PAD_CONTROL_COUNT; ++c) now[c] = now[c] || p.held[c] || (c < 4 && p.stick[c]);
    }
    // Releases first, so that a stick swung from left to right lets go of left
    // before it presses right.
    for (bool down : {false, true}) {
        for (int c = 0; c < PAD_CONTROL_COUNT; ++c) {
            if (now[c] == reported[c] || now[c] != down) continue;
            reported[c] = down;
            InputEvent event;
            event.kind = down ? InputEvent::PadDown : InputEvent::PadUp;
            event.padControl = c;
            events.push_back(event);
        }
    }
}
