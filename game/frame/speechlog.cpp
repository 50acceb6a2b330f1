#include "game/frame/speechlog.h"

#include <memory>

#include "game/frame/keys_screen.h"
#include "game/frame/paths.h"
#include "game/frame/sound.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"
#include "game/frame/text.h"

namespace {

constexpr Int kWindowRows = 17;  // rows 11 to 27
constexpr Int kBottomRow = 27;
constexpr Int kLogColumn = 2;
constexpr Int kLogSpacing = 18;
constexpr size_t kLongestLine = 200;

// The last three digits, with leading zeros.
String ThreeDigits(Int n) {
  const Int v = n < 0 ? 0 : n % 1000;
  String out = IntToString(v);
  while (out.size() < 3) out = "0" + out;
  return out;
}

// Lines of one bubble share a colour; the colour flips at every change of bubble.
// The previous id carries over from pass to pass; the colour starts white in each.
struct LineColours {
  Int previousId = 0;
  bool yellow = false;

  void StartPass() { yellow = false; }
  void Before(Int id) {
    if (id != previousId) yellow = !yellow;
    previousId = id;
    if (yellow) {
      SetColor(255, 255, 0);
    } else {
      SetColor(255, 255, 255);
    }
  }
};

void DrawLogLine(const SpeechLog& line, Int row, LineColours& colours) {
  colours.Before(line.id);
  WriteFontWhite(line.txt, Float(kLogColumn), Float(row), kLogSpacing);
}

}  // namespace

Int Add2SpeechLog(const String& txt, Int id) {
  auto line = std::make_unique<SpeechLog>();
  line->txt = (txt.empty() || txt.size() > kLongestLine) ? String(" ") : txt;
  line->id = id;
  SpeechLog_list.AddFirst(std::move(line));
  return 0;
}

Int ShowSpeechLog() {
  TraceCall("ShowSpeechLog");
  if (SoundON == 1) Sound::Play("S_ChangeScreen");
  Count1 = SpeechLog_list.Count();
  Int top = 0;  // index of the line on the bottom row; the newest line is 0
  LineColours colours;
  // The hit that opened the viewer must not close it again.
  FlushKeys();
  for (;;) {
    Ramme();
    colours.StartPass();
    if (Count1 <= kWindowRows) {
      Int row = kBottomRow;
      for (SpeechLog* line : SpeechLog_list) {
        DrawLogLine(*line, row, colours);
        row = WrapSub(row, 1);
      }
    } else {
      SetColor(255, 255, 255);
      WriteFontWhite("Showing lines " + ThreeDigits(WrapSub(WrapSub(Count1, top), 16)) + "-" +
                         ThreeDigits(WrapSub(Count1, top)) + " of " + ThreeDigits(Count1) + ".",
                     16, 8, kLogSpacing);
      WriteFontWhite("Use up/down to scroll through list.", 13, 33, kLogSpacing);
      Count2 = 0;
      for (SpeechLog* line : SpeechLog_list) {
        if (Count2 >= top && Count2 <= top + 16)
          DrawLogLine(*line, kBottomRow - (Count2 - top), colours);
        WrapInc(Count2);
      }
      // Down (towards the newest lines) first, then up.
      if (KeyDown(downkey) && top > 0) --top;
      if (KeyDown(upkey) && top < Count1 - kWindowRows) ++top;
    }
    SetColor(255, 255, 255);
    WriteFontWhite("Press enter to return to game.", 16, 35, kLogSpacing);
    Flip(-1);
    if (KeyHit(KEY_ENTER) || KeyHit(SpeechLogKey) || KeyHit(KEY_ESCAPE)) break;
  }
  Delay(100);
  FlushKeys();
  Delay(100);
  if (SoundON == 1) Sound::Play("S_ChangeScreen");
  return 0;
}

Int SaveSpeechLog() {
  // Written to a temporary file that replaces the old log only once it is whole,
  // so a full disk keeps the last good log. No usable home: nothing is written.
  fileout = WritePlayerFileAtomic(kSpeechLogFile);
  if (fileout) {
    for (SpeechLog* line : SpeechLog_list) WriteLine(fileout, line->txt);
    CloseStream(fileout);
  }
  fileout = nullptr;
  Delay(250);
  return 0;
}
