// Drawing character-row sprites.
#include "resources/generator/Sprite.h"

#include "resources/generator/Canvas.h"

// Looks each character up in colours and plots its pixel; a character with no entry there leaves
// the image as it was.
void DrawSprite(Framebuffer& image, const Sprite& sprite, int x, int y, SpriteColours colours, bool upsideDown)
{
    // The first row sets the width: longer rows are cut off there, shorter ones leave their
    // missing pixels alone.
    int width = sprite.Width(), height = sprite.Height();
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width && column < static_cast<int>(sprite.rows[row].size()); ++column) {
            char key = sprite.rows[row][column];
            if (key == '.' || key == ' ') continue;
            for (const auto& [name, value] : colours)
                if (name == key) {
                    // Mirroring both axes makes the half turn within the same box: at width 9,
                    // column 0 lands on x + 8.
                    int px = upsideDown ? x + width - 1 - column : x + column;
                    int py = upsideDown ? y + height - 1 - row : y + row;
                    Plot(image, px, py, value);
                    break;
                }
        }
}
