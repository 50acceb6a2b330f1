// Headless mode's record of what was drawn and heard, for tests.
#pragma once

#include <vector>

#include "platform/graphics.h"
#include "platform/types.h"

enum class DrawKind { Cls, Image, Rect, Line, Plot, Text, Grab, Flip, GLLine };

struct DrawCall {
  DrawKind kind;
  const Image* image = nullptr;  // Image and Grab
  Int frame = 0;  // Image, Grab: the frame; Flip: the sync it was asked with
  double x = 0, y = 0, x2 = 0, y2 = 0;  // Rect: x2/y2 are width/height; Line: end point
  Int r = 255, g = 255, b = 255;
  double alpha = 1;
  Int blend = 3;
  double sx = 1, sy = 1, rotation = 0;
  String text;  // Text
  long flip = 0;  // FrameCount() when the call was made
};

enum class SoundEventKind { Play, Stop, Pause, Resume };
struct SoundEvent {
  SoundEventKind kind;
  String url;  // as given to LoadSound
  long flip = 0;
};

// Recording is on in headless mode; the trace keeps every call since the last clear.
const std::vector<DrawCall>& DrawTrace();
void ClearDrawTrace();
// Draw calls made since the most recent Flip (the frame being built).
std::vector<DrawCall> CurrentFrameTrace();
void RecordDraw(const DrawCall& c);  // used by the layer itself and by TPoly
// Headless draws are recorded unless this turns it off (until the next mode change),
// for runs that never read the trace.
void SetDrawTraceRecording(bool on);

const std::vector<SoundEvent>& SoundTrace();
void ClearSoundTrace();
void RecordSound(const SoundEvent& e);

// Headless mode: the clock only moves through Flip and Delay; this moves it too.
void AdvanceVirtualClock(Int ms);
