#include "game/frame/selector.h"

#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/companion.h"
#include "game/frame/items.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/sound.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"
#include "game/rooms/drawscreen.h"
#include "game/scenes/vortex.h"

namespace {

constexpr Int kLastWorld = 5;  // the console offers 0 (no destination) to 5
constexpr Int kFlashPasses = 10;

void Blip() {
  if (SoundON == 1) Sound::Play("S_ChangeScreen");
}

// A world the console has no page for (a damaged save can hold any number) shows
// and behaves as no destination at all.
Int ShownWorld() { return CurrentWorld >= 1 && CurrentWorld <= 6 ? CurrentWorld : 0; }

bool Refused() {
  const Int w = ShownWorld();
  return w > 0 && TableAt(WorldsOpen, w - 1) == "0";
}

}  // namespace

void WorldSelector() {
  TraceCall("WorldSelector");
  const Int entryWorld = CurrentWorld;
  Int flash = 0;
  bool lastUp = false;
  Blip();
  FlushKeys();
  for (;;) {
    Cls();
    DrawScreen(Screen);
    ShowPanel();
    ShowItems();
    ShowTobble();
    ShowPlayer(1, 0);  // at work at the console
    ShowMessages();
    DrawImage(ConsolePanelGFX, 640, 20, 0);
    DrawImage(ConsoleLocationsGFX, 685, 50, ShownWorld());
    DrawImage(ConsoleRoomDoorGFX, 0, 174, 0);
    ShowDialogBubbles();
    a = 0;

    if (KeyHit(downkey)) {
      CurrentWorld = WrapAdd(CurrentWorld, 1);
      if (CurrentWorld > kLastWorld) CurrentWorld = 0;
      Blip();
      flash = kFlashPasses;
      lastUp = false;
    }
    if (KeyHit(upkey)) {
      CurrentWorld = WrapSub(CurrentWorld, 1);
      if (CurrentWorld < 0) CurrentWorld = kLastWorld;
      Blip();
      flash = kFlashPasses;
      lastUp = true;
    }
    if (flash > 0) {
      if (lastUp) {
        DrawImage(ConsoleButtonsGFX, 664, 286, 3);
      } else {
        DrawImage(ConsoleButtonsGFX, 778, 286, 1);
      }
      flash = flash - 1;
    }

    // A close request leaves the console as Escape does; the frame loop ends the game.
    if (KeyHit(KEY_ESCAPE) || ClosePending()) {
      a = 1;
    } else if (KeyHit(usekey)) {
      a = 1;
    }
    if (a == 1) DrawImage(ConsoleEnterKeyGFX, 678, 406, 0);
    if (a == 1 && Refused()) {
      AddDelayedDialogBubble(10, 10, 2, "Hmm, it appears that I can't", "travel to here just yet!", 5,
                             0);
      CurrentWorld = entryWorld;
      FlushKeys();
      a = 0;
    }
    Flip(-1);
    if (a == 1) break;
  }
  if (CurrentWorld != entryWorld) Vortex();
  Blip();
  Delay(50);
  FlushKeys();
}
