#include "game/frame/bubbles.h"

#include <algorithm>

#include "game/frame/sound.h"
#include "game/frame/speechlog.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"
#include "game/frame/text.h"

namespace {

constexpr Int kLongBubble = 240;
constexpr Int kSpeedBubble = 90;

void QueueBubble(Int x, Int y, Int lines, const String& txt1, const String& txt2,
                 const String& txt3, Int delay, Int time, Byte who) {
  SpeechBubbles* bubble = SpeechBubbles_list.NewLast();
  bubble->x = x;
  bubble->y = y;
  bubble->Lines = lines;
  bubble->Alpha = 1.0f;
  bubble->txt1 = txt1;
  bubble->txt2 = txt2;
  bubble->txt3 = txt3;
  bubble->Time = time;
  bubble->who = who;
  bubble->DelayBeforeDisplay = delay;
  // One id for all lines of the bubble, so the log viewer can colour them as a group.
  a = Rand(1, 100);
  Add2SpeechLog(txt1, a);
  // Callers pass " " (or nothing) for an unused line: not worth a log line.
  if (txt2.size() > 2) Add2SpeechLog(txt2, a);
  if (txt3.size() > 2) Add2SpeechLog(txt3, a);
}

// One box piece (glyph frames 1..9 are the characters 1..9).
void Piece(Int piece, Int column, Int row, Byte who) {
  WriteFont(String(1, char(piece)), Float(column), Float(row), 16, who);
}

// A row of the box: the left piece, w middle pieces, the right piece. The column
// counter is the shared `c`, left at w.
void BoxRow(Int first, Int x, Int row, Int w, Byte who) {
  Piece(first, WrapSub(x, 1), row, who);
  for (c = 0; c < w; WrapInc(c)) Piece(first + 1, WrapAdd(x, c), row, who);
  Piece(first + 2, WrapAdd(x, w), row, who);
}

void DrawBubble(const SpeechBubbles& bubble) {
  const Byte who = bubble.who;
  const Int w = Int(std::max({bubble.txt1.size(), bubble.txt2.size(), bubble.txt3.size()}));
  // A long line placed near the right edge would run off the screen unread: such a
  // bubble moves left until its right piece is the last column (never past the
  // first column for its left piece).
  constexpr Int kColumns = 1024 / 16;
  const Int x = std::max<Int>(1, std::min<Int>(bubble.x, kColumns - 1 - w));
  const Int y = bubble.y;
  BoxRow(1, x, WrapSub(y, 1), w, who);
  BoxRow(4, x, y, w, who);
  WriteFont(bubble.txt1, Float(x), Float(y), 16, who);
  if (bubble.Lines > 1) BoxRow(4, x, WrapAdd(y, 1), w, who);
  // The second and third texts are drawn whatever Lines says; the bottom edge of
  // a shorter box then covers them.
  WriteFont(bubble.txt2, Float(x), Float(WrapAdd(y, 1)), 16, who);
  if (bubble.Lines > 2) BoxRow(4, x, WrapAdd(y, 2), w, who);
  WriteFont(bubble.txt3, Float(x), Float(WrapAdd(y, 2)), 16, who);
  const Int bottom = bubble.Lines <= 1 ? 1 : bubble.Lines == 2 ? 2 : 3;
  BoxRow(7, x, WrapAdd(y, bottom), w, who);
}

}  // namespace

Int AddDelayedDialogBubble(Int x, Int y, Int lines, const String& txt1, const String& txt2,
                           Int delay, Byte who) {
  QueueBubble(x, y, lines, txt1, txt2, String(), delay, kLongBubble, who);
  return 0;
}

Int AddDelayedDialogBubble3Lines(Int x, Int y, Int lines, const String& txt1,
                                 const String& txt2, const String& txt3, Int delay, Byte who) {
  QueueBubble(x, y, lines, txt1, txt2, txt3, delay, kLongBubble, who);
  return 0;
}

Int AddDialogBubbleTime(Int x, Int y, Int lines, const String& txt1, const String& txt2,
                        Int delay, Int time, Byte who) {
  QueueBubble(x, y, lines, txt1, txt2, String(), delay, time, who);
  return 0;
}

Int AddSpeedBubble(Int x, Int y, Int lines, const String& txt1, const String& txt2, Int delay,
                   Byte who) {
  QueueBubble(x, y, lines, txt1, txt2, String(), delay, kSpeedBubble, who);
  return 0;
}

Int ShowDialogBubbles() {
  TraceCall("ShowDialogBubbles");
  for (SpeechBubbles* bubble : SpeechBubbles_list) {
    if (bubble->DelayBeforeDisplay > 0) {
      bubble->DelayBeforeDisplay = WrapSub(bubble->DelayBeforeDisplay, 1);
      if (bubble->DelayBeforeDisplay == 0 && SoundON == 1) Sound::Play("S_Bubble");
    }
    if (bubble->Time <= 0 || bubble->DelayBeforeDisplay != 0) continue;

    f = Float(bubble->Time);
    // A scene fade wins over the bubble's own fade-out; they never multiply.
    if (bubble->Time < 50) SetAlpha(NewFade == 1.0f ? double(f) / 50.0 : double(NewFade));
    // A speaker code without a sheet draws nothing, but the bubble lives its time.
    DrawBubble(*bubble);
    SetAlpha(1.0);

    bubble->Time = WrapSub(bubble->Time, 1);
    if (bubble->Time < 1) SpeechBubbles_list.Remove(bubble);
  }
  return 0;
}
