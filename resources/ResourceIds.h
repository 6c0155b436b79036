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
