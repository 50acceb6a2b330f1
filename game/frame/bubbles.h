// Speech bubbles: queued with a delay in frames, drawn from the speaker's glyph
// sheet as a framed box, faded over their last 49 frames and then dropped. Every
// creator logs the bubble's lines in the speech log at once, shown or not.
#pragma once

#include "platform/platform.h"

// The creators append to SpeechBubbles_list and leave the log id (Rand(1, 100)) in
// the scratch `a`. x and y are the text's first cell (columns of 16, rows of 20
// pixels); lines (1 to 3) sets only the height of the box; who is the speaker sheet.
// Shown for 240 frames.
Int AddDelayedDialogBubble(Int x, Int y, Int lines, const String& txt1, const String& txt2,
                           Int delay, Byte who);
// Three rows of text, shown for 240 frames.
Int AddDelayedDialogBubble3Lines(Int x, Int y, Int lines, const String& txt1,
                                 const String& txt2, const String& txt3, Int delay, Byte who);
// Shown for `time` frames.
Int AddDialogBubbleTime(Int x, Int y, Int lines, const String& txt1, const String& txt2,
                        Int delay, Int time, Byte who);
// A short one: 90 frames.
Int AddSpeedBubble(Int x, Int y, Int lines, const String& txt1, const String& txt2, Int delay,
                   Byte who);

// The bubble layer: counts every bubble down one frame and draws the visible ones
// in list order. Leaves alpha 1; overwrites the scratch a, b, c and f when it draws.
Int ShowDialogBubbles();
