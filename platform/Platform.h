// Everything the game uses from the platform layer, in one include.
#pragma once

#include "platform/Announce.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/Display.h"
#include "platform/Gdi.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/Messages.h"
#include "platform/Rect.h"
#include "platform/Resources.h"
#include "platform/Sound.h"
#include "platform/Text.h"
#include "platform/Timer.h"
#include "platform/Types.h"
#include "platform/Window.h"
