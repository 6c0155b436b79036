// picture_generator: draws the card faces (the red and black deck, and the
// clubs and diamonds of the four-colour deck), the title picture, the icon (and
// its 16-pixel redrawing) and a contact sheet of them all as PNG files; and
// makes the desktop's icons of every size from the two icon pictures.
// Usage: picture_generator FOLDER
//        picture_generator --icon-theme FOLDER THEME_FOLDER NAME
#include "resources/generator/Canvas.h"
#include "resources/generator/Pictures.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <utility>

namespace {

bool Save(const Framebuffer& image, const std::filesystem::path& path)
{
    if (SavePng(image, path.string().c_str())) return true;
    std::cerr << "picture_generator: cannot write " << path.string() << "\n";
    return false;
}

// The icon theme's sizes: 16 and 32 pixels the two icon pictures as they
// are, the larger ones the fan drawn afresh at each size.
int MakeIconTheme(const std::filesystem::path& pictures, const std::filesystem::path& theme, const std::string& name)
{
    Framebuffer icon, small;
    for (auto [image, file] : {std::pair{&icon, "icon.png"}, std::pair{&small, "icon-16.png"}}) {
        if (!LoadPng((pictures / file).string().c_str(), *image, true)) {
            std::cerr << "picture_generator: cannot read " << (pictures / file).string() << "\n";
            return 1;
        }
    }
    if (icon.width != ICON_SIZE || icon.height != ICON_SIZE || small.width != SMALL_ICON_SIZE || small.height != SMALL_ICON_SIZE) {
        std::cerr << "picture_generator: the icons are not 32 and 16 pixels square\n";
        return 1;
    }
    bool ok = true;
    for (int pixels : {16, 32, 48, 64, 128, 256}) {
        const std::filesystem::path folder = theme / (std::to_string(pixels) + "x" + std::to_string(pixels)) / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        ok &= Save(pixels == 16 ? small : pixels == 32 ? icon : DrawLargeIcon(pixels), folder / (name + ".png"));
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "--icon-theme") {
        return MakeIconTheme(argv[2], argv[3], argv[4]);
    }
    if (argc != 2) {
        std::cerr << "usage: picture_generator FOLDER\n"
                     "       picture_generator --icon-theme FOLDER THEME_FOLDER NAME\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder / "cards", error);
    static const char* const SUIT_NAMES[4] = {"spades", "clubs", "diamonds", "hearts"};
    Framebuffer cards[52];
    bool ok = true;
    for (int n = 0; n < 52; ++n) {
        cards[n] = DrawCard(static_cast<Suit>(n / 13), n % 13);
        ok &= Save(cards[n], folder / "cards" / (std::string(SUIT_NAMES[n / 13]) + "-" + RankText(n % 13) + ".png"));
    }
    // The four-colour deck: only clubs and diamonds differ from the red and
    // black one, so only they get pictures of their own.
    {
        DrawingDeck fourColour(Deck::FOUR_COLOUR);
        std::filesystem::create_directories(folder / "cards-four-colour", error);
        for (int n = 13; n < 39; ++n) {
            ok &= Save(DrawCard(static_cast<Suit>(n / 13), n % 13),
                       folder / "cards-four-colour" / (std::string(SUIT_NAMES[n / 13]) + "-" + RankText(n % 13) + ".png"));
        }
    }
    Framebuffer title = DrawTitle();
    Framebuffer icon = DrawIcon();
    ok &= Save(title, folder / "title.png");
    ok &= Save(icon, folder / "icon.png");
    ok &= Save(DrawSmallIcon(), folder / "icon-16.png");
    ok &= Save(DrawContactSheet(cards, title, icon), folder / "contact-sheet.png");
    return ok ? 0 : 1;
}
