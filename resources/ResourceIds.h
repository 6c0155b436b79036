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

// The replays' and deals' dialogs and their fields.
constexpr int IDD_DEAL = 170;
constexpr int IDD_OPEN_REPLAY = 171;
constexpr int IDD_SAVE_REPLAY = 172;
constexpr int IDD_TOP10_REPLAYS = 173;
constexpr int IDC_DEAL_CODE = 1101;
constexpr int IDC_REPLAY_PATH = 1102;
constexpr int IDC_REPLAY_ROW1 = 1110;  // IDC_REPLAY_ROW1 + k is row k + 1 of the Top 10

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
constexpr unsigned IDM_ZOOM1 = 40231;  // IDM_ZOOM1 + n - 1 is zoom n, up to 40234
constexpr unsigned IDM_ZOOM4 = 40234;

// The replays' and deals' commands, after the game's own.
constexpr unsigned IDM_REPLAY_LAST = 40201;
constexpr unsigned IDM_REPLAY_ROW = 40202;
constexpr unsigned IDM_REPLAY_OPEN = 40203;
constexpr unsigned IDM_REPLAY_SAVE = 40204;
constexpr unsigned IDM_REPLAY_PAUSE = 40205;
constexpr unsigned IDM_REPLAY_SPEED1 = 40206;
constexpr unsigned IDM_REPLAY_SPEED2 = 40207;
constexpr unsigned IDM_REPLAY_SPEED4 = 40208;
constexpr unsigned IDM_REPLAY_STOP = 40209;
constexpr unsigned IDM_DEAL_START = 40210;
constexpr unsigned IDM_DEAL_DAILY = 40211;
// Sharing scores with a shared Hall of Fame server.
constexpr unsigned IDM_SHARE_SCORES = 40240;
constexpr unsigned IDM_SHARED_TOP10 = 40241;
constexpr unsigned IDM_DEAL_RANKED = 40242;
constexpr int IDD_SHARE = 174;
constexpr int IDC_SHARE_SERVER = 1120;
constexpr int IDC_SHARE_STATE = 1121;
