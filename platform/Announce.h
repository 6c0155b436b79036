// Short texts said to the player who cannot see the screen: the desktop's
// speech service speaks them, the page puts them in its live region for the
// screen reader, the headless backend keeps them for the tests.
#pragma once

#include "platform/Types.h"

// Said whole and in order, after the texts before it.
constexpr UINT ANNOUNCE_POLITE = 0;
// Said once the polite texts before it are said; the next urgent text cuts it
// short or replaces it (a new card makes the old card's name stale).
constexpr UINT ANNOUNCE_URGENT = 1;

// Hands text (Windows-1252) to the backend and returns at once; no key ever
// waits for speech. FALSE, and nothing said, while announcements are off.
BOOL Announce(LPCSTR text, UINT kind);
// Announcements start off; the program turns them on for the player.
void EnableAnnouncements(BOOL on);
BOOL AnnouncementsEnabled();

// SystemParametersInfo(SPI_GETSCREENREADER, 0, &flag, 0): flag (a BOOL) is
// TRUE while the desktop's screen reader runs, as far as known yet. When that
// becomes known or changes, the main windows get WM_SETTINGCHANGE with
// wParam SPI_SETSCREENREADER.
constexpr UINT SPI_GETSCREENREADER = 0x0046;
constexpr UINT SPI_SETSCREENREADER = 0x0047;
BOOL SystemParametersInfo(UINT action, UINT parameter, void* value, UINT iniFlags);
