// The pictures the generator makes, each as a framebuffer of palette colours.
#pragma once

#include "platform/Framebuffer.h"
#include "resources/generator/Suits.h"

#include <string>

constexpr int CARD_WIDTH = 50;
constexpr int CARD_HEIGHT = 70;
constexpr int TITLE_WIDTH = 154;
constexpr int TITLE_HEIGHT = 244;
constexpr int ICON_SIZE = 32;
constexpr int SMALL_ICON_SIZE = 16;

// rank 0 is the Ace, 12 the King.
Framebuffer DrawCard(Suit suit, int rank);
std::string RankText(int rank);
// Card faces of the court ranks (10 Jack, 11 Queen, 12 King) inside the card's frame.
void DrawCourtFigure(Framebuffer& card, Suit suit, int rank);
Framebuffer DrawTitle();
Framebuffer DrawIcon();
// The icon redrawn for 16 pixels, where the 32-pixel one halved would not read.
Framebuffer DrawSmallIcon();
// The icon drawn afresh at size pixels (48 and more), with smooth edges: the
// top byte of each pixel its transparency.
Framebuffer DrawLargeIcon(int size);
// All cards, the title picture and the icon, on one sheet for looking at.
Framebuffer DrawContactSheet(const Framebuffer* cards, const Framebuffer& title, const Framebuffer& icon);
