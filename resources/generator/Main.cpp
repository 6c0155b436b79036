// picture_generator: draws the card faces, the title picture, the icon and a
// contact sheet of them all as PNG files. Usage: picture_generator FOLDER
#include "resources/generator/Pictures.h"

#include <filesystem>
#include <iostream>
#include <string>

namespace {

bool Save(const Framebuffer& image, const std::filesystem::path& path)
{
    if (SavePng(image, path.string().c_str()))
        return true;
    std::cerr << "picture_generator: cannot write " << path.string() << "\n";
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: picture_generator FOLDER\n";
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
    Framebuffer title = DrawTitle();
    Framebuffer icon = DrawIcon();
    ok &= Save(title, folder / "title.png");
    ok &= Save(icon, folder / "icon.png");
    ok &= Save(DrawContactSheet(cards, title, icon), folder / "contact-sheet.png");
    return ok ? 0 : 1;
}
