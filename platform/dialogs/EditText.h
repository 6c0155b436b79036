// The text of a single-line edit field: caret, selection and the sideways
// scroll that keeps the caret in view, and the most characters it takes.
#pragma once

#include <functional>
#include <string>

namespace dialogs {

// The pixel width of text.substr(begin, count) in the field's font.
using Measure = std::function<int(const std::string& text, std::size_t begin, std::size_t count)>;

class EditText {
public:
    const std::string& Text() const { return text; }
    void SetText(std::string value);

    std::size_t Caret() const { return caret; }
    std::size_t SelectionStart() const { return caret < anchor ? caret : anchor; }
    std::size_t SelectionEnd() const { return caret < anchor ? anchor : caret; }
    bool HasSelection() const { return caret != anchor; }
    // The first character shown at the field's left edge.
    std::size_t Scroll() const { return scroll; }

    // A typed character replaces the selection; false (and nothing changes)
    // when the field holds its limit already.
    bool Type(char character);
    // The most characters the field takes; 0 for no limit. Text longer than
    // a new limit is kept as it is.
    void SetLimit(std::size_t characters) { limit = characters; }
    void Backspace();
    void Delete();
    // Caret moves; with extend the selection grows from where it was anchored.
    void Left(bool extend);
    void Right(bool extend);
    void Home(bool extend);
    void End(bool extend);
    void SelectAll();
    // The caret to a character position (a click); extend as for the keys.
    void MoveTo(std::size_t position, bool extend);

    // Scrolls so that the caret lies inside a field width pixels wide.
    void KeepCaretVisible(int width, const Measure& measure);
    // The character position nearest to x pixels from the field's left edge.
    std::size_t PositionAt(int x, const Measure& measure) const;

private:
    void DeleteSelection();

    std::string text;
    std::size_t caret = 0;
    std::size_t anchor = 0;
    std::size_t scroll = 0;
    std::size_t limit = 0;
};

}  // namespace dialogs
