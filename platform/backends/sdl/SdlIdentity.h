// The name under which the desktop knows a program's SDL windows.
#pragma once

// Before the first window: windowClass becomes the X11 class of the windows
// (what a desktop entry's StartupWMClass matches), applicationId their Wayland
// application id (the desktop entry's name without ".desktop"). A value the
// user set in SDL's own environment variables is kept.
void NameSdlApplication(const char* windowClass, const char* applicationId);
