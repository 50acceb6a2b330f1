// The panel below the room: backdrop, room name, the faint skull, three slots with
// the selected item pulsing, and the seven newest messages.
#pragma once

#include "platform/platform.h"

// Draws the panel with the colour, alpha and blend in force; sets only the scale
// (back to 1, 1). Moves ItemPulse on; leaves 722 - 15 x messages in `a`.
Int ShowPanel();
// The same with "Lift shaft" as the room name, shown also when the game is over.
Int ShowPanelLift();
// Kind 0: the text becomes the newest of at most 7 panel messages; other kinds do nothing.
Int AddMessage(const String& txt, Int kind);
// Does nothing: the panel draws the messages.
Int ShowMessages();
