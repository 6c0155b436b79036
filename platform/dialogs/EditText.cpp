// Editing the text of a single-line edit field (see EditText.h).
#include "platform/dialogs/EditText.h"

#include <algorithm>

namespace dialogs {

void EditText::SetText(std::string value)
{
    text = std::move(value);
    caret = anchor = text.size();
    scroll = 0;
}

void EditText::DeleteSelection()
{
    std::size_t start = SelectionStart();
    text.erase(start, SelectionEnd() - start);
    caret = anchor = start;
}

bool EditText::Type(char character)
{
    if (limit != 0 && text.size() - (SelectionEnd() - SelectionStart()) >= limit) return false;
    DeleteSelection();
    text.insert(text.begin() + static_cast<std::ptrdiff_t>(caret), character);
    anchor = ++caret;
    return true;
}

void EditText::Backspace()
{
    if (HasSelection()) {
        DeleteSelection();
    } else if (caret > 0) {
        text.erase(--caret, 1);
        anchor = caret;
    }
}

void EditText::Delete()
{
    if (HasSelection()) {
        DeleteSelection();
    } else if (caret < text.size()) {
        text.erase(caret, 1);
    }
}

void EditText::MoveTo(std::size_t position, bool extend)
{
    caret = std::min(position, text.size());
    if (!extend) anchor = caret;
}

void EditText::Left(bool extend)
{
    // Without Shift a selection collapses to its start, as the arrow keys do.
    if (!extend && HasSelection()) {
        MoveTo(SelectionStart(), false);
    } else {
        MoveTo(caret > 0 ? caret - 1 : 0, extend);
    }
}

void EditText::Right(bool extend)
{
    if (!extend && HasSelection()) {
        MoveTo(SelectionEnd(), false);
    } else {
        MoveTo(caret + 1, extend);
    }
}

void EditText::Home(bool extend)
{
    MoveTo(0, extend);
}
void EditText::End(bool extend)
{
    MoveTo(text.size(), extend);
}

void EditText::SelectAll()
{
    anchor = 0;
    caret = text.size();
}

void EditText::KeepCaretVisible(int width, const Measure& measure)
{
    scroll = std::min(scroll, caret);
    // Scroll right until the caret fits; a quarter of the field at a time
    // would jump like the original, one character is enough to be exact.
    while (scroll < caret && measure(text, scroll, caret - scroll) >= width) ++scroll;
    // Leave no empty room at the right while earlier text could fill it.
    while (scroll > 0 && measure(text, scroll - 1, text.size() - scroll + 1) < width) --scroll;
}

std::size_t EditText::PositionAt(int x, const Measure& measure) const
{
    std::size_t best = scroll;
    int bestDistance = x < 0 ? -x : x;
    for (std::size_t p = scroll + 1; p <= text.size(); ++p) {
        int distance = measure(text, scroll, p - scroll) - x;
        if (distance < 0) distance = -distance;
        if (distance < bestDistance) {
            best = p;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace dialogs
