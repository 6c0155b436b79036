// What a dialog says to the player who cannot see it: its caption and texts
// when it opens, the control that takes the focus, the characters typed.
#pragma once

#include "platform/dialogs/DialogRun.h"

namespace dialogs {

// The caption, the texts in reading order (top to bottom, left to right) and
// the focused control; polite, so that all of it is said.
void AnnounceDialog(const Running& dialog);
// The focused control, when the focus moves; the next move makes it stale.
void AnnounceFocus(const Running& dialog);
// A character typed into an edit field, echoed.
void AnnounceTyped(char character);
// What a control is: its text or label, its kind, an edit field's content.
std::string ControlSpeech(const Layout& layout, int index);

}  // namespace dialogs
