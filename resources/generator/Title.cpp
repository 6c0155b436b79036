// The title picture shown on the empty board before the first game: the name
// in large letters, the rules, the keys and the call to start.
#include "resources/generator/Canvas.h"
#include "resources/generator/PixelFont.h"
#include "resources/generator/Pictures.h"

#include <string>
#include <vector>

namespace {

constexpr int MARGIN = 7;
constexpr int LINE_HEIGHT = 11;

struct Word {
    std::string text;
    std::uint32_t ink;
};

// Words of text, those in {braces} in red, the rest in blue.
std::vector<Word> SplitWords(const std::string& text)
{
    std::vector<Word> words;
    bool keyWord = false;
    std::string current;
    auto flush = [&] {
        if (!current.empty()) words.push_back({current, keyWord ? colour::RED : colour::BLUE});
        current.clear();
    };
    for (char c : text) {
        if (c == '{' || c == '}' || c == ' ') {
            // A brace closing before a comma leaves the comma blue.
            flush();
            if (c != ' ') keyWord = c == '{';
        } else {
            current += c;
        }
    }
    flush();
    return words;
}

// Fills lines as full as the width allows and centres each; returns the y
// below the last line. Punctuation right after a key word is glued to it.
int DrawParagraph(Framebuffer& image, const std::string& text, int y, int width)
{
    std::vector<Word> words = SplitWords(text);
    std::size_t first = 0;
    while (first < words.size()) {
        // A word that starts with punctuation was split off by a closing brace.
        auto joined = [&](std::size_t i) { return i > first && (words[i].text[0] == ',' || words[i].text[0] == '.'); };
        int lineWidth = 0;
        std::size_t last = first;
        for (std::size_t i = first; i < words.size(); ++i) {
            int add = TextWidth(words[i].text) + (i == first ? 0 : joined(i) ? 1 : TextWidth(" ") + 2);
            if (i > first && lineWidth + add > width) break;
            lineWidth += add;
            last = i + 1;
        }
        // Never leave punctuation alone at the start of a line.
        while (last < words.size() && (words[last].text[0] == ',' || words[last].text[0] == '.') && last > first + 1) {
            --last;
            lineWidth = 0;
            for (std::size_t i = first; i < last; ++i)
                lineWidth += TextWidth(words[i].text) + (i == first ? 0 : joined(i) ? 1 : TextWidth(" ") + 2);
        }
        int x = (image.width - lineWidth) / 2;
        for (std::size_t i = first; i < last; ++i) {
            if (i > first) x += joined(i) ? 1 : TextWidth(" ") + 2;
            x = DrawText(image, words[i].text, x, y, words[i].ink);
        }
        first = last;
        y += LINE_HEIGHT;
    }
    return y;
}

// A small card of the fan over the call to start: a rank and a pip.
void DrawMiniCard(Framebuffer& image, const std::string& rank, int x, int y)
{
    constexpr int WIDTH = 17, HEIGHT = 24;
    FillBox(image, x, y, x + WIDTH, y + HEIGHT, colour::WHITE);
    OutlineBox(image, x, y, x + WIDTH, y + HEIGHT, colour::BLACK);
    DrawText(image, rank, x + 2, y + 2, colour::RED);
    DrawPip(image, Suit::HEARTS, x + (WIDTH - PIP_SIZE) / 2, y + 12);
}

// Bold by drawing twice, one pixel apart.
int DrawBoldText(Framebuffer& image, const std::string& text, int x, int y, std::uint32_t ink)
{
    DrawText(image, text, x, y, ink);
    return DrawText(image, text, x + 1, y, ink);
}

}  // namespace

Framebuffer DrawTitle()
{
    Framebuffer title(TITLE_WIDTH, TITLE_HEIGHT, colour::LIGHT_GREY);
    OutlineBox(title, 0, 0, TITLE_WIDTH, TITLE_HEIGHT, colour::MAGENTA);
    OutlineBox(title, 1, 1, TITLE_WIDTH - 1, TITLE_HEIGHT - 1, colour::MAGENTA);

    // The name: "Hand" in blue, "stack" in red, three times the text size,
    // each over a darker shadow.
    constexpr int SCALE = 3;
    int nameWidth = TextWidth("Handstack", SCALE);
    int x = (TITLE_WIDTH - nameWidth) / 2;
    constexpr int NAME_TOP = 9;
    DrawText(title, "Hand", x + 1, NAME_TOP + 1, colour::NAVY, SCALE);
    int split = DrawText(title, "Hand", x, NAME_TOP, colour::BLUE, SCALE) + SCALE;
    DrawText(title, "stack", split + 1, NAME_TOP + 1, colour::DARK_RED, SCALE);
    DrawText(title, "stack", split, NAME_TOP, colour::RED, SCALE);
    int underline = NAME_TOP + TEXT_ASCENT * SCALE + 4;
    FillBox(title, x - 2, underline, x + nameWidth + 3, underline + 2, colour::MAGENTA);
    FillBox(title, x - 2, underline + 2, x + nameWidth + 3, underline + 4, colour::GREEN);

    int y = DrawParagraph(title,
                          "To play, put card in hands like {Poker Game} in each column. If five top cards of a column "
                          "are {Royal Flush}, {Straight Flush}, {Straight} or {Full House}, cards {vanish} and "
                          "{score increases}.",
                          underline + 13,
                          TITLE_WIDTH - 2 * MARGIN);

    // The keys: the keys in red, what they do in blue, in two columns.
    y += 6;
    DrawBoldText(title, "Enter:", MARGIN + 4, y, colour::BLUE);
    y += LINE_HEIGHT + 3;
    struct KeyLine {
        std::string keys;
        const char* action;
    };
    const KeyLine keyLines[] = {
        {std::string("J, j, ") + ARROW_LEFT, "Move card left"},
        {std::string("L,l,") + ARROW_RIGHT, "Move card right"},
        {std::string("M,m,") + ARROW_DOWN, "Move card down"},
        {std::string("K,k,") + ARROW_UP, "Rotate card"},
    };
    for (const KeyLine& line : keyLines) {
        DrawText(title, line.keys, MARGIN + 10, y, colour::RED);
        DrawText(title, line.action, MARGIN + 48, y, colour::BLUE);
        y += LINE_HEIGHT + 2;
    }

    // A Royal Flush in hearts, each card over the one before it.
    const char* const royal[] = {"10", "J", "Q", "K", "A"};
    constexpr int STEP = 15;
    int fanX = (TITLE_WIDTH - (4 * STEP + 17)) / 2;
    for (int i = 0; i < 5; ++i) DrawMiniCard(title, royal[i], fanX + i * STEP, y + 4);

    // The call to start, underlined, at the bottom.
    const std::string start = "Hit F1 To Start.";
    int startX = (TITLE_WIDTH - TextWidth(start) - 1) / 2;
    int startY = TITLE_HEIGHT - 20;
    int end = DrawBoldText(title, start, startX, startY, colour::RED);
    FillBox(title, startX - 1, startY + TEXT_ASCENT + 3, end + 2, startY + TEXT_ASCENT + 4, colour::RED);
    return title;
}
