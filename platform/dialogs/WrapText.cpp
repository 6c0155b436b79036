// Word-wrapping static texts (see WrapText.h).
#include "platform/dialogs/WrapText.h"

namespace dialogs {

namespace {

// Words, runs of blanks and line ends, in order.
std::vector<std::string> Tokens(const std::string& text)
{
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        if (c == '\n' || c == '\r') {
            tokens.emplace_back("\n");
            ++i;
            continue;
        }
        bool blank = c == ' ';
        std::size_t j = i;
        while (j < text.size() && (text[j] == ' ') == blank && text[j] != '\n' && text[j] != '\r') ++j;
        tokens.push_back(text.substr(i, j - i));
        i = j;
    }
    return tokens;
}

}  // namespace

std::vector<std::string> WrapText(const std::string& text, int width, const std::function<int(const std::string&)>& measure)
{
    std::vector<std::string> lines;
    std::string line;
    bool lineOpen = false;  // something (even an empty line end) belongs to line
    for (const std::string& token : Tokens(text)) {
        if (token == "\n") {
            lines.push_back(line);
            line.clear();
            lineOpen = false;
            continue;
        }
        if (measure(line + token) <= width) {
            line += token;
            lineOpen = true;
            continue;
        }
        if (token[0] == ' ') {
            // The line breaks in this run of blanks; the run goes with the break.
            if (lineOpen) lines.push_back(line);
            line.clear();
            lineOpen = false;
            continue;
        }
        if (lineOpen) {
            lines.push_back(line);
            line.clear();
            lineOpen = false;
        }
        // The word on a line of its own, broken between characters if it is
        // wider than the whole line.
        std::string rest = token;
        while (!rest.empty() && measure(rest) > width) {
            std::size_t fit = 1;
            while (fit < rest.size() && measure(rest.substr(0, fit + 1)) <= width) ++fit;
            lines.push_back(rest.substr(0, fit));
            rest.erase(0, fit);
        }
        line = rest;
        lineOpen = !rest.empty();
    }
    if (lineOpen) lines.push_back(line);
    return lines;
}

}  // namespace dialogs
