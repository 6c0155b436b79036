// The standard beep, played by the backend without waiting.
#include "platform/Sound.h"

#include "platform/Backend.h"

BOOL MessageBeep(UINT type)
{
    (void)type;  // every kind of beep sounds the same here
    CurrentBackend().Beep();
    return TRUE;
}
