// The numbers by which the program asks for its resources and by which its
// menu commands and dialog controls are known.
#pragma once

constexpr int IDR_MENU = 155;
constexpr int IDD_HALLOFFAME = 156;
constexpr int IDD_HELP = 157;
constexpr int IDD_ABOUT = 158;
constexpr int IDB_TITLE = 159;
constexpr int IDI_APP = 162;
constexpr int IDB_CARD_BASE = 201;  // card n is bitmap 201 + n
// The four-colour deck: card n is bitmap 301 + n, up to 352.
constexpr int IDB_FOUR_COLOUR_CARD_BASE = 301;

constexpr int IDC_NAME = 1001;

constexpr unsigned IDM_ABORT = 0;
constexpr unsigned IDM_START = 40001;
constexpr unsigned IDM_PAUSE = 40002;
constexpr unsigned IDM_SOUND = 40005;
constexpr unsigned IDM_LEVEL1 = 40006;  // IDM_LEVEL1 + n - 1 is level n, up to 40015
constexpr unsigned IDM_LEVEL10 = 40015;
constexpr unsigned IDM_TOP10 = 40016;
constexpr unsigned IDM_HELP = 40022;
constexpr unsigned IDM_ABOUT = 40026;
constexpr unsigned IDM_EXIT = 40027;
constexpr unsigned IDM_PREVIEW = 40028;
// Options beyond the original menu, kept apart from its numbers.
constexpr unsigned IDM_SPEAK = 40220;
constexpr unsigned IDM_FOUR_COLOUR = 40221;
constexpr unsigned IDM_PAUSE_INACTIVE = 40230;
