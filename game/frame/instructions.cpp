#include "game/frame/instructions.h"

#include "game/frame/keys_screen.h"
#include "game/frame/sound.h"
#include "game/frame/speechlog.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"
#include "game/frame/text.h"

// The key lines name the default keys; the page does not follow a redefinition.
const char* const kInstructionLines[kInstructionLineCount] = {
    "   Welcome to the Quorvane graphic adventure.    ",
    " ",
    " ",
    " ",
    "Many of the places and puzzles in this game draw on",
    "the old tales of the Quorvane voyages. Knowing those",
    "stories will help you now and then, but you can",
    "solve every puzzle without them.",
    " ",
    " ",
    "You walk left and right through the rooms of each",
    "world. Along the way you will find objects that you",
    "can pick up, carry and use on the puzzles you meet.",
    "Say you come to a locked door. Walk up to it and",
    "press Enter to examine it. Perhaps it opens to your",
    "Whirlspanner, the tool you always carry: select it",
    "and use it on the door. If that does not work, the",
    "door may need a key, and the key may well be the",
    "reward for solving another puzzle somewhere else.",
    "Most puzzles hang together like this, so keep your",
    "eyes open and think about what you have seen.",
    " ",
    "Keys:",
    "Left and right arrow keys to walk left and right.",
    "Spacebar to toggle the active item slot (of three)",
    "Left shift-key to pick up an item.",
    "Left Ctrl-key to drop the selected item.",
    "S-key will show you a log of the dialogue.",
    "Enter-key is examine things or to use an object.",
    " ",
    "Hints:",
    "A place that has nothing more to say when you",
    "examine it may still react later on, once you carry",
    "the object it needs or once another puzzle has been",
    "solved. When you are stuck, go back and examine",
    "things again.",
    " ",
    "Every object in the game is useful for something.",
    "There are no red herrings: if you carry something",
    "you have not used yet, it is still needed.",
    " ",
    "Most items show themselves by bouncing up and down,",
    "but not all of them do, so examine everything.",
    " ",
    "There is a single save slot. Press Escape during",
    "play and then S to save your game, which is a good",
    "idea before you try anything risky. The whole game",
    "takes about one hour to play.",
    " ",
    "Enjoy.",
    " ",
};

namespace {

constexpr Int kWindowLines = 17;
constexpr Int kBottomRow = 27;

}  // namespace

Int Instructions() {
  TraceCall("Instructions");
  FlushKeys();
  // Each line goes to the head of the log, so the last page line ends up first.
  for (const char* line : kInstructionLines) Add2SpeechLog(line, 1);
  if (SoundON == 1) Sound::Play("S_ChangeScreen");
  Count1 = SpeechLog_list.Count();
  // Index (from the head of the log) of the line on the bottom row: this puts the
  // first page line on the top row.
  Int top = kInstructionLineCount - kWindowLines;
  FlushKeys();
  bool firstFrame = true;
  for (;;) {
    Ramme();
    SetColor(255, 255, 0);
    WriteFontWhite("Instructions.", 22, 8, 18);
    WriteFontWhite("Use up/down to scroll through instructions.", 9, 33, 18);
    // Older lines stand above newer ones: a line of the previous game's log, still
    // in the list, shows above the page.
    Count2 = 0;
    for (SpeechLog* line : SpeechLog_list) {
      if (Count2 >= top && Count2 < WrapAdd(top, kWindowLines))
        WriteFontWhite(line->txt, 2, Float(WrapSub(kBottomRow, WrapSub(Count2, top))), 18);
      Count2 = WrapAdd(Count2, 1);
    }
    SetColor(255, 255, 255);
    if (KeyDown(downkey) && top > 0) top = WrapSub(top, 1);
    if (KeyDown(upkey) && top < WrapSub(Count1, kWindowLines)) top = WrapAdd(top, 1);
    WriteFontWhite("Press enter to start the game.", 14, 35, 18);
    Flip(-1);
    if (firstFrame) {
      Delay(500);
      firstFrame = false;
    }
    if (KeyHit(KEY_ENTER)) break;
  }
  Delay(100);
  FlushKeys();
  Delay(100);
  if (SoundON == 1) Sound::Play("S_ChangeScreen");
  SpeechLog_list.Clear();
  return 0;
}
