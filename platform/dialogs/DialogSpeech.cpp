// What a dialog says: its texts when it opens, its controls as the focus moves.
#include "platform/dialogs/DialogSpeech.h"

#include "platform/Announce.h"
#include "platform/speech/Announcements.h"

#include <algorithm>
#include <vector>

namespace dialogs {

namespace {

// The static text that names an edit field: the nearest one standing left
// of it on its line or above it, as a reader of the screen would take it.
const Control* LabelOf(const Layout& layout, const Control& field)
{
    const Control* best = nullptr;
    long bestDistance = 0;
    for (const Control& c : layout.controls) {
        if (c.kind != Control::Static || c.text.empty()) continue;
        const bool above = c.rect.bottom <= field.rect.top + 2;
        const bool leftOnLine = c.rect.right <= field.rect.left + 2 && c.rect.top < field.rect.bottom && c.rect.bottom > field.rect.top;
        if (!above && !leftOnLine) continue;
        const long dx = std::max(0L, static_cast<long>(field.rect.left - c.rect.left));
        const long dy = std::max(0L, static_cast<long>(field.rect.top - c.rect.bottom));
        const long distance = dx + 4 * dy;
        if (best == nullptr || distance < bestDistance) {
            best = &c;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

std::string ControlSpeech(const Layout& layout, int index)
{
    if (index < 0 || index >= static_cast<int>(layout.controls.size())) return "";
    const Control& c = layout.controls[index];
    switch (c.kind) {
    case Control::Button:
        return speech::JoinSpoken({speech::Spoken(c.text), c.IsDefault() ? speech::WORD_DEFAULT_BUTTON : speech::WORD_BUTTON});
    case Control::Edit: {
        const Control* label = LabelOf(layout, c);
        const std::string content = speech::Spoken(c.edit.Text());
        return speech::JoinSpoken(
            {label != nullptr ? speech::Spoken(label->text) : "", speech::WORD_EDIT, content.empty() ? speech::WORD_BLANK : content});
    }
    case Control::Static:
        return speech::Spoken(c.text);
    }
    return "";
}

void AnnounceDialog(const Running& dialog)
{
    const Layout& layout = dialog.layout;
    std::vector<const Control*> texts;
    for (const Control& c : layout.controls)
        if (c.kind == Control::Static && !c.text.empty()) texts.push_back(&c);
    // The template's order need not be the screen's (a line may come last).
    std::stable_sort(texts.begin(), texts.end(), [](const Control* a, const Control* b) {
        return a->rect.top != b->rect.top ? a->rect.top < b->rect.top : a->rect.left < b->rect.left;
    });
    Announce(speech::JoinSpoken({speech::Spoken(layout.caption), speech::WORD_DIALOG}).c_str(), ANNOUNCE_POLITE);
    for (const Control* c : texts) Announce(speech::Spoken(c->text).c_str(), ANNOUNCE_POLITE);
    if (dialog.focus >= 0) Announce(ControlSpeech(layout, dialog.focus).c_str(), ANNOUNCE_POLITE);
}

void AnnounceFocus(const Running& dialog)
{
    if (dialog.focus >= 0) Announce(ControlSpeech(dialog.layout, dialog.focus).c_str(), ANNOUNCE_URGENT);
}

void AnnounceTyped(char character)
{
    const char text[2] = {character, '\0'};
    Announce(character == ' ' ? speech::WORD_SPACE : text, ANNOUNCE_URGENT);
}

}  // namespace dialogs
